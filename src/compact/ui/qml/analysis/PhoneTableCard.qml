pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A result table on a card: the title and caption, a heading row and one row per entry with a
// rule between rows. The row-name column is `nameWidth` wide; the value columns share the rest by
// `weights` (see PhoneTableRules) and end at their right edges. "Unavailable" and "No data" are
// drawn in the caution colour; `highlight` colours one heading in the accent.
PhoneCard {
    id: card
    property string title
    property string caption: ""
    property var columns: []
    // [{name, values: [string]}]
    property var rows: []
    property int highlight: -1
    property real nameWidth: 90
    property var weights: []
    property string identifier: ""
    property bool uppercasesHeadings: true
    property real topSpacing: 12

    objectName: identifier.length > 0 ? identifier : "AnalysisTable-" + title
    keepsSideMargins: true

    function columnWidths(count, width) {
        let sum = 0;
        const w = [];
        for (let i = 0; i < count; ++i) {
            w.push(i < weights.length ? weights[i] : 1);
            sum += w[i];
        }
        const available = Math.max(width - nameWidth - count * 6, 0);
        const d = sum > 1 ? sum : 1;
        return w.map(x => available * x / d);
    }

    component TableRow: Item {
        id: row
        property string name
        property var cells: []
        property bool heading: false
        property var table: null
        readonly property var widths: row.table ? row.table.columnWidths(cells.length, width - 18 - 14) : []
        width: row.table ? row.table.width - 2 * row.table.sideMargin : 0
        height: heading ? 30 : 34
        Accessible.role: Accessible.Row
        Accessible.name: name + " " + cells.join(" ")
        Text {
            x: 18
            width: row.table ? row.table.nameWidth : 0
            // Placed, not anchored: a rebuilding row can be without its parent for a moment.
            y: (row.height - height) / 2
            height: 53 / 3
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 13.5 * 0.75
            font: PhoneMetrics.fontOf(13.5, "semibold")
            color: PhonePalette.primaryText
            text: row.heading ? " " : row.name
        }
        Repeater {
            model: row.cells
            Text {
                id: cell
                required property int index
                required property string modelData
                readonly property real cellX: {
                    let x = 18 + (row.table ? row.table.nameWidth : 0) + 6;
                    for (let k = 0; k < index; ++k) x += row.widths[k] + 6;
                    return x;
                }
                objectName: (row.heading ? "AnalysisTableHeading-" : "AnalysisTableValue-") + index
                x: cellX
                width: row.widths[index] || 0
                y: (row.height - height) / 2
                height: row.heading ? 41 / 3 : 53 / 3
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: (row.heading ? 10.5 : 13.5) * 0.75
                font: {
                    const f = row.heading ? PhoneMetrics.fontOf(10.5, "semibold") : PhoneMetrics.fontOf(13.5, "regular");
                    if (row.heading) f.letterSpacing = 0.63;
                    return f;
                }
                // A cell let go by its row (its context cleared) may hear the environment once more
                // as it leaves the row: it then reads no row.
                color: !row ? PhonePalette.primaryText
                     : row.heading ? (row.table && index === row.table.highlight ? CompactEnvironment.accentColor : PhonePalette.mutedText)
                     : (modelData === "Unavailable" || modelData === "No data") ? PhonePalette.warningAmber
                     : PhonePalette.primaryText
                text: row.heading && row.table && row.table.uppercasesHeadings ? modelData.toUpperCase() : modelData
            }
        }
    }

    Item { width: 1; height: 12 }
    Row {
        x: 18
        spacing: 8
        height: 59 / 3
        Text {
            objectName: "AnalysisTableTitle"
            height: 59 / 3
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            width: Math.min(implicitWidth, card.width - 2 * card.sideMargin - 34)
            font: PhoneMetrics.fontOf(15, "semibold")
            color: PhonePalette.primaryText
            text: card.title
        }
        Text {
            visible: card.caption.length > 0
            height: 59 / 3
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            font: PhoneMetrics.fontOf(12.5, "regular")
            color: PhonePalette.tertiaryText
            text: card.caption
        }
    }
    Item { width: 1; height: 4 }
    TableRow { heading: true; cells: card.columns; table: card }
    Repeater {
        model: card.rows
        delegate: Item {
            id: dataRow
            required property int index
            required property var modelData
            objectName: "AnalysisTableRow-" + index
            width: card.width - 2 * card.sideMargin
            height: 34
            PhoneSeparator { leading: 18; color: PhonePalette.tableCardTone; y: 0 }
            TableRow { name: dataRow.modelData.name; cells: dataRow.modelData.values; table: card }
        }
    }
    Item { width: 1; height: 6 }
}
