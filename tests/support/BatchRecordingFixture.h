#pragma once

// The small EDF recordings the batch tests run over (channels Fp1 and Cz in uV at 128 Hz, 10 s,
// recording n with samples of its own) and a batch window over one of them.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

// The file of recording n (1, 2, ...).
inline EdfTestFile batchEdfFile(int n) {
    EdfTestFile file;
    file.records = 10;
    for (const char* label : {"Fp1", "Cz"}) {
        EdfTestSignal s;
        s.label = label;
        s.samplesPerRecord = 128;
        s.digital = [n](std::int64_t i) { return ((i * 37 + n * 11) % 2001) - 1000; };
        file.channels.push_back(s);
    }
    return file;
}

// Recording n as the library holds it, its channels those of `file`; no stored path.
inline Recording batchRecording(int n, const EdfTestFile& file) {
    Recording r = minimalRecording();
    r.id = fixedId(n);
    r.anonymizedRecordingId = "QVR-REC" + std::to_string(n);
    r.durationSeconds = 10;
    r.channels = file.header().channels;
    r.channelCount = 2;
    r.selectedChannelIndexes = {0, 1};
    return r;
}

// A window of `duration` seconds from `start` over both channels of `r`.
inline BatchHandoffWindowDefinition batchWindow(const Recording& r, std::string windowId, double start,
                                                double duration = 2) {
    BatchHandoffWindowDefinition w;
    w.id = Uuid::random();
    w.recordingId = r.id;
    w.recordingAnonymizedId = r.anonymizedRecordingId;
    w.windowId = std::move(windowId);
    w.windowLabel = "Window " + w.windowId;
    w.startSeconds = start;
    w.durationSeconds = duration;
    w.selectedChannels = {"Fp1", "Cz"};
    w.selectedChannelIndexes = std::vector<std::int64_t>{0, 1};
    return w;
}

}  // namespace nevo::testing
