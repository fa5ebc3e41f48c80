/*
 * Feeds the guide's home page, search and figures to QML from the catalog. The constructor fills
 * the start, area and new-entry lists once, while setQuery refills the result list whenever the
 * query changes. Rows of these lists share one row type, and markCards sets the card edges for new
 * entries and search hits. makeArea and makeArticle build the models of the deeper pages, and the
 * static lookups serve PhoneGuideRules as well, so views can call them without a model.
 */
#include "compact/ui/guide/PhoneGuideModel.h"

#include "compact/ui/guide/PhoneGuideAreaModel.h"
#include "compact/ui/guide/PhoneGuideArticleModel.h"
#include "guide/ui/marks/UserGuideMark.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"
#include "guide/GuideContent.h"
#include "guide/GuideRichText.h"

using nevo::compact::PhoneGuideCatalog;
using nevo::guide::Key;
using nevo::guide::Mode;
using nevo::qt::text;

namespace phone_guide_qt {

// One role table serves each list of PhoneGuideListRow, so a delegate can read the same roles
// whichever list it sits in. Fields that a kind of row doesn't set come through as empty or false.
RecordList<PhoneGuideListRow>* makeRowList(QObject* parent) {
    using Row = PhoneGuideListRow;
    using L = RecordList<Row>;
    return new L(
        {
            {"key", [](const Row& r) { return QVariant(r.key); }},
            {"kind", [](const Row& r) { return QVariant(r.kind); }},
            {"title", [](const Row& r) { return QVariant(r.title); }},
            {"richTitle", [](const Row& r) { return QVariant(r.richTitle); }},
            {"detail", [](const Row& r) { return QVariant(r.detail); }},
            {"identifier", [](const Row& r) { return QVariant(r.identifier); }},
            {"mode", [](const Row& r) { return QVariant(r.mode); }},
            {"entryTitle", [](const Row& r) { return QVariant(r.entryTitle); }},
            {"icon", [](const Row& r) { return QVariant(r.icon); }},
            {"value", [](const Row& r) { return QVariant(r.value); }},
            {"isNew", [](const Row& r) { return QVariant(r.isNew); }},
            {"first", [](const Row& r) { return QVariant(r.first); }},
            {"last", [](const Row& r) { return QVariant(r.last); }},
        },
        [](const Row& r) { return r.key; }, parent);
}

QString escaped(const QString& words) {
    return words.toHtmlEscaped();
}

// Splits the words into runs and escapes each run before adding tags, so markup typed in the text
// shows as plain characters: "a < b" becomes "a &lt; b". Escaping after the tags were added would
// destroy them.
QString richWords(const QString& words, const QString& strongColour) {
    QString out;
    for (const nevo::compact::PhoneTextRun& run : nevo::compact::phoneStrongRuns(words.toStdString())) {
        const QString piece = escaped(text(run.text));
        // An empty colour gives plain bold. The two-argument arg() fills both places in one pass,
        // so a "%2" inside the colour is not taken for a placeholder.
        if (run.strong)
            out +=
                strongColour.isEmpty()
                    ? QStringLiteral("<b>%1</b>").arg(piece)
                    : QStringLiteral("<b><font color=\"%1\">%2</font></b>").arg(escaped(strongColour), piece);
        else
            out += piece;
    }
    return out;
}

}  // namespace phone_guide_qt

