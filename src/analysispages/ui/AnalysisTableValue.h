#pragma once

// A result table as QML hands it from a page's view-model to an AnalysisResultTable: the cells of
// its plain grid and, when it may be turned, of its turned grid, each a map of kind ("heading",
// "rule", "name", "value"), row, column, columnSpan, text, detail, note (empty when absent),
// isLeading and tone ("primary", "secondary", "caution"). The table picks among its layouts by
// the width it is offered; the page formats every text.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "model/analysis/AnalysisResultTable.h"

class AnalysisTableValue {
    Q_GADGET
    QML_VALUE_TYPE(analysisTableValue)
    Q_PROPERTY(QVariantList plainCells MEMBER plainCells)
    Q_PROPERTY(int plainColumns MEMBER plainColumns)
    Q_PROPERTY(QVariantList turnedCells MEMBER turnedCells)
    Q_PROPERTY(int turnedColumns MEMBER turnedColumns)
    Q_PROPERTY(bool canTurn MEMBER canTurn)
    Q_PROPERTY(int rowCount MEMBER rowCount)
    Q_PROPERTY(bool isEmpty READ isEmpty)

public:
    AnalysisTableValue() = default;
    explicit AnalysisTableValue(const nevo::AnalysisResultTable& table);

    QVariantList plainCells;
    int plainColumns = 0;
    QVariantList turnedCells;
    int turnedColumns = 0;
    bool canTurn = false;
    int rowCount = 0;

    bool isEmpty() const { return plainColumns == 0; }
    bool operator==(const AnalysisTableValue&) const = default;
};
Q_DECLARE_METATYPE(AnalysisTableValue)
