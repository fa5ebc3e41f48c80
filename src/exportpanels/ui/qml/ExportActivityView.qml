import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The window's share popup for one exported file or folder (`url`, named `title`): "Save a
// Copy…" through the export panels' one Save As dialog, "Show in Folder" (`showInFolderRequested`,
// for the caller to reveal the verified copy) and Done. Shown while `shown` is true; `closed`
// tells the caller, which removes a temporary copy it made; `copySaved` says a copy was written.
// In a window narrower than the popup it keeps 12 points from each edge, and Done goes under the
// other two buttons when the three do not fit on one line.
Popup {
    id: activity
    property string title
    property url url
    property string note
    property bool shown: false
    signal showInFolderRequested()
    signal copySaved(url target)

    objectName: "ExportActivityView"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(380, (parent ? parent.width : 380) - 24)
    modal: true
    visible: shown
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: KitPalette.isDark ? "#242424" : "#FBFBFD"
        radius: 10
        border.color: KitPalette.isDark ? Qt.rgba(1, 1, 1, 0.14) : "#DCDFE6"
    }
    contentItem: ColumnLayout {
        spacing: 10
        Text {
            Layout.fillWidth: true
            text: "Share " + activity.title
            font.pointSize: KitMetrics.pointSize(15)
            font.weight: 650
            color: KitPalette.workspaceText
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Text {
            Layout.fillWidth: true
            visible: activity.note.length > 0
            text: activity.note
            font.pointSize: KitMetrics.pointSize(12)
            color: KitPalette.workspaceSecondaryText
            wrapMode: Text.Wrap
        }
        GridLayout {
            id: buttons
            readonly property bool fitsOneLine:
                saveCopy.implicitWidth + showInFolder.implicitWidth + done.implicitWidth + 3 * columnSpacing
                <= activity.availableWidth
            Layout.fillWidth: true
            columns: fitsOneLine ? 4 : 2
            columnSpacing: 8
            rowSpacing: 8
            KitButton {
                id: saveCopy
                objectName: "VerifiedShareSaveCopy"
                text: "Save a Copy\u2026"
                isProminent: true
                onClicked: saveAs.offer(activity.url)
            }
            KitButton {
                id: showInFolder
                objectName: "VerifiedShareShowInFolder"
                text: "Show in Folder"
                onClicked: activity.showInFolderRequested()
            }
            Item { Layout.fillWidth: true }
            KitButton {
                id: done
                objectName: "VerifiedShareClose"
                Layout.alignment: Qt.AlignRight
                text: "Done"
                onClicked: activity.close()
            }
        }
    }
    ExportSaveAsDialog {
        id: saveAs
        onSaved: (target) => activity.copySaved(target)
    }
}
