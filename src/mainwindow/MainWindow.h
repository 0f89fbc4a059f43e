#ifndef VQ_MAINWINDOW_H
#define VQ_MAINWINDOW_H

#include "app/Prompts.h"
#include "scene/OffscreenRendering.h"
#include "titledb/FileUser.h"
#include "titledb/ItemPictureState.h"
#include "titledb/TitleContext.h"
#include "titledb/WindowState.h"
#include "users/SessionUser.h"

#include <QByteArray>
#include <QPair>
#include "imagemap/ImageMapRegion.h"

#include <QBrush>
#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QRect>
#include <QRectF>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QTransform>
#include <QHash>
#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QFile;
class QCloseEvent;
class QDialog;
class QDir;
class QGraphicsItem;
class QGraphicsScene;
class QGraphicsView;
class QSqlDriver;
class QIcon;
class QLabel;
class QMenu;
class QPainter;
class QPrinter;
class QProcess;
class QSharedMemory;
class QSqlDatabase;
class QShowEvent;
class QTimer;
class QToolBar;
class QToolButton;

namespace Ui {
class MainWindow;
}

namespace vq {

// The files the folder downloads fetched during this run, each once.
extern QStringList downloadedFiles;

class FileDocument;
class FileItem;
class TitleOpenCheck;
class ActivatingInputWatch;
class ClosedTitleBackup;
class OpenedTitleRefresh;
class VarnelFile;
class ColPalToolBarMainWindow;
class GeomToolBar;
class ScrollBox;
class DockedChapLabel;
class FreeHandScene;
class GraphicsToolBar;
class ShowItemDetail;
class HelpAssistant;
class MacroRec;
class NavigPanel;
class OffscreenPage;
class QuickPanel;
class ShowGroupList;
class ShowMediaList;
class Shield;
class VarnelScene;
class VarnelView;
class WsClient;
struct GenericResult;
struct GenericRequestFields;
struct NoteRec;
class GraphicsFileItem;
class ItemGroup;
class NetUtils;
class ImageItem;
class SVGItem;
class WebItem;
class AbstractAudioPlayer;
class DropField;
class ExtAppItem;
class AudioItem;
class VideoItem;
class ZipDownload;
class GetNoteListThread;
class NetObj;
class ProgressDialogDownload;
class TitleUpdateDownload;
class TitleUpdateDownloadPD;

// The program's main window: one per process, reached from everywhere through
// instance(). It runs every modal dialog of the program through the wrappers
// below, which lift the stays-on-top flag of other windows while the dialog
// runs and keep the stack of running dialogs.
class MainWindow : public QMainWindow, public SessionUserHost, public WindowStateHost
{
    Q_OBJECT

public:
    static MainWindow *instance(const QString &controlKey);
    static MainWindow *instance();
    // True once the window has been made; lets code that may run before it
    // exists (tests, start-up) avoid creating it as a side effect.
    static bool exists();
    // The window when it has been made, else null; never makes one.
    static MainWindow *existing();

    ~MainWindow() override;

    // --- construction and the process-wide values (MainWindow.cpp)
    // The build of this program and its edition word.
    static const char *const buildText;
    static const char *const editionText;
    // The application folder, stored when the window is made.
    static inline QString &appFolder = titlecontext::appFolder;
    // The folder named by the INI key "cacheEnvVar" and its documents folder.
    static QString cacheDocumentsDir();
    static QString cacheFolder();
    // The open title's folder in the per-user cache documents folder, with
    // a trailing "/"; empty without a cache folder.
    static QString docCacheFolder();
    // A video file must be copied into the cache before it plays: the
    // preference "video2home" is on and the path lies outside the cache
    // folder (with no cache folder there is nowhere to copy to: false).
    static bool isOutsideCache(const QString &path);
    // The buffer speed in bytes per second that a video player reported
    // last; below 128000 network videos try their low-quality copies first.
    double lastBufferSpeed = 128000;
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
    // --- program updates and news (MainWindowUpdates.cpp)
    // The build of a required program update (empty: none) and the newest
    // build the service reported (empty: not known).
    static QString requiredBuild();
    static QString latestBuild();
    static void setRequiredBuild(const QString &build);
    // The program update has been offered in this run.
    static bool updateOffered;
    // The number to offer for the latest build: its first word when it is a
    // newer build than the own one and a number, else 0.
    static int offeredBuildNumber(const QString &latest);
    void offerProgramUpdate(QWidget *parent, int buildNo);
    // The newest build the service announced when it is newer than this
    // program's own, else empty.
    static QString newestBuild();
    // Whether this program may download and update titles. No answer of the
    // service names the newest build for certain, so the program counts as
    // current until a newer build than its own has been recorded.
    bool programIsCurrent() const;
    void showStudentUpdateInfo();
    static QString changeListUrl();
    static QString downloadPageUrl(bool withQuery);
    // Runs a message box with buttons of its own; the button clicked.
    static QAbstractButton *runButtonBox(QMessageBox *box);
    // The program-update download: the installer goes into updateFolder()
    // and is kept only when its SHA-256 equals the setting installerSumKey.
    static const char *const installerSumKey;
    static QString updateFolder();
    bool startProgramUpdateDownload(const QUrl &url, QString *error = nullptr);
    QString verifyUpdateInstaller() const;
    void offerManualUpdateDownload(QString text);
    NetObj *programUpdateRequest = nullptr;
    QFile *programUpdateFile = nullptr;
    ProgressDialogDownload *programUpdateProgress = nullptr;
    // Passes of the event loop the news still waits once due.
    int newsPasses = 0;
    // Runs the about dialog, on its update page when asked.
    int execAboutDialog(bool updatePage);
    // --- program data fetched when first needed (MainWindowDataDownloads.cpp)
    // The address of the formula renderer's script for web views. A copy on
    // disk is used as it is; a missing one is fetched (asked once per run).
    QString ensureMathJax();
    // The folder the formula renderer lives in, beside the application folder.
    static QString mathJaxFolder();
    // Fetches the OCR language data; true when recognition has to wait.
    bool ensureTessdata();
    // The address of a data archive on the data server (setting
    // "dataDownloadServer") with the path, such as "/resources/tessdata.zip".
    static QUrl dataDownloadUrl(const QString &path);
    int mathJaxState = 0;
    ZipDownload *mathJaxDownload = nullptr;
    void startMathJaxDownload(const QString &folder);
    ZipDownload *tessdataDownload = nullptr;
    // Versions compared by their first word: longer is newer, else greater.
    static bool isNewerVersion(const QString &a, const QString &b);
    // The folder named by an INI key: the key's value names an environment
    // variable whose value is taken when that folder exists; with allowPath
    // a value that begins with a drive letter and ":" is itself the folder.
    static QString folderFromIni(const QString &key, bool allowPath);
    // The generated interface and its objects by object name.
    Ui::MainWindow *ui = nullptr;
    // An action of the form by its member, so that a renamed action fails to
    // compile; null once the form is gone, while the window is destroyed.
    QAction *uiAction(QAction *Ui::MainWindow::*member) const;
    QAction *formAction(const char *name) const;
    QToolBar *formToolBar(const char *name) const;
    // Panels by name ("NavigPanel", "QuickLaunchPanel", "GraphicsToolBar",
    // "ColPalToolBar", "TrashPanel", "PropPanel", "GeomToolBar",
    // "MacroRecToolBar"); null while a panel does not exist.
    QStringList panelNames() const;
    QWidget *panelByName(const QString &name) const;
    WsClient *wsClient = nullptr;
    // The client with shared ownership, for a thread that calls it outside
    // the GUI thread: it stays alive until that thread lets go.
    QSharedPointer<WsClient> wsClientHandle() const { return wsClientOwner; }
    // Replaces the client (after a change of the proxy or service settings).
    // A call running on the old one finishes on it; the old client goes when
    // its last holder lets go.
    void recreateWsClient();
    NavigPanel *navigPanelObj = nullptr;
    GraphicsToolBar *graphicsToolBarObj = nullptr;
    ColPalToolBarMainWindow *colPalToolBarObj = nullptr;
    // Makes the drawing-tool and palette tool bars, first deleting those
    // made before (the palette saves its pen widths then).
    void buildToolBars();
    void deleteToolBars();
    QuickPanel *quickPanel = nullptr;
    Shield *shield = nullptr;
    QAction *userAction = nullptr;
    QWidget *propPanel = nullptr;
    GeomToolBar *geomToolBar = nullptr;
    // The touch interface's tool panel; none outside the touch interface.
    ScrollBox *tabletToolBox = nullptr;
    // The panel's pen actions, whose icons show the pen width, the pen
    // colour and the brush colour; made with the panel.
    QAction *penWidthAction = nullptr;
    QAction *penColorAction = nullptr;
    QAction *brushColorAction = nullptr;
    // Fills the tool panel (touch interface only).
    void buildTabletToolBox();
    // Sizes the touch tool panel after the preference and shows or hides its
    // extra tools after the open title's "basicTools".
    void setupTabletToolBox();
    QWidget *macroRecToolBar = nullptr;
    // The control channel: the own segment of a companion window, the poll
    // timer, and the companions this window started (three lists of one
    // length) with the one whose pages the page strip follows.
    QSharedMemory *controlSegment = nullptr;
    QTimer *controlTimer = nullptr;
    bool hasControlChannel() const { return controlSegment != nullptr; }
    QList<QProcess *> childProcesses;
    QStringList childTitles;
    QList<QSharedMemory *> childSegments;
    QProcess *partnerProcess = nullptr;
    // What the start record of the control channel handed over.
    QString parentTitlePath;
    static QString assocFileList;
    QString parentPageState;
    QString currentUserPassword;
    double videoRateThreshold = 128000.0;
    bool loginDone = false;
    // The image-bank server the image-bank dialog searches (the setting
    // "photodb_root", read when the window is made); empty: none.
    QString imageBankAddress = imageBankAddressSetting();
    static QString imageBankAddressSetting();
    // Reads the start record at the front of the control segment and removes
    // it (the caller holds the segment attached).
    void takeStartRecord(QSharedMemory *segment);
    void updateUserStatusText();
    void syncActionsFromPrefs();
    void restorePanels();
    void restorePanelPositions();
    // --- preferences and what follows from them (MainWindowPrefs.cpp)
    // Every measuring item of the page rebuilds its measurement labels.
    void refreshMeasuredItems();
    // The chapter label that floats above the navigation panel in the touch
    // interface, made, kept or removed as the preferences and the title say.
    void createDockedChapterLabel();
    void restoreDockedChapterLabel();
    // The label as the page just made active asks: made on an ordinary page
    // of a title with chapters, removed on a video page.
    void followPageWithDockedChapterLabel();

