#pragma once

// The state and texts of the CSV conversion screen. It works only from the inspection (column
// summaries and a few preview rows), never from the file: which columns are on, the typed sample
// rate, the unit and the headband switches, and everything derived from them (the conversion
// request, the output format, the storage line, the hints and the section texts).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/CSVImport.h"

namespace nevo::library {

namespace csv_screen {
inline constexpr std::string_view museTitle = "Import Muse CSV";
inline constexpr std::string_view plainTitle = "Import CSV";
inline constexpr std::string_view chooseChannelHint = "Choose at least one channel";
inline constexpr std::string_view typeRateHint = "Type the sample rate";
inline constexpr std::string_view channelsFootnote =
    "Columns that look like a time or a sample number start switched off. A column with text or empty cells "
    "cannot be a channel.";
inline constexpr std::string_view museTimingFootnote =
    "Each row was stamped by the phone when it arrived over Bluetooth, so rows come in bursts and sometimes "
    "late. The samples follow the headband's own clock; the timestamps only show where data is missing. "
    "Missing data becomes a gap (EDF+D), shown as \xE2\x80\x9CNo data\xE2\x80\x9D and never joined up. "
    "Markers "
    "are placed by their timestamps on the headband's clock; they can be off by the Bluetooth delay, usually "
    "some tens of milliseconds.";
inline constexpr std::string_view museChannelsFootnote =
    "Raw EEG in \xC2\xB5V, as the headband sent it. The AUX input is often not connected, so it is left out "
    "unless you include it. Muse EEG is recorded around 800 \xC2\xB5V, the headband's mid-scale, so the "
    "Viewer "
    "opens it with the 0.5 Hz display high-pass on to show the waves; the stored values stay as recorded.";
inline constexpr std::string_view museStorageFootnote =
    "The copy is de-identified and named in the next step, like any EDF. The CSV itself is not kept.";
inline constexpr std::string_view plainStorageFootnote =
    "Each row is one sample, in file order, at the rate you enter. Empty or non-numeric cells in a chosen "
    "column "
    "stop the import; nothing is skipped or filled in. The copy is de-identified and named in the next step, "
    "like any EDF; the CSV itself is not kept.";
inline constexpr std::string_view noRateFootnote =
    "The file does not say its sample rate. Every time in the recording depends on it.";
inline constexpr std::string_view detectionsTitle = "Headband detections as annotations";
}  // namespace csv_screen

// A typed sample rate: spaces and tabs trimmed, every comma a decimal mark, an exponent allowed;
// finite, above 0 and at most 100000 Hz. A comma followed by exactly three digits ("1,000") may
// be a thousands separator as well as a decimal mark, so such a text is refused with `problem`
// rather than read as 1 Hz.
struct TypedRate {
    std::optional<double> rate;
    std::optional<std::string> problem;
    bool operator==(const TypedRate&) const = default;
};
TypedRate parseTypedRate(std::string_view text);

// Whether a column can be a channel: no unavailable reason, some numbers, no empty or text cell.
bool isCleanColumn(const CSVImport::ColumnSummary& column);
// Whether a column starts switched on: clean, not named like a time or sample number, not a
// counter (rising on every one of at least 3 rows) and not constant.
bool startsSelected(const CSVImport::ColumnSummary& column);
// "Tab", "Vertical bar", "Semicolon" or "Comma", then ", decimal comma" when set.
std::string separatorText(const CSVImport::Dialect& dialect);
// A clean column's value range: "<min> to <max>", or "Always <value>".
std::string rangeText(const CSVImport::ColumnSummary& column);
// "1 time, 2 s (annotated)", "3 times, ..."
std::string headbandOffText(const std::vector<CSVImport::Gap>& stretches);

struct CSVConversionRequest {
    std::vector<CSVImport::ChannelChoice> choices;
    double sampleRate = 0;
    CSVImport::Unit unit = CSVImport::Unit::microvolt;
    bool includeDetections = true;
    bool operator==(const CSVConversionRequest&) const = default;
};

struct CSVFact {
    std::string label;
    std::string value;
    bool operator==(const CSVFact&) const = default;
};

class CSVImportScreen {
public:
    explicit CSVImportScreen(CSVImport::Inspection inspection);

    const CSVImport::Inspection& inspection() const { return inspection_; }

    // The defaults, applied once: the suggested rate typed in, the columns that start on chosen.
    void applyDefaults();
    bool didSetDefaults() const { return didSetDefaults_; }

    const std::set<int>& selected() const { return selected_; }
    // A clean column's chip: in when out, out when in; any other column stays out.
    void toggleColumn(int index);
    const std::string& rateText() const { return rateText_; }
    void setRateText(std::string text) { rateText_ = std::move(text); }
    CSVImport::Unit unit() const { return unit_; }
    void setUnit(CSVImport::Unit unit) { unit_ = unit; }
    bool includeAux() const { return includeAux_; }
    void setIncludeAux(bool on) { includeAux_ = on; }
    bool includeDetections() const { return includeDetections_; }
    void setIncludeDetections(bool on) { includeDetections_ = on; }

    // ---- derived ----
    bool isHeadband() const;
    // The headband layout shows its own timing section (a headband file with headband timing).
    bool showsHeadbandTiming() const;
    std::string title() const;
    std::vector<int> cleanAuxColumns() const;
    bool hasDetections() const;
    // The chosen columns in output order.
    std::vector<int> chosenColumns() const;
    std::string channelLabel(int column) const;
    std::optional<double> sampleRate() const;
    // Why the typed rate was refused, when a reason can be given.
    std::optional<std::string> rateProblem() const;
    CSVImport::Unit effectiveUnit() const;
    std::optional<CSVConversionRequest> request() const;
    bool outputIsBDF() const;
    // "EDF+" or "BDF+".
    std::string outputFormatName() const;
    std::string storageText() const;
    std::string storageFootnote() const;
    std::optional<std::string> leftOutMessage() const;
    // The footer's hint; absent when there is a request.
    std::optional<std::string> hint() const;
    std::string rateFootnote() const;
    int cleanColumnCount() const;
    // "<chosen> of <clean>".
    std::string channelsTrailing() const;
    // The File section's rows of a plain table.
    std::vector<CSVFact> fileFacts() const;
    // The headband section's rows and its footnote.
    std::vector<CSVFact> headbandFacts() const;
    std::string headbandFootnote() const;
    std::string eegLabels() const;
    // The First rows lines: at most 5, each of the first 6 chosen columns joined by three spaces.
    std::vector<std::string> previewLines() const;

private:
    CSVImport::Inspection inspection_;
    std::set<int> selected_;
    std::string rateText_;
    CSVImport::Unit unit_ = CSVImport::Unit::microvolt;
    bool includeAux_ = false;
    bool includeDetections_ = true;
    bool didSetDefaults_ = false;
};

}  // namespace nevo::library
