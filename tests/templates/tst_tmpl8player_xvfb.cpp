/*
 * Makes sorting exercises on disk, opens their page in a player view and checks what a pupil would
 * see: counters, marks, positions and the final panel. An exercise comes from the configurator
 * dialog, from the wizard behind the insert menu, or from a sample.xml written by the test itself.
 * The maker functions return the path of tmpl8.html in the caller's temporary folder, or an empty
 * string when the dialog or wizard was not accepted; that folder has to outlive the player that
 * loads from it. The tests then drag or click, through PlayerView or as real X input through
 * xdotool, and read the result back from the page's elements. Coordinates come in three kinds,
 * exercise screen, view pixels and global screen pixels, and the helpers of the test class convert
 * between them.
 */
#include "mainwindow/MainWindow.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardPageConts.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "templates/tmpl8/Tmpl8WizardPageName.h"
#include "templates/tmpl8/Tmpl8WizardPageOptional.h"

#include "InsertMenuWizard.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

// An exercise made and saved by the configurator: containers K1..Kn, items
// P1.. each sorted into the container of its number (0: none), the
// evaluation type (0 A, 1 B, 2 C) and the mode (0 drag, 1 click).
QString makeExercise(const QTemporaryDir &box, int containers, const QList<int> &items, int type, int mode,
                     const QString &header = QStringLiteral("Třídění"))
{
    // The dialog is never shown or executed: click() works on hidden widgets and runs the
    // connected slots before it returns, so rows and result can be read straight after it.
    const QDir folder(box.path());
    vq::Tmpl8Dialog dialog(folder, QStringLiteral("tmpl8.html"), nullptr);
    for (int i = 0; i < containers; ++i)
        dialog.addCont->click();
    // All rows are added before a text or a choice is set, so that an item's combo is filled in
    // when the whole set of containers exists. rows().at(i) below relies on one new row per click,
    // in click order.
    for (int i = 0; i < items.size(); ++i)
        dialog.addItem->click();
    for (int i = 0; i < containers; ++i)
        dialog.containersModel()->rows().at(i)->textEdit->setText(QStringLiteral("K%1").arg(i + 1));
    for (int i = 0; i < items.size(); ++i) {
        vq::Tmpl8Row *row = dialog.itemsTableModel()->rows().at(i);
        row->textEdit->setText(QStringLiteral("P%1").arg(i + 1));
        // Container numbers count from 1 and combo entries from 0; 0 takes the last entry, the one
        // for no container. With two containers, items {1, 2, 0} choose entry 0, entry 1 and entry
        // count() - 1.
        row->containerCombo->setCurrentIndex(items.at(i) > 0 ? items.at(i) - 1 : row->containerCombo->count() - 1);
    }
    dialog.contMode->setCurrentIndex(type);
    dialog.selMode->setCurrentIndex(mode);
    dialog.hdrText->setText(header);
    dialog.todoText->setText(QStringLiteral("Roztřiď [b]vše[/b]"));
    dialog.saveButton->click();
    // result() is Accepted only when the click on Save closed the dialog with success. Otherwise
    // the empty path tells the caller that there is no exercise to load.
    return dialog.result() == QDialog::Accepted ? folder.filePath(QStringLiteral("tmpl8.html")) : QString();
}

// The sorting wizard as the insert menu shows it, driven by drive. The
// title goes with the menu's run: the exercise's files, once finished, are
// copied into box and its page there returned; empty when not finished.
QString sortingFromInsertMenu(const QTemporaryDir &box, const std::function<void(vq::Tmpl8Wizard &)> &drive)
{
    // Handed to the menu's run below, so it has to live until that call returns.
    vqtest::ModalAnswerer answers;
    QString page;
    // The callback runs inside this call and fills page by reference; page is therefore read only
    // after the call has returned.
    const bool shown =
        vqtest::wizardFromInsertMenu<vq::Tmpl8Wizard>(8, answers, [&](vq::Tmpl8Wizard &wizard, const QDir &folder) {
            drive(wizard);
            // A drive that gives up halfway leaves the wizard unaccepted. Nothing is copied then,
            // page stays empty, and the caller sees the same result as for a wizard that did not
            // appear.
            if (wizard.result() != QDialog::Accepted)
                return;
            const QDir to(box.path());
            // Only the files directly in the folder are taken, no subfolders. QFile::copy does not
            // overwrite, so box must not hold a file of the same name yet; one failed copy ends
            // the run with page still empty.
            for (const QString &name : folder.entryList(QDir::Files)) {
                if (!QFile::copy(folder.filePath(name), to.filePath(name)))
                    return;
            }
            page = to.filePath(QStringLiteral("tmpl8.html"));
        });
    return shown ? page : QString();
}

