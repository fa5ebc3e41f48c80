#pragma once

// The go-to panel's view-model (`ViewerGoToPanelModel`): the typed text against the recording's
// annotations and the limit of what can be shown; its message line, its list and whether Go is
// enabled. Submitting reports the time to jump to; the panel's text starts empty each time.

#include <QObject>
#include <QString>
#include <QVariantList>

class ViewerGoToPanelModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(double limit READ limit WRITE setLimit NOTIFY changed)
    // {id, onsetSeconds, text}, by onset.
    Q_PROPERTY(QVariantList annotations READ annotations WRITE setAnnotations NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)  // empty: no message line
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY changed)
    // {onsetSeconds, onsetText, text}: at most 60.
    Q_PROPERTY(QVariantList matches READ matches NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)

public:
    explicit ViewerGoToPanelModel(QObject* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    double limit() const { return limit_; }
    void setLimit(double limit);
    QVariantList annotations() const { return annotations_; }
    void setAnnotations(const QVariantList& annotations);
    QString message() const;
    bool messageIsError() const;
    QVariantList matches() const;
    QString emptyText() const;
    bool canSubmit() const;

    // Go and Return: reports the time when there is one; otherwise the panel stays open.
    Q_INVOKABLE bool submit();
    // Clears the text for a fresh opening.
    Q_INVOKABLE void reset();

signals:
    void changed();
    void jumpRequested(double seconds);

private:
    QString text_;
    double limit_ = 0;
    QVariantList annotations_;
};
