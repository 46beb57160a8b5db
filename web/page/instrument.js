// The instrument in its WebAssembly module, and the rule that makes the page behave like the
// window: while the instrument is on, what the user does is queued and handled inside the
// instrument's pump_events, between two passes; while it is off, it is handled at once.
//
// Every handled action is also reported to the listeners (the recorder) as a scenario command,
// with the frame it was handled in.
import {LCD_HEIGHT, LCD_WIDTH} from './lcd_view.js';
import createQv7 from './qv7.js';

const PHASE_NAMES = ['Off', 'Starting', 'On'];

export class Instrument {
  // view: {present(frame, lit, unlit), led(lit), phase(name), sliders(y, z), switches(c, k)}
  static async load(view) {
    const instrument = new Instrument(view);
    instrument.module = await createQv7({page: instrument.pageSide()});
    instrument.module._web_program_start();
    return instrument;
  }

  constructor(view) {
    this.view = view;
    this.queue = [];
    this.running = null;  // the promise of the run in progress
    this.listeners = new Set();
    this.phaseName = 'Off';
    this.playOutputs = null;  // while a script plays: {snapshot(name, frame), mismatch(...)}
  }

  // What the host calls (Module.page).
  pageSide() {
    return {
      present: (pointer, lit, unlit) =>
        this.view.present(this.module.HEAPU8.subarray(pointer, pointer + 1024), lit, unlit),
      led: (lit) => this.view.led(Boolean(lit)),
      phase: (phase) => {
        this.phaseName = PHASE_NAMES[phase];
        this.view.phase(this.phaseName);
      },
      pump: () => this.runQueued(),
      controls: () => this.showControls(),
      snapshot: (name, pointer) => this.playOutputs?.snapshot(name, this.copyFrame(pointer)),
      // The difference comes as the module's picture of it: a pixel 3 bytes.
      mismatch: (name, actual, difference) =>
        this.playOutputs?.mismatch(name, this.copyFrame(actual), this.module.HEAPU8.slice(
            difference, difference + LCD_WIDTH * LCD_HEIGHT * 3)),
    };
  }

  copyFrame(pointer) {
    return this.module.HEAPU8.slice(pointer, pointer + 1024);
  }

  get on() {
    return this.running !== null;
  }

  frames() {
    return this.module._web_pumps();
  }

  frameBuffer() {
    return this.copyFrame(this.module._web_presented_frame());
  }

  screen() {
    return this.module.UTF8ToString(this.module._web_screen());
  }

  // The presented frame's text, as the instrument's text reader reads it: its lines, top to
  // bottom.
  lines() {
    const text = this.module.UTF8ToString(this.module._web_screen_text());
    return text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
  }

  ledLit() {
    return Boolean(this.module._web_led_lit());
  }

  sliders() {
    return [this.module._web_slider_y(), this.module._web_slider_z()];
  }

  // Runs action now (off) or inside the next pump_events (on).
  handle(command, action) {
    if (this.on) {
      this.queue.push([command, action]);
    } else {
      this.apply(command, action);
    }
  }

  runQueued() {
    const queued = this.queue;
    this.queue = [];
    for (const [command, action] of queued) this.apply(command, action);
  }

  apply(command, action) {
    const wasOn = this.on;
    const phase = this.phaseName;
    const frame = this.frames();
    action();
    if (command) this.report({command, frame, wasOn, phase, time: performance.now()});
  }

  report(event) {
    for (const listener of this.listeners) listener(event);
  }

  // The controls.
  powerOn() {
    this.handle('on', () => {
      if (this.on) {
        this.module._web_power_on();  // restarts in place and returns at once
        return;
      }
      this.running = this.module.ccall('web_power_on', null, [], [], {async: true}).then(() => {
        this.running = null;
        this.runQueued();
        this.report({command: null, ended: true, frame: this.frames(), time: performance.now()});
      });
    });
  }

  powerOff() {
    this.handle('off', () => this.module._web_power_off());
  }

  key(name) {
    this.handle(`press ${name}`, () => this.module.ccall('web_post_key', null, ['string'], [name]));
  }

