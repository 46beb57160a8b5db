// Writes what the user does as a scenario script that replays with the same frames.
//
// The script's clock is the instrument's: while it is on, a frame is one pump_events, and the
// recorder writes `wait N` for the frames between two handled actions; while it is off, a frame
// is 20 ms of the user's time. `on` lets one frame go by in a script (the splash's first frame),
// just as ON draws that frame at once here. A slider's moves within one frame become one line
// with its final count.
//
// OFF clicked during the splash takes effect only when the splash and the warm-up have run, and
// in a script `off` lets that rest of the run go by at once; so an OFF clicked while starting is
// written where the run ends, after whatever the user did meanwhile, and dropped when ON restarts
// the instrument before that.

const FRAME_MS = 20;

export class Recorder {
  constructor(instrument) {
    this.instrument = instrument;
    this.listener = (event) => this.take(event);
    this.lines = null;
  }

  get recording() {
    return this.lines !== null;
  }

  // Starts on an instrument that is off, at the state of page load (from a moment `since`, as
  // performance.now() gives it).
  start(since = performance.now(), header = null) {
    this.lines = [header ?? `# Recorded in the QV-7 page, ${new Date().toISOString()}`];
    this.events = [];  // every event taken, for a recording resumed from an earlier frame
    this.since = since;
    this.firstFrame = this.instrument.frames();
    this.on = false;
    this.cursor = 0;  // on: the frame (pump_events count) the script has reached
    this.offSince = since;  // off: when the instrument went off
    this.offFrames = 0;  // off: frames written since then
    this.offPeriod = 0;  // counts the times the instrument went off
    this.pendingOff = false;
    this.lastMove = {};  // per slider: {line, frame} of its latest move
    this.instrument.listeners.add(this.listener);
  }

  // Ends the recording and returns the script.
  stop() {
    this.instrument.listeners.delete(this.listener);
    if (this.lines === null) return '';
    if (this.on && this.instrument.on) this.waitUntil(this.instrument.frames());
    const script = this.lines.filter((line) => line !== null).join('\n') + '\n';
    this.header = this.lines[0];
    this.lines = null;
    return script;
  }

  // The script so far, as stop() would return it now, without stopping.
  peek() {
    const lines = this.lines.filter((line) => line !== null);
    if (this.on && this.instrument.on && this.instrument.frames() > this.cursor) {
      lines.push(`wait ${this.instrument.frames() - this.cursor}`);
    }
    return lines.join('\n') + '\n';
  }

  // The recording as it would be had nothing happened from frame `at` on (as frames() counts):
  // a new recorder, listening, fed the events before that frame. This one stops.
  truncated(at) {
    const header = this.lines?.[0] ?? this.header;
    this.stop();
    const copy = new Recorder(this.instrument);
    copy.start(this.since, header);
    copy.firstFrame = this.firstFrame;
    for (const event of this.events) {
      if (event.frame < at) copy.take(event);
    }
    return copy;
  }

  waitUntil(frame) {
    if (frame > this.cursor) this.lines.push(`wait ${frame - this.cursor}`);
    this.cursor = Math.max(this.cursor, frame);
  }

  wentOff(time) {
    this.on = false;
    this.offSince = time;
    this.offFrames = 0;
    ++this.offPeriod;
  }

  // Lets the script's clock reach event; returns a name of the frame it happened in.
  advance(event) {
    if (event.wasOn) {
      if (this.on) this.waitUntil(event.frame);
      return `on ${event.frame}`;
    }
    const frame = Math.floor((event.time - this.offSince) / FRAME_MS);
    if (frame > this.offFrames) this.lines.push(`wait ${frame - this.offFrames}`);
    this.offFrames = Math.max(this.offFrames, frame);
    return `off ${this.offPeriod} ${frame}`;
  }

  take(event) {
    this.events.push(event);
    if (event.ended) {
      if (this.pendingOff) {
        this.waitUntil(event.frame);
        this.lines.push('off');
        this.pendingOff = false;
      }
      if (this.on) this.wentOff(event.time);
      return;
    }
    const frame = this.advance(event);
    const command = event.command;
    if (command === 'on') {
      this.lines.push('on');
      this.on = true;
      this.pendingOff = false;
      this.cursor = event.frame + 1;
    } else if (command === 'off' && event.wasOn && event.phase === 'Starting') {
      this.pendingOff = true;
    } else if (command === 'off') {
      this.lines.push('off');
      if (this.on) this.wentOff(event.time);
    } else if (command.startsWith('y ') || command.startsWith('z ')) {
      const axis = command[0];
      const last = this.lastMove[axis];
      if (last && last.frame === frame) this.lines[last.line] = null;
      this.lastMove[axis] = {line: this.lines.length, frame};
      this.lines.push(command);
    } else {
      this.lines.push(command);
    }
  }
}
