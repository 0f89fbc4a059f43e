// The blinking-text configurator: the file it writes for a new exercise and
// for levels an author adds, how it reads files back (also damaged ones,
// which it keeps beside the new file), its modes, its level editor and a
// file that cannot be written.

#include "XmlLint.h"
#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl23/Tmpl23DialogEdit.h"
#include "templates/tmpl23/Tmpl23DialogModel.h"
#include "titledb/TitleContext.h"

#include "ConfiguratorRefusal.h"
#include "FifoWatch.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using vq::Tmpl23Dialog;
using vq::Tmpl23DialogEdit;

namespace {


// A file as another program could have written it: the game element's
// attributes and the graphics and choices given.
QByteArray gameFile(const QString &gameAttrs, const QString &graphics, const QString &choices)
{
    // Both texts go in as they stand, so a caller passes finished XML with its own escapes and
    // line ends. The style, align and final_image of the graphics element are fixed here; a case
    // that needs others has to build its own bytes. Encoding to UTF-8 matches the declaration in
    // the first line, which matters for the Czech card texts.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game ") + gameAttrs
            + QStringLiteral(">\n<graphics style=\"vertical\" align=\"left\" final_image=\"\">\n") + graphics
            + QStringLiteral("</graphics>\n<choices>\n") + choices + QStringLiteral("</choices>\n</game>"))
        .toUtf8();
}

const char plainGame[] = "mode=\"select\" speed1=\"5000\" speed2=\"3500\" speed3=\"2000\" speed4=\"1000\" "
                         "speed5=\"500\" background_color=\"#ff102030\" min_answers=\"3\"";
const char oneBox[] = "  <box color=\"#ff112233\" background=\"\" border=\"5\" />\n";
// One level with a filled card is enough for OK to save, so the cases about other parts of the
// file use it to get past the check for a missing level.
const char oneLevel[] = "<choice type=\"text\">\n  <item src=\"pes\" hint=\"PES\" correct=\"true\" />\n</choice>\n";

// True only when the file opened and took every byte. An existing file is emptied first. The file
// is closed on return, so a dialog built afterwards reads the finished content.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The search goes through all descendants and matches both the object name and the class T. A miss
// logs the name and gives null. Most callers use the pointer at once, so the logged name is the
// clue to look for when a widget was renamed in the form.
template <class T>
T *child(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qWarning("no %s", name);
    return widget;
}

// The configurator's own OK: the header dialog has a button of that name too.
QPushButton *okOf(QWidget *dialog)
{
    // A search by name also descends into dialogs that are children of this one. window() gives
    // the nearest ancestor that is a window of its own, so a button of the header dialog answers
    // with that dialog and is passed over.
    for (QPushButton *button : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk")))
        if (button->window() == dialog)
            return button;
    return nullptr;
}

// The level editor's answer: the card texts (and blinking texts) typed into
// its rows, the row marked correct (-1: none), then OK or "Zrušit".
struct LevelAnswer
{
    // Text i goes into row i of the editor. Texts beyond the editor's last row are dropped
    // silently.
    QStringList cards;
    // May be shorter than the cards; rows without an entry keep the blinking text they had.
    QStringList hints;
    // An index into the editor's rows, counted from 0, not into the cards given. A value past the
    // last row marks nothing.
    int correct = -1;
    bool accept = true;
    // The level's cards are pictures ("Obrázky"), their paths typed.
    bool images = false;

    // Called with the dialog that has just opened. The return value is the dialog's own result
    // after the click, so an editor that refuses OK and stays open does not count as accepted. Any
    // other kind of dialog is answered with Rejected, and the level is then missing from the
    // counts the tests compare.
    int operator()(QWidget *widget) const
    {
        auto *editor = qobject_cast<Tmpl23DialogEdit *>(widget);
        if (!editor)
            return QDialog::Rejected;
        if (images)
            editor->findChild<QRadioButton *>(QStringLiteral("rbImages"))->setChecked(true);
        const auto &rows = editor->answerRows();
        // The shorter of the two lists ends the loop: with three cards and one row only the first
        // card is typed.
        for (int i = 0; i < cards.size() && i < rows.size(); ++i) {
            rows.at(i).cardEdit->setText(cards.at(i));
            if (i < hints.size())
                rows.at(i).hintEdit->setText(hints.at(i));
        }
        if (correct >= 0 && correct < rows.size())
            rows.at(correct).correctButton->setChecked(true);
        widget->findChild<QPushButton *>(QLatin1String(accept ? "btnOk" : "btnCancel"))->click();
        return editor->result();
    }
};

} // namespace

// Qt Test keeps data columns in QVariant, which needs the type declared. With the element
// declared, QList<LevelAnswer> is known to Qt as well. The macro has to stand outside any
// namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(LevelAnswer)

using DialogCheck = std::function<void(Tmpl23Dialog &dialog, const QString &written)>;
// Holding a function in a column lets each data row bring its own checks, instead of one test
// function that branches on the row's name.
Q_DECLARE_METATYPE(DialogCheck)

class TestTmpl23Config : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as tests in the order they are declared. A slot ending in _data
    // is not a test; it is called to fill the table for the slot of the same name, so the two have
    // to be renamed together.
    void newExerciseWritesItsFile();
    void unplayableLevelsAreRefused_data();
    void unplayableLevelsAreRefused();
    void authorAddsLevels();
    void memoryModeRules();
    void readingCases_data();
    void readingCases();
    void editorCases();
    void levelDeleteReusesRows();
    void modelCases();
    void coloursAndPictures();
    void cutFileIsKeptBeside();
    void cutInSkippedElement();
    void unwritableFileKeepsDialogOpen();
};

