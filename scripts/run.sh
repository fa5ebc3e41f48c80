#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh

build_dir=${NEVOSCAN_BUILD_DIR:-build}
source scripts/compiler-cache.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache_args[@]}" \
  ${NEVOSCAN_CMAKE_ARGS:-}
cmake --build "$build_dir" --parallel "$(nproc)" --target eeg-nevoscan

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
No display is available, so the window can't be shown here.
Run it under a virtual display:   xvfb-run -a $build_dir/bin/eeg-nevoscan
or without any display:           QT_QPA_PLATFORM=offscreen $build_dir/bin/eeg-nevoscan
MSG
  exit 1
fi
exec "$build_dir/bin/eeg-nevoscan" "$@"