namespace {

using phone_guide_qt::escaped;

QString modeText(Mode mode) {
    return text(toRaw(mode));
}

// "Topics" as the modes write it, or "topics" as a related link does.
bool modeOf(const QString& word, Mode& mode) {
    // The mode's own spelling is tried first; otherwise the word is read as a destination, which
    // is then mapped to its mode. Callers must use the mode only when this returns true.
    if (fromRaw(word.toStdString(), mode)) return true;
    nevo::guide::Destination destination{};
    if (!fromRaw(word.toStdString(), destination)) return false;
    mode = nevo::guide::modeOf(destination);
    return true;
}

// Marks the first and last rows of each run of rows that share a card (between headers).
void markCards(std::vector<PhoneGuideListRow>& rows) {
    // Needs the finished list, because a row's last flag depends on the row after it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto inCard = [&](std::size_t j) {
            return rows[j].kind == QLatin1String("link") || rows[j].kind == QLatin1String("older");
        };
        // Headers and other kinds keep both flags as they were.
        if (!inCard(i)) continue;
        // An "older" row is a card of its own and splits the links around it. In header, link,
        // link, older, link, the first link opens a card and the second closes it, the opener is
        // both first and last, and so is the final link. The i == 0 test must come first, since i
        // is unsigned and i - 1 would wrap.
        rows[i].first = i == 0 || !inCard(i - 1) || rows[i - 1].kind == QLatin1String("older");
        rows[i].last = i + 1 == rows.size() || !inCard(i + 1) || rows[i + 1].kind == QLatin1String("older");
        if (rows[i].kind == QLatin1String("older")) rows[i].first = rows[i].last = true;
    }
}

}  // namespace

namespace phone_guide_qt {

// Carries two titles: the one shown, as rowTitle gives it, and the entry's own in entryTitle,
// which with the mode word is what makeArticle needs to find the entry. The first and last flags
// stay false for the caller or markCards to set.
PhoneGuideListRow linkRow(const QString& key, Mode mode, const std::string& title, bool isNew,
                          const QString& identifier, const QString& detail) {
    PhoneGuideListRow row;
    row.key = key;
    row.kind = QStringLiteral("link");
    row.title = text(PhoneGuideCatalog::rowTitle(title));
    row.richTitle = escaped(row.title);
    row.detail = detail;
    row.identifier = identifier;
    row.mode = modeText(mode);
    row.entryTitle = text(title);
    row.isNew = isNew;
    return row;
}

bool parseMode(const QString& word, Mode& mode) {
    return modeOf(word, mode);
}

}  // namespace phone_guide_qt

using phone_guide_qt::linkRow;

// The four lists are children of this object and are never replaced, only refilled, which is why
// their properties can be CONSTANT. The results list starts empty.
PhoneGuideModel::PhoneGuideModel(QObject* parent)
    : QObject(parent),
      starts_(phone_guide_qt::makeRowList(this)),
      areas_(phone_guide_qt::makeRowList(this)),
      newRows_(phone_guide_qt::makeRowList(this)),
      results_(phone_guide_qt::makeRowList(this)) {
    std::vector<PhoneGuideListRow> starts;
    for (const nevo::compact::PhoneGuideStart& start : PhoneGuideCatalog::starts()) {
        // A title the catalog can't resolve still gets its row, as a Guide link under the same
        // title.
        const Key key = PhoneGuideCatalog::key(start.title).value_or(Key{Mode::guide, start.title});
        PhoneGuideListRow row = linkRow(text(start.title), key.mode, key.title, false,
                                        QStringLiteral("GuideStart-") + text(start.words), {});
        // linkRow filled these from the entry's title; a shortcut shows its own words instead, so
        // the rich title has to be built again from them.
        row.kind = QStringLiteral("start");
        row.title = text(start.words);
        row.richTitle = escaped(row.title);
        row.icon = text(start.icon);
        starts.push_back(std::move(row));
    }
    starts_->setRows(starts);

    std::vector<PhoneGuideListRow> areas;
    for (const nevo::compact::PhoneGuideArea& area : PhoneGuideCatalog::areas()) {
        PhoneGuideListRow row;
        row.key = text(area.id);
        row.kind = QStringLiteral("area");
        row.title = text(nevo::guide::guideShownTitle(area.name));
        row.richTitle = escaped(row.title);
        row.identifier = QStringLiteral("GuideArea-") + text(area.name);  // the name as listed
        row.icon = text(area.icon);
        row.value = QString::number(area.entryCount());
        areas.push_back(std::move(row));
    }
    areas_->setRows(areas);

    std::vector<PhoneGuideListRow> fresh;
    for (const nevo::compact::PhoneGuideArea& area : PhoneGuideCatalog::areas()) {
        const auto entries = area.newEntries();
        // An area with nothing new gets no header either, so no header stands without rows.
        if (entries.empty()) continue;
        PhoneGuideListRow header;
        header.key = QStringLiteral("header-") + text(area.id);
        header.kind = QStringLiteral("header");
        header.title = text(nevo::guide::guideShownTitle(area.name));
        header.value = QString::number(entries.size());
        fresh.push_back(std::move(header));
        // The area id in front of the mode and title keeps the keys apart should one entry be
        // listed under two areas.
        for (const auto& [mode, item] : entries)
            fresh.push_back(linkRow(text(area.id) + '/' + modeText(mode) + ':' + text(item.title), mode,
                                    item.title, true, QStringLiteral("GuideNewEntry-") + text(item.title),
                                    {}));
    }
    markCards(fresh);
    newRows_->setRows(fresh);
}

