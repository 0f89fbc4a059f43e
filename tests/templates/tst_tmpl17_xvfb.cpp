// The animated fill-in exercise in the program: inserted through its
// configurator, and the saved exercise played by real clicks.

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl17/Tmpl17Choice.h"
#include "templates/tmpl17/Tmpl17ConfigXml.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "templates/tmpl17/Tmpl17Model.h"

#include "ModalAnswerer.h"
#include "PlayerView.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XmlLint.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Decodes as UTF-8, which the Czech words compared below depend on. A file that cannot be opened
// gives an empty string, so a check for expected content then fails.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Builds the answer for the properties dialog that follows the configurator. The name is copied
// into the lambda, which runs after this function has returned.
vqtest::ModalAnswerer::DialogFiller fillInProperties(const QString &name)
{
    return [name](QWidget *widget) {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // OK is clicked rather than the dialog accepted directly, so its own checks apply, and the
        // result read next is what they led to.
        prop->buttonBox->button(QDialogButtonBox::Ok)->click();
        return prop->result();
    };
}

// Selects the first match and confirms it. QTextDocument::find() ignores case by default, so a
// search for "pes" could stop at "Pes"; the final comparison turns that into false.
bool selectWord(QTextEdit *editor, const QString &word)
{
    QTextCursor found = editor->document()->find(word);
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    return editor->textCursor().selectedText() == word;
}

// One gap's model with its choices (the first one named right).
vq::Tmpl17Model *gapModel(QObject *owner, int animation, const QList<QPair<QString, QString>> &choices, int right)
{
    // The model belongs to the given owner and is deleted with it, so the returned pointer must
    // not be used after that.
    auto *model = new vq::Tmpl17Model(owner);
    model->animation = animation;
    model->font = QFont(QStringLiteral("DejaVu Sans"), 24);
    for (const auto &choice : choices)
        model->choiceList.append(new vq::Tmpl17Choice(choice.first, choice.second));
    // The right answer is a zero-based row of the choice list: with the usual choices, 1 means
    // "pes".
    model->rightRow = right;
    return model;
}

// The choices of gap 1 in the usual exercise: a text that looks like
// markup, the right one, and a picture.
QList<QPair<QString, QString>> usualFirstChoices()
{
    // Each pair is a value and a picture file, which is empty for a text choice. play() relies on
    // this order: 0 is clicked as the wrong choice, 1 as the right one, and 2 is checked for its
    // picture.
    return {{QStringLiteral("<img src=x onerror=document.title='hit'>"), QString()},
            {QStringLiteral("pes"), QString()},
            {QStringLiteral("auto"), QStringLiteral("cerveny.png")}};
}

