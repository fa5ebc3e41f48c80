#pragma once

// The readable texts a saved preprocessing run carries beside its numbers: its default name, the
// filter and detrend descriptions of its provenance, the method titles and one review line per
// automatic bad-channel suggestion. They are stored with the run, so their wording is part of
// the stored format. Pure; nothing here fails.

#include <optional>
#include <string>
#include <string_view>

#include "base/Timestamp.h"
#include "model/quality/BadChannelScan.h"
#include "model/preprocessing/PreprocessingSettingsRecords.h"
#include "model/quality/ChannelReviews.h"

namespace nevo::prepare {

// "None", "Linear", "Polynomial", "Robust moving median".
std::string_view detrendMethodName(DetrendMethod method);
// "Keep current reference", "Common average reference", ...
std::string_view referenceMethodTitle(PreprocessingReferenceMethod method);
// "Lenient", "Standard", "Strict".
std::string_view sensitivityTitle(BadChannelSensitivity sensitivity);
// "not decided", "marked bad", "kept".
std::string_view decisionWord(SuggestedBadChannelDecision decision);

// "Preparation with ICA 2026-12-20" or "Basic preparation 2026-12-20": the date as the user's
// calendar shows it (`timeZone` an Olson id; empty: the user's own).
std::string defaultRunName(bool withICA, Timestamp date, const std::string& timeZone = {});

// "High-pass 0.500 Hz; notch 50 Hz (Q 30, zero-phase)", "No high-pass".
std::string filterDescription(std::optional<double> highPassHz, std::optional<double> notchHz);

// "Fp1: kept; Flat: 12 s (limit 5 s)".
std::string suggestionReviewText(const SuggestedBadChannel& suggestion);

// "<windowCount> windows of 1 s".
std::string windowsText(const BadChannelScanSummary& scan);

// "Notch 50 Hz, zero-phase".
std::string notchSummary(double notchHz);

}  // namespace nevo::prepare
