pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The compact montage editor over its view-model (`montage`): Mode, the note on channels without
// a voltage unit, the reference (Referential) or the pairs and their editor (Bipolar), and the
// preset name. Only Apply writes the recording's montage; Cancel and a swipe down discard every
// edit, and a refused save keeps the sheet open with the edits.
PhoneSheet {
    id: sheet
    property PhoneMontageEditorModel montage: null

    objectName: "PhoneMontageEditorSheet"
    fitsContent: false
    visible: true
    onClosed: sheet.dismissed()

    Item {
        id: editor
        objectName: "PhoneMontageEditor"
        width: sheet.availableWidth
        height: sheet.availableHeight
        readonly property string mode: sheet.montage ? sheet.montage.mode : ""

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Montage"
            subtitle: sheet.montage ? sheet.montage.displayName : ""
            cancelTitle: "Cancel"
            confirmTitle: "Apply"
            hasConfirm: true
            onConfirmed: if (sheet.montage.apply()) sheet.close()
        }
        Flickable {
            id: body
            y: header.height
            width: parent.width
            height: parent.height - header.height
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            onMovementStarted: forceActiveFocus()
            Column {
                id: column
                width: body.width
                visible: sheet.montage !== null && sheet.montage.found

                PhoneSectionHeader {
                    width: parent.width
                    title: "Mode"
                    info: "A montage changes the drawing only. The recording is not changed."
                }
                PhoneSegmented {
                    x: 10
                    width: parent.width - 20
                    fillsWidth: true
                    identifier: "MontageMode"
                    options: {
                        const out = []
                        const given = sheet.montage ? sheet.montage.modeOptions : []
                        for (let i = 0; i < given.length; ++i)
                            out.push({ value: given[i].value,
                                       title: given[i].title === "Average Reference" ? "Average" : given[i].title })
                        return out
                    }
                    selection: editor.mode
                    onSelected: (value) => sheet.montage.mode = value
                }
                Item {
                    visible: sheet.montage !== null && sheet.montage.nonVoltageNote.length > 0
                    width: parent.width
                    height: visible ? nonVoltage.implicitHeight + 8 : 0
                    PhoneInfoLine {
                        id: nonVoltage
                        objectName: "MontageNonVoltageChannelsNote"
                        x: 22; y: 8; width: parent.width - 44
                        icon: "info.circle"; tint: PhonePalette.secondaryText
                        text: sheet.montage ? sheet.montage.nonVoltageNote : ""
                    }
                }

                // ---- Referential ----
                Column {
                    width: parent.width
                    visible: editor.mode === "Referential"
                    PhoneSectionHeader { width: parent.width; title: "Reference" }
                    PhoneCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            PhoneRowButton {
                                id: referenceRow
                                width: parent.width
                                identifier: "MontageReference"
                                onClicked: referenceMenu.popup(referenceRow, referenceRow.width - 200, referenceRow.height)
                                PhoneRow {
                                    width: parent.width
                                    title: "Reference channel"
                                    titleStyle: "plain"
                                    value: sheet.montage ? sheet.montage.referenceText : ""
                                }
                                PhoneMenu {
                                    id: referenceMenu
                                    PhoneMenuGroup {
                                        Repeater {
                                            model: sheet.montage ? sheet.montage.montageChannels : []
                                            delegate: PhoneMenuChoice {
                                                required property var modelData
                                                text: modelData.label
                                                isChosen: sheet.montage.referenceIndex === modelData.index
                                                onTriggered: sheet.montage.referenceIndex = modelData.index
                                            }
                                        }
                                    }
                                }
                            }
                            PhoneSeparator { width: parent.width; leading: 18 }
                            PhoneToggleRow {
                                width: parent.width
                                plain: true
                                title: "Hide the reference channel"
                                isOn: sheet.montage ? sheet.montage.hideReference : false
                                identifier: "MontageHideReference"
                                onToggled: (on) => sheet.montage.hideReference = on
                            }
                        }
                    }
                }

                // ---- Bipolar ----
                Column {
                    width: parent.width
                    visible: editor.mode === "Bipolar"
                    Item {
                        width: parent.width
                        height: pairsHeader.height
                        PhoneSectionHeader {
                            id: pairsHeader
                            width: parent.width
                            title: "Pairs"
                            count: sheet.montage ? String(sheet.montage.pairCount) : "0"
                            info: "Make from Names: 10-20 and 10-10 scalp labels give the double banana; depth or strip contacts pair with the next contact on the same electrode."
                        }
                        PhoneSectionLink {
                            anchors.right: parent.right
                            anchors.rightMargin: 22
                            y: 22
                            title: "Make from Names"
                            identifier: "MontageAutoPairs"
                            onClicked: sheet.montage.generatePairs()
                        }
                    }
                    PhoneCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            PhoneRow {
                                visible: sheet.montage !== null && sheet.montage.pairCount === 0
                                width: parent.width
                                title: "No pairs yet"
                            }
                            Repeater {
                                model: sheet.montage ? sheet.montage.pairs : null
                                delegate: Column {
                                    id: pairRow
                                    required property string pairId
                                    required property string pairLabel
                                    required property bool isFirstPair
                                    required property bool isLastPair
                                    width: parent.width
                                    PhoneSeparator { visible: !pairRow.isFirstPair; width: parent.width; leading: 18 }
                                    Item {
                                        objectName: "MontagePair-" + pairRow.pairLabel
                                        width: parent.width
                                        height: 48
                                        PhoneRow {
                                            width: parent.width - 3 * 44
                                            anchors.verticalCenter: parent.verticalCenter
                                            title: pairRow.pairLabel
                                            titleStyle: "plain"
                                        }
                                        Row {
                                            anchors.right: parent.right
                                            anchors.rightMargin: 8
                                            anchors.verticalCenter: parent.verticalCenter
                                            Repeater {
                                                model: [
                                                    { icon: "chevron.up", label: "Move " + pairRow.pairLabel + " up", by: -1, on: !pairRow.isFirstPair },
                                                    { icon: "chevron.down", label: "Move " + pairRow.pairLabel + " down", by: 1, on: !pairRow.isLastPair },
                                                    { icon: "trash", label: "Delete " + pairRow.pairLabel, by: 0, on: true }
                                                ]
                                                delegate: MouseArea {
                                                    required property var modelData
                                                    width: 44
                                                    height: 44
                                                    enabled: modelData.on
                                                    Accessible.name: modelData.label
                                                    onClicked: modelData.by === 0 ? sheet.montage.deletePair(pairRow.pairId)
                                                                                  : sheet.montage.movePair(pairRow.pairId, modelData.by)
                                                    PhoneIcon {
                                                        anchors.centerIn: parent
                                                        name: parent.modelData.icon
                                                        size: 14
                                                        weight: "semibold"
                                                        color: parent.modelData.by === 0 ? PhonePalette.destructiveRed
                                                             : parent.enabled ? PhonePalette.bodyText : PhonePalette.faintText
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                    PhoneSectionHeader { width: parent.width; title: "Add a Pair" }
                    PhoneCard {
                        width: parent.width
                        Column {
                            width: parent.width
                            Repeater {
                                model: [{ title: "First channel", identifier: "MontagePairFirst", first: true },
                                        { title: "Second channel", identifier: "MontagePairSecond", first: false }]
                                delegate: Column {
                                    id: endRow
                                    required property var modelData
                                    width: parent.width
                                    PhoneRowButton {
                                        id: endButton
                                        width: parent.width
                                        identifier: endRow.modelData.identifier
                                        onClicked: endMenu.popup(endButton, endButton.width - 200, endButton.height)
                                        PhoneRow {
                                            width: parent.width
                                            title: endRow.modelData.title
                                            titleStyle: "plain"
                                            value: {
                                                if (!sheet.montage) return "Choose"
                                                const label = endRow.modelData.first ? sheet.montage.manualFirstLabel : sheet.montage.manualSecondLabel
                                                return label.length > 0 ? label : "Choose"
                                            }
                                        }
                                        PhoneMenu {
                                            id: endMenu
                                            PhoneMenuGroup {
                                                Repeater {
                                                    model: sheet.montage ? sheet.montage.montageChannels : []
                                                    delegate: PhoneMenuChoice {
                                                        required property var modelData
                                                        text: modelData.label
                                                        isChosen: (endRow.modelData.first ? sheet.montage.manualFirstIndex : sheet.montage.manualSecondIndex) === modelData.index
                                                        onTriggered: {
                                                            if (endRow.modelData.first) sheet.montage.manualFirstIndex = modelData.index
                                                            else sheet.montage.manualSecondIndex = modelData.index
                                                        }
                                                    }
                                                }
                                            }
                                        }
                                    }
                                    PhoneSeparator { width: parent.width; leading: 18 }
                                }
                            }
                            PhoneRowButton {
                                width: parent.width
                                identifier: "MontageAddPair"
                                enabled: sheet.montage !== null && sheet.montage.canAddManualPair
                                opacity: enabled ? 1 : 0.45
                                onClicked: sheet.montage.addManualPair()
                                PhoneRow { width: parent.width; title: "Add Pair"; icon: "plus.circle" }
                            }
                        }
                    }
                }

                PhoneSectionHeader { width: parent.width; title: "Preset" }
                PhoneCard {
                    width: parent.width
                    PhoneBareField {
                        x: 18
                        width: parent.width - 36
                        height: 46
                        label: "Preset name"
                        prompt: "Preset name"
                        identifier: "MontagePresetName"
                        text: sheet.montage ? sheet.montage.presetName : ""
                        onEdited: (text) => sheet.montage.presetName = text
                    }
                }
            }
        }
    }
}
