#pragma once

// The Data & Processing History of one result as QML hands it to ProvenanceDetailView: the
// title and the panel's subtitle, the four sections' rows ({label, value, isLast}; the excluded
// windows' {id, text, detail, isSecondary, isLast}), the band rows and the infraslow warning.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "model/analysis/AnalysisProvenance.h"

class ProvenanceDetailValue {
    Q_GADGET
    QML_VALUE_TYPE(provenanceDetailValue)
    Q_PROPERTY(bool isEmpty MEMBER isEmpty)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString systemImage MEMBER systemImage)
    Q_PROPERTY(QVariantList summary MEMBER summary)
    Q_PROPERTY(QVariantList parameters MEMBER parameters)
    Q_PROPERTY(QVariantList bands MEMBER bands)
    Q_PROPERTY(QString infraslowWarning MEMBER infraslowWarning)
    Q_PROPERTY(QVariantList excludedWindows MEMBER excludedWindows)
    Q_PROPERTY(QVariantList validation MEMBER validation)
    // The width from which the content stands in two columns.
    Q_PROPERTY(double twoColumnWidth MEMBER twoColumnWidth)

public:
    ProvenanceDetailValue() = default;
    explicit ProvenanceDetailValue(const nevo::AnalysisProvenance& provenance);

    bool isEmpty = true;
    QString title;
    QString subtitle;
    QString systemImage;
    QVariantList summary;
    QVariantList parameters;
    QVariantList bands;
    QString infraslowWarning;
    QVariantList excludedWindows;
    QVariantList validation;
    double twoColumnWidth = 620;

    bool operator==(const ProvenanceDetailValue&) const = default;
};
Q_DECLARE_METATYPE(ProvenanceDetailValue)
