#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_BUILD_BENCH=ON -DSUMWELL_WERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
