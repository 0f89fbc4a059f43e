#ifndef VQ_NAVIGPANEL_H
#define VQ_NAVIGPANEL_H

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QBoxLayout;
class QPushButton;
class QSpacerItem;
class QToolBar;
class QWidget;

namespace vq {

class FileItem;
class MainWindow;
class MediaQuickSel;
class MyPushButton;
class PageScroll;
class QLabelDotDotDot;
class ShowCatList;
class ShowChapList;
class ShowExcList;
class ShowMediaList;

// The control strip of presentation: it fills the main window's navigation
// tool bar with big flat buttons, the chapter label and three page strips
// (the open title's pages, the sub-pages of the active page and the pages of
// the associated title), and owns a small floating zoom panel. The layout,
// desktop or touch, is chosen once when the panel is made; the main window
// makes a new panel when the user switches between the two.
class NavigPanel : public QObject
{
    Q_OBJECT

public:
    NavigPanel(QToolBar *navigBar, QToolBar *quickLaunchBar, QObject *parent = nullptr);
    ~NavigPanel() override;

    // --- construction and layout (NavigPanel.cpp)
    void setChapterText(const QString &text);
    QString chapterText() const;
    void updateTitleListIcon();
    // The picture file behind the icon of titleList.
    QString titleIconPath() const;
    // The window that was reached through the accessor when the panel was made.
    MainWindow *window() const { return mainWindow; }
    // How many times the lists were refreshed.
    int refreshCount() const { return refreshes; }
    void setSwitchButtonsVisible(bool visible);
    // Shows the associated-title strip as the title says and reads it again.
    void updatePageStrip();
    // The page strips mark and centre the active page.
    void followActivePage();
    void setAssociatedActivePage(int pageId);
    QString associatedFileName() const;
    // The page the associated strip takes as the other window's page, -1
    // when none.
    int associatedActivePage() const;
    int currentStripPageId() const;
    bool isTouchLayout() const { return touchLayout; }
    bool isZoomByRectChecked() const;
    void setZoomByRectChecked(bool checked);
    bool isZoom2WinChecked() const;
    void setZoom2WinChecked(bool checked);
    void setFullScreenIcon(bool fullScreen);
    void enterSlideShowMode();
    void leaveSlideShowMode();
    bool isInSlideShowMode() const { return slideShowMode; }

    // --- the list windows and the relays (NavigPanelLists.cpp,
    // NavigPanelRelays.cpp)
    void showMediaList(const QString &type);
    void showCategoryList(int category);
    void togglePanelMode();
    void updateQuitToolTip();
    void refreshLists();
    void closeLists();
    void activePageChanged();
    void playerModeChanged();
    void currentUserChanged();
    void refreshCategoryLists();
    void pageNameChanged(int pageId);
    void pageCategoryChanged(int pageId);
    void setRowChecked(int itemId, int value);
    void setRowName(int itemId, const QString &name);
    void setRowSource(int itemId, int flag, const QString &source, const QString &other);
    void setRowSourceText(int itemId, int flag, const QString &text);
    void reloadRow(int itemId, const FileItem &item);
    void setRowState(int itemId, int state);
    void setRowPos(int itemId, int left, int top);
    void setRowText(int itemId, const QString &text);
    void itemRemoved(int itemId);
    void itemCreationUndone(int itemId);
    void itemUndeleted(int itemId);
    void itemCreationRedone(int itemId);
    void updateRows(const FileItem &item);
    void refreshPreview(int itemId);

    // The list windows the panel keeps in the desktop layout, null until
    // first opened.
    QPointer<ShowChapList> chapList;
    QPointer<ShowExcList> excList;
    QPointer<ShowMediaList> mediaList;
    QHash<int, QPointer<ShowCatList>> catLists;

public slots:
    void slot_windowResized(int width);
    void slot_screenResized0(int screen);
    void slot_screenResized(int screen);
    void slot_topLevelChanged(bool floating);

