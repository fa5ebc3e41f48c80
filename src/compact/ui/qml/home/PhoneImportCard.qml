pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The card at the top of the Home tab while an import runs: "Importing" or "Importing 3 of 5",
// the file's name (or the import's phase), the progress bar and "Cancel", which stops the import
// and drops the files still waiting.
Item {
    id: card
    required property PhoneHomeModel home

    objectName: "HomeImportProgress"
    implicitHeight: ground.height
    Accessible.role: Accessible.Grouping
    Accessible.name: home.importTitle
    Accessible.description: home.importPhase

    Rectangle {
        id: ground
        x: 16
        width: card.width - 32
        height: column.height + 26
        radius: 18
        color: PhonePalette.cardGround
        PhoneCardShadow { cornerRadius: 18 }

        Column {
            id: column
            x: 16
            y: 13
            width: parent.width - 32
            Item {
                width: parent.width
                height: Math.max(title.height, cancel.height)
                Text {
                    id: title
                    objectName: "HomeImportTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - cancel.width - 8
                    text: card.home.importTitle
                    elide: Text.ElideRight
                    color: PhonePalette.primaryText
                    font: PhoneMetrics.font("importCardSemibold15")
                    textFormat: Text.PlainText
                }
                Text {
                    id: cancel
                    objectName: "CancelImportButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Cancel"
                    color: CompactEnvironment.accentColor
                    font: PhoneMetrics.font("importCardSemibold14")
                    opacity: cancelArea.down ? 0.75 : 1
                    Accessible.role: Accessible.Button
                    Accessible.name: "Cancel Import"
                    PhoneButtonArea {
                        id: cancelArea
                        accessibleName: "Cancel Import"
                        onActivated: card.home.cancelImport()
                    }
                }
            }
            Item { width: 1; height: 2 }
            Text {
                objectName: "HomeImportLine"
                width: parent.width
                text: card.home.importLine
                elide: Text.ElideMiddle
                color: PhonePalette.secondaryText
                font: PhoneMetrics.fontOf(12.5)
                textFormat: Text.PlainText
            }
            Item { width: 1; height: 10 }
            PhoneProgressBar {
                width: parent.width
                fraction: card.home.importFraction
            }
        }
    }
}
