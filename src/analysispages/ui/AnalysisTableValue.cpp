/*
 * Converts a result table into a self-contained value for QML, with its cells as lists of maps
 * instead of list models. The constructor does all the work: it lays out the plain grid, lays out
 * the turned grid if the table has a turned title, and records the counts. Nothing is updated in
 * place afterwards; a different table means a different value.
 */
#include "analysispages/ui/AnalysisTableValue.h"

#include <QVariantMap>

#include "analysispages/AnalysisSetupControls.h"
#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

namespace {

QString kindText(ap::TableCell::Kind kind) {
    switch (kind) {
        case ap::TableCell::Kind::heading:
            return QStringLiteral("heading");
        case ap::TableCell::Kind::rule:
            return QStringLiteral("rule");
        case ap::TableCell::Kind::name:
            return QStringLiteral("name");
        case ap::TableCell::Kind::value:
            break;
    }
    return QStringLiteral("value");
}

QString toneText(ap::TableValueTone tone) {
    switch (tone) {
        case ap::TableValueTone::caution:
            return QStringLiteral("caution");
        case ap::TableValueTone::secondary:
            return QStringLiteral("secondary");
        case ap::TableValueTone::primary:
            break;
    }
    return QStringLiteral("primary");
}

// The map keys are the names QML reads, so they have to change together with the documents that
// use them.
QVariantList cellList(const ap::TableGrid& grid, const nevo::AnalysisResultTable& table) {
    QVariantList cells;
    for (const auto& cell : ap::tableGridCells(grid, table)) {
        // A missing detail or note becomes an empty string, so every map has the same keys and QML
        // never meets an undefined entry.
        cells.append(QVariantMap{{QStringLiteral("kind"), kindText(cell.kind)},
                                 {QStringLiteral("row"), cell.row},
                                 {QStringLiteral("column"), cell.column},
                                 {QStringLiteral("columnSpan"), cell.columnSpan},
                                 {QStringLiteral("text"), text(cell.text)},
                                 {QStringLiteral("detail"), text(cell.detail.value_or(std::string()))},
                                 {QStringLiteral("note"), text(cell.note.value_or(std::string()))},
                                 {QStringLiteral("isLeading"), cell.isLeading},
                                 {QStringLiteral("tone"), toneText(cell.tone)}});
    }
    return cells;
}

}  // namespace

AnalysisTableValue::AnalysisTableValue(const nevo::AnalysisResultTable& table) {
    const ap::TableGrid plain = ap::plainTableGrid(table);
    plainCells = cellList(plain, table);
    plainColumns = static_cast<int>(plain.headings.size());
    canTurn = table.turnedTitle.has_value();
    // A table that cannot be turned keeps the defaults: no turned cells and zero turned columns.
    if (canTurn) {
        const ap::TableGrid turned = ap::turnedTableGrid(table);
        turnedCells = cellList(turned, table);
        turnedColumns = static_cast<int>(turned.headings.size());
    }
    // Counts the table's data rows, not the rows of either grid.
    rowCount = static_cast<int>(table.rows.size());
}

#include "moc_AnalysisTableValue.cpp"