// The same made by the wizard: two containers, an item for each and one
// for none, Finish without the configurator.
QString makeWizardExercise(const QTemporaryDir &box)
{
    return sortingFromInsertMenu(box, [](vq::Tmpl8Wizard &wizard) {
        // QWizard starts its first page when it is shown. Without this there is no current page
        // and Next has nowhere to go from.
        wizard.show();
        // The wizard keeps one Next button for all its pages, so the pointer stays good through
        // the whole run.
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        next->click();
        next->click();
        wizard.containersPage()->leText->setText(QStringLiteral("K1"));
        next->click();
        // Next on a container's page leads to a page with the button for another one. That button
        // goes back to the container's page, while Next from there goes on to the items; hence the
        // two clicks on Next after K2.
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        wizard.containersPage()->leText->setText(QStringLiteral("K2"));
        next->click();
        next->click();
        wizard.itemsPage()->leText->setText(QStringLiteral("P1"));
        // The index counts the containers in the order they were made: 0 is K1, and 1, used for
        // P2, is K2.
        wizard.itemsPage()->cbContainer->setCurrentIndex(0);
        next->click();
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        wizard.itemsPage()->leText->setText(QStringLiteral("P2"));
        wizard.itemsPage()->cbContainer->setCurrentIndex(1);
        next->click();
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        // The container combo is left alone for P3, which makes it the item that belongs nowhere.
        wizard.itemsPage()->leText->setText(QStringLiteral("P3"));
        // Three pages on from the last item, without new input, to the page that has cbShowConf
        // and Finish.
        next->click();
        next->click();
        next->click();
        // Has to be unchecked before Finish, since the choice is read when the wizard ends; this
        // run must end without the configurator.
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
    });
}

// As a teacher makes it through the wizard with all options: the
// containers "Ve vodě" and "Na souši", the items "Ryba" and "Kočka" sorted
// into them, absorbing, by drag (mode 0) or by clicks (mode 1).
QString makeSortingByWizard(const QTemporaryDir &box, int mode)
{
    return sortingFromInsertMenu(box, [mode](vq::Tmpl8Wizard &wizard) {
        wizard.show();
        auto *allOptions = wizard.findChild<QRadioButton *>(QStringLiteral("rbAll"));
        // The label is checked as well as the object name. On a mismatch the drive returns before
        // Finish, so the caller gets an empty path and its check on the page fails, instead of
        // this function crashing on a null pointer.
        if (!allOptions || allOptions->text() != QStringLiteral("Všechny volby"))
            return;
        // Has to be chosen before the first Next, because it decides which pages follow: the
        // optional page with cbMode is reached only by this way.
        allOptions->click();
        QAbstractButton *next = wizard.button(QWizard::NextButton);
        next->click();
        wizard.namePage()->leName->setText(QStringLiteral("Kde žijí"));
        next->click();
        wizard.containersPage()->leText->setText(QStringLiteral("Ve vodě"));
        next->click();
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewCont"))->click();
        wizard.containersPage()->leText->setText(QStringLiteral("Na souši"));
        next->click();
        next->click();
        wizard.itemsPage()->leText->setText(QStringLiteral("Ryba"));
        wizard.itemsPage()->cbContainer->setCurrentIndex(0);
        next->click();
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        wizard.itemsPage()->leText->setText(QStringLiteral("Kočka"));
        wizard.itemsPage()->cbContainer->setCurrentIndex(1);
        next->click();
        next->click();
        next->click();
        // The same three clicks on Next that end at the last page in makeWizardExercise end one
        // page earlier here, at the optional page. If the wizard is elsewhere, the drive stops
        // unfinished and the returned path is empty.
        if (wizard.currentId() != vq::Tmpl8Wizard::OptionalPage)
            return;
        // The index is the mode itself, 0 for dragging and 1 for clicking, the same numbering as
        // selMode in makeExercise.
        wizard.optionalPage()->cbMode->setCurrentIndex(mode);
        next->click();
        wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
    });
}

