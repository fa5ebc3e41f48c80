import QtQuick
import Nevoscan.Kit
import Nevoscan.Electrodes

// The preview of a chosen placement in Place Electrodes: the heading with how many channels it
// places, the head with the placed electrodes (or what to do while nothing is chosen), and the
// placement's notes ([{text, warning, identifier}]).
Column {
    id: preview
    property ElectrodeMapFigureModel figure: null
    property bool hasPreview: false
    property string previewCount: ""
    property var notes: []
    // The line under the head.
    property bool showsCaption: true
    // The head's width, centred in the card (the card's width when 0 or less).
    property real headWidth: 0

    spacing: 0
    KitPanelHeading {
        width: parent.width
        text: "Preview"
        trailing: preview.previewCount !== "" ? preview.previewCount : undefined
    }
    Item { width: 1; height: 7 }
    KitPanelCard {
        objectName: "ElectrodePlacementPreview"
        width: parent.width
        Column {
            width: parent.width
            visible: preview.hasPreview
            topPadding: 2
            ElectrodeMapFigure {
                x: (parent.width - width) / 2
                width: preview.headWidth > 0 ? Math.min(preview.headWidth, parent.width) : parent.width
                figure: preview.figure
            }
            Text {
                width: parent.width
                visible: preview.showsCaption
                bottomPadding: 8
                horizontalAlignment: Text.AlignHCenter
                text: "Seen from above. Left is on the left."
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.mutedText
            }
        }
        Item { width: 1; height: 12; visible: !preview.hasPreview }
        KitVisibleText {
            visible: !preview.hasPreview
            x: 12
            width: parent.width - 24
            text: "Choose a layout or import the cap's position file."
            keeps: "emptyState"
            inset: 2
        }
        Item { width: 1; height: 12; visible: !preview.hasPreview }
    }
    Column {
        width: parent.width
        visible: preview.previewCount !== ""
        topPadding: 10
        spacing: 6
        Repeater {
            model: preview.notes
            KitVisibleText {
                required property var modelData
                width: parent.width
                text: modelData.text
                keeps: modelData.warning ? "warning" : "status"
                identifier: modelData.identifier
                inset: 2
            }
        }
    }
}
