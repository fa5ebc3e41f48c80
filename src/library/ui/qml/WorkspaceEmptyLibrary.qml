import QtQuick
import QtQuick.Controls
import Nevoscan.Kit

// The library before its first import: the import tile, title and subtitle, the Import button,
// the drop hint, the sample recording's button and the privacy line, centred over the drop
// canvas; the column scrolls when the window is lower than it. The texts and the sample button's
// state come from the page's controller.
Item {
    id: empty
    objectName: "LibraryEmptyState"
    property var texts: ({})
    property var sampleButton: ({})
    property string importKeys: ""
    signal importFiles()
    signal openSample()

    readonly property color accent: KitPalette.workspaceAccentFill
    function pt(size) { return KitMetrics.pointSize(size) }

    Accessible.role: Accessible.Grouping
    Accessible.name: texts.title || ""

    WorkspaceDropCanvas {
        anchors.fill: parent
        anchors.margins: 22
    }

    Flickable {
        id: scroller
        objectName: "LibraryEmptyScroll"
        anchors.fill: parent
        anchors.margins: 22
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 16 + 46)
        // Bounces only when the column is taller than the view.
        boundsBehavior: column.implicitHeight + 62 > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
        interactive: column.implicitHeight + 62 > height
        ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        Column {
            id: column
            x: 24
            width: scroller.width - 48
            y: Math.max(16, (scroller.contentHeight - implicitHeight - 16 - 46) / 2 + 16)
            spacing: 0

            // The tile.
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 76
                height: 76
                Accessible.ignored: true
                KitSoftShadow { cornerRadius: 22 }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    color: KitPalette.workspaceSurfaceFill
                }
                KitSymbol {
                    anchors.centerIn: parent
                    name: "square.and.arrow.down"
                    size: 30
                    weight: 2.2
                    color: empty.accent
                }
            }
            Item { width: 1; height: 26 }
            Text {
                objectName: "LibraryEmptyTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: empty.texts.title || ""
                textFormat: Text.PlainText
                font.pointSize: empty.pt(28)
                font.bold: true
                font.letterSpacing: -0.28
                color: KitPalette.workspaceText
                Accessible.role: Accessible.Heading
            }
            Item { width: 1; height: 9 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: empty.texts.subtitle || ""
                textFormat: Text.PlainText
                font.pointSize: empty.pt(15)
                color: KitPalette.workspaceSecondaryText
            }
            Item { width: 1; height: 26 }

            // The Import button: never disabled here, also not while an import runs.
            AbstractButton {
                id: importButton
                objectName: "LibraryEmptyImportButton"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: importRow.implicitWidth + 44
                implicitHeight: 42
                Accessible.name: empty.texts.importAccessibilityLabel || ""
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: empty.texts.importToolTip || ""
                hoverEnabled: true
                onClicked: empty.importFiles()
                background: Item {
                    KitShadow {
                        cornerRadius: 10
                        blur: 8
                        offsetY: 6
                        color: Qt.rgba(empty.accent.r, empty.accent.g, empty.accent.b, 0.28)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: empty.accent
                    }
                    // The rim: white 18 % along the top edge, gone by the middle.
                    Item {
                        width: parent.width
                        height: parent.height / 2
                        clip: true
                        Rectangle {
                            width: parent.width
                            height: importButton.height
                            radius: 10
                            color: "transparent"
                            border.width: 1
                            border.color: Qt.rgba(1, 1, 1, 0.18)
                        }
                    }
                    PointerHighlight { cornerRadius: 10 }
                }
                contentItem: Item {
                    opacity: importButton.pressed ? 0.72 : 1
                    Row {
                        id: importRow
                        anchors.centerIn: parent
                        spacing: 9
                        KitSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "plus"
                            size: 14
                            bold: true
                            color: KitPalette.workspaceAccentForeground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: empty.texts.importTitle || ""
                            font.pointSize: empty.pt(15)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceAccentForeground
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: empty.importKeys
                            font.pointSize: empty.pt(15)
                            font.weight: Font.Medium
                            opacity: 0.72
                            color: KitPalette.workspaceAccentForeground
                        }
                    }
                }
            }
            Item { width: 1; height: 13 }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: empty.texts.dropHint || ""
                font.pointSize: empty.pt(12.5)
                color: KitPalette.workspaceTertiaryText
            }
            Item { width: 1; height: 30 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: empty.texts.sampleLead || ""
                    font.pointSize: empty.pt(12.5)
                    color: KitPalette.workspaceSecondaryText
                }
                AbstractButton {
                    id: sample
                    objectName: "HomeOpenSampleRecording"
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: empty.sampleButton.isEnabled === true
                    implicitWidth: sampleRow.implicitWidth
                    implicitHeight: sampleRow.implicitHeight
                    Accessible.name: empty.sampleButton.text || ""
                    Accessible.description: empty.texts.sampleHint || ""
                    onClicked: empty.openSample()
                    contentItem: Item {
                        opacity: !sample.enabled ? 0.45 : sample.pressed ? 0.72 : 1
                        Row {
                            id: sampleRow
                            spacing: 5
                            BusyIndicator {
                                objectName: "HomeOpenSampleProgress"
                                visible: empty.sampleButton.showsProgress === true
                                running: visible
                                width: 12
                                height: 12
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                objectName: "HomeOpenSampleText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: empty.sampleButton.text || ""
                                font.pointSize: empty.pt(12.5)
                                font.weight: Font.DemiBold
                                color: empty.accent
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 12 }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 7
                Accessible.role: Accessible.StaticText
                Accessible.name: empty.texts.privacyLine || ""
                KitSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lock"
                    size: 12
                    weight: 2.3
                    color: KitPalette.workspaceGreenText
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: empty.texts.privacyLine || ""
                    font.pointSize: empty.pt(12.5)
                    font.weight: Font.Medium
                    color: KitPalette.workspaceSecondaryText
                    Accessible.ignored: true
                }
            }
        }
    }
}
