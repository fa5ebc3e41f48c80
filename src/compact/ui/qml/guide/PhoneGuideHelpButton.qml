pragma ComponentBehavior: Bound
import QtQuick
import Nevoscan.Compact

// The round question-mark button of a page header: it opens the guide full-window on the
// article `article` ({mode, title}). A key the guide does not know shows no button.
PhoneRoundButton {
    id: help
    property var article: null
    readonly property bool known: article !== null && article !== undefined
                                  && PhoneGuideRules.hasEntry(article.mode, article.title)

    icon: "questionmark.circle"
    label: "User Guide"
    style: "plain"
    identifier: "PageUserGuide"
    visible: known
    onClicked: cover.openOn(help.article)

    PhoneGuideCover { id: cover }
}