// The two arguments that follow a mousemove of xdotool, x then y. The point has to be in global
// screen pixels, since xdotool knows nothing of the view.
QStringList xdoAt(const QPoint &p)
{
    // A negative coordinate would become an argument beginning with a minus sign; the callers map
    // points inside the view to the screen, which is assumed to lie on it.
    return {QString::number(p.x()), QString::number(p.y())};
}

} // namespace

// Qt Test runs the private slots in the order they are declared, initTestCase first, and uses the
// slot ending in _data to feed the one of the same name. Tests that play an exercise make their
// own folder and player, so what they share is only the folder for screenshots, and they can be
// reordered or run alone.
class TestTmpl8Player : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void absorbingType();
    void markedOnDone();
    void markedAtOnce();
    void clickMode();
    void badItemsOutside();
    void markupIsText();
    void minimalFilePlays();
    void colours();
    void soundThatCannotPlay();
    void wizardExercisePlays();
    void sortedItemStaysInItsBox_data();
    void sortedItemStaysInItsBox();

private:
    // A real press on the element's centre, moves straight to the point and
    // a release, through xdotool; the point in view pixels.
    bool xdoDrag(vqtest::PlayerView &player, const QString &selector, const QPoint &to, QString *problem);
    // A single press and release of the left button at a point given in view pixels. Like xdoDrag
    // it returns false and fills problem when it fails; problem must not be null.
    bool xdoClick(vqtest::PlayerView &player, const QPoint &at, QString *problem);
    // A point of the exercise screen in view pixels.
    QPoint onScreen(vqtest::PlayerView &player, int x, int y);
    // Drags item n so that its top-left corner lies at the screen point.
    void dragItem(vqtest::PlayerView &player, int n, int x, int y);
    // The centre of container n, on the screen of the exercise.
    QPoint containerInside(vqtest::PlayerView &player, int n);
    // The text of the stage and the script messages in one line, used as the message of a failed
    // check.
    QString seen(vqtest::PlayerView &player);
    // Screenshots of all tests go here under different names. The folder is removed with the test
    // object, unless automatic removal is turned off.
    QTemporaryDir shots;
};

void TestTmpl8Player::initTestCase()
{
    // A skip in initTestCase skips all the tests of the class, so on another platform none of them
    // runs or fails.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // Has to be set before the first player is made, as the media backend reads it when it sets up
    // its audio output. The sink discards the sound, so no audio device is needed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
}

QPoint TestTmpl8Player::onScreen(vqtest::PlayerView &player, int x, int y)
{
    // The page scales the stage to fit the view. A point is scaled first and then moved by the
    // stage's corner: at a scale of 0.5 with the stage at (10, 0), the screen point (860, 740)
    // becomes (440, 370).
    const QRect stage = player.rectOf(QStringLiteral("#exc-stage"));
    const double scale = player.js(QStringLiteral("excStage.scale()")).toDouble();
    return stage.topLeft() + QPoint(qRound(x * scale), qRound(y * scale));
}

QPoint TestTmpl8Player::containerInside(vqtest::PlayerView &player, int n)
{
    // Reads the style values, which are in the units of the exercise screen and not of the view;
    // parseInt drops the "px". The result therefore has to go through onScreen or dragItem before
    // it is used in the view.
    const QVariantMap box = player.js(QStringLiteral("(function(){var e=document.getElementById('exc-container-%1');"
                                                     "return {x:parseInt(e.style.left,10),y:parseInt(e.style.top,10),"
                                                     "w:parseInt(e.style.width,10),h:parseInt(e.style.height,10)};})()")
                                          .arg(n))
                                .toMap();
    // A point one third in from the left and top edge, not the middle: the tests mostly use it as
    // the place for an item's top-left corner, which leaves room for the item to the right and
    // below. A box at left 60 and 300 wide gives x = 160.
    return QPoint(box.value(QStringLiteral("x")).toInt() + box.value(QStringLiteral("w")).toInt() / 3,
                  box.value(QStringLiteral("y")).toInt() + box.value(QStringLiteral("h")).toInt() / 3);
}

