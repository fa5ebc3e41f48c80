/*
 * Builds the rows and texts of one result's history page and writes its share file. The provenance
 * and the saved time are fixed at construction, while the recording, the clock and the calendar
 * are read anew by page() on each call. refresh() fills the three row lists from one such page and
 * then emits `changed`; it runs at construction, after setClock and when the app model reports a
 * change of recordings.
 */
#include "compact/ui/recording/PhoneProvenanceModel.h"

#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

PhoneProvenanceModel::PhoneProvenanceModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                           nevo::AnalysisProvenance provenance,
                                           std::optional<nevo::Timestamp> savedAt, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      provenance_(std::move(provenance)),
      savedAt_(savedAt),
      clock_([] { return nevo::Timestamp::now(); }),
      timeline_(makeActivityRowList(this)),
      parameters_(FactList::make(this)),
      bands_(FactList::make(this)) {
    // The row lists exist by now, which refresh needs. Other kinds of change leave the page as it
    // is.
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::recordings) refresh();
    });
    refresh();
}

void PhoneProvenanceModel::setClock(Clock clock, nevo::kit::PhoneCalendar calendar) {
    clock_ = std::move(clock);
    calendar_ = std::move(calendar);
    refresh();
}

nc::history::Page PhoneProvenanceModel::page() const {
    std::optional<nevo::Recording> recording;
    // The first match is copied. Without a match the page is built with no recording, from the
    // provenance alone.
    for (const auto& r : app_->recordings())
        if (r.anonymizedRecordingId == provenance_.recordingAnonymizedId) {
            recording = r;
            break;
        }
    return nc::history::Page(provenance_, savedAt_, std::move(recording), clock_(), calendar_);
}

void PhoneProvenanceModel::refresh() {
    const nc::history::Page p = page();
    const auto entries = p.entries();
    const auto times = p.lineTimes(entries);
    std::vector<PhoneActivityRow> rows;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // A line without a text of its own from lineTimes shows its time of day.
        QString timeText =
            times[i].text ? text(*times[i].text) : text(nevo::kit::phoneTimeOfDayText(e.date, calendar_));
        rows.push_back(
            activityLineRow(e, std::move(timeText), "ProvenanceLine-", i == 0, i + 1 == entries.size()));
    }
    timeline_->setRows(rows);
    parameters_->setRows(FactList::rows(p.parameterRows()));
    std::vector<nc::PhoneFact> bandRows;
    for (const auto& band : p.bands()) bandRows.push_back({band.name, band.range});
    bands_->setRows(FactList::rows(bandRows));
    emit changed();
}

QString PhoneProvenanceModel::title() const {
    return text(nc::history::title);
}

QString PhoneProvenanceModel::subtitle() const {
    return text(page().subtitle());
}

bool PhoneProvenanceModel::share(bool asDataFile) {
    // Both properties are set before `shared` is emitted, so its listeners read the new file and
    // title. When writing throws, they keep their earlier values and no signal goes out.
    try {
        const auto file = page().writeShareFile(asDataFile, shareRoot_);
        sharedFile_ = QUrl::fromLocalFile(nevo::qt::pathText(file));
        sharedTitle_ = nevo::qt::pathText(file.filename());
        emit shared();
        return true;
    } catch (const std::exception& e) {
        app_->showError(e.what());
        return false;
    }
}

#include "moc_PhoneProvenanceModel.cpp"
