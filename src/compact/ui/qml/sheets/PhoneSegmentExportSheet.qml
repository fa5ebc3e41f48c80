pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.Compact

// The compact Export Segment page in a sheet over its view-model (`segment`): Source, Time range
// (strip and typed bounds), Channels (All, Viewer Rows, Choose with the chips), Include
// (annotations, events.tsv, Format), the notes, and the bar with the summary and Export Segment.
// A saved segment is offered in the share sheet; the status after it reads as a success line.
PhoneSheet {
    id: sheet
    property PhoneSegmentExportModel segment: null
    property var pendingFolders: []

    objectName: "PhoneSegmentExportSheet"
    fitsContent: false
    visible: true
    onClosed: sheet.dismissed()

    Connections {
        target: sheet.segment
        function onShareReady(urls, folders) {
            sheet.pendingFolders = folders
            presenter.share(urls[0], "", function(outcome) {
                sheet.segment.shareClosed(sheet.pendingFolders)
                sheet.pendingFolders = []
            })
        }
    }
    PhoneShareSheet { id: presenter }

    Item {
        objectName: "PhoneExportSegment"
        width: sheet.availableWidth
        height: sheet.availableHeight

        PhonePageHeader {
            id: header
            width: parent.width
            title: "Export Segment"
            subtitle: sheet.segment ? sheet.segment.displayName : ""
            leading: "close"
            handlesBack: true
            onBack: sheet.close()
            PhoneGuideHelpButton {
                article: { "mode": "guide", "title": "Export a Segment (EDF+ / BDF+)" }
                identifier: "PageUserGuide"
            }
        }
        Flickable {
            id: body
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: forceActiveFocus()
            Column {
                id: column
                width: body.width
                visible: sheet.segment !== null && sheet.segment.found

                PhoneFieldLabel { title: "Source"; topSpacing: 18 }
                PhoneCard {
                    width: parent.width
                    PhoneRowButton {
                        id: sourceRow
                        width: parent.width
                        identifier: "SegmentExportSource"
                        accessibleName: "Data, " + (sheet.segment ? sheet.segment.sourceName : "")
                        onClicked: sourceMenu.popup(sourceRow, sourceRow.width - 220, sourceRow.height)
                        PhoneRow {
                            width: parent.width
                            title: "Data"
                            titleStyle: "plain"
                            value: sheet.segment ? sheet.segment.sourceName : ""
                        }
                        PhoneMenu {
                            id: sourceMenu
                            PhoneMenuGroup {
                                Repeater {
                                    model: sheet.segment ? sheet.segment.sourceChoices : []
                                    delegate: PhoneMenuChoiceButton {
                                        required property var modelData
                                        text: modelData.id === "" ? "Original Recording Data" : modelData.title
                                        subtitle: modelData.id === "" ? "Raw, as imported" : "Saved preprocessing run"
                                        isChosen: modelData.isOn
                                        onTriggered: sheet.segment.setSourceRun(modelData.id)
                                    }
                                }
                            }
                        }
                    }
                }

                PhoneFieldLabel { title: "Time range"; note: sheet.segment ? sheet.segment.rangeNote : ""; topSpacing: 18 }
                Item {
                    width: parent.width
                    height: 10 + strip.height
                    PhonePreprocessWindowStrip {
                        id: strip
                        property var drag: ({})
                        property real dragWidth: 1
                        x: 16
                        y: 10
                        width: parent.width - 32
                        start: sheet.segment ? sheet.segment.startSeconds : 0
                        duration: sheet.segment ? Math.max(0, sheet.segment.endSeconds - sheet.segment.startSeconds) : 0
                        total: sheet.segment ? sheet.segment.totalSeconds : 0
                        isMovable: true
                        label: "Segment"
                        identifier: "SegmentExportStrip"
                        // The body keeps the length; a handle moves its own bound.
                        onDragBegan: (x, width) => {
                            dragWidth = width
                            drag = PhoneWindowStripRules.beginEdgeDrag(x, sheet.segment.startSeconds,
                                                                       sheet.segment.endSeconds, total, width)
                        }
                        onDragMoved: (translation) => {
                            const ends = PhoneWindowStripRules.edgeDragged(drag, translation, sheet.segment.startSeconds,
                                                                           sheet.segment.endSeconds, total, dragWidth)
                            if (drag.part === "whole") {
                                sheet.segment.dragStart(ends.start)
                            } else {
                                sheet.segment.startSeconds = ends.start
                                sheet.segment.endSeconds = ends.end
                            }
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: 10 + 40
                    Row {
                        x: 16
                        y: 10
                        width: parent.width - 32
                        spacing: 8
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "Start"
                            identifier: "SegmentExportStart"
                            valueText: sheet.segment ? sheet.segment.clockTenths(sheet.segment.startSeconds) : ""
                            onCommit: (text) => sheet.segment.typeStartText(text)
                        }
                        PhoneTimeBox {
                            width: (parent.width - 8) / 2
                            title: "End"
                            identifier: "SegmentExportEnd"
                            valueText: sheet.segment ? sheet.segment.clockTenths(sheet.segment.endSeconds) : ""
                            onCommit: (text) => sheet.segment.typeEndText(text)
                        }
                    }
                }

                PhoneFieldLabel { title: "Channels"; note: sheet.segment ? sheet.segment.channelCountText : ""; topSpacing: 18 }
                PhoneSegmented {
                    x: 16
                    width: parent.width - 32
                    fillsWidth: true
                    identifier: "SegmentExportChannelChoice"
                    options: [{ value: "All", title: "All" }, { value: "Viewer Rows", title: "Viewer Rows" },
                              { value: "Choose", title: "Choose" }]
                    selection: sheet.segment ? sheet.segment.channelChoice : "All"
                    onSelected: (value) => sheet.segment.channelChoice = value
                }
                Item {
                    visible: sheet.segment !== null && sheet.segment.channelChoice === "Choose"
                    width: parent.width
                    height: visible ? chips.height + 10 : 0
                    PhonePreprocessChannelChips {
                        id: chips
                        y: 10
                        width: parent.width
                        channels: {
                            const out = []
                            const given = sheet.segment ? sheet.segment.chips : []
                            for (let i = 0; i < given.length; ++i)
                                out.push({ index: given[i].channelIndex, label: given[i].label,
                                           isSelected: given[i].isOn, isBad: given[i].isBad })
                            return out
                        }
                        onToggle: (index) => sheet.segment.toggleChannel(index)
                    }
                }

                PhoneFieldLabel { title: "Include"; topSpacing: 18 }
                PhoneCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        PhoneToggleRow {
                            width: parent.width
                            plain: true
                            title: "Annotations in the range"
                            isOn: sheet.segment ? sheet.segment.includeAnnotations : false
                            identifier: "SegmentExportIncludeAnnotations"
                            onToggled: (on) => sheet.segment.includeAnnotations = on
                        }
                        PhoneSeparator { visible: sheet.segment !== null && sheet.segment.includeAnnotations; width: parent.width; leading: 18 }
                        PhoneToggleRow {
                            visible: sheet.segment !== null && sheet.segment.includeAnnotations
                            width: parent.width
                            plain: true
                            title: "Also save events.tsv"
                            subtitle: "For MNE and BIDS"
                            isOn: sheet.segment ? sheet.segment.includeEventsTSV : false
                            identifier: "SegmentExportEventsTSV"
                            onToggled: (on) => sheet.segment.includeEventsTSV = on
                        }
                        PhoneSeparator { width: parent.width; leading: 18 }
                        PhoneRowButton {
                            id: rateRow
                            width: parent.width
                            identifier: "SegmentExportRatePicker"
                            enabled: sheet.segment !== null && sheet.segment.rateChoices.length > 1
                            onClicked: rateMenu.popup(rateRow, rateRow.width - 220, rateRow.height)
                            PhoneRow {
                                width: parent.width
                                title: "Format"
                                titleStyle: "plain"
                                value: sheet.segment ? sheet.segment.formatText : ""
                            }
                            PhoneMenu {
                                id: rateMenu
                                PhoneMenuGroup {
                                    Repeater {
                                        model: sheet.segment ? sheet.segment.rateChoices : []
                                        delegate: PhoneMenuChoiceButton {
                                            required property var modelData
                                            text: modelData.title
                                            isChosen: modelData.isOn
                                            onTriggered: sheet.segment.setTargetRate(modelData.rate)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                Column {
                    width: parent.width
                    topPadding: 4
                    Item {
                        readonly property var note: sheet.segment ? sheet.segment.badChannelNote : undefined
                        visible: note !== undefined && note !== null && String(note).length > 0
                        width: parent.width
                        height: visible ? badLine.implicitHeight + 8 : 0
                        PhoneInfoLine {
                            id: badLine
                            x: 22; y: 8; width: parent.width - 44
                            icon: "info.circle"; tint: PhonePalette.mutedText
                            text: parent.visible ? String(parent.note) : ""
                        }
                    }
                    Item {
                        readonly property var refusal: sheet.segment ? sheet.segment.refusal : undefined
                        visible: refusal !== undefined && refusal !== null && String(refusal).length > 0
                                 && sheet.segment.channelCountText.indexOf("0 of") !== 0
                        width: parent.width
                        height: visible ? refusalLine.implicitHeight + 8 : 0
                        PhoneWarningLine { id: refusalLine; y: 8; width: parent.width; text: parent.visible ? String(parent.refusal) : "" }
                    }
                    Item {
                        readonly property var lines: sheet.segment ? sheet.segment.summaryLines : []
                        visible: lines.length > 0 && (sheet.segment.refusal === undefined || sheet.segment.refusal === null)
                        width: parent.width
                        height: visible ? summaryLine.implicitHeight + 8 : 0
                        PhoneInfoLine {
                            id: summaryLine
                            objectName: "SegmentExportSummary"
                            x: 22; y: 8; width: parent.width - 44
                            icon: "info.circle"; tint: PhonePalette.mutedText
                            text: parent.lines.join(" ")
                        }
                    }
                    Item {
                        readonly property var status: sheet.segment ? sheet.segment.status : undefined
                        visible: status !== undefined && status !== null && !sheet.segment.isExporting
                        width: parent.width
                        height: visible ? (sheet.segment.succeeded ? okLine.implicitHeight : failLine.implicitHeight) + 8 : 0
                        PhoneInfoLine {
                            id: okLine
                            objectName: "SegmentExportSucceeded"
                            visible: sheet.segment !== null && sheet.segment.succeeded
                            x: 22; y: 8; width: parent.width - 44
                            icon: "checkmark.circle"; tint: PhonePalette.mutedText
                            text: parent.visible ? String(parent.status) : ""
                        }
                        PhoneWarningLine {
                            id: failLine
                            visible: sheet.segment !== null && !sheet.segment.succeeded
                            y: 8; width: parent.width
                            text: parent.visible ? String(parent.status) : ""
                        }
                    }
                }
            }
        }
        PhoneBottomBar {
            id: bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            inSheet: true
            note: sheet.segment ? sheet.segment.barNote : ""
            PhoneButton {
                Layout.fillWidth: true
                text: sheet.segment && sheet.segment.isExporting ? "Writing Segment\u2026" : "Export Segment"
                kind: "primary"
                inSheet: true
                identifier: "SegmentExportButton"
                enabled: sheet.segment !== null && sheet.segment.canExport && !sheet.segment.isExporting
                onClicked: sheet.segment.startExport()
            }
        }
    }
}