void TestTmpl8Player::dragItem(vqtest::PlayerView &player, int n, int x, int y)
{
    // A failed check here returns from this helper only. The failure is recorded, but the calling
    // test goes on to its next line.
    QVERIFY2(player.dragTopLeftTo(QStringLiteral("#exc-item-%1").arg(n), onScreen(player, x, y)),
             qPrintable(seen(player)));
}

QString TestTmpl8Player::seen(vqtest::PlayerView &player)
{
    // simplified() folds the line breaks and runs of spaces of the page's text, so the message
    // stays on one line.
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

void TestTmpl8Player::absorbingType()
{
    QTemporaryDir box;
    // Items 1 and 3 belong to container 1 and item 2 to container 2, so three right drops end the
    // game. Type 0 absorbs, mode 0 drags.
    const QString page = makeExercise(box, 2, {1, 2, 1}, 0, 0);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Třídění"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 0"));
    // A, the evaluation and solution buttons are hidden.
    QVERIFY(player.rectOf(QStringLiteral("#exc-result")).isNull());
    // rectOf gives a null rectangle for an element that is not shown; the tests use this
    // throughout to tell hidden from visible.
    QVERIFY(player.rectOf(QStringLiteral("#exc-solution")).isNull());
    player.screenshot(shots.filePath(QStringLiteral("a-start.png")));

    const QPoint k1 = containerInside(player, 1);
    const QPoint k2 = containerInside(player, 2);
    dragItem(player, 1, k1.x(), k1.y());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    // Taken by its container: it stays in the box and moves no more.
    const QRect taken = player.rectOf(QStringLiteral("#exc-item-1"));
    // The whole rectangle is compared, so an item that only overlaps its box would fail.
    QVERIFY(player.rectOf(QStringLiteral("#exc-container-1")).contains(taken));
    dragItem(player, 1, k2.x(), k2.y());
    QCOMPARE(player.rectOf(QStringLiteral("#exc-item-1")), taken);

    // Into the wrong container: an error, and the item goes back.
    const QRect before = player.rectOf(QStringLiteral("#exc-item-2"));
    dragItem(player, 2, k1.x(), k1.y());
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 1"));
    QCOMPARE(player.rectOf(QStringLiteral("#exc-item-2")), before);
    // One right and one wrong drop so far; the error must not count as a placed item, or the end
    // would come too early.
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());

    dragItem(player, 2, k2.x(), k2.y());
    // Shifted by 20 so that the corner does not fall on the spot already aimed at with item 1.
    dragItem(player, 3, k1.x() + 20, k1.y() + 20);
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 3"));
    QVERIFY2(!player.rectOf(QStringLiteral("#exc-final")).isNull(), qPrintable(seen(player)));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Konec hry")));
    // The error of the first try stays in the final result although item 2 was sorted correctly
    // later.
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Chyba: 1")));
    player.screenshot(shots.filePath(QStringLiteral("a-end.png")));

    // A new game puts everything back.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    QCOMPARE(player.rectOf(QStringLiteral("#exc-item-2")), before);
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 0"));
    // The page's scripts must have run without a message through the whole game, the restart
    // included.
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl8Player::markedOnDone()
{
    QTemporaryDir box;
    // Type 1, evaluation on request. Item 2 belongs to container 2 but is dropped into container 1
    // below, which gives one right and one wrong mark.
    const QString page = makeExercise(box, 2, {1, 2}, 1, 0);
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QPoint k1 = containerInside(player, 1);
    dragItem(player, 1, k1.x(), k1.y());
    dragItem(player, 2, k1.x() + 30, k1.y() + 30);
    // Nothing is marked or counted before "Hotovo"; the items stay.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("data-mark")), QString());
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 0"));
    // Unlike in the absorbing type, a wrongly placed item is kept, and the wrong count is still 0
    // at this point.
    QVERIFY(!player.rectOf(QStringLiteral("#exc-item-2")).isNull());
    QCOMPARE(player.textOf(QStringLiteral("#exc-result")), QStringLiteral("Hotovo"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-solution")), QStringLiteral("Ukázat"));
    player.click(player.rectOf(QStringLiteral("#exc-result")).center());
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("data-mark")), QStringLiteral("right"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-2"), QStringLiteral("data-mark")), QStringLiteral("wrong"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 1"));
    QVERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull());
    // The marks are the player's pictures.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-1 .exc-mark"), QStringLiteral("src")),
             QStringLiteral("right.png"));
    player.screenshot(shots.filePath(QStringLiteral("b-done.png")));
}

