/*
 * Turns the guide's navigation state into values and list rows that QML can bind to. A setter or
 * invokable changes the navigation object, then calls refresh, which rebuilds the hit rows and the
 * areas column from that state and sends the change notices last. The plain getters keep no copies
 * and read the navigation object and the guide on demand. Names of areas and modes cross the QML
 * border as text and are parsed on the way in. When the query text changes, the navigation object
 * must be told through queryChanged before refresh runs.
 */
#include "guide/ui/UserGuideNavigationModel.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <algorithm>

#include "guide/GuidePages.h"
#include "base/Text.h"
#include "guide/GuideRichText.h"
#include "guide/ui/figures/UserGuideSampleStore.h"
#include "kit/ui/QtConversions.h"
#include "kit/ui/ShortcutText.h"

using namespace nevo::guide;
namespace qt = nevo::qt;

namespace {

// Returned by reference so that setDefaultGuide can assign through it. Null stands for the shipped
// guide. Being local to the function, the pointer is constructed on first use, whatever the order
// of static initialisation elsewhere.
std::shared_ptr<const Guide>& defaultGuide() {
    static std::shared_ptr<const Guide> guide;
    return guide;
}

std::shared_ptr<const Guide> guideToUse() {
    if (defaultGuide()) return defaultGuide();
    // The shipped guide lives for the process; hold it without owning it.
    return std::shared_ptr<const Guide>(&Guide::shipped(), [](const Guide*) {});
}

// Yields no value for text that names no area. Callers differ in what they make of that: the open
// and toggle calls ignore it, while setResultArea drops the filter.
std::optional<Area> areaOf(const QString& name) {
    return nevo::enums::parse<Area>(qt::stdText(name));
}
std::optional<Mode> modeOf(const QString& name) {
    return nevo::enums::parse<Mode>(qt::stdText(name));
}

// Colour channels are written as 0 to 255 but alpha as a fraction with three decimals. The dark
// highlight colour (1.0, 0.62, 0.04, 0.22) becomes "rgba(255,158,10,0.220)".
QString cssColour(const QColor& colour) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(QString::number(colour.alphaF(), 'f', 3));
}

// The platform's name of a cap with modifiers ("⌘F" reads "Ctrl+F" here); a lone key ("↩", "esc")
// and a cap that names no key stay as written.
QString nativeKeyText(const std::string& label) {
    // Searching backwards from position 0 can match only at the start, so each test means "begins
    // with". The symbols take several bytes in UTF-8, which is why strings are compared and not
    // single characters.
    const bool modified = label.rfind("⌃", 0) == 0 || label.rfind("⌥", 0) == 0 || label.rfind("⇧", 0) == 0 ||
                          label.rfind("⌘", 0) == 0;
    if (!modified) return qt::text(label);
    const std::string portable = portableKeyOfLabel(label);
    // The conversion can come up empty here or after the native lookup below; both times the label
    // is returned as written, so a cap is not left blank by it.
    if (portable.empty()) return qt::text(label);
    const QKeySequence sequence = QKeySequence::fromString(qt::text(portable), QKeySequence::PortableText);
    const QString native = nativeShortcutText(sequence);
    return native.isEmpty() ? qt::text(label) : native;
}

// Sorts by start, then folds each range into the last one kept when they overlap or touch. Thus
// {0,4}, {2,6}, {6,8}, {10,12} become {0,8}, {10,12}. Taking the larger end matters for nested
// ranges: {0,9} followed by {2,4} must stay {0,9}. highlightedSnippet relies on the result being
// ordered and disjoint, as it walks the text forward once.
std::vector<std::pair<std::int32_t, std::int32_t>> merged(
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges) {
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    for (const auto& range : ranges) {
        if (!out.empty() && range.first <= out.back().second)
            out.back().second = std::max(out.back().second, range.second);
        else
            out.push_back(range);
    }
    return out;
}

// A section with a figure shows it live: its first steps, one for each of the figure's marks,
// light the mark of their number.
constexpr bool kFiguresDrawn = true;

