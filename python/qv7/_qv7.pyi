"""The QV-7 G-force panel instrument, simulated in-process (the native part of qv7)."""

from __future__ import annotations

import enum
import os
from typing import Any, Callable, Iterable, Optional, Sequence, Tuple, Union

KEYS: Tuple[str, ...]
"""The key names: f1, f2, select, cw, ccw."""
SCREENS: Tuple[str, ...]
"""Every screen's name as scripts write it (main, main_menu, msg_done, ...)."""
PRESETS: Tuple[str, ...]
"""The orientation presets: 1g, 0g, left, right, down."""
FIELDS: Tuple[str, ...]
"""Every numeric field of the instrument's state, by its script name."""
FRAMES_PER_SECOND: int
"""Frames of instrument time a second: 50, one every 20 ms."""

_Path = Union[str, os.PathLike]

class Font(enum.Enum):
    """The LCD's fonts."""

    SMALL = ...
    """The 5x7 font."""
    NORMAL = ...
    """The 8x8 font (Run.tall when double height)."""
    BIG = ...
    """The large digits."""

class Run:
    """A run of text read from the LCD: a row of characters of one font, height and video."""

    @property
    def x(self) -> int:
        """Left column of the first character's cell (negative when it hangs off the left)."""
    @property
    def y(self) -> int:
        """The y the text was drawn at: the cell's top row (5x7: the glyph's top row)."""
    @property
    def font(self) -> Font: ...
    @property
    def tall(self) -> bool:
        """The 8x8 font in double height."""
    @property
    def inverse(self) -> bool:
        """Inverse video: the selected row or digit."""
    @property
    def text(self) -> str: ...

class Frame:
    """One LCD frame, immutable.

    ``numpy.asarray(frame)`` is a read-only view of shape (64, 128) and dtype bool of its pixels,
    rows top first, True for a lit pixel; no copy is made.
    """

    def __init__(self, data: bytes) -> None:
        """A frame from its 1024 bytes in the framebuffer's layout. ValueError for another size."""
    @staticmethod
    def from_art(art: str) -> Frame:
        """A frame from text art: 64 lines of 128 '#' (lit) or '.'. ValueError otherwise."""
    @staticmethod
    def load(path: _Path) -> Frame:
        """A frame read from a .png written by snapshot() (any scale) or from text art."""
    @property
    def bytes(self) -> bytes:
        """The 1024 bytes: 8 pages of 128 column bytes, bit 0 the top row of the page."""
    @property
    def shape(self) -> Tuple[int, int]:
        """(64, 128)."""
    def text(self) -> list[str]:
        """The frame's text, a line a row, as the text reader reads it."""
    def art(self) -> str:
        """The frame as text art: 64 lines of 128 '#' (lit) or '.', each ending in a newline."""
    def lit(self, x: int, y: int) -> bool:
        """Whether pixel (x, y) is lit; outside the screen False."""
    def difference(self, other: Frame) -> int:
        """The number of pixels lit in one frame and not in the other."""
    def write(self, path: _Path, scale: int = 2) -> None:
        """Writes the frame as PNG (.png, `scale` pixels a side per LCD pixel) or text art (.txt)."""
    def write_diff(self, expected: Frame, path: _Path, scale: int = 2) -> None:
        """Writes a PNG of both frames: pixels lit only here red, only in `expected` blue."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    def __buffer__(self, flags: int) -> memoryview: ...

class State:
    """The instrument's numeric fields at one moment, read-only, by their script names.

    G values are in tenths of a g, as in scripts (``currentG == 25`` is +2.5 g); array fields
    (``sampleWindow``, ``codeDigits``) are tuples. ``state["currentG"]`` works too.
    """

    menuCursor: int
    editMode: int
    codeDigits: Tuple[int, int, int, int]
    pendingCode: int
    keyEvent: int
    adjustStep: int
    adcY: int
    adcZ: int
    cyclePlusCount: int
    cycleMinusCount: int
    maxGPlus: int
    maxGMinus: int
    tempMaxGPlus: int
    tempMaxGMinus: int
    currentG: int
    cyclePlusLatched: int
    cycleMinusLatched: int
    sampleWindow: Tuple[int, ...]
    adcInputY: int
    adcInputZ: int
    contrast: int
    backlightOn: int
    gSpan: int
    cyclePlusThreshold: int
    cycleMinusThreshold: int
    zeroY: int
    scaleY: int
    zeroZ: int
    scaleZ: int
    resetCode: int
    language: int
    alarmActive: int
    calibrateMenuEnabled: int
    alarmAcknowledged: int
    powerOffRequested: int
    def __getattr__(self, name: str) -> Any: ...
    def __getitem__(self, name: str) -> Any: ...
    def as_dict(self) -> dict[str, Union[int, Tuple[int, ...]]]:
        """Every field by name; arrays as tuples."""

class ScriptResult:
    """What run_script() found, as qv7-scenario reports it. True when the script passed."""

    @property
    def outcome(self) -> str:
        """'passed', 'failed' (an expectation did not hold) or 'trouble' (bad script, file or
        output)."""
    @property
    def failures(self) -> list[str]:
        """'SCRIPT:LINE: expected ..., got ...' for a failure, or every problem found before
        running."""
    @property
    def frames(self) -> int:
        """Frames recorded, 20 ms each."""
    @property
    def passed(self) -> bool: ...
    @property
    def exit_status(self) -> int:
        """qv7-scenario's exit status: 0 passed, 1 failed, 2 trouble."""
    def __bool__(self) -> bool: ...

