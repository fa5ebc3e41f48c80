/*
 * Turns the state of one viewer screen into texts, toolbar segments, menu entries and a command
 * table, and runs commands by name. Texts and entries are computed from the screen's models at
 * each call; the command table is kept together with the flags it was built from. Signals of those
 * models lead to screenChanged, which announces the texts and, when the flags differ, the table.
 * run() checks a name against the table, tries the plain commands of runOwn, then handles those
 * that need an argument, a sheet or a page. Sheets are opened by raising a flag on the screen,
 * pages by emitting a request.
 */
#include "viewer/ui/ViewerCommands.h"

#include <QKeySequence>
#include <algorithm>
#include <functional>

#include "base/Uuid.h"
#include "model/common/ModelTexts.h"
#include "viewer/ViewerCommandHandlers.h"
#include "viewer/ViewerDisplayMenus.h"
#include "viewer/ViewerMenuCommands.h"
#include "viewer/ViewerToolbarMenus.h"
#include "viewer/ViewerZoom.h"
#include "kit/ui/QtConversions.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerKeys.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"
#include "viewer/ui/ViewerToolsModel.h"
#include "kit/ui/ShortcutText.h"

namespace {

// Out of range values fall to the nearest end: -1 gives full like 0, and 5 gives tight like 2.
nevo::ViewerToolbarDensity densityOf(int density) {
    if (density <= 0) return nevo::ViewerToolbarDensity::full;
    if (density == 1) return nevo::ViewerToolbarDensity::medium;
    return nevo::ViewerToolbarDensity::tight;
}

const char* menuName(nevo::ViewerMenu menu) {
    switch (menu) {
        case nevo::ViewerMenu::viewer:
            return "Viewer";
        case nevo::ViewerMenu::file:
            return "File";
        case nevo::ViewerMenu::view:
            return "View";
    }
    // Reached only for a value that is none of the three cases above.
    return "";
}

// The four keys are present in every entry; one made without a value carries an invalid QVariant
// under its key.
QVariantMap entry(const QString& title, const QString& identifier, bool checked, const QVariant& value = {}) {
    return {{QStringLiteral("title"), title},
            {QStringLiteral("identifier"), identifier},
            {QStringLiteral("isChecked"), checked},
            {QStringLiteral("value"), value}};
}

}  // namespace

// The viewer must already have its paging, display and tools models, because their signals are
// connected here. It also becomes the QObject parent, which ties this object's life to the viewer
// that viewer_ refers to.
ViewerCommands::ViewerCommands(ViewerModel& viewer) : QObject(&viewer), viewer_(viewer) {
    // Every change of the screen can change a text or the command table.
    for (auto signal :
         {&ViewerModel::inputsChanged, &ViewerModel::recordingChanged, &ViewerModel::compareChanged,
          &ViewerModel::rowsChanged, &ViewerModel::scrollChanged, &ViewerModel::layoutChanged,
          &ViewerModel::loadChanged, &ViewerModel::modesChanged, &ViewerModel::overlaysChanged})
        connect(&viewer_, signal, this, &ViewerCommands::screenChanged);
    // The texts for the clock and window length, the paging segment and the zoom back state read
    // from the paging model, so its signals count as changes of the screen.
    for (auto signal : {&ViewerPagingModel::windowChanged, &ViewerPagingModel::pagingChanged,
                        &ViewerPagingModel::loadChanged})
        connect(viewer_.paging(), signal, this, &ViewerCommands::screenChanged);
    connect(viewer_.display(), &ViewerDisplayModel::displayChanged, this, &ViewerCommands::screenChanged);
    connect(viewer_.tools(), &ViewerToolsModel::hoverChanged, this, &ViewerCommands::screenChanged);
    connect(viewer_.tools(), &ViewerToolsModel::drawingChanged, this, &ViewerCommands::screenChanged);
}

void ViewerCommands::screenChanged() {
    // While a hold is on, any number of changes shrink to one remembered flag, and
    // releaseScreenChanges sends a single update for them.
    if (screenHolds_ > 0) {
        screenChangeHeld_ = true;
        return;
    }
    // The texts are announced at every change, as no earlier values are kept to compare with. The
    // command table does have such a comparison, in refreshMenuItems.
    notices_.emitChanged();
    refreshMenuItems();
}

// Raises the named flag of the viewer and never lowers it. The name must be one that setModalFlag
// knows.
void ViewerCommands::setModal(const char* name) {
    viewer_.setModalFlag(QString::fromLatin1(name), true);
}

bool ViewerCommands::hasWorkspaceActions() const {
    return viewer_.workspace() != nullptr;
}

