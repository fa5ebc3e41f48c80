pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A guide list of rows as the models give them: headers ("header", "kind"), article links in
// cards ("link"), and folded groups' openers ("older"). A link pushes its article.
Column {
    id: list
    property PhoneGuideModel guide: null
    property var rows: null
    signal openOlder(string key)

    function openArticle(mode, title) {
        let up = list
        while (up && !up.StackView.view) up = up.parent
        if (up) up.StackView.view.push(Qt.resolvedUrl("PhoneGuideArticlePage.qml"),
                                       { guide: list.guide, mode: mode, entryTitle: title, leading: "back" })
    }

    width: parent ? parent.width : 390

    Repeater {
        model: list.rows
        delegate: PhoneGuideRowCell {
            required property var model
            width: list.width
            row: model
            onOpenOlder: (key) => list.openOlder(key)
            onOpenArticle: (mode, title) => list.openArticle(mode, title)
        }
    }
}
