/*
 * Turns a recording and the context of an exported window into descriptive strings, changing
 * neither. Small functions each word one aspect, such as montage, scale or filter, and
 * displayedWindowStateRows, viewStateNote and waveformFigureNote combine them, so a new wording in
 * a small one reaches each output built on it. No state is shared and calls may come in any order.
 * An empty result from microvoltScale is what marks a trace as uncalibrated.
 */
#include "export/engine/ViewStateTexts.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "export/engine/ExportTextTables.h"
#include "model/common/ModelTexts.h"
#include "model/trace/VoltageUnits.h"

namespace nevo::ResearchExportEngine {

namespace {

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string lowercased(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Calls the function once per trace in list order. The separator goes only between items, so one
// trace gives its bare text and an empty list an empty string.
template <class F>
std::string joinedOver(const std::vector<SignalTrace>& traces, std::string_view separator, F&& text) {
    std::string out;
    for (std::size_t i = 0; i < traces.size(); ++i) {
        if (i) out += separator;
        out += text(traces[i]);
    }
    return out;
}

}  // namespace

std::string montageStateText(const Recording& recording) {
    if (!recording.montagePreset) return "Original/reference as recorded";
    const MontagePreset& m = *recording.montagePreset;
    // A referential montage without a reference index falls through to the plain name and mode
    // form below.
    if (m.mode == MontageMode::referential && m.referenceChannelIndex) {
        std::string reference = "index " + numbers::integer(*m.referenceChannelIndex);
        // The index is compared with each channel's own index field, not its position in the list,
        // and the first match wins. Without a match the number stays, as in "reference index 7".
        for (const EDFChannel& c : recording.channels)
            if (c.index == *m.referenceChannelIndex) {
                reference = c.label;
                break;
            }
        return m.name + " (Referential, reference " + reference + ")";
    }
    return m.name + " (" + std::string(toRaw(m.mode)) + ")";
}

std::string montageShortLabel(const Recording& recording) {
    if (!recording.montagePreset) return montageStateText(recording);
    const MontagePreset& m = *recording.montagePreset;
    // Checked before the name comparison: even when the name equals the mode, the short form would
    // lose which channel is the reference.
    if (m.mode == MontageMode::referential && m.referenceChannelIndex) return montageStateText(recording);
    // A name that differs from the mode's text only in ASCII case would merely be said twice.
    if (lowercased(m.name) == lowercased(std::string(toRaw(m.mode)))) return m.name;
    return montageStateText(recording);
}

std::string amplitudeScaleText(const ExportWindowContext& context) {
    const std::string scale(label(context.amplitudeScale));
    const bool anyUncalibrated = std::any_of(context.traces.begin(), context.traces.end(),
                                             [](const SignalTrace& t) { return !microvoltScale(t.unit); });
    // One uncalibrated trace is enough for the two-part wording, which must come first because it
    // also covers auto-fit for the remaining channels. An empty trace list counts as having none.
    if (anyUncalibrated)
        return "Uncalibrated channels: shape-only auto-fit; no shared voltage scale. Known-voltage "
               "channels: " +
               (context.autoFit ? std::string("auto-fit") : scale + " calibrated display scale");
    if (context.autoFit) return "Auto-fit each channel; no shared calibrated amplitude scale";
    return scale + " calibrated display scale; original samples unchanged";
}

std::string annotationOverlayText(const ExportWindowContext& context) {
    if (context.annotationOverlays.empty()) return "annotation overlays off";
    return "annotation overlays included: " +
           numbers::integer(static_cast<std::int64_t>(context.annotationOverlays.size()));
}

std::string sampleRateSummary(const std::vector<SignalTrace>& traces) {
    if (traces.empty()) return "Unavailable";
    std::vector<double> rates;
    for (const SignalTrace& t : traces) {
        // Rounding before the comparison merges nearly equal rates: 256.0001 and 256.0004 both
        // become 256. A non-finite rate is listed as 0, which also keeps NaN out of the search and
        // the sort, where it would equal nothing and break the ordering.
        const double r = std::isfinite(t.sampleRate) ? std::round(t.sampleRate * 1000) / 1000 : 0;
        if (std::find(rates.begin(), rates.end(), r) == rates.end()) rates.push_back(r);
    }
    std::sort(rates.begin(), rates.end());
    std::string out;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (i) out += "; ";
        const double r = rates[i];
        // Whole rates lose their decimals, and the rounding above makes this test dependable:
        // 255.9999 was stored as 256 and prints as "256 Hz", while 500.5 prints as "500.50 Hz".
        out += (r == std::trunc(r) ? numbers::integer(static_cast<std::int64_t>(r)) : numbers::fixed(r, 2)) +
               " Hz";
    }
    return out;
}

std::string displayFilterText(const FilterSettings& s) {
    std::vector<std::string> parts;
    const bool high = s.isHighPassOn();
    const bool low = s.isLowPassOn();
    // Both filters on make a single band-pass part, joined by a UTF-8 en dash, rather than two
    // separate parts.
    if (high && low)
        parts.push_back("band-pass " + hertzText(s.highPassHz) + "\xE2\x80\x93" + hertzText(s.lowPassHz));
    else if (high)
        parts.push_back("high-pass " + hertzText(s.highPassHz));
    else if (low)
        parts.push_back("low-pass " + hertzText(s.lowPassHz));
    std::optional<double> notch;
    // In legacy mode the notch comes from the filter kind alone and notchHz is ignored; a kind
    // other than the two notch kinds gives no notch part.
    if (s.isLegacyMode()) {
        if (s.kind == PreviewFilterKind::notch50) notch = 50;
        if (s.kind == PreviewFilterKind::notch60) notch = 60;
    } else {
        notch = s.notchHz;
    }
    if (notch) {
        std::string part = "Notch " + hertzText(*notch);
        // A missing Q counts as 30, and 30 is left unsaid. A Q of 35 at 50 Hz gives "notch 50 hz
        // (q 35)", since the whole part is lowercased, unit included.
        const double q = s.notchQ.value_or(30);
        if (q != 30) part += " (Q " + numbers::fixed(q, 0) + ")";
        parts.push_back(lowercased(part));
    }
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? " + " : "") + parts[i];
    // Filled in before the downsampling suffix, so an unfiltered but downsampled view reads "none,
    // downsampled to ...".
    if (out.empty()) out = "none";
    if (s.downsample != DownsampleOption::native)
        out += ", downsampled to " + std::string(toRaw(s.downsample));
    return out;
}

