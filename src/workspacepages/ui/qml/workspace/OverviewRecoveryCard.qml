import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages as Analysis

// The local-data recovery card, shown while saved data could not be loaded: why saving is paused
// and the two recovery actions, on the caution ground.
Rectangle {
    id: card
    signal retry()
    signal restore()
    Analysis.AnalysisSectionStyle { id: looks }
    objectName: "WorkspaceRecoveryCard"
    implicitHeight: visible ? stack.implicitHeight + 28 : 0
    height: implicitHeight
    color: looks.dark ? Qt.rgba(1, 0.62, 0.04, 0.12) : "#FFF6E6"
    ColumnLayout {
        id: stack
        x: 16
        y: 14
        width: card.width - 32
        spacing: 8
        Row {
            spacing: 7
            KitSymbol { name: "exclamationmark.triangle"; size: 13; color: looks.dark ? "#FFBD6B" : "#A8600D" }
            Text {
                text: "Local Data Recovery"
                font.pointSize: looks.pt(13)
                font.weight: Font.DemiBold
                color: looks.primaryText
            }
        }
        Text {
            Layout.fillWidth: true
            text: "Saving is paused because local data could not be decoded. The original and recovery copy are preserved. Restore replaces it only with a backup that passes decoding."
            wrapMode: Text.Wrap
            font.pointSize: looks.pt(12)
            color: looks.secondaryText
            textFormat: Text.PlainText
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            KitButton {
                objectName: "RetryLocalDataLoadButton"
                text: "Retry Loading Saved Data"
                onClicked: card.retry()
            }
            KitButton {
                objectName: "RestoreLocalDataBackupButton"
                text: "Restore Previous Known-Good Backup"
                onClicked: card.restore()
            }
        }
    }
}
