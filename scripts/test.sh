#!/usr/bin/env bash
# Fresh Debian 12 to a full test run: install, sanitizer build, every test,
# each fuzz target for a few seconds (FUZZ_SECONDS, default 5); then the web
# build, its tests under node and the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$(nproc)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
bash fuzz/run.sh "${FUZZ_SECONDS:-5}"
bash scripts/test-web.sh
