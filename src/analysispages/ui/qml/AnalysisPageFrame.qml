import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.Analysis 1.0
import "qrc:/kit/ui/qml"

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
    signal closeRequested()
    signal backRequested()

    color: WorkspacePalette.workspacePageBackground
    Accessible.role: Accessible.Pane
    Binding { target: view.frame; property: "width"; value: view.width; when: view.frame !== null }

    component Hairline: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        height: 1
        color: WorkspacePalette.line
    }

    component SectionControl: WorkspaceSegmentedButtons {
        id: control
        Repeater {
            model: view.frame ? view.frame.sections : null
            delegate: WorkspaceSegment {
                required property int page
                required property string title
                required property string identifier
                required property bool isEnabled
                required showsDivider
                required isOn
                objectName: identifier
                text: title
                enabled: isEnabled
                onClicked: view.frame.chooseSection(page)
            }
        }
    }

    Component {
        id: computingCard
        WorkspacePanelCard {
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
                        font.pointSize: WorkspaceKitMetrics.pointSize(13)
                        font.weight: Font.DemiBold
                        color: WorkspacePalette.workspaceText
                        wrapMode: Text.WordWrap
                    }
                    WorkspaceButton {
                        objectName: "AnalysisComputingCardCancel"
                        text: "Cancel"
                        onClicked: view.page.cancel()
                    }
                }
                Text {
                    width: parent.width
                    text: view.frame ? view.frame.computingInfoNote : ""
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Component {
        id: noResultCard
        WorkspacePanelCard {
            objectName: "AnalysisWorkspaceNoResultCard"
            padding: 14
            width: parent ? parent.width : 300
            Column {
                width: parent.width
                spacing: 4
                Text {
                    text: view.frame ? view.frame.noResultTitle : ""
                    font.pointSize: WorkspaceKitMetrics.pointSize(13)
                    font.weight: Font.DemiBold
                    color: WorkspacePalette.workspaceText
                }
                Text {
                    width: parent.width
                    text: view.frame ? view.frame.noResultText : ""
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceSecondaryText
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
                sourceComponent: view.blockComponent(modelData)
            }
        }
        Repeater {
            model: view.frame ? view.frame.notices : null
            delegate: WorkspaceWarningLine {
                required text
                required property string identifier
                objectName: identifier
                width: blocks.width
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- title row ----
        Item {
            objectName: "AnalysisWorkspaceTitleRow"
            Layout.fillWidth: true
            implicitHeight: 54
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 10
                WorkspaceButton {
                    objectName: "AnalysisTitleRowBack"
                    visible: view.frame && view.frame.hasBack
                    text: view.frame ? view.frame.backTitle : ""
                    onClicked: view.backRequested()
                }
                WorkspaceSymbol {
                    name: view.frame ? view.frame.systemImage : ""
                    size: 20
                    color: WorkspacePalette.workspaceAccentColor
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        Layout.fillWidth: true
                        objectName: "AnalysisWorkspaceTitle"
                        text: view.frame ? view.frame.title : ""
                        font.pointSize: WorkspaceKitMetrics.pointSize(15)
                        font.weight: Font.DemiBold
                        color: WorkspacePalette.workspaceText
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.fillWidth: true
                        objectName: "AnalysisWorkspaceSubtitle"
                        text: view.frame ? view.frame.subtitle : ""
                        font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                        color: WorkspacePalette.workspaceSecondaryText
                        elide: Text.ElideRight
                    }
                }
                // The status accessory.
                RowLayout {
                    visible: view.frame && view.frame.accessory === "spinnerAndCancel"
                    spacing: 8
                    BusyIndicator { running: parent.visible; implicitWidth: 18; implicitHeight: 18 }
                    WorkspaceButton {
                        objectName: "AnalysisToolbarCancelButton"
                        text: "Cancel"
                        onClicked: view.page.cancel()
                    }
                }
                WorkspaceButton {
                    objectName: "AnalysisDirtyRecomputeButton"
                    visible: view.frame && view.frame.accessory === "recomputeButton"
                    text: "Recompute"
                    Accessible.name: "Recompute"
                    contentItem: WorkspaceWideButtonLabel {
                        title: "Recompute"
                        systemImage: "play.circle"
                    }
                    onClicked: view.page.recompute()
                }
                WorkspaceChip {
                    objectName: "AnalysisStatusUpToDate"
                    visible: view.frame && view.frame.accessory === "upToDateChip"
                    text: view.frame ? view.frame.upToDateText : ""
                    tone: "green"
                }
                WorkspacePanelCloseButton {
                    identifier: "AnalysisTitleRowClose"
                    visible: view.frame && view.frame.hasClose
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
            color: WorkspacePalette.withOpacity(WorkspacePalette.workspaceControlFill, 0.3)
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
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceSecondaryText
                }
                Text {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: view.frame ? view.frame.computingPhase : ""
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: WorkspacePalette.line }
        }
        Rectangle {
            objectName: "AnalysisDataSourceDirtyPrompt"
            visible: view.frame && view.frame.banner === "recomputePrompt"
            Layout.fillWidth: true
            implicitHeight: promptRow.implicitHeight + 14
            color: WorkspacePalette.withOpacity(WorkspacePalette.platformOrange, 0.08)
            RowLayout {
                id: promptRow
                x: 16; y: 7
                width: parent.width - 32
                spacing: 6
                WorkspaceSymbol { name: "arrow.triangle.2.circlepath"; size: 12; color: WorkspacePalette.workspaceOrangeText }
                Text {
                    Layout.fillWidth: true
                    text: view.frame ? view.frame.recomputeMessage : ""
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceOrangeText
                    wrapMode: Text.WordWrap
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: WorkspacePalette.line }
        }

        // ---- content ----
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true

            WorkspacePanelColumns {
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
                        RowLayout {
                            width: parent.width
                            spacing: 10
                            SectionControl { objectName: "AnalysisWideSectionControl" }
                            Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                            Text {
                                text: view.frame ? view.frame.resultsNote : ""
                                font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                                color: WorkspacePalette.workspaceSecondaryText
                                visible: parent.width >= implicitWidth + 250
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
                    objectName: "AnalysisNarrowSectionControl"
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
                    font.pointSize: WorkspaceKitMetrics.pointSize(11.5)
                    color: WorkspacePalette.workspaceSecondaryText
                    wrapMode: Text.WordWrap
                }
            }
            WorkspaceExportResult {
                objectName: view.frame ? view.frame.shareIdentifier : ""
                width: parent.width
                artifact: view.frame && view.frame.hasArtifact ? view.frame.artifact : undefined
                onSaveAsRequested: (url) => { saveAsDialog.source = url; saveAsDialog.open() }
            }
        }
        Hairline {}

        // ---- footer ----
        Rectangle {
            objectName: "AnalysisWorkspaceFooter"
            Layout.fillWidth: true
            implicitHeight: Math.max(52, footerRow.implicitHeight + 18)
            color: WorkspacePalette.workspacePageBackground
            RowLayout {
                id: footerRow
                anchors.verticalCenter: parent.verticalCenter
                x: view.frame && view.frame.isWide ? 16 : 12
                width: parent.width - 2 * x
                spacing: 8
                Loader { sourceComponent: view.footerLeading }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                Loader { sourceComponent: view.footerSecondary }
                Loader { sourceComponent: view.footerPrimary }
            }
        }
    }

    AnalysisSaveAsDialog { id: saveAsDialog; page: view.page }
}
