pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// A running batch job on the Batch Handoff page: its title with Cancel (gone while cancelling),
// how its windows were chosen, its progress, and the state of each of its recordings. The card
// itself takes no taps.
Item {
    id: card
    property string jobId
    property string title
    property string windowSummary
    property real progress: 0
    property string progressText
    property bool canCancel: false
    property var recordings: []
    signal cancel()

    objectName: "BatchRunningJob"
    width: parent ? parent.width : 390
    implicitHeight: content.implicitHeight + 14 + 10
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Rectangle {
        x: 16
        width: parent.width - 32
        height: parent.height
        radius: 20
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 20 }
    }
    Column {
        id: content
        x: 16 + 18
        y: 14
        width: parent.width - 32 - 18 - 16
        RowLayout {
            width: parent.width
            spacing: 8
            Text {
                objectName: "BatchRunningJobTitle"
                Layout.fillWidth: true
                text: card.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font: PhoneMetrics.font("batchJobPageBold16")
                color: PhonePalette.primaryText
                textFormat: Text.PlainText
            }
            PhoneSmallButton {
                visible: card.canCancel
                text: "Cancel"
                kind: "text"
                identifier: "BatchCancelJob"
                onClicked: card.cancel()
            }
        }
        Text {
            width: parent.width
            text: card.windowSummary
            elide: Text.ElideRight
            maximumLineCount: 1
            font: PhoneMetrics.font("caption")
            color: PhonePalette.tertiaryText
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 10 }
        PhoneProgressBar {
            width: parent.width
            fraction: card.progress
        }
        Item { width: 1; height: 5 }
        Text {
            objectName: "BatchRunningJobProgress"
            width: parent.width
            text: card.progressText
            font: PhoneMetrics.font("caption")
            color: PhonePalette.tertiaryText
            textFormat: Text.PlainText
        }
        Item { width: 1; height: 8 }
        Repeater {
            model: card.recordings
            delegate: RowLayout {
                id: line
                required property int index
                required property var modelData
                width: content.width
                height: 6 + Math.max(name.implicitHeight, state.implicitHeight) + 6
                spacing: 8
                Text {
                    id: name
                    Layout.fillWidth: true
                    text: line.modelData.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignLeft
                    font: PhoneMetrics.font("batchJobPageRegular14")
                    color: PhonePalette.primaryText
                    textFormat: Text.PlainText
                }
                Text {
                    id: state
                    objectName: "BatchRecordingState-" + line.index
                    text: line.modelData.state
                    font: PhoneMetrics.font("batchJobPageSemibold12_5")
                    color: line.modelData.tone === "failed" ? PhonePalette.batchJobPageTone
                         : line.modelData.tone === "done" ? PhonePalette.positiveGreen
                         : line.modelData.tone === "running" ? PhonePalette.batchJobPageSeriesTone
                         : PhonePalette.tertiaryText
                    textFormat: Text.PlainText
                }
            }
        }
    }
}
