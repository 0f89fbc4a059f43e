// The configurators of games 9 and 10 from the program's insert menu in its
// main window on an X display, and the games they make on the page: game 10
// confirmed at once and set up as a new author would; game 9 with its
// header block, played by its page in the web game item, and with a lower
// bound above the upper one.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XmlLint.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game10/Game10DialogLevel.h"
#include "games/game10/Game10ItemW.h"
#include "games/game9/Game9Dialog.h"
#include "items/games/Game10Item.h"
#include "items/games/WebGameItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "ui_Game10Dialog.h"
#include "ui_Game9Dialog.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {


} // namespace

// The slots run in declaration order against one title window opened in initTestCase, so the games
// they insert share one title folder. Each hands insertGame a callback that drives the
// configurator, and its return value is the dialog's result. The path that comes back is relative
// to titleFolder; it serves both to read the written config and, through pageItem, to find the
// game on the page.
class TestGame910DialogXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void game10InsertedAtOnce();
    void game10AsANewUser();
    void game9WithItsHeaderPlays();
    void game9LowerBoundAboveTheUpperPlays();

private:
    // The game-9 page of the item once it has laid its frame out.
    bool game9Ready(vq::WebGameItem *item);
    // Runs the code in the page's main frame and returns the value of its last expression. A
    // script that throws gives an invalid QVariant, which the callers' toBool and toString turn
    // into false or an empty string.
    static QVariant js(vq::WebGameItem *item, const QString &code)
    {
        return item->page()->mainFrame()->evaluateJavaScript(code);
    }
};

void TestGame910DialogXvfb::initTestCase()
{
    // A set QT_QPA_PLATFORM skips the tests whatever its value, even xcb. Skipping in initTestCase
    // skips the remaining test functions too.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(openTitleWindow(QStringLiteral("hry910"), QStringLiteral("Hry")));
}

bool TestGame910DialogXvfb::game9Ready(vq::WebGameItem *item)
{
    // Asking for window.game instead of a bare game keeps the test from raising a reference error
    // before the page's script has defined it. Polling goes on until the config is loaded and
    // layouts is above 1, so a single layout pass is not enough.
    return vqtest::waitUntil([&]() {
        return js(item, QStringLiteral("!!(window.game && game.configLoaded && game.layouts > 1)")).toBool();
    });
}

void TestGame910DialogXvfb::game10InsertedAtOnce()
{
    QString title;
    QString shown;
    QString refusal;
    // The callback fills the captured locals and they are compared only after insertGame returns,
    // so a wrong value fails the test outside the dialog.
    const QString source = insertGame(10, [&shown, &refusal](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game10Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        QTabWidget *tabs = dialog->form()->tabWidget;
        // Packs the dialog's initial state into one string: tab count, label of the first tab, and
        // which radio button is on. One tab labelled 0 with rbSplit checked gives "1 0 all".
        shown = QStringLiteral("%1 %2 %3").arg(tabs->count()).arg(tabs->count() ? tabs->tabText(0) : QString())
                    .arg(dialog->form()->rbSplit->isChecked() ? QStringLiteral("all") : QStringLiteral("chosen"));
        // OK at once: the level has no word to mark.
        {
            // The answerer has to exist before the click, because a modal message would otherwise
            // block the callback. Its scope ends before the second OK, which is expected to bring
            // up no message.
            vqtest::ModalAnswerer inner;
            dialog->form()->btnOk->click();
            // The text is kept only if the dialog stayed open and a message really appeared.
            // Otherwise refusal stays empty and the comparison after the insert fails.
            if (dialog->result() != QDialog::Accepted && !inner.shown().isEmpty())
                refusal = inner.last().text;
        }
        // One added word is enough for the level to be accepted, so this second OK closes the
        // dialog with the result insertGame needs.
        dialog->form()->leWord->setText(QStringLiteral("jablko"));
        dialog->form()->btnAdd->click();
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(title, QStringLiteral("Konfigurátor hry Označ slova"));
    QCOMPARE(shown, QStringLiteral("1 0 all"));
    QCOMPARE(refusal, QStringLiteral("Úroveň 0 nemá žádné slovo. Napište, prosím, slova a přidejte je tlačítkem "
                                     "\"Přidat\", nebo úroveň zavřete."));
    QVERIFY2(source.endsWith(QStringLiteral("/game10_config.xml")), qPrintable(source));
    const QString path = titleFolder + QLatin1Char('/') + source;
    // The whole file is compared, blank lines and attribute order included, so any change to the
    // writer's format shows here. With rbSplit left on, mode is 0 and the word is written with
    // correct="false".
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)),
             QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                            "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                            "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game10.xsd\"\n"
                            "   version=\"1\" mode=\"0\" final_image=\"\" font=\"Arial\" font_size=\"1000\">\n\n"
                            "<level layout=\"line\" category=\"\">\n"
                            "<item src=\"jablko\" correct=\"false\"/>\n</level>\n\n</game>"));
    auto *item = pageItem<vq::Game10Item>(source);
    QVERIFY(item);
    QCOMPARE(item->runtimeWidget()->levelList().size(), 1);
}

