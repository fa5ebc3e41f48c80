// The seal check of a saved 64-channel spectrogram run (about 50 MB of JSON): the check the
// Analysis section runs (encoding the sealed document, compact with sorted keys, and its
// SHA-256) and the SHA-256 of the encoded bytes alone, medians of ROUNDS rounds. Writes the
// encoded bytes to OUT for the peers and prints {"bytes", "checkS", "hashS", "verified"}.
//
//     bench_runcheck OUT [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/Sha256.h"
#include "base/json/Json.h"
#include "model/research/AnalysisRunRecord.h"

namespace {

nevo::AnalysisRunRecord spectrogramRun() {
    nevo::AnalysisRunRecord run;
    run.id = nevo::Uuid::random();
    run.recordingId = nevo::Uuid::random();
    run.analysisModule = nevo::ResearchAnalysisKind::spectrogram;
    run.title = "Spectrogram";
    nevo::SpectrogramAnalysis spectrogram;
    spectrogram.recordingId = run.recordingId;
    for (int c = 0; c < 64; ++c) {
        nevo::SpectrogramChannelResult channel;
        channel.channelIndex = c;
        channel.channelLabel = "E" + std::to_string(c + 1);
        channel.sampleRate = 256;
        for (int t = 0; t < 300; ++t) channel.times.push_back(1 + t * 2.0);
        for (int f = 0; f < 129; ++f) channel.frequencies.push_back(f * 0.5);
        for (int t = 0; t < 300; ++t) {
            std::vector<double> row;
            for (int f = 0; f < 129; ++f)
                row.push_back(-20.0 - 10.0 * std::log10(1.0 + f) + 3.0 * std::sin(0.37 * t + 0.11 * f + c));
            channel.powerDB.push_back(std::move(row));
        }
        channel.minDB = -45;
        channel.maxDB = -17;
        spectrogram.channelResults.push_back(std::move(channel));
    }
    run.completedSnapshot = nevo::CompletedAnalysisSnapshot{spectrogram};
    return nevo::completed_snapshot_integrity::seal(run);
}

template <class F>
double medianSeconds(int rounds, F&& work) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_runcheck OUT [ROUNDS]\n");
        return 64;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const auto run = spectrogramRun();
    const std::string bytes =
        nevo::json::serialize(nevo::completed_snapshot_integrity::payload(run), nevo::json::Style::compact);
    std::ofstream(argv[1], std::ios::binary) << bytes;
    bool verified = true;
    const double check = medianSeconds(rounds, [&] {
        try {
            nevo::completed_snapshot_integrity::verify(run);
        } catch (...) {
            verified = false;
        }
    });
    std::string digest;
    const double hash = medianSeconds(rounds, [&] { digest = nevo::Sha256::hex(bytes); });
    std::printf("{\"bytes\": %zu, \"checkS\": %.4f, \"hashS\": %.4f, \"verified\": %s, \"sha256\": \"%s\"}\n",
                bytes.size(), check, hash, verified ? "true" : "false", digest.c_str());
    return verified ? 0 : 1;
}
