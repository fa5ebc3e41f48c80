// The GUI thread of the Prepare Signal page while it takes a new source and while the ICA review
// follows a tick: a window of 64 channels x 30 s at 1,024 Hz (15.7 MB of samples) read by a
// stand-in reader on the background side, the page's view-model at 1,200 x 700 points with the
// band maps of its 10-20 cap; then a decomposition of those 64 channels with stretches of 30,720
// samples, whose components are ticked and unticked in turn. The executor's main-thread jobs run on
// the bench's own loop and are timed one by one, with the synchronous part of each action: per
// round, the main thread's whole time from the action to the page being idle again and its longest
// single piece; the median and the largest of ROUNDS rounds (default 9), in milliseconds, one JSON
// line.
//
//   bench_prepare_source [ROUNDS]
//
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <numbers>
#include <random>
#include <vector>

#include "base/Executor.h"
#include "base/json/Json.h"
#include "prepare/ui/PrepareSignalPageModel.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace pr = nevo::prepare;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

const std::vector<std::string> kLabels = {
    "Fp1", "AF7", "AF3", "F1",  "F3",  "F5",  "F7",  "FT7", "FC5", "FC3", "FC1", "C1",  "C3",
    "C5",  "T7",  "TP7", "CP5", "CP3", "CP1", "P1",  "P3",  "P5",  "P7",  "P9",  "PO7", "PO3",
    "O1",  "Iz",  "Oz",  "POz", "Pz",  "CPz", "Fpz", "Fp2", "AF8", "AF4", "AFz", "Fz",  "F2",
    "F4",  "F6",  "F8",  "FT8", "FC6", "FC4", "FC2", "FCz", "Cz",  "C2",  "C4",  "C6",  "T8",
    "TP8", "CP6", "CP4", "CP2", "P2",  "P4",  "P6",  "P8",  "P10", "PO8", "PO4", "O2"};
constexpr int kRate = 1024;
constexpr int kSeconds = 30;
constexpr std::size_t kSamples = static_cast<std::size_t>(kRate) * kSeconds;

// Background jobs on a pool; main-thread jobs wait for the bench's loop, which times each one.
class TimedExecutor final : public nevo::Executor {
public:
    TimedExecutor() : pool_(2) {}
    void postToMain(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            main_.push_back(std::move(job));
        }
        ready_.notify_all();
    }
    void runInBackground(std::function<void()> job) override {
        ++running_;
        pool_.post([this, job = std::move(job)]() mutable {
            job();
            job = nullptr;
            {
                const std::lock_guard lock(mutex_);
                --running_;
            }
            ready_.notify_all();
        });
    }
    // Runs main jobs until none is queued and no background job is out, and `settled` holds;
    // adds each job's time to `total` and keeps the longest in `longest`.
    void runUntilIdle(const std::function<bool()>& settled, double& total, double& longest) {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return !main_.empty() || running_ == 0; });
                if (main_.empty()) {
                    lock.unlock();
                    if (settled()) return;
                    QCoreApplication::processEvents();
                    continue;
                }
                job = std::move(main_.front());
                main_.pop_front();
            }
            const auto t = Clock::now();
            job();
            QCoreApplication::processEvents();
            const double ms = milliseconds(Clock::now() - t);
            total += ms;
            longest = std::max(longest, ms);
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> main_;
    std::atomic<int> running_{0};
    nevo::ThreadPool pool_;  // last, so its threads are joined before the queue goes
};

nevo::EDFChannel channel(std::int64_t index, const std::string& label) {
    nevo::EDFChannel c;
    c.index = index;
    c.label = label;
    c.physicalDimension = "uV";
    c.physicalMin = -3200;
    c.physicalMax = 3200;
    c.digitalMin = -32768;
    c.digitalMax = 32767;
    c.samplesPerDataRecord = kRate;
    c.sampleRate = kRate;
    return c;
}

class BenchModel final : public pr::PrepareSignalAppModel {
public:
    nevo::Recording stored;
    const nevo::Recording* recording(const nevo::Uuid& id) const override {
        return id == stored.id ? &stored : nullptr;
    }
    nevo::EDFHeader header(const nevo::Recording&) override {
        nevo::EDFHeader h;
        h.channels = stored.channels;
        h.numberOfDataRecords = 600;
        h.durationOfDataRecord = 1;
        return h;
    }
    std::filesystem::path recordingFile(const nevo::Recording&) const override { return "bench.edf"; }
    std::vector<nevo::ExcludedAnalysisWindow> excludedWindows(const nevo::Uuid&) const override { return {}; }
    const nevo::PreprocessingRun* preprocessingRun(const nevo::Uuid&) const override { return nullptr; }
    bool updateRecording(const nevo::Recording& r) override {
        stored = r;
        return true;
    }
    bool saveExcludedWindow(const nevo::ExcludedAnalysisWindow&) override { return true; }
    bool savePreprocessingRun(const nevo::PreprocessingRun&) override { return true; }
};

