#pragma once

// The rows of the kit's list table (KitListTable.qml) as a RecordList: each row is a record of
// named fields (the cells read them by column id) with its key, in one role `record`, so a list
// whose rows differ in their fields by page (the Workspace section's destinations) is still one
// list model changed in place. Rows are matched by key: a changed row keeps its delegate (and
// its swipe) and hands the table its new record.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "kit/ui/RecordList.h"

struct TableRecordRow {
    QString key;
    QVariantMap record;
    bool operator==(const TableRecordRow&) const = default;
};

class TableRows final {
public:
    static RecordList<TableRecordRow>* make(QObject* parent) {
        return new RecordList<TableRecordRow>(
            {{"record", [](const TableRecordRow& r) { return QVariant(r.record); }}},
            [](const TableRecordRow& r) { return r.key; }, parent);
    }

    // Records (maps) keyed by their field `keyField`.
    static std::vector<TableRecordRow> rows(const QVariantList& records,
                                            const QString& keyField = QStringLiteral("id")) {
        std::vector<TableRecordRow> rows;
        rows.reserve(static_cast<std::size_t>(records.size()));
        for (const QVariant& record : records) {
            QVariantMap map = record.toMap();
            rows.push_back({map.value(keyField).toString(), std::move(map)});
        }
        return rows;
    }
};
