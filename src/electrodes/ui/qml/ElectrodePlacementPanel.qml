import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Electrodes
import Nevoscan.Viewer
import Nevoscan.Workspace

// The Place Electrodes panel in the wide workspace: the preview of the chosen placement on a head
// with its notes beside the naming guess, the ways to place (built-in caps, saved layouts, the
// channel names, an imported position file), the swap and turn of an imported file, and Remove
// Placement, Cancel and Place Electrodes. Given a viewer or `workspace` and `recordingId`.
KitPanel {
    id: panel
    property ViewerModel viewer: null
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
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
        // Opens in the documents folder (home without one), not the working directory; later
        // opens keep the folder last shown.
        Component.onCompleted: currentFolder = KitSavePlaces.proposedFolder()
    }
    Connections {
        target: placement
        function onChanged() { if (placement.isImporting && !picker.visible) picker.open() }
        function onCloseRequested() { panel.dismissed() }
    }
    Component.onCompleted: if (placement.isImporting) picker.open()

    KitVisibleText {
        visible: !placement.found
        x: 18
        y: 16
        width: parent.width - 36
        text: "Recording unavailable"
        keeps: "error"
        inset: 2
    }

    KitPanelColumns {
        anchors.fill: parent
        visible: placement.found
        leftWidth: 360
        leftWidthIncludesMargins: true
        minimumSideBySideWidth: 640
        leftColumn: Component {
            ElectrodePlacementPreview {
                figure: placement.figure
                hasPreview: placement.hasPreview
                previewCount: placement.previewCount
                notes: placement.previewNotes
            }
        }
        rightColumn: Component {
            Column {
                spacing: 16
                KitPanelSection {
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
                            font.pointSize: KitMetrics.pointSize(13)
                            font.weight: Font.DemiBold
                            color: KitPalette.text
                        }
                        KitVisibleText {
                            width: parent.width - 24
                            text: placement.guessReason
                            keeps: "status"
                        }
                    }
                }
                ElectrodePlacementChoices {
                    width: parent.width
                    candidates: placement.candidates
                    isReadingFile: placement.isReadingFile
                    importError: placement.importError
                    showsAdjust: placement.showsAdjust
                    onChoose: (id) => placement.choose(id)
                    onOpenImporter: placement.openImporter()
                    onSwapLeftRight: placement.swapLeftRight()
                    onTurnQuarter: placement.turnQuarter()
                }
            }
        }
    }

    footer: [
        KitButton {
            objectName: "ElectrodePlacementRemove"
            visible: placement.canRemove
            text: "Remove Placement"
            onClicked: placement.removePlacement()
        },
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 },
        KitButton {
            objectName: "ElectrodePlacementCancel"
            text: "Cancel"
            onClicked: placement.cancel()
        },
        KitButton {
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
