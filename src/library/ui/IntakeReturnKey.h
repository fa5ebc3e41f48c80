#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The default keyboard action of a panel: Return or Enter pressed while the focus is inside
// `target` (and not in a multi-line field, where it starts a new line) emits `triggered`, even
// when a one-line field has the focus and keeps the key to itself.
class IntakeReturnKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool enabled MEMBER enabled_ NOTIFY enabledChanged)

public:
    explicit IntakeReturnKey(QObject* parent = nullptr);
    ~IntakeReturnKey() override;

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);

signals:
    void targetChanged();
    void enabledChanged();
    void triggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchWindow(QQuickWindow* window);

    QPointer<QQuickItem> target_;
    QPointer<QQuickWindow> window_;
    bool enabled_ = true;
};
