#!/usr/bin/env bash
# Compiles the libFuzzer targets (tests/fuzz) with clang in their own build folder, build-fuzz/
# (NEVOSCAN_FUZZ_BUILD_DIR), and runs none of them: only the fuzz targets and the core layers they
# link are built. tests/fuzz/CMakeLists.txt has the commands that run each target.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${NEVOSCAN_FUZZ_BUILD_DIR:-build-fuzz}
source scripts/compiler-cache.sh
echo "== $dir (fuzz targets, clang, compile only)"
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache_args[@]}" \
  -DNEVOSCAN_FUZZ=ON -DNEVOSCAN_SANITIZER=address -DNEVOSCAN_BUILD_APP=OFF -DNEVOSCAN_BUILD_TESTS=OFF \
  -DNEVOSCAN_BUILD_BENCH=OFF
cmake --build "$dir" --parallel "${NEVOSCAN_FUZZ_JOBS:-$(nproc)}" --target fuzz_targets
