/*
 * Presents a power spectrum analysis to a Qt page: getters turn the core's state into Qt values at
 * the moment they are read, while setters for analysis settings push one choice into the core and
 * then call refresh. refresh rebuilds the figure content if its inputs changed, picks up a newly
 * written export file, and announces the change. Exports share one request counter, so a finished
 * file is offered for sharing only while its request is still the latest. A model built without a
 * core stays usable and answers with empty or default values.
 */
#include "compact/ui/analysis/PhonePowerSpectrumPageModel.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "analysis/AnalysisDataSources.h"
#include "analysispages/AnalysisLaunch.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "base/json/Json.h"
#include "compact/analysis/PhoneFigureFiles.h"
#include "compact/analysis/PhoneModuleShell.h"
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"
#include "export/engine/PowerSpectrumExports.h"
#include "export/engine/ResearchExportEngine.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"
#include "workspacepages/WorkspaceAssetsAppModel.h"
#include "workspacepages/WorkspacePagesAppModel.h"

namespace ap = nevo::analysispages;
namespace sp = nevo::compact::spectrum;
namespace charts = nevo::compact::charts;
using nevo::qt::text;

namespace {

// Used when the workspace does not take an export that was already written, and by the all-results
// export when the result has no provenance to write beside the data.
constexpr std::string_view kExportNotSaved =
    "Export could not be saved. Previous saved assets remain intact; resolve storage and retry.";

QVariantMap tableMap(const charts::PhoneSheetTable& t, const sp::TableLook& look, const QString& identifier) {
    QVariantList columns, rows, weights;
    for (const auto& c : t.columns) columns.append(text(c));
    for (const auto& r : t.rows) {
        QVariantList values;
        for (const auto& v : r.values) values.append(text(v));
        rows.append(QVariantMap{{QStringLiteral("name"), text(r.name)}, {QStringLiteral("values"), values}});
    }
    for (const double w : look.weights) weights.append(w);
    return {{QStringLiteral("title"), text(t.title)},
            {QStringLiteral("caption"), t.caption ? text(*t.caption) : QString()},
            {QStringLiteral("columns"), columns},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("highlight"), look.highlight.value_or(-1)},
            {QStringLiteral("weights"), weights},
            {QStringLiteral("uppercasesHeadings"), look.uppercasesHeadings},
            {QStringLiteral("identifier"), identifier}};
}

// The rate is empty while there is no channel result to take it from, and the detail line is then
// made without it. With nothing selected, every row comes out as not chosen.
QVariantMap presetRow(const nevo::AnalysisParameterPreset& p, const std::optional<nevo::Uuid>& selected,
                      std::optional<double> rate) {
    return {{QStringLiteral("id"), text(p.id.text())},
            {QStringLiteral("name"), text(p.name)},
            {QStringLiteral("detail"), text(sp::presetDetailLine(p, rate))},
            {QStringLiteral("chosen"), selected && *selected == p.id}};
}

}  // namespace

// The figure page model is created with this object as its Qt parent, so it is deleted along with
// it. The first rebuildFigures call comes after core_ and parts_ are set, because the content is
// read from both the core and the view it has chosen.
PhonePowerSpectrumPageModel::PhonePowerSpectrumPageModel(std::shared_ptr<ap::PowerSpectrumPage> core,
                                                         std::optional<nevo::AnalysisRunRecord> openedRun,
                                                         Parts parts, QObject* parent)
    : QObject(parent),
      core_(std::move(core)),
      openedRun_(std::move(openedRun)),
      parts_(std::move(parts)),
      figurePage_(new PhoneFigurePageModel(this)) {
    // Workspace changes arrive here, and this is also how an export that the core finishes later
    // gets noticed, through watchArtifact. The callback holds a bare this, so the subscription
    // must not outlast the model.
    if (parts_.pages) subscription_ = parts_.pages->subscribe([this] { refresh(); });
    if (core_) page_ = 0;
    rebuildFigures();
    // A page that could not be printed says why in the notices.
    connect(figurePage_, &PhoneFigurePageModel::written, this,
            [this](const QString& kind, const QString&, const QString& error) {
                // Only a failed print is reported from this signal. Figure files that fail are
                // handled in the callback that exportFigure gives to writePage.
                if (kind != QLatin1String("print") || error.isEmpty()) return;
                setActionStatus(error.toStdString());
            });
}

PhonePowerSpectrumPageModel::~PhonePowerSpectrumPageModel() {
    // Cancelling here keeps a running all-results export from going on for a page that is closing.
    // Its completion callback uses this, which is also why the task is started with life_.
    if (allResultsTask_) allResultsTask_->cancel();
}

// Both holders need the same root: figureFolder reads folderRoot_ for the all-results folder,
// while the figure page has its own setting. The copy has to be made first, since the second
// statement moves the path away.
void PhonePowerSpectrumPageModel::setFolderRoot(std::filesystem::path root) {
    folderRoot_ = root;
    figurePage_->setFolderRoot(std::move(root));
}

std::filesystem::path PhonePowerSpectrumPageModel::figureFolder(const std::string& stem) const {
    namespace files = nevo::compact::figure_files;
    // With no root set, the folder helper is left to choose its own place.
    return folderRoot_ ? files::folder(stem, *folderRoot_) : files::folder(stem);
}
void PhonePowerSpectrumPageModel::setPrintOpener(std::function<bool(const QString&)> opener) {
    figurePage_->setPrintOpener(std::move(opener));
}

// The order matters: figures and the latest artifact are brought up to date before the change is
// announced, so whoever reads the getters in response sees the new state. Call it after each
// change to the core that the page should show.
void PhonePowerSpectrumPageModel::refresh() {
    rebuildFigures();
    watchArtifact();
    notices_.emitChanged();
}

// ---- what the page reads ----

const nevo::PowerSpectrumAnalysis* PhonePowerSpectrumPageModel::result() const {
    // The pointer aims into the optional that the core holds, so it is good only until the core
    // replaces or clears its analysis. Work that outlasts the current call must take a copy, as
    // exportAllResults does for its background task. Null means there is no core or no result yet.
    if (!core_ || !core_->analysis()) return nullptr;
    return &*core_->analysis();
}

