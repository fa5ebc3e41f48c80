pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// What a figure's colours mean: one row of swatches (capsules 14 x 2.5 points) with their titles,
// 12 points apart, 8 points under the chart. `items`: [{title, color}], shown in order (equal
// titles allowed).
Item {
    id: legend
    property var items: []

    objectName: "PhonePreprocessLegend"
    width: parent ? parent.width : row.implicitWidth
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight + 8
    height: implicitHeight

    Row {
        id: row
        y: 8
        spacing: 12
        Repeater {
            model: legend.items
            delegate: Row {
                id: entry
                required property var modelData
                required property int index
                objectName: "PhonePreprocessLegendItem-" + index
                spacing: 5
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.title
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 2.5
                    radius: 1.25
                    color: entry.modelData.color
                }
                PhoneLineText {
                    anchors.verticalCenter: parent.verticalCenter
                    boxHeight: 15
                    text: entry.modelData.title
                    fontName: "chartLegendRegular11_5"
                    color: PhonePalette.chartLegendText
                }
            }
        }
    }
}
