pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact
import Nevoscan.Settings

// The card of the legal documents (the terms of use first, then the privacy policy); each row
// pushes its document's page on the stack of the page that shows the rows.
PhoneCard {
    id: rows
    property PhoneLegalModel legal: null

    function openDocument(title) {
        let stack = null
        for (let up = rows.parent; !stack && up; up = up.parent)
            if (up.StackView.view) stack = up.StackView.view
        if (stack) stack.push(documentPage, { title: title, legal: rows.legal })
    }

    Repeater {
        model: rows.legal ? rows.legal.phoneRows : []
        delegate: Item {
            id: row
            required property int index
            required property var modelData
            width: rows.width - 2 * rows.sideMargin
            height: button.height
            PhoneSeparator { visible: row.index > 0; leading: 48 }
            PhoneRowButton {
                id: button
                identifier: row.modelData.identifier
                accessibleName: row.modelData.title
                onClicked: rows.openDocument(row.modelData.title)
                PhoneRow {
                    title: row.modelData.title
                    icon: row.modelData.systemImage
                    titleStyle: "label"
                    showsChevron: true
                }
            }
        }
    }
    Component {
        id: documentPage
        PhoneLegalDocumentPage {}
    }
}
