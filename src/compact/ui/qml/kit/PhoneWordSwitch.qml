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
    spacing: isTab ? 16 : 14

    Repeater {
        model: words.words
        delegate: Item {
            id: word
            required property int index
            required property string modelData
            readonly property bool isSelected: index === words.selection || words.words.length === 1
            objectName: "PhoneSwitch-" + modelData
            implicitWidth: label.implicitWidth
            implicitHeight: label.height
            PhoneLineText {
                id: label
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
