#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite on that build; any report fails the run.
#
#   SANITIZE_BUILD_DIR   build directory (default: build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-asan}
bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_SANITIZE=ON
cmake --build "$build"
# The terminal libraries keep a few allocations for the life of the process
# (and leak them when a terminal cannot be started), and so do the font and
# rendering libraries of sumwell3-pdf (their caches cannot be given back
# safely while pango's font thread may still hold them); they are not ours.
cat >"$build/lsan.supp" <<'SUPP'
leak:libtinfo.so
leak:libncursesw.so
leak:libfontconfig.so
leak:libpango-1.0.so
leak:libpangoft2-1.0.so
leak:libpangocairo-1.0.so
leak:libcairo.so
leak:libglib-2.0.so
leak:libgobject-2.0.so
leak:libharfbuzz.so
leak:libfreetype.so
SUPP
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$build" && pwd)/lsan.supp:print_suppressions=0}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
