#ifndef VQ_MAINWINDOW_H
#define VQ_MAINWINDOW_H

#include "titledb/FileUser.h"

#include <QByteArray>
#include "mainwindow/ItemPictureState.h"

#include <QColor>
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
class QToolButton;

namespace vq {

class FreeHandScene;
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

public slots:
    // Enables the save action while the open title has unsaved changes;
    // the title calls it queued on its first change after a save.
    void slot_unsavedChangeChanged();
    void slot_start();
    void slot_argDocumentOpen(QString file, QString page, QString pageSyncId);
    void slot_exit(int force);

private:
    explicit MainWindow(const QString &controlKey, QWidget *parent = nullptr);

    static MainWindow *&instanceRef();
    static QString &docFolderRef();
    static QString &documentsDirRef();
    static QString &homeDocumentsDirRef();
    static int staysOnTopTokenCounter;
    static bool titleWritableFlag;

    QString controlKey;
    QString userLogin;
    bool switchingFullScreen = false;
    QAction *acFullScreen = nullptr;
    QAction *acFloatKeyb = nullptr;
};

} // namespace vq

#endif
