/*
 * Exports a channel-group band power comparison as a CSV, a JSON document or a folder that also
 * holds a PNG page of one panel per band. The user's texts are screened first, in a copy of the
 * analysis, and the tables, JSON parts and figure of the bundle are made from that copy. For the
 * CSV, four kinds of record become maps from column name to cell, which are then laid out along
 * one shared column list. The figure functions only draw on the surface they are given: the page
 * places the panels, and its height must come from the number of bands.
 */
#include "export/engine/ChannelGroupExports.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/AnalysisDataSources.h"
#include "base/json/JsonFields.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportCsvHeaders.h"
#include "model/analysis/ChannelGroups.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "figures/RegionalFigureContract.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/TimelineExports.h"
#include "figures/ChannelGroupCharts.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

// Used for writing and for reading, so both sides agree on the keys. As each entry is required, a
// document that lacks one, such as infraslowWarning, doesn't meet this table when it is read.
constexpr auto kJsonFields =
    json::fields(json::required("product", &RegionalBandPowerJSONExport::product),
                 json::required("exportType", &RegionalBandPowerJSONExport::exportType),
                 json::required("exportedAt", &RegionalBandPowerJSONExport::exportedAt),
                 json::required("recordingDisplayName", &RegionalBandPowerJSONExport::recordingDisplayName),
                 json::required("anonymizedRecordingId", &RegionalBandPowerJSONExport::anonymizedRecordingId),
                 json::required("analysis", &RegionalBandPowerJSONExport::analysis),
                 json::required("provenance", &RegionalBandPowerJSONExport::provenance),
                 json::required("disclaimer", &RegionalBandPowerJSONExport::disclaimer),
                 json::required("infraslowWarning", &RegionalBandPowerJSONExport::infraslowWarning));

// Stands in for an id, validity, method or version that a record doesn't carry, so that a reader
// can tell "not recorded" from an empty cell.
constexpr std::string_view kLegacy = "legacy/unknown";

using Cells = std::map<std::string, std::string>;

// A record without any validity counts as not valid. The row builders then leave its power cells
// out, while the validity column says "legacy/unknown".
bool isValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->isValid();
}

std::string idOrLegacy(const std::optional<Uuid>& id) {
    return id ? id->text() : std::string(kLegacy);
}

// An absent count gives an empty cell, so it can't be mistaken for a count of 0.
std::string optionalInteger(const std::optional<std::int64_t>& value) {
    return value ? std::to_string(*value) : "";
}

// Power integrated over a band is a density times a frequency width, so the "per hertz" cancels:
// "uV^2/Hz" becomes "uV^2". The search resumes where the text was cut, so further occurrences go
// too, and a label without "/Hz" comes back unchanged.
std::string withoutPerHertz(std::string label) {
    for (std::size_t at = label.find("/Hz"); at != std::string::npos; at = label.find("/Hz", at))
        label.erase(at, 3);
    return label;
}

// The unit of the density, still with its "/Hz" if it has one; both callers strip that for
// integrated power. Without unit metadata the label for sample units is used.
std::string powerUnitLabel(const RegionalBandPowerAnalysis& analysis) {
    return analysis.parameters.psdUnitMetadata ? analysis.parameters.psdUnitMetadata->normalizedUnitLabel
                                               : std::string(kSampleUnitPowerUnitLabel);
}

// Fills the two validity pairs of a channel or summary row. The reason cells are set even when
// there is none, and stay empty then.
void putValidity(Cells& row, const std::optional<AnalysisResultValidity>& validity,
                 const std::optional<AnalysisResultValidity>& relativeValidity) {
    row["validity"] = validity ? validity->status : std::string(kLegacy);
    row["reason"] = validity && validity->reason ? *validity->reason : "";
    row["relative_validity"] = relativeValidity ? relativeValidity->status : std::string(kLegacy);
    row["relative_reason"] = relativeValidity && relativeValidity->reason ? *relativeValidity->reason : "";
}

