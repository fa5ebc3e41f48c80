#include "prepare/ui/PrepareSignalPageModel.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareFigures.h"
#include "prepare/PrepareWindowControls.h"
#include "prepare/PreprocessPanelFrame.h"

namespace pr = nevo::prepare;
namespace qt = nevo::qt;

namespace {

// Text widths in the system font, in points (the kit's sizes are device-independent pixels).
double measureText(std::string_view text, const nevo::kit::Font& font) {
    QFont qfont =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::font() : QFont();
    double dpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    qfont.setPointSizeF(font.size * 72 / dpi);
    qfont.setWeight(static_cast<QFont::Weight>(static_cast<int>(font.weight)));
    return QFontMetricsF(qfont).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

const nevo::kit::TextMeasurer& measurer() {
    static const nevo::kit::TextMeasurer measure = measureText;
    return measure;
}

std::string locale() {
    return QLocale().name().toStdString();
}

// An action item as QML reads it; `key` names its place for performAction.
QVariantMap actionMap(const pr::PrepareActionItem& item, const QString& key) {
    QVariantMap map;
    map.insert(QStringLiteral("key"), key);
    map.insert(QStringLiteral("title"), qt::text(item.title));
    map.insert(QStringLiteral("detail"), qt::text(item.detail));
    map.insert(QStringLiteral("identifier"), qt::text(item.identifier));
    map.insert(QStringLiteral("systemImage"), qt::text(item.systemImage));
    map.insert(QStringLiteral("accessibilityLabel"), qt::text(item.accessibilityLabel));
    map.insert(QStringLiteral("enabled"), item.enabled);
    const bool isMenu = item.action == pr::PrepareAction::presetsMenu ||
                        item.action == pr::PrepareAction::exportMenu ||
                        item.action == pr::PrepareAction::moreMenu || !item.children.empty();
    map.insert(QStringLiteral("isMenu"), isMenu);
    QVariantList children;
    for (std::size_t i = 0; i < item.children.size(); ++i)
        children.push_back(actionMap(item.children[i], key + QLatin1Char('/') + QString::number(i)));
    map.insert(QStringLiteral("children"), children);
    return map;
}

// The item at `key` ("bar/3/0", "more/1/2"), when there is one.
const pr::PrepareActionItem* itemAt(const std::vector<pr::PrepareActionItem>& items,
                                    const QStringList& path) {
    const std::vector<pr::PrepareActionItem>* level = &items;
    const pr::PrepareActionItem* found = nullptr;
    for (const QString& part : path) {
        bool ok = false;
        const int index = part.toInt(&ok);
        if (!ok || index < 0 || static_cast<std::size_t>(index) >= level->size()) return nullptr;
        found = &(*level)[static_cast<std::size_t>(index)];
        level = &found->children;
    }
    return found;
}

}  // namespace

PrepareSignalPageModel::PrepareSignalPageModel(
    nevo::Recording recording, std::shared_ptr<pr::PrepareSignalAppModel> model,
    std::shared_ptr<nevo::Executor> executor, QObject* parent, pr::PrepareSignalEngines engines,
    std::function<void(const nevo::workspace::WorkspacePageRequest&)> openPage,
    std::function<void(const nevo::Uuid&, const nevo::PreprocessingRun&)> openCleaned)
    : QObject(parent) {
    channels_ = new RecordList<ChannelRow>(
        {{"channelIndex", [](const ChannelRow& r) { return QVariant::fromValue<qint64>(r.chip.index); }},
         {"label", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.label)); }},
         {"detail", [](const ChannelRow& r) { return qt::optionalText(r.chip.detail); }},
         {"isOn", [](const ChannelRow& r) { return QVariant(r.chip.isOn); }},
         {"isMarkedBad", [](const ChannelRow& r) { return QVariant(r.chip.isMarkedBad); }},
         {"isLoaded", [](const ChannelRow& r) { return QVariant(r.chip.isLoaded); }},
         {"identifier", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.identifier)); }},
         {"spokenValue", [](const ChannelRow& r) { return qt::optionalText(r.chip.spokenValue); }},
         {"help", [](const ChannelRow& r) { return QVariant(qt::text(r.chip.help)); }},
         {"menuTitle",
          [](const ChannelRow& r) {
              return r.chip.menuItem ? QVariant(qt::text(pr::channelMenuItemTitle(*r.chip.menuItem)))
                                     : QVariant();
          }}},
        [](const ChannelRow& r) { return QString::number(r.chip.index); }, this);
    referenceChips_ = new RecordList<pr::ReferenceChip>(
        {{"channelIndex", [](const pr::ReferenceChip& c) { return QVariant::fromValue<qint64>(c.index); }},
         {"label", [](const pr::ReferenceChip& c) { return QVariant(qt::text(c.label)); }},
         {"isOn", [](const pr::ReferenceChip& c) { return QVariant(c.isOn); }},
         {"identifier", [](const pr::ReferenceChip& c) { return QVariant(qt::text(c.identifier)); }}},
        [](const pr::ReferenceChip& c) { return QString::number(c.index); }, this);

    pr::PrepareSignalContext context;
    context.model = std::move(model);
    context.executor = std::move(executor);
    context.engines = std::move(engines);
    context.openPage = std::move(openPage);
    context.openCleaned = std::move(openCleaned);
    context.onChange = [this, alive = std::weak_ptr<const int>(alive_)] {
        if (alive.lock()) refresh();
    };
    const auto bandExecutor = context.executor;
    page_ = pr::PrepareSignalPage::make(std::move(recording), std::move(context));
    setUpBadChannelLists();
    setUpICAList();
    bandCard_ = pr::PrepareBandMapsCard::make(bandExecutor, [this, alive = std::weak_ptr<const int>(alive_)] {
        if (alive.lock()) refreshMaps();
    });

    ticker_.setInterval(1000);
    connect(&ticker_, &QTimer::timeout, this, [this] {
        if (page_->state().loadingProgressTicker) page_->tickLoadingProgress();
        refresh();
    });
    relayout();
    refresh();
}

