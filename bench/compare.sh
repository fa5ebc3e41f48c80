#!/usr/bin/env bash
# Times our code and the field's reference tools on the same input in one run.
#
#   bench/compare.sh read    reading every sample of a 64-channel, 1-hour, 512 Hz EDF file in
#                            30 s windows, against MNE read_raw_edf(preload=True) and
#                            `cat FILE > /dev/null`, all from the page cache
#   bench/compare.sh window  the viewer's window cache: a miss (10 s of a 64-channel, 512 Hz EDF
#                            file, average reference, band-pass and notch) and a hit, against
#                            MNE reading the same window and SciPy filtering it
#   bench/compare.sh welch   the Welch power spectrum of 19 channels x 30 min at 256 Hz (balanced
#                            segments of 512 samples, 50 % overlap, symmetric Hann), every channel's
#                            result with its band powers, against scipy.signal.welch on the same
#                            samples
#   bench/compare.sh viewer  a page step of the viewer to its finished frame (window from a cache
#                            miss, envelopes, painting into an offscreen image): 64 channels with
#                            10 s pages, 256 channels with 30 s pages and the 64-channel page with
#                            10,000 annotations, against MNE's matplotlib browser paging the same
#                            files (details on stderr, the summary line on stdout)
#   bench/compare.sh overview the Recording Overview of a 64-channel, 8-hour, 256 Hz EDF file (0.5 to
#                            30 Hz, 512-sample windows every 256 samples, 24 s columns), streamed
#                            within the page's 192 MiB budget, against MNE read_raw_edf(preload=True)
#                            and scipy.signal.spectrogram on the same band and windows; one run each,
#                            from the page cache, with the peak resident memory of each process
#   bench/compare.sh ica     the ICA fit of 32 channels x 5 min at 256 Hz (centring, whitening,
#                            extended Infomax), one run, against MNE's ICA(method='infomax',
#                            fit_params={'extended': True}) with the same component count on the
#                            same samples; the extended Infomax engine alone on the same whitened
#                            components against mne.preprocessing.infomax(extended=True) (details
#                            on stderr, the summary line on stdout)
#
# Environment: NEVOSCAN_BUILD_DIR (default: build/ next to this folder).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${NEVOSCAN_BUILD_DIR:-$root/build}
python=/usr/bin/python3

