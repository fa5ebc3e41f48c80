/*
 * Presents the signal preparation page to QML as one map per step plus two keyed lists, all
 * rebuilt from the core page's state. Calls from the view change that state or start work on the
 * page; changedState() or a changed signal of the core or one of its parts then leads to
 * refresh(), which rebuilds the maps and signals those that differ. Chart figures are kept apart
 * from the maps and follow the trace revision. After a save, savedID_ links the page to the saved
 * run, which decides the frame's buttons, the save step's texts and what is exported.
 */
#include "compact/ui/preprocess/PhonePreparePageModel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "analysis/PreviewPairing.h"
#include "compact/preprocess/PhoneBadChannelMap.h"
#include "compact/preprocess/PhonePrepareRules.h"
#include "compact/preprocess/PhonePreprocessTraces.h"
#include "compact/ui/preprocess/PhonePreprocessViews.h"
#include "electrodes/ElectrodeLabels.h"
#include "export/engine/WorkspaceRecordExports.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareFigures.h"
#include "prepare/PreprocessingRunTexts.h"
#include "preprocessing/BadChannelScanTexts.h"

namespace pp = nevo::compact::preprocess;
namespace ws = nevo::compact::window_strip;
namespace pr = nevo::prepare;
using nevo::qt::text;

namespace {

// Gives the words that setSensitivity() reads back, so both must change together. The switch has
// no default, which lets a compiler warn about a new enumerator; standard leaves the switch and
// shares the final return.
QString sensitivityName(nevo::BadChannelSensitivity s) {
    switch (s) {
        case nevo::BadChannelSensitivity::lenient:
            return QStringLiteral("lenient");
        case nevo::BadChannelSensitivity::strict:
            return QStringLiteral("strict");
        case nevo::BadChannelSensitivity::standard:
            break;
    }
    return QStringLiteral("standard");
}

// These words are keys for the view, while the readable title comes from nevo::title. A value
// outside the listed cases reads as "brain", the label that buildICA() does not count as a
// suggestion.
QString labelName(nevo::ICAComponentLabel label) {
    switch (label) {
        case nevo::ICAComponentLabel::eye:
            return QStringLiteral("eye");
        case nevo::ICAComponentLabel::heart:
            return QStringLiteral("heart");
        case nevo::ICAComponentLabel::muscle:
            return QStringLiteral("muscle");
        case nevo::ICAComponentLabel::lineNoise:
            return QStringLiteral("lineNoise");
        case nevo::ICAComponentLabel::oneChannel:
            return QStringLiteral("oneChannel");
        case nevo::ICAComponentLabel::brain:
            break;
    }
    return QStringLiteral("brain");
}

// Brain is the one label worded as kept; the other five name the artefact that speaks for removal.
QString suggestionText(nevo::ICAComponentLabel label) {
    switch (label) {
        case nevo::ICAComponentLabel::eye:
            return QStringLiteral("Suggested: eye movements");
        case nevo::ICAComponentLabel::heart:
            return QStringLiteral("Suggested: the heart");
        case nevo::ICAComponentLabel::muscle:
            return QStringLiteral("Suggested: muscle");
        case nevo::ICAComponentLabel::lineNoise:
            return QStringLiteral("Suggested: line noise");
        case nevo::ICAComponentLabel::oneChannel:
            return QStringLiteral("Suggested: one channel");
        case nevo::ICAComponentLabel::brain:
            break;
    }
    return QStringLiteral("Kept: brain activity");
}

// Takes a share as a fraction and prints a percentage with one decimal: 0.1234 gives "12.3%". NaN
// or infinity is shown as "0.0%".
QString shareText(double share) {
    return QString::asprintf("%.1f%%", (std::isfinite(share) ? share : 0) * 100);
}

// An absent fraction becomes an invalid QVariant, which QML receives as undefined; a fraction of 0
// stays a number and so remains distinct from it.
QVariantMap progressMap(const QString& title, const QString& caption, std::optional<double> fraction) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("caption"), caption},
            {QStringLiteral("fraction"), fraction ? QVariant(*fraction) : QVariant()}};
}

// Emits `signal` when `fresh` differs from `held`, after storing it.
template <class Signal>
void publish(PhonePreparePageModel* model, QVariantMap& held, QVariantMap fresh, Signal signal) {
    // An equal map ends here without a signal, so refresh() can run after any small change without
    // waking the bindings of steps that stayed the same.
    if (held == fresh) return;
    held = std::move(fresh);
    emit(model->*signal)();
}

}  // namespace

PhonePreparePageModel::PhonePreparePageModel(PrepareSignalPageModel* core, QObject* parent)
    : QObject(parent), core_(core) {
    // The model takes ownership: as a QObject child, the core page is deleted together with this
    // object.
    core_->setParent(this);
    // The role names double as keys into the maps made by buildBadChannels(). Renaming a key there
    // without changing it here leaves the role empty, with no error at compile time.
    suggestions_ = makeList({QStringLiteral("channelIndex"), QStringLiteral("label"),
                             QStringLiteral("decision"), QStringLiteral("reasons")},
                            this);
    components_ = makeList({QStringLiteral("componentIndex"), QStringLiteral("name"), QStringLiteral("label"),
                            QStringLiteral("labelTitle"), QStringLiteral("share"), QStringLiteral("removed"),
                            QStringLiteral("head")},
                           this);
    connect(core_, &PrepareSignalPageModel::changed, this, &PhonePreparePageModel::refresh);
    // The parts have different classes, so they are connected through QObject and by signal name.
    // Such a connection is checked at run time: a part without a changed() signal would give a
    // warning on the console and its changes would not reach refresh().
    for (QObject* part : {static_cast<QObject*>(core_->window()), static_cast<QObject*>(core_->channels()),
                          static_cast<QObject*>(core_->filters()), static_cast<QObject*>(core_->reference()),
                          static_cast<QObject*>(core_->badChannels()), static_cast<QObject*>(core_->review()),
                          static_cast<QObject*>(core_->ica()), static_cast<QObject*>(core_->actions())})
        connect(part, SIGNAL(changed()), this, SLOT(refresh()));
    // Fills the maps, figures and lists once, so the view has values before the first signal
    // arrives.
    refresh();
}

PhonePreparePageModel::~PhonePreparePageModel() = default;

RecordList<PhonePreparePageModel::ListRow>* PhonePreparePageModel::makeList(const QStringList& roles,
                                                                            QObject* parent) {
    // Each role gets its own reader, which holds a copy of the role's name and looks it up in the
    // row's map. A name that the map lacks yields an invalid QVariant. The row's key is kept apart
    // from the roles and tells the list which row is which.
    std::vector<RecordList<ListRow>::Role> out;
    for (const QString& role : roles)
        out.push_back({role.toUtf8(), [role](const ListRow& row) { return row.values.value(role); }});
    return new RecordList<ListRow>(
        std::move(out), [](const ListRow& row) { return row.key; }, parent);
}

