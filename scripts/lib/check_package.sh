#!/usr/bin/env bash
# Checks a built package as a user gets it: the files it lists, and its programs run from a root
# unpacked with dpkg -x (the system's own libraries, nothing from the build folder).
#   scripts/lib/check_package.sh <package.deb>
set -euo pipefail
deb=$1
version=$(dpkg-deb -f "$deb" Version)
listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect_file() { grep -qxF "./$1" <<<"$listing" || fail "the package has no /$1"; }

# The desktop entry's name is the id that the icons and the metainfo are named after.
entries=$(grep -E '^\./usr/share/applications/.+\.desktop$' <<<"$listing" || true)
[ "$(wc -l <<<"$entries")" -eq 1 ] && [ -n "$entries" ] || fail "not one desktop entry: $entries"
id=$(basename "$entries" .desktop)
expect_file "usr/share/metainfo/$id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    expect_file "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
expect_file usr/share/doc/qv7-simulator/copyright
expect_file usr/share/doc/qv7-simulator/changelog.gz
expect_file usr/bin/qv7-simulator

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's icon is not $id"

# Every program: a manual page, stripped, and --version from the installed file.
for program in $(grep -E '^\./usr/bin/.' <<<"$listing"); do
    name=$(basename "$program")
    expect_file "usr/share/man/man1/$name.1.gz"
    file "$root/$program" | grep -q ', stripped' || fail "$name is not stripped"
    out=$("$root/$program" --version) || fail "$name --version failed"
    [ "$out" = "$name $version" ] || fail "$name --version printed '$out', not '$name $version'"
done

# The examples and the instrument guide ship as documentation, and the examples pass as shipped,
# run by the installed runner.
doc=usr/share/doc/qv7-simulator
expect_file $doc/instrument.md
expect_file $doc/examples/keys.qv7
if [ -d "$root/$doc/examples" ]; then
    out=$(mktemp -d)
    (cd "$root/$doc/examples" && "$root/usr/bin/qv7-scenario" -j 2 --out "$out" ./*.qv7 >/dev/null) ||
        fail "the shipped examples do not pass as shipped"
    rm -rf "$out"
fi

# The simulator opens its window (offscreen) and a SIGTERM ends it with status 0.
QT_QPA_PLATFORM=offscreen "$root/usr/bin/qv7-simulator" 2>/dev/null &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "the simulator ended with status $status after SIGTERM"
else
    wait "$pid" || true
    fail "the simulator did not stay open"
fi

[ "$failed" -eq 0 ] || exit 1
echo "Package checked: $(basename "$deb"), $(grep -c . <<<"$listing") entries"
