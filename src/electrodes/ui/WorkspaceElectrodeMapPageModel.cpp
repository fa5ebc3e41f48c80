/*
 * Turns the shown recording into an electrode map page: the map figure, the lists beside it, the
 * control panel, the colouring and the choices for placing electrodes. rebuild() derives rows,
 * page and marks from a copy of the recording, relayout() hands them to the figure, the lists and
 * the change signals, and refreshColour() asks the colouring for a measurement, whose callback
 * returns to relayout(). When linked, the selection and the traces come from the viewer; otherwise
 * pick_ holds the focus. A sample stands in for the recording, settings and results, and switches
 * off taps and settings changes.
 */
#include "electrodes/ui/WorkspaceElectrodeMapPageModel.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "base/Settings.h"
#include "electrodes/ElectrodeHeadDiagram.h"
#include "electrodes/ElectrodeMapTexts.h"
#include "kit/ui/QtConversions.h"
#include "model/quality/ChannelReviews.h"
#include "signal/WaveformWindowCache.h"
#include "viewer/panels/ElectrodeMapControls.h"
#include "viewer/panels/MapChannelLoading.h"
#include "viewer/tools/ViewerModes.h"
#include "viewer/ui/MontagePanelModel.h"
#include "viewer/ui/ViewerAppLink.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

namespace {

using nevo::qt::text;
using Choice = nevo::ElectrodeColourChoice;

// Waits in short steps on the steady clock, so a cancelled wait ends at once.
void pauseFor(double seconds, const nevo::CancellationToken& token) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // A token that is already cancelled, or a duration of zero or less, returns without sleeping.
    // Otherwise the token is looked at between steps, so a cancel takes effect after about one 10
    // ms step.
    while (!token.isCancelled() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The texts are the ones setPlacement() parses, so the two must stay in step. No placement becomes
// an empty string, which setPlacement() reads back as none.
QString placementText(const std::optional<nevo::ElectrodeMapPlacementStart>& start) {
    if (!start) return {};
    return *start == nevo::ElectrodeMapPlacementStart::importFile ? QStringLiteral("importFile")
                                                                  : QStringLiteral("chooseLayout");
}

// "Fp1, T3 bad", "5 suggested".
std::string countText(const std::vector<std::string>& labels, const char* word) {
    // Up to three labels are named and four or more are only counted. An empty list would give a
    // bare " bad", so callers test for empty first.
    if (labels.size() < 4) {
        std::string joined;
        for (const auto& l : labels) joined += (joined.empty() ? "" : ", ") + l;
        return joined + " " + word;
    }
    return std::to_string(labels.size()) + " " + word;
}

}  // namespace

// Hands the colouring's loader what it needs to read the recording's own channels. refreshColour()
// fills it through set() before each refresh and the loader calls load(); the mutex lets the two
// run on different threads. No inputs means there is nothing to read, and load() then returns no
// traces.
struct WorkspaceElectrodeMapPageModel::OwnChannelSource {
    struct Inputs {
        nevo::Recording recording;
        // Shared and const, so copying Inputs under the lock does not copy the header, and a load
        // in progress keeps its header alive after set() has replaced the inputs.
        std::shared_ptr<const nevo::EDFHeader> header;
        std::filesystem::path file;
        bool cleanedRunActive = false;
    };
    std::mutex mutex;
    std::optional<Inputs> inputs;

