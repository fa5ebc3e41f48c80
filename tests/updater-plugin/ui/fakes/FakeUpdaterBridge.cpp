// Stand-ins for the update plug-in, one per way a plug-in file can be unfit: the build makes one
// library of this file per FAKE_ variant (FAKE_GOOD passes every check and counts its calls).

#include <QObject>
#include <QtPlugin>

#if defined(FAKE_WRONG_CLASS)
class OtherUpdaterBridge : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "EEGNevoscan.FreshetUpdaterBridge/1")
#else
class EEGFreshetUpdaterBridge : public QObject {
    Q_OBJECT
#if defined(FAKE_WRONG_IID)
    Q_PLUGIN_METADATA(IID "EEGNevoscan.FreshetUpdaterBridge/2")
#else
    Q_PLUGIN_METADATA(IID "EEGNevoscan.FreshetUpdaterBridge/1")
#endif
#endif
#if defined(FAKE_NON_BOOL)
    Q_PROPERTY(int automaticallyChecksForUpdates READ automatic WRITE setAutomatic)
#else
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automatic WRITE setAutomatic)
#endif
    Q_PROPERTY(int starts MEMBER starts_)
    Q_PROPERTY(int checks MEMBER checks_)

public:
    Q_INVOKABLE void startUpdater() {
        ++starts_;
    }
#if !defined(FAKE_NO_CHECK_METHOD)
    Q_INVOKABLE void checkForUpdates() {
        ++checks_;
    }
#endif
    int automatic() const {
        return automatic_ ? 1 : 0;
    }
    void setAutomatic(int on) {
#if !defined(FAKE_REFUSING)
        automatic_ = on != 0;
#else
        (void)on;
#endif
    }

private:
    bool automatic_ = true;
    int starts_ = 0;
    int checks_ = 0;
};

#include "FakeUpdaterBridge.moc"
