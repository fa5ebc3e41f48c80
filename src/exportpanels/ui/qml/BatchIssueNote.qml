import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// One preflight or planning issue: an octagon in red when it blocks, a triangle in orange when it
// warns, the wrapping message, on a tint of the same colour at 8 %.
Rectangle {
    id: note
    property string message
    property bool isBlocking: false
    readonly property color tint: isBlocking ? KitPalette.platformRed : KitPalette.platformOrange

    implicitHeight: row.implicitHeight + 14
    radius: 8
    color: KitPalette.withOpacity(tint, 0.08)
    Accessible.role: Accessible.StaticText
    Accessible.name: (isBlocking ? "Blocked: " : "Warning: ") + message

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 7
        anchors.leftMargin: 9
        spacing: 6
        Item {
            Layout.preferredWidth: 18
            Layout.preferredHeight: 16
            Layout.alignment: Qt.AlignTop
            KitSymbol {
                anchors.centerIn: parent
                name: note.isBlocking ? "xmark.octagon" : "exclamationmark.triangle"
                size: 12
                color: note.tint
            }
        }
        Text {
            text: note.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.platformSecondary
            Layout.fillWidth: true
        }
    }
}
