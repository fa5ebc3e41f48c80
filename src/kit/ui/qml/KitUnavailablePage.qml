import QtQuick

// The page (or panel) saying that the item asked for no longer exists: with `closable` a panel
// whose close button is "WorkspacePanelClose" and emits `close`; without, a column page that
// supplies its own way back. Both show `message` as a centred empty state, with `detail` under it
// when given.
Loader {
    id: page
    property string title: ""
    property string message: ""
    property string systemImage: ""
    property var detail: undefined
    property bool closable: false
    signal close()

    sourceComponent: closable ? asPanel : asColumnPage

    Component {
        id: asPanel
        KitPanel {
            title: page.title
            closeIdentifier: "WorkspacePanelClose"
            onClose: page.close()
            KitListEmptyState {
                anchors.fill: parent
                title: page.message
                systemImage: page.systemImage
                detail: page.detail
            }
        }
    }
    Component {
        id: asColumnPage
        KitColumnPage {
            title: page.title
            KitListEmptyState {
                anchors.fill: parent
                title: page.message
                systemImage: page.systemImage
                detail: page.detail
            }
        }
    }
}
