/*
 * Supplies the label-rule sentences and the text identities of topography values and maps.
 */
#include "model/analysis/ScalpTopographyRecords.h"

namespace nevo {

const std::vector<std::string>& scalpNormalizationRuleSummary() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Reading a saved layout result without rules falls back on these sentences.
    static const std::vector<std::string> lines = {
        "Trim leading/trailing whitespace and compare case-insensitively.",
        "Remove clear vendor prefixes such as EEG before matching.",
        "Split on spaces, dashes, underscores, slashes, and dots when a single scalp electrode token is "
        "separable.",
        "Strip clear reference suffixes such as REF, AVG, A1, A2, M1, M2, linked ears, and linked mastoids.",
        "Recognize only explicit 10-20 / 10-10 scalp electrode labels; ambiguous or unknown labels are "
        "skipped with warnings.",
    };
    return lines;
}

std::string ScalpTopographyValue::id() const {
    // Tests for presence, not for a nonzero number: index 0 gives "channel-0".
    return channelIndex ? "channel-" + std::to_string(*channelIndex) : "legacy-" + channelLabel;
}

std::string ScalpBandPowerTopomap::id() const {
    return dataSourceLabel + "-" + std::string(toRaw(band));
}

std::string ScalpBandPowerPairedTopomap::id() const {
    return std::string(toRaw(band)) + "-paired";
}

}  // namespace nevo
