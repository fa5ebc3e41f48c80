import QtQuick
import Nevoscan.Compact

// The header of a compact sheet: the title (and subtitle) centred, a leading Cancel button or
// menu (a menu wins over Cancel), a trailing Confirm button (only with both its title and
// `hasConfirm`) or, without one, the User Guide button when an article is given. Cancel runs
// `cancelled` when `handlesCancel`, else the sheet's dismiss action. A title one line cuts shrinks
// to 80 %, and takes two lines where even that is cut; a subtitle one line cuts takes two; the
// header grows to hold them (the least window), so no word is lost.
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

    // The centred room of the title and subtitle, and whether one line cuts them.
    readonly property real titleRoom: Math.max(0, width - 36 - 2 * 68)
    readonly property bool titleWraps: titleMetrics.advanceWidth * 0.8 > titleRoom
    readonly property bool subtitleWraps: subtitle.length > 0 && subtitleMetrics.advanceWidth > titleRoom

    width: parent ? parent.width : implicitWidth
    implicitHeight: PhoneRules.sheetHeaderTopPadding(compact)
                    + Math.max(PhoneRules.sheetHeaderHeight(compact), titleBlock.implicitHeight + 8)

    TextMetrics {
        id: titleMetrics
        font: PhoneMetrics.font("sheetHeaderTitle")
        text: header.title
    }
    TextMetrics {
        id: subtitleMetrics
        font: PhoneMetrics.font("sheetHeaderSubtitle")
        text: header.subtitle
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 18
        anchors.rightMargin: 18
        y: PhoneRules.sheetHeaderTopPadding(header.compact)
        height: header.implicitHeight - y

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
            id: titleBlock
            anchors.centerIn: parent
            width: header.titleRoom
            spacing: 1
            Accessible.role: Accessible.Heading
            Accessible.name: header.subtitle.length > 0 ? header.title + ", " + header.subtitle : header.title
            Text {
                objectName: "PhoneSheetTitle"
                width: parent.width
                height: header.titleWraps ? implicitHeight : 22
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: header.title
                font: PhoneMetrics.font("sheetHeaderTitle")
                // Cut on one line: 80 % of the size, over two lines.
                fontSizeMode: header.titleWraps ? Text.FixedSize : Text.HorizontalFit
                minimumPointSize: font.pointSize * 0.8
                color: PhonePalette.primaryText
                wrapMode: header.titleWraps ? Text.WordWrap : Text.NoWrap
                maximumLineCount: header.titleWraps ? 2 : 1
                lineHeightMode: header.titleWraps ? Text.FixedHeight : Text.ProportionalHeight
                lineHeight: header.titleWraps ? 20 : 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            Text {
                objectName: "PhoneSheetSubtitle"
                visible: header.subtitle.length > 0
                width: parent.width
                height: header.subtitleWraps ? implicitHeight : 47 / 3
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: header.subtitle
                font: PhoneMetrics.font("sheetHeaderSubtitle")
                color: PhonePalette.tertiaryText
                wrapMode: header.subtitleWraps ? Text.WordWrap : Text.NoWrap
                maximumLineCount: header.subtitleWraps ? 2 : 1
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }
    }
}
