// The uncovering-picture player plays a saved exercise by real clicks.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl13/Tmpl13ConfigXml.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13Wizard.h"

#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "Tmpl13NewFile.h"
#include "WaitUntil.h"
#include "TempTitleDir.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QWizard>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exercise unpacked into the folder with the given pictures; the page's
// path, empty when it could not be made.
QString makeExercise(const QTemporaryDir &box, const QList<vq::Tmpl13Entry> &entries, bool numbers, bool ordered,
                     const QString &columns = QStringLiteral("3"), const QString &rows = QStringLiteral("3"))
{
    // A fresh folder is needed per call, since the page and its settings file have fixed names in
    // it.
    const QString page = box.filePath(QStringLiteral("tmpl13.html"));
    // Any result but 1 from unpacking ends the helper with an empty path, which the tests check
    // before they load the page.
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    vq::Tmpl13Settings s;
    s.bgColor = Qt::white;
    s.hdrText = QStringLiteral("Odkrývačka");
    s.hdrFont = QFont(QStringLiteral("Sans"), 24);
    s.hdrColor = Qt::black;
    s.todoText = QStringLiteral("Co je pod [b]kartami[/b]?");
    s.todoFont = QFont(QStringLiteral("Sans"), 18);
    s.todoColor = Qt::black;
    s.helpText = vq::tmpl13ConfiguratorHelpText();
    s.entries = entries;
    // The grid travels as text, not as numbers, so a test can put values such as "x" or an empty
    // string into the file, as a hand edit would.
    s.partsV = columns;
    s.partsH = rows;
    s.numbers = numbers;
    s.ordered = ordered;
    s.soundOk = QStringLiteral("ok.mp3");
    QString xml;
    QFile file(box.filePath(QStringLiteral("tmpl13_sample.xml")));
    // The XML is built before the file is opened, so a failure there leaves no empty settings file
    // behind.
    if (!vq::tmpl13ConfigXml(s, xml) || !file.open(QIODevice::WriteOnly))
        return QString();
    // The file is flushed and closed by its destructor on return, so the caller must not load the
    // page before this function has finished.
    file.write(xml.toUtf8());
    return page;
}

// One flat colour fills the whole picture and PNG keeps it exactly, so a test may sample a pixel
// well inside an uncovered card and compare it for equality. False when the file could not be
// saved.
bool savePicture(const QTemporaryDir &box, const QString &name, const QColor &color)
{
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(color);
    return picture.save(box.filePath(name));
}

// Cards are numbered from 1 while the lists of rectangles in the tests count from 0: card 3 is
// cardSelector(3) but places.at(2).
QString cardSelector(int number)
{
    return QStringLiteral(".exc-card[data-number=\"%1\"]").arg(number);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and the insert tests count on it:
// the second expects the folder after exc0001 and the web item left by the first. The player tests
// stand alone, each with its own temporary folder.
class TestTmpl13Player : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertByConfigurator();
    void insertByWizardIntoReadOnlyFolder();
    void uncoversInOrderAndAllAtOnce();
    void freeOrderAndOddGrids_data();
    void freeOrderAndOddGrids();
    void descriptionAndPicturesStayOut();

private:
    // Builds the text for failure messages: what the stage shows, then the script messages of the
    // page.
    QString seen(vqtest::PlayerView &player);
};

void TestTmpl13Player::initTestCase()
{
    // A skip in initTestCase skips the whole class, so no test below meets a platform without a
    // real X display.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // GStreamer's fakesink throws the sound away, so no audio device is needed. The variable has
    // to be set before anything starts to play.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("odkryvani"), QStringLiteral("Odkrývání")));
}

