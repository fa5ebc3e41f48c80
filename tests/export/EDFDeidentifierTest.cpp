/*
 * Checks the in-place removal of identifying text from EDF and BDF files: the fixed header fields,
 * channel labels, per-signal texts and annotations. Annotation records are first tested as plain
 * byte strings, then whole files are built, patched at known header offsets, de-identified and
 * compared with their earlier bytes. Two rules run through the tests: the file and each annotation
 * block keep their length, and every record keeps its onset, so a header parsed beforehand still
 * fits the file afterwards. The two policies differ in whether unsuspicious annotation texts stay
 * or all of them go.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/Files.h"
#include "export/EDFDeidentifier.h"
#include "export/EDFWriteFormat.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"
#include "support/SharedData.h"

namespace nevo {
namespace {

using D = EDFDeidentifier;
using testing::EdfTestFile;
using testing::EdfTestSignal;

std::string readAll(const std::filesystem::path& p) {
    return files::readWholeFile(p).value_or("");
}

// Opening for both reading and writing keeps the existing content; output alone would empty the
// file first. The bytes replace what is there, so the length stays the same as long as they end
// within the file.
void patch(const std::filesystem::path& p, std::size_t at, const std::string& bytes) {
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Also cuts a text that is longer than n. The zero fill is for annotation blocks; header fields
// pass a space.
std::string padded(std::string s, std::size_t n, char fill = '\0') {
    s.resize(n, fill);
    return s;
}

// The length of 5 keeps the closing zero byte, which a plain literal would lose.
const std::string kTimekeeping0("+0\x14\x14\0", 5);

// One TAL: onset, then each text followed by 0x14, then 0x00.
std::string T(const std::string& onset, const std::vector<std::string>& texts) {
    // T("+0.5", {"bed"}) gives "+0.5", 0x14, "bed", 0x14, 0x00. An empty first text gives the two
    // 0x14 in a row that mark a time-keeping TAL.
    std::string out = onset + "\x14";
    for (const auto& t : texts) out += t + "\x14";
    return out + std::string(1, '\0');
}

TEST(EDFDeidentifier, AnnotationRecords) {
    const std::string ann = T("+0.5", {"Ward 5 bed 3"});
    const std::string fine = T("+0.7", {"Eyes closed"});
    const std::string room = padded(kTimekeeping0 + ann + fine, 64);
    // The second argument is the policy: false replaces only texts that look identifying, true
    // drops all of them. The ward text is replaced here and "Eyes closed" stays, moved up or down
    // behind it as the lengths require.
    const auto r = D::redactAnnotationRecord(room, false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bytes, padded(kTimekeeping0 + T("+0.5", {"[redacted]"}) + fine, 64));
    EXPECT_EQ(r->redacted, 1);
    EXPECT_EQ(r->removed, 0);
    // No room for "[redacted]": "X".
    const std::string tight = kTimekeeping0 + T("+0.5", {"bed"});
    const auto x = D::redactAnnotationRecord(tight, false);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->bytes, padded(kTimekeeping0 + T("+0.5", {"X"}), tight.size()));
    EXPECT_EQ(x->redacted, 1);

    // removeAll keeps only the time-keeping TAL; texts of the time-keeping TAL go too.
    const auto all = D::redactAnnotationRecord(padded(kTimekeeping0 + fine, 40), true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->bytes, padded(kTimekeeping0, 40));
    EXPECT_EQ(all->removed, 1);
    // "Start" sits inside the time-keeping TAL itself, so the text has to go while the onset in
    // front of it stays.
    const auto tk = D::redactAnnotationRecord(padded(T("+0", {"", "Start"}), 20), true);
    ASSERT_TRUE(tk);
    EXPECT_EQ(tk->bytes, padded(kTimekeeping0, 20));

    // Nothing to change: none.
    EXPECT_FALSE(D::redactAnnotationRecord(std::string(30, '\0'), true));
    EXPECT_FALSE(D::redactAnnotationRecord(padded(kTimekeeping0 + fine, 40), false));
    EXPECT_FALSE(D::redactAnnotationRecord(padded(kTimekeeping0, 40), true));
    // A Latin-1 text that is no valid UTF-8 is still checked.
    const auto latin =
        D::redactAnnotationRecord(padded(kTimekeeping0 + T("+1", {"M\xFCller, Patient"}), 60), false);
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin->redacted, 1);

    // Blanks and line breaks around and between the words must not hide a match, while a text of
    // nothing but whitespace is no match.
    EXPECT_TRUE(D::textLooksIdentifying("  ward\n 7 "));
    EXPECT_FALSE(D::textLooksIdentifying(" \n "));
    EXPECT_FALSE(D::textLooksIdentifying("HP:0.1Hz LP:70Hz"));
}

// A data channel takes 4 * 2 = 8 bytes of a record and an annotation channel 80. The comparison of
// data samples further down relies on the 8.
EdfTestSignal channel(const std::string& label, bool annotation = false) {
    EdfTestSignal c;
    c.label = label;
    c.samplesPerRecord = annotation ? 40 : 4;
    c.annotation = annotation;
    c.digital = [](std::int64_t i) { return i * 3 - 100; };
    return c;
}

TEST(EDFDeidentifier, RewritesHeaderLabelsAndAnnotationsInPlace) {
    files::ScopedTempDirectory dir("deid");
    EdfTestFile f;
    f.reserved = "EDF+C";
    f.records = 3;
    // One ordinary label, one that looks like a date and one that is only digits; the last two
    // must be replaced.
    f.channels = {channel("EEG Fp1"), channel("12/05/1980"), channel("123456"),
                  channel("EDF Annotations", true), channel("EDF Annotations", true)};
    // One identifying text, one harmless text and one record with no text at all. The second
    // annotation channel adds an identifying text in record 0, so both channels have to be
    // searched.
    f.channels[3].rawRecord = [](std::int64_t r) {
        std::string out = "+" + std::to_string(r) + std::string("\x14\x14\0", 3);
        if (r == 1) out += T("+1.5", {"John Smith 5-Mar-1980"});
        if (r == 2) out += T("+2.5", {"Eyes open"});
        return out;
    };
    f.channels[4].rawRecord = [](std::int64_t r) { return r == 0 ? T("+0.1", {"DOB 1980"}) : std::string(); };
    const auto path = dir.path() / "id.edf";
    f.write(path);
    const std::int64_t ns = 5;
    // The main header holds the patient field at 8, the recording field at 88, and date and time
    // at 168. Signal headers are grouped by field, not by signal: all labels, then all transducer
    // texts from 16 * ns, prefiltering from 136 * ns. The transducer text of signal 1 is therefore
    // at 256 + 80 + 80 = 416.
    patch(path, 8, padded("John Smith 1980-03-05", 80, ' '));
    patch(path, 168, "05.03.2412.34.56");
    patch(path, 256 + 16 * ns + 80 * 1, padded("AgCl patient electrode", 80, ' '));
    patch(path, 256 + 136 * ns + 80 * 0, padded("HP:0.1Hz LP:70Hz", 80, ' '));
    patch(path, 256 + 136 * ns + 80 * 2, padded("Ward 3 PATIENT", 80, ' '));
    const std::string before = readAll(path);
    const EDFHeader h = EDFParser::parseHeader(path);

    const auto counts = D{D::AnnotationTextPolicy::redactFlagged}.deidentify(path);
    // Two labels, two signal texts (the transducer of channel 2 and the prefiltering of channel 3)
    // and two annotation texts. Nothing is removed outright under this policy.
    EXPECT_EQ(counts, (D::Result{2, 2, 2, 0}));
    const std::string after = readAll(path);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 8), before.substr(0, 8));
    EXPECT_EQ(after.substr(8, 80), padded("X X X X", 80, ' '));
    EXPECT_EQ(after.substr(88, 80), padded("Startdate X X X X", 80, ' '));
    // Eight characters of date and eight of time with no gap between them: 1 January 1985,
    // midnight.
    EXPECT_EQ(after.substr(168, 16), "01.01.8500.00.00");
    // Header size, reserved field, record count, record duration and signal count. A change here
    // would alter how the rest of the file is read.
    EXPECT_EQ(after.substr(184, 72), before.substr(184, 72));
    // Replacement names count from 1, so the label at index 1 becomes "Channel 2".
    EXPECT_EQ(after.substr(256, 16 * ns),
              padded("EEG Fp1", 16, ' ') + padded("Channel 2", 16, ' ') + padded("Channel 3", 16, ' ') +
                  padded("EDF Annotations", 16, ' ') + padded("EDF Annotations", 16, ' '));
    // A flagged signal text is blanked as a whole, not only the suspicious word; the plain filter
    // text of signal 0 stays.
    EXPECT_EQ(after.substr(256 + 16 * ns + 80, 80), std::string(80, ' '));
    EXPECT_EQ(after.substr(256 + 136 * ns, 80), padded("HP:0.1Hz LP:70Hz", 80, ' '));
    EXPECT_EQ(after.substr(256 + 136 * ns + 160, 80), std::string(80, ' '));
    // Physical, digital and samples fields and every data sample stay as they were.
    EXPECT_EQ(after.substr(256 + 104 * ns, 32 * ns), before.substr(256 + 104 * ns, 32 * ns));
    EXPECT_EQ(after.substr(256 + 216 * ns, 40 * ns), before.substr(256 + 216 * ns, 40 * ns));
    // The three data channels come first in a record, 3 * 4 samples * 2 bytes = 24 bytes; only the
    // annotation blocks after them may differ.
    for (std::int64_t r = 0; r < 3; ++r)
        EXPECT_EQ(after.substr(static_cast<std::size_t>(h.headerBytes + r * h.bytesPerDataRecord), 24),
                  before.substr(static_cast<std::size_t>(h.headerBytes + r * h.bytesPerDataRecord), 24));
    EXPECT_EQ(after.find("John"), std::string::npos);
    EXPECT_EQ(after.find("DOB"), std::string::npos);
    EXPECT_NE(after.find("Eyes open"), std::string::npos);
    EXPECT_NE(after.find(std::string("+1.5\x14[redacted]\x14")), std::string::npos);
    EXPECT_EQ(EDFParser::parseHeader(path).recordOnsetsSeconds, h.recordOnsetsSeconds);

    // A second run changes nothing but finds nothing either; removeAll then drops the rest.
    EXPECT_EQ(D{}.deidentify(path, h), (D::Result{0, 0, 0, 0}));
    EXPECT_EQ(readAll(path), after);
    // The three are the two "[redacted]" texts and "Eyes open".
    EXPECT_EQ(D{D::AnnotationTextPolicy::removeAll}.deidentify(path, h), (D::Result{0, 0, 0, 3}));
    const std::string bare = readAll(path);
    EXPECT_EQ(bare.find("Eyes"), std::string::npos);
    EXPECT_EQ(bare.find("[redacted]"), std::string::npos);
    EXPECT_EQ(EDFParser::parseHeader(path).recordOnsetsSeconds, h.recordOnsetsSeconds);
}

// The header reader takes a record's onset as the text before the first 0x14, whatever follows it.
// Every file it reads must read the same after de-identifying with either policy: the first TAL
// keeps its onset and, with no text left, becomes the bare time-keeping TAL; pieces that are no
// TAL go when they look identifying (always with removeAll); the record never grows.
TEST(EDFDeidentifier, KeepsEveryRecordOnsetWhateverTheFirstTALCarries) {
    using namespace std::string_literals;
    // Each case gives the block before, then the bytes expected from each policy. The block length
    // must be even, since it is turned into 16-bit samples below.
    struct Case {
        const char* name;
        std::string block;  // record 1's annotation block, as long as the block
        std::string redacted, removed;
    };
    const std::string bare = "+1\x14\x14\0"s;
    // The s suffix keeps the zero bytes inside the literals. In "no room for the time-keeping
    // form" the block has 4 bytes and the full form needs 5, so the closing zero is left out:
    // "+1", 0x14, 0x14 still gives the reader its onset. "J" alone isn't flagged, so redacting
    // leaves that block as it is.
    const Case cases[] = {
        {"text in the first TAL", padded("+1\x14.\x14\0"s, 20), padded("+1\x14.\x14\0"s, 20),
         padded(bare, 20)},
        {"a name in the first TAL", padded("+1\x14Patient John\x14\0"s, 20),
         padded("+1\x14[redacted]\x14\0"s, 20), padded(bare, 20)},
        {"no room for the closing bytes", "+1\x14Patient", padded("+1\x14X\x14\0"s, 10), padded(bare, 10)},
        {"no room for the time-keeping form", "+1\x14J", "+1\x14J", "+1\x14\x14"},
        {"identifying piece without 0x14", padded(bare + "Patient John\0"s, 20), padded(bare, 20),
         padded(bare, 20)},
        {"piece without an onset",
         padded(bare + "John Smith 01.02.1980\x14"
                       "Eyes\x14\0"s,
                40),
         padded(bare, 40), padded(bare, 40)},
        {"plain piece without 0x14", padded(bare + "x\0"s, 10), padded(bare + "x\0"s, 10), padded(bare, 10)},
    };
    files::ScopedTempDirectory dir("deid");
    for (const Case& c : cases) {
        for (const auto policy :
             {D::AnnotationTextPolicy::redactFlagged, D::AnnotationTextPolicy::removeAll}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::string(toRaw(policy)));
            EdfTestFile f;
            f.reserved = "EDF+D";
            f.records = 2;
            f.channels = {channel("EEG Fp1"), channel("EDF Annotations", true)};
            // Makes the annotation block exactly as long as the case's text, so the cases without
            // spare room really have none.
            f.channels[1].samplesPerRecord = static_cast<std::int64_t>(c.block.size() / 2);
            f.channels[1].rawRecord = [&](std::int64_t r) { return r == 0 ? "+0\x14\x14"s : c.block; };
            const auto path = dir.path() / "first.edf";
            f.write(path);
            const EDFHeader h = EDFParser::parseHeader(path);
            // Makes sure the reader takes onset 1 from the odd block to begin with; otherwise
            // equal onsets afterwards would prove nothing.
            ASSERT_EQ(h.recordOnsetsSeconds, (std::vector<double>{0, 1}));
            const std::string before = readAll(path);

            D{policy}.deidentify(path, h);
            const std::string after = readAll(path);
            ASSERT_EQ(after.size(), before.size());
            // Start of the annotation block of record 1: past the header, the whole of record 0
            // and the data samples of record 1.
            const auto blockAt =
                static_cast<std::size_t>(h.headerBytes + h.bytesPerDataRecord + h.channelRecordOffsets[1]);
            EXPECT_EQ(after.substr(blockAt, c.block.size()),
                      policy == D::AnnotationTextPolicy::removeAll ? c.removed : c.redacted);
            // Everything between the header and that block, which is record 0 and the samples of
            // record 1, must be untouched.
            EXPECT_EQ(after.substr(0, blockAt).substr(static_cast<std::size_t>(h.headerBytes)),
                      before.substr(0, blockAt).substr(static_cast<std::size_t>(h.headerBytes)));
            EXPECT_EQ(EDFParser::parseHeader(path).recordOnsetsSeconds, h.recordOnsetsSeconds);
        }
    }
}

TEST(EDFDeidentifier, CutHeaderFailsAfterTheAnonymousFields) {
    files::ScopedTempDirectory dir("deid");
    EdfTestFile f;
    f.channels = {channel("A"), channel("B")};
    const auto path = dir.path() / "cut.edf";
    // Two signals need a header of 768 bytes. Cut at 556, the file ends 28 bytes into the first
    // prefiltering text, after the complete identification fields.
    const std::string full = f.bytes();
    { std::ofstream(path, std::ios::binary) << full.substr(0, 256 + 300); }
    patch(path, 8, padded("Jane Doe", 80, ' '));
    try {
        // The header comes from the builder, since the cut file can't be parsed. The call must
        // throw, yet the patient field is already replaced by then: the main header is written
        // before the signal headers are read.
        D{}.deidentify(path, f.header());
        FAIL();
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::corruptHeader);
    }
    EXPECT_EQ(readAll(path).substr(8, 7), "X X X X");
    // 256 + 300: a failed run must not lengthen the file either.
    EXPECT_EQ(std::filesystem::file_size(path), 556u);
    EXPECT_THROW(D{}.deidentify(path), ImportError);  // the parser refuses it too
}

TEST(EDFDeidentifier, ExternalRecordings) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    files::ScopedTempDirectory dir("deid");
    for (const char* name : {"test_utf8.edf", "test_generator.edf", "Newtest17-256.bdf"}) {
        SCOPED_TRACE(name);
        const auto source = testing::externalDir() / name;
        const std::string original = readAll(source);
        const auto copy = dir.path() / name;
        // The work is done on a copy, and the source is compared with its first reading
        // afterwards.
        files::writeAtomically(copy, original);
        const EDFHeader h = EDFParser::parseHeader(copy);
        D{D::AnnotationTextPolicy::removeAll}.deidentify(copy, h);
        const std::string after = readAll(copy);
        EXPECT_EQ(readAll(source), original);
        // Stops here if the length changed, because the offsets used below come from the header
        // parsed before.
        ASSERT_EQ(after.size(), original.size());
        EXPECT_EQ(after.substr(8, 176),
                  padded("X X X X", 80, ' ') + padded("Startdate X X X X", 80, ' ') + "01.01.8500.00.00");
        // Every annotation record holds only time-keeping TALs, with the original onsets.
        for (const auto& ch : h.channels) {
            if (!ch.isAnnotationChannel) continue;
            for (std::int64_t r = 0; r < h.numberOfDataRecords; ++r) {
                const std::string block = after.substr(
                    static_cast<std::size_t>(h.headerBytes + r * h.bytesPerDataRecord +
                                             h.channelRecordOffsets[static_cast<std::size_t>(ch.index)]),
                    static_cast<std::size_t>(ch.samplesPerDataRecord * h.bytesPerSample));
                // The first zero byte ends the first TAL. Only zeros may follow it, and the two
                // bytes before it must both be 0x14, so the block holds an onset and no text.
                const std::size_t end = block.find('\0');
                ASSERT_NE(end, std::string::npos);
                EXPECT_EQ(block.substr(end).find_first_not_of('\0'), std::string::npos) << r;
                EXPECT_EQ(block.substr(end - 2, 2), "\x14\x14") << r;
            }
        }
        EXPECT_EQ(EDFParser::parseHeader(copy).recordOnsetsSeconds, h.recordOnsetsSeconds);
        // Everything outside the identification fields and annotation records is unchanged.
        EXPECT_EQ(after.substr(184, 72), original.substr(184, 72));
    }
}

}  // namespace
}  // namespace nevo
