/*
 * Turns a result table into two keyed lists of cells for QML, one for the plain grid and one for
 * the turned grid, together with the column and row counts a layout needs. Each new table passes
 * through setTable(), which widens the published shape, replaces the cells and then settles on the
 * exact shape, so the order of those steps matters. The pool keeps one such model per card key and
 * reuses it while the card stays.
 */
#include "analysispages/ui/AnalysisTableModel.h"

#include <algorithm>
#include <vector>

#include "kit/ui/QtConversions.h"

namespace ap = nevo::analysispages;
using nevo::qt::text;

namespace {

// There is no default label, so a compiler that checks enum switches can point out a kind added
// later; until it is handled here it reads as "value".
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

// Each call makes a separate list owned by the parent; the plain and the turned grid need one each
// because their cells can have equal keys.
RecordList<ap::TableCell>* cellList(QObject* parent) {
    using Cell = ap::TableCell;
    return new RecordList<Cell>(
        {{"kind", [](const Cell& c) { return QVariant(kindText(c.kind)); }},
         {"row", [](const Cell& c) { return QVariant(c.row); }},
         {"column", [](const Cell& c) { return QVariant(c.column); }},
         {"columnSpan", [](const Cell& c) { return QVariant(c.columnSpan); }},
         {"text", [](const Cell& c) { return QVariant(text(c.text)); }},
         {"detail", [](const Cell& c) { return QVariant(text(c.detail.value_or(std::string()))); }},
         {"note", [](const Cell& c) { return QVariant(text(c.note.value_or(std::string()))); }},
         {"isLeading", [](const Cell& c) { return QVariant(c.isLeading); }},
         {"tone", [](const Cell& c) { return QVariant(toneText(c.tone)); }}},
        [](const Cell& c) {
            // A heading in row 0, column 2 gets the key "heading-0-2". The kind is part of the
            // key, so a rule and a value at the same position stay apart.
            return kindText(c.kind) + QLatin1Char('-') + QString::number(c.row) + QLatin1Char('-') +
                   QString::number(c.column);
        },
        parent);
}

}  // namespace

AnalysisTableModel::AnalysisTableModel(QObject* parent)
    : QObject(parent), plainCells_(cellList(this)), turnedCells_(cellList(this)) {}

void AnalysisTableModel::setTable(const nevo::AnalysisResultTable& table) {
    const ap::TableGrid plain = ap::plainTableGrid(table);
    const bool canTurn = table.turnedTitle.has_value();
    std::vector<ap::TableCell> turnedCells;
    int turnedColumns = 0;
    // Without a turned title the turned cells stay empty, which also removes those of the table
    // shown before.
    if (canTurn) {
        const ap::TableGrid turned = ap::turnedTableGrid(table);
        turnedCells = ap::tableGridCells(turned, table);
        turnedColumns = static_cast<int>(turned.headings.size());
    }
    const int plainColumns = static_cast<int>(plain.headings.size());
    const int rowCount = static_cast<int>(table.rows.size());
    // While the cells change, each grid has room for its old cells and its new ones.
    setShape(std::max(plainColumns, plainColumns_), std::max(turnedColumns, turnedColumns_),
             canTurn || canTurn_, std::max(rowCount, rowCount_));
    plainCells_->setRows(ap::tableGridCells(plain, table));
    turnedCells_->setRows(turnedCells);
    // Going from 5 plain columns to 3 publishes 5, swaps the cells, then publishes 3. Going from 3
    // to 5 publishes 5 at once, and this call finds nothing left to change.
    setShape(plainColumns, turnedColumns, canTurn, rowCount);
}

void AnalysisTableModel::clear() {
    // The cells go before the shape shrinks, so none is left outside its grid; zero plain columns
    // then make the model read as empty.
    plainCells_->setRows({});
    turnedCells_->setRows({});
    setShape(0, 0, false, 0);
}

void AnalysisTableModel::setShape(int plainColumns, int turnedColumns, bool canTurn, int rowCount) {
    if (plainColumns == plainColumns_ && turnedColumns == turnedColumns_ && canTurn == canTurn_ &&
        rowCount == rowCount_)
        return;
    plainColumns_ = plainColumns;
    turnedColumns_ = turnedColumns;
    canTurn_ = canTurn;
    rowCount_ = rowCount;
    // Emitted after all four values are stored, so a listener never reads a mix of old and new
    // ones.
    emit shapeChanged();
}

AnalysisTableModel* AnalysisTablePool::table(const std::string& key, const nevo::AnalysisResultTable& table) {
    // The reference is to the map's own slot, which is null for a new key, so the assignment below
    // also stores the new model.
    AnalysisTableModel*& model = tables_[key];
    if (!model) model = new AnalysisTableModel(owner_);
    model->setTable(table);
    return model;
}

void AnalysisTablePool::keepOnly(const std::set<std::string>& keys) {
    for (auto it = tables_.begin(); it != tables_.end();) {
        if (keys.contains(it->first)) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so code still running with the model does not lose it
        // midway. The map forgets it at once, and the same key later gets a new model.
        it->second->deleteLater();
        it = tables_.erase(it);
    }
}

#include "moc_AnalysisTableModel.cpp"
