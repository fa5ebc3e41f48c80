#pragma once

// The record pages' lists as QML sees them: rows kept as plain maps (what the page models build
// and their callers read) and shown through a RecordList keyed by each row's "id", so a new list is
// brought in by moves, inserts and removes and the delegates of the rows that stay keep their
// state (an open swipe, a menu). Each role reads the map's entry of its name; "rowId" reads "id"
// and "stateText" reads "state" (names a QML item already has); a missing entry reads as an
// empty text. Every list also has the role "isFirst": the first row whose "shown" entry is not
// false (a list may keep rows it hides, for them to come back in place). GUI thread.
//
// A sectioned list keeps one row list per section (keyed by the section's "id"), handed to QML
// through the section's "rows" role; a section's rows are brought in line the same way.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include "kit/ui/RecordList.h"

// A handle: the list itself belongs to the parent given.
class PhoneMapList {
public:
    PhoneMapList() = default;
    PhoneMapList(QObject* parent, const QList<QByteArray>& roles);

    RecordListModel* model() const { return list_; }
    void setRows(const QVariantList& rows);

private:
    RecordList<QVariantMap>* list_ = nullptr;
};

class PhoneMapSections {
public:
    PhoneMapSections(QObject* parent, const QList<QByteArray>& sectionRoles,
                     const QList<QByteArray>& rowRoles);

    RecordListModel* model() const { return list_; }
    // Each section a map with an "id" and its rows under "rows".
    void setSections(const QVariantList& sections);

private:
    QObject* parent_;
    QList<QByteArray> rowRoles_;
    QHash<QString, PhoneMapList> rows_;
    RecordList<QVariantMap>* list_;
};