const std::vector<nevo::AnalysisRunRecord>& PhonePowerSpectrumPageModel::runs() const {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::vector<nevo::AnalysisRunRecord> none;
    return parts_.pages ? parts_.pages->analysisRuns() : none;
}

// Worked out anew on each call from the run saved on this page, the run the page was opened with
// and the workspace's list. It is returned by value, so a caller's record stays intact even if the
// list changes afterwards, as it does when a run is deleted.
std::optional<nevo::AnalysisRunRecord> PhonePowerSpectrumPageModel::shown() const {
    return sp::shownRun(savedHere_, openedRun_, runs());
}

sp::PageFacts PhonePowerSpectrumPageModel::facts(const std::optional<nevo::AnalysisRunRecord>& run) const {
    sp::PageFacts f;
    f.result = result();
    // This points into the caller's optional instead of copying the record, so the run must live
    // at least as long as the facts. That is why callers keep shown() in a local variable before
    // calling here.
    f.shown = run ? &*run : nullptr;
    if (core_) {
        f.isComputing = core_->cycle().isComputing;
        f.isDirty = core_->cycle().isAnalysisDirty;
        f.isExporting = core_->isExporting();
    }
    return f;
}

sp::View PhonePowerSpectrumPageModel::view() const {
    return core_ ? core_->controls().view : sp::View::fullSpectrum;
}
sp::DisplayMode PhonePowerSpectrumPageModel::displayMode() const {
    return core_ ? core_->controls().displayMode : sp::DisplayMode::absolute;
}

nevo::Timestamp PhonePowerSpectrumPageModel::now() const {
    // A supplied clock takes the place of the system time, which makes texts that depend on the
    // current time repeatable.
    return parts_.clock ? parts_.clock() : nevo::Timestamp::now();
}

std::string PhonePowerSpectrumPageModel::scopeLine() const {
    if (!core_) return {};
    const auto* r = result();
    // Once a result exists, its own channel labels are used, so the line names the channels that
    // were computed and not a selection changed since. Before that, the labels come from the
    // current selection.
    const std::vector<std::string> labels =
        r ? r->parameters.selectedChannelLabels
          : sp::selectionLabels(core_->recording(), core_->selectedChannelIndexes());
    const auto control = core_->dataSourceControl();
    return sp::scopeLine(core_->recording().displayName, labels,
                         sp::sourceText(control.choices, core_->selectedDataSourceID()));
}

QString PhonePowerSpectrumPageModel::title() const {
    return text(sp::kModuleTitle);
}

QString PhonePowerSpectrumPageModel::subtitle() const {
    const auto run = shown();
    const auto line = sp::subtitle(run ? &*run : nullptr, now(), parts_.calendar);
    return line ? text(*line) : QString();
}

QString PhonePowerSpectrumPageModel::recordingId() const {
    return core_ ? text(core_->recording().id.text()) : QString();
}
double PhonePowerSpectrumPageModel::recordingDuration() const {
    return core_ ? core_->recording().durationSeconds : 0;
}

QString PhonePowerSpectrumPageModel::rangeText() const {
    if (!core_) return {};
    // The core stores a start and a duration, so the end is their sum: a start of 60 and a
    // duration of 30 are shown as the clock texts for 60 and 90 seconds.
    const auto range = core_->analysisRange();
    return text(nevo::kit::phoneClockText(range.start) + " to " +
                nevo::kit::phoneClockText(range.start + range.duration));
}
QString PhonePowerSpectrumPageModel::lengthText() const {
    return core_ ? text(nevo::kit::phoneDurationText(core_->analysisRange().duration)) : QString();
}
QString PhonePowerSpectrumPageModel::lineText() const {
    return text(scopeLine());
}

// Gives a list with at most one stretch, in seconds. A start of 10 and a duration of 30 yield
// start 10 and end 40; a duration of zero or less yields an empty list, so no stretch without
// width is handed out.
QVariantList PhonePowerSpectrumPageModel::stretches() const {
    if (!core_) return {};
    const auto range = core_->analysisRange();
    if (range.duration <= 0) return {};
    return {QVariantMap{{QStringLiteral("start"), range.start},
                        {QStringLiteral("end"), range.start + range.duration}}};
}

QString PhonePowerSpectrumPageModel::resultState() const {
    const auto run = shown();
    return text(sp::resultStateText(sp::resultState(facts(run))));
}

// Announces the change without a full refresh, because the figure content does not depend on which
// page is in front.
void PhonePowerSpectrumPageModel::setPage(int page) {
    if (page == page_) return;
    page_ = page;
    notices_.emitChanged();
}

QStringList PhonePowerSpectrumPageModel::views() const {
    QStringList titles;
    for (const auto v : sp::kViews) titles.append(text(sp::viewTitle(v)));
    return titles;
}
int PhonePowerSpectrumPageModel::viewSelection() const {
    return sp::viewIndex(view());
}
void PhonePowerSpectrumPageModel::setViewSelection(int index) {
    // An index that matches no view is ignored, and so is the view already showing, which avoids a
    // needless refresh. The refresh after a real change rebuilds the figures, as the view is part
    // of what rebuildFigures compares.
    const auto v = sp::viewAt(index);
    if (!core_ || !v || *v == view()) return;
    core_->setView(*v);
    refresh();
}
QString PhonePowerSpectrumPageModel::viewTitle() const {
    return text(sp::viewTitle(view()));
}

// An invalid QVariant means that nothing is being computed; a map means the progress card has
// something to show.
QVariant PhonePowerSpectrumPageModel::progress() const {
    if (!core_ || !core_->cycle().isComputing) return {};
    return QVariantMap{
        {QStringLiteral("title"), QStringLiteral("Recomputing PSD")},
        {QStringLiteral("caption"),
         QStringLiteral("Reading EDF window / applying selected data source / computing Welch PSD")}};
}

QStringList PhonePowerSpectrumPageModel::notices() const {
    if (!core_) return {QStringLiteral("This recording cannot be analysed here.")};
    const auto& c = core_->cycle();
    // The core's messages come first, and this model's own status is added last. Success messages
    // of the model are held back, so that the notices carry only what needs attention.
    std::vector<std::string> lines =
        sp::notices(c.isAnalysisDirty, c.isComputing, core_->analysisRange().message, c.actionStatus);
    if (actionStatus_ && !sp::isSuccessStatus(*actionStatus_)) lines.push_back(*actionStatus_);
    return nevo::qt::textList(lines);
}

