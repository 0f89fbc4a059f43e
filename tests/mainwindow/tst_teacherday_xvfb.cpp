// A teacher's and a pupil's day on the demo title in the real main window
// on an X display: the title edited in its home copy, exported and opened
// again, pages turned every way, the editors, the instruments, the object
// manager, printing and the tablet layout. The pointer and the keys come
// from xdotool as X events, the modal windows are the real ones, the screen
// is read back as screenshots and the file with the sqlite3 tool.
#include "ConfiguratorAnswer.h"
#include "DemoTitle.h"
#include "EventWatch.h"
#include "IniHomeFolder.h"
#include "LoopbackHttpServer.h"
#include "TempTitleDir.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "PageWindowDriver.h"
#include "RefusingServers.h"
#include "RunWithTimeout.h"
#include "ScopeExit.h"
#include "WmClose.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "dialogs/InsExcProp.h"
#include "editors/HtmlEdit.h"
#include "editors/HtmlEditWV.h"
#include "items/GraphicsFileItem.h"
#include "items/LinkItem.h"
#include "items/StripsItem.h"
#include "items/TextItem.h"
#include "items/VideoItem2QtAV.h"
#include "items/WebItem.h"
#include "lists/ShowChapListButton.h"
#include "net/Browser.h"
#include "player/media/VideoChapter.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListButton.h"
#include "lists/ShowExcListData.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "lists/ShowMediaListForm.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/ScriptQuote.h"
#include "titledb/VarnelFile.h"
#include "titledb/FileItem.h"
#include "scene/Rack.h"
#include "tools/Compass.h"
#include "tools/InstrumentGeometry.h"
#include "player/DockedChapLabel.h"
#include "player/QLabelDotDotDot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebFrame>
#include <QWizard>
#include <QtTest>

#include <QProcess>
#include <cmath>
#include <memory>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSettings>

using vqtest::largestDifference;
using vqtest::rgbText;

class TestTeacherDay : public QObject, public vqtest::PageWindowDriver
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // -- home copies --
    void exportedHomeCopyIsWhole();
    void insertedVideoPlaysFromHomeCopy();
    void exportedInsertionsWorkOnTheirOwn();

    // -- chapter label --
    void chapterLabelFollowsPage_data();
    void chapterLabelFollowsPage();
    void dockedChapterLabelFollowsPage();
    void objectManagerPageColumnFollowsPage();

    // -- fonts --
    void htmlEditorFieldsAndAChosenFamily();

    // -- previews and printing --
    void touchModeKeysWork();
    void hiddenMenuBarKeepsF11();
    void printedPagesAreTheShownPages_data();
    void printedPagesAreTheShownPages();

    // -- undo and the compass --
    void moveAndResizeUndoneOneByOne();
    void undoActionsFollowThePage();
    void compassDrawsNoDotWithClosedLegs();
    void compassTurnedKeepsItsCrossInReach();
    void deletedSelectionComesBackWithOneUndo();

    // -- object manager --
    void objectManagerOnAShortScreen();
    void objectManagerJumpRowShowsItsPage();

    // -- exercise page --
    void exerciseOnAContentPageGetsItsOwnPage();

    // -- smaller things --
    void pasteFromAnotherTitleSaysWhy();
    // Quitting tears the window down: it stays the last test.
    void quitLeavesTheScreenAtOnce();

private:
    // The demo title made afresh in the documents folder, any home copy of
    // it removed, then opened: edited in its home copy when inHome is set.
    bool openFreshDemo(bool inHome);
    // Where the demo and its home copy lie for the user logged in; false
    // (and nothing set) while the window has no documents folders.
    bool findDemoFolders();
    // The demo made at title by the demo tool, the open title let go first
    // (and, when fresh, the demo's folder and its home copy removed).
    bool makeDemo(const QString &title, bool fresh);
    // The title opened as the user opens it; titlePath is what the window
    // opened.
    bool openInWindow(const QString &title);
    // As the INI file's "createItemInHome" would have it.
    void editInHomeCopy(bool inHome);
    // Turns to the page of the ord (1 = first) and waits until it is shown.
    void showPage(int ord);

    // -- helpers of the sections --
    // chapter label: the demo made afresh with the chapters "Úvod" (sheets
    // 1-2), "Tvary" (3-6) and "Závěr" (7-9), sheet 6 a video page and a jump
    // to sheet 8 on sheet 1, then opened; made again only when the open
    // title lacks them.
    bool openChapteredDemo();
    // chapter label: the text the navigation panel's chapter label shows.
    QString chapterLabelText() const;
    // chapter label: turns to the sheet the way the user does.
    bool turnPageBy(const QString &way, int ord);
    // chapter label: waits until the widget is shown, then clicks its middle.
    bool clickShown(QWidget *widget);
    // chapter label: the colour the screen shows in the page cell of a row
    // of the object manager.
    QRgb objectManagerPageCell(int row);

    // object manager: a jump item on the page of the ord to the page of the
    // target ord, with the name; its id, 0 when it was not stored.
    int addJump(int ord, int targetOrd, const QString &name);
    // object manager: the manager opened from its menu entry, shown and the
    // active window; null with the reason in lastError.
    vq::ShowMediaList *openObjectManager();
    // object manager: the text typed into the manager's search field as keys
    // of the X display, then Return pressed or "Hledat" clicked.
    bool searchInObjectManager(vq::ShowMediaList *list, const QString &text, bool byReturn);
    // object manager: the names of its listed rows, as it shows them.
    static QStringList objectManagerRows(const vq::ShowMediaList *list);
    // object manager: the demo opened in its own folder; the installation's
    // INI file keeps titles there while the holder lives.
    bool openDemoInItsFolder(std::unique_ptr<vqtest::IniHomeFolder> &holder);

    // exercise page: the demo made afresh and opened as a teacher opens it,
    // not quietly: edited in its home copy (the INI's default), which the
    // open makes anew.
    bool openDemoAsTeacher();
    // exercise page: the rows of the page (by ord) as sqlite3 reads them
    // from the file, one line an item.
    QStringList storedItemsOfPage(int ord) const;
    // undo and the compass: the item's row copy as "left,top,width,height".
    QString itemBox(int id) const;
    // undo and the compass: the centre of the resize handle nearest the
    // scene point, or a null point.
    QPointF handleNear(const QPointF &scenePos) const;
    // undo and the compass: the button held from the first point through the
    // others, each reached with --sync.
    bool dragThrough(const QList<QPoint> &points);
    // undo and the compass: the compass of the page, shown.
    vq::Compass *shownCompass();
    // undo and the compass: the demo made afresh and opened as a teacher
    // opens it, in the home copy the settings choose.
    // fonts: the part of the screen the widget covers.
    QImage screenOf(QWidget *widget);
    // fonts: the demo made afresh and opened as the user opens a file (its
    // questions answered as by escape), in the original.
    bool openDemoAsUser();
    // smaller things: the demo made afresh and opened as installed, any
    // question of the open answered as by escape.
    bool openDemoAsInstalled();
    // smaller things: a demo made afresh at that path and opened there.
    bool openDemoAt(const QString &title);
    // smaller things: whether X shows the main window now.
    bool windowOnScreen();
    // home copies: the demo made afresh and opened as the user opens it, in
    // its new home copy (openFreshDemo's quiet open makes no home copy).
    bool freshHomeDemo();
    // home copies: a teacher working without a web-service account until the
    // returned guard goes (rows of the service's user come from the service).
    struct LocalTeacher
    {
        explicit LocalTeacher(vq::MainWindow *window, const QString &login);
        ~LocalTeacher();
        vq::MainWindow *window;
        vq::UserCredentials credentials;
        QString login;
    };
    // home copies: where the window keeps the demo's home copy (the home
    // documents folder is known only once the window is made).
    QString homeCopyFolder() const;
    // home copies: the demo opened again as it is (its home copy when inHome).
    bool reopenDemo(bool inHome);
    // home copies: the sky and the sun of the first page's picture on screen;
    // the failure text, or empty.
    QString sunShown();
    // home copies: the sorting exercise on the page shown, not a placeholder
    // waiting for its files; the failure text, or empty.
    QString exerciseShown();
    // home copies: the video item on the scene, or none.
    vq::VideoItem2QtAV *videoOnPage() const;
    // home copies: a click into the video item, then until it has played half
    // a second; the failure text, or empty.
    QString playedByClick(vq::VideoItem2QtAV *video);
    // home copies: the chapter titles of the video item, once it has them.
    static QStringList chapterTitles(const vq::VideoItem2QtAV *video);
    // home copies: the open export (its folder given) plays the teacher's
    // video on the first page from its own folder with its chapters, has
    // the chapters of the demo's video on the sixth, and the exercise icon
    // on the fourth opens the exercise from its folder when clicked; the
    // failure text, or empty.
    QString exportShowsInsertions(const QString &folder);
    // previews and printing: the program started in the touch interface
    // on a demo title of its own (the id of its main window, or empty with
    // lastError saying why); where the screen shows the colour (the box
    // of its pixels inside the area, empty when none); the place of a
    // window on the screen.
    QString startTouchProgram(QProcess &program, const QString &title);
    QRect shownColourBox(const QColor &colour, const QRect &area);
    QRect xWindowRect(const QString &id);

    // The demo in the documents folder, and where its home copy lies.
    QString originalFolder;
    QString originalTitle;
    QString homeFolder;
    QString homeTitle;
    // The file the window has open (the home copy or the original).
    const QColor blue = QColor(20, 40, 230);
    const QColor panel = QColor(demotitle::pages[0].panel);
    const QColor red = QColor(demotitle::firstPageRectColour);
};

void TestTeacherDay::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(shots.isValid());

    vq::loadPreferences();
    vq::prefs.eraserMode = false;
    vq::prefs.eraserWidthMul = 3;
    vq::UserCredentials teacher;
    teacher.login = QStringLiteral("ucitel");
    vq::setCurrentUser(teacher);
    window = vq::MainWindow::instance();
    window->setCurrentUserLogin(teacher.login);
    // The MathJax copy laid out by the build stands beside the program.
    const QString build = qEnvironmentVariable("FOLVEX_BUILD_DIR");
    QVERIFY2(QFileInfo::exists(build + QStringLiteral("/mathjax/MathJax.js")), qPrintable(build));
    vq::titlecontext::appFolder = build + QStringLiteral("/app");
    window->mathJaxState = 0;
    window->showNormal();
    window->setGeometry(0, 0, 1250, 950);
    QVERIFY(QTest::qWaitForWindowExposed(window, vqtest::waitMs));
    QVERIFY2(findDemoFolders(), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}),
             qPrintable(lastError));
}

void TestTeacherDay::init()
{
    window->graphicsToolBarObj->selectTool(0);
}

void TestTeacherDay::cleanupTestCase()
{
    if (window) {
        window->closeDetailWindows();
        window->graphicsToolBarObj->selectTool(0);
        window->hide();
    }
}