    // --- state, folders and accessors (MainWindowState.cpp)
    static QString dataRootPath() { return titlecontext::dataRootPath(); }
    static QString imagesFolderName() { return titlecontext::imagesFolderName(); }
    static int homeModeFor(const QString &login);
    static int homeModeSign() { return titlecontext::homeModeSign(); }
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
    // The pen style (Qt::PenStyle) of new shapes: the geometry tool bar's
    // while geometry mode is on, else solid.
    static int geomPenStyle();
    // New items get the "measure" flag.
    static bool measureNewItems();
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
    // Set while a page is rendered off screen (scene/OffscreenRendering.h).
    static inline bool &renderingOffscreen = offscreenrendering::active;
    // The newest edited picture kept for that item, home flag and path, with
    // its full size; a null image when there is none.
    QImage imageOfItem(int itemId, bool home, const QString &path, QSize *fullSize = nullptr) const;
    // Opens the detail window ("Detail") of the item: its picture at full size.
    void showItemDetail(GraphicsFileItem *item);
    // The same for an item given by the values of an object-manager row,
    // whether or not its page is shown; the page is shaded in both
    // interfaces.
    void showItemDetailForRow(const QString &type, int itemId, const QString &src, const QString &highresImg,
                              const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                              bool home);
    // Shows a new item detail window (in the touch frame on a touch screen)
    // and shades the page.
    void openItemDetailWindow(ShowItemDetail *window);
    // Brings the open, still complete detail window of the item forward;
    // false when there is none.
    bool raiseOpenItemDetail(int itemId);
    // Shows a window of the program (a group's detail) in a frameless frame
    // window sized to the desktop, with the title (the touch interface).
    void showInFrame(QDialog *window, bool scaled, const QString &title);
    // Opens the detail window on a sequence of items: one entry per image-map
    // region (its action pairs), shown from the set current; a window open
    // on the same sets (and showing that set) comes forward instead, every
    // such window.
    void showItemSetDetail(const QList<QList<ImageMapAction>> &sets, int current);
    // A set as its pairs "id:group" joined by ",".
    static QString itemSetText(const QList<ImageMapAction> &set);
    // Opens the group's detail window, or brings the open one forward.
    void showGroupDetail(ItemGroup *group);
    // A group detail window went (its destructor calls it).
    void groupDetailClosed(int groupId);
    // True while an item or group detail window is open.
    bool detailWindowsOpen() const;
    // Closes the detail window activated last, else a group detail window,
    // else the newest item detail window; false when none is open.
    bool closeOneDetailWindow();
    // With preference 25 the panel's close button tells whether it closes a
    // detail window or quits.
    void updateDetailCloseButton();
    // --- image-map actions (MainWindowImageMaps.cpp)
    // Runs the actions of the regions of that action type (0 click, 1 drop)
    // whose cycles hold the point (map coordinates); true when an action
    // changed the active page, so the caller's items may be gone.
    bool runImageMapActions(int actionType, QList<ImageMapRegion> regions, const QPointF &point);
    void updateView();
    void refreshPageViews();
    // The one player of sound files that page scripts and exercise pages
    // start; made on first use, stopped when the page views are refreshed.
    static QPointer<AbstractAudioPlayer> &sharedAudioPlayer();
    void refreshLists();
    void createHelpAssistant();
    void disableAction(QAction *action);
    void disableAuthoringActions();
    void hideAuthoringActions() { disableAuthoringActions(); }
    QString selectedTeacherLogin() const { return selectedTeacher(); }
    bool restoreFullScreenAfterMinimize = false;
    QString updateInstallerPath;
    QPointer<TitleUpdateDownload> titleUpdateDownload;
    // The day's backup of the title closed last, while it waits for the
    // next title's first paint (a child of the window).
    QPointer<ClosedTitleBackup> closedTitleBackup;
    // The refresh of what the window shows beside an opened title's page,
    // waiting for its first paint (a child of the window, made at the first
    // open).
    QPointer<OpenedTitleRefresh> openedTitleRefresh;
    // The day's backup of the open title made ready (its folders are opened
    // when it is copied), after a backup still waiting is made and the page
    // scene cleared; null when none is to be made.
    std::unique_ptr<ClosedTitleBackup> prepareTitleBackup();
    // The copy made now, through the open title's connection; a failure
    // told.
    void copyTitleBackupNow(ClosedTitleBackup *backup);
    void reportBackupFailure(const ClosedTitleBackup &backup);
    // The open title, about to be deleted, hands its connection to its
    // backup, which is copied after the next title's first paint; made at
    // once when that cannot be (no page view shown, a title only read).
    void backupTitleAfterPaint();
    // The waiting backup is made once the page view's next paint has ended,
    // a part at a time between the window's input.
    void awaitPaintForClosedBackup();
    // What the open of the title left for after its first paint, done in
    // turns between the window's input (InputTurns): the rows of the pages
    // still waiting, the page strip and quick panel filled with them when
    // the open left them empty, the look for what a cut run left.
    void finishOpenInTurns(VarnelFile *opened, bool listsLeft);
    // Rows of the pages read in one turn: about a fifth of a millisecond.
    static const int pageRowsInATurn = 250;
    QPointer<TitleUpdateDownloadPD> titleUpdateProgress;
    // The compass action of the presentation tools, null until they make it.
    QPointer<QAction> compassAction;
    // The geometry-mode action, kept at hand: every shape asks for the mode
    // each time it is painted.
    QPointer<QAction> geomModeAction;
    // The time-line utility windows, made on first use.
    QPointer<QWidget> timeLine4Window;
    QPointer<QWidget> timeLine5Window;
    QPointer<QWidget> clockWindow;
    QPointer<QWidget> mapWindow;
    // The search address used when the INI file names none.
    static const char *const defaultSearchUrl;
    // The address the last web search opened (for the record of the run).
    QString lastSearchUrl;

    // --- the page view and page rendering (MainWindowView.cpp)
    void createPageView();
    VarnelView *view() const { return pageView; }
    VarnelScene *varnelScene() const;
    void showForeignScene(QGraphicsScene *scene);
    void restorePageScene();
    void setViewDragMode(int mode);
    void startViewAccelTransform();
    void endViewAccelTransform();
    // Draws the page once its web views and videos have loaded, at most
    // pageRenderSettleMs after it was built.
    void renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit);
    static constexpr int pageRenderSettleMs = 20000;
    void renderPagePart(QPainter *painter, const QRect &target, int pageId, int part, bool forceFit);
    // renderPage in two steps, so that pages loaded ahead settle side by
    // side: the page is loaded off the screen, the wait for what loads on
    // it begun (null for an empty source rectangle); drawn once settled, at
    // most pageRenderSettleMs after the drawing was asked for, and not when
    // the open title changed meanwhile.
    std::unique_ptr<OffscreenPage> loadOffscreenPage(const QRect &target, const QRectF &source, int pageId, bool fit);
    void drawOffscreenPage(OffscreenPage &page, QPainter *painter);
    // Loads the part of the page that renderPagePart draws.
    std::unique_ptr<OffscreenPage> loadOffscreenPagePart(const QRect &target, int pageId, int part, bool forceFit);
    // The page drawn as large as the screen of the page view allows, in the
    // page's proportions; null when the page has no valid size.
    QPixmap screenPagePixmap(int pageId, bool forceFit);
    // The same picture of a page on white, as previews of one page show it.
    QPixmap renderPagePixmap(int pageId, bool forceFit) { return screenPagePixmap(pageId, forceFit); }
    // The size of that picture for a page on a screen area (4000 x 4000 when
    // the area is not valid).
    static QSize screenPictureSize(const QSize &page, const QRect &screenArea);
    // Makes the templates folder with its media folders and the templates
    // title on the first start; an existing folder is left as it is.
    static void ensureTemplatesTitle();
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
    // The scale that fitToView gave the page while the page is still shown
    // fitted to the window; 0 once another zoom replaced it. A resized view
    // fits the page again while it is set.
    double fittedScale = 0.0;
    // How many times fitToView fitted the page: a caller that shows a page
    // (which fits it when the page changes) fits it itself only if that did not.
    int pageFits = 0;
    bool scrollbarsChangePending = false;
    // Set while the input that made the window active is still on its way
    // (ActivatingInputWatch); cleared by slot_windowRecentlyActivated.
    bool windowRecentlyActivated = false;
    ActivatingInputWatch *activatingInput = nullptr;
    // The item detail window activated last (it has the slots zoomIn and
    // zoomOut), or null.
    QPointer<QWidget> lastActiveDetailWindow;
    // The scene of the item detail window opened last; null when no item
    // detail window is open or the newest one shows no scene.
    QGraphicsScene *lastDetailScene() const;

    // --- folders of the program and of the open title (titledb/TitleContext.h)
    static QString documentsDir() { return titlecontext::documentsDir(); }
    static QString homeDocumentsDir() { return titlecontext::homeDocumentsDir(); }
    static QString docFolderPath(bool home) { return titlecontext::docFolderPath(home); }
    static QString docFolder() { return titlecontext::docFolder(); }
    static QString homeFolderFor(const QString &folder) { return titlecontext::homeFolderFor(folder); }
    static QString relativeFilePath(const QString &filePath, const QDir &folder)
    {
        return titlecontext::relativeFilePath(filePath, folder);
    }
    static void setDocFolder(const QString &folder, int homeMode) { titlecontext::setDocFolder(folder, homeMode); }
    static inline int &homeMode = titlecontext::homeMode;

