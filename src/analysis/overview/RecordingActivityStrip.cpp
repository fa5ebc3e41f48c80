/*
 * Condenses a recording into a grid of activity levels, with channel groups as rows and time as
 * columns, and keeps finished grids in a cache shared under a mutex. compute reads at most one
 * second of signal per column, takes each channel's standard deviation, and stores the logarithm
 * of the row's median. Only after all columns are read can the cells be scaled to 0 ... 1, because
 * the scale comes from percentiles over the whole grid. Cells without a usable value stay NaN
 * throughout.
 */
#include "analysis/overview/RecordingActivityStrip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "base/Numbers.h"
#include "model/trace/VoltageUnits.h"
#include "signal/SignalDataReader.h"

namespace nevo {

namespace {

constexpr float kNoLevel = std::numeric_limits<float>::quiet_NaN();

// Interpolates linearly between neighbouring ranks; the input must be ascending and not empty.
// With 11 values and p = 0.05 the rank is 0.5, halfway between the two lowest.
double fractionPercentile(const std::vector<double>& sorted, double p) {
    const double x = static_cast<double>(sorted.size() - 1) * p;
    const auto i = static_cast<std::size_t>(std::floor(x));
    const std::size_t j = std::min(i + 1, sorted.size() - 1);
    const double f = x - static_cast<double>(i);
    return (1 - f) * sorted[i] + f * sorted[j];
}

// Non-finite samples are skipped in both passes, and fewer than two finite ones give no value. For
// 1, NaN, 3 the mean is 2 and the result is 1.
std::optional<double> populationDeviation(const std::vector<double>& samples) {
    double sum = 0;
    std::size_t n = 0;
    for (const double v : samples)
        if (std::isfinite(v)) {
            sum += v;
            ++n;
        }
    if (n < 2) return std::nullopt;
    const double mean = sum / static_cast<double>(n);
    double squares = 0;
    for (const double v : samples)
        if (std::isfinite(v)) squares += (v - mean) * (v - mean);
    return std::sqrt(squares / static_cast<double>(n));
}

// Needs at least one value. It takes its own copy because sorting reorders it.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

// Levels are compared as bytes because NaN is unequal to itself, so a strip with missing cells
// would otherwise differ from its own copy. The sizes are compared first, which keeps memcmp
// within both buffers.
bool RecordingActivityStrip::operator==(const RecordingActivityStrip& other) const {
    return columns == other.columns && rows == other.rows && durationSeconds == other.durationSeconds &&
           levels.size() == other.levels.size() &&
           (levels.empty() ||
            std::memcmp(levels.data(), other.levels.data(), levels.size() * sizeof(float)) == 0);
}

std::vector<std::vector<std::size_t>> activityStripRowMembers(std::size_t n) {
    const std::size_t rows = std::min<std::size_t>(n, kActivityStripMaximumRows);
    std::vector<std::vector<std::size_t>> out;
    for (std::size_t i = 0; i < rows; ++i) {
        // Integer bounds share out the channels without gaps or overlaps: 10 channels in 4 rows
        // split at 0, 2, 5, 7, 10. As rows never exceed n, each run has at least one member.
        const std::size_t from = n * i / rows;
        const std::size_t to = n * (i + 1) / rows;
        std::vector<std::size_t> run;
        const std::size_t m = to - from;
        if (m > kActivityStripChannelsPerRow) {
            // A crowded row is represented by evenly spread members rather than its first ones,
            // which bounds the channels read per column.
            for (std::size_t k = 0; k < kActivityStripChannelsPerRow; ++k)
                run.push_back(from + k * m / kActivityStripChannelsPerRow);
        } else {
            for (std::size_t p = from; p < to; ++p) run.push_back(p);
        }
        out.push_back(std::move(run));
    }
    return out;
}

std::int64_t activityStripColumnCount(double duration) {
    if (!std::isfinite(duration) || !(duration > 0)) return 0;
    // Gives two columns per second until the maximum is reached: 10.3 s has 20 columns, and 0.3 s
    // is raised to 1. Limiting happens in floating point, so a huge duration cannot overflow the
    // conversion.
    const double c = std::floor(2 * duration);
    return static_cast<std::int64_t>(std::clamp(c, 1.0, static_cast<double>(kActivityStripMaximumColumns)));
}

RecordingActivityStrip RecordingActivityStrip::compute(const std::filesystem::path& fileURL,
                                                       const EDFHeader& header,
                                                       const std::vector<std::int64_t>& channelIndexes,
                                                       const std::vector<RecordedSegment>& segments,
                                                       double duration, const CancellationToken& cancel) {
    std::set<std::int64_t> usable;
    std::map<std::int64_t, std::string> dimension;
    for (const auto& c : header.channels) {
        dimension[c.index] = c.physicalDimension;
        if (!c.isAnnotationChannel && c.hasValidCalibration()) usable.insert(c.index);
    }
    std::vector<std::int64_t> kept;
    // Filtering comes before grouping, so unusable channels take no place in a row. The caller's
    // channel order sets the row order.
    for (const std::int64_t i : channelIndexes)
        if (usable.count(i) != 0) kept.push_back(i);

    std::vector<std::vector<std::int64_t>> rowChannels;
    for (const auto& run : activityStripRowMembers(kept.size())) {
        std::vector<std::int64_t> row;
        for (const std::size_t p : run) row.push_back(kept[p]);
        rowChannels.push_back(std::move(row));
    }
    RecordingActivityStrip strip;
    strip.durationSeconds = duration;
    const std::int64_t columns = activityStripColumnCount(duration);
    if (rowChannels.empty() || columns == 0) return strip;
    strip.columns = columns;
    strip.rows = static_cast<std::int64_t>(rowChannels.size());

    // The set removes repeated indexes, so a channel listed twice is read once per column.
    std::set<std::int64_t> readSet;
    for (const auto& row : rowChannels) readSet.insert(row.begin(), row.end());
    const std::vector<std::int64_t> readList(readSet.begin(), readSet.end());
    const SignalDataReader reader(fileURL, header);

    const auto rowCount = static_cast<std::size_t>(strip.rows);
    const auto columnCount = static_cast<std::size_t>(columns);
    std::vector<double> cells(rowCount * columnCount, std::numeric_limits<double>::quiet_NaN());
    const double width = duration / static_cast<double>(columns);
    for (std::size_t c = 0; c < columnCount; ++c) {
        // Cancellation leaves by exception, so no partly filled strip is returned.
        cancel.throwIfCancelled();
        const double s = static_cast<double>(c) * width;
        const double e = s + width;
        const double m = s + width / 2;
        if (!(m < duration)) continue;
        const RecordedSegment* segment = nullptr;
        // The column's midpoint decides its segment, and the first match wins. A column whose
        // midpoint falls in a gap stays without a level, even if its edges touch recorded data.
        for (const auto& seg : segments)
            if (seg.startSeconds <= m && m < seg.startSeconds + seg.durationSeconds) {
                segment = &seg;
                break;
            }
        if (!segment) continue;
        const double lower = std::max(segment->startSeconds, s);
        const double upper = std::min({duration, segment->startSeconds + segment->durationSeconds, e});
        const double h = std::min(upper - lower, 1.0);
        if (!(h > 0)) continue;
        // Centres the read on the midpoint, then shifts it to stay inside both column and segment.
        // For a column from 0 to 10 s it starts at 4.5; if the segment begins at 4.8, it starts at
        // 4.8.
        const double start = std::min(upper - h, std::max(lower, m - h / 2));

        std::map<std::int64_t, double> value;
        for (const auto& trace : reader.read(readList, start, h, cancel)) {
            const std::optional<double> sd = populationDeviation(trace.samples);
            if (!sd) continue;
            const auto it = dimension.find(trace.channelIndex);
            // The header's unit takes precedence over the trace's. An unrecognised unit leaves the
            // deviation unscaled.
            const std::optional<double> scale =
                microvoltScale(it != dimension.end() ? it->second : trace.unit);
            const double v = *sd * scale.value_or(1.0);
            if (std::isfinite(v)) value[trace.channelIndex] = v;
        }
        for (std::size_t r = 0; r < rowCount; ++r) {
            std::vector<double> values;
            for (const std::int64_t ch : rowChannels[r])
                if (const auto it = value.find(ch); it != value.end()) values.push_back(it->second);
            if (values.empty()) continue;
            const double med = median(std::move(values));
            // A flat row has median 0, whose logarithm is not finite, so its cell stays NaN.
            if (med > 0) cells[r * columnCount + c] = std::log10(med);
        }
    }

    std::vector<double> finite;
    for (const double v : cells)
        if (std::isfinite(v)) finite.push_back(v);
    strip.levels.assign(cells.size(), kNoLevel);
    if (!finite.empty()) {
        std::sort(finite.begin(), finite.end());
        // Percentiles instead of the extremes keep a few outlying cells from squeezing the rest
        // into a narrow range. Cells beyond them are clamped.
        const double p5 = fractionPercentile(finite, 0.05);
        const double p98 = fractionPercentile(finite, 0.98);
        const double span = p98 - p5;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!std::isfinite(cells[i])) continue;
            // With p5 = 0.5 and p98 = 2.5 a cell of 1.5 becomes 0.5 and one of 3.0 becomes 1. When
            // the cells hardly differ, the middle level avoids dividing by almost zero.
            strip.levels[i] =
                span > 1e-9 ? static_cast<float>(std::clamp((cells[i] - p5) / span, 0.0, 1.0)) : 0.5F;
        }
    }
    return strip;
}

