#!/usr/bin/env bash
# Builds the build types beside tools/test.sh's RelWithDebInfo, warnings as
# errors: Debug, with the layer check (every layer also linked as a shared
# object against only the layers it uses, so a call up the arrows fails the
# link), and Release (-O3). Each builds the programs and every test program
# and runs the unit tests; the end-to-end suite runs once, in tools/test.sh.
#
#   BUILD_TYPES   the types to build (default: Debug Release)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
for type in ${BUILD_TYPES:-Debug Release}; do
  build=build-$type
  layer_check=OFF
  [ "$type" = Debug ] && layer_check=ON
  echo "== $type"
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DSUMWELL_WERROR=ON \
    -DSUMWELL_LAYER_CHECK=$layer_check >/dev/null
  cmake --build "$build"
  ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE e2e
done
