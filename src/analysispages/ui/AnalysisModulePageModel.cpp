/*
 * Turns the state of a module's core page into the properties, list rows and actions that QML
 * uses. Most getters ask setup_ anew on each call, while the lists and the history hold what the
 * last refresh put there. Setters and actions go straight to the core page, whose onChange, wired
 * in pageHost(), leads back through the module's refresh() to refreshSetup() and publish(). setup_
 * starts null and is used unchecked, so setSetup() must come before any call that reads it.
 */
#include "analysispages/ui/AnalysisModulePageModel.h"

#include <QPointer>
#include <QVariantMap>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

// The frame and the lists are made once, as children of this object, and later only get new
// content, so the pointers QML reads through CONSTANT properties stay valid. Each list takes its
// roles as name and getter, then a function giving a row's key. Parameter rows are keyed by label,
// so labels within one page should differ.
AnalysisModulePageModel::AnalysisModulePageModel(std::string channelPrefix, QObject* parent)
    : QObject(parent),
      frame_(new AnalysisFrameModel(this)),
      dataSourceOptions_(new RecordList<ap::DataSourceOption>(
          {{"id", [](const ap::DataSourceOption& o) { return QVariant(text(o.id)); }},
           {"title", [](const ap::DataSourceOption& o) { return QVariant(text(o.title)); }},
           {"isProcessed", [](const ap::DataSourceOption& o) { return QVariant(o.isProcessed); }},
           {"isSelected", [](const ap::DataSourceOption& o) { return QVariant(o.isSelected); }},
           {"identifier", [](const ap::DataSourceOption& o) { return QVariant(text(o.identifier)); }},
           {"systemImage", [](const ap::DataSourceOption& o) { return QVariant(text(o.systemImage)); }}},
          [](const ap::DataSourceOption& o) { return text(o.id); }, this)),
      dataSourceWarnings_(makeNoteList(this)),
      channels_(new RecordList<AnalysisChannelRow>(
          {{"channelIndex", [](const AnalysisChannelRow& c) { return QVariant(static_cast<int>(c.index)); }},
           {"label", [](const AnalysisChannelRow& c) { return QVariant(text(c.label)); }},
           {"detail", [](const AnalysisChannelRow& c) { return QVariant(text(c.detail)); }},
           {"isOn", [](const AnalysisChannelRow& c) { return QVariant(c.isOn); }},
           {"identifier",
            [prefix = std::move(channelPrefix)](const AnalysisChannelRow& c) {
                // The getter owns the prefix, moved out of the constructor's argument, because it
                // runs long after the constructor has returned.
                return QVariant(text(prefix + ap::channelChipIdentifier(c.index)));
            }}},
          [](const AnalysisChannelRow& c) { return QString::number(c.index); }, this)),
      parameterRows_(new RecordList<AnalysisTextRow>(
          {{"label", [](const AnalysisTextRow& r) { return QVariant(text(r.label)); }},
           {"value", [](const AnalysisTextRow& r) { return QVariant(text(r.value)); }}},
          [](const AnalysisTextRow& r) { return text(r.label); }, this)) {}

AnalysisModulePageModel::~AnalysisModulePageModel() = default;

// Keys rows by position rather than by text, since two notes may read the same.
RecordList<AnalysisNoteRow>* AnalysisModulePageModel::makeNoteList(QObject* parent) {
    return new RecordList<AnalysisNoteRow>(
        {{"note", [](const AnalysisNoteRow& r) { return QVariant(text(r.note)); }}},
        [](const AnalysisNoteRow& r) { return QString::number(r.index); }, parent);
}

// Numbers the notes from 0, so {"a", "a"} becomes {0, "a"} and {1, "a"}: equal texts, distinct
// keys.
std::vector<AnalysisNoteRow> AnalysisModulePageModel::noteRows(const std::vector<std::string>& notes) {
    std::vector<AnalysisNoteRow> rows;
    rows.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) rows.push_back({i, notes[i]});
    return rows;
}

ap::AnalysisPageContext AnalysisModulePageModel::pageHost(std::shared_ptr<ap::AnalysisPageAppModel> model,
                                                          std::shared_ptr<nevo::Executor> executor) {
    ap::AnalysisPageContext host;
    host.model = std::move(model);
    host.executor = std::move(executor);
    host.usesWorkspacePanels = true;
    // The core page may hold this callback longer than the model lives; the QPointer turns null
    // with the model, and a late change then does nothing.
    host.onChange = [self = QPointer<AnalysisModulePageModel>(this)] {
        if (self) self->refresh();
    };
    return host;
}