    void set(std::optional<Inputs> next) {
        const std::lock_guard lock(mutex);
        inputs = std::move(next);
    }
    // The recording's own channels, raw, over the window; empty when they cannot be read.
    std::vector<nevo::SignalTrace> load(double start, double duration,
                                        const nevo::CancellationToken& cancel) {
        std::optional<Inputs> in;
        {
            // Only the copy is made under the lock. The slow read below then never holds up set(),
            // and one load works with one consistent set of inputs even if they are replaced
            // meanwhile.
            const std::lock_guard lock(mutex);
            in = inputs;
        }
        if (!in || !in->header) return {};
        const auto header = in->header;
        // A recording without a viewer filter is read with default filter settings.
        const auto filter = in->recording.viewerFilter.value_or(nevo::FilterSettings{});
        return nevo::panels::loadMapChannels(
            in->recording, in->cleanedRunActive, [header] { return *header; },
            [&](const std::vector<std::int64_t>& channels, double s, double d) {
                const nevo::WaveformWindowLoad window{in->recording.id, in->file, *header, channels, s, d,
                                                      std::nullopt,     filter};
                // A window that could not be loaded comes back as null and is passed on as an
                // empty list, the same answer as for missing inputs.
                const auto traces =
                    nevo::loadViewerWindow(nevo::WaveformWindowCache::shared(), window, cancel);
                return traces ? *traces : std::vector<nevo::SignalTrace>{};
            },
            start, duration, cancel);
    }
};

WorkspaceElectrodeMapPageModel::WorkspaceElectrodeMapPageModel(QObject* parent)
    : RecordingPanelBase(parent), figure_(new ElectrodeMapFigureModel(this)) {
    // The three lists share one set of roles and use the row identifier as their key; the page is
    // their parent.
    const auto makeList = [this] {
        return new RecordList<ElectrodeMapPageListRow>(
            {{"index", [](const ElectrodeMapPageListRow& r) { return QVariant(r.index); }},
             {"title", [](const ElectrodeMapPageListRow& r) { return QVariant(r.title); }},
             {"subtitle", [](const ElectrodeMapPageListRow& r) { return QVariant(r.subtitle); }},
             {"identifier", [](const ElectrodeMapPageListRow& r) { return QVariant(r.identifier); }},
             {"value", [](const ElectrodeMapPageListRow& r) { return QVariant(r.value); }},
             {"selected", [](const ElectrodeMapPageListRow& r) { return QVariant(r.selected); }},
             {"separator", [](const ElectrodeMapPageListRow& r) { return QVariant(r.separator); }},
             {"contacts", [](const ElectrodeMapPageListRow& r) { return QVariant(r.contacts); }}},
            [](const ElectrodeMapPageListRow& r) { return r.identifier; }, this);
    };
    shaftRows_ = makeList();
    pairRows_ = makeList();
    otherRows_ = makeList();
    figure_->setFigureWidth(nevo::kElectrodeMapInitialFigureWidth);
    figure_->setOnTap([this](const nevo::ElectrodeMapFocus& focus) { tap(focus); });
    // The names choice follows whether the figure, at its width, draws dots.
    connect(figure_, &ElectrodeMapFigureModel::widthChanged, this, [this] { notices_.emitChanged(); });
    connect(this, &RecordingPanelBase::recordingChanged, this, &WorkspaceElectrodeMapPageModel::rebuild);
    // Connections to the previous viewer are dropped first; otherwise it would go on triggering
    // rebuilds of a page that no longer shows it. The rebuild at the end also runs when the viewer
    // has become null, so its traces and selection disappear from the page.
    connect(this, &RecordingPanelBase::viewerChanged, this, [this] {
        for (const auto& c : viewerConnections_) disconnect(c);
        viewerConnections_.clear();
        if (ViewerModel* v = viewer()) {
            viewerConnections_
                << connect(v, &ViewerModel::rowsChanged, this, &WorkspaceElectrodeMapPageModel::rebuild)
                << connect(v, &ViewerModel::loadChanged, this, &WorkspaceElectrodeMapPageModel::rebuild)
                << connect(v, &ViewerModel::recordingChanged, this, &WorkspaceElectrodeMapPageModel::rebuild);
        }
        rebuild();
    });
}

WorkspaceElectrodeMapPageModel::~WorkspaceElectrodeMapPageModel() = default;

void WorkspaceElectrodeMapPageModel::reload() {
    rebuild();
}

// Linking changes where both the selection and the window traces come from, so this needs a full
// rebuild with a new colouring request, unlike the size setters below.
void WorkspaceElectrodeMapPageModel::setLinked(bool on) {
    if (on == linked_) return;
    linked_ = on;
    emit inputsChanged();
    rebuild();
}

// The margin does not enter the arrangement, so a change is only announced.
void WorkspaceElectrodeMapPageModel::setMargin(double margin) {
    if (margin == margin_) return;
    margin_ = margin;
    emit inputsChanged();
    notices_.emitChanged();
}

// Width, height and the one-column switch feed twoColumns() and headWidth(), hence the extra
// updateArrangement() call in these three setters.
void WorkspaceElectrodeMapPageModel::setPageWidth(double width) {
    if (width == pageWidth_) return;
    pageWidth_ = width;
    emit inputsChanged();
    notices_.emitChanged();
    updateArrangement();
}

void WorkspaceElectrodeMapPageModel::setPageHeight(double height) {
    if (height == pageHeight_) return;
    pageHeight_ = height;
    emit inputsChanged();
    notices_.emitChanged();
    updateArrangement();
}

void WorkspaceElectrodeMapPageModel::setOneColumn(bool on) {
    if (on == oneColumn_) return;
    oneColumn_ = on;
    emit inputsChanged();
    notices_.emitChanged();
    updateArrangement();
}

void WorkspaceElectrodeMapPageModel::setCanPlaceElectrodes(bool on) {
    if (on == canPlace_) return;
    canPlace_ = on;
    emit inputsChanged();
    notices_.emitChanged();
}

void WorkspaceElectrodeMapPageModel::setHasViewerActions(bool on) {
    if (on == viewerActions_) return;
    viewerActions_ = on;
    emit inputsChanged();
    notices_.emitChanged();
}

// The panel's pending preset is laid over the recording in shownRecording(), so each state change
// of the panel needs a rebuild. The old panel is disconnected before the pointer is replaced.
void WorkspaceElectrodeMapPageModel::setMontage(MontagePanelModel* montage) {
    if (montage == montage_) return;
    if (montage_) disconnect(montage_, nullptr, this, nullptr);
    montage_ = montage;
    if (montage_)
        connect(montage_, &MontagePanelModel::stateChanged, this, &WorkspaceElectrodeMapPageModel::rebuild);
    emit inputsChanged();
    rebuild();
}

void WorkspaceElectrodeMapPageModel::setColouringEngines(std::shared_ptr<nevo::Executor> executor,
                                                         nevo::ElectrodeMapColouringEngines engines) {
    // Dropping colouring_ makes the next refreshColour() build a new one with these engines; an
    // existing one would keep the engines it was made with. The rebuild triggers that refresh when
    // a recording is shown.
    colouringExecutor_ = std::move(executor);
    colouringEngines_ = std::move(engines);
    colouring_.reset();
    rebuild();
}

// ---- the recording, its rows and the map ----

void WorkspaceElectrodeMapPageModel::showSample(Sample sample) {
    sample_ = std::move(sample);
    // The sample brings its own settings. Marking them as loaded keeps rebuild() from overwriting
    // them with the stored ones.
    settings_ = sample_->settings;
    settingsLoaded_ = true;
    colouring_.reset();
    scalpImage_ = QImage();
    rebuild();
}

// A sample takes precedence over the current recording. The result points into an object owned
// elsewhere, so use it at once and do not keep it; null means nothing is shown.
const nevo::Recording* WorkspaceElectrodeMapPageModel::recordingShown() const {
    return sample_ ? &sample_->recording : current();
}

bool WorkspaceElectrodeMapPageModel::hasWindow() const {
    // For a sample, having a result counts as having a window, since a sample has no need of
    // viewer traces.
    return sample_ ? sample_->result.has_value() : !windowTraces().empty();
}

std::optional<nevo::ElectrodeColourResult> WorkspaceElectrodeMapPageModel::colourResult() const {
    if (sample_) return sample_->result;
    return colouring_ ? colouring_->result() : std::nullopt;
}

// Returns a copy because a preset still pending in the montage panel is written over the
// recording's own, which lets the map preview it while the current recording stays unchanged.
// recordingShown() lacks that preset.
std::optional<nevo::Recording> WorkspaceElectrodeMapPageModel::shownRecording() const {
    const nevo::Recording* r = recordingShown();
    if (!r) return std::nullopt;
    nevo::Recording copy = *r;
    if (montage_) {
        if (const auto preset = montage_->pendingPreset()) copy.montagePreset = *preset;
    }
    return copy;
}

// An unlinked page gets no traces even if a viewer exists, so hasWindow() is false and the colour
// choice is resolved as for a page without a window.
std::vector<nevo::SignalTrace> WorkspaceElectrodeMapPageModel::windowTraces() const {
    if (!viewer() || !linked_) return {};
    return viewer()->displayedTraces();
}

std::optional<nevo::RecordingBadChannelReview> WorkspaceElectrodeMapPageModel::currentReview() const {
    const nevo::Recording* r = recordingShown();
    return r ? r->badChannelReview : std::nullopt;
}

std::set<std::string> WorkspaceElectrodeMapPageModel::selectedRows() const {
    std::set<std::string> ids;
    if (viewer() && linked_)
        for (const QString& id : viewer()->selectedTraceIds()) ids.insert(id.toStdString());
    return ids;
}

// The order matters: rows feed the page, the map in the page feeds the marks, and the colouring
// request reads both map and marks, so refreshColour() comes last.
void WorkspaceElectrodeMapPageModel::rebuild() {
    const auto recording = shownRecording();
    // Stored settings are read once. If the application has no settings yet, the flag stays false
    // and the next rebuild tries again.
    if (!settingsLoaded_ && app().settings()) {
        settings_ = nevo::ElectrodeMapPageSettings::load(*app().settings());
        settingsLoaded_ = true;
    }
    if (!recording) {
        // Without a recording the derived state is emptied and shown as such; no measurement is
        // asked for.
        rows_.clear();
        page_ = {};
        marks_ = {};
        relayout();
        return;
    }
    rows_ = nevo::ElectrodeMapRow::rows(*recording);
    page_ = nevo::ElectrodeMapPageModel::make(*recording, rows_);
    // The sample's map has to be in place before the marks are computed, because they are looked
    // up in that map.
    if (sample_ && sample_->map) page_.map = *sample_->map;
    marks_ = nevo::markedElectrodes(page_.map, *recording, currentReview());
    relayout();
    refreshColour();
}

// Redraws from the state already derived, without making the page again or asking for a
// measurement. That is why taps, settings changes and the colouring's own callback can call it.
void WorkspaceElectrodeMapPageModel::relayout() {
    updateFigure();
    notices_.emitChanged();
    updateArrangement();
    updateLists();
}

void WorkspaceElectrodeMapPageModel::updateLists() {
    auto menu = makeColourMenu();
    // The menu is rebuilt on every relayout but signalled only when its entries differ, so an
    // unchanged menu causes no update.
    if (menu != colourMenu_) {
        colourMenu_ = std::move(menu);
        emit colourMenuChanged();
    }
    auto shafts = listRows(nevo::electrodeMapShaftRows(page_.map));
    auto pairs = listRows(nevo::electrodeMapPairNotDrawnRows(page_.map));
    // The place page lists only the channels filtered by placeOtherChannels(). tapListRow()
    // rebuilds the same two variants as "other" and "placeOther", and the row indexes agree only
    // while both use the same source.
    auto others = listRows(nevo::electrodeMapOtherChannelRows(
        page_.content == nevo::ElectrodeMapPageModel::Content::place ? placeOtherChannels()
                                                                     : page_.map.otherChannels));
    shaftRows_->setRows(shafts);
    pairRows_->setRows(pairs);
    otherRows_->setRows(others);
}

void WorkspaceElectrodeMapPageModel::updateArrangement() {
    // The signal covers these three values together: resizing the page without changing content,
    // column count or head width emits nothing.
    auto next = std::make_tuple(content(), twoColumns(), headWidth());
    if (next == arrangement_) return;
    arrangement_ = std::move(next);
    emit arrangementChanged();
}

void WorkspaceElectrodeMapPageModel::updateFigure() {
    // A whole new set of inputs is built each time and moved in, so no field can be left over from
    // an earlier recording or colour choice.
    ElectrodeMapFigureModel::Inputs in;
    in.map = page_.map;
    in.highlightedRowIDs = highlighted();
    in.filledElectrodeIDs = filled();
    const Choice choice = effectiveChoice();
    in.showsRegions = choice == Choice::regions;
    const auto result = colourResult();
    in.measureFills = nevo::electrodeMeasureFills(page_.map, result);
    in.measureLabels = nevo::electrodeMeasureLabels(page_.map, result);
    // Regions and plain dots get no scalp picture. A sample's picture is held back here when
    // filling is off; otherwise the picture last delivered by the colouring is used, which is null
    // until one arrives.
    if (choice != Choice::regions && choice != Choice::plain)
        in.fillImage = sample_ ? (settings_.colour.fillsScalp ? sample_->scalp : QImage()) : scalpImage_;
    in.names = settings_.names();
    in.isLinkedToViewer = linked_;
    in.badElectrodeIDs = marks_.bad;
    in.suggestedElectrodeIDs = marks_.suggested;
    figure_->setInputs(std::move(in));
}

QString WorkspaceElectrodeMapPageModel::content() const {
    // Checked first because page_ is reset to defaults without a recording, and its content value
    // would then describe a page that does not exist.
    if (!recordingShown()) return QStringLiteral("nothing");
    return text(std::string(toRaw(page_.content)));
}

bool WorkspaceElectrodeMapPageModel::twoColumns() const {
    // Two columns need all three: one column not forced, content that shows the head, and a page
    // size for which a head column width exists.
    return !oneColumn_ && page_.content == nevo::ElectrodeMapPageModel::Content::head &&
           nevo::electrodeMapPageHeadColumnWidth(pageWidth_, pageHeight_).has_value();
}

double WorkspaceElectrodeMapPageModel::headWidth() const {
    // When the page size yields no head column, the head takes the full page width.
    return nevo::electrodeMapPageHeadColumnWidth(pageWidth_, pageHeight_).value_or(pageWidth_);
}

QString WorkspaceElectrodeMapPageModel::montageTitle() const {
    return text(page_.map.montageTitle);
}

QString WorkspaceElectrodeMapPageModel::montageSummary() const {
    return text(page_.map.montageSummary);
}

QString WorkspaceElectrodeMapPageModel::montageLink() const {
    // Editing a placed layout goes before the montage link when both are possible. Empty text
    // means there is no link to show.
    if (page_.map.isFromLayout && canPlace_) return QStringLiteral("Edit");
    if (viewerActions_) return QStringLiteral("Montage");
    return {};
}

// ---- selection and fills ----

std::set<std::string> WorkspaceElectrodeMapPageModel::highlighted() const {
    // Linked, the viewer's selection is highlighted as it is; unlinked, the rows belonging to the
    // focused item are, and none without a focus.
    if (linked_) return selectedRows();
    if (!pick_.focus) return {};
    const auto ids = nevo::electrodeMapFocusRowIDs(page_.map, *pick_.focus);
    return {ids.begin(), ids.end()};
}

std::set<std::string> WorkspaceElectrodeMapPageModel::filled() const {
    std::set<std::string> out;
    if (linked_) {
        const auto chosen = selectedRows();
        for (const auto& e : page_.map.electrodes)
            if (nevo::isElectrodeFilled(e, chosen)) out.insert(e.id);
        // The tapped electrode is filled in addition to those the selection fills by itself, but
        // only while all its rows are still selected, so deselecting one in the viewer takes this
        // fill away. An electrode without rows is ruled out before that test. The lookup also
        // copes with a tapped id that the current map no longer holds.
        if (pick_.tappedElectrodeID) {
            const auto it = std::find_if(page_.map.electrodes.begin(), page_.map.electrodes.end(),
                                         [&](const auto& e) { return e.id == *pick_.tappedElectrodeID; });
            if (it != page_.map.electrodes.end() && !it->rowIDs.empty() &&
                nevo::allRowsSelected(it->rowIDs, chosen))
                out.insert(it->id);
        }
    } else if (pick_.focus && pick_.focus->kind == nevo::ElectrodeMapFocus::Kind::electrode) {
        // Unlinked, a fill needs an electrode as the focus; any other kind of focus is only
        // highlighted.
        out.insert(pick_.focus->id);
    }
    return out;
}

nevo::ElectrodeColourChoice WorkspaceElectrodeMapPageModel::effectiveChoice() const {
    // The stored choice may need a window that is not there, so drawing, key and menu use this
    // resolved choice while settings_ keeps what the user picked.
    return nevo::effectiveColourChoice(settings_.colour, hasWindow());
}

// ---- the figure ----

QVariantMap WorkspaceElectrodeMapPageModel::colourKey() const {
    const Choice choice = effectiveChoice();
    const auto measured = colourResult();
    // An empty map means no key: either the colour in effect is not a measure or its result has
    // not arrived. A result without a range still gives a key, with a note in place of the lower
    // and upper ends.
    if (!nevo::isElectrodeColourMeasure(choice) || !measured) return {};
    const auto& result = *measured;
    QVariantMap key{{"unit", text(result.unit)}, {"caption", text(result.caption)}};
    if (result.range) {
        key["lower"] = text(nevo::scalpScaleText(result.range->lower));
        key["upper"] = text(nevo::scalpScaleText(result.range->upper) + " " + result.unit);
    } else {
        key["note"] = text(std::string(nevo::kElectrodeColourNoValueText));
    }
    return key;
}

QVariantList WorkspaceElectrodeMapPageModel::keyGradient() const {
    QVariantList stops;
    for (const auto& stop : nevo::scalpMapColourStops(nevo::ScalpMapColourScale::power))
        stops.push_back(
            QVariantMap{{"position", stop.position}, {"colour", electrodeMapColour(stop.colour)}});
    return stops;
}

bool WorkspaceElectrodeMapPageModel::isMeasuring() const {
    return colouring_ && colouring_->isMeasuring();
}

// ---- taps and the pointer ----

void WorkspaceElectrodeMapPageModel::tap(const nevo::ElectrodeMapFocus& focus) {
    if (sample_) return;
    std::set<std::string> chosen = selectedRows();
    // The call gets the current selection in chosen, which is then written back to the viewer, and
    // returns the row ids to bring into view. Unlinked, chosen is not written anywhere and pick_
    // carries the tap.
    const auto added = nevo::tapElectrodeMapItem(pick_, linked_, chosen, page_.map, focus);
    if (linked_ && viewer()) {
        QStringList ids;
        for (const auto& id : chosen) ids.push_back(text(id));
        viewer()->setSelectedTraceIds(ids);
        if (!added.empty()) scrollViewerTo(added);
    }
    emit tapped();
    // Needed because pick_ feeds the highlights, fills and list selection, and when unlinked no
    // viewer change would prompt a redraw.
    relayout();
}

// Call this only with a viewer present, as tap() does; the pointer is used unchecked.
void WorkspaceElectrodeMapPageModel::scrollViewerTo(const std::vector<std::string>& added) {
    ViewerModel* v = viewer();
    const auto rows = v->rows();
    std::vector<std::string> displayed;
    for (const auto& r : rows) displayed.push_back(r.traceId);
    // The displayed ids go in the viewer's own row order. The request may be empty, which leaves
    // the scroll position alone; otherwise its rowID must be one of these ids, because the row
    // found below is used directly.
    const auto request =
        nevo::viewerRowScrollRequest(displayed, {added.begin(), added.end()}, pick_.hapticTick);
    if (!request) return;
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.traceId == request->rowID; });
    const double offset = v->scrollOffset();
    const double visible = v->traceAreaSize().height();
    // Scrolls by the least amount. With offset 100 and 300 visible, a row at 60 moves the offset
    // to 60, and a row at 380 of height 40 ends at 420, past 400, so the offset becomes 120. A row
    // fully in view changes nothing.
    if (row->top < offset)
        v->setScrollOffset(row->top);
    else if (row->top + row->height > offset + visible)
        v->setScrollOffset(row->top + row->height - visible);
}