void ViewerCommands::requestPage(const QString& kind, const QVariantMap& extra) {
    // The extra entries go in first, so the keys written below win: an extra "kind" or
    // "recordingId" would be replaced.
    QVariantMap request = extra;
    request[QStringLiteral("kind")] = kind;
    // The data source the page starts from, named as it is: the shown run, or raw.
    const QUuid runId = viewer_.cleanedRunId();
    const QString runName = viewer_.cleanedRunName();
    // Both conditions are needed: a run that is not shown, or one without an id, makes the page
    // start from the raw signal. A shown run with an id but no name sends its id with the label
    // "Cleaned"; otherwise the pair is "raw" and "Raw".
    const bool cleaned = viewer_.showsCleanedRun() && !runId.isNull();
    request[QStringLiteral("dataSource")] =
        cleaned ? nevo::qt::idText(nevo::qt::uuid(runId)) : QStringLiteral("raw");
    request[QStringLiteral("dataSourceLabel")] =
        cleaned ? (runName.isEmpty() ? QStringLiteral("Cleaned") : runName) : QStringLiteral("Raw");
    request[QStringLiteral("recordingId")] = viewer_.recordingId();
    emit pageRequested(request);
}

// ---- texts ----------------------------------------------------------------------------------

QString ViewerCommands::clockText() const {
    return nevo::qt::text(nevo::clockText(viewer_.paging()->windowStart()));
}

QString ViewerCommands::windowText() const {
    return nevo::qt::text(nevo::durationSummaryText(viewer_.paging()->windowDuration()));
}

QString ViewerCommands::amplitudeValue() const {
    // The display model keeps the scale as text. amplitudeScaleItems() converts it with the same
    // function, so this text and the checked entry start from the same scale.
    const auto scale = nevo::storedAmplitudeScale(viewer_.display()->amplitudeScale().toStdString());
    return nevo::qt::text(nevo::viewerAmplitudeValue(viewer_.display()->amplitudeAutoFit(),
                                                     viewer_.showsUncalibratedNotice(), scale));
}

QString ViewerCommands::gainDetail() const {
    return nevo::qt::text(nevo::viewerGainDetail(viewer_.display()->gain()));
}

QString ViewerCommands::rowsValue() const {
    return nevo::qt::text(nevo::viewerRowsValue(viewer_.rowsPerScreen()));
}

QString ViewerCommands::rowsText() const {
    return nevo::qt::text(nevo::viewerRowsText(viewer_.rowsPerScreen()));
}

QString ViewerCommands::polarityText() const {
    return nevo::qt::text(nevo::viewerPolarityText(viewer_.display()->polarity().toStdString()));
}

// A density of 0 or less asks for the full form, 1 for the medium one and 2 or more for the tight
// one, see densityOf.
QString ViewerCommands::polarityShortFor(int density) const {
    return nevo::qt::text(
        nevo::viewerPolarityShortText(viewer_.display()->polarity().toStdString(), densityOf(density)));
}

QString ViewerCommands::amplitudeModeExplanation() const {
    return nevo::qt::text(nevo::viewerAmplitudeModeExplanation(viewer_.display()->amplitudeAutoFit(),
                                                               viewer_.showsUncalibratedNotice()));
}

QString ViewerCommands::analyzeHelp() const {
    // The flag passed is true when at least one trace is selected.
    return nevo::qt::text(nevo::viewerAnalyzeHelp(!viewer_.screenState().selectedTraceIDs.empty()));
}

QString ViewerCommands::filterText() const {
    const QString label = viewer_.display()->filterLabel();
    // An empty label and the label "Raw" both mean that no filter is on.
    return label.isEmpty() || label == QStringLiteral("Raw") ? QStringLiteral("No filter") : label;
}

bool ViewerCommands::filterIsOn() const {
    // Compares with the wording filterText() returns, so the two literals have to be changed
    // together.
    return filterText() != QStringLiteral("No filter");
}

// run() asks this again before it starts compareWith, so the offer and the command follow one
// rule.
bool ViewerCommands::offersCompare() const {
    return nevo::viewerOffersCompare(viewer_.isWorkspaceTab(), hasWorkspaceActions(), viewer_.isComparePane(),
                                     viewer_.hasRowFilter());
}

bool ViewerCommands::isElectrodeMapShown() const {
    return viewer_.showElectrodeMap();
}

bool ViewerCommands::isDrawing() const {
    return viewer_.tools()->drawingOn();
}

QString ViewerCommands::montageName() const {
    const QString name = viewer_.montageName().trimmed();
    // A name made only of blanks counts as no name, because it is trimmed first.
    return name.isEmpty() ? QStringLiteral("As recorded") : name;
}

QString ViewerCommands::channelsValue() const {
    return QString::number(viewer_.channelsShown());
}

