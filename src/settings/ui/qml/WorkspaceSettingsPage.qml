import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// The wide Settings page: its fixed header with the version, and below it the first page, two
// columns of boxes (side by side before the page is measured and from 700 points, one above the
// other below), or the page a Help row opened in its place: the feedback form or the legal hub.
// The pushed page's own back or close returns; so does a new `firstPageToken`, to the first
// page's top.
Rectangle {
    id: settingsPage
    property var model: null
    property string versionTitle: ""
    property int firstPageToken: 0
    property var path: []
    property real pageWidth: 0
    readonly property bool twoColumns: model ? model.usesTwoColumns(pageWidth) : true
    property int watchedToken: 0

    objectName: "WorkspaceSettingsContent"
    color: KitPalette.workspacePageBackground

    onWidthChanged: pageWidth = width
    Component.onCompleted: {
        watchedToken = firstPageToken
        if (width > 0) pageWidth = width
    }
    onFirstPageTokenChanged: {
        if (firstPageToken === watchedToken) return
        watchedToken = firstPageToken
        if (path.length > 0) path = []
        firstPage.contentY = 0
    }

    Rectangle {
        id: header
        objectName: "SettingsHeader"
        width: parent.width
        height: 52
        color: KitPalette.workspaceBarBackground
        z: 1
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Text {
                text: "Settings"
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(17)
                font.weight: KitPalette.strongWeight
                color: KitPalette.workspaceText
                rightPadding: 6
                anchors.baseline: version.baseline
                Accessible.role: Accessible.Heading
                Accessible.name: "Settings"
            }
            Text {
                id: version
                objectName: "SettingsVersion"
                anchors.verticalCenter: parent.verticalCenter
                text: settingsPage.versionTitle
                textFormat: Text.PlainText
                font.pointSize: KitMetrics.pointSize(13)
                color: KitPalette.workspaceTertiaryText
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.workspaceDividerLine }
    }

    // The page a Help row opened in place of the first page (the path holds at most that one).
    Loader {
        id: pushed
        objectName: "SettingsPushedPage"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: settingsPage.path.length > 0
        // The way back the pushed page's header shows: "Settings", to the first page.
        readonly property var workspaceColumnBack: ({title: "Settings", action: () => settingsPage.path = []})
        sourceComponent: !active ? null : settingsPage.path[0] === "sendFeedback" ? feedbackPage : legalPage
    }
    Connections {
        target: pushed.item
        ignoreUnknownSignals: true
        function onDismissed() { settingsPage.path = [] }
    }

    Component {
        id: feedbackPage
        SendFeedbackPage { form: settingsPage.model ? settingsPage.model.feedbackForm : null }
    }
    Component {
        id: legalPage
        // A column page of the workspace: the documents beside the one being read.
        LegalHubView { usesWorkspacePanels: true }
    }

    // The first page, hidden while a Help row's page shows.
    Flickable {
        id: firstPage
        objectName: "SettingsPage"
        visible: settingsPage.path.length === 0
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: block.height + 36
        boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }

        GridLayout {
            id: block
            readonly property real available: Math.max(0, firstPage.width - 40)
            width: Math.min(1180, available)
            x: (firstPage.width - width) / 2
            y: 18
            columns: settingsPage.twoColumns ? 2 : 1
            columnSpacing: 16
            rowSpacing: 14
            readonly property real columnWidth: settingsPage.twoColumns ? (width - 16) / 2 : width

            ColumnLayout {
                id: leftColumn
                objectName: "SettingsLeftColumn"
                spacing: 14
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: block.columnWidth
                Layout.maximumWidth: block.columnWidth

                WebsiteUpdatesBox {
                    updater: settingsPage.model ? settingsPage.model.updater : null
                    infoText: settingsPage.model ? settingsPage.model.updatesInfo : ""
                }
                KitBox {
                    objectName: "SettingsAppearanceBox"
                    title: "Appearance"
                    PickerInset {
                        AppAppearancePicker {
                            selection: settingsPage.model ? settingsPage.model.appearance : "system"
                            choices: settingsPage.model ? settingsPage.model.appearanceChoices : []
                            caption: settingsPage.model ? settingsPage.model.appearanceCaption : ""
                            onChosen: (raw) => settingsPage.model.appearance = raw
                        }
                    }
                }
                KitBox {
                    objectName: "SettingsAccentBox"
                    title: "Highlight Colour"
                    PickerInset {
                        AppAccentPicker {
                            selection: settingsPage.model ? settingsPage.model.accent : "blue"
                            choices: settingsPage.model ? settingsPage.model.accentChoices : []
                            caption: settingsPage.model ? settingsPage.model.accentCaption : ""
                            onChosen: (raw) => settingsPage.model.accent = raw
                        }
                    }
                }
                KitBox {
                    objectName: "SettingsStyleBox"
                    title: "Style"
                    PickerInset {
                        AppControlStylePicker {
                            selection: settingsPage.model ? settingsPage.model.controlStyle : "solid"
                            choices: settingsPage.model ? settingsPage.model.controlStyleChoices : []
                            note: settingsPage.model ? settingsPage.model.controlStyleNote : ""
                            onChosen: (raw) => settingsPage.model.controlStyle = raw
                        }
                    }
                }
                KitBox {
                    title: "Safety Boundary"
                    KitBoxText {
                        keeps: "statement"
                        text: settingsPage.model ? settingsPage.model.safetyText : ""
                    }
                }
            }

            ColumnLayout {
                id: rightColumn
                objectName: "SettingsRightColumn"
                spacing: 14
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: block.columnWidth
                Layout.maximumWidth: block.columnWidth

                KitBox {
                    objectName: "SettingsPrivacyBox"
                    title: "Privacy"
                    Repeater {
                        model: settingsPage.model ? settingsPage.model.statements : []
                        delegate: SettingsStatement {
                            required property var modelData
                            text: modelData.text
                            systemImage: modelData.systemImage
                            isLast: modelData.isLast
                        }
                    }
                }
                KitBox {
                    objectName: "SettingsHelpBox"
                    title: "Help"
                    KitColumnRow {
                        objectName: "SettingsSendFeedbackRow"
                        title: "Send Feedback"
                        icon: "paperplane"
                        showsChevron: true
                        actionable: true
                        onActivated: settingsPage.path = ["sendFeedback"]
                    }
                    KitColumnRow {
                        objectName: "SettingsLegalRow"
                        title: "Legal"
                        icon: "doc.text"
                        showsChevron: true
                        isLast: true
                        actionable: true
                        onActivated: settingsPage.path = ["legal"]
                    }
                }
                KitBox {
                    objectName: "SettingsKeyboardBox"
                    title: "Keyboard"
                    info: settingsPage.model ? settingsPage.model.keyboardInfo : ""
                    Repeater {
                        id: shortcutRows
                        model: settingsPage.model ? settingsPage.model.shortcuts : []
                        delegate: SettingsShortcutRow {
                            required property var modelData
                            required property int index
                            action: modelData.action
                            keys: modelData.keys
                            extraBottom: index === shortcutRows.count - 1 ? 4 : 0
                        }
                    }
                }
            }
        }
    }

    // A picker's inset inside its box: 12 points either side, 3 on top and 11 below.
    component PickerInset: Item {
        default property alias content: holder.data
        width: parent ? parent.width : 0
        implicitHeight: holder.childrenRect.height + 14
        height: implicitHeight
        Item {
            id: holder
            x: 12
            y: 3
            width: parent.width - 24
            height: childrenRect.height
        }
    }
}
