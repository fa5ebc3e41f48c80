/*
 * Turns the findings of a CSV import into text and handles its files. Number and duration helpers
 * sit lowest; the headband summary lines and the error messages are assembled from them, so a
 * rounding change there shows up in both. Lines are read through one descriptor and one buffer,
 * where the search for a line end and the refill depend on each other's positions. Column rules
 * choose between 16 and 24 bits and keep signal labels unique through a set the caller passes
 * along. Picked files are copied into a working folder under a random name.
 */
#include "import/CSVImport.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <system_error>

#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "base/Uuid.h"
#include "export/EDFWriteFormat.h"
#include "import/ImportText.h"
#include "model/edf/EDFHeader.h"
#include "import/InboxFolder.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::CSVImport {

namespace fs = std::filesystem;

// ----- Raw values -----

// ----- Number texts -----

namespace {

// printf("%.Nf") with ties (values exactly halfway on the binary value) rounded away from zero.
std::string fixedHalfAway(double value, int decimals) {
    // Infinity and NaN have no digits to round, so they skip the tie test.
    if (!std::isfinite(value)) return numbers::fixed(value, decimals);
    const std::string oneMore = numbers::fixed(value, decimals + 1);
    // A tie is exact only if the digits after the final 5 are all zero, hence the comparison with
    // 59 further zeros. 0.0625 at 3 decimals is such a tie: stepping to the next double away from
    // zero gives "0.063", where round-half-even would give "0.062". A value like 1.0005 has no
    // exact binary form, so it fails the test and rounds normally.
    if (!oneMore.empty() && oneMore.back() == '5' &&
        numbers::fixed(value, decimals + 60) == oneMore + std::string(59, '0'))
        return numbers::fixed(std::nextafter(value, value < 0 ? -HUGE_VAL : HUGE_VAL), decimals);
    return numbers::fixed(value, decimals);
}

}  // namespace

std::string numberText(double value) {
    std::string s = fixedHalfAway(value, 3);
    // Zeros are stripped only behind a decimal point, so "256.000" becomes "256" while a text
    // without a point, such as that of a non-finite value, stays whole.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string secondsText(double seconds) {
    // The limit is tested before rounding, so 119.96 still reads "120 s". Below it, values from 10
    // up keep one decimal (12.34 gives "12.3 s") and smaller ones three (0.0156 gives "0.016 s").
    if (seconds >= 120) return formatGapDuration(seconds);
    const double rounded = seconds >= 10 ? std::round(seconds * 10) / 10 : std::round(seconds * 1000) / 1000;
    return numberText(rounded) + " s";
}

std::string millisecondsText(double seconds) {
    return numbers::integer(static_cast<std::int64_t>(std::llround(seconds * 1000))) + " ms";
}

std::string resolutionText(double value) {
    // Written as a negated comparison so that NaN is caught along with zero and negatives, none of
    // which the logarithm below can handle.
    if (!(value > 0) || !std::isfinite(value)) return "0";
    // Gives small values two significant digits: for 0.0015 the negated logarithm is about 2.82,
    // rounded up to 3, plus 1 makes 4 places. For 300 the sum is -1, which the clamp lifts to 0.
    // Trailing zeros stay, so 0.1 reads "0.10".
    const int places = std::clamp(static_cast<int>(std::ceil(-std::log10(value))) + 1, 0, 9);
    return fixedHalfAway(value, places);
}

std::string formatText(bool bdf, const std::vector<ColumnSummary>& columns, std::string_view unit) {
    // Finds the coarsest storage step of the columns: a column's range divided by the steps its
    // integer width offers. Rounding to the nearest step is off by at most half of it, which is
    // the figure shown. A range of 200 in 16 bits has steps of about 0.00305 and reads "0.0015".
    // With no columns, or only constant ones, the figure is "0".
    double largest = 0;
    for (const ColumnSummary& c : columns)
        largest = std::max(largest, (c.maximum - c.minimum) / (bdf ? 16777215.0 : 65535.0));
    std::string out = bdf ? "BDF+ (24-bit)" : "EDF+ (16-bit)";
    out += ", values kept to within ";
    out += resolutionText(largest / 2);
    out += " ";
    out += unit;
    return out;
}

// ----- Headband summary lines -----

namespace {
std::string plural(std::int64_t n, std::string_view word) {
    // Adds a plain "s" for every count but 1, zero included, so the word passed in must form its
    // plural that way.
    std::string out = numbers::integer(n) + " " + std::string(word);
    if (n != 1) out += "s";
    return out;
}
}  // namespace

