// The annotation readers over a de-identified copy: TAL parsing, sorting and de-duplication, the
// annotation-signal reader and the BDF Status trigger reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "../support/EdfTestFile.h"
#include "../support/SharedData.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "import/AnonymizationService.h"
#include "signal/EDFParser.h"

namespace nevo {
namespace {

namespace fs = std::filesystem;
using testing::EdfTestFile;
using testing::EdfTestSignal;

// What a test compares of an annotation (the id is new every time).
struct Seen {
    // Seconds, taken from the annotation's onsetSeconds and compared exactly, without a tolerance.
    double onset = 0;
    // Unset when the TAL gives no usable duration, which is not the same as a duration of 0.
    std::optional<double> duration;
    std::string text;
    bool operator==(const Seen&) const = default;
};
// GoogleTest finds this operator through the namespace of Seen and prints readable values when a
// comparison fails, also for the elements of a vector. A missing duration is shown as "-".
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "{" << s.onset << ", ";
    if (s.duration)
        out << *s.duration;
    else
        out << "-";
    return out << ", \"" << s.text << "\"}";
}
// Keeps the order of the input, so comparing the result with a literal list also checks the
// reader's sorting.
std::vector<Seen> seen(const std::vector<EDFAnnotation>& annotations) {
    std::vector<Seen> out;
    for (const EDFAnnotation& a : annotations) out.push_back({a.onsetSeconds, a.durationSeconds, a.text});
    return out;
}

// Joins pieces by their lengths, so NUL bytes inside a piece survive. Separate pieces also keep a
// hex escape from swallowing the digit after it: "\x153" would be read as one escape, not as 0x15
// followed by "3".
std::string bytes(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (const std::string_view p : pieces) out.append(p);
    return out;
}

// An EEG signal and an annotation signal whose record k holds `records[k]` (zero padded), or a
// bare time-keeping TAL past the list.
EdfTestFile annotatedFile(std::vector<std::string> records, std::int64_t annotationSamples = 60,
                          bool bdf = false) {
    EdfTestFile f;
    f.bdf = bdf;
    // The count has to be taken here, before the list is moved into the lambda below.
    f.records = static_cast<std::int64_t>(records.size());
    f.reserved = bdf ? "BDF+C" : "EDF+C";
    f.channels.push_back(EdfTestSignal{});
    // The size is in samples, so the bytes per record depend on the format: 60 samples are 120
    // bytes in EDF and 180 in BDF. A test's longest record must fit in them.
    EdfTestSignal a = testing::annotationSignal(annotationSamples, bdf);
    // The lambda owns the list, because the returned file calls it long after this function's
    // parameter is gone.
    a.rawRecord = [records = std::move(records)](std::int64_t k) {
        return k < static_cast<std::int64_t>(records.size()) ? records[static_cast<std::size_t>(k)]
                                                             : "+" + std::to_string(k) + "\x14\x14";
    };
    // The EEG signal was added first, so the annotation signal is channel 1. The tests below rely
    // on that index when they alter a header.
    f.channels.push_back(a);
    return f;
}

struct Folder {
    files::ScopedTempDirectory dir{"annotation-reading-test"};
    // The default name is reused, so a second write in the same folder replaces the first file.
    // Tests that need two files side by side pass a name.
    fs::path write(const EdfTestFile& f, const std::string& name = "copy.edf") const {
        const fs::path path = dir.path() / name;
        f.write(path);
        return path;
    }
};

// The positioned reads of the file layer while it lives: (offset, size) of each.
struct ReadLog {
    // Declared before the hook that fills it, so it exists when the hook is installed and is
    // destroyed after the hook is gone.
    std::vector<std::pair<std::int64_t, std::size_t>> reads;
    // Counts from zero: with 2, the first two reads succeed and the third fails. Unset means that
    // no read is made to fail.
    std::optional<std::size_t> failFrom;  // reads from this one on fail with EIO
    // The hook captures this object's address, so a ReadLog has to stay where it was created.
    // Tests create it after writing their file and before calling the reader.
    files::testing::ScopedSystemCalls calls{
        {.pread = [this](int fd, void* into, std::size_t size, std::int64_t offset) -> long {
             // Logged before the failure check, so a read that is made to fail is in the list too
             // and counts towards failFrom.
             reads.emplace_back(offset, size);
             if (failFrom && reads.size() > *failFrom) {
                 // Follows the contract of pread: -1 as the result and the reason in errno.
                 errno = EIO;
                 return -1;
             }
             return ::pread(fd, into, size, offset);
         },
         .fsync = {}}};
};

// ---- one TAL ------------------------------------------------------------------------------

TEST(AnnotationReadingTest, ParsesOneTALByTheGrammar) {
    // The value would be 1e400, far above the largest double of about 1.8e308, although each
    // character is a valid digit.
    const std::string manyDigits = "+1" + std::string(400, '0');  // finite digits, infinite value
    const struct {
        // Some literals are split in two because a hex escape takes in all hex digits that follow:
        // in "\x14blink" the "b" would become part of the escape.
        std::string tal;
        // No value means that the whole TAL gives no annotation. Otherwise the texts of one TAL
        // are joined with ", " after blank ones are dropped and whitespace runs are reduced to one
        // space.
        std::optional<Seen> expected;
    } cases[] = {
        {"+0\x14\x14", std::nullopt},  // time-keeping
        {bytes({"+12.5\x15", "3\x14", "Eyes  closed \x14"}), Seen{12.5, 3, "Eyes closed"}},
        {"+1\x14Patient John\x14"
         "blink\x14",
         Seen{1, std::nullopt, "[redacted], blink"}},
        {"+1\x14John Smith 12-Mar-1990\x14", Seen{1, std::nullopt, "[redacted]"}},
        {"+2\x14 \x14spike\x14", Seen{2, std::nullopt, "spike"}},
        {"+3\x14 \x14\t\r\n\x14", std::nullopt},  // only blank texts
        {"+4\x14"
         "a\x14\x14"
         "b\x14",
         Seen{4, std::nullopt, "a, b"}},
        {"+4\x14 line\r\n  break\t\x14", Seen{4, std::nullopt, "line break"}},
        {"+5\x14x", Seen{5, std::nullopt, "x"}},  // no closing 0x14
        {"-0.5\x14x\x14", Seen{-0.5, std::nullopt, "x"}},
        {"+6.\x15"
         "0.25\x14x\x14",
         Seen{6, 0.25, "x"}},
        // a bad duration drops only the duration
        {"+7\x15\x14x\x14", Seen{7, std::nullopt, "x"}},
        {"+7\x15-1\x14x\x14", Seen{7, std::nullopt, "x"}},
        {"+7\x15+1\x14x\x14", Seen{7, std::nullopt, "x"}},
        {"+7\x15"
         "1e3\x14x\x14",
         Seen{7, std::nullopt, "x"}},
        {"+7\x15"
         "1 \x14x\x14",
         Seen{7, std::nullopt, "x"}},
        // a bad onset skips the TAL
        {"+0x1p0\x14x\x14", std::nullopt},
        {"1\x14x\x14", std::nullopt},
        {"+1e308\x14x\x14", std::nullopt},
        {manyDigits + "\x14x\x14", std::nullopt},
        {"+inf\x14x\x14", std::nullopt},
        {"+nan\x14x\x14", std::nullopt},
        {"++1\x14x\x14", std::nullopt},
        {"+ 1\x14x\x14", std::nullopt},
        {"+1 \x14x\x14", std::nullopt},
        {"+\x14x\x14", std::nullopt},
        {"\x15"
         "1\x14x\x14",
         std::nullopt},
        {"x\x14", std::nullopt},
        {"", std::nullopt},
        {"\x14\x14", std::nullopt},
        // UTF-8 first, Latin-1 for the bytes that are not, canonical form
        {"+1\x14"
         "Caf\xC3\xA9\x14",
         Seen{1, std::nullopt, "Caf\xC3\xA9"}},
        {"+1\x14"
         "Caf\xE9\x14",
         Seen{1, std::nullopt, "Caf\xC3\xA9"}},
        {"+1\x14"
         "Cafe\xCC\x81\x14",
         Seen{1, std::nullopt, "Caf\xC3\xA9"}},
        {"+1\x14\xC2\xB5V \xB5V\x14", Seen{1, std::nullopt, "\xC2\xB5V \xC2\xB5V"}},
    };
    for (const auto& c : cases) {
        const std::optional<EDFAnnotation> a = AnonymizationService::parseTAL(c.tal);
        // An assertion, because the lines below dereference both optionals. The message prints the
        // TAL with its control bytes escaped.
        ASSERT_EQ(a.has_value(), c.expected.has_value()) << ::testing::PrintToString(c.tal);
        if (!a) continue;
        EXPECT_EQ(seen({*a}).front(), *c.expected) << ::testing::PrintToString(c.tal);
        EXPECT_EQ(a->source, AnnotationSource::edfPlus);
        // A single TAL knows nothing of the recording's start, so this stays unset here.
        // readFileAnnotations fills it when it shifts the onset.
        EXPECT_FALSE(a->originalEDFOnsetSeconds);
        EXPECT_TRUE(text::isNFC(a->text));
    }
    // Parsing the same bytes twice gives two ids, which is why Seen leaves the id out.
    EXPECT_NE(AnonymizationService::parseTAL("+1\x14x")->id, AnonymizationService::parseTAL("+1\x14x")->id);
}

TEST(AnnotationReadingTest, ParsesTheTALsOfOneRecordInFileOrder) {
    // The NUL pieces carry explicit lengths, since a plain "\0" literal would turn into an empty
    // string_view. One NUL or several may separate TALs, and the malformed "+bad" is passed over
    // without ending the record.
    const std::string record =
        bytes({"+0\x14\x14", std::string_view("\0", 1), "+5\x14late\x14", std::string_view("\0\0\0", 3),
               "+bad\x14skipped\x14", std::string_view("\0", 1),
               "+1\x14"
               "early\x14",
               std::string(40, '\0')});
    // 5 comes before 1: the record parser does not sort, that is left to sortedUniqueAnnotations.
    EXPECT_EQ(seen(AnonymizationService::parseAnnotationRecord(record)),
              (std::vector<Seen>{{5, std::nullopt, "late"}, {1, std::nullopt, "early"}}));
    // A record of padding alone and a record of no bytes both give an empty list.
    EXPECT_TRUE(AnonymizationService::parseAnnotationRecord(std::string(30, '\0')).empty());
    EXPECT_TRUE(AnonymizationService::parseAnnotationRecord("").empty());
}

// ---- sorting and de-duplication -------------------------------------------------------------

TEST(AnnotationReadingTest, SortsStablyAndDropsRepeatsOfOnsetAndText) {
    // Each input gets its own id, so the checks below can tell which of two equal annotations was
    // kept.
    const auto make = [](double onset, std::string text, std::optional<double> duration = {}) {
        EDFAnnotation a;
        a.id = Uuid::random();
        a.onsetSeconds = onset;
        a.text = std::move(text);
        a.durationSeconds = duration;
        return a;
    };
    const std::vector<EDFAnnotation> in = {
        make(2, "b"),
        make(1, "a", 3),
        make(2, "a"),
        make(1, "a", 5),  // same but duration
        make(0.3, "x"),
        make(0.1 + 0.2, "x"),  // different onsets
        make(-0.0, "zero"),
        make(0.0, "zero"),  // one onset
        make(std::numeric_limits<double>::quiet_NaN(), "nan"),
        make(-1, "first"),
    };
    const std::vector<EDFAnnotation> out = AnonymizationService::sortedUniqueAnnotations(in);
    // Ten go in and two are dropped: in[3] repeats in[1], and in[7] repeats in[6] because -0.0
    // equals 0.0. 0.1 + 0.2 is a different double from 0.3, so both of those stay.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[0].id, in[9].id);  // -1
    EXPECT_EQ(out[1].id, in[6].id);  // the first zero
    EXPECT_EQ(out[2].id, in[4].id);  // 0.3
    EXPECT_EQ(out[3].id, in[5].id);  // 0.30000000000000004
    EXPECT_EQ(out[4].id, in[1].id);  // 1 "a" with duration 3: the first one stays
    EXPECT_EQ(out[5].id, in[0].id);  // 2 "b" before 2 "a": stable
    EXPECT_EQ(out[6].id, in[2].id);
    // A NaN compares false with everything, so a bare < would not give the consistent order that
    // sorting needs. It has to be given a place of its own.
    EXPECT_EQ(out[7].id, in[8].id);  // NaN last
}

// ---- the annotation signal ------------------------------------------------------------------

TEST(AnnotationReadingTest, ReadsTheAnnotationSignalOfEveryRecord) {
    Folder folder;
    // A std::string of length one, as a "\0" literal would convert to an empty piece.
    const std::string nul(1, '\0');
    // The same bytes are read from two-byte and from three-byte samples and must give the same
    // annotations, apart from their source.
    for (const bool bdf : {false, true}) {
        const EdfTestFile f = annotatedFile(
            {
                bytes(
                    {"+10\x14\x14", nul, "+12.5\x15", "3\x14", "Eyes  closed \x14", nul, "+10\x14\x14", nul}),
                bytes({"+11\x14\x14", nul,
                       "+13\x14Patient John\x14"
                       "blink\x14",
                       nul,
                       "+12.5\x14"
                       "Eyes closed\x14",
                       nul,  // the same onset and text again
                       "+11.5\x14"
                       "Caf\xE9\x14",
                       nul, "+11.75\x14Gr\xC3\xBC\xC3\x9F\x14", nul}),
                bytes({"+12\x14\x14", nul}),
            },
            60, bdf);
        EDFHeader header = f.header();
        // The reader subtracts this from the onsets in the file: "+12.5" becomes 2.5 and "+11.5"
        // becomes 1.5.
        header.firstRecordOnsetSeconds = 10;
        const auto annotations = AnonymizationService::readFileAnnotations(folder.write(f), header);
        // Sorted over the whole file, so texts from record 1 come before the one from record 0.
        // The "Eyes closed" of record 1 has no duration and is dropped in favour of the earlier
        // one, which lasts 3 seconds.
        EXPECT_EQ(seen(annotations), (std::vector<Seen>{{1.5, std::nullopt, "Caf\xC3\xA9"},
                                                        {1.75, std::nullopt, "Gr\xC3\xBC\xC3\x9F"},
                                                        {2.5, 3, "Eyes closed"},
                                                        {3, std::nullopt, "[redacted], blink"}}));
        std::set<Uuid> ids;
        for (const EDFAnnotation& a : annotations) {
            // Both passes write to "copy.edf", so the expected source cannot come from the file's
            // extension.
            EXPECT_EQ(a.source, bdf ? AnnotationSource::bdfPlus : AnnotationSource::edfPlus);
            // The onset as written in the file is kept beside the shifted one: 2.5 goes with 12.5.
            // An unset value would fail this comparison as well.
            EXPECT_EQ(a.originalEDFOnsetSeconds, a.onsetSeconds + 10);
            ids.insert(a.id);
        }
        EXPECT_EQ(ids.size(), annotations.size());
    }
}

TEST(AnnotationReadingTest, ReadsOnlyTheAnnotationChannelOfEachRecord) {
    Folder folder;
    EdfTestFile f = annotatedFile({"+0\x14\x14", "+1\x14\x14",
                                   "+2\x14"
                                   "a\x14"},
                                  20);
    // With signals on both sides, a read that starts too early or runs too long would show up in
    // the log.
    f.channels.push_back(EdfTestSignal{});  // a signal after the annotation signal
    const fs::path path = folder.write(f);
    const EDFHeader header = f.header();
    // Created after the file is written and the header is built, so the log holds the reads of the
    // reader call alone.
    ReadLog log;
    const auto annotations = AnonymizationService::readFileAnnotations(path, header);
    EXPECT_EQ(seen(annotations), (std::vector<Seen>{{2, std::nullopt, "a"}}));
    std::vector<std::pair<std::int64_t, std::size_t>> expected;
    // The EEG signal fills the first 8 bytes of a record, and the 20 annotation samples of two
    // bytes each make 40.
    for (std::int64_t r = 0; r < 3; ++r)
        expected.emplace_back(header.headerBytes + r * header.bytesPerDataRecord + 8, 40);
    // Comparing the full list also rules out extra reads and a different order of records.
    EXPECT_EQ(log.reads, expected);
}

TEST(AnnotationReadingTest, KeepsTheFirst4000AnnotationsBeforeRemovingRepeats) {
    // Record 0: 1500 copies of one annotation; records 1 to 3: 1500 different ones each. Reading
    // stops inside record 2, after 4000 annotations, of which 1 + 1500 + 1000 are different.
    std::vector<std::string> records;
    for (int r = 0; r < 4; ++r) {
        // The record's time-keeping TAL gives no annotation and so does not use up any of the
        // 4000.
        std::string record = "+" + std::to_string(r) + "\x14\x14" + std::string(1, '\0');
        for (int i = 0; i < 1500; ++i) {
            // Steps of 10000 keep the onsets of different records apart, since i stays below 1500.
            // Record 2 runs from 20000 to 21499.
            const std::string onset = r == 0 ? "+0.5" : "+" + std::to_string(r * 10000 + i);
            record += onset + "\x14t\x14" + std::string(1, '\0');
        }
        records.push_back(std::move(record));
    }
    Folder folder;
    // A record needs about 15000 bytes, 1500 TALs of up to ten bytes each, and 12000 samples give
    // room for 24000.
    const EdfTestFile f = annotatedFile(std::move(records), 12000);
    const auto annotations = AnonymizationService::readFileAnnotations(folder.write(f), f.header());
    // The order of the two steps shows here: the file holds 4501 different annotations, so
    // removing repeats before applying the limit would leave 4000.
    ASSERT_EQ(annotations.size(), 2501u);
    EXPECT_EQ(annotations.front().onsetSeconds, 0.5);
    EXPECT_EQ(annotations[1].onsetSeconds, 10000);
    EXPECT_EQ(annotations.back().onsetSeconds, 20999);  // the 1000th of record 2
}

TEST(AnnotationReadingTest, AnnotationReaderGivesAnEmptyListForFileProblems) {
    Folder folder;
    const EdfTestFile f =
        annotatedFile({"+0\x14"
                       "a\x14",
                       "+1\x14"
                       "b\x14",
                       "+2\x14"
                       "c\x14"});
    const fs::path path = folder.write(f);
    const EDFHeader header = f.header();
    // The intact file gives three annotations, so each empty list below comes from the one thing
    // that was changed.
    ASSERT_EQ(AnonymizationService::readFileAnnotations(path, header).size(), 3u);

    EXPECT_TRUE(AnonymizationService::readFileAnnotations(folder.dir.path() / "missing.edf", header).empty());
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(folder.dir.path(), header).empty());  // a folder
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, header, cancelled.token()).empty());
    {
        ReadLog log;
        // Records 0 and 1 were read by then, yet "a" and "b" are not returned: a read error
        // empties the result, while an early end of the file keeps what was found.
        log.failFrom = 2;  // the third record's read fails
        EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, header).empty());
    }
    EDFHeader noAnnotations = header;
    noAnnotations.channels[1].isAnnotationChannel = false;
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, noAnnotations).empty());
    // Headers that do not hold together: nothing is read, nothing breaks.
    EDFHeader badIndex = header;
    // The header has two channels, so 7 points outside its lists.
    badIndex.channels[1].index = 7;
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, badIndex).empty());
    EDFHeader outsideRecord = header;
    // The channel would begin exactly where the record ends, leaving no room for its samples.
    outsideRecord.channelRecordOffsets[1] = header.bytesPerDataRecord;
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, outsideRecord).empty());
    EDFHeader overflowing = header;
    // Record 0 could still be addressed, but adding the header's size to one such record length
    // passes the 64-bit limit. The list is expected to be empty all the same.
    overflowing.bytesPerDataRecord = std::numeric_limits<std::int64_t>::max() - 10;  // record 1 overflows
    EXPECT_TRUE(AnonymizationService::readFileAnnotations(path, overflowing).empty());
}

