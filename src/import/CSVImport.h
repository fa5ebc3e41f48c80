#pragma once

// CSV recordings (headband exports and generic tables of numbers) are inspected here and later
// converted into EDF+ or BDF+ files. This header holds the value types every step shares, the
// streaming byte-line reader, the small column and label rules and every user-facing text.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "base/EnumTable.h"
#include "base/Cancellation.h"
#include "base/Errors.h"
#include "base/Uuid.h"

namespace nevo::CSVImport {

struct Dialect {
    std::uint8_t delimiter = ',';
    bool decimalComma = false;
    int skippedLines = 0;
    bool hasHeader = false;
    bool operator==(const Dialect&) const = default;
};

struct Sniffed {
    Dialect dialect;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> preview;
    std::optional<double> commentSampleRate;
    bool operator==(const Sniffed&) const = default;
};

struct ParsedNumber {
    double value = 0;
    int decimals = 0;
    bool operator==(const ParsedNumber&) const = default;
};

// The distinct values of one column; a value is added only while fewer than `cap` are held.
struct DistinctValues {
    std::set<double> values;
    int cap = 4096;

    void insert(double v) {
        if (static_cast<int>(values.size()) < cap) values.insert(v);
    }
    // Smallest positive difference between neighbouring values; absent with fewer than two.
    std::optional<double> smallestStep() const;
    bool operator==(const DistinctValues&) const = default;
};

struct ColumnSummary {
    int index = 0;
    std::string name;
    std::int64_t numeric = 0;
    std::int64_t empty = 0;
    std::int64_t nonNumeric = 0;
    std::optional<std::int64_t> firstEmptyRow;
    std::optional<std::int64_t> firstNonNumericRow;
    std::optional<std::string> firstNonNumericText;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    bool increasesEveryRow = true;
    std::optional<double> lastValue;
    std::optional<double> resolution;
    std::optional<std::string> unavailable;

    // Why the column cannot be used; absent when it can.
    std::optional<std::string> problem() const;
    bool operator==(const ColumnSummary&) const = default;
};

struct MuseLayout {
    int timestampColumn = 0;
    std::vector<int> eegColumns;
    std::vector<int> auxColumns;
    std::optional<int> elementsColumn;
    std::optional<int> headBandColumn;
    bool operator==(const MuseLayout&) const = default;
};

// A headband export was recognised (with its layout), or a generic table.
struct Muse {
    MuseLayout layout;
    bool operator==(const Muse&) const = default;
};
struct Generic {
    bool operator==(const Generic&) const = default;
};
using Kind = std::variant<Muse, Generic>;

struct Run {
    std::int64_t firstSample = 0;
    std::int64_t sampleCount = 0;
    std::int64_t startSample = 0;
    bool operator==(const Run&) const = default;
};

struct Gap {
    double startSeconds = 0;
    double durationSeconds = 0;
    bool operator==(const Gap&) const = default;
};

struct Marker {
    double seconds = 0;
    std::string text;
    bool isDetection = false;
    bool operator==(const Marker&) const = default;
};

struct MuseTiming {
    std::int64_t sampleCount = 0;
    std::int64_t otherRows = 0;
    std::int64_t missingRows = 0;
    double sampleRate = 0;
    double measuredRate = 0;
    std::vector<Run> runs;
    std::vector<Gap> gaps;
    std::vector<Marker> markers;
    std::vector<Gap> headbandOff;
    double jitterSeconds = 0;
    double timestampResolution = 0;
    double gapThresholdSeconds = 0;
    double largestPauseSeconds = 0;
    double clockOffsetSeconds = 0;