    // --- modal dialog protocol (app/Prompts.h)
    static inline QList<QWidget *> &dialogStack = prompts::dialogStack;
    // The picture windows that run modally, while they run.
    static inline QList<QWidget *> &pictureWindows = prompts::pictureWindows;
    static QWidget *dialogParent() { return prompts::dialogParent(); }
    static quint64 cancelStaysOnTopHints() { return prompts::cancelStaysOnTopHints(); }
    static void restoreStaysOnTopHints(quint64 token) { prompts::restoreStaysOnTopHints(token); }
    static bool isSwitchingStaysOnTopHints() { return prompts::isSwitchingStaysOnTopHints(); }
    static bool isTouchInterface() { return prompts::isTouchInterface(); }

    static int critical(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return prompts::critical(parent, title, text, int(buttons), int(defaultButton));
    }
    static int information(QWidget *parent, const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return prompts::information(parent, title, text, int(buttons), int(defaultButton));
    }
    static int question(QWidget *parent, const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return prompts::question(parent, title, text, int(buttons), int(defaultButton));
    }
    static int warning(QWidget *parent, const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
    {
        return prompts::warning(parent, title, text, int(buttons), int(defaultButton));
    }
    static QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                           QColorDialog::ColorDialogOptions options = QColorDialog::ColorDialogOptions())
    {
        return prompts::getColor(initial, parent, title, int(options));
    }
    static int getInt(QWidget *parent, const QString &title, const QString &label, int value,
                      int min, int max, int step, bool *ok)
    {
        return prompts::getInt(parent, title, label, value, min, max, step, ok);
    }
    // QInputDialog::getDouble by the dialog protocol (seam kind "getDouble").
    static double getDouble(QWidget *parent, const QString &title, const QString &label, double value,
                            double min, double max, int decimals, bool *ok)
    {
        return prompts::getDouble(parent, title, label, value, min, max, decimals, ok);
    }
    static QString getItem(QWidget *parent, const QString &title, const QString &label,
                           const QStringList &items, int current, bool editable, bool *ok)
    {
        return prompts::getItem(parent, title, label, items, current, editable, ok);
    }
    static QString getText(QWidget *parent, const QString &title, const QString &label,
                           QLineEdit::EchoMode mode, const QString &text, bool *ok)
    {
        return prompts::getText(parent, title, label, int(mode), text, ok);
    }
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter)
    {
        return prompts::getOpenFileName(parent, caption, dir, filter);
    }
    static QStringList getOpenFileNames(QWidget *parent, const QString &caption,
                                        const QString &dir, const QString &filter)
    {
        return prompts::getOpenFileNames(parent, caption, dir, filter);
    }
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter,
                                   QFileDialog::Options options = QFileDialog::Options())
    {
        return prompts::getSaveFileName(parent, caption, dir, filter, int(options));
    }
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                                        QFileDialog::Options options = QFileDialog::ShowDirsOnly)
    {
        return prompts::getExistingDirectory(parent, caption, dir, int(options));
    }
    static int execInFrame(QDialog *dialog) { return prompts::execInFrame(dialog); }
    static int runDialog(QDialog *dialog) { return prompts::runDialog(dialog); }
    static int runOnDialogStack(QDialog *dialog) { return prompts::runOnDialogStack(dialog); }
    static int runProgressDialog(QDialog *dialog) { return prompts::runProgressDialog(dialog); }

    QString currentUserLogin() const override;
    void setCurrentUserLogin(const QString &login);
    static bool isSnapToPointsOn();
    void showHelpPage(const QString &page);
    // Checks the preview dock's action, stores the choice and shows or
    // hides the dock; the dock calls it with false when it is closed.
    void setPreviewDockShown(bool shown);

    // --- the page scene (MainWindowScene.cpp)
    FreeHandScene *pageScene() const;
    void setPageScene(FreeHandScene *scene);

    // --- the shown page (MainWindowPage.cpp)
    // A block a teacher laid over a page.
    using Block = TeacherBlock;
    // The checkable view and page actions by object name ("actionPageScreens",
    // "actionAnonymLayer", "actionShowGuideLines", "actionGridLines", ...).
    QAction *pageViewAction(const char *name);
    bool isPageScreensShown() override;
    bool isAnonymousLayerShown() override;
    // The user-layer actions: one per user, the login in the property "u".
    QList<QAction *> contextActions() const override;
    QAction *addUserLayerAction(const QString &login, bool checked);
    void clearUserLayerActions();
    FileUser currentUser() const override;
    void setCurrentUserId(int id);
    QString selectedTeacher() const override;
    void setSelectedTeacher(const QString &teacher);
    QList<Block> blocks() const override;
    void setBlocks(const QList<Block> &blocks);
    NetUtils *netUtils() override;
    // Deletes the network utility object; the next netUtils() makes another.
    void deleteNetUtils();
    // True when the open title's file could be opened for writing.
    static bool titleWritable() { return titlecontext::titleWritable(); }
    static void setTitleWritable(bool writable) { titlecontext::setTitleWritable(writable); }
    void checkGridAction(int gridType, bool store);
    void applyGuideLinesAction();
    void uncheckShowHiddenItems();
    void fitToView();
    void resetPageTools();
    // The page scene's turn animation ends in a page turn (touch interface;
    // MainWindowPageTurn.cpp).
    void connectPageTurns();
    // --- resetting the active page, the open detail windows and item
    // notifications (MainWindowPageReset.cpp)
    // Throws away the title's unsaved changes and shows the page again: the
    // same page, else its master page, else page 1, else the title's first
    // page. withLists: the lists are refreshed too.
    void resetActivePage(bool withLists);
    // An undo brought the item's row back: its current record in itemTable
    // counts one removal less (the records go when it counted none) and the
    // lists and detail windows show the item again.
    void itemUndeleted(int id);
    // The object managers, the navigation panel's media list and the detail
    // windows (through their slot of the same name taking the id, when they
    // have it) hear that the item went or came back.
    enum class ItemNews { Removed, Undeleted, CreationUndone, CreationRedone };
    void tellItemViews(int id, ItemNews news);
    // The files of an item arrived or changed: every view showing it reloads it.
    void itemFilesChanged(int itemId);
    // The open item detail windows and the group detail windows by group id.
    // A window learns about its items through its slots itemUndeleted(int)
    // and reloadItem(int) (item windows) or refreshItem(int) (group windows)
    // when its class has them.
    QList<QPointer<QWidget>> openDetailWindows;
    QHash<int, QPointer<QWidget>> groupDetailWindows;
    void closeDetailWindows();
    // An item detail window joins the list and leaves it when destroyed.
    void registerItemDetailWindow(QWidget *window);
    // The menu bar's shortcuts with Ctrl, Alt or Meta and the function keys
    // work in that window too (a detail window has the keys while it is in
    // front), except copy and undo, which the window answers itself.
    void lendShortcutsTo(QWidget *window);
    // The menus' shortcuts belong to the window too, so that they keep
    // working while the menu bar is hidden (touch interface, hidden panels).
    void keepMenuShortcuts();
    void raiseDetailWindow(QWidget *window);
    // The page shade goes once no detail window is left.
    void hideShadeWithoutDetailWindows();
    // The window geometries of closed item detail windows, by the item ids
    // they showed; the newest record of equal ids counts.
    QList<QPair<QList<int>, QByteArray>> detailGeometries;
    void rememberDetailGeometry(const QList<int> &itemIds, const QByteArray &geometry);
    // The geometry last remembered for those ids; empty when none.
    QByteArray detailGeometry(const QList<int> &itemIds) const;
    // An item detail window is being destroyed: it leaves the list.
    void detailWindowClosed(QWidget *window);
    // The screen area a detail window of that frame size (2000000000 for no
    // limit) may take near the object, clear of the visible panels.
    QRect freeDetailArea(const QRect &object, int frameWidth, int frameHeight, double aspect) const;

    // --- switching pages and the page history (MainWindowPageSwitch.cpp)
    // Makes the page of that id active and shows it; true when it is (now)
    // the active page, false (nothing changed) for an id the title lacks.
    bool gotoPage(int pageId);
    // The deferred form by sheet number: queues slot_setCurrentPageIdForce
    // with the sheet's page id unless that page is already active.
    void setCurrentPageId(int ord);
    // Steps the history back by one: the sheet number of the page there, -1
    // at the start of the history or when that page is gone.
    int pageHistoryBack();
    // Page scripts: the active page becomes the end of the history.
    void recordPageInHistory();
    void clearPageHistory();
    // A shown page joins the history after the position (the pages ahead
    // are dropped), unless it is the page at the position.
    void addShownPageToHistory();
    // The visited pages, by id, and the position in them (-1 when empty).
    QList<int> pageHistory;
    int pageHistoryIndex = -1;
    // The title the history belongs to: another open title starts it afresh.
    QPointer<QObject> pageHistoryTitle;
    // In a child process: the page list text of the parent's title.
    QString controllerPageListText() const;

    // --- change notifications (MainWindowNotify.cpp), called for the title's
    // writers after the row was changed (they announce through
    // titledb/TitleChanges.h, which the registered window follows). Each one
    // is also announced through the signal itemAnnounced with its own name.
    void followTitleChanges(bool follow);
    void itemVisibilityChanged(int itemId, bool visible);
    void itemLeftTopChanged(int itemId, int left, int top);
    void itemRegionChanged(int itemId, const QString &region);
    void itemNameChanged(int itemId, const QString &name);
    // albumId 0 or -1: the item left its album.
    void itemStateChanged(int itemId, int albumId);
    void itemBrushColorChanged(int itemId, const QString &color);
    void itemPenColorChanged(int itemId, const QString &color);
    void itemTypeChanged(int itemId, const QString &type);
    void itemPrevImgChanged(int itemId, bool home, const QString &prevImg);
    void itemInfoChanged(int itemId, bool home, const QString &src, const QString &highresImg);
    void setSceneItemScript(int itemId, const QString &script);
    // True when a preview dock took the album.
    bool albumCreated(int albumId, const QString &name);
    void albumNameChanged(int albumId, const QString &name);
    void albumDeleted(int albumId);
    void pageNameChanged(int pageId);
    void pageCategoryChanged(int pageId);
    void pageGridTypeChanged(int pageId);
    void pageExcChanged(int pageId);
    void pageSizeChanged(int pageId);
    // The navigation panel and the docked chapter label show the name of
    // the active page's chapter; nothing changes when it has none.
    void updateChapterLabels();
    // After a page change: the chapter labels, the page column of the open
    // object lists and the page strips show the new active page.
    void followActivePageInViews();
    QPointer<DockedChapLabel> dockedChapterLabel;
    // The two object-manager lists (objects, search), null until made.
    QPointer<ShowMediaList> objectManagerList;
    QPointer<ShowMediaList> searchList;
    QList<ShowMediaList *> mediaListWindows() const;

    // --- list windows, album icons and the read-only warning
    // (MainWindowListWindows.cpp)
    // The open content-list windows; each adds itself when made and leaves
    // when destroyed.
    static QList<QWidget *> listDialogs;
    // Closes the window of every content list but keep (and those sharing
    // keep's window); each list calls it when it is shown.
    static void closeOtherContentLists(QWidget *keep);
    // Closes the window of obj from the event loop.
    static void closeTopLevelLater(QObject *obj);
    // The background of a list row by the owner of what it shows.
    static QColor ownerRowColour(const QString &owner);
    // An album icon centred on the point of the page (negative: the active
    // page), shown at once on the active page: the new item id, -1 when
    // nothing was inserted.
    int insertAlbumItem(int albumId, double x, double y, int pageId = -1);
    QPointer<ShowGroupList> groupListWindow;

    // A colour pop-up of the tool panel (kind 0 pen, 1 brush) beside the
    // button of the action (MainWindowTabletTools.cpp).
    void showColorPopup(int kind, QAction *action);

    // --- drawing tools, the page grid, view options and page marks
    // (MainWindowViewOptions.cpp)
    bool isViewOptionChecked(QAction *Ui::MainWindow::*action) const;
    void selectDrawingTool(int tool);
    // Checks the grid action, stores the type for the active page and shows
    // it again.
    void applyGridType(int gridType);
    void applyStatusBarVisibility();
    bool isOverstrikeShown() const;
    bool isShadeUsed() const;
    bool isSrc2Shown() const;
    // The lists follow a changed exercise or hidden mark of the active page.
    void pageMarksChanged(bool hiddenChanged);

    // --- exercises and games (MainWindowExercises.cpp)
    // Unpacks the player archive of the page's template into the page's
    // folder: 1 unpacked; 0 nothing to do (an ".swf" page or no archive of
    // that name); -1 the archive could not be copied out; -2 it could not be
    // opened or extracted. Entries never land outside the folder.
    static int unpackHtml5Exercise(QString pagePath);
    // Creates the folder and unpacks the template's player into it; false
    // only when the folder could not be created.
    bool prepareExerciseFolder(const QDir &folder, const QString &baseName);
    // After a cancelled template insertion: removes what the insertion made
    // in the folder (player, configuration) and the folders it created.
    void removeExerciseHtml(const QDir &folder, const QString &baseName);
    // Creates the folder; for game 8 copies its three sounds into it. False
    // only when the folder could not be created.
    bool copyGame8Sounds(const QDir &folder, const QString &baseName);
    // After a cancelled game insertion: as removeExerciseHtml.
    void removeExerciseConfig(const QDir &folder, const QString &baseName);
    // Runs the game's configurator; once accepted puts the game item on the
    // active page. True when the item was inserted. The caller deletes the
    // configurator.
    bool insertGameItem(const QString &configPath, QDialog *configurator);

    // --- inserting media items (MainWindowInsertMedia.cpp,
    // MainWindowInsertImage.cpp, MainWindowFileDialogFolders.cpp)
    // The folders the file dialogs of each kind of media open in next
    // (app/Prompts.h).
    static QString &imageFileDialogPath() { return prompts::imageFileDialogPath(); }
    static QString &audioFileDialogPath() { return prompts::audioFileDialogPath(); }
    static QString &soundFileDialogPath() { return prompts::soundFileDialogPath(); }
    static QString &videoFileDialogPath() { return prompts::videoFileDialogPath(); }
    static QString &flashFileDialogPath() { return prompts::flashFileDialogPath(); }
    static QString &mediaFileDialogPath() { return prompts::mediaFileDialogPath(); }
    static QString &extFileDialogPath() { return prompts::extFileDialogPath(); }
    static void followTitleInFileDialogs() { prompts::followTitleInFileDialogs(); }
    // A picture centred on the scene point: mode 1 picture, 2 icon, any other
    // asks; path is relative to the title. Null when nothing was inserted.
    ImageItem *insertImageItem(QWidget *parent, int mode, const QImage &image, const QString &path,
                               const QString &script, double x, double y, const QString &name);
    ImageItem *insertImageItemAtCenter(QWidget *parent, int mode, const QImage &image,
                                       const QString &path, const QString &script,
                                       const QString &name);
    // 0 cancelled, 1 picture, 2 icon (asked only with the preference on).
    static int askImageDisplayMode(QWidget *parent);
    // A picture file brought into the title's images and inserted.
    ImageItem *insertImageFile(QWidget *parent, int mode, const QString &file, double x, double y);
    ImageItem *insertImageFileAtCenter(QWidget *parent, int mode, const QString &file);
    ImageItem *insertImageFromDialog(QWidget *parent, int mode);
    // An HTML5 animation chosen by the user, copied into an exercise folder
    // of the title as a web item; none when it was not inserted.
    WebItem *insertHtmlAnimation(QWidget *parent);
    // Lets local Flash content of the folder run (the Flash Player's trust
    // file under APPDATA).
    static void addFlashPlayerTrust(const QString &folder);
    // The drop-field generator, kept so that it shows its last values.
    DropField *dropFieldDialog = nullptr;
    SVGItem *insertSvgItem();
    ExtAppItem *insertExtAppItem(QWidget *parent);
    // A script item holding the script; the new id (below 1 when the row
    // could not be written). A hidden one is not put on the page.
    int insertScriptItem(const QString &script, bool visible);
    void insertVQLinkItem(const QString &path, const QString &options);
    AudioItem *insertAudioItem(const QString &file, double x, double y);
    // The same for a local file placed at a scene point; nothing when the
    // file cannot be brought into the title.
    void insertAudioFile(const QString &file, double x, double y);
    // A note with the text of the HTML editor, or a jump to the target of
    // the jump dialog, at the view's centre with that icon (empty: the
    // kind's own); nothing when the dialog is cancelled
    // (MainWindowInsertNotes.cpp).
    void insertNoteByEditor(const QString &prevImg);
    void insertJumpByDialog(const QString &prevImg);
    AudioItem *insertAudioByDialog(QWidget *parent);
    VideoItem *insertVideoByDialog(QWidget *parent);
    bool insertSubPage();
    // A new main page after (or before) the active page, shown as the
    // active page; false when none was inserted.
    bool insertMainPage(bool beforeActive);
    // Deletes the item's row (only a row of the current user) and its page
    // item; true when the row is gone.
    bool deleteItemById(int id);

    // --- inserting text, formulas, links, albums, shields and exercise pages
    // (MainWindowInsertText.cpp, MainWindowInsertExercise.cpp)
    // The formula a new MathML item starts with.
    static const char *const defaultMathMLFormula;
    void insertMathMLItem();
    void insertAlbumItemAtCenter(int albumId);
    // Runs the configurator of a template exercise, which it is given and
    // lets go of once answered, asks for the exercise's name and form and
    // inserts it: path is the exercise page relative to the title folder.
    // True when something was inserted.
    bool insertExerciseItem(const QString &path, std::unique_ptr<QDialog> configurator, bool keepAspectRatio);
    // The same for a configurator held by a plain pointer: it is taken over.
    bool insertExerciseItem(const QString &path, QDialog *configurator, bool keepAspectRatio)
    {
        return insertExerciseItem(path, std::unique_ptr<QDialog>(configurator), keepAspectRatio);
    }

    // --- start-up and leaving (MainWindowStartup.cpp)
    void syncFullScreenState();
    // The student login at start: a login that is not accepted ends the
    // program (exit code 0).
    void startupLogin();
    // Runs the student login dialog and makes its user current; false when
    // the dialog was not accepted, the current user then stays as it was.
    bool studentLogin();
    void tabletModeChanged();
    // The navigation panel fixes its layout when it is made: a new one is
    // built for the interface now chosen, showing what the old one showed.
    void rebuildNavigPanel();
    // Asks (mode 0: only about running downloads; negative: whether to quit
    // at all; positive: nothing, the exit is forced), saves, starts a
    // verified update installer and tears down. False when the program stays,
    // also when the title could not be saved and the exit is not forced.
    bool quitApplication(int mode);
    // The last step of quitting: deletes what the window made for itself,
    // each only when present, users before what they use. The window is an
    // empty frame afterwards.
    void tearDownOwnedObjects();
    // Takes the window and its floating bars off the screen once quitting
    // is decided, before the teardown's slower steps.
    void hideForQuit();
    // Once quitting is decided: every call of the web service still running
    // is given up (the waits for them end, their connections are cut) and
    // the window takes a new client. True when a wait was running: its
    // caller is still on the stack.
    bool abandonServiceCalls();
    // The logout of the quit: on a client of its own, so that it does not
    // queue behind a call still running, given at most
    // ServiceWait::quitLogoutMs, and telling nothing (the window has gone).
    void quitLogout();
    // The questions before quitting (mode 0 or negative): false when the
    // user stays.
    bool userWantsToQuit(int mode);
    // While the program update downloads: true when the user keeps it
    // downloading (and the program running).
    bool askToContinueUpdateDownload();
    // Asks, then ends the program (logging the user out of the web service).
    void logoutAndQuit();
    // Starts the downloaded update installer, once the update code has
    // verified it (updateInstallerVerified), as a program with the
    // application folder as its argument; reports a failure.
    void startUpdateInstaller();
    bool updateInstallerVerified = false;
    void setupFloatKeybButton(QToolButton *button, bool force);
    QAction *fullScreenAction();
    QAction *floatKeybAction();
    bool ensureIniFile();

    // --- login, roles and the account (MainWindowLogin.cpp)
    // The current user's role ("student", "teacher", ...); "n" for the
    // anonymous user and while no user name is set. A role the web service
    // reports wins over the cached one and is stored in the title; with
    // none known the service is asked for its list of accounts, or, with
    // backgroundOnlineUsers set, a fetch of the online users is started in
    // the background and the cached role is answered at once.
    QString userRole();
    bool backgroundOnlineUsers = false;
    // The current user logged in to the web service.
    bool isWebLoggedIn() const;
    // The requests after a login, once per login and process while they
    // succeed: the consent prompt and, for an administrator, the number of
    // new requests to be placed under the account (0 otherwise).
    int checkUserAfterLogin();
    // Completes a login at the web service: one request for the server time
    // and, while the news cache is empty, the news (after the setting
    // "lastNewsId"); then the general news are due. 0: the login goes on;
    // 1: the user is unknown or the password wrong; 2: the service answered
    // with an error and the registry does not allow this login offline
    // (asked only with mayBeOffline). errorText is not changed.
    int completeLogin(QString *errorText, const QString &login, const QString &password, bool mayBeOffline);
    // The generic request of the client, run off the GUI thread while the
    // window waits (ServiceWait), reporting nothing: the value of
    // genericRequestChecked (its failure text to errorText when given), 1
    // when there is no client or the user gave up (errorText then empty).
    int waitedGenericRequest(QString *errorText, QList<GenericResult> &results, const QString &password,
                             const QString &login, const QStringList &messages, const GenericRequestFields &fields);
    // The older name of remoteLogout.
    void serverLogout();
    // Ends the process at once with the code (a hook installed by a test is
    // called instead, and the call returns).
    void exitProcess(int code);
    using ExitProcessHook = void (*)(int);
    static void setExitProcessHook(ExitProcessHook hook);

    // --- saving the open title, the save question, deleting the page and the
    // title properties (MainWindowSave.cpp, MainWindowTitleProps.cpp)
    // Asks whether to save the open title's changes and saves on Yes: 1 saved,
    // -1 nothing saved and the caller goes on, 0 the user cancelled.
    int askToSave(bool noCancel, bool showPageAfterSave);
    // Copies the title and its media folders to a file the user chooses and
    // goes on with the copy; true when the title now lives there.
    bool saveAs();
    // Deletes every stored page preview and makes them all again.
    void recreatePagePreviews();
    // --- title folders, backups and refreshing after a title change
    // (MainWindowTitleFolders.cpp)
    // True without a title folder, or for the default title of the work
    // folder under the application folder.
    static bool isInWorkFolder();
    // Clears the page scene and makes the day's backup of the title file.
    void backupTitle();
    // When the day's backup of a closed title is made: at once, or after the
    // next title's first paint (the title closed for another one's open).
    enum class ClosedBackup { Now, AfterFirstPaint };
    // The backup of the title closed last that still waits for the next
    // title's first paint is made now (an open or the quit came first);
    // a failed copy is reported unless told not to.
    void finishClosedTitleBackup(bool report = true);
    // Lists, page strip and quick-launch panel after a title or user change.
    void refreshAll();
    // The caption and the title list's icon for the title just opened from
    // the file, refreshed once its page is painted and before any input
    // (MainWindowLoad.cpp).
    void refreshAfterPaint(const QString &path);
    // The caption, with a refresh after an open that still waits made first.
    QString windowTitle() const;

    // --- edited pictures and visited pages of the open title (MainWindowItemTable.cpp)
    // Item id to the states of its picture, newest last; saving writes them.
    QHash<int, QList<ItemPictureState>> itemTable;
    int itemTableStep = 0;
    QHash<int, QList<ItemPictureState>> &itemPictureTable() override { return itemTable; }
    // Drops every edited picture (when there were any, the active page's
    // preview becomes outdated unless it is a sub-page) and resets the step
    // counter.
    void clearItemTable();
    // Item id to the cached picture of a game item; the window owns them.
    QHash<int, QPixmap *> gamePixmaps;
    // After the title dropped its unsaved changes: the pictures of items
    // that the title's rows (on db) no longer hold go.
    void dropUnsavedGamePixmaps(QSqlDatabase &db);
    // Item id to the drawing layer of a time line shown in the page view:
    // kept while the program runs, never written to the title.
    QHash<int, QImage> timeLineDrawings;
    // Drops the pages that are no longer in the open title from the history.
    void prunePageHistory();
    // Stores a new version of an item's picture (a fill, a recolouring, a
    // frame edit) and pushes its undo marker; the file is written on save.
    void pushFillUndo(const QImage &picture, const QSize &displaySize, int itemId, const QString &path,
                      const QString &createdBy, const QString &type, const QString &src,
                      const QString &highresImg, const QString &prevImg, bool home);
    // The newest stored version as a pixmap; null when there is none.
    QPixmap pixmapOfItem(int itemId, bool home, const QString &path) const;
    // Takes the newest stored version back (one fill undo): the id of its
    // item, -1 when there was none.
    int popFillUndo();
    // The undo log was cleared: every item keeps only its newest picture of
    // each file, which no undo takes back (step -1); deleted items' pictures
    // go, and the step counter starts again at 0.
    void squashItemTable();
    // The key of a picture in an item state: "1" (home copy) or "0" and the
    // path with "/" separators; the bare path when it is empty or for mathml.
    static QString itemPictureKey(const QString &path, bool home, const QString &type);

    // --- the work after a title is opened (MainWindowAfterOpen.cpp)
    // The file of the title opened last; the open sets it, afterTitleOpened
    // reads and clears it so that the work runs once per open.
    QString lastOpenedTitlePath;
    // The title code of the newest version the update check reported.
    QString titleCode;
    // What slot_showNews shows next: the title file, the reason (15 after an
    // open) and when it is due (ms since the epoch).
    QString newsFileName;
    int newsReason = 0;
    qint64 newsDueTime = 0;
    void afterTitleOpened(bool fromLink);
    // The open title's path relative to the documents folder (the home
    // documents folder in home mode); empty without a title or outside.
    static QString docRelativePath();
    // The update date of a document row's updated_on: yyyymmdd, 0 when the
    // text is no date.
    static int titleUpdateDate(const QString &updatedOn);
    // True when the update check's answer is a title code newer than the
    // update date.
    static bool isTitleUpdateNewer(const QString &answer, int updateDate);
    // Login and password of the current user: the named local user, else the
    // web-service user.
    void currentCredentials(QString &login, QString &password) const;
    // The user's title list from the web service, asked from a worker thread
    // through a client handle taken in the GUI thread (the client serialises
    // its calls): true with the list text in reply, else false with the
    // error code text there.
    static bool requestTitleList(const QSharedPointer<WsClient> &client, QString &reply, const QString &userName,
                                 const QString &password);
    void setCurrentUser(const FileUser &user, const QString &password);
    void startNoteListThread(bool force);
    void rebuildUserLayersMenu(bool keepHidden);
    // The entries of the layers menu made anew for the open title's users
    // (keepHidden: unchecked users stay unchecked); the page is not shown
    // again. False when no title is open.
    bool rebuildUserLayerActions(bool keepHidden);
    void startTitleUpdate(const QString &relativePath);
    // Downloads the update of the open title and applies it once its
    // manifest vouched for it (MainWindowUpdates.cpp).
    void startTitleUpdateDownload(const QString &source);
    // Applies the finished update download; it is kept for another try of
    // the same title when a step or the save failed, else it goes.
    void applyDownloadedTitleUpdate(TitleUpdateDownload *download);
    void docWriteErrMsg();
    // The title updates the user chose to run, newest last.
    QStringList requestedTitleUpdates;
    // How many times the note list was fetched the plain way.
    int noteListRequests = 0;

    // --- opening and loading a title (MainWindowOpen.cpp, MainWindowLoad.cpp)
    // Checks the file (".vq" in any case, a title, the home copy, damage),
    // closes the open title and loads this one. path becomes the file opened
    // (the home copy in home mode). page and pageMode: 0 the title's own
    // start, 1 a sheet ord, 2 a page id, negative a printed page number; a
    // non-empty syncId wins. quiet: no messages, no repair, no follow-up work.
    // True when the title is open.
    bool openTitleFile(QString &path, bool *oldTitleClosed = nullptr, int page = 0, int pageMode = 0,
                       bool quiet = false, const QByteArray &syncId = QByteArray());
    // Makes the file the open title and shows it; false (the placeholder is
    // then open) when the title object could not open it. An open SQLite
    // driver on the file (the connection its check was made on) becomes the
    // title's connection and is owned from then on, with what the check
    // found on it. The caption is left to the caller when it refreshes the
    // window after the paint (refreshAfterPaint).
    bool loadDocument(const QString &path, int page, int pageMode, const QByteArray &syncId,
                      bool loadNoteLayers, QSqlDriver *openDriver = nullptr,
                      const TitleOpenCheck *check = nullptr, bool captionAfterPaint = false);
    static bool isTitleFileName(const QString &path);
    // True when the file's documents row can be read; otherwise false after
    // the reason was shown (unless quiet).
    static bool confirmTitleFile(const QString &path, bool quiet);
    // The save question and everything that goes with the old title; false
    // when the user cancelled.
    bool closeOpenTitle(bool *oldTitleClosed, ClosedBackup backup = ClosedBackup::Now);
    // Everything that goes with the old title once the save question is
    // answered: side windows, a running macro recording, the backup, the
    // title itself and its history.
    void releaseOpenTitle(ClosedBackup backup = ClosedBackup::Now);
    // The part of that which leaves the title itself open: a running title
    // update download, the side-by-side processes, the detail windows, the
    // object-manager lists and the navigation panel's lists.
    void closeTitleWindows();
    // Closes the open title, asking Yes or No (no Cancel) about unsaved
    // changes, and loads the given one in the given context without the
    // work after an opening; an empty path leaves the empty 800 x 600 page.
    // noWriteWarning: no read-only warning; loadNotes: the note layers and
    // a fresh note list too.
    void replaceDocument(const QString &path, const QString &folder, int homeModeValue, int page, int pageMode,
                         const QByteArray &syncId, bool noWriteWarning, bool loadNotes);
    // How a library makes a title the open one for a while and then puts the
    // previous one back (reopen: with its note layers and list).
    static void switchTitle(MainWindow *window, const QString &path, const QString &folder, int homeModeValue,
                            int page, int pageMode, const QByteArray &syncId, bool noWriteWarning, bool reopen);
    // File > New: true when a title was created and is open
    // (MainWindowNewTitle.cpp).
    bool newDocument();
    // The save dialog of a title file in the documents folder: the chosen
    // path, empty when cancelled; replacing a file is the caller's question.
    static QString askTitleFileToSave(const QString &caption);
    // Runs the title index; without a title opened from it the program ends.
    void showDocIndex(bool showPreview);
    // A title list text for the next title index only, kept with the login
    // it was received for; the index takes it when that login decides.
    void setPendingIndexText(const QString &login, const QString &text);
    // The empty title shown while none is open (MainWindowLoad.cpp).
    static FileDocument placeholderDocument();
    void makePlaceholderTitle();
    void selectStartPage(int page, int pageMode, const QByteArray &syncId);
    void hideTitlePanels();
    static void setDocContext(const QString &folder, int homeMode, bool writable,
                              titlecontext::FileDialogsFollow follow = titlecontext::FileDialogsFollow::Now);
    // Merges webAccountList into the users table on the connection; true when
    // anything changed.
    bool syncTitleUsers(QSqlDatabase &db);
    void syncUsersAndSave();
    void ensureBodyStyle();
    // The accounts the web service listed at the last login; empty until then.
    QList<FileUser> webAccountList;
    // The folder that request paths are relative to, and a request path
    // resolved inside it (empty when it would leave it).
    QString requestBaseFolder() const;
    QString resolveTitleRequest(const QString &relative) const;
    // The control channel (MainWindowControlPoll.cpp, MainWindowChannel.cpp).
    void startControlPoll();
    // Ends the child windows' processes at quit, all within childStopMs.
    void stopChildProcesses();
    static const int childStopMs = 2000;
    // Runs the commands of a message taken from a segment; fromPartner for
    // the own segment of a companion and the partner's segment.
    void handleControlCommands(const QByteArray &message, bool fromPartner);
    // Tells the other side or sides which page is shown.
    void announceActivePage();
    // In a companion: asks the other window to come to the front; returns a
    // message for this window that was still waiting.
    QByteArray requestParentFront();
    // In a companion: asks the window that controls it to show the printed
    // page number; without a channel nothing.
    void requestControllerPage(int pageNumber);
    // A page request for the other window (empty argument: come to the
    // front); returns a message for this window that was still waiting.
    QByteArray putRequestForParent(const QByteArray &argument);
    // In a companion: asks the other window to open a workbook.
    void writeOpenRequest(const QString &reference);
    void sendPageToChild(int index, const QByteArray &argument);
    // The rewriting rules of a waiting message (text without its first
    // byte's marker): the answer to a taken message ("m" or nothing), a page
    // request, an open request, and the commands kept before a new page
    // announcement, each followed by ";".
    static QByteArray putAcknowledgement(const QByteArray &taken);
    static QByteArray putPageCommand(const QByteArray &waiting, const QByteArray &argument);
    static QByteArray putOpenCommand(const QByteArray &waiting, const QByteArray &argument);
    static QByteArray dropPageAnnouncements(const QByteArray &waiting);
    // The start block for a companion of the title: no password of any kind.
    QByteArray startBlockFor(const QString &childTitle) const;
    // True when the segment was made by the process creatorPid under this
    // user id, gives others no access and has at most maxAttached users.
    static bool segmentPeerChecked(QSharedMemory *segment, qint64 creatorPid, int maxAttached);
    // A title file inside the documents or home documents folder, as an
    // absolute path; empty for anything else.
    static QString confinedTitlePath(const QString &path);
    // Opens the title in a companion process (a running one for the same
    // title is asked to show the page); "#n" at the end asks for page n.
    // False, after saying why, when the title is not shown: outside the
    // documents folders, missing or no title.
    bool openDocument(QString &path, bool asPartner, const QByteArray &pageSyncId);
    // The program companion windows run: this program's own file unless a
    // caller (a test that is not the program) names another.
    static void setCompanionProgram(const QString &program);
    // Opens the workbook as the partner and remembers it for the open title
    // in "assocVQFiles", only once it is shown.
    void openAssociatedWorkbook(const QString &path);
    // A title reference "documents/..." (with an optional "#n") as a file
    // inside the documents folders; empty when it would leave them.
    static QString resolveDocumentPath(QString &path);
    // Copies the open title's users into the other database: true when
    // something was written; *complete false when a statement failed.
    bool copyUsersTo(QSqlDatabase *other, bool *complete = nullptr);
    // A title file named as a workbook ("_PS" or "_PL" at the end, any case).
    static bool isWorkbookName(const QString &name);
    // Downloads the missing workbooks (paths relative to the documents
    // folder) of the open title; a name that would leave it is refused.
    void downloadWorkbooks(const QStringList &names);

    // --- page items: post-processing, saved moves and the bookkeeping of
    // undo and redo (MainWindowItems.cpp)
    void schedulePostprocessing(GraphicsFileItem *item);
    void removePostprocessingItem(GraphicsFileItem *item);
    GraphicsFileItem *itemById(int id) const;
    // The page items of the page scene, top-most first.
    QList<GraphicsFileItem *> pageFileItems() const;
    void itemChanged(const FileItem &row);
    void itemCreationRedone(int id);
    void itemCreationUndone(int id);
    void itemRemoved(int id);
    // The page item with that id takes its image map afresh from the title.
    void reloadImageMap(int id);
    void undoFill();
    // One undo step (only a free-hand one with freeHandOnly) and what the
    // window shows again after an undo or redo (MainWindowUndo.cpp).
    void undo(bool freeHandOnly);
    void afterUndoRedo(int pageIdBefore, int result);
    void resetFillUndo();
    QList<GraphicsFileItem *> postprocessingQueue;
    int fillUndoCount = 0;
    QHash<int, int> itemRemovalCount;

    // --- commands on whole page objects: clipboard, groups, deletion and
    // the item state flags (MainWindowEdit.cpp, MainWindowItemStates.cpp)
    void pasteItems(int offset);
    // Says why nothing was pasted when the clipboard holds items copied in
    // another title; any other text passes without a word.
    void tellPasteFromOtherTitle(const QString &text);
    void ungroupItems(ItemGroup *group);
    // Deletes page items and dissolves groups after the confirmation.
    void deleteItems(const QList<QGraphicsItem *> &items);
    // The confirmation text for that many objects.
    static QString deleteQuestionText(int count);
    ItemGroup *groupById(int groupId) const;
    // Every page item of the scene, topmost first.
    QList<GraphicsFileItem *> fileItems() const;
    void scheduleGraphicsItemDeletion(QGraphicsItem *item);
    QList<QGraphicsItem *> scheduledDeletions;
    // The text last typed into each text field, by item id: never saved in
    // the title; a field built again starts with it.
    QHash<int, QString> textFieldValues;
    void setIgnoreMove(bool ignore);
    // The item setter for each selected page item, the group setter for
    // each selected group (by id); anything else is skipped.
    void applyToSelection(const std::function<void(int)> &itemSetter,
                          const std::function<void(int)> &groupSetter);
    // True while undo and redo belong to the detail window activated last.
    bool detailWindowHasKeys() const;
    // Zpět and Znovu enabled when they have something to do: a step of the
    // title's undo log, a detail window's or a zoom scene's own free-hand
    // steps, or a pending ruler line (MainWindowUndo.cpp).
    void refreshUndoActions();
    // The largest screen rectangle the visible panels leave free, preferring
    // one that meets preferred (MainWindowPictures.cpp).
    QRect freeScreenArea(const QRect &preferred, int minWidth, int minHeight, double aspect) const;
    // Whether a picture's base name is that of a book page picture
    // (MainWindowImageMaps.cpp).
    static bool isPagePictureName(const QString &path);

    // --- panels, their saved layout, geometry mode and the macro recording
    // bar (MainWindowPanels.cpp, MainWindowPanelLayout.cpp,
    // MainWindowGeomMode.cpp, MainWindowMacroRec.cpp)
    void applyGraphicsToolBarVisibility();
    void applyColPalToolBarVisibility();
    void applyPreviewDockVisibility();
    // Hides every panel, or brings back those whose actions are checked.
    void setPanelsVisible(bool on);
    bool panelsShown = true;
    // Places the panel as a layout entry says: "float&x,y&orientation"
    // (kept on the screen) or "docked&area" with an optional "&break".
    // An entry it does not understand changes nothing.
    void applyPanelLayoutEntry(QWidget *panel, const QString &entry);
    void applySavedPanelLayout(const QString &name, QWidget *panel);
    // The placement of every existing panel into "panelPos" (not in the
    // touch interface, nor when positions are not remembered).
    void savePanelLayout();
    // "panelPos" as it is read: empty in the touch interface.
    QString savedPanelPositions() const;
    // The recorder of the last recording; kept until the next one starts.
    MacroRec *macroRecorder = nullptr;
    // A recording belongs to its title: when the window lets that title go,
    // a recording still running ends without writing and its bar is hidden.
    void dropMacroRecording();
    // The record button back on start.
    void showMacroRecStart();
    // --- styles, page properties and printing (MainWindowPrint.cpp)
    // Renders one page (half 0 whole, 1 left, 2 right) into the painter's
    // viewport.
    void printPage(QPainter *painter, int pageId, int half, bool forceFit);
    // --- minimising out of full screen, player mode, the online state and
    // the floating colour palette (MainWindowViewSwitches.cpp)
    // Minimises the window (restore false), remembering a full-screen view
    // to come back to, or restores it.
    void minimizeOrRestore(bool restore);
    // Processes events until ms milliseconds have passed.
    static void processEventsFor(int ms);
    // A successful web-service login of the current user.
    void setOnline(int userId);
    // A login that the local registry allowed because the web service could
    // not be reached: the user goes online once the service answers again.
    void setLoggedInOffline();
    // The service answers again or has stopped answering (ServiceAnswers):
    // the user status follows.
    void serviceAnsweringChanged(bool answering);
    // The role icon of the user menu for the current user.
    static QString userRoleIconPath(const QString &login, const QString &role);
    // With the palette action checked the scene shows the floating palette
    // at (x, y); unchecked it removes it.
    void showColPalAt(int x, int y);
    // The check state of the palette action alone.
    void setColPalChecked(bool on);
    QMenu *gridMenu() const;
    static void setMeasureChecked(bool on);
    static bool isMeasureChecked();
    static void setSnapToPointsChecked(bool on);
    // The view as it was in full screen, while minimised out of it.
    QTransform fullScreenTransform;
    QRectF fullScreenSceneRect;
    int fullScreenHScroll = 0;
    int fullScreenVScroll = 0;

