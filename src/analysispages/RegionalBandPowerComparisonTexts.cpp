/*
 * Turns channel-group comparison results, statistics and display settings into the wording the
 * page shows: table cells, parameter rows, statistics lines, figure descriptions and export
 * labels. Everything here is a free function that computes its text from its arguments and keeps
 * no changing state, so calls can come in any order. Numbers pass through a few small formatters,
 * which settle how missing and non-finite values read before larger builders join them into rows.
 * Figure builders share one axis helper and take their units from the same metric and display-mode
 * functions, which keeps titles and units in step.
 */
#include "analysispages/RegionalBandPowerComparisonTexts.h"

#include <charconv>
#include <cmath>

#include "base/Numbers.h"
#include "export/engine/ChannelGroupExports.h"
#include "export/engine/ResearchExportEngine.h"

namespace nevo::analysispages::channelgroup {

namespace {

// Spelled as UTF-8 bytes, so the text does not depend on the encoding of the source file. A hex
// escape runs on through every following hex digit; the V ends the first one, but a letter from A
// to F in its place would be swallowed.
constexpr std::string_view kMicrovoltsSquared = "\xC2\xB5V\xC2\xB2";

// The values fill ChartAxisSummary by position, with its sixth field left empty, so a change in
// that type's field order must be repeated here.
ChartAxisSummary axis(std::string xTitle, std::string xUnit, std::string yTitle, std::string yUnit,
                      std::string legend, std::string prefix) {
    return {std::move(xTitle), std::move(xUnit), std::move(yTitle), std::move(yUnit), std::move(legend), {},
            std::move(prefix)};
}

// A missing count reads as 0, unlike a missing p-value or interval bound, which shows
// kAbsentNumber.
std::string countText(const std::optional<std::int64_t>& value) {
    return numbers::integer(value.value_or(0));
}

}  // namespace

// Index 0 gives "Window A" and 25 gives "Window Z". Higher indexes stay at Z, so labels are
// distinct only for the first 26 windows and cannot serve as keys beyond that.
std::string windowLabel(std::size_t index) {
    const char letter = static_cast<char>('A' + std::min<std::size_t>(index, 25));
    return "Window " + std::string(1, letter);
}

// Prints the position as given, without adding one: a caller that wants counting to start at 1
// must pass 1 for the first window.
std::string positionalWindowLabel(std::size_t position) {
    return "Window " + numbers::integer(static_cast<std::int64_t>(position));
}

// Precision counts significant digits, not decimals, and to_chars ignores the locale, so the
// decimal mark is always a point. With precision 5, 12.345678 becomes "12.346" and 1234567 becomes
// "1.2346e+06".
std::string generalText(double value, int precision) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    // to_chars writes no terminating zero, so the string's end has to come from r.ptr.
    return std::string(buffer, r.ptr);
}

// Returns the same five labels in the same order whatever the summary holds; summaryTable relies
// on this to line up its columns. Unusable values change only the text of a cell.
std::vector<SummaryCell> summaryCells(const RegionalBandPowerSummary& s) {
    // A summary without a validity record counts as unusable, as does one with no valid channel.
    // The finite check is made per value, so a non-finite SEM blanks its own cell while the mean
    // and median stay.
    const bool usable = s.validity && s.validity->isValid() && s.validChannelCount >= 1;
    auto absolute = [&](double value) {
        return usable && std::isfinite(value) ? generalText(value, 5) : std::string(kUnavailableCell);
    };
    // Relative power needs its own validity on top of the absolute one. It is stored as a
    // fraction: 0.1234 is shown as "12.34%".
    const bool relativeUsable =
        usable && s.relativeValidity && s.relativeValidity->isValid() && std::isfinite(s.meanRelativePower);
    return {
        {"Mean absolute", absolute(s.meanAbsolutePower)},
        {"Median absolute", absolute(s.medianAbsolutePower)},
        {"SEM absolute", absolute(s.semAbsolutePower)},
        {"Mean relative",
         relativeUsable ? numbers::fixed(s.meanRelativePower * 100, 2) + "%" : std::string(kUnavailableCell)},
        {"Valid channels", numbers::integer(s.validChannelCount) + "/" + numbers::integer(s.channelCount)},
    };
}

