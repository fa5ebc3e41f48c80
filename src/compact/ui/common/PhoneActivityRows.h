#pragma once

// The rows of the compact layout's activity timelines (Home's, a recording page's and a saved
// result's history) as QML reads them: a day's heading or one line, with the line's tint pair.

#include <QObject>
#include <QString>
#include <vector>

#include "compact/home/PhoneActivity.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/RecordList.h"

struct PhoneActivityRow {
    QString key;   // "day-<start>" or the entry's id
    QString kind;  // "day" or "line"
    QString entryKind;
    QString title;
    QString detail;
    QString timeText;
    QString tintDark;
    QString tintLight;
    bool isFirst = false;
    bool isLast = false;
    QString identifier;
    QString accessibleLabel;
    bool operator==(const PhoneActivityRow&) const = default;
};

// A list whose roles are the fields of PhoneActivityRow, keyed by `key`.
RecordList<PhoneActivityRow>* makeActivityRowList(QObject* parent);

// One line: `timeText` its time column, `identifierPrefix` followed by the entry's id its
// identifier; first and last say where it stands in its day (or list).
PhoneActivityRow activityLineRow(const nevo::compact::PhoneActivityEntry& entry, QString timeText,
                                 const QString& identifierPrefix, bool isFirst, bool isLast);

// The days in order, each its heading and then its lines (times of day in `calendar`).
std::vector<PhoneActivityRow> activityDayRows(const std::vector<nevo::compact::PhoneActivityDay>& days,
                                              const nevo::kit::PhoneCalendar& calendar,
                                              const QString& identifierPrefix);
