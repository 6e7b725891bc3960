#!/usr/bin/env bash
# Builds the Debian source package and the game's package from a copy of the
# source tree as it is, as Debian builds them (debian/, dpkg-buildpackage,
# without the tests), and has lintian check both: no error and no warning may
# remain. Usage: lintian.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
upstream=${version%-*}
tree=$out/tessaroll-$upstream
mkdir "$tree"
# The files git knows of, changed or new, without the build folders.
(cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 -r cp --parents -t "$tree" 2>/dev/null ||
   tar -C "$source" --exclude='./build*' --exclude='./obj-*' --exclude=./.git -cf - . | tar -C "$tree" -xf -)
# The release's own tarball is the tree without the packaging.
tar -C "$out" --exclude="tessaroll-$upstream/debian" -czf "$out/tessaroll_$upstream.orig.tar.gz" "tessaroll-$upstream"
(cd "$tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc >"$out/build.log" 2>&1) ||
  { tail -40 "$out/build.log"; exit 1; }
# Informational tags are shown; errors and warnings fail the check.
lintian --display-info --fail-on error,warning "$out"/tessaroll_"$version"_*.changes
