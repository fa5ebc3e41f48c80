pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// Words side by side in large bold type, the selected one dark and the others pale; a tap on a
// word selects it (`selected(index)`). With one word it is a heading, not a button. Style "tab"
// (29 points) heads the compact tabs, "page" (20 points) sits inside pages. Every word keeps its
// full size: given a width too narrow for all of them on one line, the words that do not fit go
// on to the next line, so none is cut.
Flow {
    id: words
    property var words: []
    property int selection: 0
    property string style: "tab"
    signal selected(int index)

    readonly property bool isTab: style !== "page"
    // The words' own widths with the spacing between them: the width one line of them takes.
    readonly property real naturalWidth: {
        let total = 0
        for (let i = 0; i < shown.count; ++i) {
            const word = shown.itemAt(i)
            if (word) total += (word as Item).implicitWidth
        }
        return total + spacing * Math.max(0, shown.count - 1)
    }
    spacing: isTab ? 16 : 14

    Repeater {
        id: shown
        model: words.words
        delegate: Item {
            id: word
            required property int index
            required property string modelData
            readonly property bool isSelected: index === words.selection || words.words.length === 1
            objectName: "PhoneSwitch-" + modelData
            implicitWidth: label.implicitWidth
            implicitHeight: label.height
            width: implicitWidth
            height: implicitHeight
            PhoneLineText {
                id: label
                objectName: "PhoneSwitchWord"
                text: word.modelData
                fontName: words.isTab ? "wordSwitchLarge" : "wordSwitchSmall"
                boxHeight: PhoneMetrics.lineBox(words.isTab ? 29 : 20)
                tracking: words.isTab ? -0.725 : -0.4
                elide: Text.ElideNone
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
