#!/usr/bin/env bash
# The reliability run: the real program, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, driven in tmux through every kind of save
# (formats, headings, custom printer, installed printer, Backup, Load) with
# each of its file calls (open, write, pwrite, pread, fsync, close, rename,
# unlink) failing once in turn and then retried: the data file must be the
# old or the new version while the error shows, and the new one after the
# retry, with no temporary file left. Then a table of bad data files (random
# bytes, escapes and long lines, FIFO, directory, symlink loop, read-only)
# opened by every screen that reads them; then two real copies of the program
# saving formats in one folder, and SIGKILLs at random moments of saves.
# Bounded by RELIABILITY_SECONDS (default 90) for the drive.
#
#   RELIABILITY_BUILD_DIR   build directory (default: $SANITIZE_BUILD_DIR or build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${RELIABILITY_BUILD_DIR:-${SANITIZE_BUILD_DIR:-build-asan}}
seconds=${RELIABILITY_SECONDS:-90}
bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_SANITIZE=ON -DSUMWELL_WERROR=ON >/dev/null
cmake --build "$build" --target sumwell3 sumwell_fault_shim reliability_drive tests_e2e
# shellcheck source=tools/sanitizer_env.sh
source tools/sanitizer_env.sh
# The shim is preloaded ahead of the sanitizer's runtime.
sanitizer_environment "$build" verify_asan_link_order=0:detect_leaks=1:abort_on_error=1
export SUMWELL_BINARY=$(cd "$build" && pwd)/sumwell3
timeout $((seconds + 120)) "$build/reliability_drive" "$build/libsumwell_fault_shim.so" "$seconds"
timeout 600 "$build/tests_e2e" --gtest_brief=1 \
  --gtest_filter='SharedFolder.*:KillWhileSaving.*:PrinterCommandSignal.*'