TEST(AnnotationReadingTest, AnnotationReaderStopsWhereTheFileEnds) {
    Folder folder;
    EdfTestFile f =
        annotatedFile({"+0\x14"
                       "a\x14",
                       "+1\x14"
                       "b\x14",
                       "+2\x14"
                       "c\x14"});
    // Record 2 keeps only its onset "+2": no annotation there.
    f.truncateTo =
        static_cast<std::size_t>(f.header().headerBytes + 2 * f.header().bytesPerDataRecord + 8 + 2);
    const fs::path path = folder.write(f);
    EDFHeader header = f.header();
    // What is left of record 2 has no 0x14 after the onset, so it parses to nothing, and the two
    // complete records before it are kept.
    EXPECT_EQ(seen(AnonymizationService::readFileAnnotations(path, header)),
              (std::vector<Seen>{{0, std::nullopt, "a"}, {1, std::nullopt, "b"}}));
    // A record count far beyond the file ends with the file, not with the count.
    header.numberOfDataRecords = std::int64_t{1} << 50;
    ReadLog log;
    EXPECT_EQ(AnonymizationService::readFileAnnotations(path, header).size(), 2u);
    ASSERT_FALSE(log.reads.empty());
    // The cut record 2 does not end the loop. The reader tries record 3, gets nothing and stops
    // there, instead of going through 2^50 records.
    EXPECT_EQ(log.reads.back().first,
              header.headerBytes + 3 * header.bytesPerDataRecord + 8);  // the first past the end
}