bool TestTeacherDay::findDemoFolders()
{
    const QString documents = vq::titlecontext::documentsDir();
    const QString home = vq::titlecontext::homeDocumentsDir();
    if (!QDir::isAbsolutePath(documents) || !QDir::isAbsolutePath(home)) {
        lastError = QStringLiteral("no documents folders: '%1', '%2'").arg(documents, home);
        return false;
    }
    originalFolder = QDir::cleanPath(documents + QStringLiteral("/DEMO_Ukazka"));
    originalTitle = originalFolder + QStringLiteral("/DEMO_Ukazka.vq");
    homeFolder = QDir::cleanPath(home + QStringLiteral("/DEMO_Ukazka"));
    homeTitle = homeFolder + QStringLiteral("/DEMO_Ukazka.vq");
    return true;
}

bool TestTeacherDay::makeDemo(const QString &title, bool fresh)
{
    // The last test's title goes unsaved: each test starts from the demo.
    if (vq::openTitle)
        window->releaseOpenTitle();
    if (fresh) {
        QDir(homeFolder).removeRecursively();
        QDir(originalFolder).removeRecursively();
    }
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {title}, vqtest::waitMs, nullptr, &err);
    if (code != 0 || !QFileInfo::exists(title)) {
        lastError = QStringLiteral("make-demo-title: %1 %2").arg(code).arg(err);
        return false;
    }
    return true;
}

bool TestTeacherDay::openInWindow(const QString &title)
{
    if (vq::openTitle)
        window->releaseOpenTitle();
    QString path = title;
    // Whatever the open asks is answered as by escape.
    vqtest::ModalAnswerer answers;
    if (!window->openTitleFile(path) || !vq::openTitle) {
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            seen << shown.title + QStringLiteral(": ") + shown.text;
        lastError = QStringLiteral("%1 did not open; shown: %2").arg(title, seen.join(QStringLiteral(" | ")));
        return false;
    }
    titlePath = vq::openTitle->fileName();
    vq::titlecontext::setTitleWritable(true);
    return true;
}

void TestTeacherDay::editInHomeCopy(bool inHome)
{
    // The INI file alone sets this flag: the test sets it as that file would.
    if (vq::prefs.flags.test(vq::PrefFlag::createItemInHome) != inHome)
        vq::prefs.flags.toggle(vq::PrefFlag::createItemInHome);
}

bool TestTeacherDay::openFreshDemo(bool inHome)
{
    if (!findDemoFolders() || !makeDemo(originalTitle, true))
        return false;
    editInHomeCopy(inHome);
    if (!openInWindow(originalTitle))
        return false;
    if (QFileInfo(titlePath).canonicalFilePath() != QFileInfo(inHome ? homeTitle : originalTitle).canonicalFilePath()) {
        lastError = QStringLiteral("the window opened %1, not %2").arg(titlePath, inHome ? homeTitle : originalTitle);
        return false;
    }
    return true;
}

void TestTeacherDay::showPage(int ord)
{
    QVERIFY2(turnToPage(ord), qPrintable(lastError));
}

// -- home copies --

// The demo edited in its home copy is exported to a title file of its own
// (Uživatel › Synchronizace… › Exportovat): the result shows the author's
// pictures and the exercise, and the home copy, which the export stamped
// with today's date, still shows them at its next open.
void TestTeacherDay::exportedHomeCopyIsWhole()
{
    // The demo's rows have no owner: a teacher without a login exports them.
    const LocalTeacher teacher(window, QString());
    QVERIFY(vqtest::refuseServerRequests());
    QVERIFY2(freshHomeDemo(), qPrintable(lastError));
    QCOMPARE(QFileInfo(titlePath).absolutePath(), homeCopyFolder());
    QTemporaryDir out;
    const QString exported = out.filePath(QStringLiteral("DEMO_Export.vq"));
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("Exportovat"));
    answers.pushDialog([](QWidget *dialog) {
        const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
        if (lists.size() != 2 || !ok)
            return int(QDialog::Rejected);
        lists.at(0)->selectAll();
        ok->click();
        return static_cast<QDialog *>(dialog)->result();
    });
    answers.pushValue(exported);
    QAction *sync = window->findChild<QAction *>(QStringLiteral("actionSync"));
    QVERIFY(sync);
    sync->setEnabled(true);
    sync->trigger();
    QStringList seen;
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        seen << shown.title + QStringLiteral(": ") + shown.text;
    QVERIFY2(answers.last().text == QStringLiteral("Export proběhl úspěšně."), qPrintable(seen.join(" | ")));
    QVERIFY(QFileInfo(out.filePath(QLatin1String(demotitle::demoExercise))).isFile());

    // The export opened on its own, in its folder.
    window->releaseOpenTitle();
    {
        vqtest::ModalAnswerer opening;
        QString path = exported;
        QVERIFY(window->openTitleFile(path) && vq::openTitle);
    }
    titlePath = vq::openTitle->fileName();
    showPage(1);
    QString problem = sunShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    showPage(7);
    problem = exerciseShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The home copy again, dated today by the export.
    QVERIFY2(reopenDemo(true), qPrintable(lastError));
    QCOMPARE(titlePath, homeCopyFolder() + QStringLiteral("/DEMO_Ukazka.vq"));
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select updated_on from documents;")).value(0),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    showPage(1);
    problem = sunShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    showPage(7);
    problem = exerciseShown();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A WebM video inserted into the home copy (Vložit › WebM přehrávač) plays
// from the copy's folder, also after the title is opened again, and the
// title server (a loopback recorder here) is never asked.
void TestTeacherDay::insertedVideoPlaysFromHomeCopy()
{
    const LocalTeacher teacher(window, QStringLiteral("ucitel"));
    QVERIFY2(freshHomeDemo(), qPrintable(lastError));
    const QString madeVideo = originalFolder + QLatin1Char('/') + QLatin1String(demotitle::demoVideo);
    if (!QFileInfo::exists(madeVideo))
        QSKIP("the demo was made without its video (no gst-launch-1.0)");
    vqtest::LoopbackHttpServer recorder;
    QVERIFY(recorder.listen());
    const QString here = recorder.url(QString()).toString();
    vq::VarnelSettings *store = vq::settingsStore();
    store->setValue(QStringLiteral("titleServerDocuments"), QString(here + QStringLiteral("/documents/")));
    for (const char *key : {"documentsServer", "documentsMirror", "dataDownloadServer"})
        store->setValue(QLatin1String(key), here);
    QTemporaryDir picked;
    const QString chosen = picked.filePath(QStringLiteral("ukazka.webm"));
    QVERIFY(QFile::copy(madeVideo, chosen));

    showPage(1);
    {
        vqtest::ModalAnswerer answers;
        answers.pushValue(chosen);
        QAction *insert = window->findChild<QAction *>(QStringLiteral("actionInsWebmPlayer"));
        QVERIFY(insert);
        insert->setEnabled(true);
        insert->trigger();
    }
    const QString copied = homeCopyFolder() + QStringLiteral("/video/user_video/ukazka.webm");
    QVERIFY(QFileInfo(copied).isFile());
    vq::VideoItem2QtAV *video = videoOnPage();
    QVERIFY(video);
    QCOMPARE(video->source(), copied);
    QString problem = playedByClick(video);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    QVERIFY2(reopenDemo(true), qPrintable(lastError));
    QCOMPARE(titlePath, homeCopyFolder() + QStringLiteral("/DEMO_Ukazka.vq"));
    showPage(1);
    VQ_WAIT_VERIFY((video = videoOnPage()) != nullptr, QStringLiteral("no video after the new open"));
    QCOMPARE(video->source(), copied);
    problem = playedByClick(video);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(recorder.requests().isEmpty(), recorder.requestedPaths().value(0).constData());
}

