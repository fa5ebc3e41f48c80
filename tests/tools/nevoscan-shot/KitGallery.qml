pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// A test-only page of every compact kit control, in pages a phone screen shows whole: 1 rows and
// headers, 2 buttons and selectors, 3 fields and states, 4 a sheet, a swipe row and the
// appearance pictures, 5 the name prompt, 6 the delete confirmation, 7 the launch picture. Every
// control is inert: its actions do nothing but the looks they change.
Rectangle {
    id: gallery
    objectName: "KitGallery"
    property int page: 1
    color: PhonePalette.pageGround

    // Called once the page is in its window: opens the sheet of page 4.
    function present() {
        if (page === 4) sheet.open()
    }

    component Caption: PhoneSmallCaps { x: 22; width: parent.width - 44; height: 28; verticalAlignment: Text.AlignBottom }

    // 1: rows and headers.
    Flickable {
        visible: gallery.page === 1
        anchors.fill: parent
        contentHeight: rows.implicitHeight
        Column {
            id: rows
            width: gallery.width
            PhoneTabHeader { words: ["Kit", "Rows"]; selection: 0 }
            PhoneSectionHeader {
                title: "Recordings"; count: "12"; info: "Every recording of the library."; topSpacing: 10
                PhoneSectionLink { title: "See All" }
            }
            PhoneCard {
                width: parent.width
                PhoneRowButton { PhoneRow { title: "Night-2 Session"; subtitle: "1:02:15 · 19 channels"; titleStyle: "name"; icon: "waveform.path.ecg"; value: "EDF"; showsChevron: true } }
                PhoneSeparator { leading: 48 }
                PhoneRowButton { PhoneRow { title: "Label row"; subtitle: "caption"; titleStyle: "label"; icon: "doc.text"; showsChevron: true } }
                PhoneSeparator { leading: 18 }
                PhoneRow { title: "Plain row"; titleStyle: "plain"; value: "256 Hz" }
                PhoneSeparator { leading: 18 }
                PhoneRow { title: "Plain action"; titleStyle: "plainAction" }
            }
            PhoneGroupHeader { title: "Subject 01"; count: 3; isOpen: true; lead: 8 }
            PhoneCard {
                width: parent.width
                PhoneToggleRow { title: "Notch filter"; subtitle: "Removes the mains hum at 50 Hz and its harmonics."; isOn: true }
                PhoneSeparator { leading: 16 }
                PhoneCheckRow { title: "Fp1"; value: "12 MB"; isOn: true }
                PhoneSeparator { leading: 16 }
                PhoneCheckRow { title: "Fp2"; isOn: false }
                PhoneSeparator { leading: 16 }
                PhoneCheckRow { title: "Disabled"; isOn: true; isEnabled: false }
                PhoneSeparator { leading: 18 }
                PhoneActionRow { title: "Add Window" }
                PhoneSeparator { leading: 18 }
                PhoneFactRow { label: "Duration"; value: "1:02:15" }
            }
            PhoneGroupHeader { title: "Subject 02"; count: 0; isOpen: false; lead: 8 }
            Caption { title: "small caps" }
        }
    }

    // 2: buttons and selectors.
    Flickable {
        visible: gallery.page === 2
        anchors.fill: parent
        contentHeight: controls.implicitHeight
        Column {
            id: controls
            width: gallery.width
            spacing: 10
            PhoneTabHeader { words: ["Kit", "Controls"]; selection: 1 }
            Column {
                x: 16; width: parent.width - 32; spacing: 10
                PhoneButton { width: parent.width; text: "Primary"; kind: "primary" }
                PhoneButton { width: parent.width; text: "Secondary"; kind: "secondary" }
                RowLayout {
                    width: parent.width; spacing: 10
                    PhoneButton { Layout.fillWidth: true; text: "Delete"; kind: "destructive" }
                    PhoneButton { Layout.fillWidth: true; text: "Danger"; kind: "danger" }
                }
                PhoneButton { width: parent.width; text: "Disabled primary"; kind: "primary"; enabled: false }
            }
            Row {
                x: 16; spacing: 8
                PhoneSmallButton { text: "Plain"; kind: "plain" }
                PhoneSmallButton { text: "Accent"; kind: "accent" }
                PhoneSmallButton { text: "Tinted"; kind: "tinted" }
                PhoneSmallButton { text: "Text"; kind: "text" }
            }
            Row {
                x: 16; spacing: 12
                PhoneRoundButton { icon: "chevron.left"; label: "Back"; style: "plain" }
                PhoneRoundButton { icon: "plus"; label: "Add"; style: "accent" }
                Rectangle {
                    width: 54; height: 38; radius: 19; color: PhonePalette.launchGradientTop
                    PhoneRoundButton { anchors.centerIn: parent; icon: "xmark"; label: "Close"; style: "glass" }
                }
                PhoneRoundMenu { icon: "ellipsis"; label: "More" }
                PhonePillButton { title: "Import"; icon: "square.and.arrow.down" }
            }
            Flow {
                x: 16; width: parent.width - 32; spacing: 8
                PhoneChip { title: "Alpha"; isOn: true }
                PhoneChip { title: "Beta"; icon: "waveform" }
                PhoneChipMenu { title: "Band"; icon: "chevron.down" }
                PhoneSwitch { label: "On"; isOn: true }
                PhoneSwitch { label: "Off" }
                PhoneSwitch { label: "Compact"; compact: true; isOn: true }
            }
            PhoneSegmented {
                x: 16
                options: [{value: 1, title: "Raw"}, {value: 2, title: "Cleaned"}, {value: 3, title: "Both"}]
                selection: 2
                onSelected: (value) => selection = value
            }
            PhoneSegmented {
                x: 16; width: parent.width - 32
                size: "card"; fillsWidth: true
                options: [{value: "a", title: "Spectrum"}, {value: "b", title: "Bands"}]
                selection: "a"
                onSelected: (value) => selection = value
            }
            PhoneWordSwitch { x: 20; style: "page"; words: ["Windows", "Excluded"]; selection: 0 }
            PhoneStepSwitch { steps: ["Channels", "Filter", "ICA", "Save"]; selection: 2; done: [0, 1] }
            Row {
                x: 16; spacing: 14
                PhonePickLabel { title: "Welch" }
                PhoneNumberBox { anchors.verticalCenter: parent.verticalCenter; text: "12.5"; unit: "Hz" }
                PhoneInfoMark { anchors.verticalCenter: parent.verticalCenter; note: "A note." }
            }
            Column {
                x: 16; width: parent.width - 32; spacing: 10
                PhoneProgressBar { width: parent.width; fraction: 0.46 }
                PhoneProgressBar { width: parent.width }
            }
        }
    }

    // 3: fields and states.
    Flickable {
        visible: gallery.page === 3
        anchors.fill: parent
        contentHeight: fields.implicitHeight
        Column {
            id: fields
            width: gallery.width
            PhoneTabHeader { words: ["Kit", "Fields"]; selection: 1 }
            PhoneSearchField { text: "Night"; prompt: "Search Recordings" }
            PhoneFieldLabel { title: "Name"; note: "Optional"; topSpacing: 14 }
            PhoneTextField { label: "Name"; prompt: "Recording name"; text: "Night-2 Session" }
            PhoneFieldLabel { title: "Note"; topSpacing: 14 }
            PhoneTextField { label: "Note"; prompt: "A note for yourself"; multiline: true }
            PhoneFieldLabel { title: "Method"; topSpacing: 14 }
            PhoneMenuField {
                label: "Method"; value: "Welch"
                PhoneMenuChoice { text: "Welch"; isChosen: true }
                PhoneMenuChoice { text: "Multitaper" }
            }
            PhoneWarningLine { text: "The window is shorter than two seconds, so the lowest bins are coarse." }
            PhoneFileLine { name: "night-2-session-cleaned-with-a-rather-long-file-name.edf" }
            Item { width: 1; height: 10 }
            PhoneInfoLine { x: 22; width: parent.width - 44; icon: "checkmark.shield"; text: "Verified"; detail: "3 files, 2.1 MB" }
            Item { width: 1; height: 22 }
            PhoneEmptyState {
                icon: "tray"; title: "No Recordings"
                line: "Import an EDF, BDF or CSV file, or open the sample recording."
                buttonTitle: "Import"; buttonIcon: "square.and.arrow.down"; linkTitle: "Open the Sample"
            }
            Item { width: 1; height: 16 }
            PhoneBottomBar {
                note: "Two files will be written."
                PhoneButton { Layout.fillWidth: true; text: "Export"; kind: "primary" }
            }
        }
    }

    // 4: a page with a sheet over it, a swipe row and the appearance pictures.
    Item {
        visible: gallery.page === 4
        anchors.fill: parent
        Column {
            width: parent.width
            PhonePageHeader { title: "Sheets"; subtitle: "and swipe rows"; leading: "back" }
            PhoneCard {
                width: parent.width
                PhoneSwipeRow {
                    rowID: "a"; openID: "a"
                    PhoneRow { title: "Swiped open"; titleStyle: "plain" }
                }
                PhoneSeparator { leading: 18 }
                PhoneSwipeRow {
                    rowID: "b"; openID: "a"
                    PhoneRow { title: "Closed row"; titleStyle: "plain" }
                }
            }
            Row {
                x: 16; topPadding: 16; spacing: 12
                Repeater {
                    model: ["system", "light", "dark"]
                    PhoneAppearancePicture {
                        required property string modelData
                        width: 72; height: 46; cornerRadius: 8; kind: modelData
                    }
                }
            }
        }
        PhoneSheet {
            id: sheet
            PhoneSheetHeader { title: "Rename Window"; subtitle: "Night-2 Session"; cancelTitle: "Cancel"; confirmTitle: "Save"; hasConfirm: true }
            PhoneFieldLabel { title: "Name"; topSpacing: 6 }
            PhoneTextField { label: "Name"; text: "Eyes closed" }
            Item { width: 1; height: 16 }
        }
    }

    // 5: the name prompt; 6: the delete confirmation.
    PhoneNameAlert {
        request: gallery.page === 5 ? { id: "g", title: "Rename Window", message: "A name for the saved window.", actionTitle: "Save", initial: "Eyes closed" } : null
    }
    PhoneConfirmDelete {
        item: gallery.page === 6 ? "Night-2 Session" : null
        titleOf: (item) => "Delete \u201c" + item + "\u201d?"
        messageOf: (item) => "The recording and its results are removed from this computer."
        actionTitleOf: (item) => "Delete"
    }

    // 7: the launch curtain's picture, still, with its version line.
    Rectangle {
        visible: gallery.page === 7
        anchors.fill: parent
        color: PhonePalette.launchGradientBottom
        clip: true
        PhoneLaunchCanvas {
            readonly property var placed: PhoneMetrics.launchPlacement(parent.width, parent.height)
            x: placed.x
            y: placed.y
            showsVersion: 1
        }
    }
}
