#pragma once

// The sentences of the bad-channel step: the result line of a finished check, the line naming
// the channels it could not use, what interpolation will rebuild, the spoken summary of one
// suggestion and the caption of the suggestions card. Pure functions of their inputs; only the
// window count follows a locale (ICU names such as "en_US", "de_DE"; empty: ICU's default).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/quality/BadChannelScan.h"
#include "model/quality/ChannelReviews.h"
#include "model/trace/SignalTrace.h"
#include "preprocessing/ScanChannelChoice.h"

namespace nevo::prepare {

// A whole number with the digit grouping of `locale` ("3,735" in en_US, "3.735" in de_DE).
std::string groupedWholeNumber(std::int64_t value, std::string_view locale = {});

// "3,735 windows of 1 s".
std::string groupedWindowsText(const BadChannelScanSummary& scan, std::string_view locale = {});

// "2 suggested in 3,600 windows of 1 s." or "No channel meets the Strict limits in 3,600 windows
// of 1 s.".
std::string checkResultText(const BadChannelScanSummary& scan, std::int64_t suggested,
                            BadChannelSensitivity sensitivity, std::string_view locale = {});

// "Not checked: A1 (not a scalp channel), ECG (not in a voltage unit)."; four entries at most,
// then ", and N more". Called for a non-empty list.
std::string notCheckedText(const BadChannelScanSummary& scan);

// What the rebuild will do, naming only the loaded channels it rebuilds; none when there is
// nothing to say. A refusal replaces the whole line.
std::optional<std::string> interpolationPlanText(const ChannelRebuildPlan& plan,
                                                 const std::vector<SignalTrace>& traces);

// "suggested, not decided", "marked bad", "kept".
std::string_view suggestionDecisionPhrase(SuggestedBadChannelDecision decision);

// "Fp1, suggested, not decided. Amplitude unusual: z 7.2 (limit z ±5); Line noise: z 4.5 (limit
// z 4)" - no full stop at the end.
std::string suggestionReasonText(const SuggestedBadChannel& suggestion);

// "Whole recording | 3,735 windows of 1 s | Standard", naming the sensitivity now chosen.
std::string suggestionsCaption(const BadChannelScanSummary& scan, BadChannelSensitivity sensitivity,
                               std::string_view locale = {});

// "No channel meets the Standard limits."
std::string noSuggestionText(BadChannelSensitivity sensitivity);

}  // namespace nevo::prepare
