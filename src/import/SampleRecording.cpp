/*
 * Computes the demo signals and lays them out as EDF bytes. writeSampleRecording calls
 * makeSampleEDFData, which writes the header, gets all signals from synthesizeSampleSignals and
 * interleaves them second by second with the annotation records. One SampleRandom runs through the
 * blinks, background sources, phases, EEG channels and ECG in that order, so one draw more or less
 * changes everything after it. The stage curves alphaAttenuation, hyperventilation and muscle draw
 * nothing, but their times match the onsets in kAnnotations and have to change with them.
 */
#include "import/SampleRecording.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Files.h"
#include "base/Numbers.h"
#include "electrodes/ScalpSphericalLayout.h"
#include "export/EDFWriteFormat.h"

// The arithmetic below is written out in the exact order and grouping the file's bytes depend on;
// the file is compiled without floating-point contraction (cmake/Core.cmake). Do not regroup sums
// or products, and keep the order of the random draws.

namespace nevo {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr int kRate = 256;
constexpr int kRecords = 300;
constexpr int kSamples = kRate * kRecords;  // 76,800 per channel
constexpr int kEEGChannels = 19;
constexpr int kSignals = 21;  // 19 EEG, ECG, annotations
constexpr std::size_t kAnnotationBytes = 128;
constexpr std::size_t kHeaderBytes = 256 * (kSignals + 1);
constexpr std::size_t kRecordBytes = 20 * kRate * 2 + kAnnotationBytes;
// 5632 header bytes plus 300 records of 10,240 sample bytes and 128 annotation bytes give
// 3,116,032.
static_assert(kHeaderBytes + kRecords * kRecordBytes == kSampleRecordingBytes);

// The order is that of the signals in the file and of the random draws, so moving a label changes
// the samples too.
constexpr std::array<std::string_view, 20> kLabels = {"Fp1", "Fp2", "F7", "F3", "Fz", "F4", "F8",
                                                      "T3",  "C3",  "Cz", "C4", "T4", "T5", "P3",
                                                      "Pz",  "P4",  "T6", "O1", "O2", "ECG"};

constexpr std::array<std::string_view, 4> kSourceLabels = {"Fz", "C3", "C4", "Pz"};

struct SampleAnnotation {
    double onset;
    std::optional<double> duration;
    std::string_view text;
};
// An onset is matched to a record by its whole second, so it has to lie from 0 to below 300 to be
// written.
const std::array<SampleAnnotation, 7> kAnnotations = {{
    {0, std::nullopt, "Synthetic demo recording (computer-generated)"},
    {1, std::nullopt, "Eyes closed"},
    {60, std::nullopt, "Eyes open"},
    {120, std::nullopt, "Eyes closed"},
    {180, 60, "Hyperventilation"},
    {240, std::nullopt, "Recovery, eyes closed"},
    {270, 5, "Muscle artefact"},
}};

// The clamp holds the curve at 0 before and at 1 after the ramp, which lets the stage functions
// use it as a soft switch over the whole recording.
double smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Eyes open from 60 s to 120 s damps the alpha rhythm to 15%.
double alphaAttenuation(double t) {
    // The factor 2 makes each change last half a second. At 60.25 s the first ramp is at 0.5 and
    // the result is 0.575; from 60.5 s to 120 s it is 0.15.
    return 1 - 0.85 * smoothstep(2 * (t - 60)) * (1 - smoothstep(2 * (t - 120)));
}

// Rises over 40 s, stays at 1 from 220 s to 240 s, then decays with a time constant of 8 s, to
// about 0.37 at 248 s. Both branches give 1 at 240 s, so there is no step.
double hyperventilation(double t) {
    if (t < 180) return 0;
    if (t < 240) return smoothstep((t - 180) / 40);
    return std::exp(-(t - 240) * 0.125);
}

// Fades in over 0.3 s from 270 s and out over 0.3 s from 275 s.
double muscle(double t) {
    return smoothstep((t - 270) / 0.3) * (1 - smoothstep((t - 275) / 0.3));
}

// 0.1 µV per digital step, halves rounded away from zero, clamped to 16 bits.
std::int16_t digital(double microvolts) {
    const double scaled = std::round(10 * microvolts);
    // The clamp has to come before the cast, because converting a double outside the 16-bit range
    // is undefined.
    return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

std::string upperCase(std::string_view label) {
    std::string s(label);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::optional<ScalpSphericalLayout::Point> positionOf(std::string_view label) {
    const auto& table = ScalpSphericalLayout::positions();
    const auto it = table.find(upperCase(label));
    if (it == table.end()) return std::nullopt;
    return it->second;
}

double dot(const ScalpSphericalLayout::Point& a, const ScalpSphericalLayout::Point& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Each EEG channel's weights of the background sources: a Gaussian of the angle between the
// channel and the source on the head, normalised to unit length over the sources.
std::vector<std::vector<double>> sourceWeights(const std::vector<ScalpSphericalLayout::Point>& sources) {
    std::vector<std::vector<double>> weights;
    weights.reserve(kEEGChannels);
    for (int ch = 0; ch < kEEGChannels; ++ch) {
        const std::optional<ScalpSphericalLayout::Point> p = positionOf(kLabels[ch]);
        if (!p) {
            // A channel without a position hears the sources equally; with four sources, weights
            // of 0.5 also have unit length.
            weights.emplace_back(sources.size(), 0.5);
            continue;
        }
        std::vector<double> w;
        w.reserve(sources.size());
        for (const ScalpSphericalLayout::Point& s : sources) {
            double root = std::sqrt(dot(s, s) * dot(*p, *p));
            // Keeps the division below defined if a position lies at the origin.
            if (root <= 1e-12) root = 1e-12;
            // Rounding can push the cosine just past 1, where acos would return NaN.
            const double c = std::clamp(dot(s, *p) / root, -1.0, 1.0);
            const double angle = std::acos(c);
            // The divisor is 2 x 0.9 x 0.9, a spread of 0.9 radians: a source at that angle weighs
            // about 0.61 before normalising.
            w.push_back(std::exp(-(angle * angle) / 1.62));
        }
        double sum = 0;
        for (const double x : w) sum += x * x;
        // With unit length, the mix of independent sources has the same expected strength in every
        // channel.
        const double norm = std::max(std::sqrt(sum), 1e-12);
        for (double& x : w) x /= norm;
        weights.push_back(std::move(w));
    }
    return weights;
}

// The blink pulses of the eyes-open stage: x e^(1 - x), peaking after 0.1 s, every 3.2 to 4.6 s.
std::vector<double> blinks(SampleRandom& random) {
    std::vector<double> blink(kSamples, 0.0);
    double onset = 61;
    do {
        const auto first = static_cast<std::int64_t>(std::floor(256 * onset));
        // A pulse is cut after 153 samples, about 0.6 s, when it has fallen to some 4% of its
        // peak. Onsets are at least 3.2 s apart, so pulses do not overlap and can be assigned
        // instead of added.
        for (std::int64_t k = 0; k <= 152 && first + k < kSamples; ++k) {
            const double x = (static_cast<double>(k) / 256) / 0.1;
            blink[static_cast<std::size_t>(first + k)] = x * std::exp(1 - x);
        }
        // Drawn after each blink, the last one included, so the number of blinks sets where the
        // random stream stands afterwards.
        onset += 3.2 + 1.4 * random.uniform();
    } while (onset < 119);
    return blink;
}

// Beats follow at 0.83 s, give or take 0.03 s in a cycle of twelve beats. Each sample is then a
// sum of bumps placed by its distance from the nearest beat.
std::vector<std::int16_t> electrocardiogram(SampleRandom& random) {
    std::vector<double> beats{0.4};
    for (int j = 0;; ++j) {
        const double next = beats.back() + (0.03 * std::sin(kTwoPi * j / 12) + 0.83);
        // Beats run past the end at 300 s, so the last samples can still be nearest to a following
        // beat.
        if (!(next < 301)) break;
        beats.push_back(next);
    }
    const auto g = [](double x) { return std::exp(-(x * x) / 2); };
    std::vector<std::int16_t> out(kSamples);
    // The nearest beat only moves forward, since sample times and beats both rise, so one pass
    // over the beats serves all samples.
    std::size_t beat = 0;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        while (beat + 1 < beats.size() && std::fabs(beats[beat + 1] - t) < std::fabs(beats[beat] - t)) ++beat;
        const double h = t - beats[beat];
        const double n = sampleNormal(random);
        // The peak of 200 µV sits on the beat, with narrow dips 25 ms before and 28 ms after it, a
        // low bump 0.16 s before and a broader one 0.26 s after. The last sine is 50 Hz hum.
        const double value =
            2 * n + ((45 * g((h - 0.26) / 0.05) +
                      (18 * g((h + 0.16) / 0.03) +
                       (200 * g(h / 0.012) - 30 * g((h + 0.025) / 0.01) - 40 * g((h - 0.028) / 0.012)))) +
                     3 * std::sin(100 * kPi * t));
        out[static_cast<std::size_t>(i)] = digital(value);
    }
    return out;
}

// Whole numbers go out without a fraction, so 60 is written "60". The bound keeps the conversion
// to 64 bits in range.
void appendNumber(std::string& out, double value) {
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        out += numbers::integer(static_cast<std::int64_t>(value));
    else
        out += numbers::shortest(value);
}

}  // namespace

// The sums and products are meant to wrap modulo 2^64, as unsigned arithmetic does. Only the added
// constant moves the state; the mixing works on a copy.
std::uint64_t SampleRandom::next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

double SampleRandom::uniform() {
    // 53 bits fit a double exactly, so the largest result stays just below 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

double sampleNormal(SampleRandom& random) {
    // The draws are separate statements because C++ leaves the order of calls within one
    // expression open.
    const double u1 = random.uniform();
    const double u2 = random.uniform();
    // The smallest positive double replaces a draw of 0, whose logarithm would be infinite.
    return std::sqrt(-2 * std::log(std::max(u1, std::numeric_limits<double>::denorm_min()))) *
           std::cos(kTwoPi * u2);
}

SampleChannelProfile sampleChannelProfile(std::string_view label) {
    if (label == "Fp1" || label == "Fp2") return {0.08, 1, 0.9, 0.3};
    if (label == "F7" || label == "F8") return {0.12, 0.45, 0.8, 0.8};
    if (label == "F3" || label == "F4" || label == "Fz") return {0.15, 0.35, 1, 0.1};
    if (label == "T3" || label == "T4") return {0.25, 0.05, 0.5, 1};
    if (label == "C3" || label == "C4" || label == "Cz") return {0.35, 0.08, 0.7, 0.05};
    if (label == "T5" || label == "T6") return {0.7, 0.02, 0.45, 0.6};
    if (label == "P3" || label == "P4" || label == "Pz") return {0.78, 0.02, 0.5, 0.05};
    // Every label not matched above gets these weights; among the EEG labels those are O1 and O2.
    return {1, 0.01, 0.4, 0.05};
}

const std::array<std::string_view, 20>& sampleSignalLabels() {
    return kLabels;
}

std::vector<std::vector<std::int16_t>> synthesizeSampleSignals() {
    SampleRandom random;
    const std::vector<double> blink = blinks(random);

    std::vector<ScalpSphericalLayout::Point> sourcePositions;
    for (const std::string_view label : kSourceLabels)
        if (const auto p = positionOf(label)) sourcePositions.push_back(*p);
    const std::vector<std::vector<double>> weights = sourceWeights(sourcePositions);

    // Slowly varying background shared by neighbouring channels: one leaky random walk per source.
    std::vector<std::vector<double>> sources(sourcePositions.size(), std::vector<double>(kSamples));
    for (std::vector<double>& source : sources) {
        double acc = 0;
        for (double& x : source) {
            // Each step keeps 98.5% of the last value, so the walk's spread levels off near 5.8
            // instead of growing without limit.
            acc = 0.985 * acc + sampleNormal(random);
            x = acc;
        }
    }

    // The phases are shared by all EEG channels, which keeps their rhythms in step apart from each
    // channel's lag.
    const double phaseR = kTwoPi * random.uniform();
    const double phaseU = kTwoPi * random.uniform();
    const double phaseS = kTwoPi * random.uniform();
    const double phaseQ = kTwoPi * random.uniform();

    std::vector<std::vector<std::int16_t>> signals;
    signals.reserve(20);
    for (int ch = 0; ch < kEEGChannels; ++ch) {
        const SampleChannelProfile profile = sampleChannelProfile(kLabels[ch]);
        const double a = profile.alpha;
        const double b = profile.blink;
        const double c = profile.slow;
        const double d = profile.muscle;
        // In radians: none at alpha weight 1, about 0.25 for Fp1 with 0.08.
        const double lag = 0.27 * (1 - a);
        const std::vector<double>& w = weights[static_cast<std::size_t>(ch)];
        double psi = phaseR - lag;
        double acc = 0;
        double previousMuscle = 0;
        std::vector<std::int16_t> out(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // Three normal values are drawn for every sample, even where muscle is 0, so the
            // stages do not shift the random stream.
            const double r1 = sampleNormal(random);
            double mix = 0;
            for (std::size_t k = 0; k < sources.size(); ++k)
                mix += w[k] * sources[k][static_cast<std::size_t>(i)];
            const double r2 = sampleNormal(random);
            // The frequency swings between 9.7 and 10.3 Hz over 20 s. Adding up the phase sample
            // by sample keeps the wave continuous while it does.
            psi += (0.3 * std::sin(0.1 * kPi * t) + 10) * kTwoPi / 256;
            const double r3 = sampleNormal(random);
            acc = 0.985 * acc + r1;
            // In order: 50 Hz hum, blinks, 20 Hz activity that is stronger where alpha is weak,
            // noise with the shared background, alpha waxing between half and full strength, slow
            // waves of 1.5 and 2.5 Hz, and muscle. Muscle uses the difference of successive draws,
            // which favours fast activity.
            const double value =
                3 * std::sin(phaseS + 100 * kPi * t) +
                (120 * b * blink[static_cast<std::size_t>(i)] +
                 ((2 * (1 - a) * std::sin(phaseR + 40 * kPi * t - lag) +
                   ((1.2 * r2 + (0.35 * acc + mix)) +
                    std::sin(psi) *
                        (42 * a * (0.25 * std::sin(phaseU + 0.3 * kPi * t) + 0.75) * alphaAttenuation(t)))) +
                  (0.3 * std::sin(3 * kPi * t - lag) + 0.7 * std::sin(phaseQ + 5 * kPi * t - lag)) *
                      (48 * c * hyperventilation(t)) +
                  (r3 - previousMuscle) * (22 * d * muscle(t))));
            out[static_cast<std::size_t>(i)] = digital(value);
            previousMuscle = r3;
        }
        signals.push_back(std::move(out));
    }
    signals.push_back(electrocardiogram(random));
    return signals;
}

std::string sampleAnnotationRecord(std::int64_t record) {
    // Records last one second, so the record number is also its start time.
    std::string out = "+" + numbers::integer(record);
    out += "\x14\x14";
    // Appended as a char, since a string literal would end at the zero byte and add nothing.
    out += '\0';
    for (const SampleAnnotation& a : kAnnotations) {
        if (static_cast<std::int64_t>(std::trunc(a.onset)) != record) continue;
        out += '+';
        appendNumber(out, a.onset);
        if (a.duration) {
            // Byte 0x15 introduces a duration and is left out with it; 0x14 closes the time and
            // then the text.
            out += '\x15';
            appendNumber(out, *a.duration);
        }
        out += '\x14';
        out += a.text;
        out += '\x14';
        out += '\0';
    }
    // Pads with zeros but would also cut a longer record. The longest here, record 0, takes 55
    // bytes.
    out.resize(kAnnotationBytes, '\0');
    return out;
}

std::string makeSampleEDFData() {
    std::string out;
    out.reserve(kSampleRecordingBytes);
    out += paddedField("0", 8);
    out += paddedField("X X X X", 80);
    out += paddedField("Startdate X X X X EEG_Nevoscan_synthetic_sample", 80);
    out += paddedField("01.01.85", 8);
    out += paddedField("00.00.00", 8);
    out += paddedField(numbers::integer(kHeaderBytes), 8);
    out += paddedField("EDF+C", 44);
    out += paddedField(numbers::integer(kRecords), 8);
    out += paddedField("1", 8);
    out += paddedField(numbers::integer(kSignals), 4);

    // EDF stores one field for all signals before the next field, so each call writes 21 entries
    // and the order of the calls is the file format.
    const auto perSignal = [&out](std::size_t width, auto valueOf) {
        for (int s = 0; s < kSignals; ++s) out += paddedField(valueOf(s), width);
    };
    const auto eeg = [](int s) { return s < kEEGChannels; };
    const auto annotations = [](int s) { return s == kSignals - 1; };
    perSignal(16, [](int s) {
        return s < 20 ? std::string(kLabels[static_cast<std::size_t>(s)]) : "EDF Annotations";
    });
    perSignal(80, [&](int s) -> std::string {
        return eeg(s) ? "AgAgCl cup electrode" : annotations(s) ? "" : "AgAgCl chest electrodes";
    });
    perSignal(8, [&](int s) -> std::string { return annotations(s) ? "" : "uV"; });
    // This range over the digital range below gives 0.1 µV per step, which has to agree with the
    // scaling in digital.
    perSignal(8, [&](int s) -> std::string { return annotations(s) ? "-1" : "-3276.8"; });
    perSignal(8, [&](int s) -> std::string { return annotations(s) ? "1" : "3276.7"; });
    perSignal(8, [](int) -> std::string { return "-32768"; });
    perSignal(8, [](int) -> std::string { return "32767"; });
    perSignal(80, [&](int s) -> std::string { return annotations(s) ? "" : "HP:0.1Hz LP:70Hz"; });
    // 64 samples of two bytes make the 128 annotation bytes. These literals do not follow
    // kAnnotationBytes and kRate by themselves.
    perSignal(8, [&](int s) -> std::string { return annotations(s) ? "64" : "256"; });
    perSignal(32, [](int) -> std::string { return ""; });

    const std::vector<std::vector<std::int16_t>> signals = synthesizeSampleSignals();
    for (int r = 0; r < kRecords; ++r) {
        for (const std::vector<std::int16_t>& signal : signals) {
            for (int k = 0; k < kRate; ++k) {
                // Going through unsigned gives the two's complement bytes, low byte first: -2 is
                // written as FE FF.
                const auto v = static_cast<std::uint16_t>(signal[static_cast<std::size_t>(r * kRate + k)]);
                out += static_cast<char>(v & 0xFF);
                out += static_cast<char>(v >> 8);
            }
        }
        out += sampleAnnotationRecord(r);
    }
    return out;
}

fs::path writeSampleRecording(const std::optional<fs::path>& temporaryRoot) {
    const fs::path folder =
        (temporaryRoot ? *temporaryRoot : files::privateTempRoot()) / kSampleRecordingFolderName;
    files::createFolderDurably(folder);
    const fs::path file = folder / kSampleRecordingFileName;
    files::writeAtomically(file, makeSampleEDFData());
    return file;
}

}  // namespace nevo
