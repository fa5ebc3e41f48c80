pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Above the Home tab's library list: the search field and the chip row (the star filter, the sort
// menu and the selection switch; in a window too narrow for the three, the switch goes under the
// other two, still at the row's end).
Column {
    id: controls
    required property PhoneHomeModel home
    property real searchTop: 4

    Item { width: 1; height: controls.searchTop }
    PhoneSearchField {
        width: parent.width
        text: controls.home.searchText
        prompt: "Search recordings"
        identifier: "HomeSearch"
        onEdited: (text) => controls.home.searchText = text
    }
    Item { width: 1; height: 10 }
    Item {
        id: chipRow
        readonly property bool selectGoesUnder: chips.width + 8 + selectChip.width > width
        x: 16
        width: parent.width - 32
        height: selectGoesUnder ? chips.height + 8 + selectChip.height : chips.height
        Row {
            id: chips
            spacing: 8
            PhoneChip {
                title: "Starred"
                icon: "star"
                isOn: controls.home.starredOnly
                identifier: "LibraryStarredOnlyButton"
                onClicked: controls.home.starredOnly = !controls.home.starredOnly
            }
            PhoneChipMenu {
                title: controls.home.sort
                icon: "arrow.up.arrow.down"
                identifier: "HomeRecordingsSortMenu"
                PhoneMenuGroup {
                    title: "Sort by"
                    Repeater {
                        model: controls.home.sorts
                        delegate: PhoneMenuChoice {
                            required property string modelData
                            text: modelData
                            isChosen: controls.home.sort === modelData
                            onTriggered: controls.home.sort = modelData
                        }
                    }
                }
            }
        }
        PhoneChip {
            id: selectChip
            anchors.right: parent.right
            y: chipRow.selectGoesUnder ? chips.height + 8 : 0
            title: controls.home.isSelecting ? "Done" : "Select"
            icon: controls.home.isSelecting ? "" : "checkmark.circle"
            isOn: controls.home.isSelecting
            identifier: "HomeSelectButton"
            onClicked: controls.home.toggleSelecting()
        }
    }
}
