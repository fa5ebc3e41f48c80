pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// A card of record rows ({id, title, line, time, state, stateColour}): each row "<prefix><id>",
// separated by 18-point-inset hairlines; swiped to delete where `swipes` (one row open at a time,
// `openID`), tapped where `tappable`. Nothing deletes by itself: `deleteRequested(id)` asks.
PhoneCard {
    id: card
    property var rows: []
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
            required property var modelData
            required property int index
            width: card.width - 2 * card.sideMargin
            PhoneSeparator {
                visible: entry.index > 0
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
                    identifier: card.identifierPrefix + entry.modelData.id
                    accessibleName: entry.modelData.title
                    onClicked: card.tapped(entry.modelData.id)
                    PhoneRecordLine {
                        title: entry.modelData.title
                        line: entry.modelData.line
                        time: entry.modelData.time || ""
                        state: entry.modelData.state || ""
                        stateColour: entry.modelData.stateColour || ""
                    }
                }
            }
            Component {
                id: still
                // A row without an action: no pressed look, not dimmed.
                PhoneRecordLine {
                    objectName: card.identifierPrefix + entry.modelData.id
                    title: entry.modelData.title
                    line: entry.modelData.line
                    time: entry.modelData.time || ""
                    state: entry.modelData.state || ""
                    stateColour: entry.modelData.stateColour || ""
                }
            }
            Component {
                id: swiped
                PhoneSwipeRow {
                    rowID: entry.modelData.id
                    openID: card.openID
                    onOpenChanging: (id) => card.openChanging(id)
                    onDeleteRequested: card.deleteRequested(entry.modelData.id)
                    PhoneRowButton {
                        width: parent ? parent.width : 0
                        identifier: card.identifierPrefix + entry.modelData.id
                        accessibleName: entry.modelData.title
                        onClicked: if (card.tappable) card.tapped(entry.modelData.id)
                        PhoneRecordLine {
                            title: entry.modelData.title
                            line: entry.modelData.line
                            time: entry.modelData.time || ""
                            state: entry.modelData.state || ""
                            stateColour: entry.modelData.stateColour || ""
                        }
                    }
                }
            }
        }
    }
}
