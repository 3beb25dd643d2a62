#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over every source file of src/,
# several files at once, with the compile commands of build/. Fails on any
# finding. TIDY_BUILD_DIR names another build directory; TIDY_JOBS the number
# of clang-tidy processes at once (default: the processors, at most 8).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TIDY_BUILD_DIR:-build}
cores=$(nproc)
jobs=${TIDY_JOBS:-$((cores < 8 ? cores : 8))}
bash tools/setup.sh
tidy=$(command -v clang-tidy || command -v clang-tidy-14)
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The compile commands are the compiler's; options only it knows are ignored.
if git ls-files -z 'src/*.cpp' |
  xargs -0 -P "$jobs" -n 2 "$tidy" -p "$build" --quiet \
    --extra-arg=-Wno-unknown-warning-option 2>/dev/null; then
  echo "clang-tidy finds nothing in src/"
else
  echo "clang-tidy findings in src/ (above)" >&2
  exit 1
fi
