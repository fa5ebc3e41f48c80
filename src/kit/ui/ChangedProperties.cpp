/*
 * Groups an object's properties by their NOTIFY signal once, then on each call compares fresh
 * readings with the stored ones and emits the signals whose group differs.
 */
#include "kit/ui/ChangedProperties.h"

#include <QMetaObject>
#include <map>

void ChangedProperties::collect() {
    // The object's most derived type, once it is complete: notify() runs after construction.
    const QMetaObject* type = object_.metaObject();
    std::map<int, Section> bySignal;
    // Starting past QObject's own properties leaves out objectName.
    for (int i = QObject::staticMetaObject.propertyCount(); i < type->propertyCount(); ++i) {
        const QMetaProperty property = type->property(i);
        if (!property.hasNotifySignal() || property.isConstant()) continue;
        Section& section = bySignal[property.notifySignalIndex()];
        section.signal = property.notifySignal();
        section.properties.push_back(property);
    }
    for (auto& [index, section] : bySignal) sections_.push_back(std::move(section));
    collected_ = true;
}

void ChangedProperties::notify() {
    if (!collected_) collect();
    for (Section& section : sections_) {
        QVariantList now;
        now.reserve(static_cast<qsizetype>(section.properties.size()));
        for (const QMetaProperty& property : section.properties) now.append(property.read(&object_));
        // A section holds at least one property, so an empty list means it was not read before.
        if (!section.last.isEmpty() && now == section.last) continue;
        // Stored before the signal goes out, so a handler that calls notify() again compares
        // against the new values.
        section.last = std::move(now);
        section.signal.invoke(&object_, Qt::DirectConnection);
    }
}
