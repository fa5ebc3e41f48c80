/*
 * Checks that a single const SignalDataReader can be shared by threads. Each test writes a
 * generated EDF file, reads a set of windows one after another to get the expected traces, then
 * reads the same windows in parallel through the same reader and compares after the join.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/Files.h"
#include "support/EdfTestFile.h"
#include "signal/SignalDataReader.h"

namespace nevo {
namespace {

// One reader serves reads from several threads at once; each gets what a lone read gives.
TEST(SignalReaderConcurrency, ParallelReadsOfOneReader) {
    files::ScopedTempDirectory dir("reader-tsan");
    testing::EdfTestFile f;
    f.records = 40;
    for (int c = 0; c < 8; ++c) {
        testing::EdfTestSignal ch;
        ch.label = "E" + std::to_string(c);
        ch.samplesPerRecord = 256;
        // Values run from -30000 to 29999, inside 16 bits, and climb by c + 5 per sample, so
        // samples taken from a wrong channel or position show up in the comparison.
        ch.digital = [c](std::int64_t i) { return (i * (c + 5)) % 60000 - 30000; };
        f.channels.push_back(ch);
    }
    const auto path = dir.path() / "rec.edf";
    f.write(path);
    const SignalDataReader reader(path, f.header());
    const std::vector<std::int64_t> channels{0, 1, 2, 3, 4, 5, 6, 7};
    std::vector<std::vector<SignalTrace>> expected;
    for (int w = 0; w < 8; ++w) expected.push_back(reader.read(channels, w * 5.0, 5.0));

    // Sized before the threads start, so each thread writes its own element and the vector never
    // moves under them.
    std::vector<std::vector<SignalTrace>> got(8);
    std::vector<std::thread> threads;
    for (int w = 0; w < 8; ++w)
        threads.emplace_back([&, w] {
            for (int repeat = 0; repeat < 3; ++repeat) got[w] = reader.read(channels, w * 5.0, 5.0);
        });
    for (auto& t : threads) t.join();
    for (int w = 0; w < 8; ++w) EXPECT_EQ(got[w], expected[w]) << w;
}

// Reads large enough to be shared out among the frame pool's threads (chunk pieces read by some
// threads, channel groups decoded by others), from several callers at once.
TEST(SignalReaderConcurrency, LargeReadsFromSeveralCallers) {
    files::ScopedTempDirectory dir("reader-tsan-large");
    testing::EdfTestFile f;
    f.records = 24;
    for (int c = 0; c < 16; ++c) {
        testing::EdfTestSignal ch;
        ch.label = "E" + std::to_string(c);
        // Channels differ in length per record, from 1024 to 1984 samples, so each one has its own
        // size and offset in a record.
        ch.samplesPerRecord = 1024 + 64 * c;
        ch.digital = [c](std::int64_t i) { return (i * (c + 3)) % 65536 - 32768; };
        f.channels.push_back(ch);
    }
    const auto path = dir.path() / "large.edf";
    f.write(path);
    const SignalDataReader reader(path, f.header());
    std::vector<std::int64_t> channels;
    for (int c = 0; c < 16; ++c) channels.push_back(c);
    // Guards the size the test depends on: the 16 channels make 24064 samples a record, at 2 bytes
    // each 48128 bytes, and 8 records come to 385024, above 262144. Fewer channels or samples
    // could leave the reads too small.
    ASSERT_GT(f.header().bytesPerDataRecord * 8, 256 << 10);
    std::vector<std::vector<SignalTrace>> expected;
    // Windows of 8 s start 4 s apart, so neighbouring callers read overlapping parts of the file
    // at the same time.
    for (int w = 0; w < 4; ++w) expected.push_back(reader.read(channels, w * 4.0, 8.0));

    std::vector<std::vector<SignalTrace>> got(4);
    std::vector<std::thread> threads;
    for (int w = 0; w < 4; ++w)
        threads.emplace_back([&, w] {
            for (int repeat = 0; repeat < 2; ++repeat) got[w] = reader.read(channels, w * 4.0, 8.0);
        });
    for (auto& t : threads) t.join();
    for (int w = 0; w < 4; ++w) EXPECT_EQ(got[w], expected[w]) << w;
}

}  // namespace
}  // namespace nevo
