/*
 * Shows QML the pending CSV import and passes the user's choices back. The choices live in the
 * optional sheet_, which refresh() creates, keeps or drops to match the intake model's pending
 * session; getters that need it fall back to empty text, false or -1 when it is absent. Setters
 * change the sheet and then call refresh(), which rebuilds the column rows and raises the notices.
 * convert() hands the sheet's plan to the intake model, whose progress and error are read straight
 * from there.
 */
#include "compact/ui/home/PhoneCSVImportModel.h"

#include "base/Numbers.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

PhoneCSVImportModel::PhoneCSVImportModel(std::shared_ptr<nevo::library::IntakeAppModel> intake,
                                         std::shared_ptr<nc::PhoneHomeAppModel> home, QObject* parent)
    : QObject(parent),
      intake_(std::move(intake)),
      home_(std::move(home)),
      columns_(new RecordList<PhoneCSVColumn>(
          {{"column", [](const PhoneCSVColumn& c) { return QVariant(c.index); }},
           {"name", [](const PhoneCSVColumn& c) { return QVariant(c.name); }},
           {"value", [](const PhoneCSVColumn& c) { return QVariant(c.value); }},
           {"isOn", [](const PhoneCSVColumn& c) { return QVariant(c.isOn); }},
           {"isEnabled", [](const PhoneCSVColumn& c) { return QVariant(c.isEnabled); }},
           {"identifier", [](const PhoneCSVColumn& c) { return QVariant(c.identifier); }}},
          [](const PhoneCSVColumn& c) { return QString::number(c.index); }, this)) {
    intakeSubscription_ = intake_->subscribe([this](nevo::library::IntakeChange change) {
        if (change == nevo::library::IntakeChange::csvState ||
            change == nevo::library::IntakeChange::importState)
            refresh();
    });
    homeSubscription_ = home_->subscribe([this](nc::PhoneHomeChange change) {
        // Home supplies only the file name here, so the sheet and its rows can stay as they are
        // and the notices are enough.
        if (change == nc::PhoneHomeChange::importState) notices_.emitChanged();
    });
    // Picks up a session that was already pending before the subscriptions began.
    refresh();
}

// Brings the sheet in line with the pending session. The same session id keeps the sheet and with
// it the user's choices, which matters because setters and intake changes land here as well; only
// a different id starts over.
void PhoneCSVImportModel::refresh() {
    const auto& session = intake_->pendingCSVImport();
    if (!session) {
        sheet_.reset();
    } else if (!sheet_ || sessionID_ != session->id) {
        sessionID_ = session->id;
        sheet_.emplace(session->inspection);  // another session, fresh choices
        ratePromptId_.clear();
    }
    // Built without a sheet too: the empty list then clears the rows of the previous file.
    std::vector<PhoneCSVColumn> rows;
    if (sheet_)
        for (const auto& r : sheet_->columnRows())
            rows.push_back({r.index, text(r.name), text(r.value), r.isOn, r.isEnabled, text(r.identifier)});
    columns_->setRows(rows);
    notices_.emitChanged();
}

QString PhoneCSVImportModel::sessionId() const {
    return sheet_ ? nevo::qt::idText(sessionID_) : QString();
}

QString PhoneCSVImportModel::title() const {
    return sheet_ ? text(sheet_->title()) : QString();
}

QString PhoneCSVImportModel::subtitle() const {
    const int total = intake_->importBatchTotal();
    // A single file needs no count; position 2 in a batch of 3 gives "File 2 of 3".
    if (total < 2) return {};
    return "File " + QString::number(intake_->importBatchPosition()) + " of " + QString::number(total);
}

QString PhoneCSVImportModel::fileName() const {
    return text(home_->importFileName());
}

bool PhoneCSVImportModel::isHeadbandForm() const {
    return sheet_ && sheet_->isHeadbandForm();
}

QString PhoneCSVImportModel::museTitle() const {
    return sheet_ ? text(sheet_->museTitle()) : QString();
}

QString PhoneCSVImportModel::museTimingLine() const {
    return sheet_ ? text(sheet_->museTimingLine()) : QString();
}

QStringList PhoneCSVImportModel::museChips() const {
    return sheet_ ? nevo::qt::textList(sheet_->museChips()) : QStringList();
}

bool PhoneCSVImportModel::offersAux() const {
    return sheet_ && sheet_->offersAux();
}

bool PhoneCSVImportModel::offersDetections() const {
    return sheet_ && sheet_->offersDetections();
}

bool PhoneCSVImportModel::includeAux() const {
    return sheet_ && sheet_->includeAux();
}

void PhoneCSVImportModel::setIncludeAux(bool on) {
    // Ignored during a conversion, as are the detections switch, the unit, the time column and the
    // column toggles, so that these do not drift from what the running conversion was started
    // with.
    if (!sheet_ || isConverting()) return;
    sheet_->setIncludeAux(on);
    refresh();
}

bool PhoneCSVImportModel::includeDetections() const {
    return sheet_ && sheet_->includeDetections();
}

void PhoneCSVImportModel::setIncludeDetections(bool on) {
    if (!sheet_ || isConverting()) return;
    sheet_->setIncludeDetections(on);
    refresh();
}

QString PhoneCSVImportModel::museNote() const {
    return sheet_ ? text(sheet_->inspection().museNote) : QString();
}

