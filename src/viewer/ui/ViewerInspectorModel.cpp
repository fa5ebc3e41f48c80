/*
 * Works out what the inspector shows from the screen's present state: the parts are asked on each
 * call and the wording comes from the rules in nevo::panels. Nothing is cached, so the notices are
 * what make QML read again. Changes of the display, the window, the rows and the recording all
 * lead to the same notices.
 */
#include "viewer/ui/ViewerInspectorModel.h"

#include "kit/ui/QtConversions.h"
#include "viewer/panels/ViewerInspector.h"
#include "viewer/ui/ViewerDisplayModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerPagingModel.h"

namespace panels = nevo::panels;

// Connects to the display and paging parts at once, so both must exist before this model is made;
// ViewerModel creates them earlier for that reason.
ViewerInspectorModel::ViewerInspectorModel(ViewerModel& viewer) : QObject(&viewer), viewer_(viewer) {
    connect(viewer_.display(), &ViewerDisplayModel::displayChanged, this, [this] { notices_.emitChanged(); });
    connect(viewer_.paging(), &ViewerPagingModel::windowChanged, this, [this] { notices_.emitChanged(); });
    connect(&viewer_, &ViewerModel::rowsChanged, this, [this] { notices_.emitChanged(); });
    connect(&viewer_, &ViewerModel::recordingChanged, this, [this] { notices_.emitChanged(); });
}

QString ViewerInspectorModel::recordingId() const {
    return nevo::qt::idText(viewer_.recordingUuid());
}
bool ViewerInspectorModel::wide() const {
    return viewer_.display()->inspectorWide();
}
int ViewerInspectorModel::selectedCount() const {
    // Counts the selected identifiers held in the screen state, not the rows listed, so a selected
    // row that a row filter hides still counts.
    return static_cast<int>(viewer_.screenState().selectedTraceIDs.size());
}
double ViewerInspectorModel::currentTime() const {
    return viewer_.paging()->windowStart();
}
double ViewerInspectorModel::windowDuration() const {
    return viewer_.paging()->windowDuration();
}
double ViewerInspectorModel::viewableEnd() const {
    return viewer_.viewableEnd();
}

QStringList ViewerInspectorModel::tabs() const {
    QStringList out;
    for (auto tab : panels::allViewerInspectorTabs)
        out.append(nevo::qt::text(std::string(nevo::enums::toRaw(tab))));
    return out;
}

QVariantList ViewerInspectorModel::tabOptions() const {
    QVariantList out;
    // Value and title are the same raw text, so what the user reads is also what isTab() accepts.
    for (const auto& t : tabs()) out.append(QVariantMap{{"value", t}, {"title", t}});
    return out;
}

QVariantList ViewerInspectorModel::moduleRows() const {
    QVariantList out;
    const auto& rows = panels::inspectorModuleRows();
    // Counted by index because isLast needs the place: with three rows, i = 2 gives 3 == 3 and is
    // the one marked last.
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.append(QVariantMap{{"title", nevo::qt::text(rows[i].title)},
                               {"icon", nevo::qt::text(rows[i].icon)},
                               {"identifier", nevo::qt::text(rows[i].identifier)},
                               {"module", nevo::qt::text(std::string(nevo::enums::toRaw(rows[i].module)))},
                               {"isLast", i + 1 == rows.size()}});
    return out;
}

QString ViewerInspectorModel::toggleIcon() const {
    return nevo::qt::text(panels::inspectorWidthToggle(wide()).icon);
}
QString ViewerInspectorModel::toggleHelp() const {
    return nevo::qt::text(panels::inspectorWidthToggle(wide()).help);
}
QString ViewerInspectorModel::toggleLabel() const {
    return nevo::qt::text(panels::inspectorWidthToggle(wide()).accessibilityLabel);
}
QString ViewerInspectorModel::headingText() const {
    // The count is held at 0 or above before the cast, since a negative int would become a huge
    // std::size_t. headingTrailing() and headingInfo() pass the same count, so the three pieces
    // belong to one heading.
    return nevo::qt::text(
        panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount(), 0))).text);
}
QVariant ViewerInspectorModel::headingTrailing() const {
    const auto trailing =
        panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount(), 0))).trailing;
    // An invalid QVariant reaches QML as undefined, which tells a heading without trailing text
    // from one whose text is empty.
    return trailing ? QVariant(nevo::qt::text(*trailing)) : QVariant();
}
QString ViewerInspectorModel::headingInfo() const {
    return nevo::qt::text(
        panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount(), 0))).info);
}
double ViewerInspectorModel::liveDuration() const {
    // Passes the window's start and length together with the recording's end. windowCentre()
    // passes the same three, so length and centre describe one window.
    return panels::liveSpectrumDuration(currentTime(), windowDuration(), viewableEnd());
}
double ViewerInspectorModel::windowCentre() const {
    return panels::windowCentre(currentTime(), windowDuration(), viewableEnd());
}
bool ViewerInspectorModel::isTab(const QString& raw) const {
    return panels::viewerInspectorTabFromRaw(raw.toStdString()).has_value();
}

#include "moc_ViewerInspectorModel.cpp"
