/*
 * Gives QML the process-wide launch curtain: questions about its state go straight to
 * nevo::app::launchCurtain(), and this object adds the change signals and the timer. Control runs
 * from shown(), called when the splash window goes up, through finish(), to the takeAway signal
 * once the wait the curtain answered with is over; the splash window closes on that signal. The
 * content curtain's steps are turned into variant maps, with enum values as names, so that QML can
 * read them.
 */
#include "app/ui/LaunchCurtainObject.h"

#include <QTimer>
#include <QVariantMap>
#include <QQmlEngine>

#include "app/LaunchCurtain.h"

namespace {

using nevo::app::CurtainEasing;
using nevo::app::CurtainStep;
using nevo::app::CurtainValue;

QString valueName(CurtainValue value) {
    switch (value) {
        case CurtainValue::showsVersion:
            return QStringLiteral("showsVersion");
        case CurtainValue::artGlow:
            return QStringLiteral("artGlow");
        case CurtainValue::foreground:
            return QStringLiteral("foreground");
        case CurtainValue::rise:
            return QStringLiteral("rise");
        case CurtainValue::ground:
            return QStringLiteral("ground");
        case CurtainValue::groundScale:
            return QStringLiteral("groundScale");
        case CurtainValue::isShown:
            return QStringLiteral("isShown");
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a name; a
    // value outside the enum gives a null string.
    return {};
}

QString easingName(CurtainEasing easing) {
    switch (easing) {
        case CurtainEasing::none:
            return QStringLiteral("none");
        case CurtainEasing::easeOut:
            return QStringLiteral("easeOut");
        case CurtainEasing::easeInOut:
            return QStringLiteral("easeInOut");
    }
    return {};
}

QVariantList steps(const std::vector<CurtainStep>& list) {
    QVariantList out;
    for (const auto& step : list) {
        out.append(QVariantMap{{QStringLiteral("value"), valueName(step.value)},
                               {QStringLiteral("to"), step.to},
                               {QStringLiteral("startMs"), step.startMs},
                               {QStringLiteral("durationMs"), step.durationMs},
                               {QStringLiteral("easing"), easingName(step.easing)}});
    }
    return out;
}

}  // namespace

LaunchCurtainObject::LaunchCurtainObject(QObject* parent) : QObject(parent) {}

LaunchCurtainObject* LaunchCurtainObject::instance() {
    // Never deleted and without a parent, so it outlives each engine that uses it.
    static auto* curtain = new LaunchCurtainObject(nullptr);
    return curtain;
}

LaunchCurtainObject* LaunchCurtainObject::create(QQmlEngine*, QJSEngine*) {
    LaunchCurtainObject* shared = instance();
    // An engine otherwise owns what a singleton's create() returns and would delete the shared
    // object with itself.
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

bool LaunchCurtainObject::isShowing() const {
    return nevo::app::launchCurtain().isShowing();
}

bool LaunchCurtainObject::isFinishing() const {
    return nevo::app::launchCurtain().isFinishing();
}

void LaunchCurtainObject::shown() {
    nevo::app::launchCurtain().shown(nevo::app::LaunchCurtain::Clock::now());
    emit changed();
}

void LaunchCurtainObject::finish() {
    const auto wait = nevo::app::launchCurtain().finish(nevo::app::LaunchCurtain::Clock::now());
    // No wait means there is nothing to finish: no signal goes out and no second timer starts.
    if (!wait) return;
    emit changed();
    QTimer::singleShot(*wait, this, [this] {
        // The curtain is told first, so a slot of either signal that reads the state finds it as
        // takenAway() left it.
        nevo::app::launchCurtain().takenAway();
        emit takeAway();
        emit changed();
    });
}

QVariantList LaunchCurtainObject::intro(bool reduceMotion) const {
    return steps(nevo::app::curtainIntro(reduceMotion));
}

QVariantList LaunchCurtainObject::skip() const {
    return steps(nevo::app::curtainSkip());
}

#include "moc_LaunchCurtainObject.cpp"
