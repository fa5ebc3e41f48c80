import QtQuick
import Nevoscan.Compact

// The frame of every compact page: the page ground under everything (safe areas included), no
// system navigation bar (the page draws its own header), and the swipe back of the stack it is
// pushed on (PhoneNavigationStack). `hidesTabBar` asks the tab bar to go while the page is on top;
// a page with a bottom bar (PhoneBottomBar, not in a sheet) hides it too.
Rectangle {
    id: page
    property bool hidesTabBar: false

    color: PhonePalette.pageGround
}