void TestTmpl23Config::newExerciseWritesItsFile()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // Stands ready before the dialog exists, since a message could already appear while the dialog
    // is built or shown and would otherwise wait for a user.
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QCOMPARE(child<QTabWidget>(&dialog, "tabWidget")->currentIndex(), 0);
    QVERIFY(child<QRadioButton>(&dialog, "rbSelect")->isChecked());
    auto *maxLevels = child<QSpinBox>(&dialog, "sbMaxLevels");
    QVERIFY(!maxLevels->isEnabled());
    // The box shows a word in place of a number while the limit is off; it becomes usable in
    // memory mode, where it starts at 10.
    QCOMPARE(maxLevels->text(), QStringLiteral("Všechny"));
    QCOMPARE(child<QSpinBox>(&dialog, "sbMinAnswers")->value(), 4);
    // The upper limit depends on the mode: 4 for the select mode a new exercise starts in, 10
    // after a switch to memory mode.
    QCOMPARE(child<QSpinBox>(&dialog, "sbMinAnswers")->maximum(), 4);
    QCOMPARE(child<QComboBox>(&dialog, "cbStyle")->currentText(), QStringLiteral("Dva řádky"));
    QCOMPARE(child<QComboBox>(&dialog, "cbAlignment")->currentText(), QStringLiteral("Na střed"));
    // The starting colours of the four boxes. The buttons show them without alpha, while the file
    // has them with ff in front, for example #fffbe3d7 for the first.
    const char *colours[] = {"#fbe3d7", "#e1f0f6", "#eaf2e9", "#fefae9"};
    for (int i = 0; i < 4; ++i) {
        // Button names count from 1, the array from 0. The name sits in a variable so that its
        // bytes outlive the lookup.
        const QByteArray name = "btnBoxBg" + QByteArray::number(i + 1);
        QCOMPARE(child<QPushButton>(&dialog, name.constData())->styleSheet(),
                 QStringLiteral("background: ") + QLatin1String(colours[i]));
    }
    QCOMPARE(dialog.model()->count, 0);
    // The decimal separator follows the locale the test runs in, so the expected text is built
    // with the same locale: "3.50s" or "3,50s".
    QCOMPARE(child<QDoubleSpinBox>(&dialog, "sbSpeed2")->text(), QLocale().toString(3.5, 'f', 2) + QLatin1Char('s'));

    // OK refuses an exercise without levels (below); the new file as a
    // save writes it.
    QVERIFY(dialog.saveConfig());
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    // The whole text is compared with a stored reference, so a change of order, indentation or
    // default value in the writer fails here. The path to the reference starts from an environment
    // variable, which has to be set for the test run; unset, it reads as empty and the path no
    // longer leads to the source tree.
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)),
             QString::fromUtf8(vqtest::readFileAt(qEnvironmentVariable("FOLVEX_SOURCE_DIR")
                                         + QStringLiteral("/tests/templates/data/tmpl23_new.xml"))));
    const QString lint = vqtest::xmlLintErrors(path);
    QVERIFY2(lint.isEmpty(), qPrintable(lint));
}

