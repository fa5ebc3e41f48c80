#pragma once

// Two small EDF recordings on disk (channels Fp1 and Cz in uV at 128 Hz, 10 s each) and the
// batch windows over them, with a window loader that reads each window from its file and counts
// its calls, as a batch job's loader does.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"
#include "export/handoff/BatchFolder.h"
#include "model/recording/Recording.h"
#include "model/research/BatchHandoffRecords.h"
#include "signal/SignalDataReader.h"
#include "support/BatchRecordingFixture.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

class BatchRecordings {
public:
    BatchRecordings() : dir_("batch-recordings") {
        for (int n = 1; n <= 2; ++n) {
            const EdfTestFile file = batchEdfFile(n);
            const std::filesystem::path path = dir_.path() / ("rec" + std::to_string(n) + ".edf");
            file.write(path);
            EDFHeader header = file.header();
            Recording r = batchRecording(n, file);
            recordings.push_back(r);
            files_.emplace(r.id, std::make_pair(path, header));
        }
    }

    BatchHandoffWindowDefinition window(int recording, std::string windowId, double start,
                                        double duration) const {
        return batchWindow(recordings.at(static_cast<std::size_t>(recording - 1)), std::move(windowId), start,
                           duration);
    }

    // Reads the window from its recording's file; counts every call by window id.
    ResearchExportEngine::BatchResearchHandoffInput load(const BatchHandoffWindowDefinition& w,
                                                         const CancellationToken& cancel) {
        ++loads[w.recordingId.text() + "|" + w.windowId];
        const auto& [path, header] = files_.at(w.recordingId);
        ResearchExportEngine::BatchResearchHandoffInput input;
        for (const Recording& r : recordings)
            if (r.id == w.recordingId) input.recording = r;
        input.window = w;
        input.context.startTime = w.startSeconds;
        input.context.duration = w.durationSeconds;
        input.context.traces =
            SignalDataReader(path, header).read({0, 1}, w.startSeconds, w.durationSeconds, cancel);
        return input;
    }

    int loadCount() const {
        int total = 0;
        for (const auto& [key, n] : loads) total += n;
        return total;
    }

    std::vector<Recording> recordings;
    std::map<std::string, int> loads;

private:
    files::ScopedTempDirectory dir_;
    std::map<Uuid, std::pair<std::filesystem::path, EDFHeader>> files_;
};

}  // namespace nevo::testing
