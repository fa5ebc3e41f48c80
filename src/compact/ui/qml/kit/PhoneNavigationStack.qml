import QtQuick
import QtQuick.Controls
import Nevoscan.Compact

// A compact tab's navigation stack: pages slide in from the trailing edge, the system bar stays
// hidden (each page draws its PhonePageHeader), and the leading-edge swipe goes back
// (PhoneSwipeBackEnabler). `hidesTabBar` follows the page on top.
StackView {
    id: stack
    readonly property bool hidesTabBar: (currentItem as PhonePage) !== null && (currentItem as PhonePage).hidesTabBar
    readonly property alias swipeBack: enabler


    pushEnter: Transition {
        XAnimator { from: stack.width; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    pushExit: Transition {
        XAnimator { from: 0; to: -stack.width * 0.3; duration: 250; easing.type: Easing.OutCubic }
    }
    popEnter: Transition {
        XAnimator { from: -stack.width * 0.3; to: 0; duration: 250; easing.type: Easing.OutCubic }
    }
    popExit: Transition {
        XAnimator { from: 0; to: stack.width; duration: 250; easing.type: Easing.OutCubic }
    }

    PhoneSwipeBackEnabler {
        id: enabler
        stack: stack
    }
}
