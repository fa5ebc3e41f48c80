#!/usr/bin/env bash
# Times our code and the field's reference tools on the same input in one run.
#
#   bench/compare.sh guide-search
#                            the guide's search over the shipped guide for every prefix of 40 queries
#                            (a search per typed character, worst "the"), ours against the same rules
#                            in Python with ICU (tests/tools/guide_search_reference.py) on the same
#                            entries, and the first build of the entry lists from the embedded files;
#                            medians of NEVOSCAN_BENCH_ROUNDS rounds (default 5); the Python side runs
#                            the prefixes of the first NEVOSCAN_BENCH_PY_QUERIES queries (default 8),
#                            the hit counts of both sides compared
#   bench/compare.sh compact-guide
#                            the narrow guide's search typed one character at a time (three-word
#                            queries) over its whole catalogue, with the hits' snippets, against the
#                            same rules in Python (tests/tools/compact_guide_search_reference.py)
#                            on the same catalogue in the same run, every prefix's rows and total
#                            compared; medians of NEVOSCAN_BENCH_ROUNDS rounds (default 5) with
#                            the load, against 10 ms a keystroke and ten times Python's speed
#   bench/compare.sh runcheck the seal check of a saved 64-channel spectrogram run (about 50 MB of
#                            JSON): encoding plus SHA-256 against Python json.dumps (sorted, compact)
#                            plus hashlib on the same document, and the hash alone against sha256sum
#                            on our bytes; medians of NEVOSCAN_BENCH_ROUNDS (default 5)
#   bench/compare.sh electrode-colour
#                            the electrode map's colour measures of a window of 64 channels x 30 s
#                            at 512 Hz (alpha power, amplitude, line noise; one call each, as the
#                            page's background task makes them), against NumPy rfft periodograms of
#                            the same samples (mean removed, symmetric Hann, zero padded to 16384)
#                            with the same band sum, RMS and line-noise ratio; medians of
#                            NEVOSCAN_BENCH_ROUNDS rounds (default 7)
#   bench/compare.sh batch-plan
#                            the Batch Handoff wizard's window plan and Check Before Export of 100
#                            recordings of 2 h (19 channels at 256 Hz, 20 Excluded Windows each),
#                            30 s segments at 50 % overlap on the common channels (about 48,000
#                            windows), against the same rules in Python (tests/tools/
#                            batch_plan_reference.py) on the same recordings; medians of
#                            NEVOSCAN_BENCH_ROUNDS rounds (default 9), the counts of both sides
#                            compared, and plan and check against two and three 60 Hz frames; also
#                            the copy the page makes on the main thread before each evaluation
#   bench/compare.sh ica-rows
#                            the ICA review's before/after rows (the four channels the ticked
#                            components weigh most on, each with the components taken out) for 64
#                            channels x 2,560 samples and 128 channels x 20,480 samples with three
#                            ticked components, from float stretches: the weights, the cleaning
#                            matrix and the rows, against NumPy P[rows] @ X on OpenBLAS (X already
#                            float64, P already made) and the same with the weights, the stable sort
#                            and P timed in; medians of NEVOSCAN_BENCH_ROUNDS rounds (default 21)
#   bench/compare.sh compact-figures
#                            the compact figure page of every chart kind (a spectrum of 64 x 2,000
#                            points, a 1,000 x 256 heat map, grouped bars, log-log, share bars, a
#                            table...) written as PNG at 216 dpi, PDF and SVG, against matplotlib
#                            savefig of the same content (216 dpi, PDF, SVG), and heatMapImage with its
#                            normalisation against NumPy's normalise and table look-up of the same
#                            values (the bytes compared); medians and ranges of NEVOSCAN_BENCH_ROUNDS
#                            rounds (default 7) with the load
#   bench/compare.sh compact-preview
#                            the compact recording page's preview on a cache miss (the header read and
#                            10 s of the first five channels at 30 s, through a fresh window cache) of
#                            EDF and BDF files of 8 and 64 channels at 256 and 2048 Hz, against MNE
#                            read_raw_edf / read_raw_bdf (header) + get_data of the same samples in
#                            microvolts; and the compact library's groups of 5,000 recordings for each
#                            typed character against a quarter of a 60 Hz frame; medians and ranges
#                            of NEVOSCAN_BENCH_ROUNDS rounds (default 9) with the load
#   bench/compare.sh compact-handoff
#                            the compact Research Handoff sheet's check of a saved package of 500 MB
#                            (the store's check of every file against the record's checksums, on a
#                            worker thread, from the request to the answer) against `sha256sum -c`
#                            of the same files, alternating; and the compact viewer's annotation
#                            filter over 20,000 annotations, a keystroke at a time, against a
#                            60 Hz frame; medians and ranges of NEVOSCAN_BENCH_ROUNDS rounds
#                            (default 5) with the load; the package is deleted afterwards
#   bench/compare.sh read    reading every sample of a 64-channel, 1-hour, 512 Hz EDF file in
#                            30 s windows, against MNE read_raw_edf(preload=True), from the page
#                            cache; the sample decoders on one thread; and against `cat` on a
#                            file of several GB, each one process timed the same way (ours also
#                            on one CPU alone, each round on the next allowed CPU, with its
#                            processor time beside the wall time)
#   bench/compare.sh window  the viewer's window cache: a miss (10 s of a 64-channel, 512 Hz EDF
#                            file, average reference, band-pass and notch) and a hit, against
#                            MNE reading the same window and SciPy filtering it
#   bench/compare.sh welch   the Welch power spectrum of 19 channels x 30 min, 2 h and 8 h at 256 Hz
#                            (balanced segments of 512 samples, 50 % overlap, symmetric Hann), every
#                            channel's result with its band powers: the power spectrum page's path
#                            streaming the EDF file and the estimate of samples already in memory,
#                            against scipy.signal.welch, the same Welch in NumPy vectorised across
#                            channels and chunks of segments (scipy.fft.rfft with 8 workers) and MNE's
#                            psd_array_welch on the same samples, in alternating rounds (WELCH_ROUNDS,
#                            default 5), with the peak resident memory of ours and SciPy's process
#   bench/compare.sh viewer  a page step of the viewer to its finished frame in memory (window from
#                            a cache miss, envelopes, painting into an offscreen 1100 x 896 px
#                            image): 64 channels with 10 s pages, 256 channels with 30 s pages and
#                            the 64-channel page with 10,000 annotations, against MNE's matplotlib
#                            browser paging the same files in a figure of the same pixel size (Agg,
#                            in memory); no screen on either side (details on stderr, the summary
#                            line on stdout)
#   bench/compare.sh app     the real application (its root QML, software renderer) on a 64-channel,
#                            1-hour recording with 1,000 annotations, timed from a synthetic event to
#                            the presented frame showing its result: opening a recording tab to its
#                            first traces, a paging key, a tab switch, a filter switch; beside a bare
#                            Qt Quick window presenting a full-window image through the same
#                            renderer, the floor; offscreen, and under Xvfb when it is installed;
#                            then each analysis page opened to its first result and Prepare Signal
#                            to its first preview (NEVOSCAN_BENCH_PAGE_ROUNDS, default 5)
#   bench/compare.sh overview the Recording Overview of a 64-channel, 8-hour, 256 Hz EDF file (0.5 to
#                            30 Hz, 512-sample windows every 256 samples, 24 s columns), streamed
#                            within the page's 192 MiB budget, against MNE read_raw_edf(preload=True)
#                            and scipy.signal.spectrogram on the same band and windows; alternating
#                            rounds (NEVOSCAN_BENCH_ROUNDS, default 5), from the page cache, with the
#                            peak resident memory of each process
#   bench/compare.sh overview-panel
#                            the Recording Overview panel's row images of an 8-hour, 64-channel
#                            overview (the average and 64 channel rows, 769 columns x 60 bins): every
#                            row's image from the power grid and the rows drawn at 1100 pt with their
#                            time labels, against matplotlib imshow of the same dB rows (same colour
#                            limits, nearest-neighbour) drawn by Agg into a figure of the same pixel
#                            size; medians of 7 rounds each
#   bench/compare.sh ica     the ICA fit of 32 channels x 5 min at 256 Hz (centring, whitening,
#                            extended Infomax) against MNE's ICA(method='infomax',
#                            fit_params={'extended': True}) with the same component count on the
#                            same samples, and the extended Infomax solver alone on the same
#                            whitened components against mne.preprocessing.infomax(extended=True)
#                            as ICA.fit calls it; one run of each per round, the sides taking turns
#                            at going first, every round's times and ratios and their spread, with
#                            the passes each side ran and how they ended (details on stderr, the
#                            summary line on stdout)
#   bench/compare.sh timedomain-page
#                            the Time-Domain Signal Metrics page from a recompute to its published
#                            table (19 channels x 30 min at 256 Hz, 19 channels x 10 min, 64
#                            channels x 1 h at 512 Hz; loaded whole or streamed as the page decides),
#                            with the longest piece of main-thread work, against MNE
#                            read_raw_edf(preload=True) and NumPy's metrics and table texts
#   bench/compare.sh psd-page
#                            the Power Spectral Analysis page from a recompute to its published tables
#                            (19 channels x 30 min at 256 Hz, Welch, balanced segments, 50 % overlap)
#                            against MNE read_raw_edf(preload=True) + compute_psd(method="welch") with
#                            the same segments; and one repaint of the plot (8 channels x 4097 bins at
#                            1200 x 240 px) against matplotlib's Agg drawing the same curves
#   bench/compare.sh timeline-page
#                            the Band Power Timeline page from a recompute to its published tables
#                            (19 channels x 8 h at 256 Hz, streamed within the page's 192 MiB budget:
#                            30 s bins every 15 s), with the longest piece of main-thread work and
#                            the heat map and trend rastered, against MNE read_raw_edf(preload=True)
#                            and a loop of scipy.signal.welch over the same bins (the page's balanced
#                            segments, 50 % overlap) with the six band powers; the peak resident
#                            memory of each process
#   bench/compare.sh spectrogram-page
#                            the Spectrogram page of 8 channels at 256 Hz from a recompute to its eight
#                            heat-map images (900 x 236 px each): 30 min, which the page holds whole,
#                            and 1 h, which it refuses as beyond its 192 MiB budget (it never streams)
#                            and which is then timed through the engine reading four channels at a
#                            time; against MNE read_raw_edf(preload=True), scipy.signal.spectrogram
#                            with the same segments, hop and Hann window, and matplotlib pcolormesh
#                            of eight axes drawn into memory by Agg (its PNG file timed apart);
#                            compute against compute and figure against figure, each side warmed up
#                            once, medians of NEVOSCAN_BENCH_ROUNDS rounds (default 5, at least 3)
#   bench/compare.sh prepare-maps
#                            the Prepare Signal page's band maps of a loaded window of 64 channels x
#                            30 s at 512 Hz: the six band pairs (raw, preview, change) with their
#                            interpolated heads, as the band maps card computes them off the main
#                            thread, and the longest main-thread job meanwhile; against
#                            scipy.signal.welch of the same window (one Hann segment, the same FFT
#                            length) with the same band sums, and a NumPy spherical-spline
#                            interpolation (order 4, 50 Legendre terms) of the same points on the
#                            same 120 x 120 grid; medians of NEVOSCAN_BENCH_ROUNDS rounds (default 5)
#   bench/compare.sh handoff the Research Handoff of a window of 64 channels at 256 Hz and at 512 Hz
#                            (HANDOFF_RATES, default "256 512"; 10 s, 150 s and 600 s from the start;
#                            the window read raw as nevoscan-probe handoff reads it (import aside), the
#                            power spectrum, figures, loaders, README and checksums, as the panel makes
#                            it) against the Signal CSV of the same channels and range, the yardstick
#                            the handoff holds; the two alternate within each of NEVOSCAN_BENCH_ROUNDS
#                            rounds (default 5) after one of each to warm up, medians and ranges, the
#                            load printed; with HANDOFF_STEPS=1 also the handoff's parts, each timed
#                            alone once
#   bench/compare.sh workspace-runs
#                            a workspace of WORKSPACE_RUNS (default 20) saved power spectra of 64
#                            channels x 8193 bins (about 35 MB of the document each): the store's save
#                            and load and the model's launch over it, each in its own process with its
#                            peak resident memory, NEVOSCAN_BENCH_ROUNDS saves of one more run as a
#                            page makes them (the main thread's longest job, the time until written),
#                            and with bench_launch built the launch's first frame over it against an
#                            empty Documents folder
#   bench/compare.sh launch  the application's launch, from its process start to the launch splash's
#                            first frame and to the root window's first frame (software renderer,
#                            offscreen and, with xvfb-run, under Xvfb at 1600x1000; settings in
#                            memory: a first launch), over empty Documents and over a library of
#                            1,000 recordings, against a bare Qt Quick window's first frame; the
#                            median of NEVOSCAN_BENCH_ROUNDS runs (default 7) of each
#
# Environment: NEVOSCAN_BUILD_DIR (default: build/ next to this folder); NEVOSCAN_BENCH_ROUNDS, the
# rounds of `ica` (default 5). On a shared machine pin the whole run, both sides with it:
#   taskset -c 8-14 bench/compare.sh ica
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
    # The yardstick: cat and our reader on a file of several GB (64 channels at 512 Hz, 16 hours
    # unless NEVOSCAN_READ_HOURS says otherwise), made in a private temporary folder and removed
    # afterwards.
    local big_dir
    big_dir=$(mktemp -d "${TMPDIR:-/tmp}/nevoscan-read-XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$big_dir'" EXIT
    local big=$big_dir/read-64ch-512hz.edf
    "$build/bin/bench_signal_read" --generate "$big" "${NEVOSCAN_READ_HOURS:-16}"
    # Written back before the timing starts, so the disk's writing does not run alongside it.
    sync "$big"
    "$python" - "$file" "$json" "$big" "$build/bin/bench_signal_read" <<'PY'
import json
import os
import resource
import statistics
import subprocess
import sys
import time

path, report, big, ours_program = sys.argv[1], json.loads(sys.argv[2]), sys.argv[3], sys.argv[4]
size = os.path.getsize(path)


def best(name):
    runs = [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"].endswith(name)]
    return max(b["bytes_per_second"] for b in runs) / 1e6


ours_default = best("BM_ReadWholeFileIn30sWindows/real_time")
ours = best("BM_ReadWholeFileIn30sWindowsRetainedHeap/real_time")
ours_bdf = best("BM_ReadWholeBdfFileIn30sWindowsRetainedHeap/real_time")
decode = {b["run_name"]: b["bytes_per_second"] / 1e9 for b in report["benchmarks"]
          if b.get("run_type") == "iteration" and b["run_name"].startswith("BM_Decode/")}

# cat and ours each as one process, started the same way and timed by the same clock, in
# rounds that rotate their order, the page cache warm.
big_size = os.path.getsize(big)
load_before = os.getloadavg()
subprocess.run(["cat", big], stdout=subprocess.DEVNULL, check=True)
try:
    cached = subprocess.run(["fincore", "--bytes", "--noheadings", "--output", "RES", big], capture_output=True,
                            text=True).stdout.strip()
    cached = f"{int(cached) / 1e9:.2f} GB of it in the page cache"
except (OSError, ValueError):
    cached = "page cache residency unknown"


allowed = sorted(os.sched_getaffinity(0))


def timed(who, one_cpu):
    command = ["cat", big] if who == "cat" else [ours_program, "--read", big]
    # Ours once more on one of the CPUs alone (the reader then starts no helper threads): the work
    # of one core, as cat's is. Each round takes the next of the allowed CPUs, so no one CPU (the
    # first, which other pinned runs take too) decides the figure.
    pin = (lambda: os.sched_setaffinity(0, {one_cpu})) if who == "ours on one CPU" else None
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.DEVNULL if who == "cat" else subprocess.PIPE,
                          preexec_fn=pin, check=True)
    seconds = time.perf_counter() - t
    now = resource.getrusage(resource.RUSAGE_CHILDREN)
    if who != "cat":
        read = json.loads(done.stdout)
        assert read["samples"] * 2 == big_size - 256 * 65, read
    # The processor time too: below the wall time when the process waited for its CPU.
    return seconds, now.ru_utime + now.ru_stime - used.ru_utime - used.ru_stime


rounds, one_cpu_times = [], []
for r in range(9):
    order = ["cat", "ours", "ours on one CPU"]
    order = order[r % 3:] + order[:r % 3]
    times = {who: timed(who, allowed[r % len(allowed)]) for who in order}
    rounds.append({who: wall for who, (wall, _) in times.items()})
    one_cpu_times.append(times["ours on one CPU"][1])
load_after = os.getloadavg()

import mne  # noqa: E402

mne.set_log_level("ERROR")
mne_times = []
for _ in range(3):
    t = time.perf_counter()
    raw = mne.io.read_raw_edf(path, preload=True)
    mne_times.append(time.perf_counter() - t)
    del raw
mne_rate = size / min(mne_times) / 1e6

ratios = [r["ours"] / r["cat"] for r in rounds]  # cat rate / our rate
cat_rates = [big_size / r["cat"] / 1e9 for r in rounds]
ours_rates = [big_size / r["ours"] / 1e9 for r in rounds]
cpus = len(os.sched_getaffinity(0))
print(f"file: {path} ({size / 1e6:.1f} MB, 64 channels, 3600 s, 512 Hz); best of repeated runs")
print(f"ours with the allocator's default trimming: {ours_default:.0f} MB/s; BDF (24-bit) {ours_bdf:.0f} MB/s")
print("decoding on one thread, GB/s of stored samples: " +
      ", ".join(f"{name[len('BM_Decode/'):]} {rate:.2f}" for name, rate in decode.items()))
print(f"ours / MNE: {ours / mne_rate:.1f}x")
print(f"read throughput: ours {ours:.0f} MB/s, MNE {mne_rate:.0f} MB/s")
print(f"file: {big} ({big_size / 1e9:.2f} GB, {cached}); "
      f"one process each, {len(rounds)} rounds in rotating order on {cpus} CPUs, load {load_before[0]:.1f} before, "
      f"{load_after[0]:.1f} after")
print(f"cat: median {statistics.median(cat_rates):.2f} GB/s ({min(cat_rates):.2f}-{max(cat_rates):.2f}); "
      f"ours: median {statistics.median(ours_rates):.2f} GB/s ({min(ours_rates):.2f}-{max(ours_rates):.2f})")
one_core = [big_size / r["ours on one CPU"] / 1e9 for r in rounds]
one_core_cpu = [big_size / t / 1e9 for t in one_cpu_times]
used_cpus = ",".join(str(c) for c in sorted({allowed[r % len(allowed)] for r in range(len(rounds))}))
print(f"ours on one CPU (CPUs {used_cpus} in turn): median {statistics.median(one_core):.2f} GB/s "
      f"({min(one_core):.2f}-{max(one_core):.2f}); by its processor time "
      f"{statistics.median(one_core_cpu):.2f} GB/s ({min(one_core_cpu):.2f}-{max(one_core_cpu):.2f})")
print(f"cat / ours: median {statistics.median(ratios):.2f}x ({min(ratios):.2f}-{max(ratios):.2f} over the rounds)")
PY
}

