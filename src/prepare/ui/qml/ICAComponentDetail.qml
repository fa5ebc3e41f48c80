import QtQuick
import QtQuick.Layouts
import Nevoscan.Kit
import Nevoscan.GuideMarks
import Nevoscan.AnalysisPages
import Nevoscan.Prepare

// The detail of one ICA component: its name, label, share and remove switch; its scalp map, the
// rules its label was measured against and its spectrum (in one row when `tier` is "wide", the
// map beside the rules over the spectrum when "medium", one under the other when "narrow"); its
// time course; and the channels it touches most, before and after removing the ticked
// components. `detail` holds the values (PrepareSignalPageModel's icaReview.detail, or a user
// guide picture's constants), `headFigure` the map as a figure. The remove switch shows
// `detail.isRemoved` and tells a flip through `removeToggled`; the owner decides what follows.
KitPanelCard {
    id: view
    property var detail: ({})
    property var headFigure: null
    property string tier: "narrow"
    property real headSize: 132
    signal removeToggled(bool on)
    objectName: "ICAComponentDetail"
    padding: 12
    ColumnLayout {
        width: parent.width
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                text: view.detail.name || ""
                font.pointSize: KitMetrics.pointSize(14)
                font.weight: Font.Bold
                color: KitPalette.workspaceText
            }
            ICALabelChip { title: view.detail.labelTitle || ""; raw: view.detail.labelRaw || "" }
            Text {
                Layout.fillWidth: true
                text: view.detail.summary || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: KitMetrics.pointSize(11) * 0.85
                font.pointSize: KitMetrics.pointSize(11)
                color: KitPalette.faintText
            }
            Text {
                text: "Remove"
                font.pointSize: KitMetrics.pointSize(12)
                color: KitPalette.workspaceSecondaryText
            }
            KitPanelSwitch {
                title: "Remove " + (view.detail.name || "")
                identifier: "ICADetailRemove"
                UserGuideMark.mark: "remove"
                checked: view.detail.isRemoved === true
                onToggled: {
                    const on = checked
                    // A tap sets `checked` itself; the switch keeps following the detail after it.
                    checked = Qt.binding(function () { return view.detail.isRemoved === true })
                    view.removeToggled(on)
                }
            }
        }
        // The tier block: head, rules and spectrum in one row (wide); the head beside
        // the rules over the spectrum (medium); one under the other (narrow).
        GridLayout {
            Layout.fillWidth: true
            columns: view.tier === "wide" ? 3 : view.tier === "medium" ? 2 : 1
            columnSpacing: view.tier === "wide" ? 16 : 14
            rowSpacing: 12
        ChartItem {
            objectName: "ICADetailHead"
            UserGuideMark.mark: "map"
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: view.headSize
            Layout.preferredHeight: view.headSize
            figure: view.headFigure
            dark: KitPalette.isDark
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            // Medium: the spectrum under the map and the rules spans both columns, and the grid
            // widens only columns whose items can grow, so the rules' column takes the rest.
            Layout.fillWidth: view.tier === "medium"
            // A name Qt 6.4's qmllint does not know (its QML types of Qt leave it out).
            // qmllint disable type
            Layout.maximumWidth: Number.POSITIVE_INFINITY
            // qmllint enable type
            spacing: 6
            UserGuideMark.mark: "reasons"
            UserGuideMark.placement: "beside"
            Text {
                text: view.detail.reasonsTitle || ""
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceSecondaryText
            }
            Repeater {
                model: view.detail.reasons || []
                delegate: RowLayout {
                    required property var modelData
                    spacing: 10
                    Text {
                        Layout.preferredWidth: 168
                        text: modelData.title
                        wrapMode: Text.Wrap
                        font.pointSize: KitMetrics.pointSize(11)
                        color: KitPalette.workspaceText
                    }
                    Text {
                        Layout.preferredWidth: 50
                        horizontalAlignment: Text.AlignRight
                        text: modelData.value
                        font.pointSize: KitMetrics.pointSize(12)
                        font.weight: modelData.counts ? Font.Bold : Font.Normal
                        color: KitPalette.workspaceText
                    }
                    Text {
                        Layout.preferredWidth: 76
                        text: modelData.limit
                        font.pointSize: KitMetrics.pointSize(11)
                        color: KitPalette.faintText
                    }
                }
            }
        }
        // ---- the spectrum ----
        ColumnLayout {
            objectName: "ICASpectrum"
            UserGuideMark.mark: "spectrum"
            UserGuideMark.placement: "beside"
            Layout.fillWidth: true
            Layout.columnSpan: view.tier === "medium" ? 2 : 1
            Layout.alignment: Qt.AlignTop
            spacing: 4
            Text {
                text: view.detail.spectrumTitle || ""
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceSecondaryText
            }
            IcaLinePlotItem {
                Layout.fillWidth: true
                Layout.preferredHeight: 110
                values: view.detail.spectrum || []
                color: KitPalette.workspaceAccentTint
            }
        }
        }
        // ---- the time course ----
        ColumnLayout {
            objectName: "ICATimeCourse"
            UserGuideMark.mark: "timeCourse"
            UserGuideMark.placement: "beside"
            Layout.fillWidth: true
            spacing: 4
            Text {
                text: "Time course, first 10 s"
                font.pointSize: KitMetrics.pointSize(12.5)
                font.weight: Font.DemiBold
                color: KitPalette.workspaceSecondaryText
            }
            IcaLinePlotItem {
                visible: view.detail.course !== undefined
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                values: view.detail.course || []
                color: KitPalette.workspaceAccentTint
            }
            KitVisibleText {
                visible: view.detail.course === undefined
                Layout.fillWidth: true
                Layout.preferredHeight: 70
                keeps: "status"
                text: "Reading the time course from the recording."
            }
        }
        // ---- before and after ----
        ColumnLayout {
            objectName: "ICABeforeAfter"
            UserGuideMark.mark: "beforeAfter"
            UserGuideMark.placement: "beside"
            Layout.fillWidth: true
            spacing: 4
            Accessible.name: "Before and after removing the ticked components"
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Text {
                    text: "Before and after removing the ticked components"
                    font.pointSize: KitMetrics.pointSize(12.5)
                    font.weight: Font.DemiBold
                    color: KitPalette.workspaceSecondaryText
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                PreprocessLegendMark { color: KitPalette.faintText; title: "before" }
                PreprocessLegendMark { color: KitPalette.workspaceVividBlue; title: "after" }
            }
            Repeater {
                model: view.detail.beforeAfter || []
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 8
                    Text {
                        Layout.preferredWidth: 34
                        text: modelData.label
                        elide: Text.ElideRight
                        font.pointSize: KitMetrics.pointSize(10)
                        color: KitPalette.workspaceSecondaryText
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 34
                        IcaLinePlotItem {
                            anchors.fill: parent
                            values: modelData.before
                            color: KitPalette.faintText
                            hasRange: true
                            rangeLower: -modelData.bound
                            rangeUpper: modelData.bound
                        }
                        IcaLinePlotItem {
                            anchors.fill: parent
                            values: modelData.after
                            color: KitPalette.workspaceVividBlue
                            hasRange: true
                            rangeLower: -modelData.bound
                            rangeUpper: modelData.bound
                        }
                    }
                }
            }
            KitVisibleText {
                visible: (view.detail.beforeAfter || []).length === 0
                Layout.fillWidth: true
                keeps: "status"
                text: view.detail.beforeAfterWaiting || ""
            }
        }
    }
}
