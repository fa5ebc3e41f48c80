pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The steps of a multi-step flow as a horizontally scrolling row of words, each over a short bar:
// the current step dark on the full accent, finished steps on the accent at 0.38, steps still to
// come pale. The current step wins over `done`. A tap chooses a step (`selected(index)`). Wider
// than its width, the row scrolls, and it scrolls on its own to keep the current step whole in
// view as the selection or the width changes.
Flickable {
    id: flick
    property var steps: []
    property int selection: 0
    property var done: []
    signal selected(int index)

    width: parent ? parent.width : implicitWidth
    implicitHeight: row.implicitHeight + 8
    contentWidth: row.implicitWidth + 40
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: false

    // The least scroll that shows the current step with its 20 points of margin, from where it is.
    function showCurrent() {
        const current = stepItems.itemAt(flick.selection)
        if (!current || flick.width <= 0) return
        const left = row.x + current.x - 20
        const right = row.x + current.x + current.width + 20
        const most = Math.max(0, flick.contentWidth - flick.width)
        let x = flick.contentX
        if (right > x + flick.width) x = right - flick.width
        if (left < x) x = left
        flick.contentX = Math.max(0, Math.min(most, x))
    }
    // After the change's layout, once a turn however many changes came.
    // Qt 6.4's qmllint reads Qt.callLater as a property.
    // qmllint disable type
    function showCurrentLater() {
        Qt.callLater(flick.showCurrent)
    }
    // qmllint enable type
    onSelectionChanged: showCurrentLater()
    onWidthChanged: showCurrentLater()
    onContentWidthChanged: showCurrentLater()

    Row {
        id: row
        x: 20
        y: 8
        spacing: 12
        Repeater {
            id: stepItems
            model: flick.steps
            delegate: Item {
                id: step
                required property int index
                required property string modelData
                readonly property bool isCurrent: index === flick.selection
                readonly property bool isFinished: flick.done.indexOf(index) >= 0
                readonly property string look: PhoneRules.stepLook(isCurrent, isFinished)
                objectName: "PreprocessStep-" + modelData
                implicitWidth: word.implicitWidth
                implicitHeight: word.height + 6 + 3
                PhoneLineText {
                    id: word
                    text: step.modelData
                    fontName: "stepSwitchValue"
                    tracking: -0.36
                    elide: Text.ElideNone
                    color: step.look === "current" ? PhonePalette.primaryText
                         : step.look === "finished" ? PhonePalette.stepSwitchText : PhonePalette.stepSwitchMutedText
                }
                Rectangle {
                    y: word.height + 6
                    width: step.width
                    height: 3
                    radius: 1.5
                    readonly property color accent: step.CompactEnvironment.accentColor
                    color: step.look === "current" ? accent
                         : step.look === "finished" ? Qt.rgba(accent.r, accent.g, accent.b, 0.38)
                                                    : PhonePalette.stepSwitchTrack
                }
                PhoneButtonArea {
                    widens: false
                    accessibleName: step.modelData
                    Accessible.description: PhoneRules.stepSpokenValue(step.isCurrent, step.isFinished)
                    Accessible.selected: step.isCurrent
                    onActivated: flick.selected(step.index)
                }
            }
        }
    }
}