PrepareSignalPageModel::~PrepareSignalPageModel() {
    alive_.reset();
    bandCard_.reset();  // the page's last changes while it cancels reach no one
    page_.reset();
}

// ---- frame ----

QString PrepareSignalPageModel::title() const {
    return qt::text(pr::frameTexts::title);
}
QString PrepareSignalPageModel::systemImage() const {
    return qt::text(pr::frameTexts::systemImage);
}
QString PrepareSignalPageModel::subtitle() const {
    return qt::text(pr::panelFrameSubtitle(page_->state().recording));
}

// ---- layout ----

void PrepareSignalPageModel::setPageSize(double width, double height) {
    const pr::PageSize size{std::max(0.0, width), std::max(0.0, height)};
    if (size == layout_.size) return;
    layout_.size = size;
    relayout();
    refreshFigures(false);
    refresh();
}

void PrepareSignalPageModel::relayout() {
    pr::PreparePageLayoutState state;
    state.saveAppliesICA = pr::saveButtonTitle(*page_) == pr::actionTexts::applyICAAndSave;
    const auto next = pr::PreparePageLayout::derive(state, layout_.size, measurer());
    if (next == layout_) return;
    layout_ = next;
    emit layoutChanged();
}

QString PrepareSignalPageModel::actionBarArrangement() const {
    switch (layout_.actionBar) {
        case pr::ActionBarArrangement::titled:
            return QStringLiteral("titled");
        case pr::ActionBarArrangement::iconOnlyRuns:
            return QStringLiteral("iconOnlyRuns");
        case pr::ActionBarArrangement::twoRows:
            return QStringLiteral("twoRows");
        case pr::ActionBarArrangement::moreMenu:
            return QStringLiteral("moreMenu");
    }
    return QStringLiteral("titled");
}

bool PrepareSignalPageModel::windowFieldsStacked() const {
    return layout_.windowFields == pr::WindowFieldsForm::stacked;
}

// ---- window ----

double PrepareSignalPageModel::recordingSeconds() const {
    return page_->state().recording.durationSeconds;
}

void PrepareSignalPageModel::setWindowStart(double start) {
    if (!std::isfinite(start) || start == page_->state().windowStart) return;
    page_->state().windowStart = std::max(0.0, start);
    refresh();
}

void PrepareSignalPageModel::setWindowDuration(double duration) {
    if (!std::isfinite(duration) || duration <= 0 || duration == page_->state().windowDuration) return;
    page_->state().windowDuration = duration;
    refresh();
}

QString PrepareSignalPageModel::windowSummary() const {
    return qt::text(pr::windowSummary(*page_, locale()));
}

