pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Nevoscan.Electrodes
import Nevoscan.Compact

// The electrode map of one recording in its phone arrangement, over its view-model (`map`). For a
// head: a sideways strip of the Colour and Names menus, the head figure 248 points wide, the colour
// key under a measure and the "Place Electrodes…" link; for the other contents (the naming guess,
// depth shafts, nothing on the map), the sections of the wide page. A placement start (the link,
// or a choice of the naming guess) asks for the placement sheet (`placeRequested`).
PhoneSheet {
    id: sheet
    property PhoneElectrodeMapModel map: null
    signal placeRequested()

    objectName: "PhoneElectrodeMapSheet"
    fitsContent: false
    visible: true
    onClosed: sheet.dismissed()

    Connections {
        target: sheet.map
        function onPlacementChanged() {
            if (sheet.map.placement.length === 0) return
            sheet.map.placement = ""
            sheet.placeRequested()
        }
    }

    // A pill of the strip: its text and a chevron, on the pill fill.
    component MenuPill: PhonePressedButton {
        id: pill
        property string text
        property string value
        height: 32
        width: pillRow.implicitWidth + 20
        accessibleName: pill.text
        Accessible.description: pill.value
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: PhonePalette.isDark ? "#3A3A3C" : "#F2F3F6"
        }
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 5
            Text {
                anchors.verticalCenter: parent.verticalCenter
                height: 53 / 3
                verticalAlignment: Text.AlignVCenter
                text: pill.text + ": " + pill.value
                textFormat: Text.PlainText
                font: PhoneMetrics.fontOf(13.5, "semibold")
                color: PhonePalette.isDark ? "#E5E5EA" : "#2A2E37"
            }
            PhoneIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 12
                weight: "semibold"
                color: PhonePalette.isDark ? "#8E94A0" : "#7A808C"
            }
        }
    }

    Item {
        id: mapBody
        objectName: "ElectrodeMapPhone"
        width: sheet.availableWidth
        height: sheet.availableHeight
        readonly property string content: sheet.map ? sheet.map.content : ""

        PhoneSheetHeader {
            id: header
            width: parent.width
            title: "Electrode Map"
            cancelTitle: "Done"
        }
        Flickable {
            id: body
            y: header.height
            width: parent.width
            height: parent.height - header.height
            contentHeight: column.height + 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Column {
                id: column
                width: body.width

                // ---- a head: the strip, the figure, the key and the link ----
                Flickable {
                    objectName: "ElectrodeMapStrip"
                    visible: mapBody.content === "head"
                    z: 1
                    width: parent.width
                    height: visible ? 42 : 0
                    contentWidth: strip.width + 28
                    boundsBehavior: contentWidth > width ? Flickable.DragOverBounds : Flickable.StopAtBounds
                    flickableDirection: Flickable.HorizontalFlick
                    Row {
                        id: strip
                        x: 14
                        y: 10
                        spacing: 8
                        MenuPill {
                            id: colourPill
                            objectName: "ElectrodeMapColourMenu"
                            identifier: "ElectrodeMapColourMenu"
                            text: "Colour"
                            value: sheet.map ? sheet.map.colourStripValue : ""
                            onClicked: colourMenu.open()
                            PhoneMenu {
                                id: colourMenu
                                y: colourPill.height + 4
                                Repeater {
                                    model: sheet.map ? sheet.map.colourMenu : []
                                    delegate: PhoneMenuChoice {
                                        id: colourEntry
                                        required property var modelData
                                        visible: modelData.kind === "choice" || modelData.kind === "toggle"
                                        height: visible ? implicitHeight : 0
                                        objectName: "ElectrodeMapColour-" + (modelData.raw || modelData.title || "")
                                        text: modelData.title || ""
                                        isChosen: !!modelData.checked
                                        onTriggered: {
                                            if (modelData.kind === "toggle")
                                                sheet.map.relativePower = !sheet.map.relativePower
                                            else
                                                sheet.map.chooseColour(modelData.raw)
                                        }
                                    }
                                }
                            }
                        }
                        MenuPill {
                            id: namesPill
                            objectName: "ElectrodeMapNamesMenu"
                            identifier: "ElectrodeMapNamesMenu"
                            text: "Names"
                            value: sheet.map ? sheet.map.names : ""
                            onClicked: namesMenu.open()
                            PhoneMenu {
                                id: namesMenu
                                y: namesPill.height + 4
                                Repeater {
                                    model: ["10-20", "All", "None"]
                                    delegate: PhoneMenuChoice {
                                        required property string modelData
                                        objectName: "ElectrodeMapNames-" + modelData
                                        text: modelData
                                        isChosen: sheet.map !== null && sheet.map.names === modelData
                                        onTriggered: sheet.map.names = modelData
                                    }
                                }
                            }
                        }
                    }
                }
                Item {
                    objectName: "ElectrodeMapHead"
                    visible: mapBody.content === "head"
                    width: parent.width
                    height: visible ? 216 + 2 : 0
                    clip: true
                    ElectrodeMapFigure {
                        figure: sheet.map ? sheet.map.figure : null
                        x: (parent.width - width) / 2
                        y: 2 - 17.88
                        width: 248
                    }
                }
                PhoneElectrodeColourKey {
                    width: parent.width
                    page: sheet.map
                    shows: mapBody.content === "head"
                }
                PhonePressedButton {
                    objectName: "ElectrodeMapPlacement"
                    identifier: "ElectrodeMapPlacement"
                    accessibleName: "Place Electrodes…"
                    visible: mapBody.content === "head" && sheet.map !== null && sheet.map.canPlaceElectrodes
                    width: parent.width
                    height: visible ? 46 : 0
                    onClicked: sheet.map.placement = "chooseLayout"
                    Text {
                        x: 16
                        y: 6
                        height: 40
                        verticalAlignment: Text.AlignVCenter
                        text: "Place Electrodes…"
                        font: PhoneMetrics.fontOf(14.5, "semibold")
                        color: CompactEnvironment.accentColor
                    }
                    PhoneIcon {
                        x: parent.width - 16 - width
                        y: 6 + (40 - height) / 2
                        name: "chevron.right"
                        size: 11
                        weight: "semibold"
                        color: PhonePalette.isDark ? "#646C7C" : "#C0C4CC"
                    }
                }

                // ---- the naming guess, the shafts, the channels not on the map ----
                ElectrodeMapPlaceCard {
                    visible: mapBody.content === "place"
                    width: parent.width
                    guessTitle: sheet.map ? sheet.map.guessTitle : ""
                    guessReason: sheet.map ? sheet.map.guessReason : ""
                    choices: sheet.map ? sheet.map.placementChoices : []
                    canPlace: sheet.map !== null && sheet.map.canPlaceElectrodes
                    onChoose: (index) => sheet.map.choosePlacement(index)
                }
                PhoneSectionHeader {
                    visible: mapBody.content === "shafts"
                    width: parent.width
                    title: "Electrode Shafts"
                    count: sheet.map ? sheet.map.shaftsTrailing : ""
                    info: "No scalp electrodes. Depth contacts are placed from imaging, so they are listed by shaft."
                }
                PhoneCard {
                    visible: mapBody.content === "shafts"
                    width: parent.width
                    ElectrodeMapListRows {
                        width: parent.width
                        page: sheet.map
                        list: "shaft"
                        rows: sheet.map ? sheet.map.shaftRows : []
                    }
                }
                PhoneSectionHeader {
                    visible: mapBody.content !== "head" && sheet.map !== null && sheet.map.otherRows.count > 0
                    width: parent.width
                    title: "Not on the Map"
                }
                PhoneCard {
                    visible: mapBody.content !== "head" && sheet.map !== null && sheet.map.otherRows.count > 0
                    width: parent.width
                    ElectrodeMapListRows {
                        width: parent.width
                        page: sheet.map
                        list: mapBody.content === "place" ? "placeOther" : "other"
                        rows: sheet.map ? sheet.map.otherRows : []
                    }
                }
                PhoneEmptyState {
                    visible: mapBody.content === "nothing" && sheet.map !== null && sheet.map.otherRows.count === 0
                    width: parent.width
                    title: "No Channels to Show"
                    line: ""
                }
            }
        }
    }
}