// The player offers nothing to start without a level, and a card of a
// picture level that names no picture of the title shows an empty box and
// an empty flash.
void TestTmpl23Config::unplayableLevelsAreRefused_data()
{
    QTest::addColumn<QList<LevelAnswer>>("levels");
    // Empty means that OK has to accept the levels and write the file; otherwise it is the full
    // text of the message expected.
    QTest::addColumn<QString>("refusal");
    // The exercise folder inside the title, and a fifo made there under the
    // name given.
    QTest::addColumn<QString>("exercise");
    // Empty for the rows that need no fifo.
    QTest::addColumn<QString>("fifo");
    // The depth decides what the relative paths below mean. From here "../../.." is the title's
    // folder and one step more leaves the title.
    const QString inserted = QStringLiteral("swf/user_swf/cviceni");
    // The first marker takes the card's text, the second the level's ID, which counts from 0. Each
    // arg() call fills the lowest marker left, so the text has to be given before the number.
    const QString notPicture = QStringLiteral("Karta \"%1\" v úrovni s ID %2 není obrázek, úroveň je přitom "
                                              "obrázková. Vyberte, prosím, obrázek tlačítkem \"+\" v okně "
                                              "\"Odpovědi\", nebo nastavte úrovni typ \"Text\".");
    QTest::newRow("nothing added")
        << QList<LevelAnswer>()
        << QStringLiteral("Cvičení nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".") << inserted
        << QString();
    // A level that was cancelled must not count for the check: the message is the same as with
    // nothing added.
    QTest::newRow("level added and cancelled")
        << QList<LevelAnswer>({LevelAnswer{{QStringLiteral("pes")}, {}, -1, false}})
        << QStringLiteral("Cvičení nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".") << inserted
        << QString();
    // The flag for pictures is set after the braces, which give only the first four fields.
    LevelAnswer typedPictures{{QStringLiteral("kocka.png"), QStringLiteral("pes")}, {}, -1, true};
    typedPictures.images = true;
    // The first level holds a plain word too but is a text level, so it must pass. The message has
    // to name the second level, ID 1, and its second card, as the first card is a real picture.
    QTest::newRow("a typed word in a picture level")
        << QList<LevelAnswer>({LevelAnswer{{QStringLiteral("myš")}, {}, 0, true}, typedPictures})
        << notPicture.arg(QStringLiteral("pes")).arg(1) << inserted << QString();
    // From titul/swf/user_swf/cviceni four steps up end beside titul, where the test does put a
    // venku.png. The file exists and is a picture, so only its place can be the reason for the
    // refusal.
    LevelAnswer outside{{QStringLiteral("../../../../venku.png")}, {}, -1, true};
    outside.images = true;
    QTest::newRow("a picture outside the title")
        << QList<LevelAnswer>({outside}) << notPicture.arg(QStringLiteral("../../../../venku.png")).arg(0)
        << inserted << QString();
    // An exercise of the author's lies in swf/<name>: three levels up is
    // the folder around the title.
    LevelAnswer beside{{QStringLiteral("../../../venku.png")}, {}, -1, true};
    beside.images = true;
    QTest::newRow("a picture beside the title folder")
        << QList<LevelAnswer>({beside}) << notPicture.arg(QStringLiteral("../../../venku.png")).arg(0)
        << QStringLiteral("swf/cviceni") << QString();
    // A fifo would keep the reader waiting for a writer for ever.
    LevelAnswer fifoCard{{QStringLiteral("kocka.png"), QStringLiteral("roura.png")}, {}, 0, true};
    fifoCard.images = true;
    QTest::newRow("a fifo card") << QList<LevelAnswer>({fifoCard})
                                 << notPicture.arg(QStringLiteral("roura.png")).arg(0) << inserted
                                 << QStringLiteral("roura.png");
    // Three steps up from swf/user_swf/cviceni is the title, so this names titul/obrazky/pes.png.
    // In the rows that are accepted the last card of the last level has to be the correct one,
    // since the test looks for exactly that item in the written file.
    LevelAnswer pictures{{QStringLiteral("kocka.png"), QStringLiteral("../../../obrazky/pes.png")}, {}, 1, true};
    pictures.images = true;
    QTest::newRow("pictures of the title and a text level")
        << QList<LevelAnswer>({LevelAnswer{{QStringLiteral("myš"), QStringLiteral("sýr")}, {}, 0, true}, pictures})
        << QString() << inserted << QString();
    // One folder less deep than the row above: from swf/cviceni two steps up reach the title, and
    // the same picture is found.
    LevelAnswer authors{{QStringLiteral("kocka.png"), QStringLiteral("../../obrazky/pes.png")}, {}, 1, true};
    authors.images = true;
    QTest::newRow("a picture of the title beside an author's exercise")
        << QList<LevelAnswer>({authors}) << QString() << QStringLiteral("swf/cviceni") << QString();
}

void TestTmpl23Config::unplayableLevelsAreRefused()
{
    QFETCH(QList<LevelAnswer>, levels);
    QFETCH(QString, refusal);
    QFETCH(QString, exercise);
    QFETCH(QString, fifo);
    // The open title's folder with the exercise folder in it, a picture
    // beside the exercise in the title and one outside the title.
    QTemporaryDir box;
    // The title lies one folder inside the temporary one, which leaves room for a picture outside
    // the title that is still removed with the test's own files.
    QDir title(box.filePath(QStringLiteral("titul")));
    QVERIFY(title.mkpath(exercise) && title.mkpath(QStringLiteral("obrazky")));
    const QDir folder(title.filePath(exercise));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(folder.filePath(QStringLiteral("kocka.png"))));
    QVERIFY(picture.save(title.filePath(QStringLiteral("obrazky/pes.png"))));
    QVERIFY(picture.save(box.filePath(QStringLiteral("venku.png"))));
    // The open title is state of the whole process, not of the dialog, and is set before the
    // dialog is built so that it is in place for any check of a path.
    vq::titlecontext::setDocFolder(title.path(), 0);
    // Clears the title on every way out. A failing QVERIFY returns from the function at once, so a
    // plain call at the end could be skipped and later tests would run with a title whose folder
    // is gone.
    const vqtest::ScopeExit noTitle([] { vq::titlecontext::setDocFolder(QString(), 0); });

    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    for (const LevelAnswer &level : levels) {
        // The answer has to be queued first: the click opens the editor as a modal dialog and does
        // not return until it is closed.
        answers.pushDialog(level);
        child<QPushButton>(&dialog, "btnAdd")->click();
    }
    // Levels answered with "Zrušit" are left out of the count. For the row with one cancelled
    // level this is 0, although one answer was queued.
    const int added = int(std::count_if(levels.begin(), levels.end(), [](const LevelAnswer &l) { return l.accept; }));
    QCOMPARE(dialog.model()->count, added);
    // Forgets what was recorded while levels were added, so that the checks below see only what OK
    // brings up.
    answers.clear();
    // Starts OK from a tab other than the first, so that the refusal's move to tab 0 is a real
    // change and not just the tab that was open anyway.
    child<QTabWidget>(&dialog, "tabWidget")->setCurrentIndex(3);
    // Looking at the fifo is allowed; waiting on it for a second is not.
    std::unique_ptr<vqtest::FifoWatch> watch;
    if (!fifo.isEmpty()) {
        // Made after the levels were added, so a wait it has to cut can only come from OK. The
        // limit is 1000 milliseconds; the check below wants no wait to have reached it.
        watch.reset(new vqtest::FifoWatch(folder.filePath(fifo), 1000));
        QVERIFY(watch->made());
    }
    okOf(&dialog)->click();
    if (watch)
        QVERIFY2(watch->waitsCut() == 0, "the card check waited on the fifo");
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    if (refusal.isEmpty()) {
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Rebuilds the item as the writer puts it: the path as typed, an empty blinking text, then
        // the correct mark. It shows that an accepted path is not rewritten on the way to the
        // file.
        const QString correct = QStringLiteral("<item src=\"") + levels.last().cards.last()
                                + QStringLiteral("\" hint=\"\" correct=\"true\" />");
        QVERIFY2(vqtest::readFileAt(path).contains(correct.toUtf8()), vqtest::readFileAt(path).constData());
        return;
    }
    // The dialog stays open on its levels, nothing written.
    const QTabWidget *tabs = child<QTabWidget>(&dialog, "tabWidget");
    // Besides the message text, the refusal has to bring the first tab to the front.
    VQ_VERIFY_REFUSED(vqtest::ConfiguratorRefusal(answers, dialog, path).onTab(tabs, 0), refusal);
    // A refusal must not cost the author any work: every level that was added is still in the
    // table.
    QCOMPARE(dialog.model()->count, added);
}

void TestTmpl23Config::authorAddsLevels()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Both pictures lie in the exercise folder itself, which is why the level later refers to them
    // by bare names.
    const QString red = folder.filePath(QStringLiteral("cerveny.png"));
    QVERIFY(picture.save(red));
    picture.fill(Qt::blue);
    const QString blue = folder.filePath(QStringLiteral("modry.png"));
    QVERIFY(picture.save(blue));

    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    auto *add = child<QPushButton>(&dialog, "btnAdd");

    // The texts hold an ampersand and quotes, which the writer has to escape inside attributes and
    // the reader has to turn back. The second card leaves its blinking text empty.
    answers.pushDialog(LevelAnswer{{QStringLiteral("Tom & Jerry"), QStringLiteral("řekl \"ahoj\"")},
                                   {QStringLiteral("T&J"), QString()}, 0, true});
    add->click();
    // No row is marked correct here, so a level without a fixed correct card also has to pass the
    // editor and the save.
    answers.pushDialog(LevelAnswer{{QStringLiteral("kočka"), QStringLiteral("myš")}, {}, -1, true});
    add->click();
    QCOMPARE(dialog.levels().size(), 2);
    QCOMPARE(dialog.model()->count, 2);

    // "Přidat" then "Zrušit": the table stays as it was.
    answers.pushDialog(LevelAnswer{{QStringLiteral("zahozeno")}, {}, -1, false});
    add->click();
    // The list of levels, the model's count and its number of rows are separate values, so each is
    // checked for having stayed at 2.
    QCOMPARE(dialog.levels().size(), 2);
    QCOMPARE(dialog.model()->count, 2);
    QCOMPARE(dialog.model()->rowCount(), 2);
    // The preview in column 2 joins the card texts with a semicolon and a space.
    QCOMPARE(dialog.model()->index(1, 2).data().toString(), QStringLiteral("kočka; myš"));

    // A level of pictures: two files chosen through the rows' "+" buttons,
    // the second card correct.
    answers.pushDialog([&](QWidget *widget) {
        auto *editor = qobject_cast<Tmpl23DialogEdit *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        editor->findChild<QRadioButton *>(QStringLiteral("rbImages"))->setChecked(true);
        // Queued right before each click, as the file dialog opens within the click and takes the
        // answer waiting then. A missing value would count as a cancelled dialog.
        answers.pushValue(red);
        editor->answerRows().at(0).imageButton->click();
        answers.pushValue(blue);
        editor->answerRows().at(1).imageButton->click();
        editor->answerRows().at(1).correctButton->setChecked(true);
        editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return editor->result();
    });
    add->click();
    QCOMPARE(dialog.levels().size(), 3);
    QCOMPARE(dialog.levels().at(2).type, QStringLiteral("images"));
    QCOMPARE(dialog.levels().at(2).items.size(), 2);
    QVERIFY(!dialog.levels().at(2).items.at(0).correct);
    QVERIFY(dialog.levels().at(2).items.at(1).correct);
    // Inside the exercise folder and small: referred to by its name.
    QCOMPARE(dialog.levels().at(2).items.at(1).src, QStringLiteral("modry.png"));

    // Seconds in the dialog become milliseconds in the file: 3.5 is written as 3500.
    child<QDoubleSpinBox>(&dialog, "sbSpeed1")->setValue(3.5);
    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    const QString file = QString::fromUtf8(vqtest::readFileAt(path));
    // The space after the name keeps the enclosing choices element out of the count.
    QCOMPARE(file.count(QStringLiteral("<choice ")), 3);
    QVERIFY(file.contains(QStringLiteral("speed1=\"3500\"")));
    QVERIFY(file.contains(QStringLiteral("src=\"Tom &amp; Jerry\" hint=\"T&amp;J\" correct=\"true\"")));
    QVERIFY(file.contains(QStringLiteral("src=\"řekl &quot;ahoj&quot;\" hint=\"\" correct=\"false\"")));
    QVERIFY(file.contains(QStringLiteral("<choice type=\"images\">\n"
                                         "  <item src=\"cerveny.png\" hint=\"\" correct=\"false\" />\n"
                                         "  <item src=\"modry.png\" hint=\"\" correct=\"true\" />\n"
                                         "</choice>\n")));
    // The file ends with the closing tag, with no line break after it.
    QVERIFY(file.endsWith(QStringLiteral("</game>")));
    const QString lint = vqtest::xmlLintErrors(path);
    QVERIFY2(lint.isEmpty(), qPrintable(lint));

    // Read back, the levels are the same.
    Tmpl23Dialog again(folder, QStringLiteral("tmpl23.html"), nullptr);
    again.show();
    QCOMPARE(again.levels().size(), 3);
    QCOMPARE(again.levels().at(0).items.at(1).src, QStringLiteral("řekl \"ahoj\""));
    QCOMPARE(again.levels().at(0).items.at(0).hint, QStringLiteral("T&J"));
    QCOMPARE(again.model()->index(0, 2).data().toString(), QStringLiteral("Tom & Jerry; řekl \"ahoj\""));
    QCOMPARE(child<QDoubleSpinBox>(&again, "sbSpeed1")->value(), 3.5);
}

