/*
 * Presents the pending CSV session to QML and takes the user's choices back. A CSVImportScreen,
 * made from the session's inspection, holds the choices and computes the texts shown; it is null
 * while no session is pending, and the getters then fall back to empty or default values. Setters
 * change the screen and call publish, which refreshes the three lists before the notices go out.
 * Conversion state is read straight from the application model, whose csvState changes lead
 * through modelChanged to the same publish.
 */
#include "library/ui/CSVImportPanelModel.h"

#include "kit/ui/QtConversions.h"

using nevo::library::CSVImportScreen;

namespace {

using nevo::qt::text;

}  // namespace

CSVImportPanelModel::CSVImportPanelModel(std::shared_ptr<nevo::library::IntakeAppModel> app, QObject* parent)
    : QObject(parent),
      app_(std::move(app)),
      fileFacts_(FactList::make(this)),
      headbandFacts_(FactList::make(this)),
      columns_(new RecordList<CSVColumnRow>(
          {{"column", [](const CSVColumnRow& c) { return QVariant(c.column); }},
           {"name", [](const CSVColumnRow& c) { return QVariant(c.name); }},
           {"clean", [](const CSVColumnRow& c) { return QVariant(c.clean); }},
           {"isOn", [](const CSVColumnRow& c) { return QVariant(c.isOn); }},
           {"detail", [](const CSVColumnRow& c) { return QVariant(c.detail); }},
           {"problem", [](const CSVColumnRow& c) { return QVariant(c.problem); }}},
          [](const CSVColumnRow& c) { return QString::number(c.column); }, this)) {
    // Other kinds of intake change are ignored. The callback captures this, so the subscription is
    // held as a member and ends with the panel.
    appSubscription_ = app_->subscribe([this](nevo::library::IntakeChange what) {
        if (what == nevo::library::IntakeChange::csvState) modelChanged();
    });
    // Picks up a session that was already pending before the panel subscribed.
    modelChanged();
}

CSVImportPanelModel::~CSVImportPanelModel() = default;

// Runs on session changes and on conversion changes alike. Comparing ids tells them apart: with
// the same id the screen is kept, so a conversion that advances or fails does not reset the user's
// choices.
void CSVImportPanelModel::modelChanged() {
    const auto& session = app_->pendingCSVImport();
    // A null id stands for no session, and hasSession relies on that.
    const QUuid id = session ? nevo::qt::quuid(session->id) : QUuid();
    if (id != sessionId_) {
        sessionId_ = id;
        // A different session replaces the screen and drops the former choices; the end of a
        // session leaves it null.
        screen_ = session ? std::make_unique<CSVImportScreen>(session->inspection) : nullptr;
    }
    publish();
}

// The lists are brought in line before QML hears of a change.
void CSVImportPanelModel::publish() {
    updateLists();
    notices_.emitChanged();
}

void CSVImportPanelModel::updateLists() {
    // Without a screen the lists are set to no rows, so nothing of an ended session stays visible.
    fileFacts_->setRows(screen_ ? FactList::rows(screen_->fileFacts()) : std::vector<FactRow>());
    headbandFacts_->setRows(screen_ ? FactList::rows(screen_->headbandFacts()) : std::vector<FactRow>());
    std::vector<CSVColumnRow> columns;
    if (screen_) {
        for (const auto& c : screen_->inspection().columns) {
            const bool clean = nevo::library::isCleanColumn(c);
            // Each column gets a row, clean or not. The range text is filled in for clean columns
            // alone, while the problem text is passed on for all of them.
            columns.push_back({static_cast<int>(c.index), text(c.name), clean,
                               screen_->selected().count(c.index) > 0,
                               clean ? text(nevo::library::rangeText(c)) : QString(), text(c.problem())});
        }
    }
    columns_->setRows(columns);
}

