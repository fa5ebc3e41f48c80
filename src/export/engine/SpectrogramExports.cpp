/*
 * Turns a finished spectrogram analysis into a long-form CSV, a PNG figure, and a folder that
 * holds both together with JSON and text descriptions. The CSV header and the parameter text draw
 * on screened parameters and share the same unit wording, so the two describe a run alike. CSV
 * text flows through a caller-supplied sink: matrix shapes are checked and the whole header is
 * built before the first write, then rows follow in chunks, then warnings. The folder export runs
 * the two single exports first, moves their files in, and only then writes the descriptions.
 */
#include "export/engine/SpectrogramExports.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/json/Json.h"
#include "export/engine/AnalysisFigureStyle.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/AnalysisExportUtilities.h"
#include "export/engine/ExportCsvHeaders.h"
#include "export/engine/ResearchExportEngine.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/SpectrogramFigure.h"
#include "export/engine/HandoffSignalContract.h"
#include "figures/FigureFiles.h"

namespace nevo::ResearchExportEngine {

namespace {

// Gives the key by which results and metadata entries are matched. The id wins when present;
// otherwise index 3 becomes "channel-3". A result that has an id therefore does not match an entry
// that has only the same index, unless the id happens to spell that very text.
std::string channelKey(const std::optional<std::string>& id, std::int64_t index) {
    return id ? *id : "channel-" + numbers::integer(index);
}

// Puts the prefix before each entry and the separator only between entries, so one loop serves
// both layouts: the CSV header gets a single cell split by " | ", parameters.txt gets one indented
// line per channel. An empty list gives an empty string.
std::string perChannelSampling(const std::vector<SpectrogramChannelMetadata>& metadata,
                               std::string_view prefix, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < metadata.size(); ++i) {
        if (i) out += separator;
        out += prefix;
        out += metadata[i].channelLabel + " [" + numbers::integer(metadata[i].channelIndex) +
               "]: " + metadata[i].windowingNote();
    }
    return out;
}

// The defaults are the wording for an analysis without unit metadata. unitTexts replaces all three
// together or none, so a real unit label never appears beside an "unavailable" source. The escaped
// bytes are an em dash in UTF-8.
struct UnitTexts {
    std::string powerUnits = "Unavailable";
    std::string source = "unavailable \xE2\x80\x94 no analyzed channels";
    std::string dimensions = "Unavailable";
};

// Two-way choice of source: anything other than edfPhysicalDimension is reported as fallback
// sample units, so a new PSDUnitSource value would need its own case here and in the figure's
// caption.
UnitTexts unitTexts(const SpectrogramParameters& p) {
    UnitTexts t;
    if (p.psdUnitMetadata) {
        t.powerUnits = p.psdUnitMetadata->normalizedUnitLabel;
        t.source = p.psdUnitMetadata->unitSource == PSDUnitSource::edfPhysicalDimension
                       ? "EDF physical dimension"
                       : "fallback sample units";
        t.dimensions = joinedTexts(p.psdUnitMetadata->originalPhysicalDimensions, "; ");
    }
    return t;
}

// Thirteen columns whose order must match the rows put together in writeSpectrogramCSV: the first
// four are label, time, frequency and power, the other nine come from the per-channel tail. Adding
// or moving a column means changing both places.
constexpr std::string_view kColumnHeader =
    "channel,time_seconds,frequency_hz,power_db,channel_id,original_unit,normalized_amplitude_unit,"
    "scale_to_microvolts,psd_unit,actual_start_seconds,actual_end_seconds,first_sample_index,algorithm_"
    "version";

}  // namespace

