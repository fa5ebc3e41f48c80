import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Nevoscan.Kit
import Nevoscan.Viewer

// The selected rows, enlarged: a cover over the whole window with the selected displayed rows of
// the viewer one under the other, 88 points each, over the viewer's window and with its gain,
// scale, colours and row settings. It only shows: "Done" closes it and changes nothing else.
Popup {
    id: cover
    property ViewerModel viewer: null
    // Built again each time the cover opens and whenever the viewer's rows change.
    property var sheet: ({ count: 0, scaleLabel: "", rows: [], contentHeight: 0, rowHeight: 88 })

    function refresh() {
        if (!cover.viewer) return
        cover.sheet = cover.viewer.selectedRowsSheet()
        cover.showRows()
    }
    function showRows() {
        if (cover.viewer && cover.visible)
            cover.viewer.showSelectedRows(traces, scroll.contentY, scroll.height)
    }

    objectName: "ViewerSelectedRowsSheet"
    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    padding: 0
    closePolicy: Popup.NoAutoClose
    onAboutToShow: refresh()

    Connections {
        target: cover.viewer
        ignoreUnknownSignals: true
        function onRowsChanged() { cover.refresh() }
        function onLoadChanged() { cover.refresh() }
    }

    background: Rectangle { color: KitPalette.workspacePageBackground }

    contentItem: Column {
        spacing: 0
        KitEnvironment.usesWorkspacePanels: false

        // The header bar.
        Rectangle {
            id: bar
            width: parent.width
            height: barRow.implicitHeight + 16
            color: KitPalette.toolbarGround
            Row {
                id: barRow
                x: 12
                y: 8
                width: parent.width - 24
                spacing: 12
                KitButton {
                    id: done
                    objectName: "ViewerSelectedRowsDone"
                    text: "Done"
                    anchors.verticalCenter: parent.verticalCenter
                    onClicked: cover.close()
                }
                Text {
                    text: "Selected Channels"
                    font.pointSize: KitMetrics.pointSize(17)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceText
                    anchors.verticalCenter: parent.verticalCenter
                }
                Item {
                    width: Math.max(barRow.width - done.width - titleWidth.width - countText.width
                                    - scaleText.width - 4 * barRow.spacing, 0)
                    height: 1
                    TextMetrics { id: titleWidth; text: "Selected Channels"; font.pointSize: KitMetrics.pointSize(17); font.weight: Font.DemiBold }
                }
                Text {
                    id: countText
                    objectName: "ViewerSelectedRowsCount"
                    text: String(cover.sheet.count)
                    font.pointSize: KitMetrics.pointSize(12)
                    color: KitPalette.workspaceSecondaryText
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: scaleText
                    objectName: "ViewerSelectedRowsScale"
                    text: cover.sheet.scaleLabel
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(12)
                    color: KitPalette.workspaceSecondaryText
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        // The body: the rows, or the empty state.
        Item {
            width: parent.width
            height: cover.height - bar.height

            AdaptiveEmptyState {
                anchors.fill: parent
                visible: cover.sheet.count === 0
                title: "No selected channels"
                systemImage: "waveform.path"
            }

            Flickable {
                id: scroll
                objectName: "ViewerSelectedRowsScroll"
                anchors.fill: parent
                visible: cover.sheet.count > 0
                contentWidth: width
                contentHeight: cover.sheet.contentHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                onContentYChanged: cover.showRows()
                onHeightChanged: cover.showRows()

                Repeater {
                    model: cover.sheet.rows
                    delegate: Item {
                        required property var modelData
                        y: modelData.top
                        width: scroll.width
                        height: cover.sheet.rowHeight
                        Text {
                            x: 12
                            width: 88
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(12)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceAccentColor
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: KitPalette.workspaceControlLine
                        }
                    }
                }
            }

            // The traces stay over the viewport and are handed the rows that reach it.
            WaveformRowsItem {
                id: traces
                objectName: "ViewerSelectedRowsTraces"
                x: 104
                width: Math.max(parent.width - 104 - 12, 0)
                height: parent.height
                visible: scroll.visible
                onWidthChanged: cover.showRows()
            }
        }
    }
}
