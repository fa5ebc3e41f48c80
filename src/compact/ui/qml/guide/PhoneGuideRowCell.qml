pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// One row of a guide list as its model gives it: a group header, a kind header, a folded group's
// opener, or an article link drawn as one row of its card.
Item {
    id: cell
    property var row: ({})
    readonly property string rowKind: row.kind || ""
    readonly property string rowMode: row.mode || ""
    // The row's fields, read through these: a row going away reads as null while its kind's
    // item still lays out.
    readonly property bool rowFirst: flag("first")
    readonly property bool rowLast: flag("last")
    function words(name) {
        const r = cell.row
        return r && r[name] !== undefined && r[name] !== null ? String(r[name]) : ""
    }
    function flag(name) {
        const r = cell.row
        return !!(r && r[name])
    }
    signal openOlder(string key)
    signal openArticle(string mode, string title)

    // Only the row's own kind is made.
    implicitHeight: made.implicitHeight

    PhoneBoundLoader {
        id: made
        width: parent.width
        fillsWidth: true
        sourceComponent: cell.rowKind === "header" ? headerKind
                       : cell.rowKind === "kind" ? kindKind
                       : cell.rowKind === "older" ? olderKind : linkKind
    }
    Component {
        id: headerKind
        PhoneSectionHeader {
            id: headerRow
            title: cell.words("title")
            count: cell.words("value")
            topSpacing: 14
        }
    }

    Component {
        id: kindKind
        Item {
            id: kindRow
            objectName: cell.words("identifier")
            implicitHeight: 22 + 74 / 3 + 10
            Accessible.role: Accessible.Heading
            Accessible.name: cell.words("title")
            Row {
                x: 22
                y: 22
                spacing: 7
                Text {
                    text: cell.words("title")
                    font.pixelSize: 19
                    font.weight: Font.Bold
                    font.letterSpacing: -0.19
                    color: PhonePalette.primaryText
                }
                Text {
                    anchors.baseline: parent.children[0].baseline
                    text: cell.words("value")
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: PhonePalette.tertiaryText
                }
            }
        }
    }

    Component {
        id: olderKind
        Item {
            id: olderRow
            implicitHeight: olderCard.implicitHeight + 10
            PhoneCard {
                id: olderCard
                y: 10
                PhoneRowButton {
                    identifier: cell.words("identifier")
                    accessibleName: "Fields kept from earlier versions"
                    implicitHeight: olderLine.implicitHeight
                    Accessible.description: "Shows them"
                    PhoneRow {
                        id: olderLine
                        width: parent.width
                        title: cell.words("title")
                        titleStyle: "plain"
                    }
                    PhoneIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        name: "chevron.down"
                        size: 13
                        weight: "semibold"
                        color: PhonePalette.chevron
                    }
                    onClicked: cell.openOlder(cell.words("entryTitle"))
                }
            }
        }
    }

    // One row of a card: the card's rounded ground is drawn per row, its ends rounded.
    Component {
        id: linkKind
        Item {
            id: linkRow
            implicitHeight: guideRow.implicitHeight + (cell.rowFirst ? 10 : 0)
            Rectangle {
                x: 16
                y: cell.rowFirst ? 10 : 0
                width: parent.width - 32
                height: guideRow.implicitHeight
                color: PhonePalette.cardGround
                radius: (cell.rowFirst || cell.rowLast) ? 20 : 0
                Rectangle {
                    visible: !cell.rowFirst
                    width: parent.width
                    height: 20
                    color: parent.color
                }
                Rectangle {
                    visible: !cell.rowLast
                    y: parent.height - 20
                    width: parent.width
                    height: 20
                    color: parent.color
                }
            }
            PhoneGuideRow {
                id: guideRow
                x: 16
                y: cell.rowFirst ? 10 : 0
                width: parent.width - 32
                identifier: cell.words("identifier")
                title: cell.words("title")
                richTitle: cell.words("richTitle")
                isNew: cell.flag("isNew")
                detail: cell.words("detail")
                separatorAbove: !cell.rowFirst
                onClicked: cell.openArticle(cell.words("mode"), cell.words("entryTitle"))
            }
        }
    }
}