std::string MuseTiming::gapsText() const {
    if (gaps.empty()) return "None found";
    double total = 0;
    for (const Gap& g : gaps) total += g.durationSeconds;
    return plural(static_cast<std::int64_t>(gaps.size()), "gap") + ", " + secondsText(total) +
           " in all (kept as EDF+D)";
}

std::string MuseTiming::timestampsText() const {
    std::string out = "Jitter up to " + millisecondsText(jitterSeconds) + " (99 % of rows)";
    // Pauses shorter than 0.1 s are left out of the line.
    if (largestPauseSeconds >= 0.1)
        out += "; pauses up to " + secondsText(largestPauseSeconds) + " were caught up";
    if (timestampResolution >= 0.01)
        out += "; written to " + secondsText(timestampResolution) +
               " only (re-saved by a spreadsheet?), so gaps under " + secondsText(gapThresholdSeconds) +
               " cannot be found";
    return out;
}

std::string MuseTiming::clockText() const {
    // The sign carries the direction: negative means the sample clock runs ahead of the
    // timestamps, positive that it lags. The size alone decides whether there is anything to
    // report, and under 5 ms counts as agreement.
    const double offset = std::fabs(clockOffsetSeconds);
    if (offset < 0.005) return "Sample clock and timestamps agree";
    std::string out = "Sample clock " + secondsText(offset) + " " +
                      (clockOffsetSeconds < 0 ? "ahead of" : "behind") + " the timestamps by the end";
    // Uses the signed value on purpose: only a lagging sample clock fits rows that were lost, so a
    // clock running ahead gets no dropout warning however large the offset.
    if (clockOffsetSeconds > gapThresholdSeconds)
        out += "; short dropouts too small to place are possible, so later times can be up to " +
               secondsText(offset) + " early";
    return out;
}

std::string MuseTiming::markersText() const {
    std::int64_t plain = 0;
    std::int64_t detections = 0;
    // The conditional selects which counter to increment, so each marker is counted exactly once.
    // With detections only, the text still opens with "No markers or events" and then adds their
    // count.
    for (const Marker& m : markers) (m.isDetection ? detections : plain) += 1;
    std::string out = plain == 0   ? "No markers or events"
                      : plain == 1 ? "1 marker or event"
                                   : numbers::integer(plain) + " markers and events";
    if (detections > 0) out += ", " + plural(detections, "headband detection") + " (blink, jaw clench)";
    return out;
}

std::optional<std::string> MuseTiming::missingRowsText() const {
    if (missingRows < 1) return std::nullopt;
    return plural(missingRows, "row") + " without values from the headband (NaN) are part of the gaps";
}

// ----- Errors -----

ImportError::ImportError(Code code) : ImportError(code, 0, 0, {}, {}) {}

// The base class is initialised first, so the message is built from column and text before the
// members below move them away. Moving either one earlier would leave the message with emptied
// strings.
ImportError::ImportError(Code code, double number, std::int64_t row, std::string column, std::string text)
    : UserFacingError(message(code, number, row, column, text)),
      code_(code),
      number_(number),
      row_(row),
      column_(std::move(column)),
      text_(std::move(text)) {}

// This and the factories below fill only the payload slots their code uses; the message and the
// comparison read the same slots, so a new payload has to be added in all three places.
ImportError ImportError::averagedRows(double secondsPerRow) {
    return ImportError(Code::averagedRows, secondsPerRow, 0, {}, {});
}
ImportError ImportError::columnsDoNotMatchHeader(std::int64_t row) {
    return ImportError(Code::columnsDoNotMatchHeader, 0, row, {}, {});
}
ImportError ImportError::rateNotStorable(double rate) {
    return ImportError(Code::rateNotStorable, rate, 0, {}, {});
}
ImportError ImportError::badCell(std::string column, std::int64_t row, std::string text) {
    return ImportError(Code::badCell, 0, row, std::move(column), std::move(text));
}
ImportError ImportError::timeOutOfRange(std::string column, std::int64_t row, std::string text) {
    return ImportError(Code::timeOutOfRange, 0, row, std::move(column), std::move(text));
}
ImportError ImportError::emptyCell(std::string column, std::int64_t row) {
    return ImportError(Code::emptyCell, 0, row, std::move(column), {});
}

