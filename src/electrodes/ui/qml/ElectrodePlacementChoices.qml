import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The ways to place in Place Electrodes: the layouts offered ([{id, title, subtitle, identifier,
// chosen, isLast}], the chosen one ticked on the accent's tint), the position file import with
// its error, and the swap and turn of an imported file. The `…Mark` names are user guide marks.
Column {
    id: choices
    property var candidates: []
    property string footnote: "Caps built into the app: BioSemi's ABC caps (16 to 256 channels) and EGI's HydroCel nets (32 to 256), from the coordinate files MNE-Python ships. A layout is offered when it places at least half of the recording's electrode channels. Position files: EEGLAB .loc, .locs, .ced and .xyz, BESA .elp, EGI .sfp, ASA .elc, BrainVision .bvef, BIDS electrodes.tsv, or a table of names with x, y and z or with two angles. A file is read on this device; only the electrodes' places are kept, with the file's name."
    property bool isReadingFile: false
    property string importError: ""
    property bool showsAdjust: false
    property string layoutMark: ""
    property string importMark: ""
    property string adjustMark: ""
    signal choose(string id)
    signal openImporter()
    signal swapLeftRight()
    signal turnQuarter()

    spacing: 16
    KitPanelSection {
        width: parent.width
        title: "Layout"
        trailing: choices.candidates.length > 0 ? String(choices.candidates.length) : undefined
        footnote: choices.footnote !== "" ? choices.footnote : undefined
        UserGuideMark.mark: choices.layoutMark
        UserGuideMark.active: choices.layoutMark !== ""
        Item { width: 1; height: 12; visible: choices.candidates.length === 0 }
        KitVisibleText {
            visible: choices.candidates.length === 0
            x: 12
            width: parent.width - 24
            text: "No layout built into the app uses these channel names. Import the cap's position file."
            keeps: "emptyState"
            identifier: "ElectrodePlacementNoLayout"
            inset: 2
        }
        Item { width: 1; height: 12; visible: choices.candidates.length === 0 }
        Repeater {
            model: choices.candidates
            Rectangle {
                id: candidateRow
                required property var modelData
                objectName: modelData.identifier
                width: parent ? parent.width : 0
                height: row.implicitHeight
                color: modelData.chosen ? KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.14)
                                        : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title
                Accessible.description: modelData.chosen ? "Chosen" : ""
                Accessible.selected: modelData.chosen
                Accessible.onPressAction: choices.choose(modelData.id)
                KitPanelRow {
                    id: row
                    width: parent.width
                    label: candidateRow.modelData.title
                    detail: candidateRow.modelData.subtitle
                    isLast: candidateRow.modelData.isLast
                    KitSymbol {
                        name: "checkmark"
                        size: 12
                        bold: true
                        color: KitPalette.workspaceAccentFill
                        opacity: candidateRow.modelData.chosen ? 1 : 0
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: choices.choose(candidateRow.modelData.id) }
            }
        }
    }
    KitButton {
        objectName: "ElectrodePlacementImport"
        width: parent.width
        text: choices.isReadingFile ? "Reading the File\u2026" : "Import Position File\u2026"
        enabled: !choices.isReadingFile
        UserGuideMark.mark: choices.importMark
        UserGuideMark.active: choices.importMark !== ""
        onClicked: choices.openImporter()
    }
    KitVisibleText {
        visible: choices.importError !== ""
        width: parent.width
        text: choices.importError
        keeps: "error"
        identifier: "ElectrodePlacementImportError"
        inset: 2
    }
    KitPanelSection {
        width: parent.width
        visible: choices.showsAdjust
        title: "Adjust"
        UserGuideMark.mark: choices.adjustMark
        UserGuideMark.active: choices.adjustMark !== ""
        KitPanelRow {
            width: parent.width
            label: "Swap Left and Right"
            KitButton {
                objectName: "ElectrodePlacementMirror"
                text: "Swap"
                onClicked: choices.swapLeftRight()
            }
        }
        KitPanelRow {
            width: parent.width
            label: "Turn a Quarter"
            isLast: true
            KitButton {
                objectName: "ElectrodePlacementTurn"
                text: "Turn"
                onClicked: choices.turnQuarter()
            }
        }
    }
}
