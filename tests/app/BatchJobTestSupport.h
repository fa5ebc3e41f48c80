#pragma once

// Small EDF recordings stored under a Documents folder (channels Fp1 and Cz in uV at 128 Hz, 10 s)
// and the batch windows, drafts and frozen jobs built over them.

#include <filesystem>
#include <string>
#include <vector>

#include "model/recording/Recording.h"
#include "model/research/BatchHandoffJob.h"
#include "model/research/BatchHandoffRecords.h"
#include "support/BatchRecordingFixture.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::app::testing {

// The recording n (1, 2, ...) with its file written below `documents`.
inline Recording storedEdfRecording(const std::filesystem::path& documents, int n) {
    const nevo::testing::EdfTestFile file = nevo::testing::batchEdfFile(n);
    Recording r = nevo::testing::batchRecording(n, file);
    r.sandboxRelativePath = "Recordings/" + r.id.text() + ".edf";
    std::filesystem::create_directories(documents / "Recordings");
    file.write(documents / r.sandboxRelativePath);
    return r;
}

using nevo::testing::batchWindow;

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
