/*
 * Unpacks the list QML passes into plain doubles and leaves the choice to the core's firstFitting;
 * an entry that can't be read as a number counts as 0.
 */
#include "analysispages/ui/AnalysisLayoutRules.h"

#include <vector>

#include "analysispages/AnalysisFrame.h"

int AnalysisLayoutRules::firstFitting(const QVariantList& naturalWidths, double offered) const {
    std::vector<double> widths;
    widths.reserve(static_cast<std::size_t>(naturalWidths.size()));
    for (const auto& width : naturalWidths) widths.push_back(width.toDouble());
    return static_cast<int>(nevo::analysispages::firstFitting(widths, offered));
}

#include "moc_AnalysisLayoutRules.cpp"
