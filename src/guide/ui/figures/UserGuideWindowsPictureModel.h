#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "workspacepages/ui/WindowEditorModel.h"

namespace nevo::guide::figures {
struct UserGuideSamples;
}

// What the user guide's picture of the recording's windows shows: the saved-window editor of the
// sample recording, cut to its first 12 channels, with the window "Eyes closed, rest" (20 to 50 s,
// every channel) in its form and two saved windows, of which "Task block 3" (280 to 320 s) runs
// past the recording's 300 s; and the excluded-window editor with its one window "Movement".
// Both editors show these constants only: nothing is read from or written to the library.
//
// GUI thread only.
class UserGuideWindowsPictureModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WindowEditorModel* saved READ saved CONSTANT)
    Q_PROPERTY(WindowEditorModel* excluded READ excluded CONSTANT)

public:
    static constexpr std::size_t kChannelCount = 12;

    // Shows the guide's sample data.
    explicit UserGuideWindowsPictureModel(QObject* parent = nullptr);

    void show(const nevo::guide::figures::UserGuideSamples& samples);

    // The sample recording with at most its first 12 channels.
    static nevo::Recording windowsRecording(const nevo::Recording& recording);

    WindowEditorModel* saved() const { return saved_; }
    WindowEditorModel* excluded() const { return excluded_; }

private:
    WindowEditorModel* saved_ = nullptr;
    WindowEditorModel* excluded_ = nullptr;
};
