pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Go To: a typed time, the annotation steps and the annotation list. It hands times and steps
// to the viewer and never closes itself.
PhoneViewerPanel {
    id: goTo
    property string prefill: "00:00:00"
    property string lengthText
    // [{id, time, timeText, text, kind, identifier}]
    property var lines: []
    property string typed: prefill
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal go(string text)
    signal step(bool next)
    signal lineChosen(string id)

    title: "Go To"
    identifier: "ViewerGoToPanel"
    PhoneViewerGroupLabel { title: "Time"; topSpace: 4; bottomSpace: 5 }
    Item {
        width: goTo.width
        height: 42
        Rectangle {
            id: fieldBox
            x: 14
            width: parent.width - 28
            height: 42
            radius: 12
            color: goTo.tones.fieldGround
            border.width: 0.5
            border.color: goTo.tones.hairline
            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: 14
                color: "transparent"
                border.width: 2
                border.color: goTo.CompactEnvironment.accentColor
                visible: timeField.editor.activeFocus
            }
            PhoneBareField {
                id: timeField
                x: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28 - ofText.implicitWidth
                height: 34
                label: "Time"
                prompt: "00:00:00"
                identifier: "ViewerGoToTime"
                text: goTo.typed
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                plain: true
                onEdited: (text) => goTo.typed = text
                onSubmitted: goTo.go(goTo.typed)
            }
            Text {
                id: ofText
                anchors.right: parent.right
                anchors.rightMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                text: goTo.lengthText
                font: PhoneMetrics.fontOf(15)
                color: goTo.tones.mutedGrey
            }
        }
    }
    PhoneViewerGroupLabel {
        title: "Annotations"
        topSpace: 9
        bottomSpace: 5
        Row {
            spacing: 12
            PhonePressedButton {
                identifier: "ViewerGoToPrevious"
                objectName: "ViewerGoToPrevious"
                accessibleName: "Previous Annotation"
                width: 28
                height: 28
                onClicked: goTo.step(false)
                PhoneIcon { anchors.centerIn: parent; name: "chevron.up"; size: 16; weight: "semibold"; color: goTo.CompactEnvironment.accentColor }
            }
            PhonePressedButton {
                identifier: "ViewerGoToNext"
                objectName: "ViewerGoToNext"
                accessibleName: "Next Annotation"
                width: 28
                height: 28
                onClicked: goTo.step(true)
                PhoneIcon { anchors.centerIn: parent; name: "chevron.down"; size: 16; weight: "semibold"; color: goTo.CompactEnvironment.accentColor }
            }
        }
    }
    Text {
        objectName: "ViewerGoToEmpty"
        visible: goTo.lines.length === 0
        x: 16
        height: visible ? 40 : 0
        verticalAlignment: Text.AlignVCenter
        text: "No annotations"
        font: PhoneMetrics.fontOf(14.5)
        color: goTo.tones.mutedGrey
    }
    Repeater {
        model: goTo.lines
        delegate: Column {
            id: line
            required property var modelData
            required property int index
            width: goTo.width
            PhoneSeparator { visible: line.index > 0; width: parent.width; leading: 16; color: goTo.tones.separator }
            PhonePressedButton {
                objectName: line.modelData.identifier
                identifier: line.modelData.identifier
                accessibleName: line.modelData.text
                widens: false
                width: parent.width
                height: 40
                onClicked: goTo.lineChosen(line.modelData.id)
                Row {
                    x: 16
                    width: parent.width - 32
                    height: parent.height
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 52
                        text: line.modelData.timeText
                        font: PhoneMetrics.fontOf(13.5)
                        color: goTo.tones.mutedGrey
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52 - 8 - 20
                        text: line.modelData.text
                        font: PhoneMetrics.fontOf(14.5)
                        color: goTo.tones.ink
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 8
                        height: 8
                        radius: 4
                        color: goTo.tones.kindColour(line.modelData.kind)
                    }
                }
            }
        }
    }
}
