/*
 * Fills a placement card and a preview panel with constant sample values. The constructor makes up
 * 32 channel names, runs the naming guess over them and keeps its title, reason and placement
 * choices as text, then calls show() to hand the sample cap to the electrode-map figure. The
 * layout list is built afresh from a small table on each read.
 */
#include "guide/ui/figures/UserGuidePlaceElectrodesPictureModel.h"

#include "electrodes/ElectrodeNamingGuess.h"
#include "guide/figures/UserGuideSamples.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "viewer/panels/ElectrodeMapControls.h"

namespace {

using nevo::qt::text;

constexpr int kCapChannels = 32;
constexpr const char* kLayoutNames[] = {"cap32.elc", "BioSemi 32 (ABC)", "BioSemi 64 (ABC)"};

}  // namespace

UserGuidePlaceElectrodesPictureModel::UserGuidePlaceElectrodesPictureModel(QObject* parent)
    : QObject(parent), figure_(new ElectrodeMapFigureModel(this)) {
    // The recording the card speaks of: BioSemi's numbering, A1 to A32.
    std::vector<std::string> labels;
    for (int i = 1; i <= kCapChannels; ++i) labels.push_back("A" + std::to_string(i));
    const auto guess = nevo::ElectrodeNamingGuess::guess(labels);
    guessTitle_ = text(guess.title);
    guessReason_ = text(guess.reason);
    // Only the first choice is prominent: index is 0 for it and grows with each entry.
    int index = 0;
    for (const auto& c : nevo::electrodeMapPlacementChoices(guess))
        choices_.push_back(QVariantMap{
            {"label", text(c.label)}, {"identifier", text(c.identifier)}, {"prominent", index++ == 0}});
    show(UserGuideSampleStore::samples());
}

void UserGuidePlaceElectrodesPictureModel::show(const nevo::guide::figures::UserGuideSamples& samples) {
    ElectrodeMapFigureModel::Inputs in;
    // Without a map, in.map keeps its default and hasPreview_ turns false, but the figure still
    // gets its inputs.
    hasPreview_ = samples.capMap.has_value();
    if (samples.capMap) in.map = *samples.capMap;
    in.showsRegions = true;
    in.names = nevo::ElectrodeMapNames::none;
    in.isLinkedToViewer = false;
    figure_->setInputs(std::move(in));
    emit changed();
}

QString UserGuidePlaceElectrodesPictureModel::previewCount() const {
    // One arg() call replaces both %1 markers, giving "32 of 32 channels".
    return QStringLiteral("%1 of %1 channels").arg(kCapChannels);
}

QVariantList UserGuidePlaceElectrodesPictureModel::candidates() const {
    QVariantList list;
    const int n = static_cast<int>(std::size(kLayoutNames));
    // With three names, row 0 is the chosen one and row 2 the last.
    for (int i = 0; i < n; ++i)
        list.push_back(QVariantMap{{"id", QString::number(i)},
                                   {"title", QString::fromUtf8(kLayoutNames[i])},
                                   {"subtitle", previewCount()},
                                   {"identifier", QStringLiteral("UserGuidePlaceLayout-%1").arg(i)},
                                   {"chosen", i == 0},
                                   {"isLast", i + 1 == n}});
    return list;
}

#include "moc_UserGuidePlaceElectrodesPictureModel.cpp"
