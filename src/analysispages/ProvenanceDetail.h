#pragma once

// The "Data & Processing History" of one analysis result in the wide layout, without Qt: the
// texts of its panel or column page and of the shared content's five blocks (Summary, Analysis
// Parameters, the bands, Excluded Windows, Validation), and the width from which the content
// stands in two columns. The module pages open it for their result; a saved run's detail opens
// it for the run's provenance. It only displays.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/analysis/AnalysisProvenance.h"

namespace nevo::analysispages {

inline constexpr std::string_view kProvenanceTitle = "Data & Processing History";
inline constexpr std::string_view kProvenanceSymbol = "list.clipboard";
inline constexpr std::string_view kProvenanceBandsHeading = "Bands";
inline constexpr std::string_view kProvenanceBandsNoteSymbol = "exclamationmark.triangle";
inline constexpr std::string_view kNoExcludedWindows = "No manual excluded windows were applied.";
inline constexpr std::string_view kProvenancePanelIdentifier = "ProvenancePanel";
inline constexpr std::string_view kProvenancePanelCloseIdentifier = "ProvenancePanelClose";
inline constexpr std::string_view kProvenancePanelDoneIdentifier = "ProvenancePanelDone";
inline constexpr std::string_view kProvenanceBackTitle = "Back";

// From this width on the content stands in two columns (Summary and Analysis Parameters on the
// left; the bands, Excluded Windows and Validation on the right).
inline constexpr double kProvenanceTwoColumnWidth = 620;
inline bool provenanceUsesTwoColumns(double width) {
    return width >= kProvenanceTwoColumnWidth;
}

struct ProvenanceFact {
    std::string label;
    std::string value;
    bool isLast = false;

    bool operator==(const ProvenanceFact&) const = default;
};

struct ProvenanceTextRow {
    std::string id;  // the excluded window's, or empty
    std::string text;
    std::optional<std::string> detail;
    bool isSecondary = false;
    bool isLast = false;

    bool operator==(const ProvenanceTextRow&) const = default;
};

struct ProvenanceSection {
    std::string title;
    std::vector<ProvenanceFact> facts;
    std::vector<ProvenanceTextRow> rows;  // Excluded Windows only

    bool operator==(const ProvenanceSection&) const = default;
};

struct ProvenanceDetail {
    std::string title;     // "Data & Processing History"
    std::string subtitle;  // the panel's: module title | anonymised id
    ProvenanceSection summary;
    ProvenanceSection parameters;
    std::vector<ProvenanceTextRow> bands;  // one per band definition, in stored order
    std::string infraslowWarning;          // always shown, as a caution note
    ProvenanceSection excludedWindows;
    ProvenanceSection validation;

    bool operator==(const ProvenanceDetail&) const = default;
};

ProvenanceDetail provenanceDetail(const AnalysisProvenance& provenance);

}  // namespace nevo::analysispages
