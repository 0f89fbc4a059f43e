/*
 * Builds the widgets of the navigation tool bar once, then shows, hides or relabels them as the
 * mode, window width, screen and open title change. The constructor copies the preferences and
 * runs build(), whose later steps use pointers set by the earlier ones. Buttons are wired to slots
 * by names put together at run time. The widgets are kept as plain pointers whose life hangs on
 * container or, for the zoom tools, on zoomPanel, so methods that touch them test that guarded
 * pointer first.
 */
#include "player/NavigPanel.h"

#include "app/DebugLog.h"
#include "app/PrefStore.h"
#include "lists/MediaQuickSel.h"
#include "lists/ShowCatList.h"
#include "lists/ShowChapList.h"
#include "lists/ShowExcList.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/OpenedTitleRefresh.h"
#include "ui_MainWindow.h"
#include "player/MyPushButton.h"
#include "player/PageScroll.h"
#include "player/previews/SlideShowInstance.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "player/QLabelDotDotDot.h"
#include "util/TitleLimits.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QToolBar>

namespace vq {

namespace {

// The list buttons are green and bold; the switch buttons orange.
QString listStyle(bool touch)
{
    return touch ? QStringLiteral("background-color: #6CB538; font-weight: bold;font-size: 18pt;")
                 : QStringLiteral("background-color: #6CB538; font-weight: bold;");
}

// Appends to the list style: where one sheet sets background-color twice the later value wins, so
// green gives way to orange while the weight and the touch font size stay.
QString switchStyle(bool touch)
{
    return listStyle(touch) + QStringLiteral("; background-color: #FF9B0F;");
}

} // namespace

NavigPanel::NavigPanel(QToolBar *navig, QToolBar *quick, QObject *parent)
    : QObject(parent), navigBar(navig), quickBar(quick)
{
    // Made while the main window is being built: the accessor gives the
    // window under construction, never a second one.
    mainWindow = MainWindow::instance();
    // Copied before build(), which picks sizes, visibility and layout from these members. Later
    // changes of the stored values do not reach this panel.
    touchLayout = prefs.flag(PrefFlag::tabletOpt);
    tabletToolsSize = prefs.tabletToolsSize;
    closeButtonAllowed = prefs.flag(PrefFlag::closeWinBut);
    // Without a bar nothing is built: container and zoomPanel stay null, and the methods that need
    // them do nothing or give empty results.
    if (!navigBar)
        return;
    build();
    connect(navigBar, &QToolBar::topLevelChanged, this, &NavigPanel::slot_topLevelChanged);
    // The rest serves slot_screenResized, which rearranges bars and dock when a tablet is turned;
    // the desktop layout does not follow screen changes.
    if (!touchLayout)
        return;
    // Every screen, and every one plugged in later, tells when its size
    // changes.
    const auto watchScreen = [this](QScreen *screen) {
        // The index is looked up when the signal is delivered, because screens can be renumbered
        // as others come and go. With the panel as context object the connection ends when the
        // panel does.
        connect(
            screen, &QScreen::geometryChanged, this,
            [this, screen] { slot_screenResized0(QGuiApplication::screens().indexOf(screen)); },
            Qt::QueuedConnection);
    };
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, watchScreen);
}

NavigPanel::~NavigPanel()
{
    // These are QPointers, so a window already destroyed elsewhere reads as null and the delete
    // does nothing.
    delete chapList.data();
    delete excList.data();
    delete mediaList.data();
    for (const QPointer<ShowCatList> &list : qAsConst(catLists))
        delete list.data();
    catLists.clear();
    // The container holds the label, the strips, the buttons and the
    // layouts; the zoom panel floats over the main window on its own.
    delete container.data();
    // A plain pointer, unlike its neighbours: whoever destroys the menu earlier must set this back
    // to null, or it would be deleted twice.
    delete quickSelMenu;
    delete zoomPanel.data();
}

bool NavigPanel::isControlled() const
{
    return mainWindow && mainWindow->hasControlChannel();
}

bool NavigPanel::hasAssociatedTitles() const
{
    // Asks the open title on each call, so the answer can change when another title is opened.
    // With no title open it is false.
    return openTitle && !openTitle->document().assocVqFile.isEmpty();
}

