#pragma once

// The tab button's layout for QML (singleton `WorkspaceTabButtonMetrics`): widths, paddings, the
// close button and how title and suffix share the room, measured with the fonts the button draws.

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class WorkspaceTabButtonMetrics : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit WorkspaceTabButtonMetrics(QObject* parent = nullptr);
    static WorkspaceTabButtonMetrics* instance();

    // `tab`: {title, suffix, suffixCanShrink, isWide, isSelected, isHome, isCompact, isTemporary,
    // isPinned, hoverText, canClose, isHovering}; `cellWidth` 0 or less for the width the tab asks
    // for. Answers {arrangement ("none", "shrinking", "twoPart", "oneLine"), showsCloseButton,
    // leadingPadding, trailingPadding, width, minimumWidth, maximumWidth, titleWidth, suffixWidth,
    // oneLineText, helpText, accessibilityLabel, accessibilityValue, closeButtonLabel}.
    Q_INVOKABLE QVariantMap layout(const QVariantMap& tab, double cellWidth) const;
};
