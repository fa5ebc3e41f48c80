import QtQuick
import Nevoscan.AnalysisPages
import Nevoscan.Compact

// The Window step: the preview window on the recording's strip with its Start and Duration rows,
// the channel chips with All and None, and the window's own traces.
PhonePrepareStepArea {
    id: step
    readonly property var values: step.prepare.windowStep

    PhoneSectionHeader {
        width: parent.width
        title: "Preview window"
        info: "The before-and-after pictures read this window. Suggest Bad Channels and ICA read the whole recording."
        PhoneSectionLink {
            title: step.values.isLoading ? "Reading\u2026" : "Load"
            identifier: "PreprocessLoadWindow"
            onClicked: step.prepare.loadWindow()
        }
    }
    PhoneCard {
        Item {
            width: parent.width
            height: stripItem.implicitHeight + 12
            PhonePreprocessWindowStrip {
                id: stripItem
                x: 16
                y: 12
                width: parent.width - 32
                stripSource: step.prepare.activityStrip
                recordingId: step.prepare.recordingId
                start: step.values.start
                duration: step.values.duration
                total: step.values.total
                stripHeight: 30
                isMovable: true
                label: "Preview window"
                identifier: "PreprocessWindowStrip"
                onDragBegan: (x, width) => step.prepare.stripDragBegan(x, width)
                onDragMoved: (translation) => step.prepare.stripDragMoved(translation)
                onDragEnded: step.prepare.stripDragEnded()
                onAdjusted: (increment) => step.prepare.stripAdjusted(increment)
            }
        }
        Item { width: 1; height: 4 }
        PhoneRow {
            title: "Start"
            titleStyle: "plain"
            PhoneNumberBox {
                text: step.values.startText
                identifier: "PreprocessWindowStart"
                spoken: step.values.startSpoken
                onClicked: step.prepare.askStart()
            }
        }
        PhoneSeparator { leading: 18 }
        PhoneRow {
            title: "Duration"
            titleStyle: "plain"
            PhoneNumberBox {
                text: step.values.durationText
                unit: "s"
                identifier: "PreprocessWindowDuration"
                onClicked: step.prepare.askDuration()
            }
        }
        Item { width: 1; height: 4 }
    }
    PhoneSectionHeader {
        width: parent.width
        title: "Channels"
        count: step.values.channelCount
        Row {
            spacing: 14
            PhoneSectionLink { title: "All"; identifier: "PreprocessChannelsAll"; onClicked: step.prepare.selectAllChannels() }
            PhoneSectionLink { title: "None"; identifier: "PreprocessChannelsNone"; onClicked: step.prepare.selectNoChannels() }
        }
    }
    PhonePreprocessChannelChips {
        width: parent.width
        channels: step.values.channels
        onToggle: (index) => step.prepare.toggleChannel(index)
    }
    Item { width: 1; height: 12 }
    PhonePreprocessFigure {
        title: "Traces"
        info: "The window's own signal, five channels for five seconds."
        caption: step.values.traceCaption
        identifier: "PreprocessWindowTraces"
        PhonePreprocessFigurePlaceholder {
            visible: step.values.isLoading
            text: step.values.loadingText
        }
        ChartItem {
            visible: !step.values.isLoading
            width: parent.width
            height: visible ? implicitHeight : 0
            figure: step.prepare.windowTraces
            dark: PhonePalette.isDark
        }
    }
}