void TestTmpl23Config::memoryModeRules()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(QDir(box.path()), QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    auto *random = child<QCheckBox>(&dialog, "cbRandom");
    auto *combine = child<QCheckBox>(&dialog, "cbCombine");
    auto *keep = child<QCheckBox>(&dialog, "cbKeepCards");
    auto *maxLevels = child<QSpinBox>(&dialog, "sbMaxLevels");
    auto *minAnswers = child<QSpinBox>(&dialog, "sbMinAnswers");
    // Checked before the switch, so that the mode change has something to clear.
    random->setChecked(true);
    // Memory mode decides these options itself: random order is cleared and locked, "Kombinovat"
    // is set and locked, and keeping the cards is locked. Only the limit on levels opens up.
    child<QRadioButton>(&dialog, "rbMemory")->setChecked(true);
    QVERIFY(!random->isChecked());
    QVERIFY(!random->isEnabled());
    QVERIFY(combine->isChecked());
    QVERIFY(!combine->isEnabled());
    QVERIFY(!keep->isEnabled());
    QVERIFY(maxLevels->isEnabled());
    QCOMPARE(maxLevels->value(), 10);
    QCOMPARE(minAnswers->maximum(), 10);
    // More than select mode allows, so that the way back has to lower it.
    minAnswers->setValue(8);

    // Going back unlocks "Kombinovat" but leaves it checked, as its former state is not restored.
    // Random order stays locked at this point.
    child<QRadioButton>(&dialog, "rbSelect")->setChecked(true);
    QVERIFY(combine->isEnabled());
    QVERIFY(combine->isChecked());
    QVERIFY(keep->isEnabled());
    QVERIFY(!random->isEnabled());
    // The 8 set in memory mode is brought down to the select mode's limit of 4, so no number out
    // of range can reach the file.
    QCOMPARE(minAnswers->value(), 4);

    // A level of two cards does not suit composed answers: its row is red.
    answers.pushDialog(LevelAnswer{{QStringLiteral("a")}, {}, -1, true});
    child<QPushButton>(&dialog, "btnAdd")->click();
    QCOMPARE(dialog.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // With the option off, two cards are fine and the new row starts white.
    combine->setChecked(false);
    answers.pushDialog(LevelAnswer{{QStringLiteral("b"), QStringLiteral("c")}, {}, -1, true});
    child<QPushButton>(&dialog, "btnAdd")->click();
    QCOMPARE(dialog.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // Switching the option on has to judge the rows already in the table again: the first level
    // with one card stays white, the second with two turns to the light red below.
    combine->setChecked(true);
    QCOMPARE(dialog.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(dialog.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 204, 204));
}

void TestTmpl23Config::readingCases_data()
{
    QTest::addColumn<QByteArray>("xml");
    // Gets the dialog after its OK and the text of the file it wrote, so a row can check both what
    // was read and what became of it. A failed check leaves only the lambda, but it is still
    // recorded against the running row.
    QTest::addColumn<DialogCheck>("check");

    QTest::newRow("no box: four white boxes")
        << gameFile(QLatin1String(plainGame), QString(), QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               QCOMPARE(d.answerBoxes().size(), 4);
               for (const vq::Tmpl23Box &b : d.answerBoxes())
                   QCOMPARE(b.color, QColor(Qt::white));
               // Boxes filled in by the reader are saved like any others, with full alpha, so the
               // next reading finds four.
               QCOMPARE(written.count(QStringLiteral("<box color=\"#ffffffff\"")), 4);
           });
    QString six;
    // One arg() call fills both places of the marker. Box i gets the number i + 10 in its colour
    // and its file name, which makes every box distinguishable: b10.png to b15.png.
    for (int i = 0; i < 6; ++i)
        six += QStringLiteral("  <box color=\"#ff0000%1\" background=\"b%1.png\" border=\"7\" />\n").arg(i + 10);
    QTest::newRow("six boxes kept")
        << gameFile(QLatin1String(plainGame), six, QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               QCOMPARE(d.answerBoxes().size(), 6);
               // The fourth field shows the box with index 3, hence 13.
               QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("boxBg4"))->text(), QStringLiteral("b13.png"));
               QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("sbBoxBorder"))->value(), 7);
               QCOMPARE(written.count(QStringLiteral("<box ")), 6);
               // The last of the six, index 5. It has to come out as it was read, so boxes beyond
               // the fourth are not dropped by a save.
               QVERIFY(written.contains(QStringLiteral("<box color=\"#ff000015\" background=\"b15.png\" border=\"7\" />")));
           });
    // A file without a mode is read as memory mode, unlike a new exercise, which starts in select
    // mode. The save then writes the mode out.
    QTest::newRow("mode missing: memory")
        << gameFile(QStringLiteral("speed1=\"5000\""), QLatin1String(oneBox), QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               QVERIFY(d.findChild<QRadioButton *>(QStringLiteral("rbMemory"))->isChecked());
               QVERIFY(written.contains(QStringLiteral("mode=\"memory\"")));
           });
    QTest::newRow("not_first kept")
        << gameFile(QLatin1String(plainGame), QLatin1String(oneBox),
                    QStringLiteral("<choice type=\"text\">\n  <item src=\"a\" hint=\"\" not_first=\"true\" correct=\"false\" />\n"
                                   "  <item src=\"b\" hint=\"\" not_first=\"no\" correct=\"false\" />\n"
                                   "  <item src=\"c\" hint=\"\" correct=\"false\" />\n</choice>\n"))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               // Only the value "true" takes the "first" flag away; "no" and a missing attribute
               // both leave it set. The writer puts the attribute only where the flag is off, so
               // "no" vanishes from item b.
               QVERIFY(!d.levels().at(0).items.at(0).first);
               QVERIFY(d.levels().at(0).items.at(1).first);
               QVERIFY(d.levels().at(0).items.at(2).first);
               QVERIFY(written.contains(QStringLiteral("<item src=\"a\" hint=\"\" not_first=\"true\" correct=\"false\" />")));
               QVERIFY(written.contains(QStringLiteral("<item src=\"b\" hint=\"\" correct=\"false\" />")));
               QVERIFY(written.contains(QStringLiteral("<item src=\"c\" hint=\"\" correct=\"false\" />")));
           });
    QTest::newRow("level without type")
        << gameFile(QLatin1String(plainGame), QLatin1String(oneBox),
                    QStringLiteral("<choice>\n  <item src=\"x\" correct=\"true\" />\n</choice>\n"))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               // The missing type stays an empty string and is written as one; it is not replaced
               // by "text". The missing blinking text likewise appears as an empty attribute.
               QCOMPARE(d.levels().at(0).type, QString());
               QVERIFY(d.levels().at(0).items.at(0).correct);
               QVERIFY(written.contains(QStringLiteral("<choice type=\"\">\n  <item src=\"x\" hint=\"\" correct=\"true\" />\n")));
           });
    QTest::newRow("750 ms shown as 0.75 s")
        << gameFile(QStringLiteral("mode=\"select\" speed1=\"750\" speed2=\"x\""), QLatin1String(oneBox),
                    QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               auto *speed1 = d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed1"));
               // Two decimals are needed here: with one, 0.75 would be rounded and the save would
               // not give back 750. The second speed is no number and is read as 0, which the file
               // then states.
               QCOMPARE(speed1->value(), 0.75);
               QCOMPARE(speed1->text(), QLocale().toString(0.75, 'f', 2) + QLatin1Char('s'));
               QCOMPARE(d.findChild<QDoubleSpinBox *>(QStringLiteral("sbSpeed2"))->value(), 0.0);
               QVERIFY(written.contains(QStringLiteral("speed1=\"750\" speed2=\"0\"")));
           });
    QTest::newRow("empty background_color stays black")
        << gameFile(QStringLiteral("mode=\"select\" background_color=\"\""), QLatin1String(oneBox),
                    QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               // Black is shown and also saved, with full alpha, so after one save the attribute
               // is no longer empty.
               QCOMPARE(d.backgroundColor(), QColor(Qt::black));
               QVERIFY(written.contains(QStringLiteral("background_color=\"#ff000000\"")));
           });
    QTest::newRow("box without colour written with an empty one")
        << gameFile(QLatin1String(plainGame), QStringLiteral("  <box color=\"nic\" background=\"\" />\n"),
                    QLatin1String(oneLevel))
        << DialogCheck([](Tmpl23Dialog &d, const QString &written) {
               // A value that is no colour is kept as an invalid colour and not turned into white
               // or black; it is saved as an empty attribute. The border, missing in this file,
               // comes out as 5.
               QVERIFY(!d.answerBoxes().at(0).color.isValid());
               QVERIFY(written.contains(QStringLiteral("  <box color=\"\" background=\"\" border=\"5\" />\n")));
           });
}

