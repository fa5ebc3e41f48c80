/*
 * Gives QML access to the kit's layout, text and gesture rules. A typical call converts QML values
 * to kit types, runs one kit function and converts the result back to a number, text or map, with
 * the helpers at the top doing the shared conversions. Enum values cross the border as fixed
 * words, and the map keys are part of what QML code relies on. Apart from the running version no
 * state is kept here: for strips and swipes the caller passes the current state in and has to
 * store what comes back.
 */
#include "kit/ui/KitRules.h"

#include <algorithm>
#include <cmath>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QTimeZone>
#include <QUrl>
#include <QCoreApplication>

#include "kit/DesktopOpenTexts.h"
#include "kit/KitLayout.h"
#include "kit/ListTableColumns.h"
#include "kit/MarkNotes.h"
#include "kit/RangeStrip.h"
#include "kit/ReleaseTag.h"
#include "kit/ShortDate.h"
#include "kit/SwipeRow.h"
#include "kit/ui/QtConversions.h"

namespace kit = nevo::kit;

namespace {

// Missing keys are not an error: texts become empty and numbers 0. A value that is not a map reads
// as one with no keys.
kit::KitListColumn column(const QVariant& value) {
    const QVariantMap map = value.toMap();
    kit::KitListColumn c;
    c.id = nevo::qt::stdText(map.value(QStringLiteral("id")).toString());
    c.title = nevo::qt::stdText(map.value(QStringLiteral("title")).toString());
    const QVariant width = map.value(QStringLiteral("width"));
    bool ok = false;
    const double w = width.toDouble(&ok);
    // The width is set only from a real number, so that an absent width stays distinct from 0. A
    // value of 120 is taken, while a missing key, null or a word such as "wide" leaves the default
    // of KitListColumn.
    if (width.isValid() && !width.isNull() && ok) c.width = w;
    c.minimumWidth = map.value(QStringLiteral("minimumWidth")).toDouble();
    c.dropOrder = map.value(QStringLiteral("dropOrder")).toInt();
    return c;
}

std::vector<kit::KitListColumn> columnsOf(const QVariantList& list) {
    std::vector<kit::KitListColumn> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    for (const QVariant& v : list) out.push_back(column(v));
    return out;
}

// Only id and text are carried over, so other keys in the caller's maps do not come back from
// headingNotes() or distinctNotes(), unlike in visibleColumns().
std::vector<kit::MarkNote> notesOf(const QVariantList& list) {
    std::vector<kit::MarkNote> out;
    for (const QVariant& v : list) {
        const QVariantMap map = v.toMap();
        out.push_back({nevo::qt::stdText(map.value(QStringLiteral("id")).toString()),
                       nevo::qt::stdText(map.value(QStringLiteral("text")).toString())});
    }
    return out;
}

QVariantList notesList(const std::vector<kit::MarkNote>& notes) {
    QVariantList out;
    for (const kit::MarkNote& n : notes)
        out.append(QVariantMap{{"id", nevo::qt::text(n.id)}, {"text", nevo::qt::text(n.text)}});
    return out;
}

// The words returned are the ones placeOf() reads, so both functions must change together. The
// last case leaves the switch for the final return, which gives every path a value.
QString placeText(kit::NavigationPlace place) {
    switch (place) {
        case kit::NavigationPlace::root:
            return QStringLiteral("root");
        case kit::NavigationPlace::pushed:
            return QStringLiteral("pushed");
        case kit::NavigationPlace::standalone:
            break;
    }
    return QStringLiteral("standalone");
}

// The match is exact and case-sensitive. Other text, including an empty one, gives no place at all
// and is not taken as standalone.
std::optional<kit::NavigationPlace> placeOf(const QString& text) {
    if (text == QLatin1String("root")) return kit::NavigationPlace::root;
    if (text == QLatin1String("pushed")) return kit::NavigationPlace::pushed;
    if (text == QLatin1String("standalone")) return kit::NavigationPlace::standalone;
    return std::nullopt;
}

// stripDrag() reads these same words back, so a renamed word has to be changed there too.
QString partText(kit::StripPart part) {
    switch (part) {
        case kit::StripPart::leading:
            return QStringLiteral("leading");
        case kit::StripPart::trailing:
            return QStringLiteral("trailing");
        case kit::StripPart::whole:
            break;
    }
    return QStringLiteral("whole");
}

QVariantMap endsMap(kit::StripEnds ends) {
    return {{"start", ends.start}, {"end", ends.end}};
}

}  // namespace

