import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.ExportPanels

// The Export Segment panel: a time range of chosen channels of one recording, raw or from a saved
// preprocessing run, as a de-identified EDF+ or BDF+ file. The left column holds the source, the
// range, the sample rate and the annotation options; the right one the channel chips and the
// summary of what will be written. Below them the last run's status and its saved files (Save
// As…, Show in Folder); the footer holds the export. Given a viewer screen (`viewer`) or the
// window (`workspace`) with a recording's id; `startsFromRecordingFiles` opens it as the
// Recording Files entry does. `hasClose`: the host closes the panel on `close()`, which also
// cancels a running export.
ExportFlowPanel {
    id: root
    property alias workspace: segment.workspace
    property alias viewer: segment.viewer
    property alias recordingId: segment.recordingId
    property alias startsFromRecordingFiles: segment.startsFromRecordingFiles
    property alias sourceRunId: segment.initialSourceRunId
    readonly property alias model: segment

    title: "Export Segment"
    subtitle: segment.subtitle
    systemImage: "scissors"
    identifier: "SegmentExportPanel"
    showsFooter: true
    onClose: segment.close()
    Component.onDestruction: segment.close()

    SegmentExportPanelModel {
        id: segment
        // A new run's files: their Share rows come into view below the summary.
        onSavedExportsChanged: {
            const first = savedExports.length > 0 ? savedExports[0].id : ""
            if (first !== "" && first !== root.revealedRun) {
                root.revealedRun = first
                revealWindow.restart()
                Qt.callLater(root.revealShare)
            }
        }
    }
    property string revealedRun: ""
    // The rows are placed on the next layout pass: until the window closes, each move of the
    // section or of the content's end scrolls it into view again.
    Timer { id: revealWindow; interval: 300 }
    Connections {
        target: shareSection
        enabled: revealWindow.running
        function onYChanged() { root.revealShare() }
        function onHeightChanged() { root.revealShare() }
    }
    Connections {
        target: scroll
        enabled: revealWindow.running
        function onContentHeightChanged() { root.revealShare() }
    }
    function revealShare() {
        if (!shareSection.visible) return
        const flick = scroll.contentItem as Flickable
        const bottom = body.y + shareSection.y + shareSection.height + 16
        const most = Math.max(0, scroll.contentHeight - flick.height)
        if (bottom > flick.contentY + flick.height) flick.contentY = Math.min(most, bottom - flick.height)
    }

    component PickButton: AbstractButton {
        id: pick
        property string value
        property var choices: []
        property string identifier
        property string menuTitle
        signal chosen(var choice)
        objectName: identifier
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: menuTitle
        implicitWidth: Math.min(face.implicitWidth, 300)
        implicitHeight: face.implicitHeight
        contentItem: KitPickLabel { id: face; value: pick.value; maximumWidth: 300 }
        background: Item {}
        onClicked: menu.popup(pick, 0, pick.height + 2)
        Menu {
            id: menu
            title: pick.menuTitle
            Repeater {
                model: pick.choices
                MenuItem {
                    required property var modelData
                    required property int index
                    objectName: pick.identifier + "-" + index
                    text: modelData.title
                    checkable: true
                    checked: modelData.isOn
                    onTriggered: pick.chosen(modelData)
                }
            }
        }
    }

    ScrollView {
        id: scroll
        objectName: "SegmentExportScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: body.implicitHeight + 32
        clip: true
        KitEnvironment.workspaceControlHeight: 24
        KitEnvironment.workspaceControlsAreCompact: true

        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: scroll.availableWidth - 32
            spacing: 14

            KitPanelNote {
                Layout.fillWidth: true
                systemImage: "scissors"
                text: segment.introductionNote
            }

            // Two equal columns, aligned at the top, 16 pt apart.
            Item {
                id: columns
                readonly property real columnWidth: (body.width - 16) / 2
                Layout.fillWidth: true
                implicitHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)

                // ---- left: source, range, rate, annotations ----
                ColumnLayout {
                    id: leftColumn
                    width: columns.columnWidth
                    spacing: 14

                    KitPanelSection {
                        visible: segment.showsDataSection
                        title: "Data"
                        footnote: segment.dataFootnote
                        KitPanelRow {
                            label: "Source"
                            isLast: segment.runTag === undefined || segment.runTag === null
                            PickButton {
                                identifier: "SegmentExportSourcePicker"
                                menuTitle: "Source"
                                value: segment.sourceLabel
                                choices: segment.sourceChoices
                                onChosen: (choice) => segment.setSourceRun(choice.id)
                            }
                        }
                        RowLayout {
                            objectName: "SegmentExportCleaned"
                            visible: segment.runTag !== undefined && segment.runTag !== null
                            width: parent ? parent.width : implicitWidth
                            spacing: 10
                            Item { Layout.preferredWidth: 1 }
                            Text {
                                text: parent.visible ? segment.runTag : ""
                                textFormat: Text.PlainText
                                font.pointSize: KitMetrics.pointSize(12)
                                font.weight: Font.DemiBold
                                color: KitPalette.workspaceText
                                Layout.topMargin: 9
                                Layout.bottomMargin: 9
                                Layout.alignment: Qt.AlignTop
                            }
                            Text {
                                text: segment.runChangeSummary
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                horizontalAlignment: Text.AlignRight
                                font.pointSize: KitMetrics.pointSize(12)
                                color: KitPalette.platformSecondary
                                Layout.fillWidth: true
                                Layout.leftMargin: 8
                                Layout.topMargin: 9
                                Layout.bottomMargin: 9
                            }
                            Item { Layout.preferredWidth: 1 }
                        }
                    }
                    KitWarningLine {
                        objectName: "SegmentExportRunCaution"
                        visible: segment.runCaution !== undefined && segment.runCaution !== null
                        Layout.fillWidth: true
                        text: visible ? segment.runCaution : ""
                    }

                    KitPanelSection {
                        title: "Time Range"
                        footnote: segment.timeRangeFootnote
                        KitPanelRow {
                            label: "Start"
                            KitPanelNumberField {
                                id: startField
                                title: "Start"
                                identifier: "SegmentExportStart"
                                unit: "s"
                                maximumFractionDigits: 3
                                value: segment.startSeconds
                                onEdited: (v) => segment.startSeconds = v
                            }
                        }
                        KitPanelRow {
                            label: "End"
                            KitPanelNumberField {
                                id: endField
                                title: "End"
                                identifier: "SegmentExportEnd"
                                unit: "s"
                                maximumFractionDigits: 3
                                value: segment.endSeconds
                                onEdited: (v) => segment.endSeconds = v
                            }
                        }
                        KitPanelRow {
                            label: "Length"
                            isLast: !shortcuts.visible
                            KitPanelValue { objectName: "SegmentExportLength"; text: segment.lengthText }
                        }
                        Column {
                            id: shortcuts
                            readonly property bool hasViewerWindow: segment.useViewerWindowTitle !== undefined
                                                                    && segment.useViewerWindowTitle !== null
                            readonly property bool hasWhole: segment.wholeRecordingTitle !== undefined
                                                             && segment.wholeRecordingTitle !== null
                            visible: hasViewerWindow || hasWhole
                            width: parent ? parent.width : implicitWidth
                            topPadding: 9
                            bottomPadding: 9
                            leftPadding: 12
                            spacing: 6
                            KitButton {
                                objectName: "SegmentExportUseViewerWindow"
                                visible: shortcuts.hasViewerWindow
                                text: visible ? segment.useViewerWindowTitle : ""
                                onClicked: segment.useViewerWindow()
                            }
                            KitButton {
                                objectName: "SegmentExportWholeRecording"
                                visible: shortcuts.hasWhole
                                text: visible ? segment.wholeRecordingTitle : ""
                                onClicked: segment.useWholeRecording()
                            }
                        }
                    }

                    KitPanelSection {
                        title: "Sample Rate"
                        footnote: segment.rateNote
                        KitPanelRow {
                            label: "Sample Rate"
                            isLast: true
                            PickButton {
                                identifier: "SegmentExportRatePicker"
                                menuTitle: "Sample Rate"
                                value: segment.rateValueText
                                choices: segment.rateChoices
                                onChosen: (choice) => segment.setTargetRate(choice.rate)
                            }
                        }
                    }

                    KitPanelSection {
                        title: "Annotations"
                        footnote: segment.annotationsFootnote
                        KitPanelRow {
                            label: "Include annotations"
                            KitPanelSwitch {
                                title: "Include annotations"
                                identifier: "SegmentExportIncludeAnnotations"
                                checked: segment.includeAnnotations
                                onToggled: segment.includeAnnotations = checked
                            }
                        }
                        KitPanelRow {
                            label: "Also save events.tsv"
                            isLast: true
                            KitPanelSwitch {
                                title: "Also save events.tsv"
                                identifier: "SegmentExportEventsTSV"
                                enabled: segment.includeAnnotations
                                checked: segment.includeEventsTSV
                                onToggled: segment.includeEventsTSV = checked
                            }
                        }
                    }
                }

                // ---- right: channels and summary ----
                ColumnLayout {
                    id: rightColumn
                    x: columns.columnWidth + 16
                    width: columns.columnWidth
                    spacing: 14

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 7
                        // The heading and its shortcuts in one row; the shortcuts go under the
                        // heading when the column is too narrow for both.
                        GridLayout {
                            Layout.fillWidth: true
                            columns: rightColumn.width >= headingText.implicitWidth + shortcutRow.implicitWidth + 6 ? 2 : 1
                            columnSpacing: 6
                            rowSpacing: 6
                            KitPanelHeading {
                                id: headingText
                                Layout.fillWidth: true
                                text: "Channels"
                                trailing: segment.channelCountText
                                info: segment.channelInformationText
                            }
                            RowLayout {
                                id: shortcutRow
                                spacing: 6
                                KitButton {
                                    objectName: "SegmentExportSelectAll"
                                    text: "All"
                                    onClicked: segment.selectAllChannels()
                                }
                                KitButton {
                                    objectName: "SegmentExportViewerRows"
                                    visible: segment.showsViewerRows
                                    text: "Viewer Rows"
                                    onClicked: segment.selectViewerRows()
                                }
                                KitButton {
                                    objectName: "SegmentExportClear"
                                    text: "None"
                                    onClicked: segment.clearChannels()
                                }
                            }
                        }
                        Rectangle {
                            id: chipWell
                            readonly property bool scrolls: segment.channelListScrolls
                            Layout.fillWidth: true
                            Layout.preferredHeight: scrolls ? 252 : chipGrid.implicitHeight
                            radius: scrolls ? 9 : 0
                            color: scrolls ? KitPalette.withOpacity(KitPalette.insetGround, 0.35) : "transparent"
                            border.width: scrolls ? 1 : 0
                            border.color: KitPalette.line
                            clip: scrolls
                            KitChannelGrid {
                                id: chipGrid
                                objectName: "SegmentExportChannels"
                                x: chipWell.scrolls ? 8 : 0
                                y: chipWell.scrolls ? 8 : 0
                                width: parent.width - 2 * x
                                height: chipWell.scrolls ? parent.height - 16 : implicitHeight
                                mostInARow: 5
                                rowHeight: 34
                                minimumCellWidth: {
                                    const labels = [], details = []
                                    for (const chip of segment.chips) {
                                        labels.push(chip.label)
                                        if (chip.detail !== undefined && chip.detail !== null) details.push(chip.detail)
                                    }
                                    return KitMetrics.channelGridColumnWidth(labels, details)
                                }
                                model: segment.chips
                                delegate: Item {
                                    id: cell
                                    required property var modelData
                                    width: chipGrid.cellContentWidth
                                    height: chipGrid.rowHeight
                                    KitChannelChip {
                                        anchors.fill: parent
                                        label: cell.modelData.label
                                        detail: cell.modelData.detail
                                        isOn: cell.modelData.isOn
                                        tone: cell.modelData.isBad ? "bad" : "normal"
                                        identifier: cell.modelData.identifier
                                        onToggle: segment.toggleChannel(cell.modelData.channelIndex)
                                    }
                                }
                            }
                        }
                        KitWarningLine {
                            objectName: "SegmentExportNoChannels"
                            visible: segment.showsNoChannelWarning
                            Layout.fillWidth: true
                            text: "Select at least one channel."
                        }
                        Text {
                            objectName: "SegmentExportBadChannelNote"
                            visible: segment.badChannelNote !== undefined && segment.badChannelNote !== null
                            Layout.fillWidth: true
                            text: visible ? segment.badChannelNote : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: KitMetrics.pointSize(11.5)
                            color: KitPalette.workspaceOrangeText
                        }
                    }

                    KitPanelSection {
                        title: "Summary"
                        Column {
                            id: summary
                            objectName: "SegmentExportSummary"
                            width: parent ? parent.width : implicitWidth
                            leftPadding: 12
                            rightPadding: 12
                            topPadding: 10
                            bottomPadding: 10
                            spacing: 5
                            readonly property real lineWidth: width - 24
                            readonly property bool warns: segment.summaryCard === "headerError"
                                                          || segment.summaryCard === "runUnavailable"
                                                          || segment.summaryCard === "planError"
                            KitWarningLine {
                                objectName: segment.summaryCard === "planError" ? "SegmentExportPlanError"
                                                                                : "SegmentExportSummaryWarning"
                                visible: summary.warns
                                width: summary.lineWidth
                                text: visible ? segment.summaryCardText : ""
                            }
                            Text {
                                visible: segment.summaryCard === "readingHeader"
                                width: summary.lineWidth
                                text: visible ? segment.summaryCardText : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pointSize: KitMetrics.pointSize(11.5)
                                color: KitPalette.platformSecondary
                            }
                            Repeater {
                                model: segment.summaryCard === "lines" ? segment.summaryLines : []
                                Text {
                                    required property string modelData
                                    required property int index
                                    objectName: "SegmentExportSummaryLine-" + index
                                    width: summary.lineWidth
                                    text: modelData
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pointSize: KitMetrics.pointSize(11.5)
                                    color: KitPalette.workspaceText
                                }
                            }
                        }
                    }
                }
            }

            KitPanelNote {
                objectName: "SegmentExportStatus"
                visible: segment.status !== undefined && segment.status !== null
                Layout.fillWidth: true
                systemImage: "checkmark.circle"
                title: "Status"
                text: visible ? KitMetrics.platformWording(segment.status) : ""
                keeps: "status"
            }

            KitPanelSection {
                id: shareSection
                visible: segment.savedExports.length > 0
                title: "Share"
                Column {
                    width: parent ? parent.width : implicitWidth
                    Repeater {
                        model: segment.savedExports
                        Item {
                            required property var modelData
                            required property int index
                            objectName: "SegmentExportSaved-" + index
                            width: parent.width
                            implicitHeight: result.implicitHeight + 16
                            KitExportResult {
                                id: result
                                x: 12
                                y: 8
                                width: Math.min(parent.width - 24, 420)
                                artifact: ({ title: modelData.title, url: modelData.url })
                                handlesShowInFolder: true
                                tellsPlace: true
                                copier: saveAsDialog
                                onSaveAsRequested: (url) => saveAsDialog.offer(url)
                                onShowInFolderRequested: segment.showInFolder(modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }

    footerNote: [
        Text {
            objectName: "SegmentExportFooterNote"
            text: segment.footerNote
            textFormat: Text.PlainText
            width: Math.min(implicitWidth, Math.max(240, root.width - 420))
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: KitMetrics.pointSize(11.5)
            color: KitPalette.platformSecondary
        }
    ]
    footerActions: [
        KitButton {
            id: exportButton
            objectName: "SegmentExportButton"
            isProminent: true
            enabled: segment.canExport
            Accessible.name: segment.exportButtonTitle
            contentItem: KitWideButtonLabel {
                title: segment.exportButtonTitle
                systemImage: "scissors"
                color: exportButton.foregroundColor
            }
            onClicked: segment.startExport()
            Shortcut {
                sequences: ["Return", "Enter"]
                // Return in the Start or End field commits that field only (its value is the
                // panel's as it is typed).
                enabled: root.visible && segment.canExport && !startField.isFocused && !endField.isFocused
                         && !saveAsDialog.isShown
                onActivated: segment.startExport()
            }
        },
        KitButton {
            objectName: "SegmentExportCancel"
            visible: segment.isExporting
            text: "Cancel Export"
            onClicked: segment.cancelExport()
        }
    ]

    ExportSaveAsDialog { id: saveAsDialog; objectName: "SegmentExportSaveAs" }
}
