#pragma once

// Small EDF recordings stored under a Documents folder (channels Fp1 and Cz in uV at 128 Hz, 10 s)
// and the batch windows, drafts and frozen jobs built over them.

#include <filesystem>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/BatchHandoffJob.h"
#include "model/research/BatchHandoffRecords.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::app::testing {

// The recording n (1, 2, ...) with its file written below `documents`.
inline Recording storedEdfRecording(const std::filesystem::path& documents, int n) {
    nevo::testing::EdfTestFile file;
    file.records = 10;
    for (const char* label : {"Fp1", "Cz"}) {
        nevo::testing::EdfTestSignal s;
        s.label = label;
        s.samplesPerRecord = 128;
        s.digital = [n](std::int64_t i) { return ((i * 37 + n * 11) % 2001) - 1000; };
        file.channels.push_back(s);
    }
    Recording r = nevo::testing::minimalRecording();
    r.id = nevo::testing::fixedId(n);
    r.anonymizedRecordingId = "QVR-REC" + std::to_string(n);
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    r.durationSeconds = 10;
    r.channels = file.header().channels;
    r.channelCount = 2;
    r.selectedChannelIndexes = {0, 1};
    std::filesystem::create_directories(documents / "Recordings");
    file.write(documents / r.sandboxRelativePath);
    return r;
}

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

inline BatchHandoffDraft batchDraft(std::vector<BatchHandoffWindowDefinition> windows,
                                    std::string outputMode = "package") {
    BatchHandoffDraft d;
    d.outputMode = std::move(outputMode);
    d.windowDefinitions = std::move(windows);
    d.segmentLengthSeconds = 2;
    d.includePSD = false;
    for (const auto& w : d.windowDefinitions)
        if (std::find(d.selectedRecordingIds.begin(), d.selectedRecordingIds.end(), w.recordingId) ==
            d.selectedRecordingIds.end())
            d.selectedRecordingIds.push_back(w.recordingId);
    return d;
}

}  // namespace nevo::app::testing