void NavigPanel::build()
{
    // Three size sets exist: the desktop keeps the defaults 30 and 24, touch takes 48 and 40, and
    // touch with a tabletToolsSize above 127 takes 112 and 104. A stored 127 thus still gives
    // 48-pixel buttons, 128 gives 112.
    if (touchLayout && tabletToolsSize > 127) {
        buttonSize = 112;
        iconSize = 104;
    } else if (touchLayout) {
        buttonSize = 48;
        iconSize = 40;
    }
    container = new QWidget(navigBar);
    container->setObjectName(QStringLiteral("navigPanelContainer"));
    // The layouts have no parent yet; fillLayouts nests them, and setLayout then hands the whole
    // tree to container.
    mainRow = new QHBoxLayout;
    leftColumn = new QVBoxLayout;
    rightColumn = new QVBoxLayout;
    topRow = new QHBoxLayout;
    bottomRow = new QHBoxLayout;
    for (QBoxLayout *layout : {mainRow, leftColumn, rightColumn, topRow, bottomRow}) {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    chapLabel = new QLabelDotDotDot(container);
    chapLabel->setObjectName(QStringLiteral("chapLabel"));
    chapLabel->setAlignment(Qt::AlignTop);
    chapLabel->setMargin(1);
    // Rich text is needed for the "&nbsp;" that setChapterText puts in front of the name.
    chapLabel->setTextFormat(Qt::RichText);
    QFont font;
    fixFontFamily(font);
    font.setPixelSize(18);
    chapLabel->setFont(font);

    // The order matters: reduceForTouch hides widgets that makeButtons and makeStrips create, and
    // fillLayouts adds those of all three make steps, so the pointers must be set by then.
    makeButtons();
    makeStrips();
    makeSlideShowButtons();
    if (touchLayout)
        reduceForTouch();
    fillLayouts();
    container->setContentsMargins(0, 0, 0, 0);
    container->setLayout(mainRow);
    // The bar becomes the parent of the container and may destroy it before the panel goes, which
    // is why container is a QPointer.
    navigBar->addWidget(container);
    navigBar->setStyleSheet(QStringLiteral("/*background-color: #FFD924*/"));
    // Fixed once the container is on the bar: taking a widget relays the bar
    // out.
    if (buttonSize == 112) {
        // Only the largest size set gets here. A height of 127 leaves 15 pixels beyond the
        // 112-pixel buttons; with the other sets the bar finds its own height.
        navigBar->setIconSize(QSize(104, 104));
        navigBar->setFixedHeight(127);
    }
    buildZoomPanel();
}

// Makes a flat child of container with a fixed size and wires it by name. Without a slot, name and
// signal give the receiver: "undoBtn" and "pressed" become on_undoBtn_pressed() of the panel. With
// one, that slot of the main window is called. After a slot is renamed the code still compiles,
// but the connection fails at run time with a warning.
QPushButton *NavigPanel::makeButton(const char *name, const char *signal, const char *slot, const QString &icon,
                                    int iconSide, int width, int height, const QString &toolTip)
{
    auto *button = new QPushButton(container);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setContentsMargins(0, 0, 0, 0);
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    if (iconSide > 0)
        button->setIconSize(QSize(iconSide, iconSide));
    button->setFixedSize(width, height);
    button->setToolTip(toolTip);
    // String-based connect expects the codes that SIGNAL and SLOT put in front, 2 for a signal and
    // 1 for a slot. They are written out here because those macros turn source text into a string
    // and cannot take a variable.
    const QByteArray from = QByteArray("2") + signal + "()";
    const QByteArray to = slot ? QByteArray(QByteArray("1") + slot + "()")
                               : QByteArray(QByteArray("1on_") + name + '_' + signal + "()");
    connect(button, from.constData(), slot && mainWindow ? static_cast<QObject *>(mainWindow) : this,
            to.constData());
    return button;
}

// Takes a button made by the caller, since some are MyPushButton and others plain QPushButton.
// Only the height is fixed, so the width can follow the translated text. The slot name is formed
// as in makeButton, with the panel as receiver.
QPushButton *NavigPanel::makeListButton(QPushButton *button, const char *name, const char *signal,
                                        const QString &text, int height, const QString &toolTip)
{
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setStyleSheet(listStyle(touchLayout));
    button->setContentsMargins(0, 0, 0, 0);
    button->setFixedHeight(height);
    button->setToolTip(toolTip);
    const QByteArray from = QByteArray("2") + signal + "()";
    const QByteArray to = QByteArray("1on_") + name + '_' + signal + "()";
    connect(button, from.constData(), this, to.constData());
    return button;
}

void NavigPanel::makeButtons()
{
    const int b = buttonSize;
    const int i = iconSize;
    titleList = makeButton("titleList", "clicked", nullptr, QString(), i, b, b, tr("Seznam titulů"));
    // The button was made without an icon; this call fills it in and so must come after titleList
    // is set.
    updateTitleListIcon();
    titleList->setVisible(touchLayout);
    resetActPageBtn = makeButton("resetActPageBtn", "clicked", nullptr, QStringLiteral(":/panel/resources/images/reset.png"),
                                 i, b, b, tr("Reset - zahození neuložených změn"));
    // The signal is part of the slot's name: changing "pressed" to "clicked" here means renaming
    // on_undoBtn_pressed as well.
    undoBtn = makeButton("undoBtn", "pressed", nullptr, QStringLiteral(":/panel/resources/images/undo.png"), i, b, b,
                         tr("Krok zpět"));
    redoBtn = makeButton("redoBtn", "pressed", nullptr, QStringLiteral(":/panel/resources/images/redo.png"), i, b, b,
                         tr("Znovu"));
    showZoomPanel = makeButton("showZoomPanel", "pressed", nullptr, QStringLiteral(":/panel/resources/images/zoom.png"),
                               24, 30, 30, tr("Panel zvětšování"));
    fullScreenBtn = makeButton("fullScreenBtn", "pressed", nullptr,
                               QStringLiteral(":/panel/resources/images/fullscreen.png"), 24, 30, 30,
                               tr("Na celou obrazovku"));
    helpBtn = makeButton("helpBtn", "clicked", nullptr, QStringLiteral(":/panel/resources/images/help.png"), i, b, b,
                         tr("Nápověda"));
    quitApp = makeButton("quitApp", "clicked", nullptr, QStringLiteral(":/panel/resources/images/quit_app.png"), i, b,
                         b, tr("Ukončit aplikaci"));
    quitApp->setStyleSheet(QStringLiteral("background-color: #ffbfbf;"));
    // A flat button paints no face, so the colour of its sheet would never
    // show: the sheet's background is painted under the button instead.
    quitApp->setAttribute(Qt::WA_StyledBackground, true);
    // leaveSlideShowMode repeats this condition to bring the button back, so the two must be
    // changed together.
    quitApp->setVisible(touchLayout || closeButtonAllowed);
    minimizeApp = makeButton("minimizeApp", "clicked", nullptr, QStringLiteral(":/panel/resources/images/minimize.png"),
                             i, b, b, tr("Minimalizovat aplikaci"));
    minimizeApp->setVisible(touchLayout);
    showMainMenu = makeButton("showMainMenu", "clicked", nullptr, QStringLiteral(":/panel/resources/images/menu.png"),
                              i, b, b, tr("Zobrazit/skrýt hlavní menu"));
    showMainMenu->setCheckable(true);
    showMainMenu->setVisible(touchLayout);
    showGrTools = makeButton("showGrTools", "clicked", nullptr, QStringLiteral(":/panel/resources/images/left_tb.png"),
                             i, b, b, tr("Zobrazit/skrýt grafické nástroje"));
    showGrTools->setVisible(touchLayout);
    showPreviews = makeButton("showPreviews", "clicked", nullptr,
                              QStringLiteral(":/panel/resources/images/right_tb.png"), i, b, b,
                              tr("Zobrazit/skrýt náhledy stran, ..."));
    showPreviews->setVisible(touchLayout);

    chapListBtn = makeListButton(new QPushButton(container), "chapListBtn", "clicked", tr("Kapitoly"), 30,
                                 tr("Seznam kapitol"));
    excListBtn = makeListButton(new QPushButton(container), "excListBtn", "clicked", tr("Cvičení"), 30,
                                tr("Seznam interaktivních cvičení a testů"));
    // A plain QPushButton keeps hitButton protected; the three media buttons use the subclass so
    // that it can be asked from outside.
    videoListBtn = new MyPushButton(container);
    makeListButton(videoListBtn, "videoListBtn", "clicked", tr("Video"), 30, tr("Seznam videí"));
    imageListBtn = new MyPushButton(container);
    makeListButton(imageListBtn, "imageListBtn", "clicked", tr("Obrázky"), 30, tr("Seznam obrázků"));
    mediaListBtn = new MyPushButton(container);
    // This is the one list button that reduceForTouch leaves visible, so its height follows
    // buttonSize instead of the fixed 30.
    makeListButton(mediaListBtn, "mediaListBtn", "pressed",
                   touchLayout ? tr(" Seznamy ^") : tr("Ostatní  ^"), buttonSize,
                   tr("Ostatní (MPV, zajímavosti, odkazy, zvuky, texty, animace, ...)"));
    cat1ListBtn = makeListButton(new QPushButton(container), "cat1ListBtn", "clicked", tr("Zajímavosti"), 30,
                                 tr("Seznam stránek označených jako zajímavost"));
    // A child that is in no layout would still appear with its container; the explicit hide keeps
    // it out of sight.
    cat1ListBtn->hide();
    cat2ListBtn = makeListButton(new QPushButton(container), "cat2ListBtn", "clicked", tr("MPV"), 30,
                                 tr("Seznam stránek označených jako MPV (mezipředmětové vztahy)"));
    cat2ListBtn->hide();

    // The first switch reads "UČ" in the workbook window, "PS" in the main
    // one; the second the other way round.
    const bool controlled = isControlled();
    // On the desktop a switch is 40 wide and 30 high; on touch it is square.
    const int switchWidth = touchLayout ? buttonSize : 40;
    switchVQFileBtn = makeButton("switchVQFileBtn", "clicked", "slot_switchVQFileBtn_clicked", QString(), 0,
                                 switchWidth, buttonSize, controlled ? tr("Učebnice") : tr("Pracovní sešit"));
    switchVQFileBtn->setText(controlled ? tr("UČ") : tr("PS"));
    switchVQFileBtn2 = makeButton("switchVQFileBtn2", "clicked", "slot_switchVQFileBtn2_clicked", QString(), 0,
                                  switchWidth, buttonSize, controlled ? tr("Pracovní sešit") : tr("Učebnice"));
    switchVQFileBtn2->setText(controlled ? tr("PS") : tr("UČ"));
    for (QPushButton *button : {switchVQFileBtn, switchVQFileBtn2}) {
        // Undoes the flat setting of makeButton, which would keep the orange face from being
        // painted.
        button->setFlat(false);
        button->setStyleSheet(switchStyle(touchLayout));
        // Stays hidden until setSwitchButtonsVisible or leaveSlideShowMode shows it.
        button->hide();
    }
    addSubPageBtn = makeButton("addSubPageBtn", "clicked", nullptr,
                               QStringLiteral(":/panel/resources/images/add_page.png"), 30, 30, 30,
                               tr("Nová doplňková stránka"));
}

void NavigPanel::makeStrips()
{
    // Must be made before subPageScroll, which is given this strip as its first argument.
    pageScroll = new PageScroll(nullptr, false, container);
    pageScroll->setObjectName(QStringLiteral("pageScroll"));
    pageScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    pageScroll->setToolTip(tr("Procházení stránek"));
    subPageScroll = new PageScroll(pageScroll, false, container);
    subPageScroll->setObjectName(QStringLiteral("subPageScroll"));
    subPageScroll->setMaximumWidth(96);
    subPageScroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    subPageScroll->setToolTip(tr("Procházení doplňkových podstránek"));
    subPageScroll->setStyleSheet(QStringLiteral("background-color: #aaffaa;"));
    assocPageScroll = new PageScroll(nullptr, true, container);
    assocPageScroll->setObjectName(QStringLiteral("assocPageScroll"));
    assocPageScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    assocPageScroll->setToolTip(isControlled() ? tr("Procházení stránek Č") : tr("Procházení stránek PS"));
    assocPageScroll->setStyleSheet(QStringLiteral("background-color: #cccccc;"));
    for (PageScroll *strip : {pageScroll, subPageScroll, assocPageScroll}) {
        strip->setFixedHeight(30);
        strip->setContentsMargins(0, 0, 0, 0);
    }
    // On the desktop updatePageStrip later decides this anew with the same test; on touch
    // reduceForTouch hides the strip in either case.
    if (!isControlled() && !hasAssociatedTitles())
        assocPageScroll->hide();
}

void NavigPanel::makeSlideShowButtons()
{
    // Takes no room in normal mode. enterSlideShowMode makes it expand, which sets the slide
    // buttons apart from the list buttons.
    slideShowSpacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    const int b = buttonSize;
    const int stepIcon = touchLayout ? iconSize : 30;
    closeSlideShowBtn = makeButton("closeSlideShowBtn", "clicked", nullptr,
                                   QStringLiteral(":/panel/resources/images/close2.png"), iconSize, b, b,
                                   tr("Opustit režim slideshow"));
    prevSlideBtn = makeButton("prevSlideBtn", "clicked", nullptr, QStringLiteral(":/panel/resources/images/pg_down.png"),
                              stepIcon, b, b, tr("Předchozí"));
    playSlideShowBtn = makeButton("playSlideShowBtn", "clicked", nullptr,
                                  QStringLiteral(":/exc/resources/images/play.png"), stepIcon, b, b,
                                  tr("Spustit slideshow"));
    nextSlideBtn = makeButton("nextSlideBtn", "clicked", nullptr, QStringLiteral(":/panel/resources/images/pg_up.png"),
                              stepIcon, b, b, tr("Následující"));
    for (QPushButton *button : {closeSlideShowBtn, prevSlideBtn, playSlideShowBtn, nextSlideBtn})
        button->hide();
}

void NavigPanel::reduceForTouch()
{
    debugLog(QStringLiteral("optimizing navigpanel for tablet"));
    // The hidden widgets stay alive, so setChapterText or followActivePage can use them in both
    // layouts without further tests. Code that shows widgets later must leave these hidden on
    // touch, as slot_windowResized and leaveSlideShowMode do.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             chapLabel, showZoomPanel, fullScreenBtn, chapListBtn, excListBtn, imageListBtn, videoListBtn,
             addSubPageBtn, subPageScroll, pageScroll, assocPageScroll})
        widget->hide();
}

