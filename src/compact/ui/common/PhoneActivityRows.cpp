/*
 * Flattens days of activity into one list of rows, so that a single QML list can show both
 * headings and lines. Each day gives a heading row and then one row per entry, built by the same
 * function that other callers can use for a line on its own. The list factory turns the row's
 * fields into roles, and the row's key identifies it there.
 */
#include "compact/ui/common/PhoneActivityRows.h"

#include "kit/ui/QtConversions.h"

namespace nc = nevo::compact;
using nevo::qt::text;

namespace {

QString colour(std::uint32_t rgb) {
    // Pads to six hex digits, so leading zeros survive: 0x00FF00 gives "#00ff00", where unpadded
    // it would be "#ff00", which is no RGB colour text. Six is a minimum width, so `rgb` must not
    // exceed 0xFFFFFF.
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

}  // namespace

RecordList<PhoneActivityRow>* makeActivityRowList(QObject* parent) {
    using R = PhoneActivityRow;
    return new RecordList<R>(
        {
            {"key", [](const R& r) { return QVariant(r.key); }},
            {"kind", [](const R& r) { return QVariant(r.kind); }},
            {"entryKind", [](const R& r) { return QVariant(r.entryKind); }},
            {"title", [](const R& r) { return QVariant(r.title); }},
            {"detail", [](const R& r) { return QVariant(r.detail); }},
            {"timeText", [](const R& r) { return QVariant(r.timeText); }},
            {"tintDark", [](const R& r) { return QVariant(r.tintDark); }},
            {"tintLight", [](const R& r) { return QVariant(r.tintLight); }},
            {"isFirst", [](const R& r) { return QVariant(r.isFirst); }},
            {"isLast", [](const R& r) { return QVariant(r.isLast); }},
            {"identifier", [](const R& r) { return QVariant(r.identifier); }},
            {"accessibleLabel", [](const R& r) { return QVariant(r.accessibleLabel); }},
        },
        [](const R& r) { return r.key; }, parent);
}

PhoneActivityRow activityLineRow(const nc::PhoneActivityEntry& entry, QString timeText,
                                 const QString& identifierPrefix, bool isFirst, bool isLast) {
    const nc::PhoneColourPair tint = nc::activityTint(entry.kind);
    PhoneActivityRow line;
    line.key = text(entry.id);
    line.kind = "line";
    line.entryKind = text(nc::toRaw(entry.kind));
    line.title = text(entry.title);
    line.detail = text(entry.detail);
    line.timeText = std::move(timeText);
    line.tintDark = colour(tint.dark);
    line.tintLight = colour(tint.light);
    line.isFirst = isFirst;
    line.isLast = isLast;
    line.identifier = identifierPrefix + text(entry.id);
    line.accessibleLabel = text(entry.title + ", " + entry.detail);
    return line;
}

std::vector<PhoneActivityRow> activityDayRows(const std::vector<nc::PhoneActivityDay>& days,
                                              const nevo::kit::PhoneCalendar& calendar,
                                              const QString& identifierPrefix) {
    std::vector<PhoneActivityRow> rows;
    for (const auto& day : days) {
        PhoneActivityRow heading;
        // The prefix keeps a heading's key apart from the entry ids that key the lines in the same
        // list.
        heading.key = "day-" + QString::number(day.id.unixSeconds());
        heading.kind = "day";
        heading.title = text(day.title);
        rows.push_back(std::move(heading));
        for (std::size_t i = 0; i < day.entries.size(); ++i) {
            const auto& e = day.entries[i];
            // First and last count the entries of this day and not the heading: a single entry is
            // both, and a day without entries leaves its heading alone.
            rows.push_back(activityLineRow(e, text(nevo::kit::phoneTimeOfDayText(e.date, calendar)),
                                           identifierPrefix, i == 0, i + 1 == day.entries.size()));
        }
    }
    return rows;
}
