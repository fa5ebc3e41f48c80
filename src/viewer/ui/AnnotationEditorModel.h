#pragma once

#include <QObject>
#include <QString>
#include <QUuid>
#include <QStringList>
#include <QVariantMap>

#include "kit/ui/PropertyNotices.h"
#include "viewer/annotations/AnnotationActions.h"

// The annotation editor of one opening (wide panel or compact card): its working copy of the
// request, the texts and steppers it shows and its decisions. It never changes a recording: Save,
// Delete and Revert are handed on through signals, after which the editor closes itself.
class AnnotationEditorModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    Q_PROPERTY(QUuid requestId READ requestId NOTIFY requestChanged)
    // Null for a new annotation.
    Q_PROPERTY(QUuid annotationId READ annotationId NOTIFY requestChanged)
    Q_PROPERTY(QString origin READ origin NOTIFY requestChanged)  // "", "From file", "Edited", "Added here"
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY requestChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY draftChanged)
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY draftChanged)  // "Note", "Event", ...
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
    Q_PROPERTY(double onset READ onset NOTIFY onsetChanged)
    Q_PROPERTY(QString onsetText READ onsetText NOTIFY onsetChanged)
    Q_PROPERTY(double onsetUpperBound READ onsetUpperBound NOTIFY onsetChanged)
    Q_PROPERTY(bool canDecreaseOnset READ canDecreaseOnset NOTIFY onsetChanged)
    Q_PROPERTY(bool canIncreaseOnset READ canIncreaseOnset NOTIFY onsetChanged)
    Q_PROPERTY(QString redLineLabel READ redLineLabel NOTIFY onsetChanged)
    Q_PROPERTY(QString sheetRedLineLabel READ sheetRedLineLabel NOTIFY onsetChanged)
    Q_PROPERTY(bool hasDuration READ hasDuration WRITE setHasDuration NOTIFY lengthChanged)
    Q_PROPERTY(double duration READ duration NOTIFY lengthChanged)
    Q_PROPERTY(QString lengthText READ lengthText NOTIFY lengthChanged)
    Q_PROPERTY(bool canDecreaseLength READ canDecreaseLength NOTIFY lengthChanged)
    Q_PROPERTY(bool canIncreaseLength READ canIncreaseLength NOTIFY lengthChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY draftChanged)
    // The warning shown before Save when the text would be stored as "Annotation"; "" otherwise.
    Q_PROPERTY(QString identifyingWarning READ identifyingWarning NOTIFY requestChanged)
    Q_PROPERTY(QString originNote READ originNote NOTIFY requestChanged)
    Q_PROPERTY(QString timeFootnote READ timeFootnote CONSTANT)
    Q_PROPERTY(bool showsDelete READ showsDelete NOTIFY requestChanged)
    Q_PROPERTY(bool showsRevert READ showsRevert NOTIFY requestChanged)
    Q_PROPERTY(bool confirmDelete READ confirmDelete NOTIFY confirmDeleteChanged)
    // The compact card's first three recent texts (new annotations only).
    Q_PROPERTY(QStringList recentChips READ recentChips NOTIFY requestChanged)
    Q_PROPERTY(bool showsCompactFooter READ showsCompactFooter NOTIFY requestChanged)

public:
    explicit AnnotationEditorModel(QObject* parent = nullptr);

    // Opens (or re-opens) with a fresh working copy of the request.
    void open(const nevo::AnnotationEditorRequest& request, const QStringList& recentTexts = {});
    const nevo::AnnotationEditorRequest& request() const { return request_; }

    bool isOpen() const { return open_; }
    QUuid requestId() const;
    QUuid annotationId() const;
    QString origin() const;
    QString title() const;
    QString subtitle() const;
    QString text() const;
    void setText(const QString& text);
    QString kind() const;
    void setKind(const QString& raw);
    QStringList kinds() const;
    double onset() const { return request_.onset; }
    QString onsetText() const;
    double onsetUpperBound() const;
    bool canDecreaseOnset() const;
    bool canIncreaseOnset() const;
    QString redLineLabel() const;
    QString sheetRedLineLabel() const;
    bool hasDuration() const { return request_.hasDuration; }
    void setHasDuration(bool on);
    double duration() const { return request_.duration; }
    QString lengthText() const;
    bool canDecreaseLength() const;
    bool canIncreaseLength() const;
    bool canSave() const;
    QString identifyingWarning() const;
    QString originNote() const;
    QString timeFootnote() const;
    bool showsDelete() const;
    bool showsRevert() const;
    bool confirmDelete() const { return confirmDelete_; }
    QStringList recentChips() const;
    bool showsCompactFooter() const;

    Q_INVOKABLE void decreaseOnset();
    Q_INVOKABLE void increaseOnset();
    Q_INVOKABLE void useRedLine();
    Q_INVOKABLE void decreaseLength();
    Q_INVOKABLE void increaseLength();
    // The compact card's snapped steps and chips.
    Q_INVOKABLE void stepStart(double step);
    Q_INVOKABLE void shortenDuration();
    Q_INVOKABLE void lengthenDuration();
    Q_INVOKABLE void chooseRecentText(const QString& text);

    // Hands the working copy over (only while Save is enabled) and closes.
    Q_INVOKABLE void save();
    // A file or edited annotation goes at once; an added one asks "Delete this annotation?" first.
    Q_INVOKABLE void requestDelete();
    Q_INVOKABLE void deletePermanently();
    // Closes the question only; the editor stays open.
    Q_INVOKABLE void cancelDelete();
    Q_INVOKABLE void revert();
    // Cancel and the close button: nothing is handed over.
    Q_INVOKABLE void close();

signals:
    void openChanged();
    void requestChanged();
    void draftChanged();
    void onsetChanged();
    void lengthChanged();
    void confirmDeleteChanged();
    void saveRequested(const nevo::AnnotationEditorRequest& request);
    void deleteRequested(const QUuid& annotationId);
    void revertRequested(const QUuid& annotationId);

private:
    void changed();
    void setConfirmDelete(bool on);

    nevo::AnnotationEditorRequest request_;
    QStringList recentTexts_;
    bool open_ = false;
    bool confirmDelete_ = false;
    PropertyNotices notices_{this,
                             {&AnnotationEditorModel::draftChanged, &AnnotationEditorModel::onsetChanged,
                              &AnnotationEditorModel::lengthChanged, &AnnotationEditorModel::requestChanged}};
};
