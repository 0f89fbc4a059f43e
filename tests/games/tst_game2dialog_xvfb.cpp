// The game-2 configurator from the program's main window on an X display:
// inserting game 2 on a page of twelve pictures and a sound, the pictures
// added through the item picker with unique snap marks read back from the
// saved title with sqlite3, the table's pages, the refusals, the file that
// OK writes, and a configurator cancelled after adding an object.

#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "games/game2/Game2Dialog.h"
#include "games/game2/Game2DialogItem.h"
#include "lists/ItemMarking.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "ui_Game2Dialog.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlError>
#include <QGraphicsItem>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

// Answers one item picker by choosing the row with that id. The id is captured by value because
// the filler runs later, when the dialog opens. A different dialog, or a picker that does not hold
// the id, is answered with Rejected, so nothing is added and the caller's later checks fail.
vqtest::ModalAnswerer::DialogFiller g2xPick(int id)
{
    return [id](QWidget *widget) {
        auto *picker = qobject_cast<vq::ShowMediaList *>(widget);
        if (!picker || !picker->pickItem(id))
            return int(QDialog::Rejected);
        return picker->result();
    };
}

// The z value of the page item with that row id on the page scene; NaN
// when it is not there.
qreal g2xZOf(vq::MainWindow *window, int id)
{
    QGraphicsScene *scene = window->varnelScene();
    if (scene)
        for (QGraphicsItem *item : scene->items())
            if (vq::itemIdOf(item) == id)
                return item->zValue();
    // NaN compares false with both == 1000 and < 1000, so a missing item makes either wait in the
    // cancel test time out instead of passing.
    return qQNaN();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the second test depends on the first:
// it opens the game file left in gameFile and counts on the snap marks the first test gave out.
class TestGame2DialogWindow : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertAddsTwelvePictures();
    void cancelAfterAddingKeepsTheFile();

private:
    // Returns the new row's id, or -1 when the insert failed.
    int insertRow(const QString &type, int snapMark, const QString &src);
    QString marksOf(const QList<int> &ids);
    // Runs the configurator shown on the display; the checks of the author
    // run while it is open.
    int runShown(vq::Game2Dialog *dialog, const std::function<void(vq::Game2Dialog *)> &author);

    // Queue of answers for dialogs that open while a test is blocked inside a click or a menu
    // action. An answer has to be pushed before the step that opens its dialog.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
    QList<int> pictures;
    int sound = -1;
    // Carries a failure out of the callbacks that run while the configurator is open. The test
    // checks it once the dialog is closed; empty means nothing went wrong.
    QString problem;
    QString gameFile;   // the file of the game inserted first
};

void TestGame2DialogWindow::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    answers.reset(new vqtest::ModalAnswerer);
    QVERIFY(openTitleWindow(QStringLiteral("poznavacka"), QStringLiteral("Poznávačka")));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("images")));
    // Two pictures without a mark (5 and 6) and two sharing 4 (3 and 4).
    const int marks[12] = {1, 2, 3, 4, 4, 0, 0, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i) {
        QImage picture(60, 40, QImage::Format_RGB32);
        // The hue goes up to 11 * 28 = 308, within the 0 to 359 that fromHsv accepts, so the
        // twelve pictures differ in colour.
        picture.fill(QColor::fromHsv(i * 28, 220, 220));
        const QString name = QStringLiteral("images/obr%1.png").arg(i);
        QVERIFY(picture.save(titleFolder + QLatin1Char('/') + name));
        pictures << insertRow(QStringLiteral("image"), marks[i], name);
    }
    // The sound holds mark 12, so the search for free numbers has to look past the pictures' own
    // marks: after 11 the next free one is 13.
    sound = insertRow(QStringLiteral("audio"), 12, QStringLiteral("sounds/ok.wav"));
    QVERIFY(!pictures.contains(-1) && sound > 0);
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    vq::openTitle->showActPage();
}

void TestGame2DialogWindow::cleanupTestCase()
{
    answers.reset();
}