QString ViewerCommands::channelsDetailFor(int density) const {
    // The tightest layout leaves out the total. With 32 drawable channels, densities 0 and 1 give
    // "of 32" and density 2 gives an empty text.
    if (density >= 2) return {};
    return QStringLiteral("of ") + QString::number(viewer_.drawableChannelCount());
}

QString ViewerCommands::channelsAccessibleValue() const {
    return nevo::qt::text(
        nevo::viewerChannelsAccessibilityValue({viewer_.channelsShown(), viewer_.drawableChannelCount()}));
}

namespace {

// Builds one toolbar button. The command is a name for run(). The help text is written with
// portable key names, such as Meta+Ctrl+A, and goes through nativeHelpText before it is shown.
QVariantMap segment(std::string_view identifier, std::string_view symbol, std::string_view help,
                    std::string_view name, const QString& value, bool on, bool enabled, bool divider,
                    const char* command, double symbolSize = 15) {
    return {{QStringLiteral("identifier"), nevo::qt::text(identifier)},
            {QStringLiteral("systemImage"), nevo::qt::text(symbol)},
            {QStringLiteral("help"), nativeHelpText(help)},
            {QStringLiteral("accessibleName"), nevo::qt::text(name)},
            {QStringLiteral("accessibleValue"), value},
            {QStringLiteral("isOn"), on},
            {QStringLiteral("isEnabled"), enabled},
            {QStringLiteral("showsDivider"), divider},
            {QStringLiteral("command"), QString::fromLatin1(command)},
            {QStringLiteral("symbolSize"), symbolSize}};
}

}  // namespace

QVariantList ViewerCommands::pagingSegments() const {
    // Matched to the segments by position, so there must be a name for each segment and in the
    // same order; a segment more would read past the end of the array.
    static const char* commands[] = {"pageBackward", "toggleAutoPaging", "pageForward"};
    QVariantList list;
    const auto segments = nevo::viewerPagingSegments(viewer_.paging()->isAutoPaging());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto& s = segments[i];
        // The middle segment, the auto paging switch, gets a symbol of size 10; its neighbours
        // keep 15.
        list.append(segment(s.identifier, s.symbol, s.help, s.accessibilityLabel, {}, s.isOn, true,
                            s.showsDivider, commands[i], i == 1 ? 10 : 15));
    }
    return list;
}

QVariantList ViewerCommands::modeSegments() const {
    // Reads the five states from the screen and leaves the building to modeSegmentsFor.
    return modeSegmentsFor(viewer_.annotations()->isAnnotating(), isDrawing(), isElectrodeMapShown(),
                           viewer_.tools()->referenceRulerVisible(), viewer_.tools()->caliperVisible());
}

// The result depends on the arguments alone, not on the viewer. Annotations and drawing also spell
// out their state as an accessible value; the other three show it through isOn. The last segment
// has no divider.
QVariantList ViewerCommands::modeSegmentsFor(bool annotating, bool drawing, bool electrodeMapShown,
                                             bool rulerShown, bool caliperShown) {
    return {
        segment("ViewerAnnotationsButton", annotating ? "tag.fill" : "tag", "Annotation Mode (Meta+Ctrl+A)",
                "Annotations", annotating ? QStringLiteral("Adding annotations") : QStringLiteral("Off"),
                annotating, true, true, "toggleAnnotationMode"),
        segment("ViewerDrawButton", "pencil.tip", "Drawing Mode (Meta+Ctrl+D)", "Draw",
                drawing ? QStringLiteral("Drawing") : QStringLiteral("Off"), drawing, true, true,
                "toggleDrawingMode"),
        segment("ViewerElectrodeMapButton", "electrodeHead", "Electrode Map (Shift+Ctrl+E)", "Electrodes", {},
                electrodeMapShown, true, true, "toggleElectrodeMap", 16),
        segment("ViewerReferenceRulerButton", "ruler", "Reference Ruler (Shift+Ctrl+R)", "Reference ruler",
                {}, rulerShown, true, true, "toggleReferenceRuler"),
        segment("ViewerCaliperButton", "arrow.left.and.right", "Two-Point Caliper (Shift+Ctrl+K)",
                "Two-point caliper", {}, caliperShown, true, false, "toggleCaliper"),
    };
}

