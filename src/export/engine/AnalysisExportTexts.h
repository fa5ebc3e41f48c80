#pragma once

// Texts the analysis exports share.

#include <optional>
#include <string>
#include <type_traits>
#include <string_view>
#include <vector>

#include "base/Errors.h"
#include "export/engine/ResearchExportEngine.h"
#include "model/analysis/AnalysisDataSource.h"
#include "model/analysis/AnalysisProvenance.h"

namespace nevo::ResearchExportEngine {

// The raw-signal note of every analysis CSV: always quoted, it holds commas.
inline constexpr std::string_view kRawSignalNote =
    "Raw analysis uses native, unfiltered recorded samples. The viewer filter and downsample controls are "
    "display "
    "previews only and are not applied to analysis, exports, or Research Handoff.";

// The items joined by `separator`.
inline std::string joinedTexts(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += separator;
        out += items[i];
    }
    return out;
}

// The user's own texts of a data source (the saved run's name, also as the label) through the
// identifying-text screen.
inline AnalysisDataSourceSnapshot screenedDataSource(AnalysisDataSourceSnapshot source) {
    source.label = screenedUserText(source.label);
    if (source.preprocessingRunName)
        source.preprocessingRunName = screenedUserText(*source.preprocessingRunName);
    return source;
}

// A result's settings as exports write them: the montage state (which names the user's montage
// preset) and the data source through the identifying-text screen.
template <class Parameters>
Parameters screenedParameters(Parameters parameters) {
    parameters.montageReferenceState = screenedUserText(parameters.montageReferenceState);
    if constexpr (std::is_same_v<decltype(parameters.dataSource), AnalysisDataSourceSnapshot>)
        parameters.dataSource = screenedDataSource(parameters.dataSource);
    else if (parameters.dataSource)
        parameters.dataSource = screenedDataSource(*parameters.dataSource);
    return parameters;
}

// The provenance record the same way: montage state, data source and run name screened.
inline AnalysisProvenance screenedProvenance(AnalysisProvenance provenance) {
    provenance.montageReferenceState = screenedUserText(provenance.montageReferenceState);
    if (provenance.dataSource) provenance.dataSource = screenedDataSource(*provenance.dataSource);
    if (provenance.preprocessingRunName)
        provenance.preprocessingRunName = screenedUserText(*provenance.preprocessingRunName);
    return provenance;
}

}  // namespace nevo::ResearchExportEngine
