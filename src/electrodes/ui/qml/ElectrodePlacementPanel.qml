import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.Viewer 1.0
import "qrc:/kit/ui/qml"

// The Place Electrodes panel in the wide workspace: the preview of the chosen placement on a head
// with its notes beside the naming guess, the ways to place (built-in caps, saved layouts, the
// channel names, an imported position file), the swap and turn of an imported file, and Remove
// Placement, Cancel and Place Electrodes. Given a viewer or `workspace` and `recordingId`.
WorkspacePanel {
    id: panel
    property var viewer: null
    property var workspace: null
    property string recordingId: ""
    property string start: "chooseLayout"
    readonly property ElectrodePlacementPanelModel model: placement
    // After Place, Remove or Cancel.
    signal dismissed()

    objectName: "ElectrodePlacementPanel"
    title: "Place Electrodes"
    subtitle: placement.found ? placement.displayName : undefined
    systemImage: "electrodeHead"
    closeIdentifier: "ElectrodePlacementClose"
    onClose: placement.cancel()

    ElectrodePlacementPanelModel {
        id: placement
        viewer: panel.viewer
        workspace: panel.workspace
        recordingId: panel.recordingId
        start: panel.start
    }

    FileDialog {
        id: picker
        objectName: "ElectrodePlacementPicker"
        title: "Import Position File"
        fileMode: FileDialog.OpenFile
        nameFilters: placement.nameFilters
        onAccepted: placement.importFile(selectedFile)
        onRejected: placement.importCancelled()
    }
    Connections {
        target: placement
        function onChanged() { if (placement.isImporting && !picker.visible) picker.open() }
        function onCloseRequested() { panel.dismissed() }
    }
    Component.onCompleted: if (placement.isImporting) picker.open()

    WorkspaceVisibleText {
        visible: !placement.found
        x: 18
        y: 16
        width: parent.width - 36
        text: "Recording unavailable"
        keeps: "error"
        inset: 2
    }

    WorkspacePanelColumns {
        anchors.fill: parent
        visible: placement.found
        leftWidth: 360
        leftWidthIncludesMargins: true
        minimumSideBySideWidth: 640
        leftColumn: Component {
            Column {
                spacing: 0
                WorkspacePanelHeading {
                    width: parent.width
                    text: "Preview"
                    trailing: placement.previewCount !== "" ? placement.previewCount : undefined
                }
                Item { width: 1; height: 7 }
                WorkspacePanelCard {
                    objectName: "ElectrodePlacementPreview"
                    width: parent.width
                    Column {
                        width: parent.width
                        visible: placement.hasPreview
                        topPadding: 2
                        ElectrodeMapFigure {
                            width: parent.width
                            figure: placement.figure
                        }
                        Text {
                            width: parent.width
                            bottomPadding: 8
                            horizontalAlignment: Text.AlignHCenter
                            text: "Seen from above. Left is on the left."
                            font.pointSize: WorkspaceKitMetrics.pointSize(11)
                            color: WorkspacePalette.mutedText
                        }
                    }
                    Item { width: 1; height: 12; visible: !placement.hasPreview }
                    WorkspaceVisibleText {
                        visible: !placement.hasPreview
                        x: 12
                        width: parent.width - 24
                        text: "Choose a layout or import the cap's position file."
                        keeps: "emptyState"
                        inset: 2
                    }
                    Item { width: 1; height: 12; visible: !placement.hasPreview }
                }
                Column {
                    width: parent.width
                    visible: placement.previewCount !== ""
                    topPadding: 10
                    spacing: 6
                    Repeater {
                        model: placement.previewNotes
                        WorkspaceVisibleText {
                            required property var modelData
                            width: parent.width
                            text: modelData.text
                            keeps: modelData.warning ? "warning" : "status"
                            identifier: modelData.identifier
                            inset: 2
                        }
                    }
                }
            }
        }
        rightColumn: Component {
            Column {
                spacing: 16
                WorkspacePanelSection {
                    width: parent.width
                    title: "The Channel Names"
                    Column {
                        width: parent.width
                        padding: 12
                        spacing: 4
                        Text {
                            objectName: "ElectrodePlacementGuess"
                            width: parent.width - 24
                            text: placement.guessTitle
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pointSize: WorkspaceKitMetrics.pointSize(13)
                            font.weight: Font.DemiBold
                            color: WorkspacePalette.text
                        }
                        WorkspaceVisibleText {
                            width: parent.width - 24
                            text: placement.guessReason
                            keeps: "status"
                        }
                    }
                }
                WorkspacePanelSection {
                    width: parent.width
                    title: "Layout"
                    trailing: placement.candidates.length > 0 ? String(placement.candidates.length) : undefined
                    footnote: "Caps built into the app: BioSemi's ABC caps (16 to 256 channels) and EGI's HydroCel nets (32 to 256), from the coordinate files MNE-Python ships. A layout is offered when it places at least half of the recording's electrode channels. Position files: EEGLAB .loc, .locs, .ced and .xyz, BESA .elp, EGI .sfp, ASA .elc, BrainVision .bvef, BIDS electrodes.tsv, or a table of names with x, y and z or with two angles. A file is read on this device; only the electrodes' places are kept, with the file's name."
                    Item { width: 1; height: 12; visible: placement.candidates.length === 0 }
                    WorkspaceVisibleText {
                        visible: placement.candidates.length === 0
                        x: 12
                        width: parent.width - 24
                        text: "No layout built into the app uses these channel names. Import the cap's position file."
                        keeps: "emptyState"
                        identifier: "ElectrodePlacementNoLayout"
                        inset: 2
                    }
                    Item { width: 1; height: 12; visible: placement.candidates.length === 0 }
                    Repeater {
                        model: placement.candidates
                        Rectangle {
                            id: candidateRow
                            required property var modelData
                            objectName: modelData.identifier
                            width: parent ? parent.width : 0
                            height: row.implicitHeight
                            color: modelData.chosen ? WorkspacePalette.withOpacity(WorkspacePalette.workspaceAccentFill, 0.14)
                                                    : "transparent"
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.title
                            Accessible.description: modelData.chosen ? "Chosen" : ""
                            Accessible.selected: modelData.chosen
                            Accessible.onPressAction: placement.choose(modelData.id)
                            WorkspacePanelRow {
                                id: row
                                width: parent.width
                                label: candidateRow.modelData.title
                                detail: candidateRow.modelData.subtitle
                                isLast: candidateRow.modelData.isLast
                                WorkspaceSymbol {
                                    name: "checkmark"
                                    size: 12
                                    bold: true
                                    color: WorkspacePalette.workspaceAccentFill
                                    opacity: candidateRow.modelData.chosen ? 1 : 0
                                }
                            }
                            MouseArea { anchors.fill: parent; onClicked: placement.choose(candidateRow.modelData.id) }
                        }
                    }
                }
                WorkspaceButton {
                    objectName: "ElectrodePlacementImport"
                    width: parent.width
                    text: placement.isReadingFile ? "Reading the File\u2026" : "Import Position File\u2026"
                    enabled: !placement.isReadingFile
                    onClicked: placement.openImporter()
                }
                WorkspaceVisibleText {
                    visible: placement.importError !== ""
                    width: parent.width
                    text: placement.importError
                    keeps: "error"
                    identifier: "ElectrodePlacementImportError"
                    inset: 2
                }
                WorkspacePanelSection {
                    width: parent.width
                    visible: placement.showsAdjust
                    title: "Adjust"
                    WorkspacePanelRow {
                        width: parent.width
                        label: "Swap Left and Right"
                        WorkspaceButton {
                            objectName: "ElectrodePlacementMirror"
                            text: "Swap"
                            onClicked: placement.swapLeftRight()
                        }
                    }
                    WorkspacePanelRow {
                        width: parent.width
                        label: "Turn a Quarter"
                        isLast: true
                        WorkspaceButton {
                            objectName: "ElectrodePlacementTurn"
                            text: "Turn"
                            onClicked: placement.turnQuarter()
                        }
                    }
                }
            }
        }
    }

    footer: [
        WorkspaceButton {
            objectName: "ElectrodePlacementRemove"
            visible: placement.canRemove
            text: "Remove Placement"
            onClicked: placement.removePlacement()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        WorkspaceButton {
            objectName: "ElectrodePlacementCancel"
            text: "Cancel"
            onClicked: placement.cancel()
        },
        WorkspaceButton {
            objectName: "ElectrodePlacementPlace"
            text: "Place Electrodes"
            isProminent: true
            enabled: placement.canPlace
            onClicked: placement.place()
        }
    ]
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: panel.visible && placement.canPlace && !picker.visible
        onActivated: placement.place()
    }
}
