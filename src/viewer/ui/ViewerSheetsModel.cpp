/*
 * Translates between the flag names QML uses for the viewer's sheets and the ViewerSheet values
 * the panel logic works with. A caliper range arrives from the tools' signal in openRange, which
 * collects the selected rows, has routeRangeAction store the range in ranges_, and then opens what
 * the returned flag names: the annotation editor, a page tab or a sheet. The opened sheet reads
 * its range through the properties, and sheetClosed lets the panel logic drop it again.
 */
#include "viewer/ui/ViewerSheetsModel.h"

#include <QVariantMap>
#include <map>

#include "kit/ui/QtConversions.h"
#include "model/recording/Recording.h"
#include "viewer/panels/ViewerSheets.h"
#include "viewer/ui/AnnotationActionsModel.h"
#include "viewer/ui/ViewerAnnotationsModel.h"
#include "viewer/ui/ViewerModel.h"
#include "viewer/ui/ViewerToolsModel.h"

namespace panels = nevo::panels;
using panels::ViewerSheet;

namespace {

// One table serves both directions: sheetSize and sheetClosed look a flag up, and routeRangeAction
// searches the values for the sheet it was given. The analysis page has no entry and is answered
// by name there. A sheet without a row here gets the size "regular" and an empty flag.
const std::map<QString, ViewerSheet>& sheetsByFlag() {
    static const std::map<QString, ViewerSheet> sheets{
        {QStringLiteral("showChannels"), ViewerSheet::channels},
        {QStringLiteral("showMontage"), ViewerSheet::montage},
        {QStringLiteral("electrodeMapSheetShown"), ViewerSheet::electrodeMap},
        {QStringLiteral("showFilters"), ViewerSheet::filters},
        {QStringLiteral("showPrepareSignal"), ViewerSheet::prepareSignal},
        {QStringLiteral("showSpectrum"), ViewerSheet::spectrum},
        {QStringLiteral("hasSelectedAnalysisModule"), ViewerSheet::analysisModule},
        {QStringLiteral("hasSegmentExportRange"), ViewerSheet::segmentExport},
        {QStringLiteral("showMetadata"), ViewerSheet::metadata},
        {QStringLiteral("showReview"), ViewerSheet::review},
        {QStringLiteral("showExport"), ViewerSheet::exportCurrentView},
        {QStringLiteral("showSaveWindow"), ViewerSheet::saveWindow},
        {QStringLiteral("showExcludedWindows"), ViewerSheet::excludedWindows},
        {QStringLiteral("hasAnnotationEditor"), ViewerSheet::annotationEditor},
    };
    return sheets;
}

// An absent range becomes an invalid QVariant, so QML can tell "no range" from a range that starts
// at 0.
QVariant rangeValue(const std::optional<nevo::ViewerRangeOverride>& range) {
    if (!range) return {};
    return QVariantMap{{"start", range->start}, {"duration", range->duration}};
}

}  // namespace

// The viewer's tools must exist before this part is made, because the connection below takes
// viewer.tools() at once. The viewer's inputsChanged is passed on as recordingChanged, which makes
// QML read opensModulePages again.
ViewerSheetsModel::ViewerSheetsModel(ViewerModel& viewer) : RecordingPanelBase(&viewer) {
    setViewer(&viewer);
    connect(&viewer, &ViewerModel::inputsChanged, this, &ViewerSheetsModel::recordingChanged);
    connect(viewer.tools(), &ViewerToolsModel::rangeActionRequested, this, &ViewerSheetsModel::openRange);
}

void ViewerSheetsModel::setInWorkspaceTab(bool on) {
    if (on == inWorkspaceTab_) return;
    inWorkspaceTab_ = on;
    emit recordingChanged();
}

bool ViewerSheetsModel::opensModulePages() const {
    return inWorkspaceTab_ && viewer() && viewer()->workspace() != nullptr;
}

QVariant ViewerSheetsModel::sheetSize(const QString& flag) const {
    const auto& sheets = sheetsByFlag();
    const auto it = sheets.find(flag);
    if (it == sheets.end()) return QStringLiteral("regular");
    const nevo::Recording* r = current();
    // Without a recording the size is worked out for an empty one, so QML has an answer at any
    // time. The result is either a string or a map, and the reader has to tell them apart.
    const auto size = panels::viewerSheetSize(it->second, r ? *r : nevo::Recording{}, inWorkspaceTab_);
    if (size.sizeClass) return QString::fromStdString(std::string(nevo::enums::toRaw(*size.sizeClass)));
    return QVariantMap{{"width", size.custom.width}, {"height", size.custom.height}};
}

bool ViewerSheetsModel::electrodeMapSheetShown(bool showElectrodeMap, double viewerWidth) const {
    return panels::electrodeMapSheetShown(showElectrodeMap, inWorkspaceTab_, viewerWidth);
}

bool ViewerSheetsModel::electrodeMapMovesToInspector(double oldTabWidth, double newTabWidth,
                                                     bool showElectrodeMap, bool hasInspectorBinding) const {
    return panels::electrodeMapMovesToInspector(oldTabWidth, newTabWidth, inWorkspaceTab_, showElectrodeMap,
                                                hasInspectorBinding);
}