// No place at all means the start page. The switch has no default, so a compiler that checks enum
// switches can point out a kind added later; the empty string after it covers a value outside the
// enum.
QString placeKindText(const std::optional<Place>& place) {
    if (!place) return QStringLiteral("start");
    switch (place->kind) {
        case Place::Kind::area:
            return QStringLiteral("area");
        case Place::Kind::newTopics:
            return QStringLiteral("newTopics");
        case Place::Kind::entry:
            return QStringLiteral("entry");
        case Place::Kind::search:
            return QStringLiteral("search");
    }
    return {};
}

}  // namespace

// Models take their guide at construction, so this affects only those created afterwards. Passing
// null goes back to the shipped guide.
void UserGuideNavigationModel::setDefaultGuide(std::shared_ptr<const Guide> guide) {
    defaultGuide() = std::move(guide);
}

// guide_ must stay declared before nav_, because members are built in declaration order and nav_
// is constructed from *guide_. In each list's table a name is paired with a lambda that reads one
// field of the row, and the function after the table gives the row's key. An empty addedIn becomes
// an invalid QVariant, which QML sees as undefined and not as an empty string.
UserGuideNavigationModel::UserGuideNavigationModel(QObject* parent)
    : QObject(parent),
      guide_(guideToUse()),
      nav_(*guide_),
      runningVersion_(QCoreApplication::applicationVersion()),
      hits_(
          {{"hitId", [](const UserGuideHitRow& r) { return QVariant(r.id); }},
           {"kind", [](const UserGuideHitRow& r) { return QVariant(r.kind); }},
           {"title", [](const UserGuideHitRow& r) { return QVariant(r.title); }},
           {"area", [](const UserGuideHitRow& r) { return QVariant(r.area); }},
           {"addedIn",
            [](const UserGuideHitRow& r) { return r.addedIn.isEmpty() ? QVariant() : QVariant(r.addedIn); }},
           {"snippet", [](const UserGuideHitRow& r) { return QVariant(r.snippet); }},
           {"snippetHtml", [](const UserGuideHitRow& r) { return QVariant(r.snippetHtml); }},
           {"chosen", [](const UserGuideHitRow& r) { return QVariant(r.chosen); }},
           {"hitIndex", [](const UserGuideHitRow& r) { return QVariant(r.index); }}},
          [](const UserGuideHitRow& r) { return r.id; }, this),
      column_(
          {{"rowKey", [](const UserGuideColumnRow& r) { return QVariant(r.key); }},
           {"rowType", [](const UserGuideColumnRow& r) { return QVariant(r.type); }},
           {"area", [](const UserGuideColumnRow& r) { return QVariant(r.area); }},
           {"title", [](const UserGuideColumnRow& r) { return QVariant(r.title); }},
           {"symbol", [](const UserGuideColumnRow& r) { return QVariant(r.symbol); }},
           {"count", [](const UserGuideColumnRow& r) { return QVariant(r.count); }},
           {"expanded", [](const UserGuideColumnRow& r) { return QVariant(r.expanded); }},
           {"highlighted", [](const UserGuideColumnRow& r) { return QVariant(r.highlighted); }},
           {"dimmed", [](const UserGuideColumnRow& r) { return QVariant(r.dimmed); }},
           {"entryId", [](const UserGuideColumnRow& r) { return QVariant(r.entryId); }},
           {"rowIdentifier", [](const UserGuideColumnRow& r) { return QVariant(r.rowIdentifier); }},
           {"current", [](const UserGuideColumnRow& r) { return QVariant(r.current); }},
           {"isNew", [](const UserGuideColumnRow& r) { return QVariant(r.isNew); }}},
          [](const UserGuideColumnRow& r) { return r.key; }, this) {
    // Fills both lists for the first time. It belongs in the body, where all members exist,
    // including notices_, which is declared last.
    refresh();
}

UserGuideNavigationModel::~UserGuideNavigationModel() = default;