// Cells are stored under their column's name, so the order of these assignments doesn't matter,
// but a key must match a name in channelGroupCSVColumns() exactly to find its column.
Cells channelRow(const RegionalBandPowerChannelValue& v) {
    Cells row;
    row["section"] = "channel";
    row["window_id"] = idOrLegacy(v.windowID);
    row["window"] = v.windowLabel;
    row["group_id"] = idOrLegacy(v.regionID);
    row["channel_group"] = v.regionName;
    row["band"] = std::string(toRaw(v.band));
    // Without a recorded id the channel's index stands in: index 3 gives "channel-3".
    row["channel_id"] = v.channelID ? *v.channelID : "channel-" + std::to_string(v.channelIndex);
    row["channel"] = v.channelLabel;
    // A power is written only when its own validity says so. The two are tested apart, so a
    // channel can keep its absolute power while its relative power is left out.
    if (isValid(v.validity)) row["absolute_power"] = optionalNumberCell(v.absolutePower);
    if (isValid(v.relativeValidity)) row["relative_power"] = optionalNumberCell(v.relativePower);
    putValidity(row, v.validity, v.relativeValidity);
    row["warning"] = joinedTexts(v.warnings, " | ");
    const std::vector<std::string> units = unitProvenanceColumns(v.signalMetadata);
    // Names and values are paired by position, and the shorter list ends the loop.
    for (std::size_t i = 0; i < units.size() && i < unitProvenanceColumnNames.size(); ++i) {
        // Without signal metadata the unit cells have no channel id to offer, and copying theirs
        // would replace the id set above. With metadata, its id does replace it.
        if (!v.signalMetadata && unitProvenanceColumnNames[i] == "channel_id") continue;
        row[std::string(unitProvenanceColumnNames[i])] = units[i];
    }
    return row;
}

// The means and SEMs depend on validity, but the channel counts, validity cells and warnings are
// written in any case, so a row without numbers still shows why.
Cells summaryRow(const RegionalBandPowerSummary& s) {
    Cells row;
    row["section"] = "channel_group_summary";
    row["window_id"] = idOrLegacy(s.windowID);
    row["window"] = s.windowLabel;
    row["group_id"] = idOrLegacy(s.regionID);
    row["channel_group"] = s.regionName;
    row["band"] = std::string(toRaw(s.band));
    // A summary marked valid over 0 valid channels still gets no mean, as there is nothing to
    // average.
    const bool absoluteValid = isValid(s.validity) && s.validChannelCount >= 1;
    // Relative power is a share of a total, so it is written only where the absolute mean stands
    // as well. A valid relative status alone is not enough.
    const bool relativeValid = absoluteValid && isValid(s.relativeValidity);
    if (absoluteValid) {
        row["mean_absolute"] = optionalNumberCell(s.meanAbsolutePower);
        row["sem_absolute"] = optionalNumberCell(s.semAbsolutePower);
    }
    if (relativeValid) {
        row["mean_relative"] = optionalNumberCell(s.meanRelativePower);
        row["sem_relative"] = optionalNumberCell(s.semRelativePower);
    }
    row["valid_channel_count"] = std::to_string(s.validChannelCount);
    row["total_channel_count"] = std::to_string(s.channelCount);
    putValidity(row, s.validity, s.relativeValidity);
    row["ci_method"] = s.intervalMethod.value_or(std::string(kLegacy));
    row["warning"] = joinedTexts(s.warnings, " | ");
    return row;
}

// The window_id cell joins both ids as "baseline->comparison", in that order; an id that is
// missing shows as "legacy/unknown" on its side of the arrow.
Cells comparisonRow(const WindowComparisonResult& c) {
    Cells row;
    row["section"] = "window_comparison";
    row["window_id"] = idOrLegacy(c.baselineWindowID) + "->" + idOrLegacy(c.comparisonWindowID);
    row["window"] = c.comparisonLabel;
    row["group_id"] = idOrLegacy(c.regionID);
    row["channel_group"] = c.regionName;
    row["band"] = std::string(toRaw(c.band));
    row["metric"] = std::string(toRaw(c.metric));
    row["value"] = optionalNumberCell(c.value);
    // This record has no validity of its own, so the cell follows from whether there is a value,
    // and the record's warning serves as the reason.
    row["validity"] = c.value ? "valid" : "unavailable";
    row["reason"] = c.warning.value_or("");
    return row;
}