bool PhonePowerSpectrumPageModel::isSavedRun() const {
    const auto run = shown();
    return sp::isSavedRun(facts(run));
}
bool PhonePowerSpectrumPageModel::canSave() const {
    const auto run = shown();
    return sp::canSave(facts(run));
}
bool PhonePowerSpectrumPageModel::canExport() const {
    const auto run = shown();
    return sp::canExport(facts(run));
}
QString PhonePowerSpectrumPageModel::saveTitle() const {
    const auto run = shown();
    return text(sp::saveTitle(facts(run)));
}
bool PhonePowerSpectrumPageModel::hasResult() const {
    return result() != nullptr;
}
bool PhonePowerSpectrumPageModel::isComputing() const {
    return core_ && core_->cycle().isComputing;
}

// ---- figures and tables ----

void PhonePowerSpectrumPageModel::rebuildFigures() {
    // Generation, view and display mode together identify the figure content, and the function
    // returns early when all three match the last build. That keeps the frequent refresh calls
    // cheap. Anything new that the content should depend on must join this comparison, or a change
    // to it will not reach the figures. Without a core the generation counts as 0.
    const std::uint64_t generation = core_ ? core_->cycle().generation : 0;
    const int v = static_cast<int>(view());
    const int mode = static_cast<int>(displayMode());
    if (generation == figuresOf_ && v == figuresView_ && mode == figuresMode_) return;
    // The remembered readout belongs to one result, so a new generation drops it. A change of view
    // or display mode alone keeps it.
    if (generation != figuresOf_) plot_.reset();
    figuresOf_ = generation;
    figuresView_ = v;
    figuresMode_ = mode;
    charts::PhoneFigurePageContent content;
    content.title = sp::figurePageTitle(view());
    // The subtitle is fixed at the time of this rebuild, so figure exports and printing call
    // scopeLine again instead of relying on the stored one.
    content.subtitle = scopeLine();
    content.figures = sp::figureList(result(), view(), displayMode());
    content.tables = sp::tableList(result(), view(), displayMode());
    figurePage_->setContent(std::move(content));
}

QVariantList PhonePowerSpectrumPageModel::tableCards() const {
    QVariantList cards;
    for (const auto& t : sp::tableList(result(), view(), displayMode()))
        cards.append(tableMap(t, sp::tableLook(t.title), text(t.title)));
    return cards;
}

QVariant PhonePowerSpectrumPageModel::ratioCard() const {
    // The card exists only in the band ratio view; elsewhere the invalid QVariant tells the page
    // to leave it out. Its title, caption and look are set here and not taken from tableLook, and
    // the fifth weight is half as large again as the other four.
    if (!result() || view() != sp::View::bandRatio) return {};
    auto table = sp::ratioTable(*result());
    table.title = "Band Ratios";
    table.caption.reset();
    return tableMap(table, {std::nullopt, {1, 1, 1, 1, 1.5}, false},
                    QStringLiteral("AnalysisFigureTable-Band Ratios"));
}

QVariantMap PhonePowerSpectrumPageModel::readingAt(int figure, double x, double width) {
    QVariantMap reading = figurePage_->readingAt(figure, x, width);
    // Only a reading that carries a value moves the remembered frequency. A touch that yields none
    // leaves the last one in place.
    if (reading.contains(QStringLiteral("value")))
        plot_.readoutFrequency = reading.value(QStringLiteral("value")).toDouble();
    return reading;
}

// ---- settings ----

QString PhonePowerSpectrumPageModel::algorithm() const {
    return text(
        sp::algorithmTitle(core_ ? core_->controls().algorithm : nevo::PowerSpectrumAlgorithm::welch));
}
// The enum's number doubles as the index in the page's choice list, so the order of the enum and
// of the list must stay the same. setOverlapIndex casts the index back the same way. Without a
// core the third choice, index 2, is reported.
int PhonePowerSpectrumPageModel::overlapIndex() const {
    return core_ ? static_cast<int>(core_->controls().overlap) : 2;
}
int PhonePowerSpectrumPageModel::segmentIndex() const {
    return core_ ? static_cast<int>(core_->controls().segmentStrategy) : 0;
}
int PhonePowerSpectrumPageModel::powerIndex() const {
    return displayMode() == sp::DisplayMode::absolute ? 0 : 1;
}
// Overlap and segment strategy can be changed only under Welch. Their setters ask this too, so a
// late event from a disabled control changes nothing.
bool PhonePowerSpectrumPageModel::welchControlsEnabled() const {
    return core_ && core_->controls().algorithm == nevo::PowerSpectrumAlgorithm::welch;
}
QString PhonePowerSpectrumPageModel::windowText() const {
    return text(sp::windowText(result()));
}
QString PhonePowerSpectrumPageModel::frequencyText() const {
    // The limits 0.5 and 80 Hz are written here as constants and are not read from the core, so a
    // change to the computed range has to be made here as well.
    return text(sp::settingNumberText(0.5) + " to " + sp::settingNumberText(80) + " Hz");
}
QStringList PhonePowerSpectrumPageModel::bandItems() const {
    QStringList items;
    for (const auto band : sp::kFiveBands)
        items.append(text(std::string(nevo::bandTitle(band)) + " " + nevo::bandRangeLabel(band)));
    return items;
}
QString PhonePowerSpectrumPageModel::presetName() const {
    const auto* preset = core_ ? core_->selectedParameterPreset() : nullptr;
    return preset ? text(preset->name) : QStringLiteral("No preset");
}
QString PhonePowerSpectrumPageModel::presetSource() const {
    return text(sp::presetSource(core_ ? core_->selectedParameterPreset() : nullptr));
}
bool PhonePowerSpectrumPageModel::canApplyPreset() const {
    return core_ && core_->selectedParameterPreset();
}

