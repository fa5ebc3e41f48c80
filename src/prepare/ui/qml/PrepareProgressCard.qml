import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The card that stands in for a section while its long work runs: the title, the phase with its
// percentage, the elapsed time, a spinner or a bar, the message, the reassurance for long runs in
// orange, and the cancel button when the work can be cancelled. `progress` is the view-model's map.
KitPanelCard {
    id: card
    property var progress: ({})
    signal cancel()
    padding: 10

    ColumnLayout {
        width: card.width - 2 * card.padding
        spacing: 5
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            BusyIndicator {
                visible: card.progress.showsSpinner === true
                running: visible
                Layout.preferredWidth: 18
                Layout.preferredHeight: 18
            }
            Text {
                Layout.fillWidth: true
                text: card.progress.title || ""
                color: KitPalette.workspaceText
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                text: card.progress.elapsed || ""
                color: KitPalette.workspaceSecondaryText
                font.pixelSize: 11
            }
        }
        ProgressBar {
            visible: card.progress.showsSpinner === false
            Layout.fillWidth: true
            from: 0
            to: 1
            value: card.progress.barFraction || 0
        }
        Text {
            Layout.fillWidth: true
            text: card.progress.detail || ""
            color: KitPalette.workspaceSecondaryText
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            text: card.progress.message || ""
            color: KitPalette.workspaceSecondaryText
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
        Text {
            Layout.fillWidth: true
            visible: typeof card.progress.reassurance === "string"
            text: visible ? card.progress.reassurance : ""
            color: KitPalette.workspaceOrangeText
            font.pixelSize: 11
            wrapMode: Text.Wrap
        }
        KitSmallButton {
            objectName: card.progress.cancelIdentifier || ""
            visible: card.progress.showsCancel === true
            text: "Cancel"
            onClicked: card.cancel()
        }
    }
}