void UserGuideNavigationModel::setRunningVersion(const QString& version) {
    // Setting an equal value stops here, as in several setters below: refresh rebuilds every row
    // and notifies, so a binding that writes back the same value would otherwise cause needless
    // work.
    if (version == runningVersion_) return;
    runningVersion_ = version;
    refresh();
}

QString UserGuideNavigationModel::currentVersion() const {
    return qt::text(currentGuideVersion(qt::stdText(runningVersion_)));
}

QString UserGuideNavigationModel::query() const {
    return qt::text(nav_.query);
}

void UserGuideNavigationModel::setQuery(const QString& query) {
    if (qt::stdText(query) == nav_.query) return;
    nav_.query = qt::stdText(query);
    // Assigning the text doesn't inform the navigation object, so this call has to follow it.
    // refresh comes after both, so that the rows are built from the state they leave.
    nav_.queryChanged();
    refresh();
}

QString UserGuideNavigationModel::placeKind() const {
    return placeKindText(nav_.lastPlace());
}

QString UserGuideNavigationModel::placeArea() const {
    const std::optional<Place> place = nav_.lastPlace();
    // The area is read only for a place of the area kind; for other places the property is an
    // empty string. placeEntryId treats the key in the same way.
    return place && place->kind == Place::Kind::area ? qt::text(toRaw(place->area)) : QString();
}

QString UserGuideNavigationModel::placeEntryId() const {
    const std::optional<Place> place = nav_.lastPlace();
    return place && place->kind == Place::Kind::entry ? qt::text(entryId(place->key)) : QString();
}

// openEntry doesn't look the entry up, so the current place may name one that this guide lacks.
// This lets a page tell the two cases apart.
bool UserGuideNavigationModel::placeEntryExists() const {
    const std::optional<Place> place = nav_.lastPlace();
    return place && place->kind == Place::Kind::entry && guide_->entry(place->key);
}

// Writes places in trail order: an area as "area:" plus its name, an entry as "entry:" plus its
// id, and the other kinds as the bare kind.
QStringList UserGuideNavigationModel::trail() const {
    QStringList out;
    for (const Place& place : nav_.trail) {
        const QString kind = placeKindText(place);
        if (place.kind == Place::Kind::area)
            out << kind + ":" + qt::text(toRaw(place.area));
        else if (place.kind == Place::Kind::entry)
            out << kind + ":" + qt::text(entryId(place.key));
        else
            out << kind;
    }
    return out;
}

QString UserGuideNavigationModel::listMode() const {
    return qt::text(toRaw(nav_.listMode));
}

void UserGuideNavigationModel::setListMode(const QString& mode) {
    const std::optional<Mode> m = modeOf(mode);
    // There must be a list mode at all times, so unknown text leaves the current one in place. The
    // result mode is optional and handles such text differently.
    if (!m || *m == nav_.listMode) return;
    nav_.listMode = *m;
    refresh();
}

QString UserGuideNavigationModel::resultMode() const {
    return nav_.resultMode ? qt::text(toRaw(*nav_.resultMode)) : QString();
}

void UserGuideNavigationModel::setResultMode(const QString& mode) {
    // Text that names no mode clears the filter, so results of all modes are let through. The
    // choice then returns to the first row, because an old index would point at a different hit in
    // the new selection.
    nav_.resultMode = modeOf(mode);
    nav_.chosenResult = 0;
    refresh();
}

QString UserGuideNavigationModel::resultArea() const {
    return nav_.resultArea ? qt::text(toRaw(*nav_.resultArea)) : QString();
}

void UserGuideNavigationModel::setResultArea(const QString& area) {
    nav_.resultArea = areaOf(area);
    refresh();
}

void UserGuideNavigationModel::setChosenResult(int index) {
    if (index == nav_.chosenResult) return;
    // Stored as given, without a range check; refresh limits it to the shown rows when it marks
    // the chosen one.
    nav_.chosenResult = index;
    refresh();
}

int UserGuideNavigationModel::shownHitCount() const {
    return static_cast<int>(nav_.shownHits().size());
}

