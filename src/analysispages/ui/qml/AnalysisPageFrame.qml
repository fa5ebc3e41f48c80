import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.AnalysisPages

// The frame every analysis module page shares: the title row with the status accessory, the
// status banner, then two columns from 700 pt on (the setup on the left; the section control,
// the chosen results section and the notices on the right) or one column below (a Setup /
// Figures / Tables control over the chosen section), then the status line and the footer.
// Everything it shows comes from `frame`; the page's own content comes as components.
Rectangle {
    id: view
    objectName: "AnalysisModuleWorkspacePage"
    // The frame's view-model (AnalysisFrameModel) and the page's, which cancels and recomputes.
    property var frame
    property var page
    property Component setup: null
    property Component figures: null
    property Component tables: null
    property Component parameters: null
    property Component footerLeading: null
    property Component footerSecondary: null
    property Component footerPrimary: null
    // The page can also open in a page tab of its own (the title row then offers Open in Tab).
    property bool offersOpenInTab: false
    signal closeRequested()
    signal backRequested()
    signal openInTabRequested()

    color: KitPalette.workspacePageBackground
    Accessible.role: Accessible.Pane
    Binding { target: view.frame; property: "width"; value: view.width; when: view.frame !== null }

    component Hairline: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        height: 1
        color: KitPalette.line
    }

    // The section control: regular-size segments, titles 13 pt semibold inset 14 pt.
    component SectionControl: KitSegmentedButtons {
        id: control
        objectName: "AnalysisDetailSegmentedControl"
        KitEnvironment.regularControls: true
        Accessible.role: Accessible.PageTabList
        Repeater {
            model: view.frame ? view.frame.sections : null
            delegate: KitSegment {
                required property int page
                required property string title
                required property string identifier
                required property bool isEnabled
                required showsDivider
                required isOn
                objectName: identifier
                text: title
                enabled: isEnabled
                leftPadding: 14
                rightPadding: 14
                font.weight: Font.DemiBold
                Accessible.role: Accessible.PageTab
                Accessible.selected: isOn
                onClicked: view.frame.chooseSection(page)
            }
        }
    }

    Component {
        id: computingCard
        KitPanelCard {
            objectName: "AnalysisWorkspaceComputingCard"
            padding: 14
            width: parent ? parent.width : 300
            Column {
                width: parent.width
                spacing: 8
                RowLayout {
                    width: parent.width
                    spacing: 8
                    BusyIndicator { running: true; implicitWidth: 18; implicitHeight: 18 }
                    Text {
                        Layout.fillWidth: true
                        text: view.frame ? view.frame.computingTitle : ""
                        font.pointSize: KitMetrics.pointSize(13)
                        font.weight: Font.DemiBold
                        color: KitPalette.workspaceText
                        wrapMode: Text.WordWrap
                    }
                    KitButton {
                        objectName: "CancelAnalysisRecomputeButton"
                        text: "Cancel"
                        onClicked: view.page.cancel()
                    }
                }
                Text {
                    width: parent.width
                    text: view.frame ? view.frame.computingInfoNote : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Component {
        id: noResultCard
        KitPanelCard {
            objectName: "AnalysisWorkspaceNoResult"
            padding: 14
            width: parent ? parent.width : 300
            Column {
                width: parent.width
                spacing: 4
                Text {
                    text: view.frame ? view.frame.noResultTitle : ""
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                }
                Text {
                    width: parent.width
                    text: view.frame ? view.frame.noResultText : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    function blockComponent(block) {
        switch (block) {
        case "setup": return view.setup
        case "computingCard": return computingCard
        case "noResultCard": return noResultCard
        case "figures": return view.figures
        case "tables": return view.tables
        case "parameters": return view.parameters
        }
        return null
    }

    // The displayed section's blocks, then the notices.
    component Blocks: Column {
        id: blocks
        spacing: 12
        Repeater {
            model: view.frame ? view.frame.blocks : []
            delegate: Loader {
                required property string modelData
                width: blocks.width
                // A section with nothing to show takes no room.
                visible: item !== null && (item as Item).implicitHeight > 0
                sourceComponent: view.blockComponent(modelData)
            }
        }
        // The safety notices, merged by channel: the first three, the rest behind their reveal;
        // a merged line opens to name every channel.
        Column {
            id: noticesGroup
            objectName: "AnalysisSafetyNotices"
            visible: noticeLines.count > 0
            width: blocks.width
            spacing: 7
            property bool showsAll: false
            KitPanelHeading { width: parent.width; text: "Safety Notices" }
            KitPanelCard {
                width: parent.width
                padding: 11
                Column {
                    width: parent ? parent.width : 0
                    spacing: 7
                    Repeater {
                        id: noticeLines
                        model: view.frame ? view.frame.notices : null
                        delegate: Item {
                            id: notice
                            required property string text
                            required property string fullText
                            required property string identifier
                            required property int index
                            readonly property bool merged: fullText !== text
                            property bool opened: false
                            visible: index < view.frame.shownNoticeCount || noticesGroup.showsAll
                            width: parent ? parent.width : 0
                            implicitHeight: visible ? line.implicitHeight : 0
                            KitWarningLine {
                                id: line
                                objectName: notice.identifier
                                width: parent.width
                                text: notice.opened ? notice.fullText : notice.text
                                spokenText: notice.fullText
                            }
                            TapHandler {
                                enabled: notice.merged
                                onTapped: notice.opened = !notice.opened
                            }
                            HoverHandler { enabled: notice.merged; cursorShape: Qt.PointingHandCursor }
                        }
                    }
                    Text {
                        objectName: "SafetyNoticesMore"
                        visible: view.frame !== null && view.frame.moreNoticesText !== ""
                        text: (noticesGroup.showsAll ? "\u25BE " : "\u25B8 ") + (view.frame ? view.frame.moreNoticesText : "")
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceOrangeText
                        Accessible.role: Accessible.Button
                        Accessible.name: text
                        Accessible.description: noticesGroup.showsAll ? "Expanded" : "Collapsed"
                        TapHandler { onTapped: noticesGroup.showsAll = !noticesGroup.showsAll }
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- title row ----
        Rectangle {
            id: titleRow
            objectName: "AnalysisWorkspaceTitleRow"
            Layout.fillWidth: true
            readonly property bool isWide: view.frame !== null && view.frame !== undefined && view.frame.isWide
            implicitHeight: Math.max(49, titleLine.implicitHeight + 12)
            // The raised ground of headers (#F7F8FB light, #2A2A2A dark).
            color: KitPalette.panelHeaderGround

            // Where the row sits among navigation stacks; without a report by the fallback's
            // end it counts as standing alone.
            NavigationPlaceReader {
                page: view
                onPlaceChanged: (place) => { if (view.frame) view.frame.place = place }
            }
            Timer {
                objectName: "AnalysisPlaceFallback"
                interval: view.frame ? view.frame.placeFallbackMilliseconds : 700
                running: view.frame !== null && view.frame !== undefined && titleRow.visible
                         && view.frame.place === ""
                onTriggered: view.frame.placeFallbackElapsed()
            }

            RowLayout {
                id: titleLine
                anchors.verticalCenter: parent.verticalCenter
                x: titleRow.isWide ? 16 : 12
                width: parent.width - 2 * x
                spacing: 10
                KitColumnBackButton {
                    objectName: "AnalysisTitleRowBack"
                    visible: view.frame && view.frame.hasBack
                    title: view.frame ? view.frame.backTitle : ""
                    onClicked: view.backRequested()
                }
                Rectangle {
                    visible: titleRow.isWide
                    implicitWidth: 28
                    implicitHeight: 28
                    radius: 8
                    color: KitPalette.withOpacity(KitPalette.workspaceAccentColor, 0.13)
                    Accessible.ignored: true
                    KitSymbol {
                        anchors.centerIn: parent
                        name: view.frame ? view.frame.systemImage : ""
                        size: 15
                        color: KitPalette.workspaceAccentColor
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            id: titleText
                            Layout.fillWidth: implicitWidth > width
                            Layout.maximumWidth: implicitWidth
                            objectName: "AnalysisModulePageTitle"
                            text: view.frame ? view.frame.title : ""
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(15)
                            font.weight: Font.Bold
                            color: KitPalette.workspaceText
                            maximumLineCount: titleRow.isWide ? 1 : 2
                            wrapMode: titleRow.isWide ? Text.NoWrap : Text.Wrap
                            fontSizeMode: Text.HorizontalFit
                            minimumPointSize: KitMetrics.pointSize(15 * 0.85)
                            elide: Text.ElideRight
                            Accessible.role: Accessible.Heading
                        }
                        KitInfoMark {
                            objectName: "AnalysisModulePageInfoMark"
                            title: view.frame ? view.frame.title : ""
                            notes: contentArea.KitInfoHost.notes
                            tint: KitPalette.workspaceSecondaryText
                            size: 13
                            textSize: 15
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Text {
                        Layout.fillWidth: true
                        objectName: "AnalysisModulePageSubtitle"
                        visible: text !== ""
                        text: view.frame ? view.frame.subtitle : ""
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.workspaceSecondaryText
                        maximumLineCount: titleRow.isWide ? 1 : 2
                        wrapMode: titleRow.isWide ? Text.NoWrap : Text.Wrap
                        elide: Text.ElideRight
                    }
                }
                Item { Layout.minimumWidth: 8; implicitWidth: 8 }
                // The status accessory.
                RowLayout {
                    visible: view.frame && view.frame.accessory === "spinnerAndCancel"
                    spacing: 8
                    BusyIndicator { running: parent.visible; implicitWidth: 18; implicitHeight: 18 }
                    KitButton {
                        objectName: "AnalysisToolbarCancelButton"
                        text: "Cancel"
                        onClicked: view.page.cancel()
                    }
                }
                KitButton {
                    objectName: "AnalysisDirtyRecomputeButton"
                    visible: view.frame && view.frame.accessory === "recomputeButton"
                    text: "Recompute"
                    Accessible.name: "Recompute"
                    contentItem: KitWideButtonLabel {
                        title: "Recompute"
                        systemImage: "play.circle"
                    }
                    onClicked: view.page.recompute()
                }
                KitChip {
                    objectName: "AnalysisStatusUpToDate"
                    visible: view.frame && view.frame.accessory === "upToDateChip"
                    text: view.frame ? view.frame.upToDateText : ""
                    tone: "green"
                }
                KitButton {
                    objectName: "AnalysisModuleOpenInTab"
                    visible: view.offersOpenInTab
                    text: "Open in Tab"
                    Accessible.name: "Open in Tab"
                    ToolTip.text: "Open in Tab"
                    ToolTip.visible: hovered
                    contentItem: KitSymbol {
                        name: "plus.square.on.square"
                        size: 14
                        color: KitPalette.workspaceText
                    }
                    onClicked: view.openInTabRequested()
                }
                KitPanelCloseButton {
                    identifier: "AnalysisModulePageClose"
                    visible: view.frame && view.frame.hasClose
                    closesTab: view.frame ? view.frame.closesTab : false
                    onClicked: view.closeRequested()
                }
            }
        }
        Hairline {}

        // ---- status banner ----
        Rectangle {
            objectName: "AnalysisRecomputeProgressPanel"
            visible: view.frame && view.frame.banner === "progressPanel"
            Layout.fillWidth: true
            implicitHeight: progressColumn.implicitHeight + 14
            color: KitPalette.withOpacity(KitPalette.workspaceControlFill, 0.3)
            ColumnLayout {
                id: progressColumn
                x: 16; y: 7
                width: parent.width - 32
                spacing: 4
                ProgressBar {
                    objectName: "AnalysisRecomputeProgressValue"
                    Layout.fillWidth: true
                    indeterminate: !(view.frame && view.frame.hasProgress)
                    value: view.frame ? view.frame.progress : 0
                }
                Text {
                    visible: text !== ""
                    text: view.frame ? view.frame.progressText : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: view.frame ? view.frame.computingPhase : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.line }
        }
        Rectangle {
            objectName: "AnalysisDataSourceDirtyPrompt"
            visible: view.frame && view.frame.banner === "recomputePrompt"
            Layout.fillWidth: true
            implicitHeight: promptRow.implicitHeight + 14
            color: KitPalette.withOpacity(KitPalette.platformOrange, 0.08)
            RowLayout {
                id: promptRow
                x: 16; y: 7
                width: parent.width - 32
                spacing: 6
                KitSymbol { name: "arrow.triangle.2.circlepath"; size: 12; color: KitPalette.workspaceOrangeText }
                Text {
                    Layout.fillWidth: true
                    text: view.frame ? view.frame.recomputeMessage : ""
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceOrangeText
                    wrapMode: Text.WordWrap
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.line }
        }

        // ---- content ----
        // The notes its info marks hand up end here and show behind the title's info mark.
        Item {
            id: contentArea
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            KitInfoHost.collects: true
            KitEnvironment.compactControls: true

            KitPanelColumns {
                objectName: "AnalysisWideContent"
                anchors.fill: parent
                visible: view.frame && view.frame.isWide
                leftWidth: 300
                leftWidthIncludesMargins: false
                minimumSideBySideWidth: 0
                leftColumn: Component {
                    Loader { width: parent ? parent.width : 0; sourceComponent: view.setup }
                }
                rightColumn: Component {
                    Column {
                        width: Math.min(parent ? parent.width : 0, 1040)
                        spacing: 12
                        // The control and the note when both fit, else the control alone;
                        // the note is never shortened.
                        Item {
                            id: resultsHeader
                            objectName: "AnalysisResultsHeader"
                            width: parent.width
                            implicitHeight: wideControl.implicitHeight
                            readonly property bool showsNote: resultsNote.text !== ""
                                && AnalysisLayoutRules.firstFitting(
                                       [wideControl.implicitWidth + 10 + 8 + 10 + resultsNote.implicitWidth,
                                        wideControl.implicitWidth], width) === 0
                            SectionControl {
                                id: wideControl
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                id: resultsNote
                                objectName: "AnalysisResultsNote"
                                visible: resultsHeader.showsNote
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: view.frame ? view.frame.resultsNote : ""
                                textFormat: Text.PlainText
                                font.pointSize: KitMetrics.pointSize(11.5)
                                color: KitPalette.workspaceSecondaryText
                            }
                        }
                        Blocks { width: parent.width }
                    }
                }
            }

            ColumnLayout {
                objectName: "AnalysisNarrowContent"
                anchors.fill: parent
                visible: view.frame && !view.frame.isWide
                spacing: 0
                SectionControl {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 9
                    Layout.bottomMargin: 9
                }
                Flickable {
                    id: narrowScroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    contentWidth: width
                    contentHeight: narrowBlocks.implicitHeight + 14
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    Connections {
                        target: view.frame
                        function onLayoutChanged() { narrowScroll.contentY = 0 }
                    }
                    Blocks {
                        id: narrowBlocks
                        x: 12
                        width: narrowScroll.width - 24
                    }
                }
            }
        }

        // ---- status line ----
        Column {
            objectName: "AnalysisWorkspaceStatusLine"
            visible: view.frame && view.frame.hasStatusLine
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            spacing: 4
            Repeater {
                model: view.frame ? view.frame.statusMessages : []
                delegate: Text {
                    required property string modelData
                    objectName: "AnalysisStatusMessage"
                    width: parent ? parent.width : 0
                    text: modelData
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
            KitExportResult {
                objectName: view.frame ? view.frame.shareIdentifier : ""
                width: parent.width
                artifact: view.frame && view.frame.hasArtifact ? view.frame.artifact : undefined
                onSaveAsRequested: (url) => saveAsDialog.offer(url)
            }
        }
        Hairline {}

        // ---- footer ----
        // One row (leading at the start, secondary and primary at the end) when it fits, else
        // a wrapping flow of primary, secondary and leading. The flow lays out stand-ins of the
        // three; the contents move to where it puts them.
        Rectangle {
            id: footer
            objectName: "AnalysisWorkspaceFooter"
            Layout.fillWidth: true
            readonly property real inset: view.frame && view.frame.isWide ? 16 : 12
            readonly property real innerWidth: width - 2 * inset
            function shown(loader) { return loader.item !== null && loader.item.visible }
            function widthOf(loader) { return shown(loader) ? loader.implicitWidth : 0 }
            function heightOf(loader) { return shown(loader) ? loader.implicitHeight : 0 }
            readonly property real rowWidth: widthOf(leadingSlot) + 8 + 8 + 8 + widthOf(secondarySlot) + 8
                                             + widthOf(primarySlot)
            readonly property bool fitsRow: AnalysisLayoutRules.firstFitting([rowWidth, 0], innerWidth) === 0
            // "row" or "flow".
            readonly property string arrangement: fitsRow ? "row" : "flow"
            readonly property real contentHeight: fitsRow
                ? Math.max(heightOf(leadingSlot), heightOf(secondarySlot), heightOf(primarySlot))
                : footerFlow.implicitHeight
            implicitHeight: Math.max(52, contentHeight + 18)
            color: KitPalette.workspacePageBackground

            AnalysisWorkspaceFlow {
                id: footerFlow
                objectName: "AnalysisFooterFlow"
                x: footer.inset
                y: Math.round((footer.height - implicitHeight) / 2)
                width: footer.innerWidth
                spacing: 7
                Item {
                    id: primaryStandIn
                    visible: footer.shown(primarySlot)
                    implicitWidth: primarySlot.implicitWidth
                    implicitHeight: primarySlot.implicitHeight
                }
                Item {
                    id: secondaryStandIn
                    visible: footer.shown(secondarySlot)
                    implicitWidth: secondarySlot.implicitWidth
                    implicitHeight: secondarySlot.implicitHeight
                }
                Item {
                    id: leadingStandIn
                    visible: footer.shown(leadingSlot)
                    implicitWidth: leadingSlot.implicitWidth
                    implicitHeight: leadingSlot.implicitHeight
                }
            }
            Loader {
                id: leadingSlot
                sourceComponent: view.footerLeading
                x: footer.fitsRow ? footer.inset : footerFlow.x + leadingStandIn.x
                y: footer.fitsRow ? Math.round((footer.height - height) / 2) : footerFlow.y + leadingStandIn.y
            }
            Loader {
                id: secondarySlot
                sourceComponent: view.footerSecondary
                x: footer.fitsRow ? footer.width - footer.inset - footer.widthOf(primarySlot)
                                    - (footer.shown(primarySlot) ? 8 : 0) - width
                                  : footerFlow.x + secondaryStandIn.x
                y: footer.fitsRow ? Math.round((footer.height - height) / 2) : footerFlow.y + secondaryStandIn.y
            }
            Loader {
                id: primarySlot
                sourceComponent: view.footerPrimary
                x: footer.fitsRow ? footer.width - footer.inset - width : footerFlow.x + primaryStandIn.x
                y: footer.fitsRow ? Math.round((footer.height - height) / 2) : footerFlow.y + primaryStandIn.y
            }
        }
    }

    AnalysisSaveAsDialog { id: saveAsDialog; objectName: "AnalysisSaveAs"; page: view.page }
}
