// The Channel Group Band Power Comparison page from Compute to its summary table: the page's
// recompute on the main thread, the compute on the background threads (each window loaded whole
// when it fits the loader's memory limit, else streamed in chunks, its Welch spectrum, then the
// comparison of the groups), and the five summary cells of every group, window and band built on
// the main thread when the result arrives.
//
//   bench_channel_group_page FILE CHANNELS SECONDS RATE GROUPS WINDOWS [ROUNDS]
//
// generates FILE (plain EDF of CHANNELS microvolt channels, SECONDS long at RATE Hz) when it is
// missing, splits the channels into GROUPS equal groups and the recording into WINDOWS equal
// windows, computes all six bands ROUNDS times (default 3) and prints one JSON line: the path the
// windows took, the wall time of each round, the longest piece of main-thread work, the Welch
// segment the spectra used and the summary means (group, window, band) for the peer to check.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>

#include "BenchEdf.h"
#include "analysispages/ChannelGroupPage.h"
#include "base/json/Json.h"
#include "signal/EDFParser.h"
#include "spectral/SpectrumCore.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace pages = nevo::analysispages;

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

class BenchExecutor final : public nevo::Executor {
public:
    void postToMain(std::function<void()> job) override {
        {
            const std::lock_guard lock(mutex_);
            main_.push_back(std::move(job));
        }
        posted_.notify_one();
    }
    void runInBackground(std::function<void()> job) override { pool_.post(std::move(job)); }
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
    nevo::ThreadPool pool_{1};
};

class BenchModel final : public pages::AnalysisPageAppModel {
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "usage: bench_channel_group_page FILE CHANNELS SECONDS RATE GROUPS WINDOWS [ROUNDS]\n";
        return 64;
    }
    const std::filesystem::path file = argv[1];
    nevo::bench::BenchEdfLayout layout;
    layout.channels = std::atoi(argv[2]);
    layout.records = std::atoi(argv[3]);
    layout.rate = std::atoi(argv[4]);
    layout.distinctRecords = 97;
    const int groups = std::max(1, std::atoi(argv[5]));
    const int windowCount = std::max(1, std::atoi(argv[6]));
    const int rounds = argc > 7 ? std::atoi(argv[7]) : 3;
    if (!std::filesystem::exists(file)) nevo::bench::generateBenchEdf(file, layout);

    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.anonymizedRecordingId = "bench";
    recording.displayName = "bench";
    recording.channels = header.channels;
    recording.durationSeconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    const double length = recording.durationSeconds / windowCount;
    context.visibleDuration = length;
    for (const auto& c : header.channels) context.initialChannelIndexes.push_back(c.index);

    auto executor = std::make_shared<BenchExecutor>();
    pages::AnalysisPageContext host;
    host.model = std::make_shared<BenchModel>(file, header);
    host.executor = executor;
    double publish = 0;
    bool published = false;
    std::size_t cells = 0;
    std::shared_ptr<pages::ChannelGroupPage> page;
    host.onChange = [&] {
        if (!page || page->cycle().isComputing || !page->analysis()) return;
        // What the page's view-model builds from a new result: the summary table's cells.
        const auto t = Clock::now();
        cells = 0;
        for (const auto& s : page->analysis()->regionSummaries)
            cells += pages::channelgroup::summaryCells(s).size();
        publish = std::max(publish, seconds(Clock::now() - t));
        published = cells > 0;
    };
    std::atomic<bool> streamed = false;
    auto engines = pages::ChannelGroupPageEngines::standard();
    engines.stream = [&streamed, inner = engines.stream](auto&&... arguments) {
        streamed = true;
        return inner(arguments...);
    };
    page = pages::ChannelGroupPage::make(context, std::nullopt, host, engines);

    // GROUPS groups of consecutive channels; WINDOWS windows one after the other.
    nevo::RegionPreset preset = page->controls().regionPreset;
    preset.regions.clear();
    const auto& channels = context.initialChannelIndexes;
    const std::size_t per = (channels.size() + groups - 1) / static_cast<std::size_t>(groups);
    for (int g = 0; g < groups; ++g) {
        nevo::RegionDefinition region;
        region.id = nevo::Uuid::random();
        region.name = "Group " + std::to_string(g + 1);
        for (std::size_t i = g * per; i < std::min(channels.size(), (g + 1) * per); ++i)
            region.channelIndexes.push_back(channels[i]);
        preset.regions.push_back(std::move(region));
    }
    page->setRegionPreset(preset);
    while (static_cast<int>(page->controls().windows.size()) < windowCount) page->addWindow();
    for (int w = 0; w < windowCount; ++w) {
        const nevo::Uuid id = page->controls().windows[static_cast<std::size_t>(w)].id;
        page->setWindowStart(id, w * length);
        page->setWindowDuration(id, length);
    }

    nevo::json::Json times = nevo::json::Json::array();
    double stall = 0;
    for (int round = 0; round < rounds; ++round) {
        published = false;
        const auto start = Clock::now();
        page->recompute();
        const double call = seconds(Clock::now() - start);
        const double delivery =
            executor->runMainUntil([&] { return published || !page->cycle().isComputing; });
        times.push_back(seconds(Clock::now() - start));
        stall = std::max({stall, call, delivery});
        if (!published) {
            for (const auto& w : page->cycle().inlineWarnings) std::cerr << w << "\n";
            return 1;
        }
    }

    const auto& analysis = *page->analysis();
    nevo::json::Json means = nevo::json::Json::array();
    for (const auto& s : analysis.regionSummaries)
        means.push_back({s.regionName, s.windowLabel, std::string(toRaw(s.band)), s.meanAbsolutePower});
    nevo::json::Json out = nevo::json::Json::object();
    out["path"] = streamed.load() ? "streamed" : "loaded";
    out["channels"] = layout.channels;
    out["seconds"] = recording.durationSeconds;
    out["rate"] = layout.rate;
    out["groups"] = groups;
    out["windows"] = windowCount;
    out["cells"] = cells;
    out["rounds"] = times;
    out["mainLongest"] = stall;
    out["publish"] = publish;
    out["means"] = means;
    // The Welch segment of one window, for the peer's.
    out["segment"] = nevo::welchSegmentLength(static_cast<std::int64_t>(length * layout.rate),
                                              nevo::PowerSpectrumSegmentStrategy::balanced, layout.rate);
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}
