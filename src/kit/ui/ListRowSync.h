#pragma once

// Brings the rows of a list model in line with a new list by moving, inserting and removing rows
// (never a reset), so that the delegates of the rows that stay keep their state. Rows are matched
// by `identity`; a matched row whose contents changed is replaced and reported as changed data.

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace list_rows {

// The notifications of a list model (protected in QAbstractItemModel, so each model hands in its
// own through this small interface).
class Notices {
public:
    virtual ~Notices() = default;
    virtual void beginRemove(int row) = 0;
    virtual void endRemove() = 0;
    virtual void beginInsert(int row) = 0;
    virtual void endInsert() = 0;
    virtual void beginMove(int from, int to) = 0;
    virtual void endMove() = 0;
    virtual void changed(int row) = 0;
};

template <class Row, class Identity>
void sync(Notices& model, std::vector<Row>& rows, const std::vector<Row>& target, Identity identity) {
    using Key = std::decay_t<decltype(identity(std::declval<const Row&>()))>;
    // Text identities are looked up in a set, so a long list (a recording's annotations) is
    // brought in line in time proportional to its length.
    QSet<QString> wanted;
    if constexpr (std::is_same_v<Key, QString>) {
        wanted.reserve(static_cast<qsizetype>(target.size()));
        for (const Row& t : target) wanted.insert(identity(t));
    }
    const auto inTarget = [&](const Row& row) {
        if constexpr (std::is_same_v<Key, QString>) {
            return wanted.contains(identity(row));
        } else {
            return std::any_of(target.begin(), target.end(),
                               [&](const Row& t) { return identity(t) == identity(row); });
        }
    };
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        if (inTarget(rows[static_cast<std::size_t>(i)])) continue;
        model.beginRemove(i);
        rows.erase(rows.begin() + i);
        model.endRemove();
    }
    for (std::size_t i = 0; i < target.size(); ++i) {
        const auto at = static_cast<int>(i);
        if (i < rows.size() && identity(rows[i]) == identity(target[i])) {
            if (!(rows[i] == target[i])) {
                rows[i] = target[i];
                model.changed(at);
            }
            continue;
        }
        const auto found = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(i), rows.end(),
                                        [&](const Row& row) { return identity(row) == identity(target[i]); });
        if (found != rows.end()) {
            const int from = static_cast<int>(found - rows.begin());
            // Qt names the destination as the row before which the moved row lands (before the move).
            model.beginMove(from, at);
            rows.erase(found);
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), target[i]);
            model.endMove();
            model.changed(at);
        } else {
            model.beginInsert(at);
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i), target[i]);
            model.endInsert();
        }
    }
}

// The notices of a QAbstractListModel subclass that befriends or derives this.
template <class Model>
class ModelNotices final : public Notices {
public:
    explicit ModelNotices(Model& model) : model_(model) {}
    void beginRemove(int row) override { model_.beginRemoveRows({}, row, row); }
    void endRemove() override { model_.endRemoveRows(); }
    void beginInsert(int row) override { model_.beginInsertRows({}, row, row); }
    void endInsert() override { model_.endInsertRows(); }
    void beginMove(int from, int to) override { model_.beginMoveRows({}, from, from, {}, to); }
    void endMove() override { model_.endMoveRows(); }
    void changed(int row) override {
        const auto at = model_.index(row);
        emit model_.dataChanged(at, at);
    }

private:
    Model& model_;
};

}  // namespace list_rows
