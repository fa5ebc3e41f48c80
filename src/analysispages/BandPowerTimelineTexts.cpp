/*
 * Turns timeline results, display modes and module kinds into the texts, tables and axis
 * descriptions the page presents. The functions keep no state between calls and work from their
 * arguments. The module functions in the timeline namespace mostly reduce a kind to one of two,
 * Time-Frequency or Band Power Timeline, and the table builder relies on that for its lead column.
 * Power values pass through validity checks before they are formatted, so an unusable number
 * appears as a word. Two functions serve saved work: one maps an overlap label back to its option,
 * the other names presets.
 */
#include "analysispages/BandPowerTimelineTexts.h"

#include <charconv>
#include <cmath>

#include "analysispages/TimeDomainMetricsTexts.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "figures/FigureKit.h"

namespace nevo::analysispages {

namespace timeline {

// Compares the kind's raw text with the title constant, so the two have to stay equal for the
// module to be recognised.
bool isTimeFrequency(ResearchAnalysisKind module) {
    return toRaw(module) == kTimeFrequencyTitle;
}

// Reduces any kind to one of the two modules: whatever is not Time-Frequency becomes Band Power
// Timeline. Titles and warnings are built on this, so they cannot name a third module.
ResearchAnalysisKind analysisKind(ResearchAnalysisKind module) {
    return isTimeFrequency(module) ? ResearchAnalysisKind::timeFrequency
                                   : ResearchAnalysisKind::bandPowerTimeline;
}

std::int64_t targetBinCount(ResearchAnalysisKind module) {
    return isTimeFrequency(module) ? 10 : 12;
}

std::string moduleTitle(ResearchAnalysisKind module) {
    return std::string(toRaw(analysisKind(module)));
}

std::string_view systemImage(ResearchAnalysisKind module) {
    return isTimeFrequency(module) ? "square.grid.3x3" : "chart.line.uptrend.xyaxis";
}

std::string recomputeTitle(ResearchAnalysisKind module) {
    return "Recomputing " + moduleTitle(module);
}

std::string noChannelWarning(ResearchAnalysisKind module) {
    return "Select at least one channel before running " + moduleTitle(module) + ".";
}

// Tests the kind as given, without reducing it through analysisKind(). A kind other than the two
// gets an empty note, although its title would be that of Band Power Timeline.
std::string_view methodNote(ResearchAnalysisKind module) {
    switch (module) {
        case ResearchAnalysisKind::timeFrequency:
            return kTimeFrequencyMethodNote;
        case ResearchAnalysisKind::bandPowerTimeline:
            return kTimelineMethodNote;
        default:
            return {};
    }
}

// The kind's numeric value is the index into the table, without a range check. A new kind needs
// its row at the matching position, or the kinds after it get the wrong texts. The table is
// static, so the returned reference stays valid.
const ExportKindTexts& exportKindTexts(TimelineExportKind kind) {
    // In the order of the kinds.
    static const ExportKindTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "TimelineExportCSVButton", " CSV", "Generated CSV export.",
         false},
        {"json", "Export JSON", "curlybraces", "TimelineExportJSONButton", " JSON", "Generated JSON export.",
         true},
        {"png", "Export Plot PNG", "photo", "TimelineExportPNGButton", " PNG", "Generated PNG export.",
         false},
        {"allResults", "Export All Results", "shippingbox", "TimelineExportBundleButton", " All Results",
         "Generated all result files.", true},
    };
    return texts[static_cast<std::size_t>(kind)];
}

}  // namespace timeline

std::string generalNumberText(double value, int precision) {
    // Handled first to give one fixed spelling: a NaN loses its sign, an infinity keeps it.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision).ptr;
    // std::to_chars writes no terminating zero, so the string is made from the two ends of the
    // text.
    return {buffer, end};
}

namespace {

// Returns the first entry for the band, or null when the bin has none. The pointer leads into the
// bin and is valid only as long as its list is unchanged.
const PowerSpectrumBandPower* entryFor(const BandPowerTimelineBin& bin, PowerSpectrumFrequencyBand band) {
    for (const auto& power : bin.bandPowers)
        if (power.band == band) return &power;
    return nullptr;
}

// A validity that was never recorded counts as not valid, so such a value is shown as unavailable
// and not as a number.
bool isValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->isValid();
}