// A WebM video with its chapters and a hangman exercise shown as an icon,
// inserted into the home copy (Vložit › WebM přehrávač, the template's
// menu entry), go with the export (Uživatel › Synchronizace… › Exportovat)
// into a colleague's documents folder, and so do the chapters of the demo's
// own video. Opened there under a fresh home folder, on its own and as the
// colleague's title in a home copy of its own, the export plays the video
// from its folder with its chapters and opens the exercise; none of its rows
// names a home copy.
void TestTeacherDay::exportedInsertionsWorkOnTheirOwn()
{
    const LocalTeacher teacher(window, QString());
    QVERIFY(vqtest::refuseServerRequests());
    QVERIFY2(freshHomeDemo(), qPrintable(lastError));
    const QString madeVideo = originalFolder + QLatin1Char('/') + QLatin1String(demotitle::demoVideo);
    if (!QFileInfo::exists(madeVideo))
        QSKIP("the demo was made without its video (no gst-launch-1.0)");
    const bool byWizard = vq::prefs.newExerciseByWizard();
    const QString teacherHome = vq::titlecontext::homeDocumentsDir();
    const QString exportFolder = QDir::cleanPath(vq::titlecontext::documentsDir() + QStringLiteral("/DEMO_Kopie"));
    QDir(exportFolder).removeRecursively();
    const vqtest::ScopeExit restore([&]() {
        if (vq::openTitle)
            window->releaseOpenTitle();
        vq::titlecontext::setHomeDocumentsDir(teacherHome);
        vq::prefs.setNewExerciseByWizard(byWizard);
        QDir(exportFolder).removeRecursively();
    });

    // The teacher's video, picked from a folder of its own, on the first page.
    QTemporaryDir picked;
    const QString chosen = picked.filePath(QStringLiteral("moje.webm"));
    QVERIFY(QFile::copy(madeVideo, chosen));
    showPage(1);
    {
        vqtest::ModalAnswerer answers;
        answers.pushValue(chosen);
        QAction *insert = window->findChild<QAction *>(QStringLiteral("actionInsWebmPlayer"));
        QVERIFY(insert);
        insert->setEnabled(true);
        insert->trigger();
    }
    const QString inserted = homeFolder + QStringLiteral("/video/user_video/moje.webm");
    QVERIFY(QFileInfo(inserted).isFile());
    // Its chapters, laid beside it by the teacher (the insertion takes the
    // video alone).
    {
        QFile chapters(homeFolder + QStringLiteral("/video/user_video/moje.vtt"));
        QVERIFY(chapters.open(QIODevice::WriteOnly));
        chapters.write("WEBVTT\n\n00:00.000 --> 00:01.500\nPrvn\xc3\xad\n\n00:01.500 --> 00:04.000\nDruh\xc3\xa1\n");
    }

    // A hangman exercise shown as an icon on the fourth page.
    showPage(4);
    const int linksBefore = vq::VarnelFile::readItems(-1, -1, QStringLiteral("link")).size();
    vq::prefs.setNewExerciseByWizard(true);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *widget) {
            auto *wizard = qobject_cast<QWizard *>(widget);
            if (!wizard)
                return int(QDialog::Rejected);
            wizard->show();
            finishWizard(wizard, QStringLiteral("Šibenice"), QStringLiteral("Hádej slovo"), true);
            return wizard->result();
        });
        answers.pushDialog([](QWidget *widget) {
            auto *prop = qobject_cast<vq::InsExcProp *>(widget);
            if (!prop)
                return int(QDialog::Rejected);
            prop->nameEdit->setText(QStringLiteral("Šibenice"));
            prop->showAsSymb->setChecked(true);
            prop->buttonBox->button(QDialogButtonBox::Ok)->click();
            return prop->result();
        });
        QString problem;
        QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionInsTmpl19Cfg"), &problem),
                 qPrintable(problem));
        VQ_WAIT_VERIFY(vq::VarnelFile::readItems(-1, -1, QStringLiteral("link")).size() == linksBefore + 1,
                       QStringLiteral("%1 windows shown").arg(answers.shown().size()));
    }
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    // Both are the home copy's, and so their rows say.
    const QStringList stored = vqtest::sqliteLines(
        titlePath, QStringLiteral("select type, home from items where src like '%user_video/moje.webm' "
                                  "or src like 'swf/user_swf/%/tmpl19.html' order by type;"));
    QCOMPARE(stored, (QStringList{QStringLiteral("link|1"), QStringLiteral("video2|1")}));

    // Exported into the colleague's documents folder.
    QVERIFY(QDir().mkpath(exportFolder));
    const QString exported = exportFolder + QStringLiteral("/DEMO_Kopie.vq");
    {
        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringLiteral("Exportovat"));
        answers.pushDialog([](QWidget *dialog) {
            const QList<QListWidget *> lists = dialog->findChildren<QListWidget *>();
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            if (lists.size() != 2 || !ok)
                return int(QDialog::Rejected);
            lists.at(0)->selectAll();
            ok->click();
            return static_cast<QDialog *>(dialog)->result();
        });
        answers.pushValue(exported);
        QAction *sync = window->findChild<QAction *>(QStringLiteral("actionSync"));
        QVERIFY(sync);
        sync->setEnabled(true);
        sync->trigger();
        QStringList shown;
        for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
            shown << box.title + QStringLiteral(": ") + box.text;
        QVERIFY2(answers.last().text == QStringLiteral("Export proběhl úspěšně."), qPrintable(shown.join(" | ")));
    }
    // No row of the export names a home copy; the chapters came along.
    QCOMPARE(vqtest::sqliteLines(exported, QStringLiteral("select count(*) from items where home <> 0;")),
             QStringList{QStringLiteral("0")});
    for (const char *file : {"video/user_video/moje.webm", "video/user_video/moje.vtt", "video/ukazka.vtt"})
        QVERIFY2(QFileInfo(exportFolder + QLatin1Char('/') + QLatin1String(file)).isFile(), file);

    // The colleague's home folder holds nothing of the title yet (the
    // teacher's title goes first, backed up in the teacher's home copy).
    window->releaseOpenTitle();
    QTemporaryDir colleague;
    vq::titlecontext::setHomeDocumentsDir(colleague.filePath(QStringLiteral("Quorvel/Folvex/documents/")));
    for (const bool inHome : {false, true}) {
        editInHomeCopy(inHome);
        QVERIFY2(openInWindow(exported), qPrintable(lastError));
        QCOMPARE(vq::titlecontext::homeMode != 0, inHome);
        QCOMPARE(QFileInfo(titlePath).absolutePath().startsWith(colleague.path()), inHome);
        const QString problem = exportShowsInsertions(exportFolder);
        QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1: %2")
                                                   .arg(inHome ? QStringLiteral("in a home copy")
                                                               : QStringLiteral("on its own"),
                                                        problem)));
    }
}

QStringList TestTeacherDay::chapterTitles(const vq::VideoItem2QtAV *video)
{
    QStringList titles;
    for (const vq::VideoChapter &chapter : video->chapters())
        titles << chapter.title;
    return titles;
}

QString TestTeacherDay::exportShowsInsertions(const QString &folder)
{
    // The teacher's video: from the export's folder, played, with its chapters.
    if (!turnToPage(1))
        return lastError;
    vq::VideoItem2QtAV *video = nullptr;
    if (!vqtest::waitUntil([&]() { return (video = videoOnPage()) != nullptr; }))
        return QStringLiteral("no video on the first page");
    const QString expected = folder + QStringLiteral("/video/user_video/moje.webm");
    if (video->source() != expected)
        return QStringLiteral("the video plays %1, not %2 (%3)").arg(video->source(), expected, video->veilText());
    QString problem = playedByClick(video);
    if (!problem.isEmpty())
        return problem + QStringLiteral(" - ") + video->veilText();
    const QStringList own{QStringLiteral("První"), QStringLiteral("Druhá")};
    if (chapterTitles(video) != own)
        return QStringLiteral("the video's chapters: ") + chapterTitles(video).join(QStringLiteral(", "));

    // The demo's video keeps its chapters.
    if (!turnToPage(6))
        return lastError;
    const QStringList demo{QStringLiteral("Začátek"), QStringLiteral("Konec")};
    if (!vqtest::waitUntil([&]() { return (video = videoOnPage()) != nullptr && chapterTitles(video) == demo; }))
        return QStringLiteral("the demo's video has the chapters: ")
               + (video ? chapterTitles(video).join(QStringLiteral(", ")) : QStringLiteral("(no video)"));

    // The exercise icon, clicked, opens the exercise from the export's folder.
    if (!turnToPage(4))
        return lastError;
    vq::LinkItem *icon = nullptr;
    vqtest::waitUntil([&]() {
        for (vq::GraphicsFileItem *item : window->fileItems())
            if (auto *link = dynamic_cast<vq::LinkItem *>(item))
                if (link->src.endsWith(QLatin1String("/tmpl19.html")))
                    icon = link;
        return icon != nullptr;
    });
    if (!icon)
        return QStringLiteral("no exercise icon on the fourth page");
    QString page;
    QString state;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *browser = qobject_cast<vq::Browser *>(dialog);
        if (!browser)
            return int(QDialog::Rejected);
        page = browser->startUrl().toLocalFile();
        vqtest::waitUntil([&]() {
            state = browser->view()->page()->mainFrame()
                        ->evaluateJavaScript(QStringLiteral("document.body ? document.body.getAttribute('data-state') : ''"))
                        .toString();
            return state == QLatin1String("shown") || state == QLatin1String("failed");
        });
        return int(QDialog::Accepted);
    });
    if (!click(icon->sceneBoundingRect().center()))
        return lastError;
    if (!vqtest::waitUntil([&]() { return !answers.shown().isEmpty(); }))
        return QStringLiteral("the click on the exercise icon opened nothing");
    const QString expectedPage = folder + QLatin1Char('/') + icon->src;
    if (answers.shown().first().kind != QLatin1String("dialog") || page != expectedPage)
        return QStringLiteral("the click showed \"%1: %2\", page %3, not %4")
            .arg(answers.shown().first().title, answers.shown().first().text, page, expectedPage);
    if (state != QLatin1String("shown"))
        return QStringLiteral("the exercise page %1 is in the state \"%2\"").arg(page, state);
    return QString();
}

TestTeacherDay::LocalTeacher::LocalTeacher(vq::MainWindow *window_, const QString &login_)
    : window(window_), credentials(vq::currentUser()), login(window_->currentUserLogin())
{
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(login_);
}

TestTeacherDay::LocalTeacher::~LocalTeacher()
{
    vq::setCurrentUser(credentials);
    window->setCurrentUserLogin(login);
}

QString TestTeacherDay::homeCopyFolder() const
{
    return homeFolder;
}

bool TestTeacherDay::freshHomeDemo()
{
    return openFreshDemo(true);
}

bool TestTeacherDay::reopenDemo(bool inHome)
{
    editInHomeCopy(inHome);
    return openInWindow(originalTitle);
}

QString TestTeacherDay::sunShown()
{
    // The picture's sky at its top left corner and the sun in its middle.
    return waitForColours(
        {{QPointF(550, 70), QColor(0x5d, 0xa9, 0xf0)}, {QPointF(640, 160), QColor(0xff, 0xd5, 0x1f)}});
}

QString TestTeacherDay::exerciseShown()
{
    QString seen;
    const bool shown = vqtest::waitUntil([&]() {
        seen.clear();
        bool exercise = false;
        for (QGraphicsItem *item : window->varnelScene()->items()) {
            if (dynamic_cast<vq::StripsItem *>(item))
                seen += QStringLiteral("a placeholder; ");
            if (auto *web = dynamic_cast<vq::WebItem *>(item)) {
                seen += web->src + QStringLiteral("; ");
                exercise = exercise || web->src == QLatin1String(demotitle::demoExercise);
            }
        }
        return exercise && !seen.contains(QStringLiteral("placeholder"));
    });
    return shown ? QString() : QStringLiteral("page 7 shows: ") + seen;
}

vq::VideoItem2QtAV *TestTeacherDay::videoOnPage() const
{
    for (vq::GraphicsFileItem *item : window->fileItems())
        if (auto *video = dynamic_cast<vq::VideoItem2QtAV *>(item))
            return video;
    return nullptr;
}

QString TestTeacherDay::playedByClick(vq::VideoItem2QtAV *video)
{
    const QRectF box = video->sceneBoundingRect();
    QtAV::AVPlayer *player = video->avPlayer();
    if (!vqtest::waitUntil([&]() { return video->areControlsReady(); }))
        return QStringLiteral("the video's controls did not come");
    if (!click(QPointF(box.center().x(), box.top() + box.height() / 3)))
        return lastError;
    QString seen;
    const bool played = vqtest::waitUntil([&]() {
        seen = QStringLiteral("state %1, status %2, position %3, source %4")
                   .arg(int(player->state()))
                   .arg(int(player->mediaStatus()))
                   .arg(player->position())
                   .arg(video->source());
        return player->state() == QtAV::AVPlayer::PlayingState && player->position() > 500;
    });
    player->stop();
    return played ? QString() : seen;
}

// -- chapter label --

bool TestTeacherDay::openChapteredDemo()
{
    if (vq::openTitle && vq::openTitle->fileName() == titlePath && vq::openTitle->chapterCount() > 0)
        return true;
    if (!makeDemo(originalTitle, true))
        return false;
    const QString sheet = QStringLiteral("(select id from pages where ord = %1)");
    const QString chapter = QStringLiteral("insert into chapters(parent_id, desc, show_in_panel, right_part, page_id) "
                                           "values(1, '%1', 1, 0, %2);");
    const QString sql =
        QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                       "values(1, null, 'root', 1, 0, %1);").arg(sheet.arg(1))
        + chapter.arg(QStringLiteral("Úvod"), sheet.arg(1)) + chapter.arg(QStringLiteral("Tvary"), sheet.arg(3))
        + chapter.arg(QStringLiteral("Závěr"), sheet.arg(7))
        + QStringLiteral("update pages set cat_id = 3 where ord = 6;"
                         "insert into items(pg_id, type, left, top, width, height, layer, src) "
                         "values(%1, 'jump', 600, 450, 48, 48, 112, '8');").arg(sheet.arg(1));
    const vqtest::CliResult written = vqtest::sqliteCli(originalTitle, sql);
    if (!written.ok) {
        lastError = QStringLiteral("sqlite3: ") + written.err;
        return false;
    }
    // Opened as the user opens it (the home copy made on the way).
    editInHomeCopy(true);
    return openInWindow(originalTitle);
}

