#!/usr/bin/env bash
# Takes the screenshots the AppStream metainfo lists (docs/screenshots/) from
# the tour, with the release build. Run it again when a screen changes.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
cmake --preset release >/dev/null
cmake --build --preset release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$repo/build/release/src/app/pushfold" --headless --seed 1 --data-dir "$work/data" \
  --script "$repo/docs/tour.pf" >/dev/null)
mkdir -p docs/screenshots
while read -r name shot; do
  cp "$work/$shot" "docs/screenshots/$name.png"
done <<'LIST'
title tour-2-title.png
game tour-5-game.png
chart tour-6-chart.png
result tour-7-result.png
four-hands tour-four-3-verdict.png
calculator tour-calculator-2-bb.png
LIST
echo "docs/screenshots: $(ls docs/screenshots | tr '\n' ' ')"
