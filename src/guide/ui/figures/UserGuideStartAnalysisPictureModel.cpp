#include "guide/ui/figures/UserGuideStartAnalysisPictureModel.h"

#include <QVariantMap>
#include <set>

#include "base/EnumTable.h"
#include "exportpanels/ResearchScopeChoices.h"
#include "exportpanels/ResearchScopeEditor.h"
#include "exportpanels/StartAnalysisPanel.h"
#include "exportpanels/ui/ResearchScopeEditorModel.h"
#include "kit/ui/QtConversions.h"

namespace ep = nevo::exportpanels;
namespace qt = nevo::qt;

namespace nevo::guide::figures {

namespace {

struct KindName {
    ResearchScopeKind kind;
    std::string_view caseName;
};

constexpr KindName kKindNames[] = {
    {ResearchScopeKind::currentViewerWindow, "currentViewerWindow"},
    {ResearchScopeKind::customSegment, "customSegment"},
    {ResearchScopeKind::savedWindow, "savedWindow"},
    {ResearchScopeKind::fullRecording, "fullRecording"},
};

// The sample recording's outline until the guide's sample data is at hand: 300 s, 33 channels.
nevo::Recording standInRecording() {
    static constexpr std::string_view labels[] = {"Fp1", "Fpz", "Fp2", "Af3", "Af4", "F7", "F3", "Fz", "F4",
                                                  "F8",  "Fc5", "Fc1", "Fc2", "Fc6", "T7", "C3", "Cz", "C4",
                                                  "T8",  "Cp5", "Cp1", "Cp2", "Cp6", "P7", "P3", "Pz", "P4",
                                                  "P8",  "Po3", "Po4", "O1",  "Oz",  "O2"};
    nevo::Recording r;
    r.displayName = "Sample";
    r.durationSeconds = 300;
    std::int64_t index = 0;
    for (std::string_view label : labels) {
        nevo::EDFChannel c;
        c.index = index++;
        c.label = std::string(label);
        c.physicalDimension = "uV";
        c.physicalMin = -3200;
        c.physicalMax = 3200;
        c.digitalMin = -32768;
        c.digitalMax = 32767;
        c.samplesPerDataRecord = 256;
        c.sampleRate = 256;
        r.selectedChannelIndexes.push_back(c.index);
        r.channels.push_back(std::move(c));
    }
    r.channelCount = static_cast<std::int64_t>(r.channels.size());
    return r;
}

// The picture's range: 20 s to 30 s of the recording.
constexpr double kRangeStart = 20;
constexpr double kRangeEnd = 30;

}  // namespace

std::optional<ResearchScopeKind> scopeKindFromCaseName(std::string_view caseName) {
    for (const KindName& k : kKindNames)
        if (k.caseName == caseName) return k.kind;
    return std::nullopt;
}

std::string_view scopeKindCaseName(ResearchScopeKind kind) {
    for (const KindName& k : kKindNames)
        if (k.kind == kind) return k.caseName;
    return "customSegment";
}

QVariantList scopeKindTiles(ResearchScopeKind selected) {
    QVariantList tiles;
    for (ResearchScopeKind kind : {ResearchScopeKind::customSegment, ResearchScopeKind::savedWindow,
                                   ResearchScopeKind::fullRecording}) {
        std::string_view detail = "05:00";
        if (kind == ResearchScopeKind::customSegment) detail = ep::texts::customSegmentDetail;
        if (kind == ResearchScopeKind::savedWindow) detail = ep::texts::noneSaved;
        QVariantMap tile;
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
        entry.insert(QStringLiteral("isOn"), row.title == "Power Spectral Analysis");
        entry.insert(QStringLiteral("isLast"), row.isLast);
        modules_.push_back(entry);
    }
    channels_ = new ResearchScopeEditorModel(this);
    channels_->setChipIdentifierPrefix("");
    // The selection is a constant: an edit reaches this writer, which keeps nothing.
    channels_->setWriter([](const ep::ResearchRangeChoice&) {});
    setRecording(gf::standInRecording());
}

UserGuideStartAnalysisPictureModel::~UserGuideStartAnalysisPictureModel() = default;

void UserGuideStartAnalysisPictureModel::setRecording(const nevo::Recording& recording) {
    std::set<std::int64_t> shown;
    for (const nevo::EDFChannel& channel : recording.channels) {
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
    choice.kind = nevo::ResearchScopeKind::customSegment;
    choice.customStart = gf::kRangeStart;
    choice.customEnd = gf::kRangeEnd;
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
    return channels_;
}

void UserGuideStartAnalysisPictureModel::chooseTile(const QString& raw) {
    const auto kind = nevo::enums::parse<nevo::ResearchScopeKind>(qt::stdText(raw));
    if (kind) setKind(qt::text(gf::scopeKindCaseName(*kind)));
}
