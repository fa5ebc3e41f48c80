#pragma once

// The Prepare Signal views' inputs as QML reads them: the maps and list rows that the bad-channel
// section, the suggestions card, the ICA section and the component review bind to (through their
// `model`). The page's view-model fills them from its page on every refresh; another holder (the
// user guide's pictures) fills them from fixed values, so the views show either the same way.

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysispages/ui/ChartItem.h"
#include "kit/KitControlMetrics.h"
#include "kit/ui/RecordList.h"
#include "model/analysis/AnalysisOperationProgress.h"
#include "model/quality/BadStretchScan.h"
#include "model/quality/ICADecomposition.h"
#include "prepare/PrepareBadChannelCards.h"
#include "prepare/PrepareICAReview.h"

namespace nevo::prepare::views {

// A text, or an absent value that QML reads as undefined.
QVariant textOrNone(const std::optional<std::string>& text);

// Text widths in the application's font, in points (the kit's sizes are device-independent
// pixels): what the page's layout and its chip grid are measured with.
const kit::TextMeasurer& pageTextMeasurer();

// A progress card (PrepareProgressCard's `progress`).
QVariantMap progressCardMap(const AnalysisOperationProgress& progress,
                            const std::optional<std::string>& title, std::string_view cancelIdentifier);

// PrepareBadChannelSection's `badChannelSection`; the rows of its hand-marked channels go into the
// list of newHandMarkedRows.
QVariantMap badChannelSectionMap(const ManualBadChannelSection& section);
RecordList<ManualBadChannelRow>* newHandMarkedRows(QObject* parent);

// PrepareSuggestionsCard's part of `reviewRow` (caption, compact, fillsHeight, showsMarkAll,
// suggestionsEmptyText), put into `row`; its rows go into the list of newSuggestionRows.
void insertSuggestionsCard(QVariantMap& row, const BadChannelSuggestionsCard& card);
RecordList<SuggestionRow>* newSuggestionRows(QObject* parent);

// One step card of PrepareICASection (`badStretches` or `fit`).
QVariantMap icaStepMap(const ICAStepCardState& step);
// The bad-stretch step's timeline: the stretches and the searched range [start, start + duration].
void insertStretches(QVariantMap& step, const std::vector<BadStretch>& stretches, double start,
                     double duration);
// The timeline's marks on a track `width` wide: [{x, width}].
QVariantList badStretchMarks(const std::vector<BadStretch>& stretches, double start, double duration,
                             double width);
// The saved-run card: {name, removedLine}.
QVariantMap icaSavedCardMap(const std::string& name, const std::string& removedLine);

// One row of PrepareICAReview's component list (and card of its grid) with its head.
struct ICAComponentListRow {
    ICAComponentRow row;
    ChartFigure head;
    bool operator==(const ICAComponentListRow&) const = default;
};
RecordList<ICAComponentListRow>* newICAComponentRows(QObject* parent);

}  // namespace nevo::prepare::views
