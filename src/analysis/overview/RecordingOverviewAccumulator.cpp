/*
 * Turns chunks of channel samples into a time-frequency power map and then into a finished
 * analysis record. The constructor sizes one zeroed sum for each channel, column and frequency
 * bin; accumulate is then called chunk by chunk and adds window spectra to those sums while
 * counting windows per column. makeAnalysis comes last: it divides sums by counts, averages
 * channels into summary rows, and derives decibel limits, gaps, warnings and parameters. Both
 * stages share the layout (row × columns + column) × bins + bin, and both spread work over the
 * shared FramePool so that no two tasks write the same element.
 */
#include "analysis/overview/RecordingOverviewAccumulator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/AnalysisStreaming.h"
#include "analysis/overview/RecordingOverviewSummary.h"
#include "analysis/overview/RecordingOverviewTexts.h"
#include "base/FramePool.h"
#include "base/Numbers.h"
#include "model/edf/RecordingTimeline.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/PSDUnitMetadata.h"
#include "model/trace/ScientificSignalError.h"

namespace nevo {

namespace {

// Clearing the lowest set bit leaves zero for a power of two: 8 & 7 is 0, while 6 & 5 is 4. The n
// > 0 test excludes zero, which would pass the bit test too.
bool isPowerOfTwo(std::int64_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

// Takes its arguments unchecked, since make has tested them, and builds the Hann window once for
// the object's whole life.
RecordingOverviewPeriodogram::RecordingOverviewPeriodogram(std::int64_t n, std::int64_t lowest,
                                                           std::int64_t highest, double rate)
    : n_(n), lowest_(lowest), highest_(highest), summer_(hannWindow(n), n, rate) {}

std::unique_ptr<RecordingOverviewPeriodogram> RecordingOverviewPeriodogram::make(std::int64_t windowSamples,
                                                                                 std::int64_t lowestBin,
                                                                                 std::int64_t highestBin,
                                                                                 double sampleRate) {
    // Bin n / 2 is the Nyquist bin, the last of a one-sided spectrum, so a 256-sample window
    // accepts bins 0 to 128. The sample rate is not tested here.
    if (windowSamples < 4 || !isPowerOfTwo(windowSamples) || lowestBin < 0 ||
        highestBin > windowSamples / 2 || highestBin < lowestBin)
        return nullptr;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<RecordingOverviewPeriodogram>(
        new RecordingOverviewPeriodogram(windowSamples, lowestBin, highestBin, sampleRate));
}

// Needs ascending input and a percent from 0 to 100, as neither is checked. For five values and
// percent 95, x is 3.8, so the result is a[3] plus 0.8 of the step to a[4].
std::optional<double> sortedPercentile(std::span<const float> a, double percent) {
    if (a.empty()) return std::nullopt;
    const double x = static_cast<double>(a.size() - 1) * percent / 100.0;
    const auto i = static_cast<std::size_t>(std::floor(x));
    // At percent 100, i is already the last index; the clamp keeps j inside the list and the
    // interpolated step becomes zero.
    const std::size_t j = std::min(i + 1, a.size() - 1);
    return static_cast<double>(a[i]) + (x - static_cast<double>(i)) * (static_cast<double>(a[j]) - a[i]);
}

namespace {

// sortedPercentile of `a` once sorted, found by selection; `a` is reordered.
std::optional<double> selectedPercentile(std::vector<float>& a, double percent) {
    // Must come before size() - 1, which would wrap round for an empty list.
    if (a.empty()) return std::nullopt;
    const double x = static_cast<double>(a.size() - 1) * percent / 100.0;
    const auto i = static_cast<std::size_t>(std::floor(x));
    const std::size_t j = std::min(i + 1, a.size() - 1);
    const auto at = a.begin() + static_cast<std::ptrdiff_t>(i);
    // After this, the element at i is the one a full sort would put there and everything behind it
    // is no smaller. The next rank is therefore the minimum of the tail, which saves sorting the
    // rest. When i is the last index the tail is empty, so low stands in for high.
    std::nth_element(a.begin(), at, a.end());
    const float low = *at;
    const float high = j == i ? low : *std::min_element(at + 1, a.end());
    return static_cast<double>(low) + (x - static_cast<double>(i)) * (static_cast<double>(high) - low);
}

}  // namespace

RecordingOverviewAccumulator::RecordingOverviewAccumulator(RecordingOverviewPlan plan,
                                                           const std::vector<SignalTrace>& traces)
    : plan_(std::move(plan)), traces_(tracesWithoutSamples(traces)) {
    // Reads plan_ rather than the parameter, which has been moved from by now.
    periodogram_ = RecordingOverviewPeriodogram::make(plan_.windowSamples, plan_.lowestBin, plan_.highestBin,
                                                      plan_.sampleRate);
    if (!periodogram_)
        throw ScientificSignalError::invalidGrid("no FFT for " + numbers::integer(plan_.windowSamples) +
                                                 "-sample windows");
    const auto columns = static_cast<std::size_t>(plan_.columnCount);
    // Channels vary slowest and bins fastest, so the bins of one channel and column are contiguous
    // and can be handed to the periodogram as one span.
    sums_.assign(traces_.size() * columns * static_cast<std::size_t>(plan_.binCount()), 0.0);
    windowCounts_.assign(columns, 0);
}

void RecordingOverviewAccumulator::accumulate(const std::vector<SignalTrace>& chunk,
                                              const RecordingOverviewPlan::Piece& piece,
                                              std::int64_t firstWindow, std::int64_t endWindow,
                                              std::int64_t chunkOffset, const CancellationToken& cancel) {
    // Limits the request to windows the piece has. An inverted or wholly outside range becomes
    // empty and adds nothing, rather than failing.
    firstWindow = std::max<std::int64_t>(firstWindow, 0);
    endWindow = std::min<std::int64_t>(endWindow, static_cast<std::int64_t>(piece.windowStarts.size()));
    if (endWindow < firstWindow) endWindow = firstWindow;
    // Holds one entry per requested window, so it is indexed by w - firstWindow and not by w.
    const std::vector<std::int64_t> columns = plan_.windowColumns(piece, firstWindow, endWindow);
    const auto n = plan_.windowSamples;
    const auto C = static_cast<std::size_t>(plan_.columnCount);
    const auto F = static_cast<std::size_t>(plan_.binCount());
    const std::size_t traceCount = std::min(chunk.size(), traces_.size());
    // Parts of the windows that start where the column changes: no column is summed by two tasks.
    FramePool& pool = FramePool::shared();
    const std::int64_t windows = endWindow - firstWindow;
    // Parts per trace, rounded up so that there are about two tasks per worker. With 8 workers, 3
    // traces give (16 + 2) / 3 = 6 parts and 18 tasks, while 20 traces give 1 part each.
    const std::int64_t wanted =
        traceCount == 0 ? 1
                        : std::max<std::int64_t>(1, (2 * static_cast<std::int64_t>(pool.workers()) +
                                                     static_cast<std::int64_t>(traceCount) - 1) /
                                                        static_cast<std::int64_t>(traceCount));
    std::vector<std::int64_t> bounds{firstWindow};
    for (std::int64_t part = 1; part < wanted; ++part) {
        // Starts from an even cut and slides forward to the next column change. With ten windows
        // in columns 0,0,0,0,1,1,1,1,2,2 and two parts, the cut at 5 moves to 8. Starting no
        // earlier than the previous bound keeps bounds ascending, and a cut that reaches the end
        // or repeats a bound is dropped, so there may be fewer parts than wanted.
        std::int64_t w = std::max(bounds.back(), firstWindow + windows * part / wanted);
        while (w > bounds.back() && w < endWindow &&
               columns[static_cast<std::size_t>(w - firstWindow)] ==
                   columns[static_cast<std::size_t>(w - 1 - firstWindow)])
            ++w;
        if (w > bounds.back() && w < endWindow) bounds.push_back(w);
    }
    bounds.push_back(endWindow);
    const std::size_t parts = bounds.size() - 1;
    // Sized before the tasks start, so no worker moves the vector while another uses its slot.
    // Periodograms made in earlier calls are kept.
    helperPeriodograms_.resize(pool.workers());
    const auto sumPart = [&](std::size_t task, unsigned worker) {
        if (cancel.isCancelled()) return;
        // Task numbers run through the parts of one trace before the next: with 6 parts, task 13
        // is trace 2, part 1.
        const std::size_t t = task / parts;
        const std::size_t part = task % parts;
        RecordingOverviewPeriodogram* periodogram = periodogram_.get();
        // A periodogram holds scratch buffers, so two threads must not share one. Worker 0 takes
        // the constructor's object; the others build their own from the same plan values that
        // already passed make's checks there.
        if (worker > 0) {
            auto& own = helperPeriodograms_[worker];
            if (!own)
                own = RecordingOverviewPeriodogram::make(plan_.windowSamples, plan_.lowestBin,
                                                         plan_.highestBin, plan_.sampleRate);
            periodogram = own.get();
        }
        const std::vector<double>& samples = chunk[t].samples;
        const auto available = static_cast<std::int64_t>(samples.size());
        for (std::int64_t w = bounds[part]; w < bounds[part + 1]; ++w) {
            // Window starts count from the piece's first sample, chunk samples from chunkOffset. A
            // window at 1000 in a chunk at offset 768 begins at sample 232 and, with n = 512,
            // needs 744 samples to be present.
            const std::int64_t offset = piece.windowStarts[static_cast<std::size_t>(w)] - chunkOffset;
            if (offset < 0 || offset + n > available) continue;
            const auto column = static_cast<std::size_t>(columns[static_cast<std::size_t>(w - firstWindow)]);
            periodogram->add(std::span<const double>(samples.data() + offset, static_cast<std::size_t>(n)),
                             std::span<double>(sums_.data() + (t * C + column) * F, F));
        }
    };
    // Small jobs, below 64 channel windows, run on the calling thread as worker 0. The tasks are
    // the same either way, so the sums do not depend on the route taken.
    if (traceCount * parts > 1 && windows * static_cast<std::int64_t>(traceCount) >= 64)
        pool.run(traceCount * parts, sumPart);
    else
        for (std::size_t task = 0; task < traceCount * parts; ++task) sumPart(task, 0);
    // Must stay ahead of the counts, because tasks that saw the cancellation returned without
    // adding their windows. By this point sums_ may already hold part of the chunk.
    cancel.throwIfCancelled();
    // Each window counts once for its column, not once per trace, because all channels share this
    // divisor.
    for (const std::int64_t c : columns) ++windowCounts_[static_cast<std::size_t>(c)];
    completedWindows_ += endWindow - firstWindow;
}

// Changes none of the accumulated state. Row order is fixed throughout: S summary rows first, then
// T channel rows, so channel t is row S + t in the grid, the limits, the flat flags and a.rows.
RecordingOverviewAnalysis RecordingOverviewAccumulator::makeAnalysis(
    const Recording& recording, const std::vector<SignalTrace>& selectedTraces,
    const std::optional<MontagePreset>& montage, const AnalysisDataSourceSnapshot& dataSource,
    const std::vector<std::string>& warnings, std::int64_t chunkCount) const {
    const std::size_t T = traces_.size();
    const auto C = static_cast<std::size_t>(plan_.columnCount);
    const auto F = static_cast<std::size_t>(plan_.binCount());

    std::vector<std::string> labels;
    for (const auto& t : traces_) labels.push_back(t.label);
    const RecordingOverviewSummarySpec::Result summary = RecordingOverviewSummarySpec::specs(labels);
    const std::size_t S = summary.specs.size();
    const std::size_t R = S + T;

    // Linear grid: channel cells are the column mean; summary cells the mean of their members'.
    RecordingOverviewFloatGrid grid;
    // Columns without windows keep these zeros; their window count of 0 is what tells them from
    // measured power.
    grid.values.assign(R * C * F, 0.0F);
    for (std::size_t c = 0; c < C; ++c) {
        const std::int64_t m = windowCounts_[c];
        if (m <= 0) continue;
        const auto md = static_cast<double>(m);
        for (std::size_t t = 0; t < T; ++t)
            for (std::size_t k = 0; k < F; ++k)
                grid.values[((S + t) * C + c) * F + k] = static_cast<float>(sums_[(t * C + c) * F + k] / md);
        for (std::size_t r = 0; r < S; ++r) {
            const auto& members = summary.specs[r].members;
            if (members.empty()) continue;
            // Averages linear power, before any decibel conversion, and works from the double sums
            // rather than the channel cells already rounded to float.
            for (std::size_t k = 0; k < F; ++k) {
                double total = 0;
                std::size_t used = 0;
                for (const std::int64_t j : members) {
                    if (j < 0 || static_cast<std::size_t>(j) >= T) continue;
                    total += sums_[(static_cast<std::size_t>(j) * C + c) * F + k] / md;
                    ++used;
                }
                if (used > 0)
                    grid.values[(r * C + c) * F + k] =
                        static_cast<float>(total / static_cast<double>(members.size()));
            }
        }
    }

    // Decibels of the filled cells, per row and shared; percentiles of the sorted lists, found by
    // selection (the same values as sorting gives), the rows side by side on the helper threads.
    std::vector<std::optional<double>> lower(R), upper(R);
    // Uses char because neighbouring elements are written from different threads;
    // std::vector<bool> packs them into shared words, which would be a data race.
    std::vector<char> flat(R, 0);
    std::size_t filled = 0;  // cells of a row: every bin of each column that holds windows
    for (std::size_t c = 0; c < C; ++c)
        if (windowCounts_[c] > 0) filled += F;
    std::vector<float> shared(R * filled);
    // Each task writes its own slice of shared and its own element of lower, upper and flat, so no
    // lock is needed.
    FramePool::shared().run(R, [&](std::size_t r, unsigned) {
        float* row = shared.data() + r * filled;
        std::size_t at = 0;
        for (std::size_t c = 0; c < C; ++c) {
            if (windowCounts_[c] <= 0) continue;
            for (std::size_t k = 0; k < F; ++k)
                row[at++] = static_cast<float>(recordingOverviewDecibels(grid.values[(r * C + c) * F + k]));
        }
        // A row is flat when even its strongest cell is at or below -180 dB. Without filled cells
        // there is no maximum to read, and the row stays unflagged with no limits.
        if (filled > 0 && *std::max_element(row, row + filled) <= -180.0F) flat[r] = 1;
        // Selection reorders its input, so it gets a copy. The second call can reuse the reordered
        // copy because a percentile does not depend on the order.
        std::vector<float> ordered(row, row + filled);
        lower[r] = selectedPercentile(ordered, 5);
        upper[r] = selectedPercentile(ordered, 95);
    });

    RecordingOverviewAnalysis a;
    // Pools the cells of summary and channel rows alike, giving one colour range common to them
    // all, and has to wait until every row has been filled in.
    a.sharedLowerDB = selectedPercentile(shared, 5);
    a.sharedUpperDB = selectedPercentile(shared, 95);
    shared = {};

    // Maps a channel's position in traces_ to the id of its group row. Summary rows of other kinds
    // are left out, and a channel listed in two groups gets the later one.
    std::map<std::int64_t, std::string> groupOf;
    for (const auto& rowSpec : summary.specs)
        if (rowSpec.kind == RecordingOverviewRowKind::group)
            for (const std::int64_t m : rowSpec.members) groupOf[m] = rowSpec.id;

    for (std::size_t r = 0; r < S; ++r) {
        const auto& rowSpec = summary.specs[r];
        RecordingOverviewRow row;
        row.id = rowSpec.id;
        row.label = rowSpec.label;
        row.kind = rowSpec.kind;
        std::vector<std::string> members;
        for (const std::int64_t m : rowSpec.members)
            if (m >= 0 && static_cast<std::size_t>(m) < T)
                members.push_back(traces_[static_cast<std::size_t>(m)].label);
        row.memberLabels = std::move(members);
        row.lowerDB = lower[r];
        row.upperDB = upper[r];
        a.rows.push_back(std::move(row));
    }
    for (std::size_t t = 0; t < T; ++t) {
        const SignalTrace& trace = traces_[t];
        RecordingOverviewRow row;
        // A derived channel keeps its own id; others are named by channelIndex, their number in
        // the trace record, not by their position t.
        row.id = trace.derivedChannelID ? *trace.derivedChannelID
                                        : "channel-" + numbers::integer(trace.channelIndex);
        row.label = trace.label;
        row.kind = RecordingOverviewRowKind::channel;
        row.channelIndex = trace.channelIndex;
        row.derivedChannelID = trace.derivedChannelID;
        if (const auto it = groupOf.find(static_cast<std::int64_t>(t)); it != groupOf.end())
            row.groupID = it->second;
        row.originalUnit = trace.originalUnit ? *trace.originalUnit : trace.unit;
        row.unitScaleToMicrovolts = trace.unitScaleToMicrovolts;
        row.lowerDB = lower[S + t];
        row.upperDB = upper[S + t];
        a.rows.push_back(std::move(row));
    }

    for (std::size_t c = 0; c < C; ++c) {
        const double start = plan_.startTime + plan_.columnSeconds * static_cast<double>(c);
        // The last column may be cut short: with 10-second columns over 95 seconds from 0, column
        // 9 runs from 90 to 95.
        const double end = std::min(plan_.startTime + plan_.duration,
                                    plan_.startTime + plan_.columnSeconds * static_cast<double>(c + 1));
        a.columns.push_back({start, end, windowCounts_[c]});
    }

    std::vector<RecordedSegment> segments =
        recording.recordedSegments.value_or(std::vector<RecordedSegment>{});
    // Without segments the recording counts as one unbroken stretch of its full duration.
    if (segments.empty()) segments.push_back({0, 0, 0, recording.durationSeconds});
    const double rangeStart = plan_.startTime;
    const double rangeEnd = plan_.startTime + plan_.duration;
    for (const auto& g : gaps(recordingGaps(segments), rangeStart, rangeEnd)) {
        // Trims each gap to the analysed range, measuring the length from the trimmed start. For a
        // range of 100 to 200, a gap at 90 lasting 30 seconds becomes 100 with length 20.
        const double s = std::max(rangeStart, g.startSeconds);
        const double d = std::min(rangeEnd, g.startSeconds + g.durationSeconds) - s;
        a.gaps.push_back({s, d});
    }

    double recorded = 0;
    for (const auto& p : plan_.pieces) recorded += static_cast<double>(p.sampleCount) / plan_.sampleRate;

    std::vector<std::string> flatLabels;
    // Relies on a.rows being in the same order as flat, so it has to follow both row loops.
    for (std::size_t r = 0; r < R; ++r)
        if (flat[r]) flatLabels.push_back(a.rows[r].label);
    std::vector<std::string> all = warnings;
    // Takes the trimmed gaps and the flat labels, so both must be complete before this call.
    for (auto& w :
         recordingOverviewWarnings(recording, plan_, a.gaps, static_cast<std::int64_t>(R), flatLabels))
        all.push_back(std::move(w));
    // Keeps the first of equal warnings, in order, so the caller's come before the generated ones.
    // The search looks in a.warnings, so strings already moved out of all do not matter.
    for (auto& w : all)
        if (std::find(a.warnings.begin(), a.warnings.end(), w) == a.warnings.end())
            a.warnings.push_back(std::move(w));

    RecordingOverviewParameters& p = a.parameters;
    p.recordingLabel = recording.anonymizedRecordingId;
    for (const auto& t : selectedTraces) p.selectedChannelLabels.push_back(t.label);
    p.analyzedChannelLabels = labels;
    p.leftOutChannels = recordingOverviewLeftOutChannels(recording);
    p.startTime = plan_.startTime;
    p.duration = plan_.duration;
    p.sampleRate = plan_.sampleRate;
    p.montageReferenceState = recordingOverviewReferenceText(recording, montage);
    p.filterDownsampleState = FilterSettings::defaults.provenanceDescription();
    p.dataSource = dataSource;
    if (!traces_.empty()) p.psdUnitMetadata = PSDUnitMetadata::fromTraces(traces_);
    p.requestedLowFrequencyHz = plan_.requestedLowFrequencyHz;
    p.requestedHighFrequencyHz = plan_.requestedHighFrequencyHz;
    p.windowSamples = plan_.windowSamples;
    p.hopSamples = plan_.hopSamples;
    // Equal to the window length, as windows are not zero-padded. The bin spacing follows from it:
    // 256 Hz with 1024 samples gives 0.25 Hz.
    p.fftLength = plan_.windowSamples;
    p.frequencyResolution = plan_.sampleRate / static_cast<double>(plan_.windowSamples);
    p.columnSeconds = plan_.columnSeconds;
    p.windowsPerFullColumn = plan_.windowsPerFullColumn;
    p.maximumColumns = plan_.maximumColumns;
    // Counts windows over all accumulate calls, once each however many channels there are.
    p.windowCount = completedWindows_;
    p.recordedSeconds = recorded;
    // Held at zero in case the summed pieces come to slightly more than the duration.
    p.noDataSeconds = std::max(0.0, plan_.duration - recorded);
    p.grouping = recordingOverviewGroupingWord(summary.kind);
    p.summaryRowsDefinition =
        recordingOverviewSummaryRowsDefinition(summary.kind, static_cast<std::int64_t>(T));
    p.chunkCount = chunkCount;

    a.recordingId = recording.id;
    a.anonymizedRecordingId = recording.anonymizedRecordingId;
    a.computedAt = Timestamp::now();
    a.frequencies = plan_.frequencies();
    // The grid is moved, not copied, so anything that reads its cells has to come earlier.
    a.power = std::move(grid);
    return a;
}

}  // namespace nevo
