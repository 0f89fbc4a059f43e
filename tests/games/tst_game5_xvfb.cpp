// Game 5 (listen and choose) inserted in the program's main window on an X
// display: the configurator opens on "Grafika" and writes the new game's
// file; an author then makes two levels with real sounds and pictures, a
// box colour with alpha and the boxes side by side, and the game on the
// page plays level 1 with its hint and then level 2.

#include "ModalAnswerer.h"
#include "RunWithTimeout.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "games/game5/Game5Card.h"
#include "games/game5/Game5Dialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5ItemSpeaker.h"
#include "games/game5/Game5ItemW.h"
#include "items/games/Game5Item.h"
#include "mainwindow/MainWindow.h"
#include "player/media/AbstractAudioPlayer.h"
#include "player/media/MultimediaAudioPlayer.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "ui_Game5Dialog.h"
#include "ui_Game5DialogEdit.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// Gives the local path of the file loaded in the player, whichever of its two engines holds it. A
// null player or one of another class gives an empty string, since qobject_cast then yields null.
QString g5xLoadedSound(vq::AbstractAudioPlayer *player)
{
    auto *multimedia = qobject_cast<vq::MultimediaAudioPlayer *>(player);
    if (!multimedia)
        return QString();
    // The QMediaPlayer is asked first. It reports its media as a URL, so toLocalFile() is needed
    // to get a path, and that is empty for anything but a file URL.
    if (QMediaPlayer *engine = multimedia->multimediaEngine())
        return engine->media().request().url().toLocalFile();
    if (QObject *engine = reinterpret_cast<QObject *>(multimedia->avEngine()))
        return engine->property("file").toString();
    return QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here: the
// first test creates exc0001, and the second expects its game in exc0002.
class TestGame5Window : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertWritesTheNewGameFile();
    void authorMakesTwoLevelsThatPlay();

private:
    vq::Game5Item *shownGame(const QString &source) const;
    // Set once in initTestCase(). The second test builds from it the paths it hands to the file
    // choices.
    QString sourceFolder;
};

void TestGame5Window::initTestCase()
{
    // Any value of QT_QPA_PLATFORM skips the run, even "xcb"; otherwise the platform that Qt
    // picked must be xcb. A skip in initTestCase() skips the test functions too.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The fake sink discards the audio, so no sound device is needed. It has to be set before a
    // player builds its playbin.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    QVERIFY(openTitleWindow(QStringLiteral("poslouchej"), QStringLiteral("Poslouchej")));
    // The author's own files, outside the title.
    sourceFolder = sandbox.path() + QStringLiteral("/zdroje");
    QVERIFY(QDir().mkpath(sourceFolder));
    // Each sound gets its own tone: 300 Hz for pes.wav, 400 for kos.wav and 500 for obr.wav, each
    // half a second of mono at 8000 Hz.
    int pitch = 300;
    for (const char *name : {"pes.wav", "kos.wav", "obr.wav"}) {
        QString err;
        QString why;
        const int sox = vqtest::runWithTimeout(
            QStringLiteral("sox"),
            {"-n", "-r", "8000", "-c", "1", sourceFolder + QLatin1Char('/') + QLatin1String(name), "synth", "0.5",
             "sine", QString::number(pitch)},
            vqtest::waitMs, nullptr, &err, &why);
        QVERIFY2(sox == 0, qPrintable(QStringLiteral("sox: %1 %2").arg(err, why)));
        pitch += 100;
    }
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(colours[i]);
        // The loop counts from 0 but the names from 1: red goes to karta1.png, green to
        // karta2.png, blue to karta3.png.
        QVERIFY(picture.save(sourceFolder + QStringLiteral("/karta%1.png").arg(i + 1), "PNG"));
    }
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    vq::openTitle->showActPage();
}

