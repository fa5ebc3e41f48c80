import QtQuick
import QtQuick.Controls
import Nevoscan.Kit
import Nevoscan.Viewer

// The power spectrum of up to four selected rows over the window on screen, beside the traces.
KitColumnCard {
    id: card
    // The viewer screen whose selected rows and window the card computes over.
    property alias viewer: spectrum.viewer
    readonly property alias model: spectrum
    signal openModule()

    objectName: "ViewerLiveSpectrumCard"
    topPadding: 11
    bottomPadding: 11
    leftPadding: 12
    rightPadding: 12
    gapBelow: 0

    LiveSpectrumModel { id: spectrum }

    Column {
        width: parent.width
        spacing: 6

        Row {
            width: parent.width
            spacing: 6
            KitSymbol { name: "chart.xyaxis.line"; size: 14; color: KitPalette.text; anchors.verticalCenter: parent.verticalCenter }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Power Spectrum"
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.text
            }
            BusyIndicator {
                objectName: "ViewerLiveSpectrumProgress"
                visible: spectrum.isComputing
                running: visible
                width: 16
                height: 16
            }
        }
        KitVisibleText {
            visible: !spectrum.hasRows
            width: parent.width
            keeps: "emptyState"
            inset: 2
            text: "Select rows by their channel names to see their spectrum here, beside the traces."
        }
        Text {
            objectName: "ViewerLiveSpectrumSummary"
            visible: spectrum.hasRows
            width: parent.width
            text: spectrum.summary
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.workspaceSecondaryText
        }
        LiveSpectrumPlot {
            objectName: "ViewerLiveSpectrumPlot"
            visible: spectrum.hasRows && spectrum.hasChart
            width: parent.width
            height: 150
            model: spectrum
            secondaryColor: KitPalette.workspaceSecondaryText
            Accessible.role: Accessible.Graphic
            Accessible.name: "Power spectrum of the selected rows, 1 to 45 hertz, in decibels"
        }
        Column {
            visible: spectrum.hasRows && spectrum.hasChart
            spacing: 2
            Repeater {
                model: spectrum.legend
                Row {
                    id: legendRow
                    required property string seriesId
                    required property string label
                    required property var peak
                    required property color colour
                    objectName: "ViewerLiveSpectrumLegend-" + legendRow.seriesId
                    spacing: 6
                    Rectangle { width: 12; height: 2.5; radius: 1; color: legendRow.colour; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: legendRow.label
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(11.5)
                        font.weight: Font.Medium
                        color: KitPalette.text
                    }
                    Text {
                        visible: legendRow.peak !== undefined
                        text: visible ? legendRow.peak : ""
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceSecondaryText
                    }
                }
            }
        }
        Text {
            objectName: "ViewerLiveSpectrumMessage"
            visible: spectrum.hasRows && !spectrum.hasChart && spectrum.message.length > 0
            width: parent.width
            text: spectrum.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.workspaceSecondaryText
        }
        // Keeps the card's height while the first result is computed.
        Item {
            visible: spectrum.hasRows && !spectrum.hasChart && spectrum.message.length === 0
            width: parent.width
            height: 150
        }
        Row {
            objectName: "ViewerLiveSpectrumOpenModule"
            visible: spectrum.hasRows
            spacing: 5
            Accessible.role: Accessible.Button
            Accessible.name: "Open in Power Spectral Analysis"
            KitSymbol { name: "arrow.up.right.square"; size: 12; color: KitPalette.workspaceAccentTint; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: "Open in Power Spectral Analysis"
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceAccentTint
            }
            TapHandler { onTapped: card.openModule() }
        }
    }
}