QVariantList ViewerCommands::zoomSegments() const {
    // Zooming in, out and back are single actions, so they are never on and are disabled when
    // there is nothing to do. The area button is a switch: it shows whether it is armed and stays
    // enabled so that it can be cancelled.
    return {
        segment("ViewerZoomOutRowsButton", "minus.magnifyingglass", "Zoom Out (Meta+Ctrl+-)", "Zoom out", {},
                false, viewer_.canZoomRowsOut(), true, "zoomRowsOut"),
        segment("ViewerZoomInRowsButton", "plus.magnifyingglass", "Zoom In (Meta+Ctrl+=)", "Zoom in", {},
                false, viewer_.canZoomRowsIn(), true, "zoomRowsIn"),
        segment("ViewerZoomAreaButton", "plus.viewfinder", "Zoom to Area (Alt+Ctrl+Z)", "Zoom to Area", {},
                viewer_.tools()->isZoomAreaArmed(), true, true, "toggleZoomArea"),
        segment("ViewerZoomBackButton", "arrow.uturn.backward", "Zoom Back (Shift+Ctrl+Backspace)",
                "Zoom Back", {}, false, viewer_.paging()->canZoomBack(), false, "zoomBack"),
    };
}

QVariantList ViewerCommands::recordingToolSegments() const {
    // Paired by position with the buttons below, as in pagingSegments(): a new or moved button
    // needs the same change here.
    static const char* commands[] = {"openPrepareSignal", "showExcludedWindows", "showMetadata"};
    QVariantList list;
    const auto buttons = nevo::viewerRecordingToolButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& b = buttons[i];
        list.append(segment(b.identifier, b.systemImage, b.help, b.accessibilityLabel, {}, false, true,
                            b.showsDivider, commands[i]));
    }
    return list;
}

// ---- menus ----------------------------------------------------------------------------------

QVariantList ViewerCommands::windowLengthItems() const {
    QVariantList list;
    for (const auto& item : nevo::viewerWindowLengthItems())
        list.append(entry(nevo::qt::text(item.title), nevo::qt::text(item.identifier), false, item.seconds));
    return list;
}

QVariantList ViewerCommands::amplitudeScaleItems() const {
    QVariantList list;
    const auto current = nevo::storedAmplitudeScale(viewer_.display()->amplitudeScale().toStdString());
    const auto entries = nevo::viewerAmplitudeScaleEntries(current);
    // The titles come from one list and the values from another, joined by index, so both must
    // keep the same order. The value is the raw scale name that setAmplitudeScale takes back.
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.append(entry(nevo::qt::text(entries[i].title), {}, entries[i].isChecked,
                          nevo::qt::text(nevo::toRaw(nevo::allWaveformAmplitudeScales[i]))));
    return list;
}

QVariantList ViewerCommands::amplitudeModeItems() const {
    QVariantList list;
    const bool autoFit = viewer_.display()->amplitudeAutoFit();
    // The value is a boolean worked out from the identifier: true for AmplitudeModeAutoFit, false
    // for any other. If that identifier is renamed, the comparison must follow, or no entry would
    // switch auto fit on.
    for (const auto& e : nevo::viewerAmplitudeModeEntries(autoFit))
        list.append(entry(nevo::qt::text(e.title), nevo::qt::text(e.identifier), e.isChecked,
                          e.identifier == "AmplitudeModeAutoFit"));
    return list;
}

QVariantList ViewerCommands::measurementItems() const {
    QVariantList list;
    const auto entries = nevo::viewerMeasurementEntries(viewer_.tools()->referenceRulerVisible(),
                                                        viewer_.tools()->caliperVisible());
    // The order is fixed: entry 0 is the ruler and entry 1 the caliper. No check mark is set here;
    // the visible states are passed to viewerMeasurementEntries instead. The value holds the
    // command name.
    list.append(entry(nevo::qt::text(entries[0].title), nevo::qt::text(entries[0].identifier), false,
                      QStringLiteral("toggleReferenceRuler")));
    list.append(entry(nevo::qt::text(entries[1].title), nevo::qt::text(entries[1].identifier), false,
                      QStringLiteral("toggleCaliper")));
    return list;
}

QVariantList ViewerCommands::gainItems() const {
    QVariantList list;
    const double gain = viewer_.display()->gain();
    for (const double choice : nevo::viewerGainChoices)
        list.append(entry(nevo::qt::text(nevo::viewerGainChoiceText(choice)), {},
                          nevo::viewerGainChoiceChecked(choice, gain), choice));
    return list;
}

QVariantList ViewerCommands::rowsItems() const {
    QVariantList list;
    const int current = viewer_.rowsPerScreen();
    // The current number is passed in to make the choices and then marked among them. The
    // identifier carries the number: 16 rows give ViewerRows16.
    for (const int rows : nevo::viewerRowsPerScreenChoices(current))
        list.append(entry(nevo::qt::text(nevo::viewerRowsText(rows)),
                          QStringLiteral("ViewerRows%1").arg(rows), rows == current, rows));
    return list;
}