void NavigPanel::fillLayouts()
{
    const bool controlled = isControlled();
    // The "PS" button and the "UČ" button.
    QPushButton *workbookSwitch = controlled ? switchVQFileBtn2 : switchVQFileBtn;
    // The two buttons swap their texts in the workbook window, so picking them by text keeps "PS"
    // and "UČ" in the same places in both windows.
    QPushButton *textbookSwitch = controlled ? switchVQFileBtn : switchVQFileBtn2;
    mainRow->addLayout(leftColumn);
    mainRow->addLayout(rightColumn);
    mainRow->addStretch(2);
    leftColumn->addLayout(topRow);
    leftColumn->addLayout(bottomRow);
    rightColumn->addStretch();
    // Keeps workbook pages above textbook pages in both windows. In the workbook window they are
    // the window's own, so pageScroll goes first; in the other they are the associated ones, so
    // assocPageScroll does. The desktop switches match this, with "PS" in the top row and "UČ" in
    // the bottom one.
    if (controlled) {
        rightColumn->addWidget(pageScroll);
        rightColumn->addWidget(assocPageScroll);
    } else {
        rightColumn->addWidget(assocPageScroll);
        rightColumn->addWidget(pageScroll);
    }
    // On touch topRow stays empty and its buttons go into bottomRow. The chapter label,
    // showZoomPanel and fullScreenBtn are then in no layout at all, which is fine only because
    // reduceForTouch has hidden them.
    if (!touchLayout) {
        topRow->addWidget(chapLabel);
        topRow->addWidget(resetActPageBtn);
        topRow->addWidget(undoBtn);
        topRow->addWidget(redoBtn);
        topRow->addSpacing(16);
        topRow->addWidget(showZoomPanel);
        topRow->addWidget(fullScreenBtn);
        topRow->addSpacing(8);
        for (QWidget *widget : std::initializer_list<QWidget *>{helpBtn, showGrTools, showMainMenu, showPreviews,
                                                                 minimizeApp, quitApp, workbookSwitch})
            topRow->addWidget(widget);
    }
    for (QWidget *widget : std::initializer_list<QWidget *>{titleList, chapListBtn, excListBtn, imageListBtn,
                                                             videoListBtn, mediaListBtn, addSubPageBtn,
                                                             subPageScroll, textbookSwitch})
        bottomRow->addWidget(widget);
    if (touchLayout)
        for (QWidget *widget : std::initializer_list<QWidget *>{workbookSwitch, helpBtn, resetActPageBtn, undoBtn,
                                                                 redoBtn, showGrTools, showMainMenu, showPreviews,
                                                                 minimizeApp, quitApp})
            bottomRow->addWidget(widget);
    // Ownership passes to bottomRow, so the spacer dies with container and may be used only while
    // container is set.
    bottomRow->addSpacerItem(slideShowSpacer);
    for (QWidget *widget : std::initializer_list<QWidget *>{closeSlideShowBtn, prevSlideBtn, playSlideShowBtn,
                                                             nextSlideBtn})
        bottomRow->addWidget(widget);
    bottomRow->addStretch();
    // The hidden category buttons are never laid out.
}