// Turns a list of maps into list rows. The key is the text of the value under `keyRole`, so
// channel index 7 has the key "7"; a map without that value gets an empty key, and several such
// rows could not be told apart.
std::vector<PhonePreparePageModel::ListRow> PhonePreparePageModel::rowsOf(const QVariantList& maps,
                                                                          const QString& keyRole) {
    std::vector<ListRow> rows;
    rows.reserve(static_cast<std::size_t>(maps.size()));
    for (const QVariant& m : maps) {
        const QVariantMap values = m.toMap();
        rows.push_back({values.value(keyRole).toString(), values});
    }
    return rows;
}

QString PhonePreparePageModel::recordingId() const {
    return core_->recordingId();
}

QStringList PhonePreparePageModel::stepTitles() const {
    QStringList out;
    for (const auto t : pp::kPhoneStepTitles) out.append(text(t));
    return out;
}

// A negative step becomes 0, while no upper end is enforced here. Returning on an unchanged step
// also keeps the preset notice, which a real change of step clears before the maps are rebuilt.
void PhonePreparePageModel::setStep(int step) {
    step = std::max(step, 0);
    if (step == step_) return;
    step_ = step;
    // A step change clears the preset notice: it is seen on the step where it was given.
    page().state().presetNotice.reset();
    changedState();
}

// A run counts as shown when the page's saved run has the id that save() stored in savedID_.
// Before a save in this model, or when the page holds a run with another id, the result is empty
// and the callers act as if nothing was saved.
std::optional<nevo::PreprocessingRun> PhonePreparePageModel::shownRun() const {
    if (!savedID_) return std::nullopt;
    auto run = page().savedRun();
    if (run && run->id == *savedID_) return run;
    return std::nullopt;
}

const nevo::Recording& PhonePreparePageModel::recording() const {
    return page().state().recording;
}

std::optional<nevo::PreprocessingRun> PhonePreparePageModel::startRun() const {
    return page().state().phoneStartRun;
}

// Records the opened analysis on the page and rebuilds the maps before the signal goes out, so a
// handler of analysisRouteKept reads the new state.
void PhonePreparePageModel::analysisLaunched(nevo::ResearchAnalysisKind module, const QString& routeId) {
    page().openAnalysisRoute(module);
    changedState();
    emit analysisRouteKept(routeId);
}

// Forgets the run that perform() stored for "useInAnalysis". With none stored it returns early and
// the maps are not rebuilt.
void PhonePreparePageModel::closeStart() {
    if (!page().state().phoneStartRun) return;
    page().state().phoneStartRun.reset();
    changedState();
}

// To be called after writing to the page's state directly, since a plain assignment sends no
// signal. The core is refreshed first because the maps here also take values from its parts, such
// as the component heads. If the core's own signal has already run refresh(), the second pass
// finds equal maps and stays quiet.
void PhonePreparePageModel::changedState() {
    core_->refresh();
    refresh();
}

void PhonePreparePageModel::refresh() {
    // Signals sent below can lead back here through a handler that changes state. Such a nested
    // call returns at once, which prevents endless recursion; a change made that way is picked up
    // by the next refresh().
    if (refreshing_) return;
    refreshing_ = true;
    publish(this, frame_, buildFrame(), &PhonePreparePageModel::frameChanged);
    const auto& s = page().state();
    // The figures are rebuilt when the trace revision moves, not at each refresh. A change to the
    // traces or the preview that leaves the revision alone would therefore not show in the charts.
    if (s.traceRevision != tracesRevision_) {
        tracesRevision_ = s.traceRevision;
        pp::PhonePreprocessTraces raw{s.rawTraces, std::nullopt, true, true};
        windowTraces_ = chartFigureOf(raw, text(raw.accessibilityLabel()));
        pp::PhonePreprocessTraces pair{s.rawTraces, std::nullopt, false, false};
        // Without a preview `after` stays empty and the figure is made from the raw traces alone.
        if (s.preview) pair.after = s.preview->afterTraces;
        beforeAfterTraces_ = chartFigureOf(pair, text(pair.accessibilityLabel()));
        // Must come before buildFilters(), which copies the spectrum's channel list and chosen
        // channel into its map.
        makeSpectrum();
        // The figures are not part of the compared maps, so publish() cannot notice that they
        // changed. Both steps that show them are signalled here, whether or not their maps differ.
        emit windowStepChanged();
        emit filtersStepChanged();
    }
    publish(this, window_, buildWindow(), &PhonePreparePageModel::windowStepChanged);
    publish(this, badChannels_, buildBadChannels(), &PhonePreparePageModel::badChannelsStepChanged);
    // The list is filled from the map just published, so its rows and the map's "suggestions" come
    // from the same state.
    suggestions_->setRows(
        rowsOf(badChannels_.value(QStringLiteral("suggestions")).toList(), QStringLiteral("channelIndex")));
    publish(this, filters_, buildFilters(), &PhonePreparePageModel::filtersStepChanged);
    publish(this, ica_, buildICA(), &PhonePreparePageModel::icaStepChanged);
    components_->setRows(
        rowsOf(ica_.value(QStringLiteral("components")).toList(), QStringLiteral("componentIndex")));
    publish(this, save_, buildSave(), &PhonePreparePageModel::saveStepChanged);
    refreshing_ = false;
}

// ---- the frame ----