compare_compact_figures() {
    need_program bench_compact_figures
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-7}
    local report
    report=$("$build/bin/bench_compact_figures" "$data/compact-figures.bin" "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE MPLBACKEND=Agg "$python" - "$data/compact-figures.bin" "$rounds" \
        "$report" <<'PY'
import io
import json
import os
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import numpy as np

path, rounds, ours = sys.argv[1], int(sys.argv[2]), json.loads(sys.argv[3])
with open(path, "rb") as f:
    rows, columns = np.frombuffer(f.read(16), dtype="<i8")
    raw = np.frombuffer(f.read(8 * rows * columns), dtype="<f8").reshape(rows, columns)
    table = np.frombuffer(f.read(8 * 256 * 3), dtype="<f8").reshape(256, 3)


def timed(function):
    runs = []
    for _ in range(rounds):
        t0 = time.perf_counter()
        result = function()
        runs.append((time.perf_counter() - t0) * 1000)
    runs.sort()
    return {"median": statistics.median(runs), "low": runs[0], "high": runs[-1]}, result


# heatMapImage's peer: NumPy normalises the values and looks them up in the same table (bytes
# rounded halves up, as ours), missing values transparent, the first row at the bottom.
lut = np.empty((256, 4), dtype=np.uint8)
lut[:, :3] = np.floor(np.clip(table, 0, 1) * 255 + 0.5)
lut[:, 3] = 255


def normalise_and_look_up():
    lo, hi = np.nanmin(raw), np.nanmax(raw)
    t = (raw - lo) / max(hi - lo, 1e-12)
    valid = np.isfinite(t)
    index = np.floor(np.where(valid, t, 0) * 255 + 0.5).astype(np.intp)
    rgba = lut[index]
    rgba[~valid] = 0
    return rgba[::-1]


heat, picture = timed(normalise_and_look_up)
digest = 1469598103934665603
for b in picture.tobytes():
    digest = ((digest ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
same_picture = str(digest) == ours["pictureHash"]

# matplotlib's page of the same content, 600 pt wide and as tall as ours, saved at 216 dpi.
height = ours["height"]
fig = plt.figure(figsize=(600 / 72, height / 72))
top = 84.5


def axes(block, chart):
    global top
    rect = [28 / 600, 1 - (top + 25 + chart) / height, 544 / 600, chart / height]
    fig.text(28 / 600, 1 - (top + 15) / height, block, fontsize=15, weight="semibold")
    top += 25 + chart + 24
    return fig.add_axes(rect)


fig.text(28 / 600, 1 - 45 / height, "Sample recording", fontsize=17, weight="bold")
fig.text(28 / 600, 1 - 62.5 / height, "Fp1, Fp2, C3, C4 · 00:00 to 05:00", fontsize=11.5)
f = 0.5 + 44.5 * np.arange(2000) / 1999
ax = axes("Power spectrum", 220)
for c in range(64):
    y = 1.4 - 1.2 * np.log10(f + 1) + 0.6 * np.exp(-((f - 10) / 1.6) ** 2) + 0.05 * np.sin(c + f * 0.7)
    ax.plot(f, 10 ** y, lw=1.3)
ax.set_yscale("log")
for lo, hi in ((0.5, 4), (8, 13), (30, 45)):
    ax.axvspan(lo, hi, color="#fbfcfd")
ax.axvline(10, ls="--", lw=1)
ax = axes("Alpha power over time", 160)
for k in range(2):
    v = 20 + 10 * np.sin(np.arange(60) * 0.2 + k) + 3 * k
    v[25] = np.nan
    ax.plot(v, ls="--" if k else "-")
    if k == 0:
        ax.fill_between(np.arange(60), v, alpha=0.1)
ax = axes("Band power", 170)
ax.bar(np.arange(4) - 0.2, [3.2, 2.8, 4.1, 3.9], 0.35)
ax.bar(np.arange(4) + 0.2, [2.1, 0, 2.6, 3.0], 0.35)
ax.set_xticks(range(4), ["Fp1", "Fp2", "C3", "C4"])
ax = axes("Peak frequency", 71)
ax.barh([0, 1], [3.2, 7.9])
ax.plot([2, 5], [2, 2], lw=6)
ax = axes("Spectrogram", 170)
ax.imshow(picture, aspect="auto", interpolation="nearest")
ax = axes("Colour scale", 30)
ax.imshow(np.linspace(0, 1, 256)[None, :], aspect="auto", cmap="viridis")
ax = axes("Ratio to baseline", 129)
matrix = np.array([[1.0, 1.5, 2.0, -0.2], [0.9, np.nan, 2.6, 1.1], [1.2, 0.8, np.nan, np.nan]])
ax.imshow(matrix, cmap="RdBu_r", vmin=-0.6, vmax=2.6, aspect="auto")
for i in range(3):
    for j in range(4):
        if np.isfinite(matrix[i, j]):
            ax.text(j, i, f"{matrix[i, j]:.2f}", ha="center", va="center", fontsize=12)
ax = axes("Aperiodic fit", 180)
g = 0.5 + np.arange(90) * 0.5
p = 1.2 - 1.1 * np.log10(g) + 0.5 * np.exp(-((g - 10) / 1.5) ** 2)
ax.loglog(g, 10 ** p, ".", ms=3)
ax.loglog([2, 40], 10 ** (1.2 - 1.1 * np.log10([2, 40])), "--")
ax.axvspan(2, 40, alpha=0.04)
ax = axes("Band shares", 63)
left = np.zeros(3)
for b, share in enumerate([1, 2, 3, 1, 2]):
    ax.barh(range(3), share, left=left)
    left += share
ax = axes("Band power", 80)
ax.axis("off")
ax.table(cellText=[["12.40", "6.10", "9.80", "3.20"], ["11.90", "5.70", "10.20", "Unavailable"]],
         rowLabels=["Fp1", "Fp2"], colLabels=["DELTA", "THETA", "ALPHA", "BETA"], loc="center")

peers = {}
for kind, options in (("png", {"format": "png", "dpi": 216}), ("pdf", {"format": "pdf"}),
                      ("svg", {"format": "svg"})):
    def save(options=options):
        buffer = io.BytesIO()
        fig.savefig(buffer, **options)
        return buffer.getbuffer().nbytes
    peers[kind], size = timed(save)
    peers[kind]["bytes"] = size
load = os.getloadavg()


def line(name, mine, theirs, target):
    ratio = theirs["median"] / mine["median"]
    verdict = "meets" if ratio >= target else "misses"
    print(f"{name:8} ours {mine['median']:8.1f} ms [{mine['low']:.1f} … {mine['high']:.1f}]   "
          f"peer {theirs['median']:8.1f} ms [{theirs['low']:.1f} … {theirs['high']:.1f}]   "
          f"{ratio:5.2f}x  ({verdict} {target:g}x)")


print(f"compact figures: page of {height:g} pt, {rounds} rounds, load {load[0]:.1f} {load[1]:.1f} {load[2]:.1f}")
for kind in ("png", "pdf", "svg"):
    line(kind, ours[kind], peers[kind], 2)
print(f"         bytes ours png {ours['pngBytes']:.0f}, pdf {ours['pdfBytes']:.0f}, svg {ours['svgBytes']:.0f}; "
      f"matplotlib png {peers['png']['bytes']}, pdf {peers['pdf']['bytes']}, svg {peers['svg']['bytes']}")
line("heat map", ours["heatMap"], heat, 1)
print(f"         {rows} x {columns} picture, same bytes as NumPy's: {same_picture}")
PY
}

compare_compact_preview() {
    need_program bench_compact_preview
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-9}
    # The report goes through a file: with every repetition it is longer than one argument may be.
    local report=$data/compact-preview-report.json
    NEVOSCAN_BENCH_DATA=$data "$build/bin/bench_compact_preview" --benchmark_repetitions="$rounds" \
        --benchmark_format=json > "$report" 2>/dev/null
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data" "$report" "$rounds" <<'PY'
import json
import os
import statistics
import sys
import time

import mne

with open(sys.argv[2]) as f:
    report = json.load(f)
data, rounds = sys.argv[1], int(sys.argv[3])
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
mne.set_log_level("ERROR")


def ours(name):
    runs = [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"] == name]
    return [b["real_time"] * scale[b["time_unit"]] for b in runs]


def summary(values, unit=1e3):
    return (f"median {statistics.median(values) * unit:.3f} ms "
            f"({min(values) * unit:.3f}-{max(values) * unit:.3f})")


load_before = os.getloadavg()
print("the preview on a cache miss: header read and 10 s of the first five channels from 24.8 s")
for channels in (8, 64):
    for rate in (256, 2048):
        for bdf in (0, 1):
            name = f"BM_PreviewMiss/channels:{channels}/rate:{rate}/bdf:{bdf}/real_time"
            path = os.path.join(data, f"compact-preview-{channels}ch-{rate}hz.{'bdf' if bdf else 'edf'}")
            reader = mne.io.read_raw_bdf if bdf else mne.io.read_raw_edf
            start, stop = int(round(24.8 * rate)), int(round(24.8 * rate)) + 10 * rate
            peer = []
            for _ in range(rounds + 1):
                t = time.perf_counter()
                raw = reader(path, preload=False)
                x = raw.get_data(picks=list(range(5)), start=start, stop=stop) * 1e6
                peer.append(time.perf_counter() - t)
                assert x.shape == (5, 10 * rate)
            peer = peer[1:]  # the first round warms the page cache and the imports
            mine = ours(name)
            ratio = statistics.median(peer) / statistics.median(mine)
            print(f"  {channels:2d} ch {rate:4d} Hz {'BDF' if bdf else 'EDF'}: ours {summary(mine)}, "
                  f"MNE {summary(peer)}, MNE / ours {ratio:.1f}x")
budget = 1 / 60 / 4
print(f"the library's groups of 5,000 recordings per typed character (a quarter 60 Hz frame: {budget * 1e3:.2f} ms)")
for k, text in enumerate(["", "n", "ni", "nig", "nigh", "night 4"]):
    mine = ours(f"BM_LibraryGroupsPerKeystroke/{k}/real_time")
    print(f"  search {text!r:10}: {summary(mine)}, {'within' if statistics.median(mine) <= budget else 'OVER'} budget")
for k, text in enumerate(["", "\u00e9", "\u00e9t"]):
    mine = ours(f"BM_LibraryGroupsPerKeystrokeAccented/{k}/real_time")
    print(f"  accented names, search {text!r:8}: {summary(mine)}")
for k, sort in enumerate(["Newest", "Oldest", "Name", "Duration"]):
    print(f"  order {sort:8} (when the sort or the library changes): {summary(ours(f'BM_LibraryOrder/{k}/real_time'))}")
load_after = os.getloadavg()
print(f"load {load_before[0]:.1f} before, {load_after[0]:.1f} after; {len(os.sched_getaffinity(0))} CPUs")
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
    need_program nevoscan-probe
    local data=$build/bench-data
    mkdir -p "$data"
    # Writes the recordings when they are missing (and warms the page cache).
    NEVOSCAN_BENCH_WELCH_DIR=$data "$build/bin/bench_welch" --benchmark_filter='BM_WelchStreamed' \
        --benchmark_min_time=0.01 >/dev/null 2>&1
    # The peer runs as its users have it: this machine's OpenBLAS settings are not passed on.
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data" "$build/bin" "${WELCH_ROUNDS:-5}" <<'PY'
import json
import os
import statistics
import subprocess
import sys
import time

import numpy as np
from scipy import signal

data, bin_dir, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
channels, fs, length = 19, 256.0, 512
window = signal.windows.hann(length, sym=True)
PEER = """
import sys, numpy as np
from scipy import signal
x = np.fromfile(sys.argv[1], dtype='<i2', offset=256 * 20).reshape(-1, 19, 256).transpose(1, 0, 2).reshape(19, -1) * 0.5
signal.welch(x, fs=256.0, window=signal.windows.hann(512, sym=True), nperseg=512, noverlap=256, nfft=512,
             detrend="constant", scaling="density", axis=-1)
"""


def samples(path):
    # A sample is its 16-bit digital value times 0.5 µV, exactly as our reader decodes it.
    raw = np.fromfile(path, dtype="<i2", offset=256 * (channels + 1))
    return raw.reshape(-1, channels, 256).transpose(1, 0, 2).reshape(channels, -1) * 0.5


def peer(x):
    return signal.welch(x, fs=fs, window=window, nperseg=length, noverlap=length // 2, nfft=length,
                        detrend="constant", scaling="density", axis=-1)


def numpy_welch(x, chunk=128):
    # The same estimate as a NumPy user writes it for speed: every channel at once, the segments
    # in chunks (strided views, no copy until the taper), each chunk's transforms by
    # scipy.fft.rfft on eight workers, the densities summed as they come.
    import scipy.fft
    hop = length // 2
    segments = (x.shape[-1] - length) // hop + 1
    views = np.lib.stride_tricks.sliding_window_view(x, length, axis=-1)
    total = np.zeros((x.shape[0], length // 2 + 1))
    for first in range(0, segments, chunk):
        last = min(segments, first + chunk)
        seg = views[:, first * hop:(last - 1) * hop + 1:hop]
        seg = (seg - seg.mean(axis=-1, keepdims=True)) * window
        spectrum = scipy.fft.rfft(seg, axis=-1, workers=8)
        total += (spectrum.real ** 2 + spectrum.imag ** 2).sum(axis=1)
    psd = total / (segments * fs * np.sum(window ** 2))
    psd[:, 1:-1] *= 2
    return psd


def mne_welch(x):
    from mne.time_frequency import psd_array_welch
    return psd_array_welch(x, sfreq=fs, fmin=0, fmax=fs / 2, n_fft=length, n_overlap=length // 2,
                           n_per_seg=length, window=window, average="mean", verbose="ERROR")[0]


def ours(name, k):
    out = subprocess.run([os.path.join(bin_dir, "bench_welch"), f"--benchmark_filter=^{name}/{k}/",
                          "--benchmark_repetitions=1", "--benchmark_format=json"],
                         env=dict(os.environ, NEVOSCAN_BENCH_WELCH_DIR=data), capture_output=True, check=True)
    run = [b for b in json.loads(out.stdout)["benchmarks"] if b.get("run_type") == "iteration"][0]
    return run["real_time"] * {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]


def peak_mib(command):
    out = subprocess.run(["/usr/bin/time", "-v", *command], capture_output=True, check=True)
    line = next(l for l in out.stderr.decode().splitlines() if "Maximum resident set size" in l)
    return int(line.split(":")[1]) / 1024, out.stdout


try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('architecture')}, "
                        f"{i.get('num_threads')} threads)" for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"numpy {np.__version__}, scipy {__import__('scipy').__version__}; peer kernels: {kernels}")
print(f"19 channels at 256 Hz, balanced Welch (512 samples, 50 %); medians of {rounds} alternating rounds "
      f"(ranges) on {len(os.sched_getaffinity(0))} CPUs, load {os.getloadavg()[0]:.1f}; ours streamed: the power "
      f"spectrum page's path from the EDF file (read included), in memory: the samples already loaded; the "
      f"peers on the samples in memory: SciPy scipy.signal.welch, NumPy: the same estimate vectorised across "
      f"channels and chunks of segments with scipy.fft.rfft(workers=8), MNE psd_array_welch (not at 8 h: "
      f"its spectrogram of every segment would hold some 9 GB on this shared machine)")
summary = []
def spread(v):
    return f"{statistics.median(v) * 1e3:.0f} ms ({min(v) * 1e3:.0f}-{max(v) * 1e3:.0f})"
for k in (1, 4, 16):
    path = os.path.join(data, f"welch-19ch-{30 * k}min-256hz.edf")
    x = samples(path)
    streamed, in_memory, theirs, vectorised, mne_times = [], [], [], [], []
    for r in range(rounds):
        # The sides take turns at going first.
        order = ["streamed", "in memory", "scipy", "numpy", "mne"]
        order = order[r % len(order):] + order[:r % len(order)]
        for who in order:
            if who == "streamed":
                streamed.append(ours("BM_WelchStreamed", k))
            elif who == "in memory":
                in_memory.append(ours("BM_WelchInMemory", k))
            elif who == "scipy":
                t = time.perf_counter()
                f, psd = peer(x)
                theirs.append(time.perf_counter() - t)
            elif who == "numpy":
                t = time.perf_counter()
                fast = numpy_welch(x)
                vectorised.append(time.perf_counter() - t)
            elif k < 16:
                t = time.perf_counter()
                by_mne = mne_welch(x)
                mne_times.append(time.perf_counter() - t)
    s, m, p, v = (statistics.median(w) for w in (streamed, in_memory, theirs, vectorised))
    peer_error = np.max(np.abs(fast - psd) / np.abs(psd))
    if mne_times:
        peer_error = max(peer_error, np.max(np.abs(by_mne - psd) / np.abs(psd)))
    # The numbers agree, and the memory each process needs: ours the page's path from the file,
    # the peer its samples loaded and its estimate.
    mine_peak, reply = peak_mib([os.path.join(bin_dir, "nevoscan-probe"), "psd", path, "0", str(1800 * k),
                                 "Balanced averaging"])
    reply = json.loads(reply)
    mine = np.array([r["powerSpectralDensity"] for r in sorted(reply["channelResults"],
                                                                key=lambda r: r["channelIndex"])])
    error = np.max(np.abs(mine - psd) / np.abs(psd))
    peer_peak, _ = peak_mib([sys.executable, "-c", PEER, path])
    del x
    mne_text = (f", MNE {spread(mne_times)}; MNE / ours streamed {statistics.median(mne_times) / s:.1f}x"
                if mne_times else "")
    print(f"{30 * k} min: ours streamed {spread(streamed)}, in memory {spread(in_memory)}; SciPy {spread(theirs)}, "
          f"NumPy vectorised {spread(vectorised)}{mne_text}; against ours streamed: SciPy {p / s:.1f}x, NumPy "
          f"vectorised {v / s:.1f}x (in memory {v / m:.1f}x); peak memory: ours (probe, streamed: "
          f"{reply['streamed']}) {mine_peak:.0f} MiB, SciPy {peer_peak:.0f} MiB; largest relative difference of "
          f"the densities: ours {error:.2g}, the other peers from SciPy {peer_error:.2g}")
    summary.append(f"{30 * k} min {s * 1e3:.0f}/{m * 1e3:.0f}/{p * 1e3:.0f}/{v * 1e3:.0f} ms "
                   f"(NumPy vectorised / ours streamed {v / s:.1f}x)")
print("welch (ours streamed/in memory/SciPy/NumPy vectorised): " + ", ".join(summary))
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
import os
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


def median_run(ch, seconds, annotations=0):
    name = f"BM_PageStep/ch:{ch}/s:{seconds}/annotations:{annotations}/original:0/"
    return [b for b in report["benchmarks"] if b.get("run_type") == "aggregate"
            and b["run_name"].startswith(name) and b["aggregate_name"] == "median"][0]


def ours(ch, seconds, annotations=0):
    run = median_run(ch, seconds, annotations)
    return run["real_time"] * scale[run["time_unit"]]


# The peer's figure gets the pixels of our image. MNE sizes its browser in inches from its
# MNE_BROWSE_RAW_SIZE setting (8 x 8 unless set, and never below 8 inches a side), matplotlib
# turns inches into pixels at figure.dpi: at 100 dpi both sides of 1100 x 896 stay above 8 inches.
width, height = int(median_run(64, 10)["width_px"]), int(median_run(64, 10)["height_px"])
dpi = 100
matplotlib.rcParams["figure.dpi"] = dpi
inches = (width / dpi, height / dpi)
assert min(inches) >= 8, "MNE would draw its browser at 8 x 8 inches instead"
os.environ["MNE_BROWSE_RAW_SIZE"] = f"{inches[0]:g},{inches[1]:g}"
mne.set_log_level("ERROR")
mne.viz.set_browser_backend("matplotlib")


def peer(ch, seconds, annotations=0, steps=6):
    """Median time of a page step (the browser's shift+right) and the figure's pixel sizes."""
    raw = mne.io.read_raw_edf(f"{data}/viewer-{ch}ch-512hz.edf", preload=False)
    if annotations:
        end = raw.times[-1] + 1 / raw.info["sfreq"]
        onsets = [end * i / annotations for i in range(annotations)]
        lengths = [0.5 if i % 10 == 0 else 0.0 for i in range(annotations)]
        raw.set_annotations(mne.Annotations(onsets, lengths, [f"Event {i}" for i in range(annotations)]))
    fig = raw.plot(duration=seconds, n_channels=ch, start=0, show=False)
    fig.canvas.draw()
    size = fig.canvas.get_width_height()
    assert size == (width, height), f"MNE's figure is {size[0]} x {size[1]} px, not {width} x {height}"
    traces = fig.mne.ax_main.get_window_extent()
    times = []
    for _ in range(steps):
        before = fig.mne.t_start
        t = time.perf_counter()
        fig.canvas.callbacks.process("key_press_event", KeyEvent("key_press_event", fig.canvas, "shift+right"))
        fig.canvas.draw()
        times.append(time.perf_counter() - t)
        assert fig.mne.t_start > before, "the page did not move"
    plt.close(fig)
    return statistics.median(times) * 1e3, (round(traces.width), round(traces.height))


a, b, c = ours(64, 10), ours(256, 30), ours(64, 10, 1)
d, traces = peer(64, 10)
e, _ = peer(256, 30)
f, _ = peer(64, 10, 10000)
kernels = ", ".join(sorted({f"{i.get('internal_api')} {i.get('architecture')}" for i in threadpool_info()}))
detail = [
    f"files: {data}/viewer-{{64,256}}ch-512hz.edf (512 Hz); medians of repeated page steps, cache misses",
    f"ours times: a page step from the new window to the finished frame in memory: the window read "
    f"from a cache miss (reader, montage, display filter), every row's envelope on the rows item's "
    f"worker, the rows item painted with QPainter into an offscreen {width} x {height} px image "
    f"(the trace area alone; with 10k annotations also their bands, lines and first eight labels)",
    f"MNE times: the browser's shift+right key handler and fig.canvas.draw(): matplotlib's Agg "
    f"drawing the whole {width} x {height} px figure at {dpi} dpi (traces in {traces[0]} x {traces[1]} px, "
    f"channel names, time axis, scroll bars) into its buffer in memory",
    "neither side puts the frame on a screen (no window, no scene graph, no compositor): the "
    "application's page step on a screen is bench/compare.sh app",
    f"ours: 64 ch 30 s {ours(64, 30):.2f} ms, 256 ch 10 s {ours(256, 10):.2f} ms",
    f"MNE {mne.__version__} matplotlib browser ({kernels}): "
    f"64 ch 10 s {d:.1f} ms, 256 ch 30 s {e:.1f} ms, 10k annotations {f:.1f} ms",
    f"MNE / ours at {width} x {height} px each: 64 ch {d / a:.1f}x, 256 ch {e / b:.1f}x, "
    f"10k annotations {f / c:.1f}x",
]
print("\n".join(detail), file=sys.stderr)
print(f"viewer ({width} x {height} px, frame in memory): ours {a:.1f} ms (64 ch), {b:.1f} ms (256 ch), "
      f"{c:.1f} ms (10k annotations); MNE {d:.0f} ms, {e:.0f} ms, {f:.0f} ms")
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
    overview_ours() {
        ours=$( { /usr/bin/time -f "rss %M" "$build/bin/bench_overview" "$file" "$data/overview.grid" ; } 2>"$data/overview.time")
        rss=$(awk '/^rss / {print $2}' "$data/overview.time")
        ours_runs+=("$ours")
        ours_rss+=("$rss")
    }
    overview_peer() {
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
print(f"file: {path} ({data.shape[0]} channels, {duration:g} s at {fs:g} Hz); page cache warm",
      file=sys.stderr)
print(f"ours: {ours['windows']} windows in {ours['chunks']} chunks, {ours['rows']} rows x {ours['columns']} "
      f"columns x {ours['frequencies']} frequencies", file=sys.stderr)
print(f"mne {mne.__version__}, numpy {np.__version__}, scipy {__import__('scipy').__version__}; "
      f"peer kernels: {kernels}", file=sys.stderr)
print(f"largest relative difference of the grids: {error:.2g}", file=sys.stderr)
print(json.dumps({"seconds": theirs}))
PY
        peer_runs+=("$(tail -1 "$data/overview.peer.out")")
        peer_rss+=("$(awk '/^rss / {print $2}' "$data/overview.peer.time")")
    }
    # Alternating rounds: the sides take turns at going first.
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local ours_runs=() ours_rss=() peer_runs=() peer_rss=()
    for ((r = 0; r < rounds; r++)); do
        if ((r % 2 == 0)); then
            overview_ours
            overview_peer
        else
            overview_peer
            overview_ours
        fi
    done
    "$python" - "$(printf '%s\n' "${ours_runs[@]}")" "$(printf '%s\n' "${peer_runs[@]}")" \
        "$(printf '%s\n' "${ours_rss[@]}")" "$(printf '%s\n' "${peer_rss[@]}")" <<'PY2'
import json
import os
import statistics
import sys

ours = [json.loads(l)["seconds"] for l in sys.argv[1].splitlines() if l.strip()]
peer = [json.loads(l)["seconds"] for l in sys.argv[2].splitlines() if l.strip()]
ours_mib = max(int(v) for v in sys.argv[3].split()) / 1024
peer_mib = max(int(v) for v in sys.argv[4].split()) / 1024
ratios = [p / o for p, o in zip(peer, ours)]
print(f"{len(ours)} alternating rounds on {len(os.sched_getaffinity(0))} CPUs, load {os.getloadavg()[0]:.1f} after",
      file=sys.stderr)
print(f"overview: ours {statistics.median(ours):.2f} s ({min(ours):.2f}-{max(ours):.2f}, peak RSS {ours_mib:.0f} MiB), "
      f"MNE+SciPy {statistics.median(peer):.1f} s ({min(peer):.1f}-{max(peer):.1f}, peak RSS {peer_mib:.0f} MiB); "
      f"MNE+SciPy / ours {statistics.median(ratios):.1f}x ({min(ratios):.1f}-{max(ratios):.1f}), memory 1/"
      f"{peer_mib / ours_mib:.0f}")
PY2
    grep -v '^rss ' "$data/overview.peer.time" >&2 || true
}

compare_overview_panel() {
    need_program bench_overview_panel
    local data=$build/bench-data
    mkdir -p "$data"
    local ours
    ours=$("$build/bin/bench_overview_panel" "$data/overview-panel.grid" 7)
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data/overview-panel.grid" "$ours" <<'PY'
import json
import statistics
import sys
import time

import numpy as np
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

grid_path, ours = sys.argv[1], json.loads(sys.argv[2])
with open(grid_path, "rb") as f:
    rows, columns, bins = np.frombuffer(f.read(24), dtype="<i8")
    lower, upper = np.frombuffer(f.read(16), dtype="<f8")
    power = np.frombuffer(f.read(), dtype="<f4").reshape(rows, columns, bins)

# The panel's geometry: 1100 px wide, the heat maps between a 78 px name gutter and a 48 px
# frequency gutter, the average row 41 px and each channel row 26 px high, each with a 14 px
# strip of time labels under it and its gap.
heights = [41 + 14 + 3] + [26 + 14 + 2] * (rows - 1)
total = sum(heights)
def build():
    fig = plt.figure(figsize=(1100 / 100, total / 100), dpi=100)
    images, y = [], total
    for r in range(rows):
        h = heights[r]
        y -= h
        gap = 3 if r == 0 else 2
        ax = fig.add_axes([78 / 1100, (y + 14 + gap) / total, 974 / 1100, (h - 14 - gap) / total])
        db = 10 * np.log10(np.maximum(power[r].astype(np.float64), 1e-18))
        images.append(ax.imshow(db.T, origin="lower", aspect="auto", interpolation="nearest", cmap="viridis",
                                vmin=lower, vmax=upper, extent=(0, 8 * 3600, 0.5, 30)))
        ax.set_yticks([])
        ax.tick_params(axis="x", labelsize=7, length=0, pad=1)
    return fig, images


# A new figure of every row, drawn; and the same figure drawn again after new data in every image
# (matplotlib's cheapest way to show a new render of the rows).
built, redrawn = [], []
for _ in range(7):
    began = time.perf_counter()
    fig, images = build()
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())
    built.append((time.perf_counter() - began) * 1000)
    began = time.perf_counter()
    for r, image in enumerate(images):
        image.set_data((10 * np.log10(np.maximum(power[r].astype(np.float64), 1e-18))).T)
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())
    redrawn.append((time.perf_counter() - began) * 1000)
    plt.close(fig)
built, redrawn = statistics.median(built), statistics.median(redrawn)
print(f"{rows} rows x {columns} columns x {bins} bins; matplotlib {matplotlib.__version__} Agg, "
      f"figure {pixels.shape[1]} x {pixels.shape[0]} px; medians of 7 rounds", file=sys.stderr)
print(f"ours: row images {ours['imagesMs']:.1f} ms, rows drawn {ours['drawMs']:.1f} ms; matplotlib: new figure "
      f"{built:.1f} ms, the same figure with new data {redrawn:.1f} ms", file=sys.stderr, flush=True)
frames = ours["totalMs"] / (1000 / 60)
print("overview-panel: ours %.1f ms (%.2f frames at 60 Hz), matplotlib imshow %.1f ms (redraw of a built figure "
      "%.1f ms), ratio %.1fx (%.1fx)" % (ours["totalMs"], frames, built, redrawn, built / ours["totalMs"],
                                         redrawn / ours["totalMs"]), flush=True)
PY
}