    // The "Gaps", "Timestamps", "Clock" and "Markers" lines of the conversion screen.
    std::string gapsText() const;
    std::string timestampsText() const;
    std::string clockText() const;
    std::string markersText() const;
    std::optional<std::string> missingRowsText() const;
    bool operator==(const MuseTiming&) const = default;
};

enum class RateSource { comment, timeColumn, timestamps };
NEVO_ENUM_TEXTS(RateSource, {RateSource::comment, "from a comment line in the file"},
                {RateSource::timeColumn, "from the time column"},
                {RateSource::timestamps, "from the timestamps"});

enum class Unit { microvolt, millivolt, volt };
NEVO_ENUM_TEXTS(Unit, {Unit::microvolt, "\xC2\xB5V"}, {Unit::millivolt, "mV"}, {Unit::volt, "V"});
inline constexpr auto kAllUnits = enums::allCases<Unit>();

struct ChannelChoice {
    int columnIndex = 0;
    std::string label;
    bool operator==(const ChannelChoice&) const = default;
};

struct Inspection {
    Dialect dialect;
    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> preview;
    std::vector<ColumnSummary> columns;
    std::int64_t rowCount = 0;
    Kind kind = Generic{};
    std::optional<double> suggestedSampleRate;
    std::optional<RateSource> rateSource;
    std::optional<MuseTiming> muse;
    std::optional<std::string> museNote;
    std::int64_t bytes = 1;
    std::optional<MuseLayout> sampleFilter;
    std::optional<int> timeColumn;
    std::vector<int> timeColumns;
    std::map<int, double> timeRates;
    // Set when a comment line and the time column give different rates (the comment's is offered).
    std::optional<std::string> rateNote;
    // Headband rows whose EEG cells all hold numbers but whose timestamp is missing or unreadable:
    // the conversion cannot place them and leaves them out.
    std::int64_t rowsWithoutTime = 0;
    bool operator==(const Inspection&) const = default;
};

// The failures of inspection and conversion; what() is the message shown to the user.
class ImportError : public UserFacingError {
public:
    enum class Code {
        averagedRows,
        columnsDoNotMatchHeader,
        rateNotStorable,
        badCell,
        emptyCell,
        empty,
        utf16,
        noNumericColumns,
        bandPowersOnly,
        notEnoughSamples,
        invalidSampleRate,
        noChannelSelected,
        tooShort,
        tooManyColumns,
        timeOutOfRange,
    };

    static ImportError averagedRows(double secondsPerRow);
    static ImportError columnsDoNotMatchHeader(std::int64_t row);
    static ImportError rateNotStorable(double rate);
    static ImportError badCell(std::string column, std::int64_t row, std::string text);
    static ImportError emptyCell(std::string column, std::int64_t row);
    // A headband timestamp that is a number but lies further from the first one than any
    // recording lasts.
    static ImportError timeOutOfRange(std::string column, std::int64_t row, std::string text);
    explicit ImportError(Code code);  // the cases without payload

    Code code() const { return code_; }
    double number() const { return number_; }  // secondsPerRow or the rate
    std::int64_t row() const { return row_; }
    const std::string& column() const { return column_; }
    const std::string& text() const { return text_; }
    std::string errorDescription() const { return what(); }

    bool operator==(const ImportError& other) const;

private:
    ImportError(Code code, double number, std::int64_t row, std::string column, std::string text);
    static std::string message(Code code, double number, std::int64_t row, const std::string& column,
                               const std::string& text);
    Code code_;
    double number_ = 0;
    std::int64_t row_ = 0;
    std::string column_;
    std::string text_;
};

// Streams one file as byte lines (without terminators). LF, CR LF and a lone CR each end a
// line; a CR LF split across two reads counts once. Holds at most the unconsumed part of one
// 1 MiB read plus the line being assembled. The first line loses a UTF-8 byte-order mark.
class LineReader {
public:
    static constexpr std::size_t kReadSize = 1 << 20;

    explicit LineReader(const std::filesystem::path& url);  // throws std::system_error
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; nothing when the file is used up.
    std::optional<std::string_view> nextLine();
    void close();  // throws std::system_error

