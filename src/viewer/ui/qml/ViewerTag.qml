import QtQuick
import Nevoscan.Kit

// A small capsule tag over the traces (gap and junction notes).
Rectangle {
    id: tag
    property alias text: label.text
    property real maximumWidth: 10000
    property var palette: KitPalette

    width: Math.min(label.implicitWidth + 12, maximumWidth)
    height: label.implicitHeight + 6
    radius: height / 2
    color: palette.withOpacity(palette.workspaceRaisedBackground, 0.85)
    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, tag.maximumWidth - 12)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: tag.palette.workspaceSecondaryText
    }
}
