import QtQuick
import Nevoscan.Viewer
import Nevoscan.Workspace

// The viewer content of a recording, selection or comparison tab: one viewer, or the two sides
// of a comparison next to each other. A new tab key builds the viewers anew.
Item {
    id: content

    property WorkspaceWindowModel workspace: null
    property string tabKey: ""
    property bool active: true
    readonly property bool isComparison: tabKey.split(":")[0] === "compare"

    objectName: "ViewerTabContent"

    Loader {
        id: single
        anchors.fill: parent
        active: content.active && !content.isComparison && content.tabKey !== ""
        sourceComponent: Component {
            ViewerPage {
                workspace: content.workspace
                tabKey: content.tabKey
                focus: true
            }
        }
    }
    // A comparison: the header bar over the two sides. The header reads the two recordings from
    // the workspace (a side whose recording left the library shows no viewer), and the sides'
    // viewers for the sync state and the active side.
    Loader {
        anchors.fill: parent
        active: content.active && content.isComparison
        sourceComponent: Component {
            ViewerCompareView {
                id: compare
                property ViewerModel leftViewer: null
                property ViewerModel rightViewer: null

                ViewerModel {
                    id: comparison
                    workspace: content.workspace
                    tabKey: content.tabKey
                }

                // The header reads the comparison from its screen and the sync and the active
                // side from the two sides' screens, and changes them through them.
                header.viewer: comparison
                header.leftViewer: leftViewer
                header.rightViewer: rightViewer
                onPaneLoaded: (side, item) => {
                    const viewer = item ? item.viewer : null
                    if (side === "left") leftViewer = viewer
                    else rightViewer = viewer
                }
                onSyncToggled: (on) => compare.header.setSyncOn(on)
                onEndRequested: comparison.endComparison()

                paneComponent: Component {
                    Item {
                        id: sidePane
                        property string side: ""
                        readonly property alias viewer: sidePage.viewer
                        ViewerPage {
                            id: sidePage
                            anchors.fill: parent
                            objectName: sidePane.side === "right" ? "ViewerCompareRight" : "ViewerCompareLeft"
                                        workspace: content.workspace
                            compareSide: sidePane.side
                            tabKey: sidePane.side !== "" ? content.tabKey : ""
                        }
                    }
                }
            }
        }
    }
}
