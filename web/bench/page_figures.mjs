// The page's figures, measured in Debian's chromium: the size of what a visitor downloads, the
// time from navigation to the first presented frame (ON clicked as soon as the module is
// ready), the pacing, and one pass in WebAssembly beside the same loop built natively.
//   node page_figures.mjs SITE_DIR BENCH_DIR NATIVE_PASS_BENCH
import {execFileSync} from 'node:child_process';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {CHROMIUM_FLAGS, puppeteer} from '../tests/harness.mjs';
import {serveSite} from '../serve.mjs';

const [site, benchDir, nativeBench] = process.argv.slice(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

console.log('| File | Raw | gzip -9 |\n|---|---:|---:|');
let raw = 0;
let zipped = 0;
for (const name of readdirSync(site).sort()) {
  const bytes = readFileSync(join(site, name));
  const gz = gzipSync(bytes, {level: 9}).length;
  raw += bytes.length;
  zipped += gz;
  console.log(`| \`${name}\` | ${kb(bytes.length)} | ${kb(gz)} |`);
}
console.log(`| whole page | ${kb(raw)} | ${kb(zipped)} |\n`);

const siteServer = await serveSite(site, 0);
const benchServer = await serveSite(benchDir, 0);
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                        args: CHROMIUM_FLAGS});
try {
  const url = `http://127.0.0.1:${siteServer.address().port}/`;
  const loads = [];
  for (let run = 0; run < 7; ++run) {
    const context = await browser.createBrowserContext();  // nothing cached
    const page = await context.newPage();
    // ON is clicked the moment the module is ready; it draws the splash's first frame at once.
    await page.evaluateOnNewDocument(() => {
      let api;
      Object.defineProperty(window, 'qv7', {
        get: () => api,
        set: (value) => {
          api = value;
          window.loadTimes = value.ready.then(() => {
            const ready = performance.now();
            document.getElementById('on').click();
            return {ready, firstFrame: performance.now(), frames: api.frames()};
          });
        },
      });
    });
    await page.goto(url);
    await page.waitForFunction(() => window.loadTimes !== undefined);
    loads.push(await page.evaluate(() => window.loadTimes));
    await context.close();
  }
  console.log(`Navigation to module ready: ${median(loads.map((l) => l.ready)).toFixed(0)} ms; ` +
              `to the first presented frame (ON clicked at ready): ` +
              `${median(loads.map((l) => l.firstFrame)).toFixed(0)} ms (median of 7, fresh cache)`);

  const page = await browser.newPage();
  await page.goto(url);
  await page.evaluate(() => window.qv7.ready);
  await page.click('#on');
  await page.waitForFunction(() => document.getElementById('status').textContent === 'On');
  const rate = await page.evaluate(async () => {
    const start = [performance.now(), window.qv7.frames()];
    await new Promise((resolve) => setTimeout(resolve, 5000));
    return (window.qv7.frames() - start[1]) / ((performance.now() - start[0]) / 1000);
  });
  console.log(`Paced rate while on: ${rate.toFixed(1)} frames a second over 5 s`);
  const draw = await page.evaluate(async () => {
    const {LcdView} = await import('./lcd_view.js');
    const view = new LcdView(document.createElement('canvas'));
    const frame = window.qv7.frameBuffer();
    const start = performance.now();
    for (let i = 0; i < 2000; ++i) view.show(frame, 0, 0xd8e0d0);
    return ((performance.now() - start) / 2000) * 1000;
  });
  console.log(`Drawing a frame on the canvas at 2 device pixels a side: ${draw.toFixed(1)} µs`);

  // Rewind: the frame at the end of a ten-minute session (30,000 frames: ON, then a key every
  // 10 s and a slider move every 3 s), replayed from the start in a second instance of the
  // module, as the scrubber does.
  const rewind = await page.evaluate(async () => {
    const {Instrument} = await import('./instrument.js');
    const quiet = {present() {}, led() {}, phase() {}, sliders() {}, switches() {}};
    const instrument = await Instrument.load(quiet);
    const lines = ['on'];
    let frames = 1;
    const keys = ['cw', 'ccw', 'select', 'select'];
    for (let i = 0; frames < 30000; ++i) {
      lines.push(i % 3 === 0 ? `press ${keys[(i / 3) % 4]}` : `y ${1900 + (i * 37) % 300}`);
      lines.push('wait 150');
      frames += 150;
    }
    const script = lines.join('\n') + '\n';
    const time = (at) => {
      const times = [];
      for (let run = 0; run < 5; ++run) {
        const start = performance.now();
        instrument.rewindShow(script, 0, at);
        times.push(performance.now() - start);
      }
      return times.sort((a, b) => a - b)[2];
    };
    return {start: time(100), end: time(29990)};
  });
  console.log(`Rewinding a ten-minute session (30,000 frames), median of 5: to its start (frame ` +
              `100) ${rewind.start.toFixed(1)} ms; to its end (all of it replayed) ` +
              `${rewind.end.toFixed(0)} ms`);

  await page.goto(`http://127.0.0.1:${benchServer.address().port}/`);
  await page.evaluate(() => window.benchReady);
  const wasm = await page.evaluate(() => {
    window.passMicroseconds(20000);
    const runs = [];
    for (let run = 0; run < 5; ++run) runs.push(window.passMicroseconds(200000));
    return Math.min(...runs);
  });
  const native = Number(execFileSync(nativeBench, {encoding: 'utf8'}).trim());
  console.log(`\n| One pass, busy main display | µs |\n|---|---:|`);
  console.log(`| native (g++ -O3) | ${native.toFixed(2)} |`);
  console.log(`| WebAssembly in chromium (emcc -Oz) | ${wasm.toFixed(2)} |`);
  console.log(`| ratio | ${(wasm / native).toFixed(2)}x |`);
} finally {
  await browser.close();
  siteServer.close();
  benchServer.close();
}
