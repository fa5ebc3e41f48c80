#!/usr/bin/env bash
# Times our code and the field's reference tools on the same input in one run.
#
#   bench/compare.sh read    reading every sample of a 64-channel, 1-hour, 512 Hz EDF file in
#                            30 s windows, against MNE read_raw_edf(preload=True) and
#                            `cat FILE > /dev/null`, all from the page cache
#
# Environment: NEVOSCAN_BUILD_DIR (default: build/ next to this folder).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${NEVOSCAN_BUILD_DIR:-$root/build}
python=/usr/bin/python3

need_program() {
    if [[ ! -x "$build/bin/$1" ]]; then
        cmake --build "$build" --target "$1" -j6 >/dev/null
    fi
}

compare_read() {
    need_program bench_signal_read
    local data=$build/bench-data
    local file=$data/read-64ch-1h-512hz.edf
    mkdir -p "$data"
    # The benchmark generates the file when it is missing; it also warms the page cache.
    local json
    json=$(NEVOSCAN_BENCH_EDF=$file "$build/bin/bench_signal_read" --benchmark_repetitions=3 \
        --benchmark_format=json 2>/dev/null)
    cat "$file" >/dev/null
    "$python" - "$file" "$json" <<'PY'
import json
import os
import subprocess
import sys
import time

path, report = sys.argv[1], json.loads(sys.argv[2])
size = os.path.getsize(path)


def best(name):
    runs = [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"].endswith(name)]
    return max(b["bytes_per_second"] for b in runs) / 1e6


ours_default = best("BM_ReadWholeFileIn30sWindows/real_time")
ours = best("BM_ReadWholeFileIn30sWindowsRetainedHeap/real_time")

import mne  # noqa: E402

mne.set_log_level("ERROR")
mne_times = []
for _ in range(3):
    t = time.perf_counter()
    raw = mne.io.read_raw_edf(path, preload=True)
    mne_times.append(time.perf_counter() - t)
    del raw
cat_times = []
for _ in range(5):
    t = time.perf_counter()
    subprocess.run(["bash", "-c", 'cat "$0" > /dev/null', path], check=True)
    cat_times.append(time.perf_counter() - t)
mne_rate = size / min(mne_times) / 1e6
cat_rate = size / min(cat_times) / 1e6
print(f"file: {path} ({size / 1e6:.1f} MB, 64 channels, 3600 s, 512 Hz); best of repeated runs")
print(f"ours with the allocator's default trimming: {ours_default:.0f} MB/s")
print(f"ours / MNE: {ours / mne_rate:.1f}x; cat / ours: {cat_rate / ours:.2f}x")
print(f"read throughput: ours {ours:.0f} MB/s, MNE {mne_rate:.0f} MB/s, cat {cat_rate:.0f} MB/s")
PY
}

case "${1:-}" in
read) compare_read ;;
*)
    echo "usage: bench/compare.sh read" >&2
    exit 64
    ;;
esac
