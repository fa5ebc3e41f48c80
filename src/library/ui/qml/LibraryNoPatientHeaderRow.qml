import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The header of the recordings without a subject; a drop on it takes a recording out of its
// subject. No tap action, no menu.
Item {
    id: header
    property var rowData: ({})
    property bool isDropTarget: false

    LibraryStyle { id: looks }

    objectName: "LibraryNoPatientHeader"
    implicitHeight: 34
    width: parent ? parent.width : implicitWidth
    Accessible.role: Accessible.StaticText
    Accessible.name: "No Subject, " + (rowData.countText || "")

    Rectangle {
        anchors.fill: parent
        color: header.isDropTarget ? KitPalette.withOpacity(looks.accent, 0.16)
                                   : KitPalette.withOpacity(looks.subjectHeaderFill, 0.5)
        border.width: header.isDropTarget ? 1.5 : 0
        border.color: looks.accent
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        spacing: 8
        Item { Layout.preferredWidth: 12 }
        KitSymbol { name: "tray"; size: 14; color: KitPalette.platformSecondary }
        Text {
            text: "No Subject"
            font.pointSize: looks.pt(13)
            font.weight: Font.DemiBold
            color: KitPalette.platformSecondary
        }
        Text {
            text: header.rowData.countText || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pointSize: looks.pt(11.5)
            color: KitPalette.platformSecondary
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
    }
}
