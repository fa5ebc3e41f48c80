/*
 * Implements what a recording derives from its stored fields: the channels fit to show, the format
 * label, the skipped-records note, the annotation list and the overlays drawn on the waveform. The
 * results are computed afresh on each call, so they follow any change to the fields. Annotation
 * work is passed to the functions in the `annotations` namespace, with this recording's own fields
 * as arguments. The file annotations themselves stay untouched; edits and deletions go into
 * annotationOverrides.
 */
#include "model/recording/Recording.h"

#include "base/Text.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "base/Files.h"
#include "model/quality/ChannelReviews.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo {

Recording::Recording() = default;
Recording::Recording(const Recording&) = default;
// Being noexcept lets a std::vector of recordings move its elements when it grows instead of
// copying them.
Recording::Recording(Recording&&) noexcept = default;
Recording& Recording::operator=(const Recording&) = default;
Recording& Recording::operator=(Recording&&) noexcept = default;
Recording::~Recording() = default;
bool Recording::operator==(const Recording&) const = default;

bool isBDF(RecordingFormat value) {
    return value == RecordingFormat::bdf || value == RecordingFormat::bdfPlus;
}

namespace {

bool isUsable(const EDFChannel& channel) {
    return !channel.isAnnotationChannel && channel.hasValidCalibration();
}

}  // namespace

// The result follows the order of the selection, not of the channel list. If channels 0 and 2 are
// usable and 1 holds annotations, a selection of 2, 1, 0, 7 gives 2, 0: the annotation channel and
// the unknown index are dropped. An index selected twice appears twice.
std::vector<std::int64_t> Recording::selectedSignalChannelIndexes() const {
    std::unordered_set<std::int64_t> usable;
    for (const auto& c : channels) {
        if (isUsable(c)) usable.insert(c.index);
    }
    std::vector<std::int64_t> out;
    for (std::int64_t index : selectedChannelIndexes) {
        if (usable.count(index) != 0) out.push_back(index);
    }
    return out;
}

std::vector<EDFChannel> Recording::selectedSignalChannels() const {
    // Indexes are unique in every record the import makes; should a stored record repeat one,
    // the first channel with it is used, so the result still lines up with the indexes above
    // whenever that channel is the usable one.
    std::map<std::int64_t, const EDFChannel*> byIndex;
    // emplace keeps the first entry for a repeated index. The pointers refer into `channels`,
    // which doesn't change during this call; the channels returned are copies.
    for (const auto& c : channels) byIndex.emplace(c.index, &c);
    std::vector<EDFChannel> out;
    for (std::int64_t index : selectedChannelIndexes) {
        const auto it = byIndex.find(index);
        if (it != byIndex.end() && isUsable(*it->second)) out.push_back(*it->second);
    }
    return out;
}

// Looks at the whole channel list, selected or not, and leaves out annotation channels, whose
// calibration doesn't matter here.
std::vector<EDFChannel> Recording::invalidCalibrationChannels() const {
    std::vector<EDFChannel> out;
    for (const auto& c : channels) {
        if (!c.isAnnotationChannel && !c.hasValidCalibration()) out.push_back(c);
    }
    return out;
}

// The mere presence of recordedSegments, even an empty list, selects the "+D" form. A BDF
// recording with segments gives "BDF+D (24-bit)"; without them the label starts with the format's
// own text.
std::string Recording::formatLabel() const {
    std::string label =
        recordedSegments ? std::string(isBDF(format) ? "BDF+" : "EDF+") + "D" : std::string(toRaw(format));
    if (isBDF(format)) label += " (24-bit)";
    return label;
}

std::optional<std::string> Recording::skippedRecordsNote() const {
    if (!skippedRecordCount || *skippedRecordCount <= 0) return std::nullopt;
    std::vector<RecordedSegment> segments;
    if (recordedSegments && !recordedSegments->empty()) {
        segments = *recordedSegments;
    } else {
        // Without stored segments, one segment built from durationSeconds stands for the whole
        // recording, so the junctions are always worked out from a non-empty list.
        segments.push_back(RecordedSegment{0, 0, 0, durationSeconds});
    }
    return skippedRecordsNotice(*skippedRecordCount, recordingJunctions(segments));
}

