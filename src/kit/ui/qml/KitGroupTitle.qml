import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The heading above a group of rows in a column: upper-case faint title with its info mark
// (`info` first as note "title", then `notes` whose text is not listed yet) and, at the trailing
// end, a link ("Title ›") or else a short trailing text. Inset by the column margin + 4.
Item {
    id: group
    property string text: ""
    property var trailing: undefined
    property var info: undefined
    property var notes: []
    property var link: null           // {title, identifier, action}
    property var accessibilityValue: undefined
    property var accessibilityIdentifier: undefined
    readonly property real margin: KitEnvironment.workspaceColumnMargin
    readonly property var markNotes: KitRules.distinctNotes("title", info === undefined || info === null ? "" : info, notes)

    width: parent ? parent.width : implicitWidth
    implicitWidth: line.implicitWidth + 2 * (margin + 4)
    implicitHeight: line.implicitHeight + 12 + 6
    Layout.fillWidth: true
    Accessible.role: Accessible.Heading

  RowLayout {
    id: line
    x: group.margin + 4
    y: 12
    width: group.width - 2 * (group.margin + 4)
    spacing: 8
    Text {
        objectName: group.accessibilityIdentifier !== undefined && group.accessibilityIdentifier !== null ? group.accessibilityIdentifier : ""
        text: KitMetrics.headingText(group.text)
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(11)
        font.weight: Font.DemiBold
        font.letterSpacing: 0.44
        color: KitPalette.faintText
        Accessible.name: group.text
        Accessible.description: group.accessibilityValue !== undefined && group.accessibilityValue !== null ? group.accessibilityValue : ""
    }
    KitInfoMark {
        title: group.text
        notes: group.markNotes
        tint: KitPalette.faintText
        size: 12
        textSize: 11
    }
    Item { Layout.fillWidth: true }
    // Made only for a title with a link (most have none).
    Loader {
        active: group.link !== null && group.link !== undefined
        visible: active
        sourceComponent: AbstractButton {
            id: linkButton
            objectName: group.link ? group.link.identifier : ""
            hoverEnabled: true
            Accessible.name: group.link ? group.link.title : ""
            background: Rectangle {
                radius: 4
                color: linkButton.hovered ? KitPalette.withOpacity(KitPalette.platformPrimary, 0.07) : "transparent"
            }
            contentItem: Text {
                text: group.link ? group.link.title + " \u203A" : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                font.weight: Font.Medium
                color: KitPalette.workspaceAccentTint
            }
            onClicked: group.link.action()
        }
    }
    Text {
        visible: (group.link === null || group.link === undefined) && group.trailing !== undefined && group.trailing !== null
        text: visible ? group.trailing : ""
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(12)
        color: KitPalette.faintText
    }
  }
}