KitRules::KitRules(QObject* parent) : QObject(parent) {}

// Each call makes a new object with no parent, and the engine that asked for the singleton owns
// it. This differs from the palette and the panel bus, which are shared by all engines.
KitRules* KitRules::create(QQmlEngine*, QJSEngine*) {
    auto* rules = new KitRules(nullptr);
    // Read once at creation, so the application's version must be set before QML first uses this
    // singleton; a later change has to come through setRunningVersion().
    rules->setRunningVersion(QCoreApplication::applicationVersion());
    return rules;
}

void KitRules::setRunningVersion(const QString& version) {
    if (version == runningVersion_) return;
    runningVersion_ = version;
    emit runningVersionChanged();
}

QVariantList KitRules::visibleColumns(const QVariantList& columns, double trailingWidth, double width) const {
    const std::vector<kit::KitListColumn> shown =
        kit::visibleColumns(columnsOf(columns), trailingWidth, width);
    // Hand back the caller's own maps (alignment and any other keys kept), in the shown order.
    QVariantList out;
    // Walks both lists together, with next pointing at the shown column still to be found. For
    // columns a, b, c of which a and c are shown, a matches, b is skipped and c matches. This
    // relies on the shown columns keeping the caller's order: one out of order would never match,
    // and it and those after it would be missing.
    std::size_t next = 0;
    for (const QVariant& v : columns) {
        // Converts the map again because the comparison is between whole kit columns, not just
        // ids. Each match uses up one shown entry, so of two equal maps with one shown, only the
        // first is returned.
        if (next < shown.size() && column(v) == shown[next]) {
            out.append(v);
            ++next;
        }
    }
    return out;
}

double KitRules::requiredWidth(const QVariantList& columns, double trailingWidth) const {
    return kit::requiredWidth(columnsOf(columns), trailingWidth);
}

// Both moments are passed as seconds since the epoch, so the time zone stored in the date has no
// effect; the system's zone and the default locale are handed over separately. The current time is
// read on each call, so a text already on screen stays as it is until this is called again.
QString KitRules::shortDate(const QDateTime& date) const {
    const auto seconds = [](const QDateTime& d) {
        return nevo::Timestamp::fromUnixSeconds(d.toSecsSinceEpoch());
    };
    return nevo::qt::text(kit::workspaceShortDate(seconds(date), seconds(QDateTime::currentDateTimeUtc()),
                                                  nevo::qt::stdText(QLocale().name()),
                                                  QTimeZone::systemTimeZoneId().toStdString()));
}

QVariantMap KitRules::readerPanes(double width, double height, double listWidth) const {
    // The list width in the result is the layout's own answer, so the caller should use that one
    // and not the width it passed in.
    const kit::ReaderPanesLayout l = kit::readerPanesLayout(width, height, listWidth);
    return {{"sideBySide", l.sideBySide}, {"listWidth", l.listWidth}, {"listHeight", l.listHeight}};
}

QVariantMap KitRules::panelColumns(double width, double leftWidth, bool leftWidthIncludesMargins,
                                   double minimumSideBySideWidth) const {
    const kit::PanelColumnsLayout l =
        kit::panelColumnsLayout(width, leftWidth, leftWidthIncludesMargins, minimumSideBySideWidth);
    return {{"sideBySide", l.sideBySide}, {"leftWidth", l.leftWidth}, {"rightWidth", l.rightWidth}};
}

bool KitRules::tableAndDetailSideBySide(double width, double minimumSideBySideWidth) const {
    return kit::tableAndDetailSideBySide(width, minimumSideBySideWidth);
}

bool KitRules::createCardIsWide(double width) const {
    return kit::createCardIsWide(width);
}

double KitRules::segmentWidth(double labelWidth, double controlHeight, bool tight) const {
    return kit::segmentWidth(labelWidth, controlHeight, tight);
}