void PhonePowerSpectrumPageModel::setAlgorithm(const QString& title) {
    if (!core_) return;
    // Only the exact text FFT selects that algorithm; any other title, including an empty one,
    // selects Welch.
    core_->setAlgorithm(title == QStringLiteral("FFT") ? nevo::PowerSpectrumAlgorithm::fft
                                                       : nevo::PowerSpectrumAlgorithm::welch);
    refresh();
}
void PhonePowerSpectrumPageModel::setOverlapIndex(int index) {
    // The bounds are checked before the cast, because an index outside 0 to 3 would become an enum
    // value that names none of the four choices.
    if (!core_ || index < 0 || index > 3 || !welchControlsEnabled()) return;
    core_->setOverlap(static_cast<nevo::PowerSpectrumOverlapOption>(index));
    refresh();
}
void PhonePowerSpectrumPageModel::setSegmentIndex(int index) {
    if (!core_ || index < 0 || index > 1 || !welchControlsEnabled()) return;
    core_->setSegmentStrategy(static_cast<nevo::PowerSpectrumSegmentStrategy>(index));
    refresh();
}
void PhonePowerSpectrumPageModel::setPowerIndex(int index) {
    // Unlike overlap and segments, the power scale can be changed under either algorithm, so there
    // is no Welch check. A change of mode also makes rebuildFigures build new content.
    if (!core_ || index < 0 || index > 1) return;
    core_->setDisplayMode(index == 0 ? sp::DisplayMode::absolute : sp::DisplayMode::relative);
    refresh();
}

// ---- sheets and menu ----

void PhonePowerSpectrumPageModel::setSheet(const QString& sheet) {
    // Names the sheets that may be open. Any other name is turned into the empty string, which
    // means no sheet, so passing an empty name closes the current one.
    static const QStringList known{QStringLiteral("export"), QStringLiteral("change"),
                                   QStringLiteral("presets"), QStringLiteral("viewer")};
    const QString value = known.contains(sheet) ? sheet : QString();
    if (value == sheet_) return;
    sheet_ = value;
    notices_.emitChanged();
}

bool PhonePowerSpectrumPageModel::hasShownRun() const {
    return shown().has_value();
}
QString PhonePowerSpectrumPageModel::shownRunTitle() const {
    const auto run = shown();
    return run ? text(run->title) : QString();
}
bool PhonePowerSpectrumPageModel::canShowHistory() const {
    return hasResult();
}
bool PhonePowerSpectrumPageModel::canHandoff() const {
    // Besides a result and its finished recipe, the settings must not have changed since the
    // computation. handoffInputs does not check for such changes, so this is the test that decides
    // whether a hand-off may be offered.
    return core_ && result() && core_->cycle().completedRecipe && !core_->cycle().isAnalysisDirty;
}
std::optional<nevo::workspace::ResearchHandoffPageInputs> PhonePowerSpectrumPageModel::handoffInputs() const {
    if (!core_ || !result() || !core_->cycle().completedRecipe) return std::nullopt;
    return core_->handoffLink().pageInputs();
}
QStringList PhonePowerSpectrumPageModel::safetyNotices() const {
    if (!core_) return {};
    // A static empty list lets both branches of the conditional refer to an existing vector, so
    // the result's warnings are passed on without a copy.
    static const std::vector<std::string> none;
    return nevo::qt::textList(
        sp::distinctSafetyNotices(result() ? result()->warnings : none, core_->cycle().inlineWarnings));
}
double PhonePowerSpectrumPageModel::analysisStart() const {
    return core_ ? core_->analysisRange().start : 0;
}

void PhonePowerSpectrumPageModel::applySegment(const QString& dataSourceId, const QVariantList& channels,
                                               double start, double duration) {
    if (!core_) return;
    // The sheet is closed without an announcement of its own; the refresh at the end covers it
    // together with the new segment.
    sheet_.clear();
    // A set puts the channels in ascending order and drops repeats: 3, 1, 3 becomes 1, 3.
    std::set<std::int64_t> chosen;
    for (const auto& c : channels) chosen.insert(c.toLongLong());
    // Each setter recomputes; the last compute started (over the whole new segment) is the one that ends.
    core_->setDataSourceID(dataSourceId.toStdString());
    core_->setSelectedChannels(std::move(chosen));
    core_->setCustomStart(start);
    core_->setCustomDuration(duration);
    core_->setWindowPreset(nevo::AnalysisWindowPreset::custom);
    core_->recompute();
    refresh();
}

// Builds the sheet for choosing another segment, filled with the current range and data source.
// The result is null without a core or the home model, so callers must check it. The sheet goes to
// the given owner, or to this model if none is given.
PhoneStartAnalysisModel* PhonePowerSpectrumPageModel::makeChangeSheet(QObject* owner) {
    if (!core_ || !parts_.home) return nullptr;
    const auto range = core_->analysisRange();
    auto* sheet = new PhoneStartAnalysisModel(
        parts_.home, core_->recording(), owner ? owner : this, nullptr,
        nevo::compact::module_shell::changeSheetOpener(
            core_->recording(), nevo::analysispages::ResearchAnalysisModule::powerSpectrum, range.start,
            range.duration, core_->selectedDataSourceID()));
    // The sheet may belong to another owner and outlive this model. QPointer turns null when the
    // model is destroyed, so a launch after that does nothing.
    sheet->onLaunch([self = QPointer<PhonePowerSpectrumPageModel>(this)](
                        nevo::analysispages::ResearchAnalysisModule, nevo::AnalysisLaunchContext context) {
        if (self) self->applySegmentContext(context);
    });
    return sheet;
}

// Wraps the channel indexes as Qt values so that a launch context goes through the same path as a
// direct call to applySegment, including its closing recompute.
void PhonePowerSpectrumPageModel::applySegmentContext(const nevo::AnalysisLaunchContext& context) {
    QVariantList channels;
    for (const auto index : context.initialChannelIndexes)
        channels.append(QVariant::fromValue<qlonglong>(index));
    applySegment(text(context.initialDataSourceID), channels, context.visibleStart, context.visibleDuration);
}

std::optional<PhonePowerSpectrumPageModel::History> PhonePowerSpectrumPageModel::history() const {
    if (!core_ || !result()) return std::nullopt;
    const auto run = shown();
    // While the result on screen is still the one in the shown run, the stored provenance and its
    // save time are given. Once it differs, or if no run is shown, the provenance comes from the
    // core and the save time stays empty, which marks the result as not saved.
    if (run && !sp::differsFromShownRun(facts(run))) return History{run->provenance, run->savedAt};
    const auto provenance = core_->resultProvenance();
    if (!provenance) return std::nullopt;
    return History{*provenance, std::nullopt};
}