// Window A comes first in both the id pair and the label pair, so the two columns read in the same
// direction.
Cells statisticsRow(const ExploratoryStatsResult& s) {
    Cells row;
    row["section"] = "exploratory_stats";
    row["window_id"] = idOrLegacy(s.windowAID) + "->" + idOrLegacy(s.windowBID);
    row["window"] = s.windowALabel + " to " + s.windowBLabel;
    row["group_id"] = idOrLegacy(s.regionID);
    row["channel_group"] = s.regionName;
    row["band"] = std::string(toRaw(s.band));
    // Either sign is enough: a result that names no method, or one that states why it is
    // unavailable. In the first case the reason cell may stay empty.
    const bool unavailable = !s.method || s.unavailableReason;
    row["validity"] = unavailable ? "unavailable" : "valid";
    row["reason"] = unavailable ? s.unavailableReason.value_or("") : "";
    row["method"] = s.method.value_or(std::string(kLegacy));
    row["observation_unit"] = s.observationUnit.value_or("unknown");
    row["alternative"] = s.alternative.value_or("unknown");
    row["zero_policy"] = s.zeroPolicy.value_or("");
    row["tie_policy"] = s.tiePolicy.value_or("");
    // The counts are kept in separate columns because the Wilcoxon test, the permutation test and
    // the bootstrap each have their own; a test that recorded none leaves its cell empty.
    row["resampling_count"] = optionalInteger(s.resamplingCount);
    row["wilcoxon_sign_assignments"] = optionalInteger(s.wilcoxonSignAssignments);
    row["permutation_sign_assignments"] = optionalInteger(s.permutationSignAssignments);
    row["bootstrap_replicates"] = optionalInteger(s.bootstrapReplicates);
    row["inference_design_id"] = s.inferenceDesignID ? s.inferenceDesignID->text() : "";
    row["seed"] = s.randomSeed ? std::to_string(*s.randomSeed) : "";
    row["ci_method"] = s.ciMethod.value_or("unknown");
    row["wilcoxon_p"] = optionalNumberCell(s.wilcoxonP);
    row["permutation_p"] = optionalNumberCell(s.permutationP);
    row["bootstrap_ci_low"] = optionalNumberCell(s.bootstrapCILow);
    row["bootstrap_ci_high"] = optionalNumberCell(s.bootstrapCIHigh);
    row["algorithm_version"] = s.algorithmVersion.value_or(std::string(kLegacy));
    // The warning column carries the correction method for these rows, so the note on multiple
    // comparisons stands beside the p values.
    row["warning"] = s.correctionMethod;
    return row;
}

}  // namespace

void toJson(json::Json& out, const RegionalBandPowerJSONExport& value) {
    out = json::writeFields(value, kJsonFields);
}
void fromJson(const json::Json& in, RegionalBandPowerJSONExport& value) {
    json::readFields(in, value, kJsonFields);
}

// Works on a copy, so the caller's analysis keeps its texts. Labels are stored again in each kind
// of record, so each list has to be walked; a new list or label needs its own step here. The
// bundle's CSV goes through this twice, once in the bundle and once in channelGroupCSVLines, so
// screening a screened text must leave it as it is for the CSV and parameters.json to agree.
RegionalBandPowerAnalysis screenedForExport(const RegionalBandPowerAnalysis& analysis) {
    RegionalBandPowerAnalysis a = analysis;
    auto& p = a.parameters;
    // Every row repeats its group's name: each distinct name is cleaned and screened once.
    std::map<std::string, std::string, std::less<>> groupNames;
    // Replaces the name in place and looks it up by its original text. Equal names therefore stay
    // equal across the parameters, values, summaries, comparisons and statistics, and rows can
    // still be matched by group.
    const auto screenedGroupName = [&groupNames](std::string& name) {
        auto found = groupNames.find(name);
        if (found == groupNames.end())
            found = groupNames.emplace(name, screenedUserText(cleanedChannelGroupName(name))).first;
        name = found->second;
    };
    for (auto& name : p.regionNames) screenedGroupName(name);
    for (auto& window : p.windows) window.label = screenedUserText(window.label);
    if (p.regionPresetName) p.regionPresetName = screenedUserText(*p.regionPresetName);
    p.montageReferenceState = screenedUserText(p.montageReferenceState);
    if (p.dataSource) p.dataSource = screenedDataSource(*p.dataSource);
    for (auto& v : a.channelValues) {
        v.windowLabel = screenedUserText(v.windowLabel);
        screenedGroupName(v.regionName);
    }
    for (auto& s : a.regionSummaries) {
        s.windowLabel = screenedUserText(s.windowLabel);
        screenedGroupName(s.regionName);
    }
    // The comparison's label and the two window labels are separate texts, so screening one
    // doesn't change the others.
    for (auto& c : a.windowComparisons) {
        c.comparisonLabel = screenedUserText(c.comparisonLabel);
        c.baselineWindowLabel = screenedUserText(c.baselineWindowLabel);
        c.comparisonWindowLabel = screenedUserText(c.comparisonWindowLabel);
        screenedGroupName(c.regionName);
    }
    for (auto& s : a.exploratoryStats) {
        screenedGroupName(s.regionName);
        s.windowALabel = screenedUserText(s.windowALabel);
        s.windowBLabel = screenedUserText(s.windowBLabel);
    }
    return a;
}