std::string binCountText(std::size_t n) {
    return n == 1 ? "1 time bin" : numbers::integer(static_cast<std::int64_t>(n)) + " time bins";
}

}  // namespace

// ---- tables ----

std::string timelineBinLeadText(const BandPowerTimelineBin& bin, ResearchAnalysisKind module) {
    const bool tf = timeline::isTimeFrequency(module);
    if (tf) {
        // The dominant band is preferred for Time-Frequency. Without one the code goes on to the
        // peak frequency, and the word "Peak" then marks that the cell holds something else.
        if (const auto dominant = bin.dominantBand()) return std::string(bandTitle(*dominant));
    }
    // With no peak either, the cell stays empty.
    if (!bin.peakFrequency) return {};
    return (tf ? "Peak " : "") + numbers::fixed(*bin.peakFrequency, 2) + " Hz";
}

std::string timelineBandValueText(const BandPowerTimelineBin& bin, PowerSpectrumFrequencyBand band,
                                  PowerSpectrumDisplayMode mode) {
    const PowerSpectrumBandPower* entry = entryFor(bin, band);
    // Two different gaps: a band the bin does not contain gives an empty cell, a band with an
    // unusable value gives "Unavailable".
    if (!entry) return {};
    if (!isValid(entry->validity)) return "Unavailable";
    if (mode == PowerSpectrumDisplayMode::absolute) return generalNumberText(entry->absolutePower, 4);
    // A relative value has to pass both checks, its own and that of the entry tested above.
    if (!isValid(entry->relativeValidity)) return "Unavailable";
    // The relative power is stored as a fraction: 0.253 is shown as 25.3%.
    return numbers::fixed(entry->relativePower * 100, 1) + "%";
}

TimelineChannelTable timelineChannelTable(const BandPowerTimelineChannelResult& channel,
                                          ResearchAnalysisKind module, PowerSpectrumDisplayMode mode,
                                          const std::function<bool(double, double)>& overlapsExcluded) {
    TimelineChannelTable out;
    const std::size_t n = channel.bins.size();
    out.title = channel.channelLabel;
    out.caption = binCountText(n);
    // The footnote appears only when bins are left out. One bin above the limit gives "1 more time
    // bin is", two give "2 more time bins are". The caption above counts all bins, shown or not.
    if (n > kShownTableBins) {
        const std::size_t more = n - kShownTableBins;
        out.footnote = numbers::integer(static_cast<std::int64_t>(more)) +
                       (more == 1 ? " more time bin is in the computed local analysis."
                                  : " more time bins are in the computed local analysis.");
    }
    const std::size_t shown = std::min(n, kShownTableBins);
    std::vector<PowerSpectrumFrequencyBand> bands;
    // A band gets a column when at least one shown bin contains it; a band found only in bins
    // beyond the limit gets none. The outer loop runs over the fixed list of bands, so the column
    // order does not depend on the order inside the bins.
    for (const auto band : kAllPowerSpectrumFrequencyBands) {
        for (std::size_t i = 0; i < shown; ++i)
            if (entryFor(channel.bins[i], band)) {
                bands.push_back(band);
                break;
            }
    }
    const bool tf = timeline::isTimeFrequency(module);
    AnalysisResultTable& table = out.table;
    table.rowTitle = "Time";
    // The lead column comes first and the bands follow. The rows below add their values in the
    // same order, which is what keeps cells under their headings.
    table.columns.push_back({tf ? "Dominant" : "Peak", std::nullopt, tf});
    for (const auto band : bands)
        table.columns.push_back(
            {std::string(bandTitle(band)),
             compactNumberText(bandLowerHz(band)) + "-" + compactNumberText(bandUpperHz(band)) + " Hz",
             false});
    for (std::size_t i = 0; i < shown; ++i) {
        const auto& bin = channel.bins[i];
        AnalysisTableRow row;
        // The name gives start and end, not start and duration: a bin at 2.5 lasting 2.5 is named
        // "2.5-5.0 s".
        row.name =
            numbers::fixed(bin.startTime, 1) + "-" + numbers::fixed(bin.startTime + bin.duration, 1) + " s";
        // The callback may be left empty, and calling an empty std::function throws, so it is
        // tested first.
        if (overlapsExcluded && overlapsExcluded(bin.startTime, bin.duration))
            row.note = std::string(timeline::kExcludedWindowNote);
        row.values.push_back(timelineBinLeadText(bin, module));
        // Adds a value for every band column, an empty one where the bin lacks the band; skipping
        // it would shift the later cells to the left.
        for (const auto band : bands) row.values.push_back(timelineBandValueText(bin, band, mode));
        table.rows.push_back(std::move(row));
    }
    return out;
}