compare_ica() {
    need_program bench_ica
    local data=$build/bench-data
    local file=$data/ica-32ch-5min-256hz.f32
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    mkdir -p "$data"
    # One round: the whole fit, then the solver alone, once each. Ours writes the inputs on its
    # first round, so it goes first there; after that the two sides take turns at going first, so
    # a change in the machine's load falls on both.
    local peer_script
    peer_script=$(
        cat <<'PY'
import json
import sys
import time

import mne
import numpy as np
from mne.preprocessing import infomax_
from threadpoolctl import threadpool_info

path = sys.argv[1]
channels, rate = 32, 256.0
x = np.fromfile(path, dtype=np.float32).reshape(-1, channels)
white = np.fromfile(path + ".white", dtype=np.float32).reshape(-1, channels).astype(np.float64)
mne.set_log_level("ERROR")

# MNE returns its iteration limit, not the pass it stopped on, when the weight change falls below
# w_change; counting the shuffles (one a pass) tells the passes that really ran.
shuffles = [0]
shuffle = infomax_.random_permutation


def counted_shuffle(*args, **kwargs):
    shuffles[0] += 1
    return shuffle(*args, **kwargs)


infomax_.random_permutation = counted_shuffle


def stop(passes, steps, limit):
    if passes < limit and steps == limit:
        return "weight change below w_change"
    if steps < limit:
        return "more than n_small_angle (20) passes in a row without annealing"
    return "iteration limit"


raw = mne.io.RawArray(x.T.astype(np.float64) * 1e-6, mne.create_info([f"E{i}" for i in range(channels)], rate, "eeg"))
ica = mne.preprocessing.ICA(n_components=channels, method="infomax", fit_params={"extended": True}, random_state=42)
shuffles[0] = 0
t = time.perf_counter()
ica.fit(raw)
fit = time.perf_counter() - t
fit_passes = shuffles[0]
# The solver as ICA.fit calls it (its max_iter 'auto' is 500 for Infomax), on our whitened components.
limit = ica.fit_params["max_iter"]
shuffles[0] = 0
t = time.perf_counter()
_, steps = mne.preprocessing.infomax(white, extended=True, random_state=42, max_iter=limit, return_n_iter=True)
solver = time.perf_counter() - t
kernels = ", ".join(sorted({f"{i.get('internal_api')} {i.get('version')} {i.get('architecture')} "
                            f"({i.get('num_threads')} threads)" for i in threadpool_info()})) or "none loaded"
print(json.dumps({
    "fit": fit, "fit_passes": fit_passes, "fit_stop": stop(fit_passes, ica.n_iter_, limit),
    "solver": solver, "solver_passes": shuffles[0], "solver_stop": stop(shuffles[0], steps, limit),
    "versions": f"MNE {mne.__version__}, numpy {np.__version__}", "kernels": kernels,
}))
PY
    )
    local ours=() peer=() round
    for ((round = 1; round <= rounds; round++)); do
        local order=(ours peer)
        ((round % 2 == 0)) && order=(peer ours)
        local side
        for side in "${order[@]}"; do
            if [[ $side == ours ]]; then
                local inputs=()
                ((round == 1)) && inputs=(env "NEVOSCAN_BENCH_ICA=$file")
                ours+=("$("${inputs[@]}" "$build/bin/bench_ica" --benchmark_format=json 2>/dev/null)")
            else
                # The peer runs as its users have it: OpenBLAS picks its own kernel.
                peer+=("$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" -c "$peer_script" "$file")")
            fi
        done
    done
    "$python" - "$file" "${#ours[@]}" "${ours[@]}" "${peer[@]}" <<'PY'
import json
import os
import statistics
import sys

path, count = sys.argv[1], int(sys.argv[2])
ours = [json.loads(r) for r in sys.argv[3:3 + count]]
peer = [json.loads(r) for r in sys.argv[3 + count:]]
cpus = sorted(os.sched_getaffinity(0))
where = f"{cpus[0]}-{cpus[-1]}" if cpus == list(range(cpus[0], cpus[-1] + 1)) else ",".join(map(str, cpus))
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def run(report, name):
    return [b for b in report["benchmarks"] if b.get("run_type") == "iteration" and b["run_name"].startswith(name)][0]


def seconds(b):
    return b["real_time"] * scale[b["time_unit"]]


def ending(b):
    if b["converged"]:
        return "converged: true (weight change below the tolerance)"
    return "converged: false (" + ("the pass limit" if b["passes"] >= 1000 else "the learning rate's floor") + ")"


def spread(values, unit=" s", digits=2):
    return (f"min {min(values):.{digits}f}{unit}, median {statistics.median(values):.{digits}f}{unit}, "
            f"max {max(values):.{digits}f}{unit}")


fit = [run(r, "BM_ICAFit32Channels5Minutes") for r in ours]
solver = [run(r, "BM_ExtendedInfomax32Components") for r in ours]
ours_fit, ours_solver = [seconds(b) for b in fit], [seconds(b) for b in solver]
peer_fit, peer_solver = [p["fit"] for p in peer], [p["solver"] for p in peer]
fit_ratio = [p / o for p, o in zip(peer_fit, ours_fit)]
solver_ratio = [p / o for p, o in zip(peer_solver, ours_solver)]
f, s, p = fit[0], solver[0], peer[0]
detail = [
    f"samples: {path} (32 channels x 76800 samples at 256 Hz); whitened components: {path}.white",
    f"{len(ours)} rounds, the sides taking turns at going first; both sides on {len(cpus)} CPUs ({where})",
    f"peer: {p['versions']}; kernels: {p['kernels']}",
    "whole fit: ours ICAUnmixer::fit (centring, whitening, extended Infomax, variance shares) "
    f"{f['passes']:.0f} passes, {ending(f)}; MNE ICA(method='infomax', extended).fit "
    f"{p['fit_passes']} passes, stopped by {p['fit_stop']}",
    f"solver alone on the same whitened components: ours ExtendedInfomax::fit {s['passes']:.0f} passes, "
    f"{ending(s)}, last change {s['change']:.3g} at learning rate {s['learning_rate']:.3g}; "
    f"MNE infomax {p['solver_passes']} passes, stopped by {p['solver_stop']}",
]
for i, (o, t, r) in enumerate(zip(ours_fit, peer_fit, fit_ratio)):
    detail.append(f"round {i + 1}: whole fit ours {o:.2f} s, MNE {t:.2f} s, MNE / ours {r:.2f}x; "
                  f"solver ours {ours_solver[i]:.2f} s, MNE {peer_solver[i]:.2f} s, "
                  f"MNE / ours {solver_ratio[i]:.2f}x")
detail += [
    f"whole fit: ours {spread(ours_fit)}; MNE {spread(peer_fit)}",
    f"solver alone: ours {spread(ours_solver)} ({statistics.median(ours_solver) / s['passes'] * 1e3:.1f} ms a pass); "
    f"MNE {spread(peer_solver)} ({statistics.median(peer_solver) / p['solver_passes'] * 1e3:.1f} ms a pass)",
    f"MNE / ours per round: whole fit {spread(fit_ratio, 'x')}; solver alone {spread(solver_ratio, 'x')}",
]
print("\n".join(detail), file=sys.stderr)
print(f"ica: ours {statistics.median(ours_fit):.2f} s, MNE {statistics.median(peer_fit):.2f} s "
      f"(medians of {len(ours)} rounds); MNE / ours whole fit {statistics.median(fit_ratio):.1f}x "
      f"({min(fit_ratio):.1f}-{max(fit_ratio):.1f}), solver alone {statistics.median(solver_ratio):.1f}x "
      f"({min(solver_ratio):.1f}-{max(solver_ratio):.1f})")
PY
}