// NaN and infinities give an empty cell, as an absent value does, so the numeric columns hold only
// finite numbers.
std::string optionalNumberCell(const std::optional<double>& value) {
    return value && std::isfinite(*value) ? g17(*value) : "";
}

// The list is built on the first call and kept for the life of the program, so the reference stays
// valid. It fixes the column order for the header and for the rows alike.
const std::vector<std::string>& channelGroupCSVColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c = {"section",
                                      "window_id",
                                      "window",
                                      "group_id",
                                      "channel_group",
                                      "band",
                                      "channel_id",
                                      "channel",
                                      "absolute_power",
                                      "relative_power",
                                      "mean_absolute",
                                      "sem_absolute",
                                      "mean_relative",
                                      "sem_relative",
                                      "valid_channel_count",
                                      "total_channel_count",
                                      "metric",
                                      "value",
                                      "validity",
                                      "reason",
                                      "relative_validity",
                                      "relative_reason",
                                      "method",
                                      "observation_unit",
                                      "alternative",
                                      "zero_policy",
                                      "tie_policy",
                                      "resampling_count",
                                      "wilcoxon_sign_assignments",
                                      "permutation_sign_assignments",
                                      "bootstrap_replicates",
                                      "inference_design_id",
                                      "seed",
                                      "ci_method",
                                      "wilcoxon_p",
                                      "permutation_p",
                                      "bootstrap_ci_low",
                                      "bootstrap_ci_high",
                                      "algorithm_version",
                                      "warning"};
        // These two names are in the list above already. Rows are keyed by name, so a second
        // column of the same name would repeat the same cell.
        for (const std::string_view name : unitProvenanceColumnNames)
            if (name != "channel_id" && name != "algorithm_version") c.emplace_back(name);
        return c;
    }();
    return columns;
}

