#!/usr/bin/env bash
# Remakes the pictures in docs/ from the replay harness: the README's picture
# (title and play side by side at 2x) and the software centre's screenshots
# (3x). Needs a build in build/ and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v convert >/dev/null || { echo "needs ImageMagick (apt-get install imagemagick)" >&2; exit 1; }
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
# The title once the boot is over, then a game started with START (button 8)
# and the ball launched with B (13).
cat > "$shots/script" <<'SCRIPT'
335 shot
340 press 8
341 release 8
780 press 13
781 release 13
800 shot
800 end
SCRIPT
(cd build && ./tessaroll-replay --shots "$shots" "$shots/script" >/dev/null)
mkdir -p docs/screenshots
convert "$shots/frame-335.bmp" -strip -scale 300% docs/screenshots/title.png
convert "$shots/frame-800.bmp" -strip -scale 300% docs/screenshots/play.png
convert "$shots/frame-335.bmp" "$shots/frame-800.bmp" +append -strip -scale 200% docs/screenshot.png
echo "docs/screenshot.png and docs/screenshots/ remade"
