#pragma once

// The shell's window-free rules for QML (singleton `WorkspaceShellRules`): bar metrics, the tab
// strip's fit, page host slots, the search field's look and shortcut texts in the platform's
// native form.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class WorkspaceShellRulesObject : public QObject {
    Q_OBJECT

    QML_NAMED_ELEMENT(WorkspaceShellRules)
    QML_SINGLETON
public:
    explicit WorkspaceShellRulesObject(QObject* parent = nullptr);
    static WorkspaceShellRulesObject* instance();

    // {barHeight, showsWindowButtons, contentTopPadding} for a top safe-area inset.
    Q_INVOKABLE QVariantMap shellBarMetrics(double topInset) const;
    // The tab height inside a bar of the given height.
    Q_INVOKABLE double tabHeight(double barHeight) const;
    Q_INVOKABLE bool unpinnedTabsFit(int tabCount, double availableWidth) const;
    // True when a request of the placement ("section" or "panel") replaces the host's content.
    Q_INVOKABLE bool pageGoesToSection(const QString& placement, bool showsSectionPages) const;
    // {showsPrompt, showsClearButton, height, edgeWidth, edgeUsesAccent} of the search field for its
    // text and focus; `controlHeight` is the place's control height, or undefined for none.
    Q_INVOKABLE QVariantMap searchFieldLook(const QString& text, bool isFocused,
                                            const QVariant& controlHeight = {}) const;
    // A shortcut's portable form ("Meta+Ctrl+S") as the platform writes it.
    Q_INVOKABLE QString nativeText(const QString& portable) const;
};
