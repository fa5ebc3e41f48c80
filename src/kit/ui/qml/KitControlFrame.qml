import QtQuick
import Nevoscan.Kit

// Fixes a control to `fixedWidth` (undefined: its own width) and the control height h of the
// environment (28 pt unless set), content centred.
Item {
    id: frame
    property var fixedWidth: undefined
    default property alias content: holder.data

    implicitWidth: fixedWidth !== undefined ? fixedWidth : holder.childrenRect.width
    implicitHeight: KitEnvironment.controlHeight

    Item {
        id: holder
        anchors.centerIn: parent
        width: frame.width
        height: frame.height
    }
}