void WorkspaceElectrodeMapPageModel::tapListRow(const QString& list, int index) {
    // The rows are derived again from the map, not read from the list models, so the index must
    // come from the list of the same name. An unknown name leaves rows empty, and the range check
    // below then rejects every index.
    std::vector<nevo::ElectrodeMapListRow> rows;
    if (list == QLatin1String("shaft"))
        rows = nevo::electrodeMapShaftRows(page_.map);
    else if (list == QLatin1String("pair"))
        rows = nevo::electrodeMapPairNotDrawnRows(page_.map);
    else if (list == QLatin1String("other"))
        rows = nevo::electrodeMapOtherChannelRows(page_.map.otherChannels);
    else if (list == QLatin1String("placeOther"))
        rows = nevo::electrodeMapOtherChannelRows(placeOtherChannels());
    if (index < 0 || index >= static_cast<int>(rows.size())) return;
    tap(rows[static_cast<std::size_t>(index)].focus);
}

// ---- the control panel ----

QVariantMap WorkspaceElectrodeMapPageModel::selection() const {
    // Linked, the text describes the viewer's selected rows and the tapped electrode; unlinked,
    // the focus. An empty map means nothing is selected, and controlRows() relies on that to hide
    // the row.
    const auto description = linked_ ? nevo::electrodeMapSelectionDescription(
                                           page_.map, rows_, selectedRows(), pick_.tappedElectrodeID)
                             : pick_.focus
                                 ? nevo::electrodeMapFocusDescription(page_.map, *pick_.focus, rows_)
                                 : std::nullopt;
    if (!description) return {};
    return {{"title", text(description->title)}, {"subtitle", text(description->subtitle)}};
}

