#!/usr/bin/env bash
# The solver in WebAssembly under node, one thread, built from the web
# preset's libraries (the site's -Os): bash bench/web/nash.sh
set -euo pipefail
export NODE_PATH=/usr/share/nodejs
cd "$(dirname "$0")/../.."
cmake --preset web >/dev/null
cmake --build --preset web --target pushfold_gametheory pushfold_core pushfold_platform >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
em++ -std=c++20 -Os -fwasm-exceptions -Ibuild/web/layers/pushfold_gametheory bench/web/nash_main.cpp \
  build/web/libpushfold_gametheory.a build/web/libpushfold_core.a build/web/libpushfold_platform.a \
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -o "$out/nash.js"
node --no-experimental-fetch "$out/nash.js"
