import QtQuick
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// One figure of a result page on a card (the Prepare Signal figure card): the title with its
// information mark, the link button (or else the note) at the right, the caption, the chart at
// its fixed height and the legend. A chart read by touch shows the reading while a finger holds
// it (PhoneTouchReading); heavy charts draw on a helper thread.
PhonePreprocessFigure {
    id: card
    // An entry of PhoneFigurePageModel.figures: {title, caption, info, note, linkTitle,
    // linkIdentifier, height, legend, heavy, readable, figure}.
    property var entry: ({})
    property int figureIndex: -1
    property var pageModel: null
    readonly property var reading: readingArea.isReading && pageModel
                                   ? pageModel.readingAt(figureIndex, readingArea.readX, chart.width) : ({})
    signal linkActivated(string identifier)

    title: entry.title || ""
    info: entry.info || ""
    caption: entry.caption || ""
    identifier: "AnalysisFigure-" + (entry.title || "")
    trailing: [
        PhoneFigureLinkButton {
            visible: (card.entry.linkTitle || "").length > 0
            title: card.entry.linkTitle || ""
            identifier: card.entry.linkIdentifier || ""
            onClicked: card.linkActivated(identifier)
        },
        Text {
            objectName: "AnalysisFigureNote"
            visible: (card.entry.linkTitle || "").length === 0 && (card.entry.note || "").length > 0
            // At most 40 % of the card, so a long note leaves the title its room.
            width: Math.min(implicitWidth, Math.max(0, card.width * 0.4))
            height: 49 / 3
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font: PhoneMetrics.fontOf(12.5, "regular")
            color: PhonePalette.tertiaryText
            text: card.entry.note || ""
        }
    ]
    legend: [
        PhoneChartLegend {
            visible: (card.entry.legend || []).length > 0
            width: parent ? parent.width : 0
            height: visible ? implicitHeight : 0
            items: card.entry.legend || []
        }
    ]

    ChartItem {
        id: chart
        objectName: "AnalysisFigureChart"
        width: parent ? parent.width : 0
        height: card.entry.height || 0
        dark: PhonePalette.isDark
        asynchronous: !!card.entry.heavy && !readingArea.isReading
        // A page made again (back from Tables) shows the images its cards showed; a reading's
        // figures are drawn once each and not kept.
        cachesImage: !readingArea.isReading
        figure: card.reading.figure !== undefined ? card.reading.figure : card.entry.figure
        PhoneTouchReading {
            id: readingArea
            property real readX: 0
            anchors.fill: parent
            enabled: !!card.entry.readable
            onMoved: x => readX = x
        }
    }
}