QVariantList ViewerCommands::zoomItems() const {
    const bool armed = viewer_.tools()->isZoomAreaArmed();
    // These entries have a command and an enabled state of their own, which entry() has no keys
    // for, so they are put together here.
    auto item = [](const char* title, const char* command, const char* symbol, bool enabled) {
        return QVariantMap{{QStringLiteral("title"), QString::fromUtf8(title)},
                           {QStringLiteral("command"), QString::fromLatin1(command)},
                           {QStringLiteral("systemImage"), QString::fromLatin1(symbol)},
                           {QStringLiteral("isEnabled"), enabled}};
    };
    // The area entry runs the same toggle in both states; only its title changes with whether the
    // tool is armed.
    return {item("Zoom In", "zoomRowsIn", "plus.magnifyingglass", viewer_.canZoomRowsIn()),
            item("Zoom Out", "zoomRowsOut", "minus.magnifyingglass", viewer_.canZoomRowsOut()),
            item(armed ? "Cancel Zoom to Area" : "Zoom to Area", "toggleZoomArea", "plus.viewfinder", true),
            item("Zoom Back", "zoomBack", "arrow.uturn.backward", viewer_.paging()->canZoomBack())};
}

QVariantList ViewerCommands::pagingSpeedItems() const {
    QVariantList list;
    const double current = viewer_.display()->autoPageSeconds();
    for (const auto& speed : nevo::viewerPagingSpeeds())
        list.append(entry(nevo::qt::text(speed.title), {}, speed.seconds == current, speed.seconds));
    return list;
}

QVariantList ViewerCommands::analyzeItems() const {
    QVariantList list;
    for (const auto& e : nevo::viewerAnalyzeEntries()) {
        // The value is the raw name of the analysis kind, the form that run() parses for
        // openAnalysisModule.
        QVariantMap map = entry(nevo::qt::text(e.title), nevo::qt::text(e.identifier), false,
                                nevo::qt::text(toRaw(e.module)));
        map[QStringLiteral("systemImage")] = nevo::qt::text(e.systemImage);
        map[QStringLiteral("hint")] = nevo::qt::text(e.accessibilityHint);
        list.append(map);
    }
    return list;
}

QVariantList ViewerCommands::moreItems() const {
    nevo::ViewerMoreMenuState state;
    state.polarityRawValue = viewer_.display()->polarity().toStdString();
    state.isDrawing = isDrawing();
    state.showElectrodeMap = viewer_.showElectrodeMap();
    state.isReferenceRulerVisible = viewer_.tools()->referenceRulerVisible();
    state.isCaliperVisible = viewer_.tools()->caliperVisible();
    state.offersCompare = offersCompare();
    // True only for a workspace tab that also has a window, which is stricter than
    // hasWorkspaceActions() alone; flags() passes the two conditions on separately.
    state.hasWorkspaceActions = viewer_.isWorkspaceTab() && hasWorkspaceActions();
    // Indexed by the numeric value of the entry's action, so the order must be that of the action
    // enum: value 0 gives togglePolarity, 12 openPrepareSignal and 16 compare. A new action needs
    // its name at the same position. run() has no branch for rowsAndZoom, pagingSpeed, compare and
    // showShortcuts and answers false to them.
    static const char* commands[] = {
        "togglePolarity",    "showChannels",        "showMontage",          "showFilters",
        "rowsAndZoom",       "pagingSpeed",         "showAnnotations",      "newAnnotation",
        "toggleDrawingMode", "toggleElectrodeMap",  "toggleReferenceRuler", "toggleCaliper",
        "openPrepareSignal", "showExcludedWindows", "showSaveWindow",       "showMetadata",
        "compare",           "printCurrentView",    "showShortcuts",
    };
    QVariantList list;
    for (const auto& e : nevo::viewerMoreMenuEntries(state)) {
        QVariantMap map = entry(nevo::qt::text(e.title), {}, false, {});
        // An action and its command are tied by the enum value and not by the entry's place in the
        // list, so the entries may come in another order or be fewer than the names.
        map[QStringLiteral("command")] = QString::fromLatin1(commands[static_cast<int>(e.action)]);
        map[QStringLiteral("section")] = e.section;
        map[QStringLiteral("systemImage")] = nevo::qt::text(e.systemImage);
        list.append(map);
    }
    return list;
}

