/*
 * Builds small EDF and BDF files in memory, writes them to a temporary directory and checks what
 * EDFParser::parseHeader returns or throws. A test starts from a valid file, plain or with an
 * annotation signal, and changes only what it is about. The members under "texts" replace the raw
 * text of a header field, while counts such as recordsWritten shape the data, so header and data
 * can be made to disagree. The last tests skip the disk and check the grouping of record onsets
 * and the header value types directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>

#include "base/Cancellation.h"
#include "base/Files.h"
#include "model/edf/EDFHeader.h"
#include "signal/EDFParser.h"
#include "support/EdfTestFile.h"

namespace nevo {
namespace {

using testing::annotationSignal;
using testing::EdfTestFile;
using testing::EdfTestSignal;
using Code = ImportError::Code;

// The header reader's usual signal and file: two records of one second, one 4-sample signal.
EdfTestSignal eegSignal() {
    EdfTestSignal g;
    // The "EEG " prefix is there to be removed: the reader reports this label as "Fp1".
    g.label = "EEG Fp1";
    g.transducer = "AgAgCl";
    g.physicalMin = -3200;
    g.physicalMax = 3200;
    g.prefiltering = "HP:0.1Hz LP:70Hz";
    return g;
}

EdfTestFile edfFile() {
    EdfTestFile s;
    s.startDate = "01.02.03";
    s.startTime = "04.05.06";
    s.records = 2;
    s.channels = {eegSignal()};
    return s;
}

// GoogleTest creates a new fixture object for each test, so directory and counter start afresh.
// The counter gives every file within a test its own name, which lets one test parse many files.
class EDFParserTest : public ::testing::Test {
protected:
    files::ScopedTempDirectory dir{"edfparser"};
    int counter = 0;

    // Lets errors through, so an unexpected rejection fails the test and EXPECT_THROW can see the
    // exception. Use errorOf where the error code is what matters.
    EDFHeader parse(const EdfTestFile& file, const CancellationToken& cancel = {}) {
        return EDFParser::parseHeader(write(file.bytes()), cancel);
    }
    std::filesystem::path write(const std::string& bytes) {
        const auto path = dir.path() / ("f" + std::to_string(counter++) + ".edf");
        // The stream is a temporary that closes at the end of this statement, so all bytes are
        // flushed before the parser opens the path. Binary mode keeps the bytes untranslated.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Returns no value when the file is accepted. Only ImportError is caught; another exception,
    // such as a file system error, leaves this function and fails the test. Each rejection also
    // has its message checked against the sentence for its code.
    std::optional<Code> errorOf(const std::string& bytes) {
        try {
            EDFParser::parseHeader(write(bytes));
        } catch (const ImportError& e) {
            EXPECT_EQ(e.what(), ImportError::sentence(e.code()));
            return e.code();
        }
        return std::nullopt;
    }
};

// Adds the annotation signal as channel 1 and takes the record count from the number of onsets, so
// an empty list makes a file without records. Records last one second, which makes "+0", "+1",
// "+2" gapless. The bdf flag is not touched: a "BDF+D" file built here differs only in its
// reserved text.
EdfTestFile plus(const std::string& reserved, std::vector<std::string> onsets) {
    EdfTestFile s = edfFile();
    s.reserved = reserved;
    s.records = static_cast<std::int64_t>(onsets.size());
    s.channels.push_back(annotationSignal(30, false, std::move(onsets)));
    return s;
}

// Every rejection, in the order the reader checks: each case breaks one thing, and the
// combined cases show which check comes first.
TEST_F(EDFParserTest, RejectsEachBrokenHeaderWithItsErrorInValidationOrder) {
    // Each case starts from a new valid file, so a change cannot leak into the next case.
    const auto with = [](std::function<void(EdfTestFile&)> change) {
        EdfTestFile s = edfFile();
        change(s);
        return s.bytes();
    };
    const auto withSignal = [&](std::function<void(EdfTestSignal&)> change) {
        return with([&](EdfTestFile& s) { change(s.channels[0]); });
    };
    struct Case {
        const char* name;
        std::string bytes;
        Code expected;
    };
    const std::vector<Case> cases = {
        {"200-byte file", std::string(200, ' '), Code::corruptHeader},
        {"version 1", with([](EdfTestFile& s) { s.texts.version = "1"; }).substr(0, 256),
         Code::unsupportedFile},
        {"version before fields", with([](EdfTestFile& s) {
             // Two faults at once: the unreadable header size alone would be invalidHeader, so
             // unsupportedFile shows that the version is checked first.
             s.texts.version = "BIOSEMI";
             s.texts.headerBytes = "abc";
         }),
         Code::unsupportedFile},
        {"header bytes not a number", with([](EdfTestFile& s) { s.texts.headerBytes = "abc"; }),
         Code::invalidHeader},
        {"record count 1.5", with([](EdfTestFile& s) { s.texts.numberOfDataRecords = "1.5"; }),
         Code::invalidHeader},
        {"record count with two signs", with([](EdfTestFile& s) { s.texts.numberOfDataRecords = "+-2"; }),
         Code::invalidHeader},
        {"duration abc", with([](EdfTestFile& s) { s.texts.duration = "abc"; }), Code::invalidHeader},
        {"duration empty", with([](EdfTestFile& s) { s.texts.duration = ""; }), Code::invalidHeader},
        {"signal count empty", with([](EdfTestFile& s) { s.texts.numberOfSignals = ""; }),
         Code::invalidHeader},
        {"zero signals", with([](EdfTestFile& s) { s.texts.numberOfSignals = "0"; }), Code::invalidHeader},
        {"header bytes 255", with([](EdfTestFile& s) { s.texts.headerBytes = "255"; }), Code::invalidHeader},
        {"duration 0", with([](EdfTestFile& s) { s.texts.duration = "0"; }), Code::invalidHeader},
        {"duration inf", with([](EdfTestFile& s) { s.texts.duration = "inf"; }), Code::invalidHeader},
        // Each record lasts a finite time, but the recording would not: 2 x 9e307 s.
        {"records beyond the double range", with([](EdfTestFile& s) { s.texts.duration = "9e307"; }),
         Code::invalidHeader},
        {"beyond the double range before corrupt", with([](EdfTestFile& s) {
             // 2 * 9e307 = 1.8e308 exceeds the largest double, about 1.798e308. The missing record
             // alone would be corruptHeader, so the total duration must be checked before the file
             // size.
             s.texts.duration = "9e307";
             s.recordsWritten = 1;
         }),
         Code::invalidHeader},
        {"invalid before corrupt", with([](EdfTestFile& s) {
             // One signal needs a header of 256 * 2 = 512 bytes. A wrong size is corruptHeader, as
             // the next case shows, but the negative duration is found first.
             s.texts.headerBytes = "300";
             s.texts.duration = "-1";
         }),
         Code::invalidHeader},
        {"header bytes 256 with 1 signal", with([](EdfTestFile& s) { s.texts.headerBytes = "256"; }),
         Code::corruptHeader},
        {"signal part cut short", with([](EdfTestFile& s) { s.truncateTo = 400; }), Code::corruptHeader},
        {"huge crafted signal part", with([](EdfTestFile& s) {
             // 9999 signals would need 256 * 10000 = 2560000 header bytes, far more than the file
             // holds. The reader must answer with its own error here, not with a failed read or
             // allocation.
             s.texts.numberOfSignals = "9999";
             s.texts.headerBytes = "99999999";
         }),
         Code::corruptHeader},
        {"physical minimum x", withSignal([](EdfTestSignal& g) { g.texts.physicalMin = "x"; }),
         Code::invalidHeader},
        {"physical maximum with trailing text",
         withSignal([](EdfTestSignal& g) { g.texts.physicalMax = "3200uV"; }), Code::invalidHeader},
        {"physical maximum nan", withSignal([](EdfTestSignal& g) { g.texts.physicalMax = "nan"; }),
         Code::invalidHeader},
        {"digital minimum 1.5", withSignal([](EdfTestSignal& g) { g.texts.digitalMin = "1.5"; }),
         Code::invalidHeader},
        {"physical minimum beyond the double range", with([](EdfTestFile& s) {
             // The digital maximum is valid, which leaves the physical minimum as the only cause:
             // 1e999 does not fit into a double.
             s.channels[0].texts.digitalMax = "32767";
             s.channels[0].texts.physicalMin = "1e999";
         }),
         Code::invalidHeader},
        {"samples empty", withSignal([](EdfTestSignal& g) { g.texts.samples = ""; }), Code::invalidHeader},
        {"samples not a number", withSignal([](EdfTestSignal& g) { g.texts.samples = "four"; }),
         Code::invalidHeader},
        {"samples zero", withSignal([](EdfTestSignal& g) { g.texts.samples = "0"; }), Code::invalidHeader},
        {"negative count with a remainder", with([](EdfTestFile& s) {
             // A count of -1 is worked out from the file size. Records are 4 * 2 = 8 bytes, so 16
             // + 3 bytes do not divide evenly and the file is refused. With a stated count, extra
             // bytes are accepted.
             s.texts.numberOfDataRecords = "-1";
             s.extraBytes = 3;
         }),
         Code::corruptHeader},
        {"data shorter than the records", with([](EdfTestFile& s) { s.recordsWritten = 1; }),
         Code::corruptHeader},
        {"huge record count", with([](EdfTestFile& s) { s.texts.numberOfDataRecords = "99999999"; }),
         Code::corruptHeader},
        {"corrupt before timekeeping", with([](EdfTestFile& s) {
             // EDF+D without an annotation signal is a time-keeping error by itself; the missing
             // record is reported instead because sizes are checked before any onset is read.
             s.reserved = "EDF+D";
             s.recordsWritten = 1;
         }),
         Code::corruptHeader},
        {"EDF+C onsets 0, 1, 2.5", plus("EDF+C", {"+0", "+1", "+2.5"}).bytes(), Code::invalidEDFTimekeeping},
        {"EDF+D without annotation signal", with([](EdfTestFile& s) { s.reserved = "EDF+D"; }),
         Code::invalidEDFTimekeeping},
        {"EDF+D onset nan", plus("EDF+D", {"+0", "nan"}).bytes(), Code::invalidEDFTimekeeping},
        {"EDF+D onset empty", plus("EDF+D", {"+0", ""}).bytes(), Code::invalidEDFTimekeeping},
        {"EDF+D block without 0x14",
         [] {
             EdfTestFile s = plus("EDF+D", {"+0", "+1"});
             s.channels[1] = annotationSignal(1);  // two bytes: "+0" with no room for 0x14
             return s.bytes();
         }(),
         Code::invalidEDFTimekeeping},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failure, and the trace adds the case
    // name to the message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.bytes), c.expected);
    }
}

// Compares the full wording, so a changed sentence must be changed here too. EXPECT_STREQ compares
// the characters; what() returns a pointer, and comparing pointers would say nothing about the
// text.
TEST_F(EDFParserTest, ImportErrorSentencesAreTheUsersText) {
    EXPECT_STREQ(
        ImportError(Code::corruptHeader).what(),
        "The EDF / BDF header appears incomplete or corrupted. The app cannot safely parse this file.");
    EXPECT_STREQ(
        ImportError(Code::unsupportedFile).what(),
        "This file could not be opened as EDF / EDF+, BDF / BDF+ or CSV. Please check the file format.");
    EXPECT_STREQ(ImportError(Code::invalidHeader).what(), "The EDF / BDF header could not be parsed.");
    EXPECT_STREQ(ImportError(Code::signalReadFailed).what(),
                 "Signal viewing is unavailable for this window.");
    EXPECT_STREQ(
        ImportError(Code::invalidEDFTimekeeping).what(),
        "The EDF+ / BDF+ timekeeping is missing or inconsistent: every data record must start with its "
        "onset, and EDF+C and BDF+C records must follow each other without gaps or overlaps. The app "
        "cannot safely align samples and events.");
}

TEST_F(EDFParserTest, ReadsFieldsLabelsAndRecordLayoutOfPlainEdf) {
    EdfTestFile s = edfFile();
    s.recordDuration = 0.5;
    s.channels = {eegSignal(), eegSignal(), eegSignal(), eegSignal()};
    // Runs of blanks and tabs shrink to one space, and the outer blanks and trailing dots go: the
    // result is "C3 - A2".
    s.channels[1].label = "  C3 \t  - A2.. ";
    // The header text carries a plus sign, which integer fields accept. The number below it sets
    // the real sample count, so the data still match the header.
    s.channels[1].texts.samples = "+2";
    s.channels[1].samplesPerRecord = 2;
    s.channels[1].prefiltering = "Patient 12";
    s.channels[2].label = "Status";
    s.channels[2].unit = "\xB5V";  // Latin-1 micro sign
    // An empty label is replaced by the channel's position counted from one: index 3 becomes
    // "Channel 4".
    s.channels[3].label = "";
    s.channels[3].unit = "\xC2\xB5V";  // UTF-8 micro sign
    // A prefiltering text of blanks only is reported as absent, not as an empty string.
    s.channels[3].prefiltering = "   ";
    const EDFHeader h = parse(s);

    EXPECT_EQ(h.version, "0");
    EXPECT_EQ(h.patientIdentification, "X X X X");
    EXPECT_EQ(h.startDate, "01.02.03");
    // One block of 256 bytes for the file and one for each of the four signals.
    EXPECT_EQ(h.headerBytes, 256 * 5);
    EXPECT_EQ(h.numberOfDataRecords, 2);
    EXPECT_EQ(h.durationOfDataRecord, 0.5);
    EXPECT_EQ(h.numberOfSignals, 4);
    EXPECT_EQ(h.bytesPerSample, 2);
    // Offsets are in bytes within a record. The signals take 8, 4, 8 and 8 bytes at two bytes per
    // sample, so they start at 0, 8, 12 and 20, and the record is 28 bytes long.
    EXPECT_EQ(h.channelRecordOffsets, (std::vector<std::int64_t>{0, 8, 12, 20}));
    EXPECT_EQ(h.bytesPerDataRecord, 28);
    EXPECT_EQ(h.firstRecordOnsetSeconds, 0);
    // These optional fields are tested for presence, not for emptiness: a plain file leaves all
    // three unset.
    EXPECT_FALSE(h.discontinuousSegments || h.recordOnsetsSeconds || h.skippedRecords);

    ASSERT_EQ(h.channels.size(), 4u);
    const auto& c0 = h.channels[0];
    EXPECT_EQ(c0.index, 0);
    EXPECT_EQ(c0.label, "Fp1");
    EXPECT_EQ(c0.physicalDimension, "uV");
    EXPECT_EQ(c0.physicalMin, -3200);
    EXPECT_EQ(c0.digitalMax, 32767);
    EXPECT_EQ(c0.samplesPerDataRecord, 4);
    // 4 samples in a record of 0.5 s make 8 Hz.
    EXPECT_EQ(c0.sampleRate, 8);
    EXPECT_EQ(c0.prefiltering, "HP:0.1Hz LP:70Hz");
    EXPECT_FALSE(c0.isAnnotationChannel);
    EXPECT_FALSE(c0.bytesPerSample || c0.isTriggerStatusChannel);
    EXPECT_FALSE(c0.id.isNil());
    // Ids must differ even between channels built from the same signal description.
    EXPECT_NE(c0.id, h.channels[1].id);

    EXPECT_EQ(h.channels[1].label, "C3 - A2");
    EXPECT_EQ(h.channels[1].samplesPerDataRecord, 2);
    EXPECT_FALSE(h.channels[1].prefiltering);  // looks identifying
    EXPECT_EQ(h.channels[2].label, "Status");
    EXPECT_EQ(h.channels[2].physicalDimension, "\xC2\xB5V");
    EXPECT_FALSE(h.channels[2].isTriggerStatusChannel);  // EDF never has a trigger channel
    EXPECT_EQ(h.channels[3].label, "Channel 4");
    EXPECT_EQ(h.channels[3].physicalDimension, "\xC2\xB5V");
    EXPECT_FALSE(h.channels[3].prefiltering);
}

// One text, one spelling: the unit field is read as UTF-8 (Latin-1 when it is not UTF-8) and
// every spelling of "é" ends up as the same composed bytes; labels are Latin-1.
TEST_F(EDFParserTest, ReadsCanonicallyEquivalentHeaderTextsAsOneText) {
    EdfTestFile s = edfFile();
    s.channels = {eegSignal(), eegSignal(), eegSignal()};
    s.channels[0].unit = "e\xCC\x81V";  // decomposed: e + U+0301
    s.channels[1].unit = "\xC3\xA9V";   // composed U+00E9
    s.channels[2].unit = "\xE9V";       // Latin-1
    s.channels[0].label = "Fp1 \xE9";
    const EDFHeader h = parse(s);
    // Three different byte sequences go in and one comes out, so units can be compared byte by
    // byte.
    for (const auto& c : h.channels) EXPECT_EQ(c.physicalDimension, "\xC3\xA9V") << c.index;
    EXPECT_EQ(h.channels[0].label, "Fp1 \xC3\xA9");
}

TEST_F(EDFParserTest, RecognisesBdfBySignatureAndMarksItsStatusChannel) {
    EdfTestFile s = edfFile();
    s.bdf = true;
    s.reserved = "24BIT";
    s.channels = {eegSignal(), eegSignal(), annotationSignal(10, true)};
    // Lower case on purpose: the match with "Status" ignores case.
    s.channels[1].label = "status";
    // Contains both keywords. Being an annotation channel takes precedence, so this one must not
    // be marked as the trigger channel.
    s.channels[2].label = "BDF Annotations Status";
    const EDFHeader h = parse(s);
    EXPECT_EQ(h.version,
              "\xC3\xBF"
              "BIOSEMI");
    EXPECT_EQ(h.bytesPerSample, 3);
    // At three bytes per sample the two 4-sample signals take 12 bytes each, and the 10 annotation
    // samples add 30: 12 + 12 + 30 = 54 bytes per record.
    EXPECT_EQ(h.channelRecordOffsets, (std::vector<std::int64_t>{0, 12, 24}));
    EXPECT_EQ(h.bytesPerDataRecord, 54);
    for (const auto& c : h.channels) EXPECT_EQ(c.bytesPerSample, 3);
    EXPECT_FALSE(h.channels[0].isTriggerStatusChannel);
    EXPECT_EQ(h.channels[1].isTriggerStatusChannel, true);
    EXPECT_TRUE(h.channels[2].isAnnotationChannel);
    EXPECT_FALSE(h.channels[2].isTriggerStatusChannel);
    EXPECT_FALSE(h.hasPlusTimekeeping());  // plain BDF: no time-keeping is read
    // Leaves out the annotation channel but keeps the status channel.
    EXPECT_EQ(h.signalChannels().size(), 2u);
}

TEST_F(EDFParserTest, DerivesRecordCountFromFileSizeAndAcceptsTrailingBytes) {
    EdfTestFile s = edfFile();
    // The file holds 10 records of 8 bytes, and 80 / 8 gives the count that the header leaves
    // open.
    s.texts.numberOfDataRecords = "-1";
    s.recordsWritten = 10;
    EXPECT_EQ(parse(s).numberOfDataRecords, 10);

    // Ten records are still written, so the data run 7 records and 5 bytes past the stated 3. The
    // stated count stands and the surplus is ignored.
    s.texts.numberOfDataRecords = "3";
    s.extraBytes = 5;
    EXPECT_EQ(parse(s).numberOfDataRecords, 3);

    // An open count with no data at all gives zero records and is not an error.
    s.texts.numberOfDataRecords = "-1";
    s.recordsWritten = 0;
    s.extraBytes = 0;
    EXPECT_EQ(parse(s).numberOfDataRecords, 0);
}

TEST_F(EDFParserTest, ReadsContinuousPlusTimekeeping) {
    // A continuous file may lack the annotation signal: its onset is then 0 and it counts as
    // having no time-keeping. The same file marked EDF+D is refused.
    EdfTestFile noAnnotations = edfFile();
    noAnnotations.reserved = "EDF+C";
    const EDFHeader a = parse(noAnnotations);
    EXPECT_EQ(a.firstRecordOnsetSeconds, 0);
    EXPECT_FALSE(a.hasPlusTimekeeping());

    // The marker is matched without regard to case. The first onset need not be 0 and is kept as
    // read, while the later ones only have to follow it at one-second steps.
    const EDFHeader b = parse(plus("edf+c", {"+0.3945312", "+1.3945312", "+2.3945312"}));
    EXPECT_EQ(b.firstRecordOnsetSeconds, 0.3945312);
    EXPECT_TRUE(b.hasPlusTimekeeping());
    EXPECT_FALSE(b.discontinuousSegments || b.recordOnsetsSeconds || b.skippedRecords);

    const EDFHeader none = parse(plus("BDF+C", {}));
    EXPECT_EQ(none.numberOfDataRecords, 0);
    EXPECT_FALSE(none.discontinuousSegments || none.recordOnsetsSeconds);
}

// EDF+C records must follow each other to within a nanosecond (far tighter than the microsecond
// an EDF+D file may jitter by): a second record 2 ns late is refused, 0.5 ns late or early is
// read as continuous.
TEST_F(EDFParserTest, ContinuousPlusOnsetsMustMeetWithinANanosecond) {
    struct Case {
        const char* second;
        bool accepted;
    };
    const Case cases[] = {
        {"+1.0000000005", true},
        {"+0.9999999995", true},
        {"+1.000000002", false},
        {"+0.999999998", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        // The third record stays at 2 s, so an accepted deviation in the second must also be
        // tolerated at the start of the third.
        const std::string bytes = plus("EDF+C", {"+0", c.second, "+2"}).bytes();
        EXPECT_EQ(errorOf(bytes), c.accepted ? std::nullopt : std::optional(Code::invalidEDFTimekeeping));
        // The same onsets in an EDF+D file are one segment of three records.
        EXPECT_EQ(parse(plus("EDF+D", {"+0", c.second, "+2"})).discontinuousSegments,
                  (std::vector<RecordedSegment>{{0, 3, 0, 3}}));
    }
}

TEST_F(EDFParserTest, GroupsDiscontinuousRecordsIntoSegments) {
    const EDFHeader gaps = parse(plus("EDF+D", {"+10", "+11", "+15", "+16"}));
    EXPECT_EQ(gaps.firstRecordOnsetSeconds, 10);
    EXPECT_EQ(gaps.recordOnsetsSeconds, (std::vector<double>{10, 11, 15, 16}));
    // A segment holds its first record, its number of records, its start relative to the first
    // onset and its duration. The second one starts at record 2, and 15 - 10 = 5 s. The onset list
    // above keeps the absolute times.
    EXPECT_EQ(gaps.discontinuousSegments, (std::vector<RecordedSegment>{{0, 2, 0, 2}, {2, 2, 5, 2}}));
    EXPECT_FALSE(gaps.skippedRecords);

    const EDFHeader overlap = parse(plus("BDF+D", {"+0", "+1", "+1.5", "+2"}));
    // Record 1 lasts until 2 s, so record 2 at 1.5 s overlaps it and is skipped. Record 3 starts
    // exactly at 2 s but still opens a new segment, because the records of a segment must be
    // consecutive in the file.
    EXPECT_EQ(overlap.skippedRecords, (std::vector<std::int64_t>{2}));
    EXPECT_EQ(overlap.discontinuousSegments, (std::vector<RecordedSegment>{{0, 2, 0, 2}, {3, 1, 2, 1}}));

    const EDFHeader empty = parse(plus("EDF+D", {}));
    // Without records both lists are present but empty, unlike in a continuous file, where they
    // are absent.
    EXPECT_EQ(empty.discontinuousSegments, std::vector<RecordedSegment>{});
    EXPECT_EQ(empty.recordOnsetsSeconds, std::vector<double>{});
    EXPECT_FALSE(empty.skippedRecords);
}

// Record onsets follow the TAL grammar (a sign, then decimal digits) and, with the record's end,
// lie within 1e9 s of the start; the second record of an EDF+D file of 1 s records carries each.
TEST_F(EDFParserTest, RecordOnsetsFollowTheGrammarAndStayWithinTheLimit) {
    struct Case {
        std::string onset;
        bool accepted;
    };
    // The limits themselves are allowed: a record at +999999999 ends exactly at 1e9, and one at
    // -1000000000 starts exactly at -1e9. Accepted means only that no error is raised; "-0.5" lies
    // before the first record and passes too.
    const Case cases[] = {
        {"+1", true},
        {"+1.", true},
        {"+3.25", true},
        {"-0.5", true},
        {"+999999999", true},
        {"-1000000000", true},
        {"+0x1p0", false},
        {"1", false},
        {"+1e3", false},
        {"+1.7e308", false},
        {"-1.7e308", false},
        {"+inf", false},
        {" +1", false},
        {"+1 ", false},
        {"++1", false},
        {"+.5", false},
        {"+999999999.5", false},  // its record ends after 1e9 s
        {"-1000000000.5", false},
        {"+100000000000000000000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onset);
        EXPECT_EQ(errorOf(plus("EDF+D", {"+0", c.onset}).bytes()),
                  c.accepted ? std::nullopt : std::optional(Code::invalidEDFTimekeeping));
    }
    // Far apart but within the limit: two segments and a finite gap.
    const EDFHeader far = parse(plus("EDF+D", {"-999999999", "+999999998"}));
    // The limit applies to each onset, not to the distance between them: 999999998 + 999999999 =
    // 1999999997 s is a valid start for the second segment.
    EXPECT_EQ(far.discontinuousSegments, (std::vector<RecordedSegment>{{0, 1, 0, 1}, {1, 1, 1999999997, 1}}));
}

// The time-keeping scan reads a bounded piece of each annotation block: an onset of 64
// characters is read, a 65th before the 0x14 is refused, and a block without 0x14 is refused
// after that piece however large the block is.
TEST_F(EDFParserTest, TimekeepingScanReadsABoundedPieceOfEachBlock) {
    const auto wide = [](const std::string& onset) {
        EdfTestFile s = plus("EDF+D", {"+0", onset});
        // Blocks of 200 bytes replace the 60-byte ones from plus, so even a 65-character onset and
        // its 0x14 fit, and a refusal can only come from the length limit.
        s.channels[1] = annotationSignal(100, false, {"+0", onset});
        return s;
    };
    // A sign, 62 zeros and a 1 make 64 characters with the value 1. The next onset adds one more
    // zero: same value, 65 characters.
    const std::string longest = "+" + std::string(62, '0') + "1";
    EXPECT_EQ(parse(wide(longest)).recordOnsetsSeconds, (std::vector<double>{0, 1}));
    EXPECT_EQ(errorOf(wide("+0" + longest.substr(1)).bytes()), Code::invalidEDFTimekeeping);

    EdfTestFile huge = plus("EDF+C", {"+0", "+1"});
    huge.channels[1].samplesPerRecord = 1 << 19;  // 1 MiB blocks
    // Record 0 is well formed, so the scan gets as far as record 1, whose megabyte of digits never
    // contains 0x14.
    huge.channels[1].rawRecord = [](std::int64_t k) {
        return k == 0 ? std::string("+0\x14\x14") : std::string(1 << 20, '7');
    };
    const auto path = write(huge.bytes());
    std::int64_t bytesRead = 0;
    // Forwards each read to the real pread and adds up what it returns; 0 at the end of the file
    // and -1 on failure are not counted. It is installed after the file is written and must stay
    // alive during the parse.
    const files::testing::ScopedSystemCalls counting(
        {.pread =
             [&](int fd, void* into, std::size_t size, std::int64_t offset) {
                 const long n = ::pread(fd, into, size, offset);
                 if (n > 0) bytesRead += n;
                 return n;
             },
         .fsync = {}});
    try {
        // Called directly because errorOf would write the file again under another name.
        EDFParser::parseHeader(path);
        ADD_FAILURE() << "accepted";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), Code::invalidEDFTimekeeping);
    }
    // The headers take 256 * 3 = 768 bytes, which leaves ample room for small pieces of two
    // blocks. Reading one whole block would exceed the bound 256 times over.
    EXPECT_LT(bytesRead, 4096);
}

TEST_F(EDFParserTest, StopsTheTimekeepingScanWhenCancelled) {
    // Cancelled before parsing begins, so the scan must stop at its first check even with a single
    // record. A plain file parses to the end with the same token: callers cannot count on
    // cancellation there.
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(parse(plus("EDF+D", {"+0"}), source.token()), CancelledError);
    EXPECT_NO_THROW(parse(edfFile(), source.token()));  // no scan, no cancellation point
}

TEST_F(EDFParserTest, MissingFileIsTheFileSystemsError) {
    // A file that cannot be opened is not an ImportError, so callers have to handle both kinds of
    // exception.
    EXPECT_THROW(EDFParser::parseHeader(dir.path() / "absent.edf"), std::system_error);
}

TEST(EDFGrouping, JitterWithinAMicrosecondStaysInOneSegment) {
    // The second record is 0.4 microseconds late and the third 0.2 early, and both stay in the
    // first segment. Its duration is 3 * 0.25 = 0.75, free of the jitter. The record at 1.5 s is
    // far beyond the tolerance and opens a new segment.
    const auto g = groupRecordOnsets({0, 0.2500004, 0.4999998, 1.5}, 0.25);
    EXPECT_EQ(g.segments, (std::vector<RecordedSegment>{{0, 3, 0, 0.75}, {3, 1, 1.5, 0.25}}));
    EXPECT_TRUE(g.skippedRecords.empty());
}

TEST(EDFHeaderValues, EqualityComparesTheLayoutOnly) {
    EDFHeader a;
    a.version = "0";
    a.channels.push_back(EDFChannel{});
    EDFHeader b = a;
    // Patient text, reserved text and onsets may differ between equal headers, so equality must
    // not be used to detect a change in them. A channel label does count.
    b.patientIdentification = "someone else";
    b.reserved = "EDF+D";
    b.firstRecordOnsetSeconds = 3;
    b.recordOnsetsSeconds = std::vector<double>{3};
    EXPECT_EQ(a, b);
    b.channels[0].label = "Cz";
    EXPECT_NE(a, b);
}

TEST(EDFHeaderValues, ChannelRateLabelAndCalibration) {
    EDFChannel c;
    c.sampleRate = 256;
    EXPECT_EQ(c.sampleRateLabel(), "256 Hz");
    c.sampleRate = 12.8;
    EXPECT_EQ(c.sampleRateLabel(), "12.80 Hz");
    // Far beyond the range of a 64-bit integer, where a conversion would be undefined. Only the
    // leading digits are compared, since 1e30 has no exact double.
    c.sampleRate = 1e30;
    EXPECT_EQ(c.sampleRateLabel().substr(0, 3), "100");

    struct Case {
        double pmin, pmax;
        std::int64_t dmin, dmax;
        std::optional<std::int64_t> width;
        bool valid;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Physical limits must be finite and different, digital limits different and within the sample
    // width. Without a width 16 bits are assumed, so -8388608 is valid only with a width of 3, and
    // -8388609 is one below the 24-bit range.
    for (const Case& k : std::vector<Case>{{-100, 100, -32768, 32767, {}, true},
                                           {100, 100, -32768, 32767, {}, false},
                                           {-inf, 100, -32768, 32767, {}, false},
                                           {-100, 100, 5, 5, {}, false},
                                           {-100, 100, -8388608, 8388607, {}, false},
                                           {-100, 100, -8388608, 8388607, 3, true},
                                           {-100, 100, -8388609, 0, 3, false}}) {
        // The same channel serves all cases; each one sets all five fields, so nothing carries
        // over.
        c.physicalMin = k.pmin;
        c.physicalMax = k.pmax;
        c.digitalMin = k.dmin;
        c.digitalMax = k.dmax;
        c.bytesPerSample = k.width;
        EXPECT_EQ(c.hasValidCalibration(), k.valid)
            << k.pmin << " " << k.pmax << " " << k.dmin << " " << k.dmax;
    }
}

TEST(EDFHeaderValues, AnnotationLabelAndPlusTimekeeping) {
    // Case and outer blanks are ignored, but the wording must be complete: the singular "EDF
    // Annotation" is not accepted.
    EXPECT_TRUE(isAnnotationLabel("edf annotations"));
    EXPECT_TRUE(isAnnotationLabel("  BDF ANNOTATIONS  "));
    EXPECT_FALSE(isAnnotationLabel("EDF Annotation"));
    EDFHeader h;
    // A discontinuous marker is enough by itself, while "EDF+C" counts only once an annotation
    // channel exists.
    h.reserved = "bdf+d";
    EXPECT_TRUE(h.hasPlusTimekeeping());
    h.reserved = "EDF+C";
    EXPECT_FALSE(h.hasPlusTimekeeping());
    h.channels.push_back(EDFChannel{});
    h.channels[0].isAnnotationChannel = true;
    EXPECT_TRUE(h.hasPlusTimekeeping());
    EXPECT_TRUE(h.signalChannels().empty());
}

}  // namespace
}  // namespace nevo