// Lists the lines in file order, each without its line end. Most values come from a screened copy
// of the parameters; the data source, the anonymised id, the disclaimer and the per-channel
// resolutions are read from the analysis itself. Free text goes through csvCell, while numbers and
// the timestamp are appended directly.
std::vector<std::string> spectrogramCSVHeaderLines(const Recording& recording,
                                                   const SpectrogramAnalysis& analysis,
                                                   Timestamp exportedAt) {
    const SpectrogramParameters p = screenedParameters(analysis.parameters);
    // Encoded first: a metadata list that cannot be encoded fails before any file exists.
    const std::string metadataJson = json::serialize(json::encode(p.channelMetadata), json::Style::pretty);
    const UnitTexts units = unitTexts(p);
    std::vector<std::string> lines{
        "# EEG Nevoscan Spectrogram CSV",
        "# exported_at," + exportedAt.text(),
        "# recording," + csvCell(recordingAnalysisLabel(recording)),
        "# anonymised_id," + csvCell(analysis.anonymizedRecordingId),
        "# selected_channels," + csvCell(joinedTexts(p.selectedChannelLabels, "; ")),
        "# analyzed_channels," + csvCell(joinedTexts(p.analyzedChannelLabels, "; ")),
        "# analysis_window_start_seconds," + numbers::fixed(p.startTime, 6),
        "# analysis_window_duration_seconds," + numbers::fixed(p.duration, 6),
        "# sample_rate," + csvCell(p.sampleRateSummary),
        "# montage_reference_state," + csvCell(p.montageReferenceState),
        "# filter_downsample_state," + csvCell(p.filterDownsampleState),
    };
    for (std::string& line : dataSourceCSVHeader(analysis.parameters.dataSource))
        lines.push_back(std::move(line));
    lines.push_back("# window_taper," + csvCell(p.windowTaper));
    lines.push_back("# segment_length," + csvCell(p.segmentLengthSummary));
    lines.push_back("# requested_overlap," + csvCell(p.requestedOverlap));
    lines.push_back("# nominal_overlap_samples," + csvCell(p.nominalOverlapSummary));
    lines.push_back("# actual_hop_samples," + csvCell(p.actualHopSamplesSummary));
    lines.push_back("# actual_hop_seconds," + csvCell(p.actualHopSecondsSummary));
    lines.push_back("# time_bin_sampling," + csvCell(p.timeBinSamplingNote));
    // Gathers the resolution each result really has, in result order; the summary from the
    // parameters is handed along as the second argument.
    std::vector<double> resolutions;
    for (const SpectrogramChannelResult& c : analysis.channelResults)
        resolutions.push_back(c.frequencyResolution);
    lines.push_back("# frequency_resolution," +
                    csvCell(binSpacingSummary(resolutions, p.frequencyResolutionSummary)));
    lines.push_back("# requested_max_frequency_hz," + numbers::fixed(p.requestedMaxFrequency, 3));
    lines.push_back("# actual_max_frequency_hz," + csvCell(p.actualMaxFrequencySummary));
    lines.push_back("# power_units,10*log10 power (dB) relative to " + csvCell(units.powerUnits));
    lines.push_back("# power_unit_source," + csvCell(units.source));
    lines.push_back("# original_physical_dimensions," + csvCell(units.dimensions));
    lines.push_back("# per_channel_sampling," + csvCell(perChannelSampling(p.channelMetadata, "", " | ")));
    lines.push_back("# raw_signal_note," + csvCell(kRawSignalNote));
    lines.push_back("# disclaimer," + csvCell(analysis.disclaimer));
    lines.push_back("# channel_metadata_json," + csvCell(metadataJson));
    // Must stay last: data rows follow this line directly, and everything above it starts with
    // "#".
    lines.emplace_back(kColumnHeader);
    return lines;
}

