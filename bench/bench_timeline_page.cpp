// The Band Power Timeline page from a recompute to its published tables: the page's recompute on
// the main thread, the compute on the background threads (the window loaded whole when it fits the
// loader's memory limit, else checked for continuity and streamed bin by bin), and the result's
// delivery, its bin tables, parameter rows and trend built on the main thread, which takes the heat
// map and band summary the compute prepared (or builds them when it did not).
// Also the heat map and the trend, and the band summary, drawn into a screen raster (700 points wide
// at scale 2): the chart items draw the heat map and the trend off the GUI thread, the band summary
// inside their paint.
//
//   bench_timeline_page FILE CHANNELS SECONDS RATE [ROUNDS]
//
// generates FILE (plain EDF of CHANNELS microvolt channels, SECONDS long at RATE Hz) when it is
// missing, computes the whole recording ROUNDS times (default 5) and prints one JSON line: the path
// the page took ("loaded" or "streamed"), the wall time of each round, the longest single piece of
// main-thread work of any round (the GUI stall) with its parts' longest times, and the bins of the
// first channel (start sample, count) with the Welch segment length, for the peer to repeat.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysispages/BandPowerTimelinePage.h"
#include "export/engine/TimelineFigureContract.h"
#include "export/engine/WaveformExport.h"
#include "base/json/Json.h"
#include "figures/FigureFiles.h"
#include "figures/TimelineCharts.h"
#include "signal/EDFParser.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::BenchModel;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace pages = nevo::analysispages;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: bench_timeline_page FILE CHANNELS SECONDS RATE [ROUNDS]\n";
        return 64;
    }
    const std::filesystem::path file = argv[1];
    const nevo::bench::BenchEdfLayout layout = nevo::bench::pageBenchLayout(argv);
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 5;

    const nevo::EDFHeader header = nevo::bench::ensureBenchEdf(file, layout);
    const nevo::Recording recording = nevo::bench::benchRecording(header);
    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    context.scopeKind = nevo::ResearchScopeKind::fullRecording;
    for (const auto& c : header.channels) context.initialChannelIndexes.push_back(c.index);

    // The page's compute is one task (its kernels use the frame pool); as in the app's pool, the
    // release of a replaced result runs beside it.
    auto executor = std::make_shared<BenchExecutor>(2);
    pages::AnalysisPageContext host;
    host.model = std::make_shared<BenchModel>(file, header);
    host.executor = executor;
    double publish = 0;
    double tablesTime = 0;
    double columnsTime = 0;
    bool published = false;
    std::shared_ptr<pages::BandPowerTimelinePage> page;
    // The heat map and the band summary as the view-model takes them: prepared with the result,
    // else built from it.
    const auto figuresOf = [&page] {
        constexpr auto mode = nevo::PowerSpectrumDisplayMode::absolute;
        auto prepared = page->preparedFigures();
        if (!prepared || prepared->mode != mode)
            prepared = pages::prepareTimelineFigures(*page->analysis(), mode, false);
        return *prepared;
    };
    const auto trendOf = [](const nevo::BandPowerTimelineAnalysis& analysis) {
        auto trend = nevo::figures::BandPowerTrendChart::of(analysis, nevo::PowerSpectrumFrequencyBand::alpha,
                                                            nevo::PowerSpectrumDisplayMode::absolute);
        trend.ticks = [](int count, double start, double end) {
            std::vector<nevo::figures::TrendTick> out;
            for (const auto& t : nevo::FigureTimeAxis::ticks(count, start, end))
                out.push_back({t.time, t.label});
            return out;
        };
        return trend;
    };
    host.onChange = [&] {
        if (!page || page->cycle().isComputing || !page->analysis()) return;
        // What the page's view-model builds from a new result.
        const auto t = Clock::now();
        const auto tables = page->channelTables();
        const auto parameters = pages::timelineParameterRows(page->analysis()->parameters);
        const auto t1 = Clock::now();
        const auto figures = figuresOf();
        (void)figures.heatmap->colourTop();
        (void)figures.bandSummary->accessibilityLabel();
        const auto t2 = Clock::now();
        const auto trend = trendOf(*page->analysis());
        publish = std::max(publish, seconds(Clock::now() - t));
        tablesTime = std::max(tablesTime, seconds(t1 - t));
        columnsTime = std::max(columnsTime, seconds(t2 - t1));
        published = !tables.empty() && !parameters.empty() && !figures.heatmap->columns.empty() &&
                    !trend.values.empty();
    };
    std::atomic<bool> streamed = false;
    auto engines = pages::BandPowerTimelinePageEngines::standard();
    engines.stream = [&streamed, inner = engines.stream](auto&&... arguments) {
        streamed = true;
        return inner(arguments...);
    };
    page = pages::BandPowerTimelinePage::make(context, nevo::ResearchAnalysisKind::bandPowerTimeline,
                                              std::nullopt, host, engines);

    nevo::json::Json times = nevo::json::Json::array();
    double stall = 0;
    double recomputeCall = 0;
    double deliveries = 0;
    // Round -1 warms the page cache, the heap, the FFT plans and the helper threads, as the
    // peer's first call does on its side; it is not counted.
    for (int round = -1; round < rounds; ++round) {
        published = false;
        const auto start = Clock::now();
        page->recompute();
        recomputeCall = std::max(recomputeCall, seconds(Clock::now() - start));
        deliveries = std::max(deliveries, executor->runMainUntil([&] { return published; }));
        if (round < 0) {
            recomputeCall = deliveries = 0;
            continue;
        }
        times.push_back(seconds(Clock::now() - start));
        stall = std::max({stall, recomputeCall, deliveries});
        if (!page->cycle().inlineWarnings.empty() &&
            page->cycle().inlineWarnings[0].starts_with("Recompute failed")) {
            std::cerr << page->cycle().inlineWarnings[0] << "\n";
            return 1;
        }
    }

    // The heat map and the trend drawn into the screen's raster, as the chart item paints them.
    double charts = 0;
    double summaryChart = 0;
    for (int round = 0; round < rounds; ++round) {
        const auto figures = figuresOf();
        auto trend = trendOf(*page->analysis());
        const auto t = Clock::now();
        nevo::figures::Raster a(1400, 440, 2);
        figures.heatmap->draw(a.surface(), 700, false);
        (void)a.pixels();
        nevo::figures::Raster b(1400, 264, 2);
        trend.draw(b.surface(), 700, false);
        (void)b.pixels();
        charts = std::max(charts, seconds(Clock::now() - t));
        const auto s = Clock::now();
        nevo::figures::Raster probe(2, 2, 2);
        const double height = figures.bandSummary->height(probe.surface(), 700);
        nevo::figures::Raster c(1400, 2 * static_cast<int>(height), 2);
        figures.bandSummary->draw(c.surface(), 700, false);
        (void)c.pixels();
        summaryChart = std::max(summaryChart, seconds(Clock::now() - s));
    }
    const auto& analysis = *page->analysis();
    nevo::json::Json bins = nevo::json::Json::array();
    for (const auto& bin : analysis.channelResults.front().bins)
        bins.push_back(
            nevo::json::Json::array({bin.startSampleIndex.value_or(-1), bin.sampleCount.value_or(-1)}));

    nevo::json::Json out = nevo::json::Json::object();
    out["path"] = streamed.load() ? "streamed" : "loaded";
    out["channels"] = layout.channels;
    out["seconds"] = recording.durationSeconds;
    out["rate"] = layout.rate;
    out["bins"] = bins;
    out["binCount"] = analysis.channelResults.front().bins.size();
    out["segmentLength"] = analysis.parameters.segmentLengthSummary;
    out["overlap"] = analysis.parameters.overlapSummary;
    out["frequencyResolution"] = analysis.parameters.frequencyResolutionSummary;
    out["rounds"] = times;
    out["mainLongest"] = stall;
    out["recomputeCall"] = recomputeCall;
    out["resultDelivery"] = deliveries;
    out["publish"] = publish;
    out["publishTables"] = tablesTime;
    out["publishColumns"] = columnsTime;
    out["chartsRaster"] = charts;
    out["summaryRaster"] = summaryChart;
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    return 0;
}
