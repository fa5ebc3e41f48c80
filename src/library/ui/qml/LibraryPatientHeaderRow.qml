import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit

// A subject's header in the library list: fold chevron, icon, name (or the rename field), pin,
// count and the "More" menu button. A tap folds or unfolds it unless it is being renamed or the
// tap is on the "More" button.
Item {
    id: header
    property var rowData: ({})
    property bool isDropTarget: false
    property bool isRenaming: false
    property bool startsEmpty: false
    readonly property bool isShownOpen: rowData.isShownOpen === true
    readonly property bool isHovering: hover.hovered
    signal commitRename(string text)
    signal cancelRename()
    signal toggleCollapsed()
    signal menuRequested(var anchor)

    LibraryStyle { id: looks }

    objectName: "LibraryPatient-" + (rowData.name || "")
    implicitHeight: 34
    width: parent ? parent.width : implicitWidth
    Accessible.role: Accessible.Button
    Accessible.name: rowData.name || ""
    Accessible.description: rowData.accessibilityValue || ""

    Rectangle {
        anchors.fill: parent
        color: header.isDropTarget ? KitPalette.withOpacity(looks.accent, 0.16)
                                   : KitPalette.withOpacity(looks.subjectHeaderFill, 0.5)
        border.width: header.isDropTarget ? 1.5 : 0
        border.color: looks.accent
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: looks.hairline }

    HoverHandler { id: hover }
    // The "…" button's own tap reaches this handler too: a tap on it opens the menu only.
    TapHandler {
        id: headerTap
        onTapped: {
            const at = more.mapFromItem(header, headerTap.point.position)
            if (more.contains(at)) return
            header.forceActiveFocus()
            if (!header.isRenaming) header.toggleCollapsed()
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 10
        spacing: 8
        Item {
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            KitSymbol {
                anchors.centerIn: parent
                name: "chevron.right"
                size: 9
                bold: true
                color: KitPalette.platformSecondary
                rotation: header.isShownOpen ? 90 : 0
            }
        }
        Text {
            text: "\u25CF"
            font.pointSize: looks.pt(15)
            color: looks.accent
            Accessible.ignored: true
        }
        Loader {
            Layout.maximumWidth: 320
            Layout.fillWidth: header.isRenaming
            active: header.isRenaming
            visible: active
            sourceComponent: LibraryRenameField {
                initialText: header.startsEmpty ? "" : (header.rowData.name || "")
                placeholderText: "Name or code"
                onCommitted: (text) => header.commitRename(text)
                onCancelled: header.cancelRename()
            }
        }
        Text {
            visible: !header.isRenaming
            text: header.rowData.name || ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: looks.pt(13)
            font.weight: Font.DemiBold
            color: looks.text
            Layout.fillWidth: false
            Layout.maximumWidth: Math.max(header.width - 260, 60)
        }
        Text {
            visible: header.rowData.isPinned === true
            text: "\u2316"
            rotation: 45
            font.pointSize: looks.pt(9)
            color: KitPalette.platformSecondary
            Accessible.name: "Pinned"
        }
        Text {
            text: header.rowData.countText || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            font.pointSize: looks.pt(11.5)
            color: KitPalette.platformSecondary
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        Item {
            id: more
            objectName: "LibraryPatientMenu-" + (header.rowData.name || "")
            Layout.preferredWidth: 30
            Layout.preferredHeight: 24
            opacity: header.isHovering ? 1 : 0.35
            Accessible.role: Accessible.Button
            Accessible.name: (header.rowData.name || "") + " actions"
            Text {
                anchors.centerIn: parent
                text: "\u2026"
                font.pointSize: looks.pt(13)
                font.weight: Font.Medium
                color: KitPalette.platformSecondary
            }
            TapHandler { onTapped: header.menuRequested(more) }
            ToolTip.visible: moreHover.hovered
            ToolTip.text: "More"
            HoverHandler { id: moreHover }
        }
    }
}
