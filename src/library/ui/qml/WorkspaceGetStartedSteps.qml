import QtQuick
import Nevoscan.Kit

// The three steps of a first review, as the Get Started popover shows them: the header, then
// each step with its number badge, title and detail, with a hairline between steps.
Column {
    id: steps
    objectName: "LibraryGetStartedSteps"
    property var texts: ({})
    property var model: []
    readonly property color accent: KitPalette.workspaceAccentFill
    readonly property real badgeOpacity: KitPalette.isDark ? 0.20 : 0.12
    function pt(size) { return KitMetrics.pointSize(size) }

    width: 420
    spacing: 0
    bottomPadding: 4
    Accessible.role: Accessible.Grouping

    Text {
        x: 14
        width: steps.width - 28
        topPadding: 12
        bottomPadding: 4
        text: steps.texts.stepsHeader || ""
        font.pointSize: steps.pt(11)
        font.weight: Font.DemiBold
        font.letterSpacing: 0.66
        color: KitPalette.workspaceTertiaryText
        Accessible.role: Accessible.Heading
    }
    Repeater {
        model: steps.model
        Column {
            required property var modelData
            required property int index
            width: steps.width
            Rectangle {
                objectName: "LibraryGetStartedDivider"
                visible: index > 0
                width: parent.width
                height: 1
                color: KitPalette.workspaceDividerLine
            }
            Item {
                objectName: "LibraryGetStartedStep_" + index
                width: parent.width
                height: stepRow.implicitHeight + 20
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibilityLabel
                Row {
                    id: stepRow
                    x: 14
                    y: 10
                    width: parent.width - 28
                    spacing: 12
                    Item {
                        width: 22
                        height: 23
                        Accessible.ignored: true
                        Rectangle {
                            y: 1
                            width: 22
                            height: 22
                            radius: 11
                            color: Qt.rgba(steps.accent.r, steps.accent.g, steps.accent.b, steps.badgeOpacity)
                            Text {
                                anchors.centerIn: parent
                                text: String(modelData.number)
                                font.pointSize: steps.pt(11.5)
                                font.bold: true
                                color: steps.accent
                            }
                        }
                    }
                    Column {
                        width: stepRow.width - 34
                        spacing: 3
                        Accessible.ignored: true
                        Text {
                            width: parent.width
                            text: modelData.title
                            textFormat: Text.PlainText
                            font.pointSize: steps.pt(13)
                            font.weight: Font.DemiBold
                            color: KitPalette.workspaceText
                        }
                        Text {
                            width: parent.width
                            text: modelData.detail
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            lineHeightMode: Text.FixedHeight
                            lineHeight: fontInfo.pixelSize * 1.2 + 3
                            font.pointSize: steps.pt(11.5)
                            color: KitPalette.workspaceSecondaryText
                        }
                    }
                }
            }
        }
    }
}
