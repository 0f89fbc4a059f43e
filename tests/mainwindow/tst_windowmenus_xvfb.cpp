// The window's presentation commands as a user reaches them on a real
// display: the geometry mode from its menu with its tool bar, printing a
// double-page title with Ctrl+P into a PDF file, and the styles editor from
// the Edit menu, whose styles reach the title and the page is built again;
// the preview dock on each of its tabs from Nastavení > Panely, and the
// choice of the teacher whose blocks the page shows.

#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "editors/CodeEdit.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/PagePreview.h"
#include "props/toolbars/GeomToolBar.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>
#include <QtTest>

using vq::MainWindow;

class TestWindowMenusXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void geometryModeFromItsMenu();
    void stylesFromTheEditMenu();
    void previewEntriesOfThePanelsMenu_data();
    void previewEntriesOfThePanelsMenu();
    void teacherBlocksFromTheSettingsMenu_data();
    void teacherBlocksFromTheSettingsMenu();
    void printWithCtrlP_data();
    void printWithCtrlP();

private:
    bool xdo(const QStringList &args);
    // The action's entry chosen from the menu bar, as a user does.
    bool choose(QAction *action);
    bool key(const QString &name);
    // The screen's colour at a point of the page.
    QColor pagePixel(const QPointF &scenePoint);
    QString lastError;
};

void TestWindowMenusXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("nabidky"), QStringLiteral("Nabídky")));
}

bool TestWindowMenusXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

bool TestWindowMenusXvfb::choose(QAction *action)
{
    return vqtest::chooseFromMenuBar(window, action, &lastError);
}

bool TestWindowMenusXvfb::key(const QString &name)
{
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, vqtest::waitMs)) {
        lastError = QStringLiteral("the main window did not become active");
        return false;
    }
    return xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name});
}

// "Geometrický režim" on shows the geometry tool bar with its thirteen
// entries; off hides it; on again shows the same bar.
void TestWindowMenusXvfb::geometryModeFromItsMenu()
{
    QAction *mode = window->formAction("actionGeomMode");
    QVERIFY(mode);
    mode->setChecked(false);
    QVERIFY2(choose(mode), qPrintable(lastError));
    VQ_WAIT_VERIFY(mode->isChecked() && window->geomToolBar && window->geomToolBar->isVisible(),
                   QStringLiteral("checked %1").arg(mode->isChecked()));
    QPointer<QToolBar> bar = qobject_cast<QToolBar *>(window->geomToolBar);
    QVERIFY(bar);
    const QList<QAction *> entries = bar->actions();
    QVERIFY2(entries.size() >= 13, qPrintable(QString::number(entries.size())));
    QList<QAction *> expected;
    for (int tool : {14, 5, 1, 13, 4})
        expected << window->graphicsToolBarObj->toolAction(tool);
    expected << nullptr << window->formAction("actionShowRuler") << window->formAction("actionShowProtractor")
             << window->formAction("actionShowTrigRuler") << window->compassAction.data() << nullptr
             << MainWindow::measureAction() << MainWindow::snapToPointsAction();
    for (int i = 0; i < 13; ++i) {
        if (!expected.at(i))
            QVERIFY2(entries.at(i)->isSeparator(), qPrintable(QString::number(i)));
        else
            QVERIFY2(entries.at(i) == expected.at(i), qPrintable(QString::number(i)));
    }
    // The bar's entries stand on the screen.
    for (QAction *entry : entries) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        QWidget *button = bar->widgetForAction(entry);
        QVERIFY2(button && button->isVisible() && !button->visibleRegion().isEmpty(), qPrintable(entry->text()));
    }

    QVERIFY2(choose(mode), qPrintable(lastError));
    VQ_WAIT_VERIFY(!mode->isChecked() && !bar->isVisible(), QStringLiteral("checked %1").arg(mode->isChecked()));
    QVERIFY2(choose(mode), qPrintable(lastError));
    VQ_WAIT_VERIFY(mode->isChecked() && bar && bar->isVisible(), QStringLiteral("checked %1").arg(mode->isChecked()));
    QCOMPARE(window->geomToolBar, static_cast<QWidget *>(bar.data()));
    QVERIFY2(choose(mode), qPrintable(lastError));
    VQ_WAIT_VERIFY(!mode->isChecked(), QString());
}

