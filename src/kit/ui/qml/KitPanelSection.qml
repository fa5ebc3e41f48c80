import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A heading above a card: the footnote becomes the heading's first info note, and the notes the
// card's content hands up appear behind the same mark.
ColumnLayout {
    id: section
    property string title: ""
    property var trailing: undefined
    property var footnote: undefined
    readonly property var handedUp: card.KitInfoHost.notes
    default property alias content: card.content

    spacing: 7
    Layout.fillWidth: true

    KitPanelHeading {
        Layout.fillWidth: true
        text: section.title
        trailing: section.trailing
        info: section.footnote
        notes: section.handedUp
    }
    KitPanelCard {
        id: card
        KitInfoHost.collects: true
        Layout.fillWidth: true
        padding: 0
    }
}
