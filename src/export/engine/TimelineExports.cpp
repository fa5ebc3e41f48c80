/*
 * Exports a band power timeline as a streamed CSV, a JSON record, a PNG figure or a folder with
 * all of them. The CSV path builds the header, then writes the rows bin by bin with a cancellation
 * check before each, and finishes by moving the file into place. The figure path asks
 * TimelineFigureContract for aggregated columns and paints them as one row per band. Column names
 * and row cells are built in separate places and are matched by position, so they have to change
 * together. The bundle renders the page itself with the same drawing function as the single PNG
 * export.
 */
#include "export/engine/TimelineExports.h"

#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "spectral/AnalysisSummaryTexts.h"
#include "base/json/JsonFields.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/ExportColours.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/StreamedExportFile.h"
#include "export/engine/TimelineFigureContract.h"
#include "figures/FigureFiles.h"
#include "model/edf/EDFHeader.h"

namespace nevo::ResearchExportEngine {

namespace {

// One table serves both toJson and fromJson, so a name changed here changes what is written and
// what can be read back. Each entry is declared as required.
constexpr auto kTimelineExportFields = json::fields(
    json::required("product", &TimelineExport::product),
    json::required("exportType", &TimelineExport::exportType),
    json::required("exportedAt", &TimelineExport::exportedAt),
    json::required("recordingDisplayName", &TimelineExport::recordingDisplayName),
    json::required("anonymizedRecordingId", &TimelineExport::anonymizedRecordingId),
    json::required("module", &TimelineExport::module), json::required("analysis", &TimelineExport::analysis),
    json::required("provenance", &TimelineExport::provenance),
    json::required("infraslowWarning", &TimelineExport::infraslowWarning),
    json::required("disclaimer", &TimelineExport::disclaimer));

// Drawn on the figure and also stored in the figure settings, so that both describe the
// aggregation in the same words.
constexpr std::string_view kAggregation =
    "Mean of valid channels with matching bin times. Blue includes valid zero; gray crosshatch means "
    "unavailable / "
    "no coverage.";

std::string moduleTitle(ResearchAnalysisKind module) {
    return std::string(toRaw(module));
}

// A result without any validity record counts as not valid, so its power is left blank in the CSV
// instead of being taken on faith.
bool isValid(const std::optional<AnalysisResultValidity>& validity) {
    return validity && validity->isValid();
}

// Turns the unit of a spectral density into that of the integrated power: "uV^2/Hz" becomes
// "uV^2". After each erase the search resumes at the same position, because the rest of the text
// has moved there.
std::string withoutPerHertz(std::string label) {
    for (std::size_t at = label.find("/Hz"); at != std::string::npos; at = label.find("/Hz", at))
        label.erase(at, 3);
    return label;
}

}  // namespace

void toJson(json::Json& out, const TimelineExport& value) {
    out = json::writeFields(value, kTimelineExportFields);
}
void fromJson(const json::Json& in, TimelineExport& value) {
    json::readFields(in, value, kTimelineExportFields);
}

// Gives the stem for file and folder names. The choice compares the module's raw text, so
// rewording that text would send time-frequency exports to the other name; any other module also
// gets "band-power-timeline".
std::string timelineKindWord(ResearchAnalysisKind module) {
    return toRaw(module) == "Time-Frequency Analysis" ? "time-frequency-analysis" : "band-power-timeline";
}

std::string_view timelineBandName(PowerSpectrumFrequencyBand band) {
    return bandTitle(band);
}

// Built once and shared by reference. Twenty columns are listed here and the unit provenance names
// follow.
const std::vector<std::string>& timelineCSVColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> c = {"channel",
                                      "bin_start_seconds",
                                      "bin_end_seconds",
                                      "bin_duration_seconds",
                                      "band",
                                      "absolute_power",
                                      "relative_power",
                                      "dominant_band",
                                      "peak_frequency_hz",
                                      "warning",
                                      "channel_id",
                                      "start_sample_index",
                                      "sample_count",
                                      "sample_rate_hz",
                                      "absolute_validity",
                                      "absolute_reason",
                                      "relative_validity",
                                      "relative_reason",
                                      "integrated_power_unit",
                                      "relative_power_unit"};
        for (const std::string_view name : unitProvenanceColumnNames)
            if (name != "channel_id" && name != "integrated_power_unit") c.emplace_back(name);
        return c;
    }();
    return columns;
}

