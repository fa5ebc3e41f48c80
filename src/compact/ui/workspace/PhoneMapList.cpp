#include "compact/ui/workspace/PhoneMapList.h"

#include <QSet>
#include <vector>

namespace {

QString keyOf(const QVariantMap& row) {
    return row.value(QStringLiteral("id")).toString();
}

std::vector<RecordList<QVariantMap>::Role> mapRoles(const QList<QByteArray>& names) {
    std::vector<RecordList<QVariantMap>::Role> roles;
    for (const QByteArray& name : names) {
        const QString field = name == "rowId"       ? QStringLiteral("id")
                              : name == "stateText" ? QStringLiteral("state")
                                                    : QString::fromLatin1(name);
        roles.push_back({name, [field](const QVariantMap& row) { return row.value(field, QString()); }});
    }
    roles.push_back({"isFirst", [](const QVariantMap& row) { return row.value(QStringLiteral("isFirst")); }});
    return roles;
}

// Each row also says whether it is the first shown (a row with "shown" false is listed but
// hidden): a delegate's index does not follow the rows inserted above it, so the separator
// before a row is drawn from this instead.
std::vector<QVariantMap> maps(const QVariantList& list) {
    std::vector<QVariantMap> out;
    out.reserve(static_cast<std::size_t>(list.size()));
    bool before = false;
    for (const QVariant& v : list) {
        QVariantMap row = v.toMap();
        const bool shown = row.value(QStringLiteral("shown"), true).toBool();
        row.insert(QStringLiteral("isFirst"), shown && !before);
        before = before || shown;
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace

PhoneMapList::PhoneMapList(QObject* parent, const QList<QByteArray>& roles)
    : list_(new RecordList<QVariantMap>(mapRoles(roles), keyOf, parent)) {}

void PhoneMapList::setRows(const QVariantList& rows) {
    list_->setRows(maps(rows));
}

PhoneMapSections::PhoneMapSections(QObject* parent, const QList<QByteArray>& sectionRoles,
                                   const QList<QByteArray>& rowRoles)
    : parent_(parent), rowRoles_(rowRoles) {
    auto roles = mapRoles(sectionRoles);
    roles.push_back({"rows", [this](const QVariantMap& section) {
                         const auto found = rows_.constFind(keyOf(section));
                         return found == rows_.constEnd() ? QVariant()
                                                          : QVariant::fromValue<QObject*>(found->model());
                     }});
    list_ = new RecordList<QVariantMap>(std::move(roles), keyOf, parent);
}

void PhoneMapSections::setSections(const QVariantList& sections) {
    QSet<QString> kept;
    // The sections' rows first, so a new section's delegate finds its list.
    for (const QVariant& v : sections) {
        const QVariantMap section = v.toMap();
        const QString key = keyOf(section);
        kept.insert(key);
        if (!rows_.contains(key)) rows_.insert(key, PhoneMapList(parent_, rowRoles_));
        rows_[key].setRows(section.value(QStringLiteral("rows")).toList());
    }
    list_->setRows(maps(sections));
    // Lists of sections that went: their delegates are gone with the rows above.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (kept.contains(it.key())) {
            ++it;
            continue;
        }
        it.value().model()->deleteLater();
        it = rows_.erase(it);
    }
}