void TestTmpl8Player::markedAtOnce()
{
    QTemporaryDir box;
    // Type 2, evaluation with each drop: the checks below follow the drags directly, with no click
    // on a button between.
    const QString page = makeExercise(box, 2, {1, 2}, 2, 0);
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QVERIFY(player.rectOf(QStringLiteral("#exc-solution")).isNull());
    const QPoint k1 = containerInside(player, 1);
    const QPoint k2 = containerInside(player, 2);
    // The wrong drop comes first, so that the end can be seen to depend on the number of items
    // placed and not on their being right: one of two placed gives no final panel, two of two
    // does.
    dragItem(player, 2, k1.x(), k1.y());
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-2"), QStringLiteral("data-mark")), QStringLiteral("wrong"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 1"));
    QVERIFY(!player.rectOf(QStringLiteral("#exc-item-2")).isNull());   // it stays
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    dragItem(player, 1, k1.x() + 30, k1.y() + 30);
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("data-mark")), QStringLiteral("right"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    // Every item placed: the end.
    QVERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull());
    Q_UNUSED(k2);
}

void TestTmpl8Player::clickMode()
{
    QTemporaryDir box;
    // The only item belongs to the second of two containers, so that the click has to name a
    // container and the first one would be wrong.
    const QString page = makeExercise(box, 2, {2}, 0, 1);
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-stage"), QStringLiteral("data-mode")), QStringLiteral("click"));
    // A drag moves nothing in click mode.
    const QRect start = player.rectOf(QStringLiteral("#exc-item-1"));
    const QPoint k2 = containerInside(player, 2);
    dragItem(player, 1, k2.x(), k2.y());
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 0"));
    // The drag's release was a click on the item: it is chosen; another click
    // on it lets it go.
    if (player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("class")).contains(QLatin1String("exc-selected")))
        player.click(start.center());
    // Whatever the drag did, the item is now unselected and in its old place. The next click
    // therefore selects it; without the step above it could undo a selection instead.
    QCOMPARE(player.rectOf(QStringLiteral("#exc-item-1")), start);
    player.click(start.center());
    QVERIFY(player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("class")).contains(QLatin1String("exc-selected")));
    // The click goes to the container's inner point, converted from exercise units to view pixels.
    player.click(onScreen(player, k2.x(), k2.y()));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    // An item wider than its box sits centred on it.
    QVERIFY(player.rectOf(QStringLiteral("#exc-container-2")).contains(player.rectOf(QStringLiteral("#exc-item-1")).center()));
    QVERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull());
}

