import QtQuick
import Nevoscan.Kit

// In place of the rows when a window needs more working memory than the viewer allows: the
// reason with its numbers and, when a shorter window of the same channels fits, the offer to
// switch to it. Nothing is shortened without the user's choice.
Rectangle {
    id: card

    // title, message, offerTitle ("" without an offer), fittingDurationSeconds.
    property var limit: ({})
    property var palette: KitPalette
    signal showShorter(real seconds)

    objectName: "ViewerWindowLimitCard"
    implicitHeight: content.implicitHeight + 40
    height: implicitHeight
    radius: 14
    color: palette.workspaceRaisedBackground
    border.width: 1
    border.color: palette.line
    Accessible.role: Accessible.Grouping
    Accessible.name: "ViewerWindowLimitCard"

    Column {
        id: content
        x: 20
        y: 20
        width: card.width - 40
        spacing: 12
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 6
            KitSymbol {
                name: "memorychip"
                size: 14
                anchors.verticalCenter: parent.verticalCenter
                color: card.palette.workspaceText
            }
            Text {
                objectName: "ViewerWindowLimitTitle"
                text: card.limit.title || ""
                textFormat: Text.PlainText
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: card.palette.workspaceText
            }
        }
        Text {
            objectName: "ViewerWindowLimitMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.limit.message || ""
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: card.palette.workspaceSecondaryText
        }
        KitButton {
            objectName: "ViewerWindowLimitShorten"
            visible: (card.limit.offerTitle || "") !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            isProminent: true
            text: card.limit.offerTitle || ""
            onClicked: card.showShorter(card.limit.fittingDurationSeconds)
        }
    }
}
