import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace

// The module picker of a launch context in the wide layout: the Start Analysis panel for the
// context's recording, starting from its defaults (the first min(duration, 300) s, the selected
// signal channels, Raw, Power Spectral Analysis) or at once from the choices remembered for the
// recording. Standing alone its close dismisses the picker; inside a host's stack (`standsAlone`
// false) it has no close and its back control returns there. `dismiss` asks the host to take the
// picker away, also after a module opened as a page tab.
Item {
    id: root
    property WorkspaceWindowModel workspace: null
    property string recordingId: ""
    property bool standsAlone: true
    readonly property alias panel: panel
    signal dismiss()

    objectName: "AnalysisModulePickerView"

    StartAnalysisPanel {
        id: panel
        anchors.fill: parent
        workspace: root.workspace
        recordingId: root.recordingId
        isPresented: true
        hasClose: root.standsAlone
        KitEnvironment.usesWorkspacePanels: true
        onClose: root.dismiss()
        onDismiss: root.dismiss()
        onLaunched: root.dismiss()
    }
}
