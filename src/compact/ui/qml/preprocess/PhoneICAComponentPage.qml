pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.AnalysisPages
import Nevoscan.Prepare
import Nevoscan.Compact

// One component of the fit on a page of its own, pushed from the grid or list: its head picture,
// label, share and suggestion with the Remove switch, Previous and Next in the header (paging
// stays inside the components; without components it does nothing), the rules behind the
// suggestion, the first ten seconds of its time course and its spectrum. The shared page's
// selection follows the component shown, so its detail (head with the electrodes, rule rows,
// course, spectrum) is the page's. Back pops the page.
PhonePage {
    id: page
    required property PhonePreparePageModel model
    property int index: 0
    readonly property var values: {
        page.model.icaStep
        return page.model.component(page.index)
    }
    readonly property bool hasComponent: values.name !== undefined
    readonly property PrepareICAPart ica: page.model.core ? page.model.core.ica : null
    // The shared page's detail of the component shown (empty until it follows the index).
    readonly property var detail: {
        const review = page.ica ? page.ica.icaReview : ({})
        const d = review.detail || ({})
        return d.index === page.index ? d : ({})
    }
    onIndexChanged: if (page.ica) page.ica.selectComponent(page.index)
    Component.onCompleted: if (page.ica) page.ica.selectComponent(page.index)

    objectName: "ICAComponentDetail"
    hidesTabBar: true

    function showPrevious() { const i = model.pagedComponent(index, -1); if (i >= 0) index = i }
    function showNext() { const i = model.pagedComponent(index, 1); if (i >= 0) index = i }

    Column {
        width: parent.width
        PhonePageHeader {
            id: pageHeader
            width: parent.width
            title: page.hasComponent ? page.values.name : ""
            subtitle: page.hasComponent ? page.values.subtitle : ""
            leading: "back"
            titleInset: 66
            Row {
                spacing: 8
                PhoneRoundButton {
                    icon: "chevron.up"
                    label: "Previous Component"
                    identifier: "ICAPreviousComponent"
                    enabled: page.hasComponent && page.values.hasPrevious
                    onClicked: page.showPrevious()
                }
                PhoneRoundButton {
                    icon: "chevron.down"
                    label: "Next Component"
                    identifier: "ICANextComponent"
                    enabled: page.hasComponent && page.values.hasNext
                    onClicked: page.showNext()
                }
            }
        }
        Flickable {
            id: scroller
            objectName: "ICADetailScroll"
            width: parent.width
            height: page.height - pageHeader.height
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                id: body
                width: scroller.width
                Item { width: 1; height: 8 }
                PhoneCard {
                    visible: page.hasComponent
                    Item {
                        width: parent.width
                        height: Math.max(summary.implicitHeight, head.height) + 28
                        ChartItem {
                            id: head
                            objectName: "ICADetailHead"
                            x: 14
                            anchors.verticalCenter: parent.verticalCenter
                            width: 128
                            height: 128
                            figure: page.ica ? page.ica.icaDetailHead : null
                            dark: PhonePalette.isDark
                            Accessible.ignored: true
                        }
                        Column {
                            id: summary
                            x: head.x + head.width + 14
                            y: 14
                            width: parent.width - x - 18
                            PhoneICALabel {
                                label: page.hasComponent ? page.values.label : "brain"
                                title: page.hasComponent ? page.values.labelTitle : ""
                            }
                            Item { width: 1; height: 6 }
                            PhoneLineText {
                                objectName: "ICADetailShare"
                                text: page.hasComponent ? page.values.share : ""
                                fontName: "icaComponentPageBold21Digits"
                            }
                            Text {
                                width: parent.width
                                text: "of the signal\n" + (page.hasComponent ? page.values.suggestion : "")
                                font: PhoneMetrics.font("icaComponentPageRegular13")
                                color: PhonePalette.mutedText
                                textFormat: Text.PlainText
                                lineHeight: 17.5
                                lineHeightMode: Text.FixedHeight
                            }
                            Item { width: 1; height: 10 }
                            Item {
                                width: parent.width
                                height: 32
                                PhoneLineText { anchors.verticalCenter: parent.verticalCenter; text: "Remove"; fontName: "icaComponentPageSemibold15" }
                                PhoneSwitch {
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    label: "Remove " + (page.hasComponent ? page.values.name : "")
                                    isOn: page.hasComponent && page.values.removed
                                    identifier: "ICADetailRemove"
                                    onToggled: (isOn) => page.model.setComponentRemoved(page.index, isOn)
                                }
                            }
                        }
                    }
                }
                PhoneSectionHeader {
                    visible: page.hasComponent
                    width: parent.width
                    title: "Why it is suggested"
                    info: "Each measure of the component against the limit of its rule; the ones past their limit are bold."
                }
                PhoneCard {
                    objectName: "ICADetailRules"
                    visible: page.hasComponent
                    Column {
                        width: parent.width
                        Repeater {
                            model: page.detail.reasons || []
                            delegate: Column {
                                id: rule
                                required property var modelData
                                required property int index
                                width: parent.width
                                PhoneSeparator { visible: rule.index > 0; width: parent.width; leading: 18 }
                                Item {
                                    objectName: "ICADetailRule-" + rule.index
                                    width: parent.width
                                    height: 29
                                    Text {
                                        x: 18
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: ruleValue.x - 10 - x
                                        text: rule.modelData.title
                                        elide: Text.ElideRight
                                        textFormat: Text.PlainText
                                        font: PhoneMetrics.fontOf(13, "regular")
                                        color: PhonePalette.icaComponentPageText
                                    }
                                    Text {
                                        id: ruleValue
                                        anchors.right: ruleLimit.left
                                        anchors.rightMargin: 10
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: rule.modelData.value
                                        textFormat: Text.PlainText
                                        font: PhoneMetrics.fontOf(13, rule.modelData.counts ? "bold" : "regular")
                                        color: PhonePalette.primaryText
                                    }
                                    Text {
                                        id: ruleLimit
                                        anchors.right: parent.right
                                        anchors.rightMargin: 18
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 70
                                        horizontalAlignment: Text.AlignRight
                                        text: rule.modelData.limit
                                        elide: Text.ElideLeft
                                        textFormat: Text.PlainText
                                        font: PhoneMetrics.fontOf(12, "regular")
                                        color: PhonePalette.faintText
                                    }
                                }
                            }
                        }
                    }
                }
                Item { width: 1; height: 12; visible: courseFigure.visible }
                PhonePreprocessFigure {
                    id: courseFigure
                    visible: page.hasComponent && page.detail.course !== undefined
                    title: "Time course, first 10 s"
                    identifier: "ICADetailTimeCourse"
                    IcaLinePlotItem {
                        width: parent.width
                        height: 62
                        values: page.detail.course || []
                        color: CompactEnvironment.accentColor
                    }
                }
                Item { width: 1; height: 10; visible: spectrumFigure.visible }
                PhonePreprocessFigure {
                    id: spectrumFigure
                    visible: page.hasComponent && (page.detail.spectrum || []).length > 0
                    title: "Spectrum, 1 to 44 Hz"
                    caption: "Frequency in Hz | log10 power"
                    identifier: "ICADetailSpectrum"
                    IcaLinePlotItem {
                        width: parent.width
                        height: 110
                        values: (page.detail.spectrum || []).slice(0, 44)
                        color: CompactEnvironment.accentColor
                    }
                }
                Item { width: 1; height: 24 }
            }
        }
    }
}
