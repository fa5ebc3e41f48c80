/*
 * Pins down the text and byte formats used when EDF+ and BDF+ files are written. The first tests
 * cover single values: decimal texts, header fields of limited width, the conversion from physical
 * to digital values, and the bytes of one time-stamped annotation list (TAL). The layout tests
 * then check how such lists are spread over the data records and how large the annotation signal
 * becomes. evenOnsets supplies record start times, and recordsHolding finds the records in which
 * an annotation ended up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/EDFAnnotatedCopyWriter.h"
#include "export/EDFWriteFormat.h"

namespace nevo {
namespace {

using Entry = EDFAnnotatedCopyWriter::Entry;
using WriterError = EDFAnnotatedCopyWriter::WriterError;

TEST(EDFWriteFormat, NumberTexts) {
    EXPECT_EQ(compactDecimal(2.5), "2.5");
    EXPECT_EQ(compactDecimal(3.0), "3");
    EXPECT_EQ(compactDecimal(0), "0");
    // The value is rounded to six decimals and trailing zeros are cut, but the sign survives, so a
    // tiny negative number reads "-0".
    EXPECT_EQ(compactDecimal(-1e-9), "-0");
    EXPECT_EQ(compactDecimal(0.1234567), "0.123457");
    // Zeros are trimmed after a decimal point and not from a whole number, or 100 would turn into
    // 1.
    EXPECT_EQ(compactDecimal(100), "100");

    // A header number has eight characters and must be exact, otherwise there is no text. 12345678
    // just fits, its negative needs nine characters, 1/3 has no exact decimal, and 1e-7 would need
    // nine characters because exponents are not used. Negative zero loses its sign here, unlike in
    // compactDecimal.
    const std::vector<std::pair<double, std::optional<std::string>>> header = {{0.1, "0.1"},
                                                                               {-0.0, "0"},
                                                                               {12345678, "12345678"},
                                                                               {123456789, std::nullopt},
                                                                               {1e-8, std::nullopt},
                                                                               {0.5, "0.5"},
                                                                               {256, "256"},
                                                                               {1.0 / 3, std::nullopt},
                                                                               {-3276.8, "-3276.8"},
                                                                               {0.125, "0.125"},
                                                                               {-1234567, "-1234567"},
                                                                               {-12345678, std::nullopt},
                                                                               {std::nan(""), std::nullopt},
                                                                               {HUGE_VAL, std::nullopt},
                                                                               {0.000001, "0.000001"},
                                                                               {1e-7, std::nullopt}};
    for (const auto& [x, text] : header) EXPECT_EQ(headerNumberText(x), text) << x;

    // When the exact value does not fit into eight characters, the limit moves outward, down with
    // true for a minimum and up with false for a maximum. The range then still contains the
    // original limit: -3276.8123456 becomes -3276.82, while -3276.81 would cut it off.
    EXPECT_EQ(fittedPhysicalLimit(-3276.8123456, true), -3276.82);
    EXPECT_EQ(fittedPhysicalLimit(200.0000001, false), 200.0001);
    EXPECT_EQ(fittedPhysicalLimit(-200.0000001, true), -200.001);
    // Twelve zeros after the 1 cannot fit at any precision, so there is no result.
    EXPECT_EQ(fittedPhysicalLimit(1e12, false), std::nullopt);
    EXPECT_EQ(fittedPhysicalLimit(std::nan(""), true), std::nullopt);
    EXPECT_EQ(fittedPhysicalLimit(500, true), 500);
    EXPECT_EQ(fittedPhysicalLimit(1.0 / 3, true), 0.333333);
    EXPECT_EQ(fittedPhysicalLimit(1.0 / 3, false), 0.333334);
}

TEST(EDFWriteFormat, HeaderTexts) {
    // The en dash is three bytes but one character, so it becomes a single underscore. The literal
    // is split because the A after the escape would be read as another hex digit.
    EXPECT_EQ(paddedField(printableHeaderText("Fp1\xE2\x80\x93"
                                              "A1"),
                          16),
              "Fp1_A1          ");
    // Text that is too long is cut to the field width, which keeps the following header fields at
    // their fixed offsets.
    EXPECT_EQ(paddedField(printableHeaderText("ABCDEFGHIJKLMNOPQRS"), 16), "ABCDEFGHIJKLMNOP");
    // The tab is replaced here but kept by asciiHeaderText below. The byte 7F passes through
    // unchanged.
    EXPECT_EQ(printableHeaderText("a\tb\x7F\xC3\xA9"), "a_b\x7F_");
    EXPECT_EQ(asciiHeaderText("a\tb\xC3\xA9"), "a\tb_");
    EXPECT_EQ(asciiHeaderText("x\xFFy"), "x_y");  // a byte that is no UTF-8 scalar counts as one
}

TEST(EDFWriteFormat, PhysicalToDigital) {
    const PhysicalToDigital edf(-100, 100, -32768, 32767);
    EXPECT_EQ(edf(0), -1);  // -0.5 rounded away from zero
    EXPECT_EQ(edf(100), 32767);
    EXPECT_EQ(edf(-100), -32768);
    // Large finite values stop at the nearer end of the range. NaN and both infinities give the
    // digital minimum, so positive infinity does not end up at the maximum.
    EXPECT_EQ(edf(1e300), 32767);
    EXPECT_EQ(edf(-1e300), -32768);
    EXPECT_EQ(edf(std::nan("")), -32768);
    EXPECT_EQ(edf(HUGE_VAL), -32768);
    EXPECT_EQ(edf(-HUGE_VAL), -32768);
    const PhysicalToDigital bdf(-1, 1, -8388608, 8388607);
    EXPECT_EQ(bdf(1), 8388607);
    EXPECT_EQ(bdf(-1), -8388608);
    // The middle of the range lies at 16777215 / 2 - 8388608 = -0.5, which rounds away from zero
    // to -1 just as in the 16-bit case.
    EXPECT_EQ(bdf(0), -1);
}

TEST(EDFWriteFormat, TALBytes) {
    using W = EDFAnnotatedCopyWriter;
    // The onset carries its sign, 0x15 introduces the duration, 0x14 closes the duration and the
    // text, and a NUL ends the list. The literal is split so that the 3 does not become part of
    // the hex escape.
    EXPECT_EQ(W::annotationTAL({12.5, 3.0, "Spike"}, 0), std::string("+12.5\x15"
                                                                     "3\x14Spike\x14") +
                                                             '\0');
    // A duration of zero is left out together with its 0x15, and so is a negative one below. The
    // length 9 is passed so that the closing NUL belongs to the expected string.
    EXPECT_EQ(W::annotationTAL({12.5, 0.0, "a"}, 0), std::string("+12.5\x14"
                                                                 "a\x14\0",
                                                                 9));
    // The second argument is added to the onset: 12.5 + 1 gives +13.5.
    EXPECT_EQ(W::annotationTAL({12.5, -1.0, "a"}, 1), std::string("+13.5\x14"
                                                                  "a\x14\0",
                                                                  9));
    EXPECT_EQ(W::annotationTAL({-0.25, std::nullopt, "a"}, 0), std::string("-0.25\x14"
                                                                           "a\x14\0",
                                                                           9));
    EXPECT_EQ(W::timekeepingTAL(3), std::string("+3\x14\x14\0", 5));
    // Twelve decimals survive here, where compactDecimal would round the value to 1.
    EXPECT_EQ(W::preciseTimekeepingTAL(1.000000000001), std::string("+1.000000000001\x14\x14\0", 18));
    EXPECT_EQ(W::preciseTimekeepingTAL(0), std::string("+0\x14\x14\0", 5));
    // Blank text is replaced by a default word, so the annotation does not look like a
    // time-keeping entry, whose text is empty.
    EXPECT_EQ(W::annotationText("   "), "Annotation");
    // 0x14 would end the text early inside a TAL, so it has to go. Each control character becomes
    // a space.
    EXPECT_EQ(W::annotationText("a\x14"
                                "b\nc\td"),
              "a b c d");
    EXPECT_EQ(W::annotationText(" \xC3\xA9t\xC3\xA9\xE2\x80\x8B "), "\xC3\xA9t\xC3\xA9");  // U+200B is Cf
}

std::vector<double> evenOnsets(int n, double d = 1, double first = 0) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(first + i * d);
    return out;
}

TEST(EDFWriteFormat, LayoutCapacity) {
    // The arguments after the onsets are the bytes per sample, whether the recording is
    // discontinuous, the offset added to annotation onsets, and the record duration. Even without
    // annotations, a record gets 120 bytes.
    const auto none = EDFAnnotatedCopyWriter::layout({}, evenOnsets(3), 2, false, 0, 1);
    EXPECT_EQ(none.capacityBytes, 120);
    ASSERT_EQ(none.recordBytes.size(), 3u);
    // The time-keeping entry is followed by NUL bytes up to the capacity: 4 + 116 = 120, with the
    // entry's own NUL counted among the 116.
    EXPECT_EQ(none.recordBytes[2], std::string("+2\x14\x14", 4) + std::string(116, '\0'));

    // A need of 121 bytes (5-byte time-keeping TAL + 116-byte TAL) in BDF rounds up to 123.
    const std::string text(111, 'a');  // "+0" 0x14 text 0x14 0x00: 116 bytes
    const auto bdf = EDFAnnotatedCopyWriter::layout({{0, std::nullopt, text}}, evenOnsets(1), 3, false, 0, 1);
    EXPECT_EQ(bdf.capacityBytes, 123);

    // A full record doubles the capacity: 35 eight-byte TALs at the last record's onset need
    // 5 + 280 = 285 bytes there (an average of 75 per record starts the plan at 120), so the
    // plan grows 120, 240, 480.
    std::vector<Entry> atEnd;
    for (int i = 10; i < 45; ++i) atEnd.push_back({3, std::nullopt, "A" + std::to_string(i)});
    const auto doubled = EDFAnnotatedCopyWriter::layout(atEnd, evenOnsets(4), 2, false, 0, 1);
    EXPECT_EQ(doubled.capacityBytes, 480);
    EXPECT_EQ(doubled.recordBytes[3].find_last_not_of('\0'), 283u);  // the last TAL's 0x14

    // A layout needs at least one record, a record duration above zero and a sample size above
    // zero.
    EXPECT_THROW(EDFAnnotatedCopyWriter::layout({}, {}, 2, false, 0, 1), WriterError);
    EXPECT_THROW(EDFAnnotatedCopyWriter::layout({}, evenOnsets(2), 2, false, 0, 0), WriterError);
    EXPECT_THROW(EDFAnnotatedCopyWriter::layout({}, evenOnsets(2), 0, false, 0, 1), WriterError);
    try {
        // The TAL takes 3 + 8190 + 2 = 8195 bytes, and 8200 with the record's time-keeping entry.
        // A TAL stays whole within one record, so more records would not help.
        EDFAnnotatedCopyWriter::layout({{0, std::nullopt, std::string(8190, 'x')}}, evenOnsets(4), 2, false,
                                       0, 1);
        FAIL();
    } catch (const WriterError& e) {
        EXPECT_EQ(e.code(), WriterError::Code::annotationsTooLarge);
        EXPECT_STREQ(e.what(), "The annotations are too large to fit in an EDF+ annotation signal.");
    }
}

// The records (by index) holding an annotation TAL whose text is `text`.
std::vector<int> recordsHolding(const EDFAnnotatedCopyWriter::Layout& l, const std::string& text) {
    std::vector<int> out;
    // The separators on both sides make the match exact, so "Event 1" is not found inside "Event
    // 10".
    const std::string needle = "\x14" + text + "\x14";
    for (std::size_t r = 0; r < l.recordBytes.size(); ++r) {
        std::size_t at = 0;
        while ((at = l.recordBytes[r].find(needle, at)) != std::string::npos) {
            // The record is added once for each match, so a list of length one proves that the
            // text was written exactly once.
            out.push_back(static_cast<int>(r));
            at += needle.size();
        }
    }
    return out;
}

TEST(EDFWriteFormat, LayoutPlacement) {
    // Before the first record, after the last, and within.
    const std::vector<Entry> entries = {
        {9.5, std::nullopt, "late"}, {-3, std::nullopt, "early"}, {1.2, 1.0, "mid"}};
    // The records start at 0, 1, 2 and 3. An onset of -3 goes to the first record and 9.5 to the
    // last, so annotations outside the recorded time are kept.
    const auto l = EDFAnnotatedCopyWriter::layout(entries, evenOnsets(4), 2, false, 0, 1);
    EXPECT_EQ(recordsHolding(l, "early"), std::vector<int>{0});
    EXPECT_EQ(recordsHolding(l, "mid"), std::vector<int>{1});
    EXPECT_EQ(recordsHolding(l, "late"), std::vector<int>{3});
    EXPECT_EQ(l.recordBytes[1].substr(0, 5), std::string("+1\x14\x14\0", 5));  // time-keeping first

    // Two hundred annotations at one second spill into the following records in onset order and
    // grow the capacity when the last record is full.
    std::vector<Entry> pile;
    for (int i = 0; i < 200; ++i)
        pile.push_back({1.0 + i * 1e-7, std::nullopt, "Event " + std::to_string(i)});
    const auto spilled = EDFAnnotatedCopyWriter::layout(pile, evenOnsets(60), 2, false, 0, 1);
    int last = 0;
    for (int i = 0; i < 200; ++i) {
        const auto where = recordsHolding(spilled, "Event " + std::to_string(i));
        ASSERT_EQ(where.size(), 1u);
        EXPECT_GE(where[0], 1);
        // Together with the fixed start at record 1, this shows that an annotation may move to a
        // later record but not to an earlier one, and that the order stays.
        EXPECT_GE(where[0], last);
        last = where[0];
    }
    EXPECT_GT(last, 1);
    // With three records, just records 1 and 2 can take the pile. Each TAL needs at least 12
    // bytes, over 2400 in total, which two records of 120 bytes cannot hold.
    const auto grown = EDFAnnotatedCopyWriter::layout(pile, evenOnsets(3), 2, false, 0, 1);
    EXPECT_GT(grown.capacityBytes, 120);
    EXPECT_EQ(grown.capacityBytes % 2, 0);
    for (const auto& bytes : grown.recordBytes)
        EXPECT_EQ(static_cast<std::int64_t>(bytes.size()), grown.capacityBytes);
    EXPECT_EQ(recordsHolding(grown, "Event 0").front(), 1);

    // Equal onsets keep their input order.
    const auto tie = EDFAnnotatedCopyWriter::layout({{2, std::nullopt, "b"}, {2, std::nullopt, "a"}},
                                                    evenOnsets(3), 2, false, 0, 1);
    EXPECT_LT(tie.recordBytes[2].find("\x14"
                                      "b\x14"),
              tie.recordBytes[2].find("\x14"
                                      "a\x14"));

    // Discontinuous: the last record starting no later than onset + offset (1e-9 s tolerance).
    const std::vector<double> onsets = {10, 11, 20, 21};
    // With the offset of 10, "gap" lies at 15, between records, and goes to the one starting at
    // 11. "before" lies at 5 and falls back to the first record. "edge" misses 20 by 1e-10, which
    // the tolerance absorbs.
    const auto d = EDFAnnotatedCopyWriter::layout(
        {{10.0 - 1e-10, std::nullopt, "edge"}, {5, std::nullopt, "gap"}, {-5, std::nullopt, "before"}},
        onsets, 2, true, 10, 1);
    EXPECT_EQ(recordsHolding(d, "edge"), std::vector<int>{2});
    EXPECT_EQ(recordsHolding(d, "gap"), std::vector<int>{1});
    EXPECT_EQ(recordsHolding(d, "before"), std::vector<int>{0});
    EXPECT_NE(d.recordBytes[2].find("+20\x14"
                                    "edge"),
              std::string::npos);  // onset carries the offset
}

}  // namespace
}  // namespace nevo
