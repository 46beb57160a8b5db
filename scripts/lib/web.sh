# Shared by scripts/web and scripts/test: builds the browser page into build-web/site/.
# Sourced after setup.sh, not run.

# Emscripten from Debian; it brings node, which the page's server and tests run on.
QV7_WEB_PACKAGES=(emscripten cmake g++ make)

# Builds the page. The firmware's glyph tables are made by artgen, which must run on this
# machine: it is compiled natively first and handed to the cross build.
qv7_build_web() {
    local dir="$QV7_ROOT/build-web"
    mkdir -p "$dir"
    if [ ! -x "$dir/artgen" ] || [ "$QV7_ROOT/tools/artgen.cpp" -nt "$dir/artgen" ]; then
        g++ -std=c++20 -O2 "$QV7_ROOT/tools/artgen.cpp" -o "$dir/artgen"
    fi
    # Debian's node does not look in /usr/share/nodejs, where the compiler's node modules are.
    export NODE_PATH=/usr/share/nodejs
    if [ ! -f "$dir/CMakeCache.txt" ]; then
        emcmake cmake -S "$QV7_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DQV7_SIMULATOR=OFF \
            -DQV7_TESTS=OFF -DQV7_ARTGEN="$dir/artgen" >/dev/null
    fi
    cmake --build "$dir" -j "$QV7_JOBS"
}

# Debian's chromium, and puppeteer-core to drive it, pinned in web/package-lock.json and
# installed from npm when missing or when the lock file changed.
qv7_web_node_modules() {
    qv7_install_missing chromium
    command -v npm >/dev/null || qv7_install_missing npm
    local web="$QV7_ROOT/web"
    if [ ! -f "$web/node_modules/.package-lock.json" ] ||
        [ "$web/package-lock.json" -nt "$web/node_modules/.package-lock.json" ]; then
        (cd "$web" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# The browser tests.
qv7_test_web() {
    qv7_web_node_modules
    # One test file at a time (each drives its own browser, and the machine is shared), all of
    # them even when one fails.
    local failed=0
    for file in "$QV7_ROOT"/web/tests/*.test.mjs; do
        node --test "$file" || failed=1
    done
    return "$failed"
}