int TestGame2DialogWindow::insertRow(const QString &type, int snapMark, const QString &src)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, region, src, name, "
                                 "home, snap_mark, created_by) values(?, ?, ?, 300, 60, 40, 1, '', ?, '', 0, ?, "
                                 "'ucitel')"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(type);
    // The count of pictures so far gives the place: 10, 72, 134 and on to 692, with the sound at
    // 754. At 60 wide and 62 apart the items do not overlap.
    query.addBindValue(10 + 62 * pictures.size());
    query.addBindValue(src);
    query.addBindValue(snapMark);
    if (!query.exec()) {
        qWarning("%s", qPrintable(query.lastError().text()));
        return -1;
    }
    return query.lastInsertId().toInt();
}

QString TestGame2DialogWindow::marksOf(const QList<int> &ids)
{
    QStringList list;
    for (int id : ids)
        list << QString::number(id);
    // The inner select sorts before group_concat joins, so marks come out by row id and not in the
    // order of the list passed in. The pictures were inserted in list order, so for them the two
    // agree. Trimming drops the line end of the output.
    return readBack(QStringLiteral("select group_concat(snap_mark, ' ') from (select snap_mark from items where id "
                                   "in (%1) order by id);")
                        .arg(list.join(QLatin1Char(','))))
        .trimmed();
}

// Shows the dialog without exec(), so the author callback can click its buttons directly. The
// result is what OK or Cancel stored; if the callback returns early it is still QDialog's initial
// 0, which is Rejected.
int TestGame2DialogWindow::runShown(vq::Game2Dialog *dialog, const std::function<void(vq::Game2Dialog *)> &author)
{
    dialog->show();
    dialog->raise();
    // The window handle is null until the native window exists, hence the test for it before
    // isExposed().
    if (!vqtest::waitUntil([dialog] { return dialog->isVisible() && dialog->windowHandle()
                                             && dialog->windowHandle()->isExposed(); })) {
        problem = QStringLiteral("the configurator was not shown");
        return QDialog::Rejected;
    }
    author(dialog);
    return dialog->result();
}

void TestGame2DialogWindow::insertAddsTwelvePictures()
{
    answers->clear();
    problem.clear();
    QString seenTitle;
    QString seenTab;
    QString firstPage;
    QString secondPage;
    QString configPath;
    QStringList refusals;
    // Starts as true so that a picker that never opens fails the check at the end.
    bool soundOffered = true;
    answers->pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game2Dialog *>(widget);
        if (!dialog) {
            problem = QStringLiteral("not the game-2 configurator");
            return int(QDialog::Rejected);
        }
        return runShown(dialog, [&](vq::Game2Dialog *d) {
            seenTitle = d->windowTitle();
            seenTab = d->form()->tabWidget->tabText(d->form()->tabWidget->currentIndex());
            configPath = d->configFilePath();
            // Each answer is queued right before its click, because the click comes back only
            // after the picker has been answered.
            for (int id : pictures) {
                answers->pushDialog(g2xPick(id));
                d->form()->addItem->click();
            }
            firstPage = d->form()->lbPages->text();
            d->form()->pgNext->click();
            secondPage = d->form()->lbPages->text();
            // This picture is already in the table, so the picker's choice is refused with a
            // message. Its text is read at once, before a further dialog becomes the last one.
            answers->pushDialog(g2xPick(pictures.at(7)));
            d->form()->addItem->click();
            refusals << answers->last().text;
            // The item picker does not offer the sound.
            answers->pushDialog([&](QWidget *w) {
                auto *picker = qobject_cast<vq::ShowMediaList *>(w);
                soundOffered = !picker || picker->pickItem(sound);
                return int(QDialog::Rejected);
            });
            d->form()->addItem->click();
            answers->pushDialog(g2xPick(sound));
            d->form()->soundRightSel->click();
            // OK takes items with values only.
            for (int i = 0; i < d->itemList().size(); ++i)
                d->itemList().at(i)->value = QStringLiteral("obrázek %1").arg(i + 1);
            d->form()->done->click();
        });
    });
    // Blocks until the configurator is closed. All the steps queued above run inside this call,
    // and what they saw is compared only afterwards.
    trigger("actionInsGame2Cfg");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(seenTitle, QStringLiteral("Konfigurátor poznávačky"));
    QCOMPARE(seenTab, QStringLiteral("Úkol"));
    QCOMPARE(firstPage, QStringLiteral("Zobrazeno 1-10 z 12"));
    QCOMPARE(secondPage, QStringLiteral("Zobrazeno 11-12 z 12"));
    QCOMPARE(refusals, QStringList{QStringLiteral("Duplicitní položka.")});
    QVERIFY(!soundOffered);
    // The shared 4 and the two zeros took the smallest free numbers; the
    // other rows kept theirs.
    QCOMPARE(marksOf(pictures), QStringLiteral("1 2 3 5 4 11 13 6 7 8 9 10"));
    QCOMPARE(marksOf({sound}), QStringLiteral("12"));
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where type = 'game' and src like "
                                     "'%/game2_config.xml';"))
                 .trimmed(),
             QStringLiteral("1"));

    QCOMPARE(vqtest::xmlLintErrors(configPath), QString());
    // Set only after the checks above have passed; otherwise it stays empty and the next test
    // stops at its own check.
    gameFile = configPath;
    const QByteArray file = vqtest::readFileAt(configPath);
    // The file names the sound by its snap mark, 12, and leaves the wrong sound empty because none
    // was chosen.
    QVERIFY(file.contains("<sounds correct=\"12\" wrong=\"\" />"));
    // Read back as the game's page item reads it: all twelve targets.
    vq::Game2Dialog again{QFileInfo(configPath).dir(), nullptr};
    again.loadConfig();
    QCOMPARE(again.itemList().size(), 12);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(again.itemList().at(i)->object.id, pictures.at(i));
}

