import QtQuick
import Nevoscan.Kit
import Nevoscan.GuideMarks

// The electrode map's Place Electrodes card for a recording whose names place nothing: the
// naming guess with its reason and the ways to place the electrodes (a one-step cap placement,
// the layout list); a button names its place in `choices` ([{label, identifier, prominent}]).
// `cardMark` names the user guide mark of the card, if any.
Column {
    id: place
    property string guessTitle: ""
    property string guessReason: ""
    property var choices: []
    property bool canPlace: true
    property string cardMark: ""
    signal choose(int index)

    KitGroupTitle { width: parent.width; text: "Place Electrodes" }
    KitColumnCard {
        width: parent.width
        topPadding: 12
        bottomPadding: 12
        leftPadding: 12
        rightPadding: 12
        UserGuideMark.mark: place.cardMark
        UserGuideMark.active: place.cardMark !== ""
        Column {
            width: parent.width
            spacing: 4
            Text {
                objectName: "ElectrodeMapGuessTitle"
                width: parent.width
                text: place.guessTitle
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.text
            }
            KitVisibleText {
                width: parent.width
                text: place.guessReason
                keeps: "status"
                identifier: "ElectrodeMapGuessReason"
            }
            Column {
                width: parent.width
                topPadding: 8
                spacing: 7
                enabled: place.canPlace
                KitEnvironment.workspaceIsInPanel: true
                Repeater {
                    model: place.choices
                    KitButton {
                        required property var modelData
                        required property int index
                        objectName: modelData.identifier
                        width: parent ? parent.width : 0
                        text: modelData.label
                        isProminent: modelData.prominent
                        onClicked: place.choose(index)
                    }
                }
            }
        }
    }
}
