// Workspace saves with a large document: RUNS saved spectrograms of 4 channels x 5 minutes (500
// time bins of 257 frequencies each, about 19 MB of the document's JSON apiece with full-precision
// values) in the research workspace, then small saves (a parameter preset, a rename) and the save
// of one more spectrogram run, each as the application makes it on its main thread.
//
//   bench_workspace_saves [RUNS] [ROUNDS]
//
// The main thread is this program's loop over the executor's main jobs (as the application's event
// loop). For each kind of save it prints the time the call itself held the main thread, the longest
// main-thread job until the save was published, and the time until it was written (median and range
// over ROUNDS, default 5). One JSON line.
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "BenchPages.h"
#include "app/AppModel.h"
#include "base/Files.h"
#include "base/json/Json.h"
#include "store/ResearchWorkspaceStore.h"

namespace {

using nevo::bench::BenchExecutor;
using nevo::bench::Clock;
using nevo::bench::seconds;

nevo::AnalysisRunRecord spectrogramRun(const nevo::Uuid& recording, int n) {
    nevo::SpectrogramAnalysis a;
    a.recordingId = recording;
    a.anonymizedRecordingId = "QVR-BENCH";
    a.computedAt = nevo::Timestamp::fromUnixSeconds(1'750'000'000);
    a.parameters.duration = 300;
    for (int c = 0; c < 4; ++c) {
        nevo::SpectrogramChannelResult ch;
        ch.channelIndex = c;
        ch.channelLabel = "EEG " + std::to_string(c);
        ch.sampleRate = 256;
        for (int t = 0; t < 500; ++t) ch.times.push_back(0.3 + 0.6 * t);
        for (int f = 0; f < 257; ++f) ch.frequencies.push_back(0.5 * f);
        for (int t = 0; t < 500; ++t) {
            std::vector<double> row(257);
            for (int f = 0; f < 257; ++f)
                row[static_cast<std::size_t>(f)] = -40.123456789 + 1e-3 * (t * 257 + f + n);
            ch.powerDB.push_back(std::move(row));
        }
        ch.minDB = -40.2;
        ch.maxDB = 100;
        a.channelResults.push_back(std::move(ch));
    }
    nevo::AnalysisRunRecord run;
    run.recordingId = recording;
    run.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
    run.title = "Spectrogram " + std::to_string(n);
    run.savedAt = nevo::Timestamp::fromUnixSeconds(1'750'000'000 + n);
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{a};
    run.snapshotSchemaVersion = nevo::kCompletedSnapshotSchemaVersion;
    return run;
}

struct Figures {
    std::vector<double> call, longest, written;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

nevo::json::Json summary(const std::vector<double>& v) {
    nevo::json::Json out = nevo::json::Json::object();
    out["median"] = median(v);
    out["min"] = v.empty() ? 0 : *std::min_element(v.begin(), v.end());
    out["max"] = v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 50;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const nevo::files::ScopedTempDirectory temp("bench-workspace-saves");
    const std::filesystem::path documents = temp.path() / "Documents";
    std::filesystem::create_directories(documents);
    const nevo::Uuid recording = nevo::Uuid::random();
    {
        nevo::ResearchWorkspaceState state =
            nevo::ResearchWorkspaceState::newDocument(nevo::Timestamp::now());
        for (int n = 0; n < runs; ++n) state.analysisRuns.push_back(spectrogramRun(recording, n));
        nevo::store::ResearchWorkspaceStore(documents).save(state);
    }
    const auto documentBytes = std::filesystem::file_size(documents / "research_workspace.json");

    auto executor = std::make_shared<BenchExecutor>();
    nevo::app::AppModelServices services = nevo::app::AppModelServices::standard(
        documents, std::make_shared<nevo::InMemorySettings>(), executor);
    int published = 0;
    auto model = std::make_unique<nevo::app::AppModel>(std::move(services),
                                                       [&](nevo::app::Published) { ++published; });
    model->finishWorkspaceWrites();

    std::map<std::string, Figures> figures;
    const auto measure = [&](const std::string& kind, const std::function<void()>& save,
                             const std::function<bool()>& done) {
        const auto start = Clock::now();
        save();
        const double call = seconds(Clock::now() - start);
        const double longest = executor->runMainUntil(done);
        // Waits here, on the bench's side, for the write to end (the application never does).
        model->finishWorkspaceWrites();
        figures[kind].call.push_back(call);
        figures[kind].longest.push_back(std::max(call, longest));
        figures[kind].written.push_back(seconds(Clock::now() - start));
    };
    for (int round = 0; round < rounds; ++round) {
        nevo::AnalysisParameterPreset preset =
            nevo::AnalysisParameterPreset::defaultWelch50(nevo::Timestamp::now());
        preset.id = nevo::Uuid::random();
        preset.name = "Preset " + std::to_string(round);
        measure(
            "parameterPreset", [&] { model->saveParameterPreset(preset); },
            [&] {
                return std::any_of(model->analysisParameterPresets().begin(),
                                   model->analysisParameterPresets().end(),
                                   [&](const auto& p) { return p.id == preset.id; });
            });
        const nevo::Uuid renamed = model->analysisRuns().front().id;
        const std::string title = "Renamed " + std::to_string(round);
        measure(
            "renameRun", [&] { model->renameAnalysisRun(renamed, title); },
            [&] { return model->analysisRuns().front().title == title; });
        nevo::AnalysisRunRecord added = spectrogramRun(recording, runs + round);
        measure(
            "saveSpectrogramRun", [&] { model->saveAnalysisRun(added); },
            [&] { return model->analysisRuns().size() == static_cast<std::size_t>(runs + round + 1); });
    }
    model->finishWorkspaceWrites();

    nevo::json::Json out = nevo::json::Json::object();
    out["runs"] = runs;
    out["documentBytes"] = documentBytes;
    for (const auto& [kind, f] : figures) {
        nevo::json::Json k = nevo::json::Json::object();
        k["mainCall"] = summary(f.call);
        k["mainLongest"] = summary(f.longest);
        k["untilWritten"] = summary(f.written);
        out[kind] = k;
    }
    std::cout << nevo::json::serialize(out, nevo::json::Style::compact) << "\n";
    model.reset();
    executor->drainBackground();
    return 0;
}
