import QtQuick
import Nevoscan.Kit

// The appearance choice: three window thumbnails (Match System, Light, Dark) at the leading edge,
// the chosen one ringed in the accent in effect; the caption goes to the box's info notes.
Item {
    id: picker
    property string selection: "system"
    property var choices: []
    property string caption: ""
    signal chosen(string raw)

    objectName: "AppearancePicker"
    Accessible.role: Accessible.Grouping
    Accessible.name: "Appearance"
    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight

    KitInfoText { identifier: "appearance-caption"; text: picker.caption }

    Row {
        id: row
        x: -3
        spacing: 14
        Repeater {
            model: picker.choices
            delegate: Item {
                id: option
                required property var modelData
                readonly property bool selected: picker.selection === modelData.raw
                objectName: "Appearance-" + modelData.raw
                width: Math.max(72, label.implicitWidth) + 6
                height: column.implicitHeight + 6
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                Accessible.checked: selected
                Accessible.onPressAction: picker.chosen(modelData.raw)
                TapHandler { onTapped: picker.chosen(option.modelData.raw) }
                KitToolTip { text: option.modelData.title; shown: hover.hovered }
                HoverHandler { id: hover }
                Column {
                    id: column
                    x: 3
                    y: 3
                    spacing: 5
                    Item {
                        width: 72
                        height: 46
                        anchors.horizontalCenter: parent.horizontalCenter
                        AppAppearanceThumbnail {
                            anchors.fill: parent
                            appearance: option.modelData.raw
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 7
                            color: "transparent"
                            border.width: 1
                            border.color: KitPalette.withOpacity(KitPalette.platformPrimary, 0.16)
                        }
                        Rectangle {
                            objectName: "AppearanceSelectionRing"
                            anchors.fill: parent
                            anchors.margins: -3
                            radius: 10
                            color: "transparent"
                            border.width: 2
                            border.color: option.selected ? KitPalette.workspaceAccentFill : "transparent"
                        }
                    }
                    Text {
                        id: label
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: option.modelData.title
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.pointSize: KitMetrics.pointSize(11.5)
                        font.weight: option.selected ? Font.DemiBold : Font.Normal
                        color: option.selected ? KitPalette.workspaceText : KitPalette.workspaceSecondaryText
                    }
                }
            }
        }
    }
}
