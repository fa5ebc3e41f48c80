#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh                 the plain build (build/): qmllint over the QML, every test, the oracle
#                                   checks, the Qt tests; the benchmarks are built too (never run)
#   scripts/test.sh --sanitizers    the GoogleTest programs in the AddressSanitizer+UndefinedBehavior-
#                                   Sanitizer build (build-asan/) and the concurrency tests in the
#                                   ThreadSanitizer build (build-tsan/) instead of the plain one, which
#                                   then builds and runs the tools, the oracle checks and the Qt tests;
#                                   every test still runs once, and no benchmark is built. CI runs this
#                                   form
set -euo pipefail
cd "$(dirname "$0")/.."

sanitizers=0
for arg in "$@"; do
  case "$arg" in
    --sanitizers) sanitizers=1 ;;
    *) echo "test.sh: unknown argument $arg (known: --sanitizers)" >&2; exit 2 ;;
  esac
done

bash scripts/deps.sh

jobs=$(nproc)
build_dir=${NEVOSCAN_BUILD_DIR:-build}
source scripts/compiler-cache.sh

configure_build_test() {
  local dir=$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache_args[@]}" "$@" \
    ${NEVOSCAN_CMAKE_ARGS:-}
  cmake --build "$dir" --parallel "$jobs"
  # A tree with the application checks the QML of every module with qmllint (.qmllint.ini): an
  # unknown type or property, or unqualified access where it is switched on, fails the run here.
  if grep -q '^build all_qmllint:' "$dir/build.ninja" 2>/dev/null; then
    echo "== $dir: qmllint"
    cmake --build "$dir" --target all_qmllint
  fi
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" ${NEVOSCAN_CTEST_ARGS:-}
}

if [ "$sanitizers" -eq 1 ]; then
  # The plain tree of this form only runs the tools, the oracle checks and the Qt tests: at -O1 it
  # compiles in a sixth less time, and the checks run at nearly the same speed.
  configure_build_test "$build_dir" -DNEVOSCAN_SANITIZER= -DNEVOSCAN_UNIT_TESTS=OFF -DNEVOSCAN_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG"
else
  configure_build_test "$build_dir" -DNEVOSCAN_SANITIZER= -DNEVOSCAN_UNIT_TESTS=ON -DNEVOSCAN_BUILD_BENCH=ON
fi
if [ "$sanitizers" -eq 1 ]; then
  configure_build_test "${build_dir}-asan" -DNEVOSCAN_SANITIZER=address \
    -DNEVOSCAN_BUILD_APP=OFF -DNEVOSCAN_BUILD_BENCH=OFF
  configure_build_test "${build_dir}-tsan" -DNEVOSCAN_SANITIZER=thread \
    -DNEVOSCAN_BUILD_APP=OFF -DNEVOSCAN_BUILD_BENCH=OFF
fi
