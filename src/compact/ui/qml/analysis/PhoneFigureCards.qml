pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The figure cards of a result page, one under another 10 points apart. A page made afresh makes
// at once only the cards that can show in its first frame: those whose top, counted with the least
// height a card of its chart has, lies above `viewBottom`; the cards below are made once that frame
// is presented. What shows is the same, sooner.
Column {
    id: cards
    property PhoneFigurePageModel pageModel: null
    // The bottom of the page's visible part in the coordinates of this column's parent.
    property real viewBottom: Infinity
    // How many cards were made at once; the rest follow when `madeAll` turns true.
    property int leadingCount: 0
    property bool madeAll: false
    readonly property var figures: pageModel ? pageModel.figures : []
    signal linkActivated(string identifier)

    objectName: "PhoneFigureCards"
    spacing: 10

    // The cards starting above the visible bottom; a card is at least its chart and the title row
    // with the card's padding tall.
    function leadingCards() {
        const bottom = cards.viewBottom - cards.y
        let top = 0
        let count = 0
        for (const entry of cards.figures) {
            if (top >= bottom) break
            ++count
            top += (entry.height || 0) + 13 + 12 + cards.spacing
        }
        return count
    }

    function makeAll() { cards.madeAll = true }

    Component.onCompleted: {
        cards.leadingCount = cards.leadingCards()
        if (cards.leadingCount >= cards.figures.length) cards.madeAll = true
    }

    Connections {
        target: cards.Window.window
        enabled: !cards.madeAll
        // Once the frame is out: not inside the signal, which its other receivers wait on.
        function onFrameSwapped() { afterFrame.start() }
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: cards.makeAll()
    }
    // Without a window that presents frames (a page made off screen), the rest follow soon anyway.
    Timer {
        running: !cards.madeAll
        interval: 500
        onTriggered: cards.makeAll()
    }

    component Card: PhoneFigureCard {
        pageModel: cards.pageModel
        onLinkActivated: identifier => cards.linkActivated(identifier)
    }
    Repeater {
        model: cards.figures.slice(0, cards.leadingCount)
        delegate: Card {
            required property int index
            required property var modelData
            width: cards.width
            entry: modelData
            figureIndex: index
        }
    }
    Repeater {
        model: cards.madeAll ? cards.figures.slice(cards.leadingCount) : []
        delegate: Card {
            required property int index
            required property var modelData
            width: cards.width
            entry: modelData
            figureIndex: cards.leadingCount + index
        }
    }
}
