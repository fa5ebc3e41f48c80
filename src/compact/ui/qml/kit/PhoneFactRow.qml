import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A label and its value on a card row, read together; the value keeps its width and the label
// gives way first.
Item {
    id: fact
    property string label
    property string value

    width: parent ? parent.width : implicitWidth
    implicitHeight: 42
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + value

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 18
        anchors.rightMargin: 16
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: fact.label
            font: PhoneMetrics.font("factRowRegular15")
            color: PhonePalette.secondaryText
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Text {
            Layout.maximumWidth: fact.width - 60
            text: fact.value
            font: PhoneMetrics.font("factRowMedium15")
            color: PhonePalette.primaryText
            horizontalAlignment: Text.AlignRight
            maximumLineCount: 1
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
