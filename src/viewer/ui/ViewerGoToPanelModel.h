#pragma once

// The go-to panel's view-model (`ViewerGoToPanelModel`, `ViewerModel.goTo`): the typed text against
// the screen's annotations and the end of what it can show; its message line, its list and
// whether Go is enabled. Submitting jumps the screen there; the panel's text starts empty each
// time it opens.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <vector>
#include <QtQml/qqmlregistration.h>

#include "kit/ui/RecordList.h"
#include "model/recording/Recording.h"

class ViewerModel;
Q_MOC_INCLUDE("viewer/ui/ViewerModel.h")

class ViewerGoToPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each viewer screen makes its own parts")
    Q_PROPERTY(ViewerModel* viewer READ viewer CONSTANT)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    // The end of what the screen can show.
    Q_PROPERTY(double limit READ limit NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)  // empty: no message line
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY changed)
    // The annotations that match (roles onsetSeconds, onsetText, text): at most 60.
    Q_PROPERTY(RecordListModel* matches READ matches CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

public:
    // An annotation the text matches, by its place in the list.
    struct Match {
        std::size_t position = 0;
        double onsetSeconds = 0;
        QString onsetText;
        QString text;

        bool operator==(const Match&) const = default;
    };

    explicit ViewerGoToPanelModel(ViewerModel& viewer);

    ViewerModel* viewer() const { return &viewer_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    double limit() const;
    QString message() const;
    bool messageIsError() const;
    RecordListModel* matches() const { return matches_; }
    std::vector<Match> currentMatches() const;
    QString emptyText() const;
    bool canSubmit() const;

    // Go and Return: jumps to the time when there is one (the panel closes); otherwise the panel
    // stays open.
    Q_INVOKABLE bool submit();
    // Clears the text for a fresh opening.
    Q_INVOKABLE void reset();

signals:
    void changed();

private:
    std::vector<nevo::ReviewAnnotation> annotations() const;
    void syncMatches();

    ViewerModel& viewer_;
    QString text_;
    RecordList<Match>* matches_ = nullptr;
};
