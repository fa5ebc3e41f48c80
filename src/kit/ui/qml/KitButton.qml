import QtQuick
import QtQuick.Templates as T
import Nevoscan.Kit

// The workspace button: the control chrome (height from the environment, 28 pt by default), filled
// with the accent when on or prominent, quiet text when `isQuiet`; dims to 0.45 when disabled and
// 0.72 while pressed. A destructive button (`isDestructive`) draws its title in the platform's red.
T.Button {
    id: control
    property bool isOn: false
    property bool isProminent: false
    property bool isQuiet: false
    property bool isDestructive: false
    property var chromePadding: undefined   // horizontal padding; undefined: the chrome's default
    readonly property var chrome: KitMetrics.chrome(isOn, isProminent, chromePadding, true, isQuiet,
                                                             KitEnvironment.workspaceControlHeight,
                                                             KitEnvironment.workspaceControlsAreCompact,
                                                             KitEnvironment.workspaceIsInPanel)
    readonly property color foregroundColor: isDestructive && chrome.foreground !== "accentForeground"
                                             ? KitPalette.platformRed
                                             : chrome.foreground === "accentForeground"
                                             ? KitPalette.workspaceAccentForeground
                                             : chrome.foreground === "secondaryText"
                                               ? KitPalette.workspaceSecondaryText
                                               : KitPalette.workspaceText

    objectName: text
    Accessible.name: text
    hoverEnabled: true
    implicitWidth: Math.ceil(contentItem.implicitWidth) + leftPadding + rightPadding
    implicitHeight: chrome.height
    leftPadding: chrome.horizontalPadding
    rightPadding: chrome.horizontalPadding
    topPadding: 0
    bottomPadding: 0
    opacity: KitMetrics.buttonOpacity(enabled, down)
    font.pointSize: KitMetrics.pointSize(chrome.fontSize)
    font.weight: chrome.fontWeight

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.foregroundColor
        maximumLineCount: 1
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    background: KitControlGround {
        objectName: "ChromeGround"
        radius: control.chrome.cornerRadius
        isFilled: control.chrome.isFilled
        PointerHighlight { cornerRadius: control.chrome.cornerRadius }
    }
}
