import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.Viewer

// The viewer's embedded annotation list: a header (search, annotation mode, add at the red line,
// filter, count, help) over the listed annotations, then the "Deleted from File" and "Drawings"
// sections. Self-contained: give it the screen's view-model as `viewer`; the list reads the
// recording through the screen's annotation actions and changes nothing itself.
Rectangle {
    id: panel

    property ViewerModel viewer: null
    property AnnotationActionsModel actions: panel.viewer ? panel.viewer.annotations.actions : null
    // The viewer's own actions for the header buttons; without them the add button opens the
    // list's editor and there is no mode button.
    property bool hasModeButton: viewer !== null && viewer !== undefined
    property bool addsAtRedLine: true
    // The "Show drawings on the traces" switch; undefined: no Drawings section.
    property var showsDrawings: undefined
    signal showsDrawingsEdited(bool on)
    readonly property alias listModel: rows

    readonly property bool dark: KitPalette.isDark
    readonly property color listBackground: dark ? "#242424" : "#FBFBFD"
    readonly property color headerBackground: dark ? "#242424" : "#FAFBFC"
    readonly property color searchFill: dark ? "#393939" : "#FFFFFF"
    readonly property color hairline: dark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    readonly property color rowSeparator: dark ? Qt.rgba(1, 1, 1, 0.08) : "#ECEEF2"
    readonly property color mutedText: dark ? "#A9ADB8" : "#666B78"
    readonly property color faintText: dark ? "#7B808C" : "#858A95"
    readonly property color primaryText: dark ? "#F2F3F5" : "#1C1D21"

    function dotColor(name) {
        switch (name) {
        case "orange": return "#FF9500";
        case "purple": return "#AF52DE";
        case "red": return "#FF3B30";
        case "green": return "#34C759";
        default: return "#8E8E93";
        }
    }

    objectName: "AnnotationsList"
    Accessible.role: Accessible.Grouping
    Accessible.name: "AnnotationsList"
    color: listBackground
    implicitWidth: 320
    implicitHeight: 480


    AnnotationListModel {
        id: rows
        actions: panel.actions
    }

    Rectangle {
        id: header
        width: parent.width
        height: headerColumn.implicitHeight + 20
        color: panel.headerBackground
        z: 1
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: panel.hairline }

        Column {
            id: headerColumn
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8

            Row {
                width: parent.width
                spacing: 6
                Rectangle {
                    id: searchBox
                    width: parent.width - (modeButton.visible ? modeButton.width + 6 : 0) - addButton.width - 6
                    height: 28
                    radius: 7
                    color: panel.searchFill
                    border.width: 1
                    border.color: panel.hairline
                    Row {
                        x: 9
                        width: parent.width - 18
                        height: parent.height
                        spacing: 6
                        KitSymbol {
                            name: "magnifyingglass"
                            size: 13
                            color: KitPalette.platformSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        TextField {
                            id: searchField
                            objectName: "AnnotationsSearchField"
                            width: parent.width - 19
                            anchors.verticalCenter: parent.verticalCenter
                            placeholderText: "Search text or time"
                            text: rows.searchText
                            onTextEdited: rows.searchText = text
                            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                            background: null
                            leftPadding: 0; rightPadding: 0; topPadding: 0; bottomPadding: 0
                            font.pointSize: KitMetrics.pointSize(13)
                            color: panel.primaryText
                            placeholderTextColor: KitPalette.platformTertiary
                            Accessible.name: "Search text or time"
                        }
                    }
                }
                KitButton {
                    id: modeButton
                    objectName: "AnnotationsAddByClicking"
                    visible: panel.hasModeButton
                    readonly property bool on: panel.viewer ? panel.viewer.annotations.isAnnotating === true : false
                    isOn: on
                    text: on ? "Adding" : "Add"
                    contentItem: Row {
                        spacing: 5
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modeButton.on ? "tag.fill" : "tag"
                            size: 12
                            color: modeButton.foregroundColor
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: modeButton.text
                            textFormat: Text.PlainText
                            font: modeButton.font
                            color: modeButton.foregroundColor
                        }
                    }
                    Accessible.name: on ? "Stop adding annotations" : "Add annotations by clicking the traces"
                    ToolTip.visible: hovered
                    ToolTip.text: ViewerKeys.help("Annotation Mode", "Meta+Ctrl+A")
                    onClicked: panel.actions.toggleAnnotationModeFromList()
                }
                KitButton {
                    id: addButton
                    objectName: "AnnotationsAddButton"
                    text: ""
                    Accessible.name: "Add Annotation"
                    ToolTip.visible: hovered
                    ToolTip.text: ViewerKeys.help("New Annotation at the Red Line", "Shift+Ctrl+N")
                    contentItem: Item {
                        implicitWidth: 13
                        implicitHeight: 13
                        KitSymbol { anchors.centerIn: parent; name: "plus"; size: 13; color: addButton.foregroundColor }
                    }
                    onClicked: {
                        if (panel.addsAtRedLine) panel.actions.addAtRedLineFromList()
                        else panel.actions.openNewEditor()
                    }
                }
            }

            RowLayout {
                width: parent.width
                spacing: 8
                KitChoice {
                    id: filterChoice
                    objectName: "AnnotationsFilter"
                    // Qt 6.4's qmllint does not know the JavaScript methods of a list.
                    // qmllint disable type
                    options: rows.filterOptions.map(function(o) { return { value: o, title: o } })
                    // qmllint enable type
                    selection: rows.filter
                    onChosen: function(value) { rows.filter = value }
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 4; implicitHeight: 1 }
                Text {
                    id: countLabel
                    objectName: "AnnotationsCount"
                    Layout.alignment: Qt.AlignVCenter
                    text: rows.countText
                    textFormat: Text.PlainText
                    font.pointSize: KitMetrics.pointSize(11.5)
                    color: KitPalette.platformSecondary
                }
                KitInfoMark {
                    id: helpMark
                    Layout.alignment: Qt.AlignVCenter
                    Layout.rightMargin: 6
                    title: "Annotations"
                    tint: panel.faintText
                    size: 12
                    textSize: 11
                    notes: [{ id: rows.helpText, text: rows.helpText }]
                }
            }
        }
    }

    ListView {
        id: list
        objectName: "AnnotationsRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: rows
        reuseItems: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        header: Item { width: list.width; height: rows.count > 0 ? 12 : emptyLabel.implicitHeight + 28
            Text {
                id: emptyLabel
                objectName: "AnnotationsEmptyText"
                visible: rows.count === 0
                x: 16
                y: 14
                width: parent.width - 32
                text: rows.emptyText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: KitMetrics.pointSize(11.5)
                color: panel.mutedText
            }
        }
        delegate: AnnotationListRow {
            width: list.width
            host: panel
            onJump: rows.jumpTo(index)
            onToggleOverlay: rows.toggleOverlay(index)
            onEdit: rows.edit(index)
            onRemove: rows.requestDelete(index)
        }
        footer: AnnotationListSections {
            width: list.width
            host: panel
            listModel: rows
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
