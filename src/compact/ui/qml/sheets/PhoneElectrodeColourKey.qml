import QtQuick
import Nevoscan.Electrodes
import Nevoscan.Compact

// The phone arrangement's colour key under a head coloured by a measure: the range's lower end,
// the power palette as an even bar 8 points high, and the upper end with its unit, in the key's
// grey numbers (the face's digits are of one width). Shown only while the measure's result has a
// range (no note in its place).
Item {
    id: key
    property WorkspaceElectrodeMapPageModel page: null
    // Whether the map shows a head at all (the key then follows the result's range).
    property bool shows: true
    readonly property var values: page ? page.colourKey : ({})
    readonly property color numberInk: PhonePalette.isDark ? "#8E94A0" : "#8B919C"

    objectName: "ElectrodeMapColourKey"
    visible: key.shows && key.values.lower !== undefined && key.values.upper !== undefined
    height: visible ? 43 / 3 : 0
    implicitHeight: height
    Accessible.role: Accessible.StaticText
    Accessible.name: visible ? key.values.lower + " to " + key.values.upper : ""

    Text {
        id: lower
        objectName: "ElectrodeMapColourKeyLower"
        x: 16
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: key.values.lower !== undefined ? key.values.lower : ""
        textFormat: Text.PlainText
        font: PhoneMetrics.fontOf(11)
        color: key.numberInk
        Accessible.ignored: true
    }
    // The power palette drawn as one even gradient (painted, so that a palette that arrives after
    // the key was made is drawn too).
    Canvas {
        id: bar
        objectName: "ElectrodeMapColourKeyBar"
        readonly property var stops: key.page ? key.page.keyGradient : []
        x: lower.x + lower.width + 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, upper.x - 8 - x)
        height: 8
        onStopsChanged: requestPaint()
        onWidthChanged: requestPaint()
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
        id: upper
        objectName: "ElectrodeMapColourKeyUpper"
        x: key.width - 16 - width
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        text: key.values.upper !== undefined ? key.values.upper : ""
        textFormat: Text.PlainText
        font: PhoneMetrics.fontOf(11)
        color: key.numberInk
        Accessible.ignored: true
    }
}
