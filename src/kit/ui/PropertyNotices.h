#pragma once

// Tells QML which of a view-model's properties changed. Given some of the object's NOTIFY
// signals, it keeps what the properties of each signal read at its last call and, called again,
// emits only the signals one of whose properties now reads differently. A view-model that reads
// its core again after every change (one refresh) calls `emitChanged()` at the end of it, so a
// binding is evaluated again only when a property of its own section changed.
//
//     PropertyNotices notices_{this, {&PageModel::windowChanged, &PageModel::channelsChanged}};
//     void PageModel::refresh() { ...; notices_.emitChanged(); }
//
// Made with the object alone, it takes every NOTIFY signal of the object's type, found at the
// first call (so a base class can make it for the signals and properties its subclasses add):
//
//     PropertyNotices notices_{this};
//
// Values compare as QVariants: a type without an equality compares unequal, so its signal is
// emitted every time, as without this. The first call emits every signal. Constant properties
// and the properties of other signals are left alone. GUI thread only.

#include <QMetaMethod>
#include <QObject>
#include <QVariant>
#include <initializer_list>
#include <vector>

class PropertyNotices {
public:
    template <class Object>
    PropertyNotices(Object* object, std::initializer_list<void (Object::*)()> notifySignals)
        : object_(object) {
        std::vector<QMetaMethod> methods;
        for (const auto signal : notifySignals) methods.push_back(QMetaMethod::fromSignal(signal));
        collect(methods);
    }
    explicit PropertyNotices(QObject* object) : object_(object), collectsEverySignal_(true) {}
    PropertyNotices(const PropertyNotices&) = delete;
    PropertyNotices& operator=(const PropertyNotices&) = delete;

    // Emits the signals whose properties read differently than at the last call (all of them
    // the first time).
    void emitChanged();
    // The next call emits every signal.
    void reset() { primed_ = false; }

private:
    struct Group {
        QMetaMethod signal;
        std::vector<int> properties;
        std::vector<QVariant> last;
    };
    void collect(const std::vector<QMetaMethod>& signals_);
    void collectEverySignal();

    QObject* object_;
    std::vector<Group> groups_;
    bool primed_ = false;
    bool collectsEverySignal_ = false;
};
