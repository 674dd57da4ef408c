#!/usr/bin/env bash
# Fresh Debian 12 to a full test run: install, sanitizer build, every test;
# then the web build, its tests under node and the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$(nproc)"
bash scripts/test-web.sh