// The styles written in the editor reach the title's documents row and the
// page is built again.
void TestWindowMenusXvfb::stylesFromTheEditMenu()
{
    QAction *styles = window->formAction("actionEditCssStyles");
    QVERIFY(styles);
    vqtest::ModalAnswerer answerer;
    bool edited = false;
    answerer.pushDialog([&edited](QWidget *dialog) {
        auto *edit = dialog->findChild<QPlainTextEdit *>();
        auto *editor = qobject_cast<vq::CodeEdit *>(dialog);
        if (!edit || !editor)
            return 0;
        edit->setPlainText(QStringLiteral("body{background:#00ff00}"));
        edited = true;
        editor->butOK->click();
        return 1;
    });
    const int loads = vq::VarnelFile::pageLoadCount();
    QVERIFY2(choose(styles), qPrintable(lastError));
    VQ_WAIT_VERIFY(edited && vq::VarnelFile::pageLoadCount() > loads,
                   QStringLiteral("edited %1, page loads %2").arg(edited).arg(vq::VarnelFile::pageLoadCount()));
    QCOMPARE(readBack(QStringLiteral("select styles from documents;")).trimmed(),
             QStringLiteral("body{background:#00ff00}"));
}

QColor TestWindowMenusXvfb::pagePixel(const QPointF &scenePoint)
{
    vq::VarnelView *view = window->view();
    const QPoint local = view->mapFromScene(scenePoint);
    if (!view->viewport()->rect().contains(local))
        return QColor();
    const QImage screen = vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png")));
    const QPoint global = view->viewport()->mapToGlobal(local);
    return screen.rect().contains(global) ? screen.pixelColor(global) : QColor();
}

void TestWindowMenusXvfb::previewEntriesOfThePanelsMenu_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("tabText");
    QTest::newRow("Zobrazit náhledy stran") << "actionShowPagePreviews" << 0 << "Stránky";
    QTest::newRow("Zobrazit náhledy médií") << "actionShowMediaPreviews" << 1 << "Média";
    QTest::newRow("Zobrazit alba") << "actionShowAlbums" << 2 << "Alba";
}

