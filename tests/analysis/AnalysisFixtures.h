#pragma once

// A small recording written to a private folder for the loader and streaming tests: Fp1 (uV),
// ECG (mV), Pleth (%, not a voltage) and the annotation signal, 64 samples per 1 s record.

#include <cmath>
#include <filesystem>

#include "base/Files.h"
#include "model/recording/Recording.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"
#include "support/RecordingFixture.h"

namespace nevo::testing {

inline EdfTestFile analysisEdf(std::int64_t records = 40) {
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = records;
    EdfTestSignal fp1;
    fp1.label = "Fp1";
    fp1.samplesPerRecord = 64;
    fp1.digital = [](std::int64_t i) { return (i * 37) % 2001 - 1000 + (i % 7 == 0 ? 13000 : 0); };
    EdfTestSignal ecg = fp1;
    ecg.label = "ECG";
    ecg.unit = "mV";
    ecg.physicalMin = -3.2768;
    ecg.physicalMax = 3.2767;
    ecg.digital = [](std::int64_t i) {
        return static_cast<std::int64_t>(std::lround(8000 * std::sin(0.3 * static_cast<double>(i))));
    };
    EdfTestSignal pleth = fp1;
    pleth.label = "Pleth";
    pleth.unit = "%";
    f.channels = {fp1, ecg, pleth, annotationSignal(30)};
    return f;
}

struct WrittenRecording {
    std::filesystem::path file;
    EDFHeader header;
    Recording recording;
};

inline WrittenRecording writeRecording(const files::ScopedTempDirectory& dir, const EdfTestFile& f,
                                       const std::string& name = "rec.edf") {
    WrittenRecording out;
    out.file = dir.path() / name;
    f.write(out.file);
    out.header = EDFParser::parseHeader(out.file);
    out.recording = minimalRecording();
    out.recording.channels = out.header.channels;
    out.recording.selectedChannelIndexes = {};
    return out;
}

}  // namespace nevo::testing