QVariantMap WorkspaceElectrodeMapPageModel::badChannels() const {
    const nevo::Recording* r = recordingShown();
    if (!r) return {{"shown", false}};
    const auto summary = nevo::electrodeMapBadChannelSummary(*r, currentReview());
    // No summary hides the whole row. With one, an empty list gives an empty text, which also
    // keeps countText() from being called without labels.
    if (!summary) return {{"shown", false}};
    return {{"shown", true},
            {"badText", summary->bad.empty() ? QString() : text(countText(summary->bad, "bad"))},
            {"suggestedText",
             summary->suggested.empty() ? QString() : text(countText(summary->suggested, "suggested"))},
            {"value", text(summary->accessibilityValue)},
            {"enabled", viewerActions_}};
}

QString WorkspaceElectrodeMapPageModel::colourChoice() const {
    // Reports the choice in effect, which can differ from the stored one when there is no window.
    return text(std::string(toRaw(effectiveChoice())));
}

QString WorkspaceElectrodeMapPageModel::colourShortTitle() const {
    return text(nevo::electrodeColourShortTitle(effectiveChoice(), settings_.colour.relativePower));
}

QString WorkspaceElectrodeMapPageModel::colourCaption() const {
    return text(nevo::electrodeMapColourCaption(effectiveChoice(), settings_.colour.relativePower));
}