QString TestTeacherDay::chapterLabelText() const
{
    auto *label = window->findChild<vq::QLabelDotDotDot *>(QStringLiteral("chapLabel"));
    if (!label || !label->isVisible())
        return QStringLiteral("(no chapter label on screen)");
    QString text = label->fullText();
    text.remove(QStringLiteral("&nbsp;"));
    return text;
}

bool TestTeacherDay::clickShown(QWidget *widget)
{
    if (!widget || !vqtest::waitUntil([widget]() { return widget->isVisible(); })) {
        lastError = QStringLiteral("nothing to click on the screen");
        return false;
    }
    return vqtest::clickWidget(widget, &lastError);
}

QRgb TestTeacherDay::objectManagerPageCell(int row)
{
    vq::ShowMediaListTV *table = window->objectManagerList->tableView();
    const QRect cell = table->visualRect(table->model()->index(row, 8));
    // Left of the page label, where only the cell's background shows.
    const QPoint at = table->viewport()->mapToGlobal(QPoint(cell.left() + 3, cell.center().y()));
    const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    return shot.valid(at) ? shot.pixel(at) : qRgb(1, 2, 3);
}

bool TestTeacherDay::turnPageBy(const QString &way, int ord)
{
    const int pageId = vq::openTitle->pageIdByOrd(ord);
    if (way == QLatin1String("gotoPage"))
        return window->gotoPage(pageId);
    if (way == QLatin1String("Page Down"))
        return key(QStringLiteral("Next"));
    if (way == QLatin1String("Page Up"))
        return key(QStringLiteral("Prior"));
    if (way == QLatin1String("jump item"))
        return click(QPointF(624, 474));
    if (way == QLatin1String("go-to dialog")) {
        // Jít na stránku: the sheet typed into its page box, then Return.
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("vq::JumpDialog"), [ord](QWidget *dialog, vqtest::ModalDriver &d) {
            auto *pages = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"));
            if (pages && d.key(pages, QString::number(ord)))
                d.key(pages, QStringLiteral("Return"));
        });
        if (!key(QStringLiteral("ctrl+j")))
            return false;
        if (!vqtest::waitUntil([&]() { return driver.finished() && !QApplication::activeModalWidget(); })) {
            lastError = QStringLiteral("the go-to dialog stayed: ") + driver.seenText();
            return false;
        }
        return true;
    }
    if (way == QLatin1String("chapter list")) {
        if (!clickShown(window->findChild<QPushButton *>(QStringLiteral("chapListBtn"))))
            return false;
        vq::ShowChapListButton *show = nullptr;
        vqtest::waitUntil([&]() {
            for (QWidget *top : QApplication::topLevelWidgets())
                for (vq::ShowChapListButton *button : top->findChildren<vq::ShowChapListButton *>())
                    if (button->pageId() == pageId && button->isVisible())
                        show = button;
            return show != nullptr;
        });
        return clickShown(show);
    }
    auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
    if (!strip || !vqtest::waitUntil([strip]() { return strip->isVisible() && strip->cellCount() > 0; })) {
        lastError = QStringLiteral("no page strip on the screen");
        return false;
    }
    int column = -1;
    if (way == QLatin1String("strip back arrow"))
        column = 0;
    else if (way == QLatin1String("strip forward arrow"))
        column = 2 * strip->cellCount() + 2;
    else
        for (int k = 0; k < strip->cellCount(); ++k)
            if (strip->cellText(k) == vq::openTitle->pageLabel(ord).remove(QLatin1Char(' ')))
                column = 2 * k + 2;
    if (column < 0) {
        lastError = QStringLiteral("sheet %1 is not in the page strip").arg(ord);
        return false;
    }
    const QPoint at = strip->viewport()->mapToGlobal(strip->visualRect(strip->model()->index(0, column)).center());
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void TestTeacherDay::chapterLabelFollowsPage_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("gotoPage") << "gotoPage" << 1 << 8 << "Úvod" << "Závěr";
    QTest::newRow("Page Down") << "Page Down" << 2 << 3 << "Úvod" << "Tvary";
    QTest::newRow("Page Up") << "Page Up" << 7 << 6 << "Závěr" << "Tvary";
    QTest::newRow("page strip") << "page strip" << 1 << 5 << "Úvod" << "Tvary";
    QTest::newRow("strip forward arrow") << "strip forward arrow" << 6 << 7 << "Tvary" << "Závěr";
    QTest::newRow("strip back arrow") << "strip back arrow" << 3 << 2 << "Tvary" << "Úvod";
    QTest::newRow("chapter list") << "chapter list" << 2 << 7 << "Úvod" << "Závěr";
    QTest::newRow("go-to dialog") << "go-to dialog" << 2 << 7 << "Úvod" << "Závěr";
    QTest::newRow("jump item") << "jump item" << 1 << 8 << "Úvod" << "Závěr";
}

void TestTeacherDay::chapterLabelFollowsPage()
{
    QFETCH(QString, way);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY2(openChapteredDemo(), qPrintable(lastError));
    // The label changes with the page itself: once the page is shown it
    // reads the page's chapter.
    showPage(from);
    QCOMPARE(chapterLabelText(), before);
    QVERIFY2(turnPageBy(way, to), qPrintable(lastError));
    const int target = vq::openTitle->pageIdByOrd(to);
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == target,
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    QCOMPARE(chapterLabelText(), after);
}

void TestTeacherDay::dockedChapterLabelFollowsPage()
{
    QVERIFY2(openChapteredDemo(), qPrintable(lastError));
    showPage(4);
    const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const bool docked = vq::prefs.flag(vq::PrefFlag::showDockedChapLabel);
    const vqtest::ScopeExit restore([=]() {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
        vq::prefs.setFlag(vq::PrefFlag::showDockedChapLabel, docked);
        delete window->dockedChapterLabel.data();
    });
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.setFlag(vq::PrefFlag::showDockedChapLabel, true);
    const auto dockedText = [this]() {
        vq::DockedChapLabel *label = window->dockedChapterLabel.data();
        if (!label)
            return QStringLiteral("(no docked label)");
        return label->isVisible() ? label->fullText() : QStringLiteral("(docked label hidden)");
    };
    // Sheet 5 is an ordinary page, 6 the video page, 7 the next chapter.
    const QStringList expected{QStringLiteral("&nbsp;&nbsp;Tvary"), QStringLiteral("(no docked label)"),
                               QStringLiteral("&nbsp;&nbsp;Závěr")};
    for (int ord = 5; ord <= 7; ++ord) {
        QVERIFY2(key(QStringLiteral("Next")), qPrintable(lastError));
        const int target = vq::openTitle->pageIdByOrd(ord);
        VQ_WAIT_VERIFY(window->varnelScene()->pageId() == target,
                       QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
        QCOMPARE(dockedText(), expected.at(ord - 5));
    }
}

void TestTeacherDay::objectManagerPageColumnFollowsPage()
{
    QVERIFY2(openChapteredDemo(), qPrintable(lastError));
    showPage(1);
    const vqtest::ScopeExit closeList([this]() {
        if (window->objectManagerList)
            window->objectManagerList->close();
    });
    QVERIFY2(vqtest::chooseFromMenuBar(window, window->findChild<QAction *>(QStringLiteral("actionManageItems")),
                                       &lastError),
             qPrintable(lastError));
    VQ_WAIT_VERIFY(window->objectManagerList && window->objectManagerList->isVisible()
                       && window->objectManagerList->tableView()->model()->rowCount() > 0,
                   QStringLiteral("no object manager with rows"));
    QVERIFY(QTest::qWaitForWindowExposed(window->objectManagerList.data(), vqtest::waitMs));
    // A row of sheet 1 (the jump) and one of sheet 3 (its pictures).
    QAbstractItemModel *rows = window->objectManagerList->tableView()->model();
    int first = -1;
    int third = -1;
    QStringList pages;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString page = rows->index(row, 8).data().toString();
        pages << page;
        if (page == vq::openTitle->pageLabel(1) && first < 0)
            first = row;
        if (page == vq::openTitle->pageLabel(3) && third < 0)
            third = row;
    }
    QVERIFY2(first >= 0 && third >= 0, qPrintable(pages.join(QStringLiteral(", "))));
    const QColor activePage(255, 255, 119);
    QString seen;
    const auto marks = [&](int activeRow, int otherRow) {
        return vqtest::waitUntil([&]() {
            const QRgb active = objectManagerPageCell(activeRow);
            const QRgb other = objectManagerPageCell(otherRow);
            seen = QStringLiteral("active page's cell %1, other %2").arg(rgbText(active), rgbText(other));
            return vqtest::nearColour(active, activePage, 12) && !vqtest::nearColour(other, activePage, 12);
        });
    };
    QVERIFY2(marks(first, third), qPrintable(seen));
    // The list keeps the front: the page is turned from behind it.
    QVERIFY(window->gotoPage(vq::openTitle->pageIdByOrd(3)));
    QVERIFY2(marks(third, first), qPrintable(seen));
}

// -- fonts --

bool TestTeacherDay::openDemoAsUser()
{
    return openFreshDemo(false);
}

QImage TestTeacherDay::screenOf(QWidget *widget)
{
    const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("fonts.png")));
    return shot.copy(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())).convertToFormat(QImage::Format_RGB32);
}

namespace {

// The width of the first paragraph's text as the page draws it, and as it
// draws it in the family %1 (a CSS string).
const char paragraphWidths[] =
    "(function(f){var p=document.body.getElementsByTagName('p')[0];if(!p)return '';"
    "function w(x){var s=document.createElement('span');s.style.whiteSpace='nowrap';if(x)s.style.fontFamily=x;"
    "s.textContent=p.textContent;p.appendChild(s);var r=s.offsetWidth;p.removeChild(s);return r;}"
    "return w('')+'|'+w(f);})(%1)";

} // namespace