void TestTmpl23Config::readingCases()
{
    QFETCH(QByteArray, xml);
    QFETCH(DialogCheck, check);
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    // Has to be in place before the dialog is built, as the dialog takes its content from this
    // file.
    QVERIFY(writeBytes(path, xml));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    // Together with the lack of messages this shows that the odd values count as a whole file, not
    // as a damaged one.
    QVERIFY(!dialog.readOnlyInPart());
    // Nothing was changed, so what is written is what the dialog made of the file it read.
    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString written = QString::fromUtf8(vqtest::readFileAt(path));
    check(dialog, written);
    // A whole file is written over without a copy.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".bak")));
}

void TestTmpl23Config::editorCases()
{
    QTemporaryDir box;
    vqtest::ModalAnswerer answers;
    vq::Tmpl23Choice level;
    level.type = QStringLiteral("text");
    for (const char *src : {"a", "b", "c"}) {
        vq::Tmpl23Item item;
        item.src = QLatin1String(src);
        item.hint = QLatin1String(src) + QStringLiteral("!");
        // Marks both b and c as correct, a state the editor's rows cannot show, since only one row
        // can be marked.
        item.correct = item.src != QLatin1String("a");
        // Starts all cards with the flag off, to show below that the editor gives it back on.
        item.first = false;
        level.items.append(item);
    }
    {
        // Two cards marked correct: the later one stays; the hidden "První"
        // boxes stay checked without "Kombinovat".
        Tmpl23DialogEdit editor(level, 4, false, QDir(box.path()), nullptr);
        editor.setMode(QStringLiteral("select"));
        QCOMPARE(editor.answerRows().size(), 4);
        QVERIFY(!editor.answerRows().at(1).correctButton->isChecked());
        QVERIFY(editor.answerRows().at(2).correctButton->isChecked());
        // While one row is the correct one, only that row's blinking text can be edited.
        QVERIFY(!editor.answerRows().at(0).hintEdit->isEnabled());
        QVERIFY(editor.answerRows().at(2).hintEdit->isEnabled());
        const vq::Tmpl23Choice edited = editor.choice();
        // The fourth row is empty and gives no card, so three come back.
        QCOMPARE(edited.items.size(), 3);
        QVERIFY(!edited.items.at(1).correct);
        QVERIFY(edited.items.at(2).correct);
        for (const vq::Tmpl23Item &item : edited.items)
            QVERIFY(item.first);
    }
    {
        // Blanks count as filled; an empty row is dropped with its blinking text.
        Tmpl23DialogEdit editor(vq::Tmpl23Choice(), 4, true, QDir(box.path()), nullptr);
        editor.setMode(QStringLiteral("memory"));
        QCOMPARE(editor.answerRows().size(), 4);
        // Asks for isHidden because this editor is never shown: isVisible would be false for every
        // widget in it, whatever the editor did with the box.
        QVERIFY(!editor.answerRows().at(0).firstBox->isHidden());
        // Typed into the second row with the first left empty, so the card that comes back also
        // shows that gaps are closed: row 1 becomes item 0.
        editor.answerRows().at(1).cardEdit->setText(QStringLiteral("  "));
        editor.answerRows().at(2).hintEdit->setText(QStringLiteral("bez karty"));
        editor.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QVERIFY(answers.shown().isEmpty());
        const vq::Tmpl23Choice edited = editor.choice();
        QCOMPARE(edited.items.size(), 1);
        QCOMPARE(edited.items.at(0).src, QStringLiteral("  "));
        QVERIFY(!edited.items.at(0).correct);
    }
    {
        // A new level without "Kombinovat": four rows, the "První" boxes
        // hidden; the "+" buttons follow the kind; a correct row leaves
        // only its blinking text editable until "Náhodně".
        Tmpl23DialogEdit editor(vq::Tmpl23Choice(), 4, false, QDir(box.path()), nullptr);
        editor.setMode(QStringLiteral("select"));
        editor.show();
        const auto &rows = editor.answerRows();
        QCOMPARE(rows.size(), 4);
        QVERIFY(rows.at(0).firstBox->isHidden());
        QVERIFY(!rows.at(0).imageButton->isEnabled());
        editor.findChild<QRadioButton *>(QStringLiteral("rbImages"))->setChecked(true);
        QVERIFY(rows.at(3).imageButton->isEnabled());
        rows.at(0).cardEdit->setText(QStringLiteral("a.png"));
        // A reference to the start folder that all picture dialogs share. It is set to a path that
        // does not exist, so that any change made by a cancelled dialog would show.
        vq::prompts::imageFileDialogPath() = QStringLiteral("/nikde");
        rows.at(0).imageButton->click();   // the file dialog cancelled
        QCOMPARE(rows.at(0).cardEdit->text(), QStringLiteral("a.png"));
        QCOMPARE(vq::prompts::imageFileDialogPath(), QStringLiteral("/nikde"));
        editor.findChild<QRadioButton *>(QStringLiteral("rbText"))->setChecked(true);
        QVERIFY(!rows.at(3).imageButton->isEnabled());
        QCOMPARE(rows.at(0).cardEdit->text(), QStringLiteral("a.png"));
        rows.at(2).correctButton->setChecked(true);
        QVERIFY(!rows.at(0).hintEdit->isEnabled());
        QVERIFY(rows.at(2).hintEdit->isEnabled());
        // Random order has no correct row, so the blinking texts of all rows open up again.
        editor.findChild<QRadioButton *>(QStringLiteral("rbRandom"))->setChecked(true);
        QVERIFY(rows.at(0).hintEdit->isEnabled());
        // The picture kind chosen in between leaves no trace in the level.
        QCOMPARE(editor.choice().type, QStringLiteral("text"));
    }
    {
        // Nothing filled: the message, and the editor stays open.
        Tmpl23DialogEdit editor(vq::Tmpl23Choice(), 1, true, QDir(box.path()), nullptr);
        // Shown first, so that the visibility check below tells an open editor from one that was
        // never on the screen.
        editor.show();
        editor.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        QVERIFY(editor.isVisible());
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Vyplňte alespoň jednu možnost."));
    }
}