need_program() {
    if [[ ! -x "$build/bin/$1" ]]; then
        # A tree configured by CI's form of the test command leaves the benchmarks out.
        cmake -S "$root" -B "$build" -DNEVOSCAN_BUILD_BENCH=ON >/dev/null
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

compare_window() {
    need_program bench_window_cache
    local data=$build/bench-data
    local file=$data/window-64ch-512hz.edf
    mkdir -p "$data"
    # The benchmark generates the file when it is missing; it also warms the page cache.
    local json
    json=$(NEVOSCAN_BENCH_WINDOW_EDF=$file "$build/bin/bench_window_cache" --benchmark_repetitions=5 \
        --benchmark_format=json 2>/dev/null)
    "$python" - "$file" "$json" <<'PY'
import json
import sys
import time

import mne
import numpy as np
from scipy import signal

path, report = sys.argv[1], json.loads(sys.argv[2])
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def best_seconds(name):
    runs = [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"].endswith(name)]
    return min(b["real_time"] * scale[b["time_unit"]] for b in runs)


miss = best_seconds("BM_WindowMiss/real_time")
hit = best_seconds("BM_WindowHit/real_time")

# The same work with the field's tools: 10 s of all 64 channels from 120 s on, in microvolts,
# average reference, first-order high-pass 0.5 Hz and low-pass 70 Hz, 50 Hz notch (Q 30) from
# its steady state. The file is opened (header parsed) once, outside the timing.
mne.set_log_level("ERROR")
raw = mne.io.read_raw_edf(path, preload=False)
fs = raw.info["sfreq"]
start, stop = int(round(120 * fs)), int(round(130 * fs))
dt = 1 / fs
rc_hp, rc_lp = 1 / (2 * np.pi * 0.5), 1 / (2 * np.pi * 70)
a_hp, a_lp = rc_hp / (rc_hp + dt), dt / (dt + rc_lp)
b_notch, a_notch = signal.iirnotch(50, 30, fs)
zi_notch = signal.lfilter_zi(b_notch, a_notch)


def window():
    x = raw.get_data(start=start, stop=stop) * 1e6
    x = x - x.mean(axis=0, keepdims=True)
    x = signal.lfilter([a_hp, -a_hp], [1, -a_hp], x, axis=1)
    x = signal.lfilter([a_lp], [1, a_lp - 1], x, axis=1)
    x, _ = signal.lfilter(b_notch, a_notch, x, axis=1, zi=zi_notch[None, :] * x[:, :1])
    return x


assert window().shape == (64, 5120)
peer = []
for _ in range(20):
    t = time.perf_counter()
    window()
    peer.append(time.perf_counter() - t)
peer = min(peer)
print(f"file: {path} (64 channels, 600 s, 512 Hz); window 120-130 s; best of repeated runs")
print(f"MNE+SciPy / miss: {peer / miss:.1f}x")
print(f"window: miss {miss * 1e3:.2f} ms, hit {hit * 1e6:.2f} us, MNE+SciPy {peer * 1e3:.2f} ms")
PY
}

compare_welch() {
    need_program bench_welch
    local data=$build/bench-data
    local file=$data/welch-19ch-30min-256hz.f64
    mkdir -p "$data"
    local json
    json=$(NEVOSCAN_BENCH_WELCH_SAMPLES=$file "$build/bin/bench_welch" --benchmark_repetitions=5 \
        --benchmark_format=json 2>/dev/null)
    # The peer runs as its users have it: this machine's OpenBLAS settings are not passed on.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$file" "$json" <<'PY'
import json
import sys
import time

import numpy as np
from scipy import signal

path, report = sys.argv[1], json.loads(sys.argv[2])
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
runs = [b for b in report["benchmarks"] if b.get("run_type") == "iteration"]
ours = min(b["real_time"] * scale[b["time_unit"]] for b in runs)

channels, fs, length = 19, 256.0, 512
x = np.fromfile(path, dtype=np.float64).reshape(channels, -1)
window = signal.windows.hann(length, sym=True)


def peer():
    return signal.welch(x, fs=fs, window=window, nperseg=length, noverlap=length // 2, nfft=length,
                        detrend="constant", scaling="density", axis=-1)


f, psd = peer()
times = []
for _ in range(5):
    t = time.perf_counter()
    peer()
    times.append(time.perf_counter() - t)
theirs = min(times)
# The numbers agree: our channel 0 (whole-window mean removed first) against SciPy's.
ref = signal.welch(x[0] - x[0].mean(), fs=fs, window=window, nperseg=length, noverlap=length // 2,
                   nfft=length, detrend="constant", scaling="density")[1]
mine = np.fromfile(path + ".psd", dtype=np.float64)
error = np.max(np.abs(mine - ref) / np.maximum(np.abs(ref), 1e-300))
try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('architecture')}, "
                        f"{i.get('num_threads')} threads)" for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"samples: {path} ({channels} channels x {x.shape[1]} samples at {fs:g} Hz); best of repeated runs")
print(f"numpy {np.__version__}, scipy {__import__('scipy').__version__}; peer kernels: {kernels}")
print(f"largest relative difference of channel 0's density: {error:.2g}")
print(f"SciPy / ours: {theirs / ours:.1f}x")
print(f"welch: ours {ours * 1e3:.1f} ms, SciPy {theirs * 1e3:.1f} ms")
PY
}

