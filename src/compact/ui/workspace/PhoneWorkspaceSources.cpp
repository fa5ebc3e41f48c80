/*
 * Fills a history calendar's locale name and first weekday from the system locale, read anew on
 * each call.
 */
#include "compact/ui/workspace/PhoneWorkspaceSources.h"

#include <QLocale>

// The remainder wraps Sunday round: 7 % 7 + 1 gives 1, while Monday gives 2 and Saturday 7.
nevo::compact::PhoneHistoryCalendar PhoneWorkspaceSources::userCalendar() {
    const QLocale locale = QLocale::system();
    nevo::compact::PhoneHistoryCalendar calendar;
    calendar.locale = locale.name().toStdString();
    // Qt counts Monday 1 ... Sunday 7; the calendar Sunday 1 ... Saturday 7.
    calendar.firstWeekday = static_cast<int>(locale.firstDayOfWeek()) % 7 + 1;
    return calendar;
}
