import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The small caption line above a form field, with an optional note at its trailing end; hidden
// from assistive technology (the field carries its own label).
Item {
    id: label
    property string title
    property string note: ""
    property real topSpacing: 12

    width: parent ? parent.width : implicitWidth
    implicitHeight: topSpacing + 17 + 7
    Accessible.ignored: true

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 22
        anchors.rightMargin: 22
        y: label.topSpacing
        height: 17
        spacing: 0
        Text {
            Layout.fillWidth: true
            text: label.title
            font: PhoneMetrics.font("fieldLabel")
            color: PhonePalette.secondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Item { Layout.minimumWidth: 8 }
        Text {
            visible: label.note.length > 0
            text: label.note
            font: PhoneMetrics.fontOf(13, "medium")
            color: PhonePalette.faintText
            textFormat: Text.PlainText
        }
    }
}