compare_viewer() {
    need_program bench_viewer_page
    local data=$build/bench-data
    mkdir -p "$data"
    # The benchmark generates the files when they are missing; its first page warms the page cache.
    local json
    json=$(NEVOSCAN_BENCH_VIEWER_DIR=$data QT_QPA_PLATFORM=offscreen "$build/bin/bench_viewer_page" \
        --benchmark_repetitions=5 --benchmark_format=json 2>/dev/null)
    # The peer runs as its users have it: OpenBLAS picks its own kernel.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data" "$json" <<'PY'
import json
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import mne  # noqa: E402
from matplotlib.backend_bases import KeyEvent  # noqa: E402
from threadpoolctl import threadpool_info  # noqa: E402

data, report = sys.argv[1], json.loads(sys.argv[2])
scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def ours(ch, seconds, annotations=0):
    name = f"BM_PageStep/ch:{ch}/s:{seconds}/annotations:{annotations}/"
    runs = [b for b in report["benchmarks"] if b.get("run_type") == "aggregate"
            and b["run_name"].startswith(name) and b["aggregate_name"] == "median"]
    return runs[0]["real_time"] * scale[runs[0]["time_unit"]]


mne.set_log_level("ERROR")
mne.viz.set_browser_backend("matplotlib")


def peer(ch, seconds, annotations=0, steps=6):
    """Median time of a page step (the browser's shift+right) and the canvas drawn."""
    raw = mne.io.read_raw_edf(f"{data}/viewer-{ch}ch-512hz.edf", preload=False)
    if annotations:
        end = raw.times[-1] + 1 / raw.info["sfreq"]
        onsets = [end * i / annotations for i in range(annotations)]
        lengths = [0.5 if i % 10 == 0 else 0.0 for i in range(annotations)]
        raw.set_annotations(mne.Annotations(onsets, lengths, [f"Event {i}" for i in range(annotations)]))
    fig = raw.plot(duration=seconds, n_channels=ch, start=0, show=False)
    fig.canvas.draw()
    times = []
    for _ in range(steps):
        before = fig.mne.t_start
        t = time.perf_counter()
        fig.canvas.callbacks.process("key_press_event", KeyEvent("key_press_event", fig.canvas, "shift+right"))
        fig.canvas.draw()
        times.append(time.perf_counter() - t)
        assert fig.mne.t_start > before, "the page did not move"
    size = fig.canvas.get_width_height()
    plt.close(fig)
    return statistics.median(times) * 1e3, size


a, b, c = ours(64, 10), ours(256, 30), ours(64, 10, 1)
d, size = peer(64, 10)
e, _ = peer(256, 30)
f, _ = peer(64, 10, 10000)
kernels = ", ".join(sorted({f"{i.get('internal_api')} {i.get('architecture')}" for i in threadpool_info()}))
detail = [
    f"files: {data}/viewer-{{64,256}}ch-512hz.edf (512 Hz); medians of repeated page steps, cache misses",
    f"ours (1100 x 896 px image): 64 ch 30 s {ours(64, 30):.2f} ms, 256 ch 10 s {ours(256, 10):.2f} ms",
    f"MNE {mne.__version__} matplotlib browser ({size[0]} x {size[1]} px, {kernels}): "
    f"64 ch 10 s {d:.1f} ms, 256 ch 30 s {e:.1f} ms, 10k annotations {f:.1f} ms",
    f"MNE / ours: 64 ch {d / a:.1f}x, 256 ch {e / b:.1f}x, 10k annotations {f / c:.1f}x",
]
print("\n".join(detail), file=sys.stderr)
print(f"viewer: ours {a:.1f} ms (64 ch), {b:.1f} ms (256 ch), {c:.1f} ms (10k annotations); MNE {d:.0f} ms")
PY
}