QVariant ViewerSheetsModel::rangeOverride() const {
    return rangeValue(ranges_.rangeOverride);
}

QVariant ViewerSheetsModel::segmentExportRange() const {
    return rangeValue(ranges_.segmentExportRange);
}

QString ViewerSheetsModel::analysisModule() const {
    if (!ranges_.selectedAnalysisModule) return {};
    return QString::fromStdString(std::string(nevo::toRaw(*ranges_.selectedAnalysisModule)));
}

QVariantList ViewerSheetsModel::analysisChannelIndexes() const {
    QVariantList out;
    for (const std::int64_t c : ranges_.selectedAnalysisInitialChannelIndexes) out.append(qint64(c));
    return out;
}

// Checks the action, the duration and, for an analysis, the module before ranges_ is touched, so a
// refused call changes nothing and emits nothing.
QString ViewerSheetsModel::routeRangeAction(const QString& action, const QString& module, double start,
                                            double duration, const QVariantList& selectedChannels) {
    using Case = nevo::CaliperRangeAction::Case;
    // These words must match the ones caseName in ViewerToolsModel.cpp sends; a word missing here
    // makes its menu entry do nothing.
    static const std::map<QString, Case> cases{
        {QStringLiteral("annotate"), Case::annotate},
        {QStringLiteral("analyse"), Case::analyse},
        {QStringLiteral("exportSegment"), Case::exportSegment},
        {QStringLiteral("saveWindow"), Case::saveWindow},
        {QStringLiteral("exclude"), Case::exclude},
    };
    const auto kind = cases.find(action);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // durations.
    if (kind == cases.end() || !(duration > 0)) return {};
    nevo::ViewerRangeActionEffect effect;
    effect.action.kind = kind->second;
    if (kind->second == Case::analyse) {
        const auto parsed = nevo::parseResearchAnalysisKind(module.toStdString());
        if (!parsed) return {};
        effect.action.module = *parsed;
    }
    effect.start = start;
    effect.duration = duration;
    std::vector<std::int64_t> channels;
    for (const QVariant& c : selectedChannels) channels.push_back(c.toLongLong());
    const ViewerSheet sheet = panels::routeRangeAction(ranges_, effect, channels, opensModulePages());
    // Sent before the flag is returned, so a sheet the caller raises afterwards already finds its
    // range.
    emit rangesChanged();
    if (sheet == ViewerSheet::analysisPage) return QStringLiteral("analysisPage");
    for (const auto& [flag, s] : sheetsByFlag())
        if (s == sheet) return flag;
    return {};
}

// Comparing the ranges before and after keeps rangesChanged quiet when the closed sheet had none
// to drop.
void ViewerSheetsModel::sheetClosed(const QString& flag) {
    const auto it = sheetsByFlag().find(flag);
    if (it == sheetsByFlag().end()) return;
    const auto before = ranges_;
    panels::rangeSheetClosed(ranges_, it->second);
    if (!(before == ranges_)) emit rangesChanged();
}

void ViewerSheetsModel::openRange(const QString& action, const QString& module, double start, double duration,
                                  double recordingEnd) {
    ViewerModel* v = viewer();
    if (!v) return;
    // The selection is gathered in two forms: channel indexes for the sheets, kept in ranges_, and
    // trace ids for the page request.
    QVariantList selected;
    QStringList traceIds;
    for (const ViewerModel::Row& row : v->rows()) {
        if (!row.isSelected) continue;
        selected.append(static_cast<qlonglong>(row.channelIndex));
        traceIds.append(QString::fromStdString(row.traceId));
    }
    const QString flag = routeRangeAction(action, module, start, duration, selected);
    // The editor needs the range and the recording's end as arguments, so it is opened by a call
    // instead of a modal flag.
    if (flag == QLatin1String("hasAnnotationEditor")) {
        v->annotations()->actions()->openRangeEditor(start, duration, recordingEnd);
    } else if (flag == QLatin1String("analysisPage")) {
        // In a workspace tab an analysis opens as a page tab over the range, from the shown source.
        const QUuid run = v->cleanedRunId();
        // The run is named only while its cleaned signal is on display. A screen that shows the
        // original asks for "raw" even when a cleaned run exists.
        const bool cleaned = v->showsCleanedRun() && !run.isNull();
        v->openRequestedPage({{QStringLiteral("kind"), QStringLiteral("module")},
                              {QStringLiteral("module"), module},
                              {QStringLiteral("traceIds"), traceIds},
                              {QStringLiteral("start"), start},
                              {QStringLiteral("duration"), duration},
                              {QStringLiteral("dataSource"),
                               cleaned ? nevo::qt::idText(nevo::qt::uuid(run)) : QStringLiteral("raw")}});
    } else if (!flag.isEmpty()) {
        // A refused action gives an empty flag, which does not get here and opens nothing.
        v->setModalFlag(flag, true);
    }
}

#include "moc_ViewerSheetsModel.cpp"
