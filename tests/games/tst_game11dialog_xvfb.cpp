// The game-11 configurator in the program's window on a real X display, as
// an author meets it from the insert menu: OK at once writes the file of a
// new game; a new user's cards, sounds, speeds and colours land in the file,
// which the game on the page then plays.

#include "Game11NewFile.h"
#include "ConfiguratorAnswer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "games/game11/Game11Dialog.h"
#include "games/game11/Game11DialogCard.h"
#include "games/game11/Game11DialogCardDialog.h"
#include "games/game11/Game11DialogCardLayout.h"
#include "games/game11/Game11DialogSpeedDialog.h"
#include "games/game11/Game11ItemW.h"
#include "items/games/Game11Item.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "ui_Game11Dialog.h"
#include "ui_Game11DialogCardDialog.h"
#include "ui_Game11DialogSpeedDialog.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The card editor answered as its author would: a picture picked through
// its "+" (and a flip sound when one is given), the description typed, OK.
vqtest::ModalAnswerer::DialogFiller game11XCard(const QString &picture, const QString &description,
                                                const QString &sound)
{
    // The strings are captured by value because the function runs when the editor opens, after
    // this call has returned; references to its parameters would dangle by then.
    return [=](QWidget *widget) {
        auto *editor = qobject_cast<vq::Game11DialogCardDialog *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        // Each answer is queued before the click that needs it, because the picker opens within
        // that click and the next line runs once it has been answered.
        vqtest::ModalAnswerer pickers;
        pickers.pushValue(picture);
        editor->form()->btnImageAdd->click();
        if (!sound.isEmpty()) {
            pickers.pushValue(sound);
            editor->form()->btnSoundFlipAdd->click();
        }
        editor->form()->leDescription->setText(description);
        editor->form()->btnOk->click();
        // The editor's own result is handed on, so an OK that the editor refused does not come out
        // as accepted.
        return editor->result();
    };
}

} // namespace

// Both tests insert a game into the one title that initTestCase opens. Inside a dialog callback
// they just collect values for later checks, as the QVERIFY and QCOMPARE macros return without a
// value and cannot stand in a function that returns int.
class TestGame11DialogXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertedAtOnce();
    void asANewUser();

};

void TestGame11DialogXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("hry11"), QStringLiteral("Karty")));
}

void TestGame11DialogXvfb::insertedAtOnce()
{
    QString title;
    const QString source = insertGame(11, [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game11Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // OK takes cards with pictures only.
        fillConfiguratorContent(dialog);
        dialog->form()->btnOk->click();
        return dialog->result();
    }, &title);
    QCOMPARE(title, QStringLiteral("Konfigurátor hry Poznávací karty"));
    QVERIFY(source.endsWith(QStringLiteral("/game11_config.xml")));
    const QString path = titleFolder + QLatin1Char('/') + source;
    // The file of a new game holds nine cards without a picture, so the text is brought in line
    // with the filled dialog. The count is checked before the replacement; if the template
    // changed, the replacement could otherwise miss cards without notice.
    QString expected = vqtest::game11NewGameFile();
    QCOMPARE(expected.count(QStringLiteral("<item src=\"\" ")), 9);
    expected.replace(QStringLiteral("<item src=\"\" "), QStringLiteral("<item src=\"karta.png\" "));
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)), expected);
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
}

