/*
 * Holds the choices of a CSV import and derives the plan and texts from them on demand, so a
 * changed choice shows in the next call. `setDefaults` seeds the choices from the inspection, and
 * the setters then alter them. A recognised headband layout bypasses the column selection and the
 * unit, and its timing, when present, bypasses the typed rate. `channelColumns` is the common
 * source for the plan, the column count and the writing text, which keeps the three in agreement.
 */
#include "compact/home/PhoneCSVImport.h"

#include <algorithm>

#include "base/Numbers.h"
#include "base/Text.h"
#include "kit/PhoneTimeTexts.h"

namespace nevo::compact {

namespace {

// Removes the prefix wherever it occurs, not just at the start: "EEG TP9" becomes "TP9". Each pass
// shortens the label, so the loop ends.
std::string withoutEEGPrefix(std::string label) {
    const std::string prefix = "EEG ";
    for (std::size_t at = label.find(prefix); at != std::string::npos; at = label.find(prefix))
        label.erase(at, prefix.size());
    return label;
}

}  // namespace

std::vector<CSVImport::ChannelChoice> channelChoices(const std::vector<int>& columns,
                                                     const std::vector<std::string>& labels) {
    std::vector<CSVImport::ChannelChoice> out;
    const std::size_t n = std::min(columns.size(), labels.size());
    for (std::size_t i = 0; i < n; ++i) out.push_back({columns[i], labels[i]});
    return out;
}

PhoneCSVImport::PhoneCSVImport(CSVImport::Inspection inspection) : inspection_(std::move(inspection)) {}

// The negative test has to come before the cast to `std::size_t`, which would turn -1 into a huge
// index.
std::optional<std::string> PhoneCSVImport::header(int column) const {
    if (column < 0 || column >= static_cast<int>(inspection_.headers.size())) return std::nullopt;
    return inspection_.headers[static_cast<std::size_t>(column)];
}

// Searches by the stored index, so a column's position in the list need not equal its index.
const CSVImport::ColumnSummary* PhoneCSVImport::summary(int column) const {
    for (const auto& c : inspection_.columns)
        if (c.index == column) return &c;
    return nullptr;
}

bool PhoneCSVImport::isUsable(int column) const {
    const auto* s = summary(column);
    return s != nullptr && library::isCleanColumn(*s);
}

// The flag keeps a second call from overwriting what the user has chosen since.
void PhoneCSVImport::setDefaults() {
    if (didSetDefaults_) return;
    didSetDefaults_ = true;
    if (inspection_.suggestedSampleRate) {
        rateText_ = CSVImport::numberText(*inspection_.suggestedSampleRate);
        rateSource_ = inspection_.rateSource;
    }
    const auto& candidates = inspection_.timeColumns;
    // The suggested time column counts only if it is among the candidates. With candidates 0 and 3
    // and a suggestion of 5, column 0 is taken; with no candidates there is no time column.
    std::optional<int> time;
    if (inspection_.timeColumn &&
        std::find(candidates.begin(), candidates.end(), *inspection_.timeColumn) != candidates.end())
        time = inspection_.timeColumn;
    else if (!candidates.empty())
        time = candidates.front();
    timeColumn_ = time;
    // A rate suggested for the whole file wins; the time column's own rate fills in only when
    // there is none.
    if (!inspection_.suggestedSampleRate && time) {
        if (const auto it = inspection_.timeRates.find(*time); it != inspection_.timeRates.end()) {
            rateText_ = CSVImport::numberText(it->second);
            rateSource_ = CSVImport::RateSource::timeColumn;
        }
    }
    selected_.clear();
    for (const auto& c : inspection_.columns)
        if (library::startsSelected(c)) selected_.insert(c.index);
    // Must follow the loop, which may have selected the time column as a channel.
    if (time) selected_.erase(*time);
}

// `erase` returns the number removed, so 0 means the column was off and is now switched on.
void PhoneCSVImport::toggleColumn(int index) {
    if (!selected_.erase(index)) selected_.insert(index);
}

// A column without a known rate leaves the present rate and its source as they were.
void PhoneCSVImport::chooseTimeColumn(std::optional<int> column) {
    timeColumn_ = column;
    if (!column) return;
    selected_.erase(*column);
    if (const auto it = inspection_.timeRates.find(*column); it != inspection_.timeRates.end()) {
        rateText_ = CSVImport::numberText(it->second);
        rateSource_ = CSVImport::RateSource::timeColumn;
    }
}

// The text is kept even if it cannot be read as a rate; `parsedRate` then gives none and no plan
// is made. Clearing the source drops the suffix from `rateSummary`.
void PhoneCSVImport::applyEnteredRate(std::string_view text) {
    rateText_ = std::string(text::trimmedSpacesAndTabs(text));
    rateSource_.reset();
}

// Points into `inspection_`, so the result must not outlive this object. Null for a kind other
// than the headband's.
const CSVImport::MuseLayout* PhoneCSVImport::museLayout() const {
    const auto* muse = std::get_if<CSVImport::Muse>(&inspection_.kind);
    return muse ? &muse->layout : nullptr;
}

// A layout without timing still fixes the channels, but its rate then comes from the typed text.
bool PhoneCSVImport::isHeadbandForm() const {
    return museLayout() != nullptr && inspection_.muse.has_value();
}

std::string PhoneCSVImport::title() const {
    return std::string(museLayout() ? library::csv_screen::museTitle : library::csv_screen::plainTitle);
}

std::optional<double> PhoneCSVImport::parsedRate() const {
    return library::parseTypedRate(rateText_).rate;
}

// The measured headband rate goes before the typed one. A rate of 256 without a source reads "256
// Hz".
std::string PhoneCSVImport::rateSummary() const {
    const std::optional<double> rate =
        inspection_.muse ? std::optional<double>(inspection_.muse->sampleRate) : parsedRate();
    if (!rate) return std::string(csv_sheet::enterRate);
    std::string out = CSVImport::numberText(*rate) + " Hz";
    if (rateSource_) out += ", " + std::string(toRaw(*rateSource_));
    return out;
}

// The layout's EEG columns are taken as listed, while auxiliary ones must be switched on and
// usable.
std::vector<int> PhoneCSVImport::channelColumns() const {
    std::vector<int> out;
    if (const auto* layout = museLayout()) {
        out = layout->eegColumns;
        if (includeAux_)
            for (int c : layout->auxColumns)
                if (isUsable(c)) out.push_back(c);
        return out;
    }
    // The set is ordered, so channels follow the column index, not the order of ticking: 5 ticked
    // before 2 gives 2, 5. An empty time column compares unequal to each index and excludes
    // nothing.
    for (int c : selected_)
        if (c >= 0 && c != timeColumn_) out.push_back(c);
    return out;
}

std::string PhoneCSVImport::channelLabel(int column) const {
    const std::string name = header(column).value_or(std::string());
    return museLayout() ? CSVImport::museChannelLabel(name) : name;
}

// All or nothing: a missing rate, an empty channel list or a single column without a header gives
// no plan.
std::optional<PhoneCSVPlan> PhoneCSVImport::conversionPlan() const {
    std::optional<double> rate;
    if (inspection_.muse)
        rate = inspection_.muse->sampleRate;
    else
        rate = parsedRate();
    if (!rate) return std::nullopt;
    const std::vector<int> columns = channelColumns();
    if (columns.empty()) return std::nullopt;
    // A column the header does not name cannot be converted.
    for (int c : columns)
        if (!header(c)) return std::nullopt;
    std::vector<std::string> labels;
    for (int c : columns) labels.push_back(channelLabel(c));
    // Labels were built from the same columns, so pairing drops none. A headband layout is in
    // microvolts whatever `unit_` holds.
    return PhoneCSVPlan{channelChoices(columns, labels), *rate,
                        museLayout() ? CSVImport::Unit::microvolt : unit_, includeDetections_};
}

// The first number counts the chosen channels, the second the clean columns outside the time
// column.
std::string PhoneCSVImport::eegColumnsNote() const {
    std::size_t usable = 0;
    for (const auto& c : inspection_.columns)
        if (c.index != timeColumn_ && library::isCleanColumn(c)) ++usable;
    return numbers::integer(static_cast<std::int64_t>(channelColumns().size())) + " of " +
           numbers::integer(static_cast<std::int64_t>(usable));
}

std::vector<PhoneCSVColumnRow> PhoneCSVImport::columnRows() const {
    std::vector<PhoneCSVColumnRow> out;
    const std::vector<std::string>* first =
        inspection_.preview.empty() ? nullptr : &inspection_.preview.front();
    for (const auto& c : inspection_.columns) {
        if (c.index == timeColumn_) continue;
        PhoneCSVColumnRow row;
        row.index = c.index;
        row.name = c.name;
        // A problem takes precedence over the sample cell. The preview row may be shorter than the
        // column list, hence the check against its own length; a blank cell leaves the value
        // empty.
        if (const auto problem = c.problem()) {
            row.value = problem;
        } else if (first && c.index >= 0 && c.index < static_cast<int>(first->size())) {
            const std::string_view cell =
                text::trimmedSpacesAndTabs((*first)[static_cast<std::size_t>(c.index)]);
            if (!cell.empty()) row.value = std::string(cell);
        }
        row.isOn = selected_.contains(c.index);
        row.isEnabled = library::isCleanColumn(c);
        row.identifier = "CSVImportColumn-" + c.name;
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<std::string> PhoneCSVImport::timeColumnTitle() const {
    if (!timeColumn_) return std::nullopt;
    return header(*timeColumn_);
}

std::string PhoneCSVImport::museTitle() const {
    const auto* layout = museLayout();
    const std::size_t n = layout ? layout->eegColumns.size() : 0;
    return "Muse, " + numbers::integer(static_cast<std::int64_t>(n)) + " EEG channels";
}

std::string PhoneCSVImport::museTimingLine() const {
    if (!inspection_.muse) return {};
    const CSVImport::MuseTiming& timing = *inspection_.muse;
    const std::size_t gaps = timing.gaps.size();
    std::string gapsText = "No gaps";
    if (gaps > 0)
        gapsText = numbers::integer(static_cast<std::int64_t>(gaps)) + (gaps == 1 ? " gap" : " gaps") +
                   " longer than " + CSVImport::secondsText(timing.gapThresholdSeconds) + ", kept as gaps";
    // The end of the last run gives the length, so the runs must be in time order. A start of
    // 153600 and a count of 39424 at 256 Hz give 193024 / 256 = 754 seconds. No runs or a zero
    // rate leave 0 and avoid the division.
    double duration = 0;
    if (!timing.runs.empty() && timing.sampleRate > 0)
        duration = static_cast<double>(timing.runs.back().startSample + timing.runs.back().sampleCount) /
                   timing.sampleRate;
    return CSVImport::numberText(timing.sampleRate) + " Hz | " + kit::phoneClockText(duration) + " | " +
           gapsText;
}

std::vector<std::string> PhoneCSVImport::museChips() const {
    std::vector<std::string> out;
    if (const auto* layout = museLayout())
        for (int c : layout->eegColumns)
            out.push_back(withoutEEGPrefix(CSVImport::museChannelLabel(header(c).value_or(std::string()))));
    return out;
}

// Uses the same test as `channelColumns`, so the switch appears only when it would add a column.
bool PhoneCSVImport::offersAux() const {
    const auto* layout = museLayout();
    if (!layout) return false;
    return std::any_of(layout->auxColumns.begin(), layout->auxColumns.end(),
                       [this](int c) { return isUsable(c); });
}

// Markers belong to the timing, so a layout alone offers no switch.
bool PhoneCSVImport::offersDetections() const {
    if (!inspection_.muse) return false;
    const auto& markers = inspection_.muse->markers;
    return std::any_of(markers.begin(), markers.end(),
                       [](const CSVImport::Marker& m) { return m.isDetection; });
}

// The format is decided from the chosen columns together, so toggling one can change the text.
// Columns without a summary are skipped.
std::string PhoneCSVImport::writingText() const {
    std::vector<CSVImport::ColumnSummary> chosen;
    for (int c : channelColumns())
        if (const auto* s = summary(c)) chosen.push_back(*s);
    return CSVImport::needsBDF(chosen) ? "Writing BDF+" : "Writing EDF+";
}

}  // namespace nevo::compact
