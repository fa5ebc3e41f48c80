/*
 * Supplies the title, suggested name, checks, subject list and file facts for naming a newly
 * imported recording. Each function works only from its arguments, so they can be called in any
 * order. A batch of fewer than two counts as a single recording, both for the title and for the
 * suggested name.
 */
#include "library/NameRecordingPanel.h"

#include <algorithm>

#include "base/Text.h"
#include "library/LibraryOrder.h"
#include "model/common/ModelTexts.h"
#include "model/edf/IdentifyingText.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::library::name_panel {

std::string title(int batchTotal, int batchPosition) {
    if (batchTotal < 2) return "Name This Recording";
    return "Name Recording " + std::to_string(batchPosition) + " of " + std::to_string(batchTotal);
}

// A name is suggested only inside a batch and only while the current one is empty, so an existing
// name is never replaced. With 4 recordings in the library the suggestion is "Recording 5".
std::optional<std::string> defaultName(std::string_view currentName, int batchTotal,
                                       std::size_t libraryCount) {
    if (!currentName.empty() || batchTotal < 2) return std::nullopt;
    return "Recording " + std::to_string(libraryCount + 1);
}

bool canSave(std::string_view name) {
    return !text::trimmedWhitespace(name).empty();
}

bool showsNameWarning(std::string_view name) {
    return looksIdentifying(name);
}

bool showsNoteWarning(std::string_view note) {
    return looksIdentifying(note);
}

std::string subjectText(const std::optional<Uuid>& patientID,
                        const std::vector<store::LibraryPatient>& patients) {
    if (!patientID) return std::string(noSubject);
    const auto it = std::find_if(patients.begin(), patients.end(),
                                 [&](const store::LibraryPatient& p) { return p.id == *patientID; });
    // An id that is not in the list reads like no subject at all.
    return it == patients.end() ? std::string(noSubject) : it->name;
}

// Sorts its own copy of the list, so a caller that passes a copy keeps its order.
std::vector<store::LibraryPatient> subjectChoices(std::vector<store::LibraryPatient> patients) {
    sortPatients(patients);
    return patients;
}

std::vector<FileFact> fileFacts(const Recording& recording) {
    std::vector<FileFact> facts;
    facts.push_back({"Format", recording.formatLabel()});
    facts.push_back({"Duration", clockText(recording.durationSeconds)});
    // Without stored segments, one segment of the full length is used. It is filled by position,
    // so it depends on the member order of RecordedSegment.
    std::vector<RecordedSegment> segments;
    if (recording.recordedSegments && !recording.recordedSegments->empty())
        segments = *recording.recordedSegments;
    else
        segments.push_back({0, 0, 0, recording.durationSeconds});
    if (const auto gaps = gapSummary(recordingGaps(segments))) facts.push_back({"Gaps", *gaps});
    facts.push_back({"Channels", std::to_string(recording.channelCount)});
    facts.push_back({"Annotations", std::to_string(recording.annotationCount)});
    if (const std::int64_t events = recording.statusEventCount(); events > 0)
        facts.push_back({"Status triggers", std::to_string(events) + " events"});
    if (recording.conversionNote) facts.push_back({"Source", *recording.conversionNote});
    return facts;
}

}  // namespace nevo::library::name_panel