// Screens the analysis itself, so callers may pass it as recorded. Only the data source is read
// from the original; everything else comes from the screened copy.
std::vector<std::string> channelGroupCSVLines(const Recording& recording,
                                              const RegionalBandPowerAnalysis& original,
                                              Timestamp exportedAt) {
    const RegionalBandPowerAnalysis analysis = screenedForExport(original);
    const RegionalBandPowerParameters& p = analysis.parameters;
    std::vector<std::string> lines =
        csvPreamble(recording, "Channel Group Band Power Comparison CSV", exportedAt);
    // The data-source lines screen the source themselves: given it as recorded.
    for (std::string& line : dataSourceCSVHeader(original.parameters.dataSource))
        lines.push_back(std::move(line));
    for (std::string& line : psdUnitCSVHeader(p.psdUnitMetadata)) lines.push_back(std::move(line));
    std::string bands;
    // The separator is a semicolon because a comma already parts the key from its value on these
    // lines.
    for (std::size_t i = 0; i < p.selectedBands.size(); ++i) {
        if (i) bands += ";";
        bands += toRaw(p.selectedBands[i]);
    }
    // The encoder refuses a parameter record it can't write (a non-finite time), and so does the CSV.
    const std::string parametersJson = json::serialize(json::encode(p));
    lines.push_back(commentLine("algorithm", p.algorithm));
    lines.push_back("# selected_bands," + bands);
    lines.push_back(
        commentLine("channel_group_preset", p.regionPresetName.value_or("Ad hoc channel-group mapping")));
    // Relative cells hold fractions, while the figure shows percent: 0.25 here is 25% on the page.
    lines.push_back("# relative_unit,fraction");
    lines.push_back(commentLine("integrated_power_unit", withoutPerHertz(powerUnitLabel(analysis))));
    lines.push_back(
        "# interval_note,SEM across channels is descriptive; electrodes are not independent subjects");
    lines.push_back(commentLine("parameters_json", parametersJson));
    const auto& columns = channelGroupCSVColumns();
    // The header and the rows below are laid out from the same list, which keeps each cell under
    // its name.
    lines.push_back(joinedTexts(columns, ","));
    // The four sections follow one another in one table: channels, group summaries, window
    // comparisons, statistics. The "section" cell says which columns of a row to expect.
    for (const auto& v : analysis.channelValues) appendCSVRow(channelRow(v), columns, lines);
    for (const auto& s : analysis.regionSummaries) appendCSVRow(summaryRow(s), columns, lines);
    for (const auto& c : analysis.windowComparisons) appendCSVRow(comparisonRow(c), columns, lines);
    for (const auto& s : analysis.exploratoryStats) appendCSVRow(statisticsRow(s), columns, lines);
    for (const std::string& warning : analysis.warnings) lines.push_back(commentLine("warning", warning));
    return lines;
}

// Passes the analysis on unscreened, since building the lines screens it.
ResearchExportArtifact exportChannelGroupBandPowerCSV(const Recording& recording,
                                                      const RegionalBandPowerAnalysis& analysis) {
    const std::string text = joinedLines(channelGroupCSVLines(recording, analysis, Timestamp::now()), false);
    const auto target = exportFileURL(recording, "channel-group-band-power-comparison", "csv");
    writeTextFile(target, text);
    return ResearchExportArtifact::make("Channel Group Band Power CSV", target);
}

ResearchExportArtifact exportChannelGroupBandPowerJSON(const Recording& recording,
                                                       const RegionalBandPowerAnalysis& analysis,
                                                       const AnalysisProvenance& provenance) {
    RegionalBandPowerJSONExport record;
    record.product = std::string(productName);
    record.exportType = "Channel Group Band Power Comparison JSON";
    record.exportedAt = Timestamp::now();
    record.recordingDisplayName = recordingAnalysisLabel(recording);
    record.anonymizedRecordingId = analysis.anonymizedRecordingId;
    // Only this copy is screened as a whole; the provenance has a screening of its own on the next
    // step.
    record.analysis = screenedForExport(analysis);
    record.provenance = screenedProvenance(provenance);
    record.disclaimer = analysis.disclaimer;
    record.infraslowWarning = std::string(kInfraslowWarning);
    const std::string bytes = json::serialize(json::encode(record));
    const auto target = exportFileURL(recording, "channel-group-band-power-comparison", "json");
    writeTextFile(target, bytes);
    return ResearchExportArtifact::make("Channel Group Band Power JSON", target);
}

// ---- figure -----------------------------------------------------------------------------------

namespace {

using figures::Font;
using figures::FontWeight;
using figures::Rect;

}  // namespace