compare_app() {
    local program="$build/bin/bench_app_frames"
    [ -x "$program" ] || { echo "build $program first (the plain build with the app)" >&2; exit 1; }
    echo "== offscreen platform, software renderer"
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$program" --rounds "${NEVOSCAN_BENCH_ROUNDS:-15}"
    if command -v xvfb-run >/dev/null 2>&1; then
        echo "== Xvfb (xcb platform), software renderer"
        QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1600x1000x24" \
            "$program" --rounds "${NEVOSCAN_BENCH_ROUNDS:-15}"
        # The compact layout: a tab tap, a sheet, a push and a pop, and the switch of layouts.
        echo "== Xvfb (xcb platform), software renderer, compact window 390x844"
        QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1600x1000x24" \
            "$program" --rounds "${NEVOSCAN_BENCH_ROUNDS:-15}" --size 390x844
    fi
    # Each analysis page opened to its first result and Prepare Signal to its first preview.
    echo "== offscreen platform, software renderer, the analysis pages and Prepare Signal"
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$program" --pages --rounds "${NEVOSCAN_BENCH_PAGE_ROUNDS:-5}"
}

compare_timedomain_page() {
    need_program bench_timedomain_page
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-3}
    ((rounds < 3)) && rounds=3
    # channels seconds rate: the two benchmark windows, and one of 19 channels that fits the
    # loader's memory limit whole (the first is streamed as well: 48 bytes per sample).
    local cases=("19 1800 256" "19 600 256" "64 3600 512")
    local reports=()
    for layout in "${cases[@]}"; do
        read -r channels seconds rate <<<"$layout"
        local file=$data/timedomain-${channels}ch-${seconds}s-${rate}hz.edf
        reports+=("$file" "$("$build/bin/bench_timedomain_page" "$file" "$channels" "$seconds" "$rate" "$rounds")")
    done
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$rounds" "${reports[@]}" <<'PY2'
import json
import sys
import time

