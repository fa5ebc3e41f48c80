/*
 * Offers the rules of nevo::kit to callers on the Qt side: arguments are turned into the kit's
 * types, a kit function decides, and its result is turned back. Enumerations cross as words and
 * structures as maps, so those words and keys are a contract with the callers. The rule methods
 * keep no state between calls and work from their arguments, though shortDate also reads the
 * clock, locale and time zone, and capHeight the default font.
 */
#include "kit/ui/WorkspaceKitRules.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QTimeZone>
#include <QUrl>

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

// Reads one column from a map. Missing keys give empty texts and zeros. Fields not read here, such
// as an alignment, do not reach the kit, which is why visibleColumns returns the caller's maps
// instead of converting back.
kit::KitListColumn column(const QVariant& value) {
    const QVariantMap map = value.toMap();
    kit::KitListColumn c;
    c.id = nevo::qt::stdText(map.value(QStringLiteral("id")).toString());
    c.title = nevo::qt::stdText(map.value(QStringLiteral("title")).toString());
    const QVariant width = map.value(QStringLiteral("width"));
    bool ok = false;
    const double w = width.toDouble(&ok);
    // A width that is missing, null or not a number leaves c.width as the struct initialises it.
    // Without this test it would become 0, which is a width like any other.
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

// Keeps the order and the duplicates of the list; a missing key gives an empty text. Only the id
// and the text are carried over, so other keys of a note do not come back out of notesList.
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

// The words must match those placeOf reads, since a place given out by navigationPlace can be
// passed back to columnPageChrome.
QString placeText(kit::NavigationPlace place) {
    switch (place) {
        case kit::NavigationPlace::root:
            return QStringLiteral("root");
        case kit::NavigationPlace::pushed:
            return QStringLiteral("pushed");
        case kit::NavigationPlace::standalone:
            break;
    }
    // Stands after the switch so that a value outside the enumeration also gets a word.
    return QStringLiteral("standalone");
}

// An unknown word gives none rather than standalone, so the kit can tell "no place" from a real
// one.
std::optional<kit::NavigationPlace> placeOf(const QString& text) {
    if (text == QLatin1String("root")) return kit::NavigationPlace::root;
    if (text == QLatin1String("pushed")) return kit::NavigationPlace::pushed;
    if (text == QLatin1String("standalone")) return kit::NavigationPlace::standalone;
    return std::nullopt;
}

// stripDrag reads these same words back; a new part has to be added in both places.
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

WorkspaceKitRules::WorkspaceKitRules(QObject* parent) : QObject(parent) {}

void WorkspaceKitRules::setRunningVersion(const QString& version) {
    // An equal value sends no signal, so setting the same version again does not wake its
    // listeners.
    if (version == runningVersion_) return;
    runningVersion_ = version;
    emit runningVersionChanged();
}

// The kit decides which columns fit, and the result is then mapped back onto the caller's list.
QVariantList WorkspaceKitRules::visibleColumns(const QVariantList& columns, double trailingWidth,
                                               double width) const {
    const std::vector<kit::KitListColumn> shown =
        kit::visibleColumns(columnsOf(columns), trailingWidth, width);
    // Hand back the caller's own maps (alignment and any other keys kept), in the shown order.
    QVariantList out;
    // One pass pairs the two lists, relying on the kit to keep the caller's order. With columns a,
    // b, c and a and c shown, a matches, b is compared with c and skipped, then c matches. A shown
    // column out of turn would hold next back, and those after it would be left out.
    std::size_t next = 0;
    for (const QVariant& v : columns) {
        // Each map is converted again by the same function that fed the kit, so an unchanged
        // column compares equal in all the fields the comparison covers.
        if (next < shown.size() && column(v) == shown[next]) {
            out.append(v);
            ++next;
        }
    }
    return out;
}

double WorkspaceKitRules::requiredWidth(const QVariantList& columns, double trailingWidth) const {
    return kit::requiredWidth(columnsOf(columns), trailingWidth);
}

QString WorkspaceKitRules::shortDate(const QDateTime& date) const {
    // Both dates become whole seconds since the Unix epoch, so the time zone a QDateTime carries
    // no longer matters; the system zone passed below is what places them on a calendar day.
    const auto seconds = [](const QDateTime& d) {
        return nevo::Timestamp::fromUnixSeconds(d.toSecsSinceEpoch());
    };
    // Now is taken afresh at each call, so a text kept by the caller does not follow the change of
    // day by itself. The locale goes as a name such as "en_US" and the zone as an identifier such
    // as "Europe/Paris".
    return nevo::qt::text(kit::workspaceShortDate(seconds(date), seconds(QDateTime::currentDateTimeUtc()),
                                                  nevo::qt::stdText(QLocale().name()),
                                                  QTimeZone::systemTimeZoneId().toStdString()));
}

// The listWidth in the result is the kit's answer and need not equal the one passed in.
QVariantMap WorkspaceKitRules::readerPanes(double width, double height, double listWidth) const {
    const kit::ReaderPanesLayout l = kit::readerPanesLayout(width, height, listWidth);
    return {{"sideBySide", l.sideBySide}, {"listWidth", l.listWidth}, {"listHeight", l.listHeight}};
}

QVariantMap WorkspaceKitRules::panelColumns(double width, double leftWidth, bool leftWidthIncludesMargins,
                                            double minimumSideBySideWidth) const {
    const kit::PanelColumnsLayout l =
        kit::panelColumnsLayout(width, leftWidth, leftWidthIncludesMargins, minimumSideBySideWidth);
    return {{"sideBySide", l.sideBySide}, {"leftWidth", l.leftWidth}, {"rightWidth", l.rightWidth}};
}

bool WorkspaceKitRules::tableAndDetailSideBySide(double width, double minimumSideBySideWidth) const {
    return kit::tableAndDetailSideBySide(width, minimumSideBySideWidth);
}

bool WorkspaceKitRules::createCardIsWide(double width) const {
    return kit::createCardIsWide(width);
}

double WorkspaceKitRules::segmentWidth(double labelWidth, double controlHeight, bool tight) const {
    return kit::segmentWidth(labelWidth, controlHeight, tight);
}

double WorkspaceKitRules::stepperDecreased(double value, double lower, double step) const {
    return kit::stepperDecreased(value, lower, step);
}
double WorkspaceKitRules::stepperIncreased(double value, double upper, double step) const {
    return kit::stepperIncreased(value, upper, step);
}
bool WorkspaceKitRules::stepperCanDecrease(double value, double lower) const {
    return kit::stepperCanDecrease(value, lower);
}
bool WorkspaceKitRules::stepperCanIncrease(double value, double upper) const {
    return kit::stepperCanIncrease(value, upper);
}

QString WorkspaceKitRules::exportFileName(const QVariant& urlOrPath) const {
    const QUrl url = urlOrPath.toUrl();
    const QString path = url.isLocalFile() ? url.toLocalFile() : urlOrPath.toString();
    return nevo::qt::text(kit::exportResultFileName(nevo::qt::stdText(path)));
}

QVariantList WorkspaceKitRules::headingNotes(const QString& info, const QVariantList& notes) const {
    return notesList(kit::headingMarkNotes(nevo::qt::stdText(info), notesOf(notes)));
}

// ownID and info are both plain texts, so swapping them compiles without complaint; an empty one
// is passed on as an empty text, not as none.
QVariantList WorkspaceKitRules::distinctNotes(const QString& ownID, const QString& info,
                                              const QVariantList& notes) const {
    return notesList(
        kit::distinctMarkNotes(nevo::qt::stdText(ownID), nevo::qt::stdText(info), notesOf(notes)));
}

QVariantMap WorkspaceKitRules::columnPageChrome(bool isPresented, const QString& place, bool hasBackTitle,
                                                bool hasColumnBack) const {
    const kit::ColumnPageChrome c =
        kit::columnPageChrome(isPresented, placeOf(place), hasBackTitle, hasColumnBack);
    // A kind other than dismiss and columnBack is reported as "none", so a kind added to the kit
    // needs its own word here.
    const QString back = c.back == kit::ColumnBackKind::dismiss      ? QStringLiteral("dismiss")
                         : c.back == kit::ColumnBackKind::columnBack ? QStringLiteral("columnBack")
                                                                     : QStringLiteral("none");
    return {{"back", back}, {"showsClose", c.showsClose}};
}

QString WorkspaceKitRules::navigationPlace(bool inStack, int index) const {
    return placeText(kit::navigationPlace(inStack, index));
}

double WorkspaceKitRules::stripDuration(double durationSeconds) const {
    return kit::stripDuration(durationSeconds);
}

QString WorkspaceKitRules::stripTimeText(double seconds) const {
    return nevo::qt::text(kit::stripTimeText(seconds));
}

// Keeps the kit's units: x and width are returned just as the kit computed them, without rounding
// to whole pixels.
QVariantMap WorkspaceKitRules::stripBox(double lower, double upper, double duration, double width) const {
    const kit::StripBox box = kit::stripBox(lower, upper, duration, width);
    return {{"x", box.x}, {"width", box.width}};
}

QString WorkspaceKitRules::stripHitTest(double position, double start, double end, double duration,
                                        double width) const {
    return partText(kit::stripHitTest(position, {start, end}, duration, width));
}

// Works from two ranges, the from pair first and the start and end pair second. Both are plain
// pairs of numbers, so exchanging them would compile and change the result. The new range is
// returned, and storing it is left to the caller.
QVariantMap WorkspaceKitRules::stripDrag(const QString& part, double fromStart, double fromEnd, double start,
                                         double end, double translation, double duration,
                                         double width) const {
    // Any word other than "leading" or "trailing" counts as the whole strip, an empty or misspelt
    // one included.
    const kit::StripPart p = part == QLatin1String("leading")    ? kit::StripPart::leading
                             : part == QLatin1String("trailing") ? kit::StripPart::trailing
                                                                 : kit::StripPart::whole;
    return endsMap(kit::stripDrag(p, {fromStart, fromEnd}, {start, end}, translation, duration, width));
}

// Returns the adjusted range in the same map as stripDrag, so a caller can apply both results in
// the same way.
QVariantMap WorkspaceKitRules::stripAdjust(double start, double end, bool increment, double duration) const {
    return endsMap(kit::stripAdjust({start, end}, increment, duration));
}

QString WorkspaceKitRules::stripAccessibilityValue(double start, double end, double duration) const {
    return nevo::qt::text(kit::stripAccessibilityValue({start, end}, duration));
}

double WorkspaceKitRules::swipeOffset(bool isOpen, double drag) const {
    return kit::swipeOffset(isOpen, drag);
}
double WorkspaceKitRules::swipeProgress(double offset) const {
    return kit::swipeProgress(offset);
}
double WorkspaceKitRules::swipeDeleteOpacity(double progress) const {
    return kit::swipeDeleteOpacity(progress);
}
double WorkspaceKitRules::swipeDeleteScale(double progress) const {
    return kit::swipeDeleteScale(progress);
}

// The swipe state lives with the caller: it is rebuilt here from openID and drag, and the returned
// pair has to be passed in at the next call, or the gesture loses its progress.
QVariantMap WorkspaceKitRules::swipeChanged(const QString& openID, double drag, const QString& id,
                                            const QString& phase, double translation) const {
    kit::SwipeState state;
    // An empty openID stands for no open row, so it is left unset rather than handed over as a row
    // with an empty id.
    if (!openID.isEmpty()) state.openID = nevo::qt::stdText(openID);
    state.drag = drag;
    // Any word other than "ended" or "cancelled" is taken as a movement, so a misspelt end would
    // not finish the gesture.
    const kit::KitSwipePhase p = phase == QLatin1String("ended")       ? kit::KitSwipePhase::ended
                                 : phase == QLatin1String("cancelled") ? kit::KitSwipePhase::cancelled
                                                                       : kit::KitSwipePhase::moved;
    const kit::SwipeState out = kit::swipeChanged(state, nevo::qt::stdText(id), p, translation);
    // No open row goes back as an empty text, which the test above reads as none again on the next
    // call.
    return {{"openID", out.openID ? nevo::qt::text(*out.openID) : QString()}, {"drag", out.drag}};
}

bool WorkspaceKitRules::swipeShouldBegin(double velocityX, double velocityY) const {
    return kit::swipeShouldBegin(velocityX, velocityY);
}

// Compares with the version passed in, not with runningVersion_, so the caller has to supply it.
QVariantMap WorkspaceKitRules::releaseTag(const QVariant& addedIn, const QString& runningVersion) const {
    std::optional<std::string> added;
    // Only an invalid or null value means that no release is stated; an empty string is still
    // passed on as a text.
    if (addedIn.isValid() && !addedIn.isNull()) added = nevo::qt::stdText(addedIn.toString());
    const kit::ReleaseTag tag = kit::releaseTag(added, nevo::qt::stdText(runningVersion));
    // The version is returned for each kind, so the caller should look at kind before showing it.
    const QString kind = tag.kind == kit::ReleaseTagKind::isNew     ? QStringLiteral("new")
                         : tag.kind == kit::ReleaseTagKind::version ? QStringLiteral("version")
                                                                    : QStringLiteral("none");
    return {{"kind", kind}, {"version", nevo::qt::text(tag.version)}};
}

double WorkspaceKitRules::capHeight(double pixelSize) const {
    QFont font;
    // Pixel sizes are whole and must be above zero: 12.5 becomes 13, while 0.3 rounds to 0 and is
    // raised to 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    // The metrics depend on family and weight, so the result fits text drawn in the default font
    // at this weight.
    font.setWeight(QFont::DemiBold);
    return QFontMetricsF(font).capHeight();
}

#include "moc_WorkspaceKitRules.cpp"