// "Upravit text" on the demo's text: before any click the family and size
// fields show what the page draws (20 pt, the family it draws); a family
// chosen from the box redraws the selected text and is stored as a CSS
// string.
void TestTeacherDay::htmlEditorFieldsAndAChosenFamily()
{
    QVERIFY2(openDemoAsUser(), qPrintable(lastError));
    showPage(5);
    // The text without a formula, which would leave the family box off.
    vq::TextItem *text = nullptr;
    for (vq::GraphicsFileItem *item : window->fileItems()) {
        auto *candidate = dynamic_cast<vq::TextItem *>(item);
        if (!text && candidate && candidate->src.contains(QStringLiteral("Text titulu")))
            text = candidate;
    }
    QVERIFY(text);
    const int textId = text->id;
    const QString chosen = QStringLiteral("DejaVu Sans Mono");
    int sizeOnOpening = 0;
    QString familyOnOpening;
    QString widthsOnOpening;   // the text as drawn | in the family the field names
    QString familyAfter;
    int changedPixels = -1;
    QString problem;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("vq::HtmlEdit"), [&](QWidget *w, vqtest::ModalDriver &d) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(w);
        auto *box = w->findChild<QComboBox *>(QStringLiteral("fontFamily"));
        auto *size = w->findChild<QSpinBox *>(QStringLiteral("fontSizeSpin"));
        if (!editor || !box || !size) {
            problem = QStringLiteral("no editor fields");
            return;
        }
        sizeOnOpening = size->value();
        familyOnOpening = box->currentText();
        QWebFrame *frame = editor->editWebView()->page()->mainFrame();
        widthsOnOpening =
            frame->evaluateJavaScript(QString::fromLatin1(paragraphWidths)
                                          .arg(vq::jsQuote(QLatin1Char('\'') + familyOnOpening + QLatin1Char('\''))))
                .toString();
        const int index = box->findText(chosen);
        if (index < 0) {
            problem = chosen + QStringLiteral(" is not offered");
            return;
        }
        QWidget *view = editor->editWebView();
        // The first line selected from its start.
        if (!d.click(view) || !d.key(view, QStringLiteral("ctrl+Home")) || !d.key(view, QStringLiteral("shift+End")))
            return;
        vqtest::waitUntil([&]() {
            return !frame->evaluateJavaScript(QStringLiteral("String(window.getSelection())")).toString().isEmpty();
        });
        QImage before;
        vqtest::waitSteady([&]() {
            before = screenOf(view);
            return QString::number(qHashBits(before.constBits(), size_t(before.sizeInBytes())));
        });
        if (!d.click(box))
            return;
        QAbstractItemView *list = box->view();
        if (!vqtest::waitUntil([&]() { return list->isVisible(); })) {
            problem = QStringLiteral("the family list did not open");
            return;
        }
        list->scrollTo(list->model()->index(index, 0));
        const QPoint at = list->viewport()->mapToGlobal(list->visualRect(list->model()->index(index, 0)).center());
        if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")})) {
            problem = lastError;
            return;
        }
        vqtest::waitUntil([&]() { return box->currentText() == chosen && !list->isVisible(); });
        familyAfter = box->currentText();
        // The selected text is redrawn in the family.
        vqtest::waitUntil([&]() {
            const QImage after = screenOf(view);
            changedPixels = 0;
            for (int y = 0; y < qMin(before.height(), after.height()); ++y)
                for (int x = 0; x < qMin(before.width(), after.width()); ++x)
                    changedPixels += before.pixel(x, y) != after.pixel(x, y);
            return changedPixels > 200;
        });
        for (QPushButton *button : w->findChildren<QPushButton *>(QStringLiteral("butOK")))
            d.click(button);
    });
    QTimer::singleShot(0, text, [text]() { text->editHtml(); });
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem));

    QCOMPARE(sizeOnOpening, 20);
    const QStringList widths = widthsOnOpening.split(QLatin1Char('|'));
    QVERIFY2(widths.size() == 2 && widths.first().toInt() > 0 && widths.first() == widths.last(),
             qPrintable(QStringLiteral("\"%1\" draws the text %2").arg(familyOnOpening, widthsOnOpening)));
    QCOMPARE(familyAfter, chosen);
    QVERIFY2(changedPixels > 200, qPrintable(QStringLiteral("%1 pixels changed").arg(changedPixels)));

    QString seen;
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    const vqtest::CliResult row =
        vqtest::sqliteCli(titlePath, QStringLiteral("select src from items where id = %1;").arg(textId));
    QVERIFY2(row.out.contains(QStringLiteral("font-family: '") + chosen + QLatin1Char('\''))
                 || row.out.contains(QStringLiteral("font-family: &quot;") + chosen + QStringLiteral("&quot;")),
             qPrintable(row.out));
}

// -- previews and printing --

QString TestTeacherDay::startTouchProgram(QProcess &program, const QString &title)
{
    if (!makeDemo(title, false))
        return QString();
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(QDir::currentPath());
    program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), title});
    if (!program.waitForStarted(vqtest::waitMs)) {
        lastError = program.errorString();
        return QString();
    }
    // The window that shows the title and stays.
    QStringList ids;
    QString seen;
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                               QString::number(program.processId()), QStringLiteral("--name"),
                               QStringLiteral("^Folvex - ") + QFileInfo(title).fileName() + QLatin1Char('$')};
    const auto shown = [&]() {
        ids.clear();
        QString problem;
        vqtest::xdoSearch(criteria, &ids, &problem);
        return ids.join(QLatin1Char(' '));
    };
    const bool steady = vqtest::waitUntil([&]() { return !shown().isEmpty(); }) && vqtest::waitSteady(shown, &seen, 1500);
    if (!steady || ids.size() != 1) {
        lastError = QStringLiteral("no one main window; seen: ") + seen;
        return QString();
    }
    return ids.first();
}

QRect TestTeacherDay::shownColourBox(const QColor &colour, const QRect &area)
{
    const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    const QRect inside = area & shot.rect();
    // The leftmost patch of the colour: the page lies left of the page strip,
    // whose thumbnails show the same colours.
    QSet<QPair<int, int>> seen;
    QList<QPoint> todo;
    for (int x = inside.left(); x <= inside.right() && todo.isEmpty(); x += 2)
        for (int y = inside.top(); y <= inside.bottom() && todo.isEmpty(); y += 2)
            if (vqtest::nearColour(shot.pixel(x, y), colour, 12))
                todo.append(QPoint(x, y));
    QRect box;
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (!inside.contains(p) || seen.contains({p.x(), p.y()}) || !vqtest::nearColour(shot.pixel(p), colour, 12))
            continue;
        seen.insert({p.x(), p.y()});
        box |= QRect(p, QSize(1, 1));
        todo << p + QPoint(2, 0) << p - QPoint(2, 0) << p + QPoint(0, 2) << p - QPoint(0, 2);
    }
    return box;
}

QRect TestTeacherDay::xWindowRect(const QString &id)
{
    QString out;
    if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id},
                               vqtest::waitMs, &out, nullptr, &lastError)
        != 0)
        return QRect();
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// In the touch interface the menu bar is hidden from the start; its keys
// still work: Ctrl+Z takes a move back, Ctrl+S saves a move into the file.
void TestTeacherDay::touchModeKeysWork()
{
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    const QVariant touchBefore = store.value(QStringLiteral("tabletOpt"));
    store.setValue(QStringLiteral("tabletOpt"), 1);
    store.sync();
    QProcess program;
    const QString title = shots.filePath(QStringLiteral("dotyk/dotyk.vq"));
    const QString id = startTouchProgram(program, title);
    // The touch interface is read once at the start: this window keeps its own.
    if (touchBefore.isValid())
        store.setValue(QStringLiteral("tabletOpt"), touchBefore);
    else
        store.remove(QStringLiteral("tabletOpt"));
    store.sync();
    const auto stop = qScopeGuard([this, &program]() {
        program.kill();
        program.waitForFinished(vqtest::waitMs);
        // The keyboard focus it took comes back to this test's window.
        const QString own = QString::number(window->winId());
        xdo({QStringLiteral("windowraise"), own});
        xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), own});
    });
    QVERIFY2(!id.isEmpty(), qPrintable(lastError));
    // Over this test's own window, and only its pixels looked at.
    QVERIFY2(xdo({QStringLiteral("windowraise"), id}), qPrintable(lastError));
    const QRect area = xWindowRect(id);
    QVERIFY2(!area.isEmpty(), qPrintable(lastError));

    const auto boxText = [](const QRect &box) {
        return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    };
    QRect start;
    QString seen;
    QVERIFY2(vqtest::waitSteady([&]() {
                 start = shownColourBox(red, area);
                 return boxText(start);
             }, &seen) && start.width() > 20,
             qPrintable(QStringLiteral("the red rectangle: ") + seen));
    const auto drag = [&](const QPoint &from, const QPoint &to) {
        if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x()),
                  QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int i = 1; i <= 20; ++i) {
            const QPoint at = from + (to - from) * (i / 20.0);
            if (!xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
                return false;
        }
        return xdo({QStringLiteral("mouseup"), QStringLiteral("1")});
    };
    const auto keys = [&](const QString &name) {
        return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})
               && xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
    };
    QRect now;
    const auto redAt = [&](const QPoint &topLeft) {
        return vqtest::waitUntil([&]() {
            now = shownColourBox(red, area);
            return (now.topLeft() - topLeft).manhattanLength() <= 6;
        });
    };
    const QPoint step(start.width(), 0);
    QVERIFY2(drag(start.center(), start.center() + step), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft() + step), qPrintable(QStringLiteral("dragged: the red rectangle at ") + boxText(now)));
    QVERIFY2(keys(QStringLiteral("ctrl+z")), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft()), qPrintable(QStringLiteral("Ctrl+Z: the red rectangle at %1, it was at %2")
                                                    .arg(boxText(now), boxText(start))));

    QVERIFY2(drag(start.center(), start.center() + step), qPrintable(lastError));
    QVERIFY2(redAt(start.topLeft() + step),
             qPrintable(QStringLiteral("dragged again: the red rectangle at ") + boxText(now)));
    QVERIFY2(keys(QStringLiteral("ctrl+s")), qPrintable(lastError));
    const QString sql = QStringLiteral("select left from items where name = 'Červený obdélník';");
    QString left;
    QVERIFY2(vqtest::waitUntil([&]() {
                 left = vqtest::sqliteCli(title, sql).out.trimmed();
                 return !left.isEmpty() && left.toInt() > demotitle::firstPageRect().x() + 20;
             }),
             qPrintable(QStringLiteral("Ctrl+S: the file keeps left = %1").arg(left)));
}

// The menu bar hidden as the touch interface and the hidden panels hide
// it: F11 still switches full screen on and off.
void TestTeacherDay::hiddenMenuBarKeepsF11()
{
    window->setMenuBarVisible(false);
    const auto restore = qScopeGuard([this]() {
        window->setMenuBarVisible(true);
        window->showNormal();
        window->setGeometry(0, 0, 1250, 950);
    });
    QVERIFY(!window->isFullScreen());
    QVERIFY2(key(QStringLiteral("F11")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->isFullScreen(), QStringLiteral("not full screen after F11"));
    QVERIFY2(key(QStringLiteral("F11")), qPrintable(lastError));
    VQ_WAIT_VERIFY(!window->isFullScreen(), QStringLiteral("still full screen after F11 again"));
}

void TestTeacherDay::printedPagesAreTheShownPages_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<QRect>("box");
    QTest::newRow("the sorting exercise") << 7 << demotitle::demoExerciseRect();
    // Without the control bar, which slides in on its own time.
    QTest::newRow("the video") << 6 << demotitle::demoVideoRect().adjusted(0, 0, 0, -80);
}