// Decreasing takes only the lower bound and increasing only the upper one. Neither stores
// anything: the caller assigns the returned value.
double KitRules::stepperDecreased(double value, double lower, double step) const {
    return kit::stepperDecreased(value, lower, step);
}
double KitRules::stepperIncreased(double value, double upper, double step) const {
    return kit::stepperIncreased(value, upper, step);
}
bool KitRules::stepperCanDecrease(double value, double lower) const {
    return kit::stepperCanDecrease(value, lower);
}
bool KitRules::stepperCanIncrease(double value, double upper) const {
    return kit::stepperCanIncrease(value, upper);
}

QString KitRules::exportFileName(const QVariant& urlOrPath) const {
    const QUrl url = urlOrPath.toUrl();
    const QString path = url.isLocalFile() ? url.toLocalFile() : urlOrPath.toString();
    return nevo::qt::text(kit::exportResultFileName(nevo::qt::stdText(path)));
}

QString KitRules::exportPlace(const QVariant& copy) const {
    const QUrl url = copy.toUrl();
    const QString path = url.isLocalFile() ? url.toLocalFile() : copy.toString();
    return nevo::qt::text(kit::exportResultPlace(nevo::qt::stdText(path)));
}

// Returns an empty text on success and otherwise the message to show.
QString KitRules::showContainingFolder(const QVariant& urlOrPath) const {
    const QUrl url = urlOrPath.toUrl();
    const QString path = url.isLocalFile() ? url.toLocalFile() : urlOrPath.toString();
    // cleanPath() removes a trailing slash, which would otherwise make the item count as its own
    // folder: "/tmp/out/" becomes "/tmp/out", whose folder is "/tmp".
    const QString folder = QFileInfo(QDir::cleanPath(path)).absolutePath();
    // The empty path is ruled out first, so nothing is opened for it and the message is returned.
    if (!path.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) return {};
    return nevo::qt::text(kit::folderNotShown);
}

QVariantList KitRules::headingNotes(const QString& info, const QVariantList& notes) const {
    return notesList(kit::headingMarkNotes(nevo::qt::stdText(info), notesOf(notes)));
}

QVariantList KitRules::distinctNotes(const QString& ownID, const QString& info,
                                     const QVariantList& notes) const {
    return notesList(
        kit::distinctMarkNotes(nevo::qt::stdText(ownID), nevo::qt::stdText(info), notesOf(notes)));
}

QVariantMap KitRules::columnPageChrome(bool isPresented, const QString& place, bool hasBackTitle,
                                       bool hasColumnBack) const {
    // A place that placeOf() does not know reaches the rule as no place, so a misspelt word raises
    // no error here.
    const kit::ColumnPageChrome c =
        kit::columnPageChrome(isPresented, placeOf(place), hasBackTitle, hasColumnBack);
    const QString back = c.back == kit::ColumnBackKind::dismiss      ? QStringLiteral("dismiss")
                         : c.back == kit::ColumnBackKind::columnBack ? QStringLiteral("columnBack")
                                                                     : QStringLiteral("none");
    return {{"back", back}, {"showsClose", c.showsClose}};
}

QString KitRules::navigationPlace(bool inStack, int index) const {
    // The result can be passed on as the place argument of columnPageChrome().
    return placeText(kit::navigationPlace(inStack, index));
}

double KitRules::stripDuration(double durationSeconds) const {
    return kit::stripDuration(durationSeconds);
}

QString KitRules::stripTimeText(double seconds) const {
    return nevo::qt::text(kit::stripTimeText(seconds));
}

QVariantMap KitRules::stripBox(double lower, double upper, double duration, double width) const {
    const kit::StripBox box = kit::stripBox(lower, upper, duration, width);
    return {{"x", box.x}, {"width", box.width}};
}

QString KitRules::stripHitTest(double position, double start, double end, double duration,
                               double width) const {
    // The word returned is what stripDrag() takes as its part.
    return partText(kit::stripHitTest(position, {start, end}, duration, width));
}