void NavigPanel::buildZoomPanel()
{
    // A child of the main window, not of the navigation bar, so it does not go with container and
    // needs its own guarded pointer and its own delete in the destructor.
    zoomPanel = new QToolBar(mainWindow);
    zoomPanel->setObjectName(QStringLiteral("zoomPanel"));
    zoomPanel->setAutoFillBackground(true);
    zoomPanel->setStyleSheet(QStringLiteral("QToolBar { background: lightgray; }"));
    zoomPanel->setFloatable(true);
    zoomPanel->setMovable(true);
    zoomPanel->hide();
    // The counterpart of makeButton for the zoom panel, 30 by 30 in both layouts and wired to the
    // pressed signal: "zoomInBtn" calls on_zoomInBtn_pressed().
    const auto zoomButton = [this](const char *name, const QString &icon, bool checkable, const QString &tip) {
        auto *button = new QPushButton(zoomPanel);
        button->setObjectName(QLatin1String(name));
        button->setFlat(true);
        button->setContentsMargins(0, 0, 0, 0);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(30, 30);
        button->setCheckable(checkable);
        button->setToolTip(tip);
        const QByteArray slot = QByteArray("1on_") + name + "_pressed()";
        connect(button, SIGNAL(pressed()), this, slot.constData());
        return button;
    };
    zoomOutBtn = zoomButton("zoomOutBtn", QStringLiteral(":/panel/resources/images/zoom_out.png"), false, tr("Oddálit"));
    zoomInBtn = zoomButton("zoomInBtn", QStringLiteral(":/panel/resources/images/zoom_in.png"), false, tr("Přiblížit"));
    maximizeBtn = zoomButton("maximizeBtn", QStringLiteral(":/panel/resources/images/maximize.png"), false,
                             tr("Přizpůsobit oknu"));
    switchPanVis = zoomButton("switchPanVis", QStringLiteral(":/panel/resources/images/pan_off.png"), true,
                              tr("Přepínač režimu bez panelů"));
    toolArrow = zoomButton("toolArrow", QStringLiteral(":/graphicstoolbox/resources/images/arrow.png"), false,
                           tr("Nástroj výběr\nklávesa Esc"));
    handDrag = zoomButton("handDrag", QStringLiteral(":/graphicstoolbox/resources/images/hand.png"), false,
                          tr("Nástroj ruka\nklávesa mezerník"));
    zoomByRect = zoomButton("zoomByRect", QStringLiteral(":/panel/resources/images/zoom_rect.png"), true,
                            tr("Přizpůsobit vybranému výřezu"));
    zoom2Win = zoomButton("zoom2Win", QStringLiteral(":/panel/resources/images/zoom2win.png"), true,
                          tr("Vybraný výřez do okna"));
    // Made apart from the others because it carries text instead of an icon and keeps its natural
    // width.
    hideZoomPanel = new QPushButton(tr("Zavřít"), zoomPanel);
    hideZoomPanel->setObjectName(QStringLiteral("hideZoomPanel"));
    hideZoomPanel->setFlat(true);
    hideZoomPanel->setContentsMargins(0, 0, 0, 0);
    hideZoomPanel->setToolTip(tr("Zavřít"));
    connect(hideZoomPanel, &QPushButton::pressed, this, &NavigPanel::on_hideZoomPanel_pressed);
    zoomPanel->addWidget(toolArrow);
    zoomPanel->addWidget(handDrag);
    zoomPanel->addSeparator();
    for (QWidget *widget : std::initializer_list<QWidget *>{zoomOutBtn, zoomInBtn, zoomByRect, zoom2Win, maximizeBtn,
                                                             switchPanVis, hideZoomPanel})
        zoomPanel->addWidget(widget);
    // The panel is in no tool-bar area that would give it a size, so it takes the size its buttons
    // ask for.
    zoomPanel->adjustSize();
}