QVariantMap PhonePreparePageModel::buildFrame() const {
    const auto& s = page().state();
    const bool shown = shownRun().has_value();
    QVariantList done;
    for (const int i : pp::phoneDoneSteps(step_)) done.append(i);
    QVariantList bar;
    // Save is the one button of the bar that can be disabled; it depends on whether a channel is
    // selected and on the loading flag. save() tests the same rule again.
    const bool saveEnabled = pp::phoneSaveEnabled(!s.selectedChannelIndexes.empty(), s.isLoading);
    for (const auto& b : pp::phoneActionBar(step_, shown, page().icaRemoval().has_value())) {
        // Indexed by the numeric value of the button's action, so the order must follow that enum.
        // perform() compares against the same words.
        static const char* names[] = {"back", "next", "save", "openCleaned", "useInAnalysis"};
        bar.append(QVariantMap{
            {QStringLiteral("action"), QString::fromLatin1(names[static_cast<int>(b.action)])},
            {QStringLiteral("title"), text(b.title)},
            {QStringLiteral("identifier"), text(b.identifier)},
            {QStringLiteral("primary"), b.primary},
            {QStringLiteral("enabled"), b.action == pp::PhoneBarButton::Action::save ? saveEnabled : true}});
    }
    QVariantList presets;
    int i = 0;
    for (const auto& p : page().availablePresets()) {
        const QString summary =
            text(nevo::PreprocessingPresetSettings::fromParameters(p.settings).summaryLines());
        // The index is the position in availablePresets(), and applyPreset() uses it to look the
        // preset up again. It is not a lasting id of the preset.
        presets.append(QVariantMap{{QStringLiteral("index"), i++},
                                   {QStringLiteral("title"), text(p.name)},
                                   {QStringLiteral("subtitle"), summary}});
    }
    // A recording without a display name is shown under its anonymized id.
    const std::string subtitle =
        s.recording.displayName.empty() ? s.recording.anonymizedRecordingId : s.recording.displayName;
    // A window read that ended without traces or a window: the file could not be read.
    const bool readable = s.isLoading || s.rawTraces.size() > 0 || s.loadedWindow.has_value() || !s.status;
    return {{QStringLiteral("subtitle"), text(subtitle)},
            {QStringLiteral("doneSteps"), done},
            {QStringLiteral("contentIdentifier"), text(pp::phoneStepContentIdentifier(step_))},
            {QStringLiteral("shownStep"), pp::phoneShownStep(step_)},
            {QStringLiteral("bar"), bar},
            {QStringLiteral("presetNotice"), s.presetNotice ? text(*s.presetNotice) : QString()},
            {QStringLiteral("hasShownRun"), shown},
            {QStringLiteral("savedId"), savedID_ ? text(savedID_->text()) : QString()},
            {QStringLiteral("presets"), presets},
            {QStringLiteral("readable"), readable},
            {QStringLiteral("unreadableText"),
             readable ? QString()
                      : QStringLiteral("This recording's file cannot be read. Nothing can be saved.")},
            {QStringLiteral("showsPreprocessingRuns"), s.showsPreprocessingRuns}};
}

void PhonePreparePageModel::appeared() {
    const auto& s = page().state();
    // Returning to the page must not read the window again, so the core is told of the appearance
    // when there are no traces and no read is running.
    if (s.rawTraces.size() == 0 && !s.isLoading) core_->appeared();
}

void PhonePreparePageModel::next() {
    setStep(step_ + 1);
}
void PhonePreparePageModel::back() {
    setStep(std::max(step_ - 1, 0));
}

// Takes the words that buildFrame() puts under "action". Back, next and save need no run; the
// other two act on the saved run and do nothing without one, as does an unknown word.
void PhonePreparePageModel::perform(const QString& action) {
    if (action == QLatin1String("back"))
        back();
    else if (action == QLatin1String("next"))
        next();
    else if (action == QLatin1String("save"))
        save();
    else if (const auto run = shownRun()) {
        if (action == QLatin1String("openCleaned"))
            emit openCleanedRequested(text(run->id.text()), page().state().windowStart);
        else if (action == QLatin1String("useInAnalysis")) {
            // Stored before the signal, so that a handler of analysisRequested can already read
            // the run through startRun(). It stays until closeStart() clears it.
            page().state().phoneStartRun = *run;
            changedState();
            emit analysisRequested(text(run->id.text()));
        }
    }
}

void PhonePreparePageModel::applyPreset(int index) {
    const auto presets = page().availablePresets();
    // The presets are fetched anew, so an index from an older list may lie outside the present one
    // and is then ignored.
    if (index < 0 || index >= static_cast<int>(presets.size())) return;
    page().applyPreset(presets[static_cast<std::size_t>(index)]);
}

void PhonePreparePageModel::askPresetName() {
    ask(EditKind::presetName, QStringLiteral("Save Settings as Preset"),
        QStringLiteral(
            "Detrend, high-pass, notch, reference, sensitivity and interpolation, to apply again on "
            "any recording."),
        QString());
    // ask() has already put "Set" on the button and sent its signal. This prompt saves, so the
    // title is replaced and editChanged goes out a second time with the final map.
    edit_[QStringLiteral("actionTitle")] = QStringLiteral("Save");
    emit editChanged();
}

void PhonePreparePageModel::showPreprocessingRuns() {
    page().state().showsPreprocessingRuns = true;
    changedState();
}

void PhonePreparePageModel::loadWindow() {
    page().loadWindow();
}

// ---- prompts ----

void PhonePreparePageModel::ask(EditKind kind, const QString& title, const QString& message,
                                const QString& initial) {
    // The kind is kept beside the map because submitEdit() gets nothing but the typed text and
    // needs to know which value it is for. One prompt is held at a time: asking again replaces the
    // former one.
    editKind_ = kind;
    // The fresh id makes two prompts with the same texts different from each other, so asking for
    // the start twice gives two distinct maps.
    edit_ = {{QStringLiteral("id"), text(nevo::Uuid::random().text())},
             {QStringLiteral("title"), title},
             {QStringLiteral("message"), message},
             {QStringLiteral("actionTitle"), QStringLiteral("Set")},
             {QStringLiteral("initial"), initial}};
    emit editChanged();
}

void PhonePreparePageModel::askStart() {
    ask(EditKind::start, QStringLiteral("Start"),
        QStringLiteral("Minutes and seconds (12:30.0), or seconds."),
        text(nevo::kit::phoneClockTenthsText(page().state().windowStart)));
}

void PhonePreparePageModel::askDuration() {
    ask(EditKind::duration, QStringLiteral("Duration"), QStringLiteral("Seconds, from 1 to 300."),
        text(pp::phoneTenthsText(page().state().windowDuration)));
}

void PhonePreparePageModel::askHighPass() {
    ask(EditKind::highPass, QStringLiteral("High-pass"), QStringLiteral("Hertz, from 0.1 to 5."),
        text(pp::phoneNumberText(page().state().highPassCutoff)));
}

void PhonePreparePageModel::cancelEdit() {
    // The kind is reset even when no map is held, while the signal is sent just when an open
    // prompt really closes.
    editKind_ = EditKind::none;
    if (edit_.isEmpty()) return;
    edit_.clear();
    emit editChanged();
}

