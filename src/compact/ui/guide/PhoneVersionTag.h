#pragma once

// The small version tag after a new entry's title ("1.2" in bold 11 on a rounded chip). It is
// drawn once per version and appearance into an image that every row places inline in its title
// text (`PhoneVersionTag.inlineTag("1.2", dark)` in QML gives the markup), never laid out per row.
// The images live for the process in one cache keyed "<version>-true" / "<version>-false".

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class QQmlEngine;

// The tag's image for a version and appearance at the main screen's scale, from the cache or
// drawn and kept there; a null image when it cannot be drawn (nothing is kept then).
QImage phoneVersionTagImage(const QString& version, bool dark);
// The cache key: "1.2-false" for version 1.2 in the light appearance.
QString phoneVersionTagKey(const QString& version, bool dark);

class PhoneVersionTag : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The inline image markup of the tag for styled text, or an empty text when there is no image;
    // the first call adds the images' provider ("image://phoneversiontag/") to the engine.
    Q_INVOKABLE QString inlineTag(const QString& version, bool dark) const;
    static void provideImages(QQmlEngine* engine);
};
