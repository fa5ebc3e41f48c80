import QtQuick
import Nevoscan.Compact

// A caution under a control: a warning triangle beside the first line of a text that wraps at a
// 17.5-point line pitch, in the warning colour; read as one element.
Item {
    id: warning
    property string text

    width: parent ? parent.width : implicitWidth
    implicitHeight: 8 + body.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    PhoneIcon {
        x: 22
        y: 8 + 1
        name: "exclamationmark.triangle"
        size: 14
        weight: "medium"
        color: PhonePalette.warningLineText
    }
    Text {
        id: body
        readonly property var lines: PhoneMetrics.wrappedLines(17.5, 12.5)
        x: 22 + 14 + 7
        y: 8
        width: warning.width - x - 22
        topPadding: lines.padding
        bottomPadding: lines.padding
        text: warning.text
        font: PhoneMetrics.font("warningLineRegular12_5")
        color: PhonePalette.warningLineText
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 17.5
    }
}