// Takes the filter's own shortLabel, not displayFilterText, and names the downsample option even
// when it is native.
std::string viewStateNote(const Recording& recording, const ExportWindowContext& context) {
    return "Montage/reference " + montageStateText(recording) + "; display-preview filter/downsample " +
           context.filterSettings.shortLabel() + ", " +
           std::string(toRaw(context.filterSettings.downsample)) + "; " + amplitudeScaleText(context) +
           "; window " + durationSummaryText(context.duration) + "; " + annotationOverlayText(context);
}

std::string channelCalibrationText(const SignalTrace& trace, const ExportWindowContext& context) {
    std::string text = trace.id() + ": original unit '" + trace.originalUnit.value_or(trace.unit) +
                       "'; sample unit '" + trace.unit + "'; uV per sample unit ";
    const std::optional<double> factor = microvoltScale(trace.unit);
    // Without a factor the text ends here, whatever autoFit says, because such a trace has no
    // voltage scale to report. The original unit above falls back to the sample unit when it was
    // not recorded.
    if (!factor) return text + "unavailable; uncalibrated shape-only auto-fit";
    return text + g17(*factor) + "; " +
           (context.autoFit ? "auto-fit, no shared calibrated scale" : "calibrated voltage");
}

// Start, rate and count together let a reader work out the time of any sample: with a first sample
// at 10 s and 250 Hz, sample 500 lies at 12 s.
std::string sampleOriginText(const SignalTrace& trace) {
    return trace.id() + ": first sample " + g17(trace.startTime) + " s; sample rate " +
           g17(trace.sampleRate) + " Hz; count " +
           numbers::integer(static_cast<std::int64_t>(trace.samples.size()));
}

std::vector<std::pair<std::string, std::string>> displayedWindowStateRows(
    const Recording& recording, const ExportWindowContext& context) {
    const auto& traces = context.traces;
    // The braces fix the order of the rows. The window is given as start and end, not start and
    // length: a start of 12.5 s with a duration of 10 s reads "12.500000-22.500000 seconds", and
    // the length has its own row further down.
    return {
        {"selected_channel_labels", joinedOver(traces, "; ", [](const SignalTrace& t) { return t.label; })},
        {"sample_rate", sampleRateSummary(traces)},
        {"analysis_window", numbers::fixed(context.startTime, 6) + "-" +
                                numbers::fixed(context.startTime + context.duration, 6) + " seconds"},
        {"montage_reference_state", montageStateText(recording)},
        {"filter_downsample_state", context.filterSettings.shortLabel() + ", " +
                                        std::string(toRaw(context.filterSettings.downsample)) +
                                        " (display preview only; research artifacts such as PSD, Research "
                                        "Handoff, and selected-window CSV "
                                        "are recomputed from native, unfiltered recorded samples)"},
        {"amplitude_scale", amplitudeScaleText(context)},
        {"amplitude_display_contract", std::string(amplitudeDisplayContract)},
        {"time_display_contract", std::string(timeDisplayContract)},
        {"time_display_rule", std::string(timeDisplayRule)},
        {"channel_calibration",
         joinedOver(traces, "; ", [&](const SignalTrace& t) { return channelCalibrationText(t, context); })},
        {"sample_origins",
         joinedOver(traces, "; ", [](const SignalTrace& t) { return sampleOriginText(t); })},
        {"window_duration", durationSummaryText(context.duration)},
        {"annotation_overlay_state", annotationOverlayText(context)},
        {"rendering_state",
         "Dashed time grid included in waveform PNG; display controls are local viewer state"},
    };
}

std::string polarityText(WaveformPolarity polarity) {
    return polarity == WaveformPolarity::positiveUp ? "Positive up" : "Negative up";
}

std::vector<std::string> waveformFigureNote(const Recording& recording, const ExportWindowContext& context) {
    std::string scale;
    if (context.autoFit) {
        scale = "Auto-fit (not to scale)";
    } else {
        scale = displayLabel(context.amplitudeScale) + " scale";
        // Gain is mentioned only on a calibrated scale and only when it is not exactly 1; a gain
        // of 1.5 adds a multiplication sign and "1.50 gain". Under auto-fit it is left out.
        if (context.gain != 1) scale += " \xC3\x97 " + numbers::fixed(context.gain, 2) + " gain";
    }
    // Always four entries in this order, also when no filter or montage is set, as each helper
    // then returns a text of its own.
    return {"Montage: " + montageShortLabel(recording),
            "Display filter: " + displayFilterText(context.filterSettings), scale,
            polarityText(context.polarity)};
}

}  // namespace nevo::ResearchExportEngine
