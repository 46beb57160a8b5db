// Record and Play: a session recorded as a script replays with the same frames, in the page and
// in the command-line runner; scripts chosen with their files play, pass and fail as they would
// there.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, readdirSync} from 'node:fs';
import {mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';

import {
  frameArt, goldenArt, ROOT, typeCount, usePages, waitForScreen, waitFrames,
} from './harness.mjs';

const pages = usePages();
let page;
let folder;

before(async () => {
  folder = await mkdtemp(join(tmpdir(), 'qv7-web-'));
});
after(async () => {
  await rm(folder, {recursive: true, force: true});
});

// A page whose downloads land in their own folder, and which keeps every frame it draws on the
// LCD (the instrument's frame at each present) while window.keepFrames is true.
async function openRecordingPage() {
  const downloads = await mkdtemp(join(folder, 'downloads-'));
  page = await pages.open({
    prepare: (created) => created.evaluateOnNewDocument(() => {
      window.keptFrames = [];
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function(...args) {
        if (window.keepFrames && this.canvas.id === 'lcd' && window.qv7) {
          window.keptFrames.push(window.qv7.frameBuffer().join(','));
        }
        return put.apply(this, args);
      };
    }),
  });
  const client = await page.createCDPSession();
  await client.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  return downloads;
}

async function downloaded(downloads, name) {
  const path = join(downloads, name);
  for (let i = 0; i < 100 && !existsSync(path); ++i) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return readFile(path);  // fails when it never came
}

async function keepFrames(on) {
  await page.evaluate((keep) => {
    if (keep) window.keptFrames = [];
    window.keepFrames = keep;
  }, on);
  return page.evaluate(() => window.keptFrames.filter((frame) => /[1-9]/.test(frame)));
}

const statusIs = (text) => page.waitForFunction(
    (expected) => document.getElementById('status').textContent === expected, {timeout: 10000},
    text);

// Opens Play, as a user does, and chooses the files.
async function play(paths) {
  await page.$eval('#play-result', (result) => {
    result.textContent = '';
  });
  if (!await page.$eval('#play-dialog', (dialog) => dialog.open)) await page.click('#play-open');
  const input = await page.$('#play');
  await input.uploadFile(...paths);
  await page.waitForFunction(
      () => /^(PASS|FAIL|ERROR)/.test(document.getElementById('play-result').textContent),
      {timeout: 30000});
  return page.$eval('#play-result', (result) => result.textContent);
}

describe('record, then play', () => {
  let script;
  let recordedFrames;
  let lastFrame;

  test('a session is recorded as a script of what was done', async () => {
    const downloads = await openRecordingPage();
    await page.click('#preset-0g');  // before Record: undone by it
    await page.click('#record');
    await page.waitForFunction(() => !document.getElementById('stop').disabled);
    assert.equal(await page.$eval('#y-count', (box) => box.value), '2048');
    await keepFrames(true);
    await page.click('#on');
    await statusIs('On');
    await page.click('#f2');
    await waitForScreen(page, 'reset_temp_max');
    await page.click('#f1');
    await waitForScreen(page, 'msg_done');
    await page.click('#switch-calibrate');
    await typeCount(page, 'y-count', 2500);
    await page.click('#preset-1g');
    await waitFrames(page, 5);
    await page.click('#cal-1g');
    await page.click('#knob');
    await waitForScreen(page, 'main');
    await page.click('#knob');
    await waitForScreen(page, 'main_menu');
    await page.click('#cw');
    await waitFrames(page, 3);
    await page.click('#off');
    await statusIs('Off');
    await page.click('#preset-right');
    await page.click('#on');
    await waitFrames(page, 10);
    await page.click('#off');  // during the splash: the run ends after it
    await statusIs('Off');
    await page.click('#stop');
    recordedFrames = await keepFrames(false);
    lastFrame = await page.evaluate(() => [...window.qv7.frameBuffer()]);

    script = (await downloaded(downloads, 'recording.qv7')).toString('utf8');
    const commands = script.split('\n').filter((line) => line && !line.startsWith('#') &&
                                                          !line.startsWith('wait'));
    assert.deepEqual(commands, [
      'on', 'press f2', 'press f1', 'switch calibrate on', 'y 2500', 'preset 1g',
      'calibrate 1g', 'press select', 'press select', 'press cw', 'off', 'preset right', 'on',
      'off',
    ]);
    // Two runs, each with a whole splash of 80 frames (the second one OFF did not cut short).
    assert.ok(recordedFrames.length > 160, `${recordedFrames.length} frames`);
  });

  test('Play of the recording draws the same frames', async (t) => {
    if (!script) t.skip('nothing recorded');
    const path = join(folder, 'session.qv7');
    await writeFile(path, script);
    await openRecordingPage();
    await keepFrames(true);
    assert.equal(await play([path]), 'PASS session');
    const played = await keepFrames(false);
    assert.equal(played.length, recordedFrames.length);
    assert.ok(played.every((frame, i) => frame === recordedFrames[i]), 'a frame differs');
  });

  test('the runner on the command line ends the recording on the same frame', async (t) => {
    const runner = process.env.QV7_SCENARIO ?? join(ROOT, 'build/scenario/qv7-scenario');
    if (!script || !existsSync(runner)) {
      t.skip(`no recording, or no ${runner} (built by the normal build)`);
      return;
    }
    const dir = await mkdtemp(join(folder, 'runner-'));
    await writeFile(join(dir, 'last.txt'), frameArt(lastFrame) + '\n');
    await writeFile(join(dir, 'session.qv7'), `${script}expect lcd last.txt\n`);
    const out = execFileSync(runner, ['--out', dir, join(dir, 'session.qv7')], {encoding: 'utf8'});
    assert.match(out, /^PASS .*session\.qv7$/m);
  });
});

describe('play', () => {
  const cases = [
    // [what, files {name: text}, result]
    ['expectations that hold pass',
     {'main.qv7': 'on\nwait 90\nexpect screen main\nexpect led dark\nexpect lcd golden/main.txt\n'},
     /^PASS main$/],
    ['frames while off go by too',
     {'idle.qv7': 'wait 10\non\nwait 3\noff\nwait 10\nexpect power off\nexpect screen main\n'},
     /^PASS idle$/],
    ['a failed expectation fails with the line and what was seen',
     {'early.qv7': 'on\nexpect screen main_menu\n'},
     /^FAIL early: early\.qv7:2: expected .*main_menu.*got .*main/],
    ['a file the script reads must be chosen with it',
     {'lost.qv7': 'on\nexpect lcd nowhere.txt\n'},
     /^ERROR lost: lost\.qv7:2: .*nowhere\.txt/],
    ['bad lines are all reported, as errors rather than a failure',
     {'bad.qv7': 'on\nfly away\nwait 3 parsecs\n'},
     /^ERROR bad: bad\.qv7:2: .*\nbad\.qv7:3: /],
    ['no script among the chosen files is an error',
     {'notes.txt': 'hello\n'},
     /^ERROR: choose a script/],
  ];
  for (const [what, files, result] of cases) {
    test(what, async () => {
      const dir = await mkdtemp(join(folder, 'play-'));
      const paths = [];
      for (const [name, text] of Object.entries(files)) {
        paths.push(join(dir, name));
        await writeFile(join(dir, name), text);
      }
      paths.push(join(dir, 'main.txt'));
      await writeFile(join(dir, 'main.txt'), `${await goldenArt('main_level')}\n`);
      page = await pages.open();
      assert.match(await play(paths), result);
      assert.equal(await page.$eval('#status', (status) => status.textContent), 'Off');
    });
  }

  test('Save LCD as PNG downloads the LCD as the window shows it', async () => {
    const downloads = await openRecordingPage();
    await page.click('#on');
    await statusIs('On');
    await page.click('#png');
    await downloaded(downloads, 'qv7-lcd.png');
    const dir = await mkdtemp(join(folder, 'png-'));
    await writeFile(join(dir, 'shown.qv7'), 'on\nwait 90\nexpect lcd qv7-lcd.png\n');
    assert.equal(await play([join(dir, 'shown.qv7'), join(downloads, 'qv7-lcd.png')]),
                 'PASS shown');
  });

  test('snapshots are offered as links and one zip, and a PNG snapshot reads back as the frame',
       async () => {
         const downloads = await openRecordingPage();
         const dir = await mkdtemp(join(folder, 'snap-'));
         await writeFile(join(dir, 'snap.qv7'),
                         'on\nwait 90\nsnapshot main.png\nsnapshot main.txt\n');
         assert.equal(await play([join(dir, 'snap.qv7')]), 'PASS snap');
         // Nothing is pushed as a download: the files wait as links.
         assert.deepEqual(await offered(), ['snap-files.zip', 'main.png', 'main.txt']);
         await new Promise((resolve) => setTimeout(resolve, 300));
         assert.deepEqual(readdirSync(downloads), []);
         await page.click('#play-files a[download="main.txt"]');
         const golden = await goldenArt('main_level');
         assert.equal((await downloaded(downloads, 'main.txt')).toString('utf8').trimEnd(), golden);
         await page.click('#play-files a[download="main.png"]');
         const png = await downloaded(downloads, 'main.png');
         await page.click('#play-zip');
         const zipped = storedZipEntries(await downloaded(downloads, 'snap-files.zip'));
         assert.deepEqual(zipped.map(([name]) => name), ['main.png', 'main.txt']);
         assert.deepEqual(zipped[0][1], png);
         assert.equal(zipped[1][1].toString('utf8').trimEnd(), golden);

         await writeFile(join(dir, 'again.qv7'), 'expect lcd main.png\n');
         // Nothing presented yet: the PNG of the main display must not match an empty LCD.
         assert.match(await play([join(dir, 'again.qv7'), join(downloads, 'main.png')]),
                      /^FAIL again: again\.qv7:1: expected lcd main\.png, got a frame \d+ pixels different/);
         // The pictures of the mismatch, named as the runner names them.
         assert.deepEqual(await offered(),
                          ['again-files.zip', 'again_line1.actual.png', 'again_line1.diff.png']);
         await writeFile(join(dir, 'both.qv7'), 'on\nwait 90\nexpect lcd main.png\n');
         assert.equal(await play([join(dir, 'both.qv7'), join(downloads, 'main.png')]), 'PASS both');
         assert.deepEqual(await offered(), []);
       });
});

// The names of the files offered after a play, the zip first.
function offered() {
  return page.$$eval('#play-files a', (links) => links.map((link) => link.download));
}

// The entries of a zip of stored files, read from its central directory and checked against
// their local headers and CRCs: [[name, bytes]].
function storedZipEntries(zip) {
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  assert.ok(end >= 0, 'no end record');
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; ++i) {
    assert.equal(zip.readUInt32LE(at), 0x02014b50);
    assert.equal(zip.readUInt16LE(at + 10), 0, 'stored');
    const crc = zip.readUInt32LE(at + 16);
    const size = zip.readUInt32LE(at + 24);
    const nameLength = zip.readUInt16LE(at + 28);
    const local = zip.readUInt32LE(at + 42);
    const name = zip.subarray(at + 46, at + 46 + nameLength).toString('utf8');
    assert.equal(zip.readUInt32LE(local), 0x04034b50);
    const start = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    const bytes = zip.subarray(start, start + size);
    assert.equal(crc32(bytes), crc, `CRC of ${name}`);
    entries.push([name, bytes]);
    at += 46 + nameLength + zip.readUInt16LE(at + 30) + zip.readUInt16LE(at + 32);
  }
  return entries;
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
