import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// A test-only compact result page of every chart kind, drawn in the result-page frame: the
// fixture page's figures (touch the spectrum to read it), its table and a preset card, a
// parameters page, the progress card and the export sheet, whose rows write the PNG, PDF and SVG
// of the page (and print it). `page` is figures, tables, parameters, progress or export.
Rectangle {
    id: gallery
    objectName: "ResultsGallery"
    required property PhoneFigurePageModel figurePage
    property string page: "figures"
    property int pageIndex: page === "tables" ? 1 : page === "parameters" ? 2 : 0
    property int viewSelection: 0
    property bool computing: page === "progress"
    property bool saved: false
    color: PhonePalette.pageGround

    function present() {
        if (page === "export") exportSheet.open()
    }

    PhoneAnalysisModulePage {
        id: frame
        anchors.fill: parent
        title: gallery.figurePage.title
        subtitle: "Gallery"
        rangeText: "00:00 – 05:00"
        lengthText: "5 min"
        lineText: gallery.figurePage.subtitle
        duration: 600
        stretches: [{lower: 0, upper: 300}, {lower: 420, upper: 430}]
        resultState: gallery.computing ? "computing" : "upToDate"
        page: gallery.pageIndex
        views: ["Spectrum", "Bands", "Heat map"]
        viewSelection: gallery.viewSelection
        progress: gallery.computing ? {title: "Computing spectra", caption: "Channel 12 of 19", fraction: 0.6} : null
        notices: ["Two stretches of the range were marked bad and are left out."]
        isSavedRun: gallery.saved
        canSave: !gallery.computing
        canExport: !gallery.computing && gallery.figurePage.canPrint
        onPageSelected: index => gallery.pageIndex = index
        onViewSelected: index => gallery.viewSelection = index
        onCancelCompute: gallery.computing = false
        onExportRequested: exportSheet.open()
        onSave: gallery.saved = true

        figures: Component {
            PhoneFigureCards {
                pageModel: gallery.figurePage
                viewBottom: frame.contentViewBottom
            }
        }
        tables: Component {
            Column {
                spacing: 0
                Repeater {
                    model: gallery.figurePage.tables
                    delegate: Column {
                        required property var modelData
                        width: parent.width
                        Item { width: 1; height: 12 }
                        PhoneTableCard {
                            title: modelData.title
                            caption: modelData.caption
                            columns: modelData.columns
                            rows: modelData.rows
                            highlight: 2
                            weights: [1, 1, 1, 1.3]
                            nameWidth: 52
                        }
                    }
                }
                Item { width: 1; height: 12 }
                PhoneCard {
                    PhonePresetCard {
                        name: "Standard bands"
                        source: "Built in"
                        canApply: false
                    }
                }
            }
        }
        parameters: Component {
            Column {
                Item { width: 1; height: 12 }
                PhoneCard {
                    PhoneRow { title: "Window"; titleStyle: "plain"; value: "2 s" }
                    PhoneSeparator { leading: 18 }
                    PhoneRow { title: "Overlap"; titleStyle: "plain"; value: "50 %" }
                    PhoneSeparator { leading: 18 }
                    PhoneRow { title: "Frequency range"; titleStyle: "plain"; value: "0.5 – 45 Hz" }
                }
            }
        }
        MenuItem { text: "Data & Processing History" }
    }

    PhoneSheet {
        id: exportSheet
        objectName: "ResultsExportSheet"
        PhoneExportPanel {
            title: "Export"
            PhoneExportCard {
                topSpacing: 8
                PhoneExportRow {
                    icon: "photo"; title: "Figures as PNG"; line: "1800 px wide"; identifier: "GalleryExport-png"
                    isEnabled: gallery.figurePage.hasFigures
                    onClicked: gallery.figurePage.writeFile("png")
                }
                PhoneSeparator { leading: 48 }
                PhoneExportRow {
                    icon: "doc.richtext"; title: "Figures as PDF"; line: "One page, vector"; identifier: "GalleryExport-pdf"
                    isEnabled: gallery.figurePage.hasFigures
                    onClicked: gallery.figurePage.writeFile("pdf")
                }
                PhoneSeparator { leading: 48 }
                PhoneExportRow {
                    icon: "curlybraces"; title: "Figures as SVG"; line: "Light colours"
                    identifier: "GalleryExport-svg"
                    isEnabled: gallery.figurePage.hasFigures
                    onClicked: gallery.figurePage.writeFile("svg")
                }
                PhoneSeparator { leading: 48 }
                PhoneExportRow {
                    icon: "printer"; title: "Print"; line: "Figures and tables"; identifier: "GalleryExport-print"
                    isEnabled: gallery.figurePage.canPrint
                    onClicked: gallery.figurePage.print()
                }
            }
            Text {
                objectName: "GalleryExportResult"
                x: 22
                width: parent.width - 44
                height: 40
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideMiddle
                font: PhoneMetrics.fontOf(12, "regular")
                color: gallery.figurePage.fileError.length > 0 ? PhonePalette.destructiveRed : PhonePalette.tertiaryText
                text: gallery.figurePage.fileError.length > 0 ? gallery.figurePage.fileError : gallery.figurePage.lastFile
            }
        }
    }
}
