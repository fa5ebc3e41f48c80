/*
 * Checks the CSV import from raw bytes to finished text: how a file is split into lines, how
 * column facts lead to a problem text or to 16-bit or 24-bit storage, how labels are made fit for
 * EDF, and how timing findings and errors are worded. The line reader and working copy tests write
 * real files through CSVFiles, while the column and timing tests fill plain structs by hand. The
 * problem and headband tests keep changing one object, so a later expectation there depends on
 * fields set earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "import/CSVImport.h"
#include "support/CSVFiles.h"

using namespace nevo;
using namespace nevo::CSVImport;

namespace {

// Reads a file to its end through LineReader. Each line is copied into a string of its own before
// the next call to nextLine, so the list stays valid once the reader has moved on.
std::vector<std::string> readLines(const std::filesystem::path& path) {
    LineReader reader(path);
    std::vector<std::string> lines;
    while (const auto line = reader.nextLine()) lines.emplace_back(*line);
    reader.close();
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(CSVLineReader, SplitsEveryTerminatorTheSameWay) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // A terminator ends a line and does not open another, so "\n" is one empty line and an empty
    // file has none. In "a\r\r\nb" the first CR ends "a" and the CR LF after it is a single break,
    // which leaves one empty line between. The byte order mark is dropped only at the very start
    // of the file; on a later line, or with its third byte missing, it stays in the text.
    const std::vector<Case> cases = {
        {"a\nb\nc", {"a", "b", "c"}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"\n", {""}},
        {"", {}},
        {"no terminator", {"no terminator"}},
        {"\xEF\xBB\xBFx,y\n\xEF\xBB\xBFz", {"x,y", "\xEF\xBB\xBFz"}},
        {"\xEF\xBB\xBF\nrest", {"", "rest"}},
        {"\xEF\xBB\n", {"\xEF\xBB"}},
    };
    testsupport::CSVFiles files;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto path = files.write("case" + std::to_string(i) + ".csv", cases[i].bytes);
        EXPECT_EQ(readLines(path), cases[i].lines) << "case " << i;
    }
}

TEST(CSVLineReader, CarriageReturnAndLineFeedAcrossTheReadBoundaryIsOneBreak) {
    testsupport::CSVFiles files;
    // The x's fill bytes 0 to kReadSize - 2, which puts the CR on the last byte of a first full
    // read and the LF on the first byte of the next. A reader that forgot the CR between reads
    // would report an extra empty line.
    std::string bytes(LineReader::kReadSize - 1, 'x');
    bytes += "\r\nnext\r";
    bytes += std::string(LineReader::kReadSize + 10, 'y');  // a line longer than one read
    const auto path = files.write("boundary.csv", bytes);
    LineReader reader(path);
    const auto first = reader.nextLine();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), LineReader::kReadSize - 1);
    EXPECT_EQ(std::string(*reader.nextLine()), "next");
    const auto last = reader.nextLine();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size(), LineReader::kReadSize + 10);
    EXPECT_FALSE(reader.nextLine());
    // Terminators count too: (kReadSize - 1) + 7 + (kReadSize + 10) is 2 x kReadSize + 16 bytes.
    EXPECT_EQ(reader.bytesRead(), static_cast<std::int64_t>(bytes.size()));
}

TEST(CSVLineReader, MissingFileFailsWithThePlatformError) {
    EXPECT_THROW(LineReader("/nonexistent/folder/file.csv"), std::system_error);
}

TEST(CSVColumnRules, ProblemNamesTheFirstReasonThatApplies) {
    ColumnSummary s;
    // One object collects reasons step by step, and each newly set reason outranks those already
    // there. Text in row 9 wins over the empty cell in row 7 although it comes later in the file,
    // and unavailable wins over both.
    s.numeric = 3;
    EXPECT_EQ(s.problem(), std::nullopt);
    s.firstEmptyRow = 7;
    EXPECT_EQ(s.problem(), "Empty in row 7");
    s.firstNonNumericRow = 9;
    EXPECT_EQ(s.problem(), "Text in row 9");
    s.unavailable = "Not a raw EEG column";
    EXPECT_EQ(s.problem(), "Not a raw EEG column");

    ColumnSummary onlyEmpty;
    onlyEmpty.empty = 4;
    onlyEmpty.firstEmptyRow = 1;
    EXPECT_EQ(onlyEmpty.problem(), "Empty in row 1");
    EXPECT_EQ(ColumnSummary{}.problem(), "No numbers");
}

TEST(CSVColumnRules, SmallestStepAndBDFNeed) {
    DistinctValues one;
    one.insert(3);
    EXPECT_EQ(one.smallestStep(), std::nullopt);
    DistinctValues three;
    // Inserted out of order: sorted they are 0, 0.5 and 2, with distances 0.5 and 1.5, and the
    // smaller one counts.
    for (double v : {2.0, 0.0, 0.5}) three.insert(v);
    EXPECT_EQ(three.smallestStep(), 0.5);
    DistinctValues capped;
    capped.cap = 2;
    for (double v : {1.0, 2.0, 2.5}) capped.insert(v);
    EXPECT_EQ(capped.values.size(), 2u);

    // A column needs 24 bits when a quarter of its step is finer than its range divided by 65535.
    // The step is the resolution when there is one, otherwise one unit of the last decimal place.
    const auto column = [](double lo, double hi, std::optional<double> resolution, int decimals) {
        ColumnSummary s;
        s.minimum = lo;
        s.maximum = hi;
        s.resolution = resolution;
        s.decimals = decimals;
        return s;
    };
    EXPECT_FALSE(needsBDF({}));
    EXPECT_FALSE(needsBDF({column(5, 5, 1e-9, 9)}));
    // 10 / 65535 is about 0.000153, and a quarter of 0.0001 is 0.000025, which is finer. The
    // resolution decides, not the 0 decimals, whose step of 1 would fit easily.
    EXPECT_TRUE(needsBDF({column(0, 10, 0.0001, 0)}));
    EXPECT_FALSE(needsBDF({column(0, 10, std::nullopt, 3)}));  // 0.001 x 0.25 is above 10 / 65535
    EXPECT_TRUE(needsBDF({column(0, 10, std::nullopt, 5)}));
    // One column is enough: the first fits, but the second has 2000 / 65535, about 0.0305, against
    // a quarter step of 0.00025.
    EXPECT_TRUE(needsBDF({column(0, 10, 0.1, 0), column(-1000, 1000, 0.001, 3)}));
    // The boundary: a quarter step of exactly one of the 65535 steps of the 16-bit range still
    // fits EDF+; a hair finer needs BDF+.
    EXPECT_FALSE(needsBDF({column(0, 65535, 4, 0)}));
    EXPECT_TRUE(needsBDF({column(0, 65535, 3.99996, 0)}));
}

TEST(CSVLabels, EDFLabelsAreShortUniqueAndNeverReserved) {
    EXPECT_EQ(edfLabels({"Fz", "fz", "FZ"}), (std::vector<std::string>{"Fz", "fz 2", "FZ 3"}));
    EXPECT_EQ(edfLabels({"", "  \t"}), (std::vector<std::string>{"Channel", "Channel 2"}));
    // The reserved names are matched in any case and replaced, after which the second collides
    // with the first. "Annotations CSV" has 15 characters and " 2" would make 17, so it is cut to
    // 14 before the suffix to stay within 16.
    EXPECT_EQ(edfLabels({"EDF Annotations", "bdf annotations"}),
              (std::vector<std::string>{"Annotations CSV", "Annotations CS 2"}));
    EXPECT_EQ(edfLabels({" status "}), (std::vector<std::string>{"Status CSV"}));
    // The second label has 17 letters and loses its last, which makes it equal to the first apart
    // from case. The suffix then takes two of the 16 places.
    EXPECT_EQ(edfLabels({"ABCDEFGHIJKLMNOP", "abcdefghijklmnopq"}),
              (std::vector<std::string>{"ABCDEFGHIJKLMNOP", "abcdefghijklmn 2"}));
    EXPECT_EQ(edfLabels({"EEG Fp1 - Ref (long)"}), (std::vector<std::string>{"EEG Fp1 - Ref (l"}));
    // A cut that ends in a space loses the space before the suffix.
    EXPECT_EQ(edfLabels({"abcdefghijklm op", "ABCDEFGHIJKLM OP"}),
              (std::vector<std::string>{"abcdefghijklm op", "ABCDEFGHIJKLM 2"}));
    // Made header-safe first (the header holds printable ASCII only), then unique: two labels that
    // differ only in a dash stay two labels.
    EXPECT_EQ(edfLabels({"Zeitµ-Kanäle über"}), (std::vector<std::string>{"Zeit_-Kan_le _be"}));
    EXPECT_EQ(edfLabels({"Fz\u2013A1", "Fz\u2014A1", "Fz_A1"}),
              (std::vector<std::string>{"Fz_A1", "Fz_A1 2", "Fz_A1 3"}));
    EXPECT_EQ(edfLabels({"Cz\tref"}), (std::vector<std::string>{"Cz_ref"}));
}

TEST(CSVLabels, HeadbandChannelLabels) {
    EXPECT_EQ(museChannelLabel("raw_tp9"), "EEG TP9");
    EXPECT_EQ(museChannelLabel(" RAW_AF7\t"), "EEG AF7");
    EXPECT_EQ(museChannelLabel("Aux_left"), "AUX Left");
    EXPECT_EQ(museChannelLabel("AUX_RIGHT"), "AUX Right");
    EXPECT_EQ(museChannelLabel("Delta_TP9"), "Delta_TP9");
}

TEST(CSVTexts, NumberAndDurationTexts) {
    EXPECT_EQ(numberText(256), "256");
    EXPECT_EQ(numberText(0.5), "0.5");
    EXPECT_EQ(numberText(2.5), "2.5");
    EXPECT_EQ(numberText(12.3456), "12.346");
    EXPECT_EQ(numberText(0.0004), "0");
    EXPECT_EQ(numberText(0.0625), "0.063");  // an exact half rounds away from zero
    EXPECT_EQ(numberText(-0.0625), "-0.063");
    // Longer times keep one decimal, short ones up to three. Rounding can carry: 9.9996 becomes
    // 10.000 and 119.96 becomes 120.0, and both then lose their zeros.
    EXPECT_EQ(secondsText(12.54), "12.5 s");
    EXPECT_EQ(secondsText(0.004), "0.004 s");
    EXPECT_EQ(secondsText(9.9996), "10 s");
    EXPECT_EQ(secondsText(119.96), "120 s");
    EXPECT_EQ(millisecondsText(0.0046), "5 ms");
    EXPECT_EQ(millisecondsText(0.0124), "12 ms");
    // Two significant digits are shown, so 0.5 gains a zero. Zero, infinity and NaN all read as 0.
    EXPECT_EQ(resolutionText(0.0015), "0.0015");
    EXPECT_EQ(resolutionText(0.5), "0.50");
    EXPECT_EQ(resolutionText(20), "20");
    EXPECT_EQ(resolutionText(0), "0");
    EXPECT_EQ(resolutionText(std::numeric_limits<double>::infinity()), "0");
    EXPECT_EQ(resolutionText(std::nan("")), "0");
    EXPECT_EQ(resolutionText(1e-12), "0.000000000");  // at most 9 places
}

TEST(CSVTexts, FormatLine) {
    ColumnSummary a;
    a.minimum = -98.3;
    a.maximum = 98.3;  // step 0.003, half 0.0015
    EXPECT_EQ(formatText(false, {a}, "\xC2\xB5V"), "EDF+ (16-bit), values kept to within 0.0015 \xC2\xB5V");
    EXPECT_EQ(formatText(true, {a}, "mV").substr(0, 14), "BDF+ (24-bit),");
    EXPECT_EQ(formatText(false, {}, "V"), "EDF+ (16-bit), values kept to within 0 V");
}

TEST(CSVTexts, HeadbandSummaryLines) {
    MuseTiming t;
    t.jitterSeconds = 10 * 0.0005;
    t.timestampResolution = 0.001;
    t.gapThresholdSeconds = 0.03;
    EXPECT_EQ(t.gapsText(), "None found");
    EXPECT_EQ(t.timestampsText(), "Jitter up to 5 ms (99 % of rows)");
    EXPECT_EQ(t.markersText(), "No markers or events");
    EXPECT_EQ(t.missingRowsText(), std::nullopt);
    t.clockOffsetSeconds = -0.004;
    EXPECT_EQ(t.clockText(), "Sample clock and timestamps agree");

    // The second number of each gap is its length: 1.0 + 0.5 gives the 1.5 s total.
    t.gaps = {{1, 1.0}, {5, 0.5}};
    EXPECT_EQ(t.gapsText(), "2 gaps, 1.5 s in all (kept as EDF+D)");
    t.gaps.resize(1);
    EXPECT_EQ(t.gapsText(), "1 gap, 1 s in all (kept as EDF+D)");

    // The pause adds a clause of its own, while the coarse resolution of 0.1 s brings in the gap
    // threshold as the limit for finding gaps. The jitter set at the start still leads the text.
    t.largestPauseSeconds = 0.5;
    t.timestampResolution = 0.1;
    t.gapThresholdSeconds = 0.2;
    EXPECT_EQ(t.timestampsText(),
              "Jitter up to 5 ms (99 % of rows); pauses up to 0.5 s were caught up; written to 0.1 s only "
              "(re-saved by a spreadsheet?), so gaps under 0.2 s cannot be found");

    // The sign gives the direction: negative means that the sample clock is ahead, positive that
    // it is behind. Being behind by 0.25 s adds the dropout warning, while 0.1 s does not.
    t.clockOffsetSeconds = -0.25;
    EXPECT_EQ(t.clockText(), "Sample clock 0.25 s ahead of the timestamps by the end");
    t.clockOffsetSeconds = 0.25;
    EXPECT_EQ(t.clockText(),
              "Sample clock 0.25 s behind the timestamps by the end; short dropouts too small to place are "
              "possible, so later times can be up to 0.25 s early");
    t.clockOffsetSeconds = 0.1;
    EXPECT_EQ(t.clockText(), "Sample clock 0.1 s behind the timestamps by the end");

    t.markers = {{1, "Marker 1", false}};
    EXPECT_EQ(t.markersText(), "1 marker or event");
    // The last field marks a headband detection, which is counted apart: three entries make 2
    // markers and events and 1 detection.
    t.markers.push_back({2, "Blink (Muse)", true});
    t.markers.push_back({3, "Headband connected", false});
    EXPECT_EQ(t.markersText(), "2 markers and events, 1 headband detection (blink, jaw clench)");
    t.markers.push_back({4, "Jaw clench (Muse)", true});
    EXPECT_EQ(t.markersText(), "2 markers and events, 2 headband detections (blink, jaw clench)");

    t.missingRows = 1;
    EXPECT_EQ(t.missingRowsText(), "1 row without values from the headband (NaN) are part of the gaps");
    t.missingRows = 25;
    EXPECT_EQ(t.missingRowsText(), "25 rows without values from the headband (NaN) are part of the gaps");
}

TEST(CSVTexts, ErrorMessages) {
    EXPECT_STREQ(
        ImportError::averagedRows(1).what(),
        "This file has one row about every 1 s, so it holds one snapshot per interval, not the raw EEG. "
        "Record again with the recording interval set to Constant (one row per sample, 256 a second).");
    EXPECT_STREQ(ImportError::columnsDoNotMatchHeader(12).what(),
                 "Row 12 has more columns than the header, so the columns cannot be told apart. Export the "
                 "recording again, or import it as a general CSV after fixing the header.");
    EXPECT_STREQ(
        ImportError::rateNotStorable(256.123).what(),
        "A sample rate of 256.123 Hz cannot be stored exactly in EDF. Enter it with fewer decimals, for "
        "example 256.1 Hz.");
    // The curly quotes are spelled as UTF-8 bytes. A \x escape runs on through every hex digit
    // that follows, so the text after it must not begin with one; n and the comma do not.
    EXPECT_STREQ(
        ImportError::badCell("Fz", 3, "n/a").what(),
        "Row 3 of Fz holds \xE2\x80\x9Cn/a\xE2\x80\x9D, which is not a number. Nothing was imported: fix "
        "the file, or leave that column out.");
    EXPECT_STREQ(
        ImportError::emptyCell("Cz", 8).what(),
        "Row 8 of Cz is empty. Each row is one sample, so a missing value cannot be skipped. Nothing was "
        "imported: fix the file, or leave that column out.");
    EXPECT_STREQ(ImportError(ImportError::Code::tooShort).what(),
                 "There are too few rows to fill one data record, so there is nothing to import.");
    EXPECT_STREQ(ImportError(ImportError::Code::utf16).what(),
                 "This file is saved as UTF-16 text. Save it as CSV (UTF-8) and import it again.");
    EXPECT_EQ(ImportError::badCell("a", 1, "x"), ImportError::badCell("a", 1, "x"));
    EXPECT_FALSE(ImportError::badCell("a", 1, "x") == ImportError::badCell("a", 2, "x"));
    EXPECT_FALSE(ImportError(ImportError::Code::empty) == ImportError(ImportError::Code::utf16));
}

TEST(CSVTexts, RawValues) {
    // fromRaw returns whether the text matched and delivers the value through its second argument.
    // The spelling must be exact: "uV" with a plain u is refused.
    Unit u{};
    EXPECT_TRUE(fromRaw("\xC2\xB5V", u));
    EXPECT_EQ(u, Unit::microvolt);
    EXPECT_TRUE(fromRaw("mV", u));
    EXPECT_EQ(u, Unit::millivolt);
    EXPECT_FALSE(fromRaw("uV", u));
    RateSource r{};
    EXPECT_TRUE(fromRaw("from the time column", r));
    EXPECT_EQ(r, RateSource::timeColumn);
    EXPECT_EQ(toRaw(RateSource::timestamps), "from the timestamps");
    EXPECT_FALSE(fromRaw("timestamps", r));
}

TEST(CSVWorkingCopy, CopyIsPrivateAndNamedByItsKind) {
    testsupport::CSVFiles files;
    const auto inbox = files.path() / "Inbox";
    std::filesystem::create_directories(inbox);
    struct Case {
        std::string name;
        std::string extension;
    };
    // The extension is put in lower case; .tsv and .txt are kept, while .dat or no extension at
    // all becomes .csv.
    for (const Case& c : std::vector<Case>{{"Recording.CSV", ".csv"},
                                           {"data.dat", ".csv"},
                                           {"table.TSV", ".tsv"},
                                           {"notes.txt", ".txt"},
                                           {"noext", ".csv"}}) {
        const auto picked = files.write(c.name, "a,b\n1,2\n");
        const auto copy = makeWorkingCopy(picked, inbox);
        EXPECT_EQ(copy.extension(), c.extension) << c.name;
        EXPECT_EQ(copy.parent_path(), temporaryFolder());
        std::ifstream in(copy, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a,b\n1,2\n");
        // Masking with perms::all leaves the nine rwx bits, which must be exactly read and write
        // for the owner.
        EXPECT_EQ(std::filesystem::status(copy).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_TRUE(std::filesystem::exists(picked));  // not in the Inbox: kept
        std::filesystem::remove(copy);
    }
    const auto dropped = files.write("Inbox/dropped.csv", "x\n1\n");
    const auto copy = makeWorkingCopy(dropped, inbox);
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_FALSE(std::filesystem::exists(dropped));
    std::filesystem::remove(copy);

    // A failed copy leaves nothing in the working folder and still clears the Inbox.
    const auto folder = files.write("Inbox/folder.csv", "");
    // A folder takes the place of the file under the same name, which gives a source that exists
    // but cannot be copied as a file.
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
    // Other tests convert into the same folder at the same time: count the working copies only.
    const auto copies = [] {
        std::ptrdiff_t n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(temporaryFolder()))
            n += entry.path().extension() == ".csv" ? 1 : 0;
        return n;
    };
    const auto before = copies();
    EXPECT_THROW(makeWorkingCopy(files.path() / "missing.csv", inbox), std::filesystem::filesystem_error);
    EXPECT_THROW(makeWorkingCopy(folder, inbox), std::filesystem::filesystem_error);
    EXPECT_EQ(copies(), before);
}
