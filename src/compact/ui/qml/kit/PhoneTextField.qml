import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The boxed text field of compact forms: at least 46 points high on the control ground with a
// hairline ring, an accent focus ring 2 points outside it while editing, 16 points from the sides.
// `multiline` wraps over one to four lines; `focusOnAppear` focuses it 0.45 s after it appears.
Item {
    id: textField
    property string label
    property string text: ""
    property string prompt: ""
    property string identifier: ""
    property bool focusOnAppear: false
    property bool multiline: false
    property int inputMethodHints: Qt.ImhNone
    readonly property bool isFocused: editor.activeFocus
    readonly property bool onCard: CompactEnvironment.phoneOnCard
    readonly property Item editor: multiline ? area : single
    signal edited(string text)

    function focusField() { editor.forceActiveFocus() }

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(46, multiline ? Math.min(area.implicitHeight, 4 * 21.5 + 24) : 46)

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        radius: 14
        color: textField.onCard ? PhonePalette.controlGroundOnCard : PhonePalette.controlGround
        Rectangle {
            anchors.fill: parent
            anchors.margins: -0.5
            z: -1
            radius: 14.5
            color: PhonePalette.controlStroke
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: -2
            radius: 16
            color: "transparent"
            border.width: 2
            border.color: textField.CompactEnvironment.accentColor
            visible: textField.isFocused
        }
    }
    TextField {
        id: single
        objectName: textField.identifier.length > 0 ? textField.identifier : "PhoneField-" + textField.label
        visible: !textField.multiline
        anchors.fill: box
        leftPadding: 14
        rightPadding: 14
        text: textField.text
        placeholderText: textField.prompt
        placeholderTextColor: PhonePalette.promptText
        color: PhonePalette.primaryText
        selectionColor: textField.CompactEnvironment.accentColor
        font: PhoneMetrics.font("textFieldRegular16")
        inputMethodHints: textField.inputMethodHints
        background: null
        Accessible.name: textField.label
        onTextEdited: textField.edited(text)
    }
    ScrollView {
        visible: textField.multiline
        anchors.fill: box
        TextArea {
            id: area
            objectName: textField.identifier.length > 0 ? textField.identifier : "PhoneField-" + textField.label
            leftPadding: 14
            rightPadding: 14
            topPadding: 12
            bottomPadding: 12
            wrapMode: TextEdit.Wrap
            text: textField.text
            placeholderText: textField.prompt
            placeholderTextColor: PhonePalette.promptText
            color: PhonePalette.primaryText
            selectionColor: textField.CompactEnvironment.accentColor
            font: PhoneMetrics.font("textFieldRegular16")
            background: null
            Accessible.name: textField.label
            onTextChanged: if (text !== textField.text) textField.edited(text)
        }
    }
    Timer {
        interval: 450
        running: textField.focusOnAppear && textField.visible
        onTriggered: textField.focusField()
    }
}
