import QtQuick
import QtQuick.Controls
import Nevoscan.Compact
import Nevoscan.Settings

// The compact layout's Settings tab: Help, Privacy and Legal, and Appearance under a pinned tab
// header with a round User Guide button. Its stack follows the view-model's path (Privacy, Legal,
// the guide's start page); the guide (header button) and the feedback form (Send Feedback) come
// as full-screen covers.
Item {
    id: settings
    property CompactWindowModel compact: null
    // The tab's view-model (CompactSettingsModel) and the legal pages' (PhoneLegalModel).
    readonly property CompactSettingsModel model: compact ? compact.makeSettings(settings) : null
    readonly property PhoneLegalModel legal: compact ? compact.makeLegalHub(settings) : null
    readonly property bool hidesTabBar: stack.hidesTabBar
    property bool syncing: false

    // The stack follows the path: a row's tap pushes, a page going back pops.
    function sync() {
        if (!model) return
        syncing = true
        const path = model.path
        while (stack.depth - 1 > path.length) stack.pop(null, StackView.Immediate)
        while (stack.depth - 1 < path.length) {
            const destination = path[stack.depth - 1]
            stack.push(pageFor(destination), destination === "guide" ? {} : { model: settings.model, legal: settings.legal })
        }
        syncing = false
    }
    function pageFor(destination) {
        if (destination === "privacy") return privacyPage
        if (destination === "legal") return legalPage
        return guidePage
    }

    PhoneNavigationStack {
        id: stack
        anchors.fill: parent
        initialItem: rootPage
        onDepthChanged: {
            if (settings.syncing || !settings.model) return
            if (depth - 1 < settings.model.path.length) settings.model.pop()
        }
    }
    Connections {
        target: settings.model
        function onPageChanged() {
            settings.sync()
            if (settings.model.showsGuide && !guideCover.opened) guideCover.open()
            if (!settings.model.showsGuide && guideCover.opened) guideCover.close()
            if (settings.model.showsFeedback && !feedbackCover.opened) feedbackCover.open()
            if (!settings.model.showsFeedback && feedbackCover.opened) feedbackCover.close()
        }
    }

    // The tab's own page, under every pushed one.
    PhonePage {
        id: rootPage
        objectName: "PhoneSettingsPage"
        Flickable {
            id: list
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: content
                width: list.width
                bottomPadding: 16
                Item { width: 1; height: 54 }  // under the pinned header
                PhoneSectionHeader { title: "Help" }
                PhoneSettingsCard { model: settings.model; card: "Help" }
                PhoneSectionHeader { title: "Privacy and Legal" }
                PhoneSettingsCard { model: settings.model; card: "Privacy and Legal" }
                PhoneSectionHeader { title: "Appearance" }
                PhoneAppearanceGroup { model: settings.model }
            }
        }
        PhoneScrollWatcher {
            flickable: list
            onOffset: (position) => { if (settings.model) settings.model.scrollOffset(position) }
        }
        PhonePinnedHeaderGround {
            objectName: "SettingsHeaderGround"
            width: parent.width
            height: 54
            visible: settings.model ? settings.model.scrolled : false
        }
        PhoneTabHeader {
            words: ["Settings"]
            selection: 0
            PhoneRoundButton {
                icon: "questionmark.circle"
                label: "User Guide"
                identifier: "SettingsUserGuide"
                onClicked: if (settings.model) settings.model.presentGuide()
            }
        }
    }

    // The pushed pages, given the view-models when pushed.
    Component {
        id: privacyPage
        PhonePrivacyPage {}
    }
    Component {
        id: legalPage
        PhoneLegalPage {}
    }
    Component {
        id: guidePage
        PhoneGuidePage { leading: "back" }
    }

    PhoneGuideCover {
        id: guideCover
        objectName: "SettingsGuideCover"
        onClosed: if (settings.model && settings.model.showsGuide) settings.model.closeGuide()
    }
    PhoneCover {
        id: feedbackCover
        objectName: "SettingsFeedbackCover"
        onClosed: if (settings.model && settings.model.showsFeedback) settings.model.closeFeedback()
        // A new form for every presentation.
        Loader {
            anchors.fill: parent
            active: feedbackCover.visible
            sourceComponent: Component {
                PhoneFeedbackPage {}
            }
            onLoaded: {
                item.compact = settings.compact
                item.closed.connect(feedbackCover.dismiss)
            }
        }
    }
}
