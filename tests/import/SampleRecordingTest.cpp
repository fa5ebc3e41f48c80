/*
 * Checks the computer-generated sample recording from its random numbers up to the finished EDF
 * file. The first tests pin the generator, the channel profiles and the annotation bytes, and the
 * file tests pin size, header and digest. The remaining tests measure blinks, alpha rhythm and
 * heartbeats in the signals, which all of them read from one shared set built on first use.
 */
#include "import/SampleRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>

#include "base/Files.h"
#include "base/Sha256.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;

constexpr double kRate = 256;

// The signals in microvolts (0.1 µV per digital step), synthesised once for the whole suite.
const std::vector<std::vector<double>>& microvolts() {
    static const std::vector<std::vector<double>> signals = [] {
        std::vector<std::vector<double>> out;
        for (const std::vector<std::int16_t>& s : synthesizeSampleSignals()) {
            std::vector<double> uv(s.size());
            // A digital value of 1234 becomes 123.4 µV, in line with the header's range of -3276.8
            // to 3276.7.
            for (std::size_t i = 0; i < s.size(); ++i) uv[i] = s[i] / 10.0;
            out.push_back(std::move(uv));
        }
        return out;
    }();
    return signals;
}

// The label has to be in the list. For any other the result is the list's size, which is no valid
// index.
std::size_t channel(std::string_view label) {
    const auto& labels = sampleSignalLabels();
    return static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
}

// Reference values computed independently with Python's integer arithmetic from the seed.
TEST(SampleRecordingTest, GeneratorIsSplitMix64FromTheFixedSeed) {
    SampleRandom random;
    EXPECT_EQ(random.next(), 0xF05B648B80A4BAAEULL);
    EXPECT_EQ(random.next(), 0x4F870A7286F0630BULL);
    EXPECT_EQ(random.next(), 0xD79C3E8C5FBD5454ULL);
    EXPECT_EQ(random.next(), 0x305AD2D8206388A9ULL);

    // A new object starts again from the same seed, so its first two values are the first two
    // draws above scaled to the range from 0 to 1.
    SampleRandom again;
    EXPECT_EQ(again.uniform(), 0.938894542749625);
    EXPECT_EQ(again.uniform(), 0.3106543092353049);
    // Box-Muller of the next two draws (0.8422278492650908, 0.1888858583119043).
    SampleRandom normal;
    // Two draws are skipped so that sampleNormal uses the third and fourth.
    normal.next();
    normal.next();
    const double expected =
        std::sqrt(-2 * std::log(0.8422278492650908)) * std::cos(2 * std::numbers::pi * 0.1888858583119043);
    EXPECT_NEAR(sampleNormal(normal), expected, 1e-15);
    EXPECT_NEAR(expected, 0.2195340906,
                1e-10);  // Python: math.sqrt(-2 * math.log(u1)) * math.cos(2 * math.pi * u2)
}

TEST(SampleRecordingTest, ChannelProfiles) {
    EXPECT_EQ(sampleChannelProfile("Fp2"), (SampleChannelProfile{0.08, 1, 0.9, 0.3}));
    EXPECT_EQ(sampleChannelProfile("Fz"), (SampleChannelProfile{0.15, 0.35, 1, 0.1}));
    EXPECT_EQ(sampleChannelProfile("T4"), (SampleChannelProfile{0.25, 0.05, 0.5, 1}));
    EXPECT_EQ(sampleChannelProfile("T6"), (SampleChannelProfile{0.7, 0.02, 0.45, 0.6}));
    EXPECT_EQ(sampleChannelProfile("O1"), (SampleChannelProfile{1, 0.01, 0.4, 0.05}));
    EXPECT_EQ(sampleChannelProfile("fp1"), sampleChannelProfile("O2"));  // labels match exactly
}