// The window label is the row's title, so the columns hold only group, band and the five summary
// cells. Without summaries the table keeps its first two columns and has no rows.
AnalysisResultTable summaryTable(const RegionalBandPowerAnalysis& analysis) {
    AnalysisResultTable table;
    table.rowTitle = "Window";
    table.columns = {{"Channel group", std::nullopt, true}, {"Band", std::nullopt, true}};
    const auto& summaries = analysis.regionSummaries;
    if (summaries.empty()) return table;
    // Headers come from the first summary alone, which works because the labels do not vary
    // between summaries.
    for (const auto& cell : summaryCells(summaries.front()))
        table.columns.push_back({cell.label, std::nullopt, false});
    for (const auto& s : summaries) {
        AnalysisTableRow row{s.windowLabel, std::nullopt, {s.regionName, std::string(bandTitle(s.band))}};
        for (auto& cell : summaryCells(s)) row.values.push_back(std::move(cell.value));
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<std::pair<std::string, std::string>> parameterRows(const RegionalBandPowerParameters& p) {
    // The separator is added only once there is text, so an empty list gives an empty string.
    auto join = [](const auto& items, std::string_view separator, auto&& textOf) {
        std::string out;
        for (const auto& item : items) {
            if (!out.empty()) out += separator;
            out += textOf(item);
        }
        return out;
    };
    const auto same = [](const std::string& t) { return t; };
    const auto& unit = p.psdUnitMetadata;
    // Also guards the dereference of the data source in the row below: a result without a recorded
    // source is described as raw.
    const bool processed = p.dataSource && p.dataSource->kind == AnalysisDataSourceKind::processed;
    return {
        {"Recording", p.recordingLabel},
        {"Bands", join(p.selectedBands, ", ", [](auto band) { return std::string(bandTitle(band)); })},
        {"Windows", join(p.windows, "; ",
                         [](const RegionalAnalysisWindow& w) {
                             // Shows start and end rather than start and duration: a window at 30
                             // s lasting 10 s reads "30.0-40.0 s". A window of duration 0 shows
                             // the same time twice.
                             return w.label + " " + numbers::fixed(w.startTime, 1) + "-" +
                                    numbers::fixed(w.startTime + w.duration, 1) + " s";
                         })},
        {"Channel groups", join(p.regionNames, ", ", same)},
        {"Channel group preset", p.regionPresetName.value_or("Ad hoc")},
        {"Sample rate", p.sampleRateSummary},
        {"Montage/reference", p.montageReferenceState},
        {"Filter/downsample", p.filterDownsampleState},
        {"Data source", processed ? "Saved Preprocessing Run | " + p.dataSource->label
                                  : std::string("Raw | Original Recording Data")},
        {"Original physical dimension",
         unit ? join(unit->originalPhysicalDimensions, ", ", same) : "Unavailable"},
        {"PSD unit label",
         unit ? unit->normalizedUnitLabel : PSDUnitMetadata::legacyFallback().normalizedUnitLabel},
        {"PSD unit source", unit && unit->unitSource == PSDUnitSource::edfPhysicalDimension
                                ? "EDF physical dimension"
                                : "fallback sample units"},
        {"Algorithm", p.algorithm},
        {"Overlap", p.overlapSummary},
        {"Window/taper", p.windowTaperSummary},
        {"FFT length", p.fftLengthSummary},
        {"Frequency resolution", p.frequencyResolutionSummary},
    };
}

// The singular text already contains its number, while other counts, including 0, get the number
// put before the plural: "0 windows".
std::string subtitle(std::string_view recordingTitle, std::size_t windows, std::size_t groups) {
    auto count = [](std::size_t n, std::string_view one, std::string_view many) {
        return n == 1 ? std::string(one)
                      : numbers::integer(static_cast<std::int64_t>(n)) + " " + std::string(many);
    };
    return std::string(recordingTitle) + " | " + count(windows, "1 window", "windows") + " | " +
           count(groups, "1 channel group", "channel groups");
}

std::string pValueText(const std::optional<double>& value) {
    return value ? numbers::fixed(*value, 4) : std::string(kAbsentNumber);
}

// Uses three significant digits where p-values use four decimals, so small bounds keep their
// detail: 0.004567 reads "0.00457".
std::string boundText(const std::optional<double>& value) {
    return value ? generalText(*value, 3) : std::string(kAbsentNumber);
}

std::string designDetailsText(const ExploratoryStatsResult& r) {
    return "Unit: independent paired subject; two-sided. Signed-rank assignments: " +
           countText(r.wilcoxonSignAssignments) +
           "; sign-flip assignments: " + countText(r.permutationSignAssignments) +
           "; bootstrap replicates: " + countText(r.bootstrapReplicates) +
           "; seed: " + std::to_string(r.randomSeed.value_or(0)) + ".";
}

// The first four lines are present even when empty. The info note is not among them, so text
// placed there must be shown separately.
std::vector<std::string> StatsRowTexts::lines() const {
    std::vector<std::string> out{title, contrast, pValues, method};
    if (designDetails) out.push_back(*designDetails);
    if (interval) out.push_back(*interval);
    return out;
}

// The contrast names window B before window A. Both layouts carry the same facts; only the place
// of the design details differs.
StatsRowTexts exploratoryStatsRow(const ExploratoryStatsResult& r, bool usesWorkspacePanels) {
    StatsRowTexts row;
    row.title = r.regionName + " - " + std::string(bandTitle(r.band));
    row.contrast = r.windowBLabel + " vs " + r.windowALabel + "; " + r.pairedAssumption +
                   "; n=" + numbers::integer(r.sampleSize);
    row.pValues = "Wilcoxon p: " + pValueText(r.wilcoxonP) + "; permutation p: " + pValueText(r.permutationP);
    // A reason for unavailability wins over the method, and the legacy text appears only when
    // neither was recorded.
    row.method = r.unavailableReason ? *r.unavailableReason
                 : r.method          ? *r.method
                                     : std::string(kLegacyMethod);
    // Only results tied to an inference design get the details and the interval; others keep the
    // four basic lines. The interval is added in both layouts, and each missing bound is marked on
    // its own.
    if (r.inferenceDesignID) {
        const std::string details = designDetailsText(r);
        if (usesWorkspacePanels) {
            if (!details.empty()) row.infoNote = details;
        } else {
            row.designDetails = details;
        }
        row.interval = "95% mean-difference percentile bootstrap CI (" + std::string(kMicrovoltsSquared) +
                       "): " + boundText(r.bootstrapCILow) + " to " + boundText(r.bootstrapCIHigh);
    }
    return row;
}

// The enum's raw text doubles as the visible title, so changing it also changes the figures' axis
// titles and legends.
std::string_view metricTitle(WindowComparisonMetric metric) {
    return toRaw(metric);
}

// Percent leaves the switch for the final return, which also covers a value outside the enum.
std::string_view metricUnit(WindowComparisonMetric metric) {
    switch (metric) {
        case WindowComparisonMetric::difference:
            return kMicrovoltsSquared;
        case WindowComparisonMetric::ratio:
            return "ratio";
        case WindowComparisonMetric::decibel:
            return "dB";
        case WindowComparisonMetric::percent:
            break;
    }
    return "%";
}

std::string_view powerTitle(PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::relative ? "Relative power" : "Absolute power";
}

std::string_view powerUnit(PowerSpectrumDisplayMode mode) {
    return mode == PowerSpectrumDisplayMode::relative ? std::string_view("%") : kMicrovoltsSquared;
}

// The axis titles, unit and scale wording come from one metadata call with the same mode and log
// setting, so they change together when either is switched.
FigureBlockItem groupedBarFigure(PowerSpectrumDisplayMode mode, bool logScale, bool usesWorkspacePanels) {
    const RegionalBandPowerAxisMetadata meta = regionalAxisMetadata(mode, logScale);
    FigureBlockItem item{"StructuralBandPowerGroupedBarPlot", 330,
                         axis(meta.xAxisTitle, "labels", meta.yAxisTitle, meta.yAxisUnit,
                              "bars = channel-group mean; dots = channel values; scale = " + meta.scale,
                              "StructuralGroupedBarPlot"),
                         std::nullopt};
    if (usesWorkspacePanels) item.infoText = std::string(kGroupedBarInfo);
    return item;
}

// The metric shapes the bar plot's axis and the heatmap's legend. The slope plot shows power in
// each window, not a change between windows, so it stays in absolute units for every metric.
std::vector<FigureBlockItem> windowComparisonFigures(WindowComparisonMetric metric) {
    const std::string title(metricTitle(metric));
    return {
        {"WindowDifferenceBarPlot", 0,
         axis("Channel group / band comparison", "labels", title, std::string(metricUnit(metric)),
              "blue positive change; orange negative change", "WindowDifferenceBarPlot"),
         std::nullopt},
        {"WindowDifferenceHeatmap", 150,
         axis("Band", "Hz-defined bands", "Channel group", "labels", title + " color intensity",
              "WindowDifferenceHeatmap"),
         std::nullopt},
        {"WindowDifferenceSlopePlot", 150,
         axis("Window", "label", "Absolute power", std::string(kMicrovoltsSquared),
              "one line per channel group", "WindowDifferenceSlopePlot"),
         std::nullopt},
    };
}

FigureBlockItem bandMatrixFigure(PowerSpectrumDisplayMode mode) {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    return {"StructureBandMatrixHeatmap", 220,
            axis("Band", "Hz-defined bands", "Channel group", "labels",
                 relative ? "color = relative power (%)"
                          : "color = absolute power (" + std::string(kMicrovoltsSquared) + ")",
                 "StructureBandMatrixHeatmap"),
            std::nullopt};
}

std::vector<FigureBlockItem> timeCourseFigures(PowerSpectrumDisplayMode mode) {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    return {
        {"StructuralBandPowerTimeCourseTrend", 200,
         axis("Time window", "label", std::string(powerTitle(mode)), std::string(powerUnit(mode)),
              "one line per channel group", "StructuralBandPowerTimeCourseTrend"),
         std::nullopt},
        {"StructuralBandPowerTimeCourseHeatmap", 160,
         axis("Band", "Hz-defined bands", "Channel group", "labels",
              relative ? "color = relative power" : "color = absolute power",
              "StructuralBandPowerTimeCourseHeatmap"),
         std::nullopt},
    };
}

// Separators go by index here, so two groups and two bands read like "Frontal, Temporal - Alpha,
// Beta". With both lists empty, only the dash remains.
std::string runSummary(const RegionalBandPowerAnalysis& analysis) {
    std::string out;
    const auto& p = analysis.parameters;
    for (std::size_t i = 0; i < p.regionNames.size(); ++i) out += (i > 0 ? ", " : "") + p.regionNames[i];
    out += " - ";
    for (std::size_t i = 0; i < p.selectedBands.size(); ++i)
        out += (i > 0 ? ", " : "") + std::string(bandTitle(p.selectedBands[i]));
    return out;
}

// The enum value indexes the array directly, without a range check, so a new or moved kind needs
// its entry at the matching place. The array is static, which keeps the returned reference valid.
const ExportKindTexts& exportKindTexts(ExportKind kind) {
    // In the order of the kinds.
    static const ExportKindTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "Channel Group Band Power CSV", false},
        {"json", "Export JSON", "curlybraces", "Channel Group Band Power JSON", true},
        {"png", "Export Plot PNG", "photo", "Channel Group Band Power PNG", false},
        {"allResults", "Export All Results", "shippingbox", "Channel Group Band Power All Results", true},
    };
    return texts[static_cast<std::size_t>(kind)];
}

// The match is exact, including case: "allResults" is found, "allresults" gives none.
std::optional<ExportKind> exportKindFromKey(std::string_view key) {
    for (const ExportKind kind : kExportKinds)
        if (exportKindTexts(kind).key == key) return kind;
    return std::nullopt;
}

// The width is fixed and the height follows the number of bands left by uniquedBands. Both steps
// use the export engine's own functions, so a change to its height rule reaches this size too.
PixelSize plotSize(const RegionalBandPowerAnalysis& analysis) {
    const auto bands = ResearchExportEngine::uniquedBands(analysis.parameters.selectedBands);
    return {kPlotWidth, ResearchExportEngine::channelGroupFigureHeight(bands.size())};
}

}  // namespace nevo::analysispages::channelgroup
