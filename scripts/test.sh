#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
#   scripts/test.sh                 the plain build (build/): qmllint over the QML, every test, the oracle
#                                   checks, the Qt tests; the benchmarks are built too (never run)
#   scripts/test.sh --sanitizers    the GoogleTest programs and the fuzz targets' seed replays in the
#                                   AddressSanitizer+UndefinedBehaviorSanitizer build (build-asan/)
#                                   and the concurrency tests in the ThreadSanitizer build
#                                   (build-tsan/) instead of the plain one, which
#                                   then builds and runs the tools, the oracle checks and the Qt tests;
#                                   every test still runs once, and no benchmark is built. CI runs this
#                                   form
# The cores are kept busy: qmllint runs beside the tests, and with --sanitizers the sanitizer trees
# build and run their tests beside the plain tree, at the lowest priority (nice), so that they take
# the cores the plain tree leaves idle (its links, its last long tests) and do not hold it up. Each
# side job writes a log of its own, shown once it ended; every phase's start and end are stamped
# (UTC, and seconds since the start).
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
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

stamp() { echo "== $(date -u +%H:%M:%S) +${SECONDS}s: $*"; }

# Each step returns its failure itself: they also run where `set -e` does not apply.
configure() {
  local dir=$1; shift
  stamp "$dir: configure"
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler_cache_args[@]}" "$@" \
    ${NEVOSCAN_CMAKE_ARGS:-} || return
}

build() {
  stamp "$1: build"
  cmake --build "$1" --parallel "$jobs" || return
  stamp "$1: built"
}

run_tests() {
  stamp "$1: tests"
  ctest --test-dir "$1" --output-on-failure --parallel "$jobs" ${NEVOSCAN_CTEST_ARGS:-} || return
  stamp "$1: tests done"
}

# A tree with the application checks the QML of every module with qmllint (.qmllint.ini): an
# unknown type or property, or unqualified access where it is switched on, fails the run here.
lint() {
  grep -q '^build all_qmllint:' "$1/build.ninja" 2>/dev/null || return 0
  stamp "$1: qmllint"
  cmake --build "$1" --target all_qmllint || return
  stamp "$1: qmllint done"
}

tree() {
  local dir=$1; shift
  configure "$dir" "$@" && build "$dir" && run_tests "$dir"
}

# Side jobs: `side NAME NICENESS COMMAND...` runs COMMAND in the background at that niceness (19 the
# lowest priority), its output in a log of its own; `join` waits for them all, shows each log and
# fails when one failed.
side_names=()
side_pids=()
side() {
  local name=$1 niceness=$2; shift 2
  (
    [ "$niceness" -eq 0 ] || renice -n "$niceness" -p "$BASHPID" > /dev/null || true
    "$@"
  ) > "$logs/$name.log" 2>&1 &
  side_names+=("$name")
  side_pids+=("$!")
}
join() {
  local status=0 i code
  for i in "${!side_pids[@]}"; do
    code=0
    wait "${side_pids[$i]}" || code=$?
    echo "== ${side_names[$i]} (exit $code)"
    cat "$logs/${side_names[$i]}.log"
    [ "$code" -eq 0 ] || status=1
  done
  return "$status"
}

# Once the plain tree is done, what is left of the side jobs is all there is to wait for: they go
# back to the ordinary priority, every process of theirs (where the system lets a priority rise:
# as root or with CAP_SYS_NICE; otherwise they go on at the lowest).
unnice() {
  local pid
  for pid in "$@"; do
    renice -n 0 -p "$pid" > /dev/null 2>&1 || true
    unnice $(pgrep -P "$pid" || true)
  done
}

# The sanitizer trees, like the plain tree of this form, compile the logic layers and the Qt code
# without optimisation (NEVOSCAN_UNOPTIMISED_LOGIC, cmake/Precompiled.cmake).
asan_tree() {
  tree "${build_dir}-asan" -DNEVOSCAN_SANITIZER=address -DNEVOSCAN_BUILD_APP=OFF -DNEVOSCAN_BUILD_BENCH=OFF \
    -DNEVOSCAN_UNOPTIMISED_LOGIC=ON
}
tsan_tree() {
  tree "${build_dir}-tsan" -DNEVOSCAN_SANITIZER=thread -DNEVOSCAN_BUILD_APP=OFF -DNEVOSCAN_BUILD_BENCH=OFF \
    -DNEVOSCAN_UNOPTIMISED_LOGIC=ON
}

status=0
if [ "$sanitizers" -eq 1 ]; then
  # Each sanitizer tree in a job of its own: the small thread tree fills what the address tree's
  # links and last tests leave idle instead of waiting for it. They start at once and configure
  # beside the plain tree (a configure keeps one core busy), so that they are building while it
  # configures.
  side asan 19 asan_tree
  side tsan 19 tsan_tree
  # The plain tree of this form only runs the tools, the oracle checks and the Qt tests: at -O1 it
  # compiles in a sixth less time, and the checks run at nearly the same speed; without line tables
  # in a seventh less again (its checks print their own failures); with the logic layers and the
  # Qt code at -O0 in a further fifth less.
  plain=(-DNEVOSCAN_SANITIZER= -DNEVOSCAN_UNIT_TESTS=OFF -DNEVOSCAN_BUILD_BENCH=OFF -DNEVOSCAN_LINE_TABLES=OFF
    -DNEVOSCAN_UNOPTIMISED_LOGIC=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG")
else
  plain=(-DNEVOSCAN_SANITIZER= -DNEVOSCAN_UNIT_TESTS=ON -DNEVOSCAN_BUILD_BENCH=ON -DNEVOSCAN_LINE_TABLES=ON
    -DNEVOSCAN_UNOPTIMISED_LOGIC=OFF)
fi
if configure "$build_dir" "${plain[@]}" && build "$build_dir"; then
  side qmllint 0 lint "$build_dir"
  run_tests "$build_dir" || status=1
else
  status=1
fi
unnice "${side_pids[@]}"
join || status=1
stamp "done (exit $status)"
exit "$status"
