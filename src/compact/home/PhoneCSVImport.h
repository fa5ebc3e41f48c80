#pragma once

// The compact CSV conversion sheet without its view: the user's choices (time column, EEG
// columns, typed sample rate and where it came from, unit, the headband's auxiliary channel and
// detections), the defaults taken from the inspection once, and the conversion plan with every
// text the sheet shows. A headband export (a recognised layout with its timing) fixes its
// channels and unit; any other table is read by the choices. Column indexes from the inspection
// are checked before use: one outside the header or column list names nothing.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "import/CSVImport.h"
#include "library/CSVImportScreen.h"

namespace nevo::compact {

namespace csv_sheet {
inline constexpr std::string_view rateTitle = "Sample Rate";
inline constexpr std::string_view rateMessage = "In Hz. Every time in the recording depends on it.";
inline constexpr std::string_view enterRate = "Enter";
}  // namespace csv_sheet

// Pairs the i-th column with the i-th label, as long as the shorter list.
std::vector<CSVImport::ChannelChoice> channelChoices(const std::vector<int>& columns,
                                                     const std::vector<std::string>& labels);

struct PhoneCSVPlan {
    std::vector<CSVImport::ChannelChoice> channels;
    double sampleRate = 0;
    CSVImport::Unit unit = CSVImport::Unit::microvolt;
    bool includeDetections = true;
    bool operator==(const PhoneCSVPlan&) const = default;
};

// One check row of the table form.
struct PhoneCSVColumnRow {
    int index = 0;
    std::string name;
    std::optional<std::string> value;  // the problem, else the first preview cell
    bool isOn = false;
    bool isEnabled = false;
    std::string identifier;  // "CSVImportColumn-" and the name
    bool operator==(const PhoneCSVColumnRow&) const = default;
};

class PhoneCSVImport {
public:
    explicit PhoneCSVImport(CSVImport::Inspection inspection);

    const CSVImport::Inspection& inspection() const { return inspection_; }

    // Once, when the sheet first appears.
    void setDefaults();
    bool didSetDefaults() const { return didSetDefaults_; }

    // ---- choices ----
    const std::set<int>& selected() const { return selected_; }
    void toggleColumn(int index);
    const std::optional<int>& timeColumn() const { return timeColumn_; }
    // A time column leaves the channels and brings its rate when it has one; none changes nothing else.
    void chooseTimeColumn(std::optional<int> column);
    const std::string& rateText() const { return rateText_; }
    const std::optional<CSVImport::RateSource>& rateSource() const { return rateSource_; }
    // A typed rate: spaces and tabs trimmed; its source is the user.
    void applyEnteredRate(std::string_view text);
    CSVImport::Unit unit() const { return unit_; }
    void setUnit(CSVImport::Unit unit) { unit_ = unit; }
    bool includeAux() const { return includeAux_; }
    void setIncludeAux(bool on) { includeAux_ = on; }
    bool includeDetections() const { return includeDetections_; }
    void setIncludeDetections(bool on) { includeDetections_ = on; }

    // ---- derived ----
    // The layout of a recognised headband file (also without timing).
    const CSVImport::MuseLayout* museLayout() const;
    // The headband form: a recognised layout with its timing.
    bool isHeadbandForm() const;
    std::string title() const;  // "Import Muse CSV" or "Import CSV"
    bool isUsable(int column) const;
    // The typed rate read: a decimal comma accepted, "1,000" refused as ambiguous; finite, above 0
    // and at most 100000 Hz.
    std::optional<double> parsedRate() const;
    std::string rateSummary() const;  // "256 Hz, from the time column", or "Enter"
    std::vector<int> channelColumns() const;
    std::string channelLabel(int column) const;
    std::optional<PhoneCSVPlan> conversionPlan() const;
    // "8 of 9": the channels and the usable columns other than the time column.
    std::string eegColumnsNote() const;
    std::vector<PhoneCSVColumnRow> columnRows() const;
    // The time column's header; none without one.
    std::optional<std::string> timeColumnTitle() const;
    // The headband card: "Muse, 4 EEG channels", its timing line ("256 Hz | 12:34 | No gaps") and
    // the EEG chips ("TP9").
    std::string museTitle() const;
    std::string museTimingLine() const;
    std::vector<std::string> museChips() const;
    // Whether the headband form offers its two switches.
    bool offersAux() const;
    bool offersDetections() const;
    // "Writing BDF+" or "Writing EDF+".
    std::string writingText() const;

private:
    std::optional<std::string> header(int column) const;
    const CSVImport::ColumnSummary* summary(int column) const;

    CSVImport::Inspection inspection_;
    std::set<int> selected_;
    std::string rateText_;
    std::optional<CSVImport::RateSource> rateSource_;
    std::optional<int> timeColumn_;
    CSVImport::Unit unit_ = CSVImport::Unit::microvolt;
    bool includeAux_ = false;
    bool includeDetections_ = true;
    bool didSetDefaults_ = false;
};

}  // namespace nevo::compact
