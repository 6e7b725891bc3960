// The page's processor use in headless Chromium, measured as
// measure_desktop.sh measures the desktop program: the share of one core of
// all the browser's processes (and of the page's renderer alone) over a
// number of seconds idle on the title, in a played game (the ball served
// every two seconds) and with that game paused. Run by measure_page.sh.
// usage: node benchmarks/measure_page.js URL SECONDS
const { openBrowser, sleep } = require('../tests/web/cdp.js');
const [url, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 20);

(async () => {
  const page = await openBrowser({ width: 960, height: 720 });
  try {
    const cpu = async () => {
      const all = (await page.send('SystemInfo.getProcessInfo')).processInfo;
      const sum = (list) => list.reduce((s, p) => s + p.cpuTime, 0);
      const byType = {};
      for (const p of all)
        byType[p.type] = (byType[p.type] || 0) + p.cpuTime;
      return { renderer: sum(all.filter((p) => p.type === 'renderer')), all: sum(all), byType, at: Date.now() };
    };
    const measure = async (what, during) => {
      const a = await cpu();
      await during();
      const b = await cpu();
      const t = (b.at - a.at) / 1000;
      const types = Object.keys(b.byType).sort().map((k) =>
        k + ' ' + ((b.byType[k] - (a.byType[k] || 0)) / t * 100).toFixed(2) + '%').join(', ');
      console.log(what.padEnd(20) + ((b.all - a.all) / t * 100).toFixed(2) + '% of a core (' + types + ')');
    };
    const serving = { on: false };
    const serve = async () => {
      while (serving.on) {
        await page.key(32, ' ', 'Space', { hold: 0 });
        await sleep(2000);
      }
    };
    await page.open(url);
    if (!(await page.until("phase === 'waiting'", 60000, 50)))
      throw new Error('the page never asked for a key');
    await page.key(32, ' ', 'Space', { hold: 0 }); // the first key starts the game
    await sleep(11000); // the boot (330 frames)
    await measure('idle on the title:', () => sleep(seconds * 1000));
    await page.key(13, 'Enter', 'Enter');
    await sleep(9000); // the first stage's intro (290 frames)
    serving.on = true;
    const served = serve();
    await measure('in play:', () => sleep(seconds * 1000));
    serving.on = false;
    await served;
    await page.key(13, 'Enter', 'Enter'); // START pauses play
    await sleep(1000);
    await measure('paused:', () => sleep(seconds * 1000));
    if (page.errors.length)
      console.log('errors: ' + page.errors.join('; '));
  } catch (err) {
    console.log('failed: ' + err.message);
    process.exitCode = 1;
  } finally {
    await page.close();
  }
})();
