pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The steps of a multi-step flow as a horizontally scrolling row of words, each over a short bar:
// the current step dark on the full accent, finished steps on the accent at 0.38, steps still to
// come pale. The current step wins over `done`. A tap chooses a step (`selected(index)`).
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

    Row {
        id: row
        x: 20
        y: 8
        spacing: 12
        Repeater {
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
