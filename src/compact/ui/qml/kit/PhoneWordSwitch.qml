pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Words side by side in large bold type, the selected one dark and the others pale; a tap on a
// word selects it (`selected(index)`). With one word it is a heading, not a button. Style "tab"
// (29 points) heads the compact tabs, "page" (20 points) sits inside pages.
Row {
    id: words
    property var words: []
    property int selection: 0
    property string style: "tab"
    signal selected(int index)

    readonly property bool isTab: style !== "page"
    // The width the words may take. Past it every word gives up the same share of its width and
    // is cut with an ellipsis, so that a narrow window's tab header keeps its buttons on screen.
    property real maximumWidth: Infinity
    // The words' own widths added up, and the share of it each keeps.
    property real naturalWidth: 0
    readonly property real kept: {
        const room = words.maximumWidth - words.spacing * Math.max(0, words.words.length - 1)
        return words.naturalWidth > 0 && room < words.naturalWidth ? Math.max(0, room) / words.naturalWidth : 1
    }
    spacing: isTab ? 16 : 14

    function measure() {
        let total = 0
        for (let i = 0; i < shown.count; ++i) {
            const word = shown.itemAt(i)
            if (word) total += (word as Item).implicitWidth
        }
        words.naturalWidth = total
    }

    Repeater {
        id: shown
        model: words.words
        onItemAdded: words.measure()
        onItemRemoved: words.measure()
        delegate: Item {
            id: word
            required property int index
            required property string modelData
            readonly property bool isSelected: index === words.selection || words.words.length === 1
            objectName: "PhoneSwitch-" + modelData
            implicitWidth: label.implicitWidth
            implicitHeight: label.height
            width: words.kept < 1 ? Math.floor(label.implicitWidth * words.kept) : label.implicitWidth
            onImplicitWidthChanged: words.measure()
            PhoneLineText {
                id: label
                width: word.width
                text: word.modelData
                fontName: words.isTab ? "wordSwitchLarge" : "wordSwitchSmall"
                boxHeight: PhoneMetrics.lineBox(words.isTab ? 29 : 20)
                tracking: words.isTab ? -0.725 : -0.4
                elide: Text.ElideRight
                color: word.isSelected ? PhonePalette.primaryText : PhonePalette.wordSwitchOffText
                Accessible.role: Accessible.Heading
                Accessible.name: word.modelData
            }
            PhoneButtonArea {
                enabled: words.words.length > 1
                accessibleName: word.modelData
                Accessible.selected: word.isSelected
                onActivated: words.selected(word.index)
            }
        }
    }
}