// Returns everything above the first data row, ending with the column names. The export time is
// passed in, so the result depends on the arguments and not on the clock.
std::vector<std::string> timelineCSVHeaderLines(const Recording& recording,
                                                const BandPowerTimelineAnalysis& analysis,
                                                ResearchAnalysisKind module, Timestamp exportedAt) {
    const BandPowerTimelineParameters& p = analysis.parameters;
    std::vector<std::string> lines = {
        "# EEG Nevoscan " + moduleTitle(module) + " CSV",
        "# exported_at," + exportedAt.text(),
        commentLine("recording", recordingAnalysisLabel(recording)),
        commentLine("anonymised_id", analysis.anonymizedRecordingId),
        commentLine("selected_channels", joinedTexts(p.selectedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + fixedNumber(p.startTime, 6),
        "# analysis_window_duration_seconds," + fixedNumber(p.duration, 6),
        commentLine("sample_rate", p.sampleRateSummary),
        commentLine("montage_reference_state", screenedUserText(p.montageReferenceState)),
        commentLine("filter_downsample_state", p.filterDownsampleState),
        commentLine("segment_length", p.segmentLengthSummary),
    };
    for (std::string& line : dataSourceCSVHeader(p.dataSource)) lines.push_back(std::move(line));
    // A second list, because the data source lines belong between the segment length and the
    // overlap. Analyses without a stored coverage mode or description get explicit legacy texts
    // instead of an empty value. Half-open bounds mean that with bins of 0 to 2 s and 2 to 4 s the
    // sample at 2 s belongs to the second bin alone.
    const std::vector<std::string> rest = {
        commentLine("overlap", p.overlapSummary),
        commentLine("frequency_resolution", p.frequencyResolutionSummary),
        commentLine("disclaimer", analysis.disclaimer),
        commentLine("infraslow_warning", kInfraslowWarning),
        commentLine("coverage_mode", p.coverageMode.value_or("legacy/unknown")),
        commentLine("coverage_description",
                    p.coverageDescription.value_or("Legacy coverage was not recorded; review before reuse.")),
        "# boundary_policy,half-open integer sample bounds; recording-relative seconds",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    for (std::string& line : psdUnitCSVHeader(p.psdUnitMetadata)) lines.push_back(std::move(line));
    lines.push_back(joinedTexts(timelineCSVColumns(), ","));
    return lines;
}

namespace {

// The per-channel cells every row of the channel repeats.
struct ChannelCells {
    std::string warning;
    std::string channelID;
    std::string sampleRate;
    std::vector<std::string> units;  // 12, in column order
};

ChannelCells channelCells(const BandPowerTimelineChannelResult& channel) {
    ChannelCells c;
    c.warning = joinedTexts(uniquedStrings(channel.warnings), "; ");
    // Without a derived identifier the index is used, so index 3 gives "channel-3".
    c.channelID = channel.derivedChannelID ? *channel.derivedChannelID
                                           : "channel-" + std::to_string(channel.channelIndex);
    c.sampleRate = g17(channel.sampleRate);
    const std::vector<std::string> all = unitProvenanceColumns(channel.signalMetadata);
    // Applies the same two exclusions as timelineCSVColumns, by name, so the remaining values stay
    // under their headings. The double bound keeps the index inside both lists if their lengths
    // differ.
    for (std::size_t i = 0; i < all.size() && i < unitProvenanceColumnNames.size(); ++i)
        if (unitProvenanceColumnNames[i] != "channel_id" &&
            unitProvenanceColumnNames[i] != "integrated_power_unit")
            c.units.push_back(all[i]);
    return c;
}

// Produces one line per band entry of the bin, each ending in a line break; a bin without band
// entries gives an empty string. Time, dominant band and peak belong to the whole bin and are
// repeated on each of its rows.
std::string binRows(const BandPowerTimelineAnalysis& analysis, const BandPowerTimelineChannelResult& channel,
                    const ChannelCells& cells, const BandPowerTimelineBin& bin) {
    // The unit comes from the analysis, not from the channel, and reads "unknown" when no density
    // unit was recorded.
    const std::string integratedUnit =
        analysis.parameters.psdUnitMetadata
            ? withoutPerHertz(analysis.parameters.psdUnitMetadata->normalizedUnitLabel)
            : "unknown";
    const auto dominant = bin.dominantBand();
    const std::string dominantText = dominant ? std::string(timelineBandName(*dominant)) : "";
    const std::string peak = bin.peakFrequency ? fixedNumber(*bin.peakFrequency, 6) : "";
    const std::string start = g17(bin.startTime);
    const std::string end = g17(bin.startTime + bin.duration);
    const std::string length = g17(bin.duration);
    // An absent index or count becomes an empty cell, so it cannot be mistaken for a real 0.
    const std::string startSample = bin.startSampleIndex ? std::to_string(*bin.startSampleIndex) : "";
    const std::string sampleCount = bin.sampleCount ? std::to_string(*bin.sampleCount) : "";
    std::string out;
    std::vector<std::string> row;
    for (const PowerSpectrumBandPower& entry : bin.bandPowers) {
        const bool absoluteValid = isValid(entry.validity);
        // Relative power counts as valid only if the absolute power does too. An entry with
        // invalid absolute power therefore shows "unavailable" in both validity columns and leaves
        // both power cells empty, even when its relative record alone is valid.
        const bool relativeValid = absoluteValid && isValid(entry.relativeValidity);
        // Twenty cells in the order of timelineCSVColumns, with the shared unit cells appended
        // after them. Unavailable power is left empty, never written as 0, and the reason columns
        // carry the recorded reason if there is one.
        row = {channel.channelLabel,
               start,
               end,
               length,
               std::string(timelineBandName(entry.band)),
               absoluteValid ? g17(entry.absolutePower) : "",
               relativeValid ? g17(entry.relativePower) : "",
               dominantText,
               peak,
               cells.warning,
               cells.channelID,
               startSample,
               sampleCount,
               cells.sampleRate,
               absoluteValid ? "valid" : "unavailable",
               entry.validity ? entry.validity->reason.value_or("") : "",
               relativeValid ? "valid" : "unavailable",
               entry.relativeValidity ? entry.relativeValidity->reason.value_or("") : "",
               integratedUnit,
               "fraction"};
        row.insert(row.end(), cells.units.begin(), cells.units.end());
        out += csvLine(row);
        out += '\n';
    }
    return out;
}

}  // namespace

// Gives the rows of a single bin and works out the channel cells on each call. The full export
// calls binRows directly, so that it prepares those cells once per channel.
std::string timelineCSVBinRows(const BandPowerTimelineAnalysis& analysis,
                               const BandPowerTimelineChannelResult& channel,
                               const BandPowerTimelineBin& bin) {
    return binRows(analysis, channel, channelCells(channel), bin);
}

// Holds the text of one bin at a time instead of the whole table. If a write fails or a
// cancellation is raised, the exception leaves this scope and the destructor of the working file
// cleans up.
ResearchExportArtifact exportTimelineCSV(const Recording& recording,
                                         const BandPowerTimelineAnalysis& analysis,
                                         ResearchAnalysisKind module, const CancellationToken& cancel) {
    const std::vector<std::string> header =
        timelineCSVHeaderLines(recording, analysis, module, Timestamp::now());
    StreamedExportFile file(exportFileURL(recording, timelineKindWord(module), "csv"));
    // The first bin row is appended directly after this block, so the header has to end with a
    // line break.
    file.write(joinedLines(header, true));
    for (const BandPowerTimelineChannelResult& channel : analysis.channelResults) {
        const ChannelCells cells = channelCells(channel);
        for (const BandPowerTimelineBin& bin : channel.bins) {
            cancel.throwIfCancelled();
            file.write(binRows(analysis, channel, cells, bin));
        }
    }
    // Duplicate warnings are dropped, and the rest follow the data as comment lines, so a reader
    // has to accept comments at the end of the table too.
    for (const std::string& warning : uniquedStrings(analysis.warnings)) {
        cancel.throwIfCancelled();
        file.write(commentLine("warning", warning) + "\n");
    }
    // Has to come last: the target name does not receive the file before this call, and it can
    // still throw on a cancellation.
    file.finish(cancel);
    return ResearchExportArtifact::make(moduleTitle(module) + " CSV", file.target());
}

ResearchExportArtifact exportTimelineJSON(const Recording& recording,
                                          const BandPowerTimelineAnalysis& analysis,
                                          ResearchAnalysisKind module, const AnalysisProvenance& provenance) {
    TimelineExport record;
    record.product = std::string(productName);
    record.exportType = moduleTitle(module) + " JSON";
    record.exportedAt = Timestamp::now();
    record.recordingDisplayName = recordingAnalysisLabel(recording);
    record.anonymizedRecordingId = analysis.anonymizedRecordingId;
    record.module = module;
    record.analysis = analysis;
    // Replaces the raw parameters that came along with the copy above. Assigning the analysis
    // after this line would put the unscreened ones back.
    record.analysis.parameters = screenedParameters(analysis.parameters);
    record.provenance = screenedProvenance(provenance);
    record.infraslowWarning = std::string(kInfraslowWarning);
    record.disclaimer = analysis.disclaimer;
    const std::string bytes = json::serialize(json::encode(record));
    const auto target = exportFileURL(recording, timelineKindWord(module), "json");
    writeTextFile(target, bytes);
    return ResearchExportArtifact::make(record.exportType, target);
}

// ---- figure -----------------------------------------------------------------------------------

namespace {

using figures::Colour;
using figures::Font;
using figures::FontWeight;
using figures::Rect;

const Font kText12{12, FontWeight::regular};
const Font kText10{10, FontWeight::regular};

void drawFrame(figures::Surface& surface, const Rect& rect) {
    surface.fillRect(rect, LightColours::secondarySystemBackground);
    figures::Path outline;
    outline.addRect(rect);
    surface.stroke(outline, LightColours::separator, {1});
}

void drawEmptyMessage(figures::Surface& surface, std::string_view message, const Rect& rect) {
    // The message is inset by 24 points on each side, hence the 48 taken off the width and height.
    drawTextLine(surface, message, {rect.x + 24, rect.y + 24, rect.width - 48, rect.height - 48},
                 Font{14, FontWeight::regular}, LightColours::secondaryLabel);
}

// Bins without a peak are left out instead of counting as 0, which would pull the median down.
// Peaks of 9, 10 and 12 give "median peak 10.00 Hz".
std::string medianPeakText(const BandPowerTimelineChannelResult& channel) {
    std::vector<double> peaks;
    for (const auto& bin : channel.bins)
        if (bin.peakFrequency) peaks.push_back(*bin.peakFrequency);
    if (peaks.empty()) return "peak unavailable";
    return "median peak " + fixedNumber(finiteMedian(peaks), 2) + " Hz";
}

}  // namespace

// Maps the requested time window to the full width of the rectangle and gives each band one row.
// Band names, tick labels and the maximum are drawn outside the rectangle, so the caller has to
// leave room to the left, above and below.
void drawBandPowerTimelineHeatMap(figures::Surface& surface, const BandPowerTimelineAnalysis& analysis,
                                  PowerSpectrumDisplayMode mode, const figures::Rect& rect) {
    drawFrame(surface, rect);
    const auto columns = TimelineFigureContract::columns(analysis, mode);
    const double t0 = analysis.parameters.startTime;
    const double span = analysis.parameters.duration;
    // Written as a negation so that a NaN duration is caught as well as zero or a negative one;
    // the code below divides by it.
    if (columns.empty() || !(span > 0)) {
        drawEmptyMessage(surface, "No timeline bins available", rect);
        return;
    }
    // One maximum covers all bands and columns, so shades can be compared between rows. The flag
    // lets the first value set the maximum even if it is below 0; a negative result, or no value
    // at all, then becomes 0.
    double maxValue = 0;
    bool any = false;
    for (const auto& column : columns)
        for (const auto& [band, value] : column.values) {
            if (!any || value > maxValue) maxValue = value;
            any = true;
        }
    if (!any || maxValue < 0) maxValue = 0;

    // The 6 stands for the number of band rows, while the loop runs over the band list. A longer
    // list would draw below the rectangle unless this divisor changes too. One point is taken off
    // each cell as a gap between rows.
    const double rowHeight = rect.height / 6;
    const double cellHeight = std::max(rowHeight - 1, 1.0);
    for (std::size_t r = 0; r < kAllPowerSpectrumFrequencyBands.size(); ++r) {
        const PowerSpectrumFrequencyBand band = kAllPowerSpectrumFrequencyBands[r];
        const double rowTop = rect.minY() + static_cast<double>(r) * rowHeight;
        drawTextLine(surface, bandTitle(band), {rect.minX() - 92, rowTop + 0.25 * rowHeight, 84, 18}, kText10,
                     LightColours::secondaryLabel);
        for (const auto& column : columns) {
            // Both ends become fractions of the window, limited to 0 to 1, with the end no earlier
            // than the start. With a start of 0, a duration of 10 and a column from 2 to 4, the
            // cell covers 0.2 to 0.4 of the width.
            const double f0 = std::clamp((column.startTime - t0) / span, 0.0, 1.0);
            double f1 = (column.displayEndTime - t0) / span;
            // The argument order matters: with f1 first, std::max and std::min hand a NaN through,
            // so the check below can skip the column.
            f1 = std::min(std::max(f1, f0), 1.0);
            if (std::isnan(f0) || std::isnan(f1)) continue;
            const Rect cell{rect.minX() + f0 * rect.width, rowTop, (f1 - f0) * rect.width, cellHeight};
            // A column wholly outside the window has both ends limited to the same edge, so its
            // width is 0 and nothing is drawn.
            if (!(cell.width > 0)) continue;
            const auto value = column.values.find(band);
            if (value != column.values.end()) {
                // The opacity runs from 0.12 to 0.90. Half the maximum gives 0.12 + 0.78 * 0.5 =
                // 0.51, and a valid zero keeps 0.12, so it stays visibly blue and distinct from a
                // missing value.
                double alpha = 0.12;
                if (maxValue > 0 && value->second / maxValue > 0)
                    alpha = 0.12 + 0.78 * std::min(value->second / maxValue, 1.0);
                // Covers the frame's fill first, so that the blue tint is laid over the page
                // background colour and not over the frame's.
                surface.fillRect(cell, LightColours::systemBackground);
                surface.fillRect(cell, LightColours::systemBlue.withAlpha(alpha));
            } else {
                // No value for this band in this column: the grey cell with two diagonals is the
                // "unavailable" mark that the aggregation text explains.
                surface.fillRect(cell, Colour::grey(0.9));
                figures::Path cross;
                cross.addLine({cell.minX(), cell.minY()}, {cell.maxX(), cell.maxY()});
                cross.addLine({cell.maxX(), cell.minY()}, {cell.minX(), cell.maxY()});
                surface.stroke(cross, Colour::grey(0.75), {0.6});
            }
        }
    }
    const BandPowerTrendAxisMetadata axis = analysis.axisLabels(mode);
    // Thirteen ticks divide the width into twelve equal steps. An axis end of 60 labels them 0, 5,
    // 10 and so on up to 60.
    for (int j = 0; j <= 12; ++j) {
        const double x = rect.minX() + j / 12.0 * rect.width;
        surface.strokeLine({x, rect.maxY()}, {x, rect.maxY() + 4}, LightColours::label, {1});
        drawTextLine(surface, generalNumber(axis.xAxisEnd * j / 12.0, 3), {x - 20, rect.maxY() + 6, 48, 18},
                     kText10, LightColours::secondaryLabel);
    }
    drawTextLine(surface, "Valid maximum " + generalNumber(maxValue, 4) + " " + axis.yAxisUnit,
                 {rect.maxX() - 260, rect.minY() - 46, 260, 18}, kText10, LightColours::secondaryLabel);
}

// Fixed vertical positions fit the page height of 980 that both callers pass; horizontal sizes
// follow W. The canvas is used for the background fill and does not shift the other positions.
void drawTimelineFigure(figures::Surface& surface, const BandPowerTimelineAnalysis& analysis,
                        PowerSpectrumDisplayMode mode, ResearchAnalysisKind module,
                        const figures::Rect& canvas, double W) {
    surface.fillRect(canvas, LightColours::systemBackground);
    // The axis texts depend on the display mode, and the heat map asks for them with the same
    // mode, so the title, unit and values have to be kept on one mode.
    const BandPowerTrendAxisMetadata axis = analysis.axisLabels(mode);
    const BandPowerTimelineParameters& p = analysis.parameters;
    const auto secondary = LightColours::secondaryLabel;
    drawTextLine(surface, moduleTitle(module), {28, 24, W - 56, 30}, Font{22, FontWeight::bold},
                 LightColours::label);
    drawTextLine(surface, "Anonymised ID: " + analysis.anonymizedRecordingId, {28, 58, W - 56, 22},
                 Font{13, FontWeight::regular}, secondary);
    drawTextLine(surface, analysis.disclaimer, {28, 82, W - 56, 38}, kText12, secondary);
    drawTextLine(surface, kInfraslowWarning, {28, 120, W - 56, 22}, kText12, secondary);
    const std::string power = axis.yAxisTitle + " (" + axis.yAxisUnit + ")";
    drawTextLine(surface,
                 "Window: " + fixedNumber(p.startTime, 2) + "-" + fixedNumber(p.startTime + p.duration, 2) +
                     " s; overlap " + p.overlapSummary + "; resolution " + p.frequencyResolutionSummary +
                     "; " + power,
                 {28, 150, W - 56, 44}, kText12, secondary);
    drawTextLine(surface, std::string(kAggregation) + " Bin values extend to the next bin start.",
                 {104, 211, W - 170, 28}, kText12, secondary);
    // The map covers y 246 to 766. Its tick labels reach down to 790, which is why the axis titles
    // below start at 794.
    drawBandPowerTimelineHeatMap(surface, analysis, mode, {104, 246, W - 170, 520});
    drawTextLine(surface, "Band", {30, 494, 64, 18}, kText12, secondary);
    drawTextLine(surface, "Time from requested start (" + axis.xAxisUnit + ")", {W * 0.5 - 160, 794, 320, 18},
                 kText12, secondary);
    drawTextLine(surface, power, {W - 300, 794, 260, 18}, kText12, secondary);
    // Four lines at a pitch of 24 start at 842, and the last ends at 914 + 22 = 936, inside the
    // page. Further channels still count in the bundle's CSV and JSON.
    const std::size_t lines = std::min<std::size_t>(analysis.channelResults.size(), 4);
    for (std::size_t k = 0; k < lines; ++k) {
        const auto& channel = analysis.channelResults[k];
        drawTextLine(surface,
                     channel.channelLabel + ": " + std::to_string(channel.bins.size()) + " bin(s), " +
                         medianPeakText(channel),
                     {28, 842 + 24.0 * static_cast<double>(k), W - 56, 22}, kText12, LightColours::label);
    }
}

// Describes in data how the figure was drawn. The texts are constants and are not derived from the
// drawing code, so a change to cell placement, time origin or aggregation there has to be repeated
// here.
json::Json timelineFigureSettings(const BandPowerTimelineAnalysis& analysis, PowerSpectrumDisplayMode mode) {
    json::Json out = json::Json::object();
    out["contractVersion"] = "timeline-figure-2";
    out["displayMode"] = std::string(toRaw(mode));
    out["aggregation"] = std::string(kAggregation);
    out["timeOrigin"] = "requested analysis start; recording-relative seconds in CSV";
    // Start and duration are stored as text, not as JSON numbers.
    out["requestedStartSeconds"] = g17(analysis.parameters.startTime);
    out["requestedDurationSeconds"] = g17(analysis.parameters.duration);
    // The figure states relative power in percent, whereas the relative unit column of the CSV
    // says "fraction".
    out["powerUnit"] = mode == PowerSpectrumDisplayMode::relative ? "%" : "\xC2\xB5V\xC2\xB2";
    out["cellPlacement"] = "actual bin start until next bin start or its exclusive end, whichever is earlier";
    return out;
}

ResearchExportArtifact exportTimelinePNG(const Recording& recording,
                                         const BandPowerTimelineAnalysis& analysis,
                                         PowerSpectrumDisplayMode mode, ResearchAnalysisKind module) {
    // The page is rendered in memory before a file name is requested, so a failed or empty
    // rendering throws without leaving a PNG file.
    const auto png = figures::renderPng(1500, 980, 1, [&](figures::Surface& surface) {
        drawTimelineFigure(surface, analysis, mode, module, {0, 0, 1500, 980}, 1500);
    });
    if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    const auto file = exportFileURL(recording, timelineKindWord(module) + "-plot", "png");
    writeTextFile(file, *png);
    return ResearchExportArtifact::make(moduleTitle(module) + " PNG", file);
}

// Writes the three main files under their own names first and moves them into the folder once all
// exist. The cancellation token is passed to the CSV step, the one that streams. An error later on
// does not remove what earlier steps have written.
ResearchExportArtifact exportTimelineBundle(const Recording& recording,
                                            const BandPowerTimelineAnalysis& analysis,
                                            ResearchAnalysisKind module, PowerSpectrumDisplayMode mode,
                                            const AnalysisProvenance& provenance,
                                            const CancellationToken& cancel) {
    const std::string kind = timelineKindWord(module);
    const auto folder = exportFolderURL(recording, kind + "-bundle");
    const ResearchExportArtifact csv = exportTimelineCSV(recording, analysis, module, cancel);
    // The variable has the same name as the json namespace; the json:: calls below still find the
    // namespace, because lookup before :: ignores variables.
    const ResearchExportArtifact json = exportTimelineJSON(recording, analysis, module, provenance);

    // Repeats the size and drawing call of exportTimelinePNG, so a change to the page size has to
    // be made in both places.
    const auto png = figures::renderPng(1500, 980, 1, [&](figures::Surface& surface) {
        drawTimelineFigure(surface, analysis, mode, module, {0, 0, 1500, 980}, 1500);
    });
    if (!png || png->empty()) throw ImportError(ImportError::Code::signalReadFailed);
    const auto pngFile = exportFileURL(recording, kind + "-plot", "png");
    writeTextFile(pngFile, *png);

    // From here on the paths in the CSV and JSON artifacts no longer point to the files, so the
    // folder is what gets returned.
    moveReplacingItem(csv.url, folder, kind + ".csv");
    moveReplacingItem(json.url, folder, kind + ".json");
    moveReplacingItem(pngFile, folder, kind + "-plot.png");
    writeTextFile(folder / "parameters.json",
                  json::serialize(json::encode(screenedParameters(analysis.parameters))));
    // Stored beside the parameters because the display mode is an argument of the export and not
    // part of the analysis parameters.
    writeTextFile(folder / "figure-settings.json", json::serialize(timelineFigureSettings(analysis, mode)));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(screenedProvenance(provenance))));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    writeTextFile(folder / "infraslow-warning.txt", kInfraslowWarning);
    return ResearchExportArtifact::make(moduleTitle(module) + " All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
