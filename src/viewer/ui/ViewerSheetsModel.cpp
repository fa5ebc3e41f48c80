#include "viewer/ui/ViewerSheetsModel.h"

#include <QVariantMap>
#include <map>

#include "model/recording/Recording.h"
#include "viewer/panels/ViewerSheets.h"

namespace panels = nevo::panels;
using panels::ViewerSheet;

QVariant ViewerSheetsModel::sheetSize(const QString& flag) const {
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
    const auto it = sheets.find(flag);
    if (it == sheets.end()) return QStringLiteral("regular");
    const nevo::Recording* r = current();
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
