#!/usr/bin/env bash
# Installs the build and test tools on Debian 12 when they are missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux
  clang-format clang-tidy
  # the terminal oracle: an emulator, and the descriptions of the terminals it plays
  libvterm-dev ncurses-base
  # the print log and the command-line verbs
  nlohmann-json3-dev libcli11-dev
  # the page renderer, sumwell3-pdf, and its font
  libcairo2-dev libpango1.0-dev libfontconfig-dev libpaper-dev fonts-dejavu-core
  # reading PDFs back, and a private print spooler for the end-to-end tests
  poppler-utils cups cups-client
  # building and checking the Debian package (tools/package.sh, tools/check_package.sh)
  dpkg-dev file lintian devscripts)
# The peer menu programs that tools/bench.sh measures sumwell3 against.
if [ -n "${BENCH_WITH_PEERS:-}" ]; then packages+=(dialog whiptail); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
