pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The batch wizard's second step: four ways to cut windows from each recording (tiles), the
// times of the chosen way, and the switch that leaves out windows overlapping an Excluded Window.
// A window list made on a wider window (or a draft left for review) shows a note instead of a
// chosen tile until one is picked.
Column {
    id: step
    property CompactBatchHandoffModel batch: null
    readonly property string mode: batch ? batch.windows.windowMode : ""

    objectName: "BatchWizardStep-1"
    width: parent ? parent.width : 390

    PhoneFieldLabel { title: "Windows"; topSpacing: 18 }
    PhoneRangeTiles {
        objectName: "BatchWindowTiles"
        width: parent.width
        tiles: step.batch ? step.batch.phoneWindowTiles : []
        selection: step.mode
        onSelected: (value) => step.batch.windows.setWindowMode(value)
    }

    // Same Range.
    Item {
        visible: step.mode === "Fixed window for all recordings"
        width: parent.width
        height: visible ? 10 + 40 : 0
        Row {
            x: 16
            y: 10
            width: parent.width - 32
            spacing: 8
            PhoneTimeBox {
                width: (parent.width - 8) / 2
                title: "Start"
                identifier: "BatchFixedStart"
                valueText: step.batch ? step.batch.phoneFixedStartText : ""
                onCommit: (text) => step.batch.commitPhoneTime("fixedStart", text)
            }
            PhoneTimeBox {
                width: (parent.width - 8) / 2
                title: "End"
                identifier: "BatchFixedEnd"
                valueText: step.batch ? step.batch.phoneFixedEndText : ""
                onCommit: (text) => step.batch.commitPhoneTime("fixedEnd", text)
            }
        }
    }

    // Whole Recordings.
    Column {
        visible: step.mode === "Full recording segments"
        width: parent.width
        Item {
            width: parent.width
            height: 10 + 40
            PhoneTimeBox {
                x: 16
                y: 10
                width: (parent.width - 32 - 8) / 2
                title: "Segment"
                identifier: "BatchSegmentLength"
                valueText: step.batch ? step.batch.phoneSegmentText : ""
                onCommit: (text) => step.batch.commitPhoneTime("segment", text)
            }
        }
        PhoneFieldLabel { title: "Overlap"; topSpacing: 18 }
        Item {
            width: parent.width
            height: overlap.implicitHeight
            PhoneSegmented {
                id: overlap
                x: 16
                width: parent.width - 32
                options: [{ value: 0, title: "0%" }, { value: 25, title: "25%" },
                          { value: 50, title: "50%" }, { value: 75, title: "75%" }]
                selection: step.batch ? step.batch.windows.overlapPercent : 0
                size: "small"
                fillsWidth: true
                identifier: "BatchOverlap"
                onSelected: (value) => step.batch.setPhoneOverlap(value)
            }
        }
    }

    // Per Recording.
    Item {
        visible: step.mode === "Per-recording windows"
        width: parent.width
        height: visible ? 10 + rangesCard.height : 0
        PhoneCard {
            id: rangesCard
            y: 10
            width: parent.width
            Repeater {
                model: step.batch ? step.batch.phoneRangeRows : null
                delegate: Column {
                    id: range
                    required property int index
                    required property var recording
                    required property string name
                    required property string startText
                    required property string endText
                    required property string startIdentifier
                    required property string endIdentifier
                    width: parent ? parent.width : 0
                    PhoneSeparator { visible: range.index > 0; width: parent.width; leading: 18 }
                    Column {
                        x: 18
                        width: parent.width - 36
                        topPadding: 10
                        bottomPadding: 10
                        spacing: 8
                        Text {
                            objectName: "BatchEachName-" + range.index
                            width: parent.width
                            text: range.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            horizontalAlignment: Text.AlignLeft
                            font: PhoneMetrics.font("batchJobPageRegular14")
                            color: PhonePalette.primaryText
                            textFormat: Text.PlainText
                        }
                        Row {
                            width: parent.width
                            spacing: 8
                            PhoneTimeBox {
                                width: (parent.width - 8) / 2
                                title: "Start"
                                identifier: range.startIdentifier
                                valueText: range.startText
                                onCommit: (text) => step.batch.commitPhoneTime("recordingStart", text, range.recording)
                            }
                            PhoneTimeBox {
                                width: (parent.width - 8) / 2
                                title: "End"
                                identifier: range.endIdentifier
                                valueText: range.endText
                                onCommit: (text) => step.batch.commitPhoneTime("recordingEnd", text, range.recording)
                            }
                        }
                    }
                }
            }
        }
    }

    // Saved Windows.
    Item {
        visible: step.mode === "Saved Windows"
        width: parent.width
        height: visible ? 10 + savedCard.height : 0
        PhoneCard {
            id: savedCard
            y: 10
            width: parent.width
            Repeater {
                model: step.batch ? step.batch.phoneSavedRows : null
                delegate: Column {
                    id: saved
                    required property int index
                    required property string name
                    required property string value
                    width: parent ? parent.width : 0
                    PhoneSeparator { visible: saved.index > 0; width: parent.width; leading: 18 }
                    PhoneRow {
                        objectName: "BatchSavedWindows-" + saved.index
                        title: saved.name
                        titleStyle: "plain"
                        value: saved.value
                    }
                }
            }
        }
    }

    PhoneWarningLine {
        objectName: "BatchWindowsElsewhere"
        visible: step.batch !== null && !step.batch.phoneWindowModeOffered
        width: parent.width
        height: visible ? implicitHeight : 0
        // The desktop's wording: the wide layout is a wider window of this application.
        text: "These windows were chosen in a wider window. Choose one of the four here, or finish the job there."
    }

    Item {
        width: parent.width
        height: 12 + skipCard.height
        PhoneCard {
            id: skipCard
            y: 12
            width: parent.width
            PhoneToggleRow {
                title: "Skip Excluded Windows"
                subtitle: "Leave out a window that overlaps one"
                plain: true
                isOn: step.batch ? step.batch.windows.skipExcludedWindows : true
                identifier: "BatchSkipExcluded"
                onToggled: (isOn) => step.batch.windows.setSkipExcludedWindows(isOn)
            }
        }
    }
}
