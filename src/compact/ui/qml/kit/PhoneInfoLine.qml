import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A compact status line: a tinted symbol and a text, and after it an optional detail; with a
// detail the text is semibold in the strong colour, the detail regular in the soft one after one
// space, all on one line. A text without a detail that is longer than the line wraps under its
// first line, the symbol beside the first.
RowLayout {
    id: info
    property string icon
    property color tint: PhonePalette.positiveGreen
    property string text
    property string detail: ""

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: detail.length > 0 ? text + " " + detail : text

    PhoneIcon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: (49 / 3 - 14) / 2
        name: info.icon
        size: 14
        weight: "semibold"
        color: info.tint
    }
    Text {
        objectName: "PhoneInfoLineText"
        readonly property bool wraps: info.detail.length === 0
        // Wrapped, as tall as its lines for the width the row gives it.
        Layout.preferredHeight: wraps ? Math.max(49 / 3, contentHeight) : 49 / 3
        Layout.fillWidth: wraps
        // The width of one line, measured apart: a wrapped text's own reads what it wraps to.
        Layout.maximumWidth: lineWidth.advanceWidth + 1
        Layout.alignment: Qt.AlignTop
        verticalAlignment: Text.AlignVCenter
        wrapMode: wraps ? Text.Wrap : Text.NoWrap
        maximumLineCount: wraps ? 100 : 1
        elide: wraps ? Text.ElideNone : Text.ElideRight
        textFormat: Text.PlainText
        font: PhoneMetrics.fontOf(12.5, info.detail.length > 0 ? "semibold" : "regular")
        color: info.detail.length > 0 ? PhonePalette.bodyText : PhonePalette.tertiaryText
        text: info.text
        TextMetrics {
            id: lineWidth
            font: PhoneMetrics.fontOf(12.5, info.detail.length > 0 ? "semibold" : "regular")
            text: info.text
        }
    }
    Text {
        visible: info.detail.length > 0
        Layout.alignment: Qt.AlignTop
        Layout.fillWidth: true
        Layout.preferredHeight: 49 / 3
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
        elide: Text.ElideRight
        textFormat: Text.PlainText
        font: PhoneMetrics.font("infoLineRegular12_5")
        color: PhonePalette.tertiaryText
        text: " " + info.detail
    }
}