// Builds each row from three parts: a prefix with label and time, the two numbers that change per
// row, and a tail fixed for the channel. Only frequency and power are formatted for every row,
// which matters because a channel has times x frequencies rows.
void writeSpectrogramCSV(const Recording& recording, const SpectrogramAnalysis& analysis,
                         Timestamp exportedAt, const std::function<void(std::string_view)>& sink,
                         const CancellationToken& cancel) {
    // Power is indexed by time first, then frequency: 3 times and 129 frequencies need 3 rows of
    // 129 values. All channels are checked before the first write, and the unchecked row[k] access
    // further down depends on it.
    for (const SpectrogramChannelResult& r : analysis.channelResults) {
        bool consistent = r.times.size() == r.powerDB.size();
        for (const std::vector<double>& row : r.powerDB)
            consistent = consistent && row.size() == r.frequencies.size();
        if (!consistent)
            throw HandoffContractError("Spectrogram time/frequency matrix dimensions disagree for " +
                                       r.channelLabel + ".");
    }
    // Built completely before the sink is called, so an encoding error leaves the sink untouched.
    // The join puts line ends only between lines; the added one closes the column header so the
    // first row starts on its own line.
    const std::vector<std::string> header = spectrogramCSVHeaderLines(recording, analysis, exportedAt);
    sink(joinedTexts(header, "\n") + "\n");

    const std::vector<SpectrogramChannelMetadata>& metadata = analysis.parameters.channelMetadata;
    for (const SpectrogramChannelResult& r : analysis.channelResults) {
        // Metadata is found by key rather than by position, and the first match wins. Without a
        // match m stays null: the text columns then read "legacy/unknown" and the numeric ones
        // stay empty, but the channel's rows are still written.
        const std::string key = channelKey(r.derivedChannelID, r.channelIndex);
        const SpectrogramChannelMetadata* m = nullptr;
        for (const SpectrogramChannelMetadata& candidate : metadata)
            if (channelKey(candidate.channelID, candidate.channelIndex) == key) {
                m = &candidate;
                break;
            }
        // Columns 5 to 13 after the power; the same on every row of the channel.
        const auto optionalNumber = [](const std::optional<double>& v) {
            // Seventeen significant digits are enough to read a double back to the same value. A
            // missing number becomes an empty cell, which keeps it distinct from a real 0.
            return v ? generalNumber(*v, 17) : std::string();
        };
        std::string tail = "," + csvCell(key);
        tail += "," +
                csvCell(m && m->originalPhysicalDimension ? *m->originalPhysicalDimension : "legacy/unknown");
        tail += "," + csvCell(m ? m->physicalDimension : "legacy/unknown");
        tail += "," + (m ? optionalNumber(m->unitScaleToMicrovolts) : std::string());
        tail += "," + csvCell(m ? m->normalizedPowerUnit : "legacy/unknown");
        tail += "," + (m ? optionalNumber(m->actualStartTime) : std::string());
        tail += "," + (m ? optionalNumber(m->actualEndTime) : std::string());
        // Tests whether an index is present, not its value, so a first sample index of 0 is
        // written as 0.
        tail += "," + (m && m->firstSampleIndex ? numbers::integer(*m->firstSampleIndex) : std::string());
        // Comes from the result, not the metadata, so it can be filled even when no metadata entry
        // matched.
        tail += "," + csvCell(r.algorithmVersion.value_or("legacy/unknown"));
        // The line end belongs to the tail, so each appended row is complete and every chunk ends
        // on a row boundary.
        tail += "\n";
        const std::string label = csvCell(r.channelLabel) + ",";

        std::string chunk;
        for (std::size_t j = 0; j < r.times.size(); ++j) {
            // Also covers a channel without frequencies, for which the chunk loop below does not
            // run at all.
            cancel.throwIfCancelled();
            const std::string time = label + generalNumber(r.times[j], 17) + ",";
            const std::vector<double>& row = r.powerDB[j];
            // Chunks never span two time bins. With 10000 frequencies one bin is written as rows 0
            // to 4095, 4096 to 8191 and 8192 to 9999; with 129 frequencies each bin is one sink
            // call of 129 rows.
            for (std::size_t start = 0; start < r.frequencies.size(); start += kSpectrogramCSVChunkRows) {
                cancel.throwIfCancelled();
                const std::size_t end = std::min(start + kSpectrogramCSVChunkRows, r.frequencies.size());
                // The string is declared outside the loops and only emptied here, so its storage
                // can be reused from chunk to chunk.
                chunk.clear();
                for (std::size_t k = start; k < end; ++k) {
                    chunk += time;
                    chunk += generalNumber(r.frequencies[k], 17);
                    chunk += ',';
                    chunk += generalNumber(row[k], 17);
                    chunk += tail;
                }
                sink(chunk);
            }
        }
    }
    // Warnings come after the last data row, as comment lines in a single write. Without warnings
    // the sink is not called again.
    std::string warnings;
    for (const std::string& warning : analysis.warnings) warnings += "# warning," + csvCell(warning) + "\n";
    if (!warnings.empty()) sink(warnings);
}

// The time is taken once, before writing, and ends up in the header. Mismatched matrices, encoding
// errors and cancellation all throw from inside the writeAtomically callback, so the artifact is
// made only after a complete write.
ResearchExportArtifact exportSpectrogramCSV(const Recording& recording, const SpectrogramAnalysis& analysis,
                                            const CancellationToken& cancel) {
    const std::filesystem::path url = exportFileURL(recording, "spectrogram", "csv");
    const Timestamp at = Timestamp::now();
    files::writeAtomically(url, [&](const std::function<void(std::string_view)>& write) {
        writeSpectrogramCSV(recording, analysis, at, write, cancel);
    });
    return ResearchExportArtifact::make("Spectrogram CSV", url);
}

