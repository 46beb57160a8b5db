"""Comparing what the instrument shows with a golden frame kept beside the tests."""

from __future__ import annotations

import inspect
import os
import tempfile
from pathlib import Path
from typing import Optional, Union

from qv7._qv7 import Frame, Instrument


def _caller_folder() -> Path:
    for info in inspect.stack()[2:]:
        if Path(info.filename).resolve() != Path(__file__).resolve():
            return Path(info.filename).resolve().parent
    return Path.cwd()


def assert_frame(
    shown: Union[Instrument, Frame],
    golden: Union[str, os.PathLike],
    *,
    out_dir: Optional[Union[str, os.PathLike]] = None,
) -> None:
    """Asserts that the frame shown (an instrument's, or a Frame) is the golden frame.

    `golden` is text art (.txt) or a PNG written by snapshot(); a relative name is taken from
    the folder of the calling test file. On a difference, the actual frame (.png and .txt) and
    a picture of the difference (.diff.png: red lit only here, blue only in the golden frame)
    are written to `out_dir` (by default the instrument's out_dir, else a temporary folder) and
    named in the AssertionError. A missing golden frame is written from the actual one, for
    review, and fails the test.
    """
    frame = shown.frame if isinstance(shown, Instrument) else shown
    if not isinstance(frame, Frame):
        raise TypeError(f"assert_frame() takes an Instrument or a Frame, not {type(shown).__name__}")
    path = Path(golden)
    if not path.is_absolute():
        path = _caller_folder() / path
    if not path.exists():
        path.parent.mkdir(parents=True, exist_ok=True)
        frame.write(str(path))
        raise AssertionError(f"no golden frame {path}: the actual frame was written there for review")
    expected = Frame.load(str(path))
    if frame == expected:
        return
    if out_dir is None and isinstance(shown, Instrument) and shown.out_dir is not None:
        out_dir = shown.out_dir
    if out_dir is None:
        out_dir = tempfile.mkdtemp(prefix="qv7-")
    base = Path(out_dir) / path.stem
    frame.write(f"{base}.actual.png")
    frame.write(f"{base}.actual.txt")
    frame.write_diff(expected, f"{base}.diff.png")
    pixels = frame.difference(expected)
    raise AssertionError(
        f"frame differs from {path} in {pixels} pixel{'s' if pixels != 1 else ''}: "
        f"actual {base}.actual.png and {base}.actual.txt, diff {base}.diff.png"
    )
