import QtQuick
import Nevoscan.Kit

// The control chrome for controls that want the kit's look without being a kit button: the
// content (its children, centred vertically) gets the chrome's padding, height and ground; the
// content reads `font` and `foregroundColor` from here.
Item {
    id: chromeItem
    property bool isOn: false
    property bool isProminent: false
    property var horizontalPadding: undefined
    property bool isButton: false
    property bool isQuiet: false
    property bool floats: false
    default property alias content: holder.data
    readonly property var chrome: KitMetrics.chrome(isOn, isProminent, horizontalPadding, isButton, isQuiet,
                                                             KitEnvironment.workspaceControlHeight,
                                                             KitEnvironment.workspaceControlsAreCompact,
                                                             KitEnvironment.workspaceIsInPanel)
    readonly property font font: Qt.font({ "pointSize": KitMetrics.pointSize(chrome.fontSize),
                                           "weight": chrome.fontWeight })
    readonly property color foregroundColor: chrome.foreground === "accentForeground"
                                             ? KitPalette.workspaceAccentForeground
                                             : chrome.foreground === "secondaryText"
                                               ? KitPalette.workspaceSecondaryText
                                               : KitPalette.workspaceText

    implicitHeight: chrome.height
    implicitWidth: holder.childrenRect.width + 2 * chrome.horizontalPadding

    KitControlGround {
        anchors.fill: parent
        radius: chromeItem.chrome.cornerRadius
        isFilled: chromeItem.chrome.isFilled
    }
    Item {
        id: holder
        x: chromeItem.chrome.horizontalPadding
        width: chromeItem.width - 2 * chromeItem.chrome.horizontalPadding
        height: chromeItem.height
    }
    PointerHighlight { cornerRadius: chromeItem.chrome.cornerRadius }
}
