#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite on that build; any report fails the run.
#
#   SANITIZE_BUILD_DIR   build directory (default: build-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${SANITIZE_BUILD_DIR:-build-asan}
bash tools/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_SANITIZE=ON -DSUMWELL_WERROR=ON
cmake --build "$build"
# shellcheck source=tools/sanitizer_env.sh
source tools/sanitizer_env.sh
sanitizer_environment "$build" detect_leaks=1:abort_on_error=1:strict_string_checks=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