QString PrepareSignalPageModel::loadButtonTitle() const {
    return qt::text(pr::loadButtonTitle(isLoading()));
}

QVariantMap PrepareSignalPageModel::loadProgress() const {
    const auto& progress = page_->state().loadingProgress;
    if (!page_->state().isLoading || !progress) return {};
    return progressCardMap(*progress, std::nullopt, pr::windowTexts::cancelIdentifier);
}

void PrepareSignalPageModel::appeared() {
    if (appeared_) return;
    appeared_ = true;
    placeTracker_.appeared();
    placeWait_.start();
    page_->restoreReviews();
    loadWindow();
}

void PrepareSignalPageModel::disappeared() {
    placeTracker_.disappeared();
    placeWait_.stop();
    page_->keepReviews();
}

void PrepareSignalPageModel::loadWindow() {
    page_->loadWindow();
    refresh();
}

void PrepareSignalPageModel::cancelPreview() {
    page_->cancelPreview();
    refresh();
}

// ---- channels ----

QString PrepareSignalPageModel::channelCountText() const {
    return qt::text(channelList_.countText);
}
QString PrepareSignalPageModel::channelCountSpoken() const {
    return qt::text(channelList_.countSpoken);
}
QString PrepareSignalPageModel::channelInfo() const {
    return qt::text(channelList_.info);
}
QVariant PrepareSignalPageModel::noChannelsNote() const {
    return qt::optionalText(channelList_.noChannelsNote);
}
QVariant PrepareSignalPageModel::nonVoltageNote() const {
    return qt::optionalText(channelList_.nonVoltageNote);
}
double PrepareSignalPageModel::channelGridColumnWidth() const {
    return channelList_.gridColumnWidth(measurer());
}

void PrepareSignalPageModel::selectAllChannels() {
    pr::selectAllChannels(*page_);
    refresh();
}
void PrepareSignalPageModel::clearChannelSelection() {
    pr::clearChannelSelection(*page_);
    refresh();
}
void PrepareSignalPageModel::toggleChannel(qint64 index, bool shownOn) {
    pr::toggleChannelChip(*page_, index, shownOn);
    refresh();
}
void PrepareSignalPageModel::chooseChannelMenuItem(qint64 index) {
    for (const auto& chip : channelList_.chips)
        if (chip.index == index && chip.menuItem) pr::chooseChannelMenuItem(*page_, index, *chip.menuItem);
    refresh();
}

// ---- filters ----

QStringList PrepareSignalPageModel::detrendChoices() const {
    QStringList out;
    for (const auto& c : filters_.detrendChoices) out << qt::text(c.title);
    return out;
}
int PrepareSignalPageModel::detrendIndex() const {
    return static_cast<int>(page_->state().detrendMethod);
}
void PrepareSignalPageModel::setDetrendIndex(int index) {
    if (index < 0 || index >= static_cast<int>(filters_.detrendChoices.size()) || index == detrendIndex())
        return;
    page_->state().detrendMethod = static_cast<nevo::DetrendMethod>(index);
    refresh();
}
void PrepareSignalPageModel::setHighPassOn(bool on) {
    if (on == highPassOn()) return;
    page_->state().highPassEnabled = on;
    refresh();
}
void PrepareSignalPageModel::setHighPassCutoff(double cutoff) {
    if (!std::isfinite(cutoff) || cutoff == highPassCutoff()) return;
    page_->state().highPassCutoff = cutoff;
    refresh();
}
QStringList PrepareSignalPageModel::notchChoices() const {
    QStringList out;
    for (const auto& c : filters_.notchChoices) out << qt::text(c.title);
    return out;
}
int PrepareSignalPageModel::notchIndex() const {
    for (std::size_t i = 0; i < filters_.notchChoices.size(); ++i)
        if (filters_.notchChoices[i].isChosen) return static_cast<int>(i);
    return 0;
}
void PrepareSignalPageModel::setNotchIndex(int index) {
    if (index < 0 || index >= static_cast<int>(filters_.notchChoices.size()) || index == notchIndex()) return;
    page_->state().notchHz = pr::notchOfChoice(static_cast<std::size_t>(index));
    refresh();
}
QStringList PrepareSignalPageModel::filtersHeadingNotes() const {
    QStringList out;
    for (const auto& note : filters_.headingNotes) out << qt::text(note.text);
    return out;
}
void PrepareSignalPageModel::previewFilters() {
    page_->previewDetrendHighPass();
    refresh();
}