// Finds the game by its src, the path below the title folder, among the items of the scene. It
// returns null while the scene shows a page other than the active one or holds no such game, so
// callers can poll it until the game appears and then call it again for the pointer.
vq::Game5Item *TestGame5Window::shownGame(const QString &source) const
{
    vq::VarnelScene *scene = window->varnelScene();
    if (!scene || !vq::openTitle || scene->pageId() != vq::openTitle->activePageId())
        return nullptr;
    for (QGraphicsItem *on : scene->items())
        if (auto *game = dynamic_cast<vq::Game5Item *>(on))
            if (game->src == source)
                return game;
    return nullptr;
}

void TestGame5Window::insertWritesTheNewGameFile()
{
    vqtest::ModalAnswerer answers;
    QString seen;
    QString font;
    QString refusal;
    // The values are only collected here and compared after the trigger: QCOMPARE and QVERIFY
    // contain a bare return, which does not compile in a lambda that returns int.
    answers.pushDialog([&seen, &font, &refusal, &answers](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game5Dialog *>(widget);
        // An unexpected window is rejected and leaves the strings empty, so the comparisons after
        // the trigger fail.
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return int(QDialog::Rejected);
        seen = dialog->windowTitle() + QLatin1Char('|')
               + dialog->form()->tabWidget->tabText(dialog->form()->tabWidget->currentIndex());
        // The font depends on the machine, so the expected file is built with the name the dialog
        // shows.
        font = dialog->form()->font->currentText();
        // OK with nothing made: the game has no level to play.
        dialog->form()->btnOk->click();
        // Both must hold: the dialog is still open after OK, and the last message answered was the
        // error. Otherwise the refusal stays empty and its comparison fails.
        if (dialog->isVisible() && answers.last().title == QLatin1String("Chyba"))
            refusal = answers.last().text;
        // One level whose card the pupil is told by the text.
        answers.pushDialog([](QWidget *widget) {
            auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
            if (!editor)
                return int(QDialog::Rejected);
            editor->form()->text->setText(QStringLiteral("Najdi psa"));
            // Only the first row is filled in; the expected file therefore has a single item, with
            // no entry for blank rows.
            editor->cardRows().at(0).card->setText(QStringLiteral("pes"));
            editor->form()->btnOk->click();
            return editor->result();
        });
        // The answer for the level editor must be queued before this click, which asks for it.
        dialog->form()->btnAdd->click();
        dialog->form()->btnOk->click();
        return dialog->result();
    });
    trigger("actionInsGame5Cfg");
    QCOMPARE(seen, QStringLiteral("Konfigurátor poslouchej|Grafika"));
    QCOMPARE(refusal, QStringLiteral("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\"."));
    const QString path = titleFolder + QStringLiteral("/swf/user_swf/exc0001/game5_config.xml");
    // The file is compared byte for byte, so a change in attribute order or white space fails too.
    // The font is escaped because it stands in an attribute. The only card is saved with
    // correct="false", yet it is the right answer in play below.
    const QByteArray expected =
        QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                   "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                   "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game5.xsd\"\n"
                   "   type=\"select\" random=\"false\" keep_cards=\"false\" min_answers=\"2\" background=\"\" "
                   "background_color=\"#ffffffff\" font=\"")
        + font.toHtmlEscaped().toUtf8()
        + "\" font_color=\"#000000\">\n\n"
          "<graphics icon_size=\"0\" icon_align=\"top\" style=\"vertical\" align=\"left\" final_image=\"\" "
          "show_icons=\"false\">\n"
          "  <speaker src=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
          "  <response correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"0\" height=\"0\" />\n"
          "  <box color=\"#fffbe3d7\" icon=\"\" background=\"\" />\n"
          "  <box color=\"#ffe1f0f6\" icon=\"\" background=\"\" />\n"
          "  <box color=\"#ffeaf2e9\" icon=\"\" background=\"\" />\n"
          "  <box color=\"#fffefae9\" icon=\"\" background=\"\" />\n"
          "</graphics>\n\n<choices>\n"
          "<choice type=\"text\" text=\"Najdi psa\" hint_type=\"sounds\">\n"
          "  <item src=\"pes\" hint=\"\" text=\"\" correct=\"false\" />\n"
          "</choice>\n</choices>\n</game>";
    QCOMPARE(vqtest::readFileAt(path), expected);
    VQ_WAIT_VERIFY(shownGame(QStringLiteral("swf/user_swf/exc0001/game5_config.xml")),
                   QStringLiteral("the new game is not on the page"));

    // The pupil is told the card by the text, and the card counts.
    vq::Game5Item *item = shownGame(QStringLiteral("swf/user_swf/exc0001/game5_config.xml"));
    vq::Game5ItemW *w = item->runtimeWidget();
    window->view()->centerOn(item);
    // The click below aims at the centre of the speaker's rectangle, so it must wait until that
    // rectangle is no longer empty.
    VQ_WAIT_VERIFY(w->isVisible() && !w->speakerSymbol().rect.isEmpty(), QStringLiteral("no speaker shown"));
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    QCOMPARE(w->speakerSymbol().text, QStringLiteral("Najdi psa"));
    QCOMPARE(w->cardList().size(), 1);
    // The point is taken once and serves both clicks: the first only dismisses the text, the
    // second answers.
    const QPoint card = w->cardList().first().rect.center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, card); // takes the told text away
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, card);
    QVERIFY(w->isWaiting());
}

