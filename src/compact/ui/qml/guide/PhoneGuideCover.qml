pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// The guide full-window over the page that asked for it, with its own stack: on the article of
// `opening` ({mode, title}) when the guide knows it, otherwise on the home page. Every page
// pushed from there goes on the same stack; the root's close control closes the cover.
PhoneCover {
    id: cover
    objectName: "PhoneGuideCover"
    property var opening: null

    readonly property PhoneGuideModel guide: PhoneGuideModel {}
    readonly property bool opensArticle: opening !== null && opening !== undefined
                                         && PhoneGuideRules.hasEntry(opening.mode, opening.title)

    function openOn(article) {
        opening = article === undefined ? null : article
        open()
    }

    onAboutToShow: {
        guide.query = ""
        stack.clear(StackView.Immediate)
        if (opensArticle)
            stack.push(articlePage, { guide: cover.guide, mode: opening.mode, entryTitle: opening.title,
                                      leading: "close" }, StackView.Immediate)
        else
            stack.push(homePage, { guide: cover.guide, leading: "close", closes: true }, StackView.Immediate)
    }
    onClosed: stack.clear(StackView.Immediate)

    PhoneNavigationStack {
        id: stack
        objectName: "PhoneGuideStack"
        anchors.fill: parent
    }
    Component { id: homePage; PhoneGuidePage {} }
    Component { id: articlePage; PhoneGuideArticlePage {} }
}