void PhonePreparePageModel::submitEdit(const QString& typed) {
    // Read before cancelEdit(), which sets the kind to none; in the other order the switch would
    // always end in its empty case.
    const EditKind kind = editKind_;
    cancelEdit();
    auto& s = page().state();
    const std::string t = typed.toStdString();
    const double d = s.recording.durationSeconds;
    switch (kind) {
        case EditKind::start:
            // Text that gives no start leaves the state as it was. The prompt has been closed by
            // then, so the old value simply stays on show; duration and high-pass behave the same
            // way.
            if (const auto start = pp::phoneTypedStart(t, d, s.windowDuration)) {
                s.windowStart = *start;
                page().loadWindow();
                changedState();
            }
            break;
        case EditKind::duration:
            // The typed duration is checked against the recording's length and the present start,
            // and the answer holds both a duration and a start. Both must be stored, or the window
            // could differ from the one that was checked.
            if (const auto window = pp::phoneTypedDuration(t, d, s.windowStart)) {
                s.windowDuration = window->duration;
                s.windowStart = window->start;
                page().loadWindow();
                changedState();
            }
            break;
        case EditKind::highPass:
            // The cut-off is a setting and not part of the window, so unlike the two cases above
            // this one does not load the window again.
            if (const auto cut = pp::phoneTypedHighPass(t)) {
                s.highPassCutoff = *cut;
                changedState();
            }
            break;
        case EditKind::presetName:
            page().savePreset(t);
            break;
        case EditKind::none:
            break;
    }
}

// ---- window and channels ----

QVariantMap PhonePreparePageModel::buildWindow() const {
    const auto& s = page().state();
    // Counts selected channels among the signal channels, so both numbers of "28 of 30" refer to
    // the same list. A selected index that is not a signal channel is left out of the count.
    std::size_t selected = 0;
    QVariantList channels;
    const auto signal = page().signalChannels();
    for (const auto& c : signal) {
        const bool isSelected = s.selectedChannelIndexes.contains(c.index);
        if (isSelected) ++selected;
        channels.append(
            QVariantMap{{QStringLiteral("index"), QVariant::fromValue<qint64>(c.index)},
                        {QStringLiteral("label"), text(c.label)},
                        {QStringLiteral("isSelected"), isSelected},
                        {QStringLiteral("isBad"), s.confirmedBadChannelIndexes.contains(c.index)}});
    }
    // Stands in until the load reports a message of its own; an empty message does not replace it.
    QString loadingText = QStringLiteral("Reading the window\u2026");
    if (s.loadingProgress && !s.loadingProgress->message.empty())
        loadingText = text(s.loadingProgress->message);
    return {{QStringLiteral("start"), s.windowStart},
            {QStringLiteral("duration"), s.windowDuration},
            {QStringLiteral("total"), s.recording.durationSeconds},
            {QStringLiteral("startText"), text(nevo::kit::phoneClockTenthsText(s.windowStart))},
            {QStringLiteral("startSpoken"),
             QStringLiteral("Start, ") + text(nevo::kit::phoneSpokenTimeText(s.windowStart))},
            {QStringLiteral("durationText"), text(pp::phoneTenthsText(s.windowDuration))},
            {QStringLiteral("isLoading"), s.isLoading},
            {QStringLiteral("loadingText"), loadingText},
            {QStringLiteral("channelCount"), QStringLiteral("%1 of %2").arg(selected).arg(signal.size())},
            {QStringLiteral("channels"), channels},
            {QStringLiteral("traceCaption"), QStringLiteral("Time in s from ") +
                                                 text(nevo::kit::phoneClockText(s.windowStart)) +
                                                 QStringLiteral(" | Amplitude in \u00B5V")},
            {QStringLiteral("hasTraces"), s.rawTraces.size() > 0}};
}

void PhonePreparePageModel::stripDragBegan(double x, double width) {
    const auto& s = page().state();
    // The strip's geometry is taken once, from the window and width at the start of the drag.
    // Later moves change windowStart but go on using this layout, so the scale does not shift
    // under the finger.
    dragLayout_ = ws::layout(s.windowStart, s.windowDuration, s.recording.durationSeconds, width);
    drag_ = ws::beginDrag(x, dragLayout_, false, {s.windowStart, s.windowStart + s.windowDuration});
}

void PhonePreparePageModel::stripDragMoved(double translation) {
    // A move that arrives without a begun drag, or after its end, is ignored.
    if (!drag_) return;
    auto& s = page().state();
    const ws::Values v =
        ws::dragged(*drag_, translation, dragLayout_, s.windowDuration, s.recording.durationSeconds,
                    {s.windowStart, s.windowStart + s.windowDuration}, false);
    // The page is rebuilt when the start really moves. Moves that leave it in place, for instance
    // at a limit, cost nothing further.
    if (v.start == s.windowStart) return;
    s.windowStart = v.start;
    changedState();
}

void PhonePreparePageModel::stripDragEnded() {
    if (!drag_) return;
    // The window is loaded once, when the drag ends; the moves before it changed just the numbers.
    // Until then the traces on show belong to the window loaded earlier.
    drag_.reset();
    page().loadWindow();
}

void PhonePreparePageModel::stripAdjusted(bool increment) {
    auto& s = page().state();
    // A single step without a drag, so the window is loaded at once. The duration is passed along
    // with the recording's length, and just the start is changed.
    s.windowStart =
        ws::adjustedStart(s.windowStart, s.windowDuration, s.recording.durationSeconds, increment);
    page().loadWindow();
    changedState();
}

void PhonePreparePageModel::toggleChannel(qint64 index) {
    page().setChannelSelected(index, !page().isChannelSelected(index));
    changedState();
}

void PhonePreparePageModel::selectAllChannels() {
    // Built from the signal channels, so channels of other kinds in the recording do not become
    // selected.
    std::set<std::int64_t> all;
    for (const auto& c : page().signalChannels()) all.insert(c.index);
    page().setSelectedChannels(all);
    changedState();
}

void PhonePreparePageModel::selectNoChannels() {
    page().setSelectedChannels({});
    changedState();
}

// ---- bad channels ----