public slots:
    void on_actionModePlayer_triggered();
    void on_actionShowColPal_triggered();
    void on_actionShowNavigPanel_triggered();
    void on_actionShowQuickLaunchPanel_triggered();
    void on_actionShowTrashPanel_triggered();
    void on_actionShowGraphicsToolBar_triggered();
    void on_actionShowColPalToolBar_triggered();
    void on_actionShowPreviewDock_triggered();
    void on_actionShowPropPanel_triggered();
    // The preview dock (made on first use) on its pages, media or albums tab.
    void on_actionShowPagePreviews_triggered();
    void on_actionShowMediaPreviews_triggered();
    void on_actionShowAlbums_triggered();
    void on_actionStartMacroRec_triggered();
    void on_actionStartMacroRec2_triggered();
    void on_actionStopMacroRec_triggered();
    void on_actionEditCssStyles_triggered();
    void on_actionPageProp_triggered();
    void on_actionPrintActPg_triggered();
    void on_actionPrint_triggered();
    // --- presentation tools and classroom utilities (MainWindowPresentation.cpp)
    // An address from a title or web content: web and mail addresses go to
    // the desktop, files only inside the title's folders; anything else is
    // refused with a message.
    void slot_openLink(const QUrl &url);
    void on_actionLaunchCalc_triggered();
    void on_actionLaunchFloatKeyb_triggered();
    void on_actionShowMarker_triggered();
    void on_actionShowRuler_triggered();
    void on_actionShowTrigRuler_triggered();
    void on_actionShowProtractor_triggered();
    void on_actionShowGeomTools_triggered();
    void slot_actionShowCompass_toggled(bool checked);
    void slot_hideMarker();
    void slot_hideRuler();
    void slot_hideTrigRuler();
    void slot_hideProtractor();
    // Page scripts lay instruments: the action is checked first, then the
    // page scene places the instrument (see VarnelScene::placeMarker).
    void showMarkerAt(int x, int y, int angle, int size);
    void showRulerAt(int x, int y, int angle, double scale, int length);
    void showTrigRulerAt(int x, int y, int angle, double scale);
    void showProtractorAt(int x, int y, int angle);
    void showCompassAt(int x, int y, int angle, int radius, int extent);
    // The compass action, made on first use.
    QAction *ensureCompassAction(QObject *parent);
    // The accessories that open a utility page or a program are enabled
    // only while it is installed; run whenever the menu "Pomůcky" opens.
    void updateInstalledToolActions();
    // Classroom utilities: a new random-draw wheel each time; the time-line
    // pages in windows made once and kept.
    void on_actionShowRoulette_triggered();
    void on_actionShowRoulette2_triggered();
    void on_actionShowTimeLine4_triggered();
    void on_actionShowTimeLine5_triggered();
    void on_actionLaunchClock_triggered();
    void on_actionShowMapCR_triggered();
    // --- the insert actions of text, formulas, links, albums and shields
    // (MainWindowInsertText.cpp)
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    // --- the Edit menu's object commands (MainWindowEdit.cpp,
    // MainWindowItemStates.cpp)
    void on_actionCopy_triggered();
    void on_actionCut_triggered();
    void on_actionPaste_triggered();
    void on_actionPasteExact_triggered();
    void on_actionGroupItems_triggered();
    void on_actionUngroupItems_triggered();
    void on_actionDelete_triggered();
    void on_actionDelete_2_triggered();
    void slot_deleteScheduledGraphicsItems();
    // An item detail window went: it leaves the list, and the page shade
    // goes with the last detail window.
    void itemDetailClosed(QObject *window);
    void on_actionLock_triggered();
    void on_actionUnlock_triggered();
    void on_actionActivate_triggered();
    void on_actionDeactivate_triggered();
    void doActDeact(bool deactivate);
    void on_actionIgnoreMove_triggered();
    void on_actionNotIgnoreMove_triggered();
    void on_actionHide_triggered();
    void on_actionUnhide_triggered();
    void on_actionSelAll_triggered();
    void on_actionChangeLayer_triggered();
    void on_actionChangeStyle_triggered();
    void on_actionChangeSnap_triggered();
    void on_actionSelItemProp_triggered();
    // Menu actions that run one dialog or list window each: words, contents,
    // alignment, the user menu, batch page edits, the Qt box, the object
    // manager and the search, the main menu as a list and the mass display
    // of tool tips (MainWindowMenuDialogs.cpp).
    void on_actionWordsList_triggered();
    void on_actionEditContent_triggered();
    void on_actionAlign_triggered();
    void on_actionUserMenu_triggered();
    void on_actionBatchPageEdit_triggered();
    void on_actionAboutQt_triggered();
    void on_actionManageItems_triggered();
    void on_actionFind_triggered();
    void on_actionToolTipsMode_triggered();
    void showFloatMainMenu();
    void on_actionEditImageMaps_triggered();
    void on_actionSelItems2IM_triggered();
    void on_actionTabletOpt_triggered();
    void on_actionInsText_triggered();
    // Notes, key notes and jumps at the view's centre, and going to a page
    // chosen like a jump's target (MainWindowInsertNotes.cpp).
    void on_actionInsNote_triggered();
    void on_actionInsKeyNote_triggered();
    void on_actionInsJump_triggered();
    void on_actionInsAnimJump_triggered();
    void on_actionInsCat1Page_triggered();
    void on_actionInsCat2Page_triggered();
    void on_actionInsCat3Page_triggered();
    void on_actionGotoPage_triggered();
    void on_actionInsPgExc_triggered();
    void on_actionInsMathML_triggered();
    void on_actionInsWebLink_triggered();
    void on_actionCreateAlbum_triggered();
    void on_actionInsShield_triggered();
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
    // Fits the page again into the resized page view while it was fitted.
    void slot_pageViewResized();
    void slot_centerWidthRespectingGuideLinesRuler(double y);
    void slot_centerHeightRespectingGuideLinesRuler(double x);
    void slot_scrollbarChanged();
    void slot_scrollbarsChanged();
    void slot_windowRecentlyActivated();
    // Saves the moved positions of the selected page items (MainWindowItems.cpp).
    void itemPosChanged();
    void slot_postprocessing();
    // Enables the save action while the open title has unsaved changes;
    // the title tells it (queued) on its first change after a save.
    void slot_unsavedChangeChanged();
    void slot_start();
    void slot_argDocumentOpen(QString file, QString page, QString pageSyncId);
    void slot_exit(int force);
    void on_actionLogout_triggered();
    void on_actionRemoteLogout_triggered();
    // The deferred page switch (MainWindowPageSwitch.cpp), the group manager
    // and the word positioning of the active page (MainWindowListWindows.cpp).
    void slot_setCurrentPageIdForce(int pageId);
    void on_actionManageGroups_triggered();
    void slot_posWordsActPg();
    // Make the next or previous page active and show it (MainWindowPageTurn.cpp).
    void on_actionNextPage_triggered();
    void on_actionPrevPage_triggered();
    // The active page reset: without a question, from a page script (queued,
    // by name) and after the question of the File menu (MainWindowPageReset.cpp).
    void on_actionResetActPage_triggered();
    void slot_resetActPage(bool withLists);
    void slot_resetActPage();
    void on_actionRestore_triggered();
    // Shows the geometry tool bar and re-places the handles of the page's
    // items for the mode (MainWindowGeomMode.cpp).
    void on_actionGeomMode_triggered();
    // Saving, saving under a new name, deleting the page and the title
    // properties (MainWindowSave.cpp, MainWindowTitleProps.cpp).
    void on_actionSave_triggered();
    void on_actionSaveAs_triggered();
    void on_actionDeletePage_triggered();
    void on_actionFileProp_triggered();
    void on_actionNewFile_triggered();
    void on_actionShowDocIndex_triggered();
    // Stops a running title-update download (MainWindowUpdates.cpp).
    void slot_abortUpdTitle();
    void slot_titleUpdateDownload_chng();
    // Shows what the news request asks for once it is due (MainWindowAfterOpen.cpp).
    void slot_showNews();
    // Opening titles: File > Open, a path relative to the documents folder, a
    // link item's title (MainWindowOpen.cpp); the control poll
    // (MainWindowControlPoll.cpp); full screen on and off (MainWindowStartup.cpp).
    void on_actionOpenFile_triggered();
    void slot_openTitle(QString path, QByteArray syncId, int page, int pageMode);
    void slot_openLinkItemTitle(int itemId, QString path, QByteArray syncId, int pageId);
    void sharedMemoryTic();
    // The two buttons that switch between a title and its workbooks.
    void slot_switchVQFileBtn_clicked();
    void slot_switchVQFileBtn2_clicked();
    void on_actionFullScreen_triggered();
    // The login action and the two account actions (MainWindowLogin.cpp).
    void on_actionLogin_triggered();
    void on_actionUpdateAccount_triggered();
    void on_actionChangePasswd_triggered();
    // Inserting exercises from templates and games (MainWindowExercises.cpp).
    void on_actionInsTmpl8Cfg_triggered();
    void on_actionInsTmpl2Cfg_triggered();
    void on_actionInsTmpl7Cfg_triggered();
    void on_actionInsTmpl10Cfg_triggered();
    void on_actionInsTmpl11Cfg_triggered();
    void on_actionInsTmpl24Cfg_triggered();
    void on_actionInsTmpl12Cfg_triggered();
    void on_actionInsTmpl13Cfg_triggered();
    void on_actionInsTmpl14Cfg_triggered();
    void on_actionInsTmpl15Cfg_triggered();
    void on_actionInsTmpl17Cfg_triggered();
    void on_actionInsTmpl19Cfg_triggered();
    void on_actionInsTmpl20Cfg_triggered();
    void on_actionInsTmpl21Cfg_triggered();
    void on_actionInsTmpl22Cfg_triggered();
    void on_actionInsTmpl23Cfg_triggered();
    void on_actionInsGame1Cfg_triggered();
    void on_actionInsGame2Cfg_triggered();
    void on_actionInsGame3Cfg_triggered();
    void on_actionInsGame4Cfg_triggered();
    void on_actionInsGame5Cfg_triggered();
    void on_actionInsGame6Cfg_triggered();
    void on_actionInsGame7Cfg_triggered();
    void on_actionInsGame8Cfg_triggered();
    void on_actionInsGame9Cfg_triggered();
    void on_actionInsGame10Cfg_triggered();
    void on_actionInsGame11Cfg_triggered();
    // Insert menu: media items (MainWindowInsertMedia.cpp, MainWindowInsertImage.cpp).
    void on_actionInsImg_triggered();
    void on_actionInsSVG_triggered();
    void on_actionInsExtApp_triggered();
    void on_actionInsSnd_triggered();
    void on_actionInsVideo_triggered();
    void on_actionInsWebmPlayer_triggered();
    void on_actionInsScript_triggered();
    void on_actionInsImgSet_triggered();
    void on_actionInsImgFromDB_triggered();
    void on_actionInsVideoFromDB_triggered();
    void on_actionInsOCR_triggered();
    void on_actionInsTextField_triggered();
    void on_actionInsSubPage_triggered();
    void on_actionInsPage_triggered();
    void on_actionInsPageBefore_triggered();
    // Insert menu: a link to another title (MainWindowInsertVQLink.cpp).
    void on_actionInsVQLink_triggered();
    // Pictures: animated, blank, time lines (MainWindowInsertImage.cpp);
    // duplicating and joining (MainWindowJoinImages.cpp).
    void on_actionInsAnimGif_triggered();
    void on_actionCreateImg_triggered();
    void on_actionInsTimeLine_triggered();
    void on_actionDuplicate_triggered();
    void on_actionJoinImages_triggered();
    // HTML animations, web pages and the FLV player (MainWindowInsertHtml.cpp).
    void on_actionInsFlash_triggered();
    void on_actionInsWebPage_triggered();
    void on_actionInsFlvPlayer_triggered();
    // Generate menu (MainWindowGenerators.cpp).
    void on_actionGenDragAndDrop_triggered();
    void on_actionGenDragAndDropMap_triggered();
    void on_actionGenSymbolSelect_triggered();
    void on_actionGenDropField_triggered();
    void on_actionGenRandomVisible_triggered();
    void on_actionGenCyclicItems_triggered();
    void on_actionGenSelectOne_triggered();
    void on_actionGenSubmitTest_triggered();
    // The tests of the open title, for a teacher.
    void on_actionTitleTestMan_triggered();
    void on_actionGenSolSwitch_triggered();
    void on_actionGenSingleChoiceImageItem_triggered();
    // Drawing tools, grid, view options and page marks (MainWindowViewOptions.cpp).
    void on_actionToolArrow_triggered();
    void on_actionToolHand_triggered();
    void on_actionToolFreeHand_triggered();
    void on_actionToolHighLighter_triggered();
    void on_actionToolEraser_triggered();
    void on_actionToolDropper_triggered();
    void on_actionToolFill_triggered();
    void on_actionGridNone_triggered();
    void on_actionGridLines_triggered();
    void on_actionGridSquares_triggered();
    void on_actionGridBgCol1_triggered();
    void on_actionGridBgCol2_triggered();
    void on_actionGridBgCol3_triggered();
    void on_actionGridBgCol4_triggered();
    void on_actionShowGuideLines_triggered();
    void on_actionShowStatusBar_triggered();
    void on_actionShowOverstrike_triggered();
    void on_actionUseShade_triggered();
    void on_actionShowHiddenItems_triggered();
    void on_actionSrc2_triggered();
    void on_actionAnonymLayer_triggered();
    void on_actionSetPageAsExc_triggered();
    void on_actionHidePage_triggered();
    // Runs the preferences dialog (MainWindowPrefs.cpp).
    void on_actionSetPref_triggered();

