#!/usr/bin/env bash
# The solver in WebAssembly under node, one thread: first as the site builds
# it (the web preset's libraries, the solver at -O3), then with WebAssembly
# SIMD as PUSHFOLD_WEB_SIMD=ON would build it.   bash bench/web/nash.sh
set -euo pipefail
export NODE_PATH=/usr/share/nodejs
cd "$(dirname "$0")/../.."
cmake --preset web >/dev/null
cmake --build --preset web --target pushfold_gametheory pushfold_core pushfold_platform >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
link=(-sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node build/web/libpushfold_core.a build/web/libpushfold_platform.a)
em++ -std=c++20 -Os -fwasm-exceptions -Ibuild/web/layers/pushfold_gametheory bench/web/nash_main.cpp \
  build/web/libpushfold_gametheory.a "${link[@]}" -o "$out/plain.js"
em++ -std=c++20 -O3 -msimd128 -fwasm-exceptions -Ibuild/web/layers/pushfold_gametheory bench/web/nash_main.cpp \
  src/gametheory/*.cpp "${link[@]}" -o "$out/simd.js"
echo "as the site builds it:"
node --no-experimental-fetch "$out/plain.js"
echo "with WebAssembly SIMD (PUSHFOLD_WEB_SIMD=ON):"
node --no-experimental-fetch "$out/simd.js"