class Instrument:
    """A QV-7 instrument as at program start: off, sliders at 2048, switches off, LED red.

    Every instance is independent of every other in the process. Actions let instrument time go
    by exactly as the script language's commands do: on() one frame (the splash's first), key()
    two frames a click, wait() what it is told, trace() one frame a row, the others none; off()
    the rest of a run that is still starting. A frame is 20 ms of instrument time; the frames
    run in C++, far faster than real time.

    Use it as a context manager, or close() it: a closed instrument is switched off and frees
    its memory; so does one that is garbage-collected. Methods of a closed one raise ValueError.

    Instruments may be used from several threads, one thread an instrument: a long wait() or
    key() lets other threads run between its parts, and another thread's action on the same
    instrument would land in the middle of it.
    """

    def __init__(self, history_seconds: float = 5.0) -> None:
        """`history_seconds`: how much of the latest instrument time write_gif() can show."""
    def close(self) -> None:
        """Switches the instrument off and frees it. Calling it again does nothing."""
    @property
    def closed(self) -> bool: ...
    def __enter__(self) -> Instrument: ...
    def __exit__(self, *args: Any) -> None: ...

    # The panel.
    def on(self) -> None:
        """ON: starts the instrument (splash, warm-up, main display); when on, restarts it.
        One frame goes by."""
    def off(self) -> None:
        """OFF: the run ends before its next pass (after the splash and warm-up when starting)."""
    def wait(self, *, frames: Optional[int] = None, seconds: Optional[float] = None) -> None:
        """Lets instrument time go by: exactly one of `frames` or `seconds` (a whole number of
        20 ms frames). Off or on alike. Ctrl-C ends a long wait with KeyboardInterrupt between
        two frames (as it does key() and the expect methods); the instrument stays usable,
        with the frames gone by until then."""
    def key(self, name: str, times: int = 1) -> None:
        """Clicks a key (f1, f2, select, cw, ccw) `times` times, two frames after each click:
        the frame whose screen takes the key and the next, which draws its effect."""
    def press(self, name: str) -> None:
        """Clicks a key without letting a frame go by. A key clicked while the one-key slot is
        full is lost, as at the panel."""
    y: int
    """The Y slider, an ADC count from 0 to 4096 (2048 at rest). Setting it lets no frame go by."""
    z: int
    """The Z slider, an ADC count from 0 to 4096 (2048 at rest)."""
    def preset(self, name: str) -> None:
        """Puts both sliders at a preset orientation: 1g, 0g, left, right or down."""
    def calibrate(self, which: str) -> None:
        """The calibration buttons: "1g" or "0g", on the latest measurement's samples."""
    def switch(self, name: str, on: bool) -> None:
        """Sets the "calibrate" or "keyfast" switch."""
    def trace(self, rows: Union[Iterable[Sequence[int]], Any]) -> None:
        """Plays (y, z) counts one row a frame: any iterable of pairs, or an array of shape
        (n, 2) (integers, or floats with whole values)."""

    # What it shows.
    @property
    def screen(self) -> str:
        """The screen's name as scripts write it; "none" before the first ON."""
    @property
    def power(self) -> str:
        """"off", "starting" (splash and warm-up) or "on"."""
    @property
    def led(self) -> bool:
        """The alarm LED: True lit."""
    @property
    def frames(self) -> int:
        """Frames gone by since the instrument was made, off or on."""
    @property
    def time(self) -> float:
        """Instrument time in seconds: frames / 50."""
    @property
    def frame(self) -> Frame:
        """The frame last presented (all unlit before the first)."""
    @property
    def state(self) -> State:
        """Every numeric field, at this moment, read-only."""
    def text(self) -> list[str]:
        """What the screen shows, a line of text a row, as read from its pixels."""
    def runs(self) -> list[Run]:
        """The texts of the screen as runs, with their place, font and video."""
    def snapshot(self, path: _Path, scale: int = 2) -> None:
        """Writes the frame shown: PNG for .png, text art for .txt."""
    def write_gif(self, path: _Path, seconds: float = 5.0, scale: int = 2) -> None:
        """Writes the latest `seconds` of frames (up to history_seconds) as an animated GIF."""

    # Waiting for something.
    def expect_text(self, text: str, *, within: float = 1.0, selected: bool = False) -> float:
        """Waits until the screen shows `text` (within one run, or across a line's runs), for at
        most `within` seconds of instrument time; `selected`: in inverse video only. Returns the
        seconds waited. AssertionError on time-out, with the screen's text and the file its
        frame was written to."""
    def expect_screen(self, name: str, *, within: float = 1.0) -> float:
        """Waits until the screen is `name`, at most `within` seconds. As expect_text()."""
    def expect(
        self, predicate: Callable[[Instrument], object], *, within: float = 1.0, what: str = ""
    ) -> float:
        """Waits until predicate(instrument) is true, checked before each frame, at most `within`
        seconds. `what` names the condition in the AssertionError."""
    out_dir: Optional[str]
    """Where failed expectations write their frames; a temporary folder when None."""

def run_script(
    path: _Path,
    *,
    out: _Path = ".",
    scale: int = 2,
    gif: str = "",
    log: str = "",
    plot: str = "",
) -> ScriptResult:
    """Plays a .qv7 scenario script exactly as qv7-scenario does (from a fresh instrument,
    snapshots and failure pictures written to `out`; `gif`, `log` and `plot` name outputs there)
    and returns its result. Instruments in the process are not disturbed."""