// Collects all that the command table depends on in one snapshot, which also serves as the key of
// the cached table. A new input has to be added here, and a signal connected in the constructor
// must report its changes; otherwise the interface would keep showing the old table.
std::optional<nevo::ViewerCommandFlags> ViewerCommands::flags() const {
    nevo::ViewerCommandContext c;
    c.modal = viewer_.modalState();
    c.isWorkspaceTab = viewer_.isWorkspaceTab();
    c.hasWorkspaceActions = hasWorkspaceActions();
    c.hasComparePane = viewer_.compareLink() != nullptr;
    c.isActiveComparePane = viewer_.isActiveComparePane();
    c.hasRowFilter = viewer_.hasRowFilter();
    c.showsCleanedRun = viewer_.showsCleanedRun();
    c.isReferenceRulerVisible = viewer_.tools()->referenceRulerVisible();
    c.isCaliperVisible = viewer_.tools()->caliperVisible();
    c.isElectrodeMapVisible = viewer_.showElectrodeMap();
    c.areControlsVisible = viewer_.controlsVisible();
    c.isAutoPaging = viewer_.paging()->isAutoPaging();
    c.hasSelectedRows = !viewer_.screenState().selectedTraceIDs.empty();
    c.rowZoomInAvailable = viewer_.canZoomRowsIn();
    c.rowZoomOutAvailable = viewer_.canZoomRowsOut();
    c.hasZoomHistory = viewer_.paging()->canZoomBack();
    c.isZoomAreaArmed = viewer_.tools()->isZoomAreaArmed();
    c.isAnnotating = viewer_.annotations()->isAnnotating();
    c.isDrawing = viewer_.tools()->drawingOn();
    return nevo::viewerCommandFlags(c);
}

void ViewerCommands::releaseScreenChanges() {
    // Ends one hold. With two holds, the first release takes the count from 2 to 1 and returns;
    // the second takes it to 0 and sends the update, provided a change came in meanwhile.
    if (--screenHolds_ > 0 || !screenChangeHeld_) return;
    // Cleared before the update, so that a change held anew while listeners react is not wiped
    // out.
    screenChangeHeld_ = false;
    screenChanged();
}

void ViewerCommands::refreshMenuItems() {
    // Keeps the table quiet through changes that do not touch it: a hover over the traces alters
    // no input of flags(), so nothing is emitted once a table is cached.
    if (menuFlags_ && *menuFlags_ == flags()) return;
    // Emptied before the signal, because a listener may call menuItems() at once and fill the
    // cache again; doing it afterwards would throw that new table away. Until someone reads the
    // table, each further change is announced.
    menuFlags_.reset();
    emit menuItemsChanged();
}

QVariantList ViewerCommands::menuItems() const {
    const std::optional<nevo::ViewerCommandFlags> current = flags();
    // Compared with fresh flags at every read, so a caller never gets an outdated table even if no
    // signal came in between.
    if (menuFlags_ && *menuFlags_ == current) return menuItems_;
    QVariantList list;
    for (const auto& item : nevo::viewerMenuItems(current)) {
        const QString portable = nevo::qt::text(item.shortcut);
        // The argument is stored as a qlonglong, which is how run() reads it back for
        // openAnalysis. The shortcut goes out twice: in its portable form and in the one
        // nativeShortcutText makes of it.
        list.append(QVariantMap{
            {QStringLiteral("title"), nevo::qt::text(item.title)},
            {QStringLiteral("command"), QString::fromLatin1(nevo::viewerMenuCommandName(item.command))},
            {QStringLiteral("argument"), static_cast<qlonglong>(item.argument)},
            {QStringLiteral("shortcut"), portable},
            {QStringLiteral("nativeShortcut"), nativeShortcutText(portable)},
            {QStringLiteral("isPlainKey"), item.isPlainKey},
            {QStringLiteral("isEnabled"), item.isEnabled},
            {QStringLiteral("menu"), QString::fromLatin1(menuName(item.menu))},
            {QStringLiteral("group"), item.group},
        });
    }
    // Flags and list are stored together, since the flags vouch for the list at the next read.
    menuFlags_ = current;
    menuItems_ = list;
    return list;
}

RecordListModel* ViewerCommands::compareItems() const {
    return viewer_.compareCandidatesModel();
}

int ViewerCommands::layoutIndex(const QVariantList& widths, double available) const {
    std::vector<double> values;
    // An entry that does not convert to a number counts as width 0.
    for (const QVariant& w : widths) values.push_back(w.toDouble());
    return static_cast<int>(nevo::viewerToolbarLayoutIndex(values, available));
}

// ---- running commands -----------------------------------------------------------------------

void ViewerCommands::jumpTo(double seconds) {
    viewer_.paging()->jumpTo(seconds);
}

