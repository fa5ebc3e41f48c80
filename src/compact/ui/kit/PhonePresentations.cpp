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

void PhonePresentations::transitionChanged(bool running) {
    const int before = transitions_;
    transitions_ = running ? transitions_ + 1 : (transitions_ > 0 ? transitions_ - 1 : 0);
    if (transitions_ != before) emit changed();
}

nevo::compact::PhoneSharePresenter PhonePresentations::presenter(bool hasWindow) const {
    using P = nevo::compact::PhoneSharePresenter;
    if (!hasWindow) return P::none;
    return transitions_ > 0 ? P::inTransition : P::ready;
}

void PhonePresentations::requestLightStatusBarWords(bool on) {
    const bool before = words_.showsLightWords();
    const int count = words_.requests();
    words_.request(on);
    if (before != words_.showsLightWords() || count != words_.requests()) emit changed();
}

#include "moc_PhonePresentations.cpp"
