#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a bounded time, starting from
# its seed corpus in fuzz/corpus/<target>/ (which is only read: new inputs go
# to a scratch copy). Fails when any target finds a crash, a leak or a hang.
#
#   FUZZ_SECONDS      seconds per target (default 20)
#   FUZZ_TARGETS      targets to run (default: all fuzz/*_fuzz.cpp)
#   FUZZ_BUILD_DIR    build directory (default: build-fuzz)
#   FUZZ_ARTIFACTS    where failing inputs are kept (default: <build>/artifacts)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-20}
build=${FUZZ_BUILD_DIR:-build-fuzz}
artifacts=${FUZZ_ARTIFACTS:-$build/artifacts}

bash tools/setup.sh
if ! command -v clang++-14 >/dev/null || [ ! -e /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang-14 libclang-rt-14-dev
fi

targets=${FUZZ_TARGETS:-$(cd fuzz && ls -- *_fuzz.cpp | sed 's/\.cpp$//')}
CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSUMWELL_FUZZ=ON -DSUMWELL_BUILD_TESTS=OFF -DSUMWELL_WERROR=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --target $targets

mkdir -p "$artifacts"
failed=0
for target in $targets; do
  work=$(mktemp -d)
  cp -r "fuzz/corpus/$target/." "$work/" 2>/dev/null || true
  echo "== $target: ${seconds}s"
  if ! "$build/$target" "$work" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=32768 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
      >"$artifacts/$target.log" 2>&1; then
    echo "FAILED: $target (log: $artifacts/$target.log)"
    grep -E "ERROR|SUMMARY|Test unit written" "$artifacts/$target.log" | head -5 || true
    failed=1
  else
    grep -E "stat::number_of_executed_units|cov:" "$artifacts/$target.log" | tail -2 || true
  fi
  rm -rf "$work"
done
cd "$root"
exit $failed
