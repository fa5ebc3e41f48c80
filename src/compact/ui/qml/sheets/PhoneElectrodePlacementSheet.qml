pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import QtQuick.Dialogs
import Nevoscan.Kit
import Nevoscan.Electrodes
import Nevoscan.Compact

// The compact electrode placement sheet over its view-model (`placement`): the preview on a head
// seen from above with its notes, the guess from the channel names, the candidates (from the
// channel names, the caps, the imported layouts and Import Position File…), the adjustments of an
// imported file, Remove Placement, and Place Electrodes in the bottom bar. A recording that is gone
// shows "Recording Unavailable".
PhoneSheet {
    id: sheet
    property PhoneElectrodePlacementModel placement: null

    objectName: "PhoneElectrodePlacementSheet"
    fitsContent: false
    visible: true
    onClosed: sheet.dismissed()

    FileDialog {
        id: picker
        title: "Import Position File"
        fileMode: FileDialog.OpenFile
        nameFilters: sheet.placement ? sheet.placement.nameFilters : []
        onAccepted: sheet.placement.importFile(selectedFile)
        onRejected: sheet.placement.importCancelled()
        // Opens in the documents folder (home without one), not the working directory; later
        // opens keep the folder last shown.
        Component.onCompleted: currentFolder = KitSavePlaces.proposedFolder()
    }
    Connections {
        target: sheet.placement
        function onChanged() { if (sheet.placement.isImporting && !picker.visible) picker.open() }
        function onCloseRequested() { sheet.close() }
    }

    component CandidateRows: Column {
        id: rows
        property var list: []
        width: parent ? parent.width : 0
        Repeater {
            model: rows.list
            delegate: Column {
                id: candidate
                required property var modelData
                required property int index
                width: rows.width
                PhoneSeparator { visible: candidate.index > 0; width: parent.width; leading: 48 }
                PhoneRowButton {
                    width: parent.width
                    identifier: candidate.modelData.identifier
                    accessibleName: candidate.modelData.title
                    Accessible.description: candidate.modelData.chosen ? "Chosen" : ""
                    Accessible.selected: candidate.modelData.chosen
                    onClicked: sheet.placement.choose(candidate.modelData.id)
                    PhoneRow {
                        width: parent.width
                        title: candidate.modelData.title
                        subtitle: candidate.modelData.subtitle
                        icon: candidate.modelData.chosen ? "largecircle.fill.circle" : "circle"
                        iconColor: candidate.modelData.chosen ? CompactEnvironment.accentColor : PhonePalette.faintText
                    }
                }
            }
        }
    }

    Item {
        objectName: "ElectrodePlacementPanel"
        width: sheet.availableWidth
        height: sheet.availableHeight
        readonly property bool found: sheet.placement !== null && sheet.placement.found

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Place Electrodes"
            subtitle: parent.found ? sheet.placement.displayName : ""
            cancelTitle: "Cancel"
        }
        PhoneEmptyState {
            visible: !parent.found
            y: header.height + 186
            width: parent.width
            icon: "exclamationmark.triangle"
            title: "Recording Unavailable"
            line: "It may have been deleted."
        }
        Flickable {
            id: body
            visible: parent.found
            y: header.height
            width: parent.width
            height: parent.height - header.height - bar.height
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: column
                width: body.width

                PhoneSectionHeader {
                    width: parent.width
                    title: "Preview"
                    count: sheet.placement ? sheet.placement.previewCount : ""
                    info: "Seen from above. Left is on the left."
                }
                PhoneCard {
                    width: parent.width
                    Column {
                        objectName: "ElectrodePlacementPreview"
                        width: parent.width
                        Item {
                            visible: sheet.placement !== null && sheet.placement.hasPreview
                            width: parent.width
                            height: visible ? 230 + 24 : 0
                            ElectrodeMapFigure {
                                x: (parent.width - 230) / 2
                                y: 12
                                width: 230
                                figure: sheet.placement ? sheet.placement.figure : null
                            }
                        }
                        Text {
                            visible: sheet.placement !== null && !sheet.placement.hasPreview
                            width: parent.width
                            padding: 18
                            wrapMode: Text.Wrap
                            text: "Choose a layout or import the cap's position file."
                            font.pixelSize: 13
                            color: PhonePalette.secondaryText
                        }
                    }
                }
                Repeater {
                    model: sheet.placement ? sheet.placement.previewNotes : []
                    delegate: Item {
                        id: note
                        required property var modelData
                        width: column.width
                        height: (note.modelData.warning ? warningNote.implicitHeight : infoNote.implicitHeight) + 8
                        PhoneWarningLine {
                            id: warningNote
                            visible: note.modelData.warning
                            y: 8
                            width: parent.width
                            text: note.modelData.text
                        }
                        PhoneInfoLine {
                            id: infoNote
                            visible: !note.modelData.warning
                            objectName: note.modelData.identifier || ""
                            x: 22; y: 8; width: parent.width - 44
                            icon: "info.circle"; tint: PhonePalette.secondaryText
                            text: note.modelData.text
                        }
                    }
                }

                PhoneSectionHeader { width: parent.width; title: "The Channel Names" }
                PhoneCard {
                    width: parent.width
                    PhoneRow {
                        objectName: "ElectrodePlacementGuess"
                        width: parent.width
                        title: sheet.placement ? sheet.placement.guessTitle : ""
                        subtitle: sheet.placement ? sheet.placement.guessReason : ""
                    }
                }

                Column {
                    width: parent.width
                    visible: sheet.placement !== null && sheet.placement.nameRows.length > 0
                    PhoneSectionHeader { width: parent.width; title: "From the channel names" }
                    PhoneCard { width: parent.width; CandidateRows { list: sheet.placement ? sheet.placement.nameRows : [] } }
                }
                Column {
                    width: parent.width
                    visible: sheet.placement !== null && sheet.placement.capRows.length > 0
                    PhoneSectionHeader {
                        width: parent.width
                        title: "Caps"
                        count: sheet.placement ? String(sheet.placement.capRows.length) : ""
                    }
                    PhoneCard { width: parent.width; CandidateRows { list: sheet.placement ? sheet.placement.capRows : [] } }
                }
                PhoneSectionHeader {
                    width: parent.width
                    title: "Imported"
                    count: sheet.placement && sheet.placement.importedRows.length > 0 ? String(sheet.placement.importedRows.length) : ""
                }
                PhoneCard {
                    width: parent.width
                    Column {
                        width: parent.width
                        CandidateRows { list: sheet.placement ? sheet.placement.importedRows : [] }
                        PhoneSeparator {
                            visible: sheet.placement !== null && sheet.placement.importedRows.length > 0
                            width: parent.width
                            leading: 48
                        }
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ElectrodePlacementImport"
                            onClicked: sheet.placement.openImporter()
                            PhoneRow {
                                width: parent.width
                                title: "Import Position File\u2026"
                                icon: "square.and.arrow.down"
                                iconColor: CompactEnvironment.accentColor
                                titleColor: CompactEnvironment.accentColor
                            }
                        }
                    }
                }
                Item {
                    visible: sheet.placement !== null && sheet.placement.importError.length > 0
                    width: parent.width
                    height: visible ? importError.implicitHeight + 8 : 0
                    PhoneWarningLine {
                        id: importError
                        objectName: "ElectrodePlacementImportError"
                        y: 8
                        width: parent.width
                        text: sheet.placement ? sheet.placement.importError : ""
                    }
                }
                Item {
                    visible: sheet.placement !== null && sheet.placement.candidates.length === 0
                    width: parent.width
                    height: visible ? noLayout.implicitHeight + 8 : 0
                    PhoneInfoLine {
                        id: noLayout
                        objectName: "ElectrodePlacementNoLayout"
                        x: 22; y: 8; width: parent.width - 44
                        icon: "info.circle"; tint: PhonePalette.secondaryText
                        text: "No layout built into the app uses these channel names. Import the cap's position file."
                    }
                }
                Column {
                    width: parent.width
                    visible: sheet.placement !== null && sheet.placement.showsAdjust
                    PhoneSectionHeader { width: parent.width; title: "Adjust" }
                    PhoneCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            Repeater {
                                model: [{ title: "Swap Left and Right", button: "Swap", identifier: "ElectrodePlacementMirror" },
                                        { title: "Turn a Quarter", button: "Turn", identifier: "ElectrodePlacementTurn" }]
                                delegate: Column {
                                    id: adjustRow
                                    required property var modelData
                                    required property int index
                                    width: parent.width
                                    PhoneSeparator { visible: adjustRow.index > 0; width: parent.width; leading: 18 }
                                    Item {
                                        width: parent.width
                                        height: 48
                                        PhoneRow {
                                            width: parent.width - 100
                                            anchors.verticalCenter: parent.verticalCenter
                                            title: adjustRow.modelData.title
                                            titleStyle: "plain"
                                        }
                                        PhoneSmallButton {
                                            anchors.right: parent.right
                                            anchors.rightMargin: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: adjustRow.modelData.button
                                            kind: "plain"
                                            identifier: adjustRow.modelData.identifier
                                            onClicked: adjustRow.index === 0 ? sheet.placement.swapLeftRight() : sheet.placement.turnQuarter()
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                Item {
                    visible: sheet.placement !== null && sheet.placement.canRemove
                    width: parent.width
                    height: visible ? 12 + removeCard.height : 0
                    PhoneCard {
                        id: removeCard
                        y: 12
                        width: parent.width
                        PhoneRowButton {
                            width: parent.width
                            identifier: "ElectrodePlacementRemove"
                            onClicked: sheet.placement.removePlacement()
                            PhoneRow {
                                width: parent.width
                                title: "Remove Placement"
                                icon: "xmark.circle"
                                iconColor: PhonePalette.destructiveRed
                                titleColor: PhonePalette.destructiveRed
                            }
                        }
                    }
                }
            }
        }
        PhoneBottomBar {
            id: bar
            visible: parent.found
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            inSheet: true
            note: sheet.placement ? sheet.placement.summary : ""
            PhoneButton {
                Layout.fillWidth: true
                text: "Place Electrodes"
                kind: "primary"
                inSheet: true
                identifier: "ElectrodePlacementPlace"
                enabled: sheet.placement !== null && sheet.placement.canPlace
                onClicked: sheet.placement.place()
            }
        }
    }
}
