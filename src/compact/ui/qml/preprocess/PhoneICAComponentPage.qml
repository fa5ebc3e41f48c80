pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// One component of the fit on a page of its own, pushed from the grid or list: its label, share
// and suggestion with the Remove switch, Previous and Next in the header (paging stays inside the
// components; without components it does nothing). Back pops the page.
PhonePage {
    id: page
    required property PhonePreparePageModel model
    property int index: 0
    readonly property var values: {
        page.model.icaStep
        return page.model.component(page.index)
    }
    readonly property bool hasComponent: values.name !== undefined

    objectName: "ICAComponentDetail"
    hidesTabBar: true

    function showPrevious() { const i = model.pagedComponent(index, -1); if (i >= 0) index = i }
    function showNext() { const i = model.pagedComponent(index, 1); if (i >= 0) index = i }

    Column {
        width: parent.width
        PhonePageHeader {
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
        Item { width: 1; height: 8 }
        PhoneCard {
            visible: page.hasComponent
            Item {
                width: parent.width
                height: summary.implicitHeight + 28
                Column {
                    id: summary
                    x: 14
                    y: 14
                    width: parent.width - 32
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
    }
}