namespace {

// The exercise-properties dialog: the name, shown as a page-filling exercise.
vqtest::ModalAnswerer::DialogFiller uncoverProperties(const QString &name)
{
    // The name is captured by value because the filler runs later, when the dialog opens, after
    // this function has returned.
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // The button is clicked instead of setting a result, so the dialog's own OK handling runs
        // and result() reports what it decided.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

} // namespace

void TestTmpl13Player::insertByConfigurator()
{
    // The same menu action opens either the configurator or the wizard; this preference selects
    // which, so it is set before the trigger.
    vq::prefs.setNewExerciseByWizard(false);
    QString shown;
    QString written;
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
    vqtest::ModalAnswerer answers;
    // The fillers are queued in the order the dialogs appear, configurator first and properties
    // second. They run inside trigger(), so the locals captured by reference are still alive.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl13Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // Gathered into one string and compared after the trigger: QCOMPARE returns without a
        // value on failure, which a lambda returning int does not allow. The "33" in the expected
        // text is the two grid boxes, 3 and 3, side by side.
        shown = dialog->windowTitle() + QLatin1Char('|')
                + dialog->findChild<QComboBox *>(QStringLiteral("xDivideCBox"))->currentText()
                + dialog->findChild<QComboBox *>(QStringLiteral("yDivideCBox"))->currentText() + QLatin1Char('|')
                + dialog->findChild<QLineEdit *>(QStringLiteral("soundOK"))->text();
        // The file of a new exercise as its writer makes it; OK wants a
        // picture to uncover.
        if (dialog->saveConfig())
            written = QString::fromUtf8(vqtest::readFileAt(folder + QStringLiteral("tmpl13_sample.xml")));
        // Content is added only after the untouched file was read into written; the click on OK
        // then saves over that file.
        fillConfiguratorContent(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return dialog->result();
    });
    answers.pushDialog(uncoverProperties(QStringLiteral("Odkrývačka")));
    trigger("actionInsTmpl13Cfg");
    QCOMPARE(shown, QStringLiteral("Konfigurátor odkrývačky|33|ok.mp3"));
    // Exactly two entries: the configurator and the properties dialog.
    QCOMPARE(answers.shown().size(), 2);
    // The expected file takes the default font family at run time, because it differs between
    // machines.
    QCOMPARE(written, vqtest::tmpl13NewExerciseFile(QFont().family()));
    // Read again from the disk, this time with the picture that was added before OK.
    QVERIFY(vqtest::readFileAt(folder + QStringLiteral("tmpl13_sample.xml")).contains("odkryvani.png"));
    QVERIFY(vqtest::readFileAt(folder + QStringLiteral("tmpl13.html")).contains("tmpl13.js"));
    QCOMPARE(readBack(QStringLiteral("select type, src from items where type = 'web' order by id;")),
             QStringLiteral("web|swf/user_swf/exc0001/tmpl13.html"));
}

void TestTmpl13Player::insertByWizardIntoReadOnlyFolder()
{
    // From here the action opens the wizard in place of the configurator.
    vq::prefs.setNewExerciseByWizard(true);
    QString seen;
    vqtest::ModalAnswerer answers;
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0002");
    // The answerer is captured by reference since the filler reads its own last message while it
    // is running; the folder is only a copied string.
    answers.pushDialog([&seen, &answers, folder](QWidget *widget) {
        auto *wizard = qobject_cast<vq::Tmpl13Wizard *>(widget);
        if (!wizard)
            return int(QDialog::Rejected);
        wizard->show();
        // Three steps lead from the first page to page 4, one page id being passed over on the
        // way.
        for (int i = 0; i < 3; ++i) {
            fillWizardContent(wizard->currentPage());
            wizard->button(QWizard::NextButton)->click();
        }
        // The folder takes no file: a folder stands in the file's place.
        QDir(folder).mkpath(QStringLiteral("tmpl13_sample.xml/x"));
        wizard->button(QWizard::FinishButton)->click();
        // Taken right after Finish and before reject(), because the check is that a failed write
        // leaves the wizard open on its last page.
        seen = answers.last().title + QLatin1Char('|') + QString::number(wizard->currentId())
               + (wizard->isVisible() ? QStringLiteral("|open") : QStringLiteral("|closed"));
        // The wizard is still open after the failure, so it has to be closed here for trigger() to
        // return.
        wizard->reject();
        return wizard->result();
    });
    trigger("actionInsTmpl13Cfg");
    QCOMPARE(seen, QStringLiteral("Zápis konf. souboru|4|open"));
    // The one web item is the one insertByConfigurator added; the failed insert must add no
    // second.
    QCOMPARE(readBack(QStringLiteral("select count(*) from items where type = 'web';")), QStringLiteral("1"));
    // The exercise page must not remain in the folder after the failed insert either.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmpl13.html")));
}

