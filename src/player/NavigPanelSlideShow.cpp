// The navigation panel's slide-show mode: close, previous, play or stop and
// next take the place of the page buttons while a slide show is open.
#include "player/NavigPanel.h"

#include "player/previews/SlideShowInstance.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace vq {

namespace {

// The program's picture, or the style's own where the program has none.
QIcon slideShowIcon(const QString &resource, QStyle::StandardPixmap fallback)
{
    // A QIcon built from a missing file reports no error and simply shows nothing, so the file is
    // tested first. QFile also accepts the ":/" paths of compiled-in resources.
    if (QFile::exists(resource))
        return QIcon(resource);
    return QApplication::style()->standardIcon(fallback);
}

// In milliseconds, so a playing show moves on every three seconds.
const int slideInterval = 3000;

} // namespace

// Needs navigBar and must run once, after the page buttons are added. Actions added to the bar
// later are not in pageActions and so are not hidden in slide-show mode; a second run would take
// the slide-show buttons for page buttons.
void NavigPanel::makeSlideShowButtons()
{
    // The page buttons of the panel made so far give way to the slide-show
    // buttons.
    for (QAction *action : navigBar->actions())
        pageActions << action;
    // The button comes in as a reference to the member pointer, so the new button is stored in the
    // panel itself. The bar shows and hides its widgets through their actions, so it is the action
    // that starts hidden and is kept in slideShowActions.
    auto add = [this](QToolButton *&button, const char *name, const QIcon &icon, const QString &tip) {
        button = new QToolButton(navigBar);
        button->setObjectName(QLatin1String(name));
        button->setIcon(icon);
        button->setToolTip(tip);
        QAction *action = navigBar->addWidget(button);
        action->setVisible(false);
        slideShowActions << action;
    };
    add(closeSlideShowBtn, "closeSlideShowBtn",
        slideShowIcon(QStringLiteral(":/exc/resources/images/close.png"), QStyle::SP_DialogCloseButton),
        tr("Zavřít slideshow"));
    add(prevSlideBtn, "prevSlideBtn",
        slideShowIcon(QStringLiteral(":/exc/resources/images/prev.png"), QStyle::SP_MediaSeekBackward),
        tr("Předchozí"));
    // Icon and tool tip stay empty here because showPlayButtonState(false) below sets both.
    add(playSlideShowBtn, "playSlideShowBtn", QIcon(), QString());
    add(nextSlideBtn, "nextSlideBtn",
        slideShowIcon(QStringLiteral(":/exc/resources/images/next.png"), QStyle::SP_MediaSeekForward),
        tr("Další"));
    showPlayButtonState(false);
    connect(closeSlideShowBtn, &QToolButton::clicked, this, &NavigPanel::on_closeSlideShowBtn_clicked);
    connect(prevSlideBtn, &QToolButton::clicked, this, &NavigPanel::on_prevSlideBtn_clicked);
    connect(playSlideShowBtn, &QToolButton::clicked, this, &NavigPanel::on_playSlideShowBtn_clicked);
    connect(nextSlideBtn, &QToolButton::clicked, this, &NavigPanel::on_nextSlideBtn_clicked);
}

// Changes only the look of the button; starting and stopping is left to the click handler. Before
// makeSlideShowButtons() has run there is no button and the call does nothing.
void NavigPanel::showPlayButtonState(bool playing)
{
    if (!playSlideShowBtn)
        return;
    if (playing) {
        playSlideShowBtn->setIcon(slideShowIcon(QStringLiteral(":/exc/resources/images/stop.png"),
                                                QStyle::SP_MediaStop));
        playSlideShowBtn->setToolTip(tr("Zastavit slideshow"));
    } else {
        playSlideShowBtn->setIcon(slideShowIcon(QStringLiteral(":/exc/resources/images/play.png"),
                                                QStyle::SP_MediaPlay));
        playSlideShowBtn->setToolTip(tr("Spustit slideshow"));
    }
}

void NavigPanel::enterSlideShowMode()
{
    slideShowMode = true;
    for (QAction *action : qAsConst(pageActions)) {
        // The chapter label stays.
        if (navigBar && navigBar->widgetForAction(action) != chapterLabel)
            action->setVisible(false);
    }
    for (QAction *action : qAsConst(slideShowActions))
        action->setVisible(true);
    // Entering the mode starts no playback, so the button must offer play even if it last showed
    // stop.
    showPlayButtonState(false);
}

// May be called at any time, and the list openers do so before they show a list. Outside the mode
// the buttons are left alone, but the slide show is still closed.
void NavigPanel::leaveSlideShowMode()
{
    if (slideShowMode) {
        slideShowMode = false;
        for (QAction *action : qAsConst(slideShowActions))
            action->setVisible(false);
        // This shows every page action, whatever its state before the mode was entered, so the
        // close button's update has to come after the loop.
        for (QAction *action : qAsConst(pageActions))
            action->setVisible(true);
        // The close button follows its own rule.
        updateCloseButtonToolTip();
    }
    SlideShowInstance::closeSlideShow();
}

void NavigPanel::on_closeSlideShowBtn_clicked()
{
    leaveSlideShowMode();
}

void NavigPanel::on_playSlideShowBtn_clicked()
{
    // The state is asked of the slide show itself, not read from the button, so a show that has
    // stopped in the meantime is started again by the click.
    if (SlideShowInstance::isSlideShowPlaying()) {
        SlideShowInstance::stopPlaying();
        showPlayButtonState(false);
    } else {
        SlideShowInstance::startPlaying(slideInterval);
        showPlayButtonState(true);
    }
}

void NavigPanel::on_prevSlideBtn_clicked()
{
    SlideShowInstance::showPrev();
}

void NavigPanel::on_nextSlideBtn_clicked()
{
    SlideShowInstance::showNext();
}

} // namespace vq