import mne
import numpy as np

rounds = int(sys.argv[1])
pairs = list(zip(sys.argv[2::2], sys.argv[3::2]))


def text(v):
    return "Unavailable" if not np.isfinite(v) else ("%.3f" if abs(v) >= 1 else "%.5f") % v


def peer(path):
    """MNE reads the whole file into memory; NumPy computes every channel's metrics and the table."""
    raw = mne.io.read_raw_edf(path, preload=True, verbose="error")
    x = raw.get_data() * 1e6
    rate = raw.info["sfreq"]
    n = x.shape[1]
    mean = x.mean(axis=1)
    lo, hi = x.min(axis=1), x.max(axis=1)
    rms = np.sqrt(np.mean(x * x, axis=1))
    var = np.mean((x - mean[:, None]) ** 2, axis=1)
    prev, cur = x[:, :-1], x[:, 1:]
    crossings = np.count_nonzero(((prev < 0) & (cur >= 0)) | ((prev > 0) & (cur <= 0)), axis=1)
    tol = np.maximum((hi - lo) * 1e-6, 1e-9)
    near = np.maximum(np.count_nonzero(np.abs(x - lo[:, None]) <= tol[:, None], axis=1),
                      np.count_nonzero(np.abs(x - hi[:, None]) <= tol[:, None], axis=1))
    rows = []
    for c, name in enumerate(raw.ch_names):
        flat = hi[c] - lo[c] <= max(abs(mean[c]) * 1e-9, 1e-9) or var[c] <= 1e-12
        clip = n >= 16 and lo[c] < hi[c] and near[c] / n >= 0.05
        rows.append([name, text(rms[c]), text(hi[c] - lo[c]), text(var[c]), "%.3f" % (crossings[c] / (n / rate)),
                     text(mean[c]), text(lo[c]) + " / " + text(hi[c]), "Unavailable",
                     "Flagged" if flat else "Not flagged", "Flagged" if clip else "Not flagged"])
    return rows


try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('num_threads')} threads)"
                        for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"numpy {np.__version__}, mne {mne.__version__}; peer kernels: {kernels}; best of {rounds} rounds each, "
      "from the page cache", file=sys.stderr)
summary = []
for path, report in pairs:
    ours = json.loads(report)
    peer(path)  # warms the page cache and the imports
    times = []
    for _ in range(rounds):
        t = time.perf_counter()
        peer(path)
        times.append(time.perf_counter() - t)
    best, theirs = min(ours["rounds"]), min(times)
    label = f"{ours['channels']} ch x {ours['seconds'] / 60:g} min at {ours['rate']} Hz ({ours['path']})"
    print(f"{label}: ours {best:.3f} s (rounds {', '.join('%.3f' % r for r in ours['rounds'])}), MNE+NumPy "
          f"{theirs:.3f} s; MNE+NumPy / ours {theirs / best:.1f}x; main thread: longest piece "
          f"{ours['mainLongest'] * 1e3:.2f} ms (recompute call {ours['recomputeCall'] * 1e3:.2f} ms, result "
          f"delivery {ours['resultDelivery'] * 1e3:.2f} ms, table and figures {ours['publish'] * 1e3:.2f} ms); "
          f"both charts rastered at 700 pt x2 {ours['chartsRaster'] * 1e3:.1f} ms", file=sys.stderr)
    summary.append(f"{ours['channels']}ch/{ours['seconds'] / 60:g}min {ours['path']} {theirs / best:.1f}x, "
                   f"stall {ours['mainLongest'] * 1e3:.1f} ms")
print("timedomain-page: MNE+NumPy / ours: " + "; ".join(summary))
PY2
}

compare_psd_page() {
    need_program bench_psd_page
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-3}
    ((rounds < 3)) && rounds=3
    local file=$data/psd-19ch-1800s-256hz.edf
    local report
    report=$("$build/bin/bench_psd_page" "$file" 19 1800 256 "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE MPLBACKEND=Agg "$python" - "$rounds" "$file" "$report" <<'PY3'
import json
import sys
import time

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import mne
import numpy as np

rounds, path, ours = int(sys.argv[1]), sys.argv[2], json.loads(sys.argv[3])


def peer():
    """MNE reads the file into memory and computes the Welch PSD with the page's segments."""
    raw = mne.io.read_raw_edf(path, preload=True, verbose="error")
    spectrum = raw.compute_psd(method="welch", n_fft=512, n_per_seg=512, n_overlap=256, window="hann",
                               fmin=0, fmax=np.inf, verbose="error")
    return spectrum.get_data()


try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('num_threads')} threads)"
                        for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
peer()  # the page cache and the imports
times = []
for _ in range(rounds):
    t = time.perf_counter()
    peer()
    times.append(time.perf_counter() - t)

# The same 8 curves of 4097 bins, log10, over 0 ... 80 Hz, on a 1200 x 240 px figure.
f = np.arange(4097) * (128.0 / 4096)
fig = plt.figure(figsize=(12, 2.4), dpi=100)
ax = fig.add_axes([38 / 1200, 20 / 240, 1 - 48 / 1200, 1 - 28 / 240])
for c in range(8):
    p = 50.0 / (1 + f) + 20 * np.exp(-(f - 10 - c * 0.2) ** 2) + 0.3 * (1 + np.sin(np.arange(4097) * 0.7 + c))
    keep = f <= 80
    ax.plot(f[keep], np.log10(p[keep]), linewidth=1.8)
    ax.axvline(10 + c * 0.2, alpha=0.4, linewidth=1)
ax.set_xlim(0, 80)
draws = []
for _ in range(30):
    t = time.perf_counter()
    fig.canvas.draw()
    draws.append(time.perf_counter() - t)
draws.sort()
agg = draws[len(draws) // 2]

best, theirs = min(ours["rounds"]), min(times)
print(f"numpy {np.__version__}, mne {mne.__version__}, matplotlib {matplotlib.__version__}; peer kernels: "
      f"{kernels}; best of {rounds} rounds each, from the page cache", file=sys.stderr)
print(f"page 19 ch x 30 min at 256 Hz ({ours['path']}): ours {best:.3f} s (rounds "
      f"{', '.join('%.3f' % r for r in ours['rounds'])}), MNE {theirs:.3f} s; MNE / ours {theirs / best:.1f}x; "
      f"main thread: longest piece {ours['mainLongest'] * 1e3:.2f} ms (tables and figures "
      f"{ours['publish'] * 1e3:.2f} ms)", file=sys.stderr)
print(f"plot repaint 8 x 4097 bins at 1200 x 240: ours {ours['repaintMedian'] * 1e3:.2f} ms median "
      f"({ours['repaintBest'] * 1e3:.2f} best), matplotlib Agg {agg * 1e3:.2f} ms median; Agg / ours "
      f"{agg / ours['repaintMedian']:.1f}x; a quarter 60 Hz frame is 4.17 ms", file=sys.stderr)
print(f"psd-page: MNE / ours {theirs / best:.1f}x ({ours['path']}); repaint {ours['repaintMedian'] * 1e3:.2f} ms, "
      f"Agg / ours {agg / ours['repaintMedian']:.1f}x")
PY3
}

compare_channel_group_page() {
    need_program bench_channel_group_page
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-3}
    ((rounds < 3)) && rounds=3
    local file=$data/channel-group-64ch-900s-512hz.edf
    local report
    report=$("$build/bin/bench_channel_group_page" "$file" 64 900 512 4 3 "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$rounds" "$file" "$report" <<'PY3'
import json
import sys
import time

import mne
import numpy as np

rounds, path, ours = int(sys.argv[1]), sys.argv[2], json.loads(sys.argv[3])
BANDS = [("infraslow", 0.016, 0.1), ("delta", 0.5, 4), ("theta", 4, 8), ("alpha", 8, 13), ("beta", 13, 30),
         ("gamma", 30, 80)]
groups, windows, segment = ours["groups"], ours["windows"], ours["segment"]


def peer():
    """MNE reads the file into memory and computes each window's Welch PSD with the page's segments;
    NumPy sums each band and averages each group's channels."""
    raw = mne.io.read_raw_edf(path, preload=True, verbose="error")
    n = len(raw.ch_names)
    per = -(-n // groups)
    length = raw.n_times / raw.info["sfreq"] / windows
    means = {}
    for w in range(windows):
        spectrum = raw.compute_psd(method="welch", tmin=w * length, tmax=(w + 1) * length, n_fft=segment,
                                   n_per_seg=segment, n_overlap=segment // 2, window="hann", fmin=0, fmax=np.inf,
                                   verbose="error")
        psd, f = spectrum.get_data(return_freqs=True)
        df = f[1] - f[0]
        for name, lo, hi in BANDS:
            inside = (f >= lo) & (f < hi)
            power = psd[:, inside].sum(axis=1) * df * 1e12  # V^2 -> uV^2
            for g in range(groups):
                means[(f"Group {g + 1}", w, name)] = float(np.mean(power[g * per:(g + 1) * per]))
    return means


try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('num_threads')} threads)"
                        for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
peer()  # the page cache and the imports
times = []
for _ in range(rounds):
    t = time.perf_counter()
    theirs_means = peer()
    times.append(time.perf_counter() - t)

labels = sorted({m[1] for m in ours["means"]})
differences = []
for group, label, band, mean in ours["means"]:
    key = (group, labels.index(label), band)
    if band != "infraslow" and key in theirs_means and theirs_means[key] > 0:
        differences.append(abs(mean / theirs_means[key] - 1))
best, theirs = min(ours["rounds"]), min(times)
print(f"numpy {np.__version__}, mne {mne.__version__}; peer kernels: {kernels}; best of {rounds} rounds each, "
      f"from the page cache", file=sys.stderr)
print(f"page {ours['channels']} ch in {groups} groups, {windows} windows of {ours['seconds'] / windows / 60:g} min "
      f"at {ours['rate']} Hz, six bands ({ours['path']}, {ours['cells']} summary cells): ours {best:.3f} s (rounds "
      f"{', '.join('%.3f' % r for r in ours['rounds'])}), MNE+NumPy {theirs:.3f} s; MNE / ours {theirs / best:.1f}x; "
      f"main thread: longest piece {ours['mainLongest'] * 1e3:.2f} ms (summary cells {ours['publish'] * 1e3:.2f} ms); "
      f"group means vs the peer's: median relative difference {np.median(differences):.2e}", file=sys.stderr)
print(f"channel-group-page: MNE / ours {theirs / best:.1f}x ({ours['path']}); main thread "
      f"{ours['mainLongest'] * 1e3:.2f} ms")
PY3
}

compare_launch() {
    need_program bench_launch
    local program="$build/bin/bench_launch"
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/nevoscan-launch-XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
    mkdir -p "$work/empty"
    "$program" library "$work/library" 1000
    echo "== offscreen platform, software renderer"
    QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software launch_rounds "$program" "$work"
    if command -v xvfb-run >/dev/null 2>&1; then
        # One X server for all the rounds: its own start is not the application's.
        echo "== Xvfb (xcb platform), software renderer"
        QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software xvfb-run -a -s "-screen 0 1600x1000x24" \
            bash -c "$(declare -f launch_rounds); python=$python launch_rounds '$program' '$work'"
    fi
}

# The launch's rounds on the platform the environment names: launch_rounds PROGRAM WORK.
launch_rounds() {
    "$python" - "$1" "$2" "${NEVOSCAN_BENCH_ROUNDS:-7}" <<'PY'
import os
import shutil
import statistics
import subprocess
import sys
import time

program, work, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])