// The order of the indexes is part of the key, as it also decides the rows.
std::string activityStripCacheKey(const Uuid& recordingId, const std::vector<std::int64_t>& channelIndexes,
                                  double durationSeconds) {
    std::string indexes;
    for (std::size_t i = 0; i < channelIndexes.size(); ++i) {
        if (i > 0) indexes += ",";
        indexes += numbers::integer(channelIndexes[i]);
    }
    return recordingId.text() + "|" + indexes + "|all|" + numbers::fixed(durationSeconds, 3);
}

RecordingActivityStripCache& RecordingActivityStripCache::shared() {
    // Never destroyed: a strip computed by a worker still running at exit can still be stored.
    static auto& cache = *new RecordingActivityStripCache;
    return cache;
}

std::optional<RecordingActivityStrip> RecordingActivityStripCache::strip(const std::string& key) const {
    const std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so a later eviction cannot affect the caller.
    if (const auto it = strips_.find(key); it != strips_.end()) return it->second;
    return std::nullopt;
}

void RecordingActivityStripCache::store(const std::string& key, RecordingActivityStrip strip) {
    const std::lock_guard lock(mutex_);
    // A key stored again keeps its place in the order, and lookups do not move it either, so
    // eviction follows first insertion rather than recent use.
    if (strips_.count(key) == 0) order_.push_back(key);
    strips_[key] = std::move(strip);
    while (order_.size() > kCapacity) {
        // The map entry goes first because its key is read from the front of order_.
        strips_.erase(order_.front());
        order_.erase(order_.begin());
    }
}

std::vector<std::string> RecordingActivityStripCache::order() const {
    const std::lock_guard lock(mutex_);
    return order_;
}

}  // namespace nevo
