/*
 * Turns a finished overview analysis into CSV text, a plain parameter summary, PNG and PDF
 * figures, and a folder that holds them together with JSON records. The text builders return
 * strings and touch no file; the export functions pick a target, write it and return an artifact
 * that names it. The CSV path checks the grid, builds the header, then formats and writes one
 * row's block at a time. The figure path sets up a renderer and lets it write the chosen format.
 * The bundle runs both paths first, moves their results into its folder under fixed names, then
 * adds the JSON and text files.
 */
#include "export/engine/OverviewExports.h"

#include <limits>

#include "analysis/AnalysisDataSources.h"
#include "analysis/overview/RecordingOverviewPlan.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/StreamedExportFile.h"
#include "export/engine/HandoffSignalContract.h"
#include "analysis/overview/RecordingOverviewFigure.h"
#include "base/json/Json.h"

namespace nevo::ResearchExportEngine {

namespace {

// Changes the bytes A to Z and leaves the rest alone, so the result does not depend on the locale
// and UTF-8 sequences pass through intact.
std::string lowercasedAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The text comes back without CSV quoting, because the parameter summary prints it bare; the CSV
// header passes it through commentLine itself.
std::string leftOutText(const RecordingOverviewParameters& p) {
    return p.leftOutChannels.empty() ? "None" : joinedTexts(p.leftOutChannels, " | ");
}

std::string integer(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

// Label and member list go through csvCell separately, so the comma between them stays a
// separator. A row without member labels gets an empty last cell.
std::string recordingOverviewSummaryRowLine(const RecordingOverviewRow& row) {
    return "# summary_row," + csvCell(row.label) + "," +
           csvCell(joinedTexts(row.memberLabels.value_or(std::vector<std::string>{}), "; "));
}

// The order is title and identity, data source, parameters, summary rows, and last the column
// names, which must stand directly above the data. The caller supplies the time, so the text does
// not read the clock here.
std::vector<std::string> recordingOverviewCSVHeaderLines(const Recording& recording,
                                                         const RecordingOverviewAnalysis& analysis,
                                                         Timestamp exportedAt) {
    const RecordingOverviewParameters& p = analysis.parameters;
    std::vector<std::string> lines = {
        "# EEG Nevoscan Recording Overview CSV",
        "# exported_at," + exportedAt.text(),
        commentLine("recording", recordingAnalysisLabel(recording)),
        commentLine("anonymised_id", analysis.anonymizedRecordingId),
    };
    for (std::string& line : dataSourceCSVHeader(p.dataSource)) lines.push_back(std::move(line));

    // A window of 1024 samples at 256 Hz gives 4 s. A rate of zero or below gives 0 instead of a
    // division by zero.
    const double windowSeconds = p.sampleRate > 0 ? static_cast<double>(p.windowSamples) / p.sampleRate : 0;
    std::vector<std::string> gaps;
    // A gap is stored as start and length but printed as start and end: 12.5 s with a length of 3
    // s becomes "12.500000-15.500000 s".
    for (const auto& gap : analysis.gaps)
        gaps.push_back(fixedNumber(gap.startSeconds, 6) + "-" +
                       fixedNumber(gap.startSeconds + gap.durationSeconds, 6) + " s");
    // An analysis without unit metadata falls back to the microvolt power label, so the "values"
    // line below still names a reference unit for its decibels.
    const std::string unit =
        p.psdUnitMetadata ? p.psdUnitMetadata->normalizedUnitLabel : std::string(kMicrovoltPowerUnitLabel);
    std::vector<std::string> frequencies;
    for (const double f : analysis.frequencies) frequencies.push_back(g9(f));
    // The shared colour limits take two cells, and their comma is written even when a limit is
    // absent: with neither set the line ends in two commas, so a reader can still tell lower from
    // upper.
    const std::vector<std::string> body = {
        "# analysis_range_start_seconds," + fixedNumber(p.startTime, 6),
        "# analysis_range_duration_seconds," + fixedNumber(p.duration, 6),
        "# sample_rate_hz," + generalNumber(p.sampleRate, 6),
        commentLine("selected_channels", joinedTexts(p.selectedChannelLabels, "; ")),
        commentLine("analyzed_channels", joinedTexts(p.analyzedChannelLabels, "; ")),
        commentLine("left_out_channels", leftOutText(p)),
        commentLine("montage_reference_state", screenedUserText(p.montageReferenceState)),
        commentLine("filter_downsample_state", p.filterDownsampleState),
        commentLine("window", p.windowTaper + ", " + integer(p.windowSamples) + " samples (" +
                                  compactDecimalText(windowSeconds) + " s); " + lowercasedAscii(p.detrend)),
        "# hop_samples," + integer(p.hopSamples),
        "# fft_length," + integer(p.fftLength),
        "# frequency_resolution_hz," + g9(p.frequencyResolution),
        "# requested_band_hz," + generalNumber(p.requestedLowFrequencyHz, 6) + " to " +
            generalNumber(p.requestedHighFrequencyHz, 6),
        "# column_seconds," + g9(p.columnSeconds),
        "# columns," + std::to_string(analysis.columns.size()) + " (" +
            integer(analysis.filledColumnCount()) + " with data)",
        "# windows_per_full_column," + integer(p.windowsPerFullColumn),
        "# windows," + integer(p.windowCount),
        "# recorded_seconds," + fixedNumber(p.recordedSeconds, 6),
        "# no_data_seconds," + fixedNumber(p.noDataSeconds, 6),
        commentLine("gaps", gaps.empty() ? "None" : joinedTexts(gaps, "; ")),
        commentLine("rows", p.summaryRowsDefinition),
        "# grouping," + p.grouping,
        commentLine("values", "power in dB re 1 " + unit +
                                  " (10*log10 of the mean window PSD); empty where a column has no data"),
        "# power_floor_db," + fixedNumber(-180, 1),
        commentLine("colour_scale", p.colourScaleDefinition),
        "# shared_colour_limits_db," +
            (analysis.sharedLowerDB ? fixedNumber(*analysis.sharedLowerDB, 6) : "") + "," +
            (analysis.sharedUpperDB ? fixedNumber(*analysis.sharedUpperDB, 6) : ""),
        "# frequencies_hz," + joinedTexts(frequencies, ";"),
        "# algorithm_version," + p.algorithmVersion,
        commentLine("raw_signal_note", kRawSignalNote),
        commentLine("disclaimer", analysis.disclaimer),
    };
    lines.insert(lines.end(), body.begin(), body.end());
    for (const auto& row : analysis.summaryRows()) lines.push_back(recordingOverviewSummaryRowLine(row));
    // Nine fixed columns come first, then one per frequency, so 12 frequencies make 21 columns.
    // recordingOverviewCSVRowLines writes its cells by position in this same order, so a column
    // added or moved here has to change there too.
    std::string header = "row,row_kind,group,channel_index,column,start_seconds,end_seconds,windows,status";
    for (const double f : analysis.frequencies) header += ",db_" + compactDecimalText(f) + "_hz";
    lines.push_back(std::move(header));
    return lines;
}

// Neither `r` nor the grid is checked here: `r` must be below the number of rows, and
// exportRecordingOverviewCSV tests the grid before its first call.
std::string recordingOverviewCSVRowLines(const RecordingOverviewAnalysis& analysis, std::size_t r) {
    const RecordingOverviewRow& row = analysis.rows[r];
    // A group row is its own group and gives its id; other rows give the group they belong to, or
    // an empty cell when they have none.
    const std::string group = row.kind == RecordingOverviewRowKind::group ? row.id : row.groupID.value_or("");
    // These four cells do not change along the row, so they are formatted once and copied to the
    // front of each line. The closing comma is part of the text, and a row without a channel index
    // keeps an empty cell.
    const std::string lead = csvCell(row.label) + "," + std::string(toRaw(row.kind)) + "," + csvCell(group) +
                             "," + (row.channelIndex ? integer(*row.channelIndex) : "") + ",";
    const std::size_t frequencies = analysis.frequencies.size();
    std::string out;
    for (std::size_t c = 0; c < analysis.columns.size(); ++c) {
        const RecordingOverviewColumn& column = analysis.columns[c];
        // One window is enough for a column to count as data. Below that the power cells stay
        // empty, so a gap cannot be mistaken for a very low power.
        const bool data = column.windowCount >= 1;
        out += lead;
        out += std::to_string(c) + "," + fixedNumber(column.startSeconds, 6) + "," +
               fixedNumber(column.endSeconds, 6) + "," + integer(column.windowCount) + "," +
               (data ? "data" : "no data");
        // The comma goes out before the test for data, which keeps the number of cells equal on
        // both kinds of line: with three frequencies a line without data ends in "no data,,,".
        for (std::size_t k = 0; k < frequencies; ++k) {
            out += ',';
            if (!data) continue;
            // Values lie in row, column, frequency order, as the parameter text describes: with 10
            // columns and 5 frequencies, row 1, column 2, frequency 3 is at (1 * 10 + 2) * 5 + 3 =
            // 63. An index that cannot be formed is read as zero power.
            const auto at = analysis.cellIndex(r, c, k);
            const double v = at ? static_cast<double>(analysis.power.values[*at]) : 0;
            out += fixedNumber(recordingOverviewDecibels(v), 6);
        }
        out += '\n';
    }
    return out;
}

// Works on a screened copy of the parameters, as the bundle's JSON files do. Labels are joined as
// they are, since this text is not CSV.
std::vector<std::string> recordingOverviewParameterLines(const Recording& recording,
                                                         const RecordingOverviewAnalysis& analysis) {
    const RecordingOverviewParameters p = screenedParameters(analysis.parameters);
    std::vector<std::string> summaries;
    for (const auto& row : analysis.summaryRows())
        summaries.push_back(row.label + " (" +
                            joinedTexts(row.memberLabels.value_or(std::vector<std::string>{}), ", ") + ")");
    // front() and back() are undefined on an empty vector, so an analysis without frequencies
    // prints 0 for both ends.
    const double first = analysis.frequencies.empty() ? 0 : analysis.frequencies.front();
    const double last = analysis.frequencies.empty() ? 0 : analysis.frequencies.back();
    // The range is given as start and end, unlike the CSV header's start and duration: start 10
    // with duration 60 reads 10 to 70 s. The analysis.json line documents the binary layout of the
    // power values, so it has to change whenever that encoding does.
    return {
        "EEG Nevoscan Recording Overview parameters",
        "recording: " + recordingAnalysisLabel(recording),
        "anonymised_id: " + analysis.anonymizedRecordingId,
        "range: " + fixedNumber(p.startTime, 6) + " to " + fixedNumber(p.startTime + p.duration, 6) + " s",
        "sample_rate_hz: " + generalNumber(p.sampleRate, 6),
        "analyzed_channels: " + joinedTexts(p.analyzedChannelLabels, "; "),
        "left_out_channels: " + leftOutText(p),
        "montage_reference_state: " + p.montageReferenceState,
        "data_source: " + (p.dataSource.kind == AnalysisDataSourceKind::processed
                               ? "Saved Preprocessing Run | " + p.dataSource.label
                               : std::string("Raw | Original Recording Data")),
        "window: " + p.windowTaper + ", " + integer(p.windowSamples) + " samples, hop " +
            integer(p.hopSamples) + " samples, " + lowercasedAscii(p.detrend),
        "frequencies_hz: " + compactDecimalText(first) + " to " + compactDecimalText(last) + ", step " +
            compactDecimalText(p.frequencyResolution),
        "columns: " + std::to_string(analysis.columns.size()) + " of " + compactDecimalText(p.columnSeconds) +
            " s (" + integer(analysis.filledColumnCount()) + " with data)",
        "windows: " + integer(p.windowCount),
        "rows: " + p.summaryRowsDefinition,
        "summary_rows: " + joinedTexts(summaries, "; "),
        "colour_scale: " + p.colourScaleDefinition,
        "analysis.json: power is base64 little-endian float32 in uV\xC2\xB2/Hz, index (row * columns + "
        "column) * "
        "frequencies + frequency",
        "algorithm_version: " + p.algorithmVersion,
    };
}

ResearchExportArtifact exportRecordingOverviewCSV(const Recording& recording,
                                                  const RecordingOverviewAnalysis& analysis,
                                                  const CancellationToken& cancel) {
    // The check comes before the header is built and the file is opened, so a mismatched grid
    // leaves nothing to clean up.
    if (!analysis.hasCompleteGrid())
        throw HandoffContractError(
            "Recording Overview grid dimensions disagree with its rows, columns and frequencies.");
    const std::vector<std::string> header =
        recordingOverviewCSVHeaderLines(recording, analysis, Timestamp::now());
    StreamedExportFile file(exportFileURL(recording, "recording-overview", "csv"));
    // Row blocks do not begin with a line feed, so the header has to end with one or the first row
    // would run on from the column names.
    file.write(joinedLines(header, true));
    for (std::size_t r = 0; r < analysis.rows.size(); ++r) {
        // One row with all its columns is the unit of work: a cancellation during formatting takes
        // effect at the next row, or in finish() after the last one.
        cancel.throwIfCancelled();
        file.write(recordingOverviewCSVRowLines(analysis, r));
    }
    // Warnings follow the data, so a reader has to expect comment lines at the end of the file as
    // well as at the top.
    for (const std::string& warning : analysis.warnings) file.write(commentLine("warning", warning) + "\n");
    file.finish(cancel);
    return ResearchExportArtifact::make("Recording Overview CSV", file.target());
}

// Builds the renderer without writing anything. The marks keep their default when annotations are
// off; otherwise they are gathered for the analysed range, start to start plus duration.
figures::RecordingOverviewFigureRenderer recordingOverviewFigureRenderer(
    const Recording& recording, const RecordingOverviewAnalysis& analysis, bool perRowScale,
    bool showAnnotations) {
    figures::RecordingOverviewFigureRenderer renderer;
    renderer.analysis = analysis;
    renderer.title = recordingAnalysisLabel(recording) + " | Recording Overview";
    if (showAnnotations)
        renderer.marks =
            figures::recordingOverviewMarks(recording, analysis.parameters.startTime,
                                            analysis.parameters.startTime + analysis.parameters.duration);
    renderer.perRowScale = perRowScale;
    return renderer;
}

// Both formats share one base name and differ in the extension. A format other than PNG is
// labelled as PDF, so a further format would need its own label here.
ResearchExportArtifact exportRecordingOverviewFigure(const Recording& recording,
                                                     const RecordingOverviewAnalysis& analysis,
                                                     figures::FigureFormat format, bool perRowScale,
                                                     bool showAnnotations) {
    const auto renderer = recordingOverviewFigureRenderer(recording, analysis, perRowScale, showAnnotations);
    const auto target = exportFileURL(recording, "recording-overview", figures::fileExtension(format));
    renderer.write(format, target);
    return ResearchExportArtifact::make(
        format == figures::FigureFormat::png ? "Recording Overview PNG" : "Recording Overview PDF", target);
}

ResearchExportArtifact exportRecordingOverviewBundle(const Recording& recording,
                                                     const RecordingOverviewAnalysis& analysis,
                                                     const AnalysisProvenance& provenance, bool perRowScale,
                                                     bool showAnnotations, const CancellationToken& cancel) {
    const auto folder = exportFolderURL(recording, "recording-overview-bundle");
    // The three files are first made as ordinary exports and moved only once all of them exist.
    // The token reaches the CSV step alone; after it the bundle runs on without checking for
    // cancellation.
    const ResearchExportArtifact csv = exportRecordingOverviewCSV(recording, analysis, cancel);
    const ResearchExportArtifact png = exportRecordingOverviewFigure(
        recording, analysis, figures::FigureFormat::png, perRowScale, showAnnotations);
    const ResearchExportArtifact pdf = exportRecordingOverviewFigure(
        recording, analysis, figures::FigureFormat::pdf, perRowScale, showAnnotations);
    moveReplacingItem(csv.url, folder, "recording-overview.csv");
    moveReplacingItem(png.url, folder, "recording-overview.png");
    moveReplacingItem(pdf.url, folder, "recording-overview.pdf");
    // The caller's analysis is const, so the screened parameters go into a copy. analysis.json and
    // parameters.json are both written from that copy and therefore agree.
    RecordingOverviewAnalysis screened = analysis;
    screened.parameters = screenedParameters(analysis.parameters);
    writeTextFile(folder / "analysis.json", json::serialize(json::encode(screened)));
    writeTextFile(folder / "parameters.json", json::serialize(json::encode(screened.parameters)));
    writeTextFile(folder / "provenance.json", json::serialize(json::encode(screenedProvenance(provenance))));
    // The original analysis is passed on purpose: the function screens the parameters itself.
    writeTextFile(folder / "parameters.txt",
                  joinedLines(recordingOverviewParameterLines(recording, analysis), false));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    // The file is written even without warnings, so its text tells "none" apart from a missing
    // file.
    writeTextFile(folder / "warnings.txt",
                  analysis.warnings.empty() ? "No warnings." : joinedLines(analysis.warnings, false));
    return ResearchExportArtifact::make("Recording Overview All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
