/*
 * Turns a finished power spectrum result, and the page's control choices, into the strings, tables
 * and axis descriptions shown on screen and used for exports. The functions keep no changing state
 * and can be called in no particular order. The table builders walk the channel results in their
 * stored order and write one row per channel, so a channel without a value keeps its row. Missing
 * optional data becomes a word such as "Unavailable" or a fallback unit. Two lookups go the other
 * way, from stored text back to an enum value: one falls back to a default, the other reports no
 * match.
 */
#include "analysispages/PowerSpectrumTexts.h"

#include <charconv>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo::analysispages::psd {

namespace {

// printf's "%.4g" without the process locale.
std::string fourSignificant(double value) {
    // Four significant digits with a sign and a three-digit exponent, as in -1.235e-308, stay far
    // below 64 characters, so the conversion cannot run out of room.
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 4);
    // to_chars writes no terminating zero, so the string must be built from the end pointer it
    // returns. 12.3456 gives "12.35" and 123456 gives "1.235e+05".
    return std::string(buffer, r.ptr);
}

}  // namespace

std::string pageTitle(PowerSpectrumSubanalysis view, bool hasViewPicker) {
    return hasViewPicker ? std::string(kTitle) : std::string(toRaw(view));
}

std::string_view subanalysisHint(PowerSpectrumSubanalysis view) {
    switch (view) {
        case PowerSpectrumSubanalysis::fullSpectrum:
            return "PSD curve, peak frequency, band power table, parameters, notices, and PSD exports.";
        case PowerSpectrumSubanalysis::bandPowerBreakdown:
            return "Infraslow, delta, theta, alpha, beta, and gamma power by selected channel.";
        case PowerSpectrumSubanalysis::peakFrequency:
            return "Dominant frequency per selected channel for research signal inspection.";
        case PowerSpectrumSubanalysis::bandRatio:
            return "Theta/beta, alpha/theta, delta/alpha, beta/alpha, and slow/fast ratios.";
        case PowerSpectrumSubanalysis::scalpTopography:
            // This case leaves the switch so that the final return serves it and also closes the
            // function for a value outside the enum. A view added without its own case would
            // therefore get the scalp map's hint.
            break;
    }
    return "Delta, theta, alpha, beta and gamma power on the head, filled between the electrodes.";
}

std::string_view segmentStrategyTitle(PowerSpectrumSegmentStrategy strategy) {
    return strategy == PowerSpectrumSegmentStrategy::balanced ? "Balanced" : "Max resolution";
}

std::string_view segmentStrategyNote(PowerSpectrumSegmentStrategy strategy) {
    return strategy == PowerSpectrumSegmentStrategy::balanced ? kBalancedNote : kMaxResolutionNote;
}

// ---- results ----

std::vector<TextRow> spectrumParameterRows(const PowerSpectrumAnalysisParameters& p) {
    // May be absent. The three unit rows below each test it before reading, and each has its own
    // substitute text.
    const auto& unit = p.psdUnitMetadata;
    std::vector<TextRow> rows;
    rows.emplace_back("Selected channels", text::joined(p.selectedChannelLabels, ", "));
    rows.emplace_back("Start time", numbers::fixed(p.startTime, 2) + " s");
    rows.emplace_back("Duration", numbers::fixed(p.duration, 2) + " s");
    rows.emplace_back("Sample rate", p.sampleRateSummary);
    rows.emplace_back("Montage/reference", p.montageReferenceState);
    rows.emplace_back("Filter/downsample", p.filterDownsampleState);
    // The first test guards the read of the kind. A result with no recorded source is described as
    // Raw, just like one whose source is not a processed run.
    rows.emplace_back("Data source", p.dataSource && p.dataSource->kind == AnalysisDataSourceKind::processed
                                         ? "Saved Preprocessing Run | " + p.dataSource->label
                                         : std::string("Raw | Original Recording Data"));
    rows.emplace_back(
        "Original physical dimension",
        unit ? text::joined(unit->originalPhysicalDimensions, ", ") : std::string("Unavailable"));
    rows.emplace_back("PSD unit label", unit ? unit->normalizedUnitLabel
                                             : PSDUnitMetadata::legacyFallback().normalizedUnitLabel);
    // The comparison binds tighter than && and both come before the ?:, so missing metadata and a
    // different unit source lead to the same fallback text.
    rows.emplace_back("PSD unit source", unit && unit->unitSource == PSDUnitSource::edfPhysicalDimension
                                             ? "EDF physical dimension"
                                             : "fallback sample units");
    rows.emplace_back("Algorithm", std::string(toRaw(p.algorithm)));
    // Without a recorded strategy the row is left out, not filled with a placeholder. The rows
    // after it then move up by one, so find a row by its title and not by its position.
    if (p.segmentStrategy)
        rows.emplace_back("Welch segments", *p.segmentStrategy == PowerSpectrumSegmentStrategy::balanced
                                                ? "Balanced averaging"
                                                : "Maximum frequency resolution (infraslow)");
    rows.emplace_back("Welch segment length", p.welchSegmentLengthSummary);
    rows.emplace_back("Overlap", p.overlapSummary);
    rows.emplace_back("Window/taper", p.windowTaperSummary);
    rows.emplace_back("FFT length", p.fftLengthSummary);
    rows.emplace_back("Frequency resolution", p.frequencyResolutionSummary);
    return rows;
}