QString UserGuideNavigationModel::resultsTitle() const {
    return qt::text(guideResultsTitle(nav_.shownHits().size(), nav_.query));
}

QString UserGuideNavigationModel::noResultsText() const {
    // Empty hits mean that the search itself found nothing. If there are hits but none is shown,
    // the mode or area filter has removed them, and the other text applies.
    if (nav_.hits.empty())
        return QStringLiteral(
            "Nothing in the guide holds every word typed. Fewer words, or another spelling, may find it.");
    return QStringLiteral("None of the results is in this choice.");
}

void UserGuideNavigationModel::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    // The highlight colours are written into each row's snippetHtml, so a change of appearance
    // needs the rows rebuilt, not just a repaint. The same holds for the text colour.
    refresh();
}

void UserGuideNavigationModel::setTextColor(const QColor& colour) {
    if (colour == textColor_) return;
    textColor_ = colour;
    refresh();
}

int UserGuideNavigationModel::totalEntryCount() const {
    return static_cast<int>(guide_->totalEntryCount());
}

QVariantList UserGuideNavigationModel::jobs() const {
    QVariantList out;
    for (const Job& job : startJobs())
        out << QVariantMap{{"systemImage", qt::text(job.systemImage)},
                           {"title", qt::text(job.title)},
                           {"detail", qt::text(job.detail)},
                           {"target", qt::text(entryId(Key{job.mode, std::string(job.target)}))}};
    return out;
}

// Shared by the area page and both lists of new topics, so their items have the same keys. isNew
// is worked out from runningVersion_ on each call, which is why the two topic lists are notified
// by versionChanged.
QVariantMap UserGuideNavigationModel::entryItem(const Entry& entry) const {
    return {{"id", qt::text(entry.id())},
            {"mode", qt::text(toRaw(entry.mode))},
            {"title", qt::text(guideShownTitle(entry.title))},
            {"shortTitle", qt::text(guideShownTitle(shortGuideTitle(entry.title)))},
            {"summary", qt::text(shownKeyText(entry.summary))},
            {"systemImage", qt::text(entry.systemImage)},
            {"addedIn", entry.addedIn ? QVariant(qt::text(*entry.addedIn)) : QVariant()},
            {"isNew", isNewEntry(entry, qt::stdText(runningVersion_))}};
}

QVariantList UserGuideNavigationModel::featuredNewTopics() const {
    QVariantList out;
    // The qualified name is needed: inside this class the bare name finds the member function,
    // which hides the free function.
    for (const Entry* entry : nevo::guide::featuredNewTopics(*guide_, qt::stdText(runningVersion_)))
        out << entryItem(*entry);
    return out;
}

QVariantList UserGuideNavigationModel::newTopics() const {
    QVariantList out;
    for (const Entry* entry : newGuideTopics(*guide_, qt::stdText(runningVersion_))) out << entryItem(*entry);
    return out;
}

void UserGuideNavigationModel::prepareFigures() {
    UserGuideSampleStore::prepare();
}

void UserGuideNavigationModel::openArea(const QString& area) {
    if (const std::optional<Area> a = areaOf(area)) {
        nav_.open(Place::ofArea(*a));
        refresh();
    }
}

void UserGuideNavigationModel::openEntry(const QString& id) {
    // Splits at the first colon only, so later colons remain in the key: "m:a:b" gives the mode
    // text "m" and the key "a:b". An id without a colon, or whose first part names no mode, is
    // ignored and the place stays as it was.
    const qsizetype colon = id.indexOf(':');
    const std::optional<Mode> mode = colon < 0 ? std::nullopt : modeOf(id.left(colon));
    if (!mode) return;
    nav_.open(Place::ofEntry(Key{*mode, qt::stdText(id.mid(colon + 1))}));
    refresh();
}

void UserGuideNavigationModel::openNewTopics() {
    nav_.open(Place::newTopicsPage());
    refresh();
}

