import QtQuick
import Nevoscan.Kit

// What follows the pointer while a recording is dragged: the waveform symbol and its name.
Rectangle {
    id: preview
    property string name: ""
    LibraryStyle { id: looks }
    implicitWidth: content.implicitWidth + 24
    implicitHeight: content.implicitHeight + 16
    width: implicitWidth
    height: implicitHeight
    radius: 9
    color: looks.dark ? "#2E2E2E" : "white"
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 7
        KitSymbol { name: "waveform"; size: 13; color: looks.accent; anchors.verticalCenter: parent.verticalCenter }
        Text {
            text: preview.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pointSize: looks.pt(13)
            font.weight: Font.DemiBold
            color: looks.text
        }
    }
}
