pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The panel header's Done.
PhoneFirmButton {
    id: done
    objectName: "ViewerPanelDone"
    accessibleName: "Done"
    width: label.implicitWidth + 30
    height: 50
    Text {
        id: label
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: "Done"
        font: PhoneMetrics.fontOf(15, "semibold")
        color: done.CompactEnvironment.accentColor
    }
}