// Rich text drops an ordinary leading blank, hence the non-breaking one. chapterText takes it off
// again, so the two must agree on the prefix.
void NavigPanel::setChapterText(const QString &text)
{
    if (container)
        chapLabel->setText(QStringLiteral("&nbsp;") + text);
}

QString NavigPanel::chapterText() const
{
    if (!container)
        return QString();
    QString text = chapLabel->fullText();
    // 6 is the length of "&nbsp;". Only one is removed, so a name that itself begins with one
    // keeps it.
    if (text.startsWith(QLatin1String("&nbsp;")))
        text.remove(0, 6);
    return text;
}

QString NavigPanel::titleIconPath() const
{
    // An open sets the icon once its page is painted.
    OpenedTitleRefresh::finishPending();
    return shownTitleIcon;
}

void NavigPanel::updateTitleListIcon()
{
    if (!container)
        return;
    QPixmap icon;
    // Set to the standard path first and replaced only when the title's own picture loads.
    // titleIconPath therefore names the icon really shown, even when index.png exists but cannot
    // be read.
    shownTitleIcon = QStringLiteral(":/panel/resources/images/vq_titles.png");
    if (openTitle && !openTitle->fileName().isEmpty()) {
        // The picture is looked for beside the title: for /books/a/title it is /books/a/index.png.
        const QString own = QFileInfo(openTitle->fileName()).absolutePath() + QStringLiteral("/index.png");
        if (QFileInfo(own).isFile())
            icon = QPixmap::fromImage(readLimitedImage(own, maxPicturePixels()));
        if (!icon.isNull()) {
            shownTitleIcon = own;
            titleList->setIcon(QIcon(icon));
            return;
        }
    }
    // shownTitleIcon still holds the standard path here, since the branch that changes it returns.
    if (standardTitleIcon.isNull())
        standardTitleIcon = QIcon(QPixmap(shownTitleIcon));
    // Set again, the same picture would only have the button laid out anew.
    if (titleList->icon().cacheKey() != standardTitleIcon.cacheKey())
        titleList->setIcon(standardTitleIcon);
}

