#pragma once

// A recording of test signals as a signal generator writes one, made by the tests themselves so
// that the application-level tests need no outside file: EDF+C, ten minutes of one-second records,
// eleven signals at 200 Hz in microvolts (a square wave, a ramp, pulses, noise and sines from 1 to
// 50 Hz) and the annotation signal with two annotations. The header names a patient and a
// recording in full, as a clinic's file does, so that de-identification has something to remove.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>

#include "support/EdfTestFile.h"

namespace nevo::testing {

inline EdfTestFile testSignalFile() {
    constexpr std::int64_t rate = 200;
    constexpr double amplitude = 100;  // microvolts
    EdfTestFile file;
    file.patient = "MCH-0234567 F 02-MAY-1951 Haagse_Harry";
    file.recording = "Startdate 02-MAR-2002 EMR-1234 Dr._Bristol signal_generator";
    file.startDate = "02.03.02";
    file.startTime = "14.05.30";
    file.reserved = "EDF+C";
    file.records = 600;
    // Digital units of one microvolt: the range is -1000 to 1000 microvolts.
    const double perMicrovolt = 32767.0 / 1000.0;
    const auto signal = [&](std::string label, auto microvolts) {
        EdfTestSignal s;
        s.label = std::move(label);
        s.physicalMin = -1000;
        s.physicalMax = 1000;
        s.samplesPerRecord = rate;
        s.digital = [=](std::int64_t i) {
            const double t = static_cast<double>(i) / rate;
            return static_cast<std::int64_t>(std::lround(microvolts(t) * perMicrovolt));
        };
        file.channels.push_back(s);
    };
    signal("squarewave", [=](double t) { return std::fmod(t, 1.0) < 0.5 ? amplitude : -amplitude; });
    signal("ramp", [=](double t) { return amplitude * (2 * std::fmod(t, 1.0) - 1); });
    signal("pulse", [=](double t) { return std::fmod(t, 1.0) < 0.05 ? amplitude : 0.0; });
    signal("noise", [=](double t) {
        // A fixed hash of the sample's time: the same noise in every file.
        auto x = static_cast<std::uint64_t>(std::llround(t * rate)) * 0x9E3779B97F4A7C15ull;
        x ^= x >> 31;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 29;
        return amplitude * (static_cast<double>(x >> 11) * 0x1.0p-53 * 2 - 1);
    });
    for (const double hz : {1.0, 8.0, 8.1777, 8.5, 15.0, 17.0, 50.0}) {
        signal("sine " + edfNumber(hz) + " Hz",
               [=](double t) { return amplitude * std::sin(2 * std::numbers::pi * hz * t); });
    }
    // The annotation signal: each record's time-keeping entry, and the two annotations in the
    // records they start in.
    EdfTestSignal annotations = annotationSignal(57);
    annotations.rawRecord = [](std::int64_t k) {
        std::string block = "+" + std::to_string(k) + "\x14\x14" + std::string(1, '\0');
        if (k == 0) block += std::string("+0\x14") + "RECORD START\x14" + std::string(1, '\0');
        if (k == 300) block += std::string("+300.5\x15") + "2\x14" + "Eyes closed\x14" + std::string(1, '\0');
        return block;
    };
    file.channels.push_back(annotations);
    return file;
}

// Writes the recording to `path`.
inline void writeTestSignalRecording(const std::filesystem::path& path) {
    testSignalFile().write(path);
}

}  // namespace nevo::testing
