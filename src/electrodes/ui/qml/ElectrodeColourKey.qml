import QtQuick
import Nevoscan.Kit
import Nevoscan.Electrodes

// The colour key under an electrode map coloured by a measure: the range's lower end, the power
// palette's bar and the upper end with its unit, or the note that no channel has a value; read
// as the measure's caption. Hidden while the page shows no measure.
Item {
    id: key
    property WorkspaceElectrodeMapPageModel page: null
    readonly property var values: page ? page.colourKey : ({})

    objectName: "ElectrodeColourKey"
    height: visible ? keyRow.implicitHeight + 4 : 0
    implicitHeight: height
    visible: key.values.unit !== undefined
    Accessible.role: Accessible.StaticText
    Accessible.name: key.values.caption !== undefined ? key.values.caption : ""

    // Centred, the bar at most 220 points and never wider than the room the two ends leave.
    Row {
        id: keyRow
        readonly property real room: key.width - 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Text {
            id: lowerEnd
            text: key.values.lower !== undefined ? key.values.lower : ""
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.workspaceSecondaryText
            anchors.verticalCenter: parent.verticalCenter
            visible: key.values.note === undefined
        }
        // The power palette drawn as one even gradient. Painted: a Gradient's stops handed over
        // after the bar was made (the palette arrives with the page) drew no colour at all.
        Canvas {
            id: bar
            objectName: "ElectrodeMapColourKeyBar"
            readonly property var stops: key.page ? key.page.keyGradient : []
            width: Math.max(20, Math.min(220, keyRow.room - lowerEnd.implicitWidth - upperEnd.implicitWidth
                                                  - 2 * keyRow.spacing))
            height: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: key.values.note === undefined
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
            text: key.values.note !== undefined ? key.values.note
                  : (key.values.upper !== undefined ? key.values.upper : "")
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.workspaceSecondaryText
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
