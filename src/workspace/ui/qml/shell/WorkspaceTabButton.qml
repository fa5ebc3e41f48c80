import QtQuick
import Nevoscan.Kit
import Nevoscan.Workspace
import QtQuick.Controls
import QtQuick.Layouts

// One tab of the workspace tab bar. The bar decides what it shows; this draws it.
Item {
    id: root

    property string title
    property string suffix
    property bool hasSuffix: suffix.length > 0
    property bool suffixCanShrink: false
    property bool isWide: false
    property string systemImage
    property bool isSelected: false
    property bool isHome: false
    property bool isCompact: false
    property bool isTemporary: false
    property bool isPinned: false
    property string hoverText
    property bool hasClose: false
    property var palette: KitPalette
    readonly property bool isHovering: hover.hovered

    signal selectRequested()
    signal closeRequested()

    // The width of the cell the button sits in (0: the width the tab asks for).
    property real cellWidth: 0

    readonly property var layout: WorkspaceTabButtonMetrics.layout({
        title: title, suffix: suffix, suffixCanShrink: suffixCanShrink, isWide: isWide,
        isSelected: isSelected, isHome: isHome, isCompact: isCompact, isTemporary: isTemporary,
        isPinned: isPinned, hoverText: hoverText, canClose: hasClose, isHovering: isHovering
    }, cellWidth)
    readonly property string label: layout.accessibilityLabel
    readonly property bool showsClose: layout.showsCloseButton
    readonly property real leadingPad: layout.leadingPadding
    readonly property real trailingPad: layout.trailingPadding

    implicitHeight: 30
    implicitWidth: layout.width

    Accessible.role: Accessible.PageTab
    Accessible.name: label
    Accessible.description: layout.accessibilityValue
    Accessible.selected: isSelected
    Accessible.onPressAction: root.selectRequested()

    ToolTip.visible: hover.hovered && ToolTip.text.length > 0
    ToolTip.delay: 700
    ToolTip.text: layout.helpText

    Rectangle {
        id: ground
        anchors.fill: parent
        radius: 8
        color: root.isSelected ? root.palette.workspaceControlFill
             : root.isPinned ? (root.isHovering ? root.palette.workspaceDeepShadow : root.palette.workspaceShadow)
             : (root.isHovering ? root.palette.workspacePressedWash : root.palette.workspaceHoverWash)
        border.width: 1
        border.color: root.isSelected ? root.palette.workspaceControlLine : root.palette.workspaceTabEdge
    }
    // The soft drop shadow of the selected tab.
    Rectangle {
        visible: root.isSelected
        z: -1
        x: 0; y: 0.5
        width: parent.width; height: parent.height
        radius: 8
        color: Qt.rgba(0, 0, 0, 0.1)
    }

    TapHandler {
        onTapped: root.selectRequested()
    }
    HoverHandler { id: hover }

    RowLayout {
        id: content
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        x: root.isPinned ? (root.width - implicitWidth) / 2 : root.leadingPad
        width: root.isPinned ? implicitWidth : Math.max(0, root.width - root.leadingPad - root.trailingPad)

        KitSymbol {
            name: root.systemImage
            size: 13
            color: textColor.color
            Layout.alignment: Qt.AlignVCenter
        }
        Item {
            id: texts
            visible: !root.isPinned
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            implicitHeight: titleText.implicitHeight
            readonly property bool oneLine: root.layout.arrangement === "oneLine"

            Text {
                id: titleText
                objectName: "WorkspaceTabName"
                text: texts.oneLine ? root.layout.oneLineText : root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                font.weight: Font.Medium
                font.italic: root.isTemporary
                color: textColor.color
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(texts.width, texts.oneLine || !root.hasSuffix ? texts.width : root.layout.titleWidth)
            }
            Text {
                id: suffixText
                objectName: "WorkspaceTabName"
                visible: root.hasSuffix && !texts.oneLine
                text: root.suffix
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: titleText.font
                color: textColor.color
                anchors.verticalCenter: parent.verticalCenter
                x: titleText.width + 4
                width: Math.max(0, Math.min(root.layout.suffixWidth, texts.width - x))
            }
        }
        Item {
            id: closeButton
            objectName: "WorkspaceTabClose"
            visible: root.showsClose
            implicitWidth: 16
            implicitHeight: 16
            Layout.alignment: Qt.AlignVCenter
            Accessible.role: Accessible.Button
            Accessible.name: root.layout.closeButtonLabel
            Accessible.onPressAction: root.closeRequested()
            ToolTip.visible: closeHover.hovered
            ToolTip.delay: 700
            ToolTip.text: "Close Tab (" + WorkspaceShellRules.nativeText("Ctrl+W") + ")"
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: root.isHovering ? Qt.rgba(textColor.color.r, textColor.color.g, textColor.color.b, 0.08) : "transparent"
            }
            KitSymbol {
                anchors.centerIn: parent
                name: "xmark"
                size: 8
                weight: 3
                color: root.palette.workspaceSecondaryText
            }
            HoverHandler { id: closeHover }
            // After the tap is delivered: closing takes this button away, and the tab's own tap
            // handler still holds the point.
            // Qt 6.4's qmllint reads Qt.callLater as a property.
            // qmllint disable type
            TapHandler { onTapped: Qt.callLater(function() { root.closeRequested() }) }
            // qmllint enable type
        }
    }
    QtObject {
        id: textColor
        readonly property color color: root.isSelected ? root.palette.workspaceText : root.palette.workspaceSecondaryText
    }
}
