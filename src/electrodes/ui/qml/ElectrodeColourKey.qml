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

    QtObject {
        id: keyStops
        readonly property var stops: {
            var list = []
            const gradient = key.page ? key.page.keyGradient : []
            for (var i = 0; i < gradient.length; ++i)
                list.push(stopMaker.createObject(keyStops, { position: gradient[i].position,
                                                              color: gradient[i].colour }))
            return list
        }
    }
    Component { id: stopMaker; GradientStop {} }

    Row {
        id: keyRow
        x: 12
        width: parent.width - 24
        spacing: 8
        Text {
            text: key.values.lower !== undefined ? key.values.lower : ""
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.workspaceSecondaryText
            anchors.verticalCenter: parent.verticalCenter
            visible: key.values.note === undefined
        }
        Rectangle {
            width: Math.max(20, keyRow.width - 130)
            height: 8
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: key.values.note === undefined
            gradient: Gradient {
                orientation: Gradient.Horizontal
                stops: keyStops.stops
            }
        }
        Text {
            text: key.values.note !== undefined ? key.values.note
                  : (key.values.upper !== undefined ? key.values.upper : "")
            font.pointSize: KitMetrics.pointSize(11)
            color: KitPalette.workspaceSecondaryText
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
