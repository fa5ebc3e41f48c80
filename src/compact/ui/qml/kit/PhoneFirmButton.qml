import QtQuick
import Nevoscan.Compact

// A button over the caller's content that follows the finger exactly: the content dims while the
// finger is down inside, undims when it leaves or the press is cancelled, dims again when it
// comes back, and the action runs only when the finger lifts inside. For assistive technology it
// is one button; its activation runs the action without a pressed look. No look of its own.
Item {
    id: firm
    property bool isEnabled: true
    property string accessibleName: ""
    default property alias content: holder.data
    readonly property bool isPressed: touch.pressed && touch.containsMouse && isEnabled
    signal activated()

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: PhoneMetrics.pressedOpacity("firm", true, firm.isPressed)
    }
    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: firm.isEnabled
        onClicked: firm.activated()
    }
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.onPressAction: if (firm.isEnabled) firm.activated()
}