compare_overview() {
    need_program bench_overview
    local data=$build/bench-data
    local file=$data/overview-64ch-8h-256hz.edf
    mkdir -p "$data"
    if [[ ! -f "$file" ]]; then
        # Generating the file is not part of the run; a missing grid path only writes it.
        "$build/bin/bench_overview" "$file" >/dev/null
    fi
    cat "$file" >/dev/null
    local ours rss
    ours=$( { /usr/bin/time -f "rss %M" "$build/bin/bench_overview" "$file" "$data/overview.grid" ; } 2>"$data/overview.time")
    rss=$(awk '/^rss / {print $2}' "$data/overview.time")
    # The peer runs as its users have it: this machine's OpenBLAS settings are not passed on.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/time -f "rss %M" "$python" - "$file" \
        "$data/overview.grid" "$ours" "$rss" 2>"$data/overview.peer.time" >"$data/overview.peer.out" <<'PY'
import json
import sys
import time

import numpy as np

path, grid_path, ours, ours_rss = sys.argv[1], sys.argv[2], json.loads(sys.argv[3]), int(sys.argv[4])
began = time.perf_counter()
import mne  # noqa: E402
from scipy import signal  # noqa: E402

mne.set_log_level("ERROR")
raw = mne.io.read_raw_edf(path, preload=True)
data = raw._data  # volts, channels x samples, held in memory as MNE reads it
fs = raw.info["sfreq"]
w, hop, lowest, highest = 512, 256, 1, 60  # 0.5 to 30 Hz at 0.5 Hz steps
n = data.shape[1]
duration = n / fs
bins = highest - lowest + 1
rows = data.shape[0] + 1  # the channels and their average
maximum_columns = min(3_000_000 // (rows * bins), 1200)
column_seconds = hop * max(2, int(np.ceil(duration / (hop / fs * maximum_columns) - 1e-9))) / fs
columns = min(maximum_columns, max(1, int(np.ceil(duration / column_seconds - 1e-9))))
starts = np.arange(0, n - w + 1, hop)
column = np.clip(np.floor((starts + w // 2) / fs / column_seconds), 0, columns - 1).astype(int)
counts = np.bincount(column, minlength=columns)
edges = np.flatnonzero(np.r_[True, column[1:] != column[:-1]])
window = signal.windows.hann(w, sym=True)
grid = np.zeros((data.shape[0], columns, highest - lowest + 1))
for ch in range(data.shape[0]):
    f, t, sxx = signal.spectrogram(data[ch] * 1e6, fs=fs, window=window, nperseg=w, noverlap=w - hop, nfft=w,
                                   detrend="constant", scaling="density", mode="psd")
    band = sxx[lowest:highest + 1].T
    grid[ch, column[edges]] = np.add.reduceat(band, edges, axis=0) / counts[column[edges]][:, None]
average = grid.mean(axis=0)
theirs = time.perf_counter() - began

mine = np.fromfile(grid_path, dtype="<f4").reshape(-1, columns, highest - lowest + 1)
expected = np.concatenate([average[None], grid]).astype(np.float32)
error = float(np.max(np.abs(mine - expected) / np.maximum(np.abs(expected), 1e-30)))
try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('architecture')}, "
                        f"{i.get('num_threads')} threads)" for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"file: {path} ({data.shape[0]} channels, {duration:g} s at {fs:g} Hz); one run each, page cache warm",
      file=sys.stderr)
print(f"ours: {ours['windows']} windows in {ours['chunks']} chunks, {ours['rows']} rows x {ours['columns']} "
      f"columns x {ours['frequencies']} frequencies", file=sys.stderr)
print(f"mne {mne.__version__}, numpy {np.__version__}, scipy {__import__('scipy').__version__}; "
      f"peer kernels: {kernels}", file=sys.stderr)
print(f"largest relative difference of the grids: {error:.2g}", file=sys.stderr)
print(json.dumps({"seconds": theirs}))
PY
    cat "$data/overview.peer.out" | "$python" -c '
import json, sys
peer = json.loads(sys.stdin.read().splitlines()[-1])
ours = json.loads(sys.argv[1])
ours_mib, peer_mib = int(sys.argv[2]) / 1024, int(sys.argv[3]) / 1024
print("overview: ours %.1f s (peak RSS %.0f MiB), MNE+SciPy %.1f s (peak RSS %.0f MiB)"
      % (ours["seconds"], ours_mib, peer["seconds"], peer_mib))
' "$ours" "$rss" "$(awk '/^rss / {print $2}' "$data/overview.peer.time")"
    grep -v '^rss ' "$data/overview.peer.time" >&2 || true
}

compare_ica() {
    need_program bench_ica
    local data=$build/bench-data
    local file=$data/ica-32ch-5min-256hz.f32
    mkdir -p "$data"
    local json
    json=$(NEVOSCAN_BENCH_ICA=$file "$build/bin/bench_ica" --benchmark_format=json 2>/dev/null)
    # The peer runs as its users have it: OpenBLAS picks its own kernel.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$file" "$json" <<'PY'
import json
import sys
import time

import mne
import numpy as np
from threadpoolctl import threadpool_info

path, report = sys.argv[1], json.loads(sys.argv[2])
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def ours(name):
    run = [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"].startswith(name)][0]
    return run["real_time"] * scale[run["time_unit"]], int(run["passes"])


fit, fit_passes = ours("BM_ICAFit32Channels5Minutes")
core, core_passes = ours("BM_ExtendedInfomax32Components")

channels, rate = 32, 256.0
x = np.fromfile(path, dtype=np.float32).reshape(-1, channels)
white = np.fromfile(path + ".white", dtype=np.float32).reshape(-1, channels).astype(np.float64)
mne.set_log_level("ERROR")
raw = mne.io.RawArray(x.T.astype(np.float64) * 1e-6, mne.create_info([f"E{i}" for i in range(channels)], rate, "eeg"))
ica = mne.preprocessing.ICA(n_components=channels, method="infomax", fit_params={"extended": True}, random_state=42)
t = time.perf_counter()
ica.fit(raw)
peer_fit = time.perf_counter() - t
t = time.perf_counter()
_, peer_core_steps = mne.preprocessing.infomax(white, extended=True, random_state=42, return_n_iter=True)
peer_core = time.perf_counter() - t
kernels = ", ".join(sorted({f"{i.get('internal_api')} {i.get('version')} {i.get('architecture')} "
                            f"({i.get('num_threads')} threads)" for i in threadpool_info()})) or "none loaded"
detail = [
    f"samples: {path} ({channels} channels x {x.shape[0]} samples at {rate:g} Hz); one run each",
    f"MNE {mne.__version__}, numpy {np.__version__}; peer kernels: {kernels}",
    f"whole fit: ours {fit:.2f} s ({fit_passes} passes), MNE ICA.fit {peer_fit:.2f} s ({ica.n_iter_} steps)",
    f"extended Infomax on the whitened components: ours {core:.2f} s ({core_passes} passes, "
    f"{core / max(core_passes, 1) * 1e3:.1f} ms a pass), MNE infomax {peer_core:.2f} s ({peer_core_steps} steps, "
    f"{peer_core / max(peer_core_steps, 1) * 1e3:.1f} ms a step)",
    f"MNE / ours: whole fit {peer_fit / fit:.1f}x, extended Infomax {peer_core / core:.1f}x",
]
print("\n".join(detail), file=sys.stderr)
print(f"ica: ours {fit:.2f} s, MNE {peer_fit:.2f} s")
PY
}

case "${1:-}" in
read) compare_read ;;
window) compare_window ;;
welch) compare_welch ;;
viewer) compare_viewer ;;
overview) compare_overview ;;
ica) compare_ica ;;
*)
    echo "usage: bench/compare.sh read|window|welch|viewer|overview|ica" >&2
    exit 64
    ;;
esac
