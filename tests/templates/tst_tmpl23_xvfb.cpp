// The blinking-text exercise as its configurator saves it, played in a web
// view on the display by real clicks: the speed, the flash, the answer
// boxes in the select mode and the rebuilt sequence in the memory mode.

#include "mainwindow/MainWindow.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl23/Tmpl23DialogEdit.h"

#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "WaitUntil.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::Tmpl23Dialog;
using vq::Tmpl23DialogEdit;

namespace {

// One level typed into the level editor: its cards, the correct one.
struct Level
{
    // Texts for the editor's rows in order, the first for row 0. A picture level leaves this empty
    // and fills picked instead.
    QStringList cards;
    QString hint;   // the blinking text of the correct card
    // Index of the editor row marked as correct. With -1, answerLevel marks no row and ignores
    // hint as well; the memory and combined exercises use that, as their levels hold single cards.
    int correct = -1;
    // Pictures chosen by "+" for the first cards, in a picture level.
    QStringList picked = {};
};

// Fills the level editor as a teacher would and presses its OK, then hands back the dialog result.
// A widget of another type is answered with Rejected, so the level isn't added and the count check
// in saveExercise fails.
int answerLevel(QWidget *widget, const Level &level)
{
    auto *editor = qobject_cast<Tmpl23DialogEdit *>(widget);
    if (!editor)
        return QDialog::Rejected;
    const auto &rows = editor->answerRows();
    for (int i = 0; i < level.cards.size() && i < rows.size(); ++i)
        rows.at(i).cardEdit->setText(level.cards.at(i));
    // Each click asks for a file, and the answer comes from the values saveExercise has queued.
    // Clicks and queued values must therefore match in number: four picked files mean four values
    // and four clicks.
    for (int i = 0; i < level.picked.size() && i < rows.size(); ++i)
        rows.at(i).imageButton->click();
    // The hint is typed only together with a correct row. The index isn't compared with the row
    // count here, so a level must name a row the editor really has.
    if (level.correct >= 0) {
        rows.at(level.correct).correctButton->setChecked(true);
        rows.at(level.correct).hintEdit->setText(level.hint);
    }
    // The result is read after the click, so it tells whether the editor accepted the level, not
    // just that the fields were filled.
    editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    return editor->result();
}

// Finds the OK button that belongs to the dialog itself. findChildren searches the whole tree,
// where a dialog parented to this one may have its own "btnOk"; comparing window() leaves such
// buttons out. Null if there is none.
QPushButton *okOf(QWidget *dialog)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk")))
        if (button->window() == dialog)
            return button;
    return nullptr;
}

} // namespace

// Each test saves its own exercise, loads it into the shared player, waits for the menu and then
// follows the data-phase attribute of the page's body: menu, flash, answer, result, final.
class TestTmpl23Xvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void selectModePlays();
    void memoryModePlays();
    void picturesInsideTitleAndTextsAsText();
    void composedAnswersWaitForContinue();

private:
    // Saves an exercise through the configurator in a new folder and
    // unpacks the player there; the page's path.
    QString saveExercise(bool memory, const QList<Level> &levels, const std::function<void(Tmpl23Dialog &)> &more,
                         const QList<bool> &pictures = QList<bool>());
    // False when the selector has no rectangle on the page, so nothing was clicked.
    bool clickOn(const QString &selector);
    bool waitPhase(const QString &phase);
    // What the flash shows, as its text nodes hold it.
    QString flashText();
    // A one-line picture of the page's state, used as the message of failed checks.
    QString seen();

    // Keeps the exercise folders on the disk until the test object goes, since a QTemporaryDir
    // removes its folder when destroyed and saveExercise returns only a path into it. Shared
    // pointers are used because the class can't be copied into a list.
    QList<std::shared_ptr<QTemporaryDir>> folders;
    // One web view for all the tests, created in initTestCase; a test replaces the previous page
    // by loading its own.
    std::unique_ptr<vqtest::PlayerView> player;
};

// Qt Test runs this once before the other slots. A QSKIP here skips them all, so none of them
// meets a null player.
void TestTmpl23Xvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    player.reset(new vqtest::PlayerView(QSize(900, 620)));
}

