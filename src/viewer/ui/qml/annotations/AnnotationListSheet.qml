import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer

// The annotation list in its sheet layout (outside a workspace tab): the title bar with "Add
// Annotation" and "Done", the search field, the "Show" filter, the listed annotations as
// AnnotationRows with their footer, and the "Deleted from File" section. It shares the listing,
// filter, search, editor and delete flows with the embedded list and changes nothing itself.
Rectangle {
    id: sheet

    property ViewerModel viewer: null
    property AnnotationActionsModel actions: sheet.viewer ? sheet.viewer.annotations.actions : null
    readonly property alias listModel: rows
    // The one row swiped open to its Delete button ("" for none).
    property string swipedId: ""
    signal done()

    readonly property bool dark: KitPalette.isDark
    readonly property color groupedBackground: dark ? "#1C1C1E" : "#F2F2F7"
    readonly property color sectionBackground: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color rowSeparator: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"

    function dotColor(name) {
        switch (name) {
        case "orange": return "#FF9500";
        case "purple": return "#AF52DE";
        case "red": return "#FF3B30";
        case "green": return "#34C759";
        default: return "#8E8E93";
        }
    }

    objectName: "AnnotationsSheet"
    color: groupedBackground
    implicitWidth: 620
    implicitHeight: 560

    AnnotationListModel {
        id: rows
        actions: sheet.actions
    }

    component SectionFooter: Text {
        width: parent ? parent.width - 32 : 0
        x: 16
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: KitMetrics.pointSize(11)
        color: KitPalette.platformSecondary
    }

    // The title bar: "Add Annotation" at the leading end, the title, "Done".
    Item {
        id: bar
        width: parent.width
        height: 44
        KitButton {
            objectName: "AnnotationsAddButton"
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Add Annotation"
            Accessible.name: "Add Annotation"
            contentItem: Row {
                spacing: 5
                KitSymbol { anchors.verticalCenter: parent.verticalCenter; name: "plus"; size: 12; color: KitPalette.text }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Add Annotation"
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(12)
                    color: KitPalette.text
                }
            }
            // The sheet's add button always opens the editor, never a draft at the red line.
            onClicked: sheet.actions.openNewEditor()
        }
        Text {
            anchors.centerIn: parent
            text: "Annotations"
            textFormat: Text.PlainText
            font.pointSize: KitMetrics.pointSize(13)
            font.weight: Font.DemiBold
            color: KitPalette.text
        }
        KitButton {
            objectName: "AnnotationsSheetDone"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Done"
            isProminent: true
            onClicked: sheet.done()
        }
    }

    ListView {
        id: list
        objectName: "AnnotationsSheetRows"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: rows
        reuseItems: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        header: Column {
            width: list.width
            spacing: 12
            bottomPadding: 8
            Item { width: 1; height: 4 }
            KitListSearchField {
                x: 16
                identifier: "AnnotationsSearchField"
                prompt: "Search text or time"
                onTextChanged: rows.searchText = text
            }
            Rectangle {
                x: 16
                width: parent.width - 32
                height: 44
                radius: 10
                color: sheet.sectionBackground
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 10
                    Text {
                        text: "Show"
                        textFormat: Text.PlainText
                        font.pointSize: KitMetrics.pointSize(13)
                        color: KitPalette.text
                    }
                    Item { Layout.fillWidth: true }
                    KitChoice {
                        objectName: "AnnotationsFilter"
                        options: rows.filterOptions.map(function(o) { return { value: o, title: o } })
                        selection: rows.filter
                        onChosen: function(value) { rows.filter = value }
                    }
                }
            }
            Text {
                objectName: "AnnotationsEmptyText"
                visible: rows.count === 0
                x: 16
                width: parent.width - 32
                text: rows.sheetEmptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(13)
                color: KitPalette.platformSecondary
            }
        }

        // Each row swipes open to its trailing "Delete" (a trackpad's sideways scroll or a
        // sideways drag); a full swipe deletes at once, as the button and the menu's Delete do.
        delegate: Item {
            id: cell
            required property int index
            required property string annotationId
            required property string text
            required property string dotColor
            required property string timeText
            required property string lengthText
            required property string kindText
            required property string originText
            required property bool overlayVisible
            required property string identifier
            x: 16
            width: list.width - 32
            height: annotationRow.implicitHeight + 20

            function requestDelete() {
                sheet.swipedId = ""
                rows.requestDelete(cell.index)
            }

            KitSwipeRow {
                id: swipe
                objectName: "AnnotationSwipe-" + cell.annotationId
                anchors.fill: parent
                rowID: cell.annotationId
                openID: sheet.swipedId
                onOpenChanging: (id) => sheet.swipedId = id
                onDeleteRequested: cell.requestDelete()
                Rectangle {
                    objectName: "AnnotationSwipeContent-" + cell.annotationId
                    width: cell.width
                    height: cell.height
                    color: sheet.sectionBackground
                    AnnotationRow {
                        id: annotationRow
                        x: 14
                        y: 10
                        width: parent.width - 26
                        host: sheet
                        annotationId: cell.annotationId
                        text: cell.text
                        dotColor: cell.dotColor
                        timeText: cell.timeText
                        lengthText: cell.lengthText
                        kindText: cell.kindText
                        originText: cell.originText
                        overlayVisible: cell.overlayVisible
                        identifier: cell.identifier
                        onToggleOverlay: rows.toggleOverlay(cell.index)
                        onEdit: rows.edit(cell.index)
                        onJump: rows.jumpTo(cell.index)
                    }
                    Rectangle {
                        visible: cell.index < rows.count - 1
                        anchors.bottom: parent.bottom
                        x: 38
                        width: parent.width - 38
                        height: 1
                        color: sheet.rowSeparator
                    }
                }
            }
            // A sideways drag with the mouse, a pen or a finger pulls the row like the
            // trackpad's scroll; vertical drags stay with the list.
            DragHandler {
                id: swipeDrag
                target: null
                xAxis.enabled: true
                yAxis.enabled: false
                acceptedButtons: Qt.LeftButton
                property real pulled: 0
                onTranslationChanged: if (active) {
                    pulled = translation.x
                    swipe.swipe("moved", pulled)
                }
                onActiveChanged: {
                    if (active) {
                        pulled = 0
                    } else if (rows.swipeReleased(cell.index, swipe.isOpen, pulled)) {
                        swipe.swipe("cancelled", 0)
                        sheet.swipedId = ""
                    } else {
                        swipe.swipe("ended", pulled)
                    }
                }
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: rowMenu.popup()
            }
            Menu {
                id: rowMenu
                MenuItem { text: "Go to Annotation"; onTriggered: rows.jumpTo(cell.index) }
                MenuItem { text: "Edit\u2026"; onTriggered: rows.edit(cell.index) }
                MenuItem { text: "Delete"; palette.windowText: KitPalette.platformRed; onTriggered: cell.requestDelete() }
            }
        }

        footer: Column {
            width: list.width
            topPadding: 8
            spacing: 8
            SectionFooter { objectName: "AnnotationsSheetFooter"; text: rows.sheetFooterText }
            Item { width: 1; height: 12; visible: rows.deletedRows.count > 0 }
            Text {
                visible: rows.deletedRows.count > 0
                x: 16
                text: "Deleted from File"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(11)
                font.capitalization: Font.AllUppercase
                color: KitPalette.platformSecondary
            }
            Repeater {
                model: rows.deletedRows
                Rectangle {
                    id: deletedRow
                    required property string annotationId
                    required property string text
                    required property string timeText
                    required property string restoreName
                    required property bool isLast
                    x: 16
                    width: list.width - 32
                    height: deleted.implicitHeight + 20
                    color: sheet.sectionBackground
                    Column {
                        id: deleted
                        x: 14
                        y: 10
                        width: parent.width - 28 - restoreButton.width - 12
                        spacing: 4
                        Text {
                            width: parent.width
                            text: deletedRow.text
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(12)
                            font.strikeout: true
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: KitPalette.platformSecondary
                        }
                        Text {
                            text: deletedRow.timeText
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(10)
                            color: KitPalette.platformSecondary
                        }
                    }
                    Button {
                        id: restoreButton
                        objectName: "AnnotationRestore-" + deletedRow.annotationId
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        y: 8
                        text: "Restore"
                        Accessible.name: deletedRow.restoreName
                        onClicked: rows.restore(deletedRow.annotationId)
                    }
                }
            }
            SectionFooter {
                visible: rows.deletedRows.count > 0
                text: rows.deletedSheetFooterText
            }
            Item { width: 1; height: 16 }
        }
    }

    KitDeleteConfirmation {
        objectName: "AnnotationDeleteConfirmation"
        title: "Delete this annotation?"
        message: "Annotations you added cannot be restored."
        actionTitle: "Delete Permanently"
        presented: rows.hasPendingDelete
        onConfirmed: rows.deletePermanently()
        onCancelled: rows.cancelDelete()
        onDismissed: rows.cancelDelete()
    }
}