// The answers are queued in the order they are asked for: the configurator, the first editor with
// two sounds, the second editor with three pictures and a sound, and last the colour, because the
// box button is clicked after both levels are added.
void TestGame5Window::authorMakesTwoLevelsThatPlay()
{
    vqtest::ModalAnswerer answers;
    QString problem;
    answers.pushDialog([&problem](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Game5Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        dialog->form()->btnAdd->click();
        dialog->form()->btnAdd->click();
        if (dialog->choiceList().size() != 2)
            problem = QStringLiteral("levels: %1").arg(dialog->choiceList().size());
        dialog->form()->btnBoxBg1->click();
        dialog->form()->cbAlignment->setCurrentIndex(2);
        dialog->form()->cbStyle->setCurrentIndex(1);
        // Read after the style is changed, so it is the label that the third alignment has for
        // boxes side by side. The file must then say align="top".
        if (dialog->form()->cbAlignment->currentText() != QStringLiteral("Nahoru"))
            problem = QStringLiteral("alignment: ") + dialog->form()->cbAlignment->currentText();
        dialog->form()->btnOk->click();
        return dialog->result();
    });
    // Level 1: two text cards, a sound each.
    answers.pushDialog([](QWidget *widget) {
        auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        editor->cardRows().at(0).card->setText(QStringLiteral("pes"));
        editor->cardRows().at(1).card->setText(QStringLiteral("kos"));
        // Each click takes the next queued sound, so pes.wav goes to the first card and kos.wav to
        // the second. Neither card is marked correct.
        editor->cardRows().at(0).btnHint->click();
        editor->cardRows().at(1).btnHint->click();
        editor->form()->btnOk->click();
        return editor->result();
    });
    answers.pushValue(QString(sourceFolder + QStringLiteral("/pes.wav")));
    answers.pushValue(QString(sourceFolder + QStringLiteral("/kos.wav")));
    // Level 2: three pictures, the second correct with its sound.
    answers.pushDialog([](QWidget *widget) {
        auto *editor = qobject_cast<vq::Game5DialogEdit *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        editor->show();
        editor->form()->rbImages->setChecked(true);
        for (int i = 0; i < 3; ++i)
            editor->cardRows().at(i).btnCardImage->click();
        // The mark and the sound go to the same row, which is why the file must have obr.wav and
        // correct="true" in one item.
        editor->cardRows().at(1).rbCorrect->setChecked(true);
        editor->cardRows().at(1).btnHint->click();
        editor->form()->btnOk->click();
        return editor->result();
    });
    for (int i = 1; i <= 3; ++i)
        answers.pushValue(QString(sourceFolder + QStringLiteral("/karta%1.png").arg(i)));
    answers.pushValue(QString(sourceFolder + QStringLiteral("/obr.wav")));
    answers.pushValue(QColor(200, 100, 50, 128));
    trigger("actionInsGame5Cfg");
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    const QString source = QStringLiteral("swf/user_swf/exc0002/game5_config.xml");
    const QString path = titleFolder + QLatin1Char('/') + source;
    const QString xml = QString::fromUtf8(vqtest::readFileAt(path));
    // The space after the name keeps the enclosing <choices> tag out of the count.
    QCOMPARE(xml.count(QStringLiteral("<choice ")), 2);
    // Two text cards and three pictures make five items.
    QCOMPARE(xml.count(QStringLiteral("  <item ")), 5);
    // The match stops at the opening quote of the hint, because the folder part of the saved path
    // is left open; the next check covers its end.
    QVERIFY2(xml.contains(QStringLiteral("<choice type=\"text\" text=\"\" hint_type=\"sounds\">\n  <item src=\"pes\" hint=\"")),
             qPrintable(xml));
    QVERIFY(xml.contains(QStringLiteral("pes.wav\" text=\"\" correct=\"false\" />")));
    QVERIFY(xml.contains(QStringLiteral("<choice type=\"images\" text=\"\" hint_type=\"sounds\">")));
    QVERIFY(xml.contains(QStringLiteral("obr.wav\" text=\"\" correct=\"true\" />")));
    // The alpha comes first in the saved colour: 128, 200, 100 and 50 become 80, c8, 64 and 32.
    QVERIFY(xml.contains(QStringLiteral("  <box color=\"#80c86432\" icon=\"\" background=\"\" />")));
    QVERIFY(xml.contains(QStringLiteral("style=\"horizontal\" align=\"top\"")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());

    VQ_WAIT_VERIFY(shownGame(source), QStringLiteral("the second game is not on the page"));
    vq::Game5Item *item = shownGame(source);
    vq::Game5ItemW *w = item->runtimeWidget();
    window->view()->centerOn(item);
    VQ_WAIT_VERIFY(w->isVisible() && !w->speakerSymbol().rect.isEmpty(), QStringLiteral("no speaker shown"));

    // Level 1: the speaker plays the hint of the card drawn as the right one.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->speakerSymbol().rect.center());
    QCOMPARE(w->currentChoice().type, QStringLiteral("text"));
    QCOMPARE(w->cardList().size(), 2);
    // The file marks neither card of this level as correct, so the right one is known only from
    // the choice in play and is looked up there instead of being assumed.
    QString hint;
    for (const vq::Game5ChoiceItem &card : w->currentChoice().items)
        if (card.correct)
            hint = card.hint;
    // Without this check, two empty names would compare as equal below.
    QVERIFY(!hint.isEmpty());
    QVERIFY(item->audioPlayer());
    // Only the file names are compared, so the hint and the loaded path may differ in their folder
    // part.
    QCOMPARE(QFileInfo(g5xLoadedSound(item->audioPlayer())).fileName(), QFileInfo(hint).fileName());
    // The two cards have different sounds, so the hint is enough to find the rectangle of the
    // right one wherever it was placed.
    QRect right;
    for (const vq::Game5Card &card : w->cardList())
        if (card.item.hint == hint)
            right = card.rect;
    QVERIFY(!right.isEmpty());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, right.center());
    QVERIFY(w->isWaiting());

    // Level 2: the picture level with its correct card's sound.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, w->height() - 5));
    // The click near the lower left corner has moved the waiting game on to the next level.
    QCOMPARE(w->currentChoice().type, QStringLiteral("images"));
    QCOMPARE(w->cardList().size(), 3);
    // The speaker was not clicked in this level, so the sound must have been loaded by the change
    // of level itself.
    QCOMPARE(QFileInfo(g5xLoadedSound(item->audioPlayer())).fileName(), QStringLiteral("obr.wav"));
}

QTEST_MAIN(TestGame5Window)
#include "tst_game5_xvfb.moc"
