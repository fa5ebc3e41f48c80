pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The banner over a cleaned signal, with the switch back to the recorded one.
Item {
    id: banner
    property string text
    property bool showsOriginal: false
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal showsOriginalToggled(bool on)

    objectName: "ViewerCleanedBanner"
    height: 34
    width: row.implicitWidth + 20
    PhoneViewerChipGround { anchors.fill: parent; shadowOffset: 6 }
    Row {
        id: row
        x: 14
        height: parent.height
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: banner.text
            font: PhoneMetrics.fontOf(13.5, "semibold")
            color: banner.colours.ink
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Show Original"
            font: PhoneMetrics.fontOf(13.5)
            color: banner.colours.mutedGrey
        }
        PhoneSwitch {
            anchors.verticalCenter: parent.verticalCenter
            label: "Show Original"
            identifier: "ViewerShowOriginal"
            compact: true
            isOn: banner.showsOriginal
            scale: 0.8
            onToggled: (on) => banner.showsOriginalToggled(on)
        }
    }
}
