// Links to other titles and jumps in the main window on the display: the new
// link's page chosen from the other title's list, its properties, the folder
// button's message on the screen, going to a page and a new jump, with the
// rows read back by sqlite3 after a save.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "dialogs/RadioButtonsDialog.h"
#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "props/JumpDialog.h"
#include "props/VQItemEdit.h"
#include "props/VQItemProp.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"
#include "mainwindow/OcrText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

class TestTitleLinksXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newLinkStoresChosenPage();
    void missingFolderIsSaidOnScreen();
    void gotoPageByNumber();
    void jumpBackInHistory();

private:
    QMenu *openContextMenu(QGraphicsItem *item);

    QString targetFolder;   // the other title's folder in the home documents folder
    QString targetSyncEntry;
};

void TestTitleLinksXvfb::initTestCase()
{
    vq::loadPreferences();
    // Items are made in the home folder: a title chosen there is written
    // "documents/..." and resolved there.
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("odkazy"), QStringLiteral("Odkazy")));
    // Pages 2 and 3 beside the title's first one.
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    QVERIFY(vqtest::addPage(3, 3, 0, false, QString()));
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();

    // The other title: the demo title, printed from 10 on (12 is its
    // third page), each page with its own sync id.
    targetFolder = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QStringLiteral("/ciltitul"));
    const QString target = targetFolder + QStringLiteral("/cil.vq");
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {target});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs) && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult numbered = vqtest::sqliteCli(
        target, QStringLiteral("update documents set start_page = 10; update pages set sync_id = cast('cil-' || ord as blob);"));
    QVERIFY2(numbered.ok, qPrintable(numbered.err));
    targetSyncEntry = QStringLiteral("OpenPageSyncId:") + QString::fromUtf8(vq::encodeLinkText("cil-3"));
}

void TestTitleLinksXvfb::cleanupTestCase()
{
    if (!targetFolder.isEmpty())
        QDir(targetFolder).removeRecursively();
}

QMenu *TestTitleLinksXvfb::openContextMenu(QGraphicsItem *item)
{
    QWidget *viewport = window->view()->viewport();
    const QPoint at = window->view()->mapFromScene(item->sceneBoundingRect().center());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QMenu *menu = nullptr;
    vqtest::waitUntil([&menu]() { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); });
    if (menu && !QTest::qWaitForWindowExposed(menu, vqtest::waitMs))
        return nullptr;
    return menu;
}

// "Odkaz na VQ soubor...": the title chosen in the file dialog, its page 12
// from the list; the row keeps the page's number and sync id, and the link's
// properties show that page again.
void TestTitleLinksXvfb::newLinkStoresChosenPage()
{
    const int before = vqtest::lastItemId();
    QStringList listed;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *dialog) { return qobject_cast<vq::RadioButtonsDialog *>(dialog) ? 1 : 0; });
        answers.pushDialog([&](QWidget *dialog) {
            auto *edit = dynamic_cast<vq::VQItemEdit *>(dialog);
            if (!edit)
                return 0;
            // "Vyber" and the file dialog.
            edit->findChild<QPushButton *>(QStringLiteral("selSrc"))->click();
            auto *pages = edit->findChild<QComboBox *>(QStringLiteral("cbPage"));
            for (int i = 0; i < pages->count(); ++i)
                listed << pages->itemText(i);
            const int entry = pages->findText(QStringLiteral("12"));
            if (entry < 1)
                return 0;
            pages->setCurrentIndex(entry);
            return 1;
        });
        answers.pushValue(QString(targetFolder + QStringLiteral("/cil.vq")));
        trigger("actionInsVQLink");
        QCOMPARE(answers.shown().size(), 3);
    }
    QCOMPARE(listed, (QStringList{QString(), "10", "11", "12", "13", "14", "15", "16", "17", "18"}));
    const int id = vqtest::lastItemId();
    QVERIFY(id > before);
    const QString row = readBack(QStringLiteral("select type, src, region from items where id = %1;").arg(id)).trimmed();
    QCOMPARE(row, QStringLiteral("vq|documents/ciltitul/cil.vq#12|OpenReplace:1|") + targetSyncEntry);

    // "Vlastnosti..." with the mouse: the same page chosen.
    QGraphicsItem *link = dynamic_cast<QGraphicsItem *>(window->pageScene()->getFileItemById(id));
    QVERIFY(link);
    QMenu *menu = openContextMenu(link);
    QVERIFY(menu);
    QAction *properties = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("Vlastnosti..."))
            properties = action;
    QVERIFY(properties);
    QString chosen;
    QString field;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        if (!qobject_cast<vq::VQItemProp *>(dialog))
            return 0;
        chosen = dialog->findChild<QComboBox *>(QStringLiteral("cbPage"))->currentText();
        field = dialog->findChild<QLineEdit *>(QStringLiteral("src"))->text();
        return 0;
    });
    const QRect entry = menu->actionGeometry(properties);
    const QPoint click = menu->mapToGlobal(entry.center());
    QString problem;
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(click.x()),
                             QString::number(click.y()), QStringLiteral("click"), QStringLiteral("1")},
                            &problem),
             qPrintable(problem));
    VQ_WAIT_VERIFY(!chosen.isEmpty(), QStringLiteral("%1 dialogs shown").arg(answers.shown().size()));
    QCOMPARE(chosen, QStringLiteral("12"));
    QCOMPARE(field, QStringLiteral("documents/ciltitul/cil.vq"));
}

