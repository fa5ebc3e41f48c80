/*
 * Derives the texts about a saved run with ICA from one decomposition. The constructor passes the
 * sample one to show, which can be called again later to replace it. Each call rebuilds the stored
 * values from the same list of removed components, so the chip, the card's line and the inspector
 * agree.
 */
#include "guide/ui/figures/UserGuideCleanedSignalPictureModel.h"

#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareICATexts.h"
#include "viewer/CleanedRunTexts.h"

namespace qt = nevo::qt;

namespace {

constexpr const char* kRunName = "Preparation with ICA";
// The inspector's bad channels are a fixed line: the picture shows no bad-channel review.
constexpr const char* kBadChannelsText = "T8 left out";

}  // namespace

UserGuideCleanedSignalPictureModel::UserGuideCleanedSignalPictureModel(QObject* parent) : QObject(parent) {
    show(UserGuideSampleStore::samples().decomposition);
}

// removed_ is assigned first because the count and the texts below are computed from it.
void UserGuideCleanedSignalPictureModel::show(const nevo::ICADecomposition& decomposition) {
    // artefactComponentIndexes is in component order, so ascending already.
    removed_ = decomposition.artefactComponentIndexes();
    const auto count = static_cast<std::int64_t>(removed_.size());
    removedText_ = qt::text(nevo::removedComponentsText(decomposition, removed_));
    removedLine_ = qt::text(nevo::prepare::icaRemovedLine(decomposition, removed_));
    // Both chip texts use the same count and differ only in the flag for the tight form.
    controls_ = {{QStringLiteral("chipText"), qt::text(nevo::cleanedChipText(count, false))},
                 {QStringLiteral("tightChipText"), qt::text(nevo::cleanedChipText(count, true))},
                 {QStringLiteral("spokenChip"), qt::text(nevo::cleanedChipSpokenText(count))},
                 {QStringLiteral("help"), QString()},
                 {QStringLiteral("hasICA"), true}};
    inspector_ = {{QStringLiteral("data"), QStringLiteral("Saved Preprocessing Run | ") + runName()},
                  {QStringLiteral("removed"), removedText_},
                  {QStringLiteral("badChannels"), QString::fromLatin1(kBadChannelsText)}};
    // Emitted last, so that a binding that reads again on this signal finds every value already
    // replaced.
    emit changed();
}

QString UserGuideCleanedSignalPictureModel::runName() {
    return QString::fromLatin1(kRunName);
}

QVariantList UserGuideCleanedSignalPictureModel::removed() const {
    QVariantList out;
    // The type is spelled out because std::int64_t can be long where qint64 is long long, and
    // QVariant treats those as different types.
    for (const auto i : removed_) out.push_back(QVariant::fromValue<qint64>(i));
    return out;
}

#include "moc_UserGuideCleanedSignalPictureModel.cpp"