// Returns an empty string when any step fails, which the callers check first. The pictures list
// goes by level index; a level past its end is a level of texts.
QString TestTmpl23Xvfb::saveExercise(bool memory, const QList<Level> &levels,
                                     const std::function<void(Tmpl23Dialog &)> &more, const QList<bool> &pictures)
{
    auto box = std::make_shared<QTemporaryDir>();
    folders.append(box);
    const QDir folder(box->path());
    const QString page = folder.filePath(QStringLiteral("tmpl23.html"));
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    // Holds the answers to the modal windows that open while a button's click is still being
    // handled.
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    dialog.findChild<QRadioButton *>(QLatin1String(memory ? "rbMemory" : "rbSelect"))->setChecked(true);
    for (int i = 0; i < levels.size(); ++i) {
        // The copy goes into the lambda by value, so the answer doesn't depend on the loop's
        // variables when the editor opens.
        const Level level = levels.at(i);
        const bool images = i < pictures.size() && pictures.at(i);
        // The level is switched to pictures before answerLevel runs, because answerLevel already
        // presses the "+" buttons.
        answers.pushDialog([level, images](QWidget *w) {
            if (images && w->findChild<QRadioButton *>(QStringLiteral("rbImages")))
                w->findChild<QRadioButton *>(QStringLiteral("rbImages"))->setChecked(true);
            return answerLevel(w, level);
        });
        // The files are queued behind the editor's own answer and before the click on btnAdd, in
        // the order the windows ask for them.
        for (const QString &file : level.picked)
            answers.pushValue(file);
        dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
    }
    // Runs after all the levels are added and before OK, so the callback can set the options and
    // also read what the levels became.
    more(dialog);
    okOf(&dialog)->click();
    // An accepted dialog isn't enough: if one of three level editors was refused, the dialog holds
    // two levels and the path returned is empty.
    return dialog.result() == QDialog::Accepted && dialog.levels().size() == levels.size() ? page : QString();
}

// Takes the element's place as it is now and clicks its centre; it doesn't wait, so the caller
// must first wait for the phase that shows the element.
bool TestTmpl23Xvfb::clickOn(const QString &selector)
{
    const QRect r = player->rectOf(selector);
    if (r.isNull())
        return false;
    player->click(r.center());
    return true;
}

// Empty both when the flash element is missing and when it holds no text, so the tests can take an
// empty result as "nothing is flashing".
QString TestTmpl23Xvfb::flashText()
{
    return player->js(QStringLiteral("(function(){var f=document.getElementById('t23-flash');"
                                     "return f?f.textContent:'';})()"))
        .toString();
}