// `rect` bounds the chart alone. The title starts 30 above it and the axis note ends 32 below, so
// the caller must leave that room around each panel.
void drawChannelGroupBandPanel(figures::Surface& surface, const RegionalBandPowerAnalysis& analysis,
                               PowerSpectrumFrequencyBand band, PowerSpectrumDisplayMode mode, bool logScale,
                               const figures::Rect& rect) {
    const bool relative = mode == PowerSpectrumDisplayMode::relative;
    // The unit in the title has to follow the display mode, since relative values are drawn as
    // percent and absolute ones in integrated power.
    const std::string unit = relative ? "%" : withoutPerHertz(powerUnitLabel(analysis));
    drawTextLine(surface,
                 std::string(bandTitle(band)) + " | " + (relative ? "Relative" : "Absolute") + " power (" +
                     unit + ") | " + (logScale ? "log" : "linear"),
                 {rect.minX(), rect.minY() - 30, rect.width, 24}, Font{16, FontWeight::bold},
                 LightColours::label);

    // The page's facet of the band in the light look, on the page's white (the panels' clear
    // ground), scaled to the panel's height.
    using Facet = figures::ChannelGroupBandFacet;
    // The facet holds the analysis through a shared pointer, so this makes a full copy of it for
    // each panel drawn.
    const Facet facet{std::make_shared<const RegionalBandPowerAnalysis>(analysis), band, mode, logScale,
                      true};
    // One factor for both directions keeps the text and dots from being stretched. The facet is
    // given the width divided by it: at a scale of 2, a panel 1480 wide is laid out 740 wide and
    // fills its place once scaled.
    const double scale = rect.height / Facet::kHeight;
    surface.save();
    // The move comes before the scaling, so the offset counts in page units; the other way round,
    // the panel's position would be scaled too.
    surface.translate(rect.x, rect.y);
    surface.scale(scale, scale);
    facet.draw(surface, rect.width / scale, Facet::kHeight, false);
    // Back to page units before the axis note, which is placed from `rect` and has its own font
    // size.
    surface.restore();
    // Without a figure there are no groups or windows along the axis, so the note is left out.
    if (!facet.figure(false)) return;
    drawTextLine(surface, "Channel group / window", {rect.minX(), rect.maxY() + 12, rect.width, 20},
                 Font{12, FontWeight::regular}, LightColours::secondaryLabel);
}

// Each band takes 510 and the header and footer share 340: one band gives 850, three give 1870. An
// empty list is sized like one band. The 510 must match the panel step in
// drawChannelGroupBandPowerFigure.
double channelGroupFigureHeight(std::size_t bandCount) {
    return static_cast<double>(std::max<std::size_t>(bandCount, 1)) * 510 + 340;
}

// `bands` decides which panels are drawn, while the text block lists the selected bands of the
// parameters. `H` should be channelGroupFigureHeight of the same number of bands, or the footer
// would run into the last panel.
void drawChannelGroupBandPowerFigure(figures::Surface& surface, const RegionalBandPowerAnalysis& analysis,
                                     const std::vector<PowerSpectrumFrequencyBand>& bands,
                                     PowerSpectrumDisplayMode mode, bool logScale,
                                     const figures::Rect& canvas, double W, double H) {
    const RegionalBandPowerParameters& p = analysis.parameters;
    const auto secondary = LightColours::secondaryLabel;
    const Font text12{12, FontWeight::regular};
    surface.fillRect(canvas, LightColours::systemBackground);
    drawTextLine(surface, "Channel Group Band Power Comparison", {28, 24, W - 56, 30},
                 Font{22, FontWeight::bold}, LightColours::label);
    drawTextLine(surface, "Anonymised ID: " + analysis.anonymizedRecordingId, {28, 58, W - 56, 22},
                 Font{13, FontWeight::regular}, secondary);
    drawTextLine(surface, analysis.disclaimer, {28, 82, W - 56, 38}, text12, secondary);
    drawTextLine(surface, kInfraslowWarning, {28, 122, W - 56, 22}, text12, secondary);

    std::vector<std::string> bandTitles, windows;
    for (const auto band : p.selectedBands) bandTitles.emplace_back(bandTitle(band));
    // Windows are stored as start and duration but shown as start and end: 10 s with a duration of
    // 30 reads "10.0-40.0 s".
    for (const auto& w : p.windows)
        windows.push_back(w.label + " " + fixedNumber(w.startTime, 1) + "-" +
                          fixedNumber(w.startTime + w.duration, 1) + " s");
    const std::vector<std::string> block = {
        "Bands: " + joinedTexts(bandTitles, ", "),
        "Windows: " + joinedTexts(windows, "; "),
        "Channel groups: " + joinedTexts(p.regionNames, ", "),
        "Algorithm: " + p.algorithm + ", overlap " + p.overlapSummary + ", taper " + p.windowTaperSummary +
            ", FFT " + p.fftLengthSummary,
    };
    // The spacing comes from the surface's own font metrics, so the number of lines that fit can
    // differ between surfaces.
    const double lineHeight = surface.metrics(text12).lineHeight;
    for (std::size_t i = 0; i < block.size(); ++i) {
        const double top = 152 + static_cast<double>(i) * lineHeight;
        // The block has 82 points, from y 152 to 234, which keeps it clear of the first panel's
        // title at 260. Four lines fit up to a height of 20.5; at 21 the fourth would end at 236
        // and is dropped whole.
        if (top + lineHeight > 152 + 82) break;
        drawTextLine(surface, block[i], {28, top, W - 56, lineHeight}, text12, secondary);
    }
    // The panels start at y 290, 800, 1310 and so on. Each is 350 high, and the remaining 160 of a
    // step hold its axis note and the next panel's title.
    for (std::size_t i = 0; i < bands.size(); ++i)
        drawChannelGroupBandPanel(surface, analysis, bands[i], mode, logScale,
                                  {120, 290 + 510 * static_cast<double>(i), W - 320, 350});
    // Placed from the bottom edge. With one band it starts at 790, well below the axis note that
    // ends at 672.
    drawTextLine(
        surface,
        "Bars = channel mean; dots = channel values; error = SEM (descriptive). Log axes omit zero / "
        "nonpositive limits; no clamping. Relative values shown as percent.",
        {28, H - 60, W - 56, 44}, text12, secondary);
}