void NavigPanel::setSwitchButtonsVisible(bool visible)
{
    if (!container)
        return;
    switchVQFileBtn->setVisible(visible);
    switchVQFileBtn2->setVisible(visible);
}

void NavigPanel::updatePageStrip()
{
    if (!container)
        return;
    // On touch the strip stays hidden but is still reloaded, because associatedFileName and
    // associatedActivePage read from it.
    if (!touchLayout)
        assocPageScroll->setVisible(isControlled() || hasAssociatedTitles());
    assocPageScroll->reload();
}

void NavigPanel::followActivePage()
{
    if (!container)
        return;
    // The main strip is brought up to date first, as subPageScroll was built on it.
    pageScroll->rebuild(false);
    subPageScroll->rebuild(false);
}

void NavigPanel::setAssociatedActivePage(int pageId)
{
    if (container)
        assocPageScroll->setActivePage(pageId);
}

QString NavigPanel::associatedFileName() const
{
    return container ? assocPageScroll->fileName() : QString();
}

int NavigPanel::associatedActivePage() const
{
    return container ? assocPageScroll->activePageId() : -1;
}

int NavigPanel::currentStripPageId() const
{
    return container ? pageScroll->currentPageId() : -1;
}

bool NavigPanel::isZoomByRectChecked() const
{
    // The button is a child of zoomPanel and dies with it, so that pointer is the one to test, not
    // container.
    return zoomPanel && zoomByRect->isChecked();
}