// Alpha of varying strength over the head, a slow drift and noise, in µV, from `start`.
std::vector<nevo::SignalTrace> window(const std::vector<std::int64_t>& channels, double start) {
    std::mt19937 random(static_cast<unsigned>(start) + 5);
    std::normal_distribution<double> noise(0, 4);
    std::vector<nevo::SignalTrace> out;
    for (const auto c : channels) {
        nevo::SignalTrace t;
        t.channelIndex = static_cast<int>(c);
        t.label = kLabels[static_cast<std::size_t>(c)];
        t.sampleRate = kRate;
        t.startTime = start;
        t.unit = "uV";
        t.samples.resize(kSamples);
        const double alpha = 10 + 8 * std::sin(0.37 * static_cast<double>(c));
        for (std::size_t i = 0; i < kSamples; ++i) {
            const double time = start + static_cast<double>(i) / kRate;
            t.samples[i] = alpha * std::sin(2 * std::numbers::pi * 10.2 * time) + 30 * std::sin(0.3 * time) +
                           noise(random);
        }
        out.push_back(std::move(t));
    }
    return out;
}

// A decomposition of every channel with random matrices and its stretches.
std::pair<nevo::ICADecomposition, nevo::ICAComponentTraces> decomposition() {
    std::mt19937_64 random(7);
    std::normal_distribution<double> normal;
    const std::size_t C = kLabels.size();
    nevo::ICADecomposition d;
    for (std::size_t j = 0; j < C; ++j) {
        d.channelIndexes.push_back(static_cast<std::int64_t>(j));
        d.channelLabels.push_back(kLabels[j]);
        auto& mixing = d.mixing.emplace_back();
        for (std::size_t k = 0; k < C; ++k) mixing.push_back(normal(random));
        auto& unmixing = d.unmixing.emplace_back();
        for (std::size_t k = 0; k < C; ++k) unmixing.push_back(normal(random) * 0.1);
    }
    d.varianceShare.assign(C, 1.0 / static_cast<double>(C));
    d.scores.resize(C);
    d.sampleRate = kRate;
    nevo::ICAComponentTraces traces;
    traces.sampleRate = kRate;
    for (std::size_t j = 0; j < C; ++j) {
        auto& x = traces.channels.emplace_back();
        auto& s = traces.courses.emplace_back();
        for (std::size_t i = 0; i < kSamples; ++i) {
            x.push_back(static_cast<float>(normal(random) * 40));
            s.push_back(static_cast<float>(normal(random)));
        }
    }
    return {std::move(d), std::move(traces)};
}

struct Rounds {
    std::vector<double> total, longest;
    void add(double t, double l) {
        total.push_back(t);
        longest.push_back(l);
    }
};

nevo::json::Json summary(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    nevo::json::Json j;
    j["median"] = v[v.size() / 2];
    j["max"] = v.back();
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    auto model = std::make_shared<BenchModel>();
    auto& r = model->stored;
    r.id = nevo::Uuid::random();
    r.displayName = "bench";
    r.anonymizedRecordingId = "BENCH-64";
    r.durationSeconds = 600;
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        r.channels.push_back(channel(static_cast<std::int64_t>(i), kLabels[i]));
        r.selectedChannelIndexes.push_back(static_cast<std::int64_t>(i));
    }
    r.channelCount = static_cast<std::int64_t>(kLabels.size());

    auto executor = std::make_shared<TimedExecutor>();
    auto engines = pr::PrepareSignalEngines::standard();
    engines.readWindow = [](const std::filesystem::path&, const nevo::EDFHeader&,
                            const std::vector<std::int64_t>& channels, double start, double,
                            const nevo::CancellationToken&) { return window(channels, start); };
    PrepareSignalPageModel page(r, model, executor, nullptr, engines);
    page.setPageSize(1200, 700);
    page.window()->setWindowDuration(kSeconds);
    const auto idle = [&] {
        return !page.window()->isLoading() && !page.review()->bandMaps().value("isComputing").toBool() &&
               !page.page().state().icaMapsPending;
    };
    double total = 0, longest = 0;
    page.appeared();
    executor->runUntilIdle(idle, total, longest);
    if (!page.window()->hasWindow()) {
        std::cerr << "no window was loaded\n";
        return 1;
    }

    // A new source: Load Window after the start moved, until the page is idle again.
    Rounds source;
    for (int i = 0; i < rounds; ++i) {
        total = 0, longest = 0;
        page.window()->setWindowStart(30.0 * (i + 1));
        const auto t = Clock::now();
        page.window()->loadWindow();
        const double call = milliseconds(Clock::now() - t);
        total += call;
        longest = std::max(longest, call);
        executor->runUntilIdle(idle, total, longest);
        source.add(total, longest);
    }

    // The ICA review: a fit on the page, then a component ticked or unticked per round.
    auto [d, traces] = decomposition();
    page.page().state().icaDecomposition = d;
    page.page().showICAResult(d, std::move(traces));
    page.ica()->selectComponent(0);
    executor->runUntilIdle(idle, total, longest);
    Rounds ticks;
    for (int i = 0; i < rounds; ++i) {
        total = 0, longest = 0;
        const auto t = Clock::now();
        page.ica()->setComponentRemoved(i % 5, i % 10 < 5);
        const double call = milliseconds(Clock::now() - t);
        total += call;
        longest = std::max(longest, call);
        executor->runUntilIdle(idle, total, longest);
        ticks.add(total, longest);
    }

    nevo::json::Json out;
    out["channels"] = kLabels.size();
    out["samples"] = kSamples;
    out["rounds"] = rounds;
    out["newSource"]["mainThreadMs"] = summary(source.total);
    out["newSource"]["longestMs"] = summary(source.longest);
    out["icaTick"]["mainThreadMs"] = summary(ticks.total);
    out["icaTick"]["longestMs"] = summary(ticks.longest);
    std::cout << out.dump() << "\n";
    return 0;
}
