import QtQuick
import Nevoscan.Compact

// The header of a compact sheet: the title (and subtitle) centred, a leading Cancel button or
// menu (a menu wins over Cancel), a trailing Confirm button (only with both its title and
// `hasConfirm`) or, without one, the User Guide button when an article is given. Cancel runs
// `cancelled` when `handlesCancel`, else the sheet's dismiss action.
Item {
    id: header
    property string title
    property string subtitle: ""
    property bool compact: false
    property string cancelTitle: ""
    property string confirmTitle: ""
    property bool confirmEnabled: true
    property bool hasConfirm: false
    property bool handlesCancel: false
    // {title, identifier} of a leading menu; its entries are the header's children.
    property var leadingMenu: undefined
    property var guideArticle: undefined
    default property alias menuEntries: menu.contentData
    signal cancelled()
    signal confirmed()
    signal guideRequested(var article)

    readonly property string leadingKind: PhoneRules.sheetLeading(leadingMenu !== undefined && leadingMenu !== null,
                                                                   cancelTitle.length > 0)
    readonly property string trailingKind: PhoneRules.sheetTrailing(confirmTitle.length > 0, hasConfirm,
                                                                     guideArticle !== undefined && guideArticle !== null
                                                                     && PhoneGuideRules.hasEntry(guideArticle.mode,
                                                                                                 guideArticle.title))

    width: parent ? parent.width : implicitWidth
    implicitHeight: PhoneRules.sheetHeaderTopPadding(compact) + PhoneRules.sheetHeaderHeight(compact)

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        y: PhoneRules.sheetHeaderTopPadding(header.compact)
        height: PhoneRules.sheetHeaderHeight(header.compact)

        // Leading: the menu, or Cancel.
        Item {
            id: leadingMenuButton
            objectName: header.leadingKind === "menu" ? header.leadingMenu.identifier : ""
            visible: header.leadingKind === "menu"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(64, menuLabel.implicitWidth)
            height: 44
            opacity: PhoneMetrics.pressedOpacity("pressed", true, menuArea.down)
            Row {
                id: menuLabel
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.leadingKind === "menu" ? header.leadingMenu.title : ""
                    font: PhoneMetrics.font("sheetHeaderCancel")
                    color: header.CompactEnvironment.accentColor
                    textFormat: Text.PlainText
                }
                PhoneIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.down"
                    size: 13
                    weight: "bold"
                    color: header.CompactEnvironment.accentColor
                }
            }
            PhoneButtonArea {
                id: menuArea
                widens: false
                accessibleName: header.leadingKind === "menu" ? header.leadingMenu.title : ""
                onActivated: menu.popup(leadingMenuButton, 0, leadingMenuButton.height)
            }
            PhoneMenu { id: menu }
        }
        Item {
            objectName: "PhoneSheetCancel"
            visible: header.leadingKind === "cancel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(64, cancelText.implicitWidth)
            height: 44
            opacity: PhoneMetrics.pressedOpacity("pressed", true, cancelArea.down)
            Text {
                id: cancelText
                anchors.verticalCenter: parent.verticalCenter
                text: header.cancelTitle
                font: PhoneMetrics.font("sheetHeaderCancel")
                color: header.CompactEnvironment.accentColor
                textFormat: Text.PlainText
            }
            PhoneButtonArea {
                id: cancelArea
                widens: false
                accessibleName: header.cancelTitle
                onActivated: {
                    if (header.handlesCancel) header.cancelled()
                    else header.CompactEnvironment.dismiss()
                }
            }
        }

        // Trailing: Confirm, or the User Guide.
        Item {
            objectName: "PhoneSheetConfirm"
            visible: header.trailingKind === "confirm"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(64, confirmText.implicitWidth)
            height: 44
            opacity: PhoneMetrics.pressedOpacity("pressed", true, confirmArea.down)
            Text {
                id: confirmText
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: header.confirmTitle
                font: PhoneMetrics.font("sheetHeaderConfirm")
                color: header.confirmEnabled ? header.CompactEnvironment.accentColor : PhonePalette.faintText
                textFormat: Text.PlainText
            }
            PhoneButtonArea {
                id: confirmArea
                widens: false
                enabled: header.confirmEnabled
                accessibleName: header.confirmTitle
                onActivated: header.confirmed()
            }
        }
        PhoneRoundButton {
            visible: header.trailingKind === "guide"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: "questionmark.circle"
            label: "User Guide"
            identifier: "PageUserGuide"
            onClicked: {
                header.guideRequested(header.guideArticle)
                guideCover.openOn(header.guideArticle)
            }
        }
        PhoneGuideCover { id: guideCover }

        Column {
            anchors.centerIn: parent
            width: Math.max(0, bar.width - 2 * 68)
            spacing: 1
            Accessible.role: Accessible.Heading
            Accessible.name: header.subtitle.length > 0 ? header.title + ", " + header.subtitle : header.title
            Text {
                width: parent.width
                height: 22
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: header.title
                font: PhoneMetrics.font("sheetHeaderTitle")
                color: PhonePalette.primaryText
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                visible: header.subtitle.length > 0
                width: parent.width
                height: 47 / 3
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: header.subtitle
                font: PhoneMetrics.font("sheetHeaderSubtitle")
                color: PhonePalette.tertiaryText
                maximumLineCount: 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
