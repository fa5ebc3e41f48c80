#pragma once

// The analysis frame's layout rules as QML asks for them (the singleton AnalysisLayoutRules):
// which of a list of alternatives a view shows for the width it is offered.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AnalysisLayoutRules : public QObject {
    Q_OBJECT

    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The index of the first alternative whose natural width fits `offered`, or the last one's
    // when none fits (0 for none at all).
    Q_INVOKABLE int firstFitting(const QVariantList& naturalWidths, double offered) const;
};
