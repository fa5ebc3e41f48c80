pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The legend under a chart: a swatch (a short line or a dot in the item's colour) and the title
// per item, flowing left to right 12 points apart in rows 4 points apart; an item moves to a new
// row only when its row already holds items and it would not fit. 8 points above the first row.
Item {
    id: legend
    // [{title, colour: {light, dark}, isLine}]
    property var items: []

    objectName: "PhoneChartLegend"
    implicitHeight: 8 + (items.length > 0 ? placement.height : 0)
    Accessible.role: Accessible.StaticText
    Accessible.name: items.map(i => i.title).join(", ")

    readonly property var placement: {
        const spots = [];
        let x = 0, y = 0, rowWidth = 0;
        const rowHeight = 15;
        for (let k = 0; k < repeater.count; ++k) {
            const entry = repeater.itemAt(k);
            const w = entry ? entry.implicitWidth : 0;
            if (rowWidth > 0 && rowWidth + 12 + w > legend.width) {
                y += rowHeight + 4;
                rowWidth = 0;
            }
            x = rowWidth === 0 ? 0 : rowWidth + 12;
            spots.push({x: x, y: y});
            rowWidth = x + w;
        }
        return {spots: spots, height: spots.length > 0 ? y + rowHeight : 0};
    }

    Repeater {
        id: repeater
        model: legend.items
        delegate: Row {
            id: entry
            required property int index
            required property var modelData
            objectName: "PhoneChartLegendItem-" + index
            x: legend.placement.spots.length > index ? legend.placement.spots[index].x : 0
            y: 8 + (legend.placement.spots.length > index ? legend.placement.spots[index].y : 0)
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: entry.modelData.isLine ? 14 : 8
                height: entry.modelData.isLine ? 2.5 : 8
                radius: height / 2
                color: PhonePalette.isDark ? entry.modelData.colour.dark : entry.modelData.colour.light
            }
            Text {
                height: 15
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                width: Math.min(implicitWidth, Math.max(legend.width - 13, 0))
                font: PhoneMetrics.fontOf(11.5, "regular")
                color: PhonePalette.chartLegendText
                text: entry.modelData.title
            }
        }
    }
}
