pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls
import Nevoscan.Compact

// The one frame every compact analysis result page is drawn in. It keeps no state: the page
// index, the view choice, the texts, the state and the enabled flags come in as properties, taps
// go out as signals, and the four contents are the caller's Components (only the shown page's is
// made). Top to bottom: the header (help button when an article is given, the More menu), the
// scope card, the Figures / Tables / Parameters switch, the progress card while a compute runs
// or else the page's content, the notices; Export (and, for a live result, Save) in the bottom
// bar.
PhonePage {
    id: frame
    property string title
    property string subtitle: ""
    property string rangeText
    property string lengthText
    property string lineText
    property var stretches: []
    property real duration: 0
    property var stripSource: null
    property string recordingId: ""
    // "none", "upToDate", "changed" or "computing".
    property string resultState: "none"
    // 0 Figures, 1 Tables, anything else Parameters.
    property int page: 0
    property var views: []
    // The chosen figure view; -1 when the module has no view choice.
    property int viewSelection: -1
    // {title, caption, fraction} while a compute runs, else null.
    property var progress: null
    property var notices: []
    property bool isSavedRun: false
    property bool canSave: false
    property bool canExport: false
    property string saveTitle: "Save Run"
    // The guide article of the page (empty: no help button).
    property string helpArticle: ""
    property var stack: null
    property Component figures: null
    property Component tables: null
    property Component parameters: null
    // MenuItems (or the kit's menu entries) of the More menu.
    default property alias menu: moreMenu.entries

    signal back()
    signal change()
    signal exportRequested()
    signal save()
    signal pageSelected(int page)
    signal viewSelected(int index)
    signal cancelCompute()
    signal helpRequested(string article)

    readonly property var pageWords: ["Figures", "Tables", "Parameters"]
    // The bottom of the scrolled page's visible part in the content's coordinates (a content can
    // make what lies below it later).
    readonly property real contentViewBottom: scroller.contentY + scroller.height - contentSlot.y - content.y
    readonly property int shownPage: page === 0 ? 0 : page === 1 ? 1 : 2

    objectName: "AnalysisModulePhonePage"
    hidesTabBar: true

    PhonePageHeader {
        id: header
        width: parent.width
        title: frame.title
        subtitle: frame.subtitle
        leading: "back"
        handlesBack: true
        titleInset: frame.helpArticle.length > 0 ? 108 : 66
        onBack: frame.back()
        PhoneRoundButton {
            visible: frame.helpArticle.length > 0
            icon: "questionmark.circle"
            label: "User Guide"
            identifier: "PageUserGuide"
            onClicked: frame.helpRequested(frame.helpArticle)
        }
        PhoneRoundMenu {
            id: moreMenu
            icon: "ellipsis"
            label: "More"
            style: "plain"
            identifier: "AnalysisModuleMoreMenu"
        }
    }

    Flickable {
        id: scroller
        objectName: "AnalysisModulePage-" + frame.pageWords[frame.shownPage]
        y: header.height
        width: parent.width
        height: parent.height - header.height - bar.height
        contentWidth: width
        contentHeight: column.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: scroller.width
            Item { width: 1; height: 6 }
            PhoneScopeCard {
                range: frame.rangeText
                length: frame.lengthText
                line: frame.lineText
                state: frame.resultState
                stretches: frame.stretches
                duration: frame.duration
                stripSource: frame.stripSource
                recordingId: frame.recordingId
                canChange: true
                onChange: frame.change()
            }
            Item { width: 1; height: 16 }
            PhoneWordSwitch {
                objectName: "AnalysisPageSwitch"
                x: 22
                // A narrow window puts the words that do not fit on a second line.
                width: parent.width - 44
                words: frame.pageWords
                style: "page"
                selection: frame.shownPage
                onSelected: index => frame.pageSelected(index)
            }
            Item {
                width: 1
                height: frame.progress ? 12 : 0
            }
            PhoneCard {
                visible: !!frame.progress
                PhonePreprocessProgress {
                    width: parent.width
                    title: frame.progress ? frame.progress.title : ""
                    caption: frame.progress ? frame.progress.caption : ""
                    fraction: frame.progress ? frame.progress.fraction : undefined
                    identifier: "AnalysisComputeProgress"
                    captionBelow: false
                    inset: true
                    onCancel: frame.cancelCompute()
                }
            }
            PhoneViewChips {
                visible: !frame.progress && frame.shownPage === 0 && frame.viewSelection >= 0
                         && frame.views.length > 0
                width: parent.width
                height: visible ? 44 : 0
                titles: frame.views
                selection: frame.viewSelection
                onSelected: index => frame.viewSelected(index)
            }
            Item {
                id: contentSlot
                readonly property real pad: frame.shownPage === 0 ? 12 : frame.shownPage === 1 ? 4 : 0
                width: parent.width
                height: content.active && content.item ? pad + content.height : 0
                // A bound loader: the callers' components come from files under
                // `pragma ComponentBehavior: Bound`, which Qt 6.4's Loader cannot make.
                PhoneBoundLoader {
                    id: content
                    objectName: "AnalysisPageContent"
                    y: parent.pad
                    width: parent.width
                    height: implicitHeight
                    fillsWidth: true
                    active: !frame.progress
                    sourceComponent: frame.shownPage === 0 ? frame.figures
                                   : frame.shownPage === 1 ? frame.tables : frame.parameters
                }
            }
            Repeater {
                model: frame.notices
                delegate: Item {
                    id: noticeRow
                    required property int index
                    required property string modelData
                    objectName: "AnalysisNotice-" + index
                    width: column.width
                    height: 10 + notice.height
                    PhoneWarningLine {
                        id: notice
                        x: 22
                        y: 10
                        width: parent.width - 44
                        text: noticeRow.modelData
                    }
                }
            }
        }
    }

    PhoneBottomBar {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        PhoneButton {
            Layout.fillWidth: true
            text: "Export"
            symbol: "square.and.arrow.up"
            kind: frame.isSavedRun ? "primary" : "secondary"
            identifier: "AnalysisExportButton"
            enabled: frame.canExport
            onClicked: frame.exportRequested()
        }
        PhoneButton {
            visible: !frame.isSavedRun
            Layout.fillWidth: true
            text: frame.saveTitle
            kind: "primary"
            identifier: "SaveAnalysisRunButton"
            enabled: frame.canSave
            onClicked: frame.save()
        }
    }
}