bool PhonePowerSpectrumPageModel::renameShownRun(const QString& title) {
    const auto run = shown();
    // Surrounding spaces are removed first, so a title made only of spaces counts as empty and is
    // refused.
    const QString trimmed = title.trimmed();
    if (!run || trimmed.isEmpty() || !parts_.pages) return false;
    return parts_.pages->renameAnalysisRun(run->id, trimmed.toStdString());
}

bool PhonePowerSpectrumPageModel::duplicateShownRun() {
    const auto run = shown();
    if (!run || !parts_.pages) return false;
    return parts_.pages->duplicateAnalysisRun(run->id);
}

bool PhonePowerSpectrumPageModel::deleteShownRun() {
    const auto run = shown();
    if (!run || !parts_.pages) return false;
    // The page asks to be closed only after the deletion succeeded; on failure it stays open with
    // the run still shown.
    if (!parts_.pages->deleteAnalysisRun(run->id)) return false;
    emit closeRequested();
    return true;
}

// ---- presets ----

QVariantList PhonePowerSpectrumPageModel::builtInPresets() const {
    QVariantList rows;
    if (!core_) return rows;
    const auto selected = core_->presetSelection();
    // The sample rate is taken from the first channel of the result and used for every row's
    // detail line.
    const std::optional<double> rate = result() && !result()->channelResults.empty()
                                           ? std::optional(result()->channelResults[0].sampleRate)
                                           : std::nullopt;
    for (const auto& p : core_->presets())
        if (sp::isBuiltInPreset(p)) rows.append(presetRow(p, selected, rate));
    return rows;
}

// Takes exactly the presets that builtInPresets leaves out, as both use the same test with
// opposite outcomes. Each preset therefore appears in one of the two lists and never in both.
QVariantList PhonePowerSpectrumPageModel::minePresets() const {
    QVariantList rows;
    if (!core_) return rows;
    const auto selected = core_->presetSelection();
    const std::optional<double> rate = result() && !result()->channelResults.empty()
                                           ? std::optional(result()->channelResults[0].sampleRate)
                                           : std::nullopt;
    for (const auto& p : core_->presets())
        if (!sp::isBuiltInPreset(p)) rows.append(presetRow(p, selected, rate));
    return rows;
}

void PhonePowerSpectrumPageModel::choosePreset(const QString& id) {
    const auto parsed = nevo::qt::uuid(id);
    if (!core_ || !parsed) return;
    // Selecting must come before applying, because applySelectedPreset takes no argument and works
    // on the current selection. An id that cannot be parsed returns earlier and leaves the sheet
    // open.
    core_->selectPreset(*parsed);
    core_->applySelectedPreset();
    sheet_.clear();
    refresh();
}

void PhonePowerSpectrumPageModel::applyPreset() {
    if (!core_) return;
    core_->applySelectedPreset();
    refresh();
}

void PhonePowerSpectrumPageModel::saveCurrentPreset() {
    if (!core_) return;
    core_->saveCurrentPreset();
    refresh();
}

QString PhonePowerSpectrumPageModel::presetDeleteTitle(const QString& id) const {
    if (!core_) return {};
    // The id is compared as text, so a malformed id simply finds no match and gives an empty
    // title.
    for (const auto& p : core_->presets())
        if (text(p.id.text()) == id) return text(sp::presetDeleteTitle(p.name));
    return {};
}

bool PhonePowerSpectrumPageModel::deletePreset(const QString& id) {
    const auto parsed = nevo::qt::uuid(id);
    if (!core_ || !parsed || !parts_.assets) return false;
    // Built-in presets (by name, whoever saved them) stay.
    for (const auto& p : core_->presets())
        if (p.id == *parsed && sp::isBuiltInPreset(p)) return false;
    // Deletion goes through the workspace's assets and not through the core. The refresh follows
    // whether or not it succeeded, so the preset lists are read again in both cases.
    const bool done = parts_.assets->deleteParameterPreset(*parsed);
    refresh();
    return done;
}

// ---- exports ----

QVariantList PhonePowerSpectrumPageModel::exportSections() const {
    QVariantList sections;
    // Each row's key is the string that runExport takes apart again, so a new kind of row also
    // needs a branch there.
    for (const auto& s : sp::exportSections(view())) {
        QVariantList rows;
        for (const auto& r : s.rows)
            rows.append(QVariantMap{{QStringLiteral("key"), text(r.key)},
                                    {QStringLiteral("icon"), text(r.icon)},
                                    {QStringLiteral("title"), text(r.title)},
                                    {QStringLiteral("line"), text(r.line)},
                                    {QStringLiteral("height"), r.height},
                                    {QStringLiteral("identifier"), text(r.identifier)}});
        sections.append(QVariantMap{{QStringLiteral("title"), text(s.title)},
                                    {QStringLiteral("topSpacing"), s.topSpacing},
                                    {QStringLiteral("rows"), rows}});
    }
    return sections;
}

bool PhonePowerSpectrumPageModel::canPrint() const {
    return figurePage_->canPrint();
}

QString PhonePowerSpectrumPageModel::artifactPath() const {
    return artifact_ ? nevo::qt::pathText(artifact_->url) : QString();
}
QString PhonePowerSpectrumPageModel::artifactTitle() const {
    return artifact_ ? text(artifact_->title) : QString();
}
QString PhonePowerSpectrumPageModel::exportStatus() const {
    return core_ && core_->exportStatus() ? text(*core_->exportStatus()) : QString();
}

void PhonePowerSpectrumPageModel::setActionStatus(std::string status) {
    actionStatus_ = std::move(status);
    notices_.emitChanged();
}

// Runs on each refresh and decides whether the core has delivered the file that a topography, CSV
// or JSON export is waiting for. Such a wait ends in one of two ways: a new artifact is offered,
// or the core stops exporting without one.
void PhonePowerSpectrumPageModel::watchArtifact() {
    if (!core_) return;
    const auto& latest = core_->cycle().exportArtifact;
    // A new file is recognised by its id. The core keeps its latest artifact, so without this
    // comparison every later refresh would take the same file for a fresh arrival.
    const bool arrived = latest && !(artifact_ && artifact_->id == latest->id);
    if (arrived) artifact_ = latest;
    // With no core export awaited, a new artifact is still remembered for artifactPath and
    // artifactTitle, but it is not offered for sharing.
    if (!awaitedCore_) return;
    if (arrived) {
        offer(*awaitedCore_, nevo::qt::pathText(artifact_->url), text(artifact_->title));
        awaitedCore_.reset();
    } else if (!core_->isExporting() && !startingCoreExport_) {
        // The page's own export ended without a file: the request is over.
        awaitedCore_.reset();
        awaitsExport_ = false;
    }
}

