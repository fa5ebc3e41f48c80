import QtQuick
import Nevoscan.Kit

// The key under the bad-channel map of the bad-channels picture: a filled dot for a channel
// marked bad and a dashed ring for one only suggested, in the map's own two colours.
Item {
    id: legend
    property color badColour
    property color suggestedColour
    implicitHeight: row.implicitHeight
    Accessible.name: "Red: marked bad. Orange dashed ring: suggested"

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14
        Row {
            spacing: 5
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 9
                height: 9
                radius: 4.5
                color: legend.badColour
            }
            Text {
                text: "Bad"
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceSecondaryText
            }
        }
        Row {
            spacing: 5
            Canvas {
                id: ring
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = legend.suggestedColour
                    ctx.lineWidth = 1.5
                    ctx.setLineDash([2, 1.5])
                    ctx.beginPath()
                    ctx.arc(width / 2, height / 2, 4.5, 0, 2 * Math.PI)
                    ctx.stroke()
                }
                Connections {
                    target: legend
                    function onSuggestedColourChanged() { ring.requestPaint() }
                }
            }
            Text {
                text: "Suggested"
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceSecondaryText
            }
        }
    }
}
