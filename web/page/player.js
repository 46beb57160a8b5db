// Play: runs a scenario script chosen by the user, with the files it reads chosen together with
// it, from a fresh instrument, and shows PASS or FAIL with the reason. The script's snapshots,
// and the pictures of a failed `expect lcd`, are downloaded when it ends.
import {download} from './download.js';
import {frameArt, framePng, pngFrame, rgbPng} from './lcd_view.js';

const SCRIPT = /\.qv7$/i;

export class Player {
  constructor(instrument, result) {
    this.instrument = instrument;
    this.result = result;
    this.playing = false;
  }

  show(outcome, text) {
    this.result.dataset.result = outcome;
    this.result.textContent = text;
  }

  async play(files) {
    const scripts = files.filter((file) => SCRIPT.test(file.name));
    if (scripts.length !== 1) {
      this.show('FAIL', scripts.length === 0
          ? 'FAIL: choose a script (.qv7) together with the files it reads'
          : `FAIL: choose one script at a time, not ${scripts.map((f) => f.name).join(', ')}`);
      return;
    }
    const script = scripts[0];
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
      this.show(outcome === 0 ? 'PASS' : 'FAIL',
                outcome === 0 ? `PASS ${name}` : `FAIL ${name}: ${reason}`);
    } finally {
      this.playing = false;
    }
    for (const [name, frame] of outputs) {
      const blob = frame.rgb ? await rgbPng(frame.rgb)
                 : name.endsWith('.txt') ? new Blob([frameArt(frame)], {type: 'text/plain'})
                 : await framePng(frame);
      download(name.split('/').pop(), blob);
    }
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
