/*
 * Filters its input before computing or formatting: non-finite numbers leave before the median is
 * taken, unusable spacings before they are summarised, and map cells are put into column order
 * before quoting. No state is shared, so the routines can be called in any order.
 */
#include "export/engine/AnalysisExportUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "export/engine/ExportTextTables.h"
#include "spectral/AnalysisSummaryTexts.h"

namespace nevo::ResearchExportEngine {

double finiteMedian(const std::vector<double>& values) {
    std::vector<double> finite;
    finite.reserve(values.size());
    for (const double v : values)
        if (std::isfinite(v)) finite.push_back(v);
    // Needed before the even branch, where n / 2 - 1 would wrap around for n = 0.
    if (finite.empty()) return std::numeric_limits<double>::quiet_NaN();
    // NaN has to be gone by here, since it breaks the ordering std::sort relies on.
    std::sort(finite.begin(), finite.end());
    const std::size_t n = finite.size();
    if (n % 2 == 1) return finite[n / 2];
    // For 3, NaN, 1, 10, 2 the sorted values are 1, 2, 3, 10, giving (2 + 3) * 0.5 = 2.5.
    return (finite[n / 2 - 1] + finite[n / 2]) * 0.5;
}

void appendCSVRow(const std::map<std::string, std::string>& cells, const std::vector<std::string>& columns,
                  std::vector<std::string>& lines) {
    std::vector<std::string> row;
    row.reserve(columns.size());
    for (const std::string& column : columns) {
        // Lookup runs from the columns, so a cell whose key is not among them is left out.
        const auto it = cells.find(column);
        row.push_back(it == cells.end() ? std::string() : it->second);
    }
    lines.push_back(csvLine(row));
}

std::string aperiodicFitSettingsText(const AperiodicFitRange& fitRange) {
    return fixedNumber(fitRange.lowerHz, 3) + "-" + fixedNumber(fitRange.upperHz, 3) + " Hz; knee model " +
           (fitRange.usesKneeModel ? "requested" : "off");
}

std::string binSpacingSummary(const std::vector<double>& resolutions, const std::string& savedSummary) {
    std::vector<double> spacings;
    for (const double r : resolutions)
        if (std::isfinite(r) && r > 0) spacings.push_back(r);
    return resolutionSummary(spacings, "Hz", savedSummary);
}

}  // namespace nevo::ResearchExportEngine
