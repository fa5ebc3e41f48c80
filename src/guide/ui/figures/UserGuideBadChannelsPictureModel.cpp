/*
 * Turns a list of bad-channel suggestions into the inputs of the section, the suggestions card and
 * the head map. The constructor does all the work: it first derives the label sets and texts into
 * values_, then builds the three parts from those and from the suggestions themselves. Because
 * they share that source, the counts, the card and the map agree with each other. Afterwards the
 * getters only hand out what was stored, apart from the two colours, which are looked up on each
 * call.
 */
#include "guide/ui/figures/UserGuideBadChannelsPictureModel.h"

#include "electrodes/ScalpHeadDrawing.h"
#include "electrodes/WorkspaceBadChannelMap.h"
#include "guide/figures/UserGuideSamples.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "prepare/PrepareBadChannelCards.h"
#include "prepare/PrepareBadChannelMaps.h"
#include "prepare/ui/PrepareSignalViewInputs.h"

namespace pr = nevo::prepare;
namespace views = nevo::prepare::views;
namespace qt = nevo::qt;

// The sets hold each label once and sorted, while suggestionCount counts every entry. With two
// confirmed, one pending and one otherwise decided, the heading reads "2 marked | 1 suggested" but
// the result line starts with "4 suggested".
UserGuideBadChannelsValues UserGuideBadChannelsValues::of(
    const std::vector<nevo::SuggestedBadChannel>& suggestions) {
    UserGuideBadChannelsValues values;
    for (const auto& s : suggestions) {
        if (s.userDecision == nevo::SuggestedBadChannelDecision::confirmed)
            values.markedLabels.insert(s.channelLabel);
        if (s.userDecision == nevo::SuggestedBadChannelDecision::pending)
            values.suggestedLabels.insert(s.channelLabel);
    }
    values.suggestionCount = suggestions.size();
    values.headingCounts = std::to_string(values.markedLabels.size()) + " marked | " +
                           std::to_string(values.suggestedLabels.size()) + " suggested";
    // The window count is the picture's own wording, not the sample's.
    values.resultLine = std::to_string(values.suggestionCount) + " suggested in 61 windows of 1 s.";
    return values;
}

namespace {

std::vector<std::string> capLabels() {
    std::vector<std::string> labels;
    for (const auto label : nevo::guide::figures::kUserGuideCapLabels) labels.emplace_back(label);
    return labels;
}

// The casts are explicit because fromRgbF takes floats in Qt 6; it expects fractions, with 1 as
// full intensity, not values up to 255.
QColor colour(const nevo::figures::Colour& c) {
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                            static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

}  // namespace

// Delegates to the constructor below, so sample data and data passed in by a caller go through the
// same steps.
UserGuideBadChannelsPictureModel::UserGuideBadChannelsPictureModel(QObject* parent)
    : UserGuideBadChannelsPictureModel(UserGuideSampleStore::samples().badChannelSuggestions, capLabels(),
                                       parent) {}

// values_ is filled in the initialiser list because the section and the map in the body both read
// from it.
UserGuideBadChannelsPictureModel::UserGuideBadChannelsPictureModel(
    const std::vector<nevo::SuggestedBadChannel>& suggestions, std::vector<std::string> labels,
    QObject* parent)
    : QObject(parent), values_(UserGuideBadChannelsValues::of(suggestions)) {
    pr::ManualBadChannelSection section;
    section.headingCounts = values_.headingCounts;
    section.suggest = {nevo::BadChannelSensitivity::standard, false};
    section.status.result =
        pr::BadChannelCheckResultCard{values_.resultLine, std::string(kPointer), std::nullopt};
    section.interpolate = {false, std::nullopt};
    section_ = views::badChannelSectionMap(section);
    handMarkedRows_ = views::newHandMarkedRows(this);

    // The card is built from the full suggestions, since values_ keeps only labels and finished
    // texts.
    const auto card =
        pr::badChannelSuggestionsCard(suggestions, std::nullopt, nevo::BadChannelSensitivity::standard,
                                      /*isCompact*/ true, /*fillsHeight*/ false);
    views::insertSuggestionsCard(reviewRow_, card);
    auto* rows = views::newSuggestionRows(this);
    rows->setRows(card.rows);
    suggestionRows_ = rows;

    // The cap labels are moved in as they are not needed again, but the two label sets are passed
    // without a move because the getters still read them from values_.
    nevo::WorkspaceBadChannelMap map{std::move(labels), values_.markedLabels, std::nullopt,
                                     values_.suggestedLabels,
                                     /*namesMarked*/ true};
    // The summary has to be taken before the next statement moves the map into the figure.
    const auto value = qt::text(map.summary());
    mapFigure_ =
        chartFigureOf(pr::BadChannelMapFigure{std::move(map), kMapHeight, std::nullopt, std::nullopt},
                      qt::text(nevo::WorkspaceBadChannelMap::accessibilityLabel()), value);
}

QStringList UserGuideBadChannelsPictureModel::markedLabels() const {
    return qt::textList(values_.markedLabels);
}

QStringList UserGuideBadChannelsPictureModel::suggestedLabels() const {
    return qt::textList(values_.suggestedLabels);
}

QColor UserGuideBadChannelsPictureModel::badColour(bool dark) const {
    return colour(nevo::ScalpHeadColours::forAppearance(dark).bad);
}

QColor UserGuideBadChannelsPictureModel::suggestedColour(bool dark) const {
    return colour(nevo::ScalpHeadColours::forAppearance(dark).suggested);
}

#include "moc_UserGuideBadChannelsPictureModel.cpp"
