import QtQuick
import Nevoscan.Compact

// The progress of a long step: its title with a Cancel text button, the caption (above the bar, or
// under it with `captionBelow`; none when empty) and the kit's bar, sweeping without a fraction.
// With `inset` the card has margins of its own (18 left, 16 right, 14 above and below). The Cancel
// button's identifier is `identifier` followed by "Cancel".
Item {
    id: card
    property string title
    property string caption: ""
    property var fraction: undefined
    property string identifier: ""
    property bool captionBelow: false
    property bool inset: false
    signal cancel()

    readonly property real leftMargin: inset ? 18 : 0
    readonly property real rightMargin: inset ? 16 : 0
    readonly property real verticalMargin: inset ? 14 : 0
    readonly property bool showsCaption: caption.length > 0

    objectName: identifier
    width: parent ? parent.width : 300
    implicitHeight: stack.implicitHeight + 2 * verticalMargin
    height: implicitHeight
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    Column {
        id: stack
        x: card.leftMargin
        y: card.verticalMargin
        width: card.width - card.leftMargin - card.rightMargin
        spacing: 0

        Item {
            width: stack.width
            height: 19.5
            PhoneLineText {
                objectName: "PhonePreprocessProgressTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - cancelButton.width - 8)
                text: card.title
                fontName: "preprocessHostSemibold15"
                color: PhonePalette.primaryText
            }
            PhoneSmallButton {
                id: cancelButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Cancel"
                kind: "text"
                identifier: card.identifier + "Cancel"
                onClicked: card.cancel()
            }
        }
        Item {
            visible: card.showsCaption && !card.captionBelow
            width: stack.width
            height: visible ? 2 + aboveText.height : 0
            PhoneLineText {
                id: aboveText
                objectName: "PhonePreprocessProgressCaptionAbove"
                y: 2
                width: parent.width
                text: card.caption
                fontName: "preprocessHostRegular12_5"
                color: PhonePalette.tertiaryText
            }
        }
        Item { width: 1; height: 10 }
        PhoneProgressBar {
            objectName: "PhonePreprocessProgressBar"
            width: stack.width
            fraction: card.fraction
        }
        Item {
            visible: card.showsCaption && card.captionBelow
            width: stack.width
            height: visible ? 6 + belowText.height : 0
            PhoneLineText {
                id: belowText
                objectName: "PhonePreprocessProgressCaptionBelow"
                y: 6
                width: parent.width
                text: card.caption
                fontName: "preprocessHostRegular12_5"
                color: PhonePalette.tertiaryText
            }
        }
    }
}
