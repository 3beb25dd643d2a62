#!/usr/bin/env bash
# Builds the program and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUMWELL_BUILD_TESTS=OFF
cmake --build build --target sumwell3
exec ./build/sumwell3
