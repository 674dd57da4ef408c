#!/usr/bin/env bash
# Fresh Debian 12 to a Debian package: install, release build, cpack.
# Prints the path of build/release/pushfold_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB >/dev/null)
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/release/CPackConfig.cmake)
echo "build/release/pushfold_${version}_$(dpkg --print-architecture).deb"
