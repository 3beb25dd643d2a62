#!/usr/bin/env bash
# Builds the Debian package of sumwell3 the way Debian builds one: a tree
# configured for the prefix /usr, compiled and linked with the flags of
# dpkg-buildflags (hardening=+all), the changelog dated from the last commit
# (SOURCE_DATE_EPOCH). The last line of the output is the path of the .deb.
#
#   SUMWELL_PACKAGE_MAINTAINER   "Name <address>" for the package (default:
#                                DEBFULLNAME and DEBEMAIL, else the author of
#                                the last commit)
#   SUMWELL_WERROR               ON to treat compiler warnings as errors
#   PACKAGE_BUILD_DIR            build directory (default: build-deb)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PACKAGE_BUILD_DIR:-build-deb}
bash tools/setup.sh

maintainer=${SUMWELL_PACKAGE_MAINTAINER:-}
if [ -z "$maintainer" ] && [ -n "${DEBEMAIL:-}" ]; then
  maintainer="${DEBFULLNAME:-} <$DEBEMAIL>"
fi
if [ -z "$maintainer" ]; then
  maintainer=$(git log -1 --format='%an <%ae>' 2>/dev/null || true)
fi
if [ -z "$maintainer" ]; then
  echo "package.sh: no maintainer: set SUMWELL_PACKAGE_MAINTAINER='Name <address>'" >&2
  exit 2
fi
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
export DEB_BUILD_MAINT_OPTIONS=hardening=+all

# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DSUMWELL_BUILD_TESTS=OFF -DSUMWELL_WERROR="${SUMWELL_WERROR:-OFF}" \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
  "-DSUMWELL_PACKAGE_MAINTAINER=$maintainer"
cmake --build "$build"
(cd "$build" && cpack -G DEB >/dev/null)
ls -t "$PWD/$build"/sumwell3_*.deb | head -n 1