    // --- the buttons (NavigPanelActions.cpp)
    void on_titleList_clicked();
    void on_resetActPageBtn_clicked();
    void on_undoBtn_pressed();
    void on_redoBtn_pressed();
    void on_showZoomPanel_pressed();
    void on_hideZoomPanel_pressed();
    void on_zoomOutBtn_pressed();
    void on_zoomInBtn_pressed();
    void on_zoomByRect_pressed();
    void on_zoom2Win_pressed();
    void on_maximizeBtn_pressed();
    void on_switchPanVis_pressed();
    void on_toolArrow_pressed();
    void on_handDrag_pressed();
    void on_fullScreenBtn_pressed();
    void on_helpBtn_clicked();
    void on_quitApp_clicked();
    void on_minimizeApp_clicked();
    void on_showMainMenu_clicked();
    void on_showGrTools_clicked();
    void on_showPreviews_clicked();
    void on_chapListBtn_clicked();
    void on_excListBtn_clicked();
    void on_videoListBtn_clicked();
    void on_imageListBtn_clicked();
    void on_mediaListBtn_pressed();
    void on_cat1ListBtn_clicked();
    void on_cat2ListBtn_clicked();
    void on_addSubPageBtn_clicked();
    void on_closeSlideShowBtn_clicked();
    void on_playSlideShowBtn_clicked();
    void on_prevSlideBtn_clicked();
    void on_nextSlideBtn_clicked();
    void refreshChapterList();

private:
    void build();
    QPushButton *makeButton(const char *name, const char *signal, const char *slot, const QString &icon,
                            int iconSize, int width, int height, const QString &toolTip);
    QPushButton *makeListButton(QPushButton *button, const char *name, const char *signal, const QString &text,
                                int height, const QString &toolTip);
    void makeButtons();
    void makeStrips();
    void makeSlideShowButtons();
    void reduceForTouch();
    void fillLayouts();
    void buildZoomPanel();
    void dragNavigBar(int dx, int dy);
    bool hasAssociatedTitles() const;
    bool isControlled() const;
    void setPreviewDockFromPanel(bool shown);
    template<typename List>
    void runInFrame(List *list);

    QPointer<QToolBar> navigBar;
    QPointer<QToolBar> quickBar;
    MainWindow *mainWindow = nullptr;
    QPointer<QToolBar> zoomPanel;
    QPointer<QWidget> container;
    QBoxLayout *mainRow = nullptr;
    QBoxLayout *leftColumn = nullptr;
    QBoxLayout *rightColumn = nullptr;
    QBoxLayout *topRow = nullptr;
    QBoxLayout *bottomRow = nullptr;
    QLabelDotDotDot *chapLabel = nullptr;
    PageScroll *pageScroll = nullptr;
    PageScroll *subPageScroll = nullptr;
    PageScroll *assocPageScroll = nullptr;

    QPushButton *titleList = nullptr;
    QPushButton *resetActPageBtn = nullptr;
    QPushButton *undoBtn = nullptr;
    QPushButton *redoBtn = nullptr;
    QPushButton *showZoomPanel = nullptr;
    QPushButton *fullScreenBtn = nullptr;
    QPushButton *helpBtn = nullptr;
    QPushButton *quitApp = nullptr;
    QPushButton *minimizeApp = nullptr;
    QPushButton *showMainMenu = nullptr;
    QPushButton *showGrTools = nullptr;
    QPushButton *showPreviews = nullptr;
    QPushButton *chapListBtn = nullptr;
    QPushButton *excListBtn = nullptr;
    MyPushButton *videoListBtn = nullptr;
    MyPushButton *imageListBtn = nullptr;
    MyPushButton *mediaListBtn = nullptr;
    QPushButton *cat1ListBtn = nullptr;
    QPushButton *cat2ListBtn = nullptr;
    QPushButton *switchVQFileBtn = nullptr;
    QPushButton *switchVQFileBtn2 = nullptr;
    QPushButton *addSubPageBtn = nullptr;
    QPushButton *closeSlideShowBtn = nullptr;
    QPushButton *prevSlideBtn = nullptr;
    QPushButton *playSlideShowBtn = nullptr;
    QPushButton *nextSlideBtn = nullptr;
    QPushButton *zoomOutBtn = nullptr;
    QPushButton *zoomInBtn = nullptr;
    QPushButton *maximizeBtn = nullptr;
    QPushButton *switchPanVis = nullptr;
    QPushButton *toolArrow = nullptr;
    QPushButton *handDrag = nullptr;
    QPushButton *zoomByRect = nullptr;
    QPushButton *zoom2Win = nullptr;
    QPushButton *hideZoomPanel = nullptr;

    MediaQuickSel *quickSelMenu = nullptr;
    QSpacerItem *slideShowSpacer = nullptr;
    bool slideShowMode = false;

    QString shownTitleIcon;
    // The program's own titles picture, made once: the button keeps it
    // from one title to the next when neither has a picture of its own.
    QIcon standardTitleIcon;
    int refreshes = 0;
    bool menuClosedOnButton = false;
    bool menuRunning = false;
    bool menuPressWhileRunning = false;
    bool touchLayout = false;
    int tabletToolsSize = 64;
    bool closeButtonAllowed = false;
    bool previewDockHiddenForPortrait = false;
    bool movedForPortrait = false;
    int buttonSize = 30;
    int iconSize = 24;
};

} // namespace vq

#endif
