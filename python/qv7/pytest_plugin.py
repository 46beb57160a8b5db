"""The pytest plugin of qv7, registered by the package's entry point (pytest11).

- The fixture `instrument`: a fresh qv7.Instrument for each test, closed (switched off and freed)
  after it.
- `--qv7-out DIR`: a failing test's last frame (PNG and text art) and a GIF of its last seconds
  are written to DIR/<test>/ and named in the report; failed expectations write their frames
  there too.
"""

from __future__ import annotations

import re
from pathlib import Path
from typing import Iterator, Optional

import pytest

import qv7

_GIF_SECONDS = 5.0


def pytest_addoption(parser: pytest.Parser) -> None:
    group = parser.getgroup("qv7", "QV-7 instrument")
    group.addoption(
        "--qv7-out",
        metavar="DIR",
        default=None,
        help="write each failing test's last frame (PNG, text art) and a GIF of its last "
        f"{_GIF_SECONDS:g} seconds to DIR/<test>/",
    )


def _test_folder(config: pytest.Config, nodeid: str) -> Optional[Path]:
    out = config.getoption("qv7_out")
    if not out:
        return None
    name = re.sub(r"[^A-Za-z0-9_.-]+", "_", nodeid.split("::", 1)[-1]).strip("_") or "test"
    module = Path(nodeid.split("::", 1)[0]).stem
    return Path(out) / f"{module}.{name}"


@pytest.fixture
def instrument(request: pytest.FixtureRequest) -> Iterator[qv7.Instrument]:
    """A fresh instrument as at program start (off, sliders at 2048), closed after the test."""
    device = qv7.Instrument()
    folder = _test_folder(request.config, request.node.nodeid)
    if folder is not None:
        device.out_dir = str(folder)
    try:
        yield device
    finally:
        device.close()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item: pytest.Item, call: pytest.CallInfo) -> Iterator[None]:
    outcome = yield
    report = outcome.get_result()
    if report.when != "call" or not report.failed:
        return
    device = getattr(item, "funcargs", {}).get("instrument")
    folder = _test_folder(item.config, item.nodeid)
    if not isinstance(device, qv7.Instrument) or device.closed or folder is None:
        return
    try:
        folder.mkdir(parents=True, exist_ok=True)
        device.snapshot(str(folder / "last_frame.png"))
        device.snapshot(str(folder / "last_frame.txt"))
        device.write_gif(str(folder / "last_seconds.gif"), seconds=_GIF_SECONDS)
        text = (
            f"screen {device.screen}, power {device.power}, {device.time:g} s of instrument time\n"
            f"last frame: {folder / 'last_frame.png'} and {folder / 'last_frame.txt'}\n"
            f"last {_GIF_SECONDS:g} seconds: {folder / 'last_seconds.gif'}"
        )
    except Exception as error:  # a report must not fail for its pictures
        text = f"the pictures could not be written to {folder}: {error}"
    report.sections.append(("qv7 instrument", text))
