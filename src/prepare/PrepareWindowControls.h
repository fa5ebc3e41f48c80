#pragma once

// The "Preview window" section of the Prepare Signal page: its texts and identifiers, the line
// that says which stretch of the recording a load reads, and the load button's title. Numbers
// the user reads are written in the user's locale, named as an ICU locale ("en_US", "de_DE").

#include <cstdint>
#include <string>
#include <string_view>

#include "prepare/PrepareSignalPage.h"

namespace nevo::prepare {

namespace windowTexts {
inline constexpr std::string_view heading = "Preview window";
inline constexpr std::string_view recordingFact = "Recording";
inline constexpr std::string_view start = "Start";
inline constexpr std::string_view duration = "Duration";
inline constexpr std::string_view unit = "s";
inline constexpr std::string_view startIdentifier = "PrepareSignalStart";
inline constexpr std::string_view durationIdentifier = "PrepareSignalDuration";
inline constexpr std::string_view summaryIdentifier = "PrepareSignalWindowSummary";
inline constexpr std::string_view loadIdentifier = "PrepareSignalLoadPreviewButton";
inline constexpr std::string_view progressIdentifier = "PreviewLoadProgressPanel";
inline constexpr std::string_view cancelIdentifier = "CancelPreviewLoadButton";
inline constexpr std::string_view noteIdentifier = "PreviewLoadNote";
inline constexpr std::string_view note = "Canceling a preview load discards only the preview.";
inline constexpr std::string_view load = "Load Preview Window";
inline constexpr std::string_view loading = "Loading preview";
}  // namespace windowTexts

// "0 to 30 s of 20:00": start and end (start + duration) with at most one decimal and no
// grouping in the locale, then the recording's length as clock text.
std::string windowSummary(double start, double duration, double recordingSeconds, std::string_view locale);
std::string_view loadButtonTitle(bool isLoading);

// The summary of the window a load of the page reads now.
std::string windowSummary(const PrepareSignalPage& page, std::string_view locale);

// A count grouped as the locale groups it ("3,735" in en_US, "3.735" in de_DE).
std::string groupedCount(std::int64_t count, std::string_view locale);

}  // namespace nevo::prepare