// Flattens the colour groups into one list whose entries carry a kind. Two groups, the first with
// two choices and the toggle, the second with one choice, give header, choice, choice, toggle,
// separator, header, choice. The separator goes before every group but the first.
QVariantList WorkspaceElectrodeMapPageModel::makeColourMenu() const {
    QVariantList entries;
    const auto review = currentReview();
    const Choice inEffect = effectiveChoice();
    bool first = true;
    // The groups offered depend on whether there is a window and whether the bad channel review
    // holds a scan.
    for (const auto& g : nevo::electrodeMapColourMenu(hasWindow(), review && review->scan)) {
        if (!first) entries.push_back(QVariantMap{{"kind", "separator"}});
        first = false;
        entries.push_back(QVariantMap{{"kind", "header"}, {"title", text(g.title)}});
        for (const Choice c : g.choices)
            entries.push_back(QVariantMap{{"kind", "choice"},
                                          {"raw", text(std::string(toRaw(c)))},
                                          {"title", text(nevo::electrodeColourTitle(c))},
                                          {"checked", c == inEffect}});
        if (g.hasRelativeToggle)
            entries.push_back(QVariantMap{{"kind", "toggle"},
                                          {"title", QStringLiteral("Relative Power")},
                                          {"checked", settings_.colour.relativePower}});
    }
    return entries;
}

