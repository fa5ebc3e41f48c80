/*
 * Builds recordings from constants alone, with no clock or random source, so two calls give the
 * same values and tests can compare them. The full recording starts as a copy of the minimal one
 * and then overwrites or adds fields, so a change to the minimal one also reaches the full one
 * wherever it is not overwritten. Ids and channel indexes tie the nested records together.
 */
#pragma once

// Recordings for the model tests: a full one with every optional field present, and the
// minimal one that holds only the required fields.

#include "model/quality/ChannelReviews.h"
#include "model/recording/Recording.h"
#include "model/viewer/ViewerRecords.h"

namespace nevo::testing {

// Bytes 6 and 8 carry the version 4 and variant bits of a standard UUID. Only the last byte
// depends on `n`, so ids differ for 0 to 255 and then repeat: 256 gives the id of 0.
inline Uuid fixedId(int n) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[0] = 0xAB;
    bytes[6] = 0x40;
    bytes[8] = 0x80;
    bytes[15] = static_cast<std::uint8_t>(n);
    return Uuid(bytes);
}

// Channel ids start at 100, clear of the small numbers the recordings below give to their other
// records: index 2 gets fixedId(102).
inline EDFChannel channel(std::int64_t index, std::string label) {
    EDFChannel c;
    c.id = fixedId(100 + static_cast<int>(index));
    c.index = index;
    c.label = std::move(label);
    c.physicalDimension = "uV";
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = 256;
    c.sampleRate = 256;
    return c;
}

// The id is set before the relative path, which is built from its text. The channel count and the
// selected index are written by hand to agree with the single channel.
inline Recording minimalRecording() {
    Recording r;
    r.id = fixedId(1);
    r.displayName = "";
    r.researchNote = "";
    r.anonymizedRecordingId = "QVR-AB000000";
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.format = RecordingFormat::edf;
    r.durationSeconds = 120;
    r.channelCount = 1;
    r.annotationCount = 0;
    r.importedAt = Timestamp::fromUnixSeconds(1'735'689'600);
    r.anonymizationStatus = AnonymizationStatus::anonymized;
    r.exactStartDateRetained = false;
    r.relativeStartTimeOnly = true;
    r.channels = {channel(0, "Fp1")};
    r.selectedChannelIndexes = {0};
    return r;
}

inline Recording fullRecording() {
    Recording r = minimalRecording();
    // 10,400 seconds after the import time of the minimal recording, so the edits made at `t` come
    // later than the import.
    const Timestamp t = Timestamp::fromUnixSeconds(1'735'700'000);
    r.storageSchemaVersion = 2;
    r.displayName = "Night 1 / ward";
    r.researchNote = "note";
    r.originalFileNameHash = std::string(64, 'a');
    r.format = RecordingFormat::bdfPlus;
    r.previewDurationSeconds = 30;
    r.lastOpenedAt = t;
    r.reviewedAt = t.addingSeconds(60);
    EDFChannel annotationsSignal = channel(1, "BDF Annotations");
    annotationsSignal.isAnnotationChannel = true;
    annotationsSignal.prefiltering = "";
    EDFChannel status = channel(2, "Status");
    status.bytesPerSample = 3;
    status.isTriggerStatusChannel = true;
    status.prefiltering = "HP:0.1Hz";
    r.channels.push_back(annotationsSignal);
    r.channels.push_back(status);
    // Index 1, the annotation channel, is left out of the selection.
    r.selectedChannelIndexes = {0, 2};

    MontagePreset montage;
    montage.id = fixedId(2);
    montage.name = "Original";
    montage.selectedChannelIndexes = {0};
    montage.createdAt = t;
    montage.updatedAt = t;
    r.montagePreset = montage;

    EDFAnnotation a;
    a.id = fixedId(3);
    a.onsetSeconds = 12;
    a.durationSeconds = 1.5;
    a.text = "Eyes closed";
    a.source = AnnotationSource::bdfPlus;
    // Set 100 seconds away from onsetSeconds, so a mix-up of the two onsets shows in a comparison.
    a.originalEDFOnsetSeconds = 112;
    r.annotations = {a};
    r.annotationCount = 1;

    LocalNote n;
    n.id = fixedId(4);
    n.onsetSeconds = 3;
    n.durationSeconds = 2;
    n.text = "spike?";
    n.linkedChannelIndexes = {0};
    n.createdAt = t;
    n.kind = AnnotationKind::artifact;
    // Five seconds after createdAt, so that swapped times would show.
    n.updatedAt = t.addingSeconds(5);
    r.localNotes = {n};

    AnnotationOverride o;
    // Points at the annotation above by its id. The annotation keeps its own onset, length and
    // text, and the override holds differing ones: 12.5 against 12, for instance.
    o.annotationID = a.id;
    o.onsetSeconds = 12.5;
    o.durationSeconds = 1;
    o.text = "Eyes closed (late)";
    o.kind = AnnotationKind::stimulus;
    o.editedAt = t;
    r.annotationOverrides = std::vector<AnnotationOverride>{o};

    ViewerRowDisplay row;
    row.gainFactor = 2;
    row.inverted = true;
    row.colorName = "Teal";
    // The key is the same trace name that the drawing below uses as its anchor.
    r.rowDisplay = std::map<std::string, ViewerRowDisplay>{{"channel-0", row}};
    r.recordedSegments = std::vector<RecordedSegment>{{0, 10, 0, 10}, {13, 5, 15, 5}};
    r.skippedRecordCount = 3;
    r.conversionNote = "Converted from CSV";
    r.viewerHighPassHz = 0.3;
    r.patientID = fixedId(5);
    r.isPinned = true;
    r.isStarred = false;

    TraceDrawingStroke stroke;
    stroke.id = fixedId(6);
    stroke.color = "red";
    stroke.width = 2;
    stroke.anchorTraceID = "channel-0";
    stroke.points = {{1, 0.5}, {2, 0.25}};
    stroke.createdAt = t;
    r.drawings = std::vector<TraceDrawingStroke>{stroke};

    RecordingElectrodeLayout layout;
    layout.source = RecordingElectrodeLayout::Source::standardNames;
    layout.capName = "10-20";
    layout.positions = {{"Fp1", -0.3, 0.95, 0.0, std::nullopt}};
    layout.confirmedAt = t;
    r.electrodeLayout = layout;

    RecordingBadChannelReview bad;
    BadChannelScanSummary scan;
    scan.sampleRate = 256;
    scan.windowCount = 10;
    scan.rangeDuration = 10;
    scan.channels = {{0, "Fp1", 0, 1.2, std::nullopt, 0, 0.5, 0}};
    bad.scan = scan;
    // The mark and its note concern channel 2, while the scan above lists only channel 0, so the
    // two parts hold distinct data.
    bad.markedBad = {2};
    bad.notes = {{2, "loose"}};
    bad.updatedAt = t;
    r.badChannelReview = bad;

    RecordingICAReview ica;
    ica.updatedAt = t;
    // An explicit empty vector, because assigning {} to an optional would clear it instead of
    // storing an empty list.
    ica.removed = std::vector<std::int64_t>{};
    r.icaReview = ica;

    r.lastViewedSeconds = 42;
    // The same 0.3 as viewerHighPassHz; change both together to keep them in agreement.
    r.viewerFilter = FilterSettings::opening(0.3);
    r.viewerWindowSeconds = 10;
    r.viewerAmplitude = 70;
    return r;
}

}  // namespace nevo::testing
