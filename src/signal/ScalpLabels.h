#pragma once

// The one vocabulary of scalp electrode names (10-20 and 10-10) and the rule that maps a raw
// channel label onto it. Recognition accepts explicit electrode names only: nothing is guessed
// from a partial match, and a label naming two electrodes is skipped as ambiguous unless all
// that follows the first electrode is a reference word.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/EnumTable.h"
#include "base/json/JsonFwd.h"

namespace nevo {

// A point in the flat head plane: unit = radius of the ear-level ring, x toward the right ear,
// y toward the nose. `system` is "10-20" or "10-10".
struct ScalpPosition {
    double x = 0;
    double y = 0;
    std::string system;
    bool operator==(const ScalpPosition&) const = default;
};

// The 69 standard positions keyed by canonical name (upper case, midline names ending in Z).
// Returns a fresh map on every call: call it once per operation, not once per channel.
std::map<std::string, ScalpPosition> standardScalpPositions();

// The keys of standardScalpPositions(), the set every caller in this subsystem resolves against.
std::set<std::string> standardScalpLabelSet();

// Constant word lists, built once on first use and shared by all threads.
const std::set<std::string>& scalpLabelNoiseTokens();
const std::vector<std::string>& scalpReferenceSuffixes();  // tried in this order
const std::set<std::string>& scalpReferenceTokens();
const std::set<std::string>& scalpReferenceElectrodeTokens();
// 10-10 name -> older 10-20 synonym (T7 -> T3, P7 -> T5, T8 -> T4, P8 -> T6).
const std::map<std::string, std::string>& scalpElectrodeAliases();

// Upper-case tokens of a label: micro signs to "U", full Unicode upper-casing, runs outside
// A-Z/0-9 become separators, leading noise words dropped (a lone noise word stays).
std::vector<std::string> scalpLabelTokens(std::string_view label);

// Removes one reference suffix from the joined tokens and returns the stem when it is known.
std::optional<std::string> strippedReferenceSuffixLabel(std::string_view joined,
                                                        const std::set<std::string>& knownLabels);

enum class ScalpLabelResolutionStatus { recognized, ambiguous, unknown };
NEVO_ENUM_TEXTS(ScalpLabelResolutionStatus, {ScalpLabelResolutionStatus::recognized, "recognized"},
                {ScalpLabelResolutionStatus::ambiguous, "ambiguous"},
                {ScalpLabelResolutionStatus::unknown, "unknown"});

struct ScalpLabelResolution {
    std::string originalLabel;                  // exactly as passed in
    std::optional<std::string> canonicalLabel;  // present exactly when recognized
    std::string normalizedCandidate;            // the normalised form that was tested
    ScalpLabelResolutionStatus status = ScalpLabelResolutionStatus::unknown;
    std::optional<std::string> warning;  // why the label was skipped

    bool operator==(const ScalpLabelResolution&) const = default;

    // Pure, never fails: every outcome is carried in the result.
    static ScalpLabelResolution resolve(std::string_view label, const std::set<std::string>& knownLabels);
};

void toJson(json::Json& out, const ScalpLabelResolution& value);
void fromJson(const json::Json& in, ScalpLabelResolution& value);

}  // namespace nevo