TEST(AnnotationReadingTest, SkipsAnOnsetTheRecordingsTimeAxisCannotHold) {
    Folder folder;
    const EdfTestFile f =
        annotatedFile({"-1" + std::string(308, '0') +
                       "\x14"
                       "far\x14" +
                       std::string(1, '\0') + "+1" + std::string(308, '0') + "\x14near\x14"},
                      400);
    EDFHeader header = f.header();
    // Both onsets are finite when parsed. Subtracting the start takes -1e308 to -2.7e308, which
    // overflows to minus infinity and is skipped, while 1e308 becomes -0.7e308 and stays.
    header.firstRecordOnsetSeconds = 1.7e308;
    const auto annotations = AnonymizationService::readFileAnnotations(folder.write(f), header);
    ASSERT_EQ(annotations.size(), 1u);
    EXPECT_EQ(annotations[0].text, "near");
    EXPECT_TRUE(std::isfinite(annotations[0].onsetSeconds));
}

TEST(AnnotationReadingTest, ReadsTheAnnotationsOfExternalFilesAsValidText) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    for (const char* name : {"test_utf8.edf", "test_generator.edf"}) {
        const fs::path path = testing::externalDir() / name;
        // The header comes from the parser here, not from a test file's description, so parser and
        // reader are checked together.
        const auto annotations =
            AnonymizationService::readFileAnnotations(path, EDFParser::parseHeader(path));
        EXPECT_FALSE(annotations.empty()) << name;
        for (const EDFAnnotation& a : annotations) EXPECT_TRUE(text::isNFC(a.text)) << name;
    }
}

