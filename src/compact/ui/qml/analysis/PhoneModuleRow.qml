pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// One analysis module in a compact list: its symbol in the accent colour, the title, an optional
// value and the trailing chevron (up-and-down in the tall form, 48 points instead of 46).
Item {
    id: row
    property string icon
    property string title
    property string value: ""
    property bool tall: false

    width: parent ? parent.width : 358
    implicitHeight: tall ? 48 : 46

    RowLayout {
        x: 18
        width: row.width - 18 - 14
        height: row.height
        spacing: 12
        PhoneIcon {
            name: row.icon
            size: 18
            color: CompactEnvironment.accentColor
        }
        Text {
            Layout.fillWidth: true
            height: 20
            verticalAlignment: Text.AlignVCenter
            text: row.title
            elide: Text.ElideRight
            font: PhoneMetrics.font(row.tall ? "moduleRowSemibold15_5" : "moduleRowMedium15_5")
            color: PhonePalette.primaryText
            textFormat: Text.PlainText
        }
        Text {
            visible: row.value.length > 0
            text: row.value
            font: PhoneMetrics.font("moduleRowRegular12_5")
            color: PhonePalette.faintText
            textFormat: Text.PlainText
        }
        PhoneIcon {
            name: row.tall ? "chevron.up.chevron.down" : "chevron.right"
            size: row.tall ? 15 : 13
            weight: "semibold"
            color: row.tall ? PhonePalette.faintText : PhonePalette.chevron
        }
    }
}
