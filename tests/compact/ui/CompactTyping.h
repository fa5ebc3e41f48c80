#pragma once

// Typing into a compact text field as a user does: the field takes the keyboard focus, its text
// is selected and replaced one key at a time.

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>

namespace nevo::compact::testing {

inline void typeInto(QQuickWindow* window, QQuickItem* field, const QString& text) {
    field->forceActiveFocus();
    QMetaObject::invokeMethod(field, "selectAll");
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

}  // namespace nevo::compact::testing
