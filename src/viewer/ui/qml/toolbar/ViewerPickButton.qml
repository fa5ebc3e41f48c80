import QtQuick
import QtQuick.Controls.Basic
import Nevoscan.Kit

// A plain toolbar button whose face is a KitPickLabel (caption or symbol, value, detail,
// arrow) or, with `bareSymbol`, a symbol in KitControlChrome; `menu` opens below it when
// set, else `clicked` fires. A `menuComponent` makes that menu the first time it opens, so a
// toolbar (and each of its hidden measuring copies) makes no menu it never shows.
Item {
    id: button
    property string caption
    property string systemImage
    property string value
    property string detail
    property bool showsArrow: false
    property bool bareSymbol: false
    property bool isOn: false
    property real maximumWidth: 0   // 0: no limit
    property string help
    property string accessibleName
    property string accessibleValue
    property string accessibleDescription
    property Menu menu: null
    property Component menuComponent: null
    signal clicked()

    implicitHeight: bareSymbol ? chrome.implicitHeight : pick.implicitHeight
    implicitWidth: bareSymbol ? chrome.implicitWidth
                              : (maximumWidth > 0 ? Math.min(pick.implicitWidth, maximumWidth) : pick.implicitWidth)
    activeFocusOnTab: true
    Accessible.role: menu || menuComponent ? Accessible.ButtonMenu : Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.onPressAction: activate()

    function activate() {
        if (!button.menu && button.menuComponent) button.menu = button.menuComponent.createObject(button)
        if (button.menu) button.menu.popup(button, 0, button.height + 2)
        else button.clicked()
    }

    KitPickLabel {
        id: pick
        visible: !button.bareSymbol
        anchors.fill: parent
        caption: button.caption
        systemImage: button.systemImage
        value: button.value
        detail: button.detail
        showsArrow: button.showsArrow
        fillsWidth: false
        maximumWidth: button.maximumWidth
    }
    KitControlChrome {
        id: chrome
        visible: button.bareSymbol
        anchors.fill: parent
        isOn: button.isOn
        horizontalPadding: 8
        KitSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: button.systemImage
            size: 15
            color: chrome.foregroundColor
        }
    }
    TapHandler { onTapped: button.activate() }
    HoverHandler { id: hover }
    KitToolTip { text: button.help; shown: hover.hovered }
    Keys.onSpacePressed: activate()
}