QVariantMap PhonePreparePageModel::buildBadChannels() const {
    const auto& s = page().state();
    const auto signal = page().signalChannels();
    QStringList labels, bad, suggested;
    std::size_t scalp = 0;
    QVariantList manual;
    for (const auto& c : signal) {
        labels.append(text(c.label));
        if (s.confirmedBadChannelIndexes.contains(c.index)) bad.append(text(c.label));
        // This count serves the progress title alone. With 32 signal channels of which 2 have
        // non-scalp labels, the title speaks of 30 channels, while the lists above and below still
        // hold 32.
        if (!nevo::isNonScalpLabel(c.label)) ++scalp;
        manual.append(
            QVariantMap{{QStringLiteral("index"), QVariant::fromValue<qint64>(c.index)},
                        {QStringLiteral("label"), text(c.label)},
                        {QStringLiteral("isChosen"), s.confirmedBadChannelIndexes.contains(c.index)}});
    }
    QVariantList suggestions;
    for (const auto& sg : page().suggestedBadChannels()) {
        // Bad wins over kept, because a channel can be in both sets: toggleMarkedBad() leaves the
        // kept set alone. A kept suggestion that is then marked by hand reads "bad", and reads
        // "kept" again once the mark is taken off.
        const bool isBad = s.confirmedBadChannelIndexes.contains(sg.channelIndex);
        const bool isKept = !isBad && s.keptSuggestionIndexes.contains(sg.channelIndex);
        // Holds the labels still waiting for a decision, while suggestedCount below counts the
        // decided ones too. Of 5 suggestions with 2 marked bad and 1 kept, this list has 2 labels
        // and the count says 5.
        if (!isBad && !isKept) suggested.append(text(sg.channelLabel));
        QVariantList reasons;
        // A suggestion without measurements is still listed, with an empty list of reasons.
        if (sg.measurements)
            for (const auto& m : *sg.measurements)
                reasons.append(
                    QVariantMap{{QStringLiteral("title"), text(nevo::criterionTitle(m.criterion))},
                                {QStringLiteral("value"), text(nevo::valueText(m))},
                                {QStringLiteral("limit"), text(nevo::limitText(m.criterion, m.limit))}});
        // The same number appears twice: "channelIndex" is a role of the suggestions list and also
        // the key of its rows, "index" is there for readers of the plain map.
        suggestions.append(
            QVariantMap{{QStringLiteral("index"), QVariant::fromValue<qint64>(sg.channelIndex)},
                        {QStringLiteral("channelIndex"), QVariant::fromValue<qint64>(sg.channelIndex)},
                        {QStringLiteral("label"), text(sg.channelLabel)},
                        {QStringLiteral("decision"), isBad    ? QStringLiteral("bad")
                                                     : isKept ? QStringLiteral("kept")
                                                              : QStringLiteral("undecided")},
                        {QStringLiteral("reasons"), reasons}});
    }
    const bool running = s.badChannelScanProgress.has_value();
    QVariantMap progress;
    if (running) {
        const std::optional<double> f = s.badChannelScanProgress->fractionCompleted;
        // A missing or non-finite fraction counts as 0, which also keeps llround away from NaN. A
        // fraction of 0.426 is shown as 43%.
        const double shown = f && std::isfinite(*f) ? *f : 0;
        progress = progressMap(
            QStringLiteral("Checking %1 channels").arg(scalp),
            QStringLiteral("Whole recording in 1 s windows | %1%").arg(std::llround(shown * 100)), shown);
    }
    // Written with the default locale's digit grouping, so 3600 windows read "3,600" in English.
    // It is empty without a scan, when layoutA is false as well.
    const QString windows = s.badChannelScan
                                ? QLocale().toString(static_cast<qlonglong>(s.badChannelScan->windowCount))
                                : QString();
    // layoutA needs a finished scan and none running, so a repeated scan switches the layout away
    // from the old result while it works, although that result is still held.
    return {{QStringLiteral("layoutA"), s.badChannelScan.has_value() && !running},
            {QStringLiteral("running"), running},
            {QStringLiteral("progress"), progress},
            {QStringLiteral("error"), s.badChannelScanError ? text(*s.badChannelScanError) : QString()},
            {QStringLiteral("sensitivity"), sensitivityName(s.badChannelSensitivity)},
            {QStringLiteral("suggestedCount"), static_cast<int>(suggestions.size())},
            {QStringLiteral("summaryLead"), QStringLiteral("%1 suggested").arg(suggestions.size())},
            {QStringLiteral("summaryRest"), QStringLiteral(" in %1 windows of 1 s | ").arg(windows)},
            {QStringLiteral("suggestions"), suggestions},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("bad"), bad},
            {QStringLiteral("suggested"), suggested},
            {QStringLiteral("layout"), PhonePreprocessViews::positionsOf(page().electrodeLayout())},
            {QStringLiteral("hasLayout"), page().electrodeLayout().has_value()},
            {QStringLiteral("manualChoices"), manual},
            {QStringLiteral("interpolates"), s.interpolatesBadChannels}};
}

void PhonePreparePageModel::suggestBadChannels() {
    page().suggestBadChannels();
}
void PhonePreparePageModel::cancelBadChannelScan() {
    page().cancelBadChannelCheck();
}

void PhonePreparePageModel::setSensitivity(const QString& sensitivity) {
    using S = nevo::BadChannelSensitivity;
    // A word other than "lenient" or "strict" selects standard, in line with sensitivityName().
    page().setSensitivity(sensitivity == QLatin1String("lenient")  ? S::lenient
                          : sensitivity == QLatin1String("strict") ? S::strict
                                                                   : S::standard);
    changedState();
}

// This and the next three methods hand the decision to the page. The row's new "decision" is not
// set here; buildBadChannels() works it out from the bad and kept sets when changedState()
// rebuilds the step.
void PhonePreparePageModel::markSuggestionBad(qint64 index) {
    page().markChannelBad(index);
    changedState();
}
void PhonePreparePageModel::keepSuggestion(qint64 index) {
    page().keepChannel(index);
    changedState();
}
void PhonePreparePageModel::undoSuggestion(qint64 index) {
    page().clearChannelDecision(index);
    changedState();
}
void PhonePreparePageModel::markAllSuggested() {
    page().markAllSuggestedBad();
    changedState();
}

void PhonePreparePageModel::toggleMarkedBad(qint64 index) {
    // by hand: only the bad set changes, the kept one stays
    page().setChannelMarkedBad(index, !page().isChannelMarkedBad(index));
    changedState();
}

void PhonePreparePageModel::setInterpolates(bool interpolates) {
    page().setInterpolatesBadChannels(interpolates);
    changedState();
}

// ---- filters and reference ----

