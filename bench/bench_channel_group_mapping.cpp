// Hostile channel-group input on the Channel Group Band Power Comparison page: a pasted mapping
// of many short rows that name no channel, and a group whose name is very long.
//
//   bench_channel_group_mapping paste BYTES
//   bench_channel_group_mapping name FILE CHARACTERS
//
// "paste" pastes BYTES bytes of rows "x,g" for a recording of 64 channels and imports them as the
// page does (the text handed in, then Import), timing the calls on the main thread and the time
// until the page has its outcome; it prints the warnings' count and size. "name" generates FILE
// when it is missing (8 channels, 20 s at 128 Hz), names the one group with CHARACTERS
// characters, computes the comparison over two windows and times the CSV and JSON the exports
// write from it, then the CSV of the same result with the long name in every row (as a document
// saved with it holds it). Each prints one JSON line; run it under /usr/bin/time -v for the peak memory.
#include <cstdlib>
#include <iostream>
#include <string>

#include "BenchPages.h"
#include "analysispages/RegionalBandPowerComparisonPage.h"
#include "base/json/Json.h"
#include "export/engine/ChannelGroupExports.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::BenchModel;
using nevo::bench::Clock;
using nevo::bench::seconds;
namespace pages = nevo::analysispages;

std::shared_ptr<pages::RegionalBandPowerComparisonPage> makePage(
    const nevo::Recording& recording, const std::filesystem::path& file, const nevo::EDFHeader& header,
    const std::shared_ptr<BenchExecutor>& executor) {
    nevo::AnalysisLaunchContext context;
    context.recording = recording;
    context.origin = nevo::AnalysisLaunchOrigin::analysisTab;
    context.visibleDuration = recording.durationSeconds / 2;
    for (const auto& c : recording.channels) context.initialChannelIndexes.push_back(c.index);
    pages::AnalysisPageContext host;
    host.model = std::make_shared<BenchModel>(file, header);
    host.executor = executor;
    return pages::RegionalBandPowerComparisonPage::make(
        context, std::nullopt, host, pages::RegionalBandPowerComparisonPageEngines::standard());
}

int paste(std::size_t bytes) {
    nevo::EDFHeader header;
    for (int i = 0; i < 64; ++i) {
        nevo::EDFChannel c;
        c.index = i;
        c.label = "E" + std::to_string(i);
        header.channels.push_back(c);
    }
    const nevo::Recording recording = nevo::bench::benchRecording(header);
    auto executor = std::make_shared<BenchExecutor>();
    const auto page = makePage(recording, "missing.edf", header, executor);
    std::string text = "channel,channel_group\n";
    while (text.size() + 4 <= bytes) text += "x,g\n";

    const auto start = Clock::now();
    page->setMappingCSV(text);
    page->importChannelGroupMapping();
    const double call = seconds(Clock::now() - start);
    const double longest = executor->runMainUntil([&] { return page->cycle().actionStatus.has_value(); });
    const double total = seconds(Clock::now() - start);
    std::size_t warningBytes = 0;
    for (const auto& w : page->cycle().inlineWarnings) warningBytes += w.size();
    nevo::json::Json out = nevo::json::Json::object();
    out["pastedBytes"] = text.size();
    out["mainCall"] = call;
    out["mainLongestJob"] = longest;
    out["total"] = total;
    out["status"] = page->cycle().actionStatus.value_or("");
    out["warnings"] = page->cycle().inlineWarnings.size();
    out["warningBytes"] = warningBytes;
    out["groups"] = page->controls().regionPreset.regions.size();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    executor->drainBackground();
    return 0;
}

int longName(const std::filesystem::path& file, std::size_t characters) {
    nevo::bench::BenchEdfLayout layout;
    layout.channels = 8;
    layout.records = 20;
    layout.rate = 128;
    layout.distinctRecords = 7;
    const nevo::EDFHeader header = nevo::bench::ensureBenchEdf(file, layout);
    const nevo::Recording recording = nevo::bench::benchRecording(header);
    auto executor = std::make_shared<BenchExecutor>();
    const auto page = makePage(recording, file, header, executor);
    nevo::RegionPreset preset = page->controls().regionPreset;
    preset.regions.resize(1);
    preset.regions[0].channelIndexes.clear();
    for (const auto& c : header.channels) preset.regions[0].channelIndexes.push_back(c.index);
    page->setRegionPreset(preset);
    page->renameGroup(preset.regions[0].id, std::string(characters, 'a'));
    page->addWindow();
    const auto& windows = page->controls().windows;
    page->setWindowStart(windows[1].id, 10);
    page->setWindowDuration(windows[1].id, 10);
    page->setWindowDuration(windows[0].id, 10);

    auto start = Clock::now();
    page->recompute();
    executor->runMainUntil([&] { return !page->cycle().isComputing; });
    const double compute = seconds(Clock::now() - start);
    if (!page->analysis()) {
        for (const auto& w : page->cycle().inlineWarnings) std::cerr << w << "\n";
        return 1;
    }
    const auto& analysis = *page->analysis();
    start = Clock::now();
    std::size_t csvBytes = 0;
    for (const auto& line :
         nevo::ResearchExportEngine::channelGroupCSVLines(recording, analysis, nevo::Timestamp::now()))
        csvBytes += line.size() + 1;
    const double csv = seconds(Clock::now() - start);
    start = Clock::now();
    const std::string json =
        nevo::json::serialize(nevo::json::encode(nevo::ResearchExportEngine::screenedForExport(analysis)));
    const double jsonSeconds = seconds(Clock::now() - start);
    // The same result as a document saved with the long name holds it.
    auto stored = analysis;
    const std::string name(characters, 'a');
    for (auto& n : stored.parameters.regionNames) n = name;
    for (auto& v : stored.channelValues) v.regionName = name;
    for (auto& v : stored.regionSummaries) v.regionName = name;
    for (auto& v : stored.windowComparisons) v.regionName = name;
    for (auto& v : stored.exploratoryStats) v.regionName = name;
    start = Clock::now();
    std::size_t storedBytes = 0;
    for (const auto& line :
         nevo::ResearchExportEngine::channelGroupCSVLines(recording, stored, nevo::Timestamp::now()))
        storedBytes += line.size() + 1;
    const double storedCsv = seconds(Clock::now() - start);
    nevo::json::Json out = nevo::json::Json::object();
    out["storedCsv"] = storedCsv;
    out["storedCsvBytes"] = storedBytes;
    out["nameCharacters"] = characters;
    out["storedNameCharacters"] = page->controls().regionPreset.regions[0].name.size();
    out["channelRows"] = analysis.channelValues.size();
    out["compute"] = compute;
    out["csv"] = csv;
    out["csvBytes"] = csvBytes;
    out["json"] = jsonSeconds;
    out["jsonBytes"] = json.size();
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    executor->drainBackground();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "paste" && argc > 2) return paste(std::strtoull(argv[2], nullptr, 10));
    if (mode == "name" && argc > 3) return longName(argv[2], std::strtoull(argv[3], nullptr, 10));
    std::cerr << "usage: bench_channel_group_mapping paste BYTES | name FILE CHARACTERS\n";
    return 64;
}
