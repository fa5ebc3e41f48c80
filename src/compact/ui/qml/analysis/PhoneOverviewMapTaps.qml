pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The taps on the compact Recording Overview map: a tap layer laid over the chart of the
// "Recording Overview" figure card above it (the shell shows this after the figure cards). A tap
// places the cursor there and opens the viewer at that time a moment later, once however often it
// is tapped meanwhile.
Item {
    id: taps
    property PhoneModulePageModel shell: null
    readonly property PhoneOverviewModuleModel module: shell ? shell.moduleModel as PhoneOverviewModuleModel : null
    property Item tapArea: null

    width: parent ? parent.width : 390
    height: 0

    function chartIn(item) {
        if (!item) return null
        if (item.objectName === "AnalysisFigureChart") return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = chartIn(item.children[i])
            if (found) return found
        }
        return null
    }
    function attach() {
        if (tapArea || !parent || !parent.parent) return
        const column = parent.parent
        for (let i = 0; i < column.children.length; ++i) {
            const card = column.children[i]
            if (card.entry && card.entry.title === "Recording Overview") {
                const chart = chartIn(card)
                if (chart) tapArea = tapLayer.createObject(chart)
                return
            }
            // The page's figure cards: the card may be one made after the first frame.
            if (card.objectName === "PhoneFigureCards") {
                for (let k = 0; k < card.children.length; ++k) {
                    const inner = card.children[k]
                    if (inner.entry && inner.entry.title === "Recording Overview") {
                        const chart = chartIn(inner)
                        if (chart) tapArea = tapLayer.createObject(chart)
                        return
                    }
                }
                // Not made yet (below the first frame, or the figures still to come): once it is.
                if (!taps.watched) {
                    taps.watched = card
                    card.childrenChanged.connect(taps.attachLater)
                }
            }
        }
    }
    // Once the cards above are laid out.
    Timer {
        interval: 0
        running: true
        onTriggered: taps.attach()
    }
    property Item watched: null
    function attachLater() { if (!taps.tapArea) later.start() }
    // The page's figures can come again after the first result (the cards are made anew, and the
    // layer goes with its chart): the new map gets its taps too.
    onTapAreaChanged: attachLater()
    Timer {
        id: later
        interval: 0
        onTriggered: taps.attach()
    }
    Component.onDestruction: {
        if (watched) watched.childrenChanged.disconnect(taps.attachLater)
        if (tapArea) tapArea.destroy()
    }

    Component {
        id: tapLayer
        MouseArea {
            id: tapArea
            objectName: "RecordingOverviewMap"
            anchors.fill: parent
            Accessible.name: "Whole recording, time by frequency"
            Accessible.description: "Tap a time to open the Viewer there"
            onClicked: (mouse) => { if (taps.module) taps.module.tapMap(mouse.x, width) }
            // A quick second tap is a tap too.
            onDoubleClicked: (mouse) => { if (taps.module) taps.module.tapMap(mouse.x, width) }

            // The cursor over every row's picture, labelled with its time on the first; drawn on
            // the screen only (the figure files have none).
            Repeater {
                id: cursorRows
                readonly property var cursor: taps.module ? taps.module.cursor : null
                readonly property real cursorX: cursorRows.cursor
                                                ? 30 + cursorRows.cursor.fraction * Math.max(tapArea.width - 34, 1) : 0
                model: cursorRows.cursor ? cursorRows.cursor.rows : []
                delegate: Item {
                    id: cursorRow
                    required property int index
                    required property var modelData
                    objectName: "RecordingOverviewCursor-" + index
                    x: cursorRows.cursorX
                    y: cursorRow.modelData.top
                    width: 0
                    height: cursorRow.modelData.bottom - cursorRow.modelData.top
                    readonly property color ink: PhonePalette.isDark ? "#FF453A" : "#FF3B30"
                    Rectangle {
                        x: -0.7
                        width: 1.4
                        height: parent.height
                        color: cursorRow.ink
                    }
                    Rectangle {
                        visible: cursorRow.index === 0
                        x: -20
                        y: 3
                        width: 40
                        height: 15
                        radius: 4
                        color: cursorRow.ink
                        Text {
                            objectName: "RecordingOverviewCursorLabel"
                            anchors.centerIn: parent
                            text: cursorRows.cursor ? cursorRows.cursor.label : ""
                            color: "white"
                            font: PhoneMetrics.fontOf(9.5, "bold")
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
