pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The search field at the top of a searchable panel list; it only edits its text.
Item {
    id: field
    property string prompt
    property string text: ""
    property string identifier
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal edited(string text)

    width: parent ? parent.width : 330
    height: 40
    Rectangle {
        x: 14
        y: 6
        width: parent.width - 28
        height: 34
        radius: 10
        color: field.colours.controlGround
        Row {
            x: 10
            width: parent.width - 20
            height: parent.height
            spacing: 7
            PhoneIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "magnifyingglass"
                size: 15
                weight: "medium"
                color: field.colours.mutedGrey
            }
            PhoneBareField {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 22
                height: 30
                label: field.prompt
                prompt: field.prompt
                text: field.text
                identifier: field.identifier
                font: PhoneMetrics.fontOf(14)
                onEdited: (typed) => field.edited(typed)
            }
        }
    }
}
