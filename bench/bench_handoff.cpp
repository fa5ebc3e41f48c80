// The Research Handoff of a window against the Signal CSV of the same window: a generated
// recording of 64 microvolt channels at RATE Hz, each window [0, SECONDS) of it. The handoff is
// made as nevoscan-probe's handoff makes it, without the import (every channel read raw in
// microvolts, the panel's options: the power spectrum, the loaders, the figures, the checksums);
// the Signal CSV is the single-file export of the same channels and range. The two take turns
// within each round.
//
//   bench_handoff FILE RATE SECONDS... [--rounds N] [--steps] [--waveform N] [--keep-waveform PATH]
//                 [--psd-plot N] [--keep-psd-plot PATH]
//
// Writes FILE first when it is missing or too short (long enough for the longest window). Prints one JSON
// line:
// {"rate", "channels", "windows": [{"seconds", "handoff": [s...], "csv": [s...]}]}; with --steps,
// each window also carries the handoff's own steps timed once ("steps": {name: s}); with
// --waveform N, the waveform PNG alone timed N times after the rounds ("waveformPng": [s...]), and
// with --keep-waveform the last one kept at PATH; --psd-plot and --keep-psd-plot the same for the
// power spectrum plot PNG ("psdPlotPng": [s...]). --rounds 0 times the figures alone.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BenchEdf.h"
#include "analysis/PowerSpectrumRunner.h"
#include "base/json/Json.h"
#include "export/engine/LongSignalCsv.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/SignalCsvExports.h"
#include "export/engine/WaveformExport.h"
#include "export/handoff/ResearchHandoff.h"
#include "signal/EDFParser.h"
#include "model/trace/VoltageUnits.h"
#include "signal/SignalDataReader.h"

