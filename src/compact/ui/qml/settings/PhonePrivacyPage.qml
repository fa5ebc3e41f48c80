pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact
import Nevoscan.Settings

// The Settings tab's Privacy page: three facts with a green check beside the first line of each,
// and under "Legal" the rows that open the legal documents.
PhonePage {
    id: page
    property CompactSettingsModel model: null
    property PhoneLegalModel legal: null
    objectName: "PhonePrivacyPage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        title: "Privacy"
        leading: "back"
        titleInset: 66
    }
    Flickable {
        anchors.fill: parent
        anchors.topMargin: header.height
        contentWidth: width
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: content
            width: parent.width
            topPadding: 8
            bottomPadding: 16
            PhoneCard {
                objectName: "PhonePrivacyFacts"
                width: parent.width
                Repeater {
                    model: page.model ? page.model.privacyFacts : []
                    delegate: Item {
                        id: fact
                        required property int index
                        required property string modelData
                        width: parent.width
                        height: factText.height + 22
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData
                        PhoneSeparator { visible: fact.index > 0; leading: 46 }
                        PhoneIcon {
                            x: 18
                            y: 11 + 1
                            name: "checkmark.circle"
                            size: 17
                            weight: "semibold"
                            color: PhonePalette.positiveGreen
                        }
                        Text {
                            id: factText
                            readonly property var lines: PhoneMetrics.wrappedLines(20.01, 14.5)
                            x: 18 + 17 + 10
                            y: 11
                            width: fact.width - x - 16
                            topPadding: lines.padding
                            bottomPadding: lines.padding
                            text: fact.modelData
                            font: PhoneMetrics.fontOf(14.5)
                            color: PhonePalette.primaryText
                            wrapMode: Text.Wrap
                            lineHeightMode: Text.FixedHeight
                            lineHeight: 20.01
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
            PhoneSectionHeader { title: "Legal" }
            PhoneLegalRows { width: parent.width; legal: page.legal }
        }
    }
}