void PhonePowerSpectrumPageModel::offer(std::uint64_t request, const QString& path, const QString& title) {
    // The share request waits 450 milliseconds. Passing this as the context means the timer does
    // not fire once the model is gone.
    QTimer::singleShot(450, this, [this, request, path, title] {
        // A later request (or a failure since) takes the place of this one.
        if (request != exportRequest_ || !awaitsExport_) return;
        awaitsExport_ = false;
        emit shareRequested(path, title);
        notices_.emitChanged();
    });
}

// Registers a file that this model wrote itself and offers it under the current request number.
// Callers must therefore have checked that their request is still the latest and have set
// awaitsExport_, or the offer is dropped. On false nothing was offered, and the caller has to
// clear the flag and report the failure.
bool PhonePowerSpectrumPageModel::keepExport(const std::filesystem::path& path, const std::string& title,
                                             const std::string& type,
                                             std::optional<nevo::Uuid> provenanceId) {
    if (!core_) return false;
    auto stored = core_->keepWrittenExport(path, title, type, provenanceId);
    if (!stored) return false;
    artifact_ = std::move(stored);
    offer(exportRequest_, nevo::qt::pathText(artifact_->url), text(title));
    return true;
}

// Turns a row key into an export. Fixed names are compared whole, while figure and topography keys
// carry their format after a prefix: topography-csv loses its first 11 characters and leaves csv.
// A key that matches nothing only closes the sheet and clears the old status.
void PhonePowerSpectrumPageModel::runExport(const QString& key) {
    if (!core_ || !result()) return;
    const std::string k = key.toStdString();
    // Each request is a token of its own: only its file is offered, and a failure ends it.
    ++exportRequest_;
    awaitedCore_.reset();
    awaitsExport_ = false;
    // Leaves before the shared steps below, since exportAllResults closes the sheet, clears the
    // status and refreshes by itself.
    if (k == "all") return exportAllResults();
    sheet_.clear();
    actionStatus_.reset();
    if (k.starts_with("figure-")) {
        if (const auto kind = charts::figure_page::kindNamed(k.substr(7))) exportFigure(*kind);
    } else if (k.starts_with("topography-")) {
        if (const auto format = ap::psd::topographyExportFromRaw(k.substr(11))) {
            // The wait is recorded before the core is called, because the file may arrive during
            // the call and watchArtifact must already know which request it belongs to.
            awaitsExport_ = true;
            awaitedCore_ = exportRequest_;
            // Written before the call returns; the workspace's news meanwhile is not its end.
            startingCoreExport_ = true;
            core_->exportTopography(*format);
            startingCoreExport_ = false;
        }
    } else if (k == "csv" || k == "json") {
        awaitsExport_ = true;
        awaitedCore_ = exportRequest_;
        // A refresh in the middle of this call could find the core not yet exporting and take the
        // request for finished. The flag holds that conclusion back until the call has returned.
        startingCoreExport_ = true;
        core_->exportResult(k);
        startingCoreExport_ = false;
    } else if (k == "print") {
        // Printing produces no file to share, so no wait is set up for it.
        print();
    }
    // Shows the closed sheet and also gives watchArtifact a look at a file that was already
    // written during the call above.
    refresh();
}

void PhonePowerSpectrumPageModel::exportFigure(charts::figure_page::Kind kind) {
    // Works on a copy of the page content, so removing the tables and renewing the subtitle
    // changes only the exported file and not what is on screen.
    charts::PhoneFigurePageContent page = figurePage_->content();
    page.tables.clear();
    page.subtitle = scopeLine();
    const std::string stem = sp::figureStem(core_->recording().anonymizedRecordingId, view());
    std::string upper(charts::figure_page::kindText(kind));
    // The conversion goes through unsigned char because toupper is undefined for negative values,
    // which a plain char may hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    // Drawn and written off the GUI thread; kept and offered once it is there, unless a later
    // request took this one's place.
    awaitsExport_ = true;
    // The number is copied now, since exportRequest_ may have moved on by the time the file is
    // written.
    const std::uint64_t request = exportRequest_;
    figurePage_->writePage(
        kind, std::move(page), stem, folderRoot_,
        [this, request, upper](const std::filesystem::path& file, const std::string& error) {
            // An overtaken request ends here completely: neither its error is shown nor its file
            // registered. The all-results export differs, as its folder is kept even when
            // overtaken.
            if (request != exportRequest_) return;
            if (!error.empty()) {
                awaitsExport_ = false;
                return setActionStatus(error);
            }
            if (!keepExport(file, "PSD figures " + upper, "Power Spectral Analysis figures " + upper,
                            std::nullopt)) {
                awaitsExport_ = false;
                return setActionStatus(std::string(kExportNotSaved));
            }
            notices_.emitChanged();
        });
}

