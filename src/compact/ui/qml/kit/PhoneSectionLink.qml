import QtQuick
import Nevoscan.Compact

// A small text button in the accent colour at the end of a section header, with the tap area of
// a 30 x 18 point control.
Item {
    id: link
    property string title
    property string identifier: ""
    signal clicked()

    objectName: identifier.length > 0 ? identifier : "PhoneLink-" + title
    implicitWidth: label.implicitWidth
    implicitHeight: label.height
    opacity: PhoneMetrics.pressedOpacity("pressed", enabled, area.down)

    PhoneLineText {
        id: label
        text: link.title
        fontName: "sectionLinkSemibold13_5"
        color: link.CompactEnvironment.accentColor
    }
    PhoneButtonArea {
        id: area
        targetWidth: 30
        targetHeight: 18
        accessibleName: link.title
        onActivated: link.clicked()
    }
}