std::string timelineTablesHeading(ResearchAnalysisKind module, PowerSpectrumDisplayMode mode) {
    if (timeline::isTimeFrequency(module)) return "Time-Frequency Band Matrix";
    return mode == PowerSpectrumDisplayMode::absolute ? "Band Power Timeline"
                                                      : "Relative Band Power Timeline";
}

std::string timelineTablesTrailing(PowerSpectrumDisplayMode mode) {
    // The escapes are the UTF-8 bytes of the micro sign and the superscript two. A hex escape
    // takes in all hex digits that follow it, so a letter from A to F or a digit must not come
    // directly after one.
    return mode == PowerSpectrumDisplayMode::absolute ? "\xC2\xB5V\xC2\xB2 | Absolute" : "% | Relative";
}

// ---- parameters, run, preset ----

std::vector<TextRow> timelineParameterRows(const BandPowerTimelineParameters& p) {
    // Can be missing in a result. The three unit rows then show "Unavailable", the label of the
    // legacy fallback and "fallback sample units".
    const auto& unit = p.psdUnitMetadata;
    return {
        {"Recording", p.recordingLabel},
        {"Selected channels", text::joined(p.selectedChannelLabels, ", ")},
        {"Start time", numbers::fixed(p.startTime, 2) + " s"},
        {"Duration", numbers::fixed(p.duration, 2) + " s"},
        {"Coverage mode", p.coverageMode.value_or("Legacy coverage unknown")},
        {"Analyzed coverage",
         p.coverageDescription.value_or("Legacy result: actual intervals must be reviewed")},
        {"Sample rate", p.sampleRateSummary},
        {"Montage/reference", p.montageReferenceState},
        {"Filter/downsample", p.filterDownsampleState},
        {"Data source", timeDomainDataSourceText(p.dataSource)},
        {"Original physical dimension",
         unit ? text::joined(unit->originalPhysicalDimensions, ", ") : "Unavailable"},
        {"PSD unit label",
         unit ? unit->normalizedUnitLabel : PSDUnitMetadata::legacyFallback().normalizedUnitLabel},
        {"PSD unit source", unit && unit->unitSource == PSDUnitSource::edfPhysicalDimension
                                ? "EDF physical dimension"
                                : "fallback sample units"},
        {"Segment length", p.segmentLengthSummary},
        {"Overlap", p.overlapSummary},
        {"Frequency resolution", p.frequencyResolutionSummary},
    };
}

std::string timelineRunSummary(const BandPowerTimelineAnalysis& analysis) {
    return text::joined(analysis.parameters.selectedChannelLabels, ", ") + " - " +
           analysis.parameters.overlapSummary;
}

std::optional<PowerSpectrumOverlapOption> overlapOptionFromLabel(std::string_view label) {
    for (const auto option : kAllPowerSpectrumOverlapOptions) {
        const std::string_view raw = enums::toRaw(option);
        if (label == raw) return option;
        // Accepts an option's text followed by a space and further words, as a summary may add
        // them. The space is required so that a longer number does not match a shorter one: a
        // label "505" would not match a text "50". The length test comes first and keeps the index
        // inside the label.
        if (label.size() > raw.size() && label.substr(0, raw.size()) == raw && label[raw.size()] == ' ')
            return option;
    }
    return std::nullopt;
}

// Built from module and overlap alone, so presets that differ only in window or display mode get
// the same name.
std::string timelinePresetName(ResearchAnalysisKind module, PowerSpectrumOverlapOption overlap) {
    return timeline::moduleTitle(module) + " " + std::string(enums::toRaw(overlap));
}

// ---- figure blocks ----

std::string heatmapColourLegend(PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::absolute ? "color = absolute power (\xC2\xB5V\xC2\xB2)"
                                                      : "color = relative power (%)";
}