QVariantMap PhonePreparePageModel::buildFilters() const {
    const auto& s = page().state();
    // Both tables are indexed by the numeric value of their enum, so their order must follow it.
    // setDetrend() and setReference() read the same words back.
    static const char* detrends[] = {"none", "linear", "polynomial", "movingMedian"};
    static const char* references[] = {"keepCurrent", "commonAverage", "selectedChannels", "linkedMastoids"};
    QVariantList referenceChoices;
    std::vector<std::string> chosen;
    // The choices are the channels of the loaded window, so the list is empty until traces exist.
    // A reference channel without a trace in this window stays in the state but is not named in
    // the text.
    for (const auto& t : s.rawTraces) {
        const bool isChosen = s.referenceChannelIndexes.contains(t.channelIndex);
        if (isChosen) chosen.push_back(t.label);
        referenceChoices.append(QVariantMap{{QStringLiteral("index"), t.channelIndex},
                                            {QStringLiteral("label"), text(t.label)},
                                            {QStringLiteral("isChosen"), isChosen}});
    }
    return {
        {QStringLiteral("detrend"), QString::fromLatin1(detrends[static_cast<int>(s.detrendMethod)])},
        {QStringLiteral("detrendTitle"), text(nevo::prepare::detrendMethodName(s.detrendMethod))},
        {QStringLiteral("highPassEnabled"), s.highPassEnabled},
        {QStringLiteral("highPassText"), text(pp::phoneNumberText(s.highPassCutoff))},
        {QStringLiteral("notch"), s.notchHz ? *s.notchHz : 0.0},
        {QStringLiteral("reference"), QString::fromLatin1(references[static_cast<int>(s.referenceMethod)])},
        {QStringLiteral("referenceTitle"), text(pp::phoneReferenceTitle(s.referenceMethod))},
        {QStringLiteral("usesReferenceChannels"), pp::phoneReferenceUsesChannels(s.referenceMethod)},
        {QStringLiteral("referenceChannelsText"), text(pp::phoneReferenceChannelsText(chosen))},
        {QStringLiteral("referenceChoices"), referenceChoices},
        {QStringLiteral("traceCaption"), QStringLiteral("Time in s from ") +
                                             text(nevo::kit::phoneClockText(s.windowStart)) +
                                             QStringLiteral(" | Amplitude in \u00B5V")},
        {QStringLiteral("hasPreview"), s.preview.has_value()},
        {QStringLiteral("psdChannels"), spectrumChannels_},
        {QStringLiteral("psdChannel"), spectrumChannel_},
        {QStringLiteral("hasSpectrum"), !spectrumChannels_.isEmpty()}};
}

void PhonePreparePageModel::makeSpectrum() {
    // Cleared first, so that each early return below leaves no spectrum of an earlier preview
    // behind. hasSpectrum follows from the empty channel list.
    spectrumChannels_.clear();
    spectrumChannel_.clear();
    beforeAfterSpectrum_ = ChartFigure();
    if (!page().state().preview) return;  // the spectra compare the preview with the raw window
    auto [panels, notes] =
        nevo::PreprocessingFigureContract::pairedPreviewPoints(pr::previewComparison(page().state()), true);
    std::vector<std::string> ids, labels;
    for (const auto& p : panels) {
        ids.push_back(p.id);
        labels.push_back(p.label);
    }
    // Picks the panel from the ids, the labels and the id chosen last, which is kept in
    // spectrumSelectedID_ across new previews. No result means there is nothing to draw.
    const auto chosen = pp::phoneSpectrumPanel(ids, labels, spectrumSelectedID_);
    if (!chosen) return;
    for (std::size_t i = 0; i < panels.size(); ++i)
        spectrumChannels_.append(QVariantMap{{QStringLiteral("id"), text(panels[i].id)},
                                             {QStringLiteral("title"), text(panels[i].label)},
                                             {QStringLiteral("isChosen"), i == *chosen}});
    // Read before the chosen panel is moved into the figure below; afterwards its label could no
    // longer be relied on.
    spectrumChannel_ = text(panels[*chosen].label);
    pr::PreprocessLogPSDFigure figure;
    figure.panel = std::move(panels[*chosen]);
    figure.figureHeight = 140;  // every computed frequency: no shown upper end
    // Taken in a statement of its own because the next line moves the figure away, and the order
    // in which arguments are evaluated is not fixed.
    const QString label = text(figure.accessibilityLabel());
    beforeAfterSpectrum_ = chartFigureOf(std::move(figure), QStringLiteral("PSD, before and after"), label);
}

void PhonePreparePageModel::chooseSpectrumChannel(const QString& id) {
    spectrumSelectedID_ = nevo::qt::stdText(id);
    makeSpectrum();
    // Sent without a comparison because the figure is not part of the filters map. The map is
    // published afterwards with the new chosen channel and sends its own signal if it differs.
    emit filtersStepChanged();
    publish(this, filters_, buildFilters(), &PhonePreparePageModel::filtersStepChanged);
}

void PhonePreparePageModel::setDetrend(const QString& method) {
    using D = nevo::DetrendMethod;
    // An unknown word turns detrending off. This stores the setting and rebuilds the maps;
    // calculating a preview is left to previewFilters().
    page().state().detrendMethod = method == QLatin1String("linear")         ? D::linear
                                   : method == QLatin1String("polynomial")   ? D::polynomial
                                   : method == QLatin1String("movingMedian") ? D::movingMedian
                                                                             : D::none;
    changedState();
}

void PhonePreparePageModel::setHighPassEnabled(bool enabled) {
    page().state().highPassEnabled = enabled;
    changedState();
}

void PhonePreparePageModel::setNotch(double hz) {
    // 50 and 60 are the two values accepted; any other number switches the notch off.
    // buildFilters() reports "off" as 0, so handing that 0 back here changes nothing.
    page().state().notchHz = hz == 50 || hz == 60 ? std::optional<double>(hz) : std::nullopt;
    changedState();
}

void PhonePreparePageModel::setReference(const QString& method) {
    using R = nevo::PreprocessingReferenceMethod;
    // An unknown word keeps the current reference. The list of chosen reference channels is left
    // alone, so it is still there after switching to another method and back.
    page().state().referenceMethod = method == QLatin1String("commonAverage")      ? R::commonAverage
                                     : method == QLatin1String("selectedChannels") ? R::selectedChannels
                                     : method == QLatin1String("linkedMastoids")   ? R::linkedMastoids
                                                                                   : R::keepCurrent;
    changedState();
}

void PhonePreparePageModel::toggleReferenceChannel(qint64 index) {
    page().setReferenceChannel(index, !page().isReferenceChannel(index));
    changedState();
}

void PhonePreparePageModel::previewFilters() {
    page().previewDetrendHighPass();
}
void PhonePreparePageModel::previewReference() {
    page().previewReference();
}

// ---- bad stretches and ICA ----

