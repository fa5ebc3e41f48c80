#pragma once

// The texts and small values of the compact Home tab that do not depend on its state: the
// delete confirmations (straight quotes around names), the import card, the selection bar, the
// library row, the continue card and the unavailable page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/recording/Recording.h"
#include "store/LibraryPatient.h"

namespace nevo::compact {

namespace home_texts {
inline constexpr std::string_view deleteRecordingsMessage =
    "This permanently removes the anonymised EDF copy and any local analysis runs, preprocessing runs, "
    "excluded windows, and export records for this recording. This cannot be undone.";
inline constexpr std::string_view emptyTitle = "No recordings yet";
inline constexpr std::string_view emptyLine = "EDF, BDF or CSV";
inline constexpr std::string_view importButton = "Import";
inline constexpr std::string_view trySample = "Try the sample recording";
inline constexpr std::string_view preparingSample = "Preparing the sample\xE2\x80\xA6";
inline constexpr std::string_view searchPrompt = "Search recordings";
inline constexpr std::string_view noStarredRecordings =
    "No recordings have a star yet. Touch and hold a recording and choose Star.";
inline constexpr std::string_view chooseRecordings = "Choose recordings";
inline constexpr std::string_view moveToSubject = "Move to Subject\xE2\x80\xA6";
inline constexpr std::string_view deleteEllipsis = "Delete\xE2\x80\xA6";
inline constexpr std::string_view noSubject = "No Subject";
inline constexpr std::string_view unavailableLine = "It is no longer in this library.";
inline constexpr std::string_view recordingUnavailable = "Recording Unavailable";
inline constexpr std::string_view analysisRunUnavailable = "Analysis Run Unavailable";
inline constexpr std::string_view reviewed = "Reviewed";
}  // namespace home_texts

// "Delete this recording?" or "Delete 3 recordings?".
std::string deleteRecordingsTitle(const std::vector<Recording>& recordings);
// "Delete \"Alpha run\"" or "Delete 3 Recordings".
std::string deleteRecordingsButton(const std::vector<Recording>& recordings);
// "Delete this subject?"
std::string deleteSubjectTitle();
// "It holds no recordings." or "Its 2 recordings stay in the Library, under No Subject. No
// recording is deleted." (the verb is "stay" for one recording too); n counted in `recordings`.
std::string deleteSubjectMessage(const store::LibraryPatient& subject,
                                 const std::vector<Recording>& recordings);
// "Delete \"Subject A\"".
std::string deleteSubjectButton(const store::LibraryPatient& subject);

// The import card: "Importing" below two files, else "Importing 3 of 5"; the file name, else the
// phase; the bar's fraction, 0 for none, a negative or a not-a-number value, at most 1.
std::string importCardTitle(int batchTotal, int batchPosition);
std::string importCardLine(const std::optional<std::string>& fileName, std::string_view phase);
double importCardFraction(const std::optional<double>& fraction);

// "2 chosen", or "Choose recordings" with none.
std::string selectionBarNote(std::size_t count);

// The library row: "Reviewed" or none; the spoken value: the tag, the duration, "pinned",
// "starred", joined by ", ".
std::optional<std::string> libraryRowStatusTag(const Recording& recording);
std::string libraryRowSpokenValue(const Recording& recording);

// The name of the first subject whose id is the recording's subject; none without one.
std::optional<std::string> subjectName(const Recording& recording,
                                       const std::vector<store::LibraryPatient>& patients);

// The continue card: the position shown (the last viewed time within 0 ... duration), the knob's
// fraction along the strip, and its second line ("Subject A | 19 channels" or "19 channels |
// EDF+").
double continuePosition(const Recording& recording);
double continueFraction(const Recording& recording);
std::string continueSubtitle(const Recording& recording, const std::optional<std::string>& subjectName);

// A PhoneViewerRequest's start for a place: five seconds earlier, never below 0 (a value that is
// not a number becomes 0); none stays none.
std::optional<double> viewerStartBefore(const std::optional<double>& place);

}  // namespace nevo::compact
