pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A result table on a card: the title and caption, a heading row and one row per entry with a
// rule between rows. The row-name column is `nameWidth` wide, or wider where a row's name needs it
// and the value columns can spare it (each keeps room for its widest text shrunk to 75 %); a name
// that still does not fit takes two lines. The value columns share the rest by `weights` (see
// PhoneTableRules) and end at their right edges. A title that one line would cut goes on over the
// next, its caption under it. "Unavailable" and "No data" are drawn in the caution colour;
// `highlight` colours one heading in the accent.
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

    readonly property font nameFont: PhoneMetrics.fontOf(13.5, "semibold")
    readonly property font valueFont: PhoneMetrics.fontOf(13.5, "regular")
    readonly property font headingFont: {
        const f = PhoneMetrics.fontOf(10.5, "semibold");
        f.letterSpacing = 0.63;
        if (uppercasesHeadings) f.capitalization = Font.AllUppercase;
        return f;
    }
    // The widths of the name column and of the value columns ({name, values}). As the Part lays
    // them out (`nameWidth`, the rest by `weights`) wherever every name, heading and value fits
    // there on one line shrunk to 75 %; otherwise (the least window) each column gets the room its
    // texts need, names and headings on up to two lines, what is left shared by the weights, or,
    // short of room, every column alike less, its texts shrinking to fit.
    readonly property var widths: {
        const count = columns.length;
        const inner = Math.max(0, width - 2 * sideMargin - 18 - 14 - count * 6);
        const weightOf = i => i < weights.length ? weights[i] : 1;
        let sum = 0;
        for (let i = 0; i < count; ++i) sum += weightOf(i);
        const d = sum > 1 ? sum : 1;
        const share = rest => {
            const out = [];
            for (let i = 0; i < count; ++i) out.push(Math.max(rest, 0) * weightOf(i) / d);
            return out;
        };
        const widest = (texts, f) => PhoneMetrics.widestText(texts, f);
        // The width of the text's better two lines (one for a single word).
        const twoLines = (texts, f) => {
            let need = 0;
            for (const t of texts) need = Math.max(need, PhoneMetrics.twoLineWidth(t, f));
            return need;
        };
        const names = rows.map(r => String(r.name));
        const headings = columns.map(c => String(c));
        const cells = i => rows.map(r => r.values.length > i ? String(r.values[i]) : "");
        const part = share(inner - nameWidth);
        let fits = widest(names, nameFont) * 0.75 <= nameWidth;
        for (let i = 0; i < count && fits; ++i)
            fits = Math.max(widest(cells(i), valueFont), widest([headings[i]], headingFont)) * 0.75 <= part[i];
        if (fits) return { name: nameWidth, values: part, tight: false };
        // A name no two lines hold (one endless word) is cut rather than take the values' room.
        const nameNeed = Math.max(nameWidth, Math.min(twoLines(names, nameFont) + 1, inner * 0.45));
        const needs = [];
        let total = nameNeed;
        for (let i = 0; i < count; ++i) {
            needs.push(Math.max(widest(cells(i), valueFont), twoLines([headings[i]], headingFont)) + 1);
            total += needs[i];
        }
        if (total <= inner) {
            const extra = share(inner - total);
            return { name: nameNeed, values: needs.map((n, i) => n + extra[i]), tight: true };
        }
        const k = total > 0 ? inner / total : 0;
        return { name: nameNeed * k, values: needs.map(n => n * k), tight: true };
    }
    readonly property real shownNameWidth: widths.name
    // How far a text shrinks before it is cut: 75 %, in a tight table two thirds.
    readonly property real leastScale: widths.tight ? 0.66 : 0.75

    // The value columns of a row `width` wide: by the weights after the name column, or, in a
    // tight table, what `widths` gave each.
    function columnWidths(count, width) {
        if (widths.tight) {
            const out = [];
            for (let i = 0; i < count; ++i) out.push(i < widths.values.length ? widths.values[i] : 0);
            return out;
        }
        let sum = 0;
        const w = [];
        for (let i = 0; i < count; ++i) {
            w.push(i < weights.length ? weights[i] : 1);
            sum += w[i];
        }
        const available = Math.max(width - shownNameWidth - count * 6, 0);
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
            objectName: row.heading ? "" : "AnalysisTableName"
            x: 18
            width: row.table ? row.table.shownNameWidth : 0
            // Placed, not anchored: a rebuilding row can be without its parent for a moment.
            y: (row.height - height) / 2
            // One line, or two (shrunk to fit the row) for a name one line would cut and two hold.
            readonly property bool twoLines: !row.heading && row.table
                                             && PhoneMetrics.widestText([row.name], row.table.nameFont) > width
                                             && PhoneMetrics.twoLineWidth(row.name, row.table.nameFont) * row.table.leastScale <= width
            height: twoLines ? row.height - 2 : 53 / 3
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            // Fitting needs the lines beyond two to see that they do not fit.
            maximumLineCount: twoLines ? 3 : 1
            wrapMode: twoLines ? Text.WordWrap : Text.NoWrap
            elide: Text.ElideRight
            fontSizeMode: twoLines ? Text.Fit : Text.HorizontalFit
            minimumPointSize: font.pointSize * (row.table ? row.table.leastScale : 0.75)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: twoLines ? 0.95 : 1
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
                    let x = 18 + (row.table ? row.table.shownNameWidth : 0) + 6;
                    for (let k = 0; k < index; ++k) x += row.widths[k] + 6;
                    return x;
                }
                // A heading one line cuts takes two (the heading row holds them).
                readonly property bool twoLines: row.heading && PhoneMetrics.widestText([text], font) > width
                                                 && row.table && PhoneMetrics.twoLineWidth(text, font) * row.table.leastScale <= width
                objectName: (row.heading ? "AnalysisTableHeading-" : "AnalysisTableValue-") + index
                x: cellX
                width: row.widths[index] || 0
                y: (row.height - height) / 2
                height: row.heading ? (twoLines ? row.height - 2 : 41 / 3) : 53 / 3
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: twoLines ? 3 : 1
                wrapMode: twoLines ? Text.WordWrap : Text.NoWrap
                elide: Text.ElideRight
                fontSizeMode: twoLines ? Text.Fit : Text.HorizontalFit
                minimumPointSize: font.pointSize * (row.table ? row.table.leastScale : 0.75)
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