void TestGame2DialogWindow::cancelAfterAddingKeepsTheFile()
{
    answers->clear();
    problem.clear();
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/nove.png")));
    // Mark 0 means the picture has none yet. With 1 to 13 taken by the first test, adding it in
    // the configurator gives it 14.
    const int fresh = insertRow(QStringLiteral("image"), 0, QStringLiteral("images/nove.png"));
    vq::openTitle->showActPage();
    QVERIFY(!gameFile.isEmpty());
    const QDir folder = QFileInfo(gameFile).dir();
    const QString path = gameFile;
    const QByteArray before = vqtest::readFileAt(path);
    QVERIFY(!before.isEmpty());
    auto *dialog = new vq::Game2Dialog(folder, window);
    dialog->loadConfig();
    QCOMPARE(dialog->itemList().size(), 12);
    const int result = runShown(dialog, [&](vq::Game2Dialog *d) {
        // "Označit" shows the row's object on the page, lifted; another
        // table page takes the mark off again.
        QWidget *cell = d->tableView()->indexWidget(d->tableView()->model()->index(0, 6));
        // A missing cell widget gives an empty list, which the size check below reports.
        const QList<QToolButton *> tools = cell ? cell->findChildren<QToolButton *>() : QList<QToolButton *>();
        if (tools.size() != 2 || tools.first()->text() != QStringLiteral("Označit")) {
            problem = QStringLiteral("no row buttons");
            return;
        }
        tools.first()->click();
        if (!vqtest::waitUntil([&] { return g2xZOf(window, pictures.first()) == 1000; })) {
            problem = QStringLiteral("the object was not marked: z %1").arg(g2xZOf(window, pictures.first()));
            return;
        }
        // The first picture's row is on table page 1 of 2, so turning the page takes it out of the
        // table.
        d->form()->pgNext->click();
        if (!vqtest::waitUntil([&] { return g2xZOf(window, pictures.first()) < 1000; })) {
            problem = QStringLiteral("the mark stayed: z %1").arg(g2xZOf(window, pictures.first()));
            return;
        }
        answers->pushDialog(g2xPick(fresh));
        d->form()->addItem->click();
        if (d->itemList().size() != 13) {
            problem = QStringLiteral("the picture was not added; shown:");
            for (const auto &shown : answers->shown())
                problem += QLatin1Char(' ') + shown.kind + QLatin1Char('/') + shown.text;
        }
        // Reached even when the picture was not added, so the dialog is closed by its own button.
        // The early returns above leave that to the delete.
        d->form()->cancel->click();
    });
    delete dialog;
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(vqtest::readFileAt(path), before);
    // Cancel keeps the file as it was, byte for byte, but the mark written to the title when the
    // picture was picked stays.
    QCOMPARE(marksOf({fresh}), QStringLiteral("14"));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestGame2DialogWindow)
#include "tst_game2dialog_xvfb.moc"
