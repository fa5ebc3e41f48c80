import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// The compact feedback form, a full-screen cover: the message, the contact address, the two
// device facts sent with them, the outcome under the form and Send in the bottom bar. A new form
// for every presentation; closing it keeps nothing.
PhonePage {
    id: page
    property CompactWindowModel compact: null
    // The form's view-model (FeedbackFormModel), made for this presentation.
    readonly property var form: compact ? compact.makeFeedbackForm(page) : null
    signal closed()

    objectName: "PhoneFeedbackPage"
    hidesTabBar: true
    // The device texts are read anew each time the form comes on screen.
    onFormChanged: if (form) form.appear()

    PhonePageHeader {
        id: header
        title: "Send Feedback"
        leading: "close"
        titleInset: 66
        handlesBack: true
        onBack: page.closed()
    }
    Flickable {
        id: scroller
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: bar.top
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onMovementStarted: message.focus = false
        Column {
            id: content
            width: scroller.width
            bottomPadding: 16
            PhoneFieldLabel { title: "Message"; topSpacing: 12 }
            Item {
                width: parent.width
                height: Math.max(150, message.implicitHeight)
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    radius: 14
                    color: PhonePalette.controlGround
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -0.5
                        z: -1
                        radius: 14.5
                        color: PhonePalette.controlStroke
                    }
                }
                TextArea {
                    id: message
                    objectName: "PhoneFeedbackMessage"
                    anchors.fill: parent
                    anchors.leftMargin: 16 + 9
                    anchors.rightMargin: 16 + 9
                    topPadding: 4 + 8
                    bottomPadding: 4 + 8
                    leftPadding: 0
                    rightPadding: 0
                    wrapMode: TextEdit.Wrap
                    text: page.form ? page.form.message : ""
                    font: PhoneMetrics.fontOf(15.5)
                    color: PhonePalette.primaryText
                    selectionColor: page.CompactEnvironment.accentColor
                    background: null
                    Accessible.name: "Message"
                    onTextChanged: if (page.form && text !== page.form.message) page.form.message = text
                }
            }
            PhoneFieldLabel { title: "Contact email"; topSpacing: 18 }
            PhoneTextField {
                label: "Contact email"
                prompt: "So we can reply"
                identifier: "PhoneFeedbackEmail"
                text: page.form ? page.form.contactEmail : ""
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                onEdited: (text) => { if (page.form) page.form.contactEmail = text }
            }
            PhoneWarningLine {
                visible: page.form ? page.form.showsEmailError : false
                text: "Enter a valid email address."
            }
            PhoneFieldLabel { title: "Sent with it"; topSpacing: 18 }
            PhoneCard {
                objectName: "PhoneFeedbackFacts"
                width: parent.width
                PhoneRow { title: "Device"; titleStyle: "plain"; value: page.form ? page.form.deviceModel : "" }
                PhoneSeparator { leading: 18 }
                PhoneRow { title: "System"; titleStyle: "plain"; value: page.form ? page.form.systemVersion : "" }
            }
            Column {
                width: parent.width
                leftPadding: 22
                rightPadding: 22
                spacing: 0
                Item { width: 1; height: 12 }
                PhoneInfoLine {
                    width: parent.width - 44
                    icon: "checkmark.shield"
                    tint: PhonePalette.positiveGreen
                    text: "Recordings are never attached."
                }
                Item { width: 1; height: 12; visible: notConfigured.visible }
                PhoneInfoLine {
                    id: notConfigured
                    width: parent.width - 44
                    visible: page.form ? !page.form.isConfigured : true
                    icon: "exclamationmark.triangle"
                    tint: PhonePalette.warningAmber
                    text: "Feedback submission is not configured yet. Please use the support email for now."
                }
                Item { width: 1; height: 12; visible: sentLine.visible }
                PhoneInfoLine {
                    id: sentLine
                    objectName: "PhoneFeedbackSent"
                    width: parent.width - 44
                    visible: page.form ? page.form.statusMessage.length > 0 : false
                    icon: "checkmark.circle"
                    tint: PhonePalette.positiveGreen
                    text: page.form ? page.form.statusMessage : ""
                }
                Item { width: 1; height: 12; visible: failureLine.visible }
                PhoneInfoLine {
                    id: failureLine
                    objectName: "PhoneFeedbackFailure"
                    width: parent.width - 44
                    visible: page.form ? page.form.errorMessage.length > 0 : false
                    icon: "exclamationmark.triangle"
                    tint: PhonePalette.warningAmber
                    text: page.form ? page.form.errorMessage : ""
                }
            }
        }
    }
    Connections {
        target: page.form
        // A sent message leaves the editor empty and without the keyboard.
        function onSubmitChanged() {
            if (page.form.statusMessage.length > 0 && page.form.message.length === 0) message.focus = false
        }
    }
    PhoneBottomBar {
        id: bar
        anchors.bottom: parent.bottom
        inSheet: false
        PhoneButton {
            objectName: "PhoneFeedbackSend"
            Layout.fillWidth: true
            kind: "primary"
            text: page.form && page.form.isSubmitting ? "Sending\u2026" : "Send"
            enabled: page.form ? page.form.canSubmit : false
            onClicked: if (page.form) page.form.send()
        }
    }
}
