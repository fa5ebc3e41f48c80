import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer
import Nevoscan.Workspace
import Nevoscan.Electrodes

// The electrode map card as a sheet, or pushed onto a stack (`isPushed`: the card without its
// header), outside the wide workspace. Linked to a viewer screen (`viewer`, `linked`) or standing
// alone for `workspace` and `recordingId`; the close button only with `hasClose`.
Item {
    id: view
    property ViewerModel viewer: null
    property WorkspaceWindowModel workspace: null
    property var recordingId: ""  // the recording's id (a QUuid, or its text)
    property bool linked: false
    property bool isPushed: false
    property bool hasClose: false
    property color accent: KitPalette.workspaceAccentTint
    readonly property ElectrodeMapCard card: mapCard
    signal close()
    signal rowsAdded(var ids)

    objectName: isPushed ? "ElectrodeMapScreen" : "ElectrodeMapSheet"
    Accessible.role: Accessible.Grouping
    Accessible.name: isPushed ? "Electrodes" : "Electrode Map"

    ElectrodeMapCard {
        id: mapCard
        anchors.fill: parent
        viewer: view.viewer
        workspace: view.workspace
        recordingId: view.recordingId
        linked: view.linked
        context: view.isPushed ? "pushed" : "sheet"
        hasClose: view.hasClose
        accent: view.accent
        onClose: view.close()
        onRowsAdded: (ids) => view.rowsAdded(ids)
    }
}