// Call this after changing settings_, passing the copy taken before the change. relayout() shows
// the new settings at once with the result at hand; refreshColour() then asks for one that fits
// them.
void WorkspaceElectrodeMapPageModel::saveSettings(const nevo::ElectrodeMapPageSettings& before) {
    if (nevo::Settings* s = app().settings()) settings_.saveChanges(*s, before);
    relayout();
    refreshColour();
}

void WorkspaceElectrodeMapPageModel::chooseColour(const QString& raw) {
    if (sample_) return;
    // Text that names no known choice is ignored, leaving the settings and the store as they were.
    const auto choice = nevo::enums::parse<Choice>(raw.toStdString());
    if (!choice) return;
    const auto before = settings_;
    nevo::setColourChoice(settings_.colour, *choice);
    saveSettings(before);
}

void WorkspaceElectrodeMapPageModel::setRelativePower(bool on) {
    if (sample_) return;
    // Setting the same value again stops here, so it neither writes to the store nor asks for a
    // measurement.
    if (on == settings_.colour.relativePower) return;
    const auto before = settings_;
    settings_.colour.relativePower = on;
    saveSettings(before);
}

void WorkspaceElectrodeMapPageModel::setFillsScalp(bool on) {
    if (sample_) return;
    if (on == settings_.colour.fillsScalp) return;
    const auto before = settings_;
    settings_.colour.fillsScalp = on;
    saveSettings(before);
}

QVariantMap WorkspaceElectrodeMapPageModel::controlRows() const {
    const nevo::Recording* r = recordingShown();
    const bool hasBad = r && nevo::electrodeMapBadChannelSummary(*r, currentReview()).has_value();
    // Row visibility is decided from the same selection, summary and effective choice that the
    // rows display, so a row is not shown without its content.
    const auto rows =
        nevo::electrodeMapControlRows(!selection().isEmpty(), hasBad, effectiveChoice(), canPlace_);
    return {{"selection", rows.selection},
            {"badChannels", rows.badChannels},
            {"colourSeparator", rows.colourSeparator},
            {"scalp", rows.scalp},
            {"scalpSeparator", rows.scalpSeparator},
            {"placement", rows.placement}};
}

QString WorkspaceElectrodeMapPageModel::placementValue() const {
    const nevo::Recording* r = recordingShown();
    return r ? text(nevo::electrodeMapPlacementValueText(page_.map, *r)) : QString();
}

bool WorkspaceElectrodeMapPageModel::showsNamesPicker() const {
    // Depends on the figure's width as well as the map, so it can change on a resize alone. Maps
    // made from a layout never offer the choice.
    return nevo::electrodeMapDrawsDots(page_.map, figure_->figureWidth()) && !page_.map.isFromLayout;
}

QString WorkspaceElectrodeMapPageModel::names() const {
    return text(std::string(toRaw(settings_.names())));
}

void WorkspaceElectrodeMapPageModel::setNames(const QString& raw) {
    const auto names = nevo::enums::parse<nevo::ElectrodeMapNames>(raw.toStdString());
    if (sample_ || !names || *names == settings_.names()) return;
    const auto before = settings_;
    settings_.setNames(*names);
    // Saves directly instead of through saveSettings(), because names are not part of the colour
    // key and no new measurement is needed.
    if (nevo::Settings* s = app().settings()) settings_.saveChanges(*s, before);
    relayout();
}

// ---- the lists ----

std::vector<ElectrodeMapPageListRow> WorkspaceElectrodeMapPageModel::listRows(
    const std::vector<nevo::ElectrodeMapListRow>& rows) const {
    std::vector<ElectrodeMapPageListRow> list;
    const auto chosen = selectedRows();
    int index = 0;
    for (const auto& row : rows) {
        // Selection is worked out per row from the viewer's rows when linked and from pick_
        // otherwise, so it is only current after a relayout.
        const bool on = nevo::isListedItemSelected(pick_, linked_, chosen, row.rowIDs, row.focus);
        list.push_back({index++, text(row.title), text(row.subtitle), text(row.identifier),
                        text(row.accessibilityValueText(on)), on, row.hasSeparator, row.contacts});
    }
    return list;
}

