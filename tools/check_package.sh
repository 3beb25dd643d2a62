#!/usr/bin/env bash
# Builds the Debian package (tools/package.sh) and checks it as a packager
# and a teacher would: nothing in it, and no path compiled into its
# programs, under /usr/local; the same files as `cmake --install` into a
# staging folder; lintian without errors or warnings; hardening-check on
# all three programs; then installed with dpkg, used in an empty folder by
# the end-to-end test InstalledPackage (the menus' Help and "Install
# printer" in tmux, the verbs list and print to a PDF), and removed, leaving
# none of its files. Needs root (or sudo), and the end-to-end test program
# of tools/test.sh's build (build/).
#
#   E2E_BUILD_DIR   the build holding tests_e2e (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
e2e_build=${E2E_BUILD_DIR:-build}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() {
  echo "check_package: $*" >&2
  exit 1
}

if dpkg-query -W -f='${Status}' sumwell3 2>/dev/null | grep -q "install ok installed"; then
  fail "sumwell3 is installed on this machine already; the check installs and removes its own"
fi
[ -f "$e2e_build/build.ninja" ] || fail "no $e2e_build/ to take tests_e2e from: run tools/test.sh first"
cmake --build "$e2e_build" --target tests_e2e

deb=$(bash tools/package.sh | tail -n 1)
build=$(dirname "$deb")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

echo "== contents of $(basename "$deb")"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' | grep -v '^\.$' | sort >"$scratch/package.list"
if grep -q '^\./usr/local' "$scratch/package.list"; then fail "files under /usr/local"; fi
dpkg-deb -x "$deb" "$scratch/unpacked"
programs=("$scratch"/unpacked/usr/bin/sumwell3 "$scratch"/unpacked/usr/bin/sumwell3-pdf
  "$scratch"/unpacked/usr/libexec/sumwell3/sumwell3-verbs)
# A place compiled in stands alone; the search path "/usr/local/bin:/usr/bin:/bin"
# that the C library falls back on is no place of ours.
for program in "${programs[@]}"; do
  if strings -a "$program" | grep -E '^/usr/local(/[^:]*)?$'; then
    fail "$(basename "$program") looks for files under /usr/local"
  fi
done
DESTDIR="$scratch/staged" cmake --install "$build" >/dev/null
(cd "$scratch/staged" && find . -mindepth 1 | sort) >"$scratch/staged.list"
diff -u "$scratch/staged.list" "$scratch/package.list" ||
  fail "the package and the staged install differ (above: - staged, + package)"

echo "== lintian"
lintian --fail-on error,warning "$deb"

echo "== hardening-check"
# Debian 12's C library and C++ runtime carry no control-flow marks, so no
# program built on it has them; Debian 12's dpkg-buildflags do not ask for
# them either.
hardening-check --nocfprotection "${programs[@]}"

# The package's dpkg runs may have to wait for another package tool to finish.
dpkg_when_free() {
  local output
  for _ in $(seq 60); do
    if output=$($sudo dpkg "$@" 2>&1); then
      echo "$output"
      return 0
    fi
    grep -q "lock" <<<"$output" || {
      echo "$output" >&2
      return 1
    }
    sleep 5
  done
  echo "$output" >&2
  return 1
}

echo "== installed"
trap '$sudo dpkg --purge sumwell3 >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT
dpkg_when_free --install "$deb"
dpkg-query -L sumwell3 | sort >"$scratch/installed.list"
SUMWELL_BINARY=/usr/bin/sumwell3 "$e2e_build/tests_e2e" \
  --gtest_filter='InstalledPackage.*'

echo "== removed"
dpkg_when_free --purge sumwell3
if dpkg-query -W -f='${Status}' sumwell3 2>/dev/null | grep -q "installed"; then
  fail "sumwell3 is still installed"
fi
left=()
while read -r path; do
  case "$path" in
    *sumwell3*) [ -e "$path" ] && left+=("$path") ;;
  esac
done <"$scratch/installed.list"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
echo "package $(basename "$deb"): built, clean, installed, used and removed"