// ---- the Status channel ---------------------------------------------------------------------

// A BDF file with an EEG signal and a Status signal of `samples` per record holding `codes`
// (0 past the list); the header marks the Status signal.
struct StatusFile {
    EdfTestFile file;
    // Built from the file's description and then altered by hand, so a test can make it disagree
    // with the bytes on disk.
    EDFHeader header;
};
StatusFile statusFile(std::vector<std::int64_t> codes, std::int64_t samples, std::int64_t records,
                      bool bdf = true) {
    StatusFile s;
    s.file.bdf = bdf;
    s.file.records = records;
    s.file.channels.push_back(EdfTestSignal{});
    EdfTestSignal status;
    status.label = "Status";
    status.samplesPerRecord = samples;
    // The full signed range of the sample width, 24 bits for BDF and 16 bits for EDF, so each code
    // in the tests can be stored.
    status.digitalMin = bdf ? -8388608 : -32768;
    status.digitalMax = bdf ? 8388607 : 32767;
    // The index runs through the whole file, not through one record, so a list of codes reads as
    // one continuous signal.
    status.digital = [codes = std::move(codes)](std::int64_t i) {
        return i < static_cast<std::int64_t>(codes.size()) ? codes[static_cast<std::size_t>(i)] : 0;
    };
    s.file.channels.push_back(status);
    // Has to follow the adding of both channels. Later changes to the file are not carried over to
    // this header.
    s.header = s.file.header();
    s.header.channels[1].isTriggerStatusChannel = true;
    return s;
}