// Runs the commands that need no argument and no sheet check. An empty result means that the name
// is not in this table, which run() must tell apart from false, the answer of a known command that
// did not take effect.
std::optional<bool> ViewerCommands::runOwn(const std::string& name) {
    ViewerPagingModel& paging = *viewer_.paging();
    ViewerDisplayModel& display = *viewer_.display();
    ViewerToolsModel& tools = *viewer_.tools();
    using Run = std::function<bool()>;
    // Wraps a call without a useful result so that it reports true. The two amplitude commands are
    // left unwrapped because they return the display model's own answer.
    const auto done = [](auto f) {
        // Takes the callable by value, since the parameter is gone once `done` returns. The
        // references inside the callables stay valid because the table is used only within this
        // call.
        return Run([f] {
            f();
            return true;
        });
    };
    const std::pair<const char*, Run> own[] = {
        {"pageBackward", done([&] { paging.pageBackward(); })},
        {"pageForward", done([&] { paging.pageForward(); })},
        {"stepBackward", done([&] { paging.stepBackward(); })},
        {"stepForward", done([&] { paging.stepForward(); })},
        {"jumpToStart", done([&] { paging.jumpToStart(); })},
        {"jumpToEnd", done([&] { paging.jumpToEnd(); })},
        {"zoomIn", done([&] { paging.zoomIn(); })},
        {"zoomOut", done([&] { paging.zoomOut(); })},
        {"resetZoom", done([&] { paging.resetZoom(); })},
        {"zoomBack", done([&] { paging.zoomBack(); })},
        {"zoomRowsIn", done([&] { viewer_.zoomRowsIn(); })},
        {"zoomRowsOut", done([&] { viewer_.zoomRowsOut(); })},
        {"resetRowZoom", done([&] { viewer_.resetRowZoom(); })},
        {"increaseAmplitude", [&] { return display.increaseAmplitude(); }},
        {"decreaseAmplitude", [&] { return display.decreaseAmplitude(); }},
        {"togglePolarity", done([&] { display.togglePolarity(); })},
        {"toggleReferenceRuler", done([&] { tools.toggleReferenceRuler(); })},
        {"toggleCaliper", done([&] { tools.toggleCaliper(); })},
        {"toggleControls", done([&] { viewer_.toggleControls(); })},
        {"toggleZoomArea", done([&] { tools.toggleZoomArea(); })},
        {"toggleAutoPaging",
         [&] {
             paging.toggleAutoPaging();
             return true;
         }},
        {"selectAllRows", done([&] { viewer_.selectAllRows(); })},
        {"deselectRows", done([&] { viewer_.deselectRows(); })},
        {"toggleDrawingMode", done([&] { tools.toggleDrawingMode(); })},
        {"toggleElectrodeMap", done([&] { viewer_.toggleElectrodeMap(); })},
        {"toggleAnnotationMode", done([&] { viewer_.annotations()->toggleAnnotating(); })},
        {"newAnnotation", done([&] { viewer_.annotations()->newAnnotation(); })},
        {"showAnnotations", done([&] { viewer_.annotations()->openAnnotationsPanel(); })},
        {"goTo", done([&] { viewer_.setShowGoTo(true); })},
    };
    // The name is a std::string, so this compares the text and not the pointers.
    for (const auto& [command, run] : own)
        if (name == command) return run();
    return std::nullopt;
}

