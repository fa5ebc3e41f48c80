#include "viewer/ui/ViewerInspectorModel.h"

#include "viewer/panels/ViewerInspector.h"

namespace panels = nevo::panels;

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

ViewerInspectorModel::ViewerInspectorModel(QObject* parent) : QObject(parent) {}

QStringList ViewerInspectorModel::tabs() const {
    QStringList out;
    for (auto tab : panels::allViewerInspectorTabs) out.append(qs(std::string(nevo::enums::toRaw(tab))));
    return out;
}

QVariantList ViewerInspectorModel::tabOptions() const {
    QVariantList out;
    for (const auto& t : tabs()) out.append(QVariantMap{{"value", t}, {"title", t}});
    return out;
}

QVariantList ViewerInspectorModel::moduleRows() const {
    QVariantList out;
    const auto& rows = panels::inspectorModuleRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        out.append(QVariantMap{{"title", qs(rows[i].title)},
                               {"icon", qs(rows[i].icon)},
                               {"identifier", qs(rows[i].identifier)},
                               {"module", qs(std::string(nevo::enums::toRaw(rows[i].module)))},
                               {"isLast", i + 1 == rows.size()}});
    return out;
}

QString ViewerInspectorModel::toggleIcon() const {
    return qs(panels::inspectorWidthToggle(wide_).icon);
}
QString ViewerInspectorModel::toggleHelp() const {
    return qs(panels::inspectorWidthToggle(wide_).help);
}
QString ViewerInspectorModel::toggleLabel() const {
    return qs(panels::inspectorWidthToggle(wide_).accessibilityLabel);
}
QString ViewerInspectorModel::headingText() const {
    return qs(panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount_, 0))).text);
}
QVariant ViewerInspectorModel::headingTrailing() const {
    const auto trailing =
        panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount_, 0))).trailing;
    return trailing ? QVariant(qs(*trailing)) : QVariant();
}
QString ViewerInspectorModel::headingInfo() const {
    return qs(panels::analysisHeading(static_cast<std::size_t>(std::max(selectedCount_, 0))).info);
}
double ViewerInspectorModel::liveDuration() const {
    return panels::liveSpectrumDuration(currentTime_, windowDuration_, viewableEnd_);
}
double ViewerInspectorModel::windowCentre() const {
    return panels::windowCentre(currentTime_, windowDuration_, viewableEnd_);
}
bool ViewerInspectorModel::isTab(const QString& raw) const {
    return panels::viewerInspectorTabFromRaw(raw.toStdString()).has_value();
}
