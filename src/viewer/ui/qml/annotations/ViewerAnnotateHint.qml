import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// The banner over the plot while annotation mode is on: what a click and a sideways drag do,
// "List" for the annotation list and "Done" to leave annotation mode.
Item {
    id: hint

    property string text: ""
    signal showList()
    signal done()

    objectName: "ViewerAnnotateHint"
    Accessible.role: Accessible.Grouping
    Accessible.name: "ViewerAnnotateHint"
    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 10

    // The soft shadow under the capsule (black at 16 %, 3 points down).
    Rectangle {
        y: 3
        width: parent.width
        height: parent.height
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.16)
        opacity: 0.6
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: KitPalette.isDark ? "#393939" : "#FFFFFF"
        border.width: 1
        border.color: KitPalette.withOpacity(KitPalette.workspaceAccentColor, 0.55)
    }
    Row {
        id: row
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 9
        KitEnvironment.workspaceControlHeight: 24
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 20; height: 20; radius: 10
            color: KitPalette.workspaceAccentColor
            Accessible.ignored: true
            KitSymbol {
                anchors.centerIn: parent
                name: "plus"; size: 11; bold: true
                color: KitPalette.workspaceAccentForeground
            }
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            // One line; shrinks to 80 % when short of room.
            width: Math.min(implicitWidth, Math.max(hint.parent ? hint.parent.width - 190 : implicitWidth, 0))
            text: hint.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: KitMetrics.pointSize(11.5) * 0.8
            font.pointSize: KitMetrics.pointSize(11.5)
            font.weight: Font.Medium
            color: KitPalette.text
        }
        KitButton {
            id: listButton
            objectName: "ViewerAnnotateShowList"
            anchors.verticalCenter: parent.verticalCenter
            text: "List"
            onClicked: hint.showList()
            KitToolTip { text: ViewerKeys.help("Annotations", "Shift+Ctrl+A"); shown: listButton.hovered }
        }
        KitButton {
            id: doneButton
            objectName: "ViewerAnnotateDone"
            anchors.verticalCenter: parent.verticalCenter
            text: "Done"
            isProminent: true
            onClicked: hint.done()
            KitToolTip { text: "Done (Esc)"; shown: doneButton.hovered }
        }
    }
}
