#!/usr/bin/env bash
# Builds the Debian package from the build folder, laid out as the package's
# own build lays it out (everything under /usr), and has lintian check it: no
# error and no warning may remain. Usage: lintian.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -D CPACK_PACKAGING_INSTALL_PREFIX=/usr -B "$out" >"$out/cpack.log") ||
  { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/*.deb)
# Informational tags are shown; errors and warnings fail the check.
lintian --info --display-info --fail-on error,warning "$deb"