TEST(SampleRecordingTest, AnnotationRecords) {
    using namespace std::string_literals;
    // Fills the record with zero bytes to 128, the space of 64 two-byte samples. The expected
    // texts need the s suffix, because a plain C string would end at the first \0 inside them.
    const auto padded = [](std::string s) {
        s.resize(128, '\0');
        return s;
    };
    EXPECT_EQ(sampleAnnotationRecord(0),
              padded("+0\x14\x14\0+0\x14Synthetic demo recording (computer-generated)\x14\0"s));
    // The literal is split before "Eyes" because E is a hexadecimal digit and would otherwise
    // become part of the escape \x14. The same holds for the digits after \x15 below.
    EXPECT_EQ(sampleAnnotationRecord(1), padded("+1\x14\x14\0+1\x14"
                                                "Eyes closed\x14\0"s));
    EXPECT_EQ(sampleAnnotationRecord(2), padded("+2\x14\x14\0"s));
    EXPECT_EQ(sampleAnnotationRecord(180), padded("+180\x14\x14\0+180\x15"
                                                  "60\x14Hyperventilation\x14\0"s));
    EXPECT_EQ(sampleAnnotationRecord(270), padded("+270\x14\x14\0+270\x15"
                                                  "5\x14Muscle artefact\x14\0"s));
    EXPECT_EQ(sampleAnnotationRecord(299), padded("+299\x14\x14\0"s));
}

class SampleRecordingFileTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory root{"sample-test"};
};