    std::int64_t bytesRead() const { return bytesRead_; }
    bool isFirstLine() const { return isFirstLine_; }

private:
    void refill();
    int fd_ = -1;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    bool atEnd_ = false;
    bool isFirstLine_ = true;
    std::int64_t bytesRead_ = 0;
    std::filesystem::path path_;
};

// True when 24-bit BDF+ must be written for these columns instead of 16-bit EDF+.
bool needsBDF(const std::vector<ColumnSummary>& columns);

// The EDF label for a wanted label: at most 16 characters, never an annotation or "Status"
// label, and unique ignoring case among the labels in `used` (which receives it, lower-cased).
std::string edfLabel(std::string_view wanted, std::unordered_set<std::string>& used);
std::vector<std::string> edfLabels(const std::vector<std::string>& wanted);
// The label offered for a column of a headband export ("RAW_AF7" -> "EEG AF7").
std::string museChannelLabel(std::string_view columnName);

// The working folder under the private temp root ("CSVImport"), made on first use and emptied at
// every launch while no other running instance uses it.
std::filesystem::path temporaryFolder();
// A private copy of a picked file in the working folder; a picked file inside `inbox` is removed
// afterwards, whether the copy succeeded or not. Throws the file system's error.
std::filesystem::path makeWorkingCopy(const std::filesystem::path& picked,
                                      const std::optional<std::filesystem::path>& inbox = std::nullopt);
// Empties the working folder, unless another running instance uses it.
void removeTemporaryFolder();

// Number and duration texts (point as decimal separator, no grouping, halves away from zero).
std::string numberText(double value);
std::string secondsText(double seconds);
std::string millisecondsText(double seconds);
std::string resolutionText(double value);
// "EDF+ (16-bit), values kept to within 0.0015 µV".
std::string formatText(bool bdf, const std::vector<ColumnSummary>& columns, std::string_view unit);

// ----- Inspection -----

using ByteRange = std::string_view;

std::vector<ByteRange> splitCells(std::string_view line, std::uint8_t delimiter);
void splitCells(std::string_view line, std::uint8_t delimiter, std::vector<ByteRange>& out);
// The first `limit` cells only; false when the line has more.
bool splitCells(std::string_view line, std::uint8_t delimiter, std::vector<ByteRange>& out,
                std::size_t limit);
// The number of cells of the line, without making them.
std::size_t cellCount(std::string_view line, std::uint8_t delimiter);
std::string cleanCell(std::string_view cell);
std::optional<ParsedNumber> parseNumber(std::string_view cell, bool decimalComma);

struct TimeCell {
    double seconds = 0;
    int decimals = 0;
    std::optional<double> wrapPeriod;
    bool operator==(const TimeCell&) const = default;
};
std::optional<TimeCell> parseTimeCell(std::string_view cell, bool decimalComma);
std::optional<double> sampleRateInComment(std::string_view comment);
std::optional<MuseLayout> detectMuseLayout(const std::vector<std::string>& headers);
bool isBandPowerExport(const std::vector<std::string>& headers);
std::vector<int> timeColumnCandidates(const std::optional<MuseLayout>& layout,
                                      const std::vector<ColumnSummary>& summaries,
                                      std::optional<int> preferred);
std::vector<int> usableTimeColumns(const std::vector<int>& candidates,
                                   const std::vector<ColumnSummary>& summaries);
std::optional<double> rateFromTimeValues(const std::vector<double>& times);
std::string notAMuseRateText(double rate);
// "A comment line in the file gives 250 Hz, but the time column gives 1000 Hz. ..."
std::string rateDisagreementText(double commentRate, double timeColumnRate);
// The note on headband rows left out for want of a timestamp; absent when there are none.
std::optional<std::string> rowsWithoutTimeText(std::int64_t rows);

// The most columns a table may have: more than an EDF file could ever hold as signals. A wider
// file is refused before any per-column state is made, so memory stays near the file's size.
inline constexpr std::size_t kMaxColumns = 10000;

// Whether a file's first bytes (up to 512) read as UTF-16 text without a byte-order mark: in at
// least a quarter of its two-byte units one byte is zero, nearly always on the same side.
bool looksLikeUtf16WithoutMark(std::span<const unsigned char> head);

Sniffed sniff(const std::filesystem::path& url);
Inspection inspect(const std::filesystem::path& url, const std::function<void(double)>& progress = {},
                   const CancellationToken& cancel = {});

}  // namespace nevo::CSVImport

namespace nevo {

// One pending conversion as the application keeps it: the inspected working copy and what the
// inspection found.
struct CSVImportSession {
    Uuid id;
    std::filesystem::path sourceURL;
    CSVImport::Inspection inspection;
    bool operator==(const CSVImportSession&) const = default;
};

}  // namespace nevo