void TestTmpl8Player::badItemsOutside()
{
    QTemporaryDir box;
    // B: item 2 belongs nowhere and is left where it is, item 3 belongs
    // nowhere and is put into a container.
    const QString page = makeExercise(box, 1, {1, 0, 0}, 1, 0);
    // Makes sure that a 0 in the list really reached the saved file as an item without a
    // container. Without it the marks below could be checked against an exercise of another kind.
    QVERIFY(QString::fromUtf8([&] {
                QFile f(box.filePath(QStringLiteral("sample.xml")));
                f.open(QIODevice::ReadOnly);
                return f.readAll();
            }())
                .contains(QLatin1String("<item type=\"bad\"")));
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QPoint k1 = containerInside(player, 1);
    dragItem(player, 1, k1.x(), k1.y());
    dragItem(player, 3, k1.x() + 40, k1.y() + 40);
    player.click(player.rectOf(QStringLiteral("#exc-result")).center());
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-1"), QStringLiteral("data-mark")), QStringLiteral("right"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-2"), QStringLiteral("data-mark")), QStringLiteral("right"));
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-item-3"), QStringLiteral("data-mark")), QStringLiteral("wrong"));
    // Items 1 and 2 make the two right ones: one in its box, and one that belongs nowhere and was
    // left outside.
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 2"));

    // A: the exercise ends when the items of containers are placed, and
    // the one left outside counts as right.
    QTemporaryDir other;
    // One item for the container and one for none: a single drop ends the game, and the count goes
    // from 0 to 2, one for the drop and one for the item left outside.
    const QString absorbing = makeExercise(other, 1, {1, 0}, 0, 0);
    vqtest::PlayerView second;
    QCOMPARE(second.load(absorbing), QStringLiteral("shown"));
    const QPoint inside = containerInside(second, 1);
    dragItem(second, 1, inside.x(), inside.y());
    QVERIFY(!second.rectOf(QStringLiteral("#exc-final")).isNull());
    QCOMPARE(second.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 2"));
    QCOMPARE(second.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 0"));
}

void TestTmpl8Player::markupIsText()
{
    QTemporaryDir box;
    // Two kinds of markup in one header: an HTML tag that must appear as plain text, and the [b]
    // form, which the player does turn into an element.
    const QString header = QStringLiteral("<img src=x onerror=\"window.vqRan = 1\">[b]ok[/b]");
    const QString page = makeExercise(box, 1, {1}, 0, 0, header);
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // An image's error handler would run some time after loading. The pause lets it happen, so
    // that the check on vqRan below means something.
    QTest::qWait(100);
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("<img src=x onerror=\"window.vqRan = 1\">ok"));
    QCOMPARE(player.js(QStringLiteral("document.getElementById('exc-header').getElementsByTagName('img').length")).toInt(), 0);
    // Exactly one element inside the header: the one made from [b]. The tag written in the text
    // adds none.
    QCOMPARE(player.js(QStringLiteral("document.getElementById('exc-header').getElementsByTagName('*').length")).toInt(), 1);
    // An unset variable has no value to pass to the test, so it is turned into the text
    // "undefined" in the page.
    QCOMPARE(player.js(QStringLiteral("String(window.vqRan)")).toString(), QStringLiteral("undefined"));
}

void TestTmpl8Player::minimalFilePlays()
{
    // The file of the header and task only: an exercise with nothing to sort.
    QTemporaryDir box;
    // Unpacking comes first and must report 1; the configuration is written afterwards, so the
    // text below is what the page reads.
    QCOMPARE(vq::MainWindow::unpackHtml5Exercise(box.filePath(QStringLiteral("tmpl8.html"))), 1);
    QFile file(box.filePath(QStringLiteral("sample.xml")));
    // WriteOnly alone empties an existing file, so nothing of an earlier sample.xml can remain
    // after the new text.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template>\n"
                              "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" "
                              "background=\"\" color=\"#ffffff\">\n\n"
                              "<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" "
                              "font=\"Arial\" size=\"24\" color=\"#000000\">Jen nadpis</header>\n\n"
                              "<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" "
                              "color=\"#000000\" font=\"Arial\" size=\"18\" background=\"#ffffff\">Jen úkol</todo>\n\n"
                              "</workspace>\n</template>\n")
                   .toUtf8());
    // Closed before loading, because the written text may still be in the buffer until then.
    file.close();
    vqtest::PlayerView player;
    QCOMPARE(player.load(box.filePath(QStringLiteral("tmpl8.html"))), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Jen nadpis"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-task")), QStringLiteral("Jen úkol"));
    QCOMPARE(player.js(QStringLiteral("document.getElementsByClassName('exc-item').length")).toInt(), 0);
    // With no items there is nothing left to place from the start, and still the final panel must
    // not appear.
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl8Player::colours()
{
    // The container's colour and the background's opacity on the screen.
    QTemporaryDir box;
    const QString page = makeExercise(box, 1, {1}, 0, 0);
    QFile config(box.filePath(QStringLiteral("sample.xml")));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(config.readAll());
    config.close();
    // replace() does nothing, silently, when the text is not found, so these patterns depend on
    // how the configurator writes the file: the order of attributes, the default colours, and the
    // colour directly before the text. "K1" and "P1" are the texts set by makeExercise and tie the
    // change to that one element.
    text.replace(QStringLiteral("color=\"#ffffff\" type="), QStringLiteral("color=\"#500000ff\" type="));
    text.replace(QStringLiteral("color=\"#ffff00\">K1"), QStringLiteral("color=\"#00ff00\">K1"));
    text.replace(QStringLiteral("color=\"#ff0000\">P1"), QStringLiteral("color=\"red; background: url(x)\">P1"));
    // Truncate matters as the new text may be shorter than the old one, and the file was closed
    // after reading so that it could be reopened for writing.
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(text.toUtf8());
    config.close();
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QImage shot = player.screenshot(shots.filePath(QStringLiteral("colours.png")));
    const QRect container = player.rectOf(QStringLiteral("#exc-container-1"));
    // Five pixels in from the lower left corner, away from the border. The colour must be the
    // exact green put into the file.
    QCOMPARE(QColor(shot.pixel(container.left() + 5, container.bottom() - 5)), QColor(0, 255, 0));
    // Blue of half opacity over the white page.
    const QColor ground(shot.pixel(onScreen(player, 860, 740)));
    // Half blue over white leaves 255 * 0.5, about 127, of red and the full 255 of blue; up to 7
    // either way is allowed for rounding. So the 50 in front of the colour counts as percent: read
    // as a hexadecimal 80 of 255 it would leave red near 175 and fail.
    QVERIFY2(qAbs(ground.red() - 127) < 8 && ground.blue() == 255, qPrintable(ground.name()));
    // A colour of another form is no colour.
    QCOMPARE(player.js(QStringLiteral("document.getElementById('exc-item-1').style.backgroundColor")).toString(),
             QString());
}