bool ImportError::operator==(const ImportError& o) const {
    if (code_ != o.code_) return false;
    switch (code_) {
        case Code::averagedRows:
        case Code::rateNotStorable:
            return number_ == o.number_;
        case Code::columnsDoNotMatchHeader:
            return row_ == o.row_;
        case Code::badCell:
        case Code::timeOutOfRange:
            return column_ == o.column_ && row_ == o.row_ && text_ == o.text_;
        case Code::emptyCell:
            return column_ == o.column_ && row_ == o.row_;
        // The remaining codes carry no payload, so an equal code is enough.
        default:
            return true;
    }
}

std::string ImportError::message(Code code, double number, std::int64_t row, const std::string& column,
                                 const std::string& text) {
    const std::string n = numbers::integer(row);
    switch (code) {
        case Code::averagedRows:
            return "This file has one row about every " + secondsText(number) +
                   ", so it holds one snapshot per interval, not the raw EEG. Record again with the "
                   "recording "
                   "interval set to Constant (one row per sample, 256 a second).";
        case Code::columnsDoNotMatchHeader:
            return "Row " + n +
                   " has more columns than the header, so the columns cannot be told apart. Export the "
                   "recording "
                   "again, or import it as a general CSV after fixing the header.";
        case Code::rateNotStorable:
            // Suggests the rate rounded to one decimal: 256.03 Hz leads to "for example 256 Hz".
            return "A sample rate of " + numberText(number) +
                   " Hz cannot be stored exactly in EDF. Enter it with fewer decimals, for example " +
                   numberText(std::round(number * 10) / 10) + " Hz.";
        case Code::badCell:
            return "Row " + n + " of " + column + " holds \xE2\x80\x9C" + text +
                   "\xE2\x80\x9D, which is not a number. Nothing was imported: fix the file, or leave that "
                   "column "
                   "out.";
        case Code::timeOutOfRange:
            return "Row " + n + " of " + column + " holds \xE2\x80\x9C" + text +
                   "\xE2\x80\x9D, which is out of range: no time of a recording lies that far from its "
                   "first timestamp. Nothing was imported: fix the file.";
        case Code::emptyCell:
            return "Row " + n + " of " + column +
                   " is empty. Each row is one sample, so a missing value cannot be skipped. Nothing was "
                   "imported: "
                   "fix the file, or leave that column out.";
        case Code::empty:
            return "The CSV file has no rows of data.";
        case Code::utf16:
            return "This file is saved as UTF-16 text. Save it as CSV (UTF-8) and import it again.";
        case Code::noNumericColumns:
            return "No column of this CSV holds numbers in every row, so there is no signal to import.";
        case Code::bandPowersOnly:
            return "This file holds band powers (Delta, Theta, Alpha, Beta, Gamma) but no raw EEG, so there "
                   "is no "
                   "signal to import. Record again with the raw EEG columns in the CSV.";
        case Code::notEnoughSamples:
            return "This file has fewer than two rows of raw EEG with a timestamp, so there is no signal to "
                   "import.";
        case Code::invalidSampleRate:
            return "Enter the sample rate in Hz, for example 256.";
        case Code::noChannelSelected:
            return "Choose at least one channel column.";
        case Code::tooShort:
            return "There are too few rows to fill one data record, so there is nothing to import.";
        case Code::tooManyColumns:
            return "This file has more than " + numbers::integer(static_cast<std::int64_t>(kMaxColumns)) +
                   " columns, more than an EDF file can hold as signals. Export fewer columns and import it "
                   "again.";
    }
    // The switch has no default, so a code added to the enum without its own case ends up here
    // with an empty message.
    return "";
}

// ----- Line reader -----

LineReader::LineReader(const fs::path& url) : path_(url) {
    fd_ = ::open(url.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), url.string());
}

LineReader::~LineReader() {
    // A failure to close is ignored here because a destructor must not throw; callers who need to
    // know about it call close() first.
    if (fd_ >= 0) ::close(fd_);
}

void LineReader::close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before the system call, so that the destructor does not close the same descriptor
    // number again if this close fails and throws.
    fd_ = -1;
    if (::close(fd) != 0) throw std::system_error(errno, std::generic_category(), path_.string());
}