ChartAxisSummary heatmapAxisSummary(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode,
                                    bool isTimeFrequency) {
    ChartAxisSummary s;
    s.xTitle = "Time";
    // The one part of this summary that depends on the result; the rest follows from the mode and
    // the module.
    s.xUnit = analysis.axisLabels(mode).xAxisUnit;
    s.yTitle = "Frequency band";
    s.yUnit = "Hz-defined bands";
    s.legend = heatmapColourLegend(mode);
    s.accessibilityPrefix = isTimeFrequency ? "TimeFrequencyHeatmap" : "BandPowerTimelineHeatmap";
    return s;
}

ChartAxisSummary bandSummaryAxisSummary(PowerSpectrumDisplayMode mode) {
    ChartAxisSummary s;
    s.xTitle = "Frequency band";
    s.xUnit = "Hz-defined bands";
    const bool absolute = mode == PowerSpectrumDisplayMode::absolute;
    s.yTitle = absolute ? "Mean absolute power" : "Mean relative power";
    s.yUnit = absolute ? "\xC2\xB5V\xC2\xB2, log scale" : "%";
    s.legend = "one bar for each channel (the first 8), the mean of its time bins";
    s.accessibilityPrefix = "TimeFrequencyBandSummaryChart";
    return s;
}

std::string heatmapReadingSentence(PowerSpectrumDisplayMode mode) {
    return std::string("Color intensity represents ") +
           (mode == PowerSpectrumDisplayMode::absolute ? "absolute" : "relative") +
           " band power per local time bin.";
}

std::string heatmapUnitText(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode) {
    // Tested first because a percentage needs no unit metadata; only absolute power can end up as
    // "unknown".
    if (mode == PowerSpectrumDisplayMode::relative) return "%";
    if (!analysis.parameters.psdUnitMetadata) return "unknown";
    std::string unit = analysis.parameters.psdUnitMetadata->normalizedUnitLabel;
    // The label is that of a density, and power summed over a band no longer has the per-hertz
    // part: a label ending in "/Hz" loses just that ending. Each pass removes one occurrence, so
    // the loop ends.
    for (auto at = unit.find("/Hz"); at != std::string::npos; at = unit.find("/Hz")) unit.erase(at, 3);
    return unit;
}

std::string heatmapColourRangeText(double top, const std::string& unit, bool usesWorkspacePanels) {
    // The panel form is short and leaves the reading note and the final full stop out. It also
    // formats the top value with the figures' own function, the other form with 4 significant
    // digits. The escapes are the UTF-8 bytes of an en dash.
    if (usesWorkspacePanels) return "Color range: 0\xE2\x80\x93" + figures::figureValueText(top) + " " + unit;
    return std::string(timeline::kHeatmapReadingNote) + " Color range: 0\xE2\x80\x93" +
           generalNumberText(top, 4) + " " + unit + ".";
}

TrendTexts trendTexts(const BandPowerTimelineAnalysis& analysis, PowerSpectrumFrequencyBand band,
                      PowerSpectrumDisplayMode mode) {
    const auto axis = analysis.axisLabels(mode);
    std::string lowerX = axis.xAxisTitle;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes of non-ASCII characters can be where char is signed.
    for (auto& c : lowerX) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string range = integerOrOneDecimalText(axis.xAxisStart) + "-" +
                              integerOrOneDecimalText(axis.xAxisEnd) + " " + axis.xAxisUnit;
    const std::string modeRaw(enums::toRaw(mode));
    std::string modeLower = modeRaw;
    for (auto& c : modeLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    TrendTexts t;
    // Only the second axis title is lowered, as it stands inside the phrase: an axis titled "Time"
    // ends it with "by time".
    t.title = axis.yAxisTitle + " (" + axis.yAxisUnit + ") by " + lowerX;
    t.axisLine = axis.xAxisTitle + ": " + range;
    t.modeText = std::string(bandTitle(band)) + " " + modeLower;
    t.summaryLines = {"x-axis " + axis.xAxisTitle + " (" + axis.xAxisUnit + ");",
                      "y-axis " + axis.yAxisTitle + " (" + axis.yAxisUnit + ")"};
    t.accessibilityLabel = "Band power timeline trend. " + axis.xAxisTitle + ": " + range + ". " +
                           axis.yAxisTitle + " (" + axis.yAxisUnit + ").";
    // Keeps the mode's original capitals, while modeText above uses the lowered form.
    t.accessibilityValue = std::string(bandTitle(band)) + " " + modeRaw;
    return t;
}

}  // namespace nevo::analysispages
