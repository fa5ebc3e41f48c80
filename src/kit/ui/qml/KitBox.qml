import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A titled card of key-value lines and explanations: the upper-case faint title with its info
// mark (`info` first, then the notes the content hands up) and the content; rounded 11, no outer
// margin. Without a title there is neither heading nor mark, and the notes still stop here.
Rectangle {
    id: box
    property var title: undefined
    property var info: undefined
    readonly property var handedUp: stack.KitInfoHost.notes
    default property alias content: stack.data
    readonly property bool hasTitle: title !== undefined && title !== null
    readonly property var markNotes: KitRules.headingNotes(info === undefined || info === null ? "" : info, handedUp)

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight
    radius: 11
    color: KitPalette.cardGround
    clip: true

    Column {
        id: column
        width: box.width
        RowLayout {
            objectName: "WorkspaceBoxHeading"
            visible: box.hasTitle
            x: 12
            width: parent.width - 24
            height: visible ? implicitHeight + 18 : 0
            spacing: 7
            Accessible.role: Accessible.Heading
            Text {
                Layout.topMargin: 6
                text: box.hasTitle ? KitMetrics.headingText(String(box.title)) : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                font.weight: Font.DemiBold
                font.letterSpacing: 0.44
                color: KitPalette.faintText
                Accessible.name: box.hasTitle ? box.title : ""
            }
            KitInfoMark {
                Layout.topMargin: 6
                title: box.hasTitle ? box.title : ""
                notes: box.markNotes
                tint: KitPalette.faintText
                size: 12
                textSize: 11
            }
            Item { Layout.fillWidth: true }
        }
        Column {
            id: stack
            width: parent.width
            KitInfoHost.collects: true
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 11
        color: "transparent"
        border.width: 1
        border.color: KitPalette.line
    }
}
