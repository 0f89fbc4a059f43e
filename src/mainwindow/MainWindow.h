#ifndef VQ_MAINWINDOW_H
#define VQ_MAINWINDOW_H

#include "titledb/FileUser.h"

#include <QByteArray>
#include "mainwindow/ItemPictureState.h"

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QImage>
#include <QSize>
#include <QTransform>
#include <QHash>
#include <QColorDialog>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QAction;
class QDialog;
class QDir;
class QGraphicsScene;
class QGraphicsView;
class QIcon;
class QMenu;
class QPainter;
class QPrinter;
class QSharedMemory;
class QShowEvent;
class QTimer;
class QToolBar;
class QToolButton;

namespace Ui {
class MainWindow;
}

namespace vq {

class FileItem;
class ColPalToolBarMainWindow;
class FreeHandScene;
class GraphicsToolBar;
class HelpAssistant;
class NavigPanel;
class QuickPanel;
class Shield;
class VarnelScene;
class VarnelView;
class WsClient;
class GraphicsFileItem;
class NetUtils;

// The program's main window: one per process, reached from everywhere through
// instance(). It runs every modal dialog of the program through the wrappers
// below, which lift the stays-on-top flag of other windows while the dialog
// runs and keep the stack of running dialogs.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static MainWindow *instance(const QString &controlKey);
    static MainWindow *instance();
    // True once the window has been made; lets code that may run before it
    // exists (tests, start-up) avoid creating it as a side effect.
    static bool exists();

    ~MainWindow() override;

    // --- construction and the process-wide values (MainWindow.cpp)
    // The build of this program and its edition word.
    static const char *const buildText;
    static const char *const editionText;
    // The application folder, stored when the window is made.
    static QString appFolder;
    // The folder named by the INI key "cacheEnvVar" and its documents folder.
    static QString cacheDocumentsDir();
    static QString cacheFolder();
    // Two checkable actions shared by every window: new items get the
    // "measure" flag; snapping to the points of shape items.
    static QAction *measureAction();
    static QAction *snapToPointsAction();
    // The about action's icon: the logo (with the warning mark when a newer
    // program version is known) and the build number under it.
    static QIcon logoIcon();
    // Records a newer program version than the own build and redraws the
    // about action's icon; older or equal versions are ignored.
    void setNewestVersion(const QString &version);
    static QString newestVersion();
    // Versions compared by their first word: longer is newer, else greater.
    static bool isNewerVersion(const QString &a, const QString &b);
    // The folder named by an INI key: the key's value names an environment
    // variable whose value is taken when that folder exists; with allowPath
    // a value that begins with a drive letter and ":" is itself the folder.
    static QString folderFromIni(const QString &key, bool allowPath);
    // The generated interface and its objects by object name.
    Ui::MainWindow *ui = nullptr;
    QAction *formAction(const char *name) const;
    QToolBar *formToolBar(const char *name) const;
    // Panels by name ("NavigPanel", "QuickLaunchPanel", "GraphicsToolBar",
    // "ColPalToolBar", "TrashPanel", "PropPanel", "GeomToolBar",
    // "MacroRecToolBar"); null while a panel does not exist.
    QStringList panelNames() const;
    QWidget *panelByName(const QString &name) const;
    WsClient *wsClient = nullptr;
    NavigPanel *navigPanelObj = nullptr;
    GraphicsToolBar *graphicsToolBarObj = nullptr;
    ColPalToolBarMainWindow *colPalToolBarObj = nullptr;
    QuickPanel *quickPanel = nullptr;
    Shield *shield = nullptr;
    QAction *userAction = nullptr;
    QWidget *propPanel = nullptr;
    QWidget *geomToolBar = nullptr;
    QWidget *macroRecToolBar = nullptr;
    // The control channel of a companion window and its poll timer.
    QSharedMemory *controlChannel = nullptr;
    QTimer *controlPollTimer = nullptr;
    bool hasControlChannel() const { return controlChannel != nullptr; }
    // What the start record of the control channel handed over.
    QString parentTitlePath;
    static QString assocFileList;
    QString parentPageState;
    QString currentUserPassword;
    double videoRateThreshold = 128000.0;
    bool loginDone = false;
    // The image-bank server the image-bank dialog searches; empty: none.
    QString imageBankSource;
    // Reads the start record at the front of the control segment and removes
    // it (the caller holds the segment attached).
    void takeStartRecord(QSharedMemory *segment);
    void updateUserStatusText();
    void syncActionsFromPrefs();
    void restorePanels();
    void restorePanelPositions();

