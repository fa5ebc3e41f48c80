#pragma once

// A list model over rows of one record type, for the lists a view-model shows: each role reads
// one field of a row, and a new list is brought in by moving, inserting and removing rows
// (ListRowSync, never a reset), so the delegates of the rows that stay keep their state. QML
// reads `count` and the roles by name.
//
//     RecordList<Fact> facts({{"label", [](const Fact& f) { return QVariant(f.label); }}, ...},
//                            [](const Fact& f) { return f.label; });
//     facts.setRows(newFacts);

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/ListRowSync.h"

// The part QML sees: a list model with a row count.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View-models hand out their lists")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;
    template <class Model>
    friend class list_rows::ModelNotices;
};

template <class Row>
class RecordList final : public RecordListModel {
public:
    struct Role {
        QByteArray name;
        std::function<QVariant(const Row&)> value;
    };
    using Key = std::function<QString(const Row&)>;

    RecordList(std::vector<Role> roles, Key key, QObject* parent = nullptr)
        : RecordListModel(parent), roles_(std::move(roles)), key_(std::move(key)) {}

    const std::vector<Row>& rows() const { return rows_; }

    void setRows(const std::vector<Row>& rows) {
        const auto before = rows_.size();
        list_rows::ModelNotices<RecordList> notices(*this);
        list_rows::sync(notices, rows_, rows, key_);
        if (rows_.size() != before) emit countChanged();
    }

    // The row whose key is `key`; -1 when none is.
    int indexOf(const QString& key) const {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (key_(rows_[i]) == key) return static_cast<int>(i);
        return -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const auto field = static_cast<std::size_t>(role - Qt::UserRole - 1);
        if (!index.isValid() || index.row() < 0 || index.row() >= rowCount() || role <= Qt::UserRole ||
            field >= roles_.size())
            return {};
        return roles_[field].value(rows_[static_cast<std::size_t>(index.row())]);
    }

    QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (std::size_t i = 0; i < roles_.size(); ++i)
            names.insert(Qt::UserRole + 1 + static_cast<int>(i), roles_[i].name);
        return names;
    }

private:
    friend class list_rows::ModelNotices<RecordList>;
    std::vector<Role> roles_;
    Key key_;
    std::vector<Row> rows_;
};