// Also true when the phase is already there. A test that passes from one level's answers to the
// next must therefore check data-level too, or it would be satisfied by the old level.
bool TestTmpl23Xvfb::waitPhase(const QString &phase)
{
    return vqtest::waitUntil([&]() { return player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")) == phase; });
}

QString TestTmpl23Xvfb::seen()
{
    // The form of arg with several strings fills all the places in one pass, so a "%2" in the
    // game's text isn't taken for a place to fill.
    return QStringLiteral("phase %1, game: %2, messages: %3")
        .arg(player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")),
             player->textOf(QStringLiteral("#t23-game")), player->scriptMessages().join(QLatin1String(" | ")));
}

// Two levels, both with card 0 correct: "pes" is clicked in the first and "strom", card 1, in the
// second, which gives the score 1 of 2.
void TestTmpl23Xvfb::selectModePlays()
{
    // The hint differs from its card only in case, so the later check for "PES" proves that the
    // hint is flashed and not the card's own text.
    const QString page = saveExercise(false,
                                      {Level{{QStringLiteral("pes"), QStringLiteral("kočka")}, QStringLiteral("PES"), 0},
                                       Level{{QStringLiteral("dům"), QStringLiteral("strom")}, QString(), 0}},
                                      [](Tmpl23Dialog &d) {
                                          d.findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"))->setValue(2);
                                          // Seconds here, milliseconds in the page: 1.5 becomes
                                          // the "1500" of data-flash-ms. The checks of the flash
                                          // must also fit into this time, before the phase changes
                                          // to answer.
                                          d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(1.5);
                                      });
    QVERIFY(!page.isEmpty());
    QCOMPARE(player->load(page), QStringLiteral("shown"));
    QVERIFY2(waitPhase(QStringLiteral("menu")), qPrintable(seen()));
    QVERIFY(clickOn(QStringLiteral("#t23-speed-1")));
    // The blinking text of the right card, in the flash colours.
    QCOMPARE(player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")), QStringLiteral("flash"));
    QCOMPARE(flashText(), QStringLiteral("PES"));
    QCOMPARE(player->attributeOf(QStringLiteral("#t23-flash"), QStringLiteral("data-flash-ms")), QStringLiteral("1500"));
    QVERIFY2(waitPhase(QStringLiteral("answer")), qPrintable(seen()));
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box').length")).toInt(), 2);
    QCOMPARE(flashText(), QString());
    // The box is looked up by its text and turned into an id selector, so the test doesn't depend
    // on the order in which the boxes are laid out.
    const QString pesBox = player->js(QStringLiteral(
        "(function(){var b=document.querySelectorAll('.t23-box');for(var i=0;i<b.length;++i)"
        "if(b[i].textContent==='pes')return '#'+b[i].id;return '';})()")).toString();
    QVERIFY2(!pesBox.isEmpty(), qPrintable(seen()));
    QVERIFY(clickOn(pesBox));
    QCOMPARE(player->attributeOf(pesBox, QStringLiteral("data-mark")), QStringLiteral("right"));
    // The next level starts: its flash, then its boxes; a wrong card is
    // marked wrong.
    QVERIFY2(vqtest::waitUntil([&]() {
                 // data-level counts from 0, so "1" is the second level.
                 return player->attributeOf(QStringLiteral("#t23-game"), QStringLiteral("data-level")) == QLatin1String("1")
                        && player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")) == QLatin1String("answer");
             }),
             qPrintable(seen()));
    const QString wrongBox = player->js(QStringLiteral(
        "(function(){var b=document.querySelectorAll('.t23-box');for(var i=0;i<b.length;++i)"
        "if(b[i].textContent==='strom')return '#'+b[i].id;return '';})()")).toString();
    QVERIFY(clickOn(wrongBox));
    QCOMPARE(player->attributeOf(wrongBox, QStringLiteral("data-mark")), QStringLiteral("wrong"));
    QVERIFY2(waitPhase(QStringLiteral("final")), qPrintable(seen()));
    QCOMPARE(player->textOf(QStringLiteral("#t23-score")), QStringLiteral("Správně: 1 z 2"));
}

// Three levels of one card each supply the cards; two rounds are played. The first repeats the
// flashed order and wins, the second starts with the wrong card and loses, hence 1 of 2.
void TestTmpl23Xvfb::memoryModePlays()
{
    const QString page = saveExercise(true,
                                      {Level{{QStringLiteral("jedna")}, QString(), -1},
                                       Level{{QStringLiteral("dva")}, QString(), -1},
                                       Level{{QStringLiteral("tři")}, QString(), -1}},
                                      [](Tmpl23Dialog &d) {
                                          // Two cards in a flashed sequence, three boxes to choose
                                          // from and two rounds, although the exercise has three
                                          // levels.
                                          d.findChild<QSpinBox *>(QStringLiteral("sbChoiceNum"))->setValue(2);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"))->setValue(3);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbMaxLevels"))->setValue(2);
                                          d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(1.5);
                                      });
    QVERIFY(!page.isEmpty());
    QCOMPARE(player->load(page), QStringLiteral("shown"));
    QVERIFY2(waitPhase(QStringLiteral("menu")), qPrintable(seen()));
    for (const bool inOrder : {true, false}) {
        // Only the first round is started by a click; the second follows by itself.
        if (inOrder)
            QVERIFY(clickOn(QStringLiteral("#t23-speed-1")));
        QVERIFY2(vqtest::waitUntil([&]() { return !flashText().isEmpty(); }),
                 qPrintable(seen()));
        // The cards of a round are read from the page, not assumed. Splitting at spaces works
        // because no card text contains one.
        const QStringList sequence = flashText().split(QLatin1Char(' '));
        QCOMPARE(sequence.size(), 2);
        QVERIFY2(waitPhase(QStringLiteral("answer")), qPrintable(seen()));
        QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box').length")).toInt(), 3);
        QStringList order = sequence;
        // If "dva jedna" was flashed, the order becomes "jedna dva" and the first click is already
        // wrong. This needs two different cards in the sequence.
        if (!inOrder)
            std::swap(order[0], order[1]);
        for (const QString &card : order) {
            // The card goes between double quotes into the script, so the card texts of this test
            // must contain no quotes or backslashes.
            const QString selector = player->js(QStringLiteral(
                "(function(){var b=document.querySelectorAll('.t23-box');for(var i=0;i<b.length;++i)"
                "if(b[i].textContent===%1)return '#'+b[i].id;return '';})()")
                .arg(QLatin1Char('"') + card + QLatin1Char('"'))).toString();
            QVERIFY2(clickOn(selector), qPrintable(seen()));
            if (!inOrder)
                break;   // the first wrong card loses
        }
        QCOMPARE(player->attributeOf(QStringLiteral("#t23-game"), QStringLiteral("data-result")),
                 QLatin1String(inOrder ? "won" : "lost"));
    }
    QVERIFY2(waitPhase(QStringLiteral("final")), qPrintable(seen()));
    QCOMPARE(player->textOf(QStringLiteral("#t23-score")), QStringLiteral("Správně: 1 z 2"));
}

// A level of pictures shows only the pictures inside the title; a level
// of texts shows markup typed into a card as text, only the inline codes
// as markup. The teacher chooses the pictures by "+"; a file from elsewhere
// may still name pictures outside the title.
void TestTmpl23Xvfb::picturesInsideTitleAndTextsAsText()
{
    // The pictures start in a folder apart from the exercise, as a teacher's own files would.
    QTemporaryDir teachers;
    QStringList picked;
    for (const QString &name : {QStringLiteral("ok.png"), QStringLiteral("b.png"), QStringLiteral("c.png"),
                                QStringLiteral("d.png")}) {
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        picked << QDir(teachers.path()).filePath(name);
        QVERIFY(picture.save(picked.last()));
    }
    QStringList written;
    // Level 0 has four pictures with the first correct. Level 1 has markup in card 0, an inline
    // code in the correct card 1 and a script element as the hint, so both the boxes and the flash
    // are given markup.
    const QString page = saveExercise(
        false,
        {Level{{}, QString(), 0, picked},
         Level{{QStringLiteral("<img src=\"x\" onerror=\"window.vqRan = 1;\">"), QStringLiteral("[b]tučně[/b]")},
               QStringLiteral("<script>window.vqRan = 2;</script>"), 1}},
        [&written](Tmpl23Dialog &d) {
            d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(1.5);
            d.findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"))->setValue(2);
            // The sources are taken while the dialog is still open; they are the names the cards
            // of level 0 have after the pictures were chosen.
            if (!d.levels().isEmpty())
                for (const vq::Tmpl23Item &card : d.levels().first().items)
                    written << card.src;
        },
        {true, false});
    QVERIFY(!page.isEmpty());
    // Must hold before the list is indexed below, up to written.at(3).
    QCOMPARE(written.size(), 4);
    QVERIFY2(QFileInfo(QFileInfo(page).dir().filePath(written.first())).isFile(), qPrintable(written.join(' ')));
    // The other three cards as a file from elsewhere names them.
    const QString configPath = QFileInfo(page).dir().filePath(QStringLiteral("tmpl23_config.xml"));
    QFile config(configPath);
    QVERIFY(config.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(config.readAll());
    config.close();
    const QStringList outside{QStringLiteral("../../../../../../../etc/x.png"), QStringLiteral("/tmp/x.png"),
                              QStringLiteral("http://example.com/x.png")};
    // Card 0 keeps its picture; i + 1 moves cards 1 to 3 outside, so written.at(1) becomes the
    // "../" path. The check before each replacement makes sure that there is something to replace.
    for (int i = 0; i < outside.size(); ++i) {
        const QString card = QStringLiteral("src=\"%1\"");
        QVERIFY2(xml.contains(card.arg(written.at(i + 1))), qPrintable(xml));
        xml.replace(card.arg(written.at(i + 1)), card.arg(outside.at(i)));
    }
    // Truncated, so that no tail of the old text stays behind if the new one is shorter. The page
    // is loaded only after this, to read the changed file.
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(config.write(xml.toUtf8()) > 0);
    config.close();
    QCOMPARE(player->load(page), QStringLiteral("shown"));
    QVERIFY2(waitPhase(QStringLiteral("menu")), qPrintable(seen()));
    QVERIFY(clickOn(QStringLiteral("#t23-speed-1")));
    // The right card's picture is flashed.
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('#t23-flash img').length")).toInt(), 1);
    QVERIFY2(waitPhase(QStringLiteral("answer")), qPrintable(seen()));
    // All four boxes are there, but only the first has an img element; the cards with pictures
    // from outside keep their box without one.
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box').length")).toInt(), 4);
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box img').length")).toInt(), 1);
    // getAttribute gives the source as written in the page, while the src property would give a
    // resolved address that doesn't equal the stored name.
    QCOMPARE(player->js(QStringLiteral("document.querySelector('.t23-box img').getAttribute('src')")).toString(),
             written.first());
    QVERIFY(clickOn(QStringLiteral(".t23-box img")));
    QVERIFY2(vqtest::waitUntil([&]() {
                 return player->attributeOf(QStringLiteral("#t23-game"), QStringLiteral("data-level")) == QLatin1String("1")
                        && player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")) == QLatin1String("answer");
             }),
             qPrintable(seen()));
    // By now the hint of level 1 has been flashed and its cards are in the boxes, so either script
    // would have set vqRan. String() turns undefined into a text that can be compared.
    QCOMPARE(player->js(QStringLiteral("String(window.vqRan)")).toString(), QStringLiteral("undefined"));
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box img, .t23-box script').length")).toInt(), 0);
    // The one b element comes from the [b] code of card 1.
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box b').length")).toInt(), 1);
    QVERIFY(player->textOf(QStringLiteral("#t23-boxes")).contains(QStringLiteral("<img src=\"x\"")));
}

// "Kombinovat": each answer is a sequence of cards from the levels; with a
// next button in the file the next level waits for it. A speed of 0 plays
// as the shortest speed of the file that is not 0.
void TestTmpl23Xvfb::composedAnswersWaitForContinue()
{
    // Three one-card levels without a correct card; an answer is put together from two of them,
    // two answers are offered and one level is played.
    const QString page = saveExercise(false,
                                      {Level{{QStringLiteral("a")}, QString(), -1}, Level{{QStringLiteral("b")}, QString(), -1},
                                       Level{{QStringLiteral("c")}, QString(), -1}},
                                      [](Tmpl23Dialog &d) {
                                          d.findChild<QCheckBox *>(QStringLiteral("cbCombine"))->setChecked(true);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbChoiceNum"))->setValue(2);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbMinAnswers"))->setValue(2);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbMaxLevels"))->setValue(1);
                                          // A speed of 0 plays as the shortest other one.
                                          d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"))->setValue(0);
                                          // Speed 5 is shorter than speed 4, so the expected 1500
                                          // tells the shortest speed from the value of speed 4,
                                          // which would give 2000.
                                          d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed4"))->setValue(2);
                                          d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed5"))->setValue(1.5);
                                          // btnNext is a line edit that holds the picture's file
                                          // name, not a button.
                                          d.findChild<QLineEdit *>(QStringLiteral("btnNext"))->setText(QStringLiteral("dalsi.png"));
                                          d.findChild<QSpinBox *>(QStringLiteral("sbBtnNextWidth"))->setValue(60);
                                          d.findChild<QSpinBox *>(QStringLiteral("sbBtnNextHeight"))->setValue(40);
                                      });
    QVERIFY(!page.isEmpty());
    // Drawn after the save, since the folder is known only then, and before the load, so that the
    // page finds it.
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(QFileInfo(page).dir().filePath(QStringLiteral("dalsi.png"))));
    QCOMPARE(player->load(page), QStringLiteral("shown"));
    QVERIFY2(waitPhase(QStringLiteral("menu")), qPrintable(seen()));
    QVERIFY(clickOn(QStringLiteral("#t23-speed-1")));
    QCOMPARE(player->attributeOf(QStringLiteral("#t23-flash"), QStringLiteral("data-flash-ms")), QStringLiteral("1500"));
    const QString flashed = flashText();
    QCOMPARE(flashed.split(QLatin1Char(' ')).size(), 2);
    QVERIFY2(waitPhase(QStringLiteral("answer")), qPrintable(seen()));
    QCOMPARE(player->js(QStringLiteral("document.querySelectorAll('.t23-box').length")).toInt(), 2);
    // Each box holds a whole sequence, so the right one is the box whose text equals the entire
    // flash, such as "a c".
    const QString right = player->js(QStringLiteral(
        "(function(){var b=document.querySelectorAll('.t23-box');for(var i=0;i<b.length;++i)"
        "if(b[i].textContent===%1)return '#'+b[i].id;return '';})()")
        .arg(QLatin1Char('"') + flashed + QLatin1Char('"'))).toString();
    QVERIFY2(clickOn(right), qPrintable(seen()));
    QCOMPARE(player->attributeOf(right, QStringLiteral("data-mark")), QStringLiteral("right"));
    QVERIFY2(vqtest::waitUntil([&]() { return !player->rectOf(QStringLiteral("#t23-next img")).isNull(); }),
             qPrintable(seen()));
    QCOMPARE(player->rectOf(QStringLiteral("#t23-next img")).size(), QSize(60, 40));
    // The button is visible and the phase is still result: the game hasn't moved on by itself.
    // Only the click below leads to final.
    QCOMPARE(player->attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")), QStringLiteral("result"));
    QVERIFY(clickOn(QStringLiteral("#t23-next img")));
    QVERIFY2(waitPhase(QStringLiteral("final")), qPrintable(seen()));
    QCOMPARE(player->textOf(QStringLiteral("#t23-score")), QStringLiteral("Správně: 1 z 1"));
}

// Provides main and runs the private slots in the order of their declaration. The moc output is
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestTmpl23Xvfb)
#include "tst_tmpl23_xvfb.moc"
