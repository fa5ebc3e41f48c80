import QtQuick
import Nevoscan.Kit
import Nevoscan.Electrodes

// The colour key under an electrode map coloured by a measure, padded 12 points at the sides and
// 4 below: a centred stack, 3 points apart, of the measure's caption (at most two lines), then the
// range's lower end, the power palette's bar and the upper end with its unit, or the note that no
// channel has a value; read as the caption. Hidden while the page shows no measure.
Item {
    id: key
    property WorkspaceElectrodeMapPageModel page: null
    readonly property var values: page ? page.colourKey : ({})
    readonly property bool hasNote: key.values.note !== undefined

    objectName: "ElectrodeMapColourKey"
    height: visible ? stack.implicitHeight + 4 : 0
    implicitHeight: height
    visible: key.values.unit !== undefined
    Accessible.role: Accessible.StaticText
    Accessible.name: key.values.caption !== undefined ? key.values.caption : ""

    Column {
        id: stack
        x: 12
        width: Math.max(0, key.width - 24)
        spacing: 3
        Text {
            id: caption
            objectName: "ElectrodeMapColourKeyCaption"
            width: parent.width
            text: key.values.caption !== undefined ? key.values.caption : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(11)
            // The key's caption grey: (131, 138, 153) light, (142, 148, 160) dark.
            color: KitPalette.workspaceMutedMark
            Accessible.ignored: true
        }
        // The bar at most 220 points and never wider than the room the two ends leave.
        Row {
            id: keyRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            visible: !key.hasNote
            Text {
                id: lowerEnd
                text: key.values.lower !== undefined ? key.values.lower : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceSecondaryText
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
            // The power palette drawn as one even gradient. Painted: a Gradient's stops handed over
            // after the bar was made (the palette arrives with the page) drew no colour at all.
            Canvas {
                id: bar
                objectName: "ElectrodeMapColourKeyBar"
                readonly property var stops: key.page ? key.page.keyGradient : []
                width: Math.max(20, Math.min(220, stack.width - lowerEnd.implicitWidth - upperEnd.implicitWidth
                                                      - 2 * keyRow.spacing))
                height: 8
                anchors.verticalCenter: parent.verticalCenter
                onStopsChanged: requestPaint()
                onWidthChanged: requestPaint()
                onVisibleChanged: if (visible) requestPaint()
                onPaint: {
                    const g = getContext("2d")
                    g.reset()
                    if (width <= 0 || bar.stops.length === 0) return
                    const fill = g.createLinearGradient(0, 0, width, 0)
                    for (let i = 0; i < bar.stops.length; ++i) fill.addColorStop(bar.stops[i].position, bar.stops[i].colour)
                    g.fillStyle = fill
                    g.beginPath()
                    g.roundedRect(0, 0, width, height, 4, 4)
                    g.fill()
                }
            }
            Text {
                id: upperEnd
                text: key.values.upper !== undefined ? key.values.upper : ""
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.workspaceSecondaryText
                anchors.verticalCenter: parent.verticalCenter
                Accessible.ignored: true
            }
        }
        Text {
            objectName: "ElectrodeMapColourKeyNotice"
            width: parent.width
            visible: key.hasNote
            text: key.hasNote ? key.values.note : ""
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(11)
            // The key's hint grey: (133, 138, 149) light, (123, 128, 140) dark.
            color: KitPalette.workspaceTertiaryText
            Accessible.ignored: true
        }
    }
}
