/*
 * Holds the choices for starting an analysis on one recording (module, time range, data source,
 * channels) and gives them to QML as texts, rows and flags. The choices live in state_: the
 * getters compute their answers from it, the opener, the saved windows and the runs when asked,
 * and the choosing, typing and dragging methods change it and then send the notices. appeared()
 * repairs the initial state against the current windows and runs. A strip drag has to run as
 * stripBegin, stripMove, stripEnd. analyze() turns the state into a launch and hands its module
 * and context to the launch_ callback.
 */
#include "compact/ui/analysis/PhoneStartAnalysisModel.h"

#include <algorithm>
#include <set>

#include "analysis/AnalysisDataSources.h"
#include "base/Numbers.h"
#include "compact/recording/PhoneRecordingPage.h"
#include "exportpanels/StartAnalysisCompact.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
namespace ep = nevo::exportpanels;
namespace ws = nevo::compact::window_strip;
using nevo::ResearchScopeKind;
using nevo::qt::text;

// The initializers depend on each other: the default opener is built from recording_, since the
// parameter has been moved from by then, and state_ reads opener_ and memory_. The members must
// therefore stay declared in this order. A memory passed in is kept by pointer, so it has to
// outlive the model; null selects the shared one.
PhoneStartAnalysisModel::PhoneStartAnalysisModel(std::shared_ptr<nc::PhoneHomeAppModel> app,
                                                 nevo::Recording recording, QObject* parent,
                                                 ep::AnalysisScopeLauncherMemory* memory,
                                                 std::optional<ep::LauncherOpener> opener)
    : QObject(parent),
      app_(std::move(app)),
      recording_(std::move(recording)),
      memory_(memory ? memory : &ep::AnalysisScopeLauncherMemory::shared()),
      opener_(opener ? std::move(*opener) : nc::startAnalysisOpener(recording_)),
      state_(ep::startAnalysisInitialState(opener_, *memory_)) {
    // The callback captures this, so the subscription must not outlive the model. Changes of other
    // kinds than workspaceRecords send no notice from here.
    subscription_ = app_->subscribe([this](nc::PhoneHomeChange change) {
        if (change == nc::PhoneHomeChange::workspaceRecords) notices_.emitChanged();
    });
}

// Filters the app's saved windows down to this recording, keeping their order, and returns copies.
// Each call filters anew, so a caller that tests for empty and then takes front() should do both
// on one local list.
std::vector<nevo::SavedResearchWindow> PhoneStartAnalysisModel::windows() const {
    std::vector<nevo::SavedResearchWindow> out;
    for (const auto& w : app_->savedWindows())
        if (w.recordingId == recording_.id) out.push_back(w);
    return out;
}

std::optional<std::pair<double, double>> PhoneStartAnalysisModel::viewerWindow() const {
    return ep::launcherViewerWindow(opener_);
}

QString PhoneStartAnalysisModel::title() const {
    return "Start Analysis";
}

QString PhoneStartAnalysisModel::subtitle() const {
    return text(recording_.displayName);
}

QString PhoneStartAnalysisModel::recordingId() const {
    return nevo::qt::idText(recording_.id);
}

QVariantList PhoneStartAnalysisModel::modules() const {
    QVariantList out;
    for (const auto& item : ep::compactModuleOrder())
        out.append(QVariantMap{{"title", text(toRaw(item.module))},
                               {"symbol", text(item.symbol)},
                               {"isChosen", item.module == state_.choices.module}});
    return out;
}

QString PhoneStartAnalysisModel::moduleTitle() const {
    return text(toRaw(state_.choices.module));
}

// Searches the same list that modules() shows; a chosen module missing from it gives an empty
// symbol.
QString PhoneStartAnalysisModel::moduleSymbol() const {
    for (const auto& item : ep::compactModuleOrder())
        if (item.module == state_.choices.module) return text(item.symbol);
    return {};
}

QVariantList PhoneStartAnalysisModel::tiles() const {
    QVariantList out;
    for (const auto& tile : ep::phoneRangeTiles(recording_, viewerWindow(), windows().size()))
        out.append(QVariantMap{{"kind", text(toRaw(tile.kind))},
                               {"title", text(tile.title)},
                               {"line", text(tile.line)},
                               {"isEnabled", tile.isEnabled},
                               {"identifier", text(tile.identifier)},
                               {"isChosen", tile.kind == state_.choices.range.kind}});
    return out;
}

