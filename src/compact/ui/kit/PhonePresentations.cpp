/*
 * Tracks which presentations are moving and counts the requests for light status-bar words, and
 * emits changed() when either record changes. moving_ pairs a presentation with the connection to
 * its destroyed signal, so an end report and a destruction leave through the same branch of
 * transitionChanged(). presenter() turns that map and the window flag into one answer for sharing.
 */
#include "compact/ui/kit/PhonePresentations.h"

#include <QCoreApplication>
#include <QQmlEngine>

PhonePresentations::PhonePresentations(QObject* parent) : QObject(parent) {}

PhonePresentations* PhonePresentations::instance() {
    static auto* shared = new PhonePresentations(QCoreApplication::instance());
    return shared;
}

PhonePresentations* PhonePresentations::create(QQmlEngine*, QJSEngine*) {
    PhonePresentations* shared = instance();
    QQmlEngine::setObjectOwnership(shared, QQmlEngine::CppOwnership);
    return shared;
}

void PhonePresentations::transitionChanged(QObject* presentation, bool running) {
    if (!presentation) return;
    const auto found = moving_.find(presentation);
    // Repeats end here: a second start, or an end for a presentation that is not in the map,
    // changes nothing and emits nothing.
    if (running == (found != moving_.end())) return;
    if (running) {
        moving_.insert(presentation, connect(presentation, &QObject::destroyed, this, [this, presentation] {
                           transitionChanged(presentation, false);
                       }));
    } else {
        disconnect(found.value());
        moving_.erase(found);
    }
    emit changed();
}

nevo::compact::PhoneSharePresenter PhonePresentations::presenter(bool hasWindow) const {
    using P = nevo::compact::PhoneSharePresenter;
    if (!hasWindow) return P::none;
    return moving_.isEmpty() ? P::ready : P::inTransition;
}

void PhonePresentations::requestLightStatusBarWords(bool on) {
    const bool before = words_.showsLightWords();
    const int count = words_.requests();
    words_.request(on);
    if (before != words_.showsLightWords() || count != words_.requests()) emit changed();
}

#include "moc_PhonePresentations.cpp"
