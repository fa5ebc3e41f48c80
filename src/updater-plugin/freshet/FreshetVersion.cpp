/*
 * Splits two dotted versions into numbers and lets the first unequal pair decide, so 1.10 is above
 * 1.9 although it sorts lower as text.
 */
#include "updater-plugin/freshet/FreshetVersion.h"

#include <QList>
#include <QString>

namespace freshet {

namespace {

QList<long long> numbers(QStringView text) {
    QList<long long> out;
    for (const QStringView piece : text.split(u'.', Qt::SkipEmptyParts)) {
        bool ok = false;
        const long long value = piece.toLongLong(&ok, 10);
        // Qt's integer parser takes surrounding blanks; the comparison does not.
        const bool blank = !piece.isEmpty() && (piece.front().isSpace() || piece.back().isSpace());
        // An unreadable piece keeps its place as 0, so later numbers do not shift: "1.x.3" reads
        // as 1, 0, 3.
        out.append(ok && !blank ? value : 0);
    }
    return out;
}

}  // namespace

bool isVersionOlder(QStringView a, QStringView b) {
    const QList<long long> left = numbers(a);
    const QList<long long> right = numbers(b);
    const qsizetype count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const long long x = i < left.size() ? left[i] : 0;
        // Padding makes 1.2 equal to 1.2.0 and older than 1.2.1.
        const long long y = i < right.size() ? right[i] : 0;
        if (x != y) return x < y;
    }
    return false;
}

}  // namespace freshet