void NavigPanel::setZoomByRectChecked(bool checked)
{
    // setChecked does not emit pressed, so on_zoomByRect_pressed is not run by this.
    if (zoomPanel)
        zoomByRect->setChecked(checked);
}

bool NavigPanel::isZoom2WinChecked() const
{
    return zoomPanel && zoom2Win->isChecked();
}

void NavigPanel::setZoom2WinChecked(bool checked)
{
    if (zoomPanel)
        zoom2Win->setChecked(checked);
}

void NavigPanel::setFullScreenIcon(bool fullScreen)
{
    // The icon shows what a press leads to: the windowed picture while in full screen, the
    // full-screen picture otherwise.
    if (container)
        fullScreenBtn->setIcon(QIcon(fullScreen ? QStringLiteral(":/panel/resources/images/windowed.png")
                                                : QStringLiteral(":/panel/resources/images/fullscreen.png")));
}

void NavigPanel::enterSlideShowMode()
{
    if (!container)
        return;
    slideShowMode = true;
    // titleList, mediaListBtn and the other list buttons are not touched, so they stay as they
    // were during the slide show.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             resetActPageBtn, undoBtn, redoBtn, showZoomPanel, fullScreenBtn, helpBtn, minimizeApp, quitApp,
             showGrTools, showMainMenu, showPreviews, switchVQFileBtn, switchVQFileBtn2, assocPageScroll,
             pageScroll, subPageScroll, addSubPageBtn})
        widget->hide();
    // A spacer that is already in a layout takes its new size only once the layout is invalidated,
    // so the two calls belong together.
    slideShowSpacer->changeSize(60, 30, QSizePolicy::Expanding, QSizePolicy::Minimum);
    bottomRow->invalidate();
    closeSlideShowBtn->show();
    prevSlideBtn->show();
    // Icon and tool tip are set afresh, so the mode begins with "play" whatever the button showed
    // before.
    playSlideShowBtn->setIcon(QIcon(QStringLiteral(":/exc/resources/images/play.png")));
    playSlideShowBtn->setToolTip(tr("Spustit slideshow"));
    playSlideShowBtn->show();
    nextSlideBtn->show();
}

void NavigPanel::leaveSlideShowMode()
{
    // Cleared even when container is gone; closeSlideShow at the end runs in that case too.
    slideShowMode = false;
    if (container) {
        slideShowSpacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
        bottomRow->invalidate();
        for (QWidget *widget :
             std::initializer_list<QWidget *>{closeSlideShowBtn, prevSlideBtn, playSlideShowBtn, nextSlideBtn})
            widget->hide();
        // Worked out again instead of remembered from the start of the mode, since the open title
        // may have changed meanwhile.
        const bool associated = isControlled() || hasAssociatedTitles();
        switchVQFileBtn->setVisible(associated);
        switchVQFileBtn2->setVisible(associated);
        assocPageScroll->setVisible(associated && !touchLayout);
        resetActPageBtn->show();
        undoBtn->show();
        redoBtn->show();
        // Brings back only what the layout had before: the zoom and full-screen buttons and the
        // strips belong to the desktop, while showGrTools and its neighbours were hidden there
        // from the start.
        if (!touchLayout) {
            showZoomPanel->show();
            fullScreenBtn->show();
        }
        helpBtn->show();
        if (touchLayout)
            for (QWidget *widget : std::initializer_list<QWidget *>{showGrTools, showMainMenu, showPreviews,
                                                                     minimizeApp})
                widget->show();
        if (touchLayout || closeButtonAllowed)
            quitApp->show();
        if (!touchLayout) {
            pageScroll->show();
            subPageScroll->show();
            addSubPageBtn->show();
        }
    }
    // slideShowMode is already false here, so code reached through this call finds the panel back
    // in normal mode.
    SlideShowInstance::closeSlideShow();
}

void NavigPanel::slot_windowResized(int width)
{
    if (touchLayout || !container)
        return;
    // From 900 pixels the four list buttons are shown. At 899 they go, and mediaListBtn changes
    // its text from "others" to "lists", being the only list button left.
    const bool wide = width >= 900;
    for (QWidget *widget : std::initializer_list<QWidget *>{excListBtn, videoListBtn, imageListBtn, chapListBtn})
        widget->setVisible(wide);
    mediaListBtn->setText(wide ? tr("Ostatní  ^") : tr(" Seznamy ^"));
}

