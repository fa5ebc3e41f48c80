/*
 * Checks the stored form of a recording overview and the lookups made on it. One small analysis
 * with two rows, two columns and two frequencies feeds most tests, which change a copy and then
 * ask for colour ranges, row groups or cell positions. The power grid travels as base64 text of
 * 32-bit floats, so its length, its bit patterns and its fit to the rows and columns are tested
 * separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/json/Json.h"
#include "model/analysis/RecordingOverviewRecords.h"
#include "support/RecordContract.h"

namespace nevo {
namespace {

using nevo::testing::expectRecordContract;
using nevo::testing::RecordContract;

// Sets each optional field, so the JSON contract can expect every optional key. The scale of 1000
// fits the unit: 1 mV is 1000 microvolts.
RecordingOverviewRow channelRow() {
    RecordingOverviewRow r;
    r.id = "channel-3";
    r.label = "Cz";
    r.kind = RecordingOverviewRowKind::channel;
    r.channelIndex = 3;
    r.derivedChannelID = "bipolar-1";
    r.memberLabels = std::vector<std::string>{"A"};
    r.groupID = "average";
    r.originalUnit = "mV";
    r.unitScaleToMicrovolts = 1000;
    r.lowerDB = -3;
    r.upperDB = 12.5;
    return r;
}

// Sets the three required fields and nothing else; it serves as the minimal row whose optional
// keys must be absent.
RecordingOverviewRow summaryRow() {
    RecordingOverviewRow r;
    r.id = "average";
    r.label = "Average";
    r.kind = RecordingOverviewRowKind::average;
    return r;
}

// The grid needs 2 rows x 2 columns x 2 frequencies = 8 values, stored row by row, then column by
// column, with the frequency running fastest. The second column has a count of 0 and its values
// are zero in both rows. Changing the rows, columns or frequencies means resizing the power values
// too, or hasCompleteGrid turns false.
RecordingOverviewAnalysis analysis() {
    RecordingOverviewAnalysis a;
    a.recordingId = *Uuid::parse("6BA7B810-9DAD-11D1-80B4-00C04FD430C8");
    a.anonymizedRecordingId = "R-1";
    a.computedAt = Timestamp::fromUnixSeconds(1'700'000'000);
    a.parameters.recordingLabel = "R-1";
    a.parameters.dataSource = AnalysisDataSourceSnapshot::raw();
    a.frequencies = {0.5, 1.0};
    a.columns = {{0, 2, 4}, {2, 4, 0}};
    RecordingOverviewRow average;
    average.id = "average";
    average.label = "Average of 2 channels";
    average.kind = RecordingOverviewRowKind::average;
    average.memberLabels = std::vector<std::string>{"Cz", "Pz"};
    a.rows = {average, channelRow()};
    a.power.values = {1, 2, 0, 0, 3, 4, 0, 0};
    a.sharedLowerDB = 0;
    a.sharedUpperDB = 6;
    a.gaps = {{10, 2.5}};
    a.warnings = {"w"};
    return a;
}

TEST(RecordingOverviewRecords, JsonContracts) {
    expectRecordContract(
        RecordContract<RecordingOverviewRow>{channelRow(),
                                             {"id", "label", "kind"},
                                             {"channelIndex", "derivedChannelID", "memberLabels", "groupID",
                                              "originalUnit", "unitScaleToMicrovolts", "lowerDB", "upperDB"},
                                             summaryRow()});
    // Only the shared bounds are optional at this level, so clearing those two gives the smallest
    // valid record.
    RecordingOverviewAnalysis minimal = analysis();
    minimal.sharedLowerDB.reset();
    minimal.sharedUpperDB.reset();
    expectRecordContract(RecordContract<RecordingOverviewAnalysis>{
        analysis(),
        {"recordingId", "anonymizedRecordingId", "computedAt", "parameters", "frequencies", "columns", "rows",
         "power", "gaps", "warnings", "disclaimer"},
        {"sharedLowerDB", "sharedUpperDB"},
        minimal});
    RecordingOverviewParameters p = analysis().parameters;
    p.psdUnitMetadata = PSDUnitMetadata::legacyFallback();
    const json::Json encoded = json::encode(p);
    // Counted with the unit metadata set. A new parameter changes this number, which is a prompt
    // to decide how documents without its key should decode.
    EXPECT_EQ(encoded.size(), 30U);
    EXPECT_EQ(encoded.at("algorithmVersion"), "recording-overview-1");
    EXPECT_EQ(json::decode<RecordingOverviewParameters>(encoded), p);
}

TEST(RecordingOverviewRecords, UnknownRowKindFails) {
    json::Json row = json::encode(channelRow());
    row["kind"] = "shaft";
    EXPECT_THROW(json::decode<RecordingOverviewRow>(row), json::DecodeError);
}

TEST(RecordingOverviewRecords, GridIsBase64OfLittleEndianFloats) {
    RecordingOverviewFloatGrid grid{{1.0F, -2.5F, std::numeric_limits<float>::quiet_NaN()}};
    const json::Json text = json::encode(grid);
    ASSERT_TRUE(text.is_string());
    // Three floats take 12 bytes, and base64 turns each 3 bytes into 4 characters: 12 / 3 * 4 =
    // 16, with no padding.
    EXPECT_EQ(text.get<std::string>().size(), 16U);
    // 1.0f is 00 00 80 3F, -2.5f 00 00 20 C0, the quiet NaN 00 00 C0 7F.
    EXPECT_EQ(text.get<std::string>(), "AACAPwAAIMAAAMB/");
    const auto back = json::decode<RecordingOverviewFloatGrid>(text);
    // Holds despite the NaN because grids compare by bit pattern; an ordinary float comparison
    // would fail here.
    EXPECT_EQ(back, grid);
    EXPECT_EQ(json::encode(RecordingOverviewFloatGrid{}), "");
    EXPECT_TRUE(json::decode<RecordingOverviewFloatGrid>(json::Json("")).values.empty());
}

TEST(RecordingOverviewRecords, GridOfPartialValueFailsWithItsByteCount) {
    // 10 bytes.
    try {
        // Sixteen characters with two padding signs hold 12 - 2 = 10 bytes, which is two floats
        // and two bytes left over. The base64 itself is well formed, so the error has to come from
        // the length check.
        json::decode<RecordingOverviewFloatGrid>(json::Json("AAAAAAAAAAAAAA=="));
        FAIL() << "decoded";
    } catch (const json::DecodeError& e) {
        // Searches within the message, so the decoder may put other text, such as a path, around
        // it.
        EXPECT_NE(std::string(e.what()).find(
                      "A Recording Overview grid of 10 bytes is not a whole number of 32-bit values."),
                  std::string::npos)
            << e.what();
    }
    // Text that is not padded standard base64 is refused, never partly read.
    for (const char* text : {"not base64!", "AAAA=AAA", "AA=A", "A===", "AAA", "AAAA-_AA", "AA==AAAA"})
        EXPECT_THROW(json::decode<RecordingOverviewFloatGrid>(json::Json(text)), json::DecodeError) << text;
    // A JSON number is refused as well; the grid has to be text.
    EXPECT_THROW(json::decode<RecordingOverviewFloatGrid>(json::Json(3)), json::DecodeError);
}

TEST(RecordingOverviewRecords, GridEqualityIsByBitPattern) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const RecordingOverviewFloatGrid withNaN{{1, nan}};
    EXPECT_EQ(withNaN, withNaN);
    // Ordinary float comparison calls these two zeros equal, but their sign bits differ.
    EXPECT_NE((RecordingOverviewFloatGrid{{0.0F}}), (RecordingOverviewFloatGrid{{-0.0F}}));
    EXPECT_NE((RecordingOverviewFloatGrid{{1}}), (RecordingOverviewFloatGrid{{1, 1}}));
}

TEST(RecordingOverviewRecords, ColourRange) {
    RecordingOverviewAnalysis a = analysis();
    struct Case {
        std::optional<double> lower, upper;
        std::optional<RecordingOverviewColourRange> expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // When the upper bound is not above the lower one, the range becomes the lower bound plus and
    // minus 0.5. So 14 and 10 give 13.5 to 14.5, not a swapped range or one around the midpoint
    // 12. A missing or infinite bound gives no range.
    for (const Case& c : std::vector<Case>{{12.0, 12.0, RecordingOverviewColourRange{11.5, 12.5}},
                                           {14.0, 10.0, RecordingOverviewColourRange{13.5, 14.5}},
                                           {1.0, 5.0, RecordingOverviewColourRange{1, 5}},
                                           {std::nullopt, 5.0, std::nullopt},
                                           {1.0, inf, std::nullopt}}) {
        a.sharedLowerDB = c.lower;
        a.sharedUpperDB = c.upper;
        // Row 1 gets the same bounds as the shared pair, so one expected value serves both calls:
        // false reads the shared bounds, true the row's own.
        a.rows[1].lowerDB = c.lower;
        a.rows[1].upperDB = c.upper;
        EXPECT_EQ(a.colourRange(0, false), c.expected);
        EXPECT_EQ(a.colourRange(1, true), c.expected);
    }
    // Absent after a round trip through JSON.
    a = analysis();
    // The upper bound of 6 remains, yet one bound alone is not enough for a range.
    a.sharedLowerDB.reset();
    const json::Json encoded = json::encode(a);
    EXPECT_FALSE(encoded.contains("sharedLowerDB"));
    EXPECT_EQ(json::decode<RecordingOverviewAnalysis>(encoded).colourRange(0, false), std::nullopt);
}

TEST(RecordingOverviewRecords, DerivedRowsAndColumns) {
    RecordingOverviewAnalysis a = analysis();
    // The third number of a column is its count; the two columns with 0 are not filled, which
    // leaves 2.
    a.columns = {{0, 1, 4}, {1, 2, 0}, {2, 3, 0}, {3, 4, 4}};
    EXPECT_EQ(a.filledColumnCount(), 2);
    ASSERT_EQ(a.summaryRows().size(), 1U);
    EXPECT_EQ(a.summaryRows()[0].id, "average");
    ASSERT_EQ(a.channelRows().size(), 1U);
    EXPECT_TRUE(a.isSummaryRow(0));
    EXPECT_FALSE(a.isSummaryRow(1));
    // Removing the average moves the channel row to index 0, so row indexes must not be kept
    // across such an edit.
    a.rows.erase(a.rows.begin());
    EXPECT_TRUE(a.summaryRows().empty());
    EXPECT_EQ(a.channelRows().size(), 1U);
}

TEST(RecordingOverviewRecords, CellLookupNeverPassesTheGrid) {
    RecordingOverviewAnalysis a = analysis();  // 2 rows, 2 columns, 2 frequencies
    ASSERT_TRUE(a.hasCompleteGrid());
    // Row 1 starts after 1 x 2 x 2 = 4 values, column 0 adds nothing and frequency 1 adds one:
    // index 5.
    EXPECT_EQ(a.cellIndex(1, 0, 1), 5U);
    EXPECT_EQ(a.cellIndex(2, 0, 0), std::nullopt);
    // A decoded grid shorter than its rows need: the missing cells have no index.
    a.power.values.resize(5);
    a = json::decode<RecordingOverviewAnalysis>(json::encode(a));
    EXPECT_FALSE(a.hasCompleteGrid());
    EXPECT_EQ(a.cellIndex(1, 0, 0), 4U);
    EXPECT_EQ(a.cellIndex(1, 0, 1), std::nullopt);
    // A longer one is not complete either.
    a.power.values.resize(9);
    EXPECT_FALSE(a.hasCompleteGrid());
    // Dimensions whose product overflows match no value count.
    EXPECT_FALSE(recordingOverviewGridSize(std::size_t{1} << 22, std::size_t{1} << 22, std::size_t{1} << 21));
    // A zero dimension gives 0 even though the other two would overflow when multiplied together,
    // so zero has to be dealt with before the overflow check.
    EXPECT_EQ(recordingOverviewGridSize(0, std::size_t{1} << 40, std::size_t{1} << 40), 0u);
}

TEST(RecordingOverviewRecords, DecibelsHaveAFloor) {
    // Zero, negative and NaN power share the floor, since their logarithm is not a finite number.
    // Above it the usual rule holds: 10 * log10(100) = 20.
    EXPECT_DOUBLE_EQ(recordingOverviewDecibels(0), -180);
    EXPECT_DOUBLE_EQ(recordingOverviewDecibels(-1), -180);
    EXPECT_DOUBLE_EQ(recordingOverviewDecibels(std::nan("")), -180);
    EXPECT_DOUBLE_EQ(recordingOverviewDecibels(100), 20);
}

}  // namespace
}  // namespace nevo
