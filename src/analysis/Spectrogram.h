#pragma once

// The spectrogram of up to `maxChannels` channels of one window: Hann-tapered, mean-removed
// segments, each a one-sided density in decibels, at most `timeBinCap` segments per channel (the
// hop grows where needed), frequencies from 0 Hz to the smaller of the requested ceiling and
// Nyquist. Problems never abort the run: they become warnings and the channel is left out.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Cancellation.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/PowerSpectrumRecords.h"
#include "model/analysis/SpectrogramRecords.h"
#include "model/recording/Recording.h"
#include "model/trace/FilterSettings.h"
#include "model/trace/MontageRecords.h"
#include "model/trace/SignalTrace.h"

namespace nevo {

// What the spectrogram page passes.
inline constexpr std::int64_t kSpectrogramTimeBinCap = 400;
inline constexpr std::int64_t kSpectrogramMaxChannels = 8;
inline constexpr double kSpectrogramMaxFrequency = 80;

inline constexpr std::string_view kSpectralDisclaimer =
    "Power spectral analysis is for research signal inspection only. Results depend on EDF metadata, "
    "selected "
    "montage, preprocessing, and window settings. Not for diagnosis or clinical decision support.";

struct SpectrogramChannelOutcome {
    std::optional<SpectrogramChannelResult> result;
    std::vector<std::string> warnings;  // the channel's own, without its label
};

// One channel. `duration` is the window length (the sample count over the rate when not above 0).
SpectrogramChannelOutcome computeSpectrogramChannel(const SignalTrace& trace,
                                                    PowerSpectrumOverlapOption overlap,
                                                    std::int64_t timeBinCap, double duration,
                                                    double requestedMaxFrequency,
                                                    const CancellationToken& cancel = {});

struct SpectrogramRequest {
    PowerSpectrumOverlapOption overlap = PowerSpectrumOverlapOption::fifty;
    AnalysisDataSourceSnapshot dataSource = AnalysisDataSourceSnapshot::raw();
    std::int64_t timeBinCap = kSpectrogramTimeBinCap;
    std::int64_t maxChannels = kSpectrogramMaxChannels;
    double startTime = 0;
    double duration = 0;
    double requestedMaxFrequency = kSpectrogramMaxFrequency;
    // The caller has already found every sample of the traces finite in microvolts (as the raw
    // analysis loader does, which refuses a window otherwise), so they are not looked over again.
    bool samplesChecked = false;
};

// The whole run over the loaded window's traces, in the page's order.
SpectrogramAnalysis computeSpectrogram(const Recording& recording, const std::vector<SignalTrace>& traces,
                                       const std::optional<MontagePreset>& montage,
                                       const FilterSettings& filterSettings,
                                       const SpectrogramRequest& request,
                                       const CancellationToken& cancel = {});

// The most the results of a run of `channels` channels of at most `timeBinCap` time bins hold,
// with room for one copy (the shown result a new one replaces, or an export's): no channel has
// more than 641 frequencies up to 80 Hz, since segments of at most 4 s padded to a power of two
// resolve no finer than 1/8 Hz. The run itself holds nothing else of the size of its samples.
std::int64_t spectrogramResultBytes(std::int64_t channels, std::int64_t timeBinCap);

// Finite values rounded to 0.001, distinct, ascending; whole values as integers, others "%.3f".
std::string spectrogramValueSummary(const std::vector<double>& values, std::string_view unit);
std::string spectrogramMontageReferenceText(const Recording& recording,
                                            const std::optional<MontagePreset>& montage);
// The one sentence on overlap, gaps and the time-bin cap; `requestedOverlap` is "50%" etc.
std::string spectrogramSamplingNote(const std::vector<SpectrogramChannelResult>& results,
                                    std::string_view requestedOverlap);

}  // namespace nevo
