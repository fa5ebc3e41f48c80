pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Settings

// The body of a legal document in the compact kit's type: titles 22 points bold, sections 16.5
// semibold, bullets and paragraphs 15, every text row at its fixed line pitch (its line spacing
// from the platform's measured line height, never negative), 10 points apart.
Column {
    id: body
    property var rows: []
    property PhoneLegalModel legal: null
    spacing: 10

    Repeater {
        model: body.rows
        delegate: Item {
            id: row
            required property var modelData
            readonly property string kind: modelData.kind
            readonly property real fontSize: kind === "title" ? 22 : kind === "section" ? 16.5 : 15
            readonly property var metrics: body.legal ? body.legal.phoneTextMetrics(kind, PhoneMetrics.measuredLineHeight(fontSize))
                                                      : ({ lineSpacing: 0, padding: 0, height: 4 })
            readonly property real pitch: PhoneMetrics.measuredLineHeight(fontSize) + (metrics.lineSpacing || 0)
            width: body.width
            height: kind === "blank" ? 4 : label.height + (kind === "section" ? 8 : 0)

            Text {
                objectName: "PhoneLegalBullet"
                visible: row.kind === "bullet"
                y: label.y + (row.metrics.padding || 0)
                height: 65 / 3
                verticalAlignment: Text.AlignVCenter
                text: "\u2022"
                font: PhoneMetrics.fontOf(15)
                color: PhonePalette.bodyText
            }
            Text {
                id: label
                visible: row.kind !== "blank"
                x: row.kind === "bullet" ? 16 : 0
                y: row.kind === "section" ? 8 : 0
                width: row.width - x
                topPadding: row.metrics.padding || 0
                bottomPadding: row.metrics.padding || 0
                text: row.kind === "bullet" ? row.modelData.text.replace(/^- /, "") : row.modelData.text
                font: PhoneMetrics.fontOf(row.fontSize, row.kind === "title" ? "bold" : row.kind === "section" ? "semibold" : "regular")
                color: row.kind === "title" || row.kind === "section" ? PhonePalette.primaryText : PhonePalette.bodyText
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: row.pitch
                textFormat: Text.PlainText
                Accessible.role: row.kind === "title" || row.kind === "section" ? Accessible.Heading : Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
