import QtQuick
import QtQuick.Controls

// The inline rename field of a subject header or a recording row. It starts with
// `initialText`, takes the keyboard focus on the next turn, and finishes once: Return or losing
// the focus commits the text, Escape cancels; after either it fires nothing more.
TextField {
    id: field
    objectName: "LibraryRenameField"
    property string initialText: ""
    property bool didFinish: false
    property bool hadFocus: false
    signal committed(string text)
    signal cancelled()

    LibraryStyle { id: looks }

    function finishWithCommit() {
        if (didFinish) return
        didFinish = true
        committed(text)
    }

    implicitHeight: 24
    leftPadding: 7
    rightPadding: 7
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font.pointSize: looks.pt(13)
    font.weight: Font.DemiBold
    color: looks.text
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText
    background: Rectangle {
        radius: 6
        color: looks.renameFieldFill
        border.width: 1.5
        border.color: looks.accent
    }
    Accessible.name: placeholderText

    // Both steps wait for the next turn, when the row's bindings (a new subject's empty start)
    // have settled.
    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    Component.onCompleted: Qt.callLater(() => {
    // qmllint enable type
        if (field.didFinish) return
        field.text = field.initialText
        field.forceActiveFocus()
    })
    onAccepted: finishWithCommit()
    Keys.onEscapePressed: (event) => {
        if (!didFinish) {
            didFinish = true
            cancelled()
        }
        event.accepted = true
    }
    onActiveFocusChanged: {
        if (activeFocus) hadFocus = true
        else if (hadFocus) finishWithCommit()
    }
}
