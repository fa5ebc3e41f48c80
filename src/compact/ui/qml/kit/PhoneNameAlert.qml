import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The one-line name prompt: shown while `request` holds one ({id, title, message, actionTitle,
// initial}); each new request (a new id) puts its initial text in the field. The saving button
// ("PhoneNameSave", titled by the request) is enabled while the trimmed text is not empty and
// hands over the text exactly as typed (`saved(request, text)`); "Cancel" saves nothing. Either
// way `finished()` asks the owner to clear its request.
PhoneAlert {
    id: prompt
    property var request: null
    property string text: ""
    readonly property bool hasRequest: request !== null && request !== undefined
    readonly property string requestID: hasRequest ? String(request.id) : ""
    signal saved(var request, string text)
    signal finished()

    objectName: "PhoneNameAlert"
    title: hasRequest ? request.title : ""
    message: hasRequest && request.message ? request.message : ""
    visible: hasRequest
    actions: [
        { title: "Cancel", role: "cancel", identifier: "PhoneNameCancel" },
        { title: hasRequest ? request.actionTitle : "", role: "", identifier: "PhoneNameSave" }
    ]
    disabled: PhoneRules.nameCanSave(prompt.text) ? [] : [1]
    onRequestIDChanged: prompt.text = hasRequest ? (request.initial || "") : ""
    onOpened: field.forceActiveFocus()
    onChosen: (index) => {
        const request = prompt.request
        const typed = prompt.text
        if (index === 1 && request) prompt.saved(request, typed)
        prompt.finished()
    }
    onRejected: prompt.finished()

    TextField {
        id: field
        objectName: "PhoneNameField"
        width: parent.width
        text: prompt.text
        placeholderText: "Name"
        placeholderTextColor: PhonePalette.promptText
        color: PhonePalette.primaryText
        font: PhoneMetrics.fontOf(15)
        inputMethodHints: Qt.ImhNone
        onTextEdited: prompt.text = text
        background: Rectangle {
            implicitHeight: 34
            radius: 8
            color: PhonePalette.controlGround
            border.width: 0.5
            border.color: PhonePalette.controlStroke
        }
        leftPadding: 8
        rightPadding: 8
        Accessible.name: "Name"
    }
}