QString PhoneStartAnalysisModel::kind() const {
    return text(toRaw(state_.choices.range.kind));
}

// A viewer window choice shows the strip only if the opener brought such a window. A saved window
// has no strip, as its range is picked from the list of windows.
bool PhoneStartAnalysisModel::showsStrip() const {
    switch (state_.choices.range.kind) {
        case ResearchScopeKind::currentViewerWindow:
            return viewerWindow().has_value();
        case ResearchScopeKind::customSegment:
        case ResearchScopeKind::fullRecording:
            return true;
        case ResearchScopeKind::savedWindow:
            break;
    }
    return false;
}

// Start and duration must describe the same range, so this switch and the one in stripDuration()
// have to change together. A custom segment from 12 to 20 s gives start 12 and duration 8; a full
// recording gives start 0 and the whole length.
double PhoneStartAnalysisModel::stripStart() const {
    switch (state_.choices.range.kind) {
        case ResearchScopeKind::currentViewerWindow:
            return viewerWindow() ? viewerWindow()->first : 0;
        case ResearchScopeKind::customSegment:
            return state_.choices.range.customStart;
        default:
            return 0;
    }
}

double PhoneStartAnalysisModel::stripDuration() const {
    switch (state_.choices.range.kind) {
        case ResearchScopeKind::currentViewerWindow:
            // A range whose end lies before its start counts as 0 long, so the strip layout is not
            // given a negative duration.
            return viewerWindow() ? std::max(viewerWindow()->second - viewerWindow()->first, 0.0) : 0;
        case ResearchScopeKind::customSegment:
            return std::max(state_.choices.range.customEnd - state_.choices.range.customStart, 0.0);
        default:
            return stripTotal();
    }
}

double PhoneStartAnalysisModel::stripTotal() const {
    return std::max(recording_.durationSeconds, 0.0);
}

bool PhoneStartAnalysisModel::stripMovable() const {
    return state_.choices.range.kind == ResearchScopeKind::customSegment;
}

QString PhoneStartAnalysisModel::stripLabel() const {
    switch (state_.choices.range.kind) {
        case ResearchScopeKind::currentViewerWindow:
            return "Current Window";
        case ResearchScopeKind::customSegment:
            return "Custom Segment";
        default:
            return "Full Recording";
    }
}

bool PhoneStartAnalysisModel::showsTimeBoxes() const {
    return state_.choices.range.kind == ResearchScopeKind::customSegment;
}

QString PhoneStartAnalysisModel::startText() const {
    return text(nevo::kit::phoneClockTenthsText(state_.choices.range.customStart));
}

QString PhoneStartAnalysisModel::endText() const {
    return text(nevo::kit::phoneClockTenthsText(state_.choices.range.customEnd));
}

QVariantList PhoneStartAnalysisModel::savedWindows() const {
    QVariantList out;
    for (const auto& w : windows())
        out.append(QVariantMap{{"id", nevo::qt::idText(w.id)},
                               {"title", text(w.label)},
                               {"line", text(ep::phoneSavedWindowLine(w))},
                               {"isOn", state_.choices.range.savedWindowID == w.id}});
    // savedWindowID is optional: while it is empty it equals no window's id, and no row is on.
    return out;
}

QVariantList PhoneStartAnalysisModel::dataSources() const {
    QVariantList out;
    for (const auto& choice : nevo::analysisDataSourceChoices(recording_, runs())) {
        // The raw source gets fixed texts in place of its own label; the id stays the choice's
        // own, because chooseDataSource() takes it back and isChosen compares it.
        const bool raw = choice.kind == nevo::AnalysisDataSourceKind::raw;
        out.append(
            QVariantMap{{"id", text(choice.id())},
                        {"title", raw ? QStringLiteral("Original Recording Data") : text(choice.label)},
                        {"subtitle", raw ? QStringLiteral("Raw, as imported")
                                         : QStringLiteral("Saved preprocessing run")},
                        {"isChosen", choice.id() == state_.choices.dataSourceID}});
    }
    return out;
}

