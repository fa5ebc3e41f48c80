import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A form field that picks one value from a menu: a box like PhoneTextField showing the current
// value (or the placeholder in the prompt colour) and a down chevron; a tap opens the menu of the
// caller's entries. Read as its label with the value (or placeholder) as value.
Item {
    id: field
    property string label
    property string value: ""
    property string placeholder: ""
    property string identifier: ""
    default property alias entries: menu.contentData
    readonly property alias menu: menu
    readonly property bool onCard: CompactEnvironment.phoneOnCard

    objectName: identifier.length > 0 ? identifier : "PhoneMenuField-" + label
    width: parent ? parent.width : implicitWidth
    implicitHeight: 46

    Item {
        id: boxArea
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        opacity: PhoneMetrics.pressedOpacity("pressed", true, area.down)
        Rectangle {
            anchors.fill: parent
            anchors.margins: -0.5
            radius: 14.5
            color: PhonePalette.controlStroke
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: field.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 8
            Text {
                Layout.fillWidth: true
                Layout.preferredHeight: 62 / 3
                verticalAlignment: Text.AlignVCenter
                text: field.value.length > 0 ? field.value : field.placeholder
                font: PhoneMetrics.font("textFieldRegular16")
                color: field.value.length > 0 ? PhonePalette.primaryText : PhonePalette.promptText
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            PhoneIcon { name: "chevron.down"; size: 15; weight: "semibold"; color: PhonePalette.mutedText }
        }
    }
    PhoneButtonArea {
        id: area
        anchors.fill: boxArea
        widens: false
        accessibleName: field.label
        Accessible.description: field.value.length > 0 ? field.value : field.placeholder
        onActivated: menu.popup(boxArea, 0, boxArea.height + 4)
    }
    PhoneMenu { id: menu }
}