std::string peakBandName(double p) {
    if (!std::isfinite(p)) return {};
    for (const auto& band : kPowerSpectrumFrequencyBands) {
        const bool isGamma = band.band == PowerSpectrumFrequencyBand::gamma;
        // Half-open bands give a shared edge to the upper neighbour: with alpha at 8 to 13 Hz, a
        // peak at 8.0 is alpha and one at 13.0 is not. Gamma has no band above it, so its upper
        // edge is accepted as well. A peak at 0.3 Hz lies in the gap between infraslow and delta,
        // matches nothing and yields an empty name.
        if (band.lowerHz <= p && (p < band.upperHz || (isGamma && p == band.upperHz)))
            return std::string(band.title);
    }
    return {};
}

AnalysisResultTable peakFrequencyTable(const PowerSpectrumAnalysis& analysis) {
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.columns = {{"Peak", std::nullopt, false}, {"Band", std::nullopt, true}};
    for (const auto& r : analysis.channelResults) {
        if (r.peakFrequency)
            table.rows.push_back(
                {r.channelLabel,
                 std::nullopt,
                 {numbers::fixed(*r.peakFrequency, 2) + " Hz", peakBandName(*r.peakFrequency)}});
        else
            table.rows.push_back({r.channelLabel, std::nullopt, {"Unavailable", ""}});
    }
    return table;
}

std::string bandPowerValueText(const PowerSpectrumBandPower& power, PowerSpectrumDisplayMode mode) {
    // A value with no validity record is treated like an invalid one, so its number is never
    // shown. This test comes before the mode is looked at, which means a relative value must pass
    // both this check and its own.
    if (!power.validity || !power.validity->isValid()) return "Unavailable";
    if (mode == PowerSpectrumDisplayMode::relative) {
        if (!power.relativeValidity || !power.relativeValidity->isValid()) return "Unavailable";
        // The relative power is stored as a fraction: 0.1234 becomes "12.3%".
        return numbers::fixed(power.relativePower * 100, 1) + "%";
    }
    return fourSignificant(power.absolutePower);
}