// The steps that can fail on the figure come before the moves and the JSON parts, but after the
// CSV is written, so a failed figure leaves that CSV at its own path.
ResearchExportArtifact exportChannelGroupBandPowerBundle(const Recording& recording,
                                                         const RegionalBandPowerAnalysis& original,
                                                         const AnalysisProvenance& provenance,
                                                         PowerSpectrumDisplayMode mode, bool logScale) {
    const RegionalBandPowerAnalysis analysis = screenedForExport(original);
    const auto folder = exportFolderURL(recording, "channel-group-band-power-bundle");
    const ResearchExportArtifact csv = exportChannelGroupBandPowerCSV(recording, analysis);
    // Repeated bands are removed once, and the result sets the page height, the panels and the
    // recorded settings. Taking the count from the selected bands instead could leave empty space
    // for panels that are never drawn.
    const std::vector<PowerSpectrumFrequencyBand> bands = uniquedBands(analysis.parameters.selectedBands);
    const double height = channelGroupFigureHeight(bands.size());
    // At scale 1 a point is a pixel, so one band gives an image of 1800 x 850.
    const auto png = figures::renderPng(1800, height, 1, [&](figures::Surface& surface) {
        drawChannelGroupBandPowerFigure(surface, analysis, bands, mode, logScale, {0, 0, 1800, height}, 1800,
                                        height);
    });
    if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    const auto pngFile = exportFileURL(recording, "channel-group-band-power-plot", "png");
    writeTextFile(pngFile, *png);
    moveReplacingItem(csv.url, folder, "channel-group-band-power-results.csv");
    moveReplacingItem(pngFile, folder, "channel-group-band-power-plot.png");

    // Records how the figure was drawn, which the analysis parameters don't tell: the display
    // mode, the log scale and the bands in panel order.
    RegionalFigureContract::Settings settings;
    settings.displayMode = std::string(toRaw(mode));
    settings.logScale = logScale;
    settings.bands = bands;
    // Written from the screened copy, like the two result files below. The channel values and
    // group summaries get no JSON part here and are in the folder through the CSV.
    writeTextFile(folder / "parameters.json", json::serialize(json::encode(analysis.parameters)));
    writeTextFile(folder / "figure-settings.json", json::serialize(json::encode(settings)));
    writeTextFile(folder / "window-comparisons.json",
                  json::serialize(json::encode(analysis.windowComparisons)));
    writeTextFile(folder / "exploratory-statistics.json",
                  json::serialize(json::encode(analysis.exploratoryStats)));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(screenedProvenance(provenance))));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    writeTextFile(folder / "infraslow-warning.txt", kInfraslowWarning);
    return ResearchExportArtifact::make("Channel Group Band Power All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
