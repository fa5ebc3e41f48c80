import QtQuick
import QtQuick.Controls

// The two sheets the model asks for: the naming sheet while a staged import waits for its name,
// and the CSV sheet while a CSV file waits for its conversion settings. Neither closes by a
// click outside; their own buttons close them. Their panels come with the library; until then
// each sheet names its panel and offers what the model can do without it.
Item {
    id: sheets
    property var window
    property bool dark: false
    property color accentColor: "#007aff"
    // The welcome covers the window: the sheets wait until it is gone.
    property bool blocked: false

    readonly property color cardColor: dark ? "#2e2e2e" : "#ffffff"
    readonly property color titleColor: dark ? "#f2f3f5" : "#1c1d21"
    readonly property color lineColor: dark ? "#a9adb8" : "#666b78"

    Popup {
        id: namingSheet
        objectName: "NameRecordingSheet"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        width: Math.min(520, (sheets.window ? sheets.window.width : 520) - 48)
        padding: 24
        visible: appModel.hasPendingDraft && !sheets.blocked
        background: Rectangle { radius: 14; color: sheets.cardColor }

        contentItem: Column {
            spacing: 12
            Label {
                text: "Name Recording"
                font.pixelSize: 20
                font.bold: true
                color: sheets.titleColor
                Accessible.role: Accessible.Heading
            }
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: appModel.pendingDraftName
                color: sheets.lineColor
            }
            TextField {
                id: nameField
                objectName: "NameRecordingField"
                width: parent.width
                placeholderText: "Research label"
                text: appModel.pendingDraftName
            }
            Row {
                anchors.right: parent.right
                spacing: 10
                Button {
                    objectName: "NameRecordingCancel"
                    text: "Cancel"
                    onClicked: rootModel.dismissNamingSheet()
                }
                Button {
                    objectName: "NameRecordingSave"
                    text: "Save"
                    highlighted: true
                    onClicked: appModel.savePendingRecording(nameField.text, "", false, "")
                }
            }
        }
    }

    Popup {
        id: csvSheet
        objectName: "CSVImportSheet"
        parent: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        width: Math.min(520, (sheets.window ? sheets.window.width : 520) - 48)
        padding: 24
        visible: appModel.hasPendingCSVImport && !sheets.blocked
        background: Rectangle { radius: 14; color: sheets.cardColor }

        contentItem: Column {
            spacing: 12
            Label {
                text: "Import CSV"
                font.pixelSize: 20
                font.bold: true
                color: sheets.titleColor
                Accessible.role: Accessible.Heading
            }
            Label {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: appModel.csvConversionError !== "" ? appModel.csvConversionError : appModel.importFileName
                color: sheets.lineColor
            }
            Button {
                anchors.right: parent.right
                objectName: "CSVImportCancel"
                text: "Cancel"
                onClicked: rootModel.dismissCSVSheet()
            }
        }
    }
}
