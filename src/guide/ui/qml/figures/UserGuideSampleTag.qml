import QtQuick
import Nevoscan.Kit

// The "Sample data" capsule a guide picture shows where the real screen would name the user's own
// recording.
Rectangle {
    objectName: "UserGuideSampleTag"
    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 2
    radius: height / 2
    color: KitPalette.workspaceSurfaceFill
    border.width: 1
    border.color: KitPalette.workspaceControlLine

    Text {
        id: label
        anchors.centerIn: parent
        text: "Sample data"
        textFormat: Text.PlainText
        font.pointSize: KitMetrics.pointSize(10.5)
        font.weight: Font.DemiBold
        color: KitPalette.workspaceTertiaryText
    }
}
