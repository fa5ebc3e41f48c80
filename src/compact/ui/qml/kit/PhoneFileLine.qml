import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The name of a file an action will write or read, cut in the middle when long.
Item {
    id: file
    property string name

    width: parent ? parent.width : implicitWidth
    implicitHeight: 4 + 17
    Accessible.role: Accessible.StaticText
    Accessible.name: name

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        y: 4
        height: 17
        spacing: 8
        PhoneIcon { name: "doc"; size: 15; color: PhonePalette.mutedText }
        Text {
            Layout.fillWidth: true
            text: file.name
            font: PhoneMetrics.font("csvImportSheetRegular13")
            color: PhonePalette.captionText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            textFormat: Text.PlainText
        }
    }
}
