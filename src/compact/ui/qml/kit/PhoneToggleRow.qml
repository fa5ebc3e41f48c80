import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A row with a switch at its end: the title (one line) with an optional subtitle that wraps, and
// the system switch in the row's green. The switch is the row's one accessible element: its
// label is the title, its hint the subtitle.
Item {
    id: row
    property string title
    property string subtitle: ""
    property bool isOn: false
    property bool plain: false
    property string identifier: ""
    signal toggled(bool isOn)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(plain ? 46 : 48, line.implicitHeight + 2 * (plain ? 5 : 8))

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: row.plain ? 18 : 16
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.plain ? 10 : 12
        Column {
            Layout.fillWidth: true
            spacing: 1
            Accessible.ignored: true
            PhoneLineText {
                width: parent.width
                text: row.title
                fontName: row.plain ? "rowTitleAlt" : "rowLabel"
            }
            Text {
                readonly property var lines: PhoneMetrics.wrappedLines(16.25, 12.5)
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                font: PhoneMetrics.font(row.plain ? "rowSubtitleAlt" : "caption")
                color: PhonePalette.tertiaryText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                lineHeightMode: Text.FixedHeight
                lineHeight: 16.25
                topPadding: lines.padding
                bottomPadding: lines.padding
            }
        }
        PhoneSwitch {
            label: row.title
            hint: row.subtitle
            identifier: row.identifier
            isOn: row.isOn
            tint: PhonePalette.toggleRowTint
            onToggled: (on) => row.toggled(on)
        }
    }
}
