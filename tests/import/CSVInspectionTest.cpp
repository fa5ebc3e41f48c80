/*
 * Checks how a CSV file is read before conversion, from single cells up to the summary of a whole
 * file. The CSVCells tests call the parsing functions directly on text. The CSVSniff tests cover
 * the detection of encoding, delimiter, decimal sign and header, and the CSVInspect tests cover
 * the full pass that counts rows, summarises columns and suggests a sample rate. Tests that need a
 * file write its exact bytes through CSVFiles, and refusals are compared with the ImportError that
 * is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "import/CSVImport.h"
#include "support/CSVFiles.h"

using namespace nevo;
using namespace nevo::CSVImport;

namespace {

// Gives back the message of the error, not its code. Only ImportError is caught, so any other
// exception fails the test.
std::string code(const std::function<void()>& f) {
    try {
        f();
    } catch (const ImportError& e) {
        return e.what();
    }
    return "no error";
}

// A numbered table: "time,a,b" with `rows` rows at `rate` Hz.
std::string table(int rows, double rate, const std::string& header = "time,a,b") {
    // Column a repeats 0 to 6 while b rises by 0.5 with each row. The table therefore has a second
    // steadily rising column beside the time, which must not be taken for one.
    std::string out = header + "\n";
    for (int i = 0; i < rows; ++i)
        out += numbers::shortest(i / rate) + "," + std::to_string(i % 7) + "," + numbers::shortest(0.5 * i) +
               "\n";
    return out;
}

}  // namespace

TEST(CSVCells, SplitAndClean) {
    // Splitting comes first and cleaning second: the quotes have to be still there while
    // splitting, as they protect a delimiter inside a cell.
    const auto texts = [](std::string_view line, char d) {
        std::vector<std::string> out;
        for (auto c : splitCells(line, static_cast<std::uint8_t>(d))) out.push_back(cleanCell(c));
        return out;
    };
    EXPECT_EQ(texts("a,b,,c", ','), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(texts(",,", ','), (std::vector<std::string>{"", "", ""}));
    // An empty line is one empty cell, not zero cells, in keeping with n delimiters giving n + 1
    // cells.
    EXPECT_EQ(texts("", ','), (std::vector<std::string>{""}));
    // Spaces outside the quotes are dropped along with the quotes, and a doubled quote inside them
    // stands for one.
    EXPECT_EQ(texts(" \"x, y\" ;\"say \"\"hi\"\"\"", ';'), (std::vector<std::string>{"x, y", "say \"hi\""}));
    EXPECT_EQ(texts("\"a;b\";c", ';'), (std::vector<std::string>{"a;b", "c"}));
    EXPECT_EQ(texts("1\t2", '\t'), (std::vector<std::string>{"1", "2"}));
    // A single quote character has no partner to enclose anything, so it stays as text.
    EXPECT_EQ(cleanCell("\""), "\"");
    EXPECT_EQ(cleanCell("bad \xFF byte"), "bad \xEF\xBF\xBD byte");  // invalid UTF-8 becomes U+FFFD
}

TEST(CSVCells, Numbers) {
    // The second part of ParsedNumber counts decimals as written, corrected by the exponent and
    // never below 0. So -3.250 has 3, 1.5e-3 has 1 + 3 = 4, 1.25e1 has 2 - 1 = 1 and 2E+2 has 0.
    struct Case {
        const char* cell;
        bool comma;
        std::optional<ParsedNumber> number;
    };
    const std::vector<Case> cases = {
        {"12", false, ParsedNumber{12, 0}},
        {"  -3.250 ", false, ParsedNumber{-3.25, 3}},
        {"\"+0.5\"", false, ParsedNumber{0.5, 1}},
        {"5.", false, ParsedNumber{5, 0}},
        {".5", false, ParsedNumber{0.5, 1}},
        {"1,5", true, ParsedNumber{1.5, 1}},
        {"1,5", false, std::nullopt},
        {"1.5", true, std::nullopt},
        {"1.5e-3", false, ParsedNumber{0.0015, 4}},
        {"2E+2", false, ParsedNumber{200, 0}},
        {"1.25e1", false, ParsedNumber{12.5, 1}},
        {"1e", false, std::nullopt},
        {"1e1234567", false, std::nullopt},
        {"1e400", false, std::nullopt},
        {"-", false, std::nullopt},
        {".", false, std::nullopt},
        {"", false, std::nullopt},
        {"NaN", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"1 2", false, std::nullopt},
        {"0x10", false, std::nullopt},
        {"123456789012345678901", false, ParsedNumber{123456789012345678901.0, 0}},
        {"0.1234567890123456789", false, ParsedNumber{0.1234567890123456789, 19}},
        {"1234567.891", false, ParsedNumber{1234567.891, 3}},
    };
    // The sign that is not the decimal sign makes a cell invalid instead of being skipped, so 1,5
    // can never turn into 15. NaN, inf, 0x10 and 1e400 are refused too, although strtod would take
    // the first three and return infinity for the last.
    for (const Case& c : cases) EXPECT_EQ(parseNumber(c.cell, c.comma), c.number) << c.cell;
}

TEST(CSVCells, TimeCells) {
    // 2024-05-01 00:00:00 UTC
    const double may1 = 1714521600;
    struct Case {
        const char* cell;
        // The third field of TimeCell is the period after which a clock without a date starts
        // again: 3600 s for minutes and seconds, 86400 s with hours. Plain numbers and dated times
        // have none. The first part of a clock time may have one digit, as in 9:30:00, but later
        // parts need two, so 10:0:00 is refused.
        std::optional<TimeCell> time;
    };
    const std::vector<Case> cases = {
        {"12.5", TimeCell{12.5, 1, std::nullopt}},
        {"1714521600123", TimeCell{1714521600.123, 0, std::nullopt}},
        {"2024-05-01T10:00:00.250+02:00", TimeCell{may1 + 36000.25, 3, std::nullopt}},
        {"2024-05-01 10:00:00", TimeCell{may1 + 36000, 0, std::nullopt}},
        {"\"2024-05-01 10:00:00,5\"", TimeCell{may1 + 36000.5, 1, std::nullopt}},
        {"2024-05-01T10:00:00Z", TimeCell{may1 + 36000, 0, std::nullopt}},
        {"2024-05-01T10:00:00.", std::nullopt},
        {"2024-13-01T10:00:00", std::nullopt},
        {"2024-05-01T24:00:00", std::nullopt},
        {"2024-05-01T10:00:00x", std::nullopt},
        {"10:00:00Z", std::nullopt},
        {"59:59.5", TimeCell{3599.5, 1, 3600.0}},
        {"1:05", TimeCell{65, 0, 3600.0}},
        {"60:00", std::nullopt},
        {"10:00:00.125", TimeCell{36125 - 125 + 0.125, 3, 86400.0}},
        {"9:30:00", TimeCell{34200, 0, 86400.0}},
        {"24:00:00", std::nullopt},
        {"10:0:00", std::nullopt},
        {"1:2:3:4", std::nullopt},
        {"noon", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = parseTimeCell(c.cell, false);
        // This has to stop the test on a mismatch, because the lines below read c.time after
        // testing only got.
        ASSERT_EQ(got.has_value(), c.time.has_value()) << c.cell;
        if (!got) continue;
        // Doubles near 1.7e9 lie about 2.4e-7 apart, so times counted from 1970 cannot be compared
        // much more closely than this.
        EXPECT_NEAR(got->seconds, c.time->seconds, 1e-6) << c.cell;
        EXPECT_EQ(got->decimals, c.time->decimals) << c.cell;
        EXPECT_EQ(got->wrapPeriod, c.time->wrapPeriod) << c.cell;
    }
}

TEST(CSVCells, SampleRateInComments) {
    EXPECT_EQ(sampleRateInComment("# Sampling rate: 250 Hz"), 250.0);
    EXPECT_EQ(sampleRateInComment("% sample frequency = 512,5"), 512.5);
    EXPECT_EQ(sampleRateInComment("SampleRate 1000"), 1000.0);
    // A rate out of range is treated as no rate at all, so callers need no range check of their
    // own for this case.
    EXPECT_EQ(sampleRateInComment("# sampling rate: 0 Hz"), std::nullopt);
    EXPECT_EQ(sampleRateInComment("# sampling rate: 200000 Hz"), std::nullopt);
    EXPECT_EQ(sampleRateInComment("# sampling rate is about 250"),
              std::nullopt);  // more than 8 characters between
    EXPECT_EQ(sampleRateInComment("# recorded at 250 Hz"), std::nullopt);

    // The number is read whole or not at all, never as its first digits.
    const std::vector<std::pair<std::string, std::optional<double>>> whole = {
        {"# Sampling rate: 1e3 Hz", 1000.0},
        {"# Sampling rate: 2.5e2", 250.0},
        {"# Sampling rate: 2.5E+2 Hz", 250.0},
        {"# Sampling rate: 250.5 Hz", 250.5},
        {"# Sampling rate: 0.500 Hz", 0.5},
        {"# Sampling rate: 1,000 Hz", std::nullopt},
        {"# Sampling rate: 1.000 Hz", std::nullopt},
        {"# Sampling rate: 1 000 Hz", std::nullopt},
        {"# Sampling rate: 1\xC2\xA0"
         "000 Hz",
         std::nullopt},
        {"# Sampling rate: 1,000.5 Hz", std::nullopt},
        {"# Sampling rate: 1.000.000 Hz", std::nullopt},
        {"# Sampling rate: 250 Hz, 8 channels", 250.0},
        {"# Sampling rate: 250e", 250.0},
    };
    // A comma or point followed by exactly three digits could be grouping or decimals, so 1,000
    // and 1.000 give nothing, while 0.500 can only be a fraction and 250.5 has a single decimal.
    // An e with no digits after it is not an exponent, so 250e still gives 250. The no-break space
    // case is split into two literals because the zeros would otherwise be read as part of the hex
    // escape.
    for (const auto& [comment, rate] : whole) EXPECT_EQ(sampleRateInComment(comment), rate) << comment;
}

TEST(CSVCells, RatesFromTimeValues) {
    const auto series = [](double step, double start, int n) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i) v.push_back(start + step * i);
        return v;
    };
    // These steps are taken as milliseconds: 1000 / 4 is 250 Hz, whereas 4 s would be 0.25 Hz.
    EXPECT_EQ(rateFromTimeValues(series(4, 20000, 100)), 250.0);
    EXPECT_EQ(rateFromTimeValues(series(0.00390625, 0, 100)), 256.0);
    // 1 / 0.0033 is 303.0303, which is rounded to two decimals but not pulled to 303. In contrast,
    // 1 / 0.00399 is 250.63 and is pulled to 250 below.
    EXPECT_EQ(rateFromTimeValues(series(0.0033, 0, 100)), 303.03);
    // Ten values have only 9 steps between them, one too few; the uneven series below has exactly
    // 10 and does give a rate.
    EXPECT_EQ(rateFromTimeValues(series(0.004, 0, 10)), std::nullopt);  // 9 steps
    EXPECT_EQ(rateFromTimeValues(series(20, 0, 100)), std::nullopt);    // 0.05 Hz
    EXPECT_EQ(rateFromTimeValues(series(0.00399, 0, 100)), 250.0);      // within 0.5 %

    // Ten intervals, five of 2 ms and five of 4 ms: the median interval is the upper middle one
    // (the sixth of ten, 4 ms), not the lower (2 ms, 500 Hz).
    std::vector<double> uneven{0};
    for (int i = 0; i < 10; ++i) uneven.push_back(uneven.back() + (i % 2 ? 0.004 : 0.002));
    EXPECT_EQ(rateFromTimeValues(uneven), 250.0);
}

TEST(CSVCells, HeadbandLayouts) {
    // The names mix in a leading space, different letter case and a second RAW_TP9 at index 10.
    // The expected indices show that the first two do not matter and that the first of two equal
    // names wins.
    const std::vector<std::string> muse = {"TimeStamp", "Delta_TP9",  "RAW_TP9",   "RAW_AF7",
                                           "RAW_AF8",   " RAW_TP10",  "AUX_RIGHT", "Aux_Left",
                                           "Elements",  "HeadBandOn", "RAW_TP9"};
    const auto layout = detectMuseLayout(muse);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->timestampColumn, 0);
    EXPECT_EQ(layout->eegColumns, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(layout->auxColumns, (std::vector<int>{6, 7}));
    EXPECT_EQ(layout->elementsColumn, 8);
    EXPECT_EQ(layout->headBandColumn, 9);
    EXPECT_FALSE(detectMuseLayout({"TimeStamp", "RAW_TP9", "RAW_AF7", "RAW_AF8"}));
    // Three band columns are enough for this kind of export and two are not. A single RAW column
    // rules it out, since there is then a signal to import.
    EXPECT_TRUE(isBandPowerExport({"TimeStamp", "Delta_TP9", "Theta_TP9", "Alpha_TP9"}));
    EXPECT_FALSE(isBandPowerExport({"TimeStamp", "Delta_TP9", "Theta_TP9"}));
    EXPECT_FALSE(isBandPowerExport({"TimeStamp", "Delta_TP9", "Theta_TP9", "Alpha_TP9", "RAW_TP9"}));
}

TEST(CSVSniff, RejectsTextThatHoldsNoTable) {
    testsupport::CSVFiles files;
    const std::string utf16 = code([&] {
        // The length is given because the text holds zero bytes; without it the string would end
        // at the first one.
        inspect(files.write("u16.csv", std::string("\xFF\xFE"
                                                   "a\0,\0",
                                                   6)));
    });
    EXPECT_EQ(utf16, ImportError(ImportError::Code::utf16).what());
    const std::string empty = ImportError(ImportError::Code::empty).what();
    EXPECT_EQ(code([&] { inspect(files.write("empty.csv", "")); }), empty);
    EXPECT_EQ(code([&] { inspect(files.write("comments.csv", "# a\n\n% b\n  // c\n;;,\n")); }), empty);
    // A header with no rows under it counts as empty, just like a file of comments and bare
    // delimiters.
    EXPECT_EQ(code([&] { inspect(files.write("header.csv", "time,a,b\n\n")); }), empty);
    // Each column holds numbers but also one NaN, and a column is usable only if all its cells are
    // numbers.
    EXPECT_EQ(code([&] { inspect(files.write("nan.csv", "a,b\n1,NaN\nNaN,2\n3,4\n")); }),
              ImportError(ImportError::Code::noNumericColumns).what());
    EXPECT_EQ(code([&] {
                  inspect(files.write("bands.csv", "TimeStamp,Delta_TP9,Theta_TP9,Alpha_TP9\n1,2,3,4\n"));
              }),
              ImportError(ImportError::Code::bandPowersOnly).what());
}

// A table saved as UTF-16 without a byte-order mark gets the UTF-16 message, in either byte order
// and with a header that is not ASCII; UTF-8 text, and a UTF-8 table holding a stray zero byte,
// are read as before.
TEST(CSVSniff, UTF16WithoutAMarkIsNamed) {
    // Writes each 16-bit unit as two bytes in the order asked for and adds no mark, so only the
    // pattern of zero bytes can give the encoding away.
    const auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes;
        for (const char16_t unit : text) {
            const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
            bytes += bigEndian ? high : low;
            bytes += bigEndian ? low : high;
        }
        return bytes;
    };
    const std::u16string table = u"time,Fz,Cz\r\n0,1.5,2\r\n0.004,1.25,2.5\r\n0.008,1,3\r\n";
    const std::u16string accented = u"Zeit (s);Électrode Fz\n0;1,5\n0,004;1,25\n";
    const std::string message = ImportError(ImportError::Code::utf16).what();
    testsupport::CSVFiles files;
    for (const bool bigEndian : {false, true}) {
        EXPECT_EQ(code([&] { inspect(files.write("table.csv", utf16(table, bigEndian))); }), message)
            << bigEndian;
        EXPECT_EQ(code([&] { inspect(files.write("accented.csv", utf16(accented, bigEndian))); }), message)
            << bigEndian;
    }
    const auto head = [](std::string_view bytes) {
        return std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              bytes.size());
    };
    EXPECT_FALSE(looksLikeUtf16WithoutMark(head("time,Fz\n0,1\n")));
    // The view has an explicit length so that it keeps the zero byte. One zero among 26 bytes is a
    // stray, whereas Latin text in UTF-16 has one in every second place.
    EXPECT_FALSE(
        looksLikeUtf16WithoutMark(head(std::string_view("time,Fz\n0,1\n\0\n2,3\n4,5\n6,7\n8,9\n", 26))));
    // Zeros in both halves of each unit show no text in either byte order, and the two bytes in
    // the next check are too few to decide on.
    EXPECT_FALSE(looksLikeUtf16WithoutMark(head(std::string_view("\0\0\0\0\0\0", 6))));
    EXPECT_FALSE(looksLikeUtf16WithoutMark(head(std::string_view("a\0", 2))));
    EXPECT_NO_THROW(inspect(files.write("plain.csv", "time,Fz\n0,1\n0.004,2\n0.008,3\n")));
}

TEST(CSVSniff, Dialects) {
    testsupport::CSVFiles files;
    struct Case {
        std::string bytes;
        // The fields are the delimiter, the decimal comma, the number of lines before the table
        // and whether it has a header. The fourth is false when the first row is all numbers;
        // names are then made up as Column 1 and so on. An empty header cell is named by its
        // position in the same way.
        Dialect dialect;
        std::vector<std::string> headers;
    };
    const std::vector<Case> cases = {
        {"a;;c\n1,5;2,25;3\n4,5;5,5;6\n", {';', true, 0, true}, {"a", "Column 2", "c"}},
        {"a,b\n1.5,2\n", {',', false, 0, true}, {"a", "b"}},
        {"1;2;3\n4;5;6\n", {';', false, 0, false}, {"Column 1", "Column 2", "Column 3"}},
        {"1\t2\n3\t4\t5\n6\t7\n", {'\t', false, 0, false}, {"Column 1", "Column 2", "Column 3"}},
        {"x|y\n1.5|2.5\n", {'|', false, 0, true}, {"x", "y"}},
        {"\xEF\xBB\xBF# Sampling rate: 250 Hz\n\n,,\n# device X\ntime,Fz\n0,1\n",
         {',', false, 4, true},
         {"time", "Fz"}},
        {"only\n", {',', false, 0, true}, {"only"}},
    };
    // The tab case has rows of two, three and two cells and must get three columns, so the widest
    // of these rows counts. A file with nothing but a header passes here, although inspect refuses
    // it.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto s = sniff(files.write("d" + std::to_string(i) + ".csv", cases[i].bytes));
        EXPECT_EQ(s.dialect, cases[i].dialect) << i;
        EXPECT_EQ(s.headers, cases[i].headers) << i;
    }
    const auto s = sniff(files.write("rate.csv", "# Sampling rate: 250 Hz\ntime,Fz\n0,1\n0.01,2\n"));
    // Sniffing only reports the rate in the comment. The time steps of 0.01 s would mean 100 Hz,
    // and that conflict is left to inspect.
    EXPECT_EQ(s.commentSampleRate, 250.0);
    EXPECT_EQ(s.preview, (std::vector<std::vector<std::string>>{{"0", "1"}, {"0.01", "2"}}));
}

// A header spelled decomposed and one spelled composed are one name: the same bytes in the
// table's headers, its column names, and one EDF label taken twice.
TEST(CSVSniff, HeadersAndCellsAreInCanonicalForm) {
    testsupport::CSVFiles files;
    const std::string composed = "Fp1 \xC3\xA9";
    // The first Fz-like name spells its accent as e plus U+0301, the second as the single
    // character U+00E9. Both must come out as the same bytes, or equal names would go unnoticed.
    const auto s = sniff(files.write("nfd.csv", "time,Fp1 e\xCC\x81,\"Fp1 \xC3\xA9\"\n0,1,2\n"));
    EXPECT_EQ(s.headers, (std::vector<std::string>{"time", composed, composed}));
    // The accented letter is replaced by an underscore in an EDF label, and the repeated label is
    // then numbered.
    EXPECT_EQ(edfLabels(s.headers), (std::vector<std::string>{"time", "Fp1 _", "Fp1 _ 2"}));
    EXPECT_EQ(cleanCell(" \"\xE2\x84\xA6\" "), "\xCE\xA9");  // ohm sign, quoted
}

TEST(CSVInspect, GenericTableSummaries) {
    testsupport::CSVFiles files;
    const auto path = files.write("t.csv",
                                  "time;Fz;note;sparse\r\n"
                                  "0,000;1,5;x;1\r\n"
                                  ";;;\r\n"
                                  "0,004;-2,25;y;\r\n"
                                  "0,008;3;\"z\";2\r\n");
    std::vector<double> progress;
    const Inspection in = inspect(path, [&](double f) { progress.push_back(f); });
    EXPECT_TRUE(in.dialect.decimalComma);
    // The row of bare delimiters is not counted, so the empty cell in the last column is reported
    // in row 2, not row 3.
    EXPECT_EQ(in.rowCount, 3);
    EXPECT_EQ(progress, std::vector<double>{1.0});
    ASSERT_EQ(in.columns.size(), 4u);
    const ColumnSummary& fz = in.columns[1];
    EXPECT_EQ(fz.numeric, 3);
    EXPECT_EQ(fz.minimum, -2.25);
    EXPECT_EQ(fz.maximum, 3);
    EXPECT_EQ(fz.decimals, 2);
    EXPECT_FALSE(fz.increasesEveryRow);
    // Sorted, the values are -2.25, 1.5 and 3, which lie 3.75 and 1.5 apart; the smaller distance
    // is expected. Successive rows differ by 3.75 and 5.25, so file order would give another
    // result.
    EXPECT_EQ(fz.resolution, 1.5);
    EXPECT_EQ(fz.problem(), std::nullopt);
    EXPECT_TRUE(in.columns[0].increasesEveryRow);
    EXPECT_EQ(in.columns[2].problem(), "Text in row 1");
    EXPECT_EQ(in.columns[2].firstNonNumericText, "x");
    EXPECT_EQ(in.columns[3].problem(), "Empty in row 2");
    EXPECT_EQ(in.timeColumn, 0);
    EXPECT_EQ(in.timeColumns, std::vector<int>{0});
    EXPECT_TRUE(in.timeRates.empty());  // too few steps for a rate
    EXPECT_EQ(in.kind, Kind(Generic{}));
    EXPECT_EQ(in.bytes, static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

TEST(CSVInspect, SuggestedRates) {
    testsupport::CSVFiles files;
    const Inspection fromTime = inspect(files.write("t.csv", table(100, 200)));
    EXPECT_EQ(fromTime.suggestedSampleRate, 200.0);
    EXPECT_EQ(fromTime.rateSource, RateSource::timeColumn);
    EXPECT_EQ(fromTime.timeRates.at(0), 200.0);
    EXPECT_EQ(fromTime.rateNote, std::nullopt);

    // When both sources give a rate, the one in the comment wins and the time column serves as a
    // check on it. The note is set only if the two disagree.
    const Inspection fromComment =
        inspect(files.write("c.csv", "# Sampling rate: 250 Hz\n" + table(100, 200)));
    EXPECT_EQ(fromComment.suggestedSampleRate, 250.0);
    EXPECT_EQ(fromComment.rateSource, RateSource::comment);
    // The comment is offered, but not without saying that the time column disagrees.
    EXPECT_EQ(fromComment.rateNote, rateDisagreementText(250, 200));
    EXPECT_EQ(*fromComment.rateNote,
              "A comment line in the file gives 250 Hz, but the time column gives 200 Hz. Check the rate "
              "below before converting.");
    const Inspection agreeing = inspect(files.write("a.csv", "# Sampling rate: 200 Hz\n" + table(100, 200)));
    EXPECT_EQ(agreeing.rateSource, RateSource::comment);
    EXPECT_EQ(agreeing.rateNote, std::nullopt);
    // A grouped number is no rate: the time column's is offered instead of 1 Hz.
    const Inspection grouped =
        inspect(files.write("g.csv", "# Sampling rate: 1,000 Hz\n" + table(100, 1000)));
    EXPECT_EQ(grouped.suggestedSampleRate, 1000.0);
    EXPECT_EQ(grouped.rateSource, RateSource::timeColumn);

    const Inspection zero = inspect(files.write("z.csv", "# Sampling rate: 0\n" + table(100, 200)));
    EXPECT_EQ(zero.rateSource, RateSource::timeColumn);

    // The first column holds the same rising values as before, only under the name x. Without a
    // fitting name it is not taken as time, so no rate is guessed.
    const Inspection none = inspect(files.write("n.csv", table(100, 200, "x,a,b")));
    EXPECT_EQ(none.suggestedSampleRate, std::nullopt);
    EXPECT_EQ(none.timeColumn, std::nullopt);
    EXPECT_TRUE(none.timeColumns.empty());

    // A text cell makes a time column unusable.
    const Inspection text = inspect(files.write("x.csv", table(100, 200) + "later,1,2\n"));
    EXPECT_TRUE(text.timeColumns.empty());
    EXPECT_EQ(text.suggestedSampleRate, std::nullopt);
}

TEST(CSVInspect, ProgressAndCancellationEvery8192Rows) {
    testsupport::CSVFiles files;
    const auto path = files.write("big.csv", table(20000, 256));
    std::vector<double> progress;
    const Inspection in = inspect(path, [&](double f) { progress.push_back(f); });
    EXPECT_EQ(in.rowCount, 20000);
    // Calls are expected after rows 8192 and 16384 and once more at the end.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_GT(progress[0], 0);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_EQ(in.suggestedSampleRate, 256.0);

    // The token is cancelled before the call, so the outcome does not depend on timing. The empty
    // progress function must be accepted as well.
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(inspect(path, {}, source.token()), CancelledError);
}

TEST(CSVInspect, RowsWiderThanTheHeaderAreRefused) {
    testsupport::CSVFiles files;
    std::string base = "a,b\n";
    for (int i = 0; i < 70; ++i) base += "1,2\n";  // past the lines the header is learnt from
    // Returns a copy of the whole error, so that the comparisons below cover its code and its row
    // number, not just the text.
    const auto errorOf = [&](const std::string& name,
                             const std::string& bytes) -> std::optional<ImportError> {
        try {
            inspect(files.write(name, bytes));
        } catch (const ImportError& e) {
            return e;
        }
        return std::nullopt;
    };
    // The 70 rows of the base come first, so the row at fault is number 71, with the header not
    // counted.
    EXPECT_EQ(errorOf("extra.csv", base + "3,4,5\n1,2\n"), ImportError::columnsDoNotMatchHeader(71));
    // One empty cell too many is tolerated as a trailing delimiter, but two are refused even
    // though neither holds a value.
    EXPECT_EQ(errorOf("blanks.csv", base + "3,4,,\n"), ImportError::columnsDoNotMatchHeader(71));
    EXPECT_EQ(errorOf("long.csv", base + "3,4" + std::string(1000000, ',') + "\n"),
              ImportError::columnsDoNotMatchHeader(71));
    // A trailing delimiter adds an empty cell, not a value.
    const Inspection trailing = inspect(files.write("trailing.csv", base + "3,4,\n"));
    // The row with the trailing delimiter is kept, and its 4 becomes the maximum of the second
    // column.
    EXPECT_EQ(trailing.rowCount, 71);
    EXPECT_EQ(trailing.columns[1].maximum, 4);
}

TEST(CSVSniff, TablesWiderThanAnyEDFFileAreRefused) {
    testsupport::CSVFiles files;
    // Starts with one cell and adds the others with a comma each, so the line has exactly the
    // number of cells asked for.
    const auto line = [](std::size_t cells) {
        std::string out = "1";
        for (std::size_t i = 1; i < cells; ++i) out += ",1";
        return out + "\n";
    };
    try {
        sniff(files.write("wide.csv", line(kMaxColumns + 1)));
        // Without this line the test would pass if sniff returned normally, as the checks sit in
        // the catch block.
        ADD_FAILURE() << "a table wider than an EDF file was sniffed";
    } catch (const ImportError& e) {
        EXPECT_EQ(e.code(), ImportError::Code::tooManyColumns);
        EXPECT_EQ(std::string(e.what()),
                  "This file has more than 10000 columns, more than an EDF file can hold as signals. Export "
                  "fewer columns and import it again.");
    }
    // Exactly kMaxColumns columns must still be accepted, which together with the refusal of one
    // more fixes the limit from both sides.
    EXPECT_EQ(inspect(files.write("widest.csv", line(kMaxColumns) + line(kMaxColumns))).columns.size(),
              kMaxColumns);
}