void LineReader::refill() {
    // Discards the consumed bytes and moves the rest to the front. This invalidates every view
    // handed out before and shifts all indexes, which is why callers keep their place as an offset
    // from position_ across the call.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = 0;
    // After close() no more can be read, but lines already in the buffer are still handed out
    // before the end is reported.
    if (fd_ < 0) {
        atEnd_ = true;
        return;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kReadSize);
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + old, kReadSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        // errno is saved before other calls can change it, and the buffer is cut back so the
        // unfilled space is never taken for file content.
        const int err = errno;
        buffer_.resize(old);
        throw std::system_error(err, std::generic_category(), path_.string());
    }
    buffer_.resize(old + static_cast<std::size_t>(got));
    if (got == 0)
        atEnd_ = true;
    else
        bytesRead_ += got;
}

std::optional<std::string_view> LineReader::nextLine() {
    // Where the search resumes, as distinct from position_, where the line starts. A line spanning
    // several reads is thus not searched again from its beginning after each refill.
    std::size_t scan = position_;
    std::size_t begin = 0;
    std::size_t end = 0;
    for (;;) {
        // Fetched anew on every pass, since a refill can move the buffer's storage.
        const char* base = buffer_.data();
        const std::size_t n = buffer_.size();
        std::size_t i = scan;
        while (i < n && base[i] != '\n' && base[i] != '\r') ++i;
        if (i < n) {
            if (base[i] == '\n') {
                begin = position_;
                end = i;
                position_ = i + 1;
                break;
            }
            if (i + 1 < n) {
                begin = position_;
                end = i;
                position_ = base[i + 1] == '\n' ? i + 2 : i + 1;
                break;
            }
            // With no more data to come, a carriage return as the very last byte ends its line by
            // itself.
            if (atEnd_) {
                begin = position_;
                end = i;
                position_ = i + 1;
                break;
            }
            // A carriage return at the end of what was read: its line feed may follow.
            const std::size_t offset = i - position_;
            refill();
            // The refill has set position_ to 0, so the offset is now the index of that same
            // carriage return, which is examined again together with the byte after it.
            scan = offset;
            continue;
        }
        if (atEnd_) {
            // Nothing is left after the last terminator, so a file ending in a line feed yields no
            // extra empty line. Leftover bytes without a terminator still form a final line.
            if (position_ >= n) return std::nullopt;
            begin = position_;
            end = n;
            position_ = n;
            break;
        }
        const std::size_t offset = n - position_;
        refill();
        scan = offset;
    }
    std::string_view line(buffer_.data() + begin, end - begin);
    if (isFirstLine_) {
        isFirstLine_ = false;
        if (line.size() > 2 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
    }
    return line;
}

// ----- Column rules -----

std::optional<double> DistinctValues::smallestStep() const {
    if (values.size() < 2) return std::nullopt;
    std::optional<double> best;
    // The set is sorted, so the smallest difference lies between neighbours: 1, 1.5 and 3 give
    // 0.5. Once the cap is reached the result covers only the values held.
    for (auto it = std::next(values.begin()); it != values.end(); ++it) {
        const double d = *it - *std::prev(it);
        if (d > 0 && (!best || d < *best)) best = d;
    }
    return best;
}

std::optional<std::string> ColumnSummary::problem() const {
    // The order sets the priority: an explicit reason wins over text cells, text over empty cells,
    // and a column without any number comes last.
    if (unavailable) return unavailable;
    if (firstNonNumericRow) return "Text in row " + numbers::integer(*firstNonNumericRow);
    if (firstEmptyRow) return "Empty in row " + numbers::integer(*firstEmptyRow);
    if (numeric == 0) return std::string("No numbers");
    return std::nullopt;
}

bool needsBDF(const std::vector<ColumnSummary>& columns) {
    for (const ColumnSummary& c : columns) {
        // A constant column, or one whose limits are NaN, has no range to divide and never calls
        // for 24 bits.
        if (!(c.minimum < c.maximum)) continue;
        // Without a measured resolution the last written decimal place stands in: 2 decimals give
        // 0.01. A 16-bit step may be at most a quarter of that, here 0.0025, which covers a range
        // of about 163.8. A range of 200 needs steps of about 0.00305, so one such column switches
        // the whole file to BDF.
        const double step = c.resolution ? *c.resolution : std::pow(10.0, -c.decimals);
        if (step * 0.25 < (c.maximum - c.minimum) / 65535.0) return true;
    }
    return false;
}

// ----- Labels -----

std::string edfLabel(std::string_view wanted, std::unordered_set<std::string>& used) {
    using namespace importtext;
    // Header-safe before anything else: the header keeps only printable ASCII, so two labels that
    // differ only in other characters ("Fz–A1", "Fz—A1") must be told apart here, not after.
    const std::string safe = printableHeaderText(text::trimmedWhitespace(wanted));
    std::string label(text::trimmedSpacesAndTabs(prefixCharacters(safe, 16)));
    if (label.empty()) label = "Channel";
    // Names with a special meaning in EDF are replaced before the uniqueness check, so two columns
    // called "Status" become "Status CSV" and "Status CSV 2".
    if (isAnnotationLabel(label))
        label = "Annotations CSV";
    else if (equalsIgnoringCase(text::trimmedWhitespace(label), "Status"))
        label = "Status CSV";
    std::string result = label;
    if (used.count(lowercased(result)) > 0) {
        for (int k = 2;; ++k) {
            const std::string suffix = " " + std::to_string(k);
            // Shortens the label to make room for the number, keeping the total within 16: a
            // second "EEG Frontal Left" becomes "EEG Frontal Le 2". The room is worked out per
            // number because " 10" takes one character more than " 9".
            const std::size_t keep = suffix.size() < 16 ? 16 - suffix.size() : 0;
            const std::string candidate =
                std::string(text::trimmedSpacesAndTabs(prefixCharacters(label, keep))) + suffix;
            if (used.count(lowercased(candidate)) == 0) {
                result = candidate;
                break;
            }
        }
    }
    used.insert(lowercased(result));
    return result;
}

std::vector<std::string> edfLabels(const std::vector<std::string>& wanted) {
    std::unordered_set<std::string> used;
    std::vector<std::string> out;
    out.reserve(wanted.size());
    // All labels share one set, so order matters: the first of several equal names stays as it is
    // and later ones get numbers.
    for (const std::string& w : wanted) out.push_back(edfLabel(w, used));
    return out;
}

std::string museChannelLabel(std::string_view columnName) {
    using namespace importtext;
    const std::string name(text::trimmedSpacesAndTabs(columnName));
    const std::string upper = uppercased(name);
    // The prefix is matched on the upper-cased name, so "raw_af7" also gives "EEG AF7". Auxiliary
    // names keep only their first letter in capitals, "AUX_RIGHT" giving "AUX Right", and other
    // names are returned trimmed but otherwise unchanged.
    if (upper.rfind("RAW_", 0) == 0) return "EEG " + upper.substr(4);
    if (upper.rfind("AUX_", 0) == 0) {
        const std::string rest = name.substr(4);
        const std::string first = prefixCharacters(rest, 1);
        return "AUX " + uppercased(first) + lowercased(std::string_view(rest).substr(first.size()));
    }
    return name;
}

// ----- Files -----

fs::path temporaryFolder() {
    return files::sharedTempFolder("CSVImport");
}

fs::path makeWorkingCopy(const fs::path& picked, const std::optional<fs::path>& inbox) {
    // The destructor does the inbox cleanup, so it runs on a normal return and on every exception
    // alike. It must stay ahead of the first call that can throw, and it works on references, so
    // the picked path is still valid when it runs.
    struct Finish {
        const fs::path& picked;
        const std::optional<fs::path>& inbox;
        ~Finish() { removeIfInInbox(picked, inbox); }
    } finish{picked, inbox};

    const fs::path folder = temporaryFolder();
    files::createPrivateFolders(folder);
    std::string ext = importtext::lowercased(picked.extension().string());
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    // Only these three extensions are kept; anything else, or none, becomes "csv".
    if (ext != "csv" && ext != "tsv" && ext != "txt") ext = "csv";
    const fs::path copy = folder / (Uuid::random().text() + "." + ext);
    try {
        if (!fs::is_regular_file(picked))
            throw fs::filesystem_error("not a regular file", picked,
                                       std::make_error_code(std::errc::invalid_argument));
        fs::copy_file(picked, copy, fs::copy_options::none);
        // Whatever mode the copy was created with, it ends up readable and writable by its owner
        // alone.
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write);
    } catch (...) {
        // The non-throwing overload keeps a failed cleanup from replacing the original error,
        // which is then passed on unchanged.
        std::error_code ignored;
        fs::remove(copy, ignored);
        throw;
    }
    return copy;
}

void removeTemporaryFolder() {
    files::emptySharedTempFolder("CSVImport");
}

}  // namespace nevo::CSVImport
