/*
 * Works out what a recording's small preview shows and where it is drawn. A place in seconds
 * becomes a window start, `loadPreview` fetches the filtered traces for that start through the
 * cache, and `previewPolylines` scales them into points for a given size. `previewKey` sums up the
 * inputs that select the traces, while the scrubber and red line functions convert between seconds
 * and horizontal positions. Nothing is stored here; the cache belongs to the caller.
 */
#include "compact/recording/PhoneRecordingPreview.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "signal/WaveformWindowCache.h"

namespace nevo::compact::preview {

namespace {

// The shortest text that reads back as the same double, with ".0" on a whole number.
std::string decimalText(double value) {
    std::string out = numbers::shortest(value);
    // A text with a point or an exponent stays as it is, and the n keeps "inf" and "nan" from
    // getting a suffix: "30" becomes "30.0", "0.5" is unchanged.
    if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
    return out;
}

}  // namespace

double currentPlace(const Recording& recording, const std::optional<double>& place) {
    if (place) return *place;
    // Only the stored time is limited; a chosen place is returned as given. The inner max keeps
    // the upper bound from falling below the lower one, which `std::clamp` requires.
    return std::clamp(recording.lastViewedSeconds.value_or(0), 0.0, std::max(recording.durationSeconds, 0.0));
}

double windowStart(const Recording& recording, double place) {
    // For a recording shorter than the window this is 0, so the window starts at the beginning.
    // Otherwise the window stops moving near either end and the place shifts within it.
    const double latest = std::max(0.0, recording.durationSeconds - kWindowSeconds);
    const double start = std::max(0.0, std::min(latest, place - kPlaceInWindow));
    return std::isnan(start) ? 0 : start;
}

std::vector<std::int64_t> previewChannels(const Recording& recording) {
    std::vector<std::int64_t> channels = recording.selectedSignalChannelIndexes();
    if (channels.size() > kShownTraces) channels.resize(kShownTraces);
    return channels;
}

FilterSettings previewFilter(const Recording& recording) {
    return recording.viewerFilter.value_or(FilterSettings::defaults);
}

std::string previewKey(const Recording& recording, double place) {
    const double start = windowStart(recording, place);
    std::string key = recording.id.text() + "|";
    // The start counts in quarter seconds, so small moves keep the key: 12.3 s gives 49 and 12.45
    // s also 49, while 12.5 s gives 50.
    key += numbers::integer(static_cast<std::int64_t>(std::floor(4 * start))) + "|";
    key += recording.montagePreset ? recording.montagePreset->id.text() : std::string("-");
    key += "|";
    const auto channels = previewChannels(recording);
    for (std::size_t i = 0; i < channels.size(); ++i)
        key += (i == 0 ? "" : ",") + numbers::integer(channels[i]);
    key += "|";
    if (!recording.viewerFilter) {
        key += "default";
    } else {
        const FilterSettings& f = *recording.viewerFilter;
        key += decimalText(f.highPassHz) + "-" + decimalText(f.lowPassHz) + "-" +
               (f.isHighPassOn() ? "true" : "false") + "-" + (f.isLowPassOn() ? "true" : "false");
    }
    return key;
}

std::vector<SignalTrace> loadPreview(const Recording& recording, const std::filesystem::path& file,
                                     const EDFHeader& header, double start, WaveformWindowCache& cache,
                                     const CancellationToken& cancel) {
    WaveformWindowLoad load{recording.id,
                            file,
                            header,
                            previewChannels(recording),
                            start,
                            kWindowSeconds,
                            recording.montagePreset,
                            previewFilter(recording)};
    const WaveformWindow window = loadViewerWindow(cache, load, cancel);
    // No window gives an empty list, from which `previewPolylines` draws nothing.
    return window ? *window : std::vector<SignalTrace>{};
}

std::vector<PreviewPolyline> previewPolylines(const std::vector<SignalTrace>& traces, double start,
                                              double seconds, double width, double height) {
    std::vector<PreviewPolyline> out;
    if (traces.empty()) return out;
    // The height is split into five bands however many traces there are, so a trace keeps its size
    // when fewer are shown. At height 200 a band is 40 and the budget 34.
    const double h = height / 5;
    const double budget = 0.85 * h;
    const auto points = static_cast<std::size_t>(std::max(2 * width, 1.0));
    const std::size_t shown = std::min(traces.size(), kShownTraces);
    for (std::size_t i = 0; i < shown; ++i) {
        const SignalTrace& trace = traces[i];
        const std::vector<double>& samples = trace.samples;
        const std::size_t n = samples.size();
        // The band of an empty trace stays blank; the others keep their place and colour because
        // both come from i.
        if (n == 0) continue;
        // The 2nd and 98th percentiles by rank: n div 50 from each end.
        std::vector<double> sorted = samples;
        // For 1000 samples the ranks are 20 and 979. Below 50 samples n / 50 is 0, and the ranks
        // are the minimum and the maximum.
        const std::size_t lowRank = n / 50;
        const std::size_t highRank = n - n / 50 - 1;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(lowRank), sorted.end());
        // Read before the second `nth_element`, which may reorder the copy again.
        const double lo = sorted[lowRank];
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(highRank),
                         sorted.end());
        const double hi = sorted[highRank];
        const std::size_t step = std::max<std::size_t>(n / points, 1);
        // The percentile range fills the budget, so samples outside it can leave the band. The
        // floor of 1e-9 avoids dividing by zero on a flat trace, which then lies on the centre
        // line.
        const double gain = budget / std::max(hi - lo, 1e-9);
        const double mid = (lo + hi) / 2;
        const double centre = h * (static_cast<double>(i) + 0.5);
        const double rate = std::max(trace.sampleRate, 1.0);
        PreviewPolyline line;
        line.colour = i % 3;
        // k indexes the samples in time order, not the sorted copy. With start and trace start
        // both 20, rate 256, 10 seconds and width 300, sample 512 lies at x = 60. Subtracting from
        // the centre puts higher values further up, and `seconds` must not be 0.
        const auto add = [&](std::size_t k) {
            line.xs.push_back(((trace.startTime + static_cast<double>(k) / rate) - start) / seconds * width);
            line.ys.push_back(centre - gain * (samples[k] - mid));
        };
        if (step == 1) {
            line.xs.reserve(n);
            line.ys.reserve(n);
            for (std::size_t k = 0; k < n; ++k) add(k);
        } else {
            // More samples than the budget: each run of `step` samples gives its lowest and highest
            // sample in the order they come, so no spike is left out between drawn points.
            line.xs.reserve(2 * (n / step + 1));
            line.ys.reserve(2 * (n / step + 1));
            for (std::size_t first = 0; first < n; first += step) {
                const std::size_t end = std::min(first + step, n);
                std::size_t low = first, high = first;
                for (std::size_t k = first + 1; k < end; ++k) {
                    if (samples[k] < samples[low]) low = k;
                    if (samples[k] > samples[high]) high = k;
                }
                // The earlier of the two goes first, so x never runs backwards. A run whose lowest
                // and highest sample are the same one adds a single point.
                add(std::min(low, high));
                if (low != high) add(std::max(low, high));
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

std::uint32_t previewColour(std::size_t colour) {
    static constexpr std::uint32_t colours[] = {0xB5C9FF, 0x86D4FF, 0xC3B2FF};
    return colours[colour % 3];
}

double scrubberFraction(const Recording& recording, double place) {
    return place / std::max(recording.durationSeconds, 1.0);
}

double scrubbedPlace(const Recording& recording, double x, double trackWidth) {
    const double duration = std::max(recording.durationSeconds, 0.0);
    // The inverse of `scrubberFraction`, with the same floor of one second: in a 600 s recording,
    // x = 75 on a 300-point track is 150 s. The clamp then keeps a recording shorter than a second
    // within its real duration.
    const double place = x / std::max(trackWidth, 1.0) * std::max(recording.durationSeconds, 1.0);
    if (std::isnan(place)) return 0;
    return std::clamp(place, 0.0, duration);
}

double adjustedPlace(const Recording& recording, double place, bool increment) {
    // Each direction is limited only at the end it moves towards: 595 in a 600 s recording goes to
    // 600, and 4 goes back to 0.
    if (increment) return std::min(place + 10, recording.durationSeconds);
    return std::max(place - 10, 0.0);
}

double redLineX(double place, double tracesStart, double bandWidth) {
    const double f = (place - tracesStart) / kWindowSeconds;
    // The line runs between x = 62 and the band's right edge and is held there for a place outside
    // the window. With a width of 362, the middle of the window is at 212.
    return 62 + (std::isnan(f) ? 0 : std::clamp(f, 0.0, 1.0)) * (bandWidth - 62);
}

}  // namespace nevo::compact::preview
