#!/usr/bin/env bash
# Installs, with apt-get, only the Debian packages this project needs that are missing.
# Safe to run again: when everything is present it does nothing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtquick-dialogs
  qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qt-labs-settings qml6-module-qt-labs-folderlistmodel xvfb xauth xdotool clang libclang-rt-14-dev
  libfftw3-dev libeigen3-dev libssl-dev nlohmann-json3-dev libcairo2-dev libicu-dev libzip-dev zlib1g-dev
  libfmt-dev ccache lld libgtest-dev libgmock-dev libbenchmark-dev fontconfig fonts-dejavu-core
  python3-numpy python3-scipy python3-mne python3-regex python3-icu libopenblas0-pthread
  libxml2-utils poppler-utils librsvg2-bin python3-matplotlib python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "deps.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi

echo "deps.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