// Works in two stages. The figures and the processing history are written into the folder at once,
// on the calling thread; the CSV and JSON are then made by the executor, or directly if there is
// none, and finishAllResults copies them in and registers the folder.
void PhonePowerSpectrumPageModel::exportAllResults() {
    const auto* analysis = result();
    if (!analysis) return;
    sheet_.clear();
    actionStatus_.reset();
    // Only one all-results export runs at a time. Dropping the old task also makes its callback
    // recognise itself as outdated, because it compares its own pointer with the one held here.
    if (allResultsTask_) allResultsTask_->cancel();
    allResultsTask_.reset();
    const nevo::Recording& recording = core_->recording();
    const std::string stem = sp::allResultsStem(recording.anonymizedRecordingId);
    // The provenance over the windows that overlap the analysed one (touching ones are left out).
    const auto provenance = core_->resultProvenance();
    std::filesystem::path folder;
    try {
        // Thrown inside the block so that missing provenance takes the same way out as a failed
        // write. It also guarantees that provenance can be dereferenced in everything that
        // follows.
        if (!provenance) throw nevo::UserFacingError(std::string(kExportNotSaved));
        folder = figureFolder(stem);
        // Scalp maps are written by the page engine, in four formats. The other views reuse the
        // figure page's content in all of its file kinds, without the tables.
        if (view() != sp::View::scalpTopography) {
            charts::PhoneFigurePageContent page = figurePage_->content();
            page.tables.clear();
            page.subtitle = scopeLine();
            for (const auto kind : charts::figure_page::kAllKinds)
                charts::figure_page::writeFile(kind, page, folder, "figures");
        } else {
            const auto& topography = core_->topography();
            const auto engines = ap::PowerSpectrumPageEngines::standard();
            const double start = analysis->parameters.startTime, duration = analysis->parameters.duration;
            for (const auto format : {ap::psd::TopographyExport::png, ap::psd::TopographyExport::pdf,
                                      ap::psd::TopographyExport::svg, ap::psd::TopographyExport::csv}) {
                const ap::PowerSpectrumPageEngines::TopographyRequest request{
                    format, ap::psd::topographyExportFigureTitle(displayMode()),
                    ap::psd::topographyExportSubtitle(ap::analysisTitle(recording), start, duration,
                                                      topography ? topography->placed.size() : 0),
                    start, duration};
                // The data file gets a name of its own, while the three picture formats share the
                // name figures and differ only in their ending.
                const std::string name = format == ap::psd::TopographyExport::csv
                                             ? std::string("topography.csv")
                                             : "figures." + std::string(ap::psd::toRaw(format));
                engines.writeTopography(recording, *analysis,
                                        topography.value_or(nevo::PowerSpectrumTopography{}), request,
                                        folder / name);
            }
        }
        // Comes after the figures, so a figure that fails to write ends the export before the
        // history file exists and before the folder is registered.
        nevo::files::writeAtomically(
            folder / "data-and-processing-history.json",
            nevo::json::serialize(nevo::json::encode(*provenance), nevo::json::Style::pretty));
    } catch (const std::exception& e) {
        setActionStatus(e.what());
        refresh();
        return;
    }
    // Set only once the first stage has succeeded, which is why the error path above has no wait
    // to take back.
    awaitsExport_ = true;
    const std::uint64_t request = exportRequest_;
    const nevo::Uuid provenanceId = provenance->id;
    // The spectrum table and the result JSON, written in the background where the export engine
    // names them (a table of every bin can be large), then copied into the folder under those names.
    auto write = [recording, analysis = *analysis, provenance = *provenance](const nevo::CancellationToken&) {
        return std::vector<nevo::ResearchExportArtifact>{
            nevo::ResearchExportEngine::exportPowerSpectrumCSV(recording, analysis),
            nevo::ResearchExportEngine::exportPowerSpectrumJSON(recording, analysis, provenance)};
    };
    // Without an executor the same function runs right here and ends in the same finishing step,
    // so both ways give the same folder.
    if (!parts_.executor) {
        std::vector<nevo::ResearchExportArtifact> written;
        try {
            written = write(nevo::CancellationToken{});
        } catch (const std::exception& e) {
            awaitsExport_ = false;
            setActionStatus(e.what());
            refresh();
            return;
        }
        finishAllResults(request, folder, provenanceId, written);
        return;
    }
    allResultsTask_ = std::make_unique<nevo::BackgroundTask>();
    auto* task = allResultsTask_.get();
    task->start<std::vector<nevo::ResearchExportArtifact>>(
        parts_.executor, life_, std::move(write),
        [this, task, request, folder,
         provenanceId](nevo::TaskOutcome<std::vector<nevo::ResearchExportArtifact>> outcome) {
            // If another export has replaced this task, the stored pointer no longer matches and
            // the late outcome is ignored.
            if (allResultsTask_.get() != task) return;
            allResultsTask_.reset();
            if (outcome.stopped()) return;
            if (!outcome.result) {
                // The error is shown in any case, but the wait is cleared only if this request is
                // still the latest. Otherwise the failure would cancel the offer of the export
                // that followed.
                if (request == exportRequest_) awaitsExport_ = false;
                setActionStatus(nevo::errorText(outcome.error));
                refresh();
                return;
            }
            finishAllResults(request, folder, provenanceId, *outcome.result);
        });
    refresh();
}