bool UserGuideNavigationModel::hasChosenHit() const {
    const std::optional<Place> place = nav_.lastPlace();
    // Both conditions count: a hit may still be chosen in the navigation state while another page
    // is open, and then it must not be acted upon.
    return place && place->kind == Place::Kind::search && nav_.chosenHit();
}

void UserGuideNavigationModel::openChosenHit() {
    // Makes the dereference below valid, since hasChosenHit has just found a hit. The key is read
    // out before open runs, so changes made by open can't affect it.
    if (!hasChosenHit()) return;
    nav_.open(Place::ofEntry(nav_.chosenHit()->entry->key()));
    refresh();
}

void UserGuideNavigationModel::goBack() {
    // Has to be a copy taken before the move. A reference would follow the change and always
    // compare equal, and queryChanged would never run. The two methods below use the same pattern.
    const std::string before = nav_.query;
    nav_.goBack();
    // The page runs the query's change as the search field would.
    if (nav_.query != before) nav_.queryChanged();
    refresh();
}

void UserGuideNavigationModel::goToGuideStart() {
    const std::string before = nav_.query;
    nav_.goToGuideStart();
    // The page runs the query's change as the search field would.
    if (nav_.query != before) nav_.queryChanged();
    refresh();
}

void UserGuideNavigationModel::clearSearch() {
    const std::string before = nav_.query;
    nav_.clearSearch();
    // The page runs the query's change as the search field would.
    if (nav_.query != before) nav_.queryChanged();
    refresh();
}

void UserGuideNavigationModel::moveChosen(int step) {
    nav_.moveChosen(step);
    refresh();
}

// Counts over all hits, not the shown ones, so the numbers don't change when a mode or area filter
// is set. Text that names no mode counts every hit.
int UserGuideNavigationModel::hitCountFor(const QString& mode) const {
    const std::optional<Mode> m = modeOf(mode);
    return static_cast<int>(std::count_if(nav_.hits.begin(), nav_.hits.end(),
                                          [&](const SearchHit& h) { return !m || h.entry->mode == *m; }));
}

void UserGuideNavigationModel::toggleArea(const QString& area) {
    const std::optional<Area> a = areaOf(area);
    if (!a) return;
    // erase returns how many elements it removed. Zero means that the area was closed, so it is
    // inserted; otherwise the erase has already closed it.
    if (!nav_.expanded.erase(*a)) nav_.expanded.insert(*a);
    refresh();
}

// One click has two meanings. On the results page it sets the area as a filter, and choosing the
// same area again clears it; elsewhere it opens the area's page. A new filter gives another set of
// shown hits, so the choice goes back to the first.
void UserGuideNavigationModel::chooseArea(const QString& area) {
    const std::optional<Area> a = areaOf(area);
    if (!a) return;
    const std::optional<Place> place = nav_.lastPlace();
    if (place && place->kind == Place::Kind::search) {
        nav_.resultArea = nav_.resultArea == a ? std::nullopt : a;
        nav_.chosenResult = 0;
    } else {
        nav_.open(Place::ofArea(*a));
    }
    refresh();
}

void UserGuideNavigationModel::showAllInArea(const QString& area) {
    if (const std::optional<Area> a = areaOf(area)) {
        // Nothing else in this class takes an area out of this set, so closing and reopening the
        // area with toggleArea keeps its full list.
        nav_.showsAll.insert(*a);
        refresh();
    }
}

QVariantMap UserGuideNavigationModel::areaPage(const QString& areaName) const {
    const std::optional<Area> area = areaOf(areaName);
    if (!area) return {};
    QVariantList groups;
    // Groups come in the order of kAllModes, and a mode without entries in this area gets no
    // group, so QML needs no check for empty ones.
    for (Mode mode : kAllModes) {
        const std::vector<const Entry*> entries = guide_->areaEntries(*area, mode);
        if (entries.empty()) continue;
        QVariantList items;
        for (const Entry* entry : entries) items << entryItem(*entry);
        groups << QVariantMap{{"mode", qt::text(toRaw(mode))},
                              {"title", qt::text(groupTitle(mode))},
                              {"count", static_cast<int>(entries.size())},
                              {"showAllLabel", qt::text(showAllLabel(entries.size(), mode))},
                              {"entries", items}};
    }
    return {{"title", qt::text(guideShownTitle(qt::stdText(areaName)))},
            {"symbol", qt::text(areaSymbol(*area))},
            {"countLine", qt::text(areaCountLine(*guide_, *area))},
            {"groups", groups}};
}