QString WorkspaceElectrodeMapPageModel::shaftsTrailing() const {
    const auto& shafts = page_.map.shafts;
    std::size_t contacts = 0;
    // Two shafts with 8 and 10 contact numbers read "2 shafts, 18 contacts"; a single one is
    // written without the plural s. No shafts at all read "0 shafts, 0 contacts".
    for (const auto& s : shafts) contacts += s.contactNumbers.size();
    const std::string a = shafts.size() == 1 ? "1 shaft" : std::to_string(shafts.size()) + " shafts";
    const std::string b = contacts == 1 ? "1 contact" : std::to_string(contacts) + " contacts";
    return text(a + ", " + b);
}

QString WorkspaceElectrodeMapPageModel::pairsTrailing() const {
    // Uses the copy with the pending preset, so the text agrees with the map, which is built from
    // the same copy.
    const auto r = shownRecording();
    const auto trailing = nevo::electrodeMapPairsNotDrawnTrailing(r ? r->montagePreset : std::nullopt);
    return trailing ? text(*trailing) : QString();
}

std::vector<nevo::ElectrodeMap::ListedChannel> WorkspaceElectrodeMapPageModel::placeOtherChannels() const {
    std::vector<nevo::ElectrodeMap::ListedChannel> out;
    // Keeps, in map order, just those other channels whose label the guess lists as not on the
    // head.
    const auto& notOnHead = page_.guess.notOnHead;
    for (const auto& c : page_.map.otherChannels)
        if (std::find(notOnHead.begin(), notOnHead.end(), c.label) != notOnHead.end()) out.push_back(c);
    return out;
}

// ---- the place section ----

QString WorkspaceElectrodeMapPageModel::guessTitle() const {
    return text(page_.guess.title);
}

QString WorkspaceElectrodeMapPageModel::guessReason() const {
    return text(page_.guess.reason);
}

QVariantList WorkspaceElectrodeMapPageModel::placementChoices() const {
    QVariantList list;
    int index = 0;
    for (const auto& c : nevo::electrodeMapPlacementChoices(page_.guess))
        list.push_back(QVariantMap{
            {"label", text(c.label)}, {"identifier", text(c.identifier)}, {"prominent", index++ == 0}});
    return list;
}

QStringList WorkspaceElectrodeMapPageModel::chips() const {
    return nevo::qt::textList(nevo::electrodeMapChips(page_.unplacedLabels, showsAllChannels_).shown);
}

QString WorkspaceElectrodeMapPageModel::moreChipsText() const {
    const auto more = nevo::electrodeMapChips(page_.unplacedLabels, showsAllChannels_).moreText;
    return more ? text(*more) : QString();
}

void WorkspaceElectrodeMapPageModel::showAllChannels() {
    // Once everything is shown, a further call returns without a signal.
    if (sample_ || showsAllChannels_) return;
    showsAllChannels_ = true;
    notices_.emitChanged();
}

QString WorkspaceElectrodeMapPageModel::placement() const {
    return placementText(placement_);
}

void WorkspaceElectrodeMapPageModel::setPlacement(const QString& start) {
    std::optional<nevo::ElectrodeMapPlacementStart> next;
    if (start == QLatin1String("importFile"))
        next = nevo::ElectrodeMapPlacementStart::importFile;
    else if (start == QLatin1String("chooseLayout"))
        next = nevo::ElectrodeMapPlacementStart::chooseLayout;
    // Any text other than the two known ones, including an empty one, clears the placement.
    // Nothing is signalled when it stays the same.
    if (sample_ || next == placement_) return;
    placement_ = next;
    notices_.emitChanged();
}

void WorkspaceElectrodeMapPageModel::choosePlacement(int index) {
    const auto choices = nevo::electrodeMapPlacementChoices(page_.guess);
    // The guess may have changed since the index was taken from the list, so it is checked against
    // the choices as they are now.
    if (sample_ || index < 0 || index >= static_cast<int>(choices.size()) || !canPlace_) return;
    const auto& choice = choices[static_cast<std::size_t>(index)];
    // A choice either opens a placement start or names a cap to apply directly; the start is
    // looked at first, and a choice with neither does nothing.
    if (choice.start) {
        setPlacement(placementText(choice.start));
        return;
    }
    if (!choice.cap) return;
    // Works on the current recording, not on shownRecording(), so a preset still pending in the
    // montage panel is not stored along with the layout.
    const nevo::Recording* r = current();
    const auto outcome =
        nevo::placeSuggestedLayout(r ? std::optional<nevo::Recording>(*r) : std::nullopt, *choice.cap,
                                   nevo::mainElectrodeBundle(), nevo::Timestamp::now());
    if (const auto* placed = std::get_if<nevo::Recording>(&outcome)) {
        // A refused save is the application's to report (its error alert).
        update(*placed);
        return;
    }
    // When the cap could not be applied, the outcome holds the placement start to open in its
    // place.
    setPlacement(placementText(std::get<nevo::ElectrodeMapPlacementStart>(outcome)));
}

void WorkspaceElectrodeMapPageModel::reviewBadChannels() {
    if (!viewerActions_ || !viewer()) return;
    viewer()->openRequestedPage({{QStringLiteral("kind"), QStringLiteral("preprocess")}});
}