// The exercise page and the video page drawn by the page printing that the
// print actions put on paper, against the screen that shows them: the
// sorting boxes and the video's picture, no empty box and no loading veil.
void TestTeacherDay::printedPagesAreTheShownPages()
{
    QFETCH(int, ord);
    QFETCH(QRect, box);
    const QString title = shots.filePath(QStringLiteral("tisk/tisk.vq"));
    if (!vq::openTitle || vq::openTitle->fileName() != title) {
        if (!QFileInfo::exists(title))
            QVERIFY2(makeDemo(title, false), qPrintable(lastError));
        QVERIFY2(openInWindow(title), qPrintable(lastError));
    }
    showPage(ord);
    const int pageId = vq::openTitle->pageIdByOrd(ord);
    QVERIFY2(window->varnelScene()->settle(vqtest::waitMs), "the shown page did not finish loading");
    const QRect onScreen(globalOf(QPointF(0, 0)), globalOf(QPointF(demotitle::pageWidth, demotitle::pageHeight)));
    QImage shown;
    QString seen;
    QVERIFY2(vqtest::waitSteady([&]() {
                 shown = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")))
                             .copy(QRect(onScreen.topLeft(), QSize(demotitle::pageWidth, demotitle::pageHeight)))
                             .convertToFormat(QImage::Format_RGB32);
                 return QString::number(qHashBits(shown.constBits(), size_t(shown.sizeInBytes())));
             }, &seen),
             qPrintable(QStringLiteral("the screen does not settle")));

    QImage printed(demotitle::pageWidth, demotitle::pageHeight, QImage::Format_RGB32);
    printed.fill(Qt::white);
    QPainter painter(&printed);
    window->printPage(&painter, pageId, 0, true);
    painter.end();

    int differing = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = printed.pixel(x, y);
            differing += qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b)))) > 60;
        }
    const QPoint middle = box.center();
    QVERIFY2(differing <= box.width() * box.height() / 20,
             qPrintable(QStringLiteral("%1 of %2 pixels differ; in the middle the screen %3, the print %4")
                            .arg(differing)
                            .arg(box.width() * box.height())
                            .arg(rgbText(shown.pixel(middle)), rgbText(printed.pixel(middle)))));
}

// -- undo and the compass --

QString TestTeacherDay::itemBox(int id) const
{
    const vq::GraphicsFileItem *item = window->itemById(id);
    if (!item)
        return QStringLiteral("no item %1").arg(id);
    return QStringLiteral("%1,%2,%3,%4").arg(item->left).arg(item->top).arg(item->width).arg(item->height);
}

QPointF TestTeacherDay::handleNear(const QPointF &scenePos) const
{
    QPointF best;
    double distance = 30;
    for (QGraphicsItem *item : window->varnelScene()->items()) {
        if (!dynamic_cast<vq::Rack *>(item) || !item->isVisible())
            continue;
        const QPointF centre = item->sceneBoundingRect().center();
        if (QLineF(centre, scenePos).length() < distance) {
            distance = QLineF(centre, scenePos).length();
            best = centre;
        }
    }
    return best;
}

bool TestTeacherDay::dragThrough(const QList<QPoint> &points)
{
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(points.first().x()),
                     QString::number(points.first().y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    for (int i = 1; i < points.size(); ++i)
        args << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(points.at(i).x())
             << QString::number(points.at(i).y()) << QStringLiteral("sleep") << QStringLiteral("0.02");
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdo(args);
}

bool TestTeacherDay::openDemoAsTeacher()
{
    return openFreshDemo(true);
}

vq::Compass *TestTeacherDay::shownCompass()
{
    if (!window->compassAction)
        return nullptr;
    window->compassAction->setChecked(true);
    vqtest::waitUntil([this]() { return window->varnelScene() && window->varnelScene()->compass(); });
    vq::Compass *compass = window->varnelScene() ? window->varnelScene()->compass() : nullptr;
    // The view may scroll to take it in: screen points are taken after that.
    QString seen;
    vqtest::waitSteady([&]() {
        const QPoint p = globalOf(QPointF(0, 0));
        return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
    }, &seen);
    return compass;
}

// The sun dragged to another place, then made larger by its bottom-right
// handle: the first Ctrl+Z gives the size back, the second the place, and
// then Zpět has nothing left.
void TestTeacherDay::moveAndResizeUndoneOneByOne()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    const int sun = itemOfType(QStringLiteral("image"));
    QVERIFY(sun > 0);
    QCOMPARE(itemBox(sun), QStringLiteral("540,60,200,200"));
    QVERIFY2(stroke(QPointF(640, 160), QPointF(600, 200)), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), itemBox(sun));

    if (auto *picture = dynamic_cast<QGraphicsItem *>(window->itemById(sun)))
        picture->setSelected(true);
    QPointF handle;
    VQ_WAIT_VERIFY(!(handle = handleNear(QPointF(700, 300))).isNull(), QStringLiteral("no handle at the corner"));
    const QPoint from = globalOf(handle);
    QList<QPoint> path{from};
    for (int step = 1; step <= 8; ++step)
        path << globalOf(handle + QPointF(5 * step, 5 * step));
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->itemById(sun) && window->itemById(sun)->width > 220, itemBox(sun));
    const QString resized = itemBox(sun);
    QVERIFY2(resized.startsWith(QLatin1String("500,100,")), qPrintable(resized));

    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), QStringLiteral("after the first Ctrl+Z from ")
                                                                        + resized + QStringLiteral(": ") + itemBox(sun));
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("540,60,200,200"),
                   QStringLiteral("after the second Ctrl+Z: ") + itemBox(sun));
    QAction *undo = window->formAction("actionUndo");
    VQ_WAIT_VERIFY(!undo->isEnabled(), QStringLiteral("Zpět still enabled with nothing to undo"));
    // Znovu brings both steps back, one each.
    QVERIFY2(key(QStringLiteral("ctrl+shift+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == QLatin1String("500,100,200,200"), QStringLiteral("after Znovu: ") + itemBox(sun));
    QVERIFY2(key(QStringLiteral("ctrl+shift+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(itemBox(sun) == resized, QStringLiteral("after the second Znovu: ") + itemBox(sun));
}

// A move and its undo leave Znovu and Zpět with work; after the next page
// the log is empty and so are the actions, as the Upravit menu shows them.
void TestTeacherDay::undoActionsFollowThePage()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    QAction *undo = window->formAction("actionUndo");
    QAction *redo = window->formAction("actionRedo");
    QVERIFY(undo && redo);
    const QRect box = demotitle::firstPageRect();
    QVERIFY2(stroke(box.center(), box.center() + QPointF(60, 40)), qPrintable(lastError));
    const auto states = [&]() {
        return QStringLiteral("Zpět %1, Znovu %2").arg(undo->isEnabled()).arg(redo->isEnabled());
    };
    VQ_WAIT_VERIFY(undo->isEnabled() && !redo->isEnabled(), states());
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(!undo->isEnabled() && redo->isEnabled(), states());
    QVERIFY2(stroke(box.center(), box.center() + QPointF(60, 40)), qPrintable(lastError));
    VQ_WAIT_VERIFY(undo->isEnabled() && !redo->isEnabled(), states());

    const int second = vq::openTitle->pageIdByOrd(2);
    QVERIFY2(key(QStringLiteral("Next")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == second,
                   QStringLiteral("page %1 shown").arg(window->varnelScene()->pageId()));
    VQ_WAIT_VERIFY(!undo->isEnabled() && !redo->isEnabled(), QStringLiteral("after Page Down: ") + states());
}

// The compass as it first comes, legs closed, turned by its lower hole: no
// arc is drawn, and the saved title holds no arc row.
void TestTeacherDay::compassDrawsNoDotWithClosedLegs()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    vq::Compass *compass = shownCompass();
    QVERIFY(compass);
    QCOMPARE(compass->opening(), 0.0);
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF hole = compass->mapToScene(compass->lowerHoleCentre());
    const QPointF arm = hole - needle;
    QList<QPoint> path;
    for (int i = 0; i <= 12; ++i) {
        const double a = std::atan2(arm.y(), arm.x()) + M_PI / 2 * i / 12;
        path << globalOf(needle + std::hypot(arm.x(), arm.y()) * QPointF(std::cos(a), std::sin(a)));
    }
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    VQ_WAIT_VERIFY(std::fabs(std::remainder(compass->rotation() - 90, 360.0)) < 5,
                   QStringLiteral("rotation %1").arg(compass->rotation()));
    window->compassAction->setChecked(false);
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));
    const vqtest::CliResult rows =
        vqtest::sqliteCli(titlePath, QStringLiteral("select left || ',' || top || ',' || width || ',' || height "
                                                    "|| ' ' || region from items where type = 'arc';"));
    QVERIFY2(rows.ok, qPrintable(rows.err));
    QVERIFY2(rows.out.trimmed().isEmpty(), qPrintable(QStringLiteral("arc rows: ") + rows.out));
}

// The compass open near the bottom of the view, turned half round its
// needle by the upper hole: its head would hang below the view. After the
// release its closing cross is on the screen, and a click on it closes it.
void TestTeacherDay::compassTurnedKeepsItsCrossInReach()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    vq::Compass *compass = shownCompass();
    QVERIFY(compass);
    compass->setRotation(0);
    compass->openWithDefaultLegs(0, 150);
    const QRectF inner = vq::visibleSceneArea(window->view());
    const QPointF placed = compass->mapToScene(compass->needleTip());
    compass->moveBy(inner.center().x() - placed.x(), inner.bottom() - 10 - placed.y());
    QCoreApplication::processEvents();
    const QPointF needle = compass->mapToScene(compass->needleTip());
    const QPointF hole = compass->mapToScene(compass->upperHoleCentre());
    const QPointF arm = hole - needle;
    QList<QPoint> path;
    for (int i = 0; i <= 18; ++i) {
        const double a = std::atan2(arm.y(), arm.x()) + M_PI * i / 18;
        path << globalOf(needle + std::hypot(arm.x(), arm.y()) * QPointF(std::cos(a), std::sin(a)));
    }
    QVERIFY2(dragThrough(path), qPrintable(lastError));
    QVERIFY2(QLineF(compass->mapToScene(compass->needleTip()), needle).length() < 1e-6, "the needle moved");

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect viewOnScreen(window->view()->viewport()->mapToGlobal(QPoint(0, 0)), window->view()->viewport()->size());
    const auto crossAt = [&]() { return globalOf(compass->mapToScene(compass->closeMarkCentre())); };
    const auto where = [&]() {
        return QStringLiteral("cross at (%1, %2), view on the screen (%3, %4, %5 x %6), rotation %7")
            .arg(crossAt().x()).arg(crossAt().y()).arg(viewOnScreen.x()).arg(viewOnScreen.y())
            .arg(viewOnScreen.width()).arg(viewOnScreen.height()).arg(compass->rotation());
    };
    QVERIFY2(viewOnScreen.contains(crossAt()) && screen.contains(crossAt()), qPrintable(where()));
    // The head around the cross is black on the screen.
    const QPoint head = globalOf(compass->mapToScene(compass->headAxisPoint(24)));
    QRgb pixel = 0;
    VQ_WAIT_VERIFY(((pixel = vqtest::rootScreenShot(shots.filePath(QStringLiteral("compass.png"))).pixel(head)),
                    qGray(pixel) < 60),
                   QStringLiteral("head pixel %1; %2").arg(rgbText(pixel), where()));
    const QPoint cross = crossAt();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(cross.x()),
                  QString::number(cross.y()), QStringLiteral("click"), QStringLiteral("1")}),
             qPrintable(lastError));
    VQ_WAIT_VERIFY(!window->compassAction->isChecked() && !window->varnelScene()->compass(),
                   QStringLiteral("the compass still shown"));
}