QVariantMap PhonePreparePageModel::buildICA() const {
    const auto& s = page().state();
    const auto stretches = page().badStretches();
    const bool hasScan = s.badStretchScan.has_value();
    const auto caption =
        pp::phoneStretchCaption(hasScan, stretches, s.badStretchScanProgress, s.recording.durationSeconds);
    std::vector<std::string> markedLabels;
    for (const auto& c : page().signalChannels())
        if (s.confirmedBadChannelIndexes.contains(c.index)) markedLabels.push_back(c.label);
    // Counts the selected channels that are not marked bad: 32 selected with 2 of them bad give
    // 30. A bad channel outside the selection does not lower the number, though its label is still
    // in markedLabels when it is a signal channel.
    std::size_t inFit = 0;
    for (const auto i : s.selectedChannelIndexes)
        if (!s.confirmedBadChannelIndexes.contains(i)) ++inFit;
    const auto fit = pp::phoneICAFitCaption(inFit, markedLabels);
    // True for an empty list too, since all_of finds nothing that fails. stretchesCovered
    // therefore has a meaning for the view just when stretchCount is above 0.
    const bool covered = std::all_of(stretches.begin(), stretches.end(), [&](const nevo::BadStretch& b) {
        return page().isStretchExcluded(b.start, b.duration);
    });
    QVariantMap progress;
    // The map stays empty while no fit runs. During a fit, an unknown fraction is passed as 0 and
    // not as undefined.
    if (s.icaProgress)
        progress = progressMap(
            text(pp::phoneICAPhaseTitle(s.icaProgress->phase)),
            text(pp::phoneTimeLeftText(s.icaProgress->fractionCompleted, s.icaProgress->elapsedSeconds)),
            s.icaProgress->fractionCompleted.value_or(0));
    QVariantList components;
    // Counts the labels, not the ticks. The user can tick other components, so the review line may
    // well read "3 suggested, 4 ticked."
    int suggestedCount = 0;
    if (s.icaDecomposition) {
        const auto& d = *s.icaDecomposition;
        for (std::size_t i = 0; i < d.unmixing.size(); ++i) {
            // The number of components is the number of rows in `unmixing`, and scores or shares
            // may be fewer. A component without a score counts as brain and is not suggested; one
            // without a share shows "0.0%".
            const auto label = i < d.scores.size() ? d.scores[i].label : nevo::ICAComponentLabel::brain;
            if (label != nevo::ICAComponentLabel::brain) ++suggestedCount;
            components.append(QVariantMap{
                {QStringLiteral("index"), static_cast<qint64>(i)},
                {QStringLiteral("componentIndex"), static_cast<qint64>(i)},
                {QStringLiteral("name"), text(pp::phoneComponentName(static_cast<std::int64_t>(i)))},
                {QStringLiteral("label"), labelName(label)},
                {QStringLiteral("labelTitle"), text(nevo::title(label))},
                {QStringLiteral("share"), shareText(i < d.varianceShare.size() ? d.varianceShare[i] : 0)},
                {QStringLiteral("removed"), s.icaRemoved.contains(static_cast<std::int64_t>(i))},
                {QStringLiteral("head"),
                 QVariant::fromValue(core()->ica()->icaComponentHead(static_cast<std::int64_t>(i)))}});
        }
    }
    // As with the channel scan, layoutA needs a result and no running fit. The stretch entries do
    // not depend on the decomposition and are filled in either case.
    QVariantMap out{
        {QStringLiteral("layoutA"), s.icaDecomposition.has_value() && !s.icaProgress},
        {QStringLiteral("hasStretchScan"), hasScan},
        {QStringLiteral("stretchRunning"), s.badStretchScanProgress.has_value()},
        {QStringLiteral("stretchLead"), text(caption.first)},
        {QStringLiteral("stretchRest"), text(caption.second)},
        {QStringLiteral("stretchIdentifier"),
         hasScan ? QStringLiteral("BadStretchResult") : QStringLiteral("BadStretchWaiting")},
        {QStringLiteral("stretchStatus"),
         text(pp::phoneStretchStatus(hasScan, stretches, s.badStretchScanProgress))},
        {QStringLiteral("stretches"), PhonePreprocessViews::stretchList(stretches)},
        {QStringLiteral("stretchCount"), static_cast<int>(stretches.size())},
        {QStringLiteral("stretchesCovered"), covered},
        {QStringLiteral("stretchError"), s.badStretchScanError ? text(*s.badStretchScanError) : QString()},
        {QStringLiteral("total"), s.recording.durationSeconds},
        {QStringLiteral("fitLead"), text(fit.first)},
        {QStringLiteral("fitRest"), text(fit.second)},
        {QStringLiteral("running"), s.icaProgress.has_value()},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("error"), s.icaError ? text(*s.icaError) : QString()},
        {QStringLiteral("components"), components},
        {QStringLiteral("componentCount"), static_cast<int>(components.size())},
        {QStringLiteral("reviewLine"),
         QStringLiteral("%1 suggested, %2 ticked.").arg(suggestedCount).arg(s.icaRemoved.size())},
        {QStringLiteral("grid"), s.icaShowsGrid},
        {QStringLiteral("summary"),
         s.icaDecomposition ? text(pp::phoneICASummary(*s.icaDecomposition, markedLabels)) : QString()}};
    return out;
}

void PhonePreparePageModel::findBadStretches() {
    page().findBadStretches();
}
void PhonePreparePageModel::cancelBadStretchSearch() {
    page().cancelBadStretchSearch();
}
void PhonePreparePageModel::addBadStretchesToExcludedWindows() {
    // The page's excluded windows change here, so the rebuild that follows checks each stretch
    // again and can turn stretchesCovered true.
    page().addBadStretchesToExcludedWindows();
    changedState();
}
void PhonePreparePageModel::runICA() {
    page().runICA();
}
void PhonePreparePageModel::cancelICA() {
    page().cancelICA();
}

void PhonePreparePageModel::toggleComponent(qint64 index) {
    // Reads the present tick from the state and asks for its opposite, going through the same path
    // as an explicit choice.
    setComponentRemoved(index, !page().state().icaRemoved.contains(index));
}

void PhonePreparePageModel::setComponentRemoved(qint64 index, bool removed) {
    page().setComponentRemoved(index, removed);
    changedState();
}

void PhonePreparePageModel::setComponentGrid(bool grid) {
    page().state().icaShowsGrid = grid;
    changedState();
}

qint64 PhonePreparePageModel::pagedComponent(qint64 index, int delta) const {
    const auto& s = page().state();
    // Without a decomposition the count is 0. When there is no component to go to, the caller gets
    // -1, which is no valid index and for which component() returns an empty map.
    const std::int64_t count =
        s.icaDecomposition ? static_cast<std::int64_t>(s.icaDecomposition->unmixing.size()) : 0;
    const auto paged = pp::phonePagedComponent(index, delta, count);
    return paged ? *paged : -1;
}

