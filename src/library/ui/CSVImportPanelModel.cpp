#include "library/ui/CSVImportPanelModel.h"

#include <QVariantMap>

#include "app/ui/AppModelObject.h"
#include "kit/ui/QtConversions.h"

using nevo::library::CSVImportScreen;

namespace {

using nevo::qt::text;

QVariantList factList(const std::vector<nevo::library::CSVFact>& facts) {
    QVariantList list;
    for (std::size_t i = 0; i < facts.size(); ++i)
        list.append(QVariantMap{{QStringLiteral("label"), text(facts[i].label)},
                                {QStringLiteral("value"), text(facts[i].value)},
                                {QStringLiteral("isLast"), i + 1 == facts.size()}});
    return list;
}

}  // namespace

CSVImportPanelModel::CSVImportPanelModel(QObject* parent) : QObject(parent) {}
CSVImportPanelModel::~CSVImportPanelModel() = default;

void CSVImportPanelModel::setAppModel(AppModelObject* model) {
    if (appModel_ == model) return;
    if (appModel_) disconnect(appModel_, nullptr, this, nullptr);
    appModel_ = model;
    if (appModel_)
        connect(appModel_, &AppModelObject::csvStateChanged, this, &CSVImportPanelModel::modelChanged);
    modelChanged();
    emit appModelChanged();
}

void CSVImportPanelModel::modelChanged() {
    const auto& session = appModel_ ? appModel_->model().pendingCSVImport() : std::nullopt;
    const QString id = session ? nevo::qt::idText(session->id) : QString();
    if (id != sessionId_) {
        sessionId_ = id;
        screen_ = session ? std::make_unique<CSVImportScreen>(session->inspection) : nullptr;
    }
    emit changed();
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
QVariantList CSVImportPanelModel::fileFacts() const {
    return screen_ ? factList(screen_->fileFacts()) : QVariantList();
}
QVariantList CSVImportPanelModel::headbandFacts() const {
    return screen_ ? factList(screen_->headbandFacts()) : QVariantList();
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
    if (!screen_ || screen_->includeAux() == on) return;
    screen_->setIncludeAux(on);
    emit changed();
}
bool CSVImportPanelModel::includeDetections() const {
    return !screen_ || screen_->includeDetections();
}
void CSVImportPanelModel::setIncludeDetections(bool on) {
    if (!screen_ || screen_->includeDetections() == on) return;
    screen_->setIncludeDetections(on);
    emit changed();
}
QString CSVImportPanelModel::rateText() const {
    return screen_ ? text(screen_->rateText()) : QString();
}
void CSVImportPanelModel::setRateText(const QString& text) {
    if (!screen_ || rateText() == text) return;
    screen_->setRateText(text.toStdString());
    emit changed();
}
QString CSVImportPanelModel::rateFootnote() const {
    return screen_ ? text(screen_->rateFootnote()) : QString();
}
QString CSVImportPanelModel::rateProblem() const {
    const auto problem = screen_ ? screen_->rateProblem() : std::nullopt;
    return problem ? text(*problem) : QString();
}
QString CSVImportPanelModel::unit() const {
    return text(toRaw(screen_ ? screen_->unit() : nevo::CSVImport::Unit::microvolt));
}
void CSVImportPanelModel::setUnit(const QString& unit) {
    const auto parsed = nevo::enums::parse<nevo::CSVImport::Unit>(unit.toStdString());
    if (!screen_ || !parsed || screen_->unit() == *parsed) return;
    screen_->setUnit(*parsed);
    emit changed();
}
QVariantList CSVImportPanelModel::columns() const {
    QVariantList list;
    if (!screen_) return list;
    for (const auto& c : screen_->inspection().columns) {
        const bool clean = nevo::library::isCleanColumn(c);
        const auto problem = c.problem();
        list.append(
            QVariantMap{{QStringLiteral("index"), c.index},
                        {QStringLiteral("name"), text(c.name)},
                        {QStringLiteral("clean"), clean},
                        {QStringLiteral("on"), screen_->selected().count(c.index) > 0},
                        {QStringLiteral("detail"), clean ? text(nevo::library::rangeText(c)) : QString()},
                        {QStringLiteral("problem"), problem ? text(*problem) : QString()}});
    }
    return list;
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
    const auto message = screen_ ? screen_->leftOutMessage() : std::nullopt;
    return message ? text(*message) : QString();
}
QString CSVImportPanelModel::hint() const {
    const auto hint = screen_ ? screen_->hint() : std::nullopt;
    return hint ? text(*hint) : QString();
}
bool CSVImportPanelModel::canConvert() const {
    return screen_ && screen_->request() && !isConverting();
}
bool CSVImportPanelModel::isConverting() const {
    return appModel_ && appModel_->isConvertingCSV();
}
double CSVImportPanelModel::progress() const {
    return appModel_ ? appModel_->csvConversionProgress() : 0;
}
QString CSVImportPanelModel::progressLabel() const {
    return screen_ ? QStringLiteral("Writing ") + text(screen_->outputFormatName()) : QString();
}
QString CSVImportPanelModel::error() const {
    return appModel_ ? appModel_->csvConversionError() : QString();
}

void CSVImportPanelModel::appeared() {
    if (!screen_ || screen_->didSetDefaults()) return;
    screen_->applyDefaults();
    emit changed();
}

void CSVImportPanelModel::toggleColumn(int index) {
    if (!screen_ || isConverting()) return;
    screen_->toggleColumn(index);
    emit changed();
}

void CSVImportPanelModel::convert() {
    if (!canConvert()) return;
    const auto request = *screen_->request();
    appModel_->model().startCSVConversion(request.choices, request.unit, request.includeDetections,
                                          request.sampleRate);
}

void CSVImportPanelModel::discard() {
    if (appModel_ && appModel_->hasPendingCSVImport()) appModel_->cancelCSVImport();
}

void CSVImportPanelModel::cancelConversion() {
    if (appModel_) appModel_->model().cancelCSVConversion();
}
