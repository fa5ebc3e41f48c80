#pragma once

// The NOTIFY signals of a view-model that refreshes all it shows at once: notify() reads every
// property that has a NOTIFY signal (CONSTANT ones aside) and emits each signal of which a
// property now reads differently than at the last call (the first call emits them all). A page
// whose properties are grouped by section, one signal per section, so tells QML only the
// sections that changed, and no refresh can forget to emit one. Values compare as QVariant does:
// a type without equality always counts as changed. GUI thread only.

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QVariantList>
#include <vector>

class ChangedProperties {
public:
    explicit ChangedProperties(QObject& object) : object_(object) {}

    void notify();

private:
    struct Section {
        QMetaMethod signal;
        std::vector<QMetaProperty> properties;
        QVariantList last;
    };
    void collect();

    QObject& object_;
    bool collected_ = false;
    std::vector<Section> sections_;
};
