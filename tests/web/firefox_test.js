// The game page in Debian's Firefox ESR, headless, driven over WebDriver
// BiDi (over tests/web/websocket.js): it loads, a key starts the game with
// its sound, the title and the first serve are the harness's own screens,
// the game is left as a player leaves it, and the run is kept in the
// browser's storage; no error in the console.
// usage: node firefox_test.js BASE_URL SCREENS.json
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');
const { SCREEN_HASH } = require('./screen_hash.js');
const WebSocket = require('./websocket.js');

const [base, screensFile] = process.argv.slice(2);
const screens = JSON.parse(fs.readFileSync(screensFile, 'utf8'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
function check(ok, what, detail) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + 'firefox: ' + what + (!ok && detail !== undefined ? ': ' + JSON.stringify(detail) : ''));
  if (!ok) failures++;
}

async function openFirefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaroll-firefox-'));
  // No first-run pages or updates; sound may start with a key, as the page
  // asks of it (headless, the browser never counts a key as the player's).
  fs.writeFileSync(path.join(profile, 'user.js'), [
    'user_pref("media.autoplay.default", 0);',
    'user_pref("app.update.enabled", false);',
    'user_pref("browser.shell.checkDefaultBrowser", false);',
  ].join('\n') + '\n');
  const firefox = spawn('firefox-esr', ['--headless', '--remote-debugging-port=0', '--profile', profile, '-no-remote',
    '--width=960', '--height=720', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let said = '';
    firefox.stderr.on('data', (d) => {
      said += d.toString();
      const found = /WebDriver BiDi listening on (ws:\/\/[0-9.:]+)/.exec(said);
      if (found) resolve(found[1]);
    });
    firefox.on('exit', () => reject(new Error('Firefox ended: ' + said.slice(-400))));
    setTimeout(() => reject(new Error('Firefox did not start: ' + said.slice(-400))), 30000);
  });
  const socket = new WebSocket(address + '/session');
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let nextId = 1;
  const waiting = new Map();
  const errors = [];
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.id && waiting.has(message.id)) {
      const w = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.type === 'error') w.reject(new Error(w.method + ': ' + message.error + ' ' + message.message));
      else w.resolve(message.result);
    } else if (message.method === 'log.entryAdded' && message.params.level === 'error') {
      errors.push(message.params.text);
    }
  };
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject, method });
    socket.send(JSON.stringify({ id, method, params }));
  });
  await send('session.new', { capabilities: { alwaysMatch: { acceptInsecureCerts: true } } });
  await send('session.subscribe', { events: ['log.entryAdded'] });
  const { contexts } = await send('browsingContext.getTree');
  const context = contexts[0].context;
  const page = {
    errors,
    open: (url) => send('browsingContext.navigate', { context, url, wait: 'complete' }),
    async eval(expression) {
      const r = await send('script.evaluate', { expression, target: { context }, awaitPromise: true });
      if (r.type !== 'success')
        throw new Error('in the page: ' + expression + ': ' + (r.exceptionDetails && r.exceptionDetails.text));
      return r.result.value;
    },
    async until(expression, ms = 20000, every = 150) {
      const end = Date.now() + ms;
      while (Date.now() < end) {
        if (await page.eval(expression)) return true;
        await sleep(every);
      }
      return false;
    },
    key: (value, hold = 80) => send('input.performActions', { context, actions: [{ type: 'key', id: 'keys', actions: [
      { type: 'keyDown', value }, { type: 'pause', duration: hold }, { type: 'keyUp', value }] }] }),
    async close() {
      await send('session.end').catch(() => {});
      firefox.kill();
      await new Promise((resolve) => firefox.once('exit', resolve));
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
  return page;
}

const onScreen = (set) => `${JSON.stringify(set)}.includes(${SCREEN_HASH})`;

(async () => {
  let page = null;
  try {
    page = await openFirefox();
    await page.open(base + 'index.html');
    check(await page.until("typeof phase === 'string' && phase === 'waiting'", 30000), 'the page loads and asks for a key');
    await page.key('k');
    check(await page.until("phase === 'playing'", 5000), 'a key starts the game');
    // This machine may have no sound device for Firefox: then the page says so.
    check(await page.until("run.audio && (run.audio.state === 'running' || " +
      "/There is no sound/.test(document.getElementById('sound').textContent))", 5000),
    'with its sound, or a line saying there is nothing to play it on',
    await page.eval("[run.audio && run.audio.state, document.getElementById('sound').textContent].join(': ')"));
    console.log('      firefox: the sound is ' + await page.eval('run.audio.state'));
    check(await page.until(onScreen(screens.title), 30000), 'the title is the harness\'s');
    await page.key('\uE007'); // Enter
    check(await page.until(onScreen(screens.serve), 30000), 'Enter starts a game: the harness\'s first serve');
    await page.key('\uE00C'); // Escape: the pause
    await sleep(300);
    await page.key('\uE00C'); // Escape again: the game ends
    check(await page.until(onScreen(screens.title), 60000), 'Escape twice ends the game');
    await page.key('\uE00C'); // Escape on the title leaves
    check(await page.until("phase === 'ended'", 5000), 'Escape on the title leaves');
    await page.eval("document.getElementById('open-games').click()");
    check(await page.until("document.querySelectorAll('#games-rows tr button').length === 3", 5000),
      'the run is kept in the browser, with Watch, Download and Delete',
      await page.eval("document.getElementById('games-rows').textContent"));
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } catch (e) {
    check(false, 'the test ran', e.stack);
  } finally {
    if (page)
      await page.close();
  }
  console.log(failures ? failures + ' firefox checks failed' : 'all firefox checks passed');
  process.exit(failures ? 1 : 0);
})();