void AnalysisModulePageModel::refreshSetup() {
    // Taken once, so that the options and the warnings below come from the same state.
    const ap::DataSourceControl source = setup_->dataSourceControl();
    // Hidden options empty the list instead of leaving the rows of an earlier refresh in it.
    dataSourceOptions_->setRows(source.showsOptions() ? source.options : std::vector<ap::DataSourceOption>{});
    dataSourceWarnings_->setRows(noteRows(source.warnings));

    const ap::ChannelChooser chooser = setup_->channelChooser();
    const auto& selection = setup_->selectedChannelIndexes();
    std::vector<AnalysisChannelRow> channelRows;
    for (std::size_t i = 0; i < chooser.shown.size(); ++i) {
        const auto& channel = chooser.shown[i];
        // chipDetails may be shorter than the shown channels: with three channels and two details,
        // the third gets an empty detail. The selection holds channel indexes, not places in the
        // list, so with channels 4 and 7 shown and {7} selected, only the second row is on.
        channelRows.push_back({channel.index, channel.label,
                               i < chooser.chipDetails.size() ? chooser.chipDetails[i] : std::string(),
                               selection.count(channel.index) > 0});
    }
    channels_->setRows(channelRows);
}

// The order matters: the frame and the history are set before emitChanged() compares the
// properties, or a new history would go unnoticed until the next publish. `changed` comes last,
// when all parts are up to date.
void AnalysisModulePageModel::publish(const AnalysisFramePage& page) {
    frame_->setPage(page);
    const std::uint64_t generation = setup_->resultGeneration();
    // provenanceOf_ starts empty and so differs from any generation, which makes the first publish
    // build the history. After that, generation 3 against a stored 3 keeps it and 4 builds it
    // again, unless the history follows the controls.
    if (showsProvenance_ && (provenanceOf_ != generation || followsControlsInProvenance_)) {
        provenanceOf_ = generation;
        const auto provenance = setup_->resultProvenance();
        // Without provenance an empty value replaces the old one, so the history of an earlier
        // result doesn't linger.
        provenanceDetail_ = provenance ? ProvenanceDetailValue(*provenance) : ProvenanceDetailValue();
    }
    notices_.emitChanged();
    emit changed();
}

// ---- setup ----

QString AnalysisModulePageModel::dataSourceTitle() const {
    return text(setup_->dataSourceControl().currentTitle);
}
QString AnalysisModulePageModel::selectedDataSourceId() const {
    return text(setup_->selectedDataSourceID());
}
bool AnalysisModulePageModel::showsDataSourceOptions() const {
    return setup_->dataSourceControl().showsOptions();
}
QStringList AnalysisModulePageModel::dataSourceChips() const {
    return nevo::qt::textList(setup_->dataSourceControl().chips);
}

// `value` is the raw text that windowPreset() returns and setWindowPreset() parses, so QML can
// match and set presets by it.
QVariantList AnalysisModulePageModel::windowPresetOptions() const {
    QVariantList options;
    for (const auto& [preset, raw] : nevo::kAnalysisWindowPresetRawValues)
        options.append(QVariantMap{{QStringLiteral("value"), text(raw)},
                                   {QStringLiteral("title"), text(ap::windowPresetMenuTitle(preset))}});
    return options;
}
QString AnalysisModulePageModel::windowPreset() const {
    return text(nevo::toRaw(setup_->windowPreset()));
}
// Text that names no preset is ignored and the current preset stays.
void AnalysisModulePageModel::setWindowPreset(const QString& raw) {
    if (const auto preset = nevo::enums::parse<nevo::AnalysisWindowPreset>(raw.toStdString()))
        setup_->setWindowPreset(*preset);
}
QString AnalysisModulePageModel::windowPresetTitle() const {
    return text(ap::windowPresetMenuTitle(setup_->windowPreset()));
}
bool AnalysisModulePageModel::isCustomWindow() const {
    return setup_->windowPreset() == nevo::AnalysisWindowPreset::custom;
}
bool AnalysisModulePageModel::isWindowUsable() const {
    return setup_->analysisRange().usable();
}
// Empty for an unusable range, as is the label below; windowMessage() passes on the range's
// message in either case.
QString AnalysisModulePageModel::windowRangeText() const {
    const auto range = setup_->analysisRange();
    return range.usable() ? text(ap::windowRangeText(range)) : QString();
}
QString AnalysisModulePageModel::windowRangeLabel() const {
    const auto range = setup_->analysisRange();
    return range.usable() ? text(ap::windowRangeAccessibilityLabel(range)) : QString();
}
QString AnalysisModulePageModel::windowMessage() const {
    return text(setup_->analysisRange().message);
}