AnalysisResultTable bandPowerTable(const PowerSpectrumAnalysis& analysis, PowerSpectrumDisplayMode mode) {
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.turnedTitle = "Band";
    std::vector<PowerSpectrumFrequencyBand> bands;
    for (const auto band : kAllPowerSpectrumFrequencyBands) {
        // A band gets a column as soon as one channel has an entry for it, valid or not. A band
        // that no channel carries is dropped instead of showing an empty column.
        bool present = false;
        for (const auto& r : analysis.channelResults)
            for (const auto& bp : r.bandPowers) present = present || bp.band == band;
        if (!present) continue;
        bands.push_back(band);
        table.columns.push_back({std::string(bandTitle(band)), bandRangeLabel(band), false});
    }
    for (const auto& r : analysis.channelResults) {
        AnalysisTableRow row{r.channelLabel, std::nullopt, {}};
        // Walks the same list that produced the columns, so cells stay under their titles whatever
        // order a channel stores its bands in.
        for (const auto band : bands) {
            // Stays empty when this channel has no entry for the band, which differs from
            // "Unavailable", the text for an entry that is not valid. The empty cell must still be
            // added, or the later ones would shift left.
            std::string cell;
            for (const auto& bp : r.bandPowers)
                if (bp.band == band) {
                    // The first matching entry wins if a channel lists a band twice.
                    cell = bandPowerValueText(bp, mode);
                    break;
                }
            row.values.push_back(std::move(cell));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string bandPowerCardTitle(PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::relative ? "Relative Band Power" : "Band Power";
}

std::string bandPowerCardCaption(PowerSpectrumDisplayMode mode) {
    // The escapes are the UTF-8 bytes of the micro sign and the superscript two. A hex escape runs
    // on through following hex digits; V and the space are not hex digits, so each escape ends
    // where intended.
    return mode == PowerSpectrumDisplayMode::relative ? "% | Relative" : "\xC2\xB5V\xC2\xB2 | Absolute";
}

std::vector<CardNote> bandPowerCardNotes(PowerSpectrumDisplayMode mode) {
    std::vector<CardNote> notes;
    // Only relative values have a denominator to explain, so absolute mode shows the band edge
    // note alone.
    if (mode == PowerSpectrumDisplayMode::relative)
        notes.push_back({std::string(kRelativeDenominatorNote), "RelativePowerDenominatorNote"});
    notes.push_back({std::string(kBandEdgeTableNote), ""});
    return notes;
}

AnalysisResultTable bandRatioTable(const PowerSpectrumAnalysis& analysis) {
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.turnedTitle = "Ratio";
    // These columns are written by hand while the cells below follow kAllPowerSpectrumBandRatios.
    // Both must keep the same order and count, or ratios would appear under the wrong titles.
    table.columns = {{"Theta / Beta", "theta / beta", false},
                     {"Alpha / Theta", "alpha / theta", false},
                     {"Delta / Alpha", "delta / alpha", false},
                     {"Beta / Alpha", "beta / alpha", false},
                     {"Slow / Fast", "(delta + theta) / (alpha + beta)", false}};
    for (const auto& r : analysis.channelResults) {
        AnalysisTableRow row{r.channelLabel, std::nullopt, {}};
        for (const auto ratio : kAllPowerSpectrumBandRatios) {
            const auto v = r.bandRatio(ratio);
            // Tests whether a ratio exists, not its size, so a ratio of zero is still written, as
            // "0.000".
            row.values.push_back(v ? numbers::fixed(*v, 3) : std::string("Unavailable"));
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::string topographyTableCaption(PowerSpectrumDisplayMode mode) {
    // Wrapping the choice in a std::string is what lets the + below compile, since two plain
    // literals cannot be added. The caption only states the order; nothing is sorted here.
    return std::string(mode == PowerSpectrumDisplayMode::relative ? "share of the total power"
                                                                  : "\xC2\xB5V\xC2\xB2") +
           " | sorted by alpha";
}

ChartAxisSummary psdCurveAxisSummary(const PowerSpectrumAnalysis& analysis) {
    const auto& unit = analysis.parameters.psdUnitMetadata;
    // Uses the same fallback label as the "PSD unit label" parameter row, so the axis and the
    // parameters name the same unit.
    return {"Frequency",
            "Hz",
            "log10 PSD",
            unit ? unit->normalizedUnitLabel : PSDUnitMetadata::legacyFallback().normalizedUnitLabel,
            "colored lines = channels; shaded bands = frequency bands; vertical markers = peak frequency",
            {std::string(kPsdUnitSentence)},
            "PowerSpectrumPSDPlot"};
}

namespace {
std::string wideChartLegend() {
    // The 8 is a literal that nothing here ties to the chart, so it must be changed together with
    // the number of channels drawn in the curve's colours.
    return "one bar for each channel, the first " + numbers::integer(8) +
           " analyzed channels in the PSD curve's colours; Tables keeps every channel's values";
}
}  // namespace

ChartAxisSummary bandPowerAxisSummary(PowerSpectrumDisplayMode mode, bool usesWorkspacePanels) {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    return {"Frequency band",
            "Hz-defined bands",
            relative ? "Relative band power" : "Band power",
            relative ? "%" : "\xC2\xB5V\xC2\xB2, log scale",
            usesWorkspacePanels
                ? wideChartLegend()
                : std::string("bars summarize the first analyzed channel; table keeps all channel values"),
            {},
            "PowerSpectrumBandPowerChart"};
}

ChartAxisSummary bandRatioAxisSummary() {
    return {"Band ratio",
            "ratio label",
            "Ratio value",
            "unitless, log scale",
            wideChartLegend(),
            {},
            "PowerSpectrumBandRatioChart"};
}

// ---- saved runs, presets ----

std::string runSummary(const PowerSpectrumAnalysis& analysis) {
    // Puts the channel labels first, so this text cannot be given to overlapFromSummary, which
    // expects the overlap at the very start. Pass it the bare overlap summary.
    return text::joined(analysis.parameters.selectedChannelLabels, ", ") + " - " +
           analysis.parameters.overlapSummary;
}

PowerSpectrumOverlapOption overlapFromSummary(std::string_view summary) {
    for (const auto option : kAllPowerSpectrumOverlapOptions)
        if (summary.starts_with(toRaw(option))) return option;
    return PowerSpectrumOverlapOption::fifty;
}

std::string presetName(PowerSpectrumSubanalysis view, PowerSpectrumOverlapOption overlap) {
    // Built from the view and the overlap alone, so presets that differ only in algorithm or
    // segment strategy get the same name.
    return std::string(toRaw(view)) + " " + std::string(toRaw(overlap));
}

// ---- exports ----

const SpectrumExportTexts& spectrumExportTexts(SpectrumExportKind kind) {
    // The entries are static because the function returns a reference, which must stay valid after
    // the call.
    static const SpectrumExportTexts csv{"csv", "Generate PSD CSV", "tablecells",
                                         "PowerSpectrumExportCSVButton"};
    static const SpectrumExportTexts json{"json", "Generate PSD JSON", "curlybraces",
                                          "PowerSpectrumExportJSONButton"};
    static const SpectrumExportTexts png{"png", "Generate PSD Plot PNG", "photo.on.rectangle",
                                         "PowerSpectrumExportPNGButton"};
    switch (kind) {
        case SpectrumExportKind::csv:
            return csv;
        case SpectrumExportKind::json:
            return json;
        case SpectrumExportKind::png:
            break;
    }
    return png;
}

std::string_view toRaw(TopographyExport format) {
    switch (format) {
        case TopographyExport::png:
            return "png";
        case TopographyExport::pdf:
            return "pdf";
        case TopographyExport::svg:
            return "svg";
        case TopographyExport::csv:
            break;
    }
    return "csv";
}

std::optional<TopographyExport> topographyExportFromRaw(std::string_view raw) {
    // Compares against toRaw itself, so the two directions cannot drift apart. The match is exact
    // and case-sensitive: "pdf" is found, "PDF" is not.
    for (const auto format : kTopographyExports)
        if (toRaw(format) == raw) return format;
    return std::nullopt;
}

std::string topographyExportTitle(TopographyExport format) {
    std::string upper(toRaw(format));
    // Plain ASCII arithmetic that ignores the locale: 'p' is 112, and 112 - 97 + 65 = 80, which is
    // 'P'. It holds only for a to z, so a format name containing a digit would come out garbled.
    for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
    return "Topography " + upper;
}

std::string topographyExportFigureTitle(PowerSpectrumDisplayMode mode) {
    return std::string("Scalp Topography | ") +
           (mode == PowerSpectrumDisplayMode::relative ? "relative" : "absolute") + " band power";
}

std::string topographyExportSubtitle(const std::string& recordingTitle, double rangeStart,
                                     double rangeDuration, std::size_t placedElectrodes) {
    // The end time is derived from start plus duration: 12 s and 30 s read as "00:12 to 00:42".
    return recordingTitle + " | " + clockText(rangeStart) + " to " + clockText(rangeStart + rangeDuration) +
           " | " + numbers::integer(static_cast<std::int64_t>(placedElectrodes)) +
           " channels | spherical spline";
}

}  // namespace nevo::analysispages::psd
