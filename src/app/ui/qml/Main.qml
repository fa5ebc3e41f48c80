import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Nevoscan.Kit
import Nevoscan.App
import Nevoscan.Compact

// The window: the root view of the wide or the compact layout by the window's size, the first-run
// welcome of that layout over it, the launch curtain, the naming and CSV sheets while the model
// asks for them, and the alert of the model's active error.
ApplicationWindow {
    id: window
    objectName: "MainWindow"
    title: "EEG Nevoscan"
    width: 1280
    height: 800
    minimumWidth: 320
    minimumHeight: 568
    visible: true

    readonly property bool dark: rootModel.dark
    readonly property color accentColor: rootModel.accentColor

    color: dark ? "#1e1e1e" : "#f5f5f7"
    palette.window: dark ? "#1e1e1e" : "#f5f5f7"
    palette.windowText: dark ? "#f2f3f5" : "#1c1d21"
    palette.base: dark ? "#2a2a2a" : "#ffffff"
    palette.alternateBase: dark ? "#323232" : "#f4f5f8"
    palette.text: dark ? "#f2f3f5" : "#1c1d21"
    palette.button: dark ? "#3a3a3c" : "#ffffff"
    palette.buttonText: dark ? "#f2f3f5" : "#1c1d21"
    palette.placeholderText: dark ? "#7b808c" : "#858a95"
    palette.mid: dark ? "#48484a" : "#dcdfe6"
    // What Qt's own controls draw with: a hovered menu item's bar, the file dialog's header and
    // footer (light), a pressed item (midlight), borders (dark), the dialog's dimming (shadow).
    palette.light: dark ? "#3a3a3c" : "#ffffff"
    palette.midlight: dark ? "#545458" : "#cacaca"
    palette.dark: dark ? "#636366" : "#9f9f9f"
    palette.shadow: dark ? "#000000" : "#767676"
    palette.highlight: accentColor
    palette.highlightedText: "#ffffff"
    palette.toolTipBase: dark ? "#3a3a3c" : "#ffffff"
    palette.toolTipText: dark ? "#f2f3f5" : "#1c1d21"

    Component.onCompleted: {
        appCommands.holdKeys(window)
        restoreFrame()
        rootModel.setWindowSize(width, height)
        rootModel.appeared()
    }

    // A relaunch brings the window back at the size and place the last run left it (as the
    // platform does for windows on the Mac); a place off every screen is not taken. Before any run
    // left one, the first launch sizes the window from the screen; later launches keep the
    // default size. Whichever it is, the window is never larger than the free area of its screen
    // (a phone-sized screen gets a compact window that fits it).
    function restoreFrame() {
        const frame = rootModel.storedWindowFrame()
        if (frame.width <= 0) {
            const first = rootModel.firstWindowFrame(Screen.width, Screen.height)
            const wanted = first.width > 0
                ? Qt.rect(Screen.virtualX + first.x, Screen.virtualY + first.y, first.width, first.height)
                : Qt.rect(Screen.virtualX, Screen.virtualY, width, height)
            const fitted = rootModel.fittedWindowFrame(wanted)
            if (first.width <= 0 && fitted.width === width && fitted.height === height) return
            width = fitted.width
            height = fitted.height
            x = fitted.x
            y = fitted.y
            return
        }
        const fitted = rootModel.fittedWindowFrame(frame)
        width = fitted.width
        height = fitted.height
        const onScreen = frame.x >= Screen.virtualX - frame.width + 80
            && frame.x <= Screen.virtualX + Screen.desktopAvailableWidth - 80
            && frame.y >= Screen.virtualY && frame.y <= Screen.virtualY + Screen.desktopAvailableHeight - 40
        if (onScreen) {
            x = fitted.x
            y = fitted.y
        }
    }
    function rememberFrame() {
        if (visibility === Window.Windowed) rootModel.rememberWindowFrame(x, y, width, height)
    }
    // Resizes and moves are written once they settle, and always before the window goes.
    Timer { id: frameWrite; interval: 400; onTriggered: window.rememberFrame() }
    onWidthChanged: {
        rootModel.setWindowSize(width, height)
        frameWrite.restart()
    }
    onHeightChanged: {
        rootModel.setWindowSize(width, height)
        frameWrite.restart()
    }
    onXChanged: frameWrite.restart()
    onYChanged: frameWrite.restart()
    onClosing: rememberFrame()

    // Quit: the application's own command, so no sheet or alert holds it back. It owns Ctrl+Q;
    // the File menu's Quit shows the key and comes here.
    function quit() {
        window.rememberFrame()
        Qt.quit()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.quit()
    }

    // The menu bar over the command table of this window's workspace and its front viewer.
    AppCommandsModel {
        id: appCommands
        workspace: rootModel.workspaceModel
        workspacePublished: !rootModel.showsWelcome
        onQuitRequested: window.quit()
        onUpdateCheckRequested: rootModel.checkForUpdates()
    }
    menuBar: AppMenuBar {
        id: appMenuBar
        commands: appCommands
    }
    // The table's shortcuts are made the turn after the first frame is on screen (the model
    // carries out their keys until then), then the menus' items (the bar's titles are in the
    // frame), a menu a turn of the event loop, so input between them is not held up.
    property bool fillingMenus: false
    property bool shortcutsMade: false
    function makeShortcuts() {
        shortcutsMade = true
        appCommands.releaseKeys()
        // qmllint disable type
        Qt.callLater(window.fillNextMenu)
        // qmllint enable type
    }
    function fillNextMenu() {
        if (!appMenuBar.fillNextMenu()) return
        // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
        // qmllint disable type
        Qt.callLater(window.fillNextMenu)
        // qmllint enable type
    }
    Connections {
        target: window
        enabled: !window.fillingMenus
        function onFrameSwapped() {
            window.fillingMenus = true
            // qmllint disable type
            Qt.callLater(window.makeShortcuts)
            // qmllint enable type
        }
    }
    // A menu key ending in a symbol typed with Shift ("Shift+Ctrl+?") as X delivers it: the Shift
    // taken by the symbol ("Ctrl+?"). The menu's Action holds the key as listed, once the menus'
    // items are made; until then these shortcuts hold every key of the table (never both, so no
    // key is ever taken twice).
    // By count, as the menu bar: a change of the table (enabling, as the front viewer changes)
    // updates the shortcuts in place rather than making them all anew.
    Instantiator {
        model: window.shortcutsMade ? appCommands.count : 0
        delegate: Shortcut {
            id: shortcut
            required property int index
            readonly property var entry: index < appCommands.count && appCommands.revision >= 0 ? appCommands.entry(index) : null
            readonly property string keyAsDelivered: entry ? entry.keyAsDelivered : ""
            readonly property var keys: !entry ? []
                                        : [keyAsDelivered, appMenuBar.itemsMade ? "" : entry.key].filter(k => k !== "")
            sequences: keys
            enabled: keys.length > 0 && entry.isEnabled
            onActivated: appCommands.trigger(index)
        }
    }

    Item {
        id: rootView
        objectName: "RootView"
        anchors.fill: parent
        // The control style in effect, for every ground below, and the compact layout's accent.
        KitEnvironment.workspaceControlStyle: rootModel.controlStyle
        CompactEnvironment.phoneAccent: appModel.effectiveAccent

        AdaptiveRootView {
            id: adaptiveRoot
            anchors.fill: parent
            dark: window.dark
            accentColor: window.accentColor
            // Hidden from accessibility while the welcome covers the window.
            Accessible.ignored: rootModel.showsWelcome
            enabled: !rootModel.showsWelcome
        }

        // The wide welcome card, made (by its address) the first time it is to show and kept
        // after that for its fade and any later showing: a launch past the welcome makes none.
        WorkspaceWelcomeCard {
            id: welcome
            anchors.fill: parent
            dark: window.dark
            accentColor: window.accentColor
            pages: rootModel.welcomePages
            shown: rootModel.showsWelcome && rootModel.usesWorkspaceLayout
            onFinish: rootModel.finishWelcome()
            onImportRecordings: rootModel.finishWelcomeAndImport()
        }

        // The compact layout's paged welcome, made only while the window is compact (by its
        // address: a wide launch does not compile the compact pages).
        Loader {
            id: compactWelcome
            anchors.fill: parent
            active: !rootModel.usesWorkspaceLayout
            visible: active
            source: active ? "qrc:/qt-project.org/imports/Nevoscan/App/CompactWelcome.qml" : ""
        }
    }

    // Over the content, centred: the launch curtain of the layout on screen, created hidden.
    PadLaunchCurtain {
        id: launchCurtain
        anchors.centerIn: parent
        width: parent.width
        height: parent.height
        visible: rootModel.usesWorkspaceLayout && isShown
        versionText: rootModel.launchVersionText
    }
    Loader {
        id: compactCurtain
        anchors.fill: parent
        active: !rootModel.usesWorkspaceLayout
        visible: active
        source: active ? "qrc:/qt-project.org/imports/Nevoscan/Compact/kit/PhoneLaunchCurtain.qml" : ""
    }

    // The folder path of Qt's file dialogs follows the look.
    KitDialogLook { overlay: window.Overlay.overlay }

    RecordingSheets {
        id: sheets
        window: window
        dark: window.dark
        accentColor: window.accentColor
        blocked: rootModel.showsWelcome
    }

    Dialog {
        id: errorAlert
        objectName: "AppErrorAlert"
        title: "EEG Nevoscan"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, window.width - 80)
        // The button is made the first time the alert shows: a launch without an error makes none.
        property bool hasShown: false
        onAboutToShow: hasShown = true
        standardButtons: hasShown ? Dialog.Ok : Dialog.NoButton
        visible: appModel.hasActiveError
        closePolicy: Popup.CloseOnEscape

        Label {
            objectName: "AppErrorMessage"
            width: parent.width
            text: appModel.activeError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        // "OK" and every other way of closing clear the message.
        onClosed: if (appModel.hasActiveError) appModel.clearActiveError()
    }
}