TEST(AnnotationReadingTest, TurnsStatusCodeChangesIntoTriggers) {
    Folder folder;
    const struct {
        std::vector<std::int64_t> codes;
        // A trigger is a change to a code other than 0. The first sample only sets the starting
        // code, so the leading 3 of the second case gives none. In the first case, 5 spans the
        // boundary between two records and is reported once.
        std::vector<Seen> expected;  // onsets in samples (the rate is 1 Hz per sample of a record)
    } cases[] = {
        {{0, 0, 5, 5, 0, 7}, {{2, std::nullopt, "Trigger 5"}, {5, std::nullopt, "Trigger 7"}}},
        {{3, 3, 0, 3, 4, 4}, {{3, std::nullopt, "Trigger 3"}, {4, std::nullopt, "Trigger 4"}}},
        // only the low 16 bits count: the third byte is not part of the code
        {{0, 0x10000, 0x10005, 5, 0x20105, 0},
         {{2, std::nullopt, "Trigger 5"}, {4, std::nullopt, "Trigger 261"}}},
        {{0, -1, -1, 0}, {{1, std::nullopt, "Trigger 65535"}}},
    };
    for (const auto& c : cases) {
        StatusFile s = statusFile(c.codes, 3, 2);
        // At 1 Hz the onset in seconds equals the sample's index.
        s.header.channels[1].sampleRate = 1;
        const auto triggers = AnonymizationService::readStatusTriggers(folder.write(s.file), s.header);
        EXPECT_EQ(seen(triggers), c.expected) << ::testing::PrintToString(c.codes);
        for (const EDFAnnotation& a : triggers) {
            EXPECT_EQ(a.source, AnnotationSource::statusTrigger);
            EXPECT_FALSE(a.originalEDFOnsetSeconds);
        }
    }
    // An EDF file's two-byte Status signal (no bytes-per-sample given): onsets from its rate.
    StatusFile edf = statusFile({0, 9, 9, 0}, 2, 2, false);
    edf.header.channels[1].sampleRate = 4;
    EXPECT_EQ(seen(AnonymizationService::readStatusTriggers(folder.write(edf.file), edf.header)),
              (std::vector<Seen>{{0.25, std::nullopt, "Trigger 9"}}));
}

