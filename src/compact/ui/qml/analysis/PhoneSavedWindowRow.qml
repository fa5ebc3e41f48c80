pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A saved window to choose: the radio mark, the window's name and its line (times, length,
// channels); a tap reports `clicked()`.
PhoneRowButton {
    id: row
    property string title
    property string line
    property bool isOn: false

    width: parent ? parent.width : 358
    height: Math.max(52, content.implicitHeight + 12)
    accessibleName: title + ", " + line
    Accessible.selected: isOn

    RowLayout {
        id: content
        x: 16
        width: row.width - 16 - 14
        height: row.height
        spacing: 12
        PhoneRadio { isOn: row.isOn }
        Column {
            Layout.fillWidth: true
            Text {
                width: parent.width
                height: 59 / 3
                verticalAlignment: Text.AlignVCenter
                text: row.title
                elide: Text.ElideRight
                font: PhoneMetrics.font("savedWindowRowSemibold15")
                color: PhonePalette.primaryText
                textFormat: Text.PlainText
            }
            Text {
                width: parent.width
                height: 49 / 3 + 1
                topPadding: 1
                verticalAlignment: Text.AlignVCenter
                text: row.line
                elide: Text.ElideRight
                font: PhoneMetrics.font("moduleRowRegular12_5")
                color: PhonePalette.tertiaryText
                textFormat: Text.PlainText
            }
        }
    }
}
