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
    // A title one line would cut (a long module name in the least window) takes two lines and
    // the row grows to hold them.
    implicitHeight: Math.max(tall ? 48 : 46, titleText.implicitHeight + 16)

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
            id: titleText
            objectName: "PhoneModuleRowTitle"
            Layout.fillWidth: true
            verticalAlignment: Text.AlignVCenter
            text: row.title
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            lineHeightMode: Text.FixedHeight
            lineHeight: 20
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
