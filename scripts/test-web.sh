#!/usr/bin/env bash
# The web part of the tests: the web build, the suites under node, and the
# browser test of the built site.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web -j "$(nproc)"
# playwright-core as the lockfile pins it; the browser is Debian's chromium.
(cd web/test && npm ci --no-audit --no-fund --silent)
cmake --build --preset web --target pushfold_site
node --test web/test/browser.test.mjs web/test/keys.test.mjs web/test/update.test.mjs web/test/icon.test.mjs web/test/storage.test.mjs web/test/resume.test.mjs
