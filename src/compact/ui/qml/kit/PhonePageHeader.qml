import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Nevoscan.Compact

// A compact page's own header bar: the title (and subtitle) centred, a round back or close
// button on the leading side ("back", "close" or "none"), the page's buttons on the trailing
// side. The button runs `back()` when `handlesBack` is set, else pops the stack the page is on,
// else runs the environment's dismiss action (the sheet's or cover's close). 50 points high, 62
// when the title may take two lines.
Item {
    id: header
    property string title
    property string subtitle: ""
    property string leading: "back"
    property real titleInset: 66
    property bool wrapsTitle: false
    property bool handlesBack: false
    // The stack to pop when nobody handles back; null: the stack of the page the header is on.
    property StackView navigationStack: null
    default property alias trailing: trailingRow.data
    signal back()

    function goBack() {
        if (handlesBack) {
            back()
            return
        }
        let stack = navigationStack
        for (let up = header.parent; !stack && up; up = up.parent)
            if (up.StackView.view) stack = up.StackView.view
        if (stack && stack.depth > 1) stack.pop()
        else header.CompactEnvironment.dismiss()
    }

    width: parent ? parent.width : implicitWidth
    implicitHeight: wrapsTitle ? 62 : 50

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 8
        PhoneRoundButton {
            visible: header.leading === "back" || header.leading === "close"
            icon: header.leading === "close" ? "xmark" : "chevron.left"
            label: header.leading === "close" ? "Close" : "Back"
            style: "plain"
            identifier: header.leading === "close" ? "PhoneClose" : "PhoneBack"
            onClicked: header.goBack()
        }
        Item { Layout.fillWidth: true }
        Row { id: trailingRow; spacing: 8 }
    }
    Column {
        anchors.centerIn: parent
        width: Math.max(0, header.width - 2 * header.titleInset)
        spacing: 1
        Accessible.role: Accessible.Heading
        Accessible.name: header.subtitle.length > 0 ? header.title + ", " + header.subtitle : header.title
        Text {
            objectName: "PhonePageTitle"
            width: parent.width
            text: header.title
            font: PhoneMetrics.font(header.wrapsTitle ? "pageHeaderButton" : "pageHeaderTitle")
            color: PhonePalette.primaryText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            wrapMode: header.wrapsTitle ? Text.Wrap : Text.NoWrap
            maximumLineCount: header.wrapsTitle ? 2 : 1
            fontSizeMode: header.wrapsTitle ? Text.FixedSize : Text.HorizontalFit
            minimumPointSize: font.pointSize * 0.8
            height: header.wrapsTitle ? implicitHeight : PhoneMetrics.lineBox(16.5)
            lineHeightMode: header.wrapsTitle ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: header.wrapsTitle ? 18.125 : 1
        }
        PhoneLineText {
            width: parent.width
            visible: header.subtitle.length > 0
            text: header.subtitle
            fontName: "pageHeaderSubtitle"
            color: PhonePalette.tertiaryText
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
