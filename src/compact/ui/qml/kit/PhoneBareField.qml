import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A text field without a box, for callers that draw their own surroundings: their font and
// input hints, `plain` for text taken literally (no capitals, no corrections), `lines` (a pair
// [least, most] of line counts; undefined: one line) and `submitted` on the return key.
Item {
    id: bare
    property string label
    property string text: ""
    property string prompt: ""
    property font font: PhoneMetrics.font("textFieldRegular16")
    property string identifier: ""
    property int inputMethodHints: Qt.ImhNone
    property bool plain: false
    property var lines: undefined
    readonly property Item editor: lines === undefined ? single : area
    signal edited(string text)
    signal submitted()

    implicitWidth: 200
    implicitHeight: lines === undefined ? single.implicitHeight : area.implicitHeight

    TextField {
        id: single
        objectName: bare.identifier.length > 0 ? bare.identifier : "PhoneField-" + bare.label
        visible: bare.lines === undefined
        anchors.fill: parent
        padding: 0
        text: bare.text
        placeholderText: bare.prompt
        placeholderTextColor: PhonePalette.promptText
        color: PhonePalette.primaryText
        selectionColor: bare.CompactEnvironment.accentColor
        font: bare.font
        background: null
        inputMethodHints: bare.inputMethodHints | (bare.plain ? (Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText) : 0)
        Accessible.name: bare.label
        onTextEdited: bare.edited(text)
        onAccepted: bare.submitted()
    }
    TextArea {
        id: area
        objectName: single.objectName
        visible: bare.lines !== undefined
        anchors.fill: parent
        padding: 0
        wrapMode: TextEdit.Wrap
        text: bare.text
        placeholderText: bare.prompt
        placeholderTextColor: PhonePalette.promptText
        color: PhonePalette.primaryText
        font: bare.font
        background: null
        Accessible.name: bare.label
        onTextChanged: if (text !== bare.text) bare.edited(text)
    }
}
