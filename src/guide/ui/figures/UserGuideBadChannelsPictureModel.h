#pragma once

// What the user guide's picture of the bad-channel step feeds the Prepare Signal views it embeds
// (the bad-channel section and the suggestions card, through their `model`) and its head map: the
// guide's sample suggestions as the page would show them after a check, with the decisions the
// sample gives. Everything is fixed when it is made; the views' actions do nothing here.

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstddef>
#include <set>
#include <string>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "analysispages/ui/ChartItem.h"
#include "kit/ui/RecordList.h"
#include "model/quality/ChannelReviews.h"

// The values the picture derives from the suggestions, in their order.
struct UserGuideBadChannelsValues {
    std::set<std::string> markedLabels;     // decided bad
    std::set<std::string> suggestedLabels;  // still undecided
    std::size_t suggestionCount = 0;        // every suggestion, whatever its decision
    std::string headingCounts;              // "2 marked | 1 suggested"
    std::string resultLine;                 // "3 suggested in 61 windows of 1 s."

    static UserGuideBadChannelsValues of(const std::vector<nevo::SuggestedBadChannel>& suggestions);
    bool operator==(const UserGuideBadChannelsValues&) const = default;
};

class UserGuideBadChannelsPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The bad-channel section's and the suggestions card's inputs, as the page's view-model has them.
    Q_PROPERTY(QVariantMap badChannelSection READ badChannelSection CONSTANT)
    Q_PROPERTY(RecordListModel* handMarkedRows READ handMarkedRows CONSTANT)
    Q_PROPERTY(QVariantMap reviewRow READ reviewRow CONSTANT)
    Q_PROPERTY(RecordListModel* suggestionRows READ suggestionRows CONSTANT)
    // The head map of the cap's labels, the marked in red and the undecided ringed.
    Q_PROPERTY(ChartFigure mapFigure READ mapFigure CONSTANT)
    Q_PROPERTY(QStringList markedLabels READ markedLabels CONSTANT)
    Q_PROPERTY(QStringList suggestedLabels READ suggestedLabels CONSTANT)

public:
    static constexpr double kMapHeight = 178;
    static constexpr std::string_view kPointer = "Each, with its reasons, in the table beside the map.";

    // From the guide's sample data.
    explicit UserGuideBadChannelsPictureModel(QObject* parent = nullptr);
    UserGuideBadChannelsPictureModel(const std::vector<nevo::SuggestedBadChannel>& suggestions,
                                     std::vector<std::string> capLabels, QObject* parent = nullptr);

    QVariantMap badChannelSection() const { return section_; }
    RecordListModel* handMarkedRows() const { return handMarkedRows_; }
    QVariantMap reviewRow() const { return reviewRow_; }
    RecordListModel* suggestionRows() const { return suggestionRows_; }
    ChartFigure mapFigure() const { return mapFigure_; }
    QStringList markedLabels() const;
    QStringList suggestedLabels() const;
    const UserGuideBadChannelsValues& values() const { return values_; }

    // The key's two looks, as the map draws them.
    Q_INVOKABLE QColor badColour(bool dark) const;
    Q_INVOKABLE QColor suggestedColour(bool dark) const;

    // The views' actions: nothing in a picture changes.
    Q_INVOKABLE void suggestBadChannels() {}
    Q_INVOKABLE void cancelBadChannelCheck() {}
    Q_INVOKABLE void setSensitivityIndex(int) {}
    Q_INVOKABLE void setChannelMarkedBad(qint64, bool) {}
    Q_INVOKABLE void setChannelNote(qint64, const QString&) {}
    Q_INVOKABLE void markSelectedBad() {}
    Q_INVOKABLE void clearBadMarkings() {}
    Q_INVOKABLE void setInterpolates(bool) {}
    Q_INVOKABLE void markSuggestionBad(qint64) {}
    Q_INVOKABLE void keepSuggestion(qint64) {}
    Q_INVOKABLE void undoSuggestion(qint64) {}
    Q_INVOKABLE void markAllSuggestedBad() {}

private:
    UserGuideBadChannelsValues values_;
    QVariantMap section_;
    QVariantMap reviewRow_;
    RecordListModel* handMarkedRows_ = nullptr;
    RecordListModel* suggestionRows_ = nullptr;
    ChartFigure mapFigure_;
};
