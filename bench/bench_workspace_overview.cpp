// The Workspace overview's figures over a large workspace: the tile and box counts and the eight
// newest lines of recent activity over 5,000 saved analysis runs, 1,000 preprocessing runs and
// 2,000 handoff records (1,600 folders), with the 200 recordings they name. The presence check
// of handoff files is a stand-in here: the page reads it from its cache, never from disk.
#include <benchmark/benchmark.h>

#include "workspacepages/overview/OverviewPage.h"
#include "workspacepages/research/WorkspaceActivity.h"

namespace {

namespace wp = nevo::workspacepages;

// Shared input for both benchmarks, filled once by the constructor. Ids are random on each start,
// but list sizes, times and links follow from the loop index, so the workload keeps its shape from
// run to run. Recordings come first because the other three lists take their ids.
struct Workspace {
    std::vector<nevo::Recording> recordings;
    std::vector<nevo::AnalysisRunRecord> runs;
    std::vector<nevo::PreprocessingRun> preprocessing;
    std::vector<nevo::LocalExportRecord> exports;

    Workspace() {
        for (int i = 0; i < 200; ++i) {
            nevo::Recording r;
            r.id = nevo::Uuid::random();
            r.displayName = "Recording " + std::to_string(i);
            r.anonymizedRecordingId = "ANON-" + std::to_string(i);
            recordings.push_back(r);
        }
        for (int i = 0; i < 5000; ++i) {
            nevo::AnalysisRunRecord run;
            run.id = nevo::Uuid::random();
            run.recordingId = recordings[static_cast<std::size_t>(i % 200)].id;
            run.analysisModule = nevo::ResearchAnalysisKind::powerSpectrum;
            // 7919 shares no factor with 100,000, so the 5,000 times all differ and are out of
            // order: i = 12 gives offset 95,028 and i = 13 wraps to 2,947. The newest runs are
            // thus scattered through the list, not gathered at its end.
            run.savedAt = nevo::Timestamp::fromUnixSeconds(1'700'000'000 + (i * 7919) % 100'000);
            run.warnings.resize(static_cast<std::size_t>(i % 3));
            runs.push_back(run);
        }
        for (int i = 0; i < 1000; ++i) {
            nevo::PreprocessingRun run;
            run.id = nevo::Uuid::random();
            run.recordingId = recordings[static_cast<std::size_t>(i % 200)].id;
            run.name = "Run " + std::to_string(i);
            run.updatedAt = nevo::Timestamp::fromUnixSeconds(1'700'000'000 + (i * 104'729) % 100'000);
            run.badChannels.resize(static_cast<std::size_t>(i % 4));
            preprocessing.push_back(run);
        }
        for (int i = 0; i < 2000; ++i) {
            nevo::LocalExportRecord r;
            r.id = nevo::Uuid::random();
            r.recordingId = recordings[static_cast<std::size_t>(i % 200)].id;
            r.title = "Research Handoff";
            r.exportType = i % 5 == 0 ? "Ultimate Research Handoff Package" : "Research Handoff";
            // Records 1600 to 1999 reuse folders 0 to 399. Two records of one folder agree in
            // recording and type, since 1600 is a multiple of both 200 and 5, but differ in id and
            // time: records 0 and 1600 are 78,400 seconds apart.
            r.localPath = "ResearchExports/" + std::to_string(i % 1600) + "/handoff";
            r.createdAt = nevo::Timestamp::fromUnixSeconds(1'700'000'000 + (i * 1299) % 100'000);
            exports.push_back(r);
        }
    }
};

// Built on the first call and kept until exit. Both benchmarks call this ahead of their timed
// loop, so construction is not measured, and further calls reuse the same data.
const Workspace& workspace() {
    static const Workspace w;
    return w;
}

void BM_OverviewCountsAndRecent(benchmark::State& state) {
    const auto& w = workspace();
    const std::vector<nevo::AnalysisParameterPreset> presets(3);
    const std::vector<nevo::ResearchProject> projects(12);
    // Entries are matched by position and are pointers, so the local presets and projects must
    // outlive the loop. Lists left out of this workload are null.
    wp::WorkspaceLists lists{&w.runs, &w.preprocessing, &w.exports, &presets, nullptr,
                             nullptr, nullptr,          nullptr,    &projects};
    const wp::AssetAvailability present = [](const nevo::LocalExportRecord&) { return true; };
    for (auto _ : state) {
        auto tiles = wp::overviewTiles(lists, wp::WorkspaceActivityKind::analysis);
        auto boxes = wp::overviewBoxes(lists);
        auto recent = wp::recentActivity(w.runs, w.preprocessing, w.exports, w.recordings, 8, present);
        benchmark::DoNotOptimize(tiles);
        benchmark::DoNotOptimize(boxes);
        benchmark::DoNotOptimize(recent);
    }
}
BENCHMARK(BM_OverviewCountsAndRecent)->Unit(benchmark::kMicrosecond);

// Times the recent-activity step alone, with the same arguments as above, so the gap between the
// two results is roughly what the tiles and boxes cost.
void BM_RecentActivityOnly(benchmark::State& state) {
    const auto& w = workspace();
    const wp::AssetAvailability present = [](const nevo::LocalExportRecord&) { return true; };
    for (auto _ : state) {
        auto recent = wp::recentActivity(w.runs, w.preprocessing, w.exports, w.recordings, 8, present);
        benchmark::DoNotOptimize(recent);
    }
}
BENCHMARK(BM_RecentActivityOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
