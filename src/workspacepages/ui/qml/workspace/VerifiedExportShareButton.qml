import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Workspace 1.0
import Nevoscan.WorkspacePages 1.0
import "qrc:/kit/ui/qml"
import "qrc:/exportpanels/ui/qml" as ExportPanels
import "qrc:/workspacepages/ui/qml/analysis" as Analysis

// Verify & Share of one saved export record (`recordId`): the stored files are checked against
// their checksums, then a snapshot is offered in the window's share popup ("Save a Copy…",
// "Show in Folder"); closing the popup removes the snapshot. Disabled while it verifies, when
// "Cancel Verification" stops it. `iconOnly` shows the share symbol alone.
RowLayout {
    id: share
    property var workspace
    property string recordId
    property bool iconOnly: false
    readonly property alias controller: flow
    Analysis.AnalysisSectionStyle { id: looks }
    spacing: 6

    VerifiedShareModel {
        id: flow
        workspace: share.workspace
        recordId: share.recordId
    }
    Component.onDestruction: flow.cancel()

    WorkspaceButton {
        id: main
        objectName: flow.identifier
        visible: !share.iconOnly
        text: flow.buttonTitle
        isProminent: true
        enabled: !flow.verifying && flow.hasRecord
        onClicked: flow.verifyAndShare()
    }
    Rectangle {
        objectName: share.iconOnly ? flow.identifier : "VerifySavedExportIcon"
        visible: share.iconOnly
        readonly property bool isEnabled: !flow.verifying && flow.hasRecord
        Layout.preferredWidth: 38
        Layout.preferredHeight: 32
        radius: 7
        color: looks.controlGround
        border.color: looks.controlBorder
        opacity: isEnabled ? (iconTap.pressed ? 0.72 : 1) : 0.45
        Accessible.role: Accessible.Button
        Accessible.name: flow.buttonTitle
        HoverHandler { id: iconHover }
        WorkspaceToolTip { text: flow.buttonTitle; shown: iconHover.hovered }
        WorkspaceSymbol { anchors.centerIn: parent; name: "square.and.arrow.up"; size: 13; color: looks.primaryText }
        TapHandler { id: iconTap; enabled: parent.isEnabled; onTapped: flow.verifyAndShare() }
    }
    WorkspaceButton {
        visible: flow.verifying
        text: "Cancel Verification"
        onClicked: flow.cancel()
    }

    Popup {
        id: sharePopup
        objectName: "VerifiedSharePopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 380
        modal: true
        visible: flow.sharing
        padding: 16
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onClosed: flow.closeShare()
        background: Rectangle { color: looks.columnGround; radius: 10; border.color: looks.controlBorder }
        contentItem: ColumnLayout {
            spacing: 10
            Text {
                Layout.fillWidth: true
                text: "Share " + flow.shareTitle
                font.pointSize: looks.pt(15); font.weight: 650
                color: looks.primaryText
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
            Text {
                Layout.fillWidth: true
                text: "The saved files passed their checksum check. This copy is removed when you close this window."
                font.pointSize: looks.pt(12)
                color: looks.secondaryText
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                WorkspaceButton {
                    objectName: "VerifiedShareSaveCopy"
                    text: "Save a Copy\u2026"
                    isProminent: true
                    onClicked: saveAs.offer(flow.shareUrl)
                }
                WorkspaceButton {
                    objectName: "VerifiedShareShowInFolder"
                    text: "Show in Folder"
                    onClicked: flow.showInFolder()
                }
                Item { Layout.fillWidth: true }
                WorkspaceButton {
                    objectName: "VerifiedShareClose"
                    text: "Done"
                    onClicked: sharePopup.close()
                }
            }
        }
    }
    ExportPanels.ExportSaveAsDialog { id: saveAs }
}