QString PhoneStartAnalysisModel::sourceShortName() const {
    return text(ep::phoneSourceShortName(state_.choices.dataSourceID, recording_, runs()));
}

bool PhoneStartAnalysisModel::channelsFromWindow() const {
    return state_.choices.range.kind == ResearchScopeKind::savedWindow;
}

QString PhoneStartAnalysisModel::windowChannelsNote() const {
    return text(ep::phoneSavedWindowChannelsNote(state_, windows()));
}

// Lists the analysable channels of the chosen source. With a saved window the window decides: the
// list shrinks to its channels. If the source has channels 0 to 3 and the window holds 1, 3 and 7,
// the rows are 1 and 3, since 7 is not analysable there. With no matching window the list is
// empty.
QVariantList PhoneStartAnalysisModel::channels() const {
    const auto analysable = ep::analysableChannels(recording_, state_.choices.dataSourceID, runs());
    // This is a copy, so clearing it for a saved window leaves the hand-picked channels in state_
    // for when another range kind is chosen.
    std::set<std::int64_t> selected = state_.choices.range.channelIndexes;
    bool readOnly = false;
    if (channelsFromWindow()) {
        readOnly = true;
        selected.clear();
        for (const auto& w : windows())
            if (state_.choices.range.savedWindowID == w.id)
                selected.insert(w.channelIndexes.begin(), w.channelIndexes.end());
    }
    QVariantList out;
    for (const auto& c : analysable) {
        if (readOnly && !selected.contains(c.index)) continue;
        const auto look = ws::chipLook(c.index, selected, {});
        out.append(QVariantMap{{"index", static_cast<int>(c.index)},
                               {"label", text(c.label)},
                               {"isSelected", selected.contains(c.index)},
                               {"isBad", false},
                               {"value", text(ws::chipValue(look))},
                               {"identifier", "PreprocessChannel-" + text(c.label)}});
    }
    return out;
}

QString PhoneStartAnalysisModel::channelCountText() const {
    const auto analysable = ep::analysableChannels(recording_, state_.choices.dataSourceID, runs());
    return QString::number(state_.choices.range.channelIndexes.size()) + " of " +
           QString::number(analysable.size());
}

QString PhoneStartAnalysisModel::notInSourceLine() const {
    return text(ep::notInSourceLine(recording_, state_.choices.dataSourceID, runs()));
}

QString PhoneStartAnalysisModel::summary() const {
    return text(ep::phoneScopeSummary(state_, opener_, windows(), runs()));
}

bool PhoneStartAnalysisModel::canAnalyze() const {
    return ep::phoneAnalyzeEnabled(state_, opener_, windows(), runs());
}

// The fallback to the first saved window comes after the repair, so it judges the repaired choice.
// Without saved windows the id stays empty.
void PhoneStartAnalysisModel::appeared() {
    ep::repairOnAppearance(state_, recording_, windows(), runs());
    if (state_.choices.range.kind == ResearchScopeKind::savedWindow && !state_.choices.range.savedWindowID) {
        const auto list = windows();
        if (!list.empty()) state_.choices.range.savedWindowID = list.front().id;
    }
    notices_.emitChanged();
}

// A title that names no module changes nothing and sends no notice. Titles match what modules()
// gives out, the raw text of the enum.
void PhoneStartAnalysisModel::chooseModule(const QString& title) {
    if (const auto module =
            nevo::enums::parse<nevo::analysispages::ResearchAnalysisModule>(title.toStdString())) {
        state_.choices.module = *module;
        notices_.emitChanged();
    }
}

// Only the kind is replaced, so the custom times and picked channels survive a switch to another
// kind and back. The first saved window is filled in only where none was chosen before, which
// keeps an earlier pick.
void PhoneStartAnalysisModel::chooseKind(const QString& value) {
    const auto kind = nevo::enums::parse<ResearchScopeKind>(value.toStdString());
    if (!kind) return;
    state_.choices.range.kind = *kind;
    if (*kind == ResearchScopeKind::savedWindow && !state_.choices.range.savedWindowID) {
        const auto list = windows();
        if (!list.empty()) state_.choices.range.savedWindowID = list.front().id;
    }
    notices_.emitChanged();
}

