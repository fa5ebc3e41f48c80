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

QVariantList PhoneWindowStripRules::labels(double total, double stripWidth) const {
    QVariantList out;
    const auto label = [&](double x, double seconds, const QString& kind) {
        out.append(QVariantMap{{QStringLiteral("x"), x},
                               {QStringLiteral("text"), text(nevo::kit::phoneClockText(seconds))},
                               {QStringLiteral("kind"), kind}});
    };
    label(0, 0, QStringLiteral("start"));
    for (const double t : ws::tickTimes(total))
        label(stripWidth * t / std::max(total, 1.0), t, QStringLiteral("tick"));
    label(stripWidth, std::max(total, 0.0), QStringLiteral("end"));
    return out;
}

QString PhoneWindowStripRules::accessibilityValue(double start, double duration, double total) const {
    return text(ws::accessibilityValue(start, duration, total));
}

#include "moc_PhoneWindowStripRules.cpp"