// The exercise unpacked into the folder with its file (pictures
// "cerveny.png", 60 x 40, and "vysoky.png", 60 x 140, beside it); the page's
// path, empty when it could not be made.
QString makeFillIn(const QTemporaryDir &box, bool shuffle,
                   const QList<QPair<QString, QString>> &firstChoices = usualFirstChoices())
{
    // The page is unpacked before the folder is changed, as the sound removed further down is one
    // of the files that unpacking may put there.
    const QString page = box.filePath(QStringLiteral("tmpl17.html"));
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The tall picture is higher than a line of text, so a choice grows noticeably once it has
    // loaded. scatteredPicturesStayInside() depends on that.
    QImage tall(60, 140, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    if (!red.save(box.filePath(QStringLiteral("cerveny.png"))) || !tall.save(box.filePath(QStringLiteral("vysoky.png"))))
        return QString();
    // A sound that cannot play: the wrong answer's file is missing.
    QFile::remove(box.filePath(QStringLiteral("bad_sound.mp3")));
    // Owns both gap models until the function returns. They are needed just to build the
    // question's XML, which the settings then hold as text.
    QObject owner;
    QMap<int, vq::Tmpl17Model *> gaps;
    // The keys 1 and 2 must match the link targets in the question text below. The right row is
    // fixed at 1 here, so a list of first choices needs at least two entries.
    gaps.insert(1, gapModel(&owner, 1, firstChoices, 1));
    gaps.insert(2, gapModel(&owner, 7, {{QStringLiteral("kočku"), QString()}, {QStringLiteral("myš"), QString()}}, 0));
    vq::Tmpl17Settings s;
    s.hdrText = QStringLiteral("Zvířata");
    s.hdrFont = QFont(QStringLiteral("DejaVu Sans"), 24);
    s.hdrColor = Qt::black;
    s.todoText = QStringLiteral("Doplň slova");
    s.todoFont = QFont(QStringLiteral("DejaVu Sans"), 20);
    s.todoColor = Qt::black;
    s.questionFont = QFont(QStringLiteral("DejaVu Sans"), 28);
    s.shuffle = shuffle;
    // The question ends with a gap: nothing comes after it.
    s.questionXml = vq::tmpl17QuestionXml(
        QStringLiteral("<html><body><p>Máme [b]doma[/b] <a href=\"1\">x</a> a# <a href=\"2\">y</a></p></body></html>"),
        gaps);
    // The settings go beside the page and the pictures, which the choices name by bare file name.
    QFile file(box.filePath(QStringLiteral("tmpl17_sample.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(vq::tmpl17ConfigXml(s).toUtf8());
    return page;
}

// Describes the page for failure messages. The number of wrong choices and the current gap show
// how far the play had got.
QString seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | bad ")
           + player.attributeOf(QStringLiteral("body"), QStringLiteral("data-bad")) + QStringLiteral(" | gap ")
           + player.attributeOf(QStringLiteral("body"), QStringLiteral("data-gap")) + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// The index follows the order in which the choices were given, not their place on the screen.
// play() uses the same indexes whether or not the choices are scattered.
QString choiceSelector(int index)
{
    return QStringLiteral(".exc-choice[data-choice=\"%1\"]").arg(index);
}

// The choices (of count) that do not lie inside the area, give or take the
// swing of their animation; empty when all do.
QString choicesOutside(vqtest::PlayerView &player, int count)
{
    // The area is widened by 6 pixels on every side, so a choice swinging 4 pixels over the edge
    // passes and one 10 pixels over is listed. A choice that is not shown counts as outside.
    // Positions are read anew on each call, which lets the function be polled.
    const QRect area = player.rectOf(QStringLiteral("#exc-choices-area")).adjusted(-6, -6, 6, 6);
    QStringList outside;
    for (int i = 0; i < count; ++i) {
        const QRect r = player.rectOf(choiceSelector(i));
        if (r.isNull() || !area.contains(r))
            outside << QStringLiteral("%1 at %2,%3 %4x%5").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    return outside.join(QStringLiteral(", "));
}

void clickChoice(vqtest::PlayerView &player, int index)
{
    // The choice may be moving, so its position is taken right before the click, and its centre
    // leaves room for a small swing.
    const QRect r = player.rectOf(choiceSelector(index));
    QVERIFY2(!r.isNull(), qPrintable(QStringLiteral("choice %1: ").arg(index) + seen(player)));
    player.click(r.center());
}

} // namespace

// The title window opened in initTestCase() serves insertByConfigurator(). The playing tests use a
// page in a temporary folder and need just the X display.
class TestTmpl17Xvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void insertByConfigurator();
    void play_data();
    void play();
    void scatteredPicturesStayInside();
};

void TestTmpl17Xvfb::initTestCase()
{
    // Skipping in initTestCase() leaves out every other test of the class as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("doplnovani"), QStringLiteral("Doplňování")));
}

// Drives the real dialogs from answers queued in advance, then checks the exercise's files and the
// database. The queue follows the order of the questions: the configurator, the picture file asked
// for from inside it, and the properties dialog.
void TestTmpl17Xvfb::insertByConfigurator()
{
    vq::prefs.setNewExerciseByWizard(false);
    // Collects what the configurator showed at two moments, before any word was selected and after
    // the first gap was made. An early rejection leaves it shorter than the text expected below.
    QString shown;
    const QString png = sandbox.filePath(QStringLiteral("kocka.png"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(png));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&shown](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl17Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->show();
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("addChoiceBut"));
        auto *editor = dialog->findChild<QTextEdit *>(QStringLiteral("questionEdit"));
        auto *table = dialog->findChild<QTableView *>(QStringLiteral("choicesTableView"));
        // Nothing is selected in the question yet, so adding a choice must still be disabled.
        shown = dialog->windowTitle() + (add->isEnabled() ? QStringLiteral("|add") : QStringLiteral("|no add"));
        editor->setPlainText(QStringLiteral("Máme doma pes a kočku."));
        if (!selectWord(editor, QStringLiteral("pes")))
            return int(QDialog::Rejected);
        // Adding with a word selected turns the word into a gap and makes it the gap's first and
        // right choice. The text recorded for "pes" is therefore "|1 right pes".
        QTest::mouseClick(add, Qt::LeftButton);
        // Gaps are numbered from 1. value() returns null when the gap was not created, which the
        // next check turns into a rejection.
        vq::Tmpl17Model *gap = dialog->gaps()->models().value(1);
        if (!gap)
            return int(QDialog::Rejected);
        shown += QStringLiteral("|%1 right %2").arg(gap->choiceList.size()).arg(gap->choiceList.at(gap->rightRow)->value);
        // Two more clicks must extend the same gap to three choices, not start new ones. Row 0
        // stays "pes" and rows 1 and 2 are filled in next.
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(add, Qt::LeftButton);
        if (gap->choiceList.size() != 3)
            return int(QDialog::Rejected);
        // Column 2 of the table holds the editor of a choice's text and column 3 its file picker.
        // The widgets are reached through the model's indexes, so the rows must exist by now.
        qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(1, 2)))->setText(QStringLiteral("kočka"));
        qobject_cast<vq::LineEditVal *>(table->indexWidget(gap->index(2, 2)))->setText(QStringLiteral("obrázek"));
        // Asks for a file while the configurator is still open; the picture path queued after this
        // lambda is the answer.
        qobject_cast<vq::FileSelect *>(table->indexWidget(gap->index(2, 3)))->slotSelect();
        // Selecting another word makes the next click on the add button start a second gap, with
        // "kočku" as its right choice.
        if (!selectWord(editor, QStringLiteral("kočku")))
            return int(QDialog::Rejected);
        QTest::mouseClick(add, Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
        return dialog->result();
    });
    // Must stand between the two dialogs in the queue, since the picture is asked for before the
    // configurator closes.
    answers.pushValue(png);
    answers.pushDialog(fillInProperties(QStringLiteral("Doplňování")));
    trigger("actionInsTmpl17Cfg");
    QCOMPARE(shown, QStringLiteral("Animované doplňování|no add|1 right pes"));
    const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001/");
    const QString path = folder + QStringLiteral("tmpl17_sample.xml");
    const QString xml = readAll(path);
    QStringList fors;
    // Collects the word each group of choices belongs to, in file order, which must be the order
    // of the gaps in the sentence.
    auto it = QRegularExpression(QStringLiteral("<choices for=\"([^\"]*)\"")).globalMatch(xml);
    while (it.hasNext())
        fors << it.next().captured(1);
    QCOMPARE(fors, (QStringList{QStringLiteral("pes"), QStringLiteral("kočku")}));
    QVERIFY(xml.contains(QStringLiteral("<choice type=\"text\" value=\"kočka\"/>")));
    // The picture's stored name is not fixed by the test, so it is captured from the XML. It is
    // resolved against the exercise's folder, and cleanPath() removes any ".." parts before the
    // file is looked for.
    const QRegularExpressionMatch src =
        QRegularExpression(QStringLiteral("<choice type=\"image\" src=\"([^\"]+)\" value=\"obrázek\"/>")).match(xml);
    QVERIFY2(src.hasMatch(), qPrintable(xml));
    QVERIFY(QFileInfo::exists(QDir::cleanPath(folder + src.captured(1))));
    QVERIFY(xml.contains(QLatin1String("<!-- \nMozne hodnoty vybranych atributu el. choices\n")));
    QCOMPARE(vqtest::xmlLintErrors(path), QString());
    QVERIFY(readAll(folder + QStringLiteral("tmpl17.html")).contains(QLatin1String("tmpl17.js")));
    // The page is stored relative to the title's folder. The full result is compared, so exactly
    // one web item is expected.
    QCOMPARE(readBack(QStringLiteral("select src from items where type = 'web' order by id;")),
             QStringLiteral("swf/user_swf/exc0001/tmpl17.html"));
}

