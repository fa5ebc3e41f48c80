import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The trail of crumbs above a guide page: parts with an action are quiet buttons, the last part
// (the current place) plain darker text, "›" between them.
Row {
    id: crumbs
    objectName: "UserGuideCrumbs"
    // [{title, action}] where action is a function or null
    property var parts: []
    spacing: 6
    Repeater {
        model: crumbs.parts
        delegate: Row {
            required property var modelData
            required property int index
            spacing: 6
            Text {
                visible: index > 0
                text: "›"
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.Medium
                color: KitPalette.workspaceTertiaryText
            }
            AbstractButton {
                id: crumbButton
                visible: !!modelData.action
                objectName: "UserGuideCrumb-" + modelData.title
                implicitWidth: crumbLabel.implicitWidth + 4
                implicitHeight: crumbLabel.implicitHeight + 2
                opacity: pressed ? 0.72 : 1
                Accessible.name: modelData.title
                contentItem: Text {
                    id: crumbLabel
                    text: modelData.title
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    font.pointSize: KitMetrics.pointSize(12.5)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceTertiaryText
                }
                background: null
                onClicked: modelData.action()
                PointerHighlight { cornerRadius: 4 }
            }
            Text {
                visible: !modelData.action
                text: modelData.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.Medium
                color: KitPalette.workspaceSecondaryText
            }
        }
    }
}
