/*
 * Sorts channel labels into points on the flat head picture and skipped labels. With a layout, its
 * directions alone decide and the standard table is not consulted; without one, each label is
 * resolved to a canonical name and looked up in that table. Both routes end in finish, which
 * derives the skipped list and the examples from lists filled earlier, so it has to run last.
 */
#include "electrodes/ScalpLayoutRecognition.h"

#include "spectral/AnalysisSummaryTexts.h"
#include "electrodes/ElectrodeLabels.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "signal/ScalpLabels.h"

namespace nevo {
namespace {

constexpr std::size_t kExamples = 8;

std::vector<std::string> firstOf(const std::vector<std::string>& list) {
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), kExamples))};
}

// Unknown labels go ahead of ambiguous ones, so an ambiguous label shows up among the examples
// only when fewer than eight are unknown.
void finish(ScalpLayoutRecognitionResult& r) {
    r.skippedLabels = r.unknownLabels;
    r.skippedLabels.insert(r.skippedLabels.end(), r.ambiguousLabels.begin(), r.ambiguousLabels.end());
    r.skippedLabelExamples = firstOf(r.skippedLabels);
    for (std::size_t i = 0; i < r.recognizedPositions.size() && i < kExamples; ++i)
        r.recognizedLabelExamples.push_back(r.recognizedPositions[i].label);
    r.normalizationRuleSummary = scalpNormalizationRuleSummary();
}

}  // namespace

ScalpLayoutRecognitionResult recognizeScalpLayout(const std::vector<std::string>& channels,
                                                  const std::optional<RecordingElectrodeLayout>& layout) {
    ScalpLayoutRecognitionResult r;
    if (layout) {
        for (const std::string& label : channels) {
            // The non-scalp test comes first, so such a channel stays off the head even if the
            // layout holds a position for it.
            const auto direction = isNonScalpLabel(label) ? std::nullopt : layout->unitDirection(label);
            if (!direction) {
                r.unknownLabels.push_back(label);
                continue;
            }
            const auto [px, py] =
                ScalpSphericalLayout::project({(*direction)[0], (*direction)[1], (*direction)[2]});
            // A direction 72 degrees from the vertex projects to radius 0.8 and is stored at 0.8 x
            // 1.25 = 1.
            r.recognizedPositions.push_back({label, 1.25 * px, 1.25 * py, "placed", true});
        }
        if (!r.unknownLabels.empty())
            r.warnings = {
                "Some channels are not in the recording's electrode placement and were skipped for "
                "topography."};
        finish(r);
        return r;
    }
    const auto table = standardScalpPositions();
    const auto known = standardScalpLabelSet();
    std::vector<std::string> warnings;
    for (const std::string& label : channels) {
        const auto resolution = ScalpLabelResolution::resolve(label, known);
        if (resolution.status == ScalpLabelResolutionStatus::recognized && resolution.canonicalLabel) {
            // A recognized label whose canonical name has no table entry falls through and is
            // listed as unknown.
            const auto it = table.find(*resolution.canonicalLabel);
            if (it != table.end()) {
                r.recognizedPositions.push_back({label, it->second.x, it->second.y, it->second.system, true});
                continue;
            }
        }
        if (resolution.status == ScalpLabelResolutionStatus::ambiguous)
            r.ambiguousLabels.push_back(label);
        else
            r.unknownLabels.push_back(label);
        if (resolution.warning) warnings.push_back(*resolution.warning);
    }
    if (!r.unknownLabels.empty() || !r.ambiguousLabels.empty())
        warnings.insert(warnings.begin(),
                        "Some channel labels were not recognized as unambiguous 10-20 / 10-10 scalp "
                        "positions and were skipped for topography.");
    r.warnings = uniquedStrings(warnings);
    finish(r);
    return r;
}

}  // namespace nevo
