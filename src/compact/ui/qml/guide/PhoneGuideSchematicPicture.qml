pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.GuideMarks

// The stand-in picture of a figure kind: a mock panel on the figure ground with one control per
// step, named by the step's first strong words, each the target of the step's mark. Sample texts
// only; nothing here reads a recording or reacts to input.
Rectangle {
    id: picture
    property string kind
    property var info: ({})
    readonly property var steps: info.steps || []
    readonly property var marks: info.marks || []

    function label(words) {
        const strong = /\*\*([^*]+)\*\*/.exec(words)
        if (strong) return strong[1]
        const plain = words.replace(/\*\*/g, "")
        return plain.length > 34 ? plain.substring(0, 32) + "…" : plain
    }

    color: PhonePalette.pageGround
    height: column.implicitHeight + 64

    Column {
        id: column
        x: 40
        y: 40
        width: parent.width - 80
        spacing: 10
        Text {
            width: parent.width
            text: {
                const shown = (picture.info.caption || "").replace(/^Picture of /, "").replace(/, with sample data\.$/, "")
                return shown.length > 0 ? shown.charAt(0).toUpperCase() + shown.substring(1) : ""
            }
            wrapMode: Text.Wrap
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: PhonePalette.primaryText
        }
        Repeater {
            model: picture.steps.length
            delegate: Rectangle {
                id: control
                required property int index
                width: column.width
                height: 44
                radius: 12
                color: PhonePalette.cardGround
                UserGuideMark.mark: picture.marks[index] || ""
                Text {
                    x: 36
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 72
                    elide: Text.ElideRight
                    text: picture.label(picture.steps[control.index])
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: PhonePalette.bodyText
                }
                Rectangle {
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 56
                    height: 24
                    radius: 12
                    color: PhonePalette.guideFigureCardFill
                }
            }
        }
    }
}
