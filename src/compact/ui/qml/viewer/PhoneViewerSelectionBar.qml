pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The floating bar over selected rows: the count, Analyze, Only These, Colour and deselect.
Item {
    id: bar
    property int count: 0
    property bool onlyTheseEnabled: true
    // The Analyze menu's modules [{module, title, symbol}] and the Colour menu's row colours
    // [{colour, title, swatch, swatchDark}].
    property var analyzeItems: []
    property var colourItems: []
    readonly property PhoneViewerColours colours: PhoneViewerColours {}
    signal onlyThese()
    signal clear()
    signal analyze(var item)
    signal colour(var item)

    objectName: "SelectedChannelActions"
    height: 46
    width: row.implicitWidth + 16
    PhoneViewerChipGround { anchors.fill: parent; shadow: bar.colours.barShadow; shadowOffset: 10 }
    Row {
        id: row
        x: 8
        height: parent.height
        spacing: 6
        Text {
            objectName: "ViewerSelectedCount"
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 12
            rightPadding: 12
            text: bar.count + (bar.count === 1 ? " row" : " rows")
            font: PhoneMetrics.fontOf(13.5, "semibold")
            color: bar.CompactEnvironment.accentColor
        }
        PhoneViewerCapsuleButton {
            id: analyzeButton
            objectName: "ViewerSelectedAnalyze"
            identifier: "ViewerSelectedAnalyze"
            anchors.verticalCenter: parent.verticalCenter
            capsuleHeight: 32
            fontSize: 13.5
            icon: "chart.xyaxis.line"
            text: "Analyze"
            ground: bar.CompactEnvironment.accentColor
            ink: bar.CompactEnvironment.onAccentColor
            onClicked: analyzeMenu.open()
            PhoneMenu {
                id: analyzeMenu
                y: -implicitHeight
                Repeater {
                    model: bar.analyzeItems
                    delegate: PhoneMenuChoice {
                        id: analyzeItem
                        required property var modelData
                        objectName: "ViewerAnalyze-" + modelData.title
                        text: modelData.title
                        symbol: modelData.symbol || ""
                        onTriggered: bar.analyze(analyzeItem.modelData)
                    }
                }
            }
        }
        PhoneViewerCapsuleButton {
            objectName: "ViewerOnlyThese"
            identifier: "ViewerOnlyThese"
            visible: bar.onlyTheseEnabled
            anchors.verticalCenter: parent.verticalCenter
            capsuleHeight: 32
            fontSize: 13.5
            icon: "rectangle.split.1x2"
            text: "Only These"
            ink: bar.colours.labelGrey
            iconInk: bar.colours.iconGrey
            onClicked: bar.onlyThese()
        }
        PhonePressedButton {
            objectName: "ViewerSelectedColour"
            identifier: "ViewerSelectedColour"
            accessibleName: "Colour"
            anchors.verticalCenter: parent.verticalCenter
            width: colourRow.implicitWidth + 24
            height: 32
            onClicked: colourMenu.open()
            Row {
                id: colourRow
                anchors.centerIn: parent
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: bar.CompactEnvironment.accentColor
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Colour"
                    font: PhoneMetrics.fontOf(13.5, "semibold")
                    color: bar.colours.labelGrey
                }
            }
            PhoneMenu {
                id: colourMenu
                y: -implicitHeight
                Repeater {
                    model: bar.colourItems
                    delegate: MenuItem {
                        id: colourItem
                        required property var modelData
                        objectName: "ViewerRowColour-" + modelData.title
                        text: modelData.title
                        implicitHeight: 40
                        leftPadding: 12
                        rightPadding: 12
                        onTriggered: bar.colour(colourItem.modelData)
                        contentItem: Row {
                            spacing: 10
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 14
                                height: 14
                                radius: 4
                                color: bar.colours.dark ? colourItem.modelData.swatchDark : colourItem.modelData.swatch
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: colourItem.modelData.title
                                font: PhoneMetrics.fontOf(15)
                                color: PhonePalette.primaryText
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
            }
        }
        PhoneViewerRoundButton {
            objectName: "ViewerDeselectRows"
            identifier: "ViewerDeselectRows"
            accessibleName: "Deselect Rows"
            anchors.verticalCenter: parent.verticalCenter
            icon: "xmark"
            iconSize: 14
            ground: "transparent"
            ink: bar.colours.mutedGrey
            onClicked: bar.clear()
        }
    }
}
