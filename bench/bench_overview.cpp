// The Recording Overview of a 64-channel, 8-hour, 256 Hz EDF file streamed from disk as the page
// computes it (192 MiB budget, 0.5 to 30 Hz), one run. Usage: bench_overview FILE [GRID]: writes
// FILE first when it is missing, prints {"seconds", "windows", "chunks", "columns", "rows",
// "frequencies"} and, with GRID, writes the float32 grid there for the peer's comparison.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "BenchEdf.h"
#include "analysis/overview/RecordingOverviewComputation.h"
#include "signal/EDFParser.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_overview FILE [GRID]\n";
        return 64;
    }
    const std::filesystem::path file = argv[1];
    if (!std::filesystem::exists(file))
        nevo::bench::generateBenchEdf(file, {.channels = 64, .rate = 256, .records = 8 * 3600, .seed = 42});

    const auto began = std::chrono::steady_clock::now();
    const nevo::EDFHeader header = nevo::EDFParser::parseHeader(file);
    nevo::Recording recording;
    recording.id = nevo::Uuid::random();
    recording.anonymizedRecordingId = "bench";
    recording.channels = header.channels;
    recording.durationSeconds = static_cast<double>(header.numberOfDataRecords) * header.durationOfDataRecord;
    nevo::RecordingOverviewComputation::StreamedRequest request;
    for (const auto& c : header.channels) request.readChannelIndexes.push_back(c.index);
    request.analysedChannelIndexes = {request.readChannelIndexes.begin(), request.readChannelIndexes.end()};
    request.filterSettings = nevo::FilterSettings::defaults;
    request.startTime = 0;
    request.duration = recording.durationSeconds;
    request.lowFrequencyHz = 0.5;
    request.highFrequencyHz = 30;
    const auto result = nevo::RecordingOverviewComputation::computeStreamed(header, recording, file, request);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const auto& a = result.analysis;
    if (argc > 2) {
        std::ofstream grid(argv[2], std::ios::binary);
        grid.write(reinterpret_cast<const char*>(a.power.values.data()),
                   static_cast<std::streamsize>(a.power.values.size() * sizeof(float)));
    }
    std::printf(
        "{\"seconds\": %.3f, \"windows\": %lld, \"chunks\": %lld, \"columns\": %zu, \"rows\": %zu, "
        "\"frequencies\": %zu}\n",
        seconds, static_cast<long long>(a.parameters.windowCount), static_cast<long long>(result.chunkCount),
        a.columns.size(), a.rows.size(), a.frequencies.size());
    return 0;
}
