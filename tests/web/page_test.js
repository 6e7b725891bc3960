// The game page as a player meets it, in headless Chromium: on a laptop
// (keys, sound, volume, leaving and playing again), opened the wrong way
// (as a file, with a file missing), and on a phone (the touch pad).
// The screens it waits for are the native harness's: their hashes are
// compared with the page's canvas hashed the same way.
// usage: node page_test.js BASE_URL SCREENS.json PAGE_FOLDER RECORDING
//   SCREENS.json: {"title": [hashes], "serve": [hashes]}
//   RECORDING: a game the desktop program recorded (tessaroll --record)
const fs = require('fs');
const path = require('path');
const { openBrowser, sleep } = require('./cdp.js');

const [base, screensFile, folder, recordingFile] = process.argv.slice(2);
const screens = JSON.parse(fs.readFileSync(screensFile, 'utf8'));
const SERVE_COMMAND = 'python3 -m http.server --directory build-web 8000';
let failures = 0;

function check(ok, what, detail) {
  console.log((ok ? 'ok    ' : 'FAIL  ') + what + (!ok && detail !== undefined ? ': ' + JSON.stringify(detail) : ''));
  if (!ok) failures++;
}

// The harness's screen hash (FNV-1a, 64 bits, over R, G, B of every pixel)
// of the page's canvas, in two 32-bit halves.
const SCREEN_HASH = `(() => {
  const canvas = document.querySelector('#screen canvas');
  if (!canvas) return null;
  const d = canvas.getContext('2d').getImageData(0, 0, 320, 240).data;
  let hi = 0xcbf29ce4, lo = 0x84222325;
  for (let i = 0; i < d.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      lo = (lo ^ d[i + c]) >>> 0;
      const low = lo * 0x1b3;
      hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 4294967296) + (lo << 8)) >>> 0;
      lo = low >>> 0;
    }
  }
  return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
})()`;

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
    await page.key(27, 'Escape', 'Escape');
    check(await page.until("phase === 'ended'", 3000) &&
      await page.eval(text('message')) === 'Thanks for playing. Reload the page to play again.' &&
      await page.eval(shown('again') + " && document.activeElement === document.getElementById('again')"),
    'Escape on the title leaves: the page thanks and offers to play again', await page.eval(text('message')));

    // Playing again is a fresh boot: the same title and the same first serve
    // (score, blocks, lives) as a fresh load, at the volume the player kept.
    await page.key(13, 'Enter', 'Enter');
    check(await page.until("phase === 'playing'", 5000) &&
      await page.eval("document.querySelectorAll('canvas').length === 1 && document.getElementById('again').hidden"),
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
    await page.touch('#screen');
    check(await page.until("phase === 'playing'", 3000), 'a touch on the picture starts the game');
    const size = await page.eval("[document.getElementById('screen').getBoundingClientRect().width, window.innerWidth]");
    check(size[0] * 3 % 320 === 0 && size[0] <= size[1] && size[0] * 3 / 320 >= 3,
      'the picture is a whole number of the phone\'s pixels per game pixel', size);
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
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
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

    await choose(differingFile);
    check(await page.until(`phase === 'playing' && run.watching === '${path.basename(differingFile)}'`, 5000),
      'a recording chosen with the button is shown');
    check(await page.until(`phase === 'ended' && ${text('message')}.includes('differed from it from frame ${frame} on')`,
      60000), `a screen that differs is reported with its frame (${frame})`, await page.eval(text('message')));

    await choose(recordingFile);
    const frames = Number(lines.filter((line) => / end$/.test(line))[0].split(' ')[0]);
    check(await page.until(`phase === 'ended' && ${text('message')}.includes('played to its end (${frames} frames')` +
      ` && ${text('message')}.includes('matched it at every check')`, 60000 + frames * 26 * 4, 500),
    `the desktop's recording plays to its end (frame ${frames}), matching`, await page.eval(text('message')));
    await page.key(13, 'Enter', 'Enter');
    check(await page.until("phase === 'playing' && !run.watching", 5000), 'after a recording, Enter starts a game');
    check(page.errors.length === 0, 'no errors in the console', page.errors);
  } finally {
    await page.close();
  }
}

(async () => {
  try {
    await recordings();
    await laptop();
    await wrongWays();
    await phone();
  } catch (e) {
    check(false, 'the test ran', e.stack);
  }
  console.log(failures ? failures + ' checks failed' : 'all checks passed');
  process.exit(failures ? 1 : 0);
})();