public:
    // --- the web service from the window (MainWindowWebService.cpp)
    // Logs the current user out at the web service; a refusal is shown with
    // the message of its code.
    void remoteLogout();
    static QString logoutMessage(int code, const FileUser &user);
    // What a logout the service answered with 0 changes in the window.
    void markLoggedOut();
    // The user id the notes of the open title are kept under: 0 for the
    // web-service user, else the current local user's id.
    int notesUserId() const;
    static GetNoteListThread *noteListThread();
    // Waits for the running note-list job, if any, with the windows running
    // and a way to give up (false then).
    static bool waitForNoteListThread();
    // Hands notes fetched for that notes user id and title path to the open
    // title and shows the page again with them.
    void applyFetchedNotes(int noteUserId, const QString &path, const QList<NoteRec> &notes);
    // The logins of the layers menu, in menu order.
    QStringList userLayerLogins() const;
    static QString administrationUrl(const FileUser &user);
    // The maker's account page with the query "account=" and the value.
    static QString accountPageUrl(const QString &account);
    // The group page of the maker's web site for the title, page and user;
    // it carries the user's request token, so it is never logged as it is.
    static QString groupPageUrl(const QString &relativePath, const QString &mainTitle, int pageId,
                                const QByteArray &pageSyncId, const FileUser &user);

    // --- publishing, clean-up and synchronisation (MainWindowTitleTools.cpp)
    // Both created_by and created_on are set.
    static bool isPublished(const FileDocument &document);
    // The icon of the old title folder, as loadTitleIcon finds it, copied
    // into the new one and saved beside the title as its ".ico".
    static void copyTitleIcon(const QString &oldFolder, const QString &newFolder, const QString &titleFile);
    void removeUnusedAfterQuestion();
    void positionWordsAfterChoice();
    // Tells the outcome of a page import (empty: done, "-": cancelled, else
    // the message) and shows the imported texts; true when it succeeded.
    bool reportPageImport(const QString &error, bool asCritical);
    // Writes the text-as-images mode that its action shows to the title and
    // tells about it when it is on; false when the title refused it (the
    // action then shows what the title holds).
    bool applyTextAsImages();
    // Makes the page with ord 1 active (else the first page in reading
    // order) and shows it.
    void showFirstPage();

