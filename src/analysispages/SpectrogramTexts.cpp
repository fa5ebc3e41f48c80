/*
 * Turns spectrogram records into the strings the page, its exports and its saved runs show. The
 * functions keep no state and depend only on their arguments; missing unit data and empty channel
 * lists get wording of their own in the parameter rows. Numbers are formatted through the numbers
 * helpers, and lists go through one small join function.
 */
#include "analysispages/SpectrogramTexts.h"

#include "base/Numbers.h"
#include "figures/SpectrogramHeatmap.h"

namespace nevo::analysispages {

namespace spectrogram {

// The kind's value is the index: csv is 0, png 1 and allResults 2. A new kind needs its row at the
// matching position, otherwise the lookup returns the wrong texts or reads past the table. The
// table is static, so the returned reference stays valid.
const ExportKindTexts& exportKindTexts(SpectrogramExportKind kind) {
    // In the order of the kinds.
    static const ExportKindTexts texts[] = {
        {"csv", "Export CSV", "tablecells", "SpectrogramExportCSVButton", "Spectrogram CSV",
         "Generated CSV export."},
        {"png", "Export Heatmap PNG", "photo", "SpectrogramExportPNGButton", "Spectrogram PNG",
         "Generated PNG export."},
        {"allResults", "Export All Results", "shippingbox", "SpectrogramExportBundleButton",
         "Spectrogram All Results", "Generated all result files."},
    };
    return texts[static_cast<std::size_t>(kind)];
}

}  // namespace spectrogram

namespace {

// The separator goes in front of each item but the first, so "Fp1" and "Fp2" with ", " give "Fp1,
// Fp2". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += items[i];
    }
    return out;
}

constexpr std::string_view kUnavailable = "Unavailable";

}  // namespace

// The index in brackets keeps rows apart when two channels have the same label.
SpectrogramTextRow spectrogramSamplingRow(const SpectrogramChannelMetadata& metadata) {
    return {metadata.channelLabel + " [" + numbers::integer(metadata.channelIndex) + "] sampling",
            metadata.windowingNote()};
}

// The unit metadata may be absent, so it is tested before each use and its three rows then say
// that it is unavailable. The rows appear in the order listed here.
std::vector<SpectrogramTextRow> spectrogramParameterRows(const SpectrogramParameters& p) {
    const auto& unit = p.psdUnitMetadata;
    // The escapes are the UTF-8 bytes of an em dash, and those in the window row an en dash, so
    // the text does not depend on the encoding of the source.
    std::string unitSource = "Unavailable \xE2\x80\x94 no analyzed channels";
    if (unit)
        unitSource = unit->unitSource == PSDUnitSource::edfPhysicalDimension ? "EDF physical dimension"
                                                                             : "fallback sample units";
    const bool processed = p.dataSource.kind == AnalysisDataSourceKind::processed;
    // The window is stored as start and duration but shown as start and end: a start of 10 and a
    // duration of 30 read "10.00–40.00 s".
    std::vector<SpectrogramTextRow> rows{
        {"Selected channels", joined(p.selectedChannelLabels, ", ")},
        {"Analyzed channels",
         p.analyzedChannelLabels.empty() ? "None" : joined(p.analyzedChannelLabels, ", ")},
        {"Window", numbers::fixed(p.startTime, 2) + "\xE2\x80\x93" +
                       numbers::fixed(p.startTime + p.duration, 2) + " s"},
        {"Sample rate", p.sampleRateSummary},
        {"Original physical dimension",
         unit ? joined(unit->originalPhysicalDimensions, ", ") : std::string(kUnavailable)},
        {"Power unit", unit ? unit->normalizedUnitLabel : std::string(kUnavailable)},
        {"Power unit source", unitSource},
        {"Segment length", p.segmentLengthSummary},
        {"Requested overlap", p.requestedOverlap},
        {"Nominal overlap", p.nominalOverlapSummary},
        {"Actual hop", p.actualHopSamplesSummary + " (" + p.actualHopSecondsSummary + ")"},
        {"Time-bin sampling", p.timeBinSamplingNote},
        {"Window taper", p.windowTaper},
        {"Frequency resolution", p.frequencyResolutionSummary},
        {"Requested max frequency", numbers::fixed(p.requestedMaxFrequency, 0) + " Hz"},
        {"Actual max frequency", p.actualMaxFrequencySummary},
        {"Data source", processed ? "Saved Preprocessing Run | " + p.dataSource.label
                                  : std::string("Raw | Original Recording Data")},
        {"Montage / reference", p.montageReferenceState},
        {"Filter / downsample", p.filterDownsampleState},
    };
    for (const auto& metadata : p.channelMetadata) rows.push_back(spectrogramSamplingRow(metadata));
    return rows;
}

// The time unit is derived from this channel's own bin times, so two heat maps need not share it.
// The power limits are rounded to whole decibels: -20.4 and 15.2 give "Power range -20 to 15 dB".
ChartAxisSummary spectrogramHeatmapAxisSummary(const SpectrogramChannelResult& result) {
    const std::string prefix = std::string(spectrogram::kHeatmapPrefix) + result.channelLabel;
    return {
        "Time",
        figures::spectrogramTimeUnit(result.times),
        "Frequency",
        "Hz",
        std::string(spectrogram::kHeatmapLegend),
        {"Power range " + numbers::fixed(result.minDB, 0) + " to " + numbers::fixed(result.maxDB, 0) + " dB"},
        prefix};
}

// With no analysed channels the text starts directly with the separator.
std::string spectrogramRunSummary(const SpectrogramAnalysis& analysis) {
    return joined(analysis.parameters.analyzedChannelLabels, ", ") + " | " +
           analysis.parameters.timeBinSamplingNote;
}

// Keeps a whole number recognisable as a decimal: 80 becomes "80.0", while 62.5 stays as it is.
// Texts with an exponent are left alone, and the "n" in the search set does the same for "inf" and
// "nan", where a suffix would make no sense.
std::string shortestDecimalWithPoint(double value) {
    std::string text = numbers::shortest(value);
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

// The ceiling is the requested frequency, not the highest one actually reached, which has its own
// parameter row.
std::map<std::string, std::string> spectrogramFigureSettings(const SpectrogramAnalysis& analysis) {
    return {{"colorScale", std::string(spectrogram::kColorScaleSetting)},
            {"frequencyCeilingHz", shortestDecimalWithPoint(analysis.parameters.requestedMaxFrequency)}};
}

// The match is on the opening words of kNoChannel. Rewording that sentence means changing this
// prefix too, or its notice would get the safety identifier.
std::string_view spectrogramNoticeIdentifier(std::string_view notice) {
    return notice.starts_with("Select at least one channel") ? spectrogram::kNoChannelsWarning
                                                             : spectrogram::kSafetyNotice;
}

}  // namespace nevo::analysispages