void TestGame11DialogXvfb::asANewUser()
{
    const Qt::GlobalColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QStringList pictures;
    for (int i = 0; i < 4; ++i) {
        QImage image(60 + 10 * i, 40, QImage::Format_RGB32);
        image.fill(colours[i]);
        pictures << sandbox.filePath(QStringLiteral("karta%1.png").arg(i));
        QVERIFY(image.save(pictures.last(), "PNG"));
    }
    const QString sound = sandbox.filePath(QStringLiteral("otoceni.wav"));
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("8000"), sound,
                                      QStringLiteral("synth"), QStringLiteral("0.2"), QStringLiteral("sine"),
                                      QStringLiteral("440")});
    // waitForFinished also returns false when sox could not be started, so a missing tool fails
    // here and not later as a missing sound.
    QVERIFY(sox.waitForFinished(30000));
    QCOMPARE(sox.exitCode(), 0);
    // Two of the descriptions carry characters with a meaning in XML, an ampersand and double
    // quotes, to put the escaping of the written attributes to the test.
    const QStringList descriptions{QStringLiteral("Pes"), QStringLiteral("Kočka & myš"),
                                   QStringLiteral("\"Slon\""), QStringLiteral("Had")};
    int iconsSet = 0;
    QString levelTwoSound;
    const QString source = insertGame(11, [&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game11Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        Ui::Game11Dialog *ui = dialog->form();
        // The level structure is copied, but its members are pointers to the dialog's widgets, so
        // setting the spin boxes through the copy changes the dialog. Two by two leaves four cards
        // to edit.
        const vq::Game11DialogLevel first = dialog->levelWidgets().at(0);
        first.widthSpin->setValue(2);
        first.heightSpin->setValue(2);
        for (int i = 0; i < 4; ++i) {
            vqtest::ModalAnswerer editor;
            editor.pushDialog(game11XCard(pictures.at(i), descriptions.at(i), i == 0 ? sound : QString()));
            // i / 2 and i % 2 walk the board: i = 1 gives 0, 1, then i = 2 gives 1, 0.
            vq::Game11DialogCard *card = first.cardLayout->cardAt(i / 2, i % 2);
            QTest::mousePress(card, Qt::LeftButton);
            QTest::mouseRelease(card, Qt::LeftButton);
            if (!card->icon().isNull() && !card->cardData().image.isEmpty())
                ++iconsSet;
        }
        // The corner button adds the second level; its page must exist before index 1 can be
        // chosen and levelWidgets().at(1) read.
        qobject_cast<QPushButton *>(ui->tabWidget->cornerWidget(Qt::TopRightCorner))->click();
        ui->tabWidget->setCurrentIndex(1);
        {
            vqtest::ModalAnswerer picker;
            picker.pushValue(sound);
            // The first button of the page is the one of "Zvuk:".
            ui->tabWidget->widget(1)->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly).first()->click();
        }
        // The text is read back from the dialog rather than assumed, as the file is later compared
        // with just what the field showed.
        levelTwoSound = dialog->levelWidgets().at(1).soundEdit->text();
        {
            vqtest::ModalAnswerer speeds;
            speeds.pushDialog([](QWidget *inner) {
                auto *speedDialog = qobject_cast<vq::Game11DialogSpeedDialog *>(inner);
                if (!speedDialog)
                    return int(QDialog::Rejected);
                for (QDoubleSpinBox *spin : speedDialog->rowBoxes(1))
                    spin->setValue(0.0);
                speedDialog->form()->btnOk->click();
                return speedDialog->result();
            });
            ui->btnSpeedSetting->click();
        }
        {
            vqtest::ModalAnswerer colour;
            // Expected in the file as #800a141e: alpha comes first, 128 as 80, then 10, 20 and 30
            // as 0a, 14 and 1e.
            colour.pushValue(QColor(10, 20, 30, 128));
            ui->btnBgColor->click();
        }
        // The second level's cards get a picture: OK refuses cards without.
        fillConfiguratorContent(dialog);
        ui->btnOk->click();
        return dialog->result();
    }, nullptr);
    QCOMPARE(iconsSet, 4);
    QVERIFY(!levelTwoSound.isEmpty());
    QVERIFY(!source.isEmpty());
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    QCOMPARE(written.count(QStringLiteral("<speed ")), 4);
    QVERIFY2(written.contains(QStringLiteral("<speed show=\"4000\"")) == false
                 && written.contains(QStringLiteral("background-color=\"#800a141e\"")),
             qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("description=\"Kočka &amp; myš\""))
                 && written.contains(QStringLiteral("description=\"&quot;Slon&quot;\"")),
             qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("<level width=\"2\" height=\"2\" final_image=\"\" sound=\"\">")),
             qPrintable(written));
    QVERIFY2(written.contains(QStringLiteral("<level width=\"3\" height=\"3\" final_image=\"\" sound=\"")
                              + levelTwoSound.toHtmlEscaped() + QStringLiteral("\">")),
             qPrintable(written));
    // The first level has 2 x 2 cards and the second keeps 3 x 3. One of the first four got a flip
    // sound, which leaves three empty there and nine in the second level.
    QCOMPARE(written.count(QStringLiteral("<item ")), 4 + 9);
    QCOMPARE(written.count(QStringLiteral("snd_flip=\"\"")), 3 + 9);

    // The game on the page shows the four cards with their pictures.
    vq::Game11Item *item = pageItem<vq::Game11Item>(source);
    QVERIFY(item);
    vq::Game11ItemW *game = item->runtimeWidget();
    VQ_WAIT_VERIFY(game->cards().size() == 4, QString::number(game->cards().size()));
    int withPicture = 0;
    // A null image means that the picture named in the file did not load, so this count tests the
    // stored paths from the page's side.
    for (const vq::Game11Card &card : game->cards())
        withPicture += card.image.isNull() ? 0 : 1;
    QCOMPARE(withPicture, 4);
}

QTEST_MAIN(TestGame11DialogXvfb)
#include "tst_game11dialog_xvfb.moc"