public slots:
    // The tool panel's pen actions: pop-ups beside their buttons, and the
    // icons that follow the palette tool bar.
    void slot_selPenColor_triggered();
    void slot_selBrushColor_triggered();
    void slot_selPenWidth_triggered();
    void slot_setPenColorIcon();
    void slot_setBrushColorIcon();
    void slot_setPenWidthIcon();
    void on_actionPublish_triggered();
    void on_actionRemoveUnused_triggered();
    void on_actionSync_triggered();
    void on_actionImportXML_triggered();
    void on_actionImportVQ_triggered();
    void on_actionImportHTML_triggered();
    void on_actionAutoBackups_triggered();
    void on_actionInsPage2Tmpl_triggered();
    void on_actionInsTmplPage_triggered();
    // Texts through their preview pictures as the action says, written to
    // the title; the page is shown again.
    void on_actionShowTextAsImages_triggered();
    // The category of the active main page, asked from the title's names.
    void on_actionSetPageCat_triggered();
    // After a question, takes the published title back to what its
    // publisher made, and shows its first page.
    void on_actionRestorePub_triggered();
    void slot_netObjUpdVQ(int bytesCount);
    void slot_abortUpdVQ();
    void on_actionAboutVQ_triggered();
    void on_actionAbout_triggered();
    void slot_aboutActualisation();
    void on_actionDownload_triggered();
    void on_actionVQData_triggered();
    void on_actionCheckConnection_triggered();
    void on_actionRemoteLogin_triggered();
    void on_actionRemote_triggered();
    void on_actionUserShare_triggered();
    void on_actionAdministration_triggered();
    void on_actionGroupVQWV_triggered();
    void on_actionPubTestMan_triggered();
    // The teacher whose blocks the pages show, chosen among the teachers
    // who laid blocks over the open title.
    void on_actionObriBlocksVQWV_triggered();
    void slot_getNoteListThread_finished();
    void slot_userLayersChanged();

