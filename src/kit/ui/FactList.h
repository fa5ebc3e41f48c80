#pragma once

// The label–value rows a panel or column lists (a file's facts, a recording's metadata), as a
// RecordList with the roles `label`, `value` and `isLast` (the last row draws no separator).
// Rows are matched by position: a list that changes keeps its delegates.

#include <QString>
#include <vector>

#include "kit/ui/QtConversions.h"
#include "kit/ui/RecordList.h"

struct FactRow {
    int position = 0;
    QString label;
    QString value;
    bool isLast = false;
    bool operator==(const FactRow&) const = default;
};

class FactList final {
public:
    static RecordList<FactRow>* make(QObject* parent) {
        return new RecordList<FactRow>(
            {{"label", [](const FactRow& r) { return QVariant(r.label); }},
             {"value", [](const FactRow& r) { return QVariant(r.value); }},
             {"isLast", [](const FactRow& r) { return QVariant(r.isLast); }}},
            [](const FactRow& r) { return QString::number(r.position); }, parent);
    }

    // Any list of records with UTF-8 `label` and `value` fields.
    template <class Fact>
    static std::vector<FactRow> rows(const std::vector<Fact>& facts) {
        std::vector<FactRow> rows;
        rows.reserve(facts.size());
        for (std::size_t i = 0; i < facts.size(); ++i)
            rows.push_back({static_cast<int>(i), nevo::qt::text(facts[i].label),
                            nevo::qt::text(facts[i].value), i + 1 == facts.size()});
        return rows;
    }
};
