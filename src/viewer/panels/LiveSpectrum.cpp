/*
 * Prepares the live spectrum: it picks the rows, builds the key and summary line of a computation,
 * runs it, and converts the results into decibel points and plot coordinates. The same four-row
 * cut feeds both the key and the computation, so they agree on which channels count. The series'
 * decibel range is meant to be passed on to the vertical mapping, which divides by its width. The
 * functions keep no state between calls.
 */
#include "viewer/panels/LiveSpectrum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/AnalysisDataSources.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/Numbers.h"
#include "model/common/ModelTexts.h"

namespace nevo::panels {
namespace {

// printf's "%.3g" without the process locale.
std::string threeSignificant(double value) {
    // Zero and non-finite values have no finite log10, so they leave before the exponent is taken.
    if (!std::isfinite(value) || value == 0) return numbers::shortest(value);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (exponent < -4 || exponent >= 3) {
        // Scientific form is never reached for a Welch segment of seconds; keep it readable.
        return numbers::shortest(value);
    }
    // The decimals follow from the exponent: 0.25 has exponent -1, so it is printed with three
    // decimals as 0.250 and then trimmed to 0.25; 2 has exponent 0 and goes from 2.00 to 2.
    std::string text = numbers::fixed(value, std::max(0, 2 - exponent));
    // Trimming needs a decimal point, or the zeros of a whole number such as 100 would go too.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

}  // namespace

std::vector<std::int64_t> plottedChannelIndexes(const std::vector<std::int64_t>& channelIndexes) {
    std::vector<std::int64_t> out = channelIndexes;
    // Resizing only when the list is too long matters: on a shorter list resize would append
    // zeros, which would read as channel index 0.
    if (out.size() > kLiveSpectrumMaxRows) out.resize(kLiveSpectrumMaxRows);
    return out;
}

std::string liveSpectrumComputationKey(const Recording& recording,
                                       const std::vector<std::int64_t>& channelIndexes, double startTime,
                                       double duration) {
    std::string list = "[";
    // The key uses the cut list, so a change from the fifth row on does not alter it.
    const auto plotted = plottedChannelIndexes(channelIndexes);
    for (std::size_t i = 0; i < plotted.size(); ++i) {
        if (i > 0) list += ", ";
        list += numbers::integer(plotted[i]);
    }
    list += "]";
    std::string montage = "recorded";
    // The update time is part of the key so that editing a montage under the same id gives a new
    // key.
    if (recording.montagePreset)
        montage = recording.montagePreset->id.text() + "-" +
                  numbers::integer(recording.montagePreset->updatedAt.unixSeconds());
    return recording.id.text() + "|" + list + "|" + numbers::shortest(startTime) + "|" +
           numbers::shortest(duration) + "|" + montage;
}

std::string liveSpectrumSummary(double startTime, double duration, const PowerSpectrumAnalysis* analysis,
                                std::size_t channelCount) {
    std::string text = clockText(startTime) + " to " + clockText(startTime + duration);
    // The Welch part comes from the first channel result alone and is left out without an
    // analysis, a segment length or a positive rate. For example, 512 samples at 256 Hz give
    // "Welch 2 s".
    if (analysis != nullptr && !analysis->channelResults.empty()) {
        const auto& first = analysis->channelResults.front();
        if (first.welchSegmentLengthSamples && first.sampleRate > 0)
            text +=
                " | Welch " +
                threeSignificant(static_cast<double>(*first.welchSegmentLengthSamples) / first.sampleRate) +
                " s";
    }
    text += " | Original Raw Data";
    // The 4 in this text is written out, so it has to change together with kLiveSpectrumMaxRows.
    if (channelCount > kLiveSpectrumMaxRows)
        text += " | first 4 of " + numbers::integer(static_cast<std::int64_t>(channelCount)) + " rows";
    return text;
}

std::optional<std::string> liveSpectrumPeakText(const PowerSpectrumChannelResult& result) {
    if (!result.peakFrequency) return std::nullopt;
    return "peak " + numbers::fixed(*result.peakFrequency, 1) + " Hz";
}

LiveSpectrumSeries liveSpectrumSeries(const std::vector<PowerSpectrumChannelResult>& results) {
    LiveSpectrumSeries out;
    // The range starts inverted, so low stays infinite when no point is accepted; the check after
    // the loop relies on that.
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const auto& r : results) {
        std::vector<SpectrumPoint> points;
        const std::size_t n = std::min(r.frequencies.size(), r.powerSpectralDensity.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double f = r.frequencies[i];
            const double p = r.powerSpectralDensity[i];
            // The range and sign tests are negated comparisons so that NaN fails them and is
            // skipped. Zero power is dropped because its logarithm is minus infinity.
            if (!(f >= 1 && f <= 45) || !(p > 0) || !std::isfinite(p)) continue;
            const double db = 10 * std::log10(p);
            points.push_back({f, db});
            low = std::min(low, db);
            high = std::max(high, db);
        }
        // A result without points still adds an empty entry, which keeps series[i] matched to
        // results[i].
        out.series.push_back(std::move(points));
    }
    if (std::isfinite(low)) {
        out.lowDb = std::floor(low);
        out.highDb = std::ceil(high);
    } else {
        out.lowDb = 0;
        out.highDb = 1;
    }
    // If every point is at -3 dB, floor and ceil both give -3 and the top is raised to -2. This
    // keeps the divisor in liveSpectrumY above zero.
    if (out.highDb <= out.lowDb + 1) out.highDb = out.lowDb + 1;
    return out;
}

PlotRect liveSpectrumPlotRect(double width, double height) {
    // The margins are 30 left, 6 right, 4 top and 16 bottom, so a width of 236 leaves 200 for the
    // plot. The floor of 1 keeps a tiny card from getting a negative size.
    return {30, 4, std::max(width - 36, 1.0), std::max(height - 20, 1.0)};
}

double liveSpectrumX(const PlotRect& rect, double hz) {
    // The axis runs from 1 to 45 Hz, hence the 44; 23 Hz falls in the middle. It must match the
    // frequency limits in liveSpectrumSeries.
    return rect.x + rect.width * (hz - 1) / 44;
}

double liveSpectrumY(const PlotRect& rect, double db, double lowDb, double highDb) {
    // Screen y grows downwards, so lowDb lies on the bottom edge and highDb on the top one. The
    // two must differ.
    return rect.y + rect.height - rect.height * (db - lowDb) / (highDb - lowDb);
}

PowerSpectrumAnalysis computeLiveSpectrum(const Recording& recording, const std::filesystem::path& file,
                                          const EDFHeader& header,
                                          const std::vector<std::int64_t>& channelIndexes, double startTime,
                                          double duration, const CancellationToken& cancel) {
    const std::vector<std::int64_t> plotted = plottedChannelIndexes(channelIndexes);
    const std::vector<std::int64_t> read = montageReadChannelIndexes(plotted, recording);
    const AnalysisSignalLoader::LoadedWindow window = AnalysisSignalLoader::loadWindow(
        recording, file, header, read, startTime, duration, recording.montagePreset, FilterSettings::defaults,
        AnalysisDataSourceSnapshot::raw(), nullptr, cancel);
    cancel.throwIfCancelled();
    std::vector<SignalTrace> kept;
    // The window may hold montage partners as well; only traces whose channel index is among the
    // plotted rows go on to the spectra.
    for (const auto& trace : window.traces) {
        if (std::find(plotted.begin(), plotted.end(), trace.channelIndex) != plotted.end())
            kept.push_back(trace);
    }
    PowerSpectrumAnalysis analysis = PowerSpectrumRunner::compute(
        recording, kept, recording.montagePreset, window.effectiveFilterSettings,
        PowerSpectrumAlgorithm::welch, PowerSpectrumOverlapOption::fifty,
        PowerSpectrumSegmentStrategy::balanced, window.dataSource, startTime, duration, {}, cancel);
    // A cancellation that arrives during the computation still throws here instead of returning a
    // result.
    cancel.throwIfCancelled();
    return analysis;
}

std::string liveSpectrumEmptyResultMessage(const PowerSpectrumAnalysis& analysis) {
    if (!analysis.warnings.empty()) return analysis.warnings.front();
    return "No spectrum for this window.";
}

}  // namespace nevo::panels