// ---- reference ----

QStringList PrepareSignalPageModel::referenceChoices() const {
    QStringList out;
    for (const auto& c : reference_.methodChoices) out << qt::text(c.title);
    return out;
}
int PrepareSignalPageModel::referenceIndex() const {
    return static_cast<int>(page_->state().referenceMethod);
}
void PrepareSignalPageModel::setReferenceIndex(int index) {
    if (index < 0 || index >= static_cast<int>(reference_.methodChoices.size()) || index == referenceIndex())
        return;
    page_->state().referenceMethod = static_cast<nevo::PreprocessingReferenceMethod>(index);
    refresh();
}
QVariant PrepareSignalPageModel::referenceEmptyText() const {
    return qt::optionalText(reference_.emptyText);
}
void PrepareSignalPageModel::toggleReferenceChannel(qint64 index, bool shownOn) {
    page_->setReferenceChannel(index, !shownOn);
    refresh();
}
void PrepareSignalPageModel::previewReference() {
    page_->previewReference();
    refresh();
}

// ---- figures ----

void PrepareSignalPageModel::refreshFigures(bool force) {
    auto comparison = pr::previewComparison(page_->state());
    if (!force && figuresMade_ && comparison == shownComparison_ && figuresSize_ == layout_.size) return;
    figuresMade_ = true;
    figuresSize_ = layout_.size;
    shownComparison_ = std::move(comparison);
    const auto& state = page_->state();
    auto traces = pr::traceFigure(state, layout_.size.width, layout_.size.height);
    traceNote_ = qt::text(traces.figureNote());
    const QString tracesLabel = qt::text(traces.accessibilityLabel());
    traceFigure_ = chartFigureOf(std::move(traces), qt::text(pr::kTraceCardTitle), tracesLabel);
    auto card = pr::spectrumCard(state, layout_.size.width, layout_.size.height, spectrumChannel_,
                                 spectrumWholeRange_);
    spectrumNote_ = qt::text(card.figureNote());
    spectrumNotes_ = qt::text(card.notesText());
    if (auto figure = card.figure()) {
        const QString label = qt::text(figure->accessibilityLabel());
        spectrumFigure_ = chartFigureOf(std::move(*figure), qt::text(pr::kPSDCardTitle), label);
    } else {
        spectrumFigure_ = ChartFigure();
    }
    spectrumCard_ = std::move(card);
    emit figuresChanged();
}

QVariantList PrepareSignalPageModel::spectrumChannels() const {
    QVariantList out;
    if (!spectrumCard_ || !spectrumCard_->showsChannelMenu()) return out;
    for (const auto& item : spectrumCard_->channelMenuItems()) {
        QVariantMap map;
        map.insert(QStringLiteral("id"), qt::text(item.id));
        map.insert(QStringLiteral("title"), qt::text(item.title));
        map.insert(QStringLiteral("isChecked"), item.isChecked);
        out.push_back(map);
    }
    return out;
}
QString PrepareSignalPageModel::spectrumChannelValue() const {
    return spectrumCard_ && spectrumCard_->showsChannelMenu() ? qt::text(spectrumCard_->channelMenuValue())
                                                              : QString();
}
QString PrepareSignalPageModel::spectrumChannelLabel() const {
    return spectrumCard_ && spectrumCard_->showsChannelMenu()
               ? qt::text(spectrumCard_->channelMenuAccessibilityLabel())
               : QString();
}
QStringList PrepareSignalPageModel::spectrumRanges() const {
    if (!spectrumCard_ || !spectrumCard_->showsRangeMenu()) return {};
    return {qt::text(spectrumCard_->rangeChoiceText(false)), qt::text(spectrumCard_->rangeChoiceText(true))};
}
void PrepareSignalPageModel::setSpectrumShowsWholeRange(bool whole) {
    if (whole == spectrumWholeRange_) return;
    spectrumWholeRange_ = whole;
    refreshFigures(true);
}
void PrepareSignalPageModel::chooseSpectrumChannel(const QString& id) {
    spectrumChannel_ = qt::stdText(id);
    refreshFigures(true);
}

// ---- actions ----

std::vector<pr::PrepareActionItem> PrepareSignalPageModel::barItems() const {
    return pr::actionBarControls(*page_);
}
std::vector<pr::PrepareActionItem> PrepareSignalPageModel::moreItems() const {
    return pr::moreActionsSections(*page_);
}

