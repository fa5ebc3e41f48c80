/*
 * Turns the prepared state of the signal page's cards into QVariantMap, QVariantList and
 * RecordList values that QML can bind to by name. Single cards become maps whose string keys are a
 * contract with the views: renaming a key here breaks a binding without any compile error.
 * Repeating rows go through lists, each built from getters per role plus a function that makes a
 * text from the row's index. Wording and enabled states are read from the card structs and passed
 * on; little is decided here beyond how absent values and choices are represented. No page state
 * is kept between calls.
 */
#include "prepare/ui/PrepareSignalViewInputs.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include "kit/ui/QtConversions.h"
#include "prepare/PrepareProgressCard.h"

namespace nevo::prepare::views {

namespace qt = nevo::qt;

namespace {

// Gives QML a stable word to compare against, separate from the wording shown to the user. The
// switch has no default, so a compiler can warn when an enumerator is added; pending leaves the
// switch and shares the final return with any value outside the enumerators.
QString decisionName(SuggestedBadChannelDecision decision) {
    switch (decision) {
        case SuggestedBadChannelDecision::confirmed:
            return QStringLiteral("confirmed");
        case SuggestedBadChannelDecision::ignored:
            return QStringLiteral("ignored");
        case SuggestedBadChannelDecision::pending:
            break;
    }
    return QStringLiteral("pending");
}

}  // namespace

// Keeps "no text" apart from "empty text": nullopt gives an invalid QVariant, while a present but
// empty string still gives a valid QVariant holding an empty QString.
QVariant textOrNone(const std::optional<std::string>& text) {
    return text ? QVariant(qt::text(*text)) : QVariant();
}

namespace {

// Computes the advance width of one run of text at the kit's font size and weight, keeping the
// application's font family when there is a GUI application.
double measureText(std::string_view text, const kit::Font& font) {
    // The application font and the primary screen belong to QGuiApplication, so they are asked for
    // only when the running instance is one. A null instance also casts to null and takes the
    // plain QFont path.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    QFont qfont = gui ? QGuiApplication::font() : QFont();
    // 96 stays in force without a GUI application or when no primary screen is present.
    double dpi = 96;
    if (gui)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) dpi = screen->logicalDotsPerInchY();
    // Converts pixels to points, since a point is 1/72 inch. At 96 dpi a size of 16 becomes 16 *
    // 72 / 96 = 12 points, and 13 becomes 9.75, which is why the fractional setter is used.
    qfont.setPointSizeF(font.size * 72 / dpi);
    // The number is passed through without a translation table, so the kit's weights must use Qt's
    // own scale, where 400 is normal and 700 is bold.
    qfont.setWeight(static_cast<QFont::Weight>(static_cast<int>(font.weight)));
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    return QFontMetricsF(qfont).horizontalAdvance(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

const kit::TextMeasurer& pageTextMeasurer() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Just the wrapper is cached: the font and dpi are read again at each measurement, and widths
    // stored by a caller can go stale when either changes.
    static const kit::TextMeasurer measure = measureText;
    return measure;
}

// Lets progressCardContent settle the card's content first, then copies the finished card. The
// title and cancel identifier put in the map are therefore the card's own, not the arguments taken
// directly.
QVariantMap progressCardMap(const AnalysisOperationProgress& progress,
                            const std::optional<std::string>& title, std::string_view cancelIdentifier) {
    const auto card = progressCardContent(progress, title, std::string(cancelIdentifier));
    QVariantMap map;
    map.insert(QStringLiteral("title"), qt::text(card.title));
    map.insert(QStringLiteral("detail"), qt::text(card.detail));
    map.insert(QStringLiteral("elapsed"), qt::text(card.elapsed));
    map.insert(QStringLiteral("showsSpinner"), card.showsSpinner);
    map.insert(QStringLiteral("barFraction"), card.barFraction);
    map.insert(QStringLiteral("message"), qt::text(card.message));
    map.insert(QStringLiteral("reassurance"), textOrNone(card.reassurance));
    map.insert(QStringLiteral("showsCancel"), card.showsCancel);
    map.insert(QStringLiteral("cancelIdentifier"), qt::text(card.cancelIdentifier));
    return map;
}

// Flattens the section's suggest, status, marking and interpolate parts into one map, so their
// keys share a single namespace and a new key must not repeat an existing one.
QVariantMap badChannelSectionMap(const ManualBadChannelSection& section) {
    QVariantMap map;
    map.insert(QStringLiteral("headingCounts"), qt::text(section.headingCounts));
    map.insert(QStringLiteral("suggestEnabled"), section.suggest.suggestEnabled());
    map.insert(QStringLiteral("sensitivityTitle"), qt::text(section.suggest.sensitivityTitle()));
    QStringList choices;
    // Remains 0 if the current sensitivity matches none of the offered ones, so the index then
    // points at the first choice.
    int chosen = 0;
    const auto all = BadChannelSuggestCard::sensitivities();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // A temporary card is made for each sensitivity so that the choices get their words from
        // the same method as sensitivityTitle above. Titles and index come from one loop, which
        // keeps them aligned: a match at the third entry gives index 2 and the third title.
        choices << qt::text(BadChannelSuggestCard{all[i], false}.sensitivityTitle());
        if (all[i] == section.suggest.sensitivity) chosen = static_cast<int>(i);
    }
    map.insert(QStringLiteral("sensitivityChoices"), choices);
    map.insert(QStringLiteral("sensitivityIndex"), chosen);
    // This key is present even when nothing is running, then holding an empty map. An empty object
    // counts as true in JavaScript, so a binding has to look at a key inside it to tell whether
    // there is progress.
    map.insert(QStringLiteral("progress"),
               section.status.progress ? progressCardMap(*section.status.progress,
                                                         std::string(BadChannelCheckStatus::progressTitle),
                                                         BadChannelCheckStatus::cancelIdentifier)
                                       : QVariantMap());
    // Unlike progress, the key is left out when there is no result, so reading it from QML gives
    // undefined.
    if (section.status.result) {
        map.insert(
            QStringLiteral("result"),
            QVariantMap{{QStringLiteral("line"), qt::text(section.status.result->line)},
                        {QStringLiteral("pointer"), qt::text(section.status.result->pointer)},
                        {QStringLiteral("notChecked"), textOrNone(section.status.result->notChecked)}});
    }
    map.insert(QStringLiteral("error"), textOrNone(section.status.error));
    QVariantList menu;
    // Keeps the menu's order. The channel index travels with each item, so an action need not rely
    // on the item's position.
    for (const auto& item : section.marking.menu)
        menu.push_back(QVariantMap{{QStringLiteral("index"), QVariant::fromValue<qint64>(item.index)},
                                   {QStringLiteral("label"), qt::text(item.label)},
                                   {QStringLiteral("isOn"), item.isOn},
                                   {QStringLiteral("identifier"), qt::text(item.identifier)}});
    map.insert(QStringLiteral("menu"), menu);
    map.insert(QStringLiteral("markSelectedEnabled"), section.marking.markSelectedEnabled);
    map.insert(QStringLiteral("clearEnabled"), section.marking.clearEnabled);
    map.insert(QStringLiteral("markRowIsLast"), section.marking.markRowIsLast());
    map.insert(QStringLiteral("interpolates"), section.interpolate.isOn);
    map.insert(QStringLiteral("interpolateDetail"), qt::text(section.interpolate.detail()));
    map.insert(QStringLiteral("planLine"), textOrNone(section.interpolate.planLine));
    return map;
}

// The getters capture nothing and read just the row they are given, so the list does not depend on
// the section it is filled from. The last function makes a text from the channel index, such as
// "7" for 7; two rows with the same index would yield the same text.
RecordList<ManualBadChannelRow>* newHandMarkedRows(QObject* parent) {
    using Row = ManualBadChannelRow;
    return new RecordList<Row>(
        {{"channelIndex", [](const Row& r) { return QVariant::fromValue<qint64>(r.index); }},
         {"label", [](const Row& r) { return QVariant(qt::text(r.label)); }},
         {"note", [](const Row& r) { return QVariant(qt::text(r.note)); }},
         {"isLast", [](const Row& r) { return QVariant(r.isLast); }},
         {"noteIdentifier", [](const Row& r) { return QVariant(qt::text(r.noteIdentifier)); }},
         {"removeIdentifier", [](const Row& r) { return QVariant(qt::text(r.removeIdentifier)); }},
         {"removeLabel", [](const Row& r) { return QVariant(qt::text(r.removeLabel)); }}},
        [](const Row& r) { return QString::number(r.index); }, parent);
}

// Adds to a map the caller already owns and leaves its other keys alone. The five keys are written
// on each call, absent texts included, so a reused map does not keep an old caption.
void insertSuggestionsCard(QVariantMap& row, const BadChannelSuggestionsCard& card) {
    row.insert(QStringLiteral("caption"), textOrNone(card.caption));
    row.insert(QStringLiteral("compact"), card.isCompact);
    row.insert(QStringLiteral("fillsHeight"), card.fillsHeight);
    row.insert(QStringLiteral("showsMarkAll"), card.showsMarkAll());
    row.insert(QStringLiteral("suggestionsEmptyText"), textOrNone(card.emptyText()));
}

// Exposes the decision twice: `decision` is the fixed word from decisionName for logic,
// `decisionText` the row's own wording for display.
RecordList<SuggestionRow>* newSuggestionRows(QObject* parent) {
    using Row = SuggestionRow;
    return new RecordList<Row>(
        {{"channelIndex", [](const Row& r) { return QVariant::fromValue<qint64>(r.channelIndex); }},
         {"label", [](const Row& r) { return QVariant(qt::text(r.label)); }},
         {"decision", [](const Row& r) { return QVariant(decisionName(r.decision)); }},
         {"decisionText", [](const Row& r) { return QVariant(qt::text(r.decisionText())); }},
         {"accessibilityLabel", [](const Row& r) { return QVariant(qt::text(r.accessibilityLabel)); }},
         {"measurements",
          [](const Row& r) {
              // Built afresh whenever the getter runs, as a nested list inside one role. A row
              // without measurements gives an empty list rather than undefined, so a view can
              // iterate over it without a check.
              QVariantList out;
              for (const auto& m : r.measurements)
                  out.push_back(QVariantMap{{QStringLiteral("reason"), qt::text(m.reason)},
                                            {QStringLiteral("measured"), qt::text(m.measured)},
                                            {QStringLiteral("limit"), qt::text(m.limit)},
                                            {QStringLiteral("line"), qt::text(m.line)}});
              return QVariant(out);
          }},
         {"channelIdentifier", [](const Row& r) { return QVariant(qt::text(r.channelIdentifier())); }},
         {"markBadIdentifier", [](const Row& r) { return QVariant(qt::text(r.markBadIdentifier())); }},
         {"keepIdentifier", [](const Row& r) { return QVariant(qt::text(r.keepIdentifier())); }},
         {"decisionIdentifier", [](const Row& r) { return QVariant(qt::text(r.decisionIdentifier())); }},
         {"undoIdentifier", [](const Row& r) { return QVariant(qt::text(r.undoIdentifier())); }},
         {"markBadLabel", [](const Row& r) { return QVariant(qt::text(r.markBadLabel())); }},
         {"keepLabel", [](const Row& r) { return QVariant(qt::text(r.keepLabel())); }},
         {"undoLabel", [](const Row& r) { return QVariant(qt::text(r.undoLabel())); }},
         {"carriesDecideMark", [](const Row& r) { return QVariant(r.carriesDecideMark); }}},
        [](const Row& r) { return QString::number(r.channelIndex); }, parent);
}

// Holds what both step cards have in common. The timeline's data is not included: for the
// bad-stretch step, insertStretches has to run on the returned map afterwards.
QVariantMap icaStepMap(const ICAStepCardState& step) {
    QVariantMap map;
    map.insert(QStringLiteral("statusLine"), qt::text(step.statusLine));
    map.insert(QStringLiteral("buttonTitle"), qt::text(step.buttonTitle));
    map.insert(QStringLiteral("buttonProminent"), step.buttonProminent);
    map.insert(QStringLiteral("buttonEnabled"), step.buttonEnabled);
    map.insert(QStringLiteral("titleBesideStatus"), step.titleBesideStatus);
    map.insert(QStringLiteral("waitingLine"), textOrNone(step.waitingLine));
    map.insert(QStringLiteral("showsTimeline"), step.showsTimeline);
    map.insert(QStringLiteral("showsAddButton"), step.showsAddButton);
    map.insert(QStringLiteral("showsExcludedLabel"), step.showsExcludedLabel);
    map.insert(QStringLiteral("staleLine"), textOrNone(step.staleLine));
    QVariantList notes;
    for (const auto& note : step.notes)
        notes.push_back(QVariantMap{{QStringLiteral("id"), qt::text(note.id)},
                                    {QStringLiteral("text"), qt::text(note.text)}});
    map.insert(QStringLiteral("notes"), notes);
    return map;
}

// Uses `start` and `duration` at two levels: on the step they describe the searched range, inside
// each entry of `stretches` one stretch. The entries are passed on without clipping or scaling.
void insertStretches(QVariantMap& step, const std::vector<BadStretch>& stretches, double start,
                     double duration) {
    // The stretches as the searched range holds them; the item lays out their marks at its own
    // width with the marks' rules.
    QVariantList list;
    for (const auto& s : stretches)
        list.push_back(
            QVariantMap{{QStringLiteral("start"), s.start}, {QStringLiteral("duration"), s.duration}});
    step.insert(QStringLiteral("stretches"), list);
    step.insert(QStringLiteral("start"), start);
    step.insert(QStringLiteral("duration"), duration);
}

// Takes the same stretches and range that insertStretches stores, plus the track width. The
// positions hold for that width alone, so they must be computed again when the track is resized.
QVariantList badStretchMarks(const std::vector<BadStretch>& stretches, double start, double duration,
                             double width) {
    QVariantList out;
    for (const auto& m : badStretchTimelineMarks(stretches, start, duration, width))
        out.push_back(QVariantMap{{QStringLiteral("x"), m.x}, {QStringLiteral("width"), m.width}});
    return out;
}

// Both keys are written even for empty strings, which stay empty texts and do not become
// undefined.
QVariantMap icaSavedCardMap(const std::string& name, const std::string& removedLine) {
    return {{QStringLiteral("name"), qt::text(name)}, {QStringLiteral("removedLine"), qt::text(removedLine)}};
}

// Getters reach through the wrapper into `r.row` for the component and take the figure from
// `r.head`. Equality of these rows covers the head as well, so a row whose figure alone changed
// compares as different.
RecordList<ICAComponentListRow>* newICAComponentRows(QObject* parent) {
    using Row = ICAComponentListRow;
    // `labelTitle` and `labelRaw` come from the same label: the first is its title, the second its
    // raw form. `headFigure` carries the whole ChartFigure by value in a QVariant, so the receiver
    // holds no reference into the row.
    return new RecordList<Row>(
        {{"componentIndex", [](const Row& r) { return QVariant::fromValue<qint64>(r.row.index); }},
         {"name", [](const Row& r) { return QVariant(qt::text(r.row.name)); }},
         {"labelTitle",
          [](const Row& r) { return QVariant(qt::text(std::string(nevo::title(r.row.label)))); }},
         {"labelRaw", [](const Row& r) { return QVariant(qt::text(std::string(nevo::toRaw(r.row.label)))); }},
         {"shareText", [](const Row& r) { return QVariant(qt::text(r.row.shareText)); }},
         {"isRemoved", [](const Row& r) { return QVariant(r.row.isRemoved); }},
         {"isSelected", [](const Row& r) { return QVariant(r.row.isSelected); }},
         {"headFigure", [](const Row& r) { return QVariant::fromValue(r.head); }}},
        [](const Row& r) { return QString::number(r.row.index); }, parent);
}

}  // namespace nevo::prepare::views
