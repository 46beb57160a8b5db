# Shared by scripts/run and scripts/test: installs what is missing, then configures and builds.
# Sourced, not run.

QV7_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
QV7_JOBS=${QV7_JOBS:-2}

# Debian packages the build needs.
QV7_PACKAGES=(cmake g++ make pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
              qt6-base-dev fonts-dejavu-extra libpng-dev libgif-dev libcli11-dev
              python3-dev pybind11-dev python3-pytest python3-hypothesis python3-numpy
              python3-distributed python3-matplotlib)
# The Python the module qv7 is built for and its tests run with: Debian's, whose packages above
# give it pybind11, pytest, hypothesis, numpy, Dask and matplotlib.
QV7_PYTHON_EXE=${QV7_PYTHON_EXE:-/usr/bin/python3}
# What ./scripts/test needs besides: xmllint, which checks the runner's JUnit report against the
# schema CI servers read.
QV7_TEST_TOOLS=(libxml2-utils)
# What ./scripts/package and the package's tests in ./scripts/test need besides: CPack's
# dependency search (dpkg-shlibdeps from dpkg-dev, file), lintian and the two validators.
QV7_PACKAGING_TOOLS=(dpkg-dev file lintian desktop-file-utils appstream)
# What `./scripts/bench cpu` needs besides: a real X server without a screen.
QV7_BENCH_TOOLS=(xvfb)

qv7_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the given packages that are not installed yet; quiet and quick when all are there.
qv7_install_missing() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    qv7_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    qv7_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# qv7_configure <build dir> [cmake options...]
qv7_configure() {
    local dir=$1
    shift
    cmake -S "$QV7_ROOT" -B "$QV7_ROOT/$dir" "$@" >/dev/null
}

# qv7_build <build dir> [cmake options...]: configures, then builds everything.
qv7_build() {
    qv7_configure "$@"
    cmake --build "$QV7_ROOT/$1" -j "$QV7_JOBS"
}
