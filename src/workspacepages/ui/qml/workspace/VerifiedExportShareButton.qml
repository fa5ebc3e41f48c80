import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.WorkspacePages
import Nevoscan.WorkspacePages as Analysis
import Nevoscan.ExportPanels as ExportPanels
import Nevoscan.Workspace

// Verify & Share of one saved export record (`recordId`): the stored files are checked against
// their checksums, then a snapshot is offered in the window's share popup (`ExportActivityView`:
// "Save a Copy…", "Show in Folder"); closing the popup removes the snapshot. Disabled while it verifies, when
// "Cancel Verification" stops it. `iconOnly` shows the share symbol alone.
RowLayout {
    id: share
    property WorkspaceWindowModel workspace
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

    KitButton {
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
        KitToolTip { text: flow.buttonTitle; shown: iconHover.hovered }
        KitSymbol { anchors.centerIn: parent; name: "square.and.arrow.up"; size: 13; color: looks.primaryText }
        TapHandler { id: iconTap; enabled: parent.isEnabled; onTapped: flow.verifyAndShare() }
    }
    KitButton {
        visible: flow.verifying
        text: "Cancel Verification"
        onClicked: flow.cancel()
    }

    ExportPanels.ExportActivityView {
        id: activity
        // Why Show in Folder opened nothing, until the popup closes.
        property string folderProblem: ""
        objectName: "VerifiedSharePopup"
        shown: flow.sharing
        title: flow.shareTitle
        url: flow.shareUrl
        note: folderProblem.length > 0
              ? folderProblem
              : "The saved files passed their checksum check. This copy is removed when you close this window."
        onShowInFolderRequested: activity.folderProblem = flow.showInFolder()
        onClosed: {
            activity.folderProblem = ""
            flow.closeShare()
        }
    }
}