  // A slider moved by the user to count.
  moveY(count) {
    this.handle(`y ${count}`, () => {
      this.module._web_move_y(count);
      this.view.sliders(...this.sliders());
    });
  }

  moveZ(count) {
    this.handle(`z ${count}`, () => {
      this.module._web_move_z(count);
      this.view.sliders(...this.sliders());
    });
  }

  // name as scripts write it: 1g, 0g, left, right, down.
  preset(name) {
    this.handle(`preset ${name}`, () => {
      this.withString(name, (text) => this.module._web_preset(text));
      this.view.sliders(...this.sliders());
    });
  }

  calibrate(which) {
    this.handle(`calibrate ${which}`, () =>
      which === '1g' ? this.module._web_calibrate_1g() : this.module._web_calibrate_0g());
  }

  setSwitch(name, on) {
    this.handle(`switch ${name} ${on ? 'on' : 'off'}`, () =>
      name === 'calibrate' ? this.module._web_set_calibrate_switch(on)
                           : this.module._web_set_keyfast_switch(on));
  }

  // Switches off if needed, waits for the run to end, and returns to the state at page load.
  async programStart() {
    while (this.on) {
      this.queue = [];
      this.module._web_power_off();
      await this.running;
    }
    this.queue = [];
    this.module._web_program_start();
    this.showControls();
  }

  showControls() {
    this.view.sliders(...this.sliders());
    this.view.switches(Boolean(this.module._web_calibrate_switch()),
                       Boolean(this.module._web_keyfast_switch()));
  }

  // Calls fn with the bytes copied into the module's memory: fn(pointer, length).
  withBytes(bytes, fn) {
    const pointer = this.module._malloc(bytes.length + 1);
    this.module.HEAPU8.set(bytes, pointer);
    this.module.HEAPU8[pointer + bytes.length] = 0;
    try {
      return fn(pointer, bytes.length);
    } finally {
      this.module._free(pointer);
    }
  }

  withString(text, fn) {
    return this.withBytes(new TextEncoder().encode(text), fn);
  }

  // Rewind: what frame `at` of a session showed (its script, begun at frame `start`), replayed
  // unseen while the instrument goes on: {frame, led, phase, screen}, or null when the session
  // does not reach that frame.
  rewindShow(script, start, at) {
    const module = this.module;
    const reached = this.withString(script, (text, length) =>
      module._web_rewind_show(text, length, start, at));
    if (!reached) return null;
    return {
      frame: this.copyFrame(module._web_rewind_frame()),
      led: Boolean(module._web_rewind_led()),
      phase: PHASE_NAMES[module._web_rewind_phase()],
      screen: module.UTF8ToString(module._web_rewind_screen()),
    };
  }

  // Goes on from frame `at` of a session: switched off and back to program start, the session
  // is replayed unseen up to that frame, and a run in progress there becomes the user's.
  async resume(script, start, at) {
    await this.programStart();
    const bytes = new TextEncoder().encode(script);
    const pointer = this.module._malloc(bytes.length + 1);
    this.module.HEAPU8.set(bytes, pointer);
    const run = this.module.ccall('web_resume', 'number', ['number', 'number', 'number', 'number'],
                                  [pointer, bytes.length, start, at], {async: true});
    this.running = run.then(() => {
      this.running = null;
      this.module._free(pointer);
      this.runQueued();
      this.report({command: null, ended: true, frame: this.frames(), time: performance.now()});
    });
  }

  // Plays a script (its text and the files it reads already handed over) from program start.
  // Resolves with [outcome, reason]: 0 passed, 1 an expectation failed, 2 bad input.
  async playScript(name, outputs) {
    await this.programStart();
    this.playOutputs = outputs;
    const pointer = this.module._malloc(name.length * 3 + 1);
    this.module.HEAPU8.set(new TextEncoder().encode(name + '\0'), pointer);
    this.running = this.module.ccall('web_play', 'number', ['number'], [pointer], {async: true});
    try {
      const outcome = await this.running;
      return [outcome, this.module.UTF8ToString(this.module._web_play_reason())];
    } finally {
      this.running = null;
      this.playOutputs = null;
      this.module._free(pointer);
    }
  }
}
