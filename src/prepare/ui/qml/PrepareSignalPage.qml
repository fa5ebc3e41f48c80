import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The wide Prepare Signal page of one recording: the frame (back, title with the page's notes,
// subtitle, close), two columns (the steps on the left: preview window, channels, bad channels,
// detrend and filters, re-reference; the before/after figures and the head maps on the right),
// the status line and the action bar at its foot. Everything it shows comes from `model`
// (PrepareSignalPageModel); the columns' measured size goes back to it, and the first window
// loads when the page comes on screen. The host says how the page is shown: presented (a sheet)
// or hosted (a tab that can close, a column with a way back).
PreprocessPanelFrame {
    id: root
    objectName: "PreprocessSignalPanel"
    // A sheet's close and back dismiss it; a tab's close closes the tab.
    signal closeRequested()
    signal columnBackRequested()

    title: model ? model.title : ""
    subtitle: model ? model.subtitle : undefined
    systemImage: model ? model.systemImage : ""
    onDismiss: root.closeRequested()
    onTabClose: root.closeRequested()
    onColumnBack: root.columnBackRequested()

    Component.onCompleted: if (model) model.appeared()
    Component.onDestruction: if (model) model.disappeared()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        KitPanelColumns {
            id: columns
            objectName: "PrepareSignalColumns"
            Layout.fillWidth: true
            Layout.fillHeight: true
            leftWidth: 322
            leftWidthIncludesMargins: false
            minimumSideBySideWidth: 660
            onWidthChanged: if (root.model) root.model.setPageSize(width, height)
            onHeightChanged: if (root.model) root.model.setPageSize(width, height)
            Component.onCompleted: if (root.model) root.model.setPageSize(width, height)
            leftColumn: stepsColumn
            rightColumn: figuresColumn
        }
        // The status line at the page's foot: the last status message (a load's confirmation is
        // not repeated there) and, after a report export, Save As and Show in Folder for the
        // report, beside the text or, below 560 points, under it.
        Rectangle {
            id: statusLine
            objectName: "PreprocessSignalStatusLine"
            readonly property bool hasText: root.model !== undefined && root.model !== null && root.model.statusText.length > 0
            readonly property bool hasArtifact: root.model !== undefined && root.model !== null
                                                && root.model.statusArtifact !== undefined && root.model.statusArtifact !== null
            readonly property bool stacked: root.model ? root.model.statusLineStacked : false
            Layout.fillWidth: true
            Layout.preferredHeight: statusGrid.implicitHeight + 14 + 1
            visible: hasText || hasArtifact
            color: KitPalette.withOpacity(KitPalette.workspaceGroupedBackground, 0.3)
            Rectangle { width: parent.width; height: 1; color: KitPalette.line }
            GridLayout {
                id: statusGrid
                x: 16
                y: 8
                width: parent.width - 32
                columns: statusLine.stacked ? 1 : 2
                columnSpacing: 8
                rowSpacing: 6
                Text {
                    id: statusText
                    objectName: "PreprocessSignalStatus"
                    visible: statusLine.hasText
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                    text: root.model ? root.model.statusText : ""
                    color: KitPalette.workspaceSecondaryText
                    font.pointSize: KitMetrics.pointSize(11.5)
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                }
                KitExportResult {
                    objectName: "SharePreprocessingReportButton"
                    visible: statusLine.hasArtifact
                    Layout.fillWidth: !statusLine.hasText || statusLine.stacked
                    Layout.preferredWidth: statusLine.stacked || !statusLine.hasText ? -1 : 300
                    Layout.alignment: statusLine.hasText ? Qt.AlignVCenter : (Qt.AlignRight | Qt.AlignVCenter)
                    artifact: statusLine.hasArtifact ? root.model.statusArtifact : undefined
                    onSaveAsRequested: (url) => reportSaveAs.offer(url)
                }
            }
        }
        // The action bar, in one row or two as the page's width allows.
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: KitPalette.line }
        Item {
            objectName: "PrepareSignalActionBar"
            Layout.fillWidth: true
            Layout.preferredHeight: actionBar.implicitHeight + 16
            PrepareActionBar {
                id: actionBar
                anchors.centerIn: parent
                model: root.model ? root.model.actions : null
                arrangement: root.model ? root.model.actionBarArrangement : "titled"
            }
        }
    }

    Component {
        id: stepsColumn
        ColumnLayout {
            spacing: 14
            // ---- the preview window ----
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Preview window" }
                GridLayout {
                    Layout.fillWidth: true
                    columns: root.model && root.model.windowFieldsStacked ? 1 : 2
                    columnSpacing: 10
                    rowSpacing: 7
                    KitPanelNumberField {
                        Layout.fillWidth: true
                        title: "Start"
                        unit: "s"
                        identifier: "PrepareSignalStart"
                        maximumFractionDigits: 1
                        value: root.model ? root.model.window.windowStart : 0
                        onEdited: (value) => root.model.window.windowStart = value
                    }
                    KitPanelNumberField {
                        Layout.fillWidth: true
                        title: "Duration"
                        unit: "s"
                        identifier: "PrepareSignalDuration"
                        maximumFractionDigits: 1
                        value: root.model ? root.model.window.windowDuration : 1
                        onEdited: (value) => root.model.window.windowDuration = value
                    }
                }
                Text {
                    objectName: "PrepareSignalWindowSummary"
                    Layout.fillWidth: true
                    text: root.model ? root.model.window.windowSummary : ""
                    color: KitPalette.workspaceSecondaryText
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
                KitButton {
                    objectName: "PrepareSignalLoadPreviewButton"
                    Layout.fillWidth: true
                    isProminent: true
                    text: root.model ? root.model.window.loadButtonTitle : ""
                    enabled: root.model && !root.model.window.isLoading
                    onClicked: root.model.window.loadWindow()
                }
                PrepareProgressCard {
                    objectName: "PreviewLoadProgressPanel"
                    Layout.fillWidth: true
                    visible: root.model && root.model.window.isLoading
                    progress: root.model ? root.model.window.loadProgress : ({})
                    onCancel: root.model.window.cancelPreview()
                }
                Text {
                    objectName: "PreviewLoadNote"
                    visible: root.model && root.model.window.isLoading
                    Layout.fillWidth: true
                    text: "Canceling a preview load discards only the preview."
                    color: KitPalette.workspaceTertiaryText
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
            }
            // ---- channels ----
            ColumnLayout {
                objectName: "PrepareSignalChannelList"
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading {
                    Layout.fillWidth: true
                    text: "Channels"
                    info: root.model ? root.model.channels.channelInfo : undefined
                    trailing: root.model ? root.model.channels.channelCountText : undefined
                }
                RowLayout {
                    spacing: 6
                    KitSmallButton {
                        objectName: "PrepareSignalSelectAllChannels"
                        text: "All"
                        onClicked: root.model.channels.selectAllChannels()
                    }
                    KitSmallButton {
                        objectName: "PrepareSignalClearAllChannels"
                        text: "None"
                        onClicked: root.model.channels.clearChannelSelection()
                    }
                }
                Text {
                    visible: root.model && root.model.channels.noChannelsNote !== undefined && root.model.channels.noChannelsNote !== null
                    Layout.fillWidth: true
                    text: visible ? root.model.channels.noChannelsNote : ""
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.Wrap
                }
                KitChannelGrid {
                    id: chipGrid
                    Layout.fillWidth: true
                    Layout.preferredHeight: root.model && root.model.channels.channelsScroll ? 196 : implicitHeight
                    clip: true
                    mostInARow: 5
                    rowHeight: 34
                    minimumCellWidth: root.model ? root.model.channels.channelGridColumnWidth : 80
                    model: root.model ? root.model.channels.chips : null
                    delegate: Item {
                        id: chipCell
                        required property var channelIndex
                        required property string label
                        required property var detail
                        required property bool isOn
                        required property bool isMarkedBad
                        required property string identifier
                        required property var spokenValue
                        required property var menuTitle
                        // The last chip of a row would end right on the column's edge, where
                        // the grid's clip cuts the soft edge of its border; a whole-point width
                        // keeps it inside.
                        width: Math.floor(chipGrid.cellContentWidth)
                        height: chipGrid.rowHeight
                        KitChannelChip {
                            anchors.fill: parent
                            label: chipCell.label
                            detail: chipCell.detail
                            isOn: chipCell.isOn
                            tone: chipCell.isMarkedBad ? "bad" : "normal"
                            identifier: chipCell.identifier
                            spokenValue: chipCell.spokenValue
                            onToggle: root.model.channels.toggleChannel(chipCell.channelIndex, chipCell.isOn)
                            TapHandler {
                                acceptedButtons: Qt.RightButton
                                enabled: chipCell.menuTitle !== undefined && chipCell.menuTitle !== null
                                onTapped: chipMenu.popup()
                            }
                            Menu {
                                id: chipMenu
                                MenuItem {
                                    text: chipCell.menuTitle !== undefined && chipCell.menuTitle !== null
                                          ? chipCell.menuTitle : ""
                                    onTriggered: root.model.channels.chooseChannelMenuItem(chipCell.channelIndex)
                                }
                            }
                        }
                    }
                }
            }
            // ---- bad channels ----
            PrepareBadChannelSection {
                Layout.fillWidth: true
                model: root.model ? root.model.badChannels : null
            }
            // ---- detrend and filters ----
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 7
                RowLayout {
                    Layout.fillWidth: true
                    KitPanelHeading {
                        Layout.fillWidth: true
                        text: "Detrend and filters"
                        notes: root.model ? root.model.filters.filtersHeadingNotes : []
                    }
                    KitSmallButton {
                        objectName: "DetrendHighPassPreviewButton"
                        text: "Preview"
                        Accessible.name: "Preview detrend / filters"
                        enabled: root.model && root.model.filters.filtersPreviewEnabled
                        onClicked: root.model.filters.previewFilters()
                    }
                }
                KitPanelCard {
                    Layout.fillWidth: true
                    padding: 10
                    GridLayout {
                        width: parent.width
                        columns: 2
                        rowSpacing: 6
                        Text { text: "Detrend"; color: KitPalette.workspaceText; font.pixelSize: 12 }
                        ComboBox {
                            objectName: "PrepareSignalDetrendPicker"
                            Layout.fillWidth: true
                            model: root.model ? root.model.filters.detrendChoices : []
                            currentIndex: root.model ? root.model.filters.detrendIndex : 0
                            onActivated: (index) => root.model.filters.detrendIndex = index
                        }
                        Text { text: "High-pass preview"; color: KitPalette.workspaceText; font.pixelSize: 12 }
                        KitPanelSwitch {
                            identifier: "PrepareSignalHighPassToggle"
                            title: "High-pass preview"
                            checked: root.model ? root.model.filters.highPassOn : false
                            onToggled: root.model.filters.highPassOn = checked
                        }
                        Text {
                            visible: root.model && root.model.filters.highPassOn
                            text: "Cutoff"; color: KitPalette.workspaceText; font.pixelSize: 12
                        }
                        KitPanelNumberField {
                            visible: root.model && root.model.filters.highPassOn
                            Layout.fillWidth: true
                            title: "Cutoff"
                            unit: "Hz"
                            identifier: "PrepareSignalCutoff"
                            minimumFractionDigits: 3
                            maximumFractionDigits: 3
                            value: root.model ? root.model.filters.highPassCutoff : 0.5
                            onEdited: (value) => root.model.filters.highPassCutoff = value
                        }
                        Text { text: "Line-noise notch"; color: KitPalette.workspaceText; font.pixelSize: 12 }
                        ComboBox {
                            objectName: "PrepareSignalNotchPicker"
                            Layout.fillWidth: true
                            model: root.model ? root.model.filters.notchChoices : []
                            currentIndex: root.model ? root.model.filters.notchIndex : 0
                            onActivated: (index) => root.model.filters.notchIndex = index
                        }
                    }
                }
                KitWarningLine {
                    objectName: "PrepareInfraslowPreprocessingWarning"
                    Layout.fillWidth: true
                    visible: root.model && root.model.filters.showsInfraslowWarning
                    text: "Infraslow power is valid only with true DC-coupled recordings. High-pass filtering, detrending, or baseline-style operations may change infraslow power. Use Raw or an Infraslow-safe preparation run when inspecting infraslow activity."
                }
            }
            // ---- re-reference ----
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 7
                RowLayout {
                    Layout.fillWidth: true
                    KitPanelHeading { Layout.fillWidth: true; text: "Re-reference" }
                    KitSmallButton {
                        objectName: "ReferencePreviewButton"
                        text: "Preview"
                        Accessible.name: "Preview re-reference"
                        enabled: root.model && root.model.reference.referencePreviewEnabled
                        onClicked: root.model.reference.previewReference()
                    }
                }
                ComboBox {
                    objectName: "PrepareSignalReferencePicker"
                    Layout.fillWidth: true
                    model: root.model ? root.model.reference.referenceChoices : []
                    currentIndex: root.model ? root.model.reference.referenceIndex : 0
                    onActivated: (index) => root.model.reference.referenceIndex = index
                }
                Text {
                    visible: root.model && root.model.reference.showsReferenceChannels
                    text: "Reference channels"
                    color: KitPalette.workspaceSecondaryText
                    font.pixelSize: 11
                }
                Text {
                    visible: root.model && root.model.reference.showsReferenceChannels
                             && root.model.reference.referenceEmptyText !== undefined && root.model.reference.referenceEmptyText !== null
                    Layout.fillWidth: true
                    text: visible ? root.model.reference.referenceEmptyText : ""
                    color: KitPalette.workspaceTertiaryText
                    wrapMode: Text.Wrap
                }
                Flow {
                    visible: root.model && root.model.reference.showsReferenceChannels
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: root.model ? root.model.reference.referenceChips : null
                        delegate: Item {
                            id: referenceCell
                            required property var channelIndex
                            required property string label
                            required property bool isOn
                            required property string identifier
                            width: 90
                            height: 30
                            KitChannelChip {
                                anchors.fill: parent
                                objectName: referenceCell.identifier
                                label: referenceCell.label
                                isOn: referenceCell.isOn
                                identifier: referenceCell.identifier
                                onToggle: root.model.reference.toggleReferenceChannel(referenceCell.channelIndex, referenceCell.isOn)
                            }
                        }
                    }
                }
            }
            // ---- ICA ----
            PrepareICASection {
                Layout.fillWidth: true
                model: root.model ? root.model.ica : null
            }
            // ---- the page's standing notes, handed up to the frame's info mark ----
            Item {
                Layout.fillWidth: true
                Layout.preferredHeight: 0
                KitInfoText {
                    identifier: "PrepareSignalLocalNote"
                    text: "The original recording never changes: a saved preprocessing run is a separate local result with its settings and history."
                }
                KitInfoText {
                    identifier: "ManualPreparationBoundaryNote"
                    text: "The app never decides by itself: it suggests bad channels with what it measured and you decide each one; it does not judge whether the signal improved."
                }
                KitInfoText {
                    identifier: "PrepareSignalSaveFirstNote"
                    text: "Use in Analysis and Add to Research Handoff save a run first, so its history goes with the data."
                }
            }
        }
    }

    Component {
        id: figuresColumn
        ColumnLayout {
            spacing: 8
            // ---- the ICA component review, while a fit exists ----
            PrepareICAReview {
                Layout.fillWidth: true
                visible: root.model && Object.keys(root.model.ica.icaReview).length > 0
                model: root.model ? root.model.ica : null
            }
            // ---- the legend ----
            // The raw trace in the palette's faint text, the preview in its blue, as the figures draw them.
            RowLayout {
                objectName: "PreviewLegend"
                spacing: 12
                KitPanelHeading { text: "Preview" }
                PreprocessLegendMark { objectName: "PreviewLegendRaw"; color: KitPalette.faintText; title: "raw" }
                PreprocessLegendMark { objectName: "PreviewLegendPreview"; color: KitPalette.workspaceVividBlue; title: "preview" }
            }
            KitFigureCard {
                Layout.fillWidth: true
                Layout.maximumWidth: 2400
                title: "Traces, before and after"
                caption: "Time in seconds from recording start | Amplitude in µV"
                ChartItem {
                    objectName: "PreprocessingBeforeAfterTraceChart"
                    width: parent.width
                    asynchronous: true
                    figure: root.model ? root.model.figures.traceFigure : null
                    dark: KitPalette.isDark
                }
                Text {
                    objectName: "PreprocessingTraceFigureNote"
                    visible: text.length > 0
                    width: parent.width
                    text: root.model ? root.model.figures.traceNote : ""
                    color: KitPalette.workspaceSecondaryText
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
            }
            // ---- the review row: the head map beside or over the suggestions ----
            GridLayout {
                id: reviewRow
                objectName: "BadChannelReviewRow"
                readonly property var row: root.model ? root.model.review.reviewRow : ({})
                visible: root.model && root.model.review.figuresBlocks.indexOf("badChannelReview") >= 0
                Layout.fillWidth: true
                Layout.maximumWidth: 2400
                columns: row.beside ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                KitFigureCard {
                    title: "Bad-channel map"
                    fillsHeight: reviewRow.row.beside === true
                    Layout.fillWidth: !reviewRow.row.beside
                    Layout.preferredWidth: reviewRow.row.beside ? reviewRow.row.mapCardWidth : -1
                    Layout.alignment: Qt.AlignTop
                    Item {
                        visible: reviewRow.row.emptyText !== undefined && reviewRow.row.emptyText !== null
                        width: parent.width
                        height: visible ? Math.max(reviewRow.row.mapSize, 20) : 0
                        KitVisibleText {
                            width: parent.width
                            keeps: "emptyState"
                            inset: 2
                            text: parent.visible ? reviewRow.row.emptyText : ""
                        }
                    }
                    ChartItem {
                        objectName: "BadChannelReviewMap"
                        visible: root.model && !root.model.review.reviewMapFigure.isEmpty
                        width: parent.width
                        figure: root.model ? root.model.review.reviewMapFigure : null
                        dark: KitPalette.isDark
                        HoverHandler {
                            onPointChanged: if (hovered) root.model.review.pointMap("review", point.position.x, point.position.y, parent.width)
                            onHoveredChanged: if (!hovered) root.model.review.leaveMap("review")
                        }
                        KitInfoText {
                            identifier: "BadChannelReviewMapNote"
                            text: "Red: marked bad. Orange dashed ring: suggested and not yet decided. Point at an electrode to see its name."
                        }
                    }
                }
                PrepareSuggestionsCard {
                    model: root.model ? root.model.review : null
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                }
            }
            KitFigureCard {
                Layout.fillWidth: true
                Layout.maximumWidth: 2400
                title: "PSD, before and after"
                caption: "Frequency Hz | PSD µV²/Hz"
                accessory: Row {
                    spacing: 6
                    ComboBox {
                        objectName: "PreprocessingPSDChannelMenu"
                        visible: root.model && root.model.figures.spectrumChannels.length > 0
                        model: root.model ? root.model.figures.spectrumChannels : []
                        textRole: "title"
                        displayText: root.model ? root.model.figures.spectrumChannelValue : ""
                        Accessible.name: root.model ? root.model.figures.spectrumChannelLabel : ""
                        onActivated: (index) => root.model.figures.chooseSpectrumChannel(root.model.figures.spectrumChannels[index].id)
                    }
                    ComboBox {
                        objectName: "PreprocessingPSDRangeMenu"
                        visible: root.model && root.model.figures.spectrumRanges.length > 0
                        model: root.model ? root.model.figures.spectrumRanges : []
                        currentIndex: root.model && root.model.figures.spectrumShowsWholeRange ? 1 : 0
                        Accessible.name: "Frequency range"
                        onActivated: (index) => root.model.figures.spectrumShowsWholeRange = index === 1
                    }
                }
                ChartItem {
                    objectName: "PreprocessingBeforeAfterPSDChart"
                    visible: root.model && !root.model.figures.spectrumFigure.isEmpty
                    width: parent.width
                    asynchronous: true
                    figure: root.model ? root.model.figures.spectrumFigure : null
                    dark: KitPalette.isDark
                }
                Text {
                    objectName: "PreprocessingPSDFigureNote"
                    visible: text.length > 0
                    width: parent.width
                    text: root.model ? (root.model.figures.spectrumNote.length > 0 ? root.model.figures.spectrumNote
                                                                           : root.model.figures.spectrumNotes) : ""
                    color: KitPalette.workspaceSecondaryText
                    font.pixelSize: 11
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "PreprocessingPSDUnitsNote"
                    width: parent.width
                    text: "Voltages are in µV from the recording's calibration; channels without a voltage unit are left out."
                    color: KitPalette.workspaceTertiaryText
                    font.pixelSize: 10
                    wrapMode: Text.Wrap
                }
            }
            // ---- the bad-channel map and the band maps ----
            GridLayout {
                id: mapRow
                objectName: "BadChannelMapRow"
                readonly property var row: root.model ? root.model.review.mapRow : ({})
                readonly property bool showsMap: root.model && root.model.review.figuresBlocks.indexOf("badChannelMapRow") >= 0
                visible: root.model && (showsMap || root.model.review.figuresBlocks.indexOf("bandMaps") >= 0)
                Layout.fillWidth: true
                Layout.maximumWidth: 2400
                columns: showsMap && row.wide ? 2 : 1
                columnSpacing: 8
                rowSpacing: 8
                KitFigureCard {
                    visible: mapRow.showsMap
                    title: "Bad-channel map"
                    fillsHeight: mapRow.row.wide === true
                    Layout.fillWidth: !mapRow.row.wide
                    Layout.preferredWidth: mapRow.row.wide ? mapRow.row.cardWidth : -1
                    Layout.alignment: Qt.AlignTop
                    Item {
                        visible: mapRow.row.emptyText !== undefined && mapRow.row.emptyText !== null
                        width: parent.width
                        height: visible ? 112 : 0
                        KitVisibleText {
                            width: parent.width
                            keeps: "emptyState"
                            inset: 2
                            text: parent.visible ? mapRow.row.emptyText : ""
                        }
                    }
                    ChartItem {
                        objectName: "BadChannelMap"
                        visible: root.model && !root.model.review.badChannelMapFigure.isEmpty
                        width: parent.width
                        figure: root.model ? root.model.review.badChannelMapFigure : null
                        dark: KitPalette.isDark
                        HoverHandler {
                            onPointChanged: if (hovered) root.model.review.pointMap("row", point.position.x, point.position.y, parent.width)
                            onHoveredChanged: if (!hovered) root.model.review.leaveMap("row")
                        }
                        KitInfoText {
                            identifier: "BadChannelMapNote"
                            text: "A red electrode is a channel marked bad. Point at an electrode to see its name."
                        }
                    }
                }
                PrepareBandMapsCard {
                    model: root.model ? root.model.review : null
                    fillsHeight: mapRow.showsMap && mapRow.row.wide === true
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                }
            }
        }
    }


    // View Preprocessing Runs: the saved preprocessing runs of this recording pushed over the page,
    // made by the host from `preprocessingRunsPage` (given `recordingId` and emitting `back()`);
    // its back returns to the page.
    property Component preprocessingRunsPage: null
    Item {
        objectName: "PreparePreprocessingRunsHost"
        anchors.fill: parent
        z: 10
        visible: runsLoader.active
        // Nothing reaches the page under the runs.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }
        Loader {
            id: runsLoader
            anchors.fill: parent
            active: root.model !== null && root.model !== undefined && root.model.showsPreprocessingRuns
                    && root.preprocessingRunsPage !== null
            sourceComponent: root.preprocessingRunsPage
        }
        Connections {
            target: runsLoader.item
            ignoreUnknownSignals: true
            function onBack() { root.model.closeRuns() }
        }
    }

    // The Export Segment panel of a saved run ("Export BDF+\u2026" of the saved-run card), made by
    // the host from `cleanedExportPanel` while the model names a run; closing it clears that run.
    property Component cleanedExportPanel: null
    Popup {
        id: cleanedExport
        objectName: "PrepareCleanedExportSheet"
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.width - 40, 980))
        height: Math.max(0, root.height - 40)
        padding: 0
        modal: true
        closePolicy: Popup.CloseOnEscape
        visible: root.model !== null && root.model !== undefined && root.model.cleanedExportRunId !== ""
                 && root.cleanedExportPanel !== null
        onClosed: if (root.model && root.model.cleanedExportRunId !== "") root.model.closeCleanedExport()
        contentItem: Loader {
            objectName: "PrepareCleanedExportLoader"
            active: cleanedExport.visible
            sourceComponent: root.cleanedExportPanel
        }
    }

    // Start Analysis over the recording, starting from the saved run as its data source (Use in
    // Analysis), made by the host from `analysisPanel`; closing it or opening a module ends it.
    property Component analysisPanel: null
    Popup {
        id: analysisLauncher
        objectName: "PrepareAnalysisLauncherSheet"
        anchors.centerIn: parent
        width: Math.max(0, Math.min(root.width - 40, 980))
        height: Math.max(0, root.height - 40)
        padding: 0
        modal: true
        closePolicy: Popup.CloseOnEscape
        visible: root.model !== null && root.model !== undefined && root.model.showsAnalysisLauncher
                 && root.analysisPanel !== null
        onClosed: if (root.model && root.model.showsAnalysisLauncher) root.model.closeAnalysisLauncher()
        contentItem: Loader {
            objectName: "PrepareAnalysisLauncherLoader"
            active: analysisLauncher.visible
            sourceComponent: root.analysisPanel
        }
    }

    // Save As of an exported report: a copy where the user picks, as on the analysis pages.
    AnalysisSaveAsDialog { id: reportSaveAs; objectName: "PreprocessingReportSaveAs"; page: root.model }

    // The preset-name prompt.
    Dialog {
        id: presetPrompt
        objectName: "PreprocessPresetNamePrompt"
        title: "Save Settings as Preset"
        anchors.centerIn: parent
        width: 360
        modal: true
        visible: root.model ? root.model.actions.asksPresetName : false
        onRejected: root.model.actions.cancelPresetName()
        contentItem: ColumnLayout {
            spacing: 8
            Text {
                Layout.fillWidth: true
                text: "Detrend, high-pass, notch, reference, sensitivity and interpolation, to apply again on any recording."
                wrapMode: Text.Wrap
                color: KitPalette.workspaceSecondaryText
            }
            TextField {
                objectName: "PreprocessPresetNameField"
                Layout.fillWidth: true
                placeholderText: "Preset name"
                text: root.model ? root.model.actions.presetNameDraft : ""
                onTextEdited: root.model.actions.presetNameDraft = text
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                KitButton { text: "Cancel"; onClicked: root.model.actions.cancelPresetName() }
                KitButton {
                    text: "Save"
                    isProminent: true
                    onClicked: root.model.actions.savePreset(root.model.actions.presetNameDraft)
                }
            }
        }
    }
}