TEST(AnnotationReadingTest, TriggerOnsetsFollowEachSegmentsStart) {
    // A BDF+D file read by the header reader: records at 0 s, 1 s, then 10 s and 11 s; four
    // Status samples per record.
    EdfTestFile f;
    f.bdf = true;
    f.reserved = "BDF+D";
    f.records = 4;
    EdfTestSignal status;
    status.label = "Status";
    status.samplesPerRecord = 4;
    status.digitalMin = -8388608;
    status.digitalMax = 8388607;
    const std::vector<std::int64_t> codes = {0, 0, 1, 1, 1, 1, 1, 2,   // segment 1: 1 at 0.5 s, 2 at 1.75 s
                                             2, 2, 3, 3, 0, 0, 0, 4};  // segment 2: 3 at 10.5 s, 4 at 11.75 s
    // No fallback past the end is needed: four records of four samples use exactly the sixteen
    // codes.
    status.digital = [codes](std::int64_t i) { return codes[static_cast<std::size_t>(i)]; };
    f.channels.push_back(status);
    // These onsets are the record start times. The jump from 1 s to 10 s is what makes the parser
    // form two segments.
    f.channels.push_back(testing::annotationSignal(30, true, {"+0", "+1", "+10", "+11"}));
    Folder folder;
    const fs::path path = folder.write(f, "segments.bdf");
    const EDFHeader header = EDFParser::parseHeader(path);
    ASSERT_TRUE(header.discontinuousSegments);
    ASSERT_EQ(header.discontinuousSegments->size(), 2u);
    // Onsets count from the segment's own start: code 3 is at sample 2 of the second segment, so
    // 10 + 2 / 4 = 10.5 s.
    EXPECT_EQ(seen(AnonymizationService::readStatusTriggers(path, header)),
              (std::vector<Seen>{{0.5, std::nullopt, "Trigger 1"},
                                 {1.75, std::nullopt, "Trigger 2"},
                                 {10.5, std::nullopt, "Trigger 3"},
                                 {11.75, std::nullopt, "Trigger 4"}}));

    // A segment's start is rounded to a whole sample; the last code carries over from one
    // segment to the next (code 2 ends segment 1 and starts segment 2: no trigger there).
    EDFHeader shifted = header;
    (*shifted.discontinuousSegments)[1].startSeconds = 20.1;  // sample round(80.4) = 80
    const auto triggers = AnonymizationService::readStatusTriggers(path, shifted);
    ASSERT_EQ(triggers.size(), 4u);
    // Sample 80 plus 2 gives 82, so 20.5 s. Adding 0.5 s to the unrounded start would give 20.6.
    EXPECT_EQ(triggers[2].onsetSeconds, 82.0 / 4);
}

