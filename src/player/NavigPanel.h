#ifndef VQ_NAVIGPANEL_H
#define VQ_NAVIGPANEL_H

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace vq {

class MainWindow;
class ShowMediaList;

// The navigation panel of the main window, built on its two bottom tool
// bars: the chapter label and the full-screen button on the navigation bar;
// the quick-launch bar belongs to the quick panel.
class NavigPanel : public QObject
{
    Q_OBJECT

public:
    NavigPanel(QToolBar *navigBar, QToolBar *quickLaunchBar, QObject *parent = nullptr);
    ~NavigPanel() override;

    void setChapterText(const QString &text);
    QString chapterText() const;
    // The full-screen button shows the windowed picture while the window is
    // full screen, the full-screen picture otherwise.
    void setFullScreen(bool fullScreen);
    bool isFullScreenShown() const { return fullScreenShown; }
    // Page strip and lists follow the open title.
    void updatePageStrip();
    void refreshLists();
    int refreshCount() const { return refreshes; }
    // The window that was reached through the accessor when the panel was made.
    MainWindow *window() const { return mainWindow; }

    // Checkable zoom buttons: while one is checked, a drag on the page zooms
    // the view onto the dragged rectangle or shows it enlarged in a window.
    // Null when the panel has no navigation bar.
    QToolButton *zoomByRect = nullptr;
    QToolButton *zoom2Win = nullptr;

    // The close button: on a desktop it is shown only with the preference
    // "closeWinBut", and then closes the open detail windows one by one
    // before it quits. Its tool tip tells which of the two a click does.
    QToolButton *quitApp = nullptr;
    // Also shows or hides the button as the preference now says.
    void updateCloseButtonToolTip();

    // --- the panel's lists and the item and page relays (NavigPanelRelays.cpp)
    // The media list the panel opened, null until then; the relays pass the
    // main window's announcements on to it with the same arguments.
    QPointer<ShowMediaList> mediaList;
    void setRowChecked(int itemId, int visible);
    void setRowPos(int itemId, int left, int top);
    void setRowText(int itemId, const QString &text);
    void activePageChanged();
    // The category lists refresh (PreviewDock::refreshCatLists); the media
    // list reads its rows again after a new page name.
    void pageNameChanged(int pageId);
    void pageCategoryChanged(int pageId);
    void refreshCategoryLists();

    // --- the open title (NavigPanelTitle.cpp)
    // The two buttons that switch to the associated title (textbook and
    // workbook); made hidden with the panel's navigation bar.
    void setAssocButtonsVisible(bool visible);
    bool assocButtonsVisible() const { return assocButtonsShown; }
    // Closes the list windows the panel opened; they go with the old title.
    void closeLists();
    // Registers a list window of the panel so that closeLists closes it.
    void addListWindow(QWidget *window);
    // Shows the open title's icon: "index.png" of the title's folder, else the
    // generic titles picture.
    void showTitleIcon();
    QString titleIconPath() const { return shownTitleIcon; }

    // --- the page marked in the page strip (NavigPanelMarked.cpp)
    // Its id, -1 when none is marked or the open title has no such page.
    int markedPageId() const;
    void setMarkedPageId(int pageId);
    // The page the other window of the control channel announced last.
    void setStripPage(int page) { stripPage = page; }
    int stripPageMarked() const { return stripPage; }

    // --- slide-show mode (NavigPanelSlideShow.cpp)
    // The slide-show buttons take the place of the page buttons while a
    // slide show is open; leaving closes the slide show (harmless without
    // one).
    void enterSlideShowMode();
    void leaveSlideShowMode();
    bool isInSlideShowMode() const { return slideShowMode; }
    QToolButton *closeSlideShowBtn = nullptr;
    QToolButton *prevSlideBtn = nullptr;
    QToolButton *playSlideShowBtn = nullptr;
    QToolButton *nextSlideBtn = nullptr;

public slots:
    void on_closeSlideShowBtn_clicked();
    void on_playSlideShowBtn_clicked();
    void on_prevSlideBtn_clicked();
    void on_nextSlideBtn_clicked();
    void slot_screenResized(int screen);
    void on_quitApp_clicked();
    // Opens the chapter list of the open title (NavigPanelChapters.cpp).
    void on_chapListBtn_clicked();
    // An open chapter list reads the chapters again.
    void refreshChapterList();

private:
    void fillChapterList(QTreeWidget *tree);
    void makeSlideShowButtons();
    void showPlayButtonState(bool playing);
    QList<QAction *> slideShowActions;
    QList<QAction *> pageActions;
    bool slideShowMode = false;
    QPointer<QToolBar> navigBar;
    QPointer<QToolBar> quickBar;
    QLabel *chapterLabel = nullptr;
    QToolButton *fullScreenButton = nullptr;
    QAction *quitAction = nullptr;
    MainWindow *mainWindow = nullptr;
    bool fullScreenShown = false;
    int refreshes = 0;
    int screenNumber = -1;
    QToolButton *assocButtons[2] = {nullptr, nullptr};
    bool assocButtonsShown = false;
    QList<QPointer<QWidget>> listWindows;
    QLabel *titleIconLabel = nullptr;
    QString shownTitleIcon;
    int markedPage = -1;
    int stripPage = -1;
};

} // namespace vq

#endif