// Everything on the page selected with Ctrl+A and deleted with Delete (the
// question answered Ano): one Ctrl+Z brings every item back.
void TestTeacherDay::deletedSelectionComesBackWithOneUndo()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    showPage(1);
    const auto shown = [this]() {
        QStringList ids;
        for (vq::GraphicsFileItem *item : window->fileItems())
            ids << QString::number(item->id);
        ids.sort();
        return ids.join(QLatin1Char(' '));
    };
    const QString before = shown();
    QVERIFY2(click(QPointF(400, 560)), qPrintable(lastError));
    QVERIFY2(key(QStringLiteral("ctrl+a")), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() >= 2,
                   QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    {
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QVERIFY2(key(QStringLiteral("Delete")), qPrintable(lastError));
        VQ_WAIT_VERIFY(shown().split(QLatin1Char(' ')).size() + 1 < before.split(QLatin1Char(' ')).size(),
                       QStringLiteral("items %1 of %2").arg(shown(), before));
    }
    const QString deleted = shown();
    QVERIFY2(key(QStringLiteral("ctrl+z")), qPrintable(lastError));
    VQ_WAIT_VERIFY(shown() == before,
                   QStringLiteral("after Ctrl+Z %1 of %2 (deleted: %3)").arg(shown(), before, deleted));
}

// -- object manager --

bool TestTeacherDay::openDemoInItsFolder(std::unique_ptr<vqtest::IniHomeFolder> &holder)
{
    holder.reset(new vqtest::IniHomeFolder(false));
    // The preferences read again: those the day starts with come back.
    vq::prefs.eraserMode = false;
    vq::prefs.eraserWidthMul = 3;
    if (!holder->isWritten()) {
        lastError = QStringLiteral("the INI file could not be written");
        return false;
    }
    return openFreshDemo(false);
}

int TestTeacherDay::addJump(int ord, int targetOrd, const QString &name)
{
    vq::FileItem jump;
    jump.FileItem::type = QStringLiteral("jump");
    jump.src = QString::number(targetOrd);
    jump.name = name;
    jump.left = 700;
    jump.top = 520;
    jump.width = 60;
    jump.height = 40;
    jump.layer = 5;
    jump.visible = true;
    return vq::openTitle->insertJumpRow(jump, vq::openTitle->pageIdByOrd(ord));
}

vq::ShowMediaList *TestTeacherDay::openObjectManager()
{
    QAction *entry = window->formAction("actionManageItems");
    if (!entry || entry->text() != QStringLiteral("Správce objektů")) {
        lastError = QStringLiteral("no menu entry \"Správce objektů\"");
        return nullptr;
    }
    if (!vqtest::chooseFromMenuBar(window, entry, &lastError))
        return nullptr;
    const bool shown = vqtest::waitUntil([this]() {
        return window->objectManagerList && window->objectManagerList->isVisible()
               && window->objectManagerList->wasShown();
    });
    if (!shown) {
        lastError = QStringLiteral("the object manager did not show");
        return nullptr;
    }
    vq::ShowMediaList *list = window->objectManagerList.data();
    list->raise();
    list->activateWindow();
    if (!vqtest::waitUntil([list]() { return list->isActiveWindow(); })) {
        lastError = QStringLiteral("the object manager did not become active");
        return nullptr;
    }
    return list;
}

bool TestTeacherDay::searchInObjectManager(vq::ShowMediaList *list, const QString &text, bool byReturn)
{
    QLineEdit *field = list->searchField();
    if (!vqtest::clickWidget(field, &lastError))
        return false;
    if (!vqtest::waitUntil([field]() { return field->hasFocus(); })) {
        lastError = QStringLiteral("the search field did not take the focus");
        return false;
    }
    if (!xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}))
        return false;
    if (byReturn)
        return xdo({QStringLiteral("key"), QStringLiteral("Return")});
    QPushButton *search = list->applyButton();
    if (search->text() != QStringLiteral("Hledat")) {
        lastError = QStringLiteral("the search button reads ") + search->text();
        return false;
    }
    return vqtest::clickWidget(search, &lastError);
}

QStringList TestTeacherDay::objectManagerRows(const vq::ShowMediaList *list)
{
    QStringList names;
    for (int index : list->listedRows())
        names << list->rowAt(index)->displayName();
    return names;
}

// On a screen that has become 1000 pixels high the whole manager is on it;
// Return in its search field searches, listing no jump the text does not
// name, and Escape there closes it.
void TestTeacherDay::objectManagerOnAShortScreen()
{
    vqtest::ScopeExit dayPreferences([]() {
        vq::prefs.eraserMode = false;
        vq::prefs.eraserWidthMul = 3;
    });
    std::unique_ptr<vqtest::IniHomeFolder> inItsFolder;
    QVERIFY2(openDemoInItsFolder(inItsFolder), qPrintable(lastError));
    QVERIFY(addJump(2, 4, QStringLiteral("Dopredu")) > 0);
    QVERIFY(addJump(3, 6, QString()) > 0);
    showPage(1);

    // Opened once on the whole screen and closed by its frame's button.
    vq::ShowMediaList *list = openObjectManager();
    QVERIFY2(list, qPrintable(lastError));
    QVERIFY(vqtest::closeLikeWindowManager(list->winId()));
    VQ_WAIT_VERIFY(!list->isVisible(), QStringLiteral("still shown"));

    // Then the desktop announces a work area 1000 pixels high, as a panel or
    // a smaller screen leaves it.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    const QRect workArea(0, 0, screenWidth, 1000);
    const auto availableText = []() {
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        return QStringLiteral("%1 x %2 at %3, %4").arg(a.width()).arg(a.height()).arg(a.x()).arg(a.y());
    };
    vqtest::ScopeExit wholeScreen([]() {
        vqtest::runWithTimeout(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"),
                                                         QStringLiteral("_NET_WORKAREA")},
                               vqtest::waitMs);
        vqtest::waitUntil([]() { return QGuiApplication::primaryScreen()->availableGeometry().height() != 1000; });
    });
    QString problem;
    QCOMPARE(vqtest::runWithTimeout(QStringLiteral("xprop"),
                                    {QStringLiteral("-root"), QStringLiteral("-format"), QStringLiteral("_NET_WORKAREA"),
                                     QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"),
                                     QStringLiteral("0, 0, %1, 1000").arg(screenWidth)},
                                    vqtest::waitMs, nullptr, nullptr, &problem),
             0);
    VQ_WAIT_VERIFY(QGuiApplication::primaryScreen()->availableGeometry() == workArea, availableText());

    QCOMPARE(openObjectManager(), list);
    // Where the X server has the window, frame and all.
    QRect onScreen;
    VQ_WAIT_VERIFY((onScreen = vqtest::xdoWindowRect(QString::number(list->winId()), &problem)).isValid()
                       && workArea.contains(onScreen) && onScreen.height() > 900,
                   QStringLiteral("%1 x %2 at %3, %4 %5")
                       .arg(onScreen.width()).arg(onScreen.height()).arg(onScreen.x()).arg(onScreen.y()).arg(problem));
    const QStringList everything = objectManagerRows(list);
    QVERIFY2(everything.contains(QStringLiteral("Ryba")) && everything.size() > 5, qPrintable(everything.join(", ")));

    QVERIFY2(searchInObjectManager(list, QStringLiteral("Ryba"), true), qPrintable(lastError));
    VQ_WAIT_VERIFY(objectManagerRows(list) == QStringList{QStringLiteral("Ryba")},
                   objectManagerRows(list).join(QStringLiteral(", ")));
    QCOMPARE(list->form()->pgLabel->text(), QStringLiteral("Zobrazeno 1-1 z 1"));

    // The focus still in the field, Escape closes the window.
    QVERIFY(list->searchField()->hasFocus());
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Escape")}), qPrintable(lastError));
    VQ_WAIT_VERIFY(!list->isVisible(), QStringLiteral("still shown"));
}

// "Zobrazit" on a jump's row turns to the page the jump lies on, not to
// the page it leads to, and the manager stays open.
void TestTeacherDay::objectManagerJumpRowShowsItsPage()
{
    vqtest::ScopeExit dayPreferences([]() {
        vq::prefs.eraserMode = false;
        vq::prefs.eraserWidthMul = 3;
    });
    std::unique_ptr<vqtest::IniHomeFolder> inItsFolder;
    QVERIFY2(openDemoInItsFolder(inItsFolder), qPrintable(lastError));
    const int jump = addJump(2, 4, QStringLiteral("Dopredu"));
    QVERIFY(jump > 0);
    showPage(1);
    vq::ShowMediaList *list = openObjectManager();
    QVERIFY2(list, qPrintable(lastError));
    QVERIFY2(searchInObjectManager(list, QStringLiteral("Dopredu"), false), qPrintable(lastError));
    VQ_WAIT_VERIFY(list->listedRows().size() == 1 && list->rowAt(list->listedRows().first())->placeId == jump,
                   objectManagerRows(list).join(QStringLiteral(", ")));
    QPushButton *show = list->slotButton(0, 10);
    QVERIFY(show);
    QCOMPARE(show->text(), QStringLiteral("Zobrazit"));
    QVERIFY2(vqtest::clickWidget(show, &lastError), qPrintable(lastError));
    const int ownPage = vq::openTitle->pageIdByOrd(2);
    const int target = vq::openTitle->pageIdByOrd(4);
    VQ_WAIT_VERIFY(window->varnelScene() && (window->varnelScene()->pageId() == ownPage
                                             || window->varnelScene()->pageId() == target),
                   QStringLiteral("page %1 shown").arg(window->varnelScene() ? window->varnelScene()->pageId() : -1));
    QCOMPARE(window->varnelScene()->pageId(), ownPage);
    QCOMPARE(vq::openTitle->activePageId(), ownPage);
    QVERIFY(list->isVisible());
    list->hide();
}

