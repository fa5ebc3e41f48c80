#pragma once

// What the page benchmarks share: the executor whose main-thread jobs run (and are timed) on the
// bench's own loop, the application model a page reads the generated recording through, and the
// recording entry for that file.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "BenchEdf.h"
#include "analysispages/AnalysisPageAppModel.h"
#include "base/Executor.h"
#include "signal/EDFParser.h"

namespace nevo::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Background jobs on a pool; main-thread jobs queue for the thread that plays the main thread.
class BenchExecutor final : public nevo::Executor {
public:
    explicit BenchExecutor(unsigned backgroundThreads = 1) : pool_(backgroundThreads) {}

    void postToMain(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            main_.push_back(std::move(job));
        }
        posted_.notify_one();
    }
    void runInBackground(std::function<void()> job) override { pool_.post(std::move(job)); }
    // Returns once every background job posted before has run and been released, so the last
    // reference to this executor is never dropped on its own thread.
    void drainBackground() {
        std::promise<void> ran;
        pool_.post([&ran] { ran.set_value(); });
        ran.get_future().wait();
    }
    // Runs main jobs until `done`; returns the longest one.
    double runMainUntil(const std::function<bool()>& done) {
        double longest = 0;
        while (!done()) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                posted_.wait(lock, [this] { return !main_.empty(); });
                job = std::move(main_.front());
                main_.pop_front();
            }
            const auto t = Clock::now();
            job();
            longest = std::max(longest, seconds(Clock::now() - t));
        }
        return longest;
    }

private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> main_;
    nevo::ThreadPool pool_;  // last, so its threads are joined before the queue goes
};

// One recording file, its header cached as the app caches it, no preprocessing runs or exclusions;
// analysis runs are "saved", exports are not.
class BenchModel final : public nevo::analysispages::AnalysisPageAppModel {
public:
    BenchModel(std::filesystem::path file, nevo::EDFHeader header)
        : file_(std::move(file)), header_(std::move(header)) {}
    const std::vector<nevo::PreprocessingRun>& preprocessingRuns() const override { return runs_; }
    nevo::EDFHeader header(const nevo::Recording&) override { return header_; }
    std::filesystem::path recordingFile(const nevo::Recording&) const override { return file_; }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid&) const override { return {}; }
    bool saveAnalysisRun(const nevo::AnalysisRunRecord&) override { return true; }
    bool saveExportRecord(const nevo::LocalExportRecord&) override { return false; }
    std::optional<nevo::LocalExportRecord> exportRecord(const nevo::Uuid&) const override {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> savedExportURL(const nevo::LocalExportRecord&) override {
        return std::nullopt;
    }

private:
    std::filesystem::path file_;
    nevo::EDFHeader header_;
    std::vector<nevo::PreprocessingRun> runs_;
};

// The library's entry for a generated recording with this header.
inline nevo::Recording benchRecording(const nevo::EDFHeader& header) {
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.anonymizedRecordingId = "bench";
    recording.displayName = "bench";
    recording.channels = header.channels;
    recording.durationSeconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    return recording;
}

// The recording a page bench reads, from its command line FILE CHANNELS SECONDS RATE: microvolt
// channels whose records repeat with a short period (quick to make).
inline BenchEdfLayout pageBenchLayout(char** argv) {
    BenchEdfLayout layout;
    layout.channels = std::atoi(argv[2]);
    layout.records = std::atoi(argv[3]);
    layout.rate = std::atoi(argv[4]);
    layout.distinctRecords = 97;
    return layout;
}

// Generates `file` when it is missing; returns its header.
inline nevo::EDFHeader ensureBenchEdf(const std::filesystem::path& file, const BenchEdfLayout& layout) {
    if (!std::filesystem::exists(file)) generateBenchEdf(file, layout);
    return nevo::EDFParser::parseHeader(file);
}

}  // namespace nevo::bench