TEST(AnnotationReadingTest, KeepsAt4000Triggers) {
    std::vector<std::int64_t> codes(5000);
    // Alternating 1 and 2 makes each sample after the first a trigger, 4999 in total, which is
    // well above the limit.
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = 1 + static_cast<std::int64_t>(i % 2);
    Folder folder;
    const StatusFile s = statusFile(codes, 100, 50);
    const auto triggers = AnonymizationService::readStatusTriggers(folder.write(s.file), s.header);
    ASSERT_EQ(triggers.size(), 4000u);
    EXPECT_EQ(triggers.front().onsetSeconds, 1.0 / 100);
    // Sample 0 gives no trigger, so the 4000th one is at sample 4000, or 40 s at 100 samples per
    // second.
    EXPECT_EQ(triggers.back().onsetSeconds, 4000.0 / 100);
}

TEST(AnnotationReadingTest, TriggerReaderReadsOneRecordOfTheChannelAtATime) {
    Folder folder;
    const StatusFile s = statusFile({0, 1, 0, 2, 0, 3}, 2, 3);
    const fs::path path = folder.write(s.file);
    ReadLog log;
    EXPECT_EQ(AnonymizationService::readStatusTriggers(path, s.header).size(), 3u);
    std::vector<std::pair<std::int64_t, std::size_t>> expected;
    // BDF samples take three bytes: the EEG signal before the Status signal fills 12 bytes, and
    // two Status samples make the 6 bytes read.
    for (std::int64_t r = 0; r < 3; ++r)
        expected.emplace_back(s.header.headerBytes + r * s.header.bytesPerDataRecord + 12, 6);
    EXPECT_EQ(log.reads, expected);
}