// Builds the text run by run. Both kinds of run are escaped, so characters such as "<" in the
// guide's text show as themselves and don't turn into markup.
QString UserGuideNavigationModel::pointHtml(const QString& text, const QColor& keyFill,
                                            const QColor& keyText) const {
    QString html;
    for (const RichRun& run : richTextRuns(qt::stdText(text))) {
        if (!run.isKey) {
            html += qt::text(run.text).toHtmlEscaped();
            continue;
        }
        // The thin spaces lie inside the span, so the fill reaches a little past the key's name on
        // both sides. Passing all three values to one arg call replaces them in a single pass, so
        // a "%1" within the key's text would not be taken for a placeholder.
        html += QStringLiteral(
                    "<span style=\"background-color:%1;color:%2;font-weight:600;font-size:12.5px\">"
                    "&#8201;%3&#8201;</span>")
                    .arg(cssColour(keyFill), cssColour(keyText), nativeKeyText(run.text).toHtmlEscaped());
    }
    return html;
}

QString UserGuideNavigationModel::nativeKey(const QString& label) const {
    return nativeKeyText(qt::stdText(label));
}

QString UserGuideNavigationModel::highlightedSnippet(const QString& snippet, const QStringList& words) const {
    std::vector<std::string> list;
    for (const QString& word : words) list.push_back(qt::stdText(word));
    // The offsets are used below as positions in a QString, so they must count UTF-16 units, not
    // UTF-8 bytes. Merging comes first because overlapping ranges would make the cursor step back
    // and repeat text.
    const auto ranges = merged(highlightRanges(qt::stdText(snippet), list));
    const QColor mark =
        dark_ ? QColor::fromRgbF(1.0f, 0.62f, 0.04f, 0.22f) : QColor::fromRgbF(0.99f, 0.94f, 0.87f);
    QString html;
    std::int32_t cursor = 0;
    // Copies the text before each range, then the range in its span. For "clean signal" with the
    // range {6,12}, "clean " is copied plain, "signal" is marked, and the cursor ends at 12 with
    // nothing left for the tail. Escaping is done piece by piece, after cutting, because escaping
    // first would shift the offsets.
    for (const auto& [start, end] : ranges) {
        html += snippet.mid(cursor, start - cursor).toHtmlEscaped();
        html +=
            QStringLiteral("<span style=\"background-color:%1;color:%2;font-weight:600\">%3</span>")
                .arg(cssColour(mark), cssColour(textColor_), snippet.mid(start, end - start).toHtmlEscaped());
        cursor = end;
    }
    html += snippet.mid(cursor).toHtmlEscaped();
    return html;
}