QString PhoneCSVImportModel::timeColumnTitle() const {
    return sheet_ ? text(sheet_->timeColumnTitle()) : QString();
}

int PhoneCSVImportModel::timeColumn() const {
    // -1 means no time column and is the value chooseTimeColumn() turns back into an empty choice.
    return sheet_ && sheet_->timeColumn() ? *sheet_->timeColumn() : -1;
}

QVariantList PhoneCSVImportModel::timeColumnChoices() const {
    QVariantList out;
    if (!sheet_) return out;
    const auto& headers = sheet_->inspection().headers;
    for (const int c : sheet_->inspection().timeColumns) {
        // With three headers, candidates 0 to 2 get their header's text. A candidate of 3 keeps
        // its entry but has an empty title, so the headers are not read out of range.
        const bool known = c >= 0 && c < static_cast<int>(headers.size());
        out.append(QVariantMap{{"index", c},
                               {"title", known ? text(headers[static_cast<std::size_t>(c)]) : QString()},
                               {"isChosen", sheet_->timeColumn() == c}});
    }
    return out;
}

QString PhoneCSVImportModel::eegColumnsNote() const {
    return sheet_ ? text(sheet_->eegColumnsNote()) : QString();
}

QString PhoneCSVImportModel::rateSummary() const {
    return sheet_ ? text(sheet_->rateSummary()) : QString();
}

QString PhoneCSVImportModel::unit() const {
    return sheet_ ? text(toRaw(sheet_->unit())) : QString();
}

void PhoneCSVImportModel::setUnit(const QString& value) {
    nevo::CSVImport::Unit unit{};
    // Text that fromRaw() turns down leaves the current unit in place.
    if (!sheet_ || isConverting() || !fromRaw(value.toStdString(), unit)) return;
    sheet_->setUnit(unit);
    refresh();
}

QStringList PhoneCSVImportModel::units() const {
    QStringList out;
    for (const auto u : nevo::CSVImport::kAllUnits) out.append(text(toRaw(u)));
    return out;
}

QString PhoneCSVImportModel::ratePromptTitle() const {
    return text(nc::csv_sheet::rateTitle);
}

QString PhoneCSVImportModel::ratePromptMessage() const {
    return text(nc::csv_sheet::rateMessage);
}

QString PhoneCSVImportModel::rateText() const {
    return sheet_ ? text(sheet_->rateText()) : QString();
}

bool PhoneCSVImportModel::canConvert() const {
    // The sheet yields a plan only when its choices are enough to convert. convert() asks for the
    // plan again itself, so a call without one does nothing.
    return sheet_ && !isConverting() && sheet_->conversionPlan().has_value();
}

bool PhoneCSVImportModel::isConverting() const {
    return intake_->isConvertingCSV();
}

double PhoneCSVImportModel::progress() const {
    return intake_->csvConversionProgress();
}

QString PhoneCSVImportModel::writingText() const {
    return sheet_ ? text(sheet_->writingText()) : QString();
}

QString PhoneCSVImportModel::conversionError() const {
    return text(intake_->csvConversionError());
}

void PhoneCSVImportModel::appeared() {
    if (!sheet_) return;
    sheet_->setDefaults();
    refresh();
}

void PhoneCSVImportModel::chooseTimeColumn(int column) {
    if (!sheet_ || isConverting()) return;
    // A negative index from QML becomes "no time column"; other values go to the sheet unchanged.
    sheet_->chooseTimeColumn(column < 0 ? std::nullopt : std::optional<int>(column));
    refresh();
}

void PhoneCSVImportModel::toggleColumn(int column) {
    // A column the sheet calls unusable is ignored here as well, so the rule does not rest on QML
    // disabling its row.
    if (!sheet_ || isConverting() || !sheet_->isUsable(column)) return;
    sheet_->toggleColumn(column);
    refresh();
}

void PhoneCSVImportModel::askForSampleRate() {
    if (!sheet_ || isConverting()) return;
    // A fresh random id makes hasRatePrompt true and lets QML tell this request from an earlier
    // one. The sheet has not changed, so the notices suffice.
    ratePromptId_ = nevo::qt::idText(nevo::Uuid::random());
    notices_.emitChanged();
}

void PhoneCSVImportModel::applyEnteredRate(const QString& value) {
    // Cleared before refresh(), so the closing of the prompt and the new rate are announced
    // together.
    ratePromptId_.clear();
    if (sheet_) sheet_->applyEnteredRate(value.toStdString());
    refresh();
}

void PhoneCSVImportModel::closeRatePrompt() {
    ratePromptId_.clear();
    notices_.emitChanged();
}

void PhoneCSVImportModel::convert() {
    if (!sheet_) return;
    const auto plan = sheet_->conversionPlan();
    if (!plan) return;
    intake_->startCSVConversion({plan->channels, plan->sampleRate, plan->unit, plan->includeDetections});
}

void PhoneCSVImportModel::cancelConversion() {
    // Acts only on a running conversion and leaves sheet_ alone. The sheet goes when a refresh()
    // finds no pending session.
    if (isConverting()) intake_->cancelCSVConversion();
}

void PhoneCSVImportModel::cancel() {
    intake_->cancelCSVImport();
}

#include "moc_PhoneCSVImportModel.cpp"