void TestGame910DialogXvfb::game10AsANewUser()
{
    const QString picture = sandbox.filePath(QStringLiteral("zvirata.png"));
    {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(picture, "PNG"));
    }
    QString category;
    const QString source = insertGame(10, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game10Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game10Dialog *ui = dialog->form();
        // The third word holds a double quote and a letter outside ASCII. The quote must be
        // escaped inside the src attribute, which the lint check and the word list read back from
        // the page both depend on.
        for (const QString &word : {QStringLiteral("pes"), QStringLiteral("les"), QStringLiteral("ko\"čka")}) {
            ui->leWord->setText(word);
            ui->btnAdd->click();
        }
        ui->rbSelect->click();
        // value(0) gives null for an empty list instead of asserting, so a dialog without a level
        // ends as a rejected insert.
        const vq::Game10DialogLevel *level = dialog->levelList().value(0);
        if (!level || level->words->count() != 3)
            return int(QDialog::Rejected);
        // Checking items 0 and 2 and leaving 1 alone must come back from the page as true, false,
        // true.
        level->words->item(0)->setCheckState(Qt::Checked);
        level->words->item(2)->setCheckState(Qt::Checked);
        {
            // The picture's path is queued before the slot runs, since the slot asks for it while
            // it is running.
            vqtest::ModalAnswerer pictures;
            pictures.pushValue(picture);
            dialog->slot_categoryAdd();
        }
        // Copied out here because the level's widgets are reached through the dialog, which is
        // only used inside the callback.
        category = level->category->text();
        // With column off the level's layout is read back as "line".
        level->column->setChecked(false);
        ui->btnOk->click();
        return dialog->result();
    });
    QVERIFY2(source.endsWith(QStringLiteral("/game10_config.xml")), qPrintable(source));
    QVERIFY(!category.isEmpty());
    const QString path = titleFolder + QLatin1Char('/') + source;
    // The category is a path relative to the folder of the config, so the picture must be found
    // from there.
    QVERIFY(QFileInfo::exists(QFileInfo(path).absoluteDir().filePath(category)));
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    // The spaces around the attribute make the match cover a whole attribute named mode, not the
    // tail of a longer name.
    QVERIFY2(written.contains(QStringLiteral(" mode=\"1\" ")), qPrintable(written));
    QCOMPARE(written.count(QStringLiteral("correct=\"true\"")), 2);
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    // The game on the page finds the three words, the two chosen ones to find.
    auto *item = pageItem<vq::Game10Item>(source);
    QVERIFY(item);
    QCOMPARE(item->runtimeWidget()->levelList().size(), 1);
    const vq::Game10Level level = item->runtimeWidget()->levelList().at(0);
    QCOMPARE(level.words, (QStringList{QStringLiteral("pes"), QStringLiteral("les"), QStringLiteral("ko\"čka")}));
    QCOMPARE(level.correct, (QList<bool>{true, false, true}));
    QCOMPARE(level.layout, QStringLiteral("line"));
}