void NavigPanel::slot_screenResized0(int screen)
{
    // Invoked by name, so slot_screenResized must stay a slot taking an int. The queued call lets
    // pending events run before the sizes and positions of the bars are read.
    QMetaObject::invokeMethod(this, "slot_screenResized", Qt::QueuedConnection, Q_ARG(int, screen));
}

void NavigPanel::slot_screenResized(int screen)
{
    if (!container || !mainWindow || screen != QApplication::desktop()->screenNumber(mainWindow))
        return;
    const QScreen *shown = QGuiApplication::screens().value(qMax(screen, 0));
    const QRect available = shown ? shown->availableGeometry() : QRect();
    // Equal sides count as landscape, and so does a screen that is not found, whose empty
    // rectangle compares 0 with 0.
    const bool portrait = available.height() > available.width();
    QAction *dockAction = mainWindow->uiAction(&Ui::MainWindow::actionShowPreviewDock);
    if (portrait) {
        // The flag records that the panel itself hid the dock, so a turn back to landscape does
        // not open one the user had closed.
        if (dockAction && dockAction->isChecked()) {
            previewDockHiddenForPortrait = true;
            setPreviewDockFromPanel(false);
        }
    } else if (previewDockHiddenForPortrait) {
        previewDockHiddenForPortrait = false;
        setPreviewDockFromPanel(true);
    }
    // Comes after the dock part, which works with floating bars as well. The tests below compare
    // y() values, which needs both bars docked.
    if (!navigBar || !quickBar || navigBar->isFloating() || quickBar->isFloating())
        return;
    if (portrait) {
        // Nothing to do when the bar fits its width. Different y() values mean that the two bars
        // no longer share a row, so it has already been moved.
        if (navigBar->sizeHint().width() <= navigBar->width() || navigBar->y() != quickBar->y())
            return;
        movedForPortrait = true;
        dragNavigBar(100, -(navigBar->height() >> 1));
        return;
    }
    if (!movedForPortrait)
        return;
    // Cleared before the tests, so the way back is tried once; if a test fails, the bar stays
    // where it is.
    movedForPortrait = false;
    if (navigBar->sizeHint().width() > navigBar->width())
        return;
    const int h = navigBar->height();
    // The lower edge of the bar must be less than half a height from the top of the quick bar,
    // that is, the quick bar sits right below. With h 48 and y 0 its y must be 25 to 71, and the
    // drag is then 48 + 24 = 72 pixels down. Bars arranged otherwise are left alone.
    if (qAbs(h + navigBar->y() - quickBar->y()) >= (h >> 1))
        return;
    dragNavigBar(0, h + (h >> 1));
}

void NavigPanel::setPreviewDockFromPanel(bool shown)
{
    QAction *dockAction = mainWindow ? mainWindow->uiAction(&Ui::MainWindow::actionShowPreviewDock) : nullptr;
    if (!dockAction)
        return;
    // trigger() flips a checkable action and runs its handlers like a click, so without this test
    // a dock already in the wanted state would be switched the other way.
    if (dockAction->isChecked() != shown)
        dockAction->trigger();
    // Written after the trigger, so the stored flag ends up as shown even if a handler of the
    // action wrote it too.
    prefs.setFlag(PrefFlag::showPreviewDock, shown);
}

void NavigPanel::dragNavigBar(int dx, int dy)
{
    // Posted, not sent: the tool-bar layout takes the drag after the screen
    // change has been handled.
    const QPoint local(4, 4);
    // The point lies in the upper left corner of the bar; QToolBar starts a drag only from a press
    // on its handle.
    const QPoint global = navigBar->mapToGlobal(local);
    const QPoint moved(dx, dy);
    // postEvent takes ownership and deletes each event after delivery, so they must come from new.
    // They are delivered in the order posted: press, move, release.
    QCoreApplication::postEvent(navigBar, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                          Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(navigBar, new QMouseEvent(QEvent::MouseMove, local + moved, global + moved,
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The button state is empty because a release no longer counts its own button as held. The
    // global point is the moved one, so the drag ends where the move took it.
    QCoreApplication::postEvent(navigBar, new QMouseEvent(QEvent::MouseButtonRelease, local, global + moved,
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

void NavigPanel::slot_topLevelChanged(bool floating)
{
    if (!container)
        return;
    // The strips expand, so they are capped at 300 pixels while the bar floats; 65000 in effect
    // lifts the cap once it is docked.
    pageScroll->setMaximumWidth(floating ? 300 : 65000);
    assocPageScroll->setMaximumWidth(floating ? 300 : 65000);
}

} // namespace vq

#include "moc_NavigPanel.cpp"
