// The page: the instrument's face and controls wired to the instrument, and window.qv7 for
// tests and embedding.
import {download} from './download.js';
import {bindKeyboard, bindWheel} from './input.js';
import {Instrument} from './instrument.js';
import {LcdText} from './lcd_text.js';
import {LCD_FRAME_BYTES, LCD_LIT_RGB, LCD_UNLIT_RGB, LcdView} from './lcd_view.js';
import {Player} from './player.js';
import {Recorder} from './recorder.js';
import {sessionFromFragment, sessionLink} from './share.js';

const byId = (id) => document.getElementById(id);

const lcd = new LcdView(byId('lcd'));
const led = byId('led');
const status = byId('status');
const sliders = {y: byId('y'), z: byId('z')};
const counts = {y: byId('y-count'), z: byId('z-count')};

let lcdText = null;
// While the scrubber shows an earlier frame, the instrument's own frames, LED and phase are kept
// for when it comes back to now, not shown.
let rewound = false;
const live = {frame: new Uint8Array(LCD_FRAME_BYTES), lit: 0, unlit: 0xd8e0d0, led: true,
              phase: 'Off'};
function showLed(lit) {
  led.dataset.lit = String(lit);
  led.setAttribute('aria-label', lit ? 'Alarm LED lit' : 'Alarm LED dark');
}
const view = {
  present: (frame, lit, unlit) => {
    live.frame.set(frame);
    live.lit = lit;
    live.unlit = unlit;
    if (rewound) return;
    lcd.show(frame, lit, unlit);
    lcdText?.presented();
  },
  led: (lit) => {
    live.led = lit;
    if (!rewound) showLed(lit);
  },
  phase: (name) => {
    live.phase = name;
    if (!rewound) status.textContent = name;
  },
  switches: (calibrate, keyfast) => {
    document.getElementById('switch-calibrate').checked = calibrate;
    document.getElementById('switch-keyfast').checked = keyfast;
  },
  sliders: (y, z) => {
    for (const [axis, count] of [['y', y], ['z', z]]) {
      sliders[axis].value = String(count);
      counts[axis].value = String(count);
      refuse(axis, null);
    }
  },
};

// Touch screens show :active presses only on pages that listen to touches.
document.addEventListener('touchstart', () => {}, {passive: true});

// A count box's refused value stays in the box, marked invalid, with the reason beside it.
function refuse(axis, why) {
  const box = counts[axis];
  const note = byId(`${axis}-count-why`);
  if (why === null) {
    box.removeAttribute('aria-invalid');
    note.textContent = '';
  } else {
    box.setAttribute('aria-invalid', 'true');
    note.textContent = why;
  }
}

let instrument = null;
const ready = Instrument.load(view).then((loaded) => {
  instrument = loaded;
  lcdText = new LcdText(loaded, byId('lcd'), byId('lcd-live'), byId('lcd-read'));
  return wire(loaded);
});

// After one visit the page opens with no network (sw.js, written by the build).
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  });
}

window.qv7 = {
  ready,
  frameBuffer: () => (instrument ? instrument.frameBuffer() : new Uint8Array(LCD_FRAME_BYTES)),
  screen: () => (instrument ? instrument.screen() : 'none'),
  led: () => (instrument ? instrument.ledLit() : true),
  frames: () => (instrument ? instrument.frames() : 0),
  text: () => (instrument ? instrument.lines() : []),
  shareLink: async () => {
    await ready;
    return shareLink();
  },
};

let shareLink = async () => null;

// A short visible press on a key area or knob button worked from the keyboard or the wheel.
function flash(element) {
  element.classList.add('pressed');
  clearTimeout(element.pressTimer);
  element.pressTimer = setTimeout(() => element.classList.remove('pressed'), 120);
}

// Why a typed count is refused, or null when it is a count. badInput: the number box held
// something that is no number at all (its value then reads '').
export function countProblem(typed, badInput) {
  if (badInput) return 'Not a number: type a whole number from 0 to 4096.';
  if (typed === '') return 'Empty: type a whole number from 0 to 4096.';
  const count = Number(typed);
  if (!Number.isInteger(count)) return `${typed} is not a whole number: type one from 0 to 4096.`;
  if (count < 0 || count > 4096) return `${typed} is outside the slider's range, 0 to 4096.`;
  return null;
}