void TestTmpl23Config::levelDeleteReusesRows()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    // The three cards are named after their positions, nula, jedna and dva, so the later checks
    // can tell which level moved where.
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("tmpl23_config.xml")),
                       gameFile(QLatin1String(plainGame), QLatin1String(oneBox),
                                QStringLiteral("<choice type=\"text\"><item src=\"nula\" /></choice>\n"
                                               "<choice type=\"text\"><item src=\"jedna\" /></choice>\n"
                                               "<choice type=\"text\"><item src=\"dva\" /></choice>\n"))));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QCOMPARE(dialog.model()->count, 3);
    auto *table = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    // Each row carries its own buttons as widgets in the table: column 0 holds the one that
    // deletes, column 3 the one that edits.
    auto *remove = qobject_cast<QToolButton *>(table->indexWidget(dialog.model()->index(1, 0)));
    QVERIFY(remove);
    // The first click is answered with No and must leave all three levels; the same button is then
    // used again for the real deletion.
    answers.push(QMessageBox::No);
    remove->click();
    QCOMPARE(dialog.levels().size(), 3);
    answers.push(QMessageBox::Yes);
    remove->click();
    QCOMPARE(answers.last().text, QStringLiteral("Opravdu smazat?"));
    QCOMPARE(dialog.levels().size(), 2);
    QCOMPARE(dialog.model()->count, 2);
    // The table hides its last row instead of removing it. The levels behind the deleted one move
    // up a row, so row 1 now shows "dva".
    QVERIFY(table->isRowHidden(2));
    QCOMPARE(dialog.model()->index(1, 2).data().toString(), QStringLiteral("dva"));
    // The buttons of row 1 now act on the former level 2.
    answers.pushDialog([](QWidget *widget) {
        auto *editor = qobject_cast<Tmpl23DialogEdit *>(widget);
        // The lambda first checks which level the editor was opened on. With the wrong one it
        // gives Rejected, the card is not renamed, and the comparison after the click fails.
        if (!editor || editor->answerRows().at(0).cardEdit->text() != QLatin1String("dva"))
            return int(QDialog::Rejected);
        editor->answerRows().at(0).cardEdit->setText(QStringLiteral("dvě"));
        editor->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        return editor->result();
    });
    qobject_cast<QPushButton *>(table->indexWidget(dialog.model()->index(1, 3)))->click();
    QCOMPARE(dialog.levels().at(1).items.at(0).src, QStringLiteral("dvě"));
    // "Přidat" shows the hidden third row again.
    answers.pushDialog(LevelAnswer{{QStringLiteral("tři")}, {}, -1, true});
    child<QPushButton>(&dialog, "btnAdd")->click();
    QCOMPARE(dialog.model()->count, 3);
    // Still three rows: the hidden one is used again, and no fourth is made.
    QCOMPARE(dialog.model()->rowCount(), 3);
    QVERIFY(!table->isRowHidden(2));
    QCOMPARE(dialog.model()->index(2, 2).data().toString(), QStringLiteral("tři"));
}

