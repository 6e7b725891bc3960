// Headless Chromium driven over the DevTools protocol, for the page's test
// and its measurements: a browser with a fresh profile, one tab, the page's
// console and errors gathered, keys and touches sent as a player's.
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens Chromium with one tab of the given size. mobile: a touch screen
// without a keyboard (a phone's screen, pixel ratio and touch events).
async function openBrowser({ width = 960, height = 720, mobile = false, ratio = 1, args = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tessaroll-page-'));
  // The protocol runs over two pipes (the browser reads fd 3 and writes fd 4),
  // one JSON message each, ended by a NUL byte: no WebSocket and no port.
  const chrome = spawn('chromium', ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile,
    '--window-size=' + width + ',' + height, '--remote-debugging-pipe', ...args, 'about:blank'],
  { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  const toBrowser = chrome.stdio[3];
  const fromBrowser = chrome.stdio[4];
  let stderr = '';
  chrome.stderr.on('data', (d) => { stderr = (stderr + d.toString()).slice(-2000); });
  let ended = null;
  chrome.on('exit', (code, signal) => {
    ended = 'Chromium ended (' + (signal || 'status ' + code) + '): ' + stderr.slice(-400);
    waiting.forEach((w) => w.reject(new Error(w.method + ': ' + ended)));
    waiting.clear();
  });
  const receive = (msg) => {
    if (msg.id && waiting.has(msg.id)) {
      const w = waiting.get(msg.id);
      waiting.delete(msg.id);
      if (msg.error) w.reject(new Error(w.method + ': ' + JSON.stringify(msg.error)));
      else w.resolve(msg.result);
    } else if (msg.method) {
      listeners.forEach((l) => l(msg.method, msg.params));
    }
  };
  let pending = [];
  fromBrowser.on('data', (chunk) => {
    let start = 0;
    for (let end = chunk.indexOf(0); end >= 0; end = chunk.indexOf(0, start)) {
      pending.push(chunk.subarray(start, end));
      receive(JSON.parse(Buffer.concat(pending).toString('utf8')));
      pending = [];
      start = end + 1;
    }
    if (start < chunk.length) pending.push(chunk.subarray(start));
  });
  fromBrowser.on('error', () => {});
  toBrowser.on('error', () => {});
  const send = (method, params = {}, sessionId) => {
    if (ended) return Promise.reject(new Error(method + ': ' + ended));
    const id = nextId++;
    toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => waiting.set(id, { resolve, reject, method }));
  };
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const tab = (method, params) => send(method, params, sessionId);

  // Everything the page reports as an error: console errors, exceptions,
  // and the browser's own error lines (a file that failed to load).
  const errors = [];
  const logs = [];
  listeners.push((method, p) => {
    if (method === 'Runtime.consoleAPICalled')
      logs.push(p.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
    if (method === 'Runtime.consoleAPICalled' && (p.type === 'error' || p.type === 'assert'))
      errors.push('console.error: ' + p.args.map((a) => a.value !== undefined ? a.value : a.description).join(' '));
    else if (method === 'Runtime.exceptionThrown')
      errors.push('exception: ' + (p.exceptionDetails.exception && p.exceptionDetails.exception.description ||
        p.exceptionDetails.text));
    else if (method === 'Log.entryAdded' && p.entry.level === 'error')
      errors.push('browser: ' + p.entry.text + (p.entry.url ? ' (' + p.entry.url + ')' : ''));
  });
  await tab('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: ratio, mobile });
  if (mobile) {
    await tab('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await tab('Emulation.setEmulatedMedia', { features: [
      { name: 'hover', value: 'none' }, { name: 'pointer', value: 'coarse' },
      { name: 'any-hover', value: 'none' }, { name: 'any-pointer', value: 'coarse' }] });
  }
  // Headless Chromium lets every page play sound; a desktop browser lets a
  // page start its sound only after a key (not Shift, Control or Escape), a
  // click or a touch. The page meets that rule here.
  await tab('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const Browser = window.AudioContext;
    window.AudioContext = class extends Browser {
      constructor(...options) {
        super(...options);
        if (!navigator.userActivation.hasBeenActive) super.suspend();
      }
      resume() {
        return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve();
      }
    };
  })();` });
  await tab('Page.enable');
  await tab('Runtime.enable');
  await tab('Log.enable');

  const page = {
    send, tab, errors, logs,
    // The value of a JavaScript expression in the page (awaited when a promise).
    async eval(expression) {
      const r = await tab('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails)
        throw new Error('in the page: ' + expression + ': ' + (r.exceptionDetails.exception &&
          r.exceptionDetails.exception.description || r.exceptionDetails.text));
      return r.result.value;
    },
    async open(address) {
      const loaded = new Promise((resolve) => listeners.push((m) => { if (m === 'Page.loadEventFired') resolve(); }));
      await tab('Page.navigate', { url: address });
      await Promise.race([loaded, sleep(15000)]);
    },
    // Waits until the expression is true in the page; false after ms.
    async until(expression, ms = 20000, every = 100) {
      const end = Date.now() + ms;
      while (Date.now() < end) {
        if (await page.eval(expression)) return true;
        await sleep(every);
      }
      return false;
    },
    // A key pressed and let go, with the browser's key code. With hold 0 both
    // are sent at once: a page slowed down by a busy machine could otherwise
    // see a key held long enough to repeat.
    async key(keyCode, key, code, { hold = 80, modifiers = 0 } = {}) {
      const text = key.length === 1 ? key : undefined;
      const down = tab('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', key, code, text,
        modifiers, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
      if (hold > 0) {
        await down;
        await sleep(hold);
      }
      await Promise.all([down, tab('Input.dispatchKeyEvent', { type: 'keyUp', key, code, modifiers,
        windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode })]);
      await sleep(60);
    },
    // A finger put on the element the selector names and lifted after hold ms.
    async touch(selector, hold = 120) {
      const box = await page.eval(`(() => { const r = document.querySelector(${JSON.stringify(selector)})
        .getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()`);
      const point = [{ x: box[0], y: box[1], id: 1 }];
      await tab('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      await sleep(hold);
      await tab('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await sleep(60);
    },
    async close() {
      if (!ended) {
        await new Promise((resolve) => {
          chrome.on('exit', resolve);
          chrome.kill();
        });
      }
      // The browser's helpers may still be writing for a moment after it has gone.
      for (let tries = 0; tries < 20 && fs.existsSync(profile); ++tries) {
        try {
          fs.rmSync(profile, { recursive: true, force: true });
        } catch (e) {
          await sleep(250);
        }
      }
    },
  };
  return page;
}

module.exports = { openBrowser, sleep };
