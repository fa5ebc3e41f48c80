import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// Below the embedded list: the file annotations the user deleted, each with "Restore", and the
// places where the user drew with the "Show drawings on the traces" switch.
Column {
    id: sections

    property var host
    property var listModel

    spacing: 0
    bottomPadding: 12
    topPadding: 8

    KitGroupTitle {
        objectName: "AnnotationsDeletedTitle"
        width: parent.width
        visible: sections.listModel.deletedRows.count > 0
        text: "Deleted from File"
    }
    KitColumnCard {
        objectName: "AnnotationsDeletedSection"
        width: parent.width
        visible: sections.listModel.deletedRows.count > 0
        Repeater {
            model: sections.listModel.deletedRows
            Item {
                id: deletedRow
                required property string annotationId
                required property string text
                required property string timeText
                required property string restoreName
                required property bool isLast
                width: parent ? parent.width : 0
                height: deletedText.implicitHeight + 14
                Column {
                    id: deletedText
                    x: 11
                    y: 7
                    width: parent.width - 22 - restore.width - 9
                    spacing: 2
                    Text {
                        width: parent.width
                        text: deletedRow.text
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(13)
                        font.strikeout: true
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: sections.host.mutedText
                    }
                    Text {
                        text: deletedRow.timeText
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(11.5)
                        color: sections.host.faintText
                    }
                }
                KitSmallButton {
                    id: restore
                    objectName: "AnnotationRestore-" + deletedRow.annotationId
                    anchors.right: parent.right
                    anchors.rightMargin: 11
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Restore"
                    Accessible.name: deletedRow.restoreName
                    ToolTip.visible: hovered
                    ToolTip.text: "Restore Annotation"
                    onClicked: sections.listModel.restore(deletedRow.annotationId)
                }
                Rectangle {
                    visible: !deletedRow.isLast
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: sections.host.rowSeparator
                }
            }
        }
    }

    readonly property bool showsDrawings: sections.host.showsDrawings !== undefined
                                          && sections.listModel.drawingGroups.count > 0
    KitGroupTitle {
        width: parent.width
        visible: sections.showsDrawings
        text: "Drawings"
        trailing: sections.listModel.drawingGroupsText
        info: "Drawings stay in EEG Nevoscan on this device. They are not written to the EDF or BDF file or to annotation exports."
    }
    KitColumnCard {
        objectName: "AnnotationsDrawingsSection"
        width: parent.width
        visible: sections.showsDrawings
        Repeater {
            model: sections.showsDrawings ? sections.listModel.drawingGroups : []
            AbstractButton {
                id: drawingPlace
                required property real time
                required property string timeText
                required property string strokesText
                required property string accessibleName
                required property bool isLast
                width: parent ? parent.width : 0
                height: 34
                hoverEnabled: true
                Accessible.name: drawingPlace.accessibleName
                Accessible.description: drawingPlace.strokesText
                ToolTip.visible: hovered
                ToolTip.text: "Go to Drawings"
                background: PointerHighlight { cornerRadius: 0 }
                contentItem: Item {
                    Row {
                        x: 11
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 9
                        KitSymbol { width: 16; name: "pencil.tip"; size: 14; color: KitPalette.workspaceAccentColor }
                        Text {
                            text: drawingPlace.timeText
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(13)
                            color: sections.host.primaryText
                        }
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 11
                        anchors.verticalCenter: parent.verticalCenter
                        text: drawingPlace.strokesText
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(12)
                        color: sections.host.faintText
                    }
                }
                Rectangle {
                    visible: !drawingPlace.isLast
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: sections.host.rowSeparator
                }
                onClicked: sections.listModel.jumpToPlace(drawingPlace.time)
            }
        }
    }
    KitColumnCard {
        width: parent.width
        visible: sections.showsDrawings
        Item {
            width: parent ? parent.width : 0
            height: 34
            KitSwitch {
                objectName: "ViewerShowDrawingsSwitch"
                x: 11
                width: parent.width - 22
                anchors.verticalCenter: parent.verticalCenter
                text: "Show drawings on the traces"
                checked: sections.host.showsDrawings === true
                onToggled: sections.host.showsDrawingsEdited(checked)
            }
        }
    }
}
