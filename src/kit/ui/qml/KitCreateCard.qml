import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// A section that creates a named item from one line of text: wide (label, field of at most 300
// points, button on one line) before its width is known and from 460 points on; narrower, the
// field above the button without the label. The caller's `create` checks and clears the text.
ColumnLayout {
    id: createCard
    property string title: ""
    property string fieldLabel: ""
    property string text: ""
    property string buttonTitle: ""
    property string buttonImage: ""
    property string buttonIdentifier: ""
    signal create()
    readonly property bool isWide: KitRules.createCardIsWide(card.width)

    spacing: 7
    Layout.fillWidth: true

    KitPanelHeading { Layout.fillWidth: true; text: createCard.title }
    KitPanelCard {
        id: card
        Layout.fillWidth: true
        padding: 0
        GridLayout {
            objectName: createCard.isWide ? "WorkspaceCreateCardWide" : "WorkspaceCreateCardNarrow"
            width: card.width - 24
            x: 12
            flow: createCard.isWide ? GridLayout.LeftToRight : GridLayout.TopToBottom
            columns: createCard.isWide ? 4 : 1
            columnSpacing: 10
            rowSpacing: 8
            Layout.minimumHeight: 41
            Item { visible: !createCard.isWide; implicitHeight: 4 }
            Text {
                visible: createCard.isWide
                text: createCard.fieldLabel
                textFormat: Text.PlainText
                maximumLineCount: 1
                font.pointSize: KitMetrics.pointSize(13)
                color: KitPalette.text
                Layout.minimumHeight: 41
                verticalAlignment: Text.AlignVCenter
            }
            Item { visible: createCard.isWide; Layout.fillWidth: true; Layout.minimumWidth: 10 }
            KitPanelField {
                placeholder: createCard.fieldLabel
                text: createCard.text
                onEdited: function(text) { createCard.text = text; }
                Layout.fillWidth: !createCard.isWide
                Layout.maximumWidth: createCard.isWide ? 300 : -1
                Layout.preferredWidth: createCard.isWide ? 300 : -1
            }
            KitButton {
                id: createButton
                objectName: createCard.buttonIdentifier
                isProminent: true
                text: createCard.buttonTitle
                contentItem: Row {
                    spacing: 5
                    KitSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: createCard.buttonImage
                        size: 12
                        color: createButton.foregroundColor
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: createButton.text
                        textFormat: Text.PlainText
                        font: createButton.font
                        color: createButton.foregroundColor
                    }
                }
                onClicked: createCard.create()
            }
            Item { visible: !createCard.isWide; implicitHeight: 4 }
        }
    }
}
