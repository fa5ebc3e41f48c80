pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.ExportPanels
import Nevoscan.Compact

// The Workspace tab's Research Handoffs page (every recording's, or those of `recordingId`): the
// newest (or `highlightedId`) in a card with its contents, then every handoff; each is checked
// against its stored checksums one at a time while the page is shown ("Verified" or "Needs
// check"). Share hands a verified copy to the share popup (the copy goes when it closes); Save to
// Files copies the stored handoff itself to a chosen place; a swipe deletes after a confirmation.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    property string recordingId: ""
    property string highlightedId: ""
    readonly property PhoneHandoffsPageModel model: compact ? compact.makeHandoffsPage(page, recordingId, highlightedId) : null
    property string openRow: ""
    property string deleting: ""
    property string newHandoffRecording: ""
    property bool choosesRecording: false
    // Shown inside a sheet: the back control asks the sheet (`back`) instead of a stack.
    property bool handlesBack: false
    signal back()

    objectName: "PhoneWorkspaceHandoffsPage"
    hidesTabBar: true
    Component.onDestruction: if (model) model.stopChecks()

    function saveToFiles(id) {
        if (page.model.hasStoredAsset(id)) saveAs.offer(page.model.storedAsset(id))
    }

    Connections {
        target: page.model
        function onShareReady(url, title) {
            presenter.share(url, title, function(outcome) { page.model.shareClosed() })
        }
    }

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Research Handoffs"
        subtitle: page.model ? page.model.subtitle : ""
        handlesBack: page.handlesBack
        onBack: page.back()
        PhoneRoundButton {
            icon: "plus"
            label: "New Research Handoff"
            style: "accent"
            identifier: "WorkspaceNewHandoff"
            onClicked: page.choosesRecording = true
        }
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: content.height + 24
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: content
            width: parent.width
            readonly property bool hasLatest: page.model !== null && page.model.hasLatest
            PhoneRecordsEmpty {
                visible: !content.hasLatest
                objectName: "WorkspaceHandoffsEmpty"
                icon: "shippingbox"
                title: "No Research Handoffs"
                line: "A handoff gathers a range's signal, its details and the MNE and EEGLAB loaders."
            }
            Item { visible: content.hasLatest; width: 1; height: 8 }
            Item {
                objectName: "WorkspaceLatestHandoff"
                visible: content.hasLatest
                x: 16
                width: parent.width - 32
                height: latest.height + 24
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: PhonePalette.cardGround
                    PhoneCardShadow { cornerRadius: 18 }
                }
                Column {
                    id: latest
                    readonly property var record: page.model ? page.model.latest : ({})
                    x: 16
                    y: 12
                    width: parent.width - 30
                    Row {
                        width: parent.width
                        spacing: 8
                        PhoneLineText {
                            width: parent.width - (stateWord.visible ? stateWord.implicitWidth + 8 : 0)
                            text: latest.record.title || ""
                            font: PhoneMetrics.fontOf(15.5, "semibold")
                            boxHeight: 20
                        }
                        PhoneLineText {
                            id: stateWord
                            visible: text.length > 0
                            text: latest.record.state || ""
                            font: PhoneMetrics.fontOf(12, "semibold")
                            boxHeight: 20
                            color: latest.record.stateColour === "green" ? PhonePalette.positiveGreen : PhonePalette.cautionOrange
                        }
                    }
                    PhoneLineText {
                        width: parent.width
                        topPadding: 1
                        text: latest.record.line || ""
                        font: PhoneMetrics.fontOf(12.5)
                        boxHeight: 49 / 3 + 1
                        color: PhonePalette.secondaryText
                    }
                    Flow {
                        width: parent.width
                        topPadding: 9
                        spacing: 5
                        Repeater {
                            model: latest.record.chips || []
                            delegate: Rectangle {
                                required property string modelData
                                width: chipText.implicitWidth + 16
                                height: 22
                                radius: 11
                                color: PhonePalette.includedChipsFill
                                PhoneLineText {
                                    id: chipText
                                    anchors.centerIn: parent
                                    text: parent.modelData
                                    font: PhoneMetrics.fontOf(11.5, "semibold")
                                    boxHeight: 15
                                    color: PhonePalette.includedChipsText
                                }
                            }
                        }
                    }
                    Row {
                        topPadding: 10
                        spacing: 8
                        PhoneSmallButton {
                            text: "Share"
                            kind: "accent"
                            identifier: "WorkspaceHandoffShare"
                            onClicked: page.model.share(page.model.latestId)
                        }
                        PhoneSmallButton {
                            text: "Files"
                            identifier: "WorkspaceHandoffFiles"
                            onClicked: page.saveToFiles(page.model.latestId)
                        }
                    }
                }
            }
            PhoneSectionHeader {
                visible: content.hasLatest
                width: parent.width
                title: "All handoffs"
                count: page.model ? String(page.model.rows.count) : "0"
            }
            PhoneCard {
                id: card
                visible: content.hasLatest
                Repeater {
                    model: page.model ? page.model.rows : null
                    delegate: Column {
                        id: entry
                        required property string rowId
                        required property string title
                        required property string line
                        required property string stateText
                        required property string stateColour
                        required property bool isFirst
                        width: card.width - 2 * card.sideMargin
                        PhoneSeparator { visible: !entry.isFirst; width: parent.width; leading: 18 }
                        PhoneSwipeRow {
                            rowID: entry.rowId
                            openID: page.openRow
                            onOpenChanging: (id) => page.openRow = id
                            onDeleteRequested: page.deleting = entry.rowId
                            menuEntries: Component {
                                PhoneMenuEntries {
                                    PhoneMenuChoice { text: "Share"; symbol: "square.and.arrow.up"; onTriggered: page.model.share(entry.rowId) }
                                    PhoneMenuChoice { text: "Save to Files"; symbol: "folder"; onTriggered: page.saveToFiles(entry.rowId) }
                                }
                            }
                            PhoneRowButton {
                                width: parent ? parent.width : 0
                                identifier: "WorkspaceHandoff-" + entry.rowId
                                accessibleName: entry.title
                                onClicked: page.model.share(entry.rowId)
                                PhoneRecordLine {
                                    title: entry.title
                                    line: entry.line
                                    state: entry.stateText
                                    stateColour: entry.stateColour
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    PhoneShareSheet { id: presenter }
    ExportSaveAsDialog { id: saveAs }
    // The Analysis tab's recording picker: the chosen recording's handoff sheet follows.
    PhoneBoundLoader {
        active: page.choosesRecording && page.compact !== null
        sourceComponent: PhoneAnalysisRecordingPicker {
            id: picking
            picker: page.compact.makeRecordingPicker(this)
            onDismissed: page.choosesRecording = false
            Connections {
                target: picking.picker
                function onChosen(recordingId) {
                    page.choosesRecording = false
                    page.newHandoffRecording = String(recordingId)
                }
            }
        }
    }
    PhoneRecordingSheetView {
        sheets: page.newHandoffRecording.length > 0 && page.compact ? page.compact.makeSheets(page) : null
        recordingId: page.newHandoffRecording
        sheet: page.newHandoffRecording.length > 0 ? "handoff" : ""
        onDismissed: page.newHandoffRecording = ""
    }
    PhoneConfirmDelete {
        objectName: "WorkspaceDeleteHandoff"
        item: page.deleting.length > 0 ? page.deleting : null
        titleOf: function(item) { return page.model.deletionTitle(item) }
        messageOf: function(item) {
            return "The handoff and its files are removed from this device. Copies you shared or saved elsewhere are not touched."
        }
        actionTitleOf: function(item) { return "Delete Handoff" }
        onPerform: (item) => page.model.deleteHandoff(item)
        onFinished: page.deleting = ""
    }
}