// The file, its header as the reader sees it, and a second run. The digest pins the exact
// synthesis (every draw, sum and rounding): any change to the arithmetic changes it.
TEST_F(SampleRecordingFileTest, WritesTheSameFileEveryRun) {
    const fs::path path = writeSampleRecording(root.path());
    EXPECT_EQ(path, root.path() / "SampleRecording" / "EEG-Nevoscan-Sample-Scalp-EEG.edf");
    // The header takes 5632 bytes and the 300 records 10,368 each: 5632 + 3,110,400 = 3,116,032.
    ASSERT_EQ(fs::file_size(path), 3'116'032u);
    const std::string digest = Sha256::fileHex(path);
    EXPECT_EQ(digest, "153cf27519ce660b7f9b9c7190cdf917f6b13735179c77ebca5788cb98f60310");

    const EDFHeader header = EDFParser::parseHeader(path);
    EXPECT_EQ(header.numberOfSignals, 21);
    EXPECT_EQ(header.numberOfDataRecords, 300);
    EXPECT_EQ(header.durationOfDataRecord, 1.0);
    // 256 bytes for the file and 256 for each of the 21 signals.
    EXPECT_EQ(header.headerBytes, 5632);
    // 20 channels of 256 two-byte samples make 10,240 bytes, and the annotations add 128.
    EXPECT_EQ(header.bytesPerDataRecord, 10'368);
    ASSERT_EQ(header.signalChannels().size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const EDFChannel& c = header.channels[i];
        EXPECT_EQ(c.label, sampleSignalLabels()[i]);
        EXPECT_EQ(c.sampleRate, 256.0);
        EXPECT_EQ(c.physicalDimension, "uV");
        EXPECT_EQ(c.physicalMin, -3276.8);
        EXPECT_EQ(c.physicalMax, 3276.7);
    }
    EXPECT_TRUE(header.channels[20].isAnnotationChannel);

    // Rewriting replaces the file with the same bytes and leaves nothing else in the folder.
    EXPECT_EQ(writeSampleRecording(root.path()), path);
    EXPECT_EQ(Sha256::fileHex(path), digest);
    EXPECT_EQ(Sha256::hex(makeSampleEDFData()), digest);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SampleRecordingFileTest, FolderThatCannotBeMadeFails) {
    // The temporary stream closes at the end of this statement, so a plain file already occupies
    // the folder's name when the write is tried.
    std::ofstream(root.path() / "SampleRecording") << "a file, not a folder";
    EXPECT_THROW(writeSampleRecording(root.path()), files::FileError);
}

// Blink pulses of about 120 µV on Fp1 and Fp2: the first peaks 0.1 s after 61 s, the next come
// 3.2 to 4.6 s apart, the last before 119 s, and nothing like them before the hyperventilation.
TEST(SampleRecordingTest, BlinksOnlyWhileTheEyesAreOpen) {
    for (const char* label : {"Fp1", "Fp2"}) {
        const std::vector<double>& s = microvolts()[channel(label)];
        std::vector<double> peaks;
        for (std::size_t i = 0; i < 180 * 256; ++i) {
            if (s[i] < 70) continue;
            std::size_t best = i;
            // From the first sample at 70 µV or more the highest point within 154 samples, about
            // 0.6 s, is taken as the peak. The search then skips that window, so one blink is not
            // counted twice; the next is at least 3.2 s away.
            for (std::size_t k = i; k < i + 154; ++k)
                if (s[k] > s[best]) best = k;
            peaks.push_back(static_cast<double>(best) / kRate);
            EXPECT_GT(s[best], 100) << label << " at " << peaks.back();
            EXPECT_LT(s[best], 150) << label << " at " << peaks.back();
            i += 154;
        }
        // Even at the longest spacing of 4.6 s, 12 steps from 61 s reach 116.2 s, so at least 13
        // blinks fit before 119 s.
        ASSERT_GE(peaks.size(), 13u) << label;
        EXPECT_NEAR(peaks.front(), 61.1, 0.03) << label;
        EXPECT_LT(peaks.back(), 119.1) << label;
        for (std::size_t k = 1; k < peaks.size(); ++k) {
            EXPECT_GE(peaks[k] - peaks[k - 1], 3.2 - 0.03) << label << " blink " << k;
            EXPECT_LE(peaks[k] - peaks[k - 1], 4.6 + 0.03) << label << " blink " << k;
        }
    }
}

// Amplitude of the 8-12 Hz band over a window (root of the summed DFT power at 1/T spacing).
double alphaAmplitude(const std::vector<double>& s, double from, double to) {
    const auto first = static_cast<std::size_t>(from * kRate);
    const auto n = static_cast<std::size_t>((to - from) * kRate);
    double power = 0;
    // A window of 40 s gives steps of 0.025 Hz. The sum is not divided by the sample count, so
    // results can be compared only between windows of equal length.
    for (double f = 8; f <= 12; f += 1 / (to - from)) {
        std::complex<double> sum = 0;
        const double w = 2 * std::numbers::pi * f / kRate;
        for (std::size_t i = 0; i < n; ++i)
            sum += s[first + i] * std::polar(1.0, -w * static_cast<double>(i));
        power += std::norm(sum);
    }
    return std::sqrt(power);
}

TEST(SampleRecordingTest, AlphaDropsWithEyesOpen) {
    for (const char* label : {"O1", "O2"}) {
        const std::vector<double>& s = microvolts()[channel(label)];
        // All three windows last 40 s. The middle one lies within the span of the blinks, the
        // other two outside it.
        const double closed = alphaAmplitude(s, 10, 50);
        const double open = alphaAmplitude(s, 70, 110);
        const double closedAgain = alphaAmplitude(s, 130, 170);
        EXPECT_NEAR(open / closed, 0.15, 0.03) << label;
        EXPECT_NEAR(closedAgain / closed, 1.0, 0.1) << label;
    }
}

TEST(SampleRecordingTest, EcgBeatsRoughlyEveryPointEightThreeSeconds) {
    const std::vector<double>& s = microvolts()[channel("ECG")];
    std::vector<double> peaks;
    // A peak is above 120 µV, not below its left neighbour and above its right one, so two equal
    // samples at the top count once. The loop leaves out both ends because each test reads both
    // neighbours.
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] > 120 && s[i] >= s[i - 1] && s[i] > s[i + 1])
            peaks.push_back(static_cast<double>(i) / kRate);
    ASSERT_FALSE(peaks.empty());
    EXPECT_NEAR(peaks.front(), 0.4, 0.005);
    for (std::size_t k = 1; k < peaks.size(); ++k) {
        EXPECT_GE(peaks[k] - peaks[k - 1], 0.79) << "beat " << k;
        EXPECT_LE(peaks[k] - peaks[k - 1], 0.87) << "beat " << k;
    }
    // The mean interval is held to 5 ms, much tighter than the 0.79 to 0.87 s allowed for a single
    // beat.
    EXPECT_NEAR((peaks.back() - peaks.front()) / static_cast<double>(peaks.size() - 1), 0.83, 0.005);
}

}  // namespace
}  // namespace nevo
