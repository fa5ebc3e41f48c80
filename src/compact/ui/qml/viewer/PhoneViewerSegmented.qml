pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The viewer's segmented control: equal segments over a track, the chosen one on the thumb. The
// choice lives with the caller: `selection` is compared with each option's value, and a tap
// reports the option's value through `chosen`.
Item {
    id: control
    // [{value, title}]
    property var options: []
    property var selection
    property string identifier
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    readonly property int chosenIndex: {
        for (let i = 0; i < options.length; ++i) {
            const v = options[i].value
            const none = v === undefined || v === null
            const sel = selection === undefined || selection === null
            if ((none && sel) || (!none && !sel && Math.abs(v - selection) < 1e-9) || v === selection) return i
        }
        return -1
    }
    signal chosen(var value)

    width: parent ? parent.width : 330
    height: 32
    Rectangle {
        id: track
        x: 14
        width: parent.width - 28
        height: 32
        radius: 9
        color: control.colours.segmentTrack
        readonly property real segment: control.options.length > 0 ? (width - 4) / control.options.length : 0
        Rectangle {
            visible: control.chosenIndex >= 0
            x: 2 + control.chosenIndex * track.segment
            y: 2
            width: track.segment
            height: 28
            radius: 7
            color: control.colours.segmentThumb
            Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }
        }
        Repeater {
            model: control.options
            delegate: PhonePressedButton {
                id: segment
                required property var modelData
                required property int index
                x: 2 + index * track.segment
                y: 2
                width: track.segment
                height: 28
                widens: false
                identifier: control.identifier + "-" + modelData.title
                accessibleName: modelData.title
                isSelected: index === control.chosenIndex
                onClicked: control.chosen(segment.modelData.value)
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    text: segment.modelData.title
                    font: PhoneMetrics.fontOf(13, "semibold")
                    color: segment.isSelected ? control.colours.segmentOn : control.colours.segmentOff
                    elide: Text.ElideRight
                }
            }
        }
    }
}
