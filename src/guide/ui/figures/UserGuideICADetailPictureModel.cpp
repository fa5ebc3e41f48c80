/*
 * Turns an ICA decomposition and its traces into the values a component detail view needs. The
 * constructor picks the sample data and show() does the work: the artefact components form the
 * removed set, which feeds both the before/after rows and the detail map, and the head chart is
 * made from the image and the electrode positions.
 */
#include "guide/ui/figures/UserGuideICADetailPictureModel.h"

#include <set>

#include "electrodes/ScalpMapPicture.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/ui/ICAComponentDetailValues.h"

namespace pr = nevo::prepare;

namespace {

// The component shown: the strongest, since the sample sources are sorted by power.
constexpr std::int64_t kShownComponent = 0;

}  // namespace

UserGuideICADetailPictureModel::UserGuideICADetailPictureModel(QObject* parent) : QObject(parent) {
    const auto& samples = UserGuideSampleStore::samples();
    const auto found = samples.componentImages.find(kShownComponent);
    show(samples.decomposition, samples.traces,
         found != samples.componentImages.end() ? std::make_shared<const nevo::figures::Image>(found->second)
                                                : nullptr);
}

void UserGuideICADetailPictureModel::show(const nevo::ICADecomposition& decomposition,
                                          const nevo::ICAComponentTraces& traces,
                                          std::shared_ptr<const nevo::figures::Image> image) {
    const auto artefacts = decomposition.artefactComponentIndexes();
    const std::set<std::int64_t> removed(artefacts.begin(), artefacts.end());
    // The rows are worked out from the removed set and not from the flag forced below, so forcing
    // it changes the switch but not these rows.
    const auto rows = icaBeforeAfterRowMaps(pr::icaBeforeAfterRows(decomposition, removed, traces.channels));
    detail_ = icaComponentDetailMap(decomposition, kShownComponent, removed, &traces, rows);
    // The picture shows its component removed, and its switch stays so whatever is tapped.
    detail_.insert(QStringLiteral("isRemoved"), true);
    std::vector<nevo::ScalpSphericalLayout::Point> electrodes;
    // No recording layout is passed, so the positions rest on the channel labels alone.
    for (const auto& e : nevo::scalpPositions(decomposition.channelLabels, std::nullopt))
        electrodes.push_back(e.point);
    headFigure_ = icaComponentHeadChart(std::move(image), std::move(electrodes));
    emit changed();
}

QString UserGuideICADetailPictureModel::tier() {
    return QStringLiteral("medium");
}

// Must use the same tier that tier() names, or the head would be sized for another arrangement.
double UserGuideICADetailPictureModel::headSize() {
    return pr::icaDetailHeadSize(pr::ICADetailTier::medium);
}

#include "moc_UserGuideICADetailPictureModel.cpp"
