/*
 * Lets QML step through the welcome pages: the list is kept here, while WelcomeCardState decides
 * the position and the button's texts, and the outcomes leave as signals.
 */
#include "app/ui/WelcomeCardModel.h"

WelcomeCardModel::WelcomeCardModel(QObject* parent) : QObject(parent) {}

void WelcomeCardModel::setPages(const QVariantList& pages) {
    pages_ = pages;
    // The state is rebuilt for the new count but given the current page, so replacing the list
    // does not ask for the start again.
    state_ = nevo::app::WelcomeCardState(static_cast<int>(pages_.size()), state_.page());
    emit pagesChanged();
    emit pageChanged();
}

QVariantMap WelcomeCardModel::shownPage() const {
    const int index = state_.shownPage();
    return index < 0 ? QVariantMap() : pages_.at(index).toMap();
}

QString WelcomeCardModel::primaryTitle() const {
    return QString::fromStdString(state_.primaryTitle());
}
QString WelcomeCardModel::primaryIdentifier() const {
    return QString::fromStdString(state_.primaryIdentifier());
}
QString WelcomeCardModel::dotsLabel() const {
    return QString::fromStdString(state_.dotsLabel());
}

// One button serves both cases: import is passed on as a request, and any other action counts as a
// page change.
void WelcomeCardModel::primary() {
    if (state_.primary() == nevo::app::WelcomeCardState::Action::import)
        emit importRequested();
    else
        emit pageChanged();
}

void WelcomeCardModel::skip() {
    emit finishRequested();
}

void WelcomeCardModel::restart() {
    state_ = nevo::app::WelcomeCardState(static_cast<int>(pages_.size()));
    emit pageChanged();
}

#include "moc_WelcomeCardModel.cpp"