QVariantMap PhonePreparePageModel::component(qint64 index) const {
    const auto& s = page().state();
    // The negative test must precede the cast below, which would turn -1 into a huge unsigned
    // index. Together with the upper check that follows, it gives an empty map for an index that
    // does not exist.
    if (!s.icaDecomposition || index < 0) return {};
    const auto& d = *s.icaDecomposition;
    const auto i = static_cast<std::size_t>(index);
    const qint64 count = static_cast<qint64>(d.unmixing.size());
    if (index >= count) return {};
    const auto label = i < d.scores.size() ? d.scores[i].label : nevo::ICAComponentLabel::brain;
    // Indexes start at 0 and the subtitle at 1: index 19 of 20 components reads "Component 20 of
    // 20", with hasPrevious true and hasNext false.
    return {{QStringLiteral("index"), index},
            {QStringLiteral("name"), text(pp::phoneComponentName(index))},
            {QStringLiteral("subtitle"), QStringLiteral("Component %1 of %2").arg(index + 1).arg(count)},
            {QStringLiteral("label"), labelName(label)},
            {QStringLiteral("labelTitle"), text(nevo::title(label))},
            {QStringLiteral("share"), shareText(i < d.varianceShare.size() ? d.varianceShare[i] : 0)},
            {QStringLiteral("suggestion"), suggestionText(label)},
            {QStringLiteral("removed"), s.icaRemoved.contains(index)},
            {QStringLiteral("count"), count},
            {QStringLiteral("hasPrevious"), index > 0},
            {QStringLiteral("hasNext"), index < count - 1}};
}

// ---- save ----

QVariantMap PhonePreparePageModel::buildSave() const {
    const auto& s = page().state();
    // Gathers the current settings, not those of a saved run, so after a save the rows still
    // follow changes made on the page.
    pp::PhoneRunSummaryInputs in;
    for (const auto& c : page().signalChannels()) in.signalChannels.push_back({c.index, c.label});
    in.selected = s.selectedChannelIndexes;
    in.markedBad = s.confirmedBadChannelIndexes;
    in.interpolates = s.interpolatesBadChannels;
    in.detrend = s.detrendMethod;
    in.highPassEnabled = s.highPassEnabled;
    in.highPassCutoff = s.highPassCutoff;
    in.notchHz = s.notchHz;
    in.reference = s.referenceMethod;
    in.hasDecomposition = s.icaDecomposition.has_value();
    in.removal = page().icaRemoval();
    QVariantList rows;
    for (const auto& [title, value] : pp::phoneRunSummaryRows(in))
        rows.append(
            QVariantMap{{QStringLiteral("title"), text(title)}, {QStringLiteral("value"), text(value)}});
    // One lookup serves the status line, hasShownRun and the saved texts, so they cannot disagree
    // within a map.
    const auto run = shownRun();
    const auto status = pp::phoneStatusLine(
        s.status ? std::optional<std::string>(s.status->text) : std::nullopt, run.has_value());
    // runName is the name to show, worked out from the typed one and a default that depends on the
    // removal and the current time. typedName is what the user entered and may be empty.
    QVariantMap out{{QStringLiteral("rows"), rows},
                    {QStringLiteral("runName"),
                     text(pp::phoneRunNameShown(s.phoneRunName, pr::defaultRunName(in.removal.has_value(),
                                                                                   nevo::Timestamp::now())))},
                    {QStringLiteral("typedName"), text(s.phoneRunName)},
                    {QStringLiteral("status"), status ? text(*status) : QString()},
                    {QStringLiteral("hasShownRun"), run.has_value()},
                    {QStringLiteral("runsCount"), QString::number(page().preprocessingRunCount())}};
    // These two keys exist just while a saved run is shown; otherwise QML reads them as undefined.
    // A run saved without a removal has an empty savedRemoval.
    if (run) {
        out[QStringLiteral("savedName")] = text(run->name);
        out[QStringLiteral("savedRemoval")] =
            run->icaRemoval ? text(pp::phoneRemovalSummary(*run->icaRemoval)) : QString();
    }
    return out;
}

void PhonePreparePageModel::setRunName(const QString& name) {
    // A text field that writes back the name it was just given ends here, which prevents a
    // needless rebuild and a loop between field and model.
    if (page().state().phoneRunName == name.toStdString()) return;
    page().state().phoneRunName = name.toStdString();
    changedState();
}

void PhonePreparePageModel::save() {
    auto& s = page().state();
    // The rule behind the button's enabled flag is tested again, because this method can also be
    // called without the button.
    if (!pp::phoneSaveEnabled(!s.selectedChannelIndexes.empty(), s.isLoading)) return;
    // Takes the answer from the last published frame. The state it rests on is described in
    // buildFrame(), so the message there and the refusal here agree.
    if (!frame_.value(QStringLiteral("readable")).toBool()) {
        s.status = std::string("This recording's file cannot be read, so no run was saved.");
        changedState();
        return;
    }
    if (const auto saved = page().saveRun()) {
        // The id comes from the page's state and not from the value returned by saveRun(). When
        // nothing was saved, savedID_ keeps its former value.
        if (s.lastSavedRunID) savedID_ = s.lastSavedRunID;
    }
    // Runs after a failed save as well, so that a status left by the page reaches the view.
    changedState();
}

void PhonePreparePageModel::exportReport(int format) {
    // Checked before the cast, since the number comes from QML and a value outside 0 to 2 names no
    // format.
    if (format < 0 || format > 2) return;
    const auto f = static_cast<pr::PreprocessingReportFormat>(format);
    const auto run = shownRun();
    // Before a save the page writes the report itself. The code below is for a saved run and has
    // to set the artifact and the status on its own.
    if (!run) {
        page().exportPreprocessingReport(f);
        return;
    }
    // After a save the report is the saved run's, not the page's later settings.
    namespace engine = nevo::ResearchExportEngine;
    auto& s = page().state();
    try {
        switch (f) {
            case pr::PreprocessingReportFormat::csv:
                s.exportArtifact = engine::exportPreprocessingReportCSV(s.recording, *run);
                break;
            case pr::PreprocessingReportFormat::json:
                s.exportArtifact = engine::exportPreprocessingReportJSON(s.recording, *run);
                break;
            default:
                s.exportArtifact = engine::exportPreprocessingReportPNG(s.recording, *run);
                break;
        }
        s.status = std::string(pr::texts::generatedReport);
    } catch (const std::exception& e) {
        // A failed export leaves the earlier artifact in place, because the exporter throws before
        // anything is assigned. The exception's text becomes the status, and no exception derived
        // from std::exception escapes into QML.
        s.status = std::string(e.what());
    }
    changedState();
}

void PhonePreparePageModel::addRunToHandoff() {
    // Passes on the id of the saved run; without one the call does nothing, as in
    // exportCleanedSignal(), which passes the whole run.
    if (const auto run = shownRun()) page().addRunToHandoff(run->id);
}

void PhonePreparePageModel::exportCleanedSignal() {
    if (const auto run = shownRun()) page().exportCleanedRun(*run);
}

#include "moc_PhonePreparePageModel.cpp"
