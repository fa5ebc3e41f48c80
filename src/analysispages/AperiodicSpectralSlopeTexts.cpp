/*
 * Turns slope results and their parameters into the labelled rows, table, summaries and axis texts
 * that the page shows. The functions keep no state apart from one constant table of export texts,
 * so they can be called in any order. The fit rows feed the slope table, which takes both its
 * column titles and its cells from them, and one unit label serves both figures. The fit range
 * rule also lives here, and the page applies it when it gathers the inputs of a compute.
 */
#include "analysispages/AperiodicSpectralSlopeTexts.h"

#include <algorithm>

#include "analysispages/TimeDomainMetricsTexts.h"
#include "base/Numbers.h"
#include "base/Text.h"

namespace nevo::analysispages {

namespace aperiodic {

// The kind's numeric value is the index into the table, so json, the second kind, reads the second
// entry. A kind added or moved in the enum needs the same change here, as nothing checks the
// index. The table is static, so the returned reference stays valid.
const ExportKindTexts& exportKindTexts(AperiodicExportKind kind) {
    // In the order of the kinds.
    static const ExportKindTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "Aperiodic Spectral Slope CSV", false},
        {"json", "Export JSON", "curlybraces", "Aperiodic Spectral Slope JSON", true},
        {"png", "Export Plot PNG", "photo", "Aperiodic Spectral Slope PNG", false},
        {"allResults", "Export All Results", "shippingbox", "Aperiodic Spectral Slope All Results", true},
    };
    return texts[static_cast<std::size_t>(kind)];
}

}  // namespace aperiodic

// Edges may come in either order: 45 and 1 give 1 to 45. The floor applies to the lower edge only
// and keeps it above zero, where a logarithm is defined: -2 and 30 give 0.001 to 30.
NormalisedFitRange normalisedFitRange(double lowerHz, double upperHz) {
    return {std::max(std::min(lowerHz, upperHz), 0.001), std::max(lowerHz, upperHz)};
}

std::string aperiodicFitValueText(double value) {
    return numbers::fixed(value, 4);
}

// The labels and their order are the same for every channel, and the slope table relies on that.
// The peak count is a whole number, so it skips the four-decimal format.
std::vector<TextRow> aperiodicFitRows(const AperiodicChannelResult& c) {
    return {{"Slope", aperiodicFitValueText(c.slope)},
            {"Exponent", aperiodicFitValueText(c.spectralExponent)},
            {"Offset", aperiodicFitValueText(c.offset)},
            {"R2", aperiodicFitValueText(c.rSquared)},
            {"RMSE", aperiodicFitValueText(c.rmse)},
            {"Residual peaks", numbers::integer(static_cast<std::int64_t>(c.residualPeaks.size()))}};
}

AnalysisResultTable aperiodicSlopeTable(const AperiodicSpectralSlopeAnalysis& analysis) {
    AnalysisResultTable table;
    table.rowTitle = "Channel";
    table.turnedTitle = "Value";
    // Without channels there is no first row set to take titles from, so the table keeps its two
    // headings and has no columns or rows.
    if (analysis.channelResults.empty()) return table;
    // Only the labels of the first channel are used here. Cells are added below by position, so
    // each channel must yield the same rows in the same order.
    for (const auto& [label, value] : aperiodicFitRows(analysis.channelResults.front()))
        table.columns.push_back({label, std::nullopt, false});
    for (const auto& channel : analysis.channelResults) {
        AnalysisTableRow row;
        row.name = channel.channelLabel;
        for (const auto& [label, value] : aperiodicFitRows(channel)) row.values.push_back(value);
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Unit metadata may be absent. The three unit rows are then still written, with "Unavailable", the
// legacy fallback label and "fallback sample units", so the number of rows does not depend on the
// result.
std::vector<TextRow> aperiodicParameterRows(const AperiodicAnalysisParameters& p) {
    const auto& unit = p.psdUnitMetadata;
    return {
        {"Recording", p.recordingLabel},
        {"Selected channels", text::joined(p.selectedChannelLabels, ", ")},
        {"Start time", numbers::fixed(p.startTime, 2) + " s"},
        {"Duration", numbers::fixed(p.duration, 2) + " s"},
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
        {"Algorithm", p.algorithm},
        {"Overlap", p.overlapSummary},
        {"Window/taper", p.windowTaperSummary},
        {"FFT length", p.fftLengthSummary},
        {"Frequency resolution", p.frequencyResolutionSummary},
        {"Fit range",
         numbers::fixed(p.fitRange.lowerHz, 2) + "-" + numbers::fixed(p.fitRange.upperHz, 2) + " Hz"},
        {"Knee model", p.fitRange.usesKneeModel ? "Requested; fixed/no-knee MVP used" : "Fixed/no-knee"},
    };
}

std::string shortestWithFraction(double value) {
    std::string text = numbers::shortest(value);
    // A point or an exponent means the text already reads as a fraction or in scientific form, and
    // the letter n catches "inf" and "nan". So 45 becomes "45.0", while "0.5" and "1e-05" stay as
    // they are.
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

std::string aperiodicRunSummary(const AperiodicSpectralSlopeAnalysis& analysis) {
    const auto& p = analysis.parameters;
    return text::joined(p.selectedChannelLabels, ", ") + " - " + shortestWithFraction(p.fitRange.lowerHz) +
           "-" + shortestWithFraction(p.fitRange.upperHz) + " Hz";
}

// Uses the same fallback as the unit label row of the parameters, so figures and rows agree on the
// unit.
std::string aperiodicPSDUnitLabel(const AperiodicSpectralSlopeAnalysis& analysis) {
    return analysis.parameters.psdUnitMetadata ? analysis.parameters.psdUnitMetadata->normalizedUnitLabel
                                               : PSDUnitMetadata::legacyFallback().normalizedUnitLabel;
}

ChartAxisSummary logLogFitAxisSummary(const AperiodicSpectralSlopeAnalysis& analysis) {
    ChartAxisSummary s;
    s.xTitle = "log10 frequency";
    s.xUnit = "Hz";
    s.yTitle = "log10 PSD";
    s.yUnit = aperiodicPSDUnitLabel(analysis);
    s.legend = "thin line = PSD; thick line = fitted background";
    s.additionalLines = {std::string(aperiodic::kUnitExplanation)};
    s.accessibilityPrefix = "AperiodicLogLogFitPlot";
    return s;
}

// Shares the frequency axis and unit explanation with the fit figure. The accessibility prefix
// differs, which keeps the two figures distinguishable.
ChartAxisSummary residualAxisSummary(const AperiodicSpectralSlopeAnalysis& analysis) {
    ChartAxisSummary s;
    s.xTitle = "log10 frequency";
    s.xUnit = "Hz";
    s.yTitle = "Residual log10 power";
    s.yUnit = aperiodicPSDUnitLabel(analysis);
    s.legend = "points mark residual peaks";
    s.additionalLines = {std::string(aperiodic::kUnitExplanation)};
    s.accessibilityPrefix = "AperiodicResidualPeakPlot";
    return s;
}

}  // namespace nevo::analysispages
