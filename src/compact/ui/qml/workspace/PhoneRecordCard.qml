pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A card of record rows (a list with the roles rowId, title, line, time, stateText, stateColour, kept
// in place as it changes): each row "<prefix><id>",
// separated by 18-point-inset hairlines; swiped to delete where `swipes` (one row open at a time,
// `openID`), tapped where `tappable`. Nothing deletes by itself: `deleteRequested(id)` asks.
PhoneCard {
    id: card
    property var rows: null
    property string identifierPrefix: ""
    property bool swipes: true
    property bool tappable: false
    property string openID: ""
    signal tapped(string id)
    signal deleteRequested(string id)
    signal openChanging(string id)

    Repeater {
        model: card.rows
        delegate: Column {
            id: entry
            required property string rowId
            required property string title
            required property string line
            required property string time
            required property string stateText
            required property string stateColour
            required property bool isFirst
            width: card.width - 2 * card.sideMargin
            PhoneSeparator {
                visible: !entry.isFirst
                width: parent.width
                leading: 18
            }
            PhoneBoundLoader {
                width: parent.width
                fillsWidth: true
                sourceComponent: card.swipes ? swiped : plain
            }
            Component {
                id: plain
                PhoneBoundLoader {
                    fillsWidth: true
                    sourceComponent: card.tappable ? tapped : still
                }
            }
            Component {
                id: tapped
                PhoneRowButton {
                    identifier: card.identifierPrefix + entry.rowId
                    accessibleName: entry.title
                    onClicked: card.tapped(entry.rowId)
                    PhoneRecordLine {
                        title: entry.title
                        line: entry.line
                        time: entry.time
                        state: entry.stateText
                        stateColour: entry.stateColour
                    }
                }
            }
            Component {
                id: still
                // A row without an action: no pressed look, not dimmed.
                PhoneRecordLine {
                    objectName: card.identifierPrefix + entry.rowId
                    title: entry.title
                    line: entry.line
                    time: entry.time
                    state: entry.stateText
                    stateColour: entry.stateColour
                }
            }
            Component {
                id: swiped
                PhoneSwipeRow {
                    rowID: entry.rowId
                    openID: card.openID
                    onOpenChanging: (id) => card.openChanging(id)
                    onDeleteRequested: card.deleteRequested(entry.rowId)
                    PhoneRowButton {
                        width: parent ? parent.width : 0
                        identifier: card.identifierPrefix + entry.rowId
                        accessibleName: entry.title
                        onClicked: if (card.tappable) card.tapped(entry.rowId)
                        PhoneRecordLine {
                            title: entry.title
                            line: entry.line
                            time: entry.time
                            state: entry.stateText
                            stateColour: entry.stateColour
                        }
                    }
                }
            }
        }
    }
}
