#!/usr/bin/env bash
# Installs the Debian packages the build needs, skipping what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk
  # cuts the text faces to the app's characters (tools/fonts.py)
  fonttools
  libsqlite3-dev libcurl4-openssl-dev ca-certificates libarchive-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  # the Debian package (dpkg-shlibdeps reads the programs' libraries) and its checks
  dpkg-dev file desktop-file-utils appstream
  # the fuzzers (libFuzzer comes with clang)
  clang libclang-rt-14-dev
  # The web build: the compiler, WOFF2 for the font subsetter, the art
  # squeezers (PNG, WebP, gzip), the browser its tests drive.
  emscripten python3-brotli pngquant webp zopfli chromium
)
# node and npm may come from elsewhere than Debian (their own packages then
# conflict with Debian's npm): only the commands matter.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo)
else
  echo "pushfold: these Debian packages are missing: ${missing[*]}" >&2
  echo "pushfold: installing them needs root; run this script as root or with sudo." >&2
  exit 1
fi

echo "pushfold: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
