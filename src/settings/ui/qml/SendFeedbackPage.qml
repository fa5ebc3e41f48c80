import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit 1.0
import "qrc:/kit/ui/qml"

// The wide layout's Send Feedback form: a page of a workspace column over a FeedbackFormModel.
// The model holds every rule (what enables Send, the cut at 5000 characters, the side-by-side
// details); this page lays out and binds.
KitColumnPage {
    id: page
    // A FeedbackFormModel (not compact).
    required property var form

    objectName: "SendFeedbackPage"
    title: "Send Feedback"
    detail: "Goes to the developer by email"
    backTitle: "Settings"
    Accessible.name: "Send Feedback"

    readonly property string deviceWord: "computer"
    readonly property real textSize: 11.5

    Component.onCompleted: form.appear()
    onVisibleChanged: if (visible) form.appear()

    Flickable {
        id: scroller
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        clip: true
        contentWidth: width
        contentHeight: column.height + 4 + 16
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 4
            width: Math.min(820, Math.max(0, scroller.width - 32))
            spacing: 14
            onWidthChanged: page.form.formWidth = width
            Component.onCompleted: page.form.formWidth = width

            KitGroupStack {
                objectName: "FeedbackNotConfigured"
                visible: !page.form.isConfigured
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { text: "Status" }
                KitPanelNote {
                    systemImage: "exclamationmark.triangle"
                    title: "Feedback submission is not configured yet."
                    text: "The form is available for validation and release wiring, but it will not show a fake success state until Supabase and email forwarding are configured."
                    tone: "caution"
                }
            }

            KitPanelNote {
                objectName: "FeedbackPrivacyReminder"
                Layout.fillWidth: true
                systemImage: "checkmark.shield"
                text: "Do not include names, patient IDs, recording files, or personal health information."
                tone: "neutral"
                keeps: "statement"
                Accessible.name: text
            }

            GridLayout {
                id: details
                objectName: "FeedbackDetails"
                Layout.fillWidth: true
                flow: page.form.sideBySide ? GridLayout.LeftToRight : GridLayout.TopToBottom
                columns: page.form.sideBySide ? 2 : 1
                rows: page.form.sideBySide ? 1 : 2
                columnSpacing: 14
                rowSpacing: 14

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    Layout.preferredWidth: 1
                    spacing: 7
                    KitPanelSection {
                        title: "Contact"
                        footnote: "The developer replies to this address. It is sent only with your feedback, when you choose Send Feedback."
                        RowLayout {
                            width: parent ? parent.width : 0
                            spacing: 10
                            Label {
                                Layout.leftMargin: 12
                                text: "Contact email"
                                color: KitPalette.text
                            }
                            KitPanelField {
                                objectName: "FeedbackContactEmail"
                                Layout.fillWidth: true
                                Layout.rightMargin: 12
                                Layout.topMargin: 5
                                Layout.bottomMargin: 5
                                Layout.minimumHeight: 31
                                isInRow: true
                                placeholder: "name@example.com"
                                identifier: "FeedbackContactEmail"
                                text: page.form.contactEmail
                                Accessible.name: "Contact email"
                                onEdited: (text) => page.form.contactEmail = text
                            }
                        }
                    }
                    Label {
                        objectName: "FeedbackContactEmailError"
                        visible: page.form.showsEmailError
                        leftPadding: 2
                        rightPadding: 2
                        text: "Enter a valid contact email address."
                        font.pointSize: KitMetrics.pointSize(page.textSize)
                        color: KitPalette.platformRed
                    }
                }

                KitPanelSection {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    Layout.preferredWidth: 1
                    title: "Device"
                    footnote: "Read on this " + page.deviceWord + " when the form opens, and sent only with your feedback when you choose Send Feedback. Device model is the identifier the " + page.deviceWord + " reports for its model, not its name. The app's version and build, your recordings and your workspace are not sent."
                    ColumnLayout {
                        width: parent ? parent.width : 0
                        spacing: 0
                        KitPanelFactRow {
                            objectName: "FeedbackSystemVersion"
                            Layout.fillWidth: true
                            label: "System version"
                            value: page.form.systemVersion
                        }
                        KitPanelFactRow {
                            objectName: "FeedbackDeviceModel"
                            Layout.fillWidth: true
                            label: "Device model"
                            value: page.form.deviceModel
                            isLast: true
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 7
                KitPanelHeading { Layout.fillWidth: true; text: "Feedback message" }
                TextArea {
                    id: messageEditor
                    objectName: "FeedbackMessage"
                    Layout.fillWidth: true
                    Layout.minimumHeight: 170
                    leftPadding: 6 + 5
                    rightPadding: 6 + 5
                    topPadding: 4 + 8
                    bottomPadding: 4 + 8
                    wrapMode: TextEdit.Wrap
                    color: KitPalette.text
                    Accessible.name: "Feedback message"
                    background: Rectangle {
                        radius: 9
                        color: KitPalette.isDark ? "#1E1E1E" : "#FFFFFF"
                        border.width: 1
                        border.color: KitPalette.line
                    }
                    // The model may cut what was typed; the editor then shows the model's text.
                    onTextChanged: if (text !== page.form.message) page.form.message = text
                    Connections {
                        target: page.form
                        function onFormChanged() {
                            if (messageEditor.text !== page.form.message) {
                                const at = Math.min(messageEditor.cursorPosition, page.form.message.length)
                                messageEditor.text = page.form.message
                                messageEditor.cursorPosition = at
                            }
                        }
                    }
                    Label {
                        visible: messageEditor.text.length === 0
                        x: 11
                        y: 12
                        text: "Describe what happened or what would help."
                        color: KitPalette.platformTertiary
                        Accessible.ignored: true
                    }
                }
                RowLayout {
                    objectName: "FeedbackMessageCount"
                    Layout.fillWidth: true
                    Layout.leftMargin: 2
                    Layout.rightMargin: 2
                    readonly property color tint: page.form.remaining < 0 ? KitPalette.platformRed
                                                                         : KitPalette.platformSecondary
                    Label {
                        text: page.form.countText
                        font.pointSize: KitMetrics.pointSize(page.textSize)
                        color: parent.tint
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        text: page.form.remainingText
                        font.pointSize: KitMetrics.pointSize(page.textSize)
                        color: parent.tint
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        objectName: "FeedbackStatus"
                        visible: page.form.statusMessage.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: page.form.statusMessage
                        font.pointSize: KitMetrics.pointSize(page.textSize)
                        color: KitPalette.workspaceGreenText
                    }
                    Label {
                        objectName: "FeedbackError"
                        visible: page.form.errorMessage.length > 0
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: page.form.errorMessage
                        font.pointSize: KitMetrics.pointSize(page.textSize)
                        color: KitPalette.platformRed
                    }
                }
                KitButton {
                    objectName: "FeedbackCancelButton"
                    visible: page.isPresented || page.columnBack !== null
                    text: "Cancel"
                    onClicked: {
                        if (page.isPresented) page.dismiss();
                        else if (page.columnBack) page.columnBack.action();
                    }
                }
                KitButton {
                    objectName: "FeedbackSendButton"
                    isProminent: true
                    enabled: page.form.canSubmit
                    implicitWidth: Math.max(96, implicitContentWidth + leftPadding + rightPadding)
                    text: page.form.isSubmitting ? "" : "Send Feedback"
                    Accessible.name: "Send Feedback"
                    onClicked: page.form.send()
                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: page.form.isSubmitting
                        running: visible
                        implicitWidth: 16
                        implicitHeight: 16
                    }
                }
            }
        }
    }
}
