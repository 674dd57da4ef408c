#!/usr/bin/env bash
# Fresh Debian 12 to a running app: install, release build, start.
# Arguments are passed to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/app/pushfold "$@"
