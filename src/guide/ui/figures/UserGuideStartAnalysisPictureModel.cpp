/*
 * Supplies range-type tiles, analysis module rows and a channel editor, all from sample data. The
 * free functions translate range types to and from case names and build the tiles; they depend
 * only on their arguments and the constants here. In the model, the tiles follow kind_, while the
 * module rows are filled once by the constructor. setRecording() loads the channel editor, whose
 * selection does not depend on kind_.
 */
#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"

#include <QVariantMap>
#include <set>

#include "base/EnumTable.h"
#include "exportpanels/ResearchScopeChoices.h"
#include "exportpanels/ResearchScopeEditor.h"
#include "exportpanels/StartAnalysisPanel.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace qt = nevo::qt;

namespace nevo::guide::figures {

namespace {

struct KindName {
    ResearchScopeKind kind;
    std::string_view caseName;
};

// Read in both directions by the two functions below, so each kind and each name may appear only
// once.
constexpr KindName kKindNames[] = {
    {ResearchScopeKind::currentViewerWindow, "currentViewerWindow"},
    {ResearchScopeKind::customSegment, "customSegment"},
    {ResearchScopeKind::savedWindow, "savedWindow"},
    {ResearchScopeKind::fullRecording, "fullRecording"},
};

// The picture's range: 20 s to 30 s of the recording.
constexpr double kRangeStart = 20;
constexpr double kRangeEnd = 30;

}  // namespace

std::optional<ResearchScopeKind> scopeKindFromCaseName(std::string_view caseName) {
    // The match is exact, including upper and lower case.
    for (const KindName& k : kKindNames)
        if (k.caseName == caseName) return k.kind;
    return std::nullopt;
}

std::string_view scopeKindCaseName(ResearchScopeKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.caseName;
    // Reached only for a value that is not in the table; the name is that of the model's initial
    // kind_.
    return "customSegment";
}

QVariantList scopeKindTiles(ResearchScopeKind selected) {
    QVariantList tiles;
    // currentViewerWindow has a case name but no tile, so selecting it leaves all three tiles
    // unhighlighted.
    for (ResearchScopeKind kind : {ResearchScopeKind::customSegment, ResearchScopeKind::savedWindow,
                                   ResearchScopeKind::fullRecording}) {
        // This default remains for fullRecording alone; the two tests below replace it for the
        // other kinds.
        std::string_view detail = "05:00";
        if (kind == ResearchScopeKind::customSegment) detail = ep::texts::customSegmentDetail;
        if (kind == ResearchScopeKind::savedWindow) detail = ep::texts::noneSaved;
        QVariantMap tile;
        // The raw text, not the case name: chooseTile() parses this value back into a kind.
        tile.insert(QStringLiteral("kind"), qt::text(enums::toRaw(kind)));
        tile.insert(QStringLiteral("title"), qt::text(ep::scopeKindTileTitle(kind)));
        tile.insert(QStringLiteral("detail"), qt::text(detail));
        tile.insert(QStringLiteral("isSelected"), kind == selected);
        tile.insert(QStringLiteral("identifier"), QString());
        tiles.push_back(tile);
    }
    return tiles;
}

}  // namespace nevo::guide::figures

namespace gf = nevo::guide::figures;

UserGuideStartAnalysisPictureModel::UserGuideStartAnalysisPictureModel(QObject* parent) : QObject(parent) {
    for (const ep::StartAnalysisModuleRow& row :
         ep::startAnalysisModuleRows(nevo::analysispages::ResearchAnalysisModule::powerSpectrum)) {
        QVariantMap entry;
        entry.insert(QStringLiteral("title"), qt::text(row.title));
        entry.insert(QStringLiteral("detail"), qt::text(row.detail));
        entry.insert(QStringLiteral("trailingDetail"), qt::text(row.trailingDetail));
        entry.insert(QStringLiteral("systemImage"), qt::text(row.systemImage));
        // The chosen module is recognised by its title, so this text has to equal the title that
        // startAnalysisModuleRows() gives; otherwise no row is on.
        entry.insert(QStringLiteral("isOn"), row.title == "Power Spectral Analysis");
        entry.insert(QStringLiteral("isLast"), row.isLast);
        modules_.push_back(entry);
    }
    channels_ = new ResearchScopeEditorModel(this);
    channels_->setChipIdentifierPrefix("");
    // The selection is a constant: an edit reaches this writer, which keeps nothing.
    channels_->setWriter([](const ep::ResearchRangeChoice&) {});
    // Needs channels_, which setRecording() uses without a null check.
    setRecording(UserGuideSampleStore::samples().recording);
}

UserGuideStartAnalysisPictureModel::~UserGuideStartAnalysisPictureModel() = default;

void UserGuideStartAnalysisPictureModel::setRecording(const nevo::Recording& recording) {
    std::set<std::int64_t> shown;
    for (const nevo::EDFChannel& channel : recording.channels) {
        // Tested before the insert, so the set stops at 12 distinct indexes. A recording with 5
        // channels ends the loop first and shows all 5.
        if (shown.size() == gf::kStartAnalysisChannelCount) break;
        shown.insert(channel.index);
    }
    ep::ResearchScopeEditorSetup setup;
    setup.rangeTitle = "Analysis Range";
    setup.showsChannelSelection = true;
    setup.availableChannelIndexes = shown;
    setup.workspacePart = ep::ResearchScopeWorkspacePart::channels;
    channels_->setSource(recording, std::nullopt, {}, setup);
    ep::ResearchRangeChoice choice;
    // The editor's choice is a custom segment from 20 to 30 s whichever tile is highlighted.
    choice.kind = nevo::ResearchScopeKind::customSegment;
    choice.customStart = gf::kRangeStart;
    choice.customEnd = gf::kRangeEnd;
    // The same set as availableChannelIndexes above, so each channel on offer is also selected.
    choice.channelIndexes = shown;
    channels_->setChoice(choice);
    durationSeconds_ = recording.durationSeconds;
    emit recordingChanged();
}

QString UserGuideStartAnalysisPictureModel::kind() const {
    return qt::text(gf::scopeKindCaseName(kind_));
}

void UserGuideStartAnalysisPictureModel::setKind(const QString& caseName) {
    const auto kind = gf::scopeKindFromCaseName(qt::stdText(caseName));
    // Unknown names are dropped before the dereference, and an unchanged kind emits nothing.
    if (!kind || *kind == kind_) return;
    kind_ = *kind;
    emit kindChanged();
}

QVariantList UserGuideStartAnalysisPictureModel::tiles() const {
    return gf::scopeKindTiles(kind_);
}

QString UserGuideStartAnalysisPictureModel::kindGridValue() const {
    return qt::text(ep::scopeKindGridValue(kind_));
}

QObject* UserGuideStartAnalysisPictureModel::channelEditor() const {
    // Defined in this file because the header only forward-declares the editor class, and
    // converting its pointer to QObject* needs the full type.
    return channels_;
}

void UserGuideStartAnalysisPictureModel::chooseTile(const QString& raw) {
    const auto kind = nevo::enums::parse<nevo::ResearchScopeKind>(qt::stdText(raw));
    // Goes through setKind() so that the comparison and the signal stay in one place.
    if (kind) setKind(qt::text(gf::scopeKindCaseName(*kind)));
}

#include "moc_UserGuideStartAnalysisPictureModel.cpp"
