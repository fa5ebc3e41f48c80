import QtQuick
import Nevoscan.Kit

// A small text button inside table rows: 11.5-point medium title, muted when `isQuiet` (which
// changes only the text colour), in the plain workspace button chrome 24 points high.
Item {
    id: rowButton
    property string title: ""
    property bool isQuiet: false
    property string identifier: ""
    property alias enabled: button.enabled
    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight
    KitEnvironment.workspaceControlHeight: 24

    KitButton {
        id: button
        objectName: rowButton.identifier
        anchors.fill: parent
        text: rowButton.title
        font.pointSize: KitMetrics.pointSize(11.5)
        font.weight: Font.Medium
        contentItem: Text {
            text: button.text
            textFormat: Text.PlainText
            font: button.font
            color: rowButton.isQuiet ? KitPalette.mutedText : KitPalette.text
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: rowButton.clicked()
    }
}