int PhoneGuideModel::areaCount() const {
    return static_cast<int>(PhoneGuideCatalog::areas().size());
}
// Asks the catalog rather than counting newRows, which holds header rows too.
int PhoneGuideModel::newCount() const {
    return static_cast<int>(PhoneGuideCatalog::newCount());
}

bool PhoneGuideModel::showsResults() const {
    return nevo::compact::phoneGuideQueryShowsResults(query_.toStdString());
}

QString PhoneGuideModel::noMatchText() const {
    return text(nevo::compact::phoneGuideNoMatchText(query_.toStdString()));
}

void PhoneGuideModel::setQuery(const QString& query) {
    // Setting the same text again neither repeats the search nor emits the signal.
    if (query == query_) return;
    // Must be stored before showsResults is called, because that reads query_ and not the
    // argument.
    query_ = query;
    std::vector<PhoneGuideListRow> rows;
    // Reset first, so a query that shows no results reports 0 and not the total of the previous
    // search.
    resultTotal_ = 0;
    if (showsResults()) {
        const nevo::compact::PhoneGuideResults results =
            PhoneGuideCatalog::searchResults(query_.toStdString());
        resultTotal_ = results.total;
        for (const nevo::compact::PhoneGuideHit& hit : results.hits)
            rows.push_back(linkRow(text(hit.id()), hit.entry.mode, hit.entry.title, hit.isNew,
                                   QStringLiteral("GuideHit-") + text(hit.entry.title),
                                   text(nevo::guide::shownKeyText(hit.snippet))));
        markCards(rows);
    }
    // Also clears old hits when rows is empty. The signal comes last, so a view reacting to it
    // finds the query, total and rows already in step.
    results_->setRows(rows);
    emit queryChanged();
}

// Accepts either spelling of the mode; a word that is neither counts as no entry.
bool PhoneGuideModel::hasEntry(const QString& mode, const QString& title) {
    Mode parsed{};
    if (!modeOf(mode, parsed)) return false;
    return PhoneGuideCatalog::entry(Key{parsed, title.toStdString()}).has_value();
}

// The page model gets the area's index, not its id. An unknown id gives null, so the caller has to
// check. With no owner this model becomes the parent; having a parent also keeps the QML engine
// from collecting the object.
PhoneGuideAreaModel* PhoneGuideModel::makeArea(const QString& id, QObject* owner) {
    const auto& areas = PhoneGuideCatalog::areas();
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (text(areas[i].id) == id) return new PhoneGuideAreaModel(i, owner ? owner : this);
    return nullptr;
}

// Unlike makeArea this always returns a model: an unreadable mode or unknown title gives one whose
// exists is false, and the page can test that.
PhoneGuideArticleModel* PhoneGuideModel::makeArticle(const QString& mode, const QString& title,
                                                     QObject* owner) {
    Mode parsed{};
    std::optional<nevo::guide::Entry> entry;
    if (modeOf(mode, parsed)) entry = PhoneGuideCatalog::entry(Key{parsed, title.toStdString()});
    return new PhoneGuideArticleModel(std::move(entry), owner ? owner : this);
}

QVariantMap PhoneGuideModel::moduleArticleKey(const QString& pageTitle) {
    const std::optional<Key> key = PhoneGuideCatalog::moduleArticleKey(pageTitle.toStdString());
    if (!key) return {};
    return {{QStringLiteral("mode"), modeText(key->mode)}, {QStringLiteral("title"), text(key->title)}};
}

