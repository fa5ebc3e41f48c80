import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A guide list of rows as the models give them: headers ("header", "kind"), article links in
// cards ("link"), and folded groups' openers ("older"). A link pushes its article.
Column {
    id: list
    property PhoneGuideModel guide: null
    property var rows: null
    signal openOlder(string key)
    signal kindHeaderMoved()

    width: parent ? parent.width : 390

    Repeater {
        model: list.rows
        delegate: Item {
            id: cell
            required property var model
            width: list.width
            implicitHeight: loader.item ? loader.item.implicitHeight + (cell.model.kind === "link" && cell.model.first ? 0 : 0) : 0
            property string rowKind: model.kind
            property string rowMode: model.mode
            Loader {
                id: loader
                width: parent.width
                sourceComponent: cell.model.kind === "header" ? headerRow
                               : cell.model.kind === "kind" ? kindRow
                               : cell.model.kind === "older" ? olderRow : linkRow
            }
            Component {
                id: headerRow
                PhoneSectionHeader { title: cell.model.title; count: cell.model.value; topSpacing: 14 }
            }
            Component {
                id: kindRow
                Item {
                    objectName: cell.model.identifier
                    implicitHeight: 22 + 74 / 3 + 10
                    Accessible.role: Accessible.Heading
                    Accessible.name: cell.model.title
                    Row {
                        x: 22
                        y: 22
                        spacing: 7
                        Text {
                            text: cell.model.title
                            font.pixelSize: 19
                            font.weight: Font.Bold
                            font.letterSpacing: -0.19
                            color: PhonePalette.primaryText
                        }
                        Text {
                            anchors.baseline: parent.children[0].baseline
                            text: cell.model.value
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            color: PhonePalette.tertiaryText
                        }
                    }
                }
            }
            Component {
                id: olderRow
                Item {
                    implicitHeight: olderCard.implicitHeight + 10
                    PhoneCard {
                        id: olderCard
                        y: 10
                        PhoneRowButton {
                            identifier: cell.model.identifier
                            accessibleName: "Fields kept from earlier versions"
                            implicitHeight: olderLine.implicitHeight
                            Accessible.description: "Shows them"
                            PhoneRow {
                                id: olderLine
                                width: parent.width
                                title: cell.model.title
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
                            onClicked: list.openOlder(cell.model.entryTitle)
                        }
                    }
                }
            }
            Component {
                id: linkRow
                // One row of a card: the card's rounded ground is drawn per row, its ends rounded.
                Item {
                    implicitHeight: guideRow.implicitHeight + (cell.model.first ? 10 : 0)
                    Rectangle {
                        x: 16
                        y: cell.model.first ? 10 : 0
                        width: parent.width - 32
                        height: guideRow.implicitHeight
                        color: PhonePalette.cardGround
                        radius: (cell.model.first || cell.model.last) ? 20 : 0
                        Rectangle {
                            visible: !cell.model.first
                            width: parent.width
                            height: 20
                            color: parent.color
                        }
                        Rectangle {
                            visible: !cell.model.last
                            y: parent.height - 20
                            width: parent.width
                            height: 20
                            color: parent.color
                        }
                    }
                    PhoneGuideRow {
                        id: guideRow
                        x: 16
                        y: cell.model.first ? 10 : 0
                        width: parent.width - 32
                        identifier: cell.model.identifier
                        title: cell.model.title
                        richTitle: cell.model.richTitle
                        isNew: cell.model.isNew
                        detail: cell.model.detail
                        separatorAbove: !cell.model.first
                        onClicked: {
                            let up = list
                            while (up && !up.StackView.view) up = up.parent
                            if (up) up.StackView.view.push(Qt.resolvedUrl("PhoneGuideArticlePage.qml"),
                                                           { guide: list.guide, mode: cell.model.mode,
                                                             entryTitle: cell.model.entryTitle, leading: "back" })
                        }
                    }
                }
            }
        }
    }
}