// Answers true when the command was carried out or its request sent, and false when it is unknown,
// disabled or refused for its argument or the state of the screen.
bool ViewerCommands::run(const QString& command, const QVariant& argument) {
    const std::string name = command.toStdString();

    // While the viewer publishes no command table (a sheet is up) nothing runs; otherwise the
    // table's enabling holds for its commands wherever they are run from.
    const auto published = flags();
    if (!published) return false;
    // The argument plays no part here: one disabled item refuses its name whatever the argument. A
    // name that is not in the table passes and is left to the checks further down.
    for (const auto& item : nevo::viewerMenuItems(published))
        if (name == nevo::viewerMenuCommandName(item.command) && !item.isEnabled) return false;

    // Tests whether there is a result, not whether it is true: a false from an amplitude command
    // is returned as well and does not fall through to the branches below.
    if (const auto ran = runOwn(name)) return *ran;

    const double start = viewer_.paging()->windowStart();
    const double duration = viewer_.paging()->windowDuration();
    const double end = viewer_.viewableEnd();

    if (name == "previousAnnotation" || name == "nextAnnotation") {
        std::vector<nevo::ViewerJumpAnnotation> annotations;
        for (const auto& a : viewer_.annotations()->goToAnnotations())
            annotations.push_back({a.id, a.onsetSeconds});
        // Searches from the current window in the direction of the command. With no annotation
        // that way there is no onset, so the view stays and the command reports false.
        const auto onset =
            nevo::viewerNeighbouringAnnotation(annotations, name == "nextAnnotation", start, duration, end);
        if (!onset) return false;
        jumpTo(*onset);
    } else if (name == "scrollRowsUp" || name == "scrollRowsDown") {
        // Up is -1 and down is 1, one step for each command.
        viewer_.scrollRows(name == "scrollRowsUp" ? -1 : 1);
    } else if (name == "showChannels" || name == "showMontage" || name == "showFilters" ||
               name == "showMetadata" || name == "showExcludedWindows" || name == "showSaveWindow") {
        // These command names are also the names of the viewer's flags, so they are passed
        // straight on. A sheet whose flag has another name needs its own branch, as
        // exportCurrentView has.
        setModal(name.c_str());
    } else if (name == "exportCurrentView") {
        setModal("showExport");
    } else if (name == "openSelectedRows") {
        // A tab of their own when the window can open one and a displayed row is selected; else
        // the selected rows sheet (its empty state when none of them is displayed).
        const QStringList selected = viewer_.selectedTraceIds();
        // One selected row on display is enough. The request then carries the whole selection, not
        // just the rows found here.
        bool displayed = false;
        for (const ViewerModel::Row& row : viewer_.rows()) displayed = displayed || row.isSelected;
        if (viewer_.isWorkspaceTab() && hasWorkspaceActions() && displayed)
            requestPage(QStringLiteral("selection"), {{QStringLiteral("traceIds"), selected}});
        else
            setModal("showSelectedTraceViewer");
    } else if (name == "openAnalysis" || name == "openAnalysisModule" || name == "openPowerSpectrum") {
        // Three commands end in one raw module name: openAnalysis brings a menu number,
        // openAnalysisModule the name itself, and openPowerSpectrum stands for a fixed kind.
        QString module;
        if (name == "openAnalysis") {
            const auto kind = nevo::viewerMenuAnalysisModule(argument.toLongLong());
            // A number with no module behind it is refused before any page or sheet is asked for.
            if (!kind) return false;
            module = nevo::qt::text(toRaw(*kind));
        } else if (name == "openPowerSpectrum") {
            module = nevo::qt::text(toRaw(nevo::ResearchAnalysisKind::powerSpectrum));
        } else {
            module = argument.toString();
            // Parsed only to check it; the text goes on unchanged.
            if (!nevo::parseResearchAnalysisKind(module.toStdString())) return false;
        }
        if (viewer_.isWorkspaceTab())
            requestPage(QStringLiteral("module"), {{QStringLiteral("module"), module},
                                                   {QStringLiteral("traceIds"), viewer_.selectedTraceIds()}});
        else
            setModal(name == "openPowerSpectrum" ? "showSpectrum" : "hasSelectedAnalysisModule");
    } else if (name == "openPrepareSignal") {
        if (viewer_.isWorkspaceTab())
            requestPage(QStringLiteral("preprocess"));
        else
            setModal("showPrepareSignal");
    } else if (name == "compareWith") {
        // Needed besides the table check above, which lets through a name that the table does not
        // list.
        if (!offersCompare()) return false;
        requestPage(QStringLiteral("comparison"), {{QStringLiteral("otherRecordingId"), argument.toUuid()}});
    } else if (name == "printCurrentView") {
        // With no rows there is nothing to print, so the request is not sent.
        if (viewer_.rowCount() <= 0) return false;
        emit printRequested();
    } else if (name == "setWindowLength") {
        const double length = argument.toDouble();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // lengths. An argument that is not a number arrives as 0 and is refused too.
        if (!(length > 0)) return false;
        viewer_.paging()->setWindowDuration(length);
    } else if (name == "setRowsPerScreen") {
        // The picker's choice is also the stored default.
        viewer_.chooseRowsPerScreen(argument.toInt());
    } else if (name == "setGain") {
        // A gain outside the limits is moved to the nearer one and the command still counts as
        // run, whereas a window length out of range is refused.
        viewer_.display()->setGain(
            std::clamp(argument.toDouble(), nevo::viewerGainMinimum, nevo::viewerGainMaximum));
    } else if (name == "setAmplitudeScale") {
        // Expects the raw scale name that amplitudeScaleItems() gives as its value.
        viewer_.display()->setAmplitudeScale(argument.toString());
    } else if (name == "setAmplitudeAutoFit") {
        // Expects the boolean that amplitudeModeItems() gives as its value.
        viewer_.display()->setAmplitudeAutoFit(argument.toBool());
    } else if (name == "setAutoPageSeconds") {
        viewer_.display()->setAutoPageSeconds(argument.toDouble());
    } else {
        // No branch knows the name, so nothing was changed.
        return false;
    }
    // For pages, sheets and printing this says that the request went out, not that anything has
    // opened yet.
    return true;
}

#include "moc_ViewerCommands.cpp"
