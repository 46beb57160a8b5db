"""A build backend (PEP 517) for the qv7 package: builds the native module with the project's
CMake for the Python running it, then writes a wheel of the package. No download, no setuptools.
The build folder is build-python-<python tag> at the project's root, kept for the next build.

The package's metadata (name, version, the pytest entry point) lives here once: the Debian
package's dist-info folder is written by the same code, run as a program by the CMake build:
    python3 qv7_build.py dist-info DIR INSTALLER
"""

from __future__ import annotations

import base64
import hashlib
import os
import subprocess
import sys
import sysconfig
import zipfile
from pathlib import Path

NAME = "qv7"
VERSION = "0.1.0"
HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def _tag() -> str:
    python = f"cp{sys.version_info.major}{sys.version_info.minor}"
    platform = sysconfig.get_platform().replace("-", "_").replace(".", "_")
    return f"{python}-{python}{sys.abiflags}-{platform}"


def _build_module() -> Path:
    build = ROOT / f"build-python-{_tag()}"
    jobs = os.environ.get("QV7_JOBS", "2")
    subprocess.run(
        ["cmake", "-S", str(ROOT), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
         "-DQV7_SIMULATOR=OFF", "-DQV7_TESTS=OFF", "-DQV7_PYTHON=ON",
         f"-DPython_EXECUTABLE={sys.executable}"],
        check=True, stdout=sys.stderr)
    subprocess.run(["cmake", "--build", str(build), "--target", "_qv7", "-j", jobs],
                   check=True, stdout=sys.stderr)
    return build / "python" / NAME


def _metadata() -> str:
    return (f"Metadata-Version: 2.1\nName: {NAME}\nVersion: {VERSION}\n"
            "Summary: The QV-7 G-force panel instrument, simulated in-process, with a pytest "
            "plugin\nRequires-Python: >=3.9\n")


def _dist_info() -> dict[str, bytes]:
    """The files of the dist-info folder that say what the package is, by name."""
    return {
        "METADATA": _metadata().encode(),
        "entry_points.txt": b"[pytest11]\nqv7 = qv7.pytest_plugin\n",
        "top_level.txt": f"{NAME}\n".encode(),
    }


def _record_line(name: str, data: bytes) -> str:
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def get_requires_for_build_wheel(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    info = Path(metadata_directory) / f"{NAME}-{VERSION}.dist-info"
    info.mkdir(parents=True, exist_ok=True)
    for name, data in _dist_info().items():
        (info / name).write_bytes(data)
    return info.name


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    package = _build_module()
    tag = _tag()
    info = f"{NAME}-{VERSION}.dist-info"
    files = {}
    for path in sorted(package.iterdir()):
        if path.is_file() and not path.name.endswith(".pyc"):
            files[f"{NAME}/{path.name}"] = path.read_bytes()
    for name, data in _dist_info().items():
        files[f"{info}/{name}"] = data
    files[f"{info}/WHEEL"] = (f"Wheel-Version: 1.0\nGenerator: qv7_build\nRoot-Is-Purelib: false\n"
                              f"Tag: {tag}\n").encode()
    record = [_record_line(name, data) for name, data in files.items()]
    record.append(f"{info}/RECORD,,")
    files[f"{info}/RECORD"] = ("\n".join(record) + "\n").encode()
    wheel = f"{NAME}-{VERSION}-{tag}.whl"
    with zipfile.ZipFile(Path(wheel_directory) / wheel, "w", zipfile.ZIP_DEFLATED) as out:
        for name, data in files.items():
            out.writestr(name, data)
    return wheel


def _write_dist_info(folder: str, installer: str) -> None:
    """A dist-info folder for an installation made by another installer (a Debian package): no
    RECORD, so that pip leaves the files to that installer, which INSTALLER names."""
    info = Path(folder) / f"{NAME}-{VERSION}.dist-info"
    info.mkdir(parents=True, exist_ok=True)
    files = _dist_info()
    files["INSTALLER"] = f"{installer}\n".encode()
    for name, data in files.items():
        (info / name).write_bytes(data)


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] != "dist-info":
        sys.exit(f"usage: {sys.argv[0]} dist-info DIR INSTALLER")
    _write_dist_info(sys.argv[2], sys.argv[3])
