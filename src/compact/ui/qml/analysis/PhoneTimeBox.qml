pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The compact field for one time point: the title on the left, the owner's time on the right as
// clock text with tenths. Typing changes only the field's text; submitting or leaving the field
// hands the text to the owner (`commit(text)`, which reads it as a time and may clamp or refuse
// it), and the field then shows the owner's value again.
Item {
    id: box
    property string title
    property string valueText: ""
    property string identifier: ""
    signal commit(string text)

    readonly property bool isTyping: field.editor.activeFocus
    implicitHeight: 40
    width: parent ? parent.width : 180

    function commitTypedText() {
        const editor = field.editor as TextField
        box.commit(editor.text);
        // The owner's value, whatever it made of the text (taken, clamped or refused).
        editor.text = box.valueText;
    }
    onValueTextChanged: if (!isTyping) (field.editor as TextField).text = valueText
    onIsTypingChanged: if (!isTyping) commitTypedText()

    Rectangle {
        x: -0.5
        y: -0.5
        width: parent.width + 1
        height: parent.height + 1
        radius: 12.5
        color: box.isTyping ? CompactEnvironment.accentColor : PhonePalette.hairline
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: PhonePalette.numberBoxGround
    }
    // The owner's time is shown whole; in a narrow box the title gives way.
    TextMetrics {
        id: valueMetrics
        font: PhoneMetrics.font("timeBoxMedium14_5Digits")
        text: box.valueText
    }
    Row {
        x: 10
        width: parent.width - 20
        height: parent.height
        Text {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, parent.width - Math.ceil(valueMetrics.advanceWidth) - 4))
            height: 16.33
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            text: box.title
            color: PhonePalette.secondaryText
            font: PhoneMetrics.font("timeBoxMedium12_5")
            textFormat: Text.PlainText
        }
        PhoneBareField {
            id: field
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - titleText.width
            height: 22
            label: box.title
            text: box.valueText
            identifier: box.identifier
            font: PhoneMetrics.font("timeBoxMedium14_5Digits")
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            plain: true
            onSubmitted: box.commitTypedText()
            Component.onCompleted: (field.editor as TextField).horizontalAlignment = Text.AlignRight
        }
    }
}