TEST(AnnotationReadingTest, TriggerReaderOnFileProblems) {
    Folder folder;
    const StatusFile s = statusFile({0, 1, 0, 2, 0, 3, 0, 4}, 2, 4);
    const fs::path path = folder.write(s.file);
    // One trigger per record in the intact file, so a shorter result below tells how many records
    // counted.
    ASSERT_EQ(AnonymizationService::readStatusTriggers(path, s.header).size(), 4u);

    EXPECT_TRUE(
        AnonymizationService::readStatusTriggers(folder.dir.path() / "missing.bdf", s.header).empty());
    CancellationSource cancelled;
    cancelled.cancel();
    EXPECT_TRUE(AnonymizationService::readStatusTriggers(path, s.header, cancelled.token()).empty());
    {
        ReadLog log;
        log.failFrom = 2;  // a read failure loses what was found before it
        EXPECT_TRUE(AnonymizationService::readStatusTriggers(path, s.header).empty());
    }
    // Works on a fresh copy of the header each time, so the changes do not add up.
    const auto without = [&](auto change) {
        EDFHeader h = s.header;
        change(h);
        return AnonymizationService::readStatusTriggers(path, h);
    };
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].isTriggerStatusChannel.reset(); }).empty());
    // The annotation mark wins over the Status mark: such a channel is not read for triggers.
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].isAnnotationChannel = true; }).empty());
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].samplesPerDataRecord = 0; }).empty());
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].sampleRate = 0; }).empty());
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].sampleRate = std::nan(""); }).empty());
    EXPECT_TRUE(without([](EDFHeader& h) { h.numberOfDataRecords = 0; }).empty());
    // One byte cannot hold the 16 bits that make up a code.
    EXPECT_TRUE(without([](EDFHeader& h) { h.channels[1].bytesPerSample = 1; }).empty());
    // Leaves the Status channel without an offset in the record, so its bytes cannot be located.
    EXPECT_TRUE(without([](EDFHeader& h) { h.channelRecordOffsets.pop_back(); }).empty());

    // The file ends early: what was found so far. A record cut short ends its segment.
    StatusFile shorter = statusFile({0, 1, 0, 2, 0, 3, 0, 4}, 2, 4);
    // The header still announces four records while the file has two, which hold triggers 1 and 2.
    shorter.file.recordsWritten = 2;
    EXPECT_EQ(
        AnonymizationService::readStatusTriggers(folder.write(shorter.file, "short.bdf"), shorter.header)
            .size(),
        2u);
    StatusFile cut = statusFile({0, 1, 0, 2, 0, 3, 0, 4}, 2, 4);
    // Record 2 keeps 4 of its 6 Status bytes: one whole sample with code 0 and a single byte of
    // the next. Code 3 is therefore not seen, and triggers 1 and 2 remain.
    cut.file.truncateTo =
        static_cast<std::size_t>(cut.header.headerBytes + 2 * cut.header.bytesPerDataRecord + 12 + 4);
    EXPECT_EQ(AnonymizationService::readStatusTriggers(folder.write(cut.file, "cut.bdf"), cut.header).size(),
              2u);
}

TEST(AnnotationReadingTest, ReadsTheStatusChannelOfAnExternalBioSemiFile) {
    NEVOSCAN_REQUIRE_EXTERNAL();
    const fs::path path = testing::externalDir() / "Newtest17-256.bdf";
    const auto triggers = AnonymizationService::readStatusTriggers(path, EDFParser::parseHeader(path));
    EXPECT_FALSE(triggers.empty());
    // Strictly increasing, because a sample gives at most one trigger and so no two share an
    // onset.
    for (std::size_t i = 1; i < triggers.size(); ++i)
        EXPECT_LT(triggers[i - 1].onsetSeconds, triggers[i].onsetSeconds);
}

}  // namespace
}  // namespace nevo