    // --- state, folders and accessors (MainWindowState.cpp)
    static QString dataRootPath();
    static QString imagesFolderName();
    static int homeModeFor(const QString &login);
    static int homeModeSign();
    static int checkTitleFile(const QString &path, const QString &expectedUpdatedOn);
    static bool fileAccessAllowed(const QString &path);
    static bool createMediaFolders(const QString &folder);
    static bool hasUnsavedChanges();
    static bool isDemoAccount();
    static const char *const demoAccountLogin;
    bool isMarkerShown() const;
    bool isRulerShown() const;
    bool isTrigRulerShown() const;
    bool isProtractorShown() const;
    bool isColPalShown() const;
    bool isCompassShown() const;
    // Static so that items can ask without a window at hand (false then).
    static bool isGeomMode();
    // Whether "Absolutně pozicovaný text" is checked; false without a window
    // (MainWindowTextMode.cpp).
    static bool isAbsoluteTextMode();
    bool isPlayerMode() const;
    void syncGridActions(int gridType, bool store);
    void setMenuBarVisible(bool visible);
    bool isMenuBarVisible() const;
    void showStatusMessage(const QString &text);
    bool hasUpdateInstaller() const { return !updateInstallerPath.isEmpty(); }
    bool isUpdateDownloadRunning() const;
    QMenu *createPopupMenu() override;
    void setSceneZoomFlag();
    // --- pictures of page items (MainWindowPictures.cpp)
    // Set while a page is rendered off screen (printing, previews,
    // snapshots): picture items then scale their pictures at once.
    static bool renderingOffscreen;
    // The newest edited picture kept for that item, home flag and path, with
    // its full size; a null image when there is none.
    QImage imageOfItem(int itemId, bool home, const QString &path, QSize *fullSize = nullptr) const;
    // Opens the detail window ("Detail") of the item: its picture at full size.
    void showItemDetail(GraphicsFileItem *item);
    void updateView();
    void refreshPageViews();
    void refreshLists();
    void createHelpAssistant();
    void disableAction(QAction *action);
    void disableAuthoringActions();
    void hideAuthoringActions() { disableAuthoringActions(); }
    QString selectedTeacherLogin() const { return selectedTeacher(); }
    bool restoreFullScreenAfterMinimize = false;
    QString updateInstallerPath;
    QPointer<QObject> programUpdateDownload;
    QPointer<QObject> titleUpdateDownload;
    // The compass action of the presentation tools, null until they make it.
    QPointer<QAction> compassAction;
    // The search address used when the INI file names none.
    static const char *const defaultSearchUrl;
    // The address the last web search opened (for the record of the run).
    QString lastSearchUrl;

