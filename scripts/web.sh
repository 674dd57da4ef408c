#!/usr/bin/env bash
# Fresh Debian 12 to the web site served on this machine: install what is
# missing, build build/web/site/, serve it on http://127.0.0.1:8080/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web --target pushfold_site
exec node web/serve.js build/web/site "${PORT:-8080}"
