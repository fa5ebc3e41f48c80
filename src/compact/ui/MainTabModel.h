#pragma once

// The compact tab bar's view-model: the four tabs and the chosen one. It starts on Home, and
// comes back to Home when the application asks to present a recording and when files are dropped
// on the window. Made by the compact window model for its tab view.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqml.h>
#include <memory>

#include "base/Subscription.h"
#include "compact/MainTabs.h"

namespace nevo::workspace {
class WorkspaceLibrary;
}

class MainTabModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the compact window model")
    // [{raw, title, symbol, identifier}] in order.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(QString selectedTab READ selectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedTabChanged)

public:
    explicit MainTabModel(std::shared_ptr<nevo::workspace::WorkspaceLibrary> library,
                          QObject* parent = nullptr);

    static QVariantList tabs();
    QString selectedTab() const;
    int selectedIndex() const { return static_cast<int>(state_.selected); }

    // A tap on a tab by its raw value ("home", ...); another text changes nothing.
    Q_INVOKABLE void select(const QString& raw);
    // Files were dropped on the tab view.
    Q_INVOKABLE void dropped();

signals:
    void selectedTabChanged();

private:
    std::shared_ptr<nevo::workspace::WorkspaceLibrary> library_;
    nevo::compact::MainTabState state_;
    nevo::Subscription subscription_;
};
