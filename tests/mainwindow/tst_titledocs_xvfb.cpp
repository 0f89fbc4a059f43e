// Title documents in the program's own window on a real X display: File > New
// replaces the open title by a complete new one and leaves a daily copy of
// the old one, and a page turned with the keyboard puts the instruments away,
// returns to selecting and keeps the page history. Files are read back with
// the sqlite3 tool.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/FileProp.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "tools/AbstractSVG.h"
#include "users/LoginDialog.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QtTest>

class TestTitleDocsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageTurnResetsToolsAndHistory();
    void newTitleReplacesTheOpenOne();

private:
    QString sqlite(const QString &file, const QString &sql);
    int shownInstruments() const;
    bool pressKey(const QString &key);
    QString lastError;
};

QString TestTitleDocsXvfb::sqlite(const QString &file, const QString &sql)
{
    const vqtest::CliResult result = vqtest::sqliteCli(file, sql);
    lastError = result.err;
    return result.ok ? result.out.trimmed() : QStringLiteral("failed: ") + result.err;
}

int TestTitleDocsXvfb::shownInstruments() const
{
    int shown = 0;
    if (QGraphicsScene *scene = window->pageScene())
        for (QGraphicsItem *item : scene->items())
            shown += item->isVisible() && dynamic_cast<vq::AbstractSVG *>(item->toGraphicsObject()) ? 1 : 0;
    return shown;
}

bool TestTitleDocsXvfb::pressKey(const QString &key)
{
    return vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window->winId()),
                           QStringLiteral("key"), key},
                          &lastError);
}

void TestTitleDocsXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(openTitleWindow(QStringLiteral("Puvodni"), QStringLiteral("Původní")));
    for (int ord = 2; ord <= 4; ++ord)
        QVERIFY(vqtest::addPage(100 + ord, ord, 0, false, QString()));
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->commitChanges());
    QCOMPARE(vq::openTitle->pageCount(), 4);
}

void TestTitleDocsXvfb::pageTurnResetsToolsAndHistory()
{
    auto *scene = qobject_cast<vq::VarnelScene *>(window->pageScene());
    QVERIFY(scene && window->graphicsToolBarObj);
    QCOMPARE(vq::openTitle->pageOrd(vq::openTitle->activePageId()), 1);
    window->clearPageHistory();
    window->recordPageInHistory();

    // A drawing tool and three instruments that the page laid out (their
    // actions unchecked: the next page brings none back).
    for (const char *name : {"actionShowRuler", "actionShowProtractor", "actionShowMarker"}) {
        QAction *action = window->formAction(name);
        QVERIFY2(action, name);
        action->setEnabled(true);
        if (action->isChecked())
            action->trigger();
    }
    scene->placeRuler(100, 100, 0, 400, 1.0f);
    scene->placeProtractor(300, 300, 0);
    scene->placeMarker(100, 400, 0, 300);
    QCOMPARE(shownInstruments(), 3);
    window->graphicsToolBarObj->selectTool(3);
    QCOMPARE(window->graphicsToolBarObj->tool(), 3);

    const auto shownOrd = []() { return vq::openTitle->pageOrd(vq::openTitle->activePageId()); };
    const auto turnTo = [&](const QString &key, int ord) {
        QElapsedTimer sent;
        return vqtest::waitUntil([&]() {
            if (shownOrd() == ord && scene->pageId() == vq::openTitle->activePageId())
                return true;
            // A key that reached no window is sent again, a while later.
            if (shownOrd() != ord && (!sent.isValid() || sent.elapsed() > 5000)) {
                sent.start();
                pressKey(key);
            }
            return false;
        });
    };
    QVERIFY2(turnTo(QStringLiteral("Next"), 2), qPrintable(QStringLiteral("page %1 shown; %2").arg(shownOrd()).arg(lastError)));
    QCOMPARE(window->graphicsToolBarObj->tool(), 0);
    QCOMPARE(shownInstruments(), 0);

    QVERIFY2(turnTo(QStringLiteral("Next"), 3), qPrintable(QStringLiteral("page %1 shown; %2").arg(shownOrd()).arg(lastError)));
    QCOMPARE(window->pageHistory, (QList<int>{vq::openTitle->pageIdByOrd(1), 102, 103}));

    // Back two pages, then on with the keyboard: the pages ahead are dropped.
    QCOMPARE(window->pageHistoryBack(), 2);
    window->setCurrentPageId(2);
    VQ_WAIT_VERIFY(shownOrd() == 2, QStringLiteral("page %1 shown").arg(shownOrd()));
    QCOMPARE(window->pageHistoryBack(), 1);
    window->setCurrentPageId(1);
    VQ_WAIT_VERIFY(shownOrd() == 1, QStringLiteral("page %1 shown").arg(shownOrd()));
    QCOMPARE(window->pageHistory, (QList<int>{vq::openTitle->pageIdByOrd(1), 102, 103}));
    QVERIFY2(turnTo(QStringLiteral("Next"), 2), qPrintable(QStringLiteral("page %1 shown; %2").arg(shownOrd()).arg(lastError)));
    QCOMPARE(window->pageHistory, (QList<int>{vq::openTitle->pageIdByOrd(1), 102}));
    QCOMPARE(window->pageHistoryIndex, 1);
}