// An item's sound that is missing, and the sounds switched off and on: the
// exercise goes on all the same.
void TestTmpl8Player::soundThatCannotPlay()
{
    // Both items belong to the one container: the first is dropped with sounds on, the second with
    // them off.
    QTemporaryDir box;
    const QString page = makeExercise(box, 1, {1, 1}, 0, 0);
    QFile config(box.filePath(QStringLiteral("sample.xml")));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(config.readAll());
    config.close();
    // Replaces every empty snd_ok in the file, so that a right drop asks for a file that this test
    // does not put into the folder.
    text.replace(QStringLiteral("snd_ok=\"\""), QStringLiteral("snd_ok=\"chybi.mp3\""));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(text.toUtf8());
    config.close();
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    const QPoint k1 = containerInside(player, 1);
    dragItem(player, 1, k1.x(), k1.y());
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    player.click(player.rectOf(QStringLiteral("#exc-sound")).center());
    // The state of the button is checked before the second drop, so that this drop is known to
    // happen with sounds off.
    QCOMPARE(player.attributeOf(QStringLiteral("#exc-sound"), QStringLiteral("data-on")), QStringLiteral("0"));
    dragItem(player, 2, k1.x() + 20, k1.y() + 20);
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 2"));
    QVERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull());
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl8Player::wizardExercisePlays()
{
    QTemporaryDir box;
    // P1 is sorted into K1, so item 1 and container 1 of the page belong together. The other two
    // items stay unplaced; the test shows that the wizard's files load and count a drop.
    const QString page = makeWizardExercise(box);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 0"));
    const QPoint k1 = containerInside(player, 1);
    dragItem(player, 1, k1.x(), k1.y());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 1"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

bool TestTmpl8Player::xdoDrag(vqtest::PlayerView &player, const QString &selector, const QPoint &to,
                              QString *problem)
{
    // Read at the moment of the drag, so the press hits the item where it is now.
    const QRect box = player.rectOf(selector);
    // Without a rectangle there would be no sensible place to press, so the mouse is not touched
    // and the caller gets the selector in problem.
    if (box.isNull()) {
        *problem = QStringLiteral("not shown: ") + selector;
        return false;
    }
    // PlayerView measures within the view, xdotool on the screen; both ends are mapped in the same
    // way.
    const QPoint a = player.view()->mapToGlobal(box.center());
    const QPoint b = player.view()->mapToGlobal(to);
    // The whole gesture goes into one argument list, so that a single xdotool run does the press,
    // the moves and the release in order. --sync waits until the pointer has moved, so the button
    // goes down on the item and not on the way to it.
    QStringList args = QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xdoAt(a)
                       + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")};
    // Eight moves, so that the page gets movement between press and release. Multiplying before
    // dividing keeps rounding from adding up, and i = 8 lands on b exactly: 80 pixels upwards go
    // in steps of 10, from -10 to -80.
    for (int i = 1; i <= 8; ++i)
        args += QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")} + xdoAt(a + (b - a) * i / 8);
    args += QStringList{QStringLiteral("mouseup"), QStringLiteral("1")};
    return vqtest::runXdo(args, problem);
}

bool TestTmpl8Player::xdoClick(vqtest::PlayerView &player, const QPoint &at, QString *problem)
{
    // The pointer is moved and then clicked in one run. The point is not checked against an
    // element; the caller has to choose it inside one.
    return vqtest::runXdo(QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync")}
                              + xdoAt(player.view()->mapToGlobal(at))
                              + QStringList{QStringLiteral("click"), QStringLiteral("1")},
                          problem);
}

void TestTmpl8Player::sortedItemStaysInItsBox_data()
{
    // The name and type must match the QFETCH in the test. The value is both the mode set in the
    // wizard and the choice of gesture.
    QTest::addColumn<int>("mode");
    QTest::newRow("drag straight up") << 0;
    QTest::newRow("click, click") << 1;
}

// The wizard lays each item under its container, with the same left edge
// and width: the pupil moves it straight up into its box, or clicks it and
// then the box. It is counted and stays in the box.
void TestTmpl8Player::sortedItemStaysInItsBox()
{
    QFETCH(int, mode);
    QTemporaryDir box;
    const QString page = makeSortingByWizard(box, mode);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // Real input goes to whatever window lies under the pointer, so the player's window is asked
    // to come to the front first.
    player.view()->activateWindow();
    // These texts show that the page numbers containers and items in the order they were made in
    // the wizard; the loop relies on it when it pairs item n with container n.
    QCOMPARE(player.textOf(QStringLiteral("#exc-container-1")).trimmed(), QStringLiteral("Ve vodě"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-item-1")).trimmed(), QStringLiteral("Ryba"));
    QString problem;
    for (int n = 1; n <= 2; ++n) {
        const QString item = QStringLiteral("#exc-item-%1").arg(n);
        // The box of this round: the second container when n is 2, in spite of the name.
        const QRect water = player.rectOf(QStringLiteral("#exc-container-%1").arg(n));
        const QRect start = player.rectOf(item);
        QVERIFY2(!water.isNull() && !start.isNull(), qPrintable(seen(player)));
        // The item's own x with the height of the box's middle, so the movement is straight up. An
        // item centred at (200, 500) under a box centred at y = 150 goes to (200, 150).
        const QPoint into(start.center().x(), water.center().y());
        if (mode == 0) {
            QVERIFY2(xdoDrag(player, item, into, &problem), qPrintable(problem));
        } else {
            QVERIFY2(xdoClick(player, start.center(), &problem), qPrintable(problem));
            // The selection has to be seen before the box is clicked. Real input reaches the page
            // through the X server some time after xdotool ends, hence waiting instead of a direct
            // compare.
            VQ_WAIT_VERIFY(player.attributeOf(item, QStringLiteral("class")).contains(QLatin1String("exc-selected")),
                           seen(player));
            QVERIFY2(xdoClick(player, into, &problem), qPrintable(problem));
        }
        // Nothing is sorted wrongly, so after round n the count is n. The wait also makes sure the
        // drop has been handled before the item's place is read.
        VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: %1").arg(n));
        const QRect held = player.rectOf(item);
        QVERIFY2(!held.isNull(), qPrintable(seen(player)));
        // Stricter than in clickMode: the whole item must lie in the box, not just its centre. The
        // message gives both rectangles as position and size.
        QVERIFY2(water.contains(held), qPrintable(QStringLiteral("box %1,%2 %3x%4, item %5,%6 %7x%8")
                                                       .arg(water.x()).arg(water.y()).arg(water.width())
                                                       .arg(water.height()).arg(held.x()).arg(held.y())
                                                       .arg(held.width()).arg(held.height())));
        QCOMPARE(player.attributeOf(item, QStringLiteral("data-placed")), QStringLiteral("in"));
    }
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 0"));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-final")).isNull(), seen(player));
    // The mode in the name keeps the pictures of the two rows apart: kept-0.png and kept-1.png.
    player.screenshot(shots.filePath(QStringLiteral("kept-%1.png").arg(mode)));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

// Makes the application object, runs the slots and returns the number of failures. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestTmpl8Player)
#include "tst_tmpl8player_xvfb.moc"
