#pragma once

// Values the application hands down to the items inside an item, as an attached type an item
// reads from itself or its nearest ancestor that set it (through the visual parent chain; the
// items of a popup also through the popup and the item it is declared in):
//
//     Popup {                                            // a full-screen cover
//         AppEnvironment.phoneCoverClose: function() { cover.close() }
//         Button { onClicked: AppEnvironment.closeCover() }
//     }
//
// Nothing set anywhere up the chain reads as absent (undefined).

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>
#include <optional>

class AppEnvironment : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AppEnvironment is an attached type")
    QML_ATTACHED(AppEnvironment)
    // The close action a full-screen cover hands to the content it shows: a function, or
    // undefined outside any cover. Writing undefined (or anything that is not a function) stores
    // absent for this item and the items inside it.
    Q_PROPERTY(
        QJSValue phoneCoverClose READ phoneCoverClose WRITE setPhoneCoverClose NOTIFY phoneCoverCloseChanged)

public:
    explicit AppEnvironment(QObject* owner);
    static AppEnvironment* qmlAttachedProperties(QObject* owner);

    QJSValue phoneCoverClose() const;
    void setPhoneCoverClose(const QJSValue& action);
    // Runs the cover's close action; false when there is none.
    Q_INVOKABLE bool closeCover();

signals:
    void phoneCoverCloseChanged();

private:
    QPointer<QObject> owner_;
    std::optional<QJSValue> coverClose_;  // set here: a function, or explicitly absent
};