// Both rows go through the same play. Where the choices are placed must change neither their
// indexes nor the outcome.
void TestTmpl17Xvfb::play_data()
{
    QTest::addColumn<bool>("shuffle");
    QTest::newRow("centred rows") << false;
    QTest::newRow("random places") << true;
}

// Plays the exercise from start to end on one page: the opening state, a wrong choice, the right
// choice in both gaps, the final screen and a restart. Each click is followed by a wait on a body
// attribute, and the checks after it rely on that state.
void TestTmpl17Xvfb::play()
{
    QFETCH(bool, shuffle);
    QTemporaryDir box;
    const QString page = makeFillIn(box, shuffle);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The page counts gaps from 0 while the question's links count from 1, so "0" here is gap 1.
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-gap")), QStringLiteral("0"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-choice').length")).toInt(), 3);
    // The question: the inline codes format, "#" breaks the line, and a gap
    // at the very end shows none of the comment's words.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-question b').length")).toInt(), 1);
    // The single line break comes from the "#" after the letter a in the question.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-question br').length")).toInt(), 1);
    QVERIFY2(!player.textOf(QStringLiteral("#exc-question")).contains(QLatin1String("odradkovani")), qPrintable(seen(player)));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-gap').length")).toInt(), 2);
    // A choice's text is text: no element comes of it.
    // (the one-letter word is joined to the next by a no-break space)
    QCOMPARE(player.textOf(choiceSelector(0)).simplified(), QStringLiteral("<img src=x onerror=document.title='hit'>"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-choice-text img').length")).toInt(), 0);
    // The handler in the choice's text would set the title to "hit" if the page had built an
    // element from it.
    QVERIFY(player.js(QStringLiteral("document.title")).toString() != QLatin1String("hit"));
    // The picture choice shows its own picture.
    QCOMPARE(player.attributeOf(choiceSelector(2) + QStringLiteral(" img"), QStringLiteral("src")),
             QStringLiteral("cerveny.png"));

    // Text choices stand on the gap's background colour.
    QCOMPARE(player.js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(choiceSelector(1)))
                 .toString(),
             QStringLiteral("rgb(255, 255, 64)"));
    // The choices of gap 1 oscillate: the area changes from shot to shot.
    const QRect areaRect = player.rectOf(QStringLiteral("#exc-choices-area"));
    QVERIFY2(!areaRect.isNull(), qPrintable(seen(player)));
    // Checks that the choices start inside the area, with the same margin of 6 pixels for their
    // swing as in choicesOutside().
    for (int i = 0; i < 3; ++i) {
        const QRect r = player.rectOf(choiceSelector(i));
        QVERIFY2(!r.isNull() && areaRect.adjusted(-6, -6, 6, 6).contains(r),
                 qPrintable(QStringLiteral("choice %1 outside the area: ").arg(i) + seen(player)));
    }
    // Only the choices' area is cut out and compared, so a change elsewhere on the page cannot
    // pass for the animation.
    const QImage first = player.screenshot().copy(areaRect);
    VQ_WAIT_VERIFY(player.screenshot().copy(areaRect) != first, seen(player));

    // A wrong choice is hidden (its sound file is missing: the play goes on).
    clickChoice(player, 0);
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-bad")), QStringLiteral("1"));
    // The wrong choice stays in the document and is merely made invisible, so its element can
    // still be queried. The gap must remain the current one.
    QCOMPARE(player.js(QStringLiteral("getComputedStyle(document.querySelector('%1')).visibility").arg(choiceSelector(0)))
                 .toString(),
             QStringLiteral("hidden"));
    QCOMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-gap")), QStringLiteral("0"));
    // The right one fills the gap and gap 2's choices come.
    clickChoice(player, 1);
    // The wait matters because indexes start again with each gap: clicking index 0 too early would
    // hit a choice of gap 1, not "kočku".
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-gap")), QStringLiteral("1"));
    QCOMPARE(player.textOf(QStringLiteral(".exc-gap[data-gap=\"0\"]")), QStringLiteral("pes"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-choice').length")).toInt(), 2);
    QCOMPARE(player.textOf(choiceSelector(0)), QStringLiteral("kočku"));
    // One right answer gives a score of 1, although a wrong choice was made before it.
    QVERIFY(player.textOf(QStringLiteral("#exc-counter")).contains(QStringLiteral("Skóre: 1")));
    clickChoice(player, 0);
    // The last gap leads to the phase "done" instead of another gap. Its word, the final text and
    // the absence of choices are read after that.
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-phase")), QStringLiteral("done"));
    QCOMPARE(player.textOf(QStringLiteral(".exc-gap[data-gap=\"1\"]")), QStringLiteral("kočku"));
    QVERIFY2(!player.rectOf(QStringLiteral("#exc-final")).isNull(), qPrintable(seen(player)));
    QVERIFY2(player.textOf(QStringLiteral("#exc-final")).contains(QLatin1String("Konec hry")), qPrintable(seen(player)));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-choice').length")).toInt(), 0);
    // The time must be three groups of two digits: "00:00:07" matches, "0:07" does not.
    const QString timer = player.textOf(QStringLiteral("#exc-timer"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(timer).hasMatch(), qPrintable(timer));
    // The new button starts again from gap 1.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    // Back at gap 0, the final screen must be gone as well, not just covered by new choices.
    VQ_WAIT_COMPARE(player.attributeOf(QStringLiteral("body"), QStringLiteral("data-gap")), QStringLiteral("0"));
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());
}

void TestTmpl17Xvfb::scatteredPicturesStayInside()
{
    // The pictures arrive after the choices are first placed at random: a
    // tall picture choice placed low by its size without the picture would
    // hang out of the area.
    const int count = 10;
    // Ten picture choices replace those of gap 1, all showing the tall picture. The values differ
    // by number, from "obrazek0" to "obrazek9".
    QList<QPair<QString, QString>> pictures;
    for (int i = 0; i < count; ++i)
        pictures.append({QStringLiteral("obrazek%1").arg(i), QStringLiteral("vysoky.png")});
    QTemporaryDir box;
    const QString page = makeFillIn(box, true, pictures);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    // The elements exist as soon as the page is shown, which says nothing yet about whether the
    // pictures have loaded.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-choice img').length")).toInt(), count);
    // The positions are polled because loading pictures changes the size of the choices. On
    // failure the message lists each one outside with its place and size.
    VQ_WAIT_VERIFY(choicesOutside(player, count).isEmpty(),
                   QStringLiteral("outside the area: ") + choicesOutside(player, count));
}

// The generated meta-object code is included after the class because the class is declared in this
// source file.
QTEST_MAIN(TestTmpl17Xvfb)
#include "tst_tmpl17_xvfb.moc"
