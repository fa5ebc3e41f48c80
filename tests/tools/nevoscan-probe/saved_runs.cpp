// nevoscan-probe runcheck ROOT: the seal check of every saved analysis run of ROOT, newest first,
// as the Analysis section runs it: [{"id", "state": "legacy|verified|failed", "message"}], the
// message being the seal's sentence (empty when verified). With --payload DIR the sealed bytes of
// each run with a snapshot (compact, keys sorted) are written to DIR/<id>.json as well.
// nevoscan-probe seed-runs ROOT: saves, for the newest recording of ROOT, a power spectrum run over
// its first four signal channels (a smooth 1/f curve with an alpha bump, 0.5 Hz bins to 40 Hz; the
// numbers are a fixture, not a computation) and a summary-only run, then prints their ids; with
// --spectrogram also a spectrogram run over the same channels (two minutes of 2 s bins to 40 Hz, an
// alpha band that waxes and wanes; a fixture too), printed third.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "app/AppModel.h"
#include "base/json/Json.h"
#include "workspacepages/analysis/AnalysisRunTexts.h"
#include "workspacepages/analysis/SavedRunColumn.h"

namespace {

using nlohmann::json;

// Opens the application model on the folder `root` with settings held in a new in-memory object
// for each call. Both commands read recordings() or analysisRuns() straight after this returns and
// use the result of saveAnalysisRun at once, which is why the executor handed over here is the
// synchronous one.
std::unique_ptr<nevo::app::AppModel> modelAt(const std::string& root) {
    auto services = nevo::app::AppModelServices::standard(root, std::make_shared<nevo::InMemorySettings>(),
                                                          std::make_shared<nevo::SynchronousExecutor>());
    return std::make_unique<nevo::app::AppModel>(std::move(services));
}

int runCheck(const std::vector<std::string>& args) {
    // Two forms pass: ROOT alone, or exactly ROOT --payload DIR. Later code can therefore take
    // three arguments to mean that a payload folder was given.
    if (args.size() != 1 && !(args.size() == 3 && args[1] == "--payload")) return probe::exitUsage;
    const auto model = modelAt(args[0]);
    json out = json::array();
    // The limit 1 << 30 (1073741824) stands for "no limit", since the function wants a maximum
    // count.
    for (const auto& run : nevo::workspacepages::recentRuns(model->analysisRuns(), 1 << 30)) {
        const auto check = nevo::workspacepages::checkRunSeal(run);
        if (args.size() == 3 && run.completedSnapshot) {
            // This `out` is the file stream and hides the JSON array of the same name until the
            // block ends. Binary mode keeps the sealed bytes from newline translation on Windows.
            // A run without a snapshot gets no file but is still listed.
            std::ofstream out(std::filesystem::path(args[2]) / (run.id.text() + ".json"), std::ios::binary);
            out << nevo::json::serialize(nevo::completed_snapshot_integrity::payload(run),
                                         nevo::json::Style::compact);
        }
        out.push_back({{"id", run.id.text()},
                       {"state", std::string(nevo::workspacepages::runCheckStateName(check.state))},
                       {"message", check.error.value_or("")}});
    }
    std::cout << out.dump(2) << "\n";
    return 0;
}

// A spectrogram run beside the spectrum run `like`: its channels, a made-up picture.
nevo::AnalysisRunRecord spectrogramRun(const nevo::AnalysisRunRecord& like) {
    // Starting from a copy keeps the recording, the selected channels, the recipe and the figure
    // settings of `like`. Whatever differs must be overwritten below, above all the id, or both
    // runs would share one.
    nevo::AnalysisRunRecord run = like;
    run.id = nevo::Uuid::random();
    run.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
    // The module is held in the run and again in its provenance, so both have to change together.
    run.provenance.analysisModule = run.analysisModule;
    run.title = "Spectrogram";
    run.summary = "Alpha band waxing and waning over two minutes";
    // One hour before `like`, so the spectrum run stays the newer of the two.
    run.savedAt = like.savedAt.addingSeconds(-3600);
    run.provenance.duration = 120;
    run.provenance.algorithm = "Short-time Fourier transform, Hann";
    nevo::SpectrogramAnalysis spectrogram;
    spectrogram.recordingId = like.recordingId;
    spectrogram.anonymizedRecordingId = like.recordingAnonymizedId;
    spectrogram.computedAt = run.savedAt;
    // `like` must carry a completed snapshot holding a power spectrum: the optional is
    // dereferenced unchecked, and std::get throws for another result type.
    const auto& channels =
        std::get<nevo::PowerSpectrumAnalysis>(like.completedSnapshot->result()).channelResults;
    for (std::size_t k = 0; k < channels.size(); ++k) {
        nevo::SpectrogramChannelResult c;
        c.channelIndex = channels[k].channelIndex;
        c.channelLabel = channels[k].channelLabel;
        c.sampleRate = channels[k].sampleRate;
        // Bin centres 1, 3, ... 119 s: 60 bins of 2 s fill the 120 s set in the provenance.
        for (int t = 0; t < 60; ++t) c.times.push_back(1.0 + 2.0 * t);
        for (int f = 0; f <= 80; ++f) c.frequencies.push_back(0.5 * f);
        // Both limits start beyond any value made here, so the first cell replaces them and the
        // pair ends as the channel's true range.
        c.minDB = 1e9;
        c.maxDB = -1e9;
        for (int t = 0; t < 60; ++t) {
            std::vector<double> row;
            // The height of the bump swings between 2 and 14 dB, with one cycle in about 38 bins
            // (75 s). Adding k shifts the phase by one radian per channel, so the channels differ.
            const double alpha = 8.0 + 6.0 * std::sin(t / 6.0 + static_cast<double>(k));
            for (const double f : c.frequencies) {
                // The floor of 0.5 keeps the 0 Hz column finite: it gets 10*log10(40), about 16
                // dB, instead of a division by zero. At 10 Hz, with t = 0 and k = 0, the result is
                // 3 + 8 = 11 dB.
                const double db = 10.0 * std::log10(20.0 / std::max(f, 0.5)) +
                                  alpha * std::exp(-std::pow(f - 10.0, 2) / 3.0);
                row.push_back(db);
                c.minDB = std::min(c.minDB, db);
                c.maxDB = std::max(c.maxDB, db);
            }
            // One row per time bin and one column per frequency, so powerDB is 60 rows of 81
            // values, matching `times` and `frequencies`.
            c.powerDB.push_back(std::move(row));
        }
        // Equal segment and hop mean no overlap. At 256 Hz, 512 samples last 2 s and give 0.5 Hz
        // steps, in line with the axes above.
        c.segmentLengthSamples = 512;
        c.hopSamples = 512;
        c.frequencyResolution = 0.5;
        c.actualMaxFrequency = 40;
        spectrogram.channelResults.push_back(std::move(c));
    }
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{spectrogram};
    return run;
}

int seedRuns(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2 || (args.size() == 2 && args[1] != "--spectrogram"))
        return probe::exitUsage;
    const auto model = modelAt(args[0]);
    if (model->recordings().empty()) return probe::printImportError("The root holds no recording.");
    nevo::Recording recording = model->recordings().front();
    // Only a strictly later import replaces the current pick, so among equal times the first one
    // listed stays.
    for (const auto& r : model->recordings())
        if (r.importedAt > recording.importedAt) recording = r;