// One geometry object sets both the page size and the drawing, so the panels fit the page. Two
// channels give 2 x 294 + 222 = 810 points. The height must be computed from the same
// channelResults that are drawn.
ResearchExportArtifact exportSpectrogramPNG(const Recording& recording, const SpectrogramAnalysis& analysis) {
    const SpectrogramFigureGeometry geometry;
    const double height = geometry.height(analysis.channelResults.size());
    const std::string label = recordingAnalysisLabel(recording);
    const std::filesystem::path url = exportFileURL(recording, "spectrogram", "png");
    figures::writeFigureFile(
        url, figures::FigureFormat::png, geometry.width, height, kAnalysisFigureScale, {"Spectrogram PNG"},
        [&](figures::Surface& s) {
            drawSpectrogramFigure(s, label, geometry, analysis, {0, 0, geometry.width, height});
        });
    return ResearchExportArtifact::make("Spectrogram PNG", url);
}

// Like the CSV header this screens the parameters itself, so callers pass the original analysis.
// Values are written plain, without csvCell, and there are no export time or data source lines.
std::vector<std::string> spectrogramParameterLines(const Recording& recording,
                                                   const SpectrogramAnalysis& analysis) {
    const SpectrogramParameters p = screenedParameters(analysis.parameters);
    const UnitTexts units = unitTexts(p);
    // The last element can hold several lines, one per channel, because its entries are joined
    // with line ends; the number of elements is not the number of lines in the file.
    return {
        "EEG Nevoscan Spectrogram parameters",
        "recording: " + recordingAnalysisLabel(recording),
        "anonymised_id: " + analysis.anonymizedRecordingId,
        "selected_channels: " + joinedTexts(p.selectedChannelLabels, "; "),
        "analyzed_channels: " + joinedTexts(p.analyzedChannelLabels, "; "),
        "window_start_seconds: " + numbers::fixed(p.startTime, 6),
        "window_duration_seconds: " + numbers::fixed(p.duration, 6),
        "sample_rate: " + p.sampleRateSummary,
        "montage_reference_state: " + p.montageReferenceState,
        "filter_downsample_state: " + p.filterDownsampleState,
        "window_taper: " + p.windowTaper,
        "segment_length: " + p.segmentLengthSummary,
        "requested_overlap: " + p.requestedOverlap,
        "nominal_overlap_samples: " + p.nominalOverlapSummary,
        "actual_hop_samples: " + p.actualHopSamplesSummary,
        "actual_hop_seconds: " + p.actualHopSecondsSummary,
        "time_bin_sampling: " + p.timeBinSamplingNote,
        "frequency_resolution: " + p.frequencyResolutionSummary,
        "requested_max_frequency_hz: " + numbers::fixed(p.requestedMaxFrequency, 3),
        "actual_max_frequency_hz: " + p.actualMaxFrequencySummary,
        "power_units: 10*log10 power (dB) relative to " + units.powerUnits,
        "power_unit_source: " + units.source,
        "original_physical_dimensions: " + units.dimensions,
        "per_channel_sampling:",
        perChannelSampling(p.channelMetadata, "  ", "\n"),
    };
}

// The CSV and the figure are first made as ordinary single exports and then moved in under fixed
// names. The cancellation token is passed only to the CSV step; once that step is done, the
// remaining steps run without consulting it.
ResearchExportArtifact exportSpectrogramBundle(const Recording& recording,
                                               const SpectrogramAnalysis& analysis,
                                               const CancellationToken& cancel) {
    const std::filesystem::path folder = exportFolderURL(recording, "spectrogram-bundle");
    const ResearchExportArtifact csv = exportSpectrogramCSV(recording, analysis, cancel);
    const ResearchExportArtifact png = exportSpectrogramPNG(recording, analysis);
    moveReplacingItem(csv.url, folder, "spectrogram.csv");
    moveReplacingItem(png.url, folder, "spectrogram.png");
    // Both JSON files are encoded from this copy so that they carry the screened parameters. The
    // copy includes the channel results, so it costs about as much memory again as the analysis.
    SpectrogramAnalysis screened = analysis;
    screened.parameters = screenedParameters(analysis.parameters);
    writeTextFile(folder / "analysis.json", json::serialize(json::encode(screened)));
    writeTextFile(folder / "parameters.json", json::serialize(json::encode(screened.parameters)));
    // Receives the original analysis because spectrogramParameterLines does its own screening.
    writeTextFile(folder / "parameters.txt",
                  joinedTexts(spectrogramParameterLines(recording, analysis), "\n"));
    writeTextFile(folder / "disclaimer.txt", analysis.disclaimer);
    // Written even when there are no warnings, so the folder has the same set of files every time.
    writeTextFile(folder / "warnings.txt", analysis.warnings.empty() ? std::string("No warnings.")
                                                                     : joinedTexts(analysis.warnings, "\n"));
    return ResearchExportArtifact::make("Spectrogram All Results", folder);
}

}  // namespace nevo::ResearchExportEngine
