// Measures the game page in headless Chromium over the DevTools protocol, as
// a player meets it: the time until it asks for a key and from the key to the
// first drawn frame, the level of the title music (an analyser on everything
// the page sends to the speakers), the processor use while it waits for the
// key, on the title and in play, and a screenshot of play.
// A measurement run by hand, not a test: the page must be served already.
// usage: node tests/web/drive_page.js URL SHOT.png
const fs = require('fs');
const { openBrowser, sleep } = require('./cdp.js');
const [url, shot] = process.argv.slice(2);

// Every connection to the speakers goes through one analyser per context.
const ANALYSER = `(() => {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!context.levelMeter) {
        context.levelMeter = context.createAnalyser();
        context.levelMeter.fftSize = 2048;
        connect.call(context.levelMeter, target);
        window.levelMeters = (window.levelMeters || []).concat([context.levelMeter]);
      }
      return connect.call(this, context.levelMeter, ...rest);
    }
    return connect.call(this, target, ...rest);
  };
})();`;

// The RMS level in dBFS of what the page played over ms, sampled window by window.
const LEVEL = (ms) => `new Promise((done) => {
  const meter = window.levelMeters[window.levelMeters.length - 1];
  const samples = new Float32Array(meter.fftSize);
  let sum = 0, count = 0;
  const end = performance.now() + ${ms};
  const take = () => {
    meter.getFloatTimeDomainData(samples);
    for (const s of samples) sum += s * s;
    count += samples.length;
    if (performance.now() < end) setTimeout(take, 1000 * meter.fftSize / meter.context.sampleRate);
    else done(10 * Math.log10(sum / count));
  };
  take();
})`;

(async () => {
  const page = await openBrowser({ width: 960, height: 720 });
  try {
    await page.tab('Page.addScriptToEvaluateOnNewDocument', { source: ANALYSER });
    const cpu = async () => {
      const all = (await page.send('SystemInfo.getProcessInfo')).processInfo;
      const sum = (list) => list.reduce((s, p) => s + p.cpuTime, 0);
      return { renderer: sum(all.filter((p) => p.type === 'renderer')), all: sum(all), at: Date.now() };
    };
    const share = (a, b) => ['renderer', 'all'].map((k) =>
      k + ' ' + ((b[k] - a[k]) / ((b.at - a.at) / 1000) * 100).toFixed(1) + '%').join(', ');

    const opened = Date.now();
    await page.open(url);
    await page.until("phase === 'waiting'", 60000, 10);
    console.log('asks for a key after ' + (Date.now() - opened) + ' ms (navigation to ready: ' +
      Math.round(await page.eval('performance.now()')) + ' ms in the page)');
    let c0 = await cpu();
    await sleep(10000);
    console.log('cpu waiting for the key: ' + share(c0, await cpu()));

    await page.eval("window.addEventListener('keydown', () => { window.keyAt = performance.now(); }, true)");
    await page.key(32, ' ', 'Space');
    await page.until('run.firstFrameAt', 5000, 10);
    console.log('first frame drawn ' + (await page.eval('run.firstFrameAt - keyAt')).toFixed(1) +
      ' ms after the key');
    await sleep(11000); // the boot logo; the title music starts with the title
    c0 = await cpu();
    console.log('title music: ' + (await page.eval(LEVEL(10000))).toFixed(1) + ' dBFS RMS over 10 s');
    console.log('cpu on the title: ' + share(c0, await cpu()));
    await page.key(13, 'Enter', 'Enter');
    await sleep(16000); // the stage intro
    await page.key(32, ' ', 'Space');
    c0 = await cpu();
    await sleep(15000);
    console.log('cpu in play: ' + share(c0, await cpu()));
    const pic = await page.tab('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(shot, Buffer.from(pic.data, 'base64'));
    console.log('screenshot ' + shot + (page.errors.length ? '; errors: ' + page.errors.join('; ') : ''));
  } catch (err) {
    console.log('failed: ' + err.message);
  } finally {
    await page.close();
  }
})();
