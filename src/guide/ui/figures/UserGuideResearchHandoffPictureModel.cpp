/*
 * Keeps one highlighted range type and derives its name, the tiles and the grid value from it on
 * each read. Both ways of changing it meet in setKind(), which alone writes kind_ and emits
 * kindChanged().
 */
#include "guide/ui/figures/UserGuideResearchHandoffPictureModel.h"

#include "base/EnumTable.h"
#include "exportpanels/ResearchHandoffPanel.h"
#include "exportpanels/ResearchScopeChoices.h"
#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace gf = nevo::guide::figures;
namespace qt = nevo::qt;

UserGuideResearchHandoffPictureModel::UserGuideResearchHandoffPictureModel(QObject* parent)
    : QObject(parent) {}

QString UserGuideResearchHandoffPictureModel::kind() const {
    return qt::text(gf::scopeKindCaseName(kind_));
}

void UserGuideResearchHandoffPictureModel::setKind(const QString& caseName) {
    const auto kind = gf::scopeKindFromCaseName(qt::stdText(caseName));
    // An unknown name gives an empty optional, so that test has to precede the dereference.
    // Setting the current kind again emits nothing.
    if (!kind || *kind == kind_) return;
    kind_ = *kind;
    emit kindChanged();
}

QVariantList UserGuideResearchHandoffPictureModel::tiles() const {
    return gf::scopeKindTiles(kind_);
}

QString UserGuideResearchHandoffPictureModel::kindGridValue() const {
    return qt::text(ep::scopeKindGridValue(kind_));
}

QStringList UserGuideResearchHandoffPictureModel::standardContents() const {
    QStringList rows;
    for (std::string_view row : ep::handoffStandardContents()) rows.push_back(qt::text(row));
    return rows;
}

void UserGuideResearchHandoffPictureModel::chooseTile(const QString& raw) {
    // Tiles carry raw text, while setKind() takes a case name: "Full Recording" is parsed to
    // fullRecording and passed on as "fullRecording". Text that does not parse is ignored.
    const auto kind = nevo::enums::parse<nevo::ResearchScopeKind>(qt::stdText(raw));
    if (kind) setKind(qt::text(gf::scopeKindCaseName(*kind)));
}

#include "moc_UserGuideResearchHandoffPictureModel.cpp"
