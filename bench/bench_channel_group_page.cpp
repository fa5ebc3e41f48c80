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
#include <cstdlib>
#include <iostream>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "base/json/Json.h"
#include "signal/EDFParser.h"
#include "spectral/SpectrumCore.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::BenchModel;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace pages = nevo::analysispages;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7) {
        std::cerr << "usage: bench_channel_group_page FILE CHANNELS SECONDS RATE GROUPS WINDOWS [ROUNDS]\n";
        return 64;
    }
    const std::filesystem::path file = argv[1];
    const nevo::bench::BenchEdfLayout layout = nevo::bench::pageBenchLayout(argv);
    const int groups = std::max(1, std::atoi(argv[5]));
    const int windowCount = std::max(1, std::atoi(argv[6]));
    const int rounds = argc > 7 ? std::atoi(argv[7]) : 3;

    const nevo::EDFHeader header = nevo::bench::ensureBenchEdf(file, layout);
    const nevo::Recording recording = nevo::bench::benchRecording(header);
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
    std::shared_ptr<pages::RegionalBandPowerComparisonPage> page;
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
    auto engines = pages::RegionalBandPowerComparisonPageEngines::standard();
    engines.stream = [&streamed, inner = engines.stream](auto&&... arguments) {
        streamed = true;
        return inner(arguments...);
    };
    page = pages::RegionalBandPowerComparisonPage::make(context, std::nullopt, host, engines);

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
    // Round -1 warms the page cache, the heap, the FFT plans and the helper threads, as the
    // peer's first call does on its side; it is not counted.
    for (int round = -1; round < rounds; ++round) {
        published = false;
        const auto start = Clock::now();
        page->recompute();
        const double call = seconds(Clock::now() - start);
        const double delivery =
            executor->runMainUntil([&] { return published || !page->cycle().isComputing; });
        if (round < 0) continue;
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
