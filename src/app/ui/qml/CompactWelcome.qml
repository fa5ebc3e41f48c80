import QtQuick
import Nevoscan.Compact

// The compact layout's paged welcome, with the wide card's pictures. Loaded by its address from
// the window while the window is compact, so a wide launch neither compiles nor makes the compact
// layout's pages.
PhoneWelcomeIntroduction {
    pages: rootModel.compactWelcomePages
    shown: rootModel.showsWelcome && !rootModel.usesWorkspaceLayout
    pictureComponent: Component {
        WelcomePicture {}
    }
    onFinish: rootModel.finishWelcome()
    onImportRecordings: rootModel.finishWelcomeAndImport()
}
