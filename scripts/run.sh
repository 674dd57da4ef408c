#!/usr/bin/env bash
# Fresh Debian 12 to a running app: install, release build, start.
# Arguments are passed to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
# Until the window app lands, the main job is the command-line tool.
if [ $# -eq 0 ]; then set -- --help; fi
exec build/release/src/app/pushfold-cli "$@"