void TestTmpl23Config::modelCases()
{
    // The model gets the address of this list and reads it on each request, so levels added later
    // show up without telling it. The list is declared first and therefore outlives the model.
    QList<vq::Tmpl23Choice> levels;
    vq::Tmpl23DialogModel model(&levels);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 4);
    vq::Tmpl23Choice one;
    vq::Tmpl23Item item;
    // The card text contains the separator itself. The preview does not escape it, so "a; b" and
    // "c" read as three parts.
    item.src = QStringLiteral("a; b");
    one.items << item;
    item.src = QStringLiteral("c");
    one.items << item;
    levels << vq::Tmpl23Choice() << one;
    // Set by hand to one more than the two levels, for the case of a row without a level behind
    // it.
    model.count = 3;
    model.viewRows = 3;
    model.setRowColor(2, Qt::red);
    QCOMPARE(model.index(0, 1).data().toInt(), 0);
    QCOMPARE(model.index(0, 2).data().toString(), QString());
    QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("a; b; c"));
    // A row beyond the levels: no preview, still its number.
    QCOMPARE(model.index(2, 2).data().toString(), QString());
    QCOMPARE(model.index(2, 1).data().toInt(), 2);
    // Column 0 has no text, as the table puts a button there.
    QVERIFY(!model.index(1, 0).data().isValid());
    // Qt's AlignCenter: 0x80 for the vertical centre and 0x04 for the horizontal one.
    QCOMPARE(model.index(1, 3).data(Qt::TextAlignmentRole).toInt(), 0x84);
    QCOMPARE(model.index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(model.index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // A colour set far past the rows in use must leave the rows between at white and not break the
    // lookup.
    model.setRowColor(5, Qt::blue);
    QCOMPARE(model.rowColor(4), QColor(Qt::white));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Náhled"));
    // A section past the four columns gives its own number, counted from 0. The row header has no
    // text.
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("4"));
    QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
}

// Colours through the colour dialog (the background and the boxes with
// their alpha), a cancelled dialog keeps the colour; a cancelled file
// dialog keeps the path and the start folder; a chosen picture is taken in.
void TestTmpl23Config::coloursAndPictures()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString file = folder.filePath(QStringLiteral("pozadi.png"));
    QVERIFY(picture.save(file));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    // Red, green, blue, then alpha. The button shows it without alpha as #801020; the file puts
    // the alpha in front, as #30801020.
    answers.pushValue(QColor(0x80, 0x10, 0x20, 0x30));
    child<QPushButton>(&dialog, "btnBgColor")->click();
    QCOMPARE(answers.last().title, QStringLiteral("Zvol barvu pozadí"));
    QCOMPARE(child<QPushButton>(&dialog, "btnBgColor")->styleSheet(), QStringLiteral("background: #801020"));
    // With no value queued the colour dialog counts as cancelled, so the button keeps its starting
    // colour.
    child<QPushButton>(&dialog, "btnBoxBg2")->click();   // cancelled
    QCOMPARE(child<QPushButton>(&dialog, "btnBoxBg2")->styleSheet(), QStringLiteral("background: #e1f0f6"));
    answers.pushValue(QColor(1, 2, 3, 4));
    child<QPushButton>(&dialog, "btnBoxBg3")->click();
    // The font colour is saved without alpha, in six digits, unlike the background and the boxes.
    answers.pushValue(QColor(0xaa, 0xbb, 0xcc));
    child<QPushButton>(&dialog, "btnFontColor")->click();

    vq::prompts::imageFileDialogPath() = QStringLiteral("/nikde");
    child<QLineEdit>(&dialog, "bg")->setText(QStringLiteral("stary.png"));
    child<QPushButton>(&dialog, "btnBgAdd")->click();   // cancelled
    QCOMPARE(child<QLineEdit>(&dialog, "bg")->text(), QStringLiteral("stary.png"));
    QCOMPARE(vq::prompts::imageFileDialogPath(), QStringLiteral("/nikde"));
    answers.pushValue(file);
    child<QPushButton>(&dialog, "btnBoxBgAdd1")->click();
    QCOMPARE(answers.last().title, QStringLiteral("Zvol pozadí"));
    // The picture already lies in the exercise folder, so the field gets just its name.
    QCOMPARE(child<QLineEdit>(&dialog, "boxBg1")->text(), QStringLiteral("pozadi.png"));
    // A chosen file moves the shared start folder to the place it came from, in contrast to the
    // cancelled dialog above.
    QCOMPARE(vq::prompts::imageFileDialogPath(), box.path());
    // The style decides which alignments are offered: after the change to the second style the
    // list stands on "Nahoru", not on the earlier "Na střed". The alignment is therefore chosen
    // after the style.
    child<QComboBox>(&dialog, "cbStyle")->setCurrentIndex(1);
    QCOMPARE(child<QComboBox>(&dialog, "cbAlignment")->currentText(), QStringLiteral("Nahoru"));
    child<QComboBox>(&dialog, "cbAlignment")->setCurrentIndex(2);
    // A level, which OK asks for.
    answers.pushDialog(LevelAnswer{{QStringLiteral("pes")}, {}, -1, true});
    child<QPushButton>(&dialog, "btnAdd")->click();

    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString written = QString::fromUtf8(vqtest::readFileAt(folder.filePath(QStringLiteral("tmpl23_config.xml"))));
    QVERIFY(written.contains(QStringLiteral("background=\"stary.png\" background_color=\"#30801020\"")));
    QVERIFY(written.contains(QStringLiteral("font_color=\"#aabbcc\"")));
    QVERIFY(written.contains(QStringLiteral("<graphics style=\"horizontal\" align=\"bottom\" final_image=\"\">")));
    // Three boxes, three cases: the first only got a picture, the second is untouched after its
    // cancelled dialog, and the third has the new colour with its low alpha of 4 kept.
    QVERIFY(written.contains(QStringLiteral("  <box color=\"#fffbe3d7\" background=\"pozadi.png\" border=\"5\" />\n"
                                            "  <box color=\"#ffe1f0f6\" background=\"\" border=\"5\" />\n"
                                            "  <box color=\"#04010203\" background=\"\" border=\"5\" />\n")));
}

