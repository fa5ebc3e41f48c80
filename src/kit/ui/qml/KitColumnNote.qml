import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A small note under a column card, pulled 4 points towards it; `keeps` says why it is shown.
Item {
    id: note
    property string text: ""
    property string keeps: "statement"
    readonly property real margin: KitEnvironment.workspaceColumnMargin
    Layout.fillWidth: true
    width: parent ? parent.width : implicitWidth
    implicitHeight: label.implicitHeight - 4 + 10
    Text {
        id: label
        x: note.margin + 4
        y: -4
        width: note.width - 2 * (note.margin + 4)
        text: note.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11.5)
        color: KitPalette.faintText
    }
}
