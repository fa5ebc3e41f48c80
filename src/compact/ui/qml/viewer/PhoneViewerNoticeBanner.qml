pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A one-line notice over the traces.
Item {
    id: banner
    property string text
    property string identifier
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    objectName: identifier
    height: 34
    width: Math.min(label.implicitWidth + 28, parent ? parent.width - 24 : 360)
    PhoneViewerChipGround { anchors.fill: parent; shadowOffset: 6 }
    Text {
        id: label
        x: 14
        width: parent.width - 28
        anchors.verticalCenter: parent.verticalCenter
        text: banner.text
        font: PhoneMetrics.fontOf(13.5, "semibold")
        color: banner.colours.ink
        elide: Text.ElideRight
    }
}