QVariantMap UserGuideNavigationModel::article(const QString& id, const QColor& keyFill,
                                              const QColor& keyText) const {
    const Entry* entry = guide_->entryById(qt::stdText(id));
    // An unknown id gives an empty map, so the page has to cope with missing keys.
    if (!entry) return {};
    const std::optional<Area> area = guide_->area(entry->key());
    QVariantList crumbs;
    crumbs << QVariantMap{{"title", QStringLiteral("User Guide")}, {"action", QStringLiteral("start")}};
    // An entry without an area gets two crumbs instead of three. The last crumb has an empty
    // action, as it stands for the article itself.
    if (area)
        crumbs << QVariantMap{{"title", qt::text(guideShownTitle(toRaw(*area)))},
                              {"action", QStringLiteral("area")}};
    crumbs << QVariantMap{{"title", qt::text(guideShownTitle(shortGuideTitle(entry->title)))},
                          {"action", QString()}};

    QVariantList sections;
    for (std::size_t i = 0; i < entry->sections.size(); ++i) {
        const Section& section = entry->sections[i];
        const bool steps = isStepSection(section);
        // Without a figure the count is zero, which turns hasMark off for all points of the
        // section.
        const int marks = section.figure ? figureMarkCount(*section.figure) : 0;
        QVariantList points;
        for (std::size_t j = 0; j < section.points.size(); ++j) {
            const std::string& point = section.points[j];
            // The boundary test comes first, so such a point is typed "boundary" even within a
            // section of steps.
            const QString type = isResearchBoundaryText(point) ? QStringLiteral("boundary")
                                 : steps                       ? QStringLiteral("step")
                                                               : QStringLiteral("plain");
            // Position, not type, decides number and mark. With 3 marks and five points in a step
            // section, the second being a boundary, points 1 and 3 have marks: point 2 is no step,
            // and points 4 and 5 lie past the last mark. Point 3 keeps its number, so the boundary
            // still uses one up. A boundary point has no html, and its text is found only under
            // "raw".
            points << QVariantMap{
                {"type", type},
                {"raw", qt::text(shownKeyText(point))},
                {"html", type == QStringLiteral("boundary") ? QString()
                                                            : pointHtml(qt::text(point), keyFill, keyText)},
                {"number", static_cast<int>(j + 1)},
                {"hasMark", kFiguresDrawn && type == QStringLiteral("step") && static_cast<int>(j) < marks}};
        }
        sections << QVariantMap{{"index", static_cast<int>(i)},
                                {"title", qt::text(guideShownTitle(section.title))},
                                {"newIn", section.newIn ? QVariant(qt::text(*section.newIn)) : QVariant()},
                                {"figure", section.figure ? qt::text(toRaw(*section.figure)) : QString()},
                                {"isSteps", steps},
                                {"points", points}};
    }
    QVariantList related;
    for (const Reference& reference : entry->related) {
        // A reference may name an entry that this guide doesn't have. It stays in the list under
        // its own title, with available false and no target id.
        const Entry* target = guide_->entry(reference);
        related << QVariantMap{{"id", qt::text(reference.id())},
                               {"title", qt::text(guideShownTitle(reference.title))},
                               {"available", target != nullptr},
                               {"targetId", target ? qt::text(target->id()) : QString()}};
    }
    return {{"id", qt::text(entry->id())},
            {"title", qt::text(guideShownTitle(entry->title))},
            {"summary", qt::text(shownKeyText(entry->summary))},
            {"addedIn", entry->addedIn ? QVariant(qt::text(*entry->addedIn)) : QVariant()},
            {"metaLine", qt::text(metaLine(*guide_, *entry))},
            {"area", area ? qt::text(toRaw(*area)) : QString()},
            {"crumbs", crumbs},
            {"sections", sections},
            {"related", related}};
}

