import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The general row of a compact list: an optional icon, a title with an optional subtitle that
// takes the free width, an accessory, an optional value and an optional chevron. `titleStyle`
// picks the typography ("name", "label", "plain", "plainAction"; the last two are the tighter
// plain layout). A value longer than half the row wraps. Wrap it in a PhoneRowButton to make it
// tappable.
Item {
    id: row
    property string title
    property string subtitle: ""
    property string icon: ""
    property var iconColor: undefined
    property string titleStyle: "label"
    property string value: ""
    property bool showsChevron: false
    property var titleColor: undefined
    default property alias accessory: accessoryRow.data

    readonly property bool plain: titleStyle === "plain" || titleStyle === "plainAction"
    readonly property bool hasSubtitle: subtitle.length > 0
    readonly property string titleFont: titleStyle === "name" ? "rowName"
        : titleStyle === "plain" ? "rowTitleAlt" : titleStyle === "plainAction" ? "rowAction" : "rowLabel"
    readonly property string subtitleFont: titleStyle === "name" ? "rowSubtitle"
        : titleStyle === "label" ? "caption" : "rowSubtitleAlt"
    readonly property string valueFont: plain ? "rowValueAlt" : "rowValue"
    readonly property real verticalPadding: plain ? 5 : (hasSubtitle ? 11 : 0)
    readonly property real minimumHeight: plain ? 46 : (hasSubtitle ? 0 : 46)

    width: parent ? parent.width : implicitWidth
    implicitWidth: line.implicitWidth + 18 + (plain ? 14 : 16)
    implicitHeight: Math.max(minimumHeight, line.implicitHeight + 2 * verticalPadding)

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18
        anchors.rightMargin: row.plain ? 14 : 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: row.plain ? 10 : 12

        PhoneIcon {
            visible: row.icon.length > 0
            name: row.icon
            size: 18
            weight: "regular"
            color: row.iconColor !== undefined ? row.iconColor : row.CompactEnvironment.accentColor
        }
        Column {
            Layout.fillWidth: true
            spacing: row.plain || row.titleStyle === "label" ? 1 : 2
            PhoneLineText {
                objectName: "PhoneRowTitle"
                width: parent.width
                // A title one line would cut (the least window) goes on over a second line; its
                // one-line width is measured apart.
                readonly property bool wraps: titleWidth.advanceWidth > width
                wrapMode: wraps ? Text.WordWrap : Text.NoWrap
                maximumLineCount: wraps ? 2 : 1
                height: wraps ? implicitHeight : boxHeight
                TextMetrics {
                    id: titleWidth
                    font: PhoneMetrics.font(row.titleFont)
                    text: row.title
                }
                text: row.title
                fontName: row.titleFont
                color: row.titleStyle === "plainAction" ? row.CompactEnvironment.accentColor
                     : row.titleColor !== undefined ? row.titleColor : PhonePalette.primaryText
            }
            PhoneLineText {
                objectName: "PhoneRowSubtitle"
                width: parent.width
                visible: row.hasSubtitle
                text: row.subtitle
                fontName: row.subtitleFont
                color: row.titleStyle === "name" ? PhonePalette.detailText : PhonePalette.tertiaryText
            }
        }
        Row {
            id: accessoryRow
            Layout.alignment: Qt.AlignVCenter
            spacing: 8
        }
        Text {
            objectName: "PhoneRowValue"
            visible: row.value.length > 0
            // A value longer than half the row wraps, flush with the row's end; its one-line width
            // is measured apart, as a wrapped text's own reads what it wraps to.
            Layout.preferredWidth: Math.min(valueWidth.advanceWidth + 1, row.width * 0.5)
            Layout.maximumWidth: row.width * 0.5
            text: row.value
            font: PhoneMetrics.font(row.valueFont)
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: row.titleStyle === "name" ? PhonePalette.subtitleText
                 : row.titleStyle === "label" ? PhonePalette.detailText : PhonePalette.rowValueText
            TextMetrics {
                id: valueWidth
                font: PhoneMetrics.font(row.valueFont)
                text: row.value
            }
        }
        PhoneIcon {
            visible: row.showsChevron
            name: "chevron.right"
            size: 13
            weight: "semibold"
            color: PhonePalette.chevron
        }
    }
}
