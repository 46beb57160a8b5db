#!/usr/bin/env bash
# Checks the Python module's package as a user gets it: its files and fields, that it shares no
# file with the programs' package, then, from a root where it alone is unpacked with dpkg -x (it
# needs nothing of the programs), Debian's python3 imports the module from that root (nothing from
# the build folder), plays a script, and pytest finds the plugin through the package's entry
# point, without -p.
#   scripts/lib/check_python_package.sh <python3-qv7.deb> <qv7-simulator.deb>
set -euo pipefail
deb=$1
programs=$2
python=${QV7_PYTHON_EXE:-/usr/bin/python3}
project=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
version=$(dpkg-deb -f "$deb" Version)
listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect_file() { grep -qxF "./$1" <<<"$listing" || fail "the package has no /$1"; }

# Where Debian's python3 looks, the extension named for that python3 only.
site=usr/lib/python3/dist-packages
suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
for file in __init__.py _qv7.pyi golden.py py.typed pytest_plugin.py "_qv7$suffix"; do
    expect_file "$site/qv7/$file"
done
for file in METADATA entry_points.txt top_level.txt INSTALLER; do
    expect_file "$site/qv7-$version.dist-info/$file"
done
expect_file usr/share/doc/python3-qv7/copyright
expect_file usr/share/doc/python3-qv7/changelog.gz
! grep -E '__pycache__|\.pyc$' <<<"$listing" || fail "the package carries compiled Python files"
# dpkg refuses a package that brings a file another installed package has.
shared=$(comm -12 <(grep -v '/$' <<<"$listing" | sort) \
                  <(dpkg-deb -c "$programs" | awk '{ print $6 }' | grep -v '/$' | sort))
[ -z "$shared" ] || fail "files in both packages: $shared"

minor=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
depends=$(dpkg-deb -f "$deb" Depends)
grep -qF "python3 (>= $minor~)" <<<"$depends" || fail "Depends has no python3 (>= $minor~): $depends"
grep -q 'libstdc++6' <<<"$depends" || fail "Depends has not the module's libraries: $depends"
[ "$(dpkg-deb -f "$deb" Section)" = python ] || fail "the package's section is not python"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
module=$root/$site/qv7/_qv7$suffix
file "$module" | grep -q ', stripped' || fail "the module is not stripped"
! readelf -d "$module" | grep -qE 'RPATH|RUNPATH' || fail "the module has a run path"
! grep -rqF "$project" "$root/$site" || fail "the module's files name the build folder $project"

# A clean environment: no PYTHONPATH but the root's, no user site (HOME is the root), and the
# root as the working folder, so that nothing of the build folder can be imported.
run() { (cd "$root" && env -i PATH=/usr/bin:/bin HOME="$root" PYTHONDONTWRITEBYTECODE=1 \
                         PYTHONPATH="$root/$site" "$python" "$@"); }
printf 'on\nwait 3s\nexpect screen main\n' >"$root/main.qv7"
out=$(run -c 'import qv7
i = qv7.Instrument(); i.on(); i.wait(seconds=3); print(i.screen, qv7.__file__)
print(qv7.run_script("main.qv7", out="out").outcome)') || fail "the module does not run from the package"
[ "$out" = "main $root/$site/qv7/__init__.py"$'\n'"passed" ] || fail "the packaged module printed '$out'"

mkdir "$root/tests"
cat >"$root/tests/test_packaged.py" <<'EOF'
def test_the_fixture_comes_with_the_package(instrument):
    instrument.on()
    instrument.expect_screen("main", within=3.0)
EOF
# pytest names the plugins that distributions' entry points brought in its header.
out=$(run -m pytest -p no:cacheprovider tests/test_packaged.py 2>&1) ||
    fail "pytest with the packaged plugin: $out"
grep -qE "^plugins: (.*, )?qv7-$version(,|$)" <<<"$out" ||
    fail "pytest did not load the plugin through the package's entry point: $out"

[ "$failed" -eq 0 ] || exit 1
echo "Package checked: $(basename "$deb"), $(grep -c . <<<"$listing") entries"
