pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The sheet in which the compact Analysis tab picks its recording: the header "Recording" with
// Cancel, the search field, and either the results of the search ("Results" with their count) or
// the three latest opened under "Recent" and the recordings by subject in foldable groups (the
// chosen one's group open). A tap on a row hands the recording on; the chosen row is in the accent
// with a check mark. The sheet is the window's height less 130 points, at least half of it.
PhoneSheet {
    id: sheet
    property PhoneAnalysisPickerModel picker: null

    objectName: "PhoneAnalysisRecordingPickerSheet"
    fitsContent: false
    top: 130
    visible: picker !== null
    onAboutToShow: if (picker) picker.appeared()
    onClosed: sheet.dismissed()

    Item {
        objectName: "AnalysisRecordingPicker"
        width: sheet.availableWidth
        height: sheet.availableHeight
        Accessible.role: Accessible.List
        Accessible.name: "Recording"

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Recording"
            compact: true
            cancelTitle: "Cancel"
        }

        Flickable {
            id: scroller
            objectName: "AnalysisRecordingPickerScroll"
            anchors.top: header.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            onMovementStarted: forceActiveFocus()

            Column {
                id: column
                width: scroller.width

                PhoneSearchField {
                    width: parent.width
                    prompt: "Search recordings"
                    identifier: "AnalysisRecordingSearch"
                    text: sheet.picker ? sheet.picker.searchText : ""
                    onEdited: (text) => { if (sheet.picker) sheet.picker.searchText = text }
                }

                // ---- the search's results ----
                PhoneSectionHeader {
                    objectName: "AnalysisRecordingResultsHeader"
                    visible: !!sheet.picker && sheet.picker.searching
                    width: parent.width
                    title: "Results"
                    count: sheet.picker ? sheet.picker.resultCount : ""
                    topSpacing: 16
                    bottomSpacing: 9
                }
                PhoneCard {
                    objectName: "AnalysisRecordingResults"
                    visible: !!sheet.picker && sheet.picker.searching
                    width: parent.width
                    cornerGround: PhonePalette.sheetGround
                    Repeater {
                        model: sheet.picker && sheet.picker.searching ? sheet.picker.results : []
                        delegate: rowComponent
                    }
                }

                // ---- browsing ----
                PhoneSectionHeader {
                    objectName: "AnalysisRecordingRecentHeader"
                    visible: !!sheet.picker && !sheet.picker.searching && sheet.picker.recent.length > 0
                    width: parent.width
                    title: "Recent"
                    topSpacing: 16
                    bottomSpacing: 9
                }
                PhoneCard {
                    objectName: "AnalysisRecordingRecent"
                    visible: !!sheet.picker && !sheet.picker.searching && sheet.picker.recent.length > 0
                    width: parent.width
                    cornerGround: PhonePalette.sheetGround
                    Repeater {
                        model: sheet.picker && !sheet.picker.searching ? sheet.picker.recent : []
                        delegate: rowComponent
                    }
                }
                Repeater {
                    model: sheet.picker && !sheet.picker.searching ? sheet.picker.groups : []
                    delegate: Column {
                        id: group
                        required property var modelData
                        width: column.width
                        PhoneGroupHeader {
                            objectName: "AnalysisRecordingGroup-" + group.modelData.key
                            width: parent.width
                            title: group.modelData.title
                            count: group.modelData.count
                            isOpen: group.modelData.isOpen
                            lead: 12
                            onToggled: (open) => sheet.picker.setGroupOpen(group.modelData.key, open)
                        }
                        PhoneCard {
                            visible: group.modelData.isOpen
                            width: parent.width
                            cornerGround: PhonePalette.sheetGround
                            Repeater {
                                model: group.modelData.rows
                                delegate: rowComponent
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: rowComponent
        PhoneRowButton {
            id: row
            required property var modelData
            identifier: modelData.identifier
            accessibleName: modelData.name
            Accessible.selected: modelData.isChosen
            height: 46
            onClicked: if (sheet.picker) sheet.picker.choose(row.modelData.id)

            Row {
                x: 18
                width: parent.width - 18 - 16
                height: parent.height
                spacing: 12
                PhoneLineText {
                    objectName: "AnalysisRecordingName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - duration.width - (mark.visible ? mark.width + 12 : 0) - 12
                    fontName: "rowName"
                    elide: Text.ElideMiddle
                    color: row.modelData.isChosen ? row.CompactEnvironment.accentTextColor : PhonePalette.primaryText
                    text: row.modelData.name
                }
                PhoneLineText {
                    id: duration
                    anchors.verticalCenter: parent.verticalCenter
                    fontName: "rowValue"
                    color: PhonePalette.secondaryText
                    text: row.modelData.duration
                }
                PhoneIcon {
                    id: mark
                    visible: row.modelData.isChosen
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark"
                    size: 18
                    weight: "bold"
                    color: row.CompactEnvironment.accentColor
                }
            }
            PhoneSeparator {
                visible: row.modelData.hasSeparator
                width: parent.width
                leading: 18
            }
        }
    }
}
