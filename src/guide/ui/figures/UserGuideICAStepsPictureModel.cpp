/*
 * Turns a fixed set of sample ICA results into the maps, rows and text that the embedded views
 * read. The constructor does once what depends on the inputs alone: finding the stretches and
 * drawing a head for each component. What depends on the picture's state is rebuilt by refresh(),
 * which the setters call after storing a changed value and which ends by emitting changed().
 */
#include "guide/ui/figures/UserGuideICAStepsPictureModel.h"

#include <algorithm>

#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareICAReview.h"
#include "prepare/PrepareICATexts.h"
#include "prepare/ui/ICAComponentDetailValues.h"
#include "prepare/ui/PrepareSignalViewInputs.h"
#include "preprocessing/BadStretchAccumulator.h"

namespace pr = nevo::prepare;
namespace views = nevo::prepare::views;
namespace qt = nevo::qt;

namespace {

// Copies the samples, so the model owns its inputs; samples() may block here until a running build
// ends.
UserGuideICAStepsInputs sampleInputs() {
    UserGuideICAStepsInputs in;
    const auto& samples = UserGuideSampleStore::samples();
    in.stretchScan = samples.stretchScan;
    in.decomposition = samples.decomposition;
    in.componentImages = samples.componentImages;
    in.componentLine = samples.componentLine();
    in.openingRemoved = samples.removalStart.removed;
    return in;
}

}  // namespace

UserGuideICAStepsPictureModel::UserGuideICAStepsPictureModel(QObject* parent)
    : UserGuideICAStepsPictureModel(sampleInputs(), parent) {}

UserGuideICAStepsPictureModel::UserGuideICAStepsPictureModel(UserGuideICAStepsInputs inputs, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)) {
    stretches_ = nevo::badStretches(inputs_.stretchScan, nevo::BadChannelSensitivity::standard);
    // One head per component, as the page draws them: its map where the sample has one, else the
    // plain disc.
    const auto count = static_cast<std::int64_t>(inputs_.decomposition.componentCount());
    for (std::int64_t index = 0; index < count; ++index) {
        // Keys run from 0 to count - 1 and have to match the row.index values that refresh() looks
        // up.
        const auto found = inputs_.componentImages.find(index);
        heads_.emplace(index,
                       icaComponentHeadChart(found != inputs_.componentImages.end()
                                                 ? std::make_shared<const nevo::figures::Image>(found->second)
                                                 : nullptr,
                                             {}));
    }
    removed_ = {inputs_.openingRemoved.begin(), inputs_.openingRemoved.end()};
    components_ = views::newICAComponentRows(this);
    // Must come last: it reads stretches_, heads_ and removed_ and writes through components_,
    // which is null until the line above.
    refresh();
}

QVariantList UserGuideICAStepsPictureModel::removed() const {
    QVariantList out;
    // Ascending order, from the set. Naming qint64 fixes the stored type, since std::int64_t can
    // be long where qint64 is long long.
    for (const auto index : removed_) out.push_back(QVariant::fromValue<qint64>(index));
    return out;
}

void UserGuideICAStepsPictureModel::setRemoved(const QVariantList& removed) {
    std::set<std::int64_t> indexes;
    for (const auto& value : removed) {
        bool ok = false;
        const auto index = value.toLongLong(&ok);
        // Entries that cannot convert to an integer are dropped, and duplicates and order vanish:
        // [3, 1, 3, "x"] gives {1, 3}. Indexes are not checked against the decomposition here.
        if (ok) indexes.insert(index);
    }
    // Compares sets, so the same ticks in another order emit nothing.
    if (indexes == removed_) return;
    removed_ = std::move(indexes);
    refresh();
}

void UserGuideICAStepsPictureModel::setSelected(int selected) {
    if (selected == selected_) return;
    selected_ = selected;
    refresh();
}

void UserGuideICAStepsPictureModel::setShowsGrid(bool grid) {
    if (grid == showsGrid_) return;
    showsGrid_ = grid;
    refresh();
}

void UserGuideICAStepsPictureModel::setListHeight(double height) {
    if (height == listHeight_) return;
    listHeight_ = height;
    refresh();
}

void UserGuideICAStepsPictureModel::setShowsRemovalStep(bool shows) {
    if (shows == showsRemovalStep_) return;
    showsRemovalStep_ = shows;
    refresh();
}

QVariantList UserGuideICAStepsPictureModel::openingRemoved() const {
    QVariantList out;
    // Keeps the sample's own order and any duplicates, unlike removed().
    for (const auto index : inputs_.openingRemoved) out.push_back(QVariant::fromValue<qint64>(index));
    return out;
}

QVariantList UserGuideICAStepsPictureModel::badStretchMarks(double width) const {
    return views::badStretchMarks(stretches_, kStretchRangeStart, kStretchRangeDuration, width);
}

void UserGuideICAStepsPictureModel::refresh() {
    const auto& d = inputs_.decomposition;
    pr::BadStretchStepInputs one;
    one.line =
        pr::badStretchSummaryText(inputs_.stretchScan, stretches_, nevo::BadChannelSensitivity::standard);
    one.stretchCount = stretches_.size();
    auto oneMap = views::icaStepMap(pr::badStretchStepState(one));
    views::insertStretches(oneMap, stretches_, kStretchRangeStart, kStretchRangeDuration);
    pr::RunICAStepInputs two;
    two.fitLine = inputs_.componentLine;

    QVariantMap section;
    section.insert(QStringLiteral("badStretches"), oneMap);
    section.insert(QStringLiteral("fit"), views::icaStepMap(pr::runICAStepState(two)));
    // The key stays when the step is hidden, but holds an invalid QVariant, which QML sees as
    // undefined.
    section.insert(QStringLiteral("removalSummary"),
                   showsRemovalStep_ ? QVariant(qt::text(pr::icaRemovalSummary(d, removed_))) : QVariant());
    section_ = section;

    std::vector<views::ICAComponentListRow> rows;
    for (auto& row : pr::icaComponentRows(d, removed_, selected_)) {
        // Looked up before the row is moved; a row without a head gets a default figure.
        const auto head = heads_.find(row.index);
        rows.push_back({std::move(row), head != heads_.end() ? head->second : ChartFigure{}});
    }
    // The cast is unchecked, so newICAComponentRows() must have made a list of exactly this row
    // type. Only the rows are replaced; the model object stays, which lets icaComponents be
    // CONSTANT.
    static_cast<RecordList<views::ICAComponentListRow>*>(components_)->setRows(rows);

    const auto count = d.componentCount();
    QVariantMap review;
    review.insert(QStringLiteral("isEmpty"), count == 0);
    review.insert(QStringLiteral("countLine"), qt::text(pr::icaReviewCountLine(d)));
    review.insert(QStringLiteral("showsGrid"), showsGrid_);
    review.insert(QStringLiteral("sideBySide"), false);
    review.insert(QStringLiteral("listHeight"), listHeight_);
    review.insert(QStringLiteral("tier"), QStringLiteral("narrow"));
    review_ = review;

    removedLine_ = qt::text(pr::icaRemovedLine(d, {removed_.begin(), removed_.end()}));
    // Emitted after all members are stored, since handlers read them back through the getters.
    emit changed();
}

#include "moc_UserGuideICAStepsPictureModel.cpp"
