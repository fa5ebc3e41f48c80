import QtQuick
import Nevoscan.Kit
import Nevoscan.Viewer

// A comparison tab: the header bar (title, left recording menu, sync button and its caption,
// right recording menu, End Comparison) over the two panes, each a viewer made by
// `paneComponent` (given `side`), edged in the accent colour while it is the active one.
Item {
    id: view
    objectName: "WorkspaceCompareView"
    property alias header: headerModel
    // Makes one side's viewer; it receives `side` ("left" or "right").
    property Component paneComponent
    signal syncToggled(bool on)
    signal endRequested()
    // A side's viewer was made (`item` is what `paneComponent` made), or went away (null).
    signal paneLoaded(string side, var item)

    Accessible.role: Accessible.Grouping
    Accessible.name: "Compare"

    ViewerCompareHeaderModel { id: headerModel }

    Rectangle {
        anchors.fill: parent
        color: KitPalette.workspacePageBackground
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 40
        color: KitPalette.isDark ? "#2A2A2A" : "#ECEEF2"

        Row {
            x: 10
            height: parent.height
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Compare"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(13)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceText
            }
            ViewerCompareRecordingMenu {
                anchors.verticalCenter: parent.verticalCenter
                isRight: false
                model: headerModel
            }
        }
        Row {
            anchors.centerIn: parent
            spacing: 8
            KitButton {
                objectName: "CompareSyncButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Sync paging"
                isOn: headerModel.isSyncOn
                isProminent: headerModel.isSyncOn
                Accessible.description: "Paging, jumping and the window length move both sides together, keeping the distance between them"
                onClicked: view.syncToggled(!headerModel.isSyncOn)
            }
            Text {
                objectName: "CompareSyncCaption"
                anchors.verticalCenter: parent.verticalCenter
                text: headerModel.syncCaption
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11.5)
                color: KitPalette.workspaceSecondaryText
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            height: parent.height
            spacing: 8
            ViewerCompareRecordingMenu {
                anchors.verticalCenter: parent.verticalCenter
                isRight: true
                model: headerModel
            }
            KitButton {
                objectName: "CompareEndButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "End Comparison"
                Accessible.description: "Close the comparison and go back to the recording at the left"
                onClicked: view.endRequested()
            }
        }
    }
    Rectangle {
        id: rule
        y: bar.height
        width: parent.width
        height: 1
        color: KitPalette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    }

    Row {
        y: rule.y + 1
        width: parent.width
        height: parent.height - y
        Repeater {
            model: ["left", "right"]
            Item {
                id: pane
                required property string modelData
                required property int index
                readonly property bool available: modelData === "left" ? headerModel.leftAvailable
                                                                       : headerModel.rightAvailable
                readonly property bool isActive: headerModel.activeSide === modelData
                objectName: modelData === "left" ? "ComparePaneLeft" : "ComparePaneRight"
                width: (view.width - 1) / 2
                height: parent.height
                Accessible.role: Accessible.Grouping
                Accessible.description: isActive ? "In use" : ""

                Loader {
                    anchors.fill: parent
                    active: pane.available && view.paneComponent !== null
                    sourceComponent: view.paneComponent
                    onLoaded: {
                        item.side = pane.modelData
                        view.paneLoaded(pane.modelData, item)
                    }
                    onActiveChanged: if (!active) view.paneLoaded(pane.modelData, null)
                }
                KitListEmptyState {
                    visible: !pane.available
                    anchors.fill: parent
                    title: "Recording unavailable"
                    systemImage: "exclamationmark.triangle"
                }
                TapHandler {
                    gesturePolicy: TapHandler.DragThreshold
                    grabPermissions: PointerHandler.ApprovesTakeOverByAnything
                    onTapped: headerModel.activate(pane.modelData)
                }
                Rectangle {
                    anchors.fill: parent
                    color: "transparent"
                    border.width: 2
                    border.color: pane.isActive ? KitPalette.workspaceAccentFill : "transparent"
                }
                Rectangle {
                    visible: pane.index === 0
                    anchors.right: parent.right
                    anchors.rightMargin: -1
                    width: 1
                    height: parent.height
                    color: KitPalette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
                }
            }
        }
    }
}