// Each entry of Nastavení > Panely shows the preview dock at the window's
// right edge on its own tab, with that tab's content on the screen.
void TestWindowMenusXvfb::previewEntriesOfThePanelsMenu()
{
    QFETCH(QString, action);
    QFETCH(int, tab);
    QFETCH(QString, tabText);
    vq::PreviewDock::deleteDock();
    const auto cleanup = qScopeGuard([]() { vq::PreviewDock::deleteDock(); });
    QAction *entry = window->formAction(action.toLatin1().constData());
    QVERIFY(entry);
    QVERIFY2(choose(entry), qPrintable(lastError));
    const auto content = [tab](vq::PreviewDock *dock) -> QWidget * {
        if (tab == 0)
            return dock->pagePreview();
        if (tab == 1)
            return dock->mediaPreview();
        return dock->albumList();
    };
    const auto state = [&]() {
        vq::PreviewDock *dock = vq::PreviewDock::existingDock();
        if (!dock)
            return QStringLiteral("no dock");
        QWidget *shown = content(dock);
        return QStringLiteral("tab %1, dock shown %2, content %3")
            .arg(dock->tabWidget()->currentIndex())
            .arg(dock->isVisible() && !dock->visibleRegion().isEmpty())
            .arg(shown ? (shown->isVisible() && !shown->visibleRegion().isEmpty() ? "shown" : "hidden") : "none");
    };
    const QString expected = QStringLiteral("tab %1, dock shown 1, content shown").arg(tab);
    VQ_WAIT_VERIFY(state() == expected, state());
    vq::PreviewDock *dock = vq::PreviewDock::existingDock();
    QCOMPARE(dock->tabWidget()->tabText(tab), tabText);
    QCOMPARE(window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
}

void TestWindowMenusXvfb::teacherBlocksFromTheSettingsMenu_data()
{
    QTest::addColumn<bool>("withBlocks");
    QTest::addColumn<QString>("choice");    // the key that changes the choice; empty: Escape
    QTest::addColumn<QString>("message");   // the box shown at the end; empty: none
    QTest::addColumn<QString>("teacher");   // whose blocks the page shows afterwards
    QTest::newRow("no blocks") << false << "" << "Učitelé zatím nemají v titulu přizpůsoben obsah." << "";
    QTest::newRow("the first teacher chosen") << true << "Up" << "" << "jana";
    QTest::newRow("the choice cancelled") << true << "" << "Učitel nebyl vybrán." << "";
}

// Nastavení > "Přizpůsobení obsahu..." offers the teachers who laid blocks
// over this title; the page then shows the blocks of the teacher chosen.
void TestWindowMenusXvfb::teacherBlocksFromTheSettingsMenu()
{
    QFETCH(bool, withBlocks);
    QFETCH(QString, choice);
    QFETCH(QString, message);
    QFETCH(QString, teacher);
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set sync_id = 'Strana1';")) >= 0);
    vq::openTitle->reloadPageCache();
    const QFileInfo file(titlePath);
    const QString resource = file.dir().dirName() + QLatin1Char('/') + file.fileName();
    const QByteArray page = vq::encodeLinkText(QByteArrayLiteral("Strana1"));
    // Side by side near the page's top: Jana's, then Petr's.
    QList<vq::MainWindow::Block> blocks;
    if (withBlocks)
        blocks = {{QStringLiteral("jana"), resource, page, QStringLiteral("40,40;240,40;240,200;40,200")},
                  {QStringLiteral("petr"), resource, page, QStringLiteral("400,40;600,40;600,200;400,200")}};
    window->setBlocks(blocks);
    window->setSelectedTeacher(QString());
    window->refreshPageViews();
    const auto cleanup = qScopeGuard([this]() {
        window->setBlocks({});
        window->setSelectedTeacher(QString());
        window->refreshPageViews();
    });

    vqtest::ModalDriver driver;
    QStringList offered;
    QString preselected;
    if (withBlocks) {
        driver.add(QStringLiteral("Vyberte učitele"), [&, choice](QWidget *dialog, vqtest::ModalDriver &d) {
            auto *combo = dialog->findChild<QComboBox *>();
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (!combo || !buttons) {
                d.problem += QStringLiteral(" no choice in the dialog");
                return;
            }
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
            preselected = combo->currentText();
            if (choice.isEmpty()) {
                d.key(combo, QStringLiteral("Escape"));
                return;
            }
            d.key(combo, choice);
            d.click(buttons->button(QDialogButtonBox::Ok));
        });
    }
    if (!message.isEmpty())
        driver.add(QStringLiteral("QMessageBox"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
    QVERIFY2(choose(window->formAction("actionObriBlocksVQWV")), qPrintable(lastError));
    VQ_WAIT_VERIFY(driver.finished(), driver.seenText());
    QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
    QCOMPARE(driver.seen().size(), (withBlocks ? 1 : 0) + (message.isEmpty() ? 0 : 1));
    if (!message.isEmpty()) {
        QCOMPARE(driver.seen().last().title, QStringLiteral("Chyba"));
        QCOMPARE(driver.seen().last().text, message);
    }
    if (withBlocks) {
        QCOMPARE(offered, (QStringList{QStringLiteral("jana"), QStringLiteral("petr")}));
        QCOMPARE(preselected, QStringLiteral("petr"));
    }
    QCOMPARE(window->selectedTeacher(), teacher);

    // On the screen: the chosen teacher's block darkens the page, the other
    // teacher's does not.
    const auto looks = [this]() {
        const QColor page = pagePixel(QPointF(320, 120));
        const QColor jana = pagePixel(QPointF(140, 120));
        const QColor petr = pagePixel(QPointF(500, 120));
        if (!page.isValid() || !jana.isValid() || !petr.isValid())
            return QStringLiteral("the points are not on the screen");
        const auto dark = [&page](const QColor &c) { return c.lightness() < page.lightness() - 50; };
        return QStringLiteral("jana %1, petr %2").arg(dark(jana) ? "dark" : "clear", dark(petr) ? "dark" : "clear");
    };
    const QString expected =
        QStringLiteral("jana %1, petr clear").arg(teacher == QLatin1String("jana") ? "dark" : "clear");
    VQ_WAIT_VERIFY(looks() == expected, looks());
}

void TestWindowMenusXvfb::printWithCtrlP_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    // The media box of each printed paper: "P" portrait, "L" landscape.
    QTest::addColumn<QString>("papers");
    QTest::newRow("tall halves") << 2000 << 1400 << "PPPPPP";
    QTest::newRow("wide halves") << 3000 << 1000 << "LLLLLL";
}

// A double-page title of three sheets starting at page 1: six papers, each
// half on its own, turned as the half is.
void TestWindowMenusXvfb::printWithCtrlP()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, papers);
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title);
    QVERIFY(vqtest::execSql(QStringLiteral("update documents set dbl_pg = 1, start_page = 1, width = ?, height = ?;"),
                            {width, height})
            >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("delete from pages where id > 1;")) >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set width = null, height = null;")) >= 0);
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    QVERIFY(vqtest::addPage(3, 3, 0, false, QString()));
    title->reloadDocument();
    title->reloadPageCache();
    QVERIFY(title->isDoublePage());
    QCOMPARE(title->pageCount(), 3);

    const QString pdf = sandbox.filePath(QStringLiteral("tisk-%1.pdf").arg(width));
    bool asked = false;
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([&](QWidget *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return 0;
        asked = true;
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        // A coarse paper as a user may pick it: the papers' sizes and turns
        // read the same, and the pages are not drawn at the file's fine
        // default resolution, which takes most of the run.
        print->printer()->setResolution(150);
        print->setPrintRange(QAbstractPrintDialog::AllPages);
        return 1;
    });
    QVERIFY2(key(QStringLiteral("ctrl+p")), qPrintable(lastError));
    VQ_WAIT_VERIFY(asked && QFileInfo(pdf).size() > 0, QStringLiteral("asked %1").arg(asked));

    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import re,sys\n"
                                 "d=open(sys.argv[1],'rb').read()\n"
                                 "objs=dict((int(n),b) for n,b in re.findall(rb'(\\d+) 0 obj(.*?)endobj',d,re.S))\n"
                                 "kids=re.search(rb'/Type\\s*/Pages.*?/Kids\\s*\\[(.*?)\\]',d,re.S).group(1)\n"
                                 "out=''\n"
                                 "for k in re.findall(rb'(\\d+) 0 R',kids):\n"
                                 "  b=[float(x) for x in "
                                 "re.search(rb'/MediaBox\\s*\\[(.*?)\\]',objs[int(k)]).group(1).split()]\n"
                                 "  out+='P' if b[3]-b[1]>b[2]-b[0] else 'L'\n"
                                 "print(out)\n"),
                  pdf});
    QVERIFY(python.waitForFinished(90000));
    QCOMPARE(QString::fromLatin1(python.readAllStandardOutput()).trimmed(), papers);
}

QTEST_MAIN(TestWindowMenusXvfb)
#include "tst_windowmenus_xvfb.moc"