QVariantMap PhoneGuideModel::figure(const QString& kind) {
    nevo::compact::PhoneGuideFigureKind parsed{};
    if (!fromRaw(kind.toStdString(), parsed)) return {};
    const nevo::compact::PhoneGuideFigureInfo& info = nevo::compact::phoneGuideFigure(parsed);
    QVariantList steps, numbers, marks;
    // Steps, marks and numbers run in parallel, so index i in each describes the same step. The
    // loop is bounded by the steps alone, so the figure must have at least as many marks as steps.
    for (std::size_t i = 0; i < info.steps.size(); ++i) {
        steps.push_back(text(info.steps[i]));
        marks.push_back(text(toRaw(info.marks[i].mark)));
        numbers.push_back(nevo::compact::phoneFigureStepNumber(parsed, static_cast<int>(i)));
    }
    return {{QStringLiteral("caption"), text(info.caption)},
            {QStringLiteral("designWidth"), info.designWidth},
            {QStringLiteral("steps"), steps},
            {QStringLiteral("numbers"), numbers},
            {QStringLiteral("marks"), marks}};
}

// Collects the marks found in the picture, has the badges laid out from them, and flattens each
// badge into a map. A null picture or an unknown kind gives an empty list.
QVariantList PhoneGuideModel::badges(const QString& kind, QQuickItem* picture, int lit, double scale) {
    nevo::compact::PhoneGuideFigureKind parsed{};
    if (!picture || !fromRaw(kind.toStdString(), parsed)) return {};
    std::vector<nevo::compact::PhoneGuideReportedMark> reported;
    for (const UserGuideMark::Spot& spot : UserGuideMark::collect(picture)) {
        nevo::guide::figures::UserGuideMarkID mark{};
        // A spot whose name is not a known mark is skipped, and the others still get through.
        if (!fromRaw(spot.mark.toStdString(), mark)) continue;
        reported.push_back(
            {mark, {spot.bounds.x(), spot.bounds.y(), spot.bounds.width(), spot.bounds.height()}});
    }
    QVariantList out;
    // QML passes 0 for no lit step, which becomes an empty optional here; 2 is passed on as 2.
    for (const nevo::compact::PhoneGuideBadge& badge : nevo::compact::phoneGuideBadges(
             parsed, reported, lit > 0 ? std::optional<int>(lit) : std::nullopt, scale,
             nevo::compact::PhoneGuidePoint{picture->width(), picture->height()})) {
        // The keys starting with h describe the highlight: its rectangle, corner radius and line.
        out.push_back(QVariantMap{{QStringLiteral("number"), badge.number},
                                  {QStringLiteral("x"), badge.centre.x},
                                  {QStringLiteral("y"), badge.centre.y},
                                  {QStringLiteral("diameter"), badge.diameter},
                                  {QStringLiteral("ring"), badge.ring},
                                  {QStringLiteral("fontSize"), badge.fontSize},
                                  {QStringLiteral("isLit"), badge.isLit},
                                  {QStringLiteral("hx"), badge.highlight.x},
                                  {QStringLiteral("hy"), badge.highlight.y},
                                  {QStringLiteral("hw"), badge.highlight.width},
                                  {QStringLiteral("hh"), badge.highlight.height},
                                  {QStringLiteral("hr"), badge.highlightRadius},
                                  {QStringLiteral("hl"), badge.highlightLine}});
    }
    return out;
}

QString PhoneGuideRules::shownVersion(const QString& addedIn, const QString& currentVersion) const {
    // No version to compare means no tag, so the comparison is not run on an empty string.
    if (addedIn.isEmpty()) return {};
    return text(nevo::compact::phoneGuideShownVersion(addedIn.toStdString(), currentVersion.toStdString()));
}
QString PhoneGuideRules::timeBoxText(double seconds) const {
    return text(nevo::kit::phoneClockTenthsText(seconds));
}

#include "moc_PhoneGuideModel.cpp"
