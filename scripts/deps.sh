#!/usr/bin/env bash
# Installs the Debian packages that the build, the asset generator and the
# tests use, when they are missing. As root it installs them; otherwise it
# prints the command for root to run.
set -euo pipefail
packages=(
  # compilers, build and packaging: the Debian package's build (debhelper;
  # file, which finds what to strip) and its check (lintian)
  build-essential cmake pkg-config dpkg-dev debhelper file lintian
  # the game's libraries
  libsdl1.2-dev libsdl-mixer1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  # Xlib: the window's icon for docks and its place on the screen
  libx11-dev x11proto-dev
  # the asset generator: PNG, Ogg Vorbis and the fonts its lettering uses
  libpng-dev libvorbis-dev fonts-dejavu-core fonts-dejavu-extra
  # the sound tests measure loudness with libebur128
  libebur128-dev
  # tests, and the checks of the desktop entry and the software-centre data
  libgtest-dev desktop-file-utils appstream
  # the desktop program's test with keys on a virtual display
  xvfb xdotool
  # the frame benchmarks (built with the normal build)
  libbenchmark-dev
)
# The browser build and its tests (scripts/test.sh, unless TESSAROLL_WEB=0);
# the page's tests serve it with Python's web server, record a desktop game on
# a virtual display and drive Chromium and Firefox ESR from node.
if [ "${TESSAROLL_WEB:-1}" = 1 ]; then
  packages+=(emscripten chromium firefox-esr nodejs python3 xvfb xdotool)
fi
# The ARM check (scripts/arm-check.sh, scripts/test.sh with TESSAROLL_ARM=1):
# a Debian armel root, run through qemu's user-mode emulation.
if [ "${TESSAROLL_ARM:-0}" = 1 ]; then
  packages+=(debootstrap qemu-user-static binfmt-support)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages the build needs are missing. As root, run:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  echo "(for example through su -c '...', or sudo where it is set up), then run this again." >&2
  exit 1
fi
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