// -- exercise page --


QStringList TestTeacherDay::storedItemsOfPage(int ord) const
{
    return vqtest::sqliteLines(
        titlePath, QStringLiteral("select i.id, i.type, i.left, i.top, i.width, i.height, i.layer, ifnull(i.name, ''), "
                                  "i.hidden, ifnull(i.src, '') from items i join pages p on p.id = i.pg_id "
                                  "where p.ord = %1 order by i.id;")
                       .arg(ord));
}

// A sorting exercise inserted from the Insert menu on the demo's page of
// shapes leaves that page as it was, in sight; the exercise lies on a
// hidden exercise page of its own, named after it, right after the page;
// the exercise list names it and its "Spustit" shows that page.
void TestTeacherDay::exerciseOnAContentPageGetsItsOwnPage()
{
    QVERIFY2(openDemoAsTeacher(), qPrintable(lastError));
    QCOMPARE(vq::titlecontext::homeMode, 1);
    vq::prefs.setNewExerciseByWizard(true);
    showPage(2);
    const int shapesPage = vq::openTitle->activePageId();
    const QStringList shapesBefore = storedItemsOfPage(2);
    QCOMPARE(shapesBefore.size(), 6);   // the panel and five shapes
    const int pagesBefore = vq::openTitle->pagesCache().size();
    const int websBefore = vq::VarnelFile::readItems(-1, -1, QStringLiteral("web")).size();

    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *widget) {
            auto *wizard = qobject_cast<QWizard *>(widget);
            if (!wizard)
                return int(QDialog::Rejected);
            wizard->show();
            finishWizard(wizard, QStringLiteral("Zvířata"), QStringLiteral("Roztřiď zvířata"), true);
            return wizard->result();
        });
        answers.pushDialog([](QWidget *widget) {
            auto *prop = qobject_cast<vq::InsExcProp *>(widget);
            if (!prop)
                return int(QDialog::Rejected);
            prop->nameEdit->setText(QStringLiteral("Zvířata"));
            prop->showAsExc->setChecked(true);
            prop->buttonBox->button(QDialogButtonBox::Ok)->click();
            return prop->result();
        });
        QString problem;
        QVERIFY2(vqtest::chooseFromMenuBar(window, window->formAction("actionInsTmpl8Cfg"), &problem),
                 qPrintable(problem));
        VQ_WAIT_VERIFY(vq::VarnelFile::readItems(-1, -1, QStringLiteral("web")).size() == websBefore + 1,
                       QStringLiteral("%1 windows shown").arg(answers.shown().size()));
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Nové cvičení"));
        QCOMPARE(vq::openTitle->pagesCache().size(), pagesBefore + 1);
    }
    QVERIFY2(key(QStringLiteral("ctrl+s")), qPrintable(lastError));
    QString seen;
    QVERIFY2(savedAfterKeys(&seen), qPrintable(seen));

    // The page of shapes holds what it held; the exercise's page follows it
    // with the exercise filling it, and the later pages moved on one place.
    QCOMPARE(storedItemsOfPage(2), shapesBefore);
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select ord, name, exc, hidden from pages where ord <= 4 "
                                                           "order by ord;")),
             (QStringList{QStringLiteral("1|Vítejte|0|0"), QStringLiteral("2|Tvary|0|0"),
                          QStringLiteral("3|Zvířata|1|1"), QStringLiteral("4|Obrázky|0|0")}));
    const QStringList exercise = storedItemsOfPage(3);
    QCOMPARE(exercise.size(), 1);
    const QStringList fields = exercise.first().split(QLatin1Char('|'));
    QCOMPARE(fields.mid(1, 5), (QStringList{QStringLiteral("web"), QStringLiteral("0"), QStringLiteral("0"),
                                            QStringLiteral("800"), QStringLiteral("600")}));
    QCOMPARE(fields.at(7), QStringLiteral("Zvířata"));
    QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4}/tmpl8\\.html$")).match(fields.at(9)).hasMatch(),
             qPrintable(fields.at(9)));
    const int exercisePage = vq::openTitle->pageIdByOrd(3);
    QVERIFY(exercisePage != shapesPage);

    // On the screen the page of shapes shows its purple rectangle and its
    // panel, not the exercise.
    showPage(2);
    QString colours = waitForColours({{QPointF(195, 150), QColor(0x90, 0x40, 0xc0)},
                                      {QPointF(760, 570), QColor(demotitle::pages[1].panel)}});
    QVERIFY2(colours.isEmpty(), qPrintable(colours));

    // The exercise list, opened by its button, names the exercise on its page.
    auto *listButton = window->findChild<QPushButton *>(QStringLiteral("excListBtn"));
    QVERIFY(listButton);
    VQ_WAIT_VERIFY(listButton->isVisible(), QStringLiteral("the exercise list's button is hidden"));
    QString problem;
    QVERIFY2(vqtest::clickWidget(listButton, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(window->navigPanelObj->excList && window->navigPanelObj->excList->isVisible(),
                   QStringLiteral("no exercise list"));
    QPointer<vq::ShowExcList> list = window->navigPanelObj->excList;
    int row = -1;
    QStringList names;
    VQ_WAIT_VERIFY(([&] {
                       names.clear();
                       row = -1;
                       for (int r = 0; r < vq::ShowExcList::pageRows; ++r) {
                           const vq::ShowExcListData *data = list->rowData(r);
                           if (!data)
                               break;
                           names << QStringLiteral("%1 (page %2)").arg(data->displayName()).arg(data->pgId);
                           if (data->displayName() == QStringLiteral("Zvířata") && data->pgId == exercisePage)
                               row = r;
                       }
                       return row >= 0;
                   }()),
                   names.join(QStringLiteral(", ")) + QStringLiteral("; the exercise's page: %1").arg(exercisePage));
    // Its "Spustit" shows the exercise's page and closes the list.
    QVERIFY2(vqtest::clickWidget(list->actionButtons[row][0], &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == exercisePage && window->varnelScene()
                       && window->varnelScene()->pageId() == exercisePage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    VQ_WAIT_VERIFY(!list || !list->isVisible(), QStringLiteral("the list stays open"));
}

// -- smaller things --

bool TestTeacherDay::openDemoAsInstalled()
{
    editInHomeCopy(true);
    return makeDemo(originalTitle, true) && openInWindow(originalTitle);
}

bool TestTeacherDay::openDemoAt(const QString &title)
{
    editInHomeCopy(true);
    return makeDemo(title, false) && openInWindow(title);
}

bool TestTeacherDay::windowOnScreen()
{
    // Asked again when a window going away made the search fail; without
    // turning the event loop, as it is asked in the middle of the teardown.
    QStringList ids;
    for (int attempt = 0; attempt < 20; ++attempt)
        if (vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Folvex")}, &ids,
                              &lastError))
            break;
    return ids.contains(QString::number(window->winId()));
}

// Objects copied with Ctrl+C in one title and Ctrl+V in another: nothing
// is pasted, and a box says why.
void TestTeacherDay::pasteFromAnotherTitleSaysWhy()
{
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString other = QDir::cleanPath(elsewhere.filePath(QStringLiteral("Jiny/DEMO_Jiny.vq")));
    QVERIFY2(openDemoAt(other), qPrintable(lastError));
    showPage(1);
    QVERIFY2(click(QRectF(demotitle::firstPageRect()).center()), qPrintable(lastError));
    VQ_WAIT_VERIFY(window->varnelScene()->selectedItems().size() == 1,
                   QStringLiteral("%1 selected").arg(window->varnelScene()->selectedItems().size()));
    QVERIFY2(key(QStringLiteral("ctrl+c")), qPrintable(lastError));
    VQ_WAIT_VERIFY(QApplication::clipboard()->text().startsWith(other + QLatin1Char('\n')),
                   QApplication::clipboard()->text());

    QVERIFY2(openDemoAsInstalled(), qPrintable(lastError));
    showPage(1);
    const QString count = QStringLiteral("select count(*) from items;");
    const QString before = vqtest::sqliteCli(titlePath, count).out;
    vqtest::ModalDriver driver;
    driver.add(QStringLiteral("QMessageBox"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
    QVERIFY2(key(QStringLiteral("ctrl+v")), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(driver.seen().first().title, QStringLiteral("Nepodporováno"));
    QCOMPARE(driver.seen().first().text,
             QStringLiteral("Vložení objektů z jiného titulu není podporováno.\nObjekty ve schránce byly zkopírovány "
                            "v titulu %1; vložit je lze jen do něj.")
                 .arg(QFileInfo(other).fileName()));
    QVERIFY(vq::openTitle->commitChanges());
    QCOMPARE(vqtest::sqliteCli(titlePath, count).out, before);
}

// Soubor › Ukončit: the window is off the screen before the program saves
// its panels, backs the title up and lets go of the title and the scene.
void TestTeacherDay::quitLeavesTheScreenAtOnce()
{
    QVERIFY2(openDemoAsInstalled(), qPrintable(lastError));
    QVERIFY(windowOnScreen());
    // The tool bars that the cleanup still reaches come back however the
    // test ends.
    const vqtest::ScopeExit toolBars([this]() {
        if (!window->graphicsToolBarObj)
            window->buildToolBars();
    });
    // Timed from the close request the menu entry makes.
    QElapsedTimer sinceChosen;
    qint64 hiddenAfter = -1;
    int shownAtTeardown = -1;
    QAction *quit = window->formAction("actionQuit");
    vqtest::EventWatch watch(window, {QEvent::Close, QEvent::Hide}, [&](QEvent *event) {
        if (event->type() == QEvent::Close && !sinceChosen.isValid())
            sinceChosen.start();
        else if (event->type() == QEvent::Hide && hiddenAfter < 0 && sinceChosen.isValid())
            hiddenAfter = sinceChosen.elapsed();
    });
    connect(vq::openTitle, &QObject::destroyed, this, [&]() { shownAtTeardown = windowOnScreen() ? 1 : 0; });
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);
    QVERIFY2(vqtest::chooseFromMenuBar(window, quit, &lastError), qPrintable(lastError));
    VQ_WAIT_VERIFY(!vq::openTitle && shownAtTeardown >= 0,
                   QStringLiteral("title %1, asked %2").arg(vq::openTitle ? "open" : "closed").arg(answers.shown().size()));
    QCOMPARE(shownAtTeardown, 0);
    QVERIFY2(hiddenAfter >= 0 && hiddenAfter < 300, qPrintable(QStringLiteral("hidden after %1 ms").arg(hiddenAfter)));
}

QTEST_MAIN(TestTeacherDay)

#include "tst_teacherday_xvfb.moc"
