#pragma once

// The texts that say how an exported viewer window was displayed: montage, display-only filter and
// downsampling, amplitude scale, overlaid annotations, sample rates, the calibration and time
// origin of every row. The displayed-window CSV writes them as comment lines, the waveform figure
// and the handoff manifest show them.

#include <string>
#include <utility>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/ExportWindowContext.h"

namespace nevo::ResearchExportEngine {

inline constexpr std::string_view amplitudeDisplayContract = "viewer-amplitude-units-v2";
inline constexpr std::string_view timeDisplayContract = "viewer-actual-sample-time-v2";
inline constexpr std::string_view timeDisplayRule =
    "x=(actual first sample time + sample index/sample rate - requested start)/requested duration; "
    "half-open viewport; no endpoint stretching";

// "Original/reference as recorded", or the montage's name and mode ("Name (Referential, reference Cz)").
std::string montageStateText(const Recording& recording);
// The name alone when it reads as its mode, else montageStateText.
std::string montageShortLabel(const Recording& recording);
std::string amplitudeScaleText(const ExportWindowContext& context);
// "annotation overlays off" / "annotation overlays included: N".
std::string annotationOverlayText(const ExportWindowContext& context);
// Distinct rates to 3 decimals, ascending: "256 Hz", "500.50 Hz", joined by "; "; "Unavailable".
std::string sampleRateSummary(const std::vector<SignalTrace>& traces);
inline std::string sampleRateSummaryText(const std::vector<SignalTrace>& traces) {
    return sampleRateSummary(traces);
}
// "band-pass 0.5 Hz–70 Hz + notch 50 hz, downsampled to 128 Hz", or "none".
std::string displayFilterText(const FilterSettings& settings);
// "Montage/reference ...; display-preview filter/downsample ...; <scale>; window ...; <overlays>".
std::string viewStateNote(const Recording& recording, const ExportWindowContext& context);
// "<id>: original unit '...'; sample unit '...'; uV per sample unit <factor>; calibrated voltage".
std::string channelCalibrationText(const SignalTrace& trace, const ExportWindowContext& context);
// "<id>: first sample <t> s; sample rate <r> Hz; count <n>".
std::string sampleOriginText(const SignalTrace& trace);
// The fourteen (key, value) pairs of the displayed-window CSV, in order.
std::vector<std::pair<std::string, std::string>> displayedWindowStateRows(const Recording& recording,
                                                                          const ExportWindowContext& context);
inline std::vector<std::pair<std::string, std::string>> displayContextLines(
    const Recording& recording, const ExportWindowContext& context) {
    return displayedWindowStateRows(recording, context);
}
// Montage, display filter, scale (with gain) and polarity lines of a figure note.
std::vector<std::string> waveformFigureNote(const Recording& recording, const ExportWindowContext& context);

// "Positive up" or "Negative up".
std::string polarityText(WaveformPolarity polarity);

}  // namespace nevo::ResearchExportEngine
