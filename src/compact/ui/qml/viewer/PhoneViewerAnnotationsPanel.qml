pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// Annotations: the scope control and search over the merged annotations (by onset), each row
// with go to, Edit…, show or hide and a delete that asks first; the file's deleted annotations
// can be restored. The lists come from the viewer; the panel keeps its open row and the pending
// deletion.
PhoneViewerPanel {
    id: annotations
    property string scope: "all"
    property string search: ""
    property var scopeTitles: ["All 0", "From File 0", "Added 0"]
    // [{id, onset, timeText, text, kind, kindTitle, badge, hidden, identifier, toggleTitle,
    //   deleteTitle, deleteMessage}] and [{id, timeText, text, identifier}]
    property var rows: []
    property var deleted: []
    property bool showsDeleted: false
    property string openRow: ""
    property var deleting: null
    readonly property PhoneViewerColours tones: PhoneViewerColours {}
    signal scopeChosen(string scope)
    signal searchEdited(string text)
    signal goTo(string id)
    signal edit(string id)
    signal toggleShown(string id)
    signal remove(string id)
    signal restore(string id)
    signal add()

    title: "Annotations"
    identifier: "ViewerAnnotationsPanel"
    accessory: PhoneFirmButton {
        objectName: "AnnotationsAddButton"
        accessibleName: "Add Annotation"
        width: 32
        height: 50
        onActivated: annotations.add()
        PhoneIcon {
            anchors.centerIn: parent
            name: "plus"
            size: 18
            weight: "semibold"
            color: annotations.CompactEnvironment.accentColor
        }
    }
    Item { width: 1; height: 4 }
    PhoneViewerSegmented {
        identifier: "AnnotationsFilter"
        options: [{ value: "all", title: annotations.scopeTitles[0] },
                  { value: "file", title: annotations.scopeTitles[1] },
                  { value: "added", title: annotations.scopeTitles[2] }]
        selection: annotations.scope
        onChosen: (value) => annotations.scopeChosen(value)
    }
    PhoneViewerSearchField {
        prompt: "Search annotations"
        identifier: "AnnotationsSearch"
        text: annotations.search
        onEdited: (text) => annotations.searchEdited(text)
    }
    Item { width: 1; height: 4 }
    Text {
        objectName: "AnnotationsEmpty"
        visible: annotations.rows.length === 0
        x: 16
        height: visible ? 40 : 0
        verticalAlignment: Text.AlignVCenter
        text: annotations.search.length > 0 ? "No matching annotations" : "No annotations"
        font: PhoneMetrics.fontOf(14.5)
        color: annotations.tones.mutedGrey
    }
    Repeater {
        model: annotations.rows
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            width: annotations.width
            PhoneSeparator { visible: entry.index > 0; width: parent.width; leading: 16; color: annotations.tones.separator }
            PhoneSwipeRow {
                width: parent.width
                height: 40
                rowID: entry.modelData.id
                openID: annotations.openRow
                ground: annotations.tones.panelGround
                deleteIdentifier: "ViewerAnnotationDelete"
                onOpenChanging: (id) => annotations.openRow = id
                onDeleteRequested: annotations.deleting = entry.modelData
                menuEntries: Component {
                    PhoneMenuEntries {
                        MenuItem { text: "Edit…"; onTriggered: annotations.edit(entry.modelData.id) }
                        MenuItem { text: entry.modelData.toggleTitle; onTriggered: annotations.toggleShown(entry.modelData.id) }
                    }
                }
                PhonePressedButton {
                    objectName: entry.modelData.identifier
                    identifier: entry.modelData.identifier
                    accessibleName: entry.modelData.text
                    Accessible.description: entry.modelData.kindTitle
                    widens: false
                    width: parent.width
                    height: 40
                    onClicked: annotations.goTo(entry.modelData.id)
                    Row {
                        x: 16
                        width: parent.width - 32
                        height: parent.height
                        spacing: 10
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 52
                            text: entry.modelData.timeText
                            font: PhoneMetrics.fontOf(12.5)
                            color: annotations.tones.mutedGrey
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: annotations.tones.kindColour(entry.modelData.kind)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 52 - 8 - 30 - badgeText.implicitWidth
                            text: entry.modelData.text
                            font: PhoneMetrics.fontOf(14.5)
                            color: entry.modelData.hidden ? annotations.tones.mutedGrey : annotations.tones.ink
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Text {
                            id: badgeText
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.badge
                            font: PhoneMetrics.fontOf(11.5)
                            color: annotations.tones.mutedGrey
                        }
                    }
                }
            }
        }
    }
    PhoneViewerGroupLabel {
        visible: annotations.showsDeleted
        height: visible ? implicitHeight : 0
        title: "Deleted from the File"
    }
    Repeater {
        model: annotations.showsDeleted ? annotations.deleted : []
        delegate: Column {
            id: gone
            required property var modelData
            required property int index
            width: annotations.width
            PhoneSeparator { visible: gone.index > 0; width: parent.width; leading: 16; color: annotations.tones.separator }
            Item {
                width: parent.width
                height: 40
                Row {
                    x: 16
                    height: parent.height
                    spacing: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 52
                        text: gone.modelData.timeText
                        font: PhoneMetrics.fontOf(12.5)
                        color: annotations.tones.mutedGrey
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: annotations.width - 32 - 62 - 80
                        text: gone.modelData.text
                        font: PhoneMetrics.fontOf(14.5)
                        color: annotations.tones.mutedGrey
                        elide: Text.ElideRight
                    }
                }
                PhonePressedButton {
                    objectName: gone.modelData.identifier
                    identifier: gone.modelData.identifier
                    accessibleName: "Restore"
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: restoreText.implicitWidth
                    height: 32
                    onClicked: annotations.restore(gone.modelData.id)
                    Text {
                        id: restoreText
                        anchors.centerIn: parent
                        text: "Restore"
                        font: PhoneMetrics.fontOf(14.5, "semibold")
                        color: annotations.CompactEnvironment.accentColor
                    }
                }
            }
        }
    }
    PhoneConfirmDelete {
        objectName: "AnnotationDeleteConfirmation"
        item: annotations.deleting
        titleOf: function(item) { return item ? item.deleteTitle : "" }
        messageOf: function(item) { return item ? item.deleteMessage : "" }
        actionTitleOf: function(item) { return "Delete Annotation" }
        onPerform: (item) => annotations.remove(item.id)
        onFinished: annotations.deleting = null
    }
}