    // --- the page view and page rendering (MainWindowView.cpp)
    void createPageView();
    VarnelView *view() const { return pageView; }
    VarnelScene *varnelScene() const;
    void setViewScene(QGraphicsScene *scene);
    void restoreViewScene();
    void setViewDragMode(int mode);
    void startViewAccelTransform();
    void endViewAccelTransform();
    void renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit);
    void renderPagePart(QPainter *painter, const QRect &target, int pageId, int part, bool forceFit);
    void printActivePage(QPrinter *printer, QPainter *painter);
    static QSize sceneAreaSize();
    void fitSizeToPage(int &width, int &height);
    void fitToPageSize(int &width, int &height) { fitSizeToPage(width, height); }
    static QRectF pagePartRect(int width, int height, int part);
    bool immediatePostprocessing = false;
    QTransform savedViewTransform;
    int savedHorizontalScroll = 0;
    int savedVerticalScroll = 0;
    QBrush savedViewBrush;

    // --- zoom, fit and scrolling (MainWindowZoom.cpp)
    void zoomBy(double factor);
    static double clampZoomScale(double scale);
    QPointF viewCenterScenePos() const;
    double eraserWidth() const;
    double eraserSceneWidth() const;
    double currentScale() const;
    // The view that shows the page scene: the page view, or the view a
    // caller put the page scene in.
    QGraphicsView *zoomView() const;
    int zoomPending = 0;
    bool scrollbarsChangePending = false;
    bool windowRecentlyActivated = false;
    // The item detail window activated last (it has the slots zoomIn and
    // zoomOut), or null.
    QPointer<QWidget> lastActiveDetailWindow;

    // --- folders of the program and of the open title
    static QString documentsDir();
    static QString homeDocumentsDir();
    static QString docFolderPath(bool home);
    // The folder of the open title as set when it was opened, created or
    // saved under a new name (MainWindowDocFolder.cpp).
    static QString docFolder();
    static QString relativeFilePath(const QString &filePath, const QDir &folder);
    static void setDocFolder(const QString &folder, int homeMode);
    static int homeMode;

    // --- modal dialog protocol
    static QList<QWidget *> dialogStack;
    static QWidget *dialogParent();
    static quint64 cancelStaysOnTopHints();
    static void restoreStaysOnTopHints(quint64 token);
    static bool isTouchInterface();

    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int information(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                           QColorDialog::ColorDialogOptions options = QColorDialog::ColorDialogOptions());
    static int getInt(QWidget *parent, const QString &title, const QString &label, int value,
                      int min, int max, int step, bool *ok);
    static QString getItem(QWidget *parent, const QString &title, const QString &label,
                           const QStringList &items, int current, bool editable, bool *ok);
    static QString getText(QWidget *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode, const QString &text, bool *ok);
    static int execInFrame(QDialog *dialog);
    // Runs a dialog of the program modally by the protocol every call site
    // follows: inside the touch frame in the touch interface, otherwise on the
    // dialog stack with the stays-on-top hints lifted. Returns its result code.
    static int runDialog(QDialog *dialog);

    QString currentUserLogin() const;
    void setCurrentUserLogin(const QString &login);
    static bool isSnapToPointsOn();
    void showHelpPage(const QString &page);

    // --- the page scene (MainWindowScene.cpp)
    FreeHandScene *pageScene() const;
    void setPageScene(FreeHandScene *scene);

    // --- the shown page (MainWindowPage.cpp)
    // A block a teacher laid over a page: resource is the title folder's
    // name, "/" and the title file's name; syncId the page's sync id in
    // link-safe text; region the corners, "x,y" joined by ";".
    struct Block {
        QString teacher;
        QString resource;
        QByteArray syncId;
        QString region;
    };
    // The checkable view and page actions by object name ("actionPageScreens",
    // "actionAnonymLayer", "actionShowGuideLines", "actionGridLines", ...).
    QAction *pageViewAction(const char *name);
    bool isPageScreensShown();
    bool isAnonymousLayerShown();
    // The user-layer actions: one per user, the login in the property "u".
    QList<QAction *> contextActions() const;
    QAction *addUserLayerAction(const QString &login, bool checked);
    void clearUserLayerActions();
    FileUser currentUser() const;
    void setCurrentUserId(int id);
    QString selectedTeacher() const;
    void setSelectedTeacher(const QString &teacher);
    QList<Block> blocks() const;
    void setBlocks(const QList<Block> &blocks);
    NetUtils *netUtils();
    // True when the open title's file could be opened for writing.
    static bool titleWritable();
    static void setTitleWritable(bool writable);
    void checkGridAction(int gridType, bool store);
    void applyGuideLinesAction();
    void uncheckShowHiddenItems();
    void fitToView();
    void resetForPageChange();
    // The page scene's turn animation ends in a page turn (touch interface;
    // MainWindowPageTurn.cpp).
    void connectPageTurns();

    // --- start-up and leaving (MainWindowStartup.cpp)
    void syncFullScreenState();
    void startupLogin();
    void tabletModeChanged();
    bool quitApplication(bool force);
    void setupFloatKeybButton(QToolButton *button, bool force);
    QAction *fullScreenAction();
    QAction *floatKeybAction();
    bool ensureIniFile();

    // --- edited pictures and visited pages of the open title (MainWindowItemTable.cpp)
    // Item id to the states of its picture, newest last; saving writes them.
    QHash<int, QList<ItemPictureState>> itemTable;
    int itemTableStep = 0;
    // Drops every edited picture (the active page's preview becomes outdated
    // when there were any) and resets the step counter.
    void clearItemTable();
    // Item id to the cached picture of a game item; the window owns them.
    QHash<int, QPixmap *> gamePixmaps;
    // The visited pages, by id, and the position in that history.
    QList<int> pageHistory;
    int pageHistoryPos = -1;
    // Drops the pages that are no longer in the open title from the history.
    void prunePageHistory();

    // --- page items: post-processing, saved moves and the bookkeeping of
    // undo and redo (MainWindowItems.cpp)
    void schedulePostprocessing(GraphicsFileItem *item);
    void removePostprocessingItem(GraphicsFileItem *item);
    GraphicsFileItem *itemById(int id) const;
    void itemChanged(const FileItem &row);
    void itemCreationRedone(int id);
    void itemUndeleted(int id);
    void itemCreationUndone(int id);
    void itemRemoved(int id);
    void undoFill();
    void resetFillUndo();
    QList<GraphicsFileItem *> postprocessingQueue;
    int fillUndoCount = 0;
    QHash<int, int> itemRemovalCount;

