import QtQuick
import QtQuick.Layouts
import Nevoscan.Compact

// The card at the top of the compact Analysis tab: "Recording" in small capitals, the current
// recording's name (bold 18 points, one line) and its summary line (13 points, one line), with the
// up-and-down chevron; a tap asks for the recording picker. Read as one element: "Recording, "
// and the name, the line as its value and "Choose another recording" as its hint.
PhoneCard {
    id: card
    property string name
    property string line
    signal clicked()

    PhoneRowButton {
        identifier: "AnalysisRecordingCard"
        accessibleName: "Recording, " + card.name
        Accessible.description: "Choose another recording"
        height: content.height + 24
        onClicked: card.clicked()

        RowLayout {
            id: row
            x: 18
            y: 12
            width: parent.width - 18 - 16
            height: content.height
            spacing: 12
            Column {
                id: content
                Layout.fillWidth: true
                spacing: 0
                PhoneSmallCaps { title: "Recording" }
                Item { width: 1; height: 2 }
                PhoneLineText {
                    objectName: "AnalysisRecordingCardName"
                    width: parent.width
                    fontName: "analysisRecordingCardBold18"
                    tracking: -0.18
                    text: card.name
                }
                Item { width: 1; height: 1 }
                PhoneLineText {
                    objectName: "AnalysisRecordingCardLine"
                    width: parent.width
                    fontName: "analysisRecordingCardRegular13"
                    color: PhonePalette.secondaryText
                    text: card.line
                }
            }
            PhoneIcon {
                name: "chevron.up.chevron.down"
                size: 16
                weight: "semibold"
                color: PhonePalette.faintText
            }
        }
    }
}
