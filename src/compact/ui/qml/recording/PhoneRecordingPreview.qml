pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The top of the recording page: the header (name, facts line, the Open Viewer button), the
// preview band (five labels, the traces of ten seconds, the red line at the current place) and
// the scrubber drawn over the recording's activity strip. A tap on the traces or the button opens
// the viewer five seconds before the place.
Item {
    id: preview
    required property PhoneRecordingPageModel model
    required property PhoneHomeModel home

    objectName: "RecordingPreview"
    clip: true

    // ---- header ----
    Item {
        x: 20
        y: 52
        width: parent.width - 40
        height: 52
        Column {
            width: parent.width - 48 - 12
            spacing: 3
            PhoneLineText {
                objectName: "RecordingPageName"
                width: parent.width
                text: preview.model.name
                color: "white"
                fontName: "recordingPageBold24"
                tracking: -0.48
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "RecordingFactsLine"
                width: parent.width
                text: preview.model.factsLine
                elide: Text.ElideRight
                color: PhonePalette.recordingPageText
                font: PhoneMetrics.font("recordingPageRegular13")
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
        Item {
            objectName: "RecordingOpenViewerPrimaryButton"
            anchors.right: parent.right
            y: 2
            width: 48
            height: 48
            opacity: playArea.down ? 0.75 : 1
            Accessible.role: Accessible.Button
            Accessible.name: "Open Viewer"
            Accessible.description: "At " + preview.model.placeText
            Accessible.onPressAction: preview.model.openViewer()
            PhoneShadow {
                anchors.fill: parent
                cornerRadius: 24
                radius: 20
                offsetY: 14
                color: Qt.rgba(0, 0, 0, 0.35)
            }
            Rectangle {
                anchors.fill: parent
                radius: 24
                color: "white"
            }
            PhoneIcon {
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 1.5
                name: "play.fill"
                size: 19
                weight: "bold"
                color: PhonePalette.recordingPageTone
            }
            PhoneButtonArea {
                id: playArea
                accessibleName: "Open Viewer"
                onActivated: preview.model.openViewer()
            }
        }
    }

    // ---- preview band ----
    Item {
        id: band
        y: 124
        width: parent.width
        height: 111

        Column {
            x: 16
            y: 4
            width: 46
            height: 88
            Repeater {
                model: preview.model.traceLabels
                delegate: Text {
                    required property string modelData
                    width: 46
                    height: 88 / Math.max(1, preview.model.traceLabels.length)
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    // A longer channel name shrinks to 75 % before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: font.pointSize * 0.75
                    elide: Text.ElideRight
                    color: PhonePalette.recordingPageText3
                    font: PhoneMetrics.font("recordingPageRegular9_5")
                    textFormat: Text.PlainText
                }
            }
        }
        PhoneTracesItem {
            objectName: "RecordingPreviewTraces"
            x: 62
            y: 4
            width: Math.max(band.width - 62, 0)
            height: 88
            page: preview.model
            Accessible.role: Accessible.Button
            Accessible.name: "Traces round " + preview.model.placeText
            Accessible.onPressAction: preview.model.openViewer()
            TapHandler { onTapped: preview.model.openViewer() }
        }
        PhoneRecordingRedLine {
            x: 62 + preview.model.redLineFraction * Math.max(band.width - 62, 0) - 21
            y: -15
            time: preview.model.placeText
        }
    }

    // ---- scrubber ----
    Item {
        id: scrubber
        objectName: "RecordingPreviewScrubber"
        x: 20
        y: 228
        width: parent.width - 40
        height: 6
        Accessible.role: Accessible.Slider
        Accessible.name: "Place in the recording"
        Accessible.description: preview.model.placeText
        Accessible.onIncreaseAction: preview.model.adjustPlace(true)
        Accessible.onDecreaseAction: preview.model.adjustPlace(false)

        PhoneActivityStrip {
            anchors.fill: parent
            cornerRadius: 3
            source: preview.model.activityStrip
            recordingId: preview.model.recordingId
            placeholder: "transparent"
        }
        Item {
            x: preview.model.scrubberFraction * scrubber.width - 6.5
            y: -3.5
            width: 13
            height: 13
            PhoneShadow {
                anchors.fill: parent
                cornerRadius: 6.5
                radius: 3
                offsetY: 2
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            Rectangle {
                anchors.fill: parent
                radius: 6.5
                color: "white"
            }
        }
        // The track grown by 13 points on every side takes the drag from the first touch.
        MouseArea {
            objectName: "RecordingScrubberTouch"
            x: -13
            y: -13
            width: scrubber.width + 26
            height: scrubber.height + 26
            preventStealing: true
            onPressed: (mouse) => preview.model.scrub(mouse.x - 13, scrubber.width)
            onPositionChanged: (mouse) => { if (pressed) preview.model.scrub(mouse.x - 13, scrubber.width) }
        }
    }
}
