// The game page as a player meets it, in headless Chromium: on a laptop
// (keys, sound, volume, leaving and playing again), opened the wrong way
// (as a file, with a file missing), and on a phone (the touch pad).
// The screens it waits for are the native harness's: their hashes are
// compared with the page's canvas hashed the same way.
// usage: node page_test.js BASE_URL SCREENS.json PAGE_FOLDER RECORDING NATIVE_BUILD STAGE_SET
//   SET_SCREENS.json
//   SCREENS.json: {"title": [hashes], "serve": [hashes]}
//   RECORDING: a game the desktop program recorded (tessaroll --record)
//   NATIVE_BUILD: the desktop program's build, which verifies the page's recordings
//   STAGE_SET: a stage set file; SET_SCREENS.json: its screens, as SCREENS.json
const fs = require('fs');
const path = require('path');
const { openBrowser, sleep } = require('./cdp.js');
const { SCREEN_HASH } = require('./screen_hash.js');

const [base, screensFile, folder, recordingFile, nativeBuild, stageSetFile, setScreensFile] = process.argv.slice(2);
const screens = JSON.parse(fs.readFileSync(screensFile, 'utf8'));
const setScreens = JSON.parse(fs.readFileSync(setScreensFile, 'utf8'));
const SERVE_COMMAND = 'python3 -m http.server --directory build-web/page 8000';
let failures = 0;

function check(ok, what, detail) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what + (!ok && detail !== undefined ? ': ' + JSON.stringify(detail) : ''));
  if (!ok) failures++;
}

async function untilScreen(page, set, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (set.includes(await page.eval(SCREEN_HASH))) return true;
    await sleep(150);
  }
  return false;
}

const text = (id) => `document.getElementById('${id}').textContent`;
const shown = (id) => `!document.getElementById('${id}').hidden`;
const volumeLine = async (page) => page.eval(text('sound'));

