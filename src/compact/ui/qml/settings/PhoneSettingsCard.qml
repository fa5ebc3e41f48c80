pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Settings

// One card of the Settings tab: its rows (title, symbol, chevron), 48-point separators between
// them; a tap runs the row's action through the view-model.
PhoneCard {
    id: card
    property CompactSettingsModel model: null
    property string card: ""
    readonly property var allRows: model ? model.rows : []
    readonly property var rows: allRows.filter((row) => row.card === card.card)

    Repeater {
        model: card.rows
        delegate: Item {
            id: row
            required property int index
            required property var modelData
            width: card.width - 2 * card.sideMargin
            height: button.height
            PhoneSeparator { visible: row.index > 0; leading: 48 }
            PhoneRowButton {
                id: button
                identifier: row.modelData.identifier
                accessibleName: row.modelData.title
                onClicked: if (card.model) card.model.tapRow(row.modelData.identifier)
                PhoneRow {
                    title: row.modelData.title
                    icon: row.modelData.systemImage
                    titleStyle: "label"
                    showsChevron: true
                }
            }
        }
    }
}
