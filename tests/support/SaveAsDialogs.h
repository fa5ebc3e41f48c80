#pragma once

// Save As through Qt's own file dialog as a user meets it: an account whose home holds a documents
// folder or none, and a name typed into the open dialog's field and saved.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace nevo::testing {

// The user's account while it lives: HOME is `home`, and no user-dirs file names another documents
// folder (the configuration folder is under that home); the old values are back at its end.
class SaveAsAccount {
public:
    explicit SaveAsAccount(const std::filesystem::path& home)
        : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
        qputenv("HOME", QByteArray::fromStdString(home.string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((home / ".config").string()));
    }
    ~SaveAsAccount() {
        qputenv("HOME", oldHome_);
        if (oldConfig_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig_);
    }
    SaveAsAccount(const SaveAsAccount&) = delete;
    SaveAsAccount& operator=(const SaveAsAccount&) = delete;

private:
    QByteArray oldHome_;
    QByteArray oldConfig_;
};

namespace save_as_detail {

inline QQuickItem* shownItem(QQuickItem* root, const QString& name) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->objectName() == name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = shownItem(child, name)) return found;
    return nullptr;
}

// The shown button titled `text` (the dialog's buttons have no objectName).
inline QQuickItem* buttonTitled(QQuickItem* root, const QString& text) {
    if (!root || !root->isVisible()) return nullptr;
    if (root->inherits("QQuickAbstractButton") && root->property("text").toString() == text) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = buttonTitled(child, text)) return found;
    return nullptr;
}

// Runs the event loop until `done` holds (the test runner's own time-out ends a hang).
template <class Predicate>
void settle(Predicate done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

inline void clickAt(QQuickWindow* window, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

}  // namespace save_as_detail

// The text of the open file dialog's name field in `window`, once the field is shown.
inline QString proposedName(QQuickWindow* window) {
    using namespace save_as_detail;
    QQuickItem* field = nullptr;
    settle([&] {
        field = shownItem(window->contentItem(), QStringLiteral("fileNameTextField"));
        return field && field->width() > 0;
    });
    return field->property("text").toString();
}

// Types `typed` over the name the open file dialog of `window` proposes, as a user does (select
// all, then the keys), and presses its Save button. Returns the field's text before Save.
inline QString saveTypedName(QQuickWindow* window, const QString& typed) {
    using namespace save_as_detail;
    QQuickItem* field = nullptr;
    settle([&] {
        field = shownItem(window->contentItem(), QStringLiteral("fileNameTextField"));
        return field && field->width() > 0;
    });
    clickAt(window, field);
    settle([&] { return field->hasActiveFocus(); });
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar ch : typed) QTest::keyClick(window, ch.toLatin1());
    const QString entered = field->property("text").toString();
    QQuickItem* save = nullptr;
    settle([&] {
        save = buttonTitled(window->contentItem(), QStringLiteral("Save"));
        return save && save->isEnabled();
    });
    clickAt(window, save);
    return entered;
}

// Presses Save of the open file dialog of `window`, the proposed name unchanged.
inline void saveProposedName(QQuickWindow* window) {
    using namespace save_as_detail;
    QQuickItem* save = nullptr;
    settle([&] {
        save = buttonTitled(window->contentItem(), QStringLiteral("Save"));
        return save && save->isEnabled() &&
               shownItem(window->contentItem(), QStringLiteral("fileNameTextField"));
    });
    clickAt(window, save);
}

namespace save_as_detail {

// The file dialog under `owner` that is open.
inline QObject* shownFileDialog(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>())
        if (child->inherits("QQuickFileDialog") && child->property("visible").toBool()) return child;
    return nullptr;
}

inline std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline QString textOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

}  // namespace save_as_detail

// Save As of the stored file `stored` through the file dialog under `owner` that `open` shows in
// `window`, on two accounts made under `scratch`. With a documents folder the dialog opens there
// under the stored file's name, and Save leaves the copy there; without one it opens in the home
// folder, and a plain name, a relative path and a full path with a space typed into it each get
// the stored bytes at that place. The stored file stays. Fails the running test on a difference.
inline void checkSaveAsPlaces(QQuickWindow* window, QObject* owner, const std::function<void()>& open,
                              const std::filesystem::path& stored, const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    using namespace save_as_detail;
    QVERIFY(owner);
    QVERIFY(fs::is_regular_file(stored));
    const std::string name = stored.filename().string();
    const std::string bytes = bytesOf(stored);
    // The click opens the dialog at once, or never.
    QObject* picker = nullptr;
    const auto offer = [&] {
        open();
        return (picker = shownFileDialog(owner)) != nullptr;
    };
    const auto closed = [&] { settle([&] { return !picker->property("visible").toBool(); }); };
    {
        const fs::path home = scratch / "with-documents";
        fs::create_directories(home / "Documents");
        const SaveAsAccount account(home);
        QVERIFY2(offer(), "the Save As dialog did not open");
        QCOMPARE(picker->property("currentFolder").toUrl(), QUrl::fromLocalFile(textOf(home / "Documents")));
        QCOMPARE(picker->property("selectedFile").toUrl(),
                 QUrl::fromLocalFile(textOf(home / "Documents" / name)));
        QCOMPARE(proposedName(window), QString::fromStdString(name));
        saveProposedName(window);
        closed();
        QVERIFY2(fs::exists(home / "Documents" / name), name.c_str());
        QVERIFY(bytesOf(home / "Documents" / name) == bytes);
    }
    const fs::path home = scratch / "without-documents";
    const fs::path elsewhere = scratch / "elsewhere";
    fs::create_directories(home / "sub");
    fs::create_directories(elsewhere);
    const SaveAsAccount account(home);
    struct Case {
        const char* what;
        QString typed;
        fs::path expected;
    };
    const Case cases[] = {
        {"a plain name", QStringLiteral("edited.out"), home / "edited.out"},
        {"a relative path", QStringLiteral("sub/nested.out"), home / "sub" / "nested.out"},
        {"a full path with a space", textOf(elsewhere / "full path.out"), elsewhere / "full path.out"},
    };
    for (const Case& c : cases) {
        QVERIFY2(offer(), c.what);
        QCOMPARE(picker->property("currentFolder").toUrl(), QUrl::fromLocalFile(textOf(home)));
        QCOMPARE(proposedName(window), QString::fromStdString(name));
        QCOMPARE(saveTypedName(window, c.typed), c.typed);
        closed();
        QVERIFY2(fs::exists(c.expected), c.what);
        QVERIFY2(bytesOf(c.expected) == bytes, c.what);
    }
    QVERIFY(!fs::exists(home / "Documents"));
    QVERIFY(fs::is_regular_file(stored));
}

}  // namespace nevo::testing