void WorkspaceElectrodeMapPageModel::openMontage() {
    if (!viewerActions_ || !viewer()) return;
    viewer()->setModalFlag(QStringLiteral("showMontage"), true);
}

// ---- the colouring ----

void WorkspaceElectrodeMapPageModel::refreshColour() {
    const auto recording = shownRecording();
    if (!recording || sample_) return;
    // The colouring is made on first use. Without an executor this returns and the next refresh
    // tries again.
    if (!colouring_) {
        auto executor = colouringExecutor_ ? colouringExecutor_ : app().executor();
        if (!executor) return;
        nevo::ElectrodeMapColouringEngines engines;
        // The engines are completed in a local copy, so colouringEngines_ keeps only what was
        // handed in and the defaults are chosen afresh for each new colouring.
        if (colouringEngines_) engines = *colouringEngines_;
        if (!engines.wait) engines.wait = pauseFor;
        if (!engines.loadOwnChannels) {
            ownChannels_ = std::make_shared<OwnChannelSource>();
            // The loader holds the source by shared pointer, not the page, so a load still running
            // when the page goes away has valid memory to work with.
            engines.loadOwnChannels = [source = ownChannels_](double start, double duration,
                                                              const nevo::CancellationToken& cancel) {
                return source->load(start, duration, cancel);
            };
        }
        // The callback may arrive after the page has been destroyed; the guarded pointer is null
        // by then and the call ends.
        QPointer<WorkspaceElectrodeMapPageModel> self(this);
        colouring_ = nevo::ElectrodeMapColouring::make(std::move(executor), std::move(engines), [self] {
            if (!self) return;
            const auto& picture = self->colouring_->scalpPicture();
            // Cleared first, so a missing or invalid picture removes the previous one instead of
            // leaving it on the map.
            self->scalpImage_ = QImage();
            if (picture && picture->image && picture->image->valid()) {
                const auto& image = *picture->image;
                // QImage only wraps the given bytes, so copy() is needed to keep the image valid
                // once the colouring replaces its picture. No line length is passed: at four bytes
                // a pixel each line is already 32-bit aligned, for example 400 bytes for a width
                // of 100.
                self->scalpImage_ =
                    QImage(image.bytes.data(), static_cast<int>(image.width), static_cast<int>(image.height),
                           QImage::Format_RGBA8888_Premultiplied)
                        .copy();
            }
            // This must stay relayout(): rebuild() would call refreshColour() again from inside
            // its own callback.
            self->relayout();
        });
    }
    const auto traces = windowTraces();
    // An unlinked page has no window, so start and duration stay zero, in line with the empty
    // traces.
    double start = 0, duration = 0;
    if (viewer() && linked_) {
        start = viewer()->paging()->windowStart();
        duration = viewer()->paging()->windowDuration();
    }
    // The key gathers what the colouring depends on: colour settings, traces, window, bad
    // electrodes, projection and layout. Anything new that affects the result belongs here as well
    // as in the request below.
    auto key = nevo::ElectrodeMapColourKey::make(settings_.colour, traces, start, duration, marks_.bad);
    key.projected = page_.map.isProjected;
    key.layout = recording->electrodeLayout;
    // A window of derived rows only (bipolar pairs, average reference) is measured on the
    // recording's own channels; the header is the one the application keeps.
    if (ownChannels_) {
        // True when every trace carries a derivedChannelID; a single raw trace makes it false. It
        // is also true for an empty list, which is why the condition below tests for traces
        // separately.
        const bool derivedOnly = std::none_of(traces.begin(), traces.end(),
                                              [](const nevo::SignalTrace& t) { return !t.derivedChannelID; });
        std::optional<OwnChannelSource::Inputs> inputs;
        if (derivedOnly && !traces.empty() && nevo::isWindowMeasure(key.choice) && viewer()) {
            // Fetching the header or the file can throw. The refresh has to go on regardless, so
            // the error ends here with no inputs.
            try {
                inputs = OwnChannelSource::Inputs{
                    *recording, std::make_shared<const nevo::EDFHeader>(app().header(*recording)),
                    app().recordingFile(*recording), viewer()->showsCleanedRun()};
            } catch (const std::exception&) {
                inputs.reset();  // then the derived rows are measured as they are
            }
        }
        // Set on every refresh, also with nothing, so that inputs from an earlier recording or
        // window are not read again. It has to come before refresh(), which may start the load.
        ownChannels_->set(std::move(inputs));
    }
    // The lambda captures locals by reference, so it may only run during this call and must not be
    // stored.
    colouring_->refresh(key, [&] {
        nevo::ElectrodeMapColourRequest request;
        request.key = key;
        request.windowTraces = traces;
        request.windowStart = start;
        request.windowDuration = duration;
        if (recording->badChannelReview) request.scan = recording->badChannelReview->scan;
        request.isProjected = page_.map.isProjected;
        // Marks hold electrode ids while the request wants channel labels, so each bad electrode
        // adds all of its labels; the set drops any that repeat.
        for (const auto& e : page_.map.electrodes)
            if (marks_.bad.count(e.id))
                request.badChannelLabels.insert(e.channelLabels.begin(), e.channelLabels.end());
        request.layout = recording->electrodeLayout;
        return request;
    });
}

// ---- painting ----

#include "moc_WorkspaceElectrodeMapPageModel.cpp"
