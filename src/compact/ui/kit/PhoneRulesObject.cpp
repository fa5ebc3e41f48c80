/*
 * Gives QML the swipe, sheet, label, welcome and launch rules of the compact interface as methods
 * that adapt plain C++ functions. Arguments are converted on the way in, and results come back as
 * numbers, strings, maps or lists that QML can read. The helpers number() and text() turn a
 * missing QVariant into an empty optional, so a rule can tell a value not given from one that was.
 * Enumerators cross as fixed words, which the QML side has to match letter for letter. Swipe state
 * is not kept between calls: it is passed in and handed back each time.
 */
#include "compact/ui/kit/PhoneRulesObject.h"

#include <QQmlEngine>
#include <optional>

#include "app/LaunchCurtain.h"
#include "base/AppVersion.h"
#include "compact/MainTabs.h"
#include "compact/kit/PhoneControls.h"
#include "compact/kit/PhoneShare.h"
#include "compact/kit/PhoneSheets.h"
#include "compact/kit/PhoneSwipe.h"
#include "compact/kit/PhoneType.h"
#include "compact/welcome/PhoneWelcome.h"
#include "kit/ui/QtConversions.h"

namespace compact = nevo::compact;

namespace {

std::optional<double> number(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

// An empty string counts as a present value, unlike null or undefined; identifier() depends on
// that difference.
std::optional<std::string> text(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString().toStdString();
}

QString qtText(std::string_view view) {
    // The length goes along because a string_view need not end in a zero byte.
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

QVariantMap layoutMap(const compact::PhoneWelcomeBodyLayout& layout) {
    return {{QStringLiteral("pictureHeight"), layout.pictureHeight},
            {QStringLiteral("pictureTop"), layout.pictureTop},
            {QStringLiteral("scrolls"), layout.scrolls}};
}

}  // namespace

PhoneRulesObject::PhoneRulesObject(QObject* parent) : QObject(parent) {}

// No C++ ownership is set here, so the engine that calls this takes the new object and deletes it.
// Engines need not share one, as the methods below read no member.
PhoneRulesObject* PhoneRulesObject::create(QQmlEngine*, QJSEngine*) {
    return new PhoneRulesObject();
}

qreal PhoneRulesObject::swipeBackDelay() const {
    return compact::phoneSwipeBackDelaySeconds;
}

int PhoneRulesObject::shareTries() const {
    return compact::phoneShareTries;
}

QVariantList PhoneRulesObject::mainTabs() {
    QVariantList list;
    for (const auto& face : compact::mainTabFaces())
        list.append(QVariantMap{{QStringLiteral("raw"), qtText(toRaw(face.tab))},
                                {QStringLiteral("title"), qtText(face.title)},
                                {QStringLiteral("symbol"), qtText(face.symbol)},
                                {QStringLiteral("identifier"), qtText(face.identifier)}});
    return list;
}

qreal PhoneRulesObject::swipeOffset(bool isOpen, qreal drag) const {
    return compact::phoneSwipeOffset(isOpen, drag);
}
qreal PhoneRulesObject::swipeReveal(qreal offset) const {
    return compact::phoneSwipeReveal(offset);
}
qreal PhoneRulesObject::swipeDeleteOpacity(qreal reveal) const {
    return compact::phoneSwipeDeleteOpacity(reveal);
}
qreal PhoneRulesObject::swipeDeleteScale(qreal reveal) const {
    return compact::phoneSwipeDeleteScale(reveal);
}

// Computes one step of a swipe from the caller's state, which is not changed here: the caller must
// store both returned values and pass them in with the next call. An empty openID stands for
// nothing open in both directions, so an item's own id must not be empty.
QVariantMap PhoneRulesObject::swipeChanged(const QString& openID, qreal drag, const QString& id,
                                           const QString& phase, qreal translation) const {
    compact::PhoneSwipeState state;
    if (!openID.isEmpty()) state.openID = openID.toStdString();
    state.drag = drag;
    // A phase other than ended or cancelled counts as moved, a misspelt one included.
    const auto which = phase == QLatin1String("ended")       ? compact::PhoneSwipePhase::ended
                       : phase == QLatin1String("cancelled") ? compact::PhoneSwipePhase::cancelled
                                                             : compact::PhoneSwipePhase::moved;
    const auto out = compact::phoneSwipeChanged(state, id.toStdString(), which, translation);
    return {{QStringLiteral("openID"), out.openID ? QString::fromStdString(*out.openID) : QString()},
            {QStringLiteral("drag"), out.drag}};
}

bool PhoneRulesObject::swipeTapCloses(const QString& openID, const QString& id) const {
    compact::PhoneSwipeState state;
    if (!openID.isEmpty()) state.openID = openID.toStdString();
    return compact::phoneSwipeTapCloses(state, id.toStdString());
}

bool PhoneRulesObject::swipeBackMayBegin(int pages, qreal secondsSincePageShown) const {
    return compact::phoneSwipeBackMayBegin(pages, secondsSincePageShown);
}

qreal PhoneRulesObject::fittedSheetHeight(const QVariant& measuredContent,
                                          const QVariant& screenHeight) const {
    // Both sizes go through number(), so one that QML does not have yet, undefined or null,
    // reaches the rule as absent and not as a height of 0.
    return compact::phoneFittedSheetHeight(number(measuredContent), number(screenHeight));
}

qreal PhoneRulesObject::fullSheetHeight(const QVariant& top, const QVariant& screenHeight) const {
    return compact::phoneFullSheetHeight(number(top), number(screenHeight));
}

// The switch has no default, so a compiler that checks enum switches can point out a new
// enumerator; until it gets a case, it would reach QML as none. sheetTrailing() and stepLook() are
// built the same way, with upcoming as the fallback word of stepLook().
QString PhoneRulesObject::sheetLeading(bool hasMenu, bool hasCancelTitle) const {
    switch (compact::phoneSheetLeading(hasMenu, hasCancelTitle)) {
        case compact::PhoneSheetLeading::menu:
            return QStringLiteral("menu");
        case compact::PhoneSheetLeading::cancel:
            return QStringLiteral("cancel");
        case compact::PhoneSheetLeading::none:
            break;
    }
    return QStringLiteral("none");
}

QString PhoneRulesObject::sheetTrailing(bool hasConfirmTitle, bool hasConfirmAction,
                                        bool hasGuideArticle) const {
    switch (compact::phoneSheetTrailing(hasConfirmTitle, hasConfirmAction, hasGuideArticle)) {
        case compact::PhoneSheetTrailing::confirm:
            return QStringLiteral("confirm");
        case compact::PhoneSheetTrailing::guide:
            return QStringLiteral("guide");
        case compact::PhoneSheetTrailing::none:
            break;
    }
    return QStringLiteral("none");
}

qreal PhoneRulesObject::sheetHeaderHeight(bool compact) const {
    // The bool parameter hides the namespace alias of the same name, yet the qualified call still
    // compiles: a name in front of a double colon is looked up only among namespaces, types and
    // templates, so the variable is passed over.
    return compact::phoneSheetHeaderHeight(compact);
}

qreal PhoneRulesObject::sheetHeaderTopPadding(bool compact) const {
    return compact::phoneSheetHeaderTopPadding(compact);
}

bool PhoneRulesObject::nameCanSave(const QString& text) const {
    return compact::phoneNameCanSave(text.toStdString());
}

QString PhoneRulesObject::progressValueText(const QVariant& fraction) const {
    return QString::fromStdString(compact::phoneProgressValueText(number(fraction)));
}

qreal PhoneRulesObject::progressFraction(qreal fraction) const {
    return compact::phoneProgressFraction(fraction);
}

QString PhoneRulesObject::stepLook(bool isCurrent, bool isFinished) const {
    switch (compact::phoneStepLook(isCurrent, isFinished)) {
        case compact::PhoneStepLook::current:
            return QStringLiteral("current");
        case compact::PhoneStepLook::finished:
            return QStringLiteral("finished");
        case compact::PhoneStepLook::upcoming:
            break;
    }
    return QStringLiteral("upcoming");
}

QString PhoneRulesObject::stepSpokenValue(bool isCurrent, bool isFinished) const {
    // Goes through the same phoneStepLook() as stepLook(), so the spoken value and the look follow
    // from one decision.
    return qtText(compact::phoneStepSpokenValue(compact::phoneStepLook(isCurrent, isFinished)));
}

QString PhoneRulesObject::groupSpokenValue(bool isOpen) const {
    return qtText(compact::phoneGroupSpokenValue(isOpen));
}

QString PhoneRulesObject::infoMarkLabel(const QVariant& title) const {
    // The string_view passed on points into this local, which therefore has to live until the call
    // returns. The two number box methods below keep their converted strings for the same reason.
    const auto given = text(title);
    return QString::fromStdString(
        compact::phoneInfoMarkLabel(given ? std::optional<std::string_view>(*given) : std::nullopt));
}

QString PhoneRulesObject::numberBoxLabel(const QString& boxText, const QVariant& spoken) const {
    // A parameter named text would hide the helper text(), and this call would not compile.
    const auto words = text(spoken);
    return QString::fromStdString(compact::phoneNumberBoxLabel(
        boxText.toStdString(), words ? std::optional<std::string_view>(*words) : std::nullopt));
}

QString PhoneRulesObject::numberBoxValue(const QString& boxText, const QVariant& unit,
                                         const QVariant& spoken) const {
    const auto u = text(unit);
    const auto words = text(spoken);
    return QString::fromStdString(compact::phoneNumberBoxValue(
        boxText.toStdString(), u ? std::optional<std::string_view>(*u) : std::nullopt,
        words ? std::optional<std::string_view>(*words) : std::nullopt));
}

QString PhoneRulesObject::identifier(const QVariant& given, const QString& stem, const QString& title) const {
    const auto id = text(given);
    // An identifier that is given but empty is settled here, before the rule is asked: stem chip-
    // and title Alpha give chip-Alpha. A missing one goes on as an empty optional, and
    // phoneIdentifier() decides.
    if (id && id->empty()) return QString::fromStdString(stem.toStdString() + title.toStdString());
    return QString::fromStdString(compact::phoneIdentifier(
        id ? std::optional<std::string_view>(*id) : std::nullopt, stem.toStdString(), title.toStdString()));
}

// Works in two steps: the heights choose a body, then the body gives its layout.
// welcomeBodyLayout() does only the second step, for a body that QML names.
QVariantMap PhoneRulesObject::welcomeBody(qreal available, qreal heightLarge, qreal heightSmall) const {
    return layoutMap(
        compact::phoneWelcomeBodyLayout(compact::phoneWelcomeBody(available, heightLarge, heightSmall)));
}

QVariantMap PhoneRulesObject::welcomeBodyLayout(const QString& body) const {
    // A name that is neither large nor scrolling, an empty one included, is taken as small.
    const auto which = body == QLatin1String("large")       ? compact::PhoneWelcomeBody::large
                       : body == QLatin1String("scrolling") ? compact::PhoneWelcomeBody::scrolling
                                                            : compact::PhoneWelcomeBody::small;
    return layoutMap(compact::phoneWelcomeBodyLayout(which));
}

qreal PhoneRulesObject::welcomeMarkSide(qreal pictureHeight) const {
    return compact::phoneWelcomeMarkSide(pictureHeight);
}

bool PhoneRulesObject::welcomeIsLastPage(int pageID, int pageCount) const {
    return compact::phoneWelcomeIsLastPage(pageID, pageCount);
}

QString PhoneRulesObject::welcomePrimaryTitle(bool isLast) const {
    return qtText(compact::phoneWelcomePrimaryTitle(isLast));
}

QString PhoneRulesObject::welcomePrimaryIdentifier(bool isLast) const {
    return qtText(compact::phoneWelcomePrimaryIdentifier(isLast));
}

QString PhoneRulesObject::welcomeMarksLabel(int pageID, int pageCount) const {
    return QString::fromStdString(compact::phoneWelcomeMarksLabel(pageID, pageCount));
}

namespace {

// Flattens curtain steps to maps in the same order. The target, start and duration pass through
// unchanged, while the two enums become words, so QML needs no knowledge of the C++ types.
QVariantList curtainSteps(const std::vector<nevo::app::CurtainStep>& steps) {
    using V = nevo::app::CurtainValue;
    using E = nevo::app::CurtainEasing;
    QVariantList list;
    for (const auto& step : steps) {
        // Starting from ground keeps the pointer valid for an enumerator that has no case; such a
        // step would be reported as ground.
        const char* value = "ground";
        switch (step.value) {
            case V::showsVersion:
                value = "showsVersion";
                break;
            case V::artGlow:
                value = "artGlow";
                break;
            case V::foreground:
                value = "foreground";
                break;
            case V::rise:
                value = "rise";
                break;
            case V::ground:
                value = "ground";
                break;
            case V::groundScale:
                value = "groundScale";
                break;
            case V::isShown:
                value = "isShown";
                break;
        }
        list.append(
            QVariantMap{{QStringLiteral("value"), QString::fromLatin1(value)},
                        {QStringLiteral("to"), step.to},
                        {QStringLiteral("startMs"), step.startMs},
                        {QStringLiteral("durationMs"), step.durationMs},
                        {QStringLiteral("easing"), step.easing == E::easeOut     ? QStringLiteral("easeOut")
                                                   : step.easing == E::easeInOut ? QStringLiteral("easeInOut")
                                                                                 : QStringLiteral("none")}});
    }
    return list;
}

}  // namespace

QVariantList PhoneRulesObject::curtainIntro(bool reduceMotion) const {
    return curtainSteps(nevo::app::curtainIntro(reduceMotion));
}

QVariantList PhoneRulesObject::curtainSkip() const {
    return curtainSteps(nevo::app::curtainSkip());
}

QString PhoneRulesObject::launchVersionLine() const {
    return QString::fromStdString(nevo::app::launchVersionText(nevo::appShortVersion()));
}

#include "moc_PhoneRulesObject.cpp"
