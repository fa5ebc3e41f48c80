#pragma once

// Small pure routines the per-analysis exports share.

#include <map>
#include <string>
#include <vector>

#include "model/analysis/AperiodicRecords.h"

namespace nevo::ResearchExportEngine {

// The median of the finite values (mean of the middle two for an even count); NaN when none.
double finiteMedian(const std::vector<double>& values);
// Appends one CSV line (no line ending): the cell of each column in order (empty when the map
// has none), CSV-quoted, joined by ",".
void appendCSVRow(const std::map<std::string, std::string>& cells, const std::vector<std::string>& columns,
                  std::vector<std::string>& lines);
// "1.000-40.000 Hz; knee model off" ("requested" with the knee model).
std::string aperiodicFitSettingsText(const AperiodicFitRange& fitRange);
// The value of a "# frequency_resolution," line: the channels' bin spacings with the digits of
// their own cells ("0.001525879 Hz"), whatever summary the result was saved with; that summary
// when no channel has a spacing.
std::string binSpacingSummary(const std::vector<double>& resolutions, const std::string& savedSummary);

}  // namespace nevo::ResearchExportEngine