// Completes the folder and hands it to the workspace, for both the background and the direct way.
// With request 5 finishing after request 6 has begun, the numbers differ, so the folder is
// registered but not offered and the wait of request 6 is left alone.
void PhonePowerSpectrumPageModel::finishAllResults(std::uint64_t request, const std::filesystem::path& folder,
                                                   const nevo::Uuid& provenanceId,
                                                   const std::vector<nevo::ResearchExportArtifact>& written) {
    try {
        // The files keep the names the export engine gave them. Overwriting is allowed so that a
        // repeated export into the same folder replaces the earlier copies instead of failing.
        for (const auto& file : written)
            std::filesystem::copy_file(file.url, folder / file.url.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        if (request != exportRequest_) {
            // A later export took the share's place; the folder is still kept.
            if (core_)
                core_->keepWrittenExport(folder, "PSD All Results", "Power Spectral Analysis All Results",
                                         provenanceId);
            return;
        }
        if (!keepExport(folder, "PSD All Results", "Power Spectral Analysis All Results", provenanceId)) {
            awaitsExport_ = false;
            setActionStatus(std::string(kExportNotSaved));
        }
    } catch (const std::exception& e) {
        // As above, a failed copy ends only its own wait and not that of a later request.
        if (request == exportRequest_) awaitsExport_ = false;
        setActionStatus(e.what());
    }
    refresh();
}

void PhonePowerSpectrumPageModel::print() {
    // The figure page prints whatever content it holds, so the content is exchanged for a version
    // with the module title and a fresh scope line, then put back. The saved copy must be taken
    // first, or the page on screen would keep the printed title.
    charts::PhoneFigurePageContent page = figurePage_->content();
    charts::PhoneFigurePageContent printed{std::string(sp::kModuleTitle), scopeLine(), page.figures,
                                           page.tables};
    figurePage_->setContent(std::move(printed));
    figurePage_->print();  // the page as it is now; a failure arrives through `written`
    page.subtitle = scopeLine();
    figurePage_->setContent(std::move(page));
}

// ---- topography ----

bool PhonePowerSpectrumPageModel::sharedScale() const {
    return core_ && core_->controls().topographySharedScale;
}
void PhonePowerSpectrumPageModel::setSharedScale(bool shared) {
    // An unchanged value is ignored, which spares the core and the page a needless update when a
    // switch merely repeats its state.
    if (!core_ || shared == sharedScale()) return;
    core_->setTopographySharedScale(shared);
    refresh();
}

// Names one of three states. Without a result or a topography the page counts as still drawing;
// with 2 placed channels the answer is tooFew, and from 3 upwards the maps are shown.
QString PhonePowerSpectrumPageModel::topographyState() const {
    if (!core_ || !result()) return QStringLiteral("drawing");
    const auto& topography = core_->topography();
    if (!topography) return QStringLiteral("drawing");
    return topography->placed.size() < 3 ? QStringLiteral("tooFew") : QStringLiteral("maps");
}

QString PhonePowerSpectrumPageModel::topographyCaption() const {
    // Counts as 0 while any of the parts is absent, so the caption can be asked for at any time.
    const std::size_t placed =
        core_ && result() && core_->topography() ? core_->topography()->placed.size() : 0;
    return text(sp::topographyCaption(placed));
}

QVariantList PhonePowerSpectrumPageModel::topographyMaps() const {
    QVariantList maps;
    if (!core_ || !result() || !core_->topography()) return maps;
    const auto& topography = *core_->topography();
    const bool shared = sharedScale();
    for (const auto& map : topography.maps) {
        charts::PhoneFigure head;
        head.title = "Scalp map " + std::string(nevo::bandTitle(map.band));
        head.height = 150;
        head.draw = [drawn = sp::TopographyHead{map.picture}](charts::PhoneChartSurface& s,
                                                              charts::Size size) { drawn.draw(s, size); };
        // The separate bar is switched off while the scale is shared, as sharedBar then supplies
        // one for all maps. The end texts below are still filled in whenever a range exists, so
        // the page has to go by hasBar and not by their presence.
        QVariantMap entry{
            {QStringLiteral("band"), text(nevo::bandTitle(map.band))},
            {QStringLiteral("range"), text(sp::toRangeText(map.band))},
            {QStringLiteral("figure"), QVariant::fromValue(PhoneFigurePageModel::chartFigure(head))},
            {QStringLiteral("hasBar"), !shared && map.range.has_value()}};
        // A map without a range gets no end texts at all. The last argument is always true for the
        // upper end, but for the lower end only when the unit is a percent sign.
        if (map.range) {
            entry.insert(QStringLiteral("low"), text(sp::scalpBarEndText(map.range->lower, topography.unit,
                                                                         topography.unit == "%")));
            entry.insert(QStringLiteral("high"),
                         text(sp::scalpBarEndText(map.range->upper, topography.unit, true)));
        }
        maps.append(entry);
    }
    return maps;
}

QVariant PhonePowerSpectrumPageModel::sharedBar() const {
    if (!core_ || !result() || !sharedScale() || !core_->topography()) return {};
    const auto& topography = *core_->topography();
    // The first map that has a range stands for all of them, since they share one scale here. If
    // none has a range, the result is an invalid QVariant and there is no bar.
    for (const auto& map : topography.maps)
        if (map.range)
            return QVariantMap{
                {QStringLiteral("low"), text(sp::scalpBarEndText(map.range->lower, topography.unit, true))},
                {QStringLiteral("high"), text(sp::scalpBarEndText(map.range->upper, topography.unit, true))},
                {QStringLiteral("middle"), text(sp::sharedScaleNote(*result(), displayMode()))}};
    return {};
}

QVariantList PhonePowerSpectrumPageModel::scaleGradient() const {
    QVariantList stops;
    for (const auto& stop : sp::scaleGradient()) {
        // The light colour is used for both appearances, so the scale looks the same in light and
        // dark mode.
        const auto& c = stop.colour.light;
        const QColor colour = QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                                               static_cast<float>(c.blue));
        stops.append(QVariantMap{{QStringLiteral("location"), stop.location},
                                 {QStringLiteral("colour"), QVariantMap{{QStringLiteral("light"), colour},
                                                                        {QStringLiteral("dark"), colour}}}});
    }
    return stops;
}

QVariant PhonePowerSpectrumPageModel::topographyTable() const {
    if (!core_ || !result() || !core_->topography()) return {};
    const auto table = sp::topographyTable(*result(), *core_->topography(), displayMode());
    if (!table) return {};
    // The look is fixed for this table: highlight 2, no weights, and headings in capitals.
    return tableMap(*table, {2, {}, true}, QStringLiteral("ScalpTopographyTable"));
}

// ---- actions ----

void PhonePowerSpectrumPageModel::appear() {
    if (!core_) return;
    core_->appear();
    refresh();
}

void PhonePowerSpectrumPageModel::disappear() {
    if (!core_) return;
    core_->disappear();
    refresh();
}

void PhonePowerSpectrumPageModel::cancelCompute() {
    if (!core_) return;
    core_->cancelCompute();
    refresh();
}

// Stores the finished result and makes the page show the stored run. The return value says whether
// the core stored it; the refresh happens in both cases once a result exists.
bool PhonePowerSpectrumPageModel::save() {
    if (!core_ || !result()) return false;
    const auto stored = core_->saveCompletedRunNow();
    if (stored) {
        // The first stored run holding this result becomes the shown run.
        const auto id = result()->id;
        // The new record's id is the fallback. The loop replaces it when the list already holds a
        // run with the same spectrum, so saving one result again leads back to the first run that
        // contains it.
        savedHere_ = stored->id;
        for (const auto& run : runs())
            if (const auto* spectrum = sp::runSpectrum(&run); spectrum && spectrum->id == id) {
                savedHere_ = run.id;
                break;
            }
        // Without workspace pages the run list is empty and could not supply the saved run, so the
        // record itself is kept as the opened one.
        if (!parts_.pages) openedRun_ = *stored;
    }
    refresh();
    return stored.has_value();
}

#include "moc_PhonePowerSpectrumPageModel.cpp"