// The folder button of a target whose folder is missing: the message is on
// the screen, as the user reads it.
void TestTitleLinksXvfb::missingFolderIsSaidOnScreen()
{
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    vq::VQItemProp dialog(1, QStringLiteral("documents/chybejici/x.vq"), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, vqtest::waitMs));
    auto *button = dialog.findChild<QPushButton *>(QStringLiteral("butFolder"));
    QVERIFY(button && button->isVisible());
    QString read;
    QString title;
    // The message box runs its own loop: it is read and closed from there.
    QElapsedTimer clock;
    QTimer reader;
    reader.setInterval(200);
    connect(&reader, &QTimer::timeout, this, [&]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        title = box->windowTitle();
        const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        const QImage shot = vqtest::rootScreenShot(QDir::tempPath() + QStringLiteral("/titlelinks-box.png")).copy(onScreen);
        QString text;
        if (!shot.isNull() && vq::ocrText(&text, shot, "eng", nullptr, false))
            read = text;
        if (read.contains(QLatin1String("neexistuje")) || clock.elapsed() > vqtest::waitMs) {
            reader.stop();
            box->accept();
        }
    });
    clock.start();
    reader.start();
    button->click();
    reader.stop();
    QCOMPARE(title, QStringLiteral("Složka neexistuje"));
    QVERIFY2(read.contains(QLatin1String("neexistuje")), qPrintable(QStringLiteral("read: ") + read));
}

// "Přejít na stranu": "číslo" and the third entry make the third page the
// active one.
void TestTitleLinksXvfb::gotoPageByNumber()
{
    QVERIFY(vq::openTitle->setActivePage(1) > 0);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        if (!qobject_cast<vq::JumpDialog *>(dialog))
            return 0;
        dialog->findChild<QRadioButton *>(QStringLiteral("rbJmpPgOrd"))->setChecked(true);
        dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"))->setCurrentIndex(2);
        return 1;
    });
    trigger("actionGotoPage");
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == 3 && window->varnelScene()
                       && window->varnelScene()->pageId() == 3,
                   QStringLiteral("page %1 active").arg(vq::openTitle->activePageId()));
}

// "Skok" with "dle historie": a jump of 32 x 32 in layer 112 back along the
// history.
void TestTitleLinksXvfb::jumpBackInHistory()
{
    const int before = vqtest::lastItemId();
    vqtest::ModalAnswerer answers;
    bool listDisabled = false;
    answers.pushDialog([&listDisabled](QWidget *dialog) {
        if (!qobject_cast<vq::JumpDialog *>(dialog))
            return 0;
        dialog->findChild<QRadioButton *>(QStringLiteral("rbJmpHistPg"))->setChecked(true);
        listDisabled = !dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPgOrd"))->isEnabled();
        return 1;
    });
    trigger("actionInsJump");
    QVERIFY(listDisabled);
    const int id = vqtest::lastItemId();
    QVERIFY(id > before);
    QCOMPARE(readBack(QStringLiteral("select type, width, height, layer, src from items where id = %1;").arg(id))
                 .trimmed(),
             QStringLiteral("jump|32|32|112|-999"));
}

QTEST_MAIN(TestTitleLinksXvfb)
#include "tst_titlelinks_xvfb.moc"
