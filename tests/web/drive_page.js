// Drives the game page in headless Chromium over the DevTools protocol:
// starts it with a key, starts a game, launches the ball, measures the tab's
// processor use over a span of play and takes a screenshot.
// A measurement run by hand, not a test: the page must be served already.
// usage: node --experimental-websocket tests/web/drive_page.js URL SHOT.png
const { spawn } = require('child_process');
const fs = require('fs');
const [url, shot] = process.argv.slice(2);
const profile = fs.mkdtempSync('/tmp/webcdp-profile-');
const chrome = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
  '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--user-data-dir=' + profile, '--window-size=960,720', '--remote-debugging-port=0', 'about:blank']);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let ws, nextId = 1;
const waiting = new Map();
function send(method, params = {}, sessionId) {
  const id = nextId++;
  ws.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
}
async function key(session, code, keyCode, key) {
  for (const type of ['rawKeyDown', 'keyUp']) {
    await send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode }, session);
    await sleep(120);
  }
}
// Processor seconds so far: the page's renderer, and the browser's processes all together.
async function cpu() {
  const all = (await send('SystemInfo.getProcessInfo')).processInfo;
  const sum = (list) => list.reduce((s, p) => s + p.cpuTime, 0);
  return { renderer: sum(all.filter((p) => p.type === 'renderer')), all: sum(all) };
}
chrome.stderr.on('data', async (d) => {
  const m = /DevTools listening on (ws:\S+)/.exec(d.toString());
  if (!m || ws) return;
  ws = new WebSocket(m[1]);
  ws.onmessage = (e) => {
    const msg = JSON.parse(e.data);
    if (msg.id && waiting.has(msg.id)) {
      const w = waiting.get(msg.id); waiting.delete(msg.id);
      msg.error ? w.reject(new Error(JSON.stringify(msg.error))) : w.resolve(msg.result);
    } else if (msg.method === 'Runtime.consoleAPICalled') {
      console.log('console:', msg.params.args.map((a) => a.value).join(' '));
    }
  };
  ws.onopen = async () => {
    try {
      const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
      const { sessionId: s } = await send('Target.attachToTarget', { targetId, flatten: true });
      await send('Emulation.setDeviceMetricsOverride', { width: 960, height: 720, deviceScaleFactor: 1, mobile: false }, s);
      await send('Page.enable', {}, s);
      await send('Runtime.enable', {}, s);
      await send('Page.navigate', { url }, s);
      await sleep(4000);
      await key(s, 'Space', 32, ' ');           // the first key starts the game and its sound
      await sleep(10000);                       // the boot logo and the title
      await key(s, 'Enter', 13, 'Enter');       // START on the title
      await sleep(16000);                       // the stage intro
      await key(s, 'Space', 32, ' ');           // launch the ball
      const t0 = Date.now(), c0 = await cpu();
      await sleep(15000);                       // play
      const c1 = await cpu(), t1 = Date.now();
      const share = (k) => ((c1[k] - c0[k]) / ((t1 - t0) / 1000) * 100).toFixed(1) + '%';
      console.log('cpu: renderer ' + share('renderer') + ', all processes ' + share('all') +
        ' over ' + ((t1 - t0) / 1000).toFixed(1) + ' s of play');
      const pic = await send('Page.captureScreenshot', { format: 'png' }, s);
      fs.writeFileSync(shot, Buffer.from(pic.data, 'base64'));
      console.log('screenshot ' + shot);
    } catch (err) {
      console.log('failed: ' + err.message);
    }
    chrome.on('exit', () => {
      // The browser's helpers may still be writing for a moment after it has gone.
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      process.exit(0);
    });
    chrome.kill();
  };
});
