/*
 * Compares an object's property values between calls and emits the notify signals whose values
 * moved. Signals are first sorted into groups, each holding the indexes of its properties and
 * their last values; emitChanged() then reads all groups, stores the new values and emits
 * afterwards.
 */
#include "kit/ui/PropertyNotices.h"

#include <QMetaProperty>
#include <algorithm>

void PropertyNotices::collect(const std::vector<QMetaMethod>& signals_) {
    const QMetaObject* meta = object_->metaObject();
    for (const QMetaMethod& signal : signals_) {
        Group group;
        group.signal = signal;
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.isConstant() || !property.hasNotifySignal()) continue;
            if (property.notifySignal().methodIndex() != signal.methodIndex()) continue;
            group.properties.push_back(i);
        }
        // These start as invalid values; primed_ being false is what makes the first call emit,
        // whatever they compare to.
        group.last.resize(group.properties.size());
        groups_.push_back(std::move(group));
    }
}

void PropertyNotices::collectEverySignal() {
    collectsEverySignal_ = false;
    const QMetaObject* meta = object_->metaObject();
    std::vector<QMetaMethod> signals_;
    // Starting past QObject's own properties leaves out objectName.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isConstant() || !property.hasNotifySignal()) continue;
        const QMetaMethod signal = property.notifySignal();
        // Properties may share a signal: two with one signal make one group, so it goes out once
        // even if both changed.
        if (std::none_of(signals_.begin(), signals_.end(), [&](const QMetaMethod& known) {
                return known.methodIndex() == signal.methodIndex();
            }))
            signals_.push_back(signal);
    }
    collect(signals_);
}

void PropertyNotices::emitChanged() {
    if (collectsEverySignal_) collectEverySignal();
    // Every group is read before any signal goes out: a binding that runs on a signal may change
    // the object again and call this once more, which then compares with these values.
    const QMetaObject* meta = object_->metaObject();
    std::vector<const Group*> changed;
    for (Group& group : groups_) {
        bool differs = !primed_;
        for (std::size_t i = 0; i < group.properties.size(); ++i) {
            QVariant now = meta->property(group.properties[i]).read(object_);
            if (!differs && !(now == group.last[i])) differs = true;
            // Stored even once a difference is found, or the group's later properties would keep
            // stale values and emit again next time.
            group.last[i] = std::move(now);
        }
        if (differs) changed.push_back(&group);
    }
    // Set before emitting, so a nested call compares values instead of emitting everything again.
    primed_ = true;
    std::vector<QMetaMethod> toEmit;
    for (const Group* group : changed) toEmit.push_back(group->signal);
    for (const QMetaMethod& signal : toEmit) signal.invoke(object_, Qt::DirectConnection);
}
