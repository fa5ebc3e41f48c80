pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A cell of the More panel's grid.
PhonePressedButton {
    id: cell
    property string title
    property string icon
    property bool isOn: false
    property bool showsTick: false
    property bool isDisabled: false
    property string disabledNote: ""
    readonly property PhoneViewerColours colours: PhoneViewerColours {}

    identifier: "ViewerMore-" + title
    accessibleName: title
    isSelected: isOn
    enabled: !isDisabled
    widens: false
    height: 34
    Accessible.description: isDisabled ? disabledNote : ""
    Rectangle {
        anchors.fill: parent
        radius: 11
        color: cell.isOn ? cell.colours.onTint : cell.colours.offTint
    }
    Row {
        x: 10
        width: parent.width - 20
        height: parent.height
        spacing: 8
        PhoneIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: cell.icon
            size: 16
            color: cell.isDisabled ? cell.colours.mutedGrey : cell.CompactEnvironment.accentColor
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24 - (tick.visible ? 22 : 0)
            text: cell.title
            font: PhoneMetrics.fontOf(13.5, "semibold")
            fontSizeMode: Text.HorizontalFit
            // A cell of the least window: the title shrinks to 70 % before it is cut.
            minimumPointSize: font.pointSize * 0.7
            color: cell.isDisabled ? cell.colours.mutedGrey
                                   : cell.isOn ? cell.CompactEnvironment.accentColor : cell.colours.labelGrey
            elide: Text.ElideRight
        }
        PhoneIcon {
            id: tick
            visible: cell.showsTick && cell.isOn
            anchors.verticalCenter: parent.verticalCenter
            name: "checkmark"
            size: 14
            weight: "bold"
            color: cell.CompactEnvironment.accentColor
        }
    }
}