QString CSVImportPanelModel::title() const {
    return screen_ ? text(screen_->title()) : QString();
}
bool CSVImportPanelModel::isHeadband() const {
    return screen_ && screen_->isHeadband();
}
bool CSVImportPanelModel::showsHeadbandTiming() const {
    return screen_ && screen_->showsHeadbandTiming();
}
QString CSVImportPanelModel::museNote() const {
    return screen_ && screen_->inspection().museNote ? text(*screen_->inspection().museNote) : QString();
}
QString CSVImportPanelModel::headbandFootnote() const {
    return screen_ ? text(screen_->headbandFootnote()) : QString();
}
QString CSVImportPanelModel::eegLabels() const {
    return screen_ ? text(screen_->eegLabels()) : QString();
}
QStringList CSVImportPanelModel::auxTitles() const {
    QStringList titles;
    if (!screen_) return titles;
    // The titles name single AUX columns, but one includeAux switch governs them together.
    for (int index : screen_->cleanAuxColumns())
        titles.append(QStringLiteral("Include ") + text(screen_->channelLabel(index)));
    return titles;
}
bool CSVImportPanelModel::hasDetections() const {
    return screen_ && screen_->hasDetections();
}
bool CSVImportPanelModel::includeAux() const {
    return screen_ && screen_->includeAux();
}
void CSVImportPanelModel::setIncludeAux(bool on) {
    // An unchanged value ends here without a notice, so a control that writes back the value it
    // has just read starts no further round of updates.
    if (!screen_ || screen_->includeAux() == on) return;
    screen_->setIncludeAux(on);
    publish();
}
bool CSVImportPanelModel::includeDetections() const {
    // Without a session this reads as true, unlike includeAux, which reads as false.
    return !screen_ || screen_->includeDetections();
}
void CSVImportPanelModel::setIncludeDetections(bool on) {
    if (!screen_ || screen_->includeDetections() == on) return;
    screen_->setIncludeDetections(on);
    publish();
}
QString CSVImportPanelModel::rateText() const {
    return screen_ ? text(screen_->rateText()) : QString();
}
void CSVImportPanelModel::setRateText(const QString& text) {
    // The parameter hides the text() helper inside this method. The comparison goes through
    // rateText(), so both sides are QString.
    if (!screen_ || rateText() == text) return;
    screen_->setRateText(text.toStdString());
    publish();
}
QString CSVImportPanelModel::rateFootnote() const {
    return screen_ ? text(screen_->rateFootnote()) : QString();
}
QString CSVImportPanelModel::rateProblem() const {
    const auto problem = screen_ ? screen_->rateProblem() : std::nullopt;
    return problem ? text(*problem) : QString();
}
QString CSVImportPanelModel::unit() const {
    // Microvolt is the unit shown while there is no session.
    return text(toRaw(screen_ ? screen_->unit() : nevo::CSVImport::Unit::microvolt));
}
void CSVImportPanelModel::setUnit(const QString& unit) {
    // A text that names no known unit parses to nothing and leaves the present unit in place.
    const auto parsed = nevo::enums::parse<nevo::CSVImport::Unit>(unit.toStdString());
    if (!screen_ || !parsed || screen_->unit() == *parsed) return;
    screen_->setUnit(*parsed);
    publish();
}
QString CSVImportPanelModel::channelsTrailing() const {
    return screen_ ? text(screen_->channelsTrailing()) : QString();
}
QStringList CSVImportPanelModel::columnNames() const {
    QStringList names;
    if (screen_)
        for (const auto& c : screen_->inspection().columns) names.append(text(c.name));
    return names;
}
QStringList CSVImportPanelModel::cleanDetails() const {
    QStringList details;
    // Columns that are not clean are skipped, so positions here do not match columnNames: with the
    // second of three columns not clean there are three names but two details.
    if (screen_)
        for (const auto& c : screen_->inspection().columns)
            if (nevo::library::isCleanColumn(c)) details.append(text(nevo::library::rangeText(c)));
    return details;
}
QStringList CSVImportPanelModel::previewLines() const {
    QStringList lines;
    if (screen_)
        for (const auto& line : screen_->previewLines()) lines.append(text(line));
    return lines;
}
QString CSVImportPanelModel::storageText() const {
    return screen_ ? text(screen_->storageText()) : QString();
}
QString CSVImportPanelModel::storageFootnote() const {
    return screen_ ? text(screen_->storageFootnote()) : QString();
}
QString CSVImportPanelModel::leftOutMessage() const {
    // The screen gives no message when there is nothing to say; QML receives that as an empty
    // string.
    const auto message = screen_ ? screen_->leftOutMessage() : std::nullopt;
    return message ? text(*message) : QString();
}
QString CSVImportPanelModel::hint() const {
    const auto hint = screen_ ? screen_->hint() : std::nullopt;
    return hint ? text(*hint) : QString();
}
bool CSVImportPanelModel::canConvert() const {
    // Needs a session, choices that yield a request, and no conversion under way. convert() relies
    // on the first two when it dereferences the request.
    return screen_ && screen_->request() && !isConverting();
}
bool CSVImportPanelModel::isConverting() const {
    return app_->isConvertingCSV();
}
double CSVImportPanelModel::progress() const {
    return app_->csvConversionProgress();
}
QString CSVImportPanelModel::progressLabel() const {
    return screen_ ? QStringLiteral("Writing ") + text(screen_->outputFormatName()) : QString();
}
QString CSVImportPanelModel::error() const {
    return text(app_->csvConversionError());
}

void CSVImportPanelModel::appeared() {
    // didSetDefaults lives in the screen, so showing the panel again keeps edited choices, while a
    // new session's fresh screen gets its defaults.
    if (!screen_ || screen_->didSetDefaults()) return;
    screen_->applyDefaults();
    publish();
}

void CSVImportPanelModel::toggleColumn(int index) {
    // The column choice stays fixed while a conversion runs.
    if (!screen_ || isConverting()) return;
    screen_->toggleColumn(index);
    publish();
}

void CSVImportPanelModel::convert() {
    // Checked here as well as in QML, because the next line dereferences both the screen and its
    // request.
    if (!canConvert()) return;
    app_->startCSVConversion(*screen_->request());
}

void CSVImportPanelModel::discard() {
    // With no pending session there is nothing to cancel, so a repeated close does nothing.
    if (app_->pendingCSVImport()) app_->cancelCSVImport();
}

void CSVImportPanelModel::cancelConversion() {
    app_->cancelCSVConversion();
}

#include "moc_CSVImportPanelModel.cpp"