void TestTitleDocsXvfb::newTitleReplacesTheOpenOne()
{
    // Day folders of earlier copies: the one of fifteen days ago goes.
    const QDate today = QDate::currentDate();
    const auto dayFolder = [&](int daysAgo) -> QString {
        const QString day = today.addDays(-daysAgo).toString(QStringLiteral("yyyyMMdd"));
        return titleFolder + QStringLiteral("/bak/") + day;
    };
    for (int daysAgo : {15, 14})
        QVERIFY(!vqtest::writeFileAt(dayFolder(daysAgo) + QStringLiteral("/Puvodni.vq"), "stara kopie").isEmpty());
    const QString schemaSql =
        QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name;");
    const QString schema = sqlite(titlePath, schemaSql);
    QVERIFY2(schema.contains(QStringLiteral("table|pages")), qPrintable(schema));

    const QString target = sandbox.filePath(QStringLiteral("Novy/novy.vq"));
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::FileProp *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->setName(QStringLiteral("Nový titul"));
        dialog->setPageWidth(1024);
        dialog->setPageHeight(768);
        return int(QDialog::Accepted);
    });
    answers.pushDialog([target](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(target);
        return int(QDialog::Accepted);
    });
    trigger("actionNewFile");

    const auto opened = [&]() {
        return vq::openTitle
               && QFileInfo(vq::openTitle->fileName()).absoluteFilePath() == QFileInfo(target).absoluteFilePath()
               && window->varnelScene() && window->varnelScene()->pageId() == vq::openTitle->activePageId();
    };
    VQ_WAIT_VERIFY(opened(), QStringLiteral("open: %1; asked: %2 %3")
                                 .arg(vq::openTitle ? vq::openTitle->fileName() : QStringLiteral("none"),
                                      answers.last().title, answers.last().text));
    QCOMPARE(window->currentUser().login, vq::anonymousLogin);

    // The new file has the whole schema of a title and its first page.
    QCOMPARE(sqlite(target, schemaSql), schema);
    QCOMPARE(sqlite(target, QStringLiteral("PRAGMA integrity_check; SELECT name, width, height FROM documents; "
                                           "SELECT ord FROM pages;")),
             QStringLiteral("ok\nNový titul|1024|768\n1"));
    QCOMPARE(vq::openTitle->pageOrd(vq::openTitle->activePageId()), 1);

    // The title left behind has its sound copy of the day.
    const QString copy = dayFolder(0) + QStringLiteral("/Puvodni.vq");
    QVERIFY2(QFileInfo(copy).isFile(), qPrintable(copy));
    QCOMPARE(sqlite(copy, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
    QCOMPARE(sqlite(copy, QStringLiteral("SELECT count(*) FROM pages;")), QStringLiteral("4"));
    QVERIFY(!QFileInfo::exists(dayFolder(15)));
    QCOMPARE(vqtest::readFileAt(dayFolder(14) + QStringLiteral("/Puvodni.vq")), QByteArray("stara kopie"));
}

QTEST_MAIN(TestTitleDocsXvfb)
#include "tst_titledocs_xvfb.moc"