public slots:
    // --- menu commands of the state, view and zoom
    void on_actionHelpContent_triggered();
    void on_actionQuit_triggered();
    void on_actionSearchWWW_triggered();
    void on_actionFitToView_triggered();
    void on_actionFitWidth_triggered();
    void on_actionFitHeight_triggered();
    void on_actionZoom100_triggered();
    void on_actionZoom150_triggered();
    void on_actionZoom200_triggered();
    void on_actionZoom300_triggered();
    void on_actionZoomCustom_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void slot_zoomingFinished();
    void slot_zoomPostprocessing();
    void slot_centerRespectingGuideLinesRulers();
    void slot_centerWidthRespectingGuideLinesRuler(double y);
    void slot_centerHeightRespectingGuideLinesRuler(double x);
    void slot_scrollbarChanged();
    void slot_scrollbarsChanged();
    void slot_windowRecentlyActivated();
    // Saves the moved positions of the selected page items (MainWindowItems.cpp).
    void itemPosChanged();
    void slot_postprocessing();
    // Enables the save action while the open title has unsaved changes;
    // the title calls it queued on its first change after a save.
    void slot_unsavedChangeChanged();
    void slot_start();
    void slot_argDocumentOpen(QString file, QString page, QString pageSyncId);
    void slot_exit(int force);
    // Make the next or previous page active and show it (MainWindowPageTurn.cpp).
    void on_actionNextPage_triggered();
    void on_actionPrevPage_triggered();
    // Shows the geometry tool bar and re-places the handles of the page's
    // items for the mode (MainWindowGeomMode.cpp).
    void on_actionGeomMode_triggered();

signals:
    // What the undo log told about an item: "changed", "undeleted",
    // "creationRedone", "creationUndone" or "removed" (MainWindowItems.cpp).
    void itemBookkeeping(const QString &what, int id);

protected:
    void showEvent(QShowEvent *event) override;
    // Page Up and Page Down turn the page, also while the page view has the
    // focus (MainWindowKeys.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MainWindow(const QString &controlKey, QWidget *parent = nullptr);
    double guideBand() const;
    bool guideLinesOn() const;
    static QString &newestVersionRef();
    static QString &cacheFolderRef();
    static QString &cacheDocumentsDirRef();
    static QAction *&measureActionRef();
    static QAction *&snapActionRef();
    VarnelView *pageView = nullptr;
    bool viewShowsForeignScene = false;
    HelpAssistant *helpAssistant = nullptr;

    static MainWindow *&instanceRef();
    static QString &docFolderRef();
    static QString &documentsDirRef();
    static QString &homeDocumentsDirRef();
    static int staysOnTopTokenCounter;
    static bool titleWritableFlag;

    QString controlKey;
    QString userLogin;
    FileUser currentUserRecord;
    bool switchingFullScreen = false;
    QAction *acFullScreen = nullptr;
    QAction *acFloatKeyb = nullptr;
};

} // namespace vq

#endif
