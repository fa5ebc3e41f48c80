/*
 * Gives QML the window strip's geometry, labels and edge drags, leaving the arithmetic mainly to
 * the `ws` functions. Nothing is remembered between calls: beginEdgeDrag returns the drag as a
 * map, and the page must pass that map back to edgeDragged with each change. Both work out the
 * strip's layout afresh from the ends they are given.
 */
#include "compact/ui/preprocess/PhoneWindowStripRules.h"

#include <algorithm>

#include "compact/preprocess/PhoneWindowStrip.h"
#include "kit/PhoneTimeTexts.h"
#include "kit/ui/QtConversions.h"

namespace ws = nevo::compact::window_strip;
using nevo::qt::text;

PhoneWindowStripRules::PhoneWindowStripRules(QObject* parent) : QObject(parent) {}

QVariantMap PhoneWindowStripRules::layout(double start, double duration, double total,
                                          double stripWidth) const {
    const ws::Layout l = ws::layout(start, duration, total, stripWidth);
    return {{QStringLiteral("pointsPerSecond"), l.pointsPerSecond},
            {QStringLiteral("left"), l.left},
            {QStringLiteral("width"), l.width}};
}

namespace {

// The names written here are the ones partOf reads back, so the two must change together.
QString partName(nevo::kit::StripPart part) {
    switch (part) {
        case nevo::kit::StripPart::leading:
            return QStringLiteral("leading");
        case nevo::kit::StripPart::trailing:
            return QStringLiteral("trailing");
        case nevo::kit::StripPart::whole:
            break;
    }
    return QStringLiteral("whole");
}

nevo::kit::StripPart partOf(const QString& name) {
    if (name == QLatin1String("leading")) return nevo::kit::StripPart::leading;
    if (name == QLatin1String("trailing")) return nevo::kit::StripPart::trailing;
    // An unknown or missing name counts as the whole window.
    return nevo::kit::StripPart::whole;
}

}  // namespace

QVariantMap PhoneWindowStripRules::beginEdgeDrag(double x, double start, double end, double total,
                                                 double stripWidth) const {
    // An end before the start gives a length of 0 instead of a negative one: start 30 and end 20
    // lay out as 0 seconds.
    const ws::Layout l = ws::layout(start, std::max(end - start, 0.0), total, stripWidth);
    const ws::Drag drag = ws::beginDrag(x, l, true, {start, end});
    return {{QStringLiteral("part"), partName(drag.part)}, {QStringLiteral("from"), drag.from}};
}

QVariantMap PhoneWindowStripRules::edgeDragged(const QVariantMap& drag, double translation, double start,
                                               double end, double total, double stripWidth) const {
    const double duration = std::max(end - start, 0.0);
    const ws::Layout l = ws::layout(start, duration, total, stripWidth);
    const ws::Drag d{partOf(drag.value(QStringLiteral("part")).toString()),
                     drag.value(QStringLiteral("from")).toDouble()};
    ws::Values out{start, end};
    if (d.part == nevo::kit::StripPart::whole) {
        // With 0.5 points per second, a drag of 30 points from 60 gives a start of 120. A scale of
        // 0 would divide by zero, so the start then stays as it came. The end is returned
        // unchanged in either case.
        if (l.pointsPerSecond > 0) out.start = d.from + translation / l.pointsPerSecond;
    } else {
        out = ws::dragged(d, translation, l, duration, total, {start, end}, true);
    }
    return {{QStringLiteral("start"), out.start}, {QStringLiteral("end"), out.end}};
}

QVariantList PhoneWindowStripRules::labels(double total, double stripWidth) const {
    QVariantList out;
    const auto label = [&](double x, double seconds, const QString& kind) {
        out.append(QVariantMap{{QStringLiteral("x"), x},
                               {QStringLiteral("text"), text(nevo::kit::phoneClockText(seconds))},
                               {QStringLiteral("kind"), kind}});
    };
    label(0, 0, QStringLiteral("start"));
    // On a strip 300 wide with a total of 1200 seconds, the tick at 300 seconds sits at 75. The
    // divisor is at least 1, so a total of 0 cannot divide by zero.
    for (const double t : ws::tickTimes(total))
        label(stripWidth * t / std::max(total, 1.0), t, QStringLiteral("tick"));
    label(stripWidth, std::max(total, 0.0), QStringLiteral("end"));
    return out;
}

QString PhoneWindowStripRules::accessibilityValue(double start, double duration, double total) const {
    return text(ws::accessibilityValue(start, duration, total));
}

#include "moc_PhoneWindowStripRules.cpp"
