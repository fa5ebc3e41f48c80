pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// "Data & Processing History" of one analysis result: what happened to the data as a short
// timeline (import, bad channels, preprocessing, range, analysis, save), the analysis parameters
// and the bands; the Share menu writes the same history as text or JSON and hands the file on.
PhonePage {
    id: page
    property PhoneProvenanceModel history: null

    objectName: "PhoneProvenancePage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        width: parent.width
        title: "Data & Processing History"
        subtitle: page.history ? page.history.subtitle : ""
        leading: "back"
        titleInset: 66
        PhoneRoundMenu {
            icon: "square.and.arrow.up"
            label: "Share"
            style: "plain"
            identifier: "ProvenanceShareMenu"
            PhoneMenuChoice {
                objectName: "ProvenanceShareText"
                text: "Share as Text"
                symbol: "doc.text"
                onTriggered: page.history.share(false)
            }
            PhoneMenuChoice {
                objectName: "ProvenanceShareJSON"
                text: "Share as JSON"
                symbol: "curlybraces"
                onTriggered: page.history.share(true)
            }
        }
    }
    Connections {
        target: page.history
        function onShared() { shareSheet.share(page.history.sharedFile, page.history.sharedTitle, null) }
    }
    PhoneShareSheet { id: shareSheet }

    Flickable {
        id: scroller
        y: header.height
        width: parent.width
        height: parent.height - header.height
        contentWidth: width
        contentHeight: column.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
            visible: page.history !== null

            Item { width: 1; height: 12 }
            PhoneCard {
                width: parent.width
                Item { width: 1; height: 6 }
                Repeater {
                    model: page.history ? page.history.timeline : null
                    delegate: PhoneTimelineLine {
                        required property string title
                        required property string detail
                        required property string timeText
                        required property string tintDark
                        required property string tintLight
                        required property bool isFirst
                        required property bool isLast
                        required property string identifier
                        objectName: identifier
                        width: parent ? parent.width : 0
                        tint: PhonePalette.isDark ? tintDark : tintLight
                    }
                }
                Item { width: 1; height: 6 }
            }

            PhoneSectionHeader { title: "Analysis Parameters"; topSpacing: 22; bottomSpacing: 9 }
            PhoneCard {
                width: parent.width
                Repeater {
                    model: page.history ? page.history.parameters : null
                    delegate: Column {
                        id: parameter
                        required property int index
                        required property string label
                        required property string value
                        width: parent ? parent.width : 0
                        PhoneSeparator { visible: parameter.index > 0; width: parent.width; leading: 18 }
                        PhoneFactRow { width: parent.width; label: parameter.label; value: parameter.value }
                    }
                }
            }

            PhoneSectionHeader { title: "Bands"; topSpacing: 22; bottomSpacing: 9 }
            PhoneCard {
                width: parent.width
                Repeater {
                    model: page.history ? page.history.bands : null
                    delegate: Column {
                        id: band
                        required property int index
                        required property string label
                        required property string value
                        width: parent ? parent.width : 0
                        PhoneSeparator { visible: band.index > 0; width: parent.width; leading: 18 }
                        PhoneFactRow { width: parent.width; label: band.label; value: band.value }
                    }
                }
            }
        }
    }
}