void TestGame910DialogXvfb::game9WithItsHeaderPlays()
{
    QString title;
    const QString source = insertGame(9, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game9Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // The text is set before the header dialog is opened and cancelled. It must survive the
        // cancel, as the page is later expected to show it.
        dialog->headerDialog()->header->setPlainText(QStringLiteral("Počítadlo"));
        {
            // The header dialog cancelled: the block is still written.
            vqtest::ModalAnswerer header;
            header.pushDialog([](QWidget *) { return int(QDialog::Rejected); });
            dialog->form()->btnHeader->click();
        }
        dialog->form()->sbMin->setValue(-5);
        dialog->form()->sbMax->setValue(5);
        // Style index 2 is what gives counter-labels="floats" together with card-labels="percent"
        // in the file.
        dialog->form()->cbStyle->setCurrentIndex(2);
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QVERIFY2(source.endsWith(QStringLiteral("/game9_config.xml")), qPrintable(source));
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    // The match runs from the attributes across the blank line into header-widget, so it also
    // fixes the header block as the first element inside the root.
    QVERIFY2(written.contains(QStringLiteral("version=\"2\" start=\"-5\" end=\"5\" counter-labels=\"floats\" "
                                             "card-labels=\"percent\">\n\n<header-widget")),
             qPrintable(written));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    auto *item = pageItem<vq::WebGameItem>(source);
    QVERIFY(item);
    QVERIFY(game9Ready(item));
    QCOMPARE(js(item, QStringLiteral("game.counter.start + ',' + game.counter.end")).toString(), QStringLiteral("-5,5"));
    // The header shows above the canvas.
    const QString header = js(item, QStringLiteral("(function(){var h=game.headerWidget,v=game.view;"
                                                   "if(!h)return 'none';var r=h.getBoundingClientRect(),"
                                                   "c=v.getBoundingClientRect();return (r.bottom<=c.top+0.5)+':'"
                                                   "+(r.height>0)+':'+h.textContent.trim();})()"))
                               .toString();
    // The first true means the header's bottom edge is no lower than the canvas top plus half a
    // pixel: a bottom of 40.3 over a top of 40 passes. The second means the header has a height. A
    // missing header gives "none".
    QVERIFY2(header.startsWith(QStringLiteral("true:true:Počítadlo")), qPrintable(header));

    // "Upravit cvičení..." opens the configurator on the file as written;
    // the page then plays what it writes.
    QString opened;
    // Turns null once the item is destroyed, which lets the wait at the end tell a rebuilt page
    // from the old one.
    QPointer<vq::WebGameItem> before(item);
    {
        vqtest::ModalAnswerer answers;
        // Queued before editExc, which opens the configurator and returns only after the handler
        // has dealt with it.
        answers.pushDialog([&opened](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Game9Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            Ui::Game9Dialog *ui = dialog->form();
            // The checkbox state is formatted as a number, so a range of -5 to 5, style 2 and a
            // shown header read "-5..5 2 1".
            opened = QStringLiteral("%1..%2 %3 %4").arg(ui->sbMin->value()).arg(ui->sbMax->value())
                         .arg(ui->cbStyle->currentIndex()).arg(ui->cbShowHeader->isChecked());
            // Only the upper bound changes; the lower one must be written back as it was loaded.
            ui->sbMax->setValue(7);
            ui->btnOk->click();
            return dialog->result();
        });
        item->editExc();
    }
    QCOMPARE(opened, QStringLiteral("-5..5 2 1"));
    QVERIFY2(QString::fromUtf8(vqtest::readFileAt(path)).contains(QStringLiteral("start=\"-5\" end=\"7\"")),
             vqtest::readFileAt(path).constData());
    QString seen;
    // The page is built again and plays what was written.
    VQ_WAIT_VERIFY(([&]() {
                       // The item is looked up afresh on every try, because the earlier pointer
                       // may dangle once the page is rebuilt.
                       auto *again = pageItem<vq::WebGameItem>(source);
                       seen = again ? js(again, QStringLiteral("window.game && game.configLoaded && game.layouts > 1 ? "
                                                               "game.counter.start + ',' + game.counter.end : 'loading'"))
                                          .toString()
                                    : QStringLiteral("no item");
                       // While the old item exists the suffix makes the string differ from "-5,7",
                       // so the wait ends only when the new game plays and the old item is gone.
                       // On failure the same string tells which of the two was missing.
                       seen += before ? QStringLiteral(", the old item lives") : QString();
                       return seen == QLatin1String("-5,7");
                   })(),
                   seen);
}

// OK refuses a lower bound above the upper one; a file of an older title
// that holds such bounds still plays on the page and does not hang it.
void TestGame910DialogXvfb::game9LowerBoundAboveTheUpperPlays()
{
    QString refusal;
    const QString source = insertGame(9, [&refusal](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game9Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->form()->sbMin->setValue(8);
        dialog->form()->sbMax->setValue(2);
        {
            vqtest::ModalAnswerer inner;
            dialog->form()->btnOk->click();
            if (dialog->result() != QDialog::Accepted && !inner.shown().isEmpty())
                refusal = inner.last().text;
        }
        // The older title's file, as it was written before OK looked at it.
        if (!dialog->writeConfig())
            return int(QDialog::Rejected);
        // Closes the dialog as accepted without going through OK, which has just refused these
        // bounds, so that insertGame puts the game on the page.
        dialog->accept();
        return dialog->result();
    });
    QCOMPARE(refusal, QStringLiteral("Pás nemá žádný dílek, na který by žák položil kartu. Nastavte, prosím, "
                                     "číslo \"Od:\" menší než číslo \"Do:\"."));
    QVERIFY2(source.endsWith(QStringLiteral("/game9_config.xml")), qPrintable(source));
    const QString written = QString::fromUtf8(vqtest::readFileAt(titleFolder + QLatin1Char('/') + source));
    // The tag closes right after counter-labels, so the untouched style writes no card-labels
    // attribute.
    QVERIFY2(written.contains(QStringLiteral("start=\"8\" end=\"2\" counter-labels=\"numbers\">")), qPrintable(written));
    auto *item = pageItem<vq::WebGameItem>(source);
    QVERIFY(item);
    QVERIFY(game9Ready(item));
    const QString line = js(item, QStringLiteral("game.counter.start + ',' + game.counter.end + ',' + game.counter.number"))
                             .toString();
    qInfo("a frame from 8 to 2 plays as start,end,number = %s", qPrintable(line));
    const QStringList parts = line.split(QLatin1Char(','));
    QCOMPARE(parts.size(), 3);
    // The page must not keep the bounds reversed: "2,8,6" would pass, while "8,2,-6" would fail on
    // both conditions.
    QVERIFY2(parts.at(2).toInt() >= 0 && parts.at(0).toInt() <= parts.at(1).toInt(), qPrintable(line));
    // Still answering afterwards.
    QCOMPARE(js(item, QStringLiteral("1 + 1")).toInt(), 2);
}

// The moc output is included after this line because the Q_OBJECT class is declared in a source
// file, not in a header.
QTEST_MAIN(TestGame910DialogXvfb)
#include "tst_game910dialog_xvfb.moc"