    nevo::AnalysisRunRecord run;
    run.recordingId = recording.id;
    run.recordingDisplayLabel = recording.displayName;
    run.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.analysisModule = nevo::ResearchAnalysisKind::powerSpectrum;
    run.title = "Power Spectral Analysis";
    run.summary = "Alpha peak near 10 Hz on the occipital channels";
    run.savedAt = nevo::Timestamp::now();
    run.provenance.appName = "EEG Nevoscan";
    run.provenance.appVersion = "1.0";
    run.provenance.recordingAnonymizedId = recording.anonymizedRecordingId;
    run.provenance.analysisModule = run.analysisModule;
    run.provenance.startTime = 0;
    // At most the first five minutes: a 120 s recording gives 120, an hour gives 300.
    run.provenance.duration = std::min(recording.durationSeconds, 300.0);
    run.provenance.algorithm = "Welch, Hann, 50% overlap";
    run.provenance.dataSource = nevo::AnalysisDataSourceSnapshot::raw();
    run.warnings = {"Short analysis window: low-frequency estimates are less stable."};
    nevo::PowerSpectrumAnalysis spectrum;
    spectrum.id = nevo::Uuid::random();
    spectrum.recordingId = recording.id;
    spectrum.anonymizedRecordingId = recording.anonymizedRecordingId;
    spectrum.computedAt = run.savedAt;
    // Counts the channels taken, which caps them at four, and also raises the alpha bump by one
    // for each further channel.
    int added = 0;
    for (const auto& channel : recording.channels) {
        if (channel.isAnnotationChannel || added == 4) continue;
        nevo::PowerSpectrumChannelResult c;
        c.channelIndex = channel.index;
        c.channelLabel = channel.label;
        c.sampleRate = channel.sampleRate;
        // Starting at bin 1 (0.5 Hz) avoids dividing by zero in 20 / f; bin 80 is 40 Hz. At 10 Hz
        // the first channel gets 2 + 4 = 6 and the fourth 2 + 7 = 9.
        for (int bin = 1; bin <= 80; ++bin) {
            const double f = bin * 0.5;
            c.frequencies.push_back(f);
            c.powerSpectralDensity.push_back(20.0 / f +
                                             (4.0 + added) * std::exp(-std::pow(f - 10.0, 2) / 2.0));
        }
        c.peakFrequency = 10.0;
        spectrum.channelResults.push_back(c);
        run.provenance.selectedChannels.push_back(channel.label);
        ++added;
    }
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{spectrum};
    // An empty map is present, unlike the reset optional of the summary-only run below.
    run.completedFigureSettings = std::map<std::string, std::string>{};
    nevo::CompletedAnalysisRecipe recipe;
    recipe.recordingSnapshot = recording;
    run.completedRecipe = recipe;