QString AnalysisModulePageModel::channelCountText() const {
    return text(setup_->channelChooser().countText(setup_->selectedChannelIndexes()));
}
QString AnalysisModulePageModel::channelCountLabel() const {
    return text(setup_->channelChooser().countAccessibilityLabel(setup_->selectedChannelIndexes()));
}
bool AnalysisModulePageModel::canSelectAllChannels() const {
    return setup_->channelChooser().allEnabled(setup_->selectedChannelIndexes());
}
QString AnalysisModulePageModel::sampleRateFootnote() const {
    return text(setup_->channelChooser().sampleRateFootnote());
}
QString AnalysisModulePageModel::nonVoltageNote() const {
    return text(ap::nonVoltageChannelsNote(setup_->recording()));
}
// Goes by the channels the chooser shows, not by the selection: clearing all chips doesn't bring
// up this note.
QString AnalysisModulePageModel::noEligibleChannelsNote() const {
    return setup_->channelChooser().shown.empty() ? text(ap::noAnalyzableChannelsNote(setup_->recording()))
                                                  : QString();
}
QString AnalysisModulePageModel::analyzedChannelsText() const {
    return QStringLiteral("Analyzed channels: ") + text(setup_->analyzedChannelsText());
}

// Virtual, so a module can set its own condition; openHandoff() tests the link itself and doesn't
// call this.
bool AnalysisModulePageModel::isHandoffEnabled() const {
    return setup_->hasResult() && setup_->handoffLink().isEnabled();
}

// `kind` carries the choice's key, which QML hands back to exportResult().
QVariantList AnalysisModulePageModel::exportItems() const {
    QVariantList items;
    for (const auto& choice : setup_->exportChoices())
        items.append(QVariantMap{{QStringLiteral("kind"), text(choice.key)},
                                 {QStringLiteral("title"), text(choice.title)},
                                 {QStringLiteral("systemImage"), text(choice.systemImage)},
                                 {QStringLiteral("identifier"), text(choice.identifier)}});
    return items;
}

// ---- actions ----

void AnalysisModulePageModel::appear() {
    setup_->appear();
    // Refreshes directly, so the lists and the frame are filled on appearing without depending on
    // a change report from the core page. The actions below leave the refresh to onChange.
    refresh();
}
void AnalysisModulePageModel::disappear() {
    setup_->disappear();
}
void AnalysisModulePageModel::recompute() {
    setup_->recompute();
}
void AnalysisModulePageModel::cancel() {
    setup_->cancelCompute();
}
void AnalysisModulePageModel::toggleChannel(int index) {
    setup_->toggleChannel(index);
}
void AnalysisModulePageModel::selectAllChannels() {
    setup_->selectAllChannels();
}
void AnalysisModulePageModel::clearChannels() {
    setup_->clearChannels();
}
void AnalysisModulePageModel::setDataSource(const QString& id) {
    setup_->setDataSourceID(id.toStdString());
}
void AnalysisModulePageModel::save() {
    setup_->saveCompletedRun();
}
void AnalysisModulePageModel::exportResult(const QString& kind) {
    setup_->exportResult(kind.toStdString());
}

bool AnalysisModulePageModel::saveArtifactCopy(const QUrl& source, const QUrl& target) {
    // Only local files have a path to copy; any other URL fails before the disk is touched.
    if (!source.isLocalFile() || !target.isLocalFile()) return false;
    const std::filesystem::path from = nevo::qt::path(source.toLocalFile());
    const std::filesystem::path to = nevo::qt::path(target.toLocalFile());
    std::error_code error;
    // Saving onto the source itself counts as done, since std::filesystem::copy reports an error
    // when both paths are the same file.
    if (from == to) return true;
    // `recursive` covers an export that is a folder. An existing target folder is merged into:
    // files of the same name are overwritten, others stay. Failures arrive in `error` instead of
    // as exceptions, and files copied before one remain.
    std::filesystem::copy(
        from, to,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

void AnalysisModulePageModel::openHandoff() {
    const ap::ResultHandoffLink link = setup_->handoffLink();
    // Checked again here because QML can invoke this whatever the button shows; calling an empty
    // openPage_ would throw.
    if (!openPage_ || !setup_->hasResult() || !link.isEnabled()) return;
    const nevo::workspace::ResearchHandoffPageInputs inputs = link.pageInputs();
    auto request = nevo::workspace::WorkspacePageRequest::researchHandoff(
        inputs.recording, inputs.viewerContext, inputs.preferredPreprocessingRunID,
        inputs.frozenPreprocessingRun);
    // The request is made from four of the inputs; the whole set travels along as its content.
    request.content = inputs;
    openPage_(request);
}

#include "moc_AnalysisModulePageModel.cpp"
