pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One row of the flattened library list: a subject's header (foldable, swiped to delete, with its
// menu), the no-subject header (foldable only), or a recording (a tap opens its page; swiped to
// delete, with its menu; in selection mode a tap ticks it). Recording rows paint their slice of
// the group's card.
Item {
    id: listRow
    required property PhoneHomeModel home
    required property string key
    required property string kind
    required property string groupId
    required property string title
    required property int count
    required property bool isOpen
    required property real lead
    required property string subjectId
    required property bool subjectPinned
    required property string recordingId
    required property string durationText
    required property bool isStarred
    required property bool isPinned
    required property string statusTag
    required property string spokenValue
    required property bool isSelected
    required property bool isFirstInCard
    required property bool isLastInCard
    required property real separatorInset

    readonly property bool isRecording: kind === "recording"
    height: isRecording ? lead + 46 : headerLoader.height
    implicitHeight: height

    // ---- headers ----
    PhoneBoundLoader {
        id: headerLoader
        active: !listRow.isRecording
        fillsWidth: true
        width: parent.width
        sourceComponent: listRow.kind === "subject" && !listRow.home.isSelecting ? swipedHeader : plainHeader
    }
    Component {
        id: plainHeader
        PhoneGroupHeader {
            width: listRow.width
            title: listRow.title
            count: listRow.count
            isOpen: listRow.isOpen
            lead: listRow.lead
            onToggled: (open) => listRow.home.setGroupOpen(listRow.groupId, open)
        }
    }
    Component {
        id: swipedHeader
        PhoneSwipeRow {
            width: listRow.width
            rowID: listRow.key
            openID: listRow.home.openRow
            ground: PhonePalette.pageGround
            deleteIdentifier: "HomeSubjectDeleteSwipe"
            onOpenChanging: (id) => listRow.home.openRow = id
            onDeleteRequested: listRow.home.requestDeleteSubject(listRow.subjectId)
            menuEntries: Component {
                PhoneMenuEntries {
                    PhoneMenuChoice {
                        text: "Rename\u2026"
                        symbol: "pencil"
                        onTriggered: listRow.home.requestRenameSubject(listRow.subjectId)
                    }
                    PhoneMenuChoice {
                        text: listRow.subjectPinned ? "Unpin" : "Pin"
                        symbol: listRow.subjectPinned ? "pin.slash" : "pin"
                        onTriggered: listRow.home.setSubjectPinned(listRow.subjectId, !listRow.subjectPinned)
                    }
                }
            }
            PhoneGroupHeader {
                width: listRow.width
                title: listRow.title
                count: listRow.count
                isOpen: listRow.isOpen
                lead: listRow.lead
                onToggled: (open) => listRow.home.setGroupOpen(listRow.groupId, open)
            }
        }
    }

    // ---- recordings ----
    Item {
        visible: listRow.isRecording
        y: listRow.lead
        x: 16
        width: parent.width - 32
        height: 46
        PhoneCardSlice {
            anchors.fill: parent
            isFirst: listRow.isFirstInCard
            isLast: listRow.isLastInCard
        }
        PhoneBoundLoader {
            active: listRow.isRecording
            anchors.fill: parent
            fillsWidth: true
            fillsHeight: true
            sourceComponent: listRow.home.isSelecting ? selectingRow : swipedRow
        }
        PhoneSeparator {
            visible: !listRow.isFirstInCard
            width: parent.width
            leading: listRow.separatorInset
        }
    }
    Component {
        id: selectingRow
        PhoneRowButton {
            identifier: "LibraryRow-" + listRow.title
            accessibleName: listRow.title
            Accessible.selected: listRow.isSelected
            onClicked: listRow.home.toggleSelection(listRow.recordingId)
            PhoneLibraryRow {
                width: parent.width
                name: listRow.title
                durationText: listRow.durationText
                isStarred: listRow.isStarred
                isPinned: listRow.isPinned
                statusTag: listRow.statusTag
                spokenValue: listRow.spokenValue
                mark: listRow.isSelected
            }
        }
    }
    Component {
        id: swipedRow
        PhoneSwipeRow {
            rowID: listRow.key
            openID: listRow.home.openRow
            ground: PhonePalette.cardGround
            deleteIdentifier: "HomeRecordingDeleteSwipe"
            onOpenChanging: (id) => listRow.home.openRow = id
            onDeleteRequested: listRow.home.requestDelete(listRow.recordingId)
            menuEntries: Component {
                PhoneMenuEntries {
                    PhoneMenuChoice { text: "Open"; symbol: "arrow.right"; onTriggered: listRow.home.openRecording(listRow.recordingId) }
                    PhoneMenuChoice { text: "Open in Viewer"; symbol: "waveform.path.ecg"; onTriggered: listRow.home.openViewer(listRow.recordingId) }
                    PhoneMenuChoice { text: "Rename\u2026"; symbol: "pencil"; onTriggered: listRow.home.requestRename(listRow.recordingId) }
                    PhoneMenuChoice {
                        text: listRow.isStarred ? "Unstar" : "Star"
                        symbol: listRow.isStarred ? "star.slash" : "star"
                        onTriggered: listRow.home.setStarred(listRow.recordingId, !listRow.isStarred)
                    }
                    PhoneMenuChoice {
                        text: listRow.isPinned ? "Unpin" : "Pin"
                        symbol: listRow.isPinned ? "pin.slash" : "pin"
                        onTriggered: listRow.home.setPinned(listRow.recordingId, !listRow.isPinned)
                    }
                    PhoneMenuChoice { text: "Move to Subject\u2026"; symbol: "folder"; onTriggered: listRow.home.requestMove(listRow.recordingId) }
                    PhoneMenuChoice { text: "Copy Name"; symbol: "doc.on.doc"; onTriggered: listRow.home.copyName(listRow.recordingId) }
                }
            }
            PhoneRowButton {
                width: parent ? parent.width : 0
                identifier: "LibraryRow-" + listRow.title
                accessibleName: listRow.title
                onClicked: listRow.home.openRecording(listRow.recordingId)
                PhoneLibraryRow {
                    width: parent.width
                    name: listRow.title
                    durationText: listRow.durationText
                    isStarred: listRow.isStarred
                    isPinned: listRow.isPinned
                    statusTag: listRow.statusTag
                    spokenValue: listRow.spokenValue
                }
            }
        }
    }
}
