import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.Electrodes

// The control panel of an electrode map page: what is selected or focused, the bad-channel
// summary with its review, the colour menu, the scalp fill and the placement row. `colourMark`
// and `scalpMark` name user guide marks of the Colour and Scalp rows, if any.
Column {
    id: panel
    property WorkspaceElectrodeMapPageModel page: null
    property string colourMark: ""
    property string scalpMark: ""
    readonly property var rows: page ? page.controlRows : ({})

    component ControlRow: Rectangle {
        id: controlRow
        property string title
        property string subtitle
        property bool isSelected: false
        property bool separator: true
        // A row that acts as a button answers the pointer over its whole width (what is put in
        // the row goes to its trailing slot, so the row's own handlers are here).
        property bool tappable: false
        readonly property bool hovered: rowHover.hovered
        signal tapped()
        default property alias trailing: trailingSlot.data
        width: panel.width
        height: Math.max(40, texts.implicitHeight + 14)
        color: "transparent"
        RowLayout {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Column {
                id: texts
                Layout.fillWidth: true
                spacing: 1
                Text {
                    width: parent.width
                    text: controlRow.title
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: controlRow.isSelected ? Font.DemiBold : Font.Medium
                    color: controlRow.isSelected ? KitPalette.workspaceAccentColor : KitPalette.text
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: controlRow.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: KitMetrics.pointSize(11)
                    color: KitPalette.workspaceSecondaryText
                }
            }
            Item {
                id: trailingSlot
                implicitWidth: childrenRect.width
                implicitHeight: childrenRect.height
            }
        }
        Rectangle {
            visible: controlRow.separator
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: KitPalette.rowLine
        }
        HoverHandler { id: rowHover; enabled: controlRow.tappable }
        TapHandler { enabled: controlRow.tappable; onTapped: controlRow.tapped() }
    }

    ControlRow {
        objectName: "ElectrodeMapSelection"
        visible: panel.rows.selection === true
        // Qt 6.4's qmllint does not know the keys of a map from C++.
        // qmllint disable type
        title: panel.page && panel.page.selection.title !== undefined ? panel.page.selection.title : ""
        subtitle: panel.page && panel.page.selection.subtitle !== undefined ? panel.page.selection.subtitle : ""
        // qmllint enable type
        isSelected: true
        color: KitPalette.withOpacity(KitPalette.workspaceAccentFill, 0.14)
        Accessible.role: Accessible.StaticText
        Accessible.name: title
        Accessible.description: subtitle
    }

    // The bad-channel summary; a tap opens the review on the Prepare Signal page.
    Rectangle {
        id: badRow
        objectName: "ElectrodeMapBadChannels"
        readonly property var summary: panel.page ? panel.page.badChannels : ({})
        visible: summary.shown === true
        width: panel.width
        height: visible ? badTexts.implicitHeight + 14 : 0
        color: badHover.hovered && summary.enabled ? KitPalette.hoverGround : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: "Bad Channels"
        Accessible.description: summary.value !== undefined ? summary.value : ""
        Accessible.onPressAction: panel.page.reviewBadChannels()
        HoverHandler { id: badHover }
        RowLayout {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Column {
                id: badTexts
                Layout.fillWidth: true
                spacing: 2
                Text {
                    text: "Bad Channels"
                    font.pointSize: KitMetrics.pointSize(13)
                    font.weight: Font.Medium
                    color: KitPalette.text
                }
                Row {
                    spacing: 10
                    Row {
                        visible: badRow.summary.badText !== undefined && badRow.summary.badText !== ""
                        spacing: 4
                        Rectangle {
                            width: 7; height: 7; radius: 3.5
                            anchors.verticalCenter: parent.verticalCenter
                            color: KitPalette.isDark ? "#FF6961" : "#E5534B"
                        }
                        Text {
                            text: badRow.summary.badText !== undefined ? badRow.summary.badText : ""
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(11)
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                    Row {
                        visible: badRow.summary.suggestedText !== undefined && badRow.summary.suggestedText !== ""
                        spacing: 4
                        Rectangle {
                            width: 7; height: 7; radius: 3.5
                            anchors.verticalCenter: parent.verticalCenter
                            color: "transparent"
                            border.width: 1.3
                            border.color: KitPalette.isDark ? "#FFB340" : "#E8890C"
                        }
                        Text {
                            text: badRow.summary.suggestedText !== undefined ? badRow.summary.suggestedText : ""
                            textFormat: Text.PlainText
                            font.pointSize: KitMetrics.pointSize(11)
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
            }
            Text {
                visible: badRow.summary.enabled === true
                text: "Review \u203A"
                font.pointSize: KitMetrics.pointSize(12)
                font.weight: Font.Medium
                color: KitPalette.workspaceAccentFill
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: KitPalette.rowLine }
        TapHandler { enabled: badRow.summary.enabled === true; onTapped: panel.page.reviewBadChannels() }
    }

    ControlRow {
        title: "Colour"
        UserGuideMark.mark: panel.colourMark
        UserGuideMark.active: panel.colourMark !== ""
        subtitle: panel.page ? panel.page.colourCaption : ""
        separator: panel.rows.colourSeparator === true
        KitPickLabel {
            id: colourPick
            objectName: "ElectrodeMapColourMenu"
            value: panel.page ? panel.page.colourShortTitle : ""
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: "Colour"
            Accessible.description: value
            TapHandler { onTapped: colourMenu.popup(colourPick, 0, colourPick.height) }
            Menu {
                id: colourMenu
                objectName: "ElectrodeMapColourMenuList"
                title: "Colour"
                Repeater {
                    model: panel.page ? panel.page.colourMenu : []
                    MenuItem {
                        required property var modelData
                        objectName: modelData.kind === "choice" ? "ElectrodeMapColour-" + modelData.raw
                                                               : modelData.kind === "toggle" ? "ElectrodeMapRelativePower" : ""
                        text: modelData.title !== undefined ? modelData.title : ""
                        height: modelData.kind === "separator" ? 9 : implicitHeight
                        enabled: modelData.kind === "choice" || modelData.kind === "toggle"
                        font.weight: modelData.kind === "header" ? Font.DemiBold : Font.Normal
                        font.pointSize: KitMetrics.pointSize(modelData.kind === "header" ? 11 : 13)
                        checkable: modelData.kind === "choice" || modelData.kind === "toggle"
                        checked: modelData.checked === true
                        // The entries are made anew from the new choice: changed after the menu closed.
                        onTriggered: {
                            const entry = modelData
                            colourMenu.close()
                            Qt.callLater(function() {
                                if (entry.kind === "choice") panel.page.chooseColour(entry.raw)
                                else if (entry.kind === "toggle") panel.page.relativePower = !panel.page.relativePower
                            })
                        }
                    }
                }
            }
        }
    }

    ControlRow {
        visible: panel.rows.scalp === true
        title: "Scalp"
        subtitle: "Fill the head between electrodes"
        UserGuideMark.mark: panel.scalpMark
        UserGuideMark.active: panel.scalpMark !== ""
        separator: panel.rows.scalpSeparator === true
        KitPanelSwitch {
            title: "Scalp"
            identifier: "ElectrodeMapScalpToggle"
            checked: panel.page ? panel.page.fillsScalp : false
            onToggled: panel.page.fillsScalp = checked
            Accessible.description: "Colours the head between the electrodes with spherical splines."
        }
    }

    ControlRow {
        id: placementRow
        objectName: "ElectrodeMapPlacement"
        visible: panel.rows.placement === true
        title: "Placement"
        subtitle: panel.page ? panel.page.placementValue : ""
        separator: false
        tappable: true
        color: hovered ? KitPalette.hoverGround : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: "Placement"
        Accessible.description: "Opens Place Electrodes."
        Accessible.onPressAction: panel.page.placement = "chooseLayout"
        onTapped: panel.page.placement = "chooseLayout"
        Text {
            text: "\u203A"
            font.pointSize: KitMetrics.pointSize(13)
            color: KitPalette.workspaceTertiaryText
        }
    }
}
