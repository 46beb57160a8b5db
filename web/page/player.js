// Play: runs a scenario script chosen by the user, with the files it reads chosen together with
// it, from a fresh instrument, and shows PASS, FAIL with the reason, or ERROR with the script's
// FILE:LINE messages when it could not be played. The script's snapshots, and the pictures of a
// failed `expect lcd`, are offered when it ends: one link each, and all of them in one zip.
import {frameArt, framePng, pngFrame, rgbPng} from './lcd_view.js';
import {zipStored} from './zip.js';

const SCRIPT = /\.qv7$/i;

export class Player {
  // result: the element that shows the outcome; files: the one that offers what was written.
  constructor(instrument, result, files) {
    this.instrument = instrument;
    this.result = result;
    this.files = files;
    this.urls = [];
    this.playing = false;
  }

  show(outcome, text) {
    this.result.dataset.result = outcome;
    this.result.textContent = text;
  }

  async play(files) {
    const scripts = files.filter((file) => SCRIPT.test(file.name));
    if (scripts.length !== 1) {
      this.show('ERROR', scripts.length === 0
          ? 'ERROR: choose a script (.qv7) together with the files it reads'
          : `ERROR: choose one script at a time, not ${scripts.map((f) => f.name).join(', ')}`);
      return;
    }
    const script = scripts[0];
    this.offer('', []);
    this.playing = true;
    this.show('', `Playing ${script.name}…`);
    const outputs = [];
    try {
      await this.handOver(files);
      const [outcome, reason] = await this.instrument.playScript(script.name, {
        snapshot: (name, frame) => outputs.push([name, frame]),
        mismatch: (name, actual, difference) => {
          outputs.push([`${name}.actual.png`, actual]);
          outputs.push([`${name}.diff.png`, {rgb: difference}]);
        },
      });
      const name = script.name.replace(SCRIPT, '');
      const word = ['PASS', 'FAIL', 'ERROR'][outcome] ?? 'ERROR';
      const written = [];
      for (const [file, frame] of outputs) {
        const blob = frame.rgb ? await rgbPng(frame.rgb)
                   : file.endsWith('.txt') ? new Blob([frameArt(frame)], {type: 'text/plain'})
                   : await framePng(frame);
        written.push({name: file.split('/').pop(), blob});
      }
      // The files are offered before the outcome shows, so that whoever waits for the outcome
      // finds them.
      await this.offer(name, written);
      this.show(word, outcome === 0 ? `PASS ${name}` : `${word} ${name}: ${reason}`);
    } finally {
      this.playing = false;
    }
  }

  // Lists the files a script wrote as links, after one link to all of them in a zip.
  async offer(scriptName, written) {
    for (const url of this.urls) URL.revokeObjectURL(url);
    this.urls = [];
    this.files.replaceChildren();
    if (written.length === 0) return;
    const link = (name, blob, text) => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      a.textContent = text;
      this.urls.push(a.href);
      return a;
    };
    const entries = [];
    for (const {name, blob} of written) {
      entries.push({name, bytes: new Uint8Array(await blob.arrayBuffer())});
    }
    const all = link(`${scriptName}-files.zip`, zipStored(entries),
                     `All ${written.length} files as ${scriptName}-files.zip`);
    all.id = 'play-zip';
    const list = document.createElement('ul');
    list.setAttribute('aria-label', 'Files the script wrote');
    for (const {name, blob} of written) {
      const item = document.createElement('li');
      item.append(link(name, blob, name));
      list.append(item);
    }
    this.files.append(all, list);
  }

  // Every chosen file into the module: text as it is, a PNG as the frame it shows.
  async handOver(files) {
    const instrument = this.instrument;
    const module = instrument.module;
    module._web_play_clear();
    for (const file of files) {
      if (/\.png$/i.test(file.name)) {
        const frame = await pngFrame(file).catch(() => null);
        instrument.withString(file.name, (name) => {
          if (frame) {
            instrument.withBytes(frame, (bytes) => module._web_play_add_frame(name, bytes));
          } else {
            instrument.withString('not a frame written by snapshot (64 lines of 128 blocks ' +
                                  'in the LCD\'s two colours)',
                                  (why) => module._web_play_add_unreadable(name, why));
          }
        });
      } else {
        const text = new Uint8Array(await file.arrayBuffer());
        instrument.withString(file.name, (name) => instrument.withBytes(
            text, (bytes, length) => module._web_play_add_text(name, bytes, length)));
      }
    }
  }
}
