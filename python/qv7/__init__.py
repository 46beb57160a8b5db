"""The QV-7 G-force panel instrument, simulated in-process.

    import qv7
    with qv7.Instrument() as instrument:
        instrument.on()
        instrument.expect_screen("main", within=3.0)
"""

from qv7._qv7 import (
    FIELDS,
    FRAMES_PER_SECOND,
    KEYS,
    PRESETS,
    SCREENS,
    Font,
    Frame,
    Instrument,
    Run,
    ScriptResult,
    State,
    run_script,
)
from qv7.golden import assert_frame

__all__ = [
    "FIELDS",
    "FRAMES_PER_SECOND",
    "KEYS",
    "PRESETS",
    "SCREENS",
    "Font",
    "Frame",
    "Instrument",
    "Run",
    "ScriptResult",
    "State",
    "assert_frame",
    "run_script",
]
