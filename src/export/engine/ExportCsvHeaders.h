#pragma once

// The comment lines that open the research exports' CSV files: the common preamble, the lines
// naming the data source and the power-spectral-density units, and the unit-provenance cells of
// an analysis row. Pure text builders.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Timestamp.h"
#include "model/analysis/AnalysisChannelMetadata.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/recording/Recording.h"
#include "model/trace/PSDUnitMetadata.h"

namespace nevo::ResearchExportEngine {

// Five lines: "# EEG Nevoscan <title>", "# exported_at,<UTC, whole seconds>", "# recording,<analysis
// label>", "# anonymised_id,<id>", "# disclaimer,<the short disclaimer, quoted>". The caller joins
// them with "\n" and adds its own lines after them.
std::vector<std::string> csvPreamble(const Recording& recording, std::string_view title);
std::vector<std::string> csvPreamble(const Recording& recording, std::string_view title,
                                     Timestamp exportedAt);

// "# data_source,", "# data_source_label,", "# data_source_chips," and, when present, the run id,
// the run name, the steps and one line per warning. An absent source is the raw recording. The
// label and the run name pass the identifying-text screen here: callers give the source as
// recorded, never a screened one.
std::vector<std::string> dataSourceCSVHeader(const std::optional<AnalysisDataSourceSnapshot>& source);
// The four PSD-unit lines; an absent record is the legacy sample-unit one.
std::vector<std::string> psdUnitCSVHeader(const std::optional<PSDUnitMetadata>& units);

// The 14 unit-provenance column names, in order.
inline constexpr std::array<std::string_view, 14> unitProvenanceColumnNames{"channel_id",
                                                                            "original_unit",
                                                                            "normalized_amplitude_unit",
                                                                            "unit_scale_to_uV",
                                                                            "actual_start_seconds",
                                                                            "actual_end_seconds",
                                                                            "first_sample_index",
                                                                            "source_sample_count",
                                                                            "algorithm_version",
                                                                            "amplitude_unit",
                                                                            "squared_amplitude_unit",
                                                                            "variance_unit",
                                                                            "integrated_power_unit",
                                                                            "psd_density_unit"};
// The 14 raw cells (not CSV-quoted) of those columns; all "legacy/unknown" without metadata.
std::vector<std::string> unitProvenanceColumns(const std::optional<AnalysisChannelMetadata>& metadata);

}  // namespace nevo::ResearchExportEngine