async function laptop() {
  const page = await openBrowser({ width: 960, height: 720 });
  try {
    await page.open(base + 'index.html');
    check(await page.until("phase === 'waiting'"), 'the page loads and asks for a key',
      await page.eval(text('message')));
    const icon = await page.eval(`new Promise((done) => {
      const link = document.querySelector('link[rel=icon]');
      const image = new Image();
      image.onload = () => done(link.href.slice(0, 22) + ' ' + image.naturalWidth + 'x' + image.naturalHeight);
      image.onerror = () => done('no picture');
      image.src = link ? link.href : '';
    })`);
    check(icon === 'data:image/png;base64, 32x32', 'the favicon is the game\'s 32-pixel icon', icon);

    // Shift gives the browser no reason to allow sound: the game starts, the
    // sound waits and a line says how to start it; a letter key starts it.
    await page.key(16, 'Shift', 'ShiftLeft');
    await sleep(400);
    check(await page.eval("phase === 'playing' && document.getElementById('prompt').hidden"),
      'Shift as the first key starts the game');
    check(await page.eval("run.audio.state === 'suspended' && " + shown('sound') + " && /key|click|touch/.test(" +
      text('sound') + ')'), 'until the sound runs, a line says how to start it', await volumeLine(page));
    await page.key(75, 'k', 'KeyK');
    check(await page.until("run.audio.state === 'running' && document.getElementById('sound').hidden", 3000),
      'the next letter key starts the sound and the line goes');

    // The volume keys of every keyboard, in Chromium's and Firefox's codes,
    // from the desktop's start level; each change is kept by the browser.
    // Each key is let go at once (hold 0), so that it does not repeat.
    const volumeKeys = [
      [187, '=', 'Equal', 0, 66], [189, '-', 'Minus', 0, 64], [187, '+', 'Equal', 8, 66],
      [61, '=', 'Equal', 0, 68], [173, '-', 'Minus', 0, 66],
      [107, '+', 'NumpadAdd', 0, 68], [109, '-', 'NumpadSubtract', 0, 66],
    ];
    for (const [keyCode, key, code, modifiers, level] of volumeKeys) {
      await page.key(keyCode, key, code, { modifiers, hold: 0 });
      const ok = await page.until(`localStorage.getItem('tessaroll.volume') === '${level}' && ` +
        `document.getElementById('sound').textContent === 'Volume ${level} of 128'`, 2000);
      check(ok, `key ${key} (code ${keyCode}) sets the volume to ${level}`, [
        await page.eval("localStorage.getItem('tessaroll.volume')"), await volumeLine(page)]);
    }

    // A game, left the way a player used to the desktop would: Escape pauses,
    // Escape again ends the game, Escape on the title leaves.
    check(await untilScreen(page, screens.title, 30000), 'the title comes');
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, screens.serve, 30000), 'Enter starts a game: the first serve, as the harness shows it');
    await page.key(32, ' ', 'Space');
    await sleep(4000);
    await page.key(27, 'Escape', 'Escape');
    await sleep(300);
    await page.key(27, 'Escape', 'Escape');
    check(await untilScreen(page, screens.title, 90000), 'Escape twice ends the game: the title comes back');
    // A score among the best asks for a name first and then shows the best
    // scores: Enter keeps the name offered, Escape closes the table.
    if (await page.eval("!document.getElementById('name-screen').hidden")) {
      await page.key(13, 'Enter', 'Enter');
      await page.key(27, 'Escape', 'Escape');
    }
    await page.key(27, 'Escape', 'Escape');
    check(await page.until("phase === 'ended'", 3000) &&
      /^Thanks for playing(: the last game scored [0-9]+)?\.$/.test(await page.eval(text('message'))) &&
      await page.eval(shown('again') + " && document.activeElement === document.getElementById('again')"),
    'Escape on the title leaves: the page thanks and offers to play again', await page.eval(text('message')));

    // Playing again is a fresh boot: the same title and the same first serve
    // (score, blocks, lives) as a fresh load, at the volume the player kept.
    await page.key(13, 'Enter', 'Enter');
    check(await page.until("phase === 'playing'", 5000) &&
      await page.eval("document.querySelectorAll('#screen canvas:not(#marks)').length === 1 && document.getElementById('again').hidden"),
    'Enter plays again, on a new picture');
    check(await untilScreen(page, screens.title, 30000), 'playing again boots to the title');
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, screens.serve, 30000), 'the game played again starts as a fresh one');
    await page.key(187, '=', 'Equal', { hold: 0 });
    check(await page.until("document.getElementById('sound').textContent === 'Volume 68 of 128'", 2000),
      'playing again starts at the kept volume', await volumeLine(page));

    // A reload starts at the kept volume too.
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    await page.key(75, 'k', 'KeyK');
    await page.key(189, '-', 'Minus', { hold: 0 });
    check(await page.until("document.getElementById('sound').textContent === 'Volume 66 of 128'", 2000),
      'a reload starts at the kept volume', await volumeLine(page));
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// Memory after many games in a row: each game is a run of its own, and a
// finished run must be let go of entirely. Measured after forced
// collections: the runs still alive (held weakly by the test), the page's
// JavaScript heap, and every renderer's resident memory, which holds the
// runs' program memory.
const GAMES_IN_A_ROW = Number(process.env.PAGE_TEST_GAMES || 20);
async function memoryMeasured(page) {
  for (let i = 0; i < 3; ++i) await page.tab('HeapProfiler.collectGarbage');
  const heap = await page.tab('Runtime.getHeapUsage');
  const { processInfo } = await page.send('SystemInfo.getProcessInfo');
  const resident = {};
  for (const process of processInfo.filter((p) => p.type === 'renderer')) {
    try {
      const status = fs.readFileSync('/proc/' + process.id + '/status', 'utf8');
      resident[process.id] = Number(/VmRSS:\s+(\d+)/.exec(status)[1]) * 1024;
    } catch (e) {
      // a renderer that has gone meanwhile
    }
  }
  const alive = await page.eval('gamesPlayed.filter((game) => game.deref() !== undefined).length');
  return { heap: heap.usedSize, resident, alive };
}
async function repeatedGames() {
  const page = await openBrowser({ width: 960, height: 720 });
  const megabytes = (bytes) => (bytes / 1048576).toFixed(1) + ' MB';
  try {
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    await page.key(75, 'k', 'KeyK');
    let first = null;
    let ended = 0;
    for (let game = 1; game <= GAMES_IN_A_ROW; ++game) {
      if (game > 1) {
        await page.key(13, 'Enter', 'Enter');
        await page.until("phase === 'playing'", 5000);
      }
      await page.eval('(window.gamesPlayed = window.gamesPlayed || []).push(new WeakRef(run.module))');
      await untilScreen(page, screens.title, 30000);
      await page.key(27, 'Escape', 'Escape');
      if (await page.until("phase === 'ended'", 5000)) ended++;
      if (game === 1) first = await memoryMeasured(page);
    }
    check(ended === GAMES_IN_A_ROW, `${GAMES_IN_A_ROW} games in a row, each left from the title`, ended);
    const last = await memoryMeasured(page);
    // The game just ended is still the page's run until the next starts.
    check(last.alive <= 1, `after ${GAMES_IN_A_ROW} games no earlier game is still in memory`, last.alive);
    const grown = Object.keys(first.resident).filter((id) => last.resident[id] !== undefined)
      .map((id) => [id, first.resident[id], last.resident[id]]);
    console.log('      memory after 1 game: heap ' + megabytes(first.heap) + ', renderers ' +
      grown.map((g) => megabytes(g[1])).join(' ') + `; after ${GAMES_IN_A_ROW}: heap ` + megabytes(last.heap) +
      ', renderers ' + grown.map((g) => megabytes(g[2])).join(' '));
    check(grown.length > 0 && grown.every((g) => g[2] <= g[1] * 1.1),
      `every renderer's memory after ${GAMES_IN_A_ROW} games is within 10% of after 1`, grown);
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// A hidden tab (the browser's window minimised) pauses a game in play as
// the desktop's window going away does, and is silent: shown again, the game
// waits for START, with its sound back. The page's share of a core playing
// and paused is printed, not judged.
async function hiddenTab() {
  const page = await openBrowser({ width: 960, height: 720 });
  const screenHashes = async (count) => {
    const seen = [];
    for (let i = 0; i < count; ++i) {
      seen.push(await page.eval(SCREEN_HASH));
      await sleep(150);
    }
    return seen;
  };
  const cpuShare = async (ms) => {
    const cpu = async () => (await page.send('SystemInfo.getProcessInfo')).processInfo
      .filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
    const before = await cpu();
    await sleep(ms);
    return (await cpu() - before) / (ms / 1000);
  };
  try {
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    const { targetInfos } = await page.send('Target.getTargets');
    const tab = targetInfos.filter((t) => t.type === 'page' && t.url.includes('index.html'))[0];
    const { windowId } = await page.send('Browser.getWindowForTarget', { targetId: tab.targetId });
    const windowState = (state) => page.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
    await page.key(75, 'k', 'KeyK');
    check(await untilScreen(page, screens.title, 30000), 'the title comes');
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, screens.serve, 30000), 'a game starts');
    await page.key(32, ' ', 'Space');
    await sleep(300);
    const moving = await screenHashes(3);
    const playing = await cpuShare(2000);
    check(new Set(moving).size === 3 && await page.eval("run.audio.state === 'running'"),
      'the ball is in play, with sound', moving);

    await windowState('minimized');
    check(await page.until("document.hidden && run.audio.state === 'suspended'", 3000), 'hidden, the page is silent',
      await page.eval('[document.visibilityState, run.audio.state]'));
    await sleep(1500);
    await windowState('normal');
    check(await page.until("!document.hidden && run.audio.state === 'running'", 3000), 'shown again, the sound is back',
      await page.eval('[document.visibilityState, run.audio.state]'));
    await sleep(300);
    const paused = await screenHashes(6);
    check(new Set(paused).size === 1 && !moving.includes(paused[0]), 'shown again, the game is paused', paused);
    const pausedShare = await cpuShare(2000);
    console.log(`      the page's share of a core: ${(playing * 100).toFixed(1)}% playing, ` +
      `${(pausedShare * 100).toFixed(1)}% paused`);
    await page.key(13, 'Enter', 'Enter');
    const after = await screenHashes(4);
    check(new Set(after).size > 1 && !after.every((h) => h === paused[0]), 'START goes on', after);
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// A gamepad (the browser's Gamepad API, a stand-in pad here) starts the
// game and presses START; the mouse on the picture steers the paddle.
async function gamepadAndMouse() {
  const page = await openBrowser({ width: 960, height: 720 });
  const pad = (pressed) => page.eval(`(() => {
    const buttons = Array.from({ length: 17 }, (_, i) => ({ pressed: ${JSON.stringify(pressed)}.includes(i), value: 0 }));
    navigator.getGamepads = () => [{ id: 'stand-in', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons }];
    window.dispatchEvent(new Event('gamepadconnected'));
  })()`);
  try {
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    await pad([0]);
    check(await page.until("phase === 'playing'", 3000), 'a gamepad button starts the game');
    await pad([]);
    check(await untilScreen(page, screens.title, 30000), 'the title comes');
    await pad([9]);
    await sleep(200);
    await pad([]);
    check(await untilScreen(page, screens.serve, 30000), 'the gamepad\'s Start starts a game');
    const box = await page.eval("(() => { const r = run.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()");
    await page.tab('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box[0] + box[2] * 0.5, y: box[1] + box[3] * 0.8 });
    await sleep(100);
    await page.tab('Input.dispatchMouseEvent', { type: 'mouseMoved', x: box[0] + box[2] * 0.05, y: box[1] + box[3] * 0.8 });
    await sleep(1500);
    const steered = await page.eval(SCREEN_HASH);
    check(!screens.serve.includes(steered), 'the mouse on the picture steers the paddle away from its serve', steered);
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// Loading over a slow network: the files are asked for before the page's
// load event, and a progress bar counts their bytes.
async function loading() {
  const page = await openBrowser({ width: 960, height: 720 });
  try {
    await page.tab('Network.enable');
    await page.tab('Network.emulateNetworkConditions', { offline: false, latency: 100,
      downloadThroughput: 300 * 1024, uploadThroughput: 100 * 1024 });
    const opened = page.open(base + 'index.html');
    const progress = "(() => { const bar = document.querySelector('#prompt progress'); return !!bar && bar.value > 0 && " +
      "bar.value < bar.max && /[0-9.]+ of [0-9.]+ MB/.test(document.getElementById('prompt').textContent); })()";
    check(await page.until(progress, 20000, 50), 'a progress bar counts the bytes as they come');
    await opened;
    check(await page.until("phase === 'waiting'", 30000), 'the page loads');
    const early = await page.eval(`(() => {
      const data = performance.getEntriesByName(new URL('index.data', location.href).href)[0];
      return data.startTime < performance.getEntriesByType('navigation')[0].loadEventStart;
    })()`);
    check(early, 'the data is asked for before the page\'s load event');
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// Opened as a file, or with a file missing: the page says what is wrong and
// how to serve it.
async function wrongWays() {
  const page = await openBrowser();
  try {
    await page.open('file://' + folder + '/index.html');
    const advice = `${text('message')}.includes(${JSON.stringify(SERVE_COMMAND)})`;
    check(await page.until(advice, 5000) && await page.eval("phase === 'failed'"),
      'opened as a file, the page says how to serve it', await page.eval(text('message')));
    await page.open(base + 'without-data/index.html');
    check(await page.until(`${text('message')}.includes('index.data could not be loaded (404') && ${advice}`, 10000),
      'with its data missing, the page names the file', await page.eval(text('message')));
  } finally {
    await page.close();
  }
}

// A phone held upright: the pad under the picture, the picture as wide as
// whole pixels allow, a touch on B launches the ball.
async function phone() {
  const page = await openBrowser({ width: 390, height: 844, mobile: true, ratio: 3 });
  try {
    await page.open(base + 'index.html');
    check(await page.until("phase === 'waiting'") && /Touch/.test(await page.eval(text('prompt'))) &&
      await page.eval("getComputedStyle(document.getElementById('face')).display !== 'none'"),
    'on a phone the page asks for a touch and shows the pad');
    // Turned on its side and back, the prompt says where the pad went.
    const turned = [];
    for (const [width, height] of [[844, 390], [390, 844]]) {
      await page.tab('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 3, mobile: true });
      await page.until(`window.innerWidth === ${width}`, 3000);
      await sleep(100);
      turned.push(/pad (below|beside) the picture/.exec(await page.eval(text('prompt'))));
    }
    check(turned[0] && turned[0][1] === 'beside' && turned[1] && turned[1][1] === 'below',
      'turned, the start prompt says where the pad is', turned.map((m) => m && m[0]));
    await page.touch('#screen');
    check(await page.until("phase === 'playing'", 3000), 'a touch on the picture starts the game');
    const size = await page.eval("[document.getElementById('screen').getBoundingClientRect().width, window.innerWidth]");
    check(size[0] >= size[1] - 16 && size[0] <= size[1], 'the picture is as wide as the phone', size);
    const under = await page.eval("document.getElementById('face').getBoundingClientRect().top >= " +
      "document.getElementById('screen').getBoundingClientRect().bottom");
    check(under, 'the pad is under the picture');
    check(await untilScreen(page, screens.title, 30000), 'the title comes');
    await page.touch('[data-pad=start]');
    check(await untilScreen(page, screens.serve, 30000), 'START on the pad starts a game');
    await page.touch('[data-pad=b]');
    await sleep(600);
    const seen = [];
    for (let i = 0; i < 4; ++i) {
      seen.push(await page.eval(SCREEN_HASH));
      await sleep(150);
    }
    check(seen.every((h) => !screens.serve.includes(h)) && new Set(seen).size === seen.length,
      'B on the pad launches the ball', seen);

    // A thumb slid from left onto right lets go of left and holds right;
    // lifted, it holds nothing.
    const centre = async (selector) => page.eval(`(() => { const r = document.querySelector('${selector}')
      .getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2, id: 1 }; })()`);
    const held = "[...document.querySelectorAll('[data-pad].held')].map((b) => b.dataset.pad).join(' ')";
    const left = await centre('[data-pad=left]');
    const right = await centre('[data-pad=right]');
    await page.tab('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [left] });
    await sleep(100);
    const before = await page.eval(held);
    for (let step = 1; step <= 4; ++step) {
      await page.tab('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{
        x: left.x + (right.x - left.x) * step / 4, y: left.y, id: 1 }] });
      await sleep(40);
    }
    const slid = await page.eval(held);
    await page.tab('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(100);
    const lifted = await page.eval(held);
    check(before === 'left' && slid === 'right' && lifted === '', 'a thumb slid from left onto right holds right only',
      [before, slid, lifted]);
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// The narrowest phones upright and a phone on its side: the picture as
// large as fits, the start prompt inside it, every pad button on the screen
// and off the picture.
async function phoneLayouts() {
  const LAYOUTS = [
    { width: 320, height: 568, ratio: 2, fill: 'width' },
    { width: 280, height: 653, ratio: 2.5, fill: 'width' },
    { width: 844, height: 390, ratio: 3, fill: 'height' },
  ];
  for (const { width, height, ratio, fill } of LAYOUTS) {
    const page = await openBrowser({ width, height, mobile: true, ratio });
    try {
      await page.open(base + 'index.html');
      await page.until("phase === 'waiting'");
      const layout = await page.eval(`(() => {
        const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
        const prompt = document.getElementById('prompt');
        return { picture: box(document.getElementById('screen')),
          promptFits: prompt.scrollHeight <= prompt.clientHeight + 1 && prompt.scrollWidth <= prompt.clientWidth + 1,
          prompt: prompt.textContent,
          buttons: [...document.querySelectorAll('[data-pad]')].map(box) };
      })()`);
      const [left, top, right, bottom] = layout.picture;
      const fills = fill === 'width' ? right - left >= width - 16 : bottom - top >= 0.75 * height;
      check(fills && left >= 0 && top >= 0 && right <= width && bottom <= height,
        `${width}x${height}: the picture fills the ${fill} and stays on the screen`, layout.picture);
      check(layout.promptFits && /Touch/.test(layout.prompt) &&
        layout.prompt.includes(fill === 'width' ? 'below the picture' : 'beside the picture'),
      `${width}x${height}: the start prompt fits the picture and says where the pad is`, layout.prompt);
      const onScreen = (b) => b[0] >= 0 && b[1] >= 0 && b[2] <= width && b[3] <= height;
      const offPicture = (b) => b[2] <= left || b[0] >= right || b[3] <= top || b[1] >= bottom;
      check(layout.buttons.length === 5 && layout.buttons.every((b) => onScreen(b) && offPicture(b)),
        `${width}x${height}: every pad button is on the screen, off the picture`, layout.buttons);
      check(page.errors.length === 0, 'no errors in the console', page.errors);
    } finally {
      await page.close();
    }
  }
}

// Installable and offline: the page names its manifest and theme colour,
// and once loaded it opens and plays with the server gone. It is served
// here by a server of the test's own, which the test then stops.
function serveFolder(root) {
  const http = require('http');
  const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://here').pathname).replace(/\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    address: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((done) => {
      sockets.forEach((socket) => socket.destroy());
      server.close(done);
    }),
  })));
}
async function offline() {
  const server = await serveFolder(fs.realpathSync(folder));
  const page = await openBrowser({ width: 960, height: 720 });
  try {
    await page.open(server.address + 'index.html');
    check(await page.until("phase === 'waiting'"), 'the page loads');
    const manifest = await page.eval(`fetch(document.querySelector('link[rel=manifest]').href).then((r) => r.json())
      .then((m) => m.name + ' ' + m.display + ' ' + m.icons[0].sizes + ' ' +
        document.querySelector('meta[name=theme-color]').content)`);
    check(manifest === 'Tessaroll standalone 256x256 #000000', 'the page has a web app manifest and a theme colour',
      manifest);
    check(await page.until("navigator.serviceWorker.controller !== null && caches.open('tessaroll-page')" +
      '.then((kept) => kept.keys()).then((files) => files.length >= 7)', 20000, 300),
    'a service worker keeps the page\'s files');
    await server.stop();
    await page.open(server.address + 'index.html');
    check(await page.until("phase === 'waiting'", 15000), 'with the server gone, the page opens again',
      await page.eval("typeof phase === 'string' ? document.getElementById('message').textContent : document.title"));
    await page.key(75, 'k', 'KeyK');
    check(await untilScreen(page, screens.title, 30000), 'and plays: the title comes');
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
    await server.stop().catch(() => {});
  }
}

// Recordings shown in the page: a damaged one dropped on a game, refused
// while the game goes on; one whose screen differs, reported with its frame;
// the desktop's own, played to its end matching.
async function recordings() {
  const good = fs.readFileSync(recordingFile, 'utf8');
  const lines = good.split('\n');
  const damaged = lines.map((line, i) => i === 4 ? '40 press 99' : line).join('\n');
  const checked = lines.filter((line) => / check /.test(line) && Number(line.split(' ')[0]) >= 50)[0];
  const frame = Number(checked.split(' ')[0]);
  const flipped = checked.replace(/[0-9a-f]$/, (d) => d === '0' ? '1' : '0');
  const differing = lines.filter((line) => /^[0-9]/.test(line) && Number(line.split(' ')[0]) <= frame + 20)
    .map((line) => line === checked ? flipped : line).concat([(frame + 20) + ' end']).join('\n') + '\n';
  const differingFile = recordingFile + '.differing';
  fs.writeFileSync(differingFile, differing);

  const page = await openBrowser({ width: 960, height: 720 });
  const choose = async (path) => {
    const doc = await page.tab('DOM.getDocument');
    const input = await page.tab('DOM.querySelector', { nodeId: doc.root.nodeId, selector: '#recording-file' });
    await page.tab('DOM.setFileInputFiles', { nodeId: input.nodeId, files: [path] });
  };
  try {
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    await page.key(75, 'k', 'KeyK');
    await page.until("phase === 'playing'", 3000);
    await page.eval(`(() => {
      window.gameBefore = run;
      const dropped = new DataTransfer();
      dropped.items.add(new File([${JSON.stringify(damaged)}], 'damaged.txt'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
    })()`);
    check(await page.until(`${text('message')}.startsWith('damaged.txt is not a recording the game can show') && ` +
      `/line 5/.test(${text('message')})`, 5000),
    'a damaged recording dropped on the page is refused, naming its line', await page.eval(text('message')));
    check(await page.eval("phase === 'playing' && run === gameBefore && !run.ended && !run.watching"),
      'the game on the page goes on');
    const drop = (name, bytes) => page.eval(`(() => {
      const dropped = new DataTransfer();
      dropped.items.add(new File([new Uint8Array(${JSON.stringify(bytes)})], '${name}'));
      document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
    })()`);
    await drop('picture.png', [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13]);
    check(await page.until(`${text('message')} === 'picture.png is not a recording the game can show: it is not a ` +
      `text file.' && run === gameBefore && !run.ended`, 5000),
    'a picture dropped on the page is refused as no text, and the game goes on', await page.eval(text('message')));
    check(await page.eval("document.getElementById('watch').tagName === 'BUTTON' && " +
      "document.getElementById('watch').tabIndex === 0"), '"Watch a recording" is a button the keyboard reaches');

    // Chosen during a game, a recording waits for the player's word.
    await choose(differingFile);
    check(await page.until(`!document.getElementById('ask').hidden && ${text('question')}.includes('ends the game') ` +
      '&& run === gameBefore && !run.ended', 5000), 'a recording chosen during a game asks first',
    await page.eval(text('question')));
    await page.eval("document.getElementById('ask-no').click()");
    check(await page.eval("document.getElementById('ask').hidden && phase === 'playing' && run === gameBefore"),
      '"Keep playing" keeps the game');
    await choose(differingFile);
    await page.until("!document.getElementById('ask').hidden", 5000);
    await page.eval("document.getElementById('ask-yes').click()");
    check(await page.until(`phase === 'playing' && run.watching === '${path.basename(differingFile)}'`, 5000),
      'a recording chosen with the button is shown once the player says so');
    check(await page.until(`phase === 'ended' && ${text('message')}.includes('differed from it from frame ${frame} on')`,
      60000), `a screen that differs is reported with its frame (${frame})`, await page.eval(text('message')));

    await choose(recordingFile);
    const frames = Number(lines.filter((line) => / end$/.test(line))[0].split(' ')[0]);
    check(await page.until(`phase === 'ended' && ${text('message')}.includes('played to its end (${frames} frames')` +
      ` && ${text('message')}.includes('matched it at every check')`, 60000 + frames * 26 * 4, 500),
    `the desktop's recording plays to its end (frame ${frames}), matching`, await page.eval(text('message')));
    // Watching, Space pauses and goes on, as on the desktop; stopped with
    // Escape, a recording with no checks says so.
    const unchecked = lines.filter((line) => !/ check /.test(line) && !/ end$/.test(line)).join('\n') + '\n';
    const uncheckedFile = recordingFile + '.unchecked';
    fs.writeFileSync(uncheckedFile, unchecked);
    await choose(uncheckedFile);
    check(await page.until(`phase === 'playing' && run.watching === '${path.basename(uncheckedFile)}'`, 5000),
      'a recording chosen after one has ended is shown at once');
    const watchFrame = () => page.eval('run.module._web_frame_number()');
    await sleep(500);
    await page.key(32, ' ', 'Space', { hold: 0 });
    await sleep(100);
    const pausedAt = [await watchFrame()];
    await sleep(800);
    pausedAt.push(await watchFrame());
    await page.key(32, ' ', 'Space', { hold: 0 });
    await sleep(300);
    const goneOn = await watchFrame();
    check(pausedAt[0] === pausedAt[1] && goneOn > pausedAt[1], 'Space pauses the recording and Space goes on',
      [...pausedAt, goneOn]);
    const beforeHurry = await watchFrame();
    await page.key(39, 'ArrowRight', 'ArrowRight', { hold: 1000 });
    const hurried = await watchFrame() - beforeHurry;
    check(hurried > 2 * 1000 / 26, 'Right held hurries it', hurried);
    await page.key(27, 'Escape', 'Escape');
    check(await page.until(`phase === 'ended' && ${text('message')}.includes('holds no checks of the screen')`, 5000),
      'stopped, a recording without checks says it has none', await page.eval(text('message')));
    await page.key(13, 'Enter', 'Enter');
    check(await page.until("phase === 'playing' && !run.watching", 5000), 'after a recording, Enter starts a game');
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// The page's screens at twice the pixels, when PAGE_TEST_SHOTS names a folder.
async function shot(page, name) {
  if (!process.env.PAGE_TEST_SHOTS)
    return;
  const { data } = await page.tab('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(process.env.PAGE_TEST_SHOTS, 'page-' + name + '.png'), Buffer.from(data, 'base64'));
}
const click = (page, selector) => page.eval(`document.querySelector(${JSON.stringify(selector)}).click()`);
const keptGames = "new Promise((done) => { const r = indexedDB.open('tessaroll'); r.onsuccess = () => { " +
  "const g = r.result.transaction('games').objectStore('games').getAll(); g.onsuccess = () => done(g.result); }; })";

// The page's own screens: the options (the game's speed, the hit marks over
// the picture, one-button play) applied at once and named in the recording;
// a game that enters the best scores asks for a name and offers it again;
// the games kept in the browser, watched to their end matching, checked by
// the desktop's --verify, downloaded and deleted after asking.
async function pageScreens() {
  const { execFileSync } = require('child_process');
  const page = await openBrowser({ width: 1280, height: 720, ratio: 2 });
  const downloads = fs.mkdtempSync(path.join(require('os').tmpdir(), 'tessaroll-downloads-'));
  const frameRate = async () => {
    const before = await page.eval('run.module._web_frame_number()');
    await sleep(2000);
    return (await page.eval('run.module._web_frame_number()') - before) / 2;
  };
  const panelText = (id) => page.eval(text(id));
  // The ball served, the game played for a while, then ended from the pause.
  const serveAndQuit = async (ms) => {
    await page.key(32, ' ', 'Space');
    await sleep(ms);
    await page.key(27, 'Escape', 'Escape');
    await sleep(300);
    await page.key(27, 'Escape', 'Escape');
  };
  const nameAsked = "!document.getElementById('name-screen').hidden";
  try {
    await page.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    await click(page, '#open-options');
    await click(page, 'input[name=speed][value="55"]');
    await click(page, '#marks-option');
    check(await page.eval("JSON.parse(localStorage.getItem('tessaroll.options')).speed === 55 && " +
      "!document.getElementById('options-screen').hidden"), 'the options screen keeps the speed chosen');
    await shot(page, 'options');
    await page.key(27, 'Escape', 'Escape');
    check(await page.eval("document.getElementById('panel').hidden && phase === 'waiting'"),
      'Escape closes a screen');
    await page.key(75, 'k', 'KeyK');
    check(await untilScreen(page, screens.title, 40000), 'the title comes at 55%');
    const slow = await frameRate();
    check(slow >= 17 && slow <= 24, 'at 55% the game runs about 21 frames a second (47 ms each)', slow);
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, screens.serve, 40000), 'with the hit marks on, the game\'s picture is the ' +
      'harness\'s own first serve');
    const marked = await page.eval("(() => { const c = document.getElementById('marks'); " +
      "const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data; let n = 0; " +
      "for (let i = 3; i < d.length; i += 4) n += d[i] > 0; return [c.width, n]; })()");
    check(marked[0] % 320 === 0 && marked[0] >= 640 && marked[1] > 1000, 'the hit marks are drawn over the picture', marked);
    await shot(page, 'marks');

    // Back to the normal pace and one-button play, mid-game: the paddle
    // follows the ball, Space serves, and the game scores.
    await click(page, '#open-options');
    await click(page, 'input[name=speed][value="100"]');
    await click(page, '#one-button-option');
    await page.key(27, 'Escape', 'Escape');
    if (await page.eval('run.module._web_game_paused()'))
      await page.key(13, 'Enter', 'Enter'); // the screen paused the game: START goes on
    await sleep(300);
    const normal = await frameRate();
    check(normal >= 34 && normal <= 40, 'back at 100% the game runs about 38 frames a second', normal);
    await serveAndQuit(9000);
    check(await page.until(`${nameAsked} && document.activeElement === document.getElementById('name-input')`, 10000),
    'a game that enters the best scores asks for a name', await panelText('name-score'));
    await shot(page, 'name');
    await page.tab('Input.insertText', { text: 'Ada' });
    await page.key(13, 'Enter', 'Enter');
    const firstRow = "document.querySelector('#scores-rows tr') ? document.querySelector('#scores-rows tr').textContent : ''";
    check(await page.until(`!document.getElementById('scores-screen').hidden && /^1Ada00[0-9]{5}1.*Watch$/.test(${firstRow})`,
      5000), 'the name is kept: the best scores show it, the score as the panel shows it, and Watch',
    await page.eval(firstRow));
    check(await page.eval("document.getElementById('scores-list').selectedOptions[0].textContent === " +
      "'Played at 55% speed, with the hit marks, with one-button play'"),
    'the game is listed with the most help it had', await page.eval("document.getElementById('scores-list').value"));
    await shot(page, 'scores');
    await page.key(27, 'Escape', 'Escape');
    check(await untilScreen(page, screens.title, 30000), 'the title comes back');
    await page.key(27, 'Escape', 'Escape');
    await page.until("phase === 'ended'", 5000);

    // The run's recording, kept: the desktop's --verify finds every check
    // matching and names the help.
    const kept = await page.eval(keptGames);
    const recorded = path.join(downloads, 'kept.txt');
    fs.writeFileSync(recorded, kept.length ? kept[0].text : '');
    let verdict = '';
    try {
      verdict = execFileSync(path.join(nativeBuild, 'tessaroll'), ['--verify', recorded], {
        env: { ...process.env, TESSAROLL_DATA: nativeBuild, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
        encoding: 'utf8' });
    } catch (e) {
      verdict = String(e.stdout) + e.message;
    }
    check(kept.length === 1 && /all [0-9]+ checks match, played .*with one-button play/
      .test(verdict), 'the run is kept, and the desktop verifies its recording', verdict);
    check(/ assist one_button 1$/m.test(kept[0].text) && /^[1-9][0-9]* assist speed 100$/m.test(kept[0].text),
      'the recording says from which frame each assist was in force');

    // Played again, the name offered is the last one; Escape keeps it.
    await page.key(13, 'Enter', 'Enter');
    await page.until("phase === 'playing'", 5000);
    check(await untilScreen(page, screens.title, 30000), 'playing again');
    await page.key(13, 'Enter', 'Enter');
    await untilScreen(page, screens.serve, 30000);
    await serveAndQuit(5000);
    check(await page.until(`${nameAsked} && document.getElementById('name-input').value === 'Ada'`, 10000),
      'the next name asked offers the last one');
    await page.key(27, 'Escape', 'Escape');
    check(await page.eval("document.getElementById('panel').hidden && JSON.parse(localStorage.getItem('tessaroll.scores'))" +
      "['marks-one_button'].entries.every((e) => e.name === 'Ada')"), 'Escape keeps the name offered');
    await untilScreen(page, screens.title, 30000);
    await page.key(27, 'Escape', 'Escape');
    await page.until("phase === 'ended'", 5000);

    // The kept games: two runs; Watch shows the first to its end, matching.
    await click(page, '#open-games');
    check(await page.until("document.querySelectorAll('#games-rows tr').length === 2", 5000),
      'the kept games list both runs', await panelText('games-rows'));
    await shot(page, 'games');
    await page.eval("document.querySelectorAll('#games-rows tr')[1].querySelector('button').click()");
    check(await page.until("phase === 'playing' && !!run.watching", 5000) &&
      await page.eval("document.getElementById('panel').hidden"), 'Watch shows a kept game in the page');
    await page.key(39, 'ArrowRight', 'ArrowRight', { hold: 8000 });
    check(await page.until(`phase === 'ended' && /played to its end .*matched it at every check/.test(${text('message')})`,
      30000), 'the kept game plays to its end, matching at every check', await page.eval(text('message')));

    // Download, and Delete after asking.
    await click(page, '#open-games');
    await page.until("document.querySelectorAll('#games-rows tr').length === 2", 5000);
    await page.eval("document.querySelectorAll('#games-rows tr')[0].querySelectorAll('button')[1].click()");
    await sleep(1000);
    const saved = fs.readdirSync(downloads).filter((name) => /^tessaroll-.*\.txt$/.test(name));
    check(saved.length === 1 && fs.readFileSync(path.join(downloads, saved[0]), 'utf8').endsWith(' end\n'),
      'Download saves the recording as a file', saved);
    const deleteButton = "document.querySelectorAll('#games-rows tr')[1].querySelectorAll('button')[2]";
    await page.eval(deleteButton + '.click()');
    check(await page.eval("document.querySelectorAll('#games-rows tr').length === 2 && " +
      "/Delete it\\?/.test(document.querySelectorAll('#games-rows tr')[1].textContent)"), 'Delete asks first');
    await page.eval("document.querySelectorAll('#games-rows tr')[1].querySelector('button').click()");
    check(await page.until("document.querySelectorAll('#games-rows tr').length === 1", 5000) &&
      (await page.eval(keptGames)).length === 1, 'and deletes the game once asked');
    await click(page, '#open-scores');
    await page.eval("(() => { const list = document.getElementById('scores-list'); list.value = 'speed55-marks-one_button'; " +
      "list.dispatchEvent(new Event('change')); })()");
    check(await page.until("/not kept$/.test(document.getElementById('scores-rows').textContent)", 5000),
    'a best score whose game is deleted is marked not kept', await panelText('scores-rows'));
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

// A stage set: chosen as a file it is played from its first stage and
// gives a link; the link opens the page with the set; a damaged link is
// refused with the reader's reason, and the game's own stages are played.
async function stageSets() {
  const page = await openBrowser({ width: 1280, height: 720, ratio: 2 });
  try {
    await page.open(base + 'index.html');
    await page.until("phase === 'waiting'");
    const doc = await page.tab('DOM.getDocument');
    const input = await page.tab('DOM.querySelector', { nodeId: doc.root.nodeId, selector: '#set-file' });
    await page.tab('DOM.setFileInputFiles', { nodeId: input.nodeId, files: [stageSetFile] });
    check(await page.until("/^Stages: “.+” by /.test(document.getElementById('set-line').textContent)", 5000),
      'a set chosen as a file is taken', await page.eval(text('message')));
    await page.eval("[...document.querySelectorAll('#set-line button')].find((b) => /Link/.test(b.textContent)).click()");
    const link = await page.eval('location.href');
    check(/#stages1\.[A-Za-z0-9_.-]+$/.test(link), 'it gives a link carrying the set', link);
    await page.key(75, 'k', 'KeyK');
    check(await untilScreen(page, screens.title, 30000), 'the title comes');
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, setScreens.serve, 30000), 'the game serves on the set\'s first stage, as the ' +
      'harness shows it with the set');
    await shot(page, 'set');

    await page.open('about:blank');
    await page.open(link);
    check(await page.until("phase === 'waiting' && /^Stages: /.test(document.getElementById('set-line').textContent)",
      10000), 'the link opens the page with the set', await page.eval(text('message')));
    await page.key(75, 'k', 'KeyK');
    await untilScreen(page, screens.title, 30000);
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, setScreens.serve, 30000), 'and plays it as the file did');

    const damaged = link.replace(/.(.{8})$/, (all, rest) => (all[0] === 'A' ? 'B' : 'A') + rest);
    await page.open('about:blank');
    await page.open(damaged);
    check(await page.until("phase === 'waiting' && /^The link is not a stage set the game can play: .+\\. The game goes " +
      "on with its own stages\\.$/.test(document.getElementById('message').textContent)", 10000) &&
      await page.eval("document.getElementById('set-line').hidden"),
    'a damaged link is refused with the reader\'s reason', await page.eval(text('message')));
    await page.key(75, 'k', 'KeyK');
    await untilScreen(page, screens.title, 30000);
    await page.key(13, 'Enter', 'Enter');
    check(await untilScreen(page, screens.serve, 30000), 'and the game\'s own stages are played');
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

// Every part in turn; PAGE_TEST_ONLY=name,name runs only those named.
const PARTS = { pageScreens, stageSets, repeatedGames, hiddenTab, gamepadAndMouse, loading, recordings, laptop, wrongWays, phone, phoneLayouts, offline };
(async () => {
  const only = process.env.PAGE_TEST_ONLY ? process.env.PAGE_TEST_ONLY.split(',').filter((name) => name !== 'firefox')
    : Object.keys(PARTS);
  for (const name of only) {
    try {
      await PARTS[name]();
    } catch (e) {
      check(false, 'the test ran: ' + name, e.stack);
    }
  }
  console.log(failures ? failures + ' checks failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
})();