def run(*args):
    """Milliseconds from just before the process starts to each line it prints."""
    start = time.monotonic_ns()
    out = subprocess.run([program, *args], capture_output=True, text=True, check=True).stdout
    marks = {}
    for line in out.splitlines():
        name, ns = line.split()
        marks[name] = (int(ns) - start) / 1e6
    return marks


def median_of(args, key, fresh=None):
    times = []
    for _ in range(rounds):
        if fresh:
            # Each launch over its own copy, as the first launch over that Documents folder.
            target = os.path.join(work, "run")
            shutil.rmtree(target, ignore_errors=True)
            shutil.copytree(fresh, target)
            args = ("app", target)
        times.append(run(*args)[key])
    return statistics.median(times), min(times), max(times)


empty = os.path.join(work, "empty")
library = os.path.join(work, "library")
splash = median_of(("app", empty), "splash", fresh=empty)
first_empty = median_of(("app", empty), "frame", fresh=empty)
first_library = median_of(("app", library), "frame", fresh=library)
bare = median_of(("bare",), "frame")
for name, (med, lo, hi) in (("splash", splash), ("first frame (empty)", first_empty),
                            ("first frame (1,000)", first_library), ("bare Qt Quick", bare)):
    print(f"{name}: median {med:.0f} ms (min {lo:.0f}, max {hi:.0f}) over {rounds} runs", file=sys.stderr)
print(f"launch: splash {splash[0]:.0f} ms, first frame {first_empty[0]:.0f} ms (empty), "
      f"{first_library[0]:.0f} ms (1,000); bare Qt Quick {bare[0]:.0f} ms")
PY
}

compare_timeline_page() {
    need_program bench_timeline_page
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-3}
    ((rounds < 3)) && rounds=3
    local file=$data/timeline-19ch-28800s-256hz.edf
    local report
    report=$(/usr/bin/time -f "%M" -o "$data/timeline-ours.rss" "$build/bin/bench_timeline_page" "$file" 19 28800 256 "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$rounds" "$file" "$report" "$(cat "$data/timeline-ours.rss")" <<'PY3'
import json
import math
import resource
import sys
import time

import mne
import numpy as np
import scipy
import scipy.signal

rounds, path, ours, ours_rss = int(sys.argv[1]), sys.argv[2], json.loads(sys.argv[3]), int(sys.argv[4])
BANDS = [(0.016, 0.1), (0.5, 4), (4, 8), (8, 13), (13, 30), (30, 80)]


def segment_length(n, fs):
    """The page's balanced Welch segment: the power of two at or above 2 s (at least 64 samples)."""
    target = max(int(math.floor(2 * fs + 0.5)), 64)
    p = 1
    while p < target:
        p *= 2
    if p <= n:
        return p
    q = 1
    while q * 2 <= n:
        q *= 2
    return q


def peer():
    """MNE reads the whole file into memory; SciPy's Welch estimate of every bin, then its band powers."""
    raw = mne.io.read_raw_edf(path, preload=True, verbose="error")
    x = raw.get_data() * 1e6
    fs = raw.info["sfreq"]
    out = []
    for start, count in ours["bins"]:
        seg = segment_length(count, fs)
        f, p = scipy.signal.welch(x[:, start:start + count], fs=fs, window="hann", nperseg=seg,
                                  noverlap=seg // 2, axis=-1)
        df = f[1] - f[0]
        total = p.sum(axis=1) * df
        powers = [p[:, (f >= lo) & (f < hi)].sum(axis=1) * df for lo, hi in BANDS]
        out.append((powers, [q / total for q in powers], f[np.argmax(p, axis=1)]))
    return out


print(f"mne {mne.__version__}, scipy {scipy.__version__}; each side warmed up once, then best of {rounds} rounds "
      f"each, from the page cache", file=sys.stderr)
peer()  # the page cache and the imports, as ours has its warm-up round
times = []
for _ in range(rounds):
    t = time.perf_counter()
    peer()
    times.append(time.perf_counter() - t)
peer_rss = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
best, theirs = min(ours["rounds"]), min(times)
print(f"19 ch x 8 h at 256 Hz ({ours['path']}, {ours['binCount']} bins of {ours['segmentLength']}): ours {best:.2f} s "
      f"(rounds {', '.join('%.2f' % r for r in ours['rounds'])}), peak {ours_rss / 1024:.0f} MiB; MNE+SciPy "
      f"{theirs:.2f} s (rounds {', '.join('%.2f' % r for r in times)}), peak {peer_rss / 1024:.0f} MiB; "
      f"MNE+SciPy / ours {theirs / best:.1f}x; main thread: longest piece {ours['mainLongest'] * 1e3:.2f} ms "
      f"(recompute call {ours['recomputeCall'] * 1e3:.2f} ms, result delivery {ours['resultDelivery'] * 1e3:.2f} ms, "
      f"tables and figures {ours['publish'] * 1e3:.2f} ms); heat map and trend rastered at 700 pt x2 "
      f"{ours['chartsRaster'] * 1e3:.1f} ms", file=sys.stderr)
print(f"timeline-page: MNE+SciPy / ours: 19ch/8h {ours['path']} {theirs / best:.1f}x, "
      f"stall {ours['mainLongest'] * 1e3:.1f} ms")
PY3
}

compare_spectrogram_page() {
    need_program bench_spectrogram_page
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    ((rounds < 3)) && rounds=3
    local reports=()
    for seconds in 1800 3600; do
        local file=$data/spectrogram-8ch-${seconds}s-256hz.edf
        reports+=("$file" "$("$build/bin/bench_spectrogram_page" "$file" 8 "$seconds" 256 "$rounds")")
    done
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$rounds" "${reports[@]}" <<'PY2'
import io
import json
import sys
import time

import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
import mne
import numpy as np
import scipy
from scipy import signal

rounds = int(sys.argv[1])
pairs = list(zip(sys.argv[2::2], sys.argv[3::2]))


def peer(path, ours):
    """MNE reads the file; SciPy computes each channel's spectrogram with our segments and hop;
    matplotlib draws the eight heat maps with pcolormesh into one PNG of the same pixels."""
    t0 = time.perf_counter()
    raw = mne.io.read_raw_edf(path, preload=True, verbose="error")
    x = raw.get_data() * 1e6
    fs = raw.info["sfreq"]
    t1 = time.perf_counter()
    length, hop, nfft = ours["segment"], ours["hop"], ours["fftLength"]
    window = signal.windows.hann(length, sym=True)
    grids = []
    for row in x:
        if hop <= length:
            f, t, sxx = signal.spectrogram(row, fs=fs, window=window, nperseg=length, noverlap=length - hop,
                                           nfft=nfft, detrend="constant", scaling="density", mode="psd")
        else:
            starts = np.arange(0, len(row) - length + 1, hop)
            segments = np.stack([row[s:s + length] for s in starts])
            f, sxx = signal.periodogram(segments, fs=fs, window=window, nfft=nfft, detrend="constant",
                                        scaling="density", axis=-1)
            sxx = sxx.T
            t = (starts + length / 2) / fs
        keep = f <= 80 + 1e-9
        grids.append((t, f[keep], 10 * np.log10(np.maximum(sxx[keep], 1e-18))))
    t2 = time.perf_counter()
    fig, axes = plt.subplots(len(grids), 1, figsize=(9, 2.36 * len(grids)), dpi=100)
    for ax, (t, f, db) in zip(np.atleast_1d(axes), grids):
        ax.pcolormesh(t, f, db, shading="nearest", cmap="viridis")
    # The figure drawn into memory, as ours is (an RGBA buffer of its pixels); then the PNG file.
    fig.canvas.draw()
    pixels = np.asarray(fig.canvas.buffer_rgba())
    t3 = time.perf_counter()
    buffer = io.BytesIO()
    fig.savefig(buffer, format="png")
    plt.close(fig)
    t4 = time.perf_counter()
    assert pixels.shape[0] > 0
    return {"read": t1 - t0, "compute": t2 - t1, "figure": t3 - t2, "png": t4 - t3, "shape": grids[0][2].shape}


try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('num_threads')} threads)"
                        for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
import os  # noqa: E402
import statistics  # noqa: E402
print(f"numpy {np.__version__}, scipy {scipy.__version__}, matplotlib {matplotlib.__version__}, mne {mne.__version__}; "
      f"peer kernels: {kernels}; each side warmed up once, then medians of {rounds} rounds (ranges), from the page "
      f"cache, on {len(os.sched_getaffinity(0))} CPUs, load {os.getloadavg()[0]:.1f}", file=sys.stderr)


def spread(values, scale=1e3):
    return f"{statistics.median(values) * scale:.0f} ms ({min(values) * scale:.0f}-{max(values) * scale:.0f})"


summary = []
for path, report in pairs:
    ours = json.loads(report)
    shape = peer(path, ours)["shape"]  # warms the page cache and the imports
    runs = [peer(path, ours) for _ in range(rounds)]
    peer_compute = [r["read"] + r["compute"] for r in runs]
    peer_figure = [r["figure"] for r in runs]
    peer_png = [r["png"] for r in runs]
    compute, images = ours["computeRounds"], ours["imageRounds"]
    label = f"{ours['channels']} ch x {ours['seconds'] / 60:g} min at {ours['rate']} Hz ({ours['path']})"
    refusal = f"; the page: {ours['pageRefusal']}" if "pageRefusal" in ours else ""
    ratio = statistics.median(peer_compute) / statistics.median(compute)
    figures = statistics.median(peer_figure) / statistics.median(images)
    print(f"{label}: {ours['timeBins']} x {ours['frequencyBins']} cells per channel (SciPy's {shape[1]} x {shape[0]}); "
          f"compute: ours {spread(compute)} (read, spectra and the figures' values), peer MNE read + SciPy "
          f"{spread(peer_compute)}, peer / ours {ratio:.1f}x; the eight heat maps drawn into memory: ours "
          f"{spread(images)} (off the main thread), matplotlib pcolormesh on Agg {spread(peer_figure)}, "
          f"{figures:.1f}x; the peer's PNG file besides {spread(peer_png)}; whole rounds: ours {spread(ours['rounds'])}; "
          f"main thread's longest piece {ours['mainLongest'] * 1e3:.1f} ms{refusal}", file=sys.stderr)
    summary.append(f"8ch/{ours['seconds'] / 60:g}min compute {ratio:.1f}x, figure {figures:.1f}x")
print("spectrogram-page: peer / ours: " + "; ".join(summary))
PY2
}

compare_prepare_maps() {
    need_program bench_prepare_maps
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local report
    report=$("$build/bin/bench_prepare_maps" "$data/prepare-maps.bin" "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data/prepare-maps.bin" "$rounds" "$report" <<'PY4'
import json
import os
import statistics
import sys
import time

import numpy as np
import scipy
from scipy.signal import welch
from scipy.signal.windows import hann

path, rounds, ours = sys.argv[1], int(sys.argv[2]), json.loads(sys.argv[3])
with open(path, "rb") as f:
    channels, n = np.frombuffer(f.read(16), dtype="<i8")
    rate = float(np.frombuffer(f.read(8), dtype="<f8")[0])
    points = np.frombuffer(f.read(24 * channels), dtype="<f8").reshape(channels, 3)
    raw = np.frombuffer(f.read(8 * channels * n), dtype="<f8").reshape(channels, n)
    processed = np.frombuffer(f.read(8 * channels * n), dtype="<f8").reshape(channels, n)
LABELS = ["Fp1", "AF7", "AF3", "F1", "F3", "F5", "F7", "FT7", "FC5", "FC3", "FC1", "C1", "C3", "C5", "T7", "TP7",
          "CP5", "CP3", "CP1", "P1", "P3", "P5", "P7", "P9", "PO7", "PO3", "O1", "Iz", "Oz", "POz", "Pz", "CPz",
          "Fpz", "Fp2", "AF8", "AF4", "AFz", "Fz", "F2", "F4", "F6", "F8", "FT8", "FC6", "FC4", "FC2", "FCz", "Cz",
          "C2", "C4", "C6", "T8", "TP8", "CP6", "CP4", "CP2", "P2", "P4", "P6", "P8", "P10", "PO8", "PO4", "O2"]
BANDS = [("infraslow", 0.016, 0.1), ("delta", 0.5, 4), ("theta", 4, 8), ("alpha", 8, 13), ("beta", 13, 30),
         ("gamma", 30, 80)]
# The points and bands our maps hold (a label the layout recognition skips has no point there).
bands = [b for b in BANDS if ours["maps"][b[0]]["raw"]]
used = [i for i, label in enumerate(LABELS) if label in ours["maps"][bands[0][0]]["raw"]]
nfft = 1 << int(np.ceil(np.log2(n)))
coefficients = np.array([0.0] + [(2 * k + 1) / (k ** 4 * (k + 1) ** 4 * 4 * np.pi) for k in range(1, 51)])


def kernel(cosines):
    return np.polynomial.legendre.legval(np.clip(cosines, -1, 1), coefficients)


def grid_points(size=120):
    centres = (np.arange(size) + 0.5) / size * 2 - 1
    x, y = np.meshgrid(centres, -centres)
    r = np.hypot(x, y)
    inside = r <= 1
    theta = r[inside] * np.pi / 2
    with np.errstate(invalid="ignore", divide="ignore"):
        scale = np.where(r[inside] > 0, np.sin(theta) / r[inside], 0)
    return np.stack([x[inside] * scale, y[inside] * scale, np.cos(theta)], axis=1)


def peer():
    t0 = time.perf_counter()
    window = hann(n, sym=True)
    f, p_raw = welch(raw, fs=rate, window=window, nperseg=n, noverlap=0, nfft=nfft, detrend="constant", axis=-1)
    _, p_processed = welch(processed, fs=rate, window=window, nperseg=n, noverlap=0, nfft=nfft,
                           detrend="constant", axis=-1)
    df = f[1] - f[0]
    powers = {}
    for name, lower, upper in bands:
        mask = (f >= lower) & ((f <= upper) if name == "gamma" else (f < upper))
        before = p_raw[:, mask].sum(axis=1) * df
        after = p_processed[:, mask].sum(axis=1) * df
        powers[name] = (before, after, after - before)
    t1 = time.perf_counter()
    electrodes = points[used]
    k = len(used)
    system = np.zeros((k + 1, k + 1))
    system[:k, :k] = kernel(electrodes @ electrodes.T)
    system[:k, k] = 1
    system[k, :k] = 1
    on_grid = kernel(grid_points() @ electrodes.T)
    images = []
    for name, _, _ in bands:
        for values in powers[name]:
            solution = np.linalg.solve(system, np.concatenate([values[used], [0.0]]))
            images.append(on_grid @ solution[:k] + solution[k])
    t2 = time.perf_counter()
    return (t1 - t0) * 1000, (t2 - t1) * 1000, (t2 - t0) * 1000, powers, len(images)


load_before = os.getloadavg()
runs = [peer() for _ in range(rounds)]
load_after = os.getloadavg()
spectra, splines, total = (statistics.median(r[i] for r in runs) for i in range(3))
powers, heads = runs[-1][3], runs[-1][4]
worst = 0.0
for name, _, _ in bands:
    for side, values in (("raw", powers[name][0]), ("processed", powers[name][1])):
        for i in used:
            theirs, mine = values[i], ours["maps"][name][side][LABELS[i]]
            worst = max(worst, abs(theirs - mine) / max(abs(theirs), 1e-300))
try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('architecture')}, "
                        f"{i.get('num_threads')} threads)" for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"numpy {np.__version__}, scipy {scipy.__version__}; peer kernels: {kernels}", file=sys.stderr)