// The one place where both lists are rebuilt, called after every change of state. The rows are
// made anew from nav_ and guide_, so nothing has to be patched in step with a particular change.
void UserGuideNavigationModel::refresh() {
    // The hits the results page shows, with the query words marked.
    const std::vector<const SearchHit*> shown = nav_.shownHits();
    std::vector<UserGuideHitRow> hitRows;
    hitRows.reserve(shown.size());
    // The empty case is split off because clamp needs its lower bound not to exceed the upper one,
    // which would be -1 here. With 4 shown hits, a stored index of 9 marks row 3; the stored value
    // itself is not corrected.
    const int chosen =
        shown.empty() ? -1 : std::clamp(nav_.chosenResult, 0, static_cast<int>(shown.size()) - 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const SearchHit& hit = *shown[i];
        QStringList words;
        for (const std::string& w : hit.words) words << qt::text(w);
        // A snippet is plain text: its shortcuts read as this desktop writes them.
        const QString snippet = qt::text(shownKeyText(hit.snippet));
        // The values fill UserGuideHitRow by position, so they must follow the order of its
        // fields. Several neighbours are QStrings, and swapping two of them would still compile.
        hitRows.push_back({qt::text(hit.id()), qt::text(modeWord(hit.entry->mode)),
                           qt::text(guideShownTitle(hit.entry->title)),
                           hit.area ? qt::text(guideShownTitle(toRaw(*hit.area))) : QString(),
                           hit.entry->addedIn ? qt::text(*hit.entry->addedIn) : QString(), snippet,
                           highlightedSnippet(snippet, words), static_cast<int>(i) == chosen,
                           static_cast<int>(i)});
    }
    hits_.setRows(hitRows);

    // The areas column for the current place.
    const std::optional<Place> place = nav_.lastPlace();
    const bool searching = place && place->kind == Place::Kind::search;
    std::vector<UserGuideColumnRow> rows;
    for (Area area : kAllAreas) {
        const QString name = qt::text(toRaw(area));
        UserGuideColumnRow row;
        row.key = "area:" + name;
        row.type = QStringLiteral("area");
        row.area = name;
        row.title = qt::text(guideShownTitle(toRaw(area)));
        row.symbol = qt::text(areaSymbol(area));
        row.expanded = nav_.expanded.count(area) != 0;
        if (searching) {
            // While searching, the count covers hits of every mode and ignores the filters, so
            // areas left out by the current filter keep their numbers. A hit without an area is
            // counted nowhere.
            row.count = static_cast<int>(std::count_if(nav_.hits.begin(), nav_.hits.end(),
                                                       [&](const SearchHit& h) { return h.area == area; }));
            row.dimmed = row.count == 0;
            row.highlighted = nav_.resultArea == area;
        } else {
            // The mode's numeric value is the index into the catalogue, so the order of the enum
            // has to match the order of the lists there.
            row.count =
                static_cast<int>(guide_->catalogue(area)[static_cast<std::size_t>(nav_.listMode)].size());
            row.highlighted = place && place->kind == Place::Kind::area && place->area == area;
        }
        rows.push_back(row);
        // The area row is already in, so its entries follow directly beneath it. During a search
        // only area rows are listed, but the expanded state is kept and shows again afterwards.
        if (searching || !row.expanded) continue;
        const std::vector<const Entry*> entries = guide_->areaEntries(area, nav_.listMode);
        // With a limit of n, an open area with n entries lists them all, while n + 1 entries give
        // n rows and a final "Show all" row bearing the full number. Once showAllInArea has added
        // the area, the limit no longer applies.
        const bool whole = entries.size() <= layout::kColumnListShown || nav_.showsAll.count(area);
        const std::size_t listed = whole ? entries.size() : layout::kColumnListShown;
        for (std::size_t i = 0; i < listed; ++i) {
            const Entry& entry = *entries[i];
            UserGuideColumnRow e;
            // columnRowOf looks rows up by this exact prefix and id, so both places must change
            // together. The prefixes also keep the keys of the three row types apart.
            e.key = "entry:" + qt::text(entry.id());
            e.type = QStringLiteral("entry");
            e.area = name;
            e.title = qt::text(guideShownTitle(entry.title));
            e.entryId = qt::text(entry.id());
            e.rowIdentifier = qt::text(entry.rowIdentifier());
            e.current = place && place->kind == Place::Kind::entry && place->key == entry.key();
            e.isNew = isNewEntry(entry, qt::stdText(runningVersion_));
            rows.push_back(e);
        }
        if (listed < entries.size()) {
            UserGuideColumnRow more;
            more.key = "showAll:" + name;
            more.type = QStringLiteral("showAll");
            more.area = name;
            more.title = QStringLiteral("Show all ") + QString::number(entries.size());
            more.count = static_cast<int>(entries.size());
            rows.push_back(more);
        }
    }
    column_.setRows(rows);
    // Sent after both lists have their new rows, so a handler that reads them sees the same state
    // as the properties. All four signals are covered, whichever part has changed.
    notices_.emitChanged();
}

#include "moc_UserGuideNavigationModel.cpp"
