/*
 * Builds the texts that present a saved preprocessing run as a data source: chips, step lines and
 * warnings, each returned as a new list. The functions share no state and need no call order.
 * Steps are judged to be history by kind and parameter keys, warnings by the words they contain.
 * The legacy audit note, when given, stands in for what is left out.
 */
#include "model/preprocessing/PreprocessingRunSource.h"

#include <algorithm>
#include <set>

#include "model/common/ModelTexts.h"

namespace nevo {

namespace {

// Changes only A to Z, whatever the locale, so UTF-8 multi-byte characters pass through. 'S' (83)
// becomes 83 - 65 + 97 = 115, 's'.
std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Warnings about the legacy fields, matched anywhere in the lower-cased text.
bool speaksOfLegacyFields(std::string_view warning) {
    // Entries must be lower case, because the text is lower-cased before the search.
    static constexpr std::string_view kTopics[] = {
        "asr", "ica", "suggested bad", "drift score", "drift detection", "automatic bad"};
    const std::string lower = asciiLower(warning);
    return std::any_of(std::begin(kTopics), std::end(kTopics),
                       [&](std::string_view topic) { return lower.find(topic) != std::string::npos; });
}

}  // namespace

namespace detail {
std::string joinTexts(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}
}  // namespace detail

// Only the presence of the version key counts, not its value: an ICA step with no parameters is
// history. A new kind falls to the default and counts as current until it gets a case here.
bool isLegacyPreprocessingStep(const PreprocessingStepRecord& step) {
    switch (step.kind) {
        case PreprocessingStepKind::driftDetection:
        case PreprocessingStepKind::asr:
            return true;
        case PreprocessingStepKind::suggestedBadChannels:
            return !step.parameters.contains("detectorVersion");
        case PreprocessingStepKind::ica:
            return !step.parameters.contains("icaVersion");
        default:
            return false;
    }
}

std::vector<std::string> preprocessingSourceChips(const FilterSettings& filterSettings,
                                                  const std::optional<DriftDetrendSettings>& driftSettings,
                                                  bool hasLegacyASRResult, bool hasLegacyICAResult,
                                                  bool hasICARemoval) {
    std::vector<std::string> chips{"Preprocessed"};
    if (!filterSettings.isRaw()) chips.emplace_back("Filtered");
    // Method and notch are tested apart because a run can have a notch without detrending: method
    // none with notchHz 50 adds only the notch chip.
    if (driftSettings) {
        if (driftSettings->method != DetrendMethod::none) chips.emplace_back("Detrended");
        if (driftSettings->notchHz) chips.push_back("Notch " + hertzText(*driftSettings->notchHz));
    }
    if (hasLegacyASRResult) chips.emplace_back("Legacy ASR");
    if (hasLegacyICAResult) chips.emplace_back("Legacy ICA");
    if (hasICARemoval) chips.emplace_back("ICA");
    return chips;
}

std::vector<std::string> preprocessingStepLabels(const std::vector<PreprocessingStepRecord>& steps,
                                                 const std::optional<std::string>& legacyAuditNote) {
    std::vector<std::string> lines;
    for (const auto& step : steps)
        if (!isLegacyPreprocessingStep(step)) lines.push_back(step.summary);
    if (legacyAuditNote) lines.push_back(*legacyAuditNote);
    return lines;
}

std::vector<std::string> preprocessingSourceWarnings(const std::vector<std::string>& warnings,
                                                     const std::optional<std::string>& legacyAuditNote,
                                                     bool hasInputContract) {
    std::vector<std::string> kept;
    std::set<std::string> seen;
    for (const auto& warning : warnings) {
        // Without a note nothing would replace these warnings, so they are then kept.
        if (legacyAuditNote && speaksOfLegacyFields(warning)) continue;
        // Keeps the first of equal texts in stored order: A, B, A gives A, B.
        if (seen.insert(warning).second) kept.push_back(warning);
    }
    // Appended after the repeats are removed, so neither is ever dropped.
    if (legacyAuditNote) kept.push_back(*legacyAuditNote);
    if (!hasInputContract) kept.emplace_back(kLegacyRunInputWarning);
    return kept;
}

}  // namespace nevo
