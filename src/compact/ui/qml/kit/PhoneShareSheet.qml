import QtQuick
import Nevoscan.ExportPanels
import Nevoscan.Compact

// Hands a finished file (or folder) to the window's share popup ("Save a Copy…", "Show in
// Folder", Done) once no compact sheet or cover of the window is opening or closing, trying up to
// 12 times a quarter of a second apart. `share(url, title, completion)`: the completion runs once
// with {activity ("saveCopy", "showInFolder" or undefined), completed} when the popup closes, or
// not completed when there is no window or the tries ran out. "Show in Folder" opens the folder
// that holds the file; on a desktop that shows no folder the popup says so.
Item {
    id: presenter
    property url sharedUrl
    property string lastActivity: ""

    function share(url, title, completion) {
        chain.pendingTitle = title || ""
        chain.share([url], completion, PhoneRules.shareTries)
    }

    PhoneShareChain {
        id: chain
        property string pendingTitle: ""
        window: presenter.Window.window
        onPresentRequested: (urls) => {
            presenter.sharedUrl = urls[0]
            presenter.lastActivity = ""
            activity.title = chain.pendingTitle
            activity.url = urls[0]
            activity.note = ""
            activity.shown = true
        }
    }
    ExportActivityView {
        id: activity
        objectName: "PhoneShareActivity"
        onCopySaved: presenter.lastActivity = "saveCopy"
        onShowInFolderRequested: {
            activity.note = chain.showInFolder(activity.url)
            if (activity.note.length === 0) presenter.lastActivity = "showInFolder"
        }
        onClosed: {
            shown = false
            chain.sheetClosed(presenter.lastActivity)
        }
    }
}