signals:
    // The news request fell due: the news display shows what the reason
    // calls for (MainWindowAfterOpen.cpp).
    void newsDue(const QString &fileName, int reason);
    // What the undo log told about an item: "changed", "undeleted",
    // "creationRedone", "creationUndone" or "removed" (MainWindowItems.cpp).
    void itemBookkeeping(const QString &what, int id);
    // A change notification was passed on: its name ("itemNameChanged",
    // "pageExcChanged", ...), the item, page or album id and its values.
    void itemAnnounced(const QString &what, int id, const QVariantList &values);

protected:
    void showEvent(QShowEvent *event) override;
    // The navigation panel of the desktop follows the window's width.
    void resizeEvent(QResizeEvent *event) override;
    // In touch mode a window brought back from the minimised state goes
    // full screen again.
    void changeEvent(QEvent *event) override;
    // Closing the window ends the program once the save question let it
    // (MainWindowSave.cpp).
    void closeEvent(QCloseEvent *event) override;
    // Page Up and Page Down turn the page, also while the page view has the
    // focus (MainWindowKeys.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSharedPointer<WsClient> wsClientOwner;
    explicit MainWindow(const QString &controlKey, QWidget *parent = nullptr);
    double guideBand() const;
    bool guideLinesOn() const;
    static QString &newestVersionRef();
    static QString &cacheFolderRef();
    static QString &cacheDocumentsDirRef();
    static QAction *&measureActionRef();
    VarnelView *pageView = nullptr;
    // Runs work with the view of an off-screen page standing in for the page
    // view (items that ask for the view find it) and its pictures scaled at
    // once.
    void withOffscreenViewLent(VarnelView *view, const std::function<void()> &work);
    bool viewShowsForeignScene = false;
    HelpAssistant *helpAssistant = nullptr;

    static MainWindow *&instanceRef();

    QString controlKey;
    QString userLogin;
    FileUser currentUserRecord;
    // Set by setLoggedInOffline until the user goes online or another logs in.
    bool onlineOnceServiceAnswers = false;
    QString pendingIndexLogin;
    QString pendingIndexText;
    // The title index runs (it may still await its list with the window
    // running): it is not started a second time meanwhile.
    bool docIndexRunning = false;
    bool switchingFullScreen = false;
    QAction *acFullScreen = nullptr;
    QAction *acFloatKeyb = nullptr;
};

} // namespace vq

#endif