QString TestTmpl13Player::seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

void TestTmpl13Player::uncoversInOrderAndAllAtOnce()
{
    // Declared before the player, so it is destroyed after it: the folder with the page and
    // pictures is deleted by this destructor.
    QTemporaryDir box;
    QVERIFY(savePicture(box, QStringLiteral("red.png"), Qt::red));
    QVERIFY(savePicture(box, QStringLiteral("blue.png"), Qt::blue));
    const QString page = makeExercise(
        box, {{QStringLiteral("red.png"), QStringLiteral("Červená & [b]jasná[/b]")}, {QStringLiteral("blue.png"), QStringLiteral("Modrá")}},
        true, true);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Odkrývačka"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-card').length")).toInt(), 9);
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-cards")), QStringLiteral("Karet: 9"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 0"));
    // An empty rectangle stands for an element that is not displayed, here and in the waits below.
    QVERIFY(player.rectOf(QStringLiteral("#exc-description")).isNull());

    // The places are measured while all nine cards are still covered, because an uncovered card
    // has no rectangle left to click or sample.
    QList<QRect> places;
    for (int n = 1; n <= 9; ++n) {
        places << player.rectOf(cardSelector(n));
        QVERIFY2(!places.last().isNull(), qPrintable(seen(player)));
    }
    // Ordered: the numbers run row by row from the top left.
    QVERIFY(places.at(1).left() > places.at(0).left());
    // Index 3 is card 4, the first of the second row in a grid of three columns.
    QVERIFY(places.at(3).top() > places.at(0).top());
    const QImage covered = player.screenshot();
    // The middle of card 5 must not show the picture's red yet.
    QVERIFY(covered.pixelColor(places.at(4).center()) != QColor(Qt::red));

    // With numbering on, card 3 before card 1 stays covered: the clicks
    // are handled in order, so once card 1 is open the first one was refused.
    player.click(places.at(2).center());
    player.click(places.at(0).center());
    VQ_WAIT_VERIFY(player.rectOf(cardSelector(1)).isNull(), seen(player));
    // Card 3 still has a rectangle, and the counter says 1 and not 2, so the early click had no
    // effect.
    QVERIFY2(!player.rectOf(cardSelector(3)).isNull(), qPrintable(seen(player)));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 1"));

    // Card 1 is already open, so the loop starts at 2. Waiting for each card to go before the next
    // click keeps to the required order.
    for (int n = 2; n <= 9; ++n) {
        player.click(places.at(n - 1).center());
        VQ_WAIT_VERIFY(player.rectOf(cardSelector(n)).isNull(), seen(player));
    }
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 9"));
    // The points fall by one for each uncovered card, so 9 cards minus 9 leaves 0.
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-covered")), QStringLiteral("Body: 0"));
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-description")).isNull(), seen(player));
    // The [b] marks become a real b element, counted in the next check, while the ampersand comes
    // through as plain text.
    QCOMPARE(player.textOf(QStringLiteral("#exc-description")), QStringLiteral("Červená & jasná"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-description b').length")).toInt(), 1);
    const QImage uncovered = player.screenshot();
    for (const QRect &place : places)
        QCOMPARE(uncovered.pixelColor(place.center()), QColor(Qt::red));

    // The new button shows the next picture covered again; "Odkrýt"
    // uncovers it at once.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 0"));
    // The picture index counts from 0, so 1 is the second entry, blue.png.
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-picture")), QStringLiteral("1"));
    QVERIFY(player.rectOf(QStringLiteral("#exc-description")).isNull());
    QCOMPARE(player.textOf(QStringLiteral("#exc-show")), QStringLiteral("Odkrýt"));
    player.click(player.rectOf(QStringLiteral("#exc-show")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 9"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-description")), QStringLiteral("Modrá"));
    // The grid is the same for both pictures, so the places measured at the start still hold;
    // index 8 is the last card.
    QCOMPARE(player.screenshot().pixelColor(places.at(8).center()), QColor(Qt::blue));
    // After the last picture the first again.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-picture")), QStringLiteral("0"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl13Player::freeOrderAndOddGrids_data()
{
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("cards");

    // Columns come first, then rows: 5 times 2 gives 10 cards.
    QTest::newRow("5 x 2") << "5" << "2" << 10;
    // Hand-edited grids are read as the configurator reads them.
    QTest::newRow("0 x 0") << "0" << "0" << 9;
    QTest::newRow("9 x 1") << "9" << "1" << 9;
    // Neither value is a number, and the player still has to build a grid, here of 4 cards.
    QTest::newRow("x x empty") << "x" << "" << 4;
}

void TestTmpl13Player::freeOrderAndOddGrids()
{
    QFETCH(QString, columns);
    QFETCH(QString, rows);
    QFETCH(int, cards);

    QTemporaryDir box;
    QVERIFY(savePicture(box, QStringLiteral("red.png"), Qt::red));
    // Numbering and order are both off, unlike in the test above.
    const QString page = makeExercise(box, {{QStringLiteral("red.png"), QStringLiteral("Červená")}}, false, false,
                                      columns, rows);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-card').length")).toInt(), cards);
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-card-number').length")).toInt(), 0);
    // Without numbering any card can be uncovered.
    const QString last = QStringLiteral(".exc-card:nth-child(%1)").arg(cards + 1);
    const QRect place = player.rectOf(last);
    QVERIFY2(!place.isNull(), qPrintable(seen(player)));
    player.click(place.center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-uncovered")), QStringLiteral("Odkryto: 1"));
    // One card was uncovered, so one point is gone: 10 cards leave 9, and 4 cards leave 3.
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-covered")), QStringLiteral("Body: %1").arg(cards - 1));
}

void TestTmpl13Player::descriptionAndPicturesStayOut()
{
    QTemporaryDir box;
    // No picture is saved here. The entry names a path outside the exercise folder, and its
    // description is HTML that would set window.vqRan if the page took it as markup.
    const QString page = makeExercise(
        box, {{QStringLiteral("../../../x.png"), QStringLiteral("<img src=x onerror=\"window.vqRan=1\">")}}, true, false);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The page shows the name as text in place of the picture.
    QCOMPARE(player.textOf(QStringLiteral("#exc-picture .exc-missing")), QStringLiteral("../../../x.png"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-picture img.exc-shown').length")).toInt(), 0);
    // Uncovering everything at once brings up the description, which is hidden until then.
    player.click(player.rectOf(QStringLiteral("#exc-show")).center());
    VQ_WAIT_VERIFY(!player.rectOf(QStringLiteral("#exc-description")).isNull(), seen(player));
    // The tags must be readable as typed: unlike [b], raw HTML in a description is not turned into
    // elements.
    QCOMPARE(player.textOf(QStringLiteral("#exc-description")), QStringLiteral("<img src=x onerror=\"window.vqRan=1\">"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-description img').length")).toInt(), 0);
    // The flag would exist only if the onerror handler had run.
    QVERIFY(!player.js(QStringLiteral("window.vqRan === 1")).toBool());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc file has to be included below it.
QTEST_MAIN(TestTmpl13Player)
#include "tst_tmpl13player_xvfb.moc"
