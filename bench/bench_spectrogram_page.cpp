// The Spectrogram page from a recompute to its eight heat-map images: the page's recompute on the
// main thread, the window loaded whole, the short-time spectra computed and the heat maps' figure
// values prepared on the background side, the result delivered to the main thread, which takes the
// prepared heat maps (or builds them when it did not get them), and each heat map drawn into a
// raster of the page's figure size (900 x 236 points at one pixel per point), as the chart items
// draw them off the GUI thread.
//
//   bench_spectrogram_page FILE CHANNELS SECONDS RATE [ROUNDS]
//
// generates FILE (plain EDF of CHANNELS microvolt channels, SECONDS long at RATE Hz) when it is
// missing, selects every channel, computes the whole recording once to warm up and then ROUNDS
// times (default 5) and prints one JSON line: the wall time of each round (compute plus images),
// each round's compute without its drawing and its drawing alone, the images' longest time (off the
// main thread), the geometry of the result and the longest single piece of main-thread work of any
// round with the heat maps' hand-over ("publish"), then the
// main thread's share and the whole of a CSV and a PNG export of the result. A window the
// page refuses as beyond its memory budget (it never streams) is timed through the engine instead,
// read four channels at a time, with the page's sentence in "pageRefusal".
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <future>

#include "BenchEdf.h"
#include "BenchPages.h"
#include "analysis/AnalysisSignalLoader.h"
#include "analysis/Spectrogram.h"
#include "analysispages/SpectrogramPage.h"
#include "base/json/Json.h"
#include "figures/FigureFiles.h"
#include "figures/SpectrogramHeatmap.h"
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
        std::cerr << "usage: bench_spectrogram_page FILE CHANNELS SECONDS RATE [ROUNDS]\n";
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
    std::set<std::int64_t> every;
    for (const auto& c : header.channels) {
        context.initialChannelIndexes.push_back(c.index);
        every.insert(c.index);
    }

    constexpr double kWidth = 900;
    auto executor = std::make_shared<BenchExecutor>();
    pages::AnalysisPageContext host;
    host.model = std::make_shared<BenchModel>(file, header);
    host.executor = executor;
    double publish = 0;
    bool published = false;
    bool drawOnChange = true;  // a new result; an export's status changes no figure
    std::shared_ptr<pages::SpectrogramPage> page;
    double images = 0;
    double lastImages = 0;  // the drawing of the round that ran last
    host.onChange = [&] {
        if (!page || page->cycle().isComputing || !page->analysis() || !drawOnChange) return;
        // What the page's view-model builds from a new result.
        const auto t = Clock::now();
        const auto parameters = pages::spectrogramParameterRows(page->analysis()->parameters);
        auto prepared = page->preparedFigures();
        if (!prepared) prepared = pages::prepareSpectrogramFigures(*page->analysis());
        std::size_t taken = 0;
        for (const auto& result : page->analysis()->channelResults) {
            const auto summary = pages::spectrogramHeatmapAxisSummary(result);
            taken += !summary.xUnit.empty() ? 1 : 0;
        }
        publish = std::max(publish, seconds(Clock::now() - t));
        // The chart items' drawing, off the main thread.
        const auto d = Clock::now();
        std::size_t drawn = 0;
        for (const auto& figure : prepared->heatmaps) {
            nevo::figures::Raster raster(static_cast<int>(kWidth),
                                         static_cast<int>(nevo::figures::SpectrogramHeatmapFigure::kHeight),
                                         1);
            figure->draw(raster.surface(), kWidth, false);
            drawn += raster.pixels() != nullptr ? 1 : 0;
        }
        lastImages = seconds(Clock::now() - d);
        images = std::max(images, lastImages);
        const std::size_t count = page->analysis()->channelResults.size();
        published = drawn == count && taken == count && !parameters.empty();
    };
    page = pages::SpectrogramPage::make(context, std::nullopt, host);

    // One round before the timed ones warms the page cache, the heap, the FFT plans and the
    // helper threads, as the peer's warm-up call does on its side; it is not counted.
    nevo::json::Json times = nevo::json::Json::array();
    nevo::json::Json computeTimes = nevo::json::Json::array();  // each round without its drawing
    nevo::json::Json imageTimes = nevo::json::Json::array();
    double stall = 0;
    double recomputeCall = 0;
    double deliveries = 0;
    std::optional<std::string> refusal;
    for (int round = 0; round < rounds + 1 && !refusal; ++round) {
        published = false;
        const auto start = Clock::now();
        if (round == 0)
            page->setSelectedChannels(every);  // four open selected; the page analyses up to eight
        else
            page->recompute();
        recomputeCall = std::max(recomputeCall, seconds(Clock::now() - start));
        const double imagesBefore = images;
        images = 0;
        const double delivered =
            executor->runMainUntil([&] { return published || !page->cycle().isComputing; });
        // The drawing ran inside the delivery here; on screen it runs off the main thread.
        deliveries = std::max(deliveries, delivered - images);
        images = std::max(images, imagesBefore);
        if (!published) {
            refusal = page->cycle().inlineWarnings.empty() ? std::string("no result")
                                                           : page->cycle().inlineWarnings[0];
            break;
        }
        if (round == 0) {
            images = publish = recomputeCall = deliveries = 0;
            continue;
        }
        times.push_back(seconds(Clock::now() - start));
        computeTimes.push_back(seconds(Clock::now() - start) - lastImages);
        imageTimes.push_back(lastImages);
        stall = std::max({stall, recomputeCall, deliveries});
    }
    // The CSV and PNG exports of the page's result: the main thread's share (the call, then the
    // commit when the file is written) and the whole export.
    double exportCall = 0;
    nevo::json::Json exportWhole = nevo::json::Json::object();
    if (!refusal) {
        drawOnChange = false;
        for (const auto kind : {pages::spectrogram::SpectrogramExportKind::csv,
                                pages::spectrogram::SpectrogramExportKind::png}) {
            const auto start = Clock::now();
            page->startExport(kind);
            exportCall = std::max(exportCall, seconds(Clock::now() - start));
            stall = std::max(stall, executor->runMainUntil([&] { return !page->cycle().isExporting(); }));
            exportWhole[kind == pages::spectrogram::SpectrogramExportKind::csv ? "csv" : "png"] =
                seconds(Clock::now() - start);
        }
    }
    std::optional<nevo::SpectrogramAnalysis> engineResult;
    if (refusal) {
        // The page holds the whole window in memory and refuses one beyond its budget; the same
        // work then runs through the engine with the window read a few channels at a time (four
        // channels of an hour at 256 Hz fit the loader's budget).
        constexpr std::size_t kChannelsPerRead = 4;
        times = nevo::json::Json::array();
        computeTimes = nevo::json::Json::array();
        imageTimes = nevo::json::Json::array();
        for (int round = 0; round < rounds + 1; ++round) {
            const auto start = Clock::now();
            std::vector<nevo::SignalTrace> traces;
            const std::vector<std::int64_t> all(every.begin(), every.end());
            for (std::size_t from = 0; from < all.size(); from += kChannelsPerRead) {
                const std::vector<std::int64_t> group(
                    all.begin() + static_cast<std::ptrdiff_t>(from),
                    all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), from + kChannelsPerRead)));
                auto loaded = nevo::AnalysisSignalLoader::loadWindow(
                    recording, file, header, group, 0, recording.durationSeconds, std::nullopt,
                    nevo::FilterSettings::defaults, nevo::AnalysisDataSourceSnapshot::raw(), nullptr);
                for (auto& trace : loaded.traces) traces.push_back(std::move(trace));
            }
            nevo::SpectrogramRequest request;
            request.startTime = 0;
            request.duration = recording.durationSeconds;
            engineResult = nevo::computeSpectrogram(recording, traces, std::nullopt,
                                                    nevo::FilterSettings::defaults, request);
            const auto t = Clock::now();
            const auto prepared = pages::prepareSpectrogramFigures(*engineResult);
            publish = std::max(publish, seconds(Clock::now() - t));
            const auto d = Clock::now();
            for (const auto& figure : prepared.heatmaps) {
                nevo::figures::Raster raster(
                    static_cast<int>(kWidth),
                    static_cast<int>(nevo::figures::SpectrogramHeatmapFigure::kHeight), 1);
                figure->draw(raster.surface(), kWidth, false);
                (void)raster.pixels();
            }
            const double drawing = seconds(Clock::now() - d);
            if (round == 0) continue;  // the warm-up
            images = std::max(images, drawing);
            times.push_back(seconds(Clock::now() - start));
            computeTimes.push_back(seconds(Clock::now() - start) - drawing);
            imageTimes.push_back(drawing);
        }
    }
    const auto& results = engineResult ? engineResult->channelResults : page->analysis()->channelResults;
    nevo::json::Json out = nevo::json::Json::object();
    out["path"] = refusal ? "engine, four channels read at a time" : "page";
    if (refusal) out["pageRefusal"] = *refusal;
    out["channels"] = static_cast<std::int64_t>(results.size());
    out["seconds"] = recording.durationSeconds;
    out["rate"] = layout.rate;
    if (!results.empty()) {
        out["timeBins"] = static_cast<std::int64_t>(results.front().times.size());
        out["frequencyBins"] = static_cast<std::int64_t>(results.front().frequencies.size());
        out["segment"] = results.front().segmentLengthSamples;
        out["hop"] = results.front().hopSamples;
        out["fftLength"] = results.front().fftLength.value_or(0);
    }
    out["rounds"] = times;
    out["computeRounds"] = computeTimes;
    out["imageRounds"] = imageTimes;
    out["images"] = images;
    out["publish"] = publish;
    out["mainLongest"] = stall;
    out["recomputeCall"] = recomputeCall;
    out["exportCall"] = exportCall;
    out["exportWhole"] = exportWhole;
    out["resultDelivery"] = deliveries;
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    // The jobs that ran on the pool are gone, closures included, before the executor goes: its
    // last owner must not be one of its own threads.
    std::promise<void> drained;
    executor->runInBackground([&drained] { drained.set_value(); });
    drained.get_future().wait();
    return 0;
}
