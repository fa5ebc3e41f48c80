/*
 * Builds the descriptive lines at the head of a CSV, plus the unit cells of its rows, as lists of
 * strings without line ends. Most values go through commentLine, which quotes them where needed,
 * while the title, the run id and the unit source are appended as they are. Absent input never
 * shortens the result to nothing: each builder falls back to a raw source, a legacy unit record or
 * filler cells.
 */
#include "export/engine/ExportCsvHeaders.h"

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "export/engine/AnalysisExportTexts.h"
#include "export/engine/ExportTextTables.h"
#include "export/engine/ResearchExportEngine.h"

namespace nevo::ResearchExportEngine {

std::vector<std::string> csvPreamble(const Recording& recording, std::string_view title) {
    // Reads the clock at the call; an export that shows its time in several places passes one
    // Timestamp to the other overload so that they agree.
    return csvPreamble(recording, title, Timestamp::now());
}

std::vector<std::string> csvPreamble(const Recording& recording, std::string_view title,
                                     Timestamp exportedAt) {
    // The title is joined on as plain text, not as a cell, so a comma in it stays unquoted and a
    // line break would split the line.
    std::string first = "# ";
    first += productName;
    first += " ";
    first += title;
    return {first, commentLine("exported_at", exportedAt.text()),
            commentLine("recording", recordingAnalysisLabel(recording)),
            commentLine("anonymised_id", recording.anonymizedRecordingId),
            commentLine("disclaimer", researchDisclaimer)};
}

std::vector<std::string> dataSourceCSVHeader(const std::optional<AnalysisDataSourceSnapshot>& source) {
    // The one place every CSV's data-source lines are screened: writers pass the source as recorded.
    const AnalysisDataSourceSnapshot s =
        screenedDataSource(source ? *source : AnalysisDataSourceSnapshot::raw());
    std::vector<std::string> lines{
        commentLine("data_source", s.kind == AnalysisDataSourceKind::processed ? "Processed" : "Raw"),
        commentLine("data_source_label", s.label),
        commentLine("data_source_chips", joinedTexts(s.chips, "; "))};
    if (s.preprocessingRunId) lines.push_back("# preprocessing_run_id," + s.preprocessingRunId->text());
    if (s.preprocessingRunName)
        lines.push_back(commentLine("preprocessing_run_name", *s.preprocessingRunName));
    // All steps share one cell, so a comma in any step puts the whole joined text in quotes;
    // warnings get a line each instead.
    if (!s.preprocessingSteps.empty())
        lines.push_back(commentLine("preprocessing_steps", joinedTexts(s.preprocessingSteps, " | ")));
    for (const std::string& warning : s.preprocessingWarnings)
        lines.push_back(commentLine("preprocessing_warning", warning));
    return lines;
}

std::vector<std::string> psdUnitCSVHeader(const std::optional<PSDUnitMetadata>& units) {
    const PSDUnitMetadata& u = units ? *units : PSDUnitMetadata::legacyFallback();
    return {
        commentLine("original_edf_physical_dimension", u.originalPhysicalDimensions.empty()
                                                           ? std::string("Unavailable")
                                                           : joinedTexts(u.originalPhysicalDimensions, "; ")),
        commentLine("normalized_psd_unit_label", u.normalizedUnitLabel),
        std::string("# psd_unit_source,") + std::string(toRaw(u.unitSource)),
        commentLine("psd_unit_explanation", u.explanation)};
}

std::vector<std::string> unitProvenanceColumns(const std::optional<AnalysisChannelMetadata>& metadata) {
    // Sized from the name table, so a row without metadata still fills every column.
    // "legacy/unknown" marks a missing record, plain "unknown" a missing field within one.
    if (!metadata) return std::vector<std::string>(unitProvenanceColumnNames.size(), "legacy/unknown");
    const AnalysisChannelMetadata& m = *metadata;
    const std::string unknown = "unknown";
    // Tests presence, not value: a start time of 0 is written "0", not "unknown".
    auto number = [&](const std::optional<double>& v) { return v ? g17(*v) : unknown; };
    auto integer = [&](const std::optional<std::int64_t>& v) { return v ? numbers::integer(*v) : unknown; };
    const std::optional<std::string>& u = m.normalizedAmplitudeUnit;
    auto derived = [&](std::string_view suffix) { return u ? *u + std::string(suffix) : unknown; };
    // The order must follow unitProvenanceColumnNames, since nothing here ties a cell to its name.
    // The bytes C2 B2 are a superscript two in UTF-8, so a unit "mV" gives "mV²" three times and
    // then "mV²/Hz".
    return {m.channelID,
            m.originalUnit.value_or(unknown),
            u.value_or(unknown),
            number(m.unitScaleToMicrovolts),
            number(m.actualStartTime),
            number(m.actualEndTime),
            integer(m.firstSampleIndex),
            integer(m.sampleCount),
            m.algorithmVersion.value_or(unknown),
            u.value_or(unknown),
            derived("\xC2\xB2"),
            derived("\xC2\xB2"),
            derived("\xC2\xB2"),
            derived("\xC2\xB2/Hz")};
}

}  // namespace nevo::ResearchExportEngine