// Text that can't be read as a clock time leaves the range as it was, but the notices still run.
void PhoneStartAnalysisModel::commitStart(const QString& typed) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(typed.toStdString()))
        ep::commitCustomStart(state_.choices.range, *seconds);
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::commitEnd(const QString& typed) {
    if (const auto seconds = nevo::kit::parsePhoneClockText(typed.toStdString()))
        ep::commitCustomEnd(state_.choices.range, *seconds, recording_.durationSeconds);
    // The end is committed together with the recording's length, which the start does not need.
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::stripBegin(double x, double width) {
    if (!stripMovable()) return;
    // The layout is taken once, at the start of the drag, and each stripMove() reuses it. The
    // pixel to seconds scale thus stays the same while the segment under the finger changes.
    dragLayout_ = ws::layout(stripStart(), stripDuration(), stripTotal(), width);
    drag_ = ws::beginDrag(x, dragLayout_, true,
                          {state_.choices.range.customStart, state_.choices.range.customEnd});
}

void PhoneStartAnalysisModel::stripMove(double translation) {
    // A move without a begun drag is ignored, and so is one that arrives after the range kind has
    // changed away from the custom segment.
    if (!drag_ || !stripMovable()) return;
    auto& range = state_.choices.range;
    const ws::Values values{range.customStart, range.customEnd};
    const ws::Values moved =
        ws::dragged(*drag_, translation, dragLayout_, stripDuration(), stripTotal(), values, true);
    // Dragging the whole segment passes on just the new start, and moveCustomSegment() sets the
    // range from it. Dragging an edge changes the length, so both ends are written.
    if (drag_->part == nevo::kit::StripPart::whole)
        ep::moveCustomSegment(range, moved.start);
    else
        range.customStart = moved.start, range.customEnd = moved.end;
    notices_.emitChanged();
}

// Dropping the drag makes later moves do nothing until the next stripBegin().
void PhoneStartAnalysisModel::stripEnd() {
    drag_.reset();
}

// Moves the custom segment by one step without a drag, through the same moveCustomSegment() as a
// whole-segment drag.
void PhoneStartAnalysisModel::stripAdjust(bool increment) {
    if (!stripMovable()) return;
    ep::moveCustomSegment(state_.choices.range,
                          ws::adjustedStart(stripStart(), stripDuration(), stripTotal(), increment));
    notices_.emitChanged();
}

// Text that is no id keeps the current window. A well-formed id is stored without being looked up
// in windows().
void PhoneStartAnalysisModel::chooseSavedWindow(const QString& id) {
    if (const auto uuid = nevo::qt::uuid(id)) state_.choices.range.savedWindowID = *uuid;
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::chooseDataSource(const QString& id) {
    // The whole state is passed instead of just writing the id, because the analysable channels
    // depend on the source.
    ep::setLauncherDataSource(state_, id.toStdString(), recording_, runs());
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::toggleChannel(int index) {
    // The channels of a saved window are read-only here, matching what channels() shows.
    if (channelsFromWindow()) return;
    auto& chosen = state_.choices.range.channelIndexes;
    // erase() returns how many it removed, so 0 means the channel was not chosen and it is added.
    // With 1 and 3 chosen, toggling 3 leaves 1, and toggling it again brings 3 back.
    if (!chosen.erase(index)) chosen.insert(index);
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::allChannels() {
    auto& chosen = state_.choices.range.channelIndexes;
    // Clearing first drops indexes that are not analysable in the current source, which inserting
    // alone would leave in the set.
    chosen.clear();
    for (const auto& c : ep::analysableChannels(recording_, state_.choices.dataSourceID, runs()))
        chosen.insert(c.index);
    notices_.emitChanged();
}

void PhoneStartAnalysisModel::noChannels() {
    state_.choices.range.channelIndexes.clear();
    notices_.emitChanged();
}

// Returns false when the choices don't allow an analysis or no launch comes out of them. Otherwise
// it returns true, also when no launch_ callback is set.
bool PhoneStartAnalysisModel::analyze() {
    if (!canAnalyze()) return false;
    const auto launch = ep::startLauncherAnalysis(state_, opener_, ep::LauncherLayout::compactPanel, false,
                                                  windows(), runs(), *memory_);
    if (!launch) return false;
    if (launch_) launch_(launch->module, launch->context);
    return true;
}

#include "moc_PhoneStartAnalysisModel.cpp"