async function wire(instrument) {
  let recorder = new Recorder(instrument);
  // The session since the page loaded (or since Record), for Share.
  let session = new Recorder(instrument);
  session.start();
  const player = new Player(instrument, byId('play-result'), byId('play-files'));
  const busy = () => player.playing;
  const act = (fn) => () => {
    if (!busy()) fn();
  };

  // A mouse click on the face's buttons leaves the focus where it was, so that the arrow keys
  // go on working the instrument after ON or a key was clicked (Tab still reaches them all).
  for (const button of document.querySelectorAll('.face button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
  }

  byId('on').addEventListener('click', act(() => instrument.powerOn()));
  byId('off').addEventListener('click', act(() => instrument.powerOff()));

  const keyElements = {f1: byId('f1'), f2: byId('f2'), select: byId('knob'), cw: byId('cw'),
                       ccw: byId('ccw')};
  const key = (name) => {
    lcdText.keyed();
    instrument.key(name);
  };
  for (const [name, element] of Object.entries(keyElements)) {
    element.addEventListener('click', act(() => key(name)));
  }
  const postFromDevice = (name) => {
    if (busy()) return;
    flash(keyElements[name]);
    key(name);
  };
  const read = () => lcdText.read();
  bindKeyboard(postFromDevice, read);
  byId('read').addEventListener('click', read);
  bindWheel(byId('knob'), postFromDevice);

  for (const axis of ['y', 'z']) {
    const move = (count) => (axis === 'y' ? instrument.moveY(count) : instrument.moveZ(count));
    sliders[axis].addEventListener('input', act(() => {
      const count = Number(sliders[axis].value);
      counts[axis].value = String(count);
      refuse(axis, null);
      move(count);
    }));
    // A typed count is taken when it is committed (Enter or leaving the box); one that is not
    // a whole number from 0 to 4096 stays in the box, marked, with the reason beside it, and the
    // slider keeps its count.
    counts[axis].addEventListener('change', act(() => {
      const box = counts[axis];
      const typed = box.value.trim();
      const why = countProblem(typed, box.validity.badInput);
      if (why) {
        refuse(axis, why);
        return;
      }
      const count = Number(typed);
      refuse(axis, null);
      const [y, z] = instrument.sliders();
      const current = axis === 'y' ? y : z;
      sliders[axis].value = String(count);
      if (count !== current) move(count);
    }));
  }

  for (const name of ['1g', '0g', 'left', 'right', 'down']) {
    byId(`preset-${name}`).addEventListener('click', act(() => instrument.preset(name)));
  }
  byId('cal-1g').addEventListener('click', act(() => instrument.calibrate('1g')));
  byId('cal-0g').addEventListener('click', act(() => instrument.calibrate('0g')));
  for (const name of ['calibrate', 'keyfast']) {
    const box = byId(`switch-${name}`);
    box.addEventListener('change', () => {
      if (busy()) return;
      instrument.setSwitch(name, box.checked);
    });
  }

  byId('png').addEventListener('click', async () => {
    download('qv7-lcd.png', await lcd.toPng());
  });

  // Recording and playing start from the state at page load, as every scenario does.
  const record = byId('record');
  const stop = byId('stop');
  const play = byId('play');
  record.addEventListener('click', async () => {
    if (busy() || recorder.recording) return;
    record.disabled = true;
    play.disabled = true;
    await instrument.programStart();
    recorder.start();
    session?.stop();
    session = new Recorder(instrument);
    session.start();
    stop.disabled = false;
  });
  stop.addEventListener('click', () => {
    if (!recorder.recording) return;
    const script = recorder.stop();
    stop.disabled = true;
    record.disabled = false;
    play.disabled = false;
    download('recording.qv7', new Blob([script], {type: 'text/plain'}));
  });
  const dialog = byId('play-dialog');
  const playOpen = byId('play-open');
  playOpen.addEventListener('click', () => {
    if (dialog.open) {
      dialog.close();
      return;
    }
    dialog.show();
    play.focus();
  });
  byId('play-close').addEventListener('click', () => {
    dialog.close();
    playOpen.focus();
  });
  const runPlay = async (files) => {
    if (files.length === 0 || busy() || recorder.recording) return;
    record.disabled = true;
    play.disabled = true;
    session?.stop();
    session = null;  // what Play does is in its script, not in a recording
    // The script works the controls meanwhile; the user watches.
    byId('instrument').inert = true;
    try {
      await player.play(files);
    } finally {
      byId('instrument').inert = false;
      record.disabled = false;
      play.disabled = false;
    }
  };
  play.addEventListener('change', async () => {
    const files = [...play.files];
    play.value = '';
    await runPlay(files);
  });

  // Share: the session so far (since the page loaded, or since Record) as a link.
  const shareResult = byId('share-result');
  shareLink = async () => {
    const source = recorder.recording ? recorder : session;
    if (!source) return null;
    const made = await sessionLink(location.href, source.peek());
    return made.link ?? null;
  };
  byId('share').addEventListener('click', async () => {
    const source = recorder.recording ? recorder : session;
    if (!source) {
      shareResult.textContent = 'After Play there is no session of yours to share: press Record, ' +
                                'then work the instrument, then Share.';
      return;
    }
    const made = await sessionLink(location.href, source.peek());
    if (made.tooLong) {
      shareResult.textContent = `This session is too long for a link (${made.tooLong} ` +
          'characters; links above 32 KB fail in common browsers and mail). Record it and ' +
          'send the file that Stop downloads instead.';
      return;
    }
    try {
      await navigator.clipboard.writeText(made.link);
      shareResult.textContent = `Link copied (${Math.ceil(made.link.length / 1024)} KB). ` +
                                'Whoever opens it can replay this session.';
    } catch {
      shareResult.replaceChildren('The browser did not let the page copy; copy this link: ');
      const link = document.createElement('a');
      link.href = made.link;
      link.textContent = 'the shared session';
      shareResult.append(link);
    }
  });

  // A page opened from a shared link offers to play it; nothing plays before the click.
  const shared = byId('shared');
  const sharedWhat = byId('shared-what');
  const playShared = byId('play-shared');
  let sharedScript = null;
  const showShared = async () => {
    sharedScript = null;
    try {
      sharedScript = await sessionFromFragment(location.hash);
    } catch (error) {
      shared.hidden = false;
      playShared.hidden = true;
      sharedWhat.textContent = `This link's session cannot be played: ${error.message}. ` +
                               'The instrument works as usual.';
      return;
    }
    shared.hidden = sharedScript === null;
    if (sharedScript === null) return;
    playShared.hidden = false;
    const lines = sharedScript.split('\n').filter((line) => /^\s*[a-z]/.test(line)).length;
    sharedWhat.textContent = `This link holds a shared session of ${lines} steps. It plays ` +
                             'from a fresh instrument when you ask.';
  };
  playShared.addEventListener('click', async () => {
    if (sharedScript === null) return;
    dialog.show();
    await runPlay([new File([sharedScript], 'shared.qv7', {type: 'text/plain'})]);
  });
  window.addEventListener('hashchange', showShared);
  await showShared();

  // Rewind: the scrubber runs over the session's frames, up to the last ten minutes of them;
  // at its right end it shows now.
  const rewind = byId('rewind');
  const resume = byId('resume');
  const where = byId('rewind-where');
  const TEN_MINUTES = 10 * 60 * 50;
  let shownAt = null;  // the frame the scrubber shows, null for now
  const follow = () => {
    const now = instrument.frames();
    const first = session ? Math.max(session.firstFrame, now - TEN_MINUTES) : now;
    rewind.min = String(first);
    rewind.max = String(now);
    if (shownAt === null) rewind.value = String(now);
    rewind.disabled = !session || busy() || first === now;
  };
  setInterval(follow, 250);
  const backToNow = () => {
    shownAt = null;
    rewound = false;
    lcd.show(live.frame, live.lit, live.unlit);
    showLed(live.led);
    status.textContent = live.phase;
    where.textContent = '';
    resume.disabled = true;
    follow();
  };
  const showAt = (at) => {
    if (!session || busy()) return;
    // The right end is now, however far the instrument has run since the scrubber was updated.
    if (at >= Number(rewind.max)) {
      backToNow();
      return;
    }
    const started = performance.now();
    const seen = instrument.rewindShow(session.peek(), session.firstFrame, at);
    if (!seen) {
      where.textContent = `Frame ${at} cannot be shown: ${instrument.module.UTF8ToString(
          instrument.module._web_rewind_problem()) || 'the session does not reach it'}.`;
      return;
    }
    shownAt = at;
    rewound = true;
    lcd.show(seen.frame, LCD_LIT_RGB, LCD_UNLIT_RGB);
    showLed(seen.led);
    status.textContent = `${seen.phase} (frame ${at})`;
    const back = ((instrument.frames() - at) / 50).toFixed(1);
    where.textContent = `Showing frame ${at}, ${back} s of instrument time before now, ` +
        `screen ${seen.screen} (replayed in ${(performance.now() - started).toFixed(0)} ms). ` +
        'The instrument runs on meanwhile.';
    resume.disabled = false;
  };
  let pendingAt = null;
  rewind.addEventListener('input', () => {
    // One replay a frame of the screen however fast the scrubber moves.
    if (pendingAt === null) {
      requestAnimationFrame(() => {
        const at = pendingAt;
        pendingAt = null;
        showAt(at);
      });
    }
    pendingAt = Number(rewind.value);
  });
  resume.addEventListener('click', async () => {
    if (shownAt === null || !session || busy()) return;
    const at = shownAt;
    const script = session.peek();
    const start = session.firstFrame;
    session = session.truncated(at);
    if (recorder.recording) recorder = recorder.truncated(at);
    backToNow();
    await instrument.resume(script, start, at);
    follow();
  });
  window.qv7.rewoundTo = () => shownAt;
}
