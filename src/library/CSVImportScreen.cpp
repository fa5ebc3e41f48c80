/*
 * Turns an inspected CSV and the user's settings into what the import screen shows and into one
 * conversion request. The free functions judge columns and parse the typed rate; the class stores
 * just the settings and works out its other answers on each call, so nothing derived can go stale.
 * Most answers rest on chosenColumns() and sampleRate(), which request(), hint() and the storage
 * texts share. A headband file takes its columns from the detected layout and its rate from the
 * headband timing, while a plain table uses the user's selection and typed text. applyDefaults()
 * should run before the user edits anything, because it replaces the selection.
 */
#include "library/CSVImportScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Numbers.h"
#include "base/Text.h"
#include "import/CSVConversion.h"
#include "model/edf/RecordingTimeline.h"

namespace nevo::library {

namespace {

// The highest rate accepted, in Hz; the limit itself still passes.
constexpr double kHighestRate = 100000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return out;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Returns nothing unless the text is a finite number above 0 and no higher than the limit. The
// caller has already trimmed spaces and tabs, so the whitespace test catches other leading blanks,
// such as a line break.
std::optional<double> readRate(const std::string& text) {
    if (text.empty() || text::isWhitespace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    const std::optional<double> value = numbers::parseDouble(text);
    if (!value || !std::isfinite(*value) || !(*value > 0) || *value > kHighestRate) return std::nullopt;
    return value;
}

// A comma followed by exactly three digits (and then no further digit).
bool hasThousandsLikeComma(std::string_view text) {
    // Every comma is tried, not just the first: "1,000" and "1,5,250" match, while "12,5" and
    // "1,0000" do not.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ',') continue;
        std::size_t digits = 0;
        while (i + 1 + digits < text.size() && isDigit(text[i + 1 + digits])) ++digits;
        if (digits == 3) return true;
    }
    return false;
}

// Compared with the whole trimmed, lower-cased header, so an entry added here must be lower case.
// Short names such as "t" are safe to list because "t3" does not match.
const std::array<std::string_view, 19> kTimeLikeNames{
    "time",         "timestamp", "timestamps", "ts",    "sample",  "samples", "sample index",
    "sample_index", "index",     "counter",    "count", "seconds", "sec",     "ms",
    "date",         "datetime",  "t",          "frame", "epoch"};

std::vector<CSVImport::ColumnSummary> summariesOf(const CSVImport::Inspection& inspection,
                                                  const std::vector<int>& indexes) {
    std::vector<CSVImport::ColumnSummary> out;
    // An index is used as a position in the column list; one outside the list is skipped.
    for (int index : indexes)
        if (index >= 0 && index < static_cast<int>(inspection.columns.size()))
            out.push_back(inspection.columns[index]);
    return out;
}

}  // namespace

// Reads the text twice when a comma is ambiguous. "1,000" gives 1 as a decimal and 1000 as a
// grouped number, so both values go into the problem text and no rate is returned. "256,5" has one
// digit after the comma and is read as 256.5.
TypedRate parseTypedRate(std::string_view text) {
    const std::string trimmed(text::trimmedSpacesAndTabs(text));
    std::string decimal = trimmed;
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    if (hasThousandsLikeComma(trimmed)) {
        std::string grouped = trimmed;
        grouped.erase(std::remove(grouped.begin(), grouped.end(), ','), grouped.end());
        const auto asDecimal = numbers::parseDouble(decimal);
        const auto asGrouped = numbers::parseDouble(grouped);
        std::string problem = "\xE2\x80\x9C" + trimmed + "\xE2\x80\x9D";
        // Both readings can be named only if both parse. "1,000,000" becomes "1.000.000" as a
        // decimal, which is not a number, so it gets the general wording.
        if (asDecimal && asGrouped)
            problem += " could mean " + CSVImport::numberText(*asDecimal) + " Hz or " +
                       CSVImport::numberText(*asGrouped) + " Hz.";
        else
            problem += " could be read with the comma as a decimal mark or as a thousands separator.";
        problem += " Type the rate without the comma, or with a point as the decimal mark.";
        return {std::nullopt, std::move(problem)};
    }
    // An empty, malformed or out-of-range text yields neither a rate nor a problem; the screen
    // then has just the general hint to type a rate.
    return {readRate(decimal), std::nullopt};
}

// At least one number is required as well, since a column without any rows has no empty or text
// cells either.
bool isCleanColumn(const CSVImport::ColumnSummary& column) {
    return !column.unavailable && column.numeric >= 1 && column.empty == 0 && column.nonNumeric == 0;
}

// This decides the default only. A clean column refused here, such as a counter, can still be
// switched on through toggleColumn().
bool startsSelected(const CSVImport::ColumnSummary& column) {
    if (!isCleanColumn(column)) return false;
    const std::string name = lowerAscii(text::trimmedSpacesAndTabs(column.name));
    if (std::find(kTimeLikeNames.begin(), kTimeLikeNames.end(), name) != kTimeLikeNames.end()) return false;
    // rfind with position 0 is a prefix test, so "time (utc)" and "sample index 2" are caught too.
    if (name.rfind("time", 0) == 0 || name.rfind("sample index", 0) == 0) return false;
    // A header ending in a unit of time, such as "Elapsed (s)", is treated as a time column.
    if (endsWith(name, "(s)") || endsWith(name, "(ms)")) return false;
    // One or two rising values may well be signal, so the counter test waits for three.
    if (column.numeric >= 3 && column.increasesEveryRow) return false;
    return column.minimum != column.maximum;
}

std::string separatorText(const CSVImport::Dialect& dialect) {
    std::string text;
    // Any delimiter other than tab, bar and semicolon is reported as a comma.
    switch (dialect.delimiter) {
        case '\t':
            text = "Tab";
            break;
        case '|':
            text = "Vertical bar";
            break;
        case ';':
            text = "Semicolon";
            break;
        default:
            text = "Comma";
            break;
    }
    if (dialect.decimalComma) text += ", decimal comma";
    return text;
}

std::string rangeText(const CSVImport::ColumnSummary& column) {
    if (column.minimum == column.maximum) return "Always " + CSVImport::numberText(column.minimum);
    return CSVImport::numberText(column.minimum) + " to " + CSVImport::numberText(column.maximum);
}

std::string headbandOffText(const std::vector<CSVImport::Gap>& stretches) {
    // The durations are added up for one total: stretches of 1.5 s and 2 s give "2 times" and a
    // total of 3.5 s.
    double total = 0;
    for (const auto& stretch : stretches) total += stretch.durationSeconds;
    const std::size_t n = stretches.size();
    return std::to_string(n) + " time" + (n == 1 ? "" : "s") + ", " + CSVImport::secondsText(total) +
           " (annotated)";
}

CSVImportScreen::CSVImportScreen(CSVImport::Inspection inspection) : inspection_(std::move(inspection)) {}

void CSVImportScreen::applyDefaults() {
    // Later calls do nothing, which keeps the rate and columns the user has changed since.
    if (didSetDefaults_) return;
    didSetDefaults_ = true;
    // Without a suggestion the rate text stays as it was, and for a plain table the request waits
    // until a usable rate is typed.
    if (inspection_.suggestedSampleRate) rateText_ = CSVImport::numberText(*inspection_.suggestedSampleRate);
    selected_.clear();
    for (const auto& column : inspection_.columns)
        if (startsSelected(column)) selected_.insert(column.index);
}

void CSVImportScreen::toggleColumn(int index) {
    // Switching off needs no check of the column. A successful erase ends the call, otherwise the
    // column would be put straight back.
    if (selected_.erase(index) > 0) return;
    const auto it = std::find_if(inspection_.columns.begin(), inspection_.columns.end(),
                                 [&](const CSVImport::ColumnSummary& c) { return c.index == index; });
    if (it != inspection_.columns.end() && isCleanColumn(*it)) selected_.insert(index);
}

bool CSVImportScreen::isHeadband() const {
    return std::holds_alternative<CSVImport::Muse>(inspection_.kind);
}

bool CSVImportScreen::showsHeadbandTiming() const {
    // Both are needed: a file can have the headband's column layout and yet no headband timing,
    // and then its rate comes from the typed text.
    return isHeadband() && inspection_.muse.has_value();
}

std::string CSVImportScreen::title() const {
    return std::string(isHeadband() ? csv_screen::museTitle : csv_screen::plainTitle);
}

std::vector<int> CSVImportScreen::cleanAuxColumns() const {
    std::vector<int> out;
    // std::get throws when the variant holds another kind, so this return has to come first.
    if (!isHeadband()) return out;
    for (int index : std::get<CSVImport::Muse>(inspection_.kind).layout.auxColumns)
        if (index >= 0 && index < static_cast<int>(inspection_.columns.size()) &&
            isCleanColumn(inspection_.columns[index]))
            out.push_back(index);
    return out;
}

bool CSVImportScreen::hasDetections() const {
    if (!inspection_.muse) return false;
    const auto& markers = inspection_.muse->markers;
    return std::any_of(markers.begin(), markers.end(),
                       [](const CSVImport::Marker& m) { return m.isDetection; });
}

// For a headband file the selection is ignored: the layout's EEG columns come first, in layout
// order, then the clean AUX columns if they are included. For a plain table the selected columns
// follow file order, whatever order they were clicked in.
std::vector<int> CSVImportScreen::chosenColumns() const {
    std::vector<int> out;
    if (isHeadband()) {
        out = std::get<CSVImport::Muse>(inspection_.kind).layout.eegColumns;
        if (includeAux_)
            for (int index : cleanAuxColumns()) out.push_back(index);
        return out;
    }
    // Selected values are column indexes, yet they are tested against positions here, so each
    // summary's index must equal its place in the list.
    for (int index = 0; index < static_cast<int>(inspection_.columns.size()); ++index)
        if (selected_.count(index)) out.push_back(index);
    return out;
}

std::string CSVImportScreen::channelLabel(int column) const {
    // A column without a header entry gets an empty header instead of reading past the end.
    const std::string header = column >= 0 && column < static_cast<int>(inspection_.headers.size())
                                   ? inspection_.headers[column]
                                   : "";
    return isHeadband() ? CSVImport::museChannelLabel(header) : header;
}

std::optional<double> CSVImportScreen::sampleRate() const {
    // Measured headband timing overrides the typed text, which is why rateProblem() is also silent
    // in that case.
    if (inspection_.muse) return inspection_.muse->sampleRate;
    return parseTypedRate(rateText_).rate;
}

std::optional<std::string> CSVImportScreen::rateProblem() const {
    if (inspection_.muse) return std::nullopt;
    return parseTypedRate(rateText_).problem;
}

CSVImport::Unit CSVImportScreen::effectiveUnit() const {
    // The unit picked by the user stays stored but has no effect on a headband file.
    return isHeadband() ? CSVImport::Unit::microvolt : unit_;
}

std::optional<CSVConversionRequest> CSVImportScreen::request() const {
    const auto rate = sampleRate();
    const auto columns = chosenColumns();
    // The same two conditions as in hint(), so there is a request exactly when there is no hint.
    // Keep the two in step.
    if (!rate || columns.empty()) return std::nullopt;
    CSVConversionRequest request;
    for (int index : columns) request.choices.push_back({index, channelLabel(index)});
    request.sampleRate = *rate;
    request.unit = effectiveUnit();
    request.includeDetections = includeDetections_;
    return request;
}

bool CSVImportScreen::outputIsBDF() const {
    // Judged from the chosen columns only, so switching a column on or off can change the output
    // format.
    return CSVImport::needsBDF(summariesOf(inspection_, chosenColumns()));
}

std::string CSVImportScreen::outputFormatName() const {
    return outputIsBDF() ? "BDF+" : "EDF+";
}

std::string CSVImportScreen::storageText() const {
    return CSVImport::formatText(outputIsBDF(), summariesOf(inspection_, chosenColumns()),
                                 toRaw(effectiveUnit()));
}

std::string CSVImportScreen::storageFootnote() const {
    return std::string(isHeadband() ? csv_screen::museStorageFootnote : csv_screen::plainStorageFootnote);
}

std::optional<std::string> CSVImportScreen::leftOutMessage() const {
    const auto rate = sampleRate();
    if (!rate) return std::nullopt;
    const auto layout = CSVImport::recordLayout(inspection_, *rate);
    // No message when no record layout can be found for this rate, or when the samples fill whole
    // records.
    if (!layout || layout->leftOutSamples < 1) return std::nullopt;
    const std::int64_t n = layout->leftOutSamples;
    // Two or more runs mean the recording is split by gaps, so the wording speaks of stretches
    // instead of one recording.
    const bool stretches = inspection_.muse && inspection_.muse->runs.size() >= 2;
    return "The last " + std::to_string(n) + " sample" + (n == 1 ? "" : "s") + " of " +
           (stretches ? "the stretches between gaps" : "the recording") +
           " do not fill a whole data record of " + CSVImport::numberText(layout->recordDuration) +
           " s and are left out.";
}

std::optional<std::string> CSVImportScreen::hint() const {
    // With both missing, the channel hint wins and the rate hint follows once a channel is chosen.
    if (chosenColumns().empty()) return std::string(csv_screen::chooseChannelHint);
    if (!sampleRate()) return std::string(csv_screen::typeRateHint);
    return std::nullopt;
}

std::string CSVImportScreen::rateFootnote() const {
    if (!inspection_.rateSource || !inspection_.suggestedSampleRate)
        return std::string(csv_screen::noRateFootnote);
    // The raw text of the rate source completes this sentence, so its wording must fit after "was
    // read".
    return CSVImport::numberText(*inspection_.suggestedSampleRate) + " Hz was read " +
           std::string(toRaw(*inspection_.rateSource)) +
           ". Check it: every time in the recording depends on it.";
}

int CSVImportScreen::cleanColumnCount() const {
    return static_cast<int>(
        std::count_if(inspection_.columns.begin(), inspection_.columns.end(), isCleanColumn));
}

std::string CSVImportScreen::channelsTrailing() const {
    return std::to_string(chosenColumns().size()) + " of " + std::to_string(cleanColumnCount());
}

std::vector<CSVFact> CSVImportScreen::fileFacts() const {
    return {{"Rows", std::to_string(inspection_.rowCount)},
            {"Columns", std::to_string(inspection_.columns.size())},
            {"Separator", separatorText(inspection_.dialect)},
            {"Header row", inspection_.dialect.hasHeader ? "Yes" : "No (columns numbered)"}};
}

std::vector<CSVFact> CSVImportScreen::headbandFacts() const {
    std::vector<CSVFact> facts;
    if (!inspection_.muse) return facts;
    const auto& timing = *inspection_.muse;
    double seconds = 0;
    // Duration runs to the end of the last run, gaps included. At 256 Hz, runs of 2560 samples
    // starting at 0 and 5120 give 7680 / 256 = 30 s, though only 20 s hold data. Without runs or a
    // positive rate it stays 0, which avoids back() on an empty list and a division by zero.
    if (!timing.runs.empty() && timing.sampleRate > 0)
        seconds = static_cast<double>(timing.runs.back().startSample + timing.runs.back().sampleCount) /
                  timing.sampleRate;
    facts.push_back({"Duration", formatGapDuration(seconds)});
    facts.push_back({"Sample rate", CSVImport::numberText(timing.sampleRate) + " Hz"});
    facts.push_back({"Gaps", timing.gapsText()});
    facts.push_back({"Timestamps", timing.timestampsText()});
    facts.push_back({"Clock", timing.clockText()});
    facts.push_back({"Markers", timing.markersText()});
    if (!timing.headbandOff.empty()) facts.push_back({"Headband off", headbandOffText(timing.headbandOff)});
    return facts;
}

std::string CSVImportScreen::headbandFootnote() const {
    std::string footnote;
    // The note on missing rows, if there is one, goes before the fixed text.
    if (inspection_.muse)
        if (const auto missing = inspection_.muse->missingRowsText()) footnote = *missing + " ";
    return footnote + std::string(csv_screen::museTimingFootnote);
}

std::string CSVImportScreen::eegLabels() const {
    std::string text;
    if (!isHeadband()) return text;
    for (int index : std::get<CSVImport::Muse>(inspection_.kind).layout.eegColumns) {
        if (!text.empty()) text += ", ";
        text += channelLabel(index);
    }
    return text;
}

std::vector<std::string> CSVImportScreen::previewLines() const {
    std::vector<std::string> lines;
    std::vector<int> columns = chosenColumns();
    if (columns.size() > 6) columns.resize(6);
    // Without this return, each preview row would add a blank line.
    if (columns.empty()) return lines;
    for (std::size_t row = 0; row < inspection_.preview.size() && row < 5; ++row) {
        const auto& cells = inspection_.preview[row];
        std::string line;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (i > 0) line += "   ";
            // A row shorter than the header leaves its cell blank but keeps the separator, so
            // later cells do not move into the wrong place.
            if (columns[i] >= 0 && columns[i] < static_cast<int>(cells.size())) line += cells[columns[i]];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace nevo::library