QVariantMap KitRules::stripDrag(const QString& part, double fromStart, double fromEnd, double start,
                                double end, double translation, double duration, double width) const {
    // Any word other than the two edges drags the whole range, so an unknown part moves both ends
    // and raises no error.
    const kit::StripPart p = part == QLatin1String("leading")    ? kit::StripPart::leading
                             : part == QLatin1String("trailing") ? kit::StripPart::trailing
                                                                 : kit::StripPart::whole;
    // The pair fromStart and fromEnd goes in ahead of start and end. All four are plain doubles,
    // so swapping the pairs would still compile.
    return endsMap(kit::stripDrag(p, {fromStart, fromEnd}, {start, end}, translation, duration, width));
}

QVariantMap KitRules::stripAdjust(double start, double end, bool increment, double duration) const {
    return endsMap(kit::stripAdjust({start, end}, increment, duration));
}

QString KitRules::stripAccessibilityValue(double start, double end, double duration) const {
    return nevo::qt::text(kit::stripAccessibilityValue({start, end}, duration));
}

double KitRules::swipeOffset(bool isOpen, double drag) const {
    return kit::swipeOffset(isOpen, drag);
}
double KitRules::swipeProgress(double offset) const {
    // Works on an offset such as swipeOffset() returns; the progress it gives is the input for the
    // delete opacity and scale below.
    return kit::swipeProgress(offset);
}
double KitRules::swipeDeleteOpacity(double progress) const {
    return kit::swipeDeleteOpacity(progress);
}
double KitRules::swipeDeleteScale(double progress) const {
    return kit::swipeDeleteScale(progress);
}

// Runs one step of the swipe on the state the caller passes in. Both openID and drag of the result
// must be stored and given to the next call, or the gesture loses its place.
QVariantMap KitRules::swipeChanged(const QString& openID, double drag, const QString& id,
                                   const QString& phase, double translation) const {
    kit::SwipeState state;
    // QML uses an empty id for no open row, while the kit uses an unset optional. Without this
    // check an empty id would count as an open row; the return line makes the opposite conversion.
    if (!openID.isEmpty()) state.openID = nevo::qt::stdText(openID);
    state.drag = drag;
    // Any text other than "ended" and "cancelled" counts as a move.
    const kit::KitSwipePhase p = phase == QLatin1String("ended")       ? kit::KitSwipePhase::ended
                                 : phase == QLatin1String("cancelled") ? kit::KitSwipePhase::cancelled
                                                                       : kit::KitSwipePhase::moved;
    const kit::SwipeState out = kit::swipeChanged(state, nevo::qt::stdText(id), p, translation);
    return {{"openID", out.openID ? nevo::qt::text(*out.openID) : QString()}, {"drag", out.drag}};
}

bool KitRules::swipeShouldBegin(double velocityX, double velocityY) const {
    return kit::swipeShouldBegin(velocityX, velocityY);
}

QVariantMap KitRules::releaseTag(const QVariant& addedIn, const QString& runningVersion) const {
    std::optional<std::string> added;
    // Undefined and null both mean that no release is given. An empty text is different: it is
    // passed on as a value that is present but empty.
    if (addedIn.isValid() && !addedIn.isNull()) added = nevo::qt::stdText(addedIn.toString());
    // Uses the version passed in and not runningVersion_, so the result depends on the arguments
    // alone.
    const kit::ReleaseTag tag = kit::releaseTag(added, nevo::qt::stdText(runningVersion));
    const QString kind = tag.kind == kit::ReleaseTagKind::isNew     ? QStringLiteral("new")
                         : tag.kind == kit::ReleaseTagKind::version ? QStringLiteral("version")
                                                                    : QStringLiteral("none");
    return {{"kind", kind}, {"version", nevo::qt::text(tag.version)}};
}

double KitRules::capHeight(double pixelSize) const {
    QFont font;
    // Pixel sizes are whole numbers and must be above 0, so 12.5 is measured as 13 and 0.3, which
    // rounds to 0, as 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    // The height holds for the default font family at this weight; text drawn in another family or
    // weight may need a different value.
    font.setWeight(QFont::DemiBold);
    return QFontMetricsF(font).capHeight();
}

#include "moc_KitRules.cpp"
