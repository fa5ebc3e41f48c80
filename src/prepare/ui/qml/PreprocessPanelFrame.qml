import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit

// The frame of the wide Prepare Signal page: the title bar (way back, page symbol, title with the
// page's info mark, subtitle, close), a hairline, the content, a second hairline and the footer.
// How the page is shown decides its back and close (the view-model's frameControls): presented
// (`isPresented`, a sheet) or hosted (a workspace column offering `columnBackTitle`, a tab with
// `hasTabClose`); the place in a navigation stack comes from the reader behind the frame. Below
// 480 points the bar drops its symbol and lets title and subtitle take two lines.
Rectangle {
    id: frame
    property var model
    property string title: ""
    property var subtitle: undefined
    property string systemImage: ""
    property bool isPresented: false
    property var columnBackTitle: undefined
    property bool hasTabClose: false
    readonly property var pageNotes: body.KitInfoHost.notes
    readonly property bool isNarrow: model ? model.frameIsNarrow(width) : false
    readonly property var controls: model ? (model.place, model.frameControls(isPresented, columnBackTitle, hasTabClose))
                                          : ({back: "none", backTitle: "", close: "none"})
    default property alias content: body.data
    property alias footer: footerSlot.data
    signal dismiss()
    signal columnBack()
    signal tabClose()

    color: KitPalette.panelGround
    KitEnvironment.workspaceIsInPanel: true
    Accessible.role: Accessible.Pane
    Accessible.name: title

    NavigationPlaceReader {
        page: frame
        onPlaceChanged: (place) => { if (frame.model) frame.model.reportPlace(place) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "PreprocessSignalTitleBar"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(49, titleRow.implicitHeight + 12)
            color: KitPalette.panelHeaderGround
            RowLayout {
                id: titleRow
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 6
                anchors.bottomMargin: 6
                spacing: 10
                KitColumnBackButton {
                    objectName: "PreprocessSignalBack"
                    visible: frame.controls.back !== "none"
                    title: visible ? frame.controls.backTitle : ""
                    Accessible.name: frame.controls.back === "dismiss" ? "Back" : title
                    onClicked: frame.controls.back === "dismiss" ? frame.dismiss() : frame.columnBack()
                }
                Rectangle {
                    objectName: "PreprocessSignalIcon"
                    visible: !frame.isNarrow
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    radius: 8
                    color: KitPalette.withOpacity(KitPalette.workspaceAccentTint, 0.13)
                    Accessible.ignored: true
                    KitSymbol {
                        anchors.centerIn: parent
                        name: frame.systemImage
                        size: 14
                        color: KitPalette.workspaceAccentTint
                    }
                }
                ColumnLayout {
                    spacing: 1
                    Layout.fillWidth: true
                    RowLayout {
                        spacing: 6
                        Layout.fillWidth: true
                        Text {
                            objectName: "PreprocessSignalTitle"
                            text: frame.title
                            textFormat: Text.PlainText
                            maximumLineCount: frame.isNarrow ? 2 : 1
                            wrapMode: frame.isNarrow ? Text.Wrap : Text.NoWrap
                            elide: Text.ElideRight
                            font.pointSize: KitMetrics.pointSize(15)
                            font.bold: true
                            color: KitPalette.workspaceText
                            Accessible.role: Accessible.Heading
                            Layout.fillWidth: false
                            Layout.maximumWidth: Math.max(40, frame.width - 160)
                        }
                        KitInfoMark {
                            objectName: "PreprocessSignalInfoMark"
                            title: frame.title
                            notes: frame.pageNotes
                            tint: KitPalette.workspaceSecondaryText
                            size: 13
                            textSize: 15
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Text {
                        objectName: "PreprocessSignalSubtitle"
                        visible: frame.subtitle !== undefined && frame.subtitle !== null && frame.subtitle.length > 0
                        text: visible ? frame.subtitle : ""
                        textFormat: Text.PlainText
                        maximumLineCount: frame.isNarrow ? 2 : 1
                        wrapMode: frame.isNarrow ? Text.Wrap : Text.NoWrap
                        elide: Text.ElideRight
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: KitPalette.platformSecondary
                        Layout.fillWidth: true
                    }
                }
                Item { Layout.preferredWidth: 8 }
                KitPanelCloseButton {
                    visible: frame.controls.close !== "none"
                    identifier: "PreprocessSignalClose"
                    closesTab: frame.controls.close === "closeTab"
                    diameter: 22
                    groundOpacity: 0.08
                    onClicked: frame.controls.close === "closeTab" ? frame.tabClose() : frame.dismiss()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: KitPalette.line }
        Item {
            id: body
            objectName: "PreprocessSignalContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            KitEnvironment.compactControls: true
            KitInfoHost.collects: true
        }
        ColumnLayout {
            id: footerSlot
            Layout.fillWidth: true
            Layout.fillHeight: false
            spacing: 0
        }
    }
}
