import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A card with a one-line header (title, optional summary, a chevron turned while open) that shows
// or hides its content; every card starts collapsed. The header reads "Expanded"/"Collapsed" and
// the summary.
KitPanelCard {
    id: card
    property string title
    property var summary: undefined
    property string identifier
    property bool isExpanded: false
    default property alias content: body.data
    readonly property bool hasSummary: summary !== undefined && summary !== null && summary !== ""

    Item {
        id: header
        objectName: card.identifier
        width: parent ? parent.width : 0
        height: Math.max(33, headerRow.implicitHeight + 12)
        Accessible.role: Accessible.Button
        Accessible.name: card.title
        Accessible.description: (card.isExpanded ? "Expanded" : "Collapsed") + (card.hasSummary ? ", " + card.summary : "")
        PointerHighlight {}
        TapHandler { onTapped: card.isExpanded = !card.isExpanded }
        RowLayout {
            id: headerRow
            anchors.fill: parent
            anchors.leftMargin: 11
            anchors.rightMargin: 11
            spacing: 8
            Text {
                text: card.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.Medium
                color: KitPalette.workspaceText
                Layout.fillWidth: true
            }
            Text {
                visible: card.hasSummary
                text: visible ? card.summary : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.platformSecondary
            }
            KitSymbol {
                name: "chevron.right"
                size: 11
                bold: true
                color: KitPalette.workspaceTertiaryText
                rotation: card.isExpanded ? 90 : 0
                Behavior on rotation { NumberAnimation { duration: 180; easing.type: Easing.InOutQuad } }
            }
        }
    }
    Rectangle {
        visible: card.isExpanded
        width: parent ? parent.width : 0
        height: visible ? 1 : 0
        color: KitPalette.workspaceDividerLine
    }
    Column {
        id: body
        visible: card.isExpanded
        width: parent ? parent.width : 0
        height: visible ? implicitHeight : 0
    }
}
