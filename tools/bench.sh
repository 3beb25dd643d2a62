#!/usr/bin/env bash
# Builds an optimised tree with the benchmarks and runs the side-by-side table of
# sumwell3 and its peer menu programs (dialog and whiptail from Debian).
set -euo pipefail
cd "$(dirname "$0")/.."
BENCH_WITH_PEERS=1 bash tools/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_BUILD_BENCH=ON \
  -DSUMWELL_BUILD_TESTS=OFF
cmake --build build-release --parallel 8 --target peer_bench sumwell3 sumwell_data_files
exec ./build-release/peer_bench "$@"