print(f"{channels} channels x {n / rate:g} s at {rate:g} Hz; {len(used)} electrodes on the head, {len(bands)} bands "
      f"with values; heads: ours {ours['heads']}, peer {heads}; medians of {rounds} rounds; "
      f"band powers agree to {worst:.1e} (relative); load {load_before[0]:.2f} -> {load_after[0]:.2f} "
      f"on {len(os.sched_getaffinity(0))} CPUs", file=sys.stderr)
print(f"ours: pairs {ours['pairsMs']:.1f} ms, heads {ours['headsMs']:.1f} ms; main thread: the source handed "
      f"over (both trace sets copied) {ours['handOverMs']:.2f} ms, the result taken in {ours['deliveryMs']:.2f} ms; peer: welch and band sums {spectra:.1f} ms, splines {splines:.1f} ms",
      file=sys.stderr)
print("prepare-maps: ours %.1f ms, SciPy welch + NumPy spline %.1f ms, ratio %.2fx; main thread at most %.2f ms "
      "(%.2f frames at 60 Hz)" % (ours["totalMs"], total, total / ours["totalMs"], ours["mainLongestMs"],
                                  ours["mainLongestMs"] / (1000 / 60)), flush=True)
PY4
}

compare_runcheck() {
    need_program bench_runcheck
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local report
    report=$("$build/bin/bench_runcheck" "$data/runcheck.json" "$rounds")
    local sums=()
    for _ in $(seq "$rounds"); do
        local start end
        start=$(date +%s.%N)
        sha256sum "$data/runcheck.json" >/dev/null
        end=$(date +%s.%N)
        sums+=("$(echo "$end - $start" | bc -l)")
    done
    local sum
    sum=$(printf '%s\n' "${sums[@]}" | sort -g | sed -n "$(( (rounds + 1) / 2 ))p")
    "$python" - "$data/runcheck.json" "$rounds" "$report" "$sum" <<'PY5'
import hashlib
import json
import statistics
import sys
import time

path, rounds, ours, sha256sum = sys.argv[1], int(sys.argv[2]), json.loads(sys.argv[3]), float(sys.argv[4])
with open(path, "rb") as f:
    document = json.loads(f.read())
times = []
for _ in range(rounds):
    start = time.perf_counter()
    hashlib.sha256(json.dumps(document, sort_keys=True, separators=(",", ":")).encode("utf-8")).hexdigest()
    times.append(time.perf_counter() - start)
python = statistics.median(times)
print(f"{ours['bytes'] / 1e6:.1f} MB sealed, medians of {rounds} rounds; ours verified: {ours['verified']}",
      file=sys.stderr)
print("runcheck: ours %.3f s (hash %.3f s), Python %.3f s, sha256sum %.3f s; %.1fx Python, hashing %.2fx sha256sum"
      % (ours["checkS"], ours["hashS"], python, sha256sum, python / ours["checkS"], ours["hashS"] / sha256sum),
      flush=True)
PY5
}

compare_electrode_colour() {
    need_program bench_electrode_colour
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-7}
    local report
    report=$("$build/bin/bench_electrode_colour" "$data/electrode-colour.bin" "$rounds")
    env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE "$python" - "$data/electrode-colour.bin" "$rounds" "$report" <<'PY5'
import json
import os
import statistics
import sys
import time

import numpy as np

path, rounds, ours = sys.argv[1], int(sys.argv[2]), json.loads(sys.argv[3])
with open(path, "rb") as f:
    channels, n = np.frombuffer(f.read(16), dtype="<i8")
    rate = float(np.frombuffer(f.read(8), dtype="<f8")[0])
    x = np.frombuffer(f.read(8 * channels * n), dtype="<f8").reshape(channels, n)
labels = [f"E{c + 1}" for c in range(channels)]
nfft = 1 << int(np.ceil(np.log2(n)))
window = np.hanning(n)
scale = 1 / (rate * np.sum(window ** 2))
f = np.arange(nfft // 2 + 1) * rate / nfft


def periodograms():
    centred = x - x.mean(axis=1, keepdims=True)
    p = np.abs(np.fft.rfft(centred * window, nfft, axis=1)) ** 2 * scale
    p[:, 1:-1] *= 2
    return p


def alpha():
    p = periodograms()
    return p[:, (f >= 8) & (f < 13)].sum(axis=1) * (f[1] - f[0])


def amplitude():
    return np.sqrt(np.mean((x - x.mean(axis=1, keepdims=True)) ** 2, axis=1))


def line_noise():
    p = periodograms()
    best = np.full(channels, -np.inf)
    for mains in (50, 60):
        near = np.abs(f - mains)
        peak = p[:, near <= 1].max(axis=1)
        sides = np.sort(p[:, (near > 2) & (near <= 6)], axis=1)
        best = np.maximum(best, peak / sides[:, sides.shape[1] // 2])
    return best


def timed(function):
    t0 = time.perf_counter()
    values = function()
    return (time.perf_counter() - t0) * 1000, values


load_before = os.getloadavg()
runs = [[timed(fn) for fn in (alpha, amplitude, line_noise)] for _ in range(rounds)]
load_after = os.getloadavg()
names = ("alpha", "amplitude", "lineNoise")
peer = {name: statistics.median(r[k][0] for r in runs) for k, name in enumerate(names)}
peer_total = statistics.median(sum(m[0] for m in r) for r in runs)
worst = 0.0
for k, name in enumerate(names):
    theirs = runs[-1][k][1]
    for c, label in enumerate(labels):
        worst = max(worst, abs(ours[name][label] - theirs[c]) / abs(theirs[c]))
try:
    from threadpoolctl import threadpool_info
    kernels = ", ".join(f"{i.get('internal_api')} {i.get('version')} ({i.get('architecture')}, "
                        f"{i.get('num_threads')} threads)" for i in threadpool_info()) or "none loaded"
except ImportError:
    kernels = "threadpoolctl not installed"
print(f"numpy {np.__version__}; peer kernels: {kernels}", file=sys.stderr)
print(f"{channels} channels x {n / rate:g} s at {rate:g} Hz; medians of {rounds} rounds; values agree to "
      f"{worst:.1e} (relative); load {load_before[0]:.2f} -> {load_after[0]:.2f} on "
      f"{len(os.sched_getaffinity(0))} CPUs", file=sys.stderr)
for name in names:
    print(f"  {name}: ours {ours[name + 'Ms']:.1f} ms, NumPy {peer[name]:.1f} ms, "
          f"ratio {peer[name] / ours[name + 'Ms']:.2f}x", file=sys.stderr)
print("electrode-colour: ours %.1f ms, NumPy rfft %.1f ms, ratio %.2fx; %.2f frames at 60 Hz off the main thread"
      % (ours["totalMs"], peer_total, peer_total / ours["totalMs"], ours["totalMs"] / (1000 / 60)), flush=True)
PY5
}

compare_batch_plan() {
    need_program bench_batch_plan
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-9}
    local report
    report=$("$build/bin/bench_batch_plan" "$data/batch-plan.json" "$rounds")
    "$python" - "$data/batch-plan.json" "$rounds" "$report" "$root/tests/tools" <<'PY5'
import json
import statistics
import sys
import time

path, rounds, ours, tools = sys.argv[1], int(sys.argv[2]), json.loads(sys.argv[3]), sys.argv[4]
sys.path.insert(0, tools)
import batch_plan_reference as reference

with open(path, encoding="utf-8") as f:
    recordings = json.load(f)
plan_times, check_times = [], []
for _ in range(rounds):
    start = time.perf_counter()
    windows = reference.plan(recordings, 30.0, 50.0)
    plan_times.append(time.perf_counter() - start)
    start = time.perf_counter()
    ready, warning, blocked, issues = reference.preflight(recordings, windows)
    check_times.append(time.perf_counter() - start)
skipped = sum(1 for w in windows if w["status"] == "skipped")
theirs = (len(windows), skipped, ready, warning, blocked)
mine = (ours["windows"], ours["skipped"], ours["ready"], ours["warning"], ours["blocked"])
if theirs != mine:
    print(f"batch-plan: counts differ: ours {mine}, Python {theirs}", file=sys.stderr)
    sys.exit(1)
frame = 1 / 60
our_plan, our_check = statistics.median(ours["plan"]), statistics.median(ours["preflight"])
py_plan, py_check = statistics.median(plan_times), statistics.median(check_times)
print(f"batch-plan: {mine[0]} windows, {skipped} skipped; plan ours {our_plan * 1e3:.1f} ms "
      f"(best {min(ours['plan']) * 1e3:.1f}, worst {max(ours['plan']) * 1e3:.1f}), Python {py_plan * 1e3:.1f} ms; "
      f"check ours {our_check * 1e3:.1f} ms (worst {max(ours['preflight']) * 1e3:.1f}), Python {py_check * 1e3:.1f} ms",
      file=sys.stderr)
print(f"batch-plan: Python / ours {(py_plan + py_check) / (our_plan + our_check):.1f}x "
      f"(plan {py_plan / our_plan:.1f}x, check {py_check / our_check:.1f}x); plan {our_plan / frame:.2f} frames "
      f"(target 2), check {our_check / frame:.2f} frames (target 3); the page's copy on the main thread "
      f"{statistics.median(ours['snapshot']) * 1e3:.2f} ms")
PY5
}

compare_ica_rows() {
    need_program bench_ica_rows
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-21}
    # The rows are too long for an argument: the report goes through a file.
    "$build/bin/bench_ica_rows" "$data/ica-rows.bin" "$rounds" >"$data/ica-rows.json"
    "$python" - "$data/ica-rows.bin" "$rounds" "$data/ica-rows.json" <<'PY5'
import json
import os
import statistics
import sys
import time

import numpy as np

path, rounds = sys.argv[1], int(sys.argv[2])
with open(sys.argv[3]) as f:
    ours = [json.loads(line) for line in f]
raw = open(path, "rb").read()
at = 0


def take(dtype, count):
    global at
    values = np.frombuffer(raw, dtype=dtype, count=count, offset=at)
    at += values.nbytes
    return values


try:
    config = np.show_config(mode="dicts")["Build Dependencies"]["blas"]
    blas = f"{config.get('name')} {config.get('version', '')}".strip()
except Exception:  # noqa: BLE001 - older NumPy prints instead
    blas = "BLAS unknown"
summary = []
for case in ours:
    c, length, m, n = take("<i8", 4).tolist()
    ticked = take("<i8", n).tolist()
    a = take("<f8", c * m).reshape(c, m)
    w = take("<f8", m * c).reshape(m, c)
    x = take("<f4", c * length).reshape(c, length).astype(np.float64)

    def whole():
        weights = (a[:, ticked] ** 2).sum(axis=1)
        rows = np.argsort(-weights, kind="stable")[:4]
        p = np.eye(c) - a[:, ticked] @ w[ticked, :]
        return rows, p[rows] @ x

    rows, _ = whole()
    p = np.eye(c) - a[:, ticked] @ w[ticked, :]
    product_times, whole_times = [], []
    for _ in range(rounds):
        t = time.perf_counter()
        reference = p[rows] @ x
        product_times.append(time.perf_counter() - t)
        t = time.perf_counter()
        whole()
        whole_times.append(time.perf_counter() - t)
    product, full = statistics.median(product_times) * 1e3, statistics.median(whole_times) * 1e3
    scale = (np.eye(c) + np.abs(a[:, ticked]) @ np.abs(w[ticked, :]))[rows] @ np.abs(x)
    error = (np.abs(np.asarray(case["after"]) - reference) / scale.max(axis=1, keepdims=True)).max()
    assert case["rows"] == rows.tolist(), (case["rows"], rows.tolist())
    print(f"C = {c}, L = {length}, ticked {ticked}: ours {case['medianMs']:.3f} ms (best {case['bestMs']:.3f}); "
          f"NumPy P[rows] @ X {product:.3f} ms, with the weights, sort and P {full:.3f} ms; "
          f"rows agree to {error:.1e} (relative); {case['medianMs'] / (1000 / 60):.2f} frames at 60 Hz",
          file=sys.stderr)
    summary.append(f"{c}x{length} ours {case['medianMs']:.3f} ms, NumPy {product:.3f} ms "
                   f"({product / case['medianMs']:.2f}x)")
print(f"numpy {np.__version__} on {blas}, {os.environ.get('OPENBLAS_NUM_THREADS', 'default')} BLAS threads; "
      f"medians of {rounds} rounds", file=sys.stderr)
print("ica-rows: " + "; ".join(summary))
PY5
}