void TestTmpl23Config::cutFileIsKeptBeside()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    const QByteArray whole = gameFile(QLatin1String(plainGame), QLatin1String(oneBox),
                                      QStringLiteral("<choice type=\"text\">\n  <item src=\"první\" />\n</choice>\n"
                                                     "<choice type=\"text\">\n  <item src=\"druhá\" />\n</choice>\n"
                                                     "<choice type=\"text\">\n  <item src=\"třetí\" />\n"
                                                     "  <item src=\"čtvrtá\" />\n</choice>\n"));
    // Ten bytes into the last item the file ends, with "<item sr" as its last characters. The
    // third level thus has one full card but no closing tag, while the first two are complete.
    const QByteArray cut = whole.left(whole.indexOf("  <item src=\"čtvrtá\"") + 10);
    QVERIFY(writeBytes(path, cut));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QVERIFY(dialog.readOnlyInPart());
    // The third level is given up as a whole, even though its first card could be read; only
    // closed levels are kept.
    QCOMPARE(dialog.levels().size(), 2);
    QCOMPARE(dialog.model()->count, 2);
    QCOMPARE(dialog.levels().at(1).items.at(0).src, QStringLiteral("druhá"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().text,
             QStringLiteral("Soubor tmpl23_config.xml se podařilo načíst jen zčásti: dialog ukazuje jen to, co v "
                            "něm stálo před chybou. Před prvním uložením se původní soubor uschová vedle nového "
                            "jako tmpl23_config.xml.bak."));
    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The copy has to match the damaged file byte for byte, since the third level is left nowhere
    // else once the new file is written.
    QCOMPARE(vqtest::readFileAt(path + QStringLiteral(".bak")), cut);
    const QString lint = vqtest::xmlLintErrors(path);
    QVERIFY2(lint.isEmpty(), qPrintable(lint));
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(path)).count(QStringLiteral("<choice ")), 2);
}

// A file that ends inside an element being skipped: the reader's message,
// then the one of a file read only in part.
void TestTmpl23Config::cutInSkippedElement()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    // The unknown element has a complete child, so the skipping has to get past that child's end
    // and still look for the end of the outer element, which never comes.
    const QByteArray cut = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<game mode=\"select\" min_answers=\"3\">\n"
                           "<poznamka>\n  <radek>text</radek>\n";
    QVERIFY(writeBytes(path, cut));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.shown().at(0).title, QStringLiteral("Chyba"));
    QCOMPARE(answers.shown().at(0).text, QStringLiteral("Nenalezen ukončovací tag /poznamka."));
    QVERIFY(answers.shown().at(1).text.contains(QStringLiteral("jen zčásti")));
    // What stood before the cut is kept: the attribute of the game element was read. The graphics
    // never came, so the dialog falls back to four boxes.
    QCOMPARE(child<QSpinBox>(&dialog, "sbMinAnswers")->value(), 3);
    QCOMPARE(dialog.answerBoxes().size(), 4);
    // A level, which OK asks for.
    answers.pushDialog(LevelAnswer{{QStringLiteral("pes")}, {}, -1, true});
    child<QPushButton>(&dialog, "btnAdd")->click();
    okOf(&dialog)->click();
    QCOMPARE(vqtest::readFileAt(path + QStringLiteral(".bak")), cut);
}

void TestTmpl23Config::unwritableFileKeepsDialogOpen()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    const QString path = folder.filePath(QStringLiteral("tmpl23_config.xml"));
    const QByteArray before = gameFile(QLatin1String(plainGame), QLatin1String(oneBox), QLatin1String(oneLevel));
    QVERIFY(writeBytes(path, before));
    vqtest::ModalAnswerer answers;
    Tmpl23Dialog dialog(folder, QStringLiteral("tmpl23.html"), nullptr);
    dialog.show();
    // A change that is easy to find in the file, to tell the failed save from the later one that
    // works.
    child<QCheckBox>(&dialog, "cbRandom")->setChecked(true);
    {
        // The lock lasts for this block. Its end opens the folder again, which the second OK below
        // depends on.
        vqtest::LockedFolder locked(box.path());
        // Where the lock does not hold, the save would succeed and the checks would say nothing,
        // so the test is skipped rather than failed.
        if (!locked.isLocked())
            QSKIP("the folder cannot be locked here");
        okOf(&dialog)->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // Only the start and the final full stop are fixed; the reason between them is left open.
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nelze zapsat soubor tmpl23_config.xml:\n")),
                 qPrintable(answers.last().text));
        QVERIFY(answers.last().text.endsWith(QLatin1Char('.')));
    }
    // A failed save must leave the old file as it was, neither emptied nor half written.
    QCOMPARE(vqtest::readFileAt(path), before);
    // The same dialog saves the same change without any new input, so a failed attempt does not
    // spoil its state.
    okOf(&dialog)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(vqtest::readFileAt(path).contains("random=\"true\""));
}

// Builds the application object that widgets need and runs the test slots. The include after it
// brings in the code moc makes for a Q_OBJECT class defined in a source file; without it the class
// does not link.
QTEST_MAIN(TestTmpl23Config)
#include "tst_tmpl23config.moc"