QVariantList PrepareSignalPageModel::actionBarItems() const {
    QVariantList out;
    const auto items = barItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(actionMap(items[i], QStringLiteral("bar/") + QString::number(i)));
    return out;
}

QVariantList PrepareSignalPageModel::moreActionsSections() const {
    QVariantList out;
    const auto items = moreItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        out.push_back(actionMap(items[i], QStringLiteral("more/") + QString::number(i)));
    return out;
}

void PrepareSignalPageModel::performAction(const QString& key) {
    QStringList path = key.split(QLatin1Char('/'));
    if (path.isEmpty()) return;
    const QString source = path.takeFirst();
    const auto items = source == QLatin1String("bar") ? barItems() : moreItems();
    if (source != QLatin1String("bar") && source != QLatin1String("more")) return;
    if (const auto* item = itemAt(items, path)) pr::perform(*page_, *item);
    refresh();
}

QString PrepareSignalPageModel::saveTitle() const {
    return qt::text(pr::saveButtonTitle(*page_));
}
bool PrepareSignalPageModel::runActionsEnabled() const {
    return pr::runActionsEnabled(*page_);
}
QString PrepareSignalPageModel::presetNameDraft() const {
    return qt::text(page_->state().presetNameDraft);
}
void PrepareSignalPageModel::setPresetNameDraft(const QString& draft) {
    if (draft == presetNameDraft()) return;
    page_->state().presetNameDraft = qt::stdText(draft);
    refresh();
}
QString PrepareSignalPageModel::presetNotice() const {
    return qt::text(page_->state().presetNotice);
}
bool PrepareSignalPageModel::savePreset(const QString& name) {
    const bool saved = page_->savePreset(qt::stdText(name));
    if (saved) page_->state().asksPresetName = false;
    refresh();
    return saved;
}
void PrepareSignalPageModel::cancelPresetName() {
    page_->state().asksPresetName = false;
    refresh();
}
void PrepareSignalPageModel::closeRuns() {
    page_->state().showsPreprocessingRuns = false;
    refresh();
}
QString PrepareSignalPageModel::statusText() const {
    const auto& status = page_->state().status;
    return status && status->isShown() ? qt::text(status->text) : QString();
}

// ---- refresh ----

void PrepareSignalPageModel::refresh() {
    if (refreshing_ || !page_) return;
    refreshing_ = true;
    const auto& state = page_->state();
    if (wasLoading_ && !state.isLoading && !state.rawTraces.empty()) ++loadCount_;
    wasLoading_ = state.isLoading;
    channelList_ = pr::channelList(*page_);
    filters_ = pr::filtersSection(state);
    reference_ = pr::referenceSection(state);
    std::vector<ChannelRow> rows;
    rows.reserve(channelList_.chips.size());
    for (const auto& chip : channelList_.chips) rows.push_back({chip});
    channels_->setRows(rows);
    referenceChips_->setRows(reference_.chips);
    if (state.loadingProgressTicker && !ticker_.isActive()) ticker_.start();
    if (!state.loadingProgressTicker && ticker_.isActive()) ticker_.stop();
    relayout();
    refreshFigures(false);
    refreshBadChannels();
    refreshICA();
    refreshing_ = false;
    emit changed();
}

QString PrepareSignalPageModel::recordingId() const {
    return qt::text(page_->state().recording.id.text());
}
QString PrepareSignalPageModel::cleanedExportRunId() const {
    const auto& run = page_->state().cleanedExportRun;
    return run ? qt::text(run->id.text()) : QString();
}
void PrepareSignalPageModel::openSavedRunInTab() {
    page_->openSavedRunInTab();
}
void PrepareSignalPageModel::exportSavedRun() {
    page_->exportSavedRun();
    refresh();
}
void PrepareSignalPageModel::useSavedRunInAnalysis() {
    page_->useSavedRunInAnalysis();
    refresh();
}
QString PrepareSignalPageModel::analysisLauncherDataSourceId() const {
    return qt::text(page_->analysisLauncherDataSourceID());
}
void PrepareSignalPageModel::closeAnalysisLauncher() {
    page_->state().showAnalysisAfterSave = false;
    refresh();
}
void PrepareSignalPageModel::closeCleanedExport() {
    page_->exportCleanedRun(std::nullopt);
    refresh();
}

#include "moc_PrepareSignalPageModel.cpp"