compare_guide_search() {
    need_program bench_guide_search
    need_program nevoscan-probe
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local queries=("the" "band power" "ica" "export" "handoff" "filter" "notch" "channel" "recording" "psd"
        "window" "saved run" "preprocess" "montage" "annotation" "electrode" "batch" "mne" "eeglab" "python"
        "spectrogram" "overview" "bad channels" "reference" "units" "command f" "escape" "tab" "viewer"
        "research" "library" "import" "csv" "bdf" "gaps" "anonymise" "figure" "slope" "infraslow" "settings")
    "$build/bin/bench_guide_search" "$rounds" "${queries[@]}" >"$data/guide-search.json"
    "$build/bin/nevoscan-probe" guide-manifest --texts >"$data/guide-entries.json"
    "$python" - "$data/guide-search.json" "$data/guide-entries.json" "$rounds" "${NEVOSCAN_BENCH_PY_QUERIES:-8}" \
        "$root/tests/tools" "${queries[@]}" <<'PY5'
import json
import statistics
import sys
import time

ours_path, entries_path, rounds, py_queries, tools = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
queries = sys.argv[6:]
sys.path.insert(0, tools)
import guide_search_reference as reference

with open(ours_path) as f:
    ours = json.load(f)
with open(entries_path) as f:
    manifest = json.load(f)
entries, catalogue = manifest["lists"], manifest["catalogue"]
times = {p["query"]: p["ms"] for p in ours["prefixes"]}
hits = {p["query"]: p["hits"] for p in ours["prefixes"]}
python_times, our_times = [], []
for query in queries[:py_queries]:
    for length in range(1, len(query) + 1):
        prefix = query[:length]
        measured = []
        for _ in range(max(1, rounds // 2)):
            start = time.perf_counter()
            found = reference.search(entries, catalogue, prefix)
            measured.append((time.perf_counter() - start) * 1e3)
        if len(found) != hits[prefix]:
            print(f"guide-search: {prefix!r}: ours {hits[prefix]} hits, Python {len(found)}", file=sys.stderr)
            sys.exit(1)
        python_times.append(statistics.median(measured))
        our_times.append(times[prefix])
all_ours = [p["ms"] for p in ours["prefixes"]]
worst = max(ours["prefixes"], key=lambda p: p["ms"])
build = statistics.median(ours["buildMs"])
print(f"guide-search: {len(all_ours)} prefixes of {len(queries)} queries over {ours['entries']} entries; worst "
      f"{worst['query']!r} ({worst['hits']} hits); the first build {min(ours['buildMs']):.1f} to "
      f"{max(ours['buildMs']):.1f} ms; Python over {len(python_times)} prefixes: median "
      f"{statistics.median(python_times):.1f} ms against ours {statistics.median(our_times):.2f} ms "
      f"({statistics.median(python_times) / statistics.median(our_times):.0f}x)", file=sys.stderr)
print(f"guide-search: ours median {statistics.median(all_ours):.2f} ms, worst {worst['ms']:.2f} ms, build "
      f"{build:.1f} ms; Python median {statistics.median(python_times):.1f} ms")
PY5
}

compare_compact_guide() {
    need_program bench_compact_guide_search
    need_program nevoscan-probe
    local data=$build/bench-data
    mkdir -p "$data"
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local queries=("mark bad channels" "export segment range" "tap the step")
    "$build/bin/bench_compact_guide_search" "$rounds" "${queries[@]}" >"$data/compact-guide-search.json"
    "$build/bin/nevoscan-probe" compact-guide-catalogue >"$data/compact-guide-catalogue.json"
    "$python" - "$data/compact-guide-search.json" "$data/compact-guide-catalogue.json" "$rounds" \
        "$root/tests/tools" <<'PY5'
import json
import os
import statistics
import sys
import time

ours_path, catalogue_path, rounds, tools = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
sys.path.insert(0, tools)
import compact_guide_search_reference as reference

with open(ours_path) as f:
    ours = json.load(f)
with open(catalogue_path) as f:
    catalogue = json.load(f)
python_times, our_times = [], []
for prefix in ours["prefixes"]:
    measured = []
    for _ in range(rounds):
        start = time.perf_counter()
        rows, total = reference.search(catalogue, prefix["query"])
        measured.append((time.perf_counter() - start) * 1e3)
    theirs = [{"id": f"{mode}:{title}", "snippet": snippet, "isNew": new} for mode, title, snippet, new in rows]
    if total != prefix["total"] or theirs != prefix["rows"]:
        print(f"compact-guide: {prefix['query']!r}: ours {prefix['total']} hits, Python {total}", file=sys.stderr)
        for a, b in zip(prefix["rows"], theirs):
            if a != b:
                print(f"  ours {a}\n  Python {b}", file=sys.stderr)
                break
        sys.exit(1)
    python_times.append(statistics.median(measured))
    our_times.append(prefix["ms"])
worst = max(ours["prefixes"], key=lambda p: p["ms"])
ratio = statistics.median(python_times) / statistics.median(our_times)
print(f"compact-guide: {len(our_times)} keystrokes over {len(catalogue['entries'])} entries "
      f"({ours['keys']} keys), load {os.getloadavg()[0]:.1f}; rows and totals agree; first search "
      f"(catalogue built) {ours['buildMs']:.1f} ms", file=sys.stderr)
print(f"compact-guide: ours median {statistics.median(our_times):.2f} ms [{min(our_times):.2f}-{max(our_times):.2f}], "
      f"worst {worst['query']!r} ({worst['total']} hits); Python median {statistics.median(python_times):.1f} ms "
      f"[{min(python_times):.1f}-{max(python_times):.1f}]; {ratio:.1f}x; "
      f"{'every keystroke within 10 ms' if max(our_times) <= 10 else 'over 10 ms: ' + str(sum(t > 10 for t in our_times))}")
PY5
}

compare_handoff() {
    need_program bench_handoff
    local data=$build/bench-data
    mkdir -p "$data"
    local steps=()
    [[ "${HANDOFF_STEPS:-}" == 1 ]] && steps=(--steps)
    local rate json summary=()
    for rate in ${HANDOFF_RATES:-256 512}; do
        json=$("$build/bin/bench_handoff" "$data/handoff-64ch-${rate}hz.edf" "$rate" 10 150 600 \
            --rounds "${NEVOSCAN_BENCH_ROUNDS:-5}" "${steps[@]}")
        summary+=("$("$python" - "$json" <<'PY'
import json
import os
import statistics
import sys

report = json.loads(sys.argv[1])
print(f"handoff: {report['channels']} channels at {report['rate']} Hz on {len(os.sched_getaffinity(0))} CPUs, "
      f"load {os.getloadavg()[0]:.1f}; medians of {len(report['windows'][0]['handoff'])} alternating rounds "
      f"(ranges)", file=sys.stderr)
summary = []
for w in report["windows"]:
    h, c = w["handoff"], w["csv"]
    ratios = [a / b for a, b in zip(h, c)]
    mh, mc = statistics.median(h), statistics.median(c)
    print(f"{w['seconds']:.0f} s: handoff {mh:.3f} s ({min(h):.3f}-{max(h):.3f}), Signal CSV {mc:.3f} s "
          f"({min(c):.3f}-{max(c):.3f}); handoff / CSV {statistics.median(ratios):.2f}x "
          f"({min(ratios):.2f}-{max(ratios):.2f})", file=sys.stderr)
    if "steps" in w:
        print("  parts alone: " + ", ".join(f"{k} {v:.3f} s" for k, v in w["steps"].items()), file=sys.stderr)
    summary.append(f"{w['seconds']:.0f} s {statistics.median(ratios):.2f}x")
print(f"{report['rate']} Hz: " + ", ".join(summary))
PY
)")
    done
    local joined
    joined=$(printf '%s; ' "${summary[@]}")
    echo "handoff / Signal CSV: ${joined%; }"
}

compare_compact_handoff() {
    need_program bench_compact_handoff
    local data=$build/bench-data/compact-handoff
    local rounds=${NEVOSCAN_BENCH_ROUNDS:-5}
    local report=$build/bench-data/compact-handoff-report.json
    mkdir -p "$(dirname "$data")"
    "$build/bin/bench_compact_handoff" "$data" "${HANDOFF_MB:-500}" "$rounds" >"$report"
    local folder sums=()
    folder=$("$python" -c 'import json,sys; print(json.load(open(sys.argv[1]))["folder"])' "$report")
    for _ in $(seq "$rounds"); do
        local start end
        start=$(date +%s.%N)
        (cd "$folder" && sha256sum --quiet -c "$data/SHA256SUMS")
        end=$(date +%s.%N)
        sums+=("$(echo "$end - $start" | bc -l)")
    done
    "$python" - "$report" "${sums[@]}" <<'PY'
import json
import os
import statistics
import sys

report = json.load(open(sys.argv[1]))
sums = [float(v) for v in sys.argv[2:]]
ours = report["verifyS"]
mo, ms = statistics.median(ours), statistics.median(sums)
print(f"compact-handoff: {report['bytes'] / 1e6:.0f} MB in {report['files']} files, verified {report['verified']}, "
      f"{len(os.sched_getaffinity(0))} CPUs, load {os.getloadavg()[0]:.1f}; medians of {len(ours)} rounds (ranges)")
print(f"check: ours {mo:.3f} s ({min(ours):.3f}-{max(ours):.3f}), sha256sum -c {ms:.3f} s "
      f"({min(sums):.3f}-{max(sums):.3f}); sha256sum / ours {ms / mo:.2f}x (goal at least 0.9x)")
f = report["filterMs"]
print(f"annotation filter over {report['annotations']} annotations: {statistics.median(f):.2f} ms a keystroke "
      f"({min(f):.2f}-{max(f):.2f}; a 60 Hz frame is 16.7 ms)")
PY
    rm -rf "$data"
}

# A workspace of saved spectra: the store's save, load and the model's launch over it, the saves
# of more runs as a page makes them, and (with the application built) the launch's first frame
# over it against an empty Documents folder.
compare_workspace_runs() {
    need_program bench_workspace_runs
    local program="$build/bin/bench_workspace_runs"
    local work
    work=$(mktemp -d "${TMPDIR:-/tmp}/nevoscan-workspace-runs-XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
    local runs=${WORKSPACE_RUNS:-20}
    local written loaded launched saved
    written=$("$program" write "$work/docs" "$runs")
    loaded=$("$program" load "$work/docs")
    launched=$("$program" launch "$work/docs")
    saved=$("$program" save "$work/docs" "${NEVOSCAN_BENCH_ROUNDS:-2}")
    local frames=""
    if [[ -x "$build/bin/bench_launch" ]]; then
        mkdir -p "$work/empty"
        # Back to the runs written first, so every launch reads the same document.
        "$program" write "$work/docs" "$runs" >/dev/null
        frames=$(QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$python" - "$build/bin/bench_launch" \
            "$work/docs" "$work/empty" "${NEVOSCAN_BENCH_ROUNDS:-3}" <<'PY'
import statistics
import subprocess
import sys
import time

program, docs, empty, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])


def frame(folder):
    start = time.monotonic_ns()
    out = subprocess.run([program, "app", folder], capture_output=True, text=True, check=True).stdout
    marks = dict(line.split() for line in out.splitlines())
    return (int(marks["frame"]) - start) / 1e6


print(f"{statistics.median(frame(docs) for _ in range(rounds)):.0f} "
      f"{statistics.median(frame(empty) for _ in range(rounds)):.0f}")
PY
)
    fi
    "$python" - "$written" "$loaded" "$launched" "$saved" "$frames" <<'PY'
import json
import statistics
import sys

written, loaded, launched, saved = (json.loads(a) for a in sys.argv[1:5])
frames = sys.argv[5].split()
mib = written["documentBytes"] / 2**20
print(f"workspace of {written['runs']} saved spectra (64 channels x {written['bins']} bins), {mib:.0f} MiB:")
print(f"  store save {written['storeSave']:.2f} s (peak {written['peakRssMiB']:.0f} MiB); "
      f"store load {loaded['storeLoad']:.2f} s (peak {loaded['peakRssMiB']:.0f} MiB); "
      f"model launch {launched['modelLaunch']:.2f} s (peak {launched['peakRssMiB']:.0f} MiB)")
print(f"  one more run saved: main thread at most {max(saved['mainLongest']) * 1000:.1f} ms, written after "
      f"{statistics.median(saved['untilWritten']):.2f} s (peak {saved['peakRssMiB']:.0f} MiB)")
if frames:
    print(f"  launch's first frame: {frames[0]} ms over the workspace, {frames[1]} ms over empty Documents")
PY
}

case "${1:-}" in
handoff) compare_handoff ;;
workspace-runs) compare_workspace_runs ;;
runcheck) compare_runcheck ;;
electrode-colour) compare_electrode_colour ;;
batch-plan) compare_batch_plan ;;
ica-rows) compare_ica_rows ;;
guide-search) compare_guide_search ;;
compact-guide) compare_compact_guide ;;
read) compare_read ;;
window) compare_window ;;
compact-preview) compare_compact_preview ;;
compact-handoff) compare_compact_handoff ;;
compact-figures) compare_compact_figures ;;
welch) compare_welch ;;
viewer) compare_viewer ;;
overview) compare_overview ;;
overview-panel) compare_overview_panel ;;
ica) compare_ica ;;
app) compare_app ;;
timedomain-page) compare_timedomain_page ;;
psd-page) compare_psd_page ;;
timeline-page) compare_timeline_page ;;
spectrogram-page) compare_spectrogram_page ;;
channel-group-page) compare_channel_group_page ;;
launch) compare_launch ;;
prepare-maps) compare_prepare_maps ;;
*)
    echo "usage: bench/compare.sh workspace-runs|compact-preview|compact-handoff|compact-figures|handoff|runcheck|read|window|welch|viewer|overview|overview-panel|ica|app|timedomain-page|psd-page|timeline-page|spectrogram-page|channel-group-page|launch|prepare-maps|electrode-colour|batch-plan|ica-rows|guide-search|compact-guide" >&2
    exit 64
    ;;
esac