    // Copied once `run` is complete, then given its own id and stripped of snapshot, figure
    // settings and recipe, so only the descriptive fields and provenance remain.
    nevo::AnalysisRunRecord summaryOnly = run;
    summaryOnly.id = nevo::Uuid::random();
    summaryOnly.title = "Earlier spectrum";
    summaryOnly.summary = "Summary kept from an older version";
    summaryOnly.savedAt = run.savedAt.addingSeconds(-86400 * 40);
    summaryOnly.completedSnapshot.reset();
    summaryOnly.completedFigureSettings.reset();
    summaryOnly.completedRecipe.reset();

    // The summary-only run is saved first, and if that fails the other is not tried. The ids are
    // printed the other way round, with the full run first.
    if (!model->saveAnalysisRun(summaryOnly) || !model->saveAnalysisRun(run))
        return probe::printImportError(model->activeError().value_or("The runs were not saved."));
    json ids = {run.id.text(), summaryOnly.id.text()};
    if (args.size() == 2) {
        // Needs `run` with its spectrum snapshot; the summary-only run would not do. The first two
        // runs are already saved here, so a failure leaves them in place and prints the error
        // instead of the ids.
        const auto spectrogram = spectrogramRun(run);
        if (!model->saveAnalysisRun(spectrogram))
            return probe::printImportError(model->activeError().value_or("The run was not saved."));
        ids.push_back(spectrogram.id.text());
    }
    std::cout << json{{"runs", ids}}.dump(2) << "\n";
    return 0;
}

const probe::Registration checkRegistration("runcheck", runCheck, "runcheck ROOT [--payload DIR]");
const probe::Registration seedRegistration("seed-runs", seedRuns, "seed-runs ROOT [--spectrogram]");

}  // namespace
