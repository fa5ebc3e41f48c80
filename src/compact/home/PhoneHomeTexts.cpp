/*
 * Builds the Home tab's wording and small display values from the arguments alone, with no stored
 * state, so the same input gives the same result. Numbers in the texts go through one shared
 * formatter, and names are quoted by one helper, which keeps the confirmations alike. The numeric
 * helpers bring missing or out-of-range input into a range that can be drawn.
 */
#include "compact/home/PhoneHomeTexts.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "compact/home/PhoneActivity.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The formatter is called with a signed 64-bit value, hence the cast from size_t.
std::string count(std::size_t n) {
    return numbers::integer(static_cast<std::int64_t>(n));
}

}  // namespace

std::string deleteRecordingsTitle(const std::vector<Recording>& recordings) {
    if (recordings.size() == 1) return "Delete this recording?";
    return "Delete " + count(recordings.size()) + " recordings?";
}

// The name is read only when there is exactly one recording; an empty list takes the plural branch
// and never reaches front().
std::string deleteRecordingsButton(const std::vector<Recording>& recordings) {
    if (recordings.size() == 1) return "Delete " + inQuotes(recordings.front().displayName);
    return "Delete " + count(recordings.size()) + " Recordings";
}

std::string deleteSubjectTitle() {
    return "Delete this subject?";
}

std::string deleteSubjectMessage(const store::LibraryPatient& subject,
                                 const std::vector<Recording>& recordings) {
    // A recording without a subject holds an empty patientID, which never equals an id, so it is
    // not counted.
    const auto n = static_cast<std::size_t>(std::count_if(
        recordings.begin(), recordings.end(), [&](const Recording& r) { return r.patientID == subject.id; }));
    if (n == 0) return "It holds no recordings.";
    return "Its " + (n == 1 ? std::string("1 recording") : count(n) + " recordings") +
           " stay in the Library, under " + std::string(home_texts::noSubject) + ". No recording is deleted.";
}

std::string deleteSubjectButton(const store::LibraryPatient& subject) {
    return "Delete " + inQuotes(subject.name);
}

std::string importCardTitle(int batchTotal, int batchPosition) {
    if (batchTotal < 2) return "Importing";
    return "Importing " + numbers::integer(batchPosition) + " of " + numbers::integer(batchTotal);
}

std::string importCardLine(const std::optional<std::string>& fileName, std::string_view phase) {
    return fileName ? *fileName : std::string(phase);
}

// The checks run before the division-free clamp because a comparison with a not-a-number value is
// false and would let it through: 0.4 stays 0.4, 1.3 becomes 1 and -0.2 becomes 0.
double importCardFraction(const std::optional<double>& fraction) {
    if (!fraction || std::isnan(*fraction) || *fraction < 0) return 0;
    return std::min(*fraction, 1.0);
}

std::string selectionBarNote(std::size_t n) {
    if (n == 0) return std::string(home_texts::chooseRecordings);
    return count(n) + " chosen";
}

std::optional<std::string> libraryRowStatusTag(const Recording& recording) {
    if (recording.reviewedAt) return std::string(home_texts::reviewed);
    return std::nullopt;
}

// The duration is added unconditionally, so the text is never without a part; an unset pin or star
// counts as off.
std::string libraryRowSpokenValue(const Recording& recording) {
    std::vector<std::string> parts;
    if (const auto tag = libraryRowStatusTag(recording)) parts.push_back(*tag);
    parts.push_back(kit::phoneClockText(recording.durationSeconds));
    if (recording.isPinned.value_or(false)) parts.push_back("pinned");
    if (recording.isStarred.value_or(false)) parts.push_back("starred");
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : ", ") + parts[i];
    return out;
}

// A recording can name a subject that is not in the list; that gives none, the same as having no
// subject.
std::optional<std::string> subjectName(const Recording& recording,
                                       const std::vector<store::LibraryPatient>& patients) {
    if (!recording.patientID) return std::nullopt;
    for (const auto& p : patients)
        if (p.id == *recording.patientID) return p.name;
    return std::nullopt;
}

// With a duration of 60, a last view at 75 gives 60, one at -3 gives 0, and a recording never
// viewed starts at 0.
double continuePosition(const Recording& recording) {
    return std::min(recording.durationSeconds, std::max(recording.lastViewedSeconds.value_or(0), 0.0));
}

double continueFraction(const Recording& recording) {
    // Written as a negated comparison so that a duration that is not a number is caught along with
    // zero and negative ones, before it becomes the divisor. With a duration of 60, a view at 15
    // gives 0.25 and one at 75 gives 1.
    if (!(recording.durationSeconds > 0)) return 0;
    const std::optional<double>& viewed = recording.lastViewedSeconds;
    const double position = viewed && *viewed >= 0 ? std::min(*viewed, recording.durationSeconds) : 0;
    return position / recording.durationSeconds;
}

// A known subject takes the first place and the format label is left out; without one the channel
// count leads.
std::string continueSubtitle(const Recording& recording, const std::optional<std::string>& subject) {
    if (subject) return *subject + " | " + channelCountText(recording.channelCount);
    return channelCountText(recording.channelCount) + " | " + recording.formatLabel();
}

// A place of 12 starts at 7, and a place of 3 starts at 0. None is kept apart from 0, since it
// leaves the choice of start to the viewer.
std::optional<double> viewerStartBefore(const std::optional<double>& place) {
    if (!place) return std::nullopt;
    const double earlier = *place - 5;
    if (std::isnan(earlier) || earlier < 0) return 0.0;
    return earlier;
}

}  // namespace nevo::compact
