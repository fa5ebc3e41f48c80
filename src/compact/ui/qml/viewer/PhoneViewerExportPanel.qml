pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// Export This View: one file of the window on screen at a time (a picture, a figure as PNG or
// PDF, the window's samples as CSV), shared once made; printing, segment export and the
// Research Handoff are the caller's.
PhoneViewerPanel {
    id: exportPanel
    property string summary
    // {picture, figure, csv}
    property var titles: ({ picture: "Waveform Picture", figure: "Figure", csv: "This Window as CSV" })
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal exportChosen(string kind)
    signal print()
    signal segment()
    signal handoff()

    title: "Export This View"
    identifier: "ViewerExportPanel"
    PhoneViewerGroupLabel { title: exportPanel.summary; topSpace: 2; bottomSpace: 5 }
    PhoneViewerRow {
        title: exportPanel.titles.picture
        objectName: "ExportWaveformPNGButton"
        rowIdentifier: "ExportWaveformPNGButton"
        icon: "doc"
        value: "PNG"
        showsChevron: true
        rowHeight: 42
        onClicked: exportPanel.exportChosen("picture")
    }
    PhoneSeparator { width: exportPanel.width; leading: 43; color: exportPanel.tones.separator }
    PhoneViewerRow {
        id: figureRow
        title: exportPanel.titles.figure
        objectName: "ExportFigureButton"
        rowIdentifier: "ExportFigureButton"
        icon: "chart.xyaxis.line"
        value: "PNG or PDF"
        showsChevron: true
        rowHeight: 42
        onClicked: figureMenu.open()
        PhoneMenu {
            id: figureMenu
            x: figureRow.width - width - 16
            y: figureRow.height
            MenuItem { objectName: "ExportFigurePNG"; text: "PNG"; onTriggered: exportPanel.exportChosen("figurePNG") }
            MenuItem { objectName: "ExportFigurePDF"; text: "PDF"; onTriggered: exportPanel.exportChosen("figurePDF") }
        }
    }
    PhoneSeparator { width: exportPanel.width; leading: 43; color: exportPanel.tones.separator }
    PhoneViewerRow {
        title: exportPanel.titles.csv
        objectName: "ExportDisplayedWindowCSVButton"
        rowIdentifier: "ExportDisplayedWindowCSVButton"
        icon: "tablecells"
        showsChevron: true
        rowHeight: 42
        onClicked: exportPanel.exportChosen("csv")
    }
    PhoneSeparator { width: exportPanel.width; leading: 43; color: exportPanel.tones.separator }
    PhoneViewerRow {
        title: "Print…"
        objectName: "ViewerPrintButton"
        rowIdentifier: "ViewerPrintButton"
        icon: "printer"
        showsChevron: true
        rowHeight: 42
        onClicked: exportPanel.print()
    }
    PhoneViewerGroupLabel { title: "More"; topSpace: 9; bottomSpace: 5 }
    PhoneViewerRow {
        title: "Export Segment…"
        objectName: "ViewerExportSegment"
        rowIdentifier: "ViewerExportSegment"
        icon: "scissors"
        value: "EDF+"
        showsChevron: true
        rowHeight: 42
        onClicked: exportPanel.segment()
    }
    PhoneSeparator { width: exportPanel.width; leading: 43; color: exportPanel.tones.separator }
    PhoneViewerRow {
        title: "Research Handoff…"
        objectName: "ViewerResearchHandoff"
        rowIdentifier: "ViewerResearchHandoff"
        icon: "shippingbox"
        showsChevron: true
        rowHeight: 42
        onClicked: exportPanel.handoff()
    }
}