// Counts the stored file annotations, so a status event the user has deleted through an override
// is still included.
std::int64_t Recording::statusEventCount() const {
    return static_cast<std::int64_t>(
        std::count_if(annotations.begin(), annotations.end(),
                      [](const EDFAnnotation& a) { return a.source == AnnotationSource::statusTrigger; }));
}

std::optional<std::filesystem::path> Recording::fileURL(const std::filesystem::path& documentsRoot) const {
    return files::resolveConfined(documentsRoot, sandboxRelativePath);
}

std::map<Uuid, AnnotationOverride> Recording::overridesByAnnotationID() const {
    return annotations::overridesByAnnotationID(annotationOverrides);
}

std::vector<ReviewAnnotation> Recording::fileReviewAnnotations() const {
    // Before `::` the name `annotations` means the namespace, while as an argument it is the
    // member of the same name. The qualifier is needed, since the method would otherwise hide the
    // function it calls.
    return annotations::fileReviewAnnotations(annotations, annotationOverrides);
}

std::vector<ReviewAnnotation> Recording::localNoteAnnotations() const {
    return annotations::localNoteAnnotations(localNotes);
}

std::vector<ReviewAnnotation> Recording::reviewAnnotations() const {
    return annotations::mergedReviewAnnotations(annotations, localNotes, annotationOverrides);
}

std::vector<EDFAnnotation> Recording::deletedFileAnnotations() const {
    return annotations::deletedFileAnnotations(annotations, annotationOverrides);
}

// The override is taken whole, not merged with the previous one, so the caller must fill its
// onset, duration, text and kind even when one of them changed.
void Recording::setAnnotationOverride(const AnnotationOverride& override) {
    annotations::setOverride(annotationOverrides, override);
}

// A note is erased from localNotes, whereas a file annotation merely gains an override, which
// restoreAnnotation can take away again.
void Recording::deleteAnnotation(const Uuid& id, Timestamp at) {
    annotations::deleteAnnotation(localNotes, annotations, annotationOverrides, id, at);
}

void Recording::restoreAnnotation(const Uuid& id) {
    annotations::restoreAnnotation(annotationOverrides, id);
}

std::vector<WaveformAnnotationOverlay> WaveformAnnotationOverlay::overlays(const Recording& recording,
                                                                           const std::set<Uuid>& visible,
                                                                           double windowStart,
                                                                           double windowDuration) {
    std::vector<WaveformAnnotationOverlay> out;
    // Written as a negated comparison so that a NaN duration is refused along with zero and
    // negative ones. An empty visible set returns before the merged list is built.
    if (!(windowDuration > 0) || visible.empty()) return out;
    const double windowEnd = windowStart + windowDuration;
    for (const auto& a : recording.reviewAnnotations()) {
        if (visible.count(a.id) == 0) continue;
        // A missing or negative duration counts as a single instant at the onset.
        const double end = a.durationSeconds && *a.durationSeconds >= 0 ? a.onsetSeconds + *a.durationSeconds
                                                                        : a.onsetSeconds;
        // Both edges are inclusive. For a window from 10 to 20 s, an annotation at 8 s lasting 3 s
        // ends at 11 and is kept, one at 8 s without a duration is skipped, and one starting at
        // exactly 20 is kept.
        if (a.onsetSeconds > windowEnd || end < windowStart) continue;
        // The last value is true just for the user's own notes; an edited file annotation still
        // counts as coming from the file.
        out.push_back(WaveformAnnotationOverlay{a.id, a.onsetSeconds, a.durationSeconds, a.text, a.kind,
                                                a.origin == ReviewAnnotation::Origin::added});
    }
    return out;
}

namespace {

std::string trimWhiteSpace(const std::string& value) {
    return std::string(text::trimmedWhitespace(value));
}

}  // namespace

// Builds text such as "Fp1 (uV), Cz (no unit)". A dimension made of white space alone counts as no
// unit, and an empty channel list gives an empty string.
std::string channelUnitList(const std::vector<EDFChannel>& channels) {
    std::string out;
    for (const auto& c : channels) {
        if (!out.empty()) out += ", ";
        const std::string unit = trimWhiteSpace(c.physicalDimension);
        out += c.label;
        out += unit.empty() ? std::string(" (no unit)") : " (" + unit + ")";
    }
    return out;
}

}  // namespace nevo
