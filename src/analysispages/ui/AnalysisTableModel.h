#pragma once

// A result table as a page's view-model hands it to an AnalysisResultTable: the cells of its plain
// grid and, when it may be turned, of its turned grid, each a record list of cells (kind
// "heading", "rule", "name" or "value", row, column, columnSpan, text, detail, note (empty when
// absent), isLeading, tone "primary", "secondary" or "caution") keyed by kind, row and column, so a
// new table of the same shape changes its cells' texts in place. The table picks among its layouts
// by the width it is offered; the page formats every text. GUI thread only.

#include <QObject>
#include <map>
#include <set>
#include <string>

#include "analysispages/AnalysisSetupControls.h"
#include "kit/ui/RecordList.h"
#include "model/analysis/AnalysisResultTable.h"

class AnalysisTableModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(RecordListModel* plainCells READ plainCells CONSTANT)
    Q_PROPERTY(int plainColumns READ plainColumns NOTIFY shapeChanged)
    Q_PROPERTY(RecordListModel* turnedCells READ turnedCells CONSTANT)
    Q_PROPERTY(int turnedColumns READ turnedColumns NOTIFY shapeChanged)
    Q_PROPERTY(bool canTurn READ canTurn NOTIFY shapeChanged)
    Q_PROPERTY(int rowCount READ rowCount NOTIFY shapeChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY shapeChanged)

public:
    explicit AnalysisTableModel(QObject* parent = nullptr);

    // The table shown; clear() shows none.
    void setTable(const nevo::AnalysisResultTable& table);
    void clear();

    RecordListModel* plainCells() { return plainCells_; }
    int plainColumns() const { return plainColumns_; }
    RecordListModel* turnedCells() { return turnedCells_; }
    int turnedColumns() const { return turnedColumns_; }
    bool canTurn() const { return canTurn_; }
    int rowCount() const { return rowCount_; }
    bool isEmpty() const { return plainColumns_ == 0; }

signals:
    void shapeChanged();

private:
    void setShape(int plainColumns, int turnedColumns, bool canTurn, int rowCount);

    RecordList<nevo::analysispages::TableCell>* plainCells_;
    RecordList<nevo::analysispages::TableCell>* turnedCells_;
    int plainColumns_ = 0;
    int turnedColumns_ = 0;
    bool canTurn_ = false;
    int rowCount_ = 0;
};

// The tables of a list of cards, one per card key, made when a card first needs one and deleted
// once its card has gone: a card that stays keeps its table, which changes in place.
class AnalysisTablePool {
public:
    explicit AnalysisTablePool(QObject* owner) : owner_(owner) {}

    // The table of the card `key`, showing `table`.
    AnalysisTableModel* table(const std::string& key, const nevo::AnalysisResultTable& table);
    // Deletes the tables of every other card (after the list has dropped their cards).
    void keepOnly(const std::set<std::string>& keys);

private:
    QObject* owner_;
    std::map<std::string, AnalysisTableModel*> tables_;
};