namespace {

using namespace nevo;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The window as nevoscan-probe's handoff reads it: every channel from the stored file, in
// microvolts (the panel's loader refuses a window beyond its memory budget, such as 600 s of 64
// channels at 256 Hz).
ExportWindowContext windowOf(const fs::path& file, const EDFHeader& header, double seconds) {
    std::vector<std::int64_t> channels;
    for (const auto& c : header.channels) channels.push_back(c.index);
    ExportWindowContext window;
    window.startTime = 0;
    window.duration = seconds;
    window.traces = normalizeTracesToMicrovolts(SignalDataReader(file, header).read(channels, 0, seconds));
    return window;
}

ResearchExportEngine::ResearchHandoffInputs panelInputs() {
    ResearchExportEngine::ResearchHandoffInputs inputs;
    auto& o = inputs.options;
    o.includeSignalCSV = o.includeWaveformPNG = o.includePSDAnalysis = o.includePreprocessingReport = true;
    o.includeAnnotationsEvents = o.includeMNELoader = o.includeEEGLABLoader = o.includeRequirements = true;
    return inputs;
}

double handoffOnce(const Recording& recording, const fs::path& file, const EDFHeader& header,
                   double seconds) {
    const auto t = Clock::now();
    const ExportWindowContext window = windowOf(file, header, seconds);
    const ResearchExportArtifact made =
        ResearchExportEngine::generateResearchHandoff(recording, window, panelInputs());
    const double s = since(t);
    fs::remove_all(made.url);
    return s;
}

double csvOnce(const Recording& recording, const fs::path& file, const EDFHeader& header, double seconds) {
    const auto t = Clock::now();
    const ResearchExportArtifact made =
        ResearchExportEngine::exportSelectedChannelsCSV(recording, file, header, 0, seconds);
    const double s = since(t);
    fs::remove(made.url);
    return s;
}

// The handoff's parts, each alone: where its time goes.
json::Json steps(const Recording& recording, const fs::path& file, const EDFHeader& header, double seconds) {
    json::Json out = json::Json::object();
    auto t = Clock::now();
    const ExportWindowContext window = windowOf(file, header, seconds);
    out["load"] = since(t);
    t = Clock::now();
    const fs::path scratch = fs::temp_directory_path() / ("bench-handoff-" + recording.id.text() + ".csv");
    ResearchExportEngine::writeLongSignalCSV(window.traces, scratch, {});
    out["longSignalCsv"] = since(t);
    fs::remove(scratch);
    t = Clock::now();
    const auto spectrum = PowerSpectrumRunner::compute(
        recording, window.traces, recording.montagePreset, window.filterSettings,
        PowerSpectrumAlgorithm::welch, PowerSpectrumOverlapOption::fifty,
        PowerSpectrumSegmentStrategy::balanced, AnalysisDataSourceSnapshot::raw(), window.startTime,
        window.duration, {}, {});
    out["powerSpectrum"] = since(t);
    const auto timed = [&](const char* name, auto&& make) {
        const auto began = Clock::now();
        const fs::path made = make();
        out[name] = since(began);
        fs::remove(made);
    };
    timed("waveformPng", [&] { return ResearchExportEngine::exportWaveformPNG(recording, window).url; });
    timed("psdCsv", [&] { return ResearchExportEngine::exportPowerSpectrumCSV(recording, spectrum).url; });
    timed("psdPlotPng",
          [&] { return ResearchExportEngine::exportPowerSpectrumPlotPNG(recording, spectrum).url; });
    t = Clock::now();
    const ResearchExportArtifact made =
        ResearchExportEngine::generateResearchHandoff(recording, window, panelInputs());
    out["generate"] = since(t);
    fs::remove_all(made.url);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: bench_handoff FILE RATE SECONDS... [--rounds N] [--steps]\n";
        return 64;
    }
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const fs::path file = argv[1];
    const int rate = std::atoi(argv[2]);
    std::vector<double> lengths;
    int rounds = 5;
    bool withSteps = false;
    int waveformRounds = 0;
    fs::path keptWaveform;
    int plotRounds = 0;
    fs::path keptPlot;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--steps")
            withSteps = true;
        else if (a == "--waveform" && i + 1 < argc)
            waveformRounds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--keep-waveform" && i + 1 < argc)
            keptWaveform = argv[++i];
        else if (a == "--psd-plot" && i + 1 < argc)
            plotRounds = std::max(0, std::atoi(argv[++i]));
        else if (a == "--keep-psd-plot" && i + 1 < argc)
            keptPlot = argv[++i];
        else
            lengths.push_back(std::atof(argv[i]));
    }
    const double longest = *std::max_element(lengths.begin(), lengths.end());
    // Made again when it is missing or shorter than the longest window.
    const auto holds = [&] {
        if (!fs::exists(file)) return false;
        const EDFHeader h = EDFParser::parseHeader(file);
        return static_cast<double>(h.numberOfDataRecords) * h.durationOfDataRecord >= longest &&
               !h.channels.empty() && h.channels.front().sampleRate == rate;
    };
    if (!holds())
        bench::generateBenchEdf(file, {.channels = 64,
                                       .rate = rate,
                                       .records = static_cast<int>(longest) + 1,
                                       .seed = 42,
                                       .distinctRecords = 97});
    const EDFHeader header = EDFParser::parseHeader(file);
    Recording recording;
    recording.id = Uuid::random();
    recording.displayName = "Bench";
    recording.anonymizedRecordingId = "BENCH-0001";
    recording.channels = header.channels;
    recording.channelCount = static_cast<std::int64_t>(header.channels.size());
    for (const auto& c : header.channels) recording.selectedChannelIndexes.push_back(c.index);
    recording.durationSeconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;

    json::Json out = json::Json::object();
    out["rate"] = rate;
    out["channels"] = header.channels.size();
    json::Json windows = json::Json::array();
    for (const double seconds : lengths) {
        // Both once before the rounds: the page cache, the FFT plans and the heap warm for each.
        if (rounds > 0) {
            handoffOnce(recording, file, header, seconds);
            csvOnce(recording, file, header, seconds);
        }
        json::Json handoff = json::Json::array();
        json::Json csv = json::Json::array();
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                handoff.push_back(handoffOnce(recording, file, header, seconds));
                csv.push_back(csvOnce(recording, file, header, seconds));
            } else {
                csv.push_back(csvOnce(recording, file, header, seconds));
                handoff.push_back(handoffOnce(recording, file, header, seconds));
            }
        }
        json::Json w = json::Json::object();
        w["seconds"] = seconds;
        w["handoff"] = handoff;
        w["csv"] = csv;
        if (withSteps) w["steps"] = steps(recording, file, header, seconds);
        if (waveformRounds > 0 || !keptWaveform.empty()) {
            const ExportWindowContext window = windowOf(file, header, seconds);
            json::Json waveform = json::Json::array();
            for (int r = 0; r < std::max(waveformRounds, 1); ++r) {
                const auto t = Clock::now();
                const fs::path made = ResearchExportEngine::exportWaveformPNG(recording, window).url;
                waveform.push_back(since(t));
                if (r + 1 == std::max(waveformRounds, 1) && !keptWaveform.empty())
                    fs::rename(made, keptWaveform);
                else
                    fs::remove(made);
            }
            w["waveformPng"] = waveform;
        }
        if (plotRounds > 0 || !keptPlot.empty()) {
            const ExportWindowContext window = windowOf(file, header, seconds);
            const auto spectrum = PowerSpectrumRunner::compute(
                recording, window.traces, recording.montagePreset, window.filterSettings,
                PowerSpectrumAlgorithm::welch, PowerSpectrumOverlapOption::fifty,
                PowerSpectrumSegmentStrategy::balanced, AnalysisDataSourceSnapshot::raw(), window.startTime,
                window.duration, {}, {});
            json::Json plot = json::Json::array();
            const int times = std::max(plotRounds, 1);
            for (int r = 0; r < times; ++r) {
                const auto t = Clock::now();
                const fs::path made =
                    ResearchExportEngine::exportPowerSpectrumPlotPNG(recording, spectrum).url;
                plot.push_back(since(t));
                if (r + 1 == times && !keptPlot.empty())
                    fs::rename(made, keptPlot);
                else
                    fs::remove(made);
            }
            w["psdPlotPng"] = plot;
        }
        windows.push_back(w);
    }
    out["windows"] = windows;
    std::printf("%s\n", json::serialize(out, json::Style::compact).c_str());
    return 0;
}
