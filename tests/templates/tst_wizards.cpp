// The wizards of templates 2 (gap text) and 7 (memory cards) on the common
// wizard frame: the page flow, the files Finish writes, read back, and a
// folder that refuses the file.
#include "ConfigXmlRead.h"
#include "ConfiguratorAnswer.h"
#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ScopeExit.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "XmlLint.h"

#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "net/IsolatedWebPage.h"
#include "templates/tmpl2/Tmpl2ConfigXml.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"
#include "templates/tmpl2/Tmpl2Wizard.h"
#include "templates/tmpl2/Tmpl2WizardPageName.h"
#include "templates/tmpl2/Tmpl2WizardPageOptional.h"
#include "templates/tmpl2/Tmpl2WizardPageQuestions.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Model.h"
#include "templates/tmpl7/Tmpl7TableView.h"
#include "templates/tmpl7/Tmpl7Wizard.h"
#include "templates/tmpl7/Tmpl7WizardPageImages.h"
#include "templates/tmpl7/Tmpl7WizardPageOptional.h"
#include "templates/frame/WizardPageName.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Wizard.h"
#include "templates/tmpl10/Tmpl10WizardPageOptional.h"
#include "templates/tmpl10/Tmpl10WizardPageScene.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl11/Tmpl11WizardPageOptional.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestionDone.h"
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"
#include "templates/tmpl11/Tmpl11WizardPageTitle.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "templates/tmpl12/Tmpl12WizardPageWords.h"
#include "templates/tmpl13/Tmpl13Wizard.h"
#include "templates/tmpl13/Tmpl13WizardPageImages.h"
#include "templates/tmpl14/Tmpl14Question.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/tmpl14/Tmpl14Wizard.h"
#include "templates/tmpl14/Tmpl14WizardPageQuestions.h"
#include "templates/tmpl15/Tmpl15Wizard.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "templates/tmpl17/Tmpl17Wizard.h"
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardCont.h"
#include "templates/tmpl8/Tmpl8WizardItem.h"
#include "templates/tmpl8/Tmpl8WizardPageItems.h"
#include "player/QLabelDotDotDot.h"
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include "templates/tmpl10/Tmpl10GV.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "TempTitleDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// The name every wizard here gives its file in the exercise folder, so 2 becomes
// "tmpl2_sample.xml". Template 24 has a name of its own, "tmpl24_sample.xml", although the wizard
// class of template 11 serves it; quizTemplateServed checks that the two do not mix.
QString configName(int tmpl)
{
    return QStringLiteral("tmpl%1_sample.xml").arg(tmpl);
}

// Next until Finish shows; the ids of the pages shown on the way.
QList<int> nextToFinish(QWizard &wizard)
{
    // The list starts with the page the wizard stands on, so a walk from the first page gives the
    // whole flow, while a walk begun further on gives just the rest of it.
    QList<int> ids{wizard.currentId()};
    QAbstractButton *finish = wizard.button(QWizard::FinishButton);
    // A button counts as visible only once its window is shown, so the wizard must be shown before
    // this is called. If Finish is on view already, nothing is clicked. Ten steps are more than
    // the longest flow here, seven pages, and they end the loop when a page will not let Next
    // through.
    for (int step = 0; step < 10 && !finish->isVisible(); ++step) {
        // The page is filled before Next, because content pages refuse Next while they hold
        // nothing playable; unplayableContentRefused checks those refusals. The page on which
        // Finish first shows is not filled.
        fillWizardContent(wizard.currentPage());
        wizard.button(QWizard::NextButton)->click();
        // A refused Next adds the same id again, so in pageFlow a page that blocks shows up as a
        // repeated title and not as a silent stop.
        ids << wizard.currentId();
    }
    return ids;
}

// The choice between the basic and the full flow. With rbAll the page "Další" joins the flow, as
// the rows of pageFlow list it. The button is found by its object name, so this works for any
// wizard frame that has the two radio buttons; a wizard without them would be a null dereference
// here.
void chooseAllOptions(QWizard &wizard, bool all)
{
    wizard.findChild<QRadioButton *>(all ? QStringLiteral("rbAll") : QStringLiteral("rbBasic"))->setChecked(true);
}

// Walks to the last page and presses Finish with the configurator switched off. The box is checked
// by default, and left so, Finish would open the template's dialog on the written file, which
// these tests have no answer ready for. It can be called from any page the walk can leave, but the
// wizard must be shown, as nextToFinish needs that.
void finishWithoutConfigurator(QWizard &wizard)
{
    nextToFinish(wizard);
    wizard.findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
    wizard.button(QWizard::FinishButton)->click();
}


// Answers the choices dialog: the rows it shows go to shown ("x*" for a
// checked row), the first row is checked, then OK.
vqtest::ModalAnswerer::DialogFiller acceptChoices(QStringList *shown)
{
    // The filler runs later, while the dialog is open, and holds only the pointer: the caller's
    // list must outlive the click that opens the dialog.
    return [shown](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl2Options *>(widget);
        // A dialog of another kind is answered Rejected and leaves the list as it was, so the
        // caller's comparison of the rows fails instead of the filler dereferencing a null
        // pointer.
        if (!dialog)
            return int(QDialog::Rejected);
        shown->clear();
        // The rows are numbered from 1 in the object names, e1 with cb1 and so on, hence the loop
        // from 1 up to and including rowCount.
        for (int i = 1; i <= vq::Tmpl2Options::rowCount; ++i) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("e%1").arg(i));
            auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i));
            // Empty rows are left out, so the list holds what the author would read: two filled
            // rows with the first checked give "pes*", "kos".
            if (!edit->text().isEmpty())
                *shown << edit->text() + (check->isChecked() ? QStringLiteral("*") : QString());
        }
        // The rows are noted before this line, so a "*" in the list means the dialog itself had
        // the box checked, not this filler. A disabled box keeps its state.
        auto *first = dialog->findChild<QCheckBox *>(QStringLiteral("cb1"));
        if (first->isEnabled())
            first->setChecked(true);
        // OK is pressed as a button, not replaced by accept(), so whatever the dialog does on OK
        // runs before its result is read.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
}

// Answers the generator with additions up to 10.
vqtest::ModalAnswerer::DialogFiller generateAdditions(const QString &count,
                                                      const QString &maxSum = QStringLiteral("10"))
{
    // Both texts are captured by value, because the filler runs only when the generator opens,
    // after the strings built for the call are gone.
    return [count, maxSum](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl2GenMath *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->findChild<QLineEdit *>(QStringLiteral("cntOfPieces"))->setText(count);
        dialog->findChild<QPushButton *>(QStringLiteral("butPlus"))->click();
        dialog->findChild<QLineEdit *>(QStringLiteral("maxSum"))->setText(maxSum);
        // The result is read after OK and not assumed: with a count above the cap the generator
        // answers with a message, as the second row of generatedExamples_data expects.
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
}

// Selects the characters from "from" up to, not including, "to"; in "Kočka  leze  dírou" the range
// 7 to 11 is "leze". Equal positions give a bare caret with no selection.
void selectText(QTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    // The first call moves the anchor along with the caret and the second leaves the anchor
    // behind, which makes the selection. textCursor() returns a copy, so nothing happens in the
    // editor until setTextCursor() hands it back.
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

} // namespace

// Qt Test runs each private slot as a test of its own, with the slot of the same name ending in
// _data supplying its rows. The class has no fields: each test makes its own answerer for modal
// dialogs and, where it needs a wizard, opens a fresh one through the insert menu and works inside
// the callback. A failed check in a callback or helper returns from that function alone, so
// callers that go on afterwards look at currentTestFailed().
class TestWizards : public QObject
{
    Q_OBJECT

private slots:
    void pageFlow_data();
    void pageFlow();
    void defaultsWritten_data();
    void defaultsWritten();
    void marksOnlyTheWord_data();
    void marksOnlyTheWord();
    void paragraphsAndModes();
    void secondPlaceAndReset();
    void markedTextWithEntities();
    void generatedExamples_data();
    void generatedExamples();
    void generatedSumsDrawnEvenly();
    void generatedExamplesStandAlone_data();
    void generatedExamplesStandAlone();
    void builderRefusesBrokenMarkup();
    void cardPairsInFileOrder();
    void cardTextReadableInTheTable_data();
    void cardTextReadableInTheTable();
    void boardChosen();
    void removeWithoutPairs();
    void pictureImported_data();
    void pictureImported();
    void refusedPictureEmptiesField();
    void colourChoosers_data();
    void colourChoosers();
    void lockedFolderKeepsWizardOpen_data();
    void lockedFolderKeepsWizardOpen();
    void configuratorOnWrittenFile_data();
    void configuratorOnWrittenFile();
    void typedPathStaysInTitle_data();
    void typedPathStaysInTitle();
    void escapedHeading_data();
    void escapedHeading();
    void sceneModeAndStartAll_data();
    void sceneModeAndStartAll();
    void sceneConfiguratorMovesHeading();
    void scenePictureOnPath();
    void newScenePictureShownAtOnce();
    void quizTitlePageRules_data();
    void quizTitlePageRules();
    void quizPointsPerCategory();
    void quizWithdrawnQuestionComesBackWhole();
    void quizQuestionPictureComesSmall();
    void quizListStartsAfreshFromTitlePage();
    void quizQuestionNeedsARightAnswer_data();
    void quizQuestionNeedsARightAnswer();
    void quizTemplateServed_data();
    void quizTemplateServed();
    void unplayableContentRefused_data();
    void unplayableContentRefused();
    void refusalKeepsContent_data();
    void refusalKeepsContent();

private:
    // Declared outside the slots because it takes arguments and must not be run as a test;
    // refusalKeepsContent calls it with the values of its row.
    void refusalsOf(int tmpl, vq::ConfigWizardFrame &wizard, vqtest::ModalAnswerer &answers,
                    const QStringList &content, const QString &typed, const QStringList &typedContent);
};

// The titles are in the order in which the pages come, the first and the last page included. The
// basic rows lack "Další"; otherwise both rows of a template hold the same pages.
void TestWizards::pageFlow_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<bool>("all");
    QTest::addColumn<QString>("windowTitle");
    QTest::addColumn<QStringList>("titles");
    QTest::addRow("2 basic") << 2 << false << "Průvodce doplňovacím cvičením"
                             << QStringList{"Doplňovací cvičení", "Nadpis", "Otázka", "Hotovo"};
    QTest::addRow("2 all") << 2 << true << "Průvodce doplňovacím cvičením"
                           << QStringList{"Doplňovací cvičení", "Nadpis", "Otázka", "Další", "Hotovo"};
    QTest::addRow("7 basic") << 7 << false << "Průvodce pexesem"
                             << QStringList{"Pexeso", "Nadpis", "Obrázky", "Hotovo"};
    QTest::addRow("7 all") << 7 << true << "Průvodce pexesem"
                           << QStringList{"Pexeso", "Nadpis", "Obrázky", "Další", "Hotovo"};
    // "Scéna" stands twice because the first page of the wizard and the page with the scene editor
    // have the same title.
    QTest::addRow("10 basic") << 10 << false << "Průvodce scénou" << QStringList{"Scéna", "Nadpis", "Scéna", "Hotovo"};
    // In template 10 the optional page comes before the scene, unlike in 2, 7 and 11, where it
    // follows the content. sceneModeAndStartAll depends on this order: it sets the mode first and
    // then goes on to the scene.
    QTest::addRow("10 all") << 10 << true << "Průvodce scénou"
                            << QStringList{"Scéna", "Nadpis", "Další", "Scéna", "Hotovo"};
    // The two "Otázka" entries are different pages: the form for a question and the page that
    // confirms that it was added.
    QTest::addRow("11 basic") << 11 << false << "Průvodce kvízem"
                              << QStringList{"Kvíz", "Nadpis", "Titulní strana", "Otázka", "Otázka", "Hotovo"};
    QTest::addRow("11 all") << 11 << true << "Průvodce kvízem"
                            << QStringList{"Kvíz", "Nadpis", "Titulní strana", "Otázka", "Otázka", "Další", "Hotovo"};
}

void TestWizards::pageFlow()
{
    QFETCH(int, tmpl);
    QFETCH(bool, all);
    QFETCH(QString, windowTitle);
    QFETCH(QStringList, titles);
    vqtest::ModalAnswerer answers;
    // The callback gets the open wizard and the exercise folder. The call's own result is verified
    // too, so a test cannot pass because the wizard did not open.
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &box) {
        vq::ConfigWizardFrame *wizard = &opened;
        QCOMPARE(wizard->windowTitle(), windowTitle);
        QCOMPARE(wizard->minimumWidth(), 600);
        wizard->show();
        // Chosen while the wizard is still on its first page, since the choice decides which pages
        // the walk meets.
        chooseAllOptions(*wizard, all);
        QStringList shown;
        // Titles are looked up from the ids after the walk. As the list begins with the starting
        // page, it can be compared with the full row, for example four titles for "2 basic".
        for (int id : nextToFinish(*wizard))
            shown << wizard->page(id)->title();
        QCOMPARE(shown, titles);
        // Back returns to the page shown before the last one.
        wizard->button(QWizard::BackButton)->click();
        // The last entry is the page with Finish, so the one at size minus 2 is its predecessor:
        // for "2 basic" index 2, "Otázka", and for "2 all" index 3, "Další".
        QCOMPARE(wizard->currentPage()->title(), titles.at(titles.size() - 2));
        // Walking through the pages and back writes nothing; the file belongs to Finish alone.
        QVERIFY(!QFileInfo::exists(box.filePath(configName(tmpl))));
    }));
}

void TestWizards::defaultsWritten_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");
    // The application's default font differs between machines, so the expected family is asked for
    // here and not written out. The heading of template 2 is the exception, with "arial".
    const QString family = QFont().family();
    // Tag and attribute names are plain ASCII, so fromLatin1 does for them. The value is a
    // QString, which Qt builds from a literal as UTF-8, so it may hold Czech letters, as the help
    // text of template 7 does.
    auto row = [](const char *name, int tmpl, const char *tag, int n, const char *attribute, const QString &value) {
        QTest::newRow(name) << tmpl << QString::fromLatin1(tag) << n << QString::fromLatin1(attribute) << value;
    };
    row("2 heading text", 2, "header", 0, "", "");
    row("2 heading font", 2, "header", 0, "font", "arial");
    row("2 heading size", 2, "header", 0, "size", "24");
    row("2 heading colour", 2, "header", 0, "color", "#000000");
    row("2 task text", 2, "todo", 0, "", "");
    row("2 task font", 2, "todo", 0, "font", family);
    row("2 task size", 2, "todo", 0, "size", "18");
    row("2 background", 2, "workspace", 0, "background", "bg1.png");
    row("2 background colour", 2, "workspace", 0, "color", "#ffffff");
    row("2 no mode", 2, "workspace", 0, "mode", "<unset>");
    row("2 no confirm", 2, "workspace", 0, "confirm", "<unset>");
    row("2 crop", 2, "exercise", 0, "background", "");
    row("2 crop colour", 2, "exercise", 0, "color", "#ffffff");
    row("2 font size", 2, "font", 0, "size", "20");
    // The marked word is kept in the code attribute of an option element and not as text, so the
    // question's own text begins with the blank that follows the word.
    row("2 question around its marked word", 2, "question", 0, "", " leze dírou");
    row("2 keyboard off", 2, "keyb", 0, "state", "off");
    row("7 background", 7, "workspace", 0, "background", "bg1.png");
    row("7 background colour", 7, "workspace", 0, "color", "#ffffff");
    row("7 not inverse", 7, "workspace", 0, "mode", "");
    row("7 heading font", 7, "header", 0, "font", family);
    row("7 heading size", 7, "header", 0, "size", "24");
    row("7 task size", 7, "todo", 0, "size", "18");
    row("7 task colour", 7, "todo", 0, "color", "#000000");
    row("7 card backs", 7, "pairs", 0, "background", "");
    row("7 card back colour", 7, "pairs", 0, "color", "#ffffff");
    row("7 help", 7, "help", 0, "left", "823");
    row("7 help text", 7, "help_text", 0, "", "Otáčejte dvojice karet (pexes), které k sobě patří.");
    row("7 new button", 7, "new_but", 0, "left", "824");
    row("7 delay", 7, "play_area", 0, "delay", "1");
    row("7 no centre card", 7, "play_area", 0, "fixed_image", "<unset>");
    // The default board is the one with the def attribute; the others lack the attribute
    // altogether instead of saying "false". The boards have the indexes 0 to 6, so asking for
    // index 7 proves that there are no more than seven.
    row("7 first board default", 7, "option", 0, "def", "true");
    row("7 second board", 7, "option", 1, "def", "<unset>");
    row("7 last board", 7, "option", 6, "hcount", "5");
    row("7 seven boards", 7, "option", 7, "", "<none>");
    row("10 background", 10, "workspace", 0, "background", "bg1.png");
    row("10 background colour", 10, "workspace", 0, "color", "#ffffff");
    // "click2" is the mode of "Přesun kliknutím", the entry at index 2, which the wizard has
    // selected from the start; see sceneModeAndStartAll.
    row("10 mode", 10, "workspace", 0, "mode", "click2");
    // The wizard itself puts the heading at 0. Saving in the configurator moves it to 10, which
    // sceneConfiguratorMovesHeading checks.
    row("10 heading at the top", 10, "header", 0, "top", "0");
    row("10 heading size", 10, "header", 0, "size", "24");
    row("10 task size", 10, "todo", 0, "size", "18");
    row("10 sprite at normal speed", 10, "sprite", 0, "speed", "normal");
    row("10 no image", 10, "image", 0, "", "<none>");
    row("11 background", 11, "workspace", 0, "background", "bg1.png");
    row("11 background colour", 11, "workspace", 0, "color", "#ffffff");
    row("11 one player", 11, "workspace", 0, "two_players", "<unset>");
    row("11 no title page", 11, "workspace", 0, "title_page", "<unset>");
    row("11 heading at the top", 11, "header", 0, "top", "0");
    row("11 numbered", 11, "question_area", 0, "numerate", "on");
    row("11 symbols", 11, "question_area", 0, "symbols", "on");
    row("11 nothing drawn", 11, "question_area", 0, "count", "<unset>");
    row("11 one question", 11, "question", 0, "", "Otázka\nANO");
    row("11 its right answer", 11, "answer", 0, "type", "ok");
    row("11 no category", 11, "question", 0, "category", "<unset>");
    // One row is enough to run template 24 through its own menu entry and file name, as its wizard
    // class is the one of template 11.
    row("24 background", 24, "workspace", 0, "background", "bg1.png");
}

// Each row opens a new wizard, changes no setting, finishes and reads one value back. The content
// comes from the filling in nextToFinish, so the rows about questions and cards describe that
// content with the wizard's default look.
void TestWizards::defaultsWritten()
{
    QFETCH(int, tmpl);
    QFETCH(QString, tag);
    QFETCH(int, n);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &box) {
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        finishWithoutConfigurator(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        // No message box and no dialog may come up between opening and Finish, so a warning shown
        // while writing fails the row even if the file is right.
        QVERIFY(answers.shown().isEmpty());
        const QString path = box.filePath(configName(tmpl));
        const QByteArray bytes = vqtest::readFileAt(path);
        // These are the three bytes of the UTF-8 byte order mark; the file has to start without
        // it.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(vqtest::configXmlValue(bytes, tag, n, attribute), expected);
        // Well-formedness is checked on the file on disk, not on the bytes read before, and an
        // empty string means no complaint.
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        // The one card pair the wizard takes at least, written with its defaults.
        if (tmpl == 7)
            QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("pair")), 1);
    }));
}

// The code begins with S for a place with choices and with T for one that is typed in. Modes 0 and
// 2 write the same code and differ in the mode attribute of the workspace, which only mode 2 sets,
// to "2". Mode 1 is told by the keyboard being on.
void TestWizards::marksOnlyTheWord_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shownChoice");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("workspaceMode");
    QTest::addColumn<QString>("keyboard");
    QTest::newRow("Volby") << 0 << "leze" << "S;leze;leze;" << "<unset>" << "off";
    // Here the dialog comes up with the first row checked already, which the "*" shows; in the
    // other two modes acceptChoices has to check it.
    QTest::newRow("Doplňování") << 1 << "leze*" << "T;leze;leze" << "<unset>" << "on";
    QTest::newRow("Rolety") << 2 << "leze" << "S;leze;leze;" << "2" << "off";
}

void TestWizards::marksOnlyTheWord()
{
    QFETCH(int, mode);
    QFETCH(QString, shownChoice);
    QFETCH(QString, code);
    QFETCH(QString, workspaceMode);
    QFETCH(QString, keyboard);
    vqtest::ModalAnswerer answers;
    QStringList shown;
    // The answer must be queued before btnSet is clicked, because the click does not return until
    // the modal dialog is closed. The list is filled at that moment.
    answers.pushDialog(acceptChoices(&shown));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->mode->setCurrentIndex(mode);
        // The word has two blanks on each side, so a blank that gets lost or is pulled into the
        // link shows in the text and in the file. "leze" stands at 7 to 11, and the selection
        // below, 5 to 13, takes in all four blanks.
        page->textEdit->setPlainText(QStringLiteral("Kočka  leze  dírou"));
        // The word with the blanks on both sides of it.
        selectText(page->textEdit, 5, 13);
        QVERIFY(page->btnSet->isEnabled());
        // A selection that touches no place can become one, but there is nothing to reset yet.
        QVERIFY(!page->btnReset->isEnabled());
        QCOMPARE(page->btnSet->text(), mode == 1 ? QStringLiteral("Zadat") : QStringLiteral("Zadat volby"));
        page->btnSet->click();
        // The dialog is offered the word without the selected blanks, and the comparison after it
        // shows that the blanks stay in the text as they were.
        QCOMPARE(shown, QStringList{shownChoice});
        QCOMPARE(page->textEdit->toPlainText(), QStringLiteral("Kočka  leze  dírou"));
        // A place is a link in the editor's text, and its address is the place's number. The first
        // one is 0.
        QVERIFY2(page->textEdit->toHtml().contains(QLatin1String("<a href=\"0\">")), qPrintable(page->textEdit->toHtml()));
        QCOMPARE(int(page->places.size()), 1);
        // A caret directly after the place takes the whole place.
        selectText(page->textEdit, 11, 11);
        // The page recognises the place from the caret alone. Position 11 is just behind the "e"
        // of "leze", so the range found is the whole link, 7 to 11, with number 0.
        QVERIFY(page->btnReset->isEnabled());
        QCOMPARE(page->rangeStart, 7);
        QCOMPARE(page->rangeEnd, 11);
        QCOMPARE(page->linkNumber, 0);
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        // Both blanks stand on either side of the option in the file, which proves that the place
        // took over only the word and not the selection.
        QVERIFY2(bytes.contains("<question>Kočka  <option code=\"" + code.toUtf8() + "\" />  dírou</question>"),
                 bytes.constData());
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("mode")), workspaceMode);
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("keyb"), 0, QStringLiteral("state")), keyboard);
    }));
}

void TestWizards::paragraphsAndModes()
{
    // Three paragraphs, the mode set to "Doplňování" with "Potvrzovat" and
    // then to "Rolety": the box is hidden again but still written.
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->textEdit->setPlainText(QStringLiteral("první\ndruhý\ntřetí"));
        QCheckBox *confirm = wizard.optionalPage()->cbConfirm;
        // isHidden() asks about the box's own state. isVisible() would be false in any mode here,
        // since the optional page is not the page on view.
        QVERIFY(confirm->isHidden());
        page->mode->setCurrentIndex(1);
        QVERIFY(!confirm->isHidden());
        confirm->setChecked(true);
        page->mode->setCurrentIndex(2);
        QVERIFY(confirm->isHidden());
        QCOMPARE(page->btnReset->text(), QStringLiteral("Zrušit volby"));
        finishWithoutConfigurator(wizard);
        const QString path = box.filePath(QStringLiteral("tmpl2_sample.xml"));
        const QByteArray bytes = vqtest::readFileAt(path);
        // Three paragraphs make three questions, but the font is written once for the exercise.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("font")), 1);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), 3);
        // Index 1 is the middle paragraph, counted from 0, so the questions keep the order of the
        // text.
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("question"), 1, QString()), QStringLiteral("druhý"));
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("mode")), QStringLiteral("2"));
        // The check made in mode 1 survives the change to mode 2 and is written, although the box
        // was hidden again by then.
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("confirm")), QStringLiteral("1"));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
    }));
}

void TestWizards::secondPlaceAndReset()
{
    // The second new place starts with the choices confirmed last, not
    // with its own text; the reset turns a place back into its text.
    vqtest::ModalAnswerer answers;
    QStringList firstShown;
    QStringList secondShown;
    // This filler adds a wrong choice, "kos", in the second row and marks the first as right, so
    // that the second dialog has a list to start from that is more than the selected word.
    answers.pushDialog([&firstShown](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl2Options *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        firstShown << dialog->findChild<QLineEdit *>(QStringLiteral("e1"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("e2"))->setText(QStringLiteral("kos"));
        dialog->findChild<QCheckBox *>(QStringLiteral("cb1"))->setChecked(true);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    });
    // The queue is in the order of the clicks: the first dialog gets the filler above and the
    // second gets this one.
    answers.pushDialog(acceptChoices(&secondShown));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->textEdit->setPlainText(QStringLiteral("pes a kocour"));
        selectText(page->textEdit, 0, 3);
        page->btnSet->click();
        // In "pes a kocour" the word "kocour" is at 6 to 12. Turning "pes" into a place has not
        // moved it, as the place shows the same three letters.
        selectText(page->textEdit, 6, 12);
        page->btnSet->click();
        QCOMPARE(firstShown, QStringList{QStringLiteral("pes")});
        // The word "kocour" is in neither row: the new place offers the choices confirmed last,
        // with the right one still checked.
        QCOMPARE(secondShown, (QStringList{QStringLiteral("pes*"), QStringLiteral("kos")}));
        QCOMPARE(int(page->places.size()), 2);
        // A caret inside the first place; the reset leaves the text "pes".
        selectText(page->textEdit, 1, 1);
        QVERIFY(page->btnReset->isEnabled());
        page->btnReset->click();
        // The second place reads "pes" too, because a place shows its right choice and not the
        // word that was selected for it.
        QCOMPARE(page->textEdit->toPlainText(), QStringLiteral("pes a pes"));
        // Number 0 goes with the reset, while the second place stays number 1: the links are not
        // renumbered, so a number must not be taken for the position among the remaining places.
        QVERIFY(!page->textEdit->toHtml().contains(QLatin1String("href=\"0\"")));
        QVERIFY(page->textEdit->toHtml().contains(QLatin1String("href=\"1\"")));
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        // The first "pes" is plain text again and the second an option with both choices, so the
        // reset place leaves nothing behind in the file.
        QVERIFY2(bytes.contains("<question>pes a <option code=\"S;pes;kos;pes;\" /></question>"), bytes.constData());
    }));
}

void TestWizards::markedTextWithEntities()
{
    // The choice is the text the pupil sees ("a<b & c"), escaped once in
    // the file, not the editor's entity form.
    vqtest::ModalAnswerer answers;
    QStringList shown;
    answers.pushDialog(acceptChoices(&shown));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->textEdit->setPlainText(QStringLiteral("x a<b&c y"));
        // In "x a<b&c y" the range 2 to 7 is "a<b&c", with both characters that the editor's HTML
        // and the XML file have to escape.
        selectText(page->textEdit, 2, 7);
        page->btnSet->click();
        QCOMPARE(shown, QStringList{QStringLiteral("a<b&c")});
        QCOMPARE(page->textEdit->toPlainText(), QStringLiteral("x a<b&c y"));
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        // One round of escaping turns "<" into "&lt;". Had the editor's entity form been stored,
        // the file would hold "&amp;lt;" here.
        QVERIFY2(bytes.contains("<option code=\"S;a&lt;b&amp;c;a&lt;b&amp;c;\" />"), bytes.constData());
    }));
}

// An empty message means that no message box is expected. The cap is 500, so 501 is the smallest
// count that is refused, and it leaves the text without a single example.
void TestWizards::generatedExamples_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("examples");
    QTest::addColumn<QString>("message");
    QTest::newRow("three") << "3" << 3 << "";
    QTest::newRow("above the cap") << "501" << 0 << "Zadejte, prosím, nejvýše 500 příkladů.";
}

void TestWizards::generatedExamples()
{
    QFETCH(QString, count);
    QFETCH(int, examples);
    QFETCH(QString, message);
    vqtest::ModalAnswerer answers;
    answers.pushDialog(generateAdditions(count));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        // Set before generating: the places checked further down are typed ones, whose code begins
        // with T.
        page->mode->setCurrentIndex(1);
        page->slot_generMath();
        QStringList messages;
        // The generator itself is among the things shown, with the kind "dialog". Leaving it out
        // keeps the message boxes, which is what the row describes.
        for (const vqtest::ModalAnswerer::Shown &s : answers.shown()) {
            if (s.kind != QLatin1String("dialog"))
                messages << s.text;
        }
        QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
        // Empty lines are skipped, so an empty editor gives no lines at all, matching the 0 of the
        // refused row.
        const QStringList lines = page->textEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), examples);
        // The pattern is anchored at both ends, so a line that carries anything besides one
        // addition fails. The three groups are the two summands and the result, and the sum is
        // worked out again below.
        const QRegularExpression sum(QStringLiteral("^(\\d+) \\+ (\\d+) = (\\d+)$"));
        QStringList results;
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = sum.match(line.trimmed());
            QVERIFY2(m.hasMatch(), qPrintable(line));
            QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt(), m.captured(3).toInt());
            results << m.captured(3);
        }
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        // Each example's result is its place's right answer, so the player takes it.
        for (const QString &result : qAsConst(results)) {
            const QByteArray code = "<option code=\"T;" + result.toUtf8() + ';' + result.toUtf8() + "\" />";
            QVERIFY2(bytes.contains(code), bytes.constData());
        }
        // An example whose result did not reach the place would be written with empty answers, as
        // "T;;".
        QVERIFY2(!bytes.contains("<option code=\"T;;\" />"), bytes.constData());
        // Without examples the text takes the one marked word that finishing asks for.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("option")), qMax(examples, 1));
    }));
}

void TestWizards::generatedSumsDrawnEvenly()
{
    // Sums up to the largest maximum: each lies evenly between a tenth of the
    // maximum and the maximum, so the lowest fifth of that span holds about a
    // fifth of the sums, not a third as a draw folded onto the span would.
    const int maximum = 999999999;
    // With this maximum a tenth is 99999999. The span up to and including the maximum is 900000001
    // numbers, and the lowest fifth ends before 99999999 + 180000000 = 279999999.
    const int low = maximum / 10;
    const qint64 span = qint64(maximum) + 1 - low;
    const qint64 lowestFifth = low + span / 5;
    // A fixed seed makes numbers drawn with std::rand the same in each run on one platform, so the
    // count below does not change by chance.
    std::srand(224);
    vqtest::ModalAnswerer answers;
    // One run makes 500 examples at most, so 1000 sums take two runs, each with its own answer in
    // the queue.
    answers.pushDialog(generateAdditions(QStringLiteral("500"), QString::number(maximum)));
    answers.pushDialog(generateAdditions(QStringLiteral("500"), QString::number(maximum)));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->mode->setCurrentIndex(1);
        page->slot_generMath();
        page->slot_generMath();
        // This pattern is not anchored, because it is matched across the whole text of both runs
        // at once and not line by line.
        const QRegularExpression sum(QStringLiteral("(\\d+) \\+ (\\d+) = (\\d+)"));
        int examples = 0;
        int inLowestFifth = 0;
        QRegularExpressionMatchIterator it = sum.globalMatch(page->textEdit->toPlainText());
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ++examples;
            const qint64 result = m.captured(3).toLongLong();
            // Both ends belong to the allowed span: a sum equal to a tenth of the maximum or to
            // the maximum itself is right.
            QVERIFY2(result >= low && result <= maximum, qPrintable(m.captured()));
            if (result < lowestFifth)
                ++inLowestFifth;
        }
        QCOMPARE(examples, 1000);
        // An even draw puts about 200 of 1000 sums into the lowest fifth, give or take 13 or so,
        // so 150 to 250 leaves ample room. A draw that put a third there would give about 333 and
        // fail.
        QVERIFY2(inLowestFifth > 150 && inLowestFifth < 250, qPrintable(QString::number(inLowestFifth)));
    }));
}

void TestWizards::generatedExamplesStandAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursorAt");
    QTest::addColumn<int>("runs");
    // The editor's lines after the runs, "=" for a line of one example.
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty text") << QString() << 0 << 1 << QStringList{"=", "="};
    QTest::newRow("generated twice") << QString() << 0 << 2 << QStringList{"=", "=", "=", "="};
    QTest::newRow("after a line") << "Počítej:" << 8 << 1 << QStringList{"Počítej:", "=", "="};
    // Position 8 is just behind the colon. The line is split there, and the rest keeps its leading
    // blank, which is why the last entry is " rychle".
    QTest::newRow("inside a line") << "Počítej: rychle" << 8 << 1 << QStringList{"Počítej:", "=", "=", " rychle"};
    QTest::newRow("before a line") << "Hotovo" << 0 << 1 << QStringList{"=", "=", "Hotovo"};
}

void TestWizards::generatedExamplesStandAlone()
{
    QFETCH(QString, text);
    QFETCH(int, cursorAt);
    QFETCH(int, runs);
    QFETCH(QStringList, lines);
    vqtest::ModalAnswerer answers;
    // Each call of the generator opens one dialog, so one answer is queued per run.
    for (int run = 0; run < runs; ++run)
        answers.pushDialog(generateAdditions(QStringLiteral("2")));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl2WizardPageQuestions *page = wizard.questionsPage();
        page->mode->setCurrentIndex(1);
        // The caret is placed after the text is set, because replacing the text resets it. The
        // examples go in where the caret is.
        page->textEdit->setPlainText(text);
        selectText(page->textEdit, cursorAt, cursorAt);
        for (int run = 0; run < runs; ++run)
            page->slot_generMath();
        const QRegularExpression example(QStringLiteral("^\\d+ \\+ \\d+ = \\d+$"));
        QStringList seen;
        // The line is matched as it stands, without trimming, so a stray blank beside an example
        // is listed as the line itself and not as "=".
        for (const QString &line : page->textEdit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            seen << (example.match(line).hasMatch() ? QStringLiteral("=") : line);
        QCOMPARE(seen, lines);
        // Each line is a question of the file.
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        // Lines that the author typed count as well: "inside a line" must give four questions, two
        // examples and the two halves of the line.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), lines.size());
    }));
}

void TestWizards::builderRefusesBrokenMarkup()
{
    // The output starts with known bytes, so that the last check can tell a builder that leaves it
    // alone on an error from one that empties it.
    QByteArray file("former");
    // The link is opened but not closed before the paragraph ends, so the markup cannot be read as
    // XML. The builder is called directly, without a wizard. It reports by its return value, here
    // the text of the message, and writes to its last argument.
    const QString error = vq::tmpl2ConfigXml(
        0, false, QStringLiteral("<html><body><p>a <a href=\"0\">b</p></body></html>"), vq::Tmpl2PlaceList(),
        QStringLiteral("bg1.png"), Qt::white, QFont(), Qt::black, QString(), QFont(), Qt::black, QString(),
        QString(), Qt::white, QStringLiteral("20"), file);
    QCOMPARE(error, QStringLiteral("Interní chyba při zpracování textu s možnostmi."));
    QCOMPARE(file, QByteArray("former"));
}

void TestWizards::cardPairsInFileOrder()
{
    // Three pairs added, the first one added edited: it is row 2 of the
    // table and the third pair of the file.
    vqtest::ModalAnswerer answers;
    // The editor for a card is answered with a text that has an "&" and a letter beyond ASCII,
    // both of which have to survive the way into the file.
    answers.pushDialog([](QWidget *widget) {
        auto *card = qobject_cast<vq::Tmpl7Card *>(widget);
        if (!card)
            return int(QDialog::Rejected);
        card->show();
        card->ui->text->setText(QStringLiteral("Žirafa & spol."));
        card->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        return card->result();
    });
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl7Wizard>(7, answers, [&](vq::Tmpl7Wizard &wizard, const QDir &box) {
        wizard.show();
        vq::Tmpl7WizardPageImages *page = wizard.imagesPage();
        for (int i = 0; i < 3; ++i)
            page->btnAdd->click();
        QCOMPARE(page->pairCount, 3);
        QCOMPARE(page->model->rowCount(), 3);
        // The page remembers the cell that was clicked last, and the action works on it. Setting
        // the two fields and calling the slot stands in for the click and the menu entry. Column 0
        // is the first card of the pair.
        page->clickedRow = 2;
        page->clickedColumn = 0;
        // The slot opens the card editor, which the filler queued above closes with OK, so the
        // text is in the card when the call returns.
        page->slot_actionEnterCard();
        // The other cards show a picture: a blank card is not let through.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 2; ++column)
                if (vq::Tmpl7Card *other = vq::Tmpl7Pair::cardAt(page->pairs, row, column); other->text.isEmpty())
                    other->picture = QStringLiteral("karta.png");
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl7_sample.xml")));
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("pair")), 3);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("item")), 6);
        // A pair is written as two items, so the first card of the third pair is item 2 * 2 + 0 =
        // 4.
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("item"), 4, QString()), QStringLiteral("Žirafa & spol."));
        for (int i : {0, 1, 2, 3, 5})
            QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("item"), i, QString()), QString());
        QVERIFY(bytes.contains(">Žirafa &amp; spol.</item>"));
    }));
}

// The box around the pixels of the text colour (dark on the white card).
static QRect darkBox(const QImage &image)
{
    // The rectangle starts out null, and uniting it with a pixel gives that pixel, so the first
    // dark pixel sets the box and later ones widen it. Without a dark pixel it stays null, which
    // isEmpty() reports.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The limit of 100 leaves out the light edge pixels of smoothed letters, so the box is
            // that of the dark strokes.
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The heights are lower limits and not exact values, since the font differs between machines. Two
// long words have to be drawn smaller to fit the cell, so they get the lowest limit; the text
// broken at "#" takes two lines and gets the highest.
void TestWizards::cardTextReadableInTheTable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("smallestHeight");   // of the text's pixels on the 100-pixel cell
    QTest::newRow("a short word") << QStringLiteral("Pes") << 14;
    QTest::newRow("two long words") << QStringLiteral("Hroch obojživelný") << 8;
    QTest::newRow("a broken line") << QStringLiteral("Žába#skáče") << 16;
}

void TestWizards::cardTextReadableInTheTable()
{
    // A card with only a text, as the author types it: the table shows the
    // text large enough to read, in the middle of the cell and inside it.
    QFETCH(QString, text);
    QFETCH(int, smallestHeight);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([text](QWidget *widget) {
        auto *card = qobject_cast<vq::Tmpl7Card *>(widget);
        if (!card)
            return int(QDialog::Rejected);
        card->show();
        card->ui->text->setText(text);
        card->ui->buttonBox->button(QDialogButtonBox::Ok)->click();
        return card->result();
    });
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl7Wizard>(7, answers, [&](vq::Tmpl7Wizard &wizard, const QDir &) {
        wizard.show();
        vq::Tmpl7WizardPageImages *page = wizard.imagesPage();
        page->btnAdd->click();
        page->clickedRow = 0;
        page->clickedColumn = 0;
        page->slot_actionEnterCard();
        // The table shows a card by a label placed on its cell, so the picture examined is the one
        // the author sees, not one drawn again for the test.
        auto *label = qobject_cast<QLabel *>(page->view->indexWidget(page->model->index(0, 0)));
        // The pixmap has to exist before it is measured; an empty one would only give a confusing
        // failure further down.
        QVERIFY(label && !label->pixmap(Qt::ReturnByValue).isNull());
        const QImage shot = label->pixmap(Qt::ReturnByValue).toImage();
        const QRect drawn = darkBox(shot);
        // Position, size and cell size are put together beforehand, so that each check below can
        // report the same measurements when it fails.
        const QString seen = QStringLiteral("text pixels %1,%2 %3x%4 on %5x%6")
                                 .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
                                 .arg(shot.width()).arg(shot.height());
        QVERIFY2(drawn.height() >= smallestHeight, qPrintable(seen));
        // On a cell 100 pixels high the middle of the text may lie from 42 to 58. The same holds
        // across.
        QVERIFY2(qAbs(drawn.center().y() - shot.height() / 2) <= 8, qPrintable(seen));
        QVERIFY2(qAbs(drawn.center().x() - shot.width() / 2) <= 8, qPrintable(seen));
        // A dark pixel in the outermost row or column would mean that the text reaches the edge
        // and may be cut off. QRect counts right and bottom as the last pixel inside, hence the
        // comparison with width - 1 and height - 1.
        QVERIFY2(drawn.left() > 0 && drawn.right() < shot.width() - 1 && drawn.top() > 0
                     && drawn.bottom() < shot.height() - 1,
                 qPrintable(seen));
        // The other card of the pair has no text: nothing dark on it.
        auto *other = qobject_cast<QLabel *>(page->view->indexWidget(page->model->index(0, 1)));
        QVERIFY(darkBox(other->pixmap(Qt::ReturnByValue).toImage()).isEmpty());
    }));
}

void TestWizards::boardChosen()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl7Wizard>(7, answers, [&](vq::Tmpl7Wizard &wizard, const QDir &box) {
        wizard.show();
        chooseAllOptions(wizard, true);
        // The board and the mode are set before the walk reaches the optional page, so this also
        // shows that entering the page does not put its fields back. The text is vcount first,
        // then hcount.
        wizard.optionalPage()->cbBoard->setCurrentText(QStringLiteral("6 x 5"));
        wizard.optionalPage()->cbInverse->setChecked(true);
        finishWithoutConfigurator(wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(QStringLiteral("tmpl7_sample.xml")));
        QStringList boards;
        // Each board is put together as "vcount x hcount" without blanks, with a "*" on the
        // default one, so that a single comparison covers the number of boards, their order and
        // the fact that just one is the default.
        for (int i = 0; i < vqtest::configXmlCount(bytes, QStringLiteral("option")); ++i) {
            boards << vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("vcount")) + QLatin1Char('x')
                          + vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("hcount"))
                          + (vqtest::configXmlValue(bytes, QStringLiteral("option"), i, QStringLiteral("def")) == QLatin1String("true")
                                 ? QStringLiteral("*")
                                 : QString());
        }
        // Compared with the default file, the mark has moved from the first board to the last; the
        // boards offered are the same seven.
        QCOMPARE(boards, (QStringList{"2x2", "3x2", "4x3", "4x4", "5x4", "6x4", "6x5*"}));
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("mode")), QStringLiteral("inverse"));
    }));
}

void TestWizards::removeWithoutPairs()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl7Wizard>(7, answers, [&](vq::Tmpl7Wizard &wizard, const QDir &) {
        wizard.show();
        // With no pair there is nothing to remove, so the button must do nothing and must not ask.
        wizard.imagesPage()->btnDel->click();
        QVERIFY(answers.shown().isEmpty());
        // A pair removed after the question is answered Yes.
        wizard.imagesPage()->btnAdd->click();
        // The pair to remove is the one in the row clicked last, which the test sets by hand. The
        // answer is queued before the click, because the question is modal.
        wizard.imagesPage()->clickedRow = 0;
        answers.push(QMessageBox::Yes);
        wizard.imagesPage()->btnDel->click();
        QCOMPARE(answers.last().title, QStringLiteral("Odebrání páru"));
        QCOMPARE(answers.last().text, QStringLiteral("Opravdu odebrat?"));
        QCOMPARE(wizard.imagesPage()->pairCount, 0);
        // The pairs are a linked list, so removing the last one must leave a null head and not a
        // pointer to a deleted pair.
        QVERIFY(!wizard.imagesPage()->pairs);
    }));
}

void TestWizards::pictureImported_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    // Three of the captions end in a soft hyphen, U+00AD. It cannot be seen in print, so it is
    // written as an escape; the caption for the card backs has none, and the comparison is exact.
    QTest::newRow("2 background") << 2 << "btnBgLoad" << "leBg" << QStringLiteral("Zvol obrázek pozadí\u00AD");
    QTest::newRow("2 crop") << 2 << "btnCropLoad" << "leCrop" << QStringLiteral("Zvol obrázek výřezu\u00AD");
    QTest::newRow("7 background") << 7 << "btnBgLoad" << "leBg" << QStringLiteral("Zvol obrázek pozadí\u00AD");
    QTest::newRow("7 card backs") << 7 << "btnBackLoad" << "leBack" << QStringLiteral("Zvol obrázek rubu");
}

void TestWizards::pictureImported()
{
    // A picture larger than the limit comes into the exercise folder scaled
    // down; its folder is where the next picture dialog starts.
    QFETCH(int, tmpl);
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    QTemporaryDir source;
    // The picture is twice as wide as the limit of 1600 allows while its height is exactly the
    // 1200 permitted, so it has to be scaled for its width alone.
    QImage picture(3200, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString chosen = source.filePath(QStringLiteral("velky obrazek.png"));
    QVERIFY(picture.save(chosen));
    vqtest::ModalAnswerer answers;
    // The path the file dialog will return. It must be queued before the button is clicked.
    answers.pushValue(chosen);
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &folder) {
        vq::ConfigWizardFrame *wizard = &opened;
        // The exercise folder lies in the title's "swf" folder.
        const QString box = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../..")));
        wizard->show();
        wizard->findChild<QPushButton *>(button)->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, caption);
        // This path is kept by the program outside the wizard, which is how the next picture
        // dialog can start in the same folder.
        QCOMPARE(vq::prompts::imageFileDialogPath(), QFileInfo(chosen).absolutePath());
        const QString written = wizard->findChild<QLineEdit *>(field)->text();
        QVERIFY(!written.isEmpty());
        // The field holds a path relative to the exercise folder, so it is resolved against that
        // folder before the file is looked at.
        const QString imported = QDir::cleanPath(folder.absoluteFilePath(written));
        // The slash at the end of the prefix keeps a neighbour whose name merely starts the same
        // from counting as inside the title.
        QVERIFY2(imported.startsWith(box + QLatin1Char('/')), qPrintable(imported));
        const QSize size = QImageReader(imported).size();
        QVERIFY2(size.width() <= 1600 && size.height() <= 1200, qPrintable(imported));
        // QImageReader gives a size of -1 x -1 for a file it cannot read, and that would pass the
        // upper limits above. This line demands a real picture.
        QVERIFY(size.width() > 0);
    }));
}

void TestWizards::refusedPictureEmptiesField()
{
    // A file that is no picture: the import refuses it, the field is emptied
    // and nothing comes into the exercise folder.
    QTemporaryDir source;
    const QString chosen = source.filePath(QStringLiteral("obrazek.png"));
    {
        // The inner block closes the file before the wizard is opened, so its bytes are on disk
        // when the import reads them.
        QFile notPicture(chosen);
        QVERIFY(notPicture.open(QIODevice::WriteOnly));
        notPicture.write("not a picture at all\n");
    }
    vqtest::ModalAnswerer answers;
    answers.pushValue(chosen);
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl2Wizard>(2, answers, [&](vq::Tmpl2Wizard &wizard, const QDir &box) {
        wizard.show();
        // The folder holds the player the insertion unpacked, and nothing more after.
        const QStringList before = box.entryList(QDir::Files);
        wizard.findChild<QPushButton *>(QStringLiteral("btnBgLoad"))->click();
        QCOMPARE(wizard.optionalPage()->leBg->text(), QString());
        // The list of files is compared with the one taken before the click, so a partly imported
        // file left behind in the exercise folder would show.
        QCOMPARE(box.entryList(QDir::Files), before);
    }));
}

// The style is compared as text. A chosen colour gives "background: #3366cc"; on a cancelled
// dialog the swatch keeps the style it had, which is written differently on the heading and on the
// backgrounds.
void TestWizards::colourChoosers_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("style");
    const QString task = QStringLiteral("Zvol barvu zadání úkolu");
    const QString bg = QStringLiteral("Zvol barvu pozadí");
    QTest::newRow("2 heading") << 2 << "btnNameCol" << task << true << "background: #3366cc";
    QTest::newRow("2 heading cancelled") << 2 << "btnNameCol" << task << false << "background: #000000";
    QTest::newRow("2 task") << 2 << "btnTaskCol" << task << true << "background: #3366cc";
    QTest::newRow("2 background") << 2 << "btnBgCol" << bg << true << "background: #3366cc";
    QTest::newRow("2 background cancelled") << 2 << "btnBgCol" << bg << false << "background-color: #FFF";
    QTest::newRow("2 crop") << 2 << "btnCropCol" << QStringLiteral("Zvol barvu výřezu") << true
                            << "background: #3366cc";
    QTest::newRow("7 heading") << 7 << "btnNameCol" << task << true << "background: #3366cc";
    QTest::newRow("7 card backs") << 7 << "btnBackCol" << bg << true << "background: #3366cc";
    QTest::newRow("7 card backs cancelled") << 7 << "btnBackCol" << bg << false << "background-color: #FFF";
}

void TestWizards::colourChoosers()
{
    QFETCH(int, tmpl);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(bool, chosen);
    QFETCH(QString, style);
    vqtest::ModalAnswerer answers;
    // Without a queued value the colour dialog counts as cancelled, which is how the rows with
    // chosen false are made.
    if (chosen)
        answers.pushValue(QColor(0x33, 0x66, 0xcc));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &box) {
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        auto *swatch = wizard->findChild<QPushButton *>(button);
        QVERIFY(swatch);
        QVERIFY(swatch->text().isEmpty());
        QVERIFY(swatch->maximumWidth() <= 24 && swatch->maximumHeight() <= 24);
        swatch->click();
        // The dialog is opened once in both cases, so a cancelled row cannot pass because the
        // button did nothing.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, title);
        QCOMPARE(swatch->styleSheet(), style);
        chooseAllOptions(*wizard, true);
        finishWithoutConfigurator(*wizard);
        const QByteArray bytes = vqtest::readFileAt(box.filePath(configName(tmpl)));
        // What the file must hold: the chosen colour, or else the default, which is black for the
        // heading and white for a background, the crop and the card backs.
        const QString written = chosen ? QStringLiteral("#3366cc")
                                       : (button.contains(QLatin1String("Name")) ? QStringLiteral("#000000")
                                                                                 : QStringLiteral("#ffffff"));
        QString tag;
        // The element is told from the button's name. What is left after heading, task and
        // background is btnCropCol in template 2, written to "exercise", and btnBackCol in
        // template 7, written to "pairs". A new row with another button needs a branch here.
        if (button.contains(QLatin1String("Name")))
            tag = QStringLiteral("header");
        else if (button.contains(QLatin1String("Task")))
            tag = QStringLiteral("todo");
        else if (button.contains(QLatin1String("Bg")))
            tag = QStringLiteral("workspace");
        else
            tag = tmpl == 2 ? QStringLiteral("exercise") : QStringLiteral("pairs");
        QCOMPARE(vqtest::configXmlValue(bytes, tag, 0, QStringLiteral("color")), written);
    }));
}

// The separator says how the message ends: that of template 2 has no full stop, the others have
// one. The kind is that of the message box, a warning in templates 2 and 7 and critical in the
// rest.
void TestWizards::lockedFolderKeepsWizardOpen_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("kind");
    QTest::newRow("2") << 2 << "" << "warning";
    QTest::newRow("7") << 7 << "." << "warning";
    QTest::newRow("10") << 10 << "." << "critical";
    QTest::newRow("11") << 11 << "." << "critical";
    QTest::newRow("24") << 24 << "." << "critical";
}

void TestWizards::lockedFolderKeepsWizardOpen()
{
    QFETCH(int, tmpl);
    QFETCH(QString, separator);
    QFETCH(QString, kind);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &box) {
        vq::ConfigWizardFrame *wizard = &opened;
        const QString path = box.filePath(configName(tmpl));
        {
            // A file is in place before the wizard writes, so that the test can tell whether a
            // failed write spoils it. The block closes it before the folder is locked.
            QFile former(path);
            QVERIFY(former.open(QIODevice::WriteOnly));
            former.write("former file\n");
        }
        wizard->show();
        // The walk and the check box are dealt with before the lock, so that Finish is the one
        // action tried in the locked folder.
        nextToFinish(*wizard);
        wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->setChecked(false);
        {
            // The lock lasts until the end of this block. The second Finish below comes after it
            // and must succeed in the same, now writable folder.
            vqtest::LockedFolder lock(box.path());
            // Where the lock has no effect the write would succeed and the checks would fail for
            // no fault of the wizard, so the test is skipped.
            if (!lock.isLocked())
                QSKIP("the folder cannot be locked here");
            wizard->button(QWizard::FinishButton)->click();
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().kind, kind);
            QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
            const QString start = QStringLiteral("Nemohu zapsat soubor %1:\n").arg(wizard->configFilePath());
            QVERIFY2(answers.last().text.startsWith(start), qPrintable(answers.last().text));
            // After the fixed beginning with the path there must be something more, the reason for
            // the failure. Its wording depends on the system, so just its presence is checked.
            QVERIFY(answers.last().text.size() > start.size());
            QCOMPARE(answers.last().text.endsWith(QLatin1Char('.')), separator == QLatin1String("."));
            QVERIFY(wizard->isVisible());
            // The wizard stays open on its last page and is not accepted, so the author can press
            // Finish again without entering anything anew.
            QCOMPARE(wizard->currentId(), wizard->pageIds().last());
            QVERIFY(wizard->result() != QDialog::Accepted);
            // The failed write must not truncate or replace the file that was there.
            QCOMPARE(vqtest::readFileAt(path), QByteArray("former file\n"));
        }
        // The message of the first attempt is dropped, so that the next check speaks of the second
        // Finish alone.
        answers.clear();
        wizard->button(QWizard::FinishButton)->click();
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        // The former text had no workspace element, so finding one proves that the file was
        // replaced by the new exercise.
        QCOMPARE(vqtest::configXmlCount(vqtest::readFileAt(path), QStringLiteral("workspace")), 1);
    }));
}

void TestWizards::configuratorOnWrittenFile_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("2 confirmed") << 2 << true;
    QTest::newRow("2 cancelled") << 2 << false;
    QTest::newRow("7 confirmed") << 7 << true;
    QTest::newRow("7 cancelled") << 7 << false;
}

void TestWizards::configuratorOnWrittenFile()
{
    QFETCH(int, tmpl);
    QFETCH(bool, confirm);
    vqtest::ModalAnswerer answers;
    QString seenHeading;
    QString seenType;
    // The filler captures by reference, which holds because the two strings live in the test
    // function until the wizard call has returned.
    answers.pushDialog([&](QWidget *widget) {
        seenType = QString::fromLatin1(widget->metaObject()->className());
        auto *dialog = qobject_cast<QDialog *>(widget);
        // The heading is read from the dialog's own field. Finding the text typed in the wizard
        // there shows that the file was written before the configurator opened and that the
        // configurator read it.
        if (auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("hdrText")))
            seenHeading = edit->text();
        if (confirm)
            dialog->accept();
        else
            dialog->reject();
        return dialog->result();
    });
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &) {
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        wizard->findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Zvířata"));
        nextToFinish(*wizard);
        // The box is left as the wizard sets it. It has to be checked by default, as the dialog
        // would not open otherwise.
        QVERIFY(wizard->findChild<QCheckBox *>(QStringLiteral("cbShowConf"))->isChecked());
        wizard->button(QWizard::FinishButton)->click();
        QCOMPARE(seenType, tmpl == 2 ? QStringLiteral("vq::Tmpl2Dialog") : QStringLiteral("vq::Tmpl7Dialog"));
        QCOMPARE(seenHeading, QStringLiteral("Zvířata"));
        // Cancelling the configurator does not cancel the wizard: the file is written by then, so
        // the result is Accepted in both rows.
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QVERIFY(!wizard->isVisible());
    }));
}

// Seen from the exercise folder, "../.." is the title's folder, so a third step up leaves the
// title and the paths of these rows end beside it.
void TestWizards::typedPathStaysInTitle_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("2 background, system file") << 2 << "leBg" << "../../../etc/passwd";
    QTest::newRow("2 background, beside the title") << 2 << "leBg" << "../../../outside.png";
    QTest::newRow("2 crop, beside the title") << 2 << "leCrop" << "../../../outside.png";
    QTest::newRow("7 background, system file") << 7 << "leBg" << "../../../etc/passwd";
    QTest::newRow("7 background, beside the title") << 7 << "leBg" << "../../../outside.png";
    QTest::newRow("7 card backs, beside the title") << 7 << "leBack" << "../../../outside.png";
}

void TestWizards::typedPathStaysInTitle()
{
    // A picture path typed by hand is written as typed; the player, in a page
    // confined to the title as the program shows it, gets nothing outside.
    QFETCH(int, tmpl);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    const QString pageFile = QStringLiteral("tmpl%1.html").arg(tmpl);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened,
                                                                                  const QDir &folder) {
        // The exercise lies in the title's "swf" folder; the picture beside
        // the title's folder is taken away with the case.
        const QString title = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../..")));
        const QString outsidePath = QDir::cleanPath(title + QStringLiteral("/../outside.png"));
        // A file that happens to be there already fails the test here, before the picture would
        // overwrite it and the clean-up delete it.
        QVERIFY(!QFileInfo::exists(outsidePath));
        // Removal is tied to the scope, so the picture goes away even when a check below fails and
        // leaves the callback early.
        vqtest::ScopeExit removeOutside([outsidePath] { QFile::remove(outsidePath); });
        QImage outside(40, 30, QImage::Format_RGB32);
        outside.fill(Qt::red);
        QVERIFY(outside.save(outsidePath));
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        wizard->findChild<QLineEdit *>(field)->setText(typed);
        // Card backs are drawn only with cards on the board.
        if (auto *memory = qobject_cast<vq::Tmpl7Wizard *>(wizard))
            memory->imagesPage()->btnAdd->click();
        finishWithoutConfigurator(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        const QByteArray bytes = vqtest::readFileAt(folder.filePath(configName(tmpl)));
        // The path must stand in the file as an attribute value exactly as it was typed. The
        // wizard does not correct it; keeping to the title is up to the page that loads it.
        QVERIFY(bytes.contains("\"" + typed.toUtf8() + "\""));

        QWebPage page;
        page.setViewportSize(QSize(1024, 768));
        // The page is confined before anything is loaded. The title's folder is the one place on
        // disk it may read, and qrc and data are the two further schemes it is given.
        vq::isolateWebPage(&page, {title}, {QStringLiteral("qrc"), QStringLiteral("data")});
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        page.settings()->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, true);
        QStringList asked;
        QStringList answered;
        // Connected after isolateWebPage and before load, so that the manager listened to is the
        // one the confined page uses and the first request is not missed.
        connect(page.networkAccessManager(), &QNetworkAccessManager::finished, this, [&](QNetworkReply *reply) {
            const QString path = reply->url().path();
            asked << path;
            // A request counts as answered only when it ended without an error; refused ones stay
            // in the list of those asked for.
            if (reply->error() == QNetworkReply::NoError)
                answered << path;
        });
        // The spy has to exist before load is called, or a quick loadFinished would be lost and
        // the wait would run out.
        QSignalSpy loaded(&page, &QWebPage::loadFinished);
        page.mainFrame()->load(QUrl::fromLocalFile(folder.filePath(pageFile)));
        VQ_WAIT_VERIFY(!loaded.isEmpty(), asked.join(QLatin1Char(' ')));
        QString state;
        // The end of loading is not the end of the player's work. The attribute on the body is
        // read again at each turn of the wait until the script has set it, and the value is kept
        // in state.
        VQ_WAIT_VERIFY(!(state = page.mainFrame()->evaluateJavaScript(
                                     QStringLiteral("document.body.getAttribute('data-state')")).toString())
                            .isEmpty(),
                       state);
        QCOMPARE(state, QStringLiteral("shown"));
        // Drawn once, so that every picture of the page is asked for.
        QImage shot(page.viewportSize(), QImage::Format_ARGB32);
        QPainter painter(&shot);
        // Background pictures may be fetched only when they are painted, so without this drawing
        // the typed path might not be asked for at all.
        page.mainFrame()->render(&painter);
        painter.end();
        const QString name = QFileInfo(typed).fileName();
        // Without this wait the last check could pass just because the picture had not been
        // requested. The request must be made and must then go unanswered.
        VQ_WAIT_VERIFY(!asked.filter(name).isEmpty(), asked.join(QLatin1Char(' ')));
        // Something must have been read, or the loop below would have nothing to check and a page
        // that loads no files would pass.
        QVERIFY2(!answered.isEmpty(), "the player's own files were read");
        for (const QString &path : answered)
            QVERIFY2(QDir::cleanPath(path).startsWith(QDir(title).absolutePath() + QLatin1Char('/')), qPrintable(path));
        QCOMPARE(answered.filter(name), QStringList());
    }));
}

namespace {

// Next from the first page to the given page.
void nextTo(QWizard &wizard, int id)
{
    // No content is filled in on the way, so this goes as far as pages that accept Next as they
    // are. When the page is not reached in ten steps it returns without a word, and the caller's
    // own checks have to notice.
    for (int step = 0; step < 10 && wizard.currentId() != id; ++step)
        wizard.button(QWizard::NextButton)->click();
}

// The entries in the order of the list, so a comparison also covers their order and number.
QStringList comboTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// A quiz wizard on its title page with these rows switched on.
void fillTitlePage(vq::Tmpl11Wizard &wizard, const QStringList &names, const QStringList &sizes)
{
    nextTo(wizard, vq::Tmpl11Wizard::TitlePage);
    vq::Tmpl11WizardPageTitle *page = wizard.titlePage();
    // The names and sizes count only with the title page switched on.
    page->cbTitlePage->setChecked(true);
    for (int k = 0; k < names.size(); ++k) {
        page->nameEdits[k]->setText(names.at(k));
        // value() gives an empty text when the list of sizes is shorter than that of names, while
        // names must not be longer than the number of rows on the page.
        page->sizeEdits[k]->setText(sizes.value(k));
    }
}

// An answer with its text and whether it is right; the other members keep what the structure
// starts with. The tests put these straight into the question and do without the answers dialog.
vq::Tmpl11AnswerData quizAnswer(const QString &text, bool correct)
{
    vq::Tmpl11AnswerData answer;
    answer.text = text;
    answer.correct = correct;
    return answer;
}

} // namespace

void TestWizards::escapedHeading_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::newRow("10") << 10;
    QTest::newRow("11") << 11;
}

void TestWizards::escapedHeading()
{
    QFETCH(int, tmpl);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::ConfigWizardFrame>(tmpl, answers, [&](vq::ConfigWizardFrame &opened, const QDir &box) {
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        wizard->findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("a&<\"b"));
        // The "%1" would be replaced if the text went through a chain of QString::arg calls before
        // the rest of the file's values, so it must come back unchanged, as must the characters
        // that XML escapes.
        wizard->findChild<QLineEdit *>(QStringLiteral("leTask"))->setText(QStringLiteral("%1 & <úkol>"));
        finishWithoutConfigurator(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        const QString path = box.filePath(configName(tmpl));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        const QByteArray bytes = vqtest::readFileAt(path);
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("header"), 0, QString()), QStringLiteral("a&<\"b"));
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("todo"), 0, QString()), QStringLiteral("%1 & <úkol>"));
    }));
}

// The last column says whether a path's start-all flag reaches the file: not in "move", the manual
// mode, but in both modes that work by a click.
void TestWizards::sceneModeAndStartAll_data()
{
    QTest::addColumn<int>("modeIndex");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("startAlls");
    QTest::newRow("Ruční přesun") << 0 << "move" << 0;
    QTest::newRow("Odlet") << 1 << "click" << 1;
    QTest::newRow("Přesun kliknutím") << 2 << "click2" << 1;
}

void TestWizards::sceneModeAndStartAll()
{
    QFETCH(int, modeIndex);
    QFETCH(QString, mode);
    QFETCH(int, startAlls);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl10Wizard>(10, answers, [&](vq::Tmpl10Wizard &wizard, const QDir &box) {
        wizard.show();
        chooseAllOptions(wizard, true);
        // The optional page precedes the scene, so the mode is set here first and the scene is
        // entered with it.
        nextTo(wizard, vq::Tmpl10Wizard::OptionalPage);
        auto *modes = wizard.optionalPage()->cbMode;
        QCOMPARE(comboTexts(modes), (QStringList{"Ruční přesun", "Odlet", "Přesun kliknutím"}));
        QCOMPARE(modes->currentIndex(), 2);
        modes->setCurrentIndex(modeIndex);
        nextTo(wizard, vq::Tmpl10Wizard::ScenePage);
        vq::Tmpl10SceneEditor *editor = wizard.scenePage()->editor;
        for (int n = 0; n < 2; ++n) {
            // newPath makes a path with its first point and appendPoint adds the second, so the
            // two paths have four points, the number counted in the file. They lie 200 apart, the
            // first at x 100 and the second at x 300.
            vq::Tmpl10Path *path = editor->newPath(100 + 200 * n, 100);
            editor->appendPoint(path, 150 + 200 * n, 300);
            // The flag is set in each mode, also in the one that does not write it, to show that
            // it is dropped without a message and not refused.
            path->startAll = true;
        }
        // The scene page reports the mode by the name written to the file, so the choice from the
        // page before has arrived.
        QCOMPARE(wizard.scenePage()->mode(), mode);
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // No warning about the start-all flags in any mode.
        QVERIFY(answers.shown().isEmpty());
        const QString path = box.filePath(configName(10));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        const QByteArray bytes = vqtest::readFileAt(path);
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("mode")), mode);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("sprite")), 2);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("point")), 4);
        // Two paths are flagged, so the text occurs twice in the click modes and not at all in
        // "move".
        QCOMPARE(bytes.count("startall=\"true\""), 2 * startAlls);
    }));
}

void TestWizards::sceneConfiguratorMovesHeading()
{
    vqtest::ModalAnswerer answers;
    QString seenType;
    // The configurator is saved with nothing changed, so any difference in the file comes from the
    // saving itself.
    answers.pushDialog([&](QWidget *widget) {
        seenType = QString::fromLatin1(widget->metaObject()->className());
        widget->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return qobject_cast<QDialog *>(widget)->result();
    });
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl10Wizard>(10, answers, [&](vq::Tmpl10Wizard &wizard, const QDir &box) {
        wizard.show();
        wizard.findChild<QLineEdit *>(QStringLiteral("leName"))->setText(QStringLiteral("Cesty"));
        nextToFinish(wizard);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(seenType, QStringLiteral("vq::Tmpl10Dialog"));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QByteArray bytes = vqtest::readFileAt(box.filePath(configName(10)));
        // The wizard wrote the heading at 0; after the save it is at 10, with its text and the
        // background as before.
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("header"), 0, QStringLiteral("top")), QStringLiteral("10"));
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("header"), 0, QString()), QStringLiteral("Cesty"));
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("background")),
                 QStringLiteral("bg1.png"));
    }));
}

namespace {

void sceneMouse(vq::Tmpl10SceneEditor *editor, QEvent::Type type, const QPointF &scenePoint,
                Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // A graphics view takes its mouse events from its viewport, so they are sent there and not to
    // the view. The scene point is turned into a viewport pixel first, which rounds it when the
    // view is scaled.
    QWidget *viewport = editor->view->viewport();
    const QPoint at = editor->view->mapFromScene(scenePoint);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once, so the editor has handled the event when this returns and no
    // event loop is needed.
    QApplication::sendEvent(viewport, &event);
}

void sceneClick(vq::Tmpl10SceneEditor *editor, const QPointF &p)
{
    // A click is a move without a button, a press and a release. The move comes first, as with a
    // real mouse, so the editor has seen the pointer at the point. The button held is given for
    // the press and none for the release, as Qt reports them.
    sceneMouse(editor, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
    sceneMouse(editor, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    sceneMouse(editor, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

// The sprite elements of a scene file, as text.
QString spriteElements(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QString sprites;
    int from = 0;
    while ((from = text.indexOf(QLatin1String("<sprite"), from)) >= 0) {
        // An element without a closing tag ends the search, so the text collected holds whole
        // elements only.
        const int to = text.indexOf(QLatin1String("</sprite>"), from);
        if (to < 0)
            break;
        // The 9 is the length of "</sprite>", so the closing tag is included.
        sprites += text.mid(from, to + 9 - from) + QLatin1Char('\n');
        // The search goes on from the closing tag. That tag starts with "</", so it is not found
        // again as an opening one.
        from = to;
    }
    return sprites;
}

} // namespace

void TestWizards::scenePictureOnPath()
{
    vqtest::ModalAnswerer answers;
    // The picture starts out in a folder of its own, outside the title, so that finding it inside
    // the title later proves that it was brought in.
    QTemporaryDir box;
    const QString picture = box.filePath(QStringLiteral("mic.png"));
    QImage ball(40, 40, QImage::Format_RGB32);
    ball.fill(Qt::red);
    QVERIFY(ball.save(picture));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl10Wizard>(10, answers, [&](vq::Tmpl10Wizard &wizard, const QDir &folder) {
        const QString exercise = folder.path();
        wizard.show();
        nextTo(wizard, vq::Tmpl10Wizard::ScenePage);
        vq::Tmpl10WizardPageScene *page = wizard.scenePage();
        vq::Tmpl10SceneEditor *editor = page->editor;
        // The button arms the editor and the click in the scene then makes the path with its first
        // point; the second point is added directly.
        page->btnNewPath->click();
        sceneClick(editor, QPointF(300, 300));
        QVERIFY(editor->paths);
        editor->appendPoint(editor->paths, 500, 400);
        // Both answers are queued before the button: the file for the picture dialog, then Yes for
        // the question that the click in the scene brings up.
        answers.pushValue(picture);
        answers.push(QMessageBox::Yes);
        page->btnNewImage->click();
        // The chosen picture is held back until the author clicks in the scene; it belongs to no
        // path yet.
        QVERIFY(editor->pendingPicture);
        // The click is 5 to the side of the path's end at (500, 400). That is near enough for the
        // editor to offer to join the picture to the path.
        sceneClick(editor, QPointF(505, 400));
        QCOMPARE(answers.last().text, QStringLiteral("Přiřadit obrázek k cestě?"));
        QVERIFY(editor->pictures && editor->pictures->path == editor->paths);
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString path = QDir(exercise).filePath(configName(10));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        const QByteArray bytes = vqtest::readFileAt(path);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("sprite")), 1);
        const QString src = vqtest::configXmlValue(bytes, QStringLiteral("sprite"), 0, QStringLiteral("src"));
        // Two steps up from the exercise folder is the title, so the address points into the title
        // and not to the folder the picture was chosen from.
        QVERIFY2(src.startsWith(QLatin1String("../../")), qPrintable(src));
        // The picture was brought into the title when the file was written.
        QVERIFY2(QFileInfo::exists(QDir(exercise).filePath(src)), qPrintable(src));
        // The configurator reads the scene and writes its sprite the same way.
        vq::Tmpl10Dialog configurator(QDir(exercise), QStringLiteral("tmpl10.html"), nullptr);
        // The dialog is built on the same folder and its XML compared with the wizard's, sprites
        // only, since the heading's place differs between the two.
        QCOMPARE(spriteElements(configurator.toXml().toUtf8()), spriteElements(bytes));
    }));
}

void TestWizards::newScenePictureShownAtOnce()
{
    // "Nový obrázek" with a chosen picture: the scene shows it at once in
    // what the view shows and says where a click puts it; the click does.
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    const QString picture = box.filePath(QStringLiteral("mic.png"));
    QImage ball(40, 40, QImage::Format_RGB32);
    ball.fill(Qt::red);
    QVERIFY(ball.save(picture));
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl10Wizard>(10, answers, [&](vq::Tmpl10Wizard &wizard, const QDir &folder) {
        const QString exercise = folder.path();
        wizard.show();
        // The test looks at the pixels of the view, so the window must be on the screen before the
        // page is changed and grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        nextTo(wizard, vq::Tmpl10Wizard::ScenePage);
        vq::Tmpl10WizardPageScene *page = wizard.scenePage();
        vq::Tmpl10SceneEditor *editor = page->editor;
        answers.pushValue(picture);
        page->btnNewImage->click();
        QVERIFY(editor->pendingPicture);
        const QImage shot = editor->view->viewport()->grab().toImage();
        QRect red;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                // Clearly red pixels count; smoothed edges, where the red mixes with the
                // background, do not.
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                    red |= QRect(x, y, 1, 1);
            }
        }
        // The picture is 40 x 40 in the scene, but the view may show the scene reduced, so 10
        // pixels each way are enough.
        QVERIFY2(red.width() >= 10 && red.height() >= 10,
                 qPrintable(QStringLiteral("red %1x%2 in a %3x%4 view").arg(red.width()).arg(red.height())
                                .arg(shot.width()).arg(shot.height())));
        // The waiting picture has to show around the middle of what the view displays, wherever
        // the scene is scrolled to; 30 pixels either way are allowed.
        QVERIFY2(qAbs(red.center().x() - shot.width() / 2) <= 30 && qAbs(red.center().y() - shot.height() / 2) <= 30,
                 qPrintable(QStringLiteral("red centre %1,%2").arg(red.center().x()).arg(red.center().y())));
        // Said whole, not cut to "...".
        QVERIFY(editor->statusLabel->isVisible());
        QCOMPARE(editor->statusLabel->text(), QStringLiteral("Klikněte do scény tam, kde má obrázek být."));
        // Although it is on view, the picture is not among the scene's pictures until the click,
        // which also ends the waiting state.
        QVERIFY(!editor->pictures);
        sceneClick(editor, QPointF(200, 150));
        QVERIFY(!editor->pendingPicture);
        QVERIFY(editor->pictures);
        // The picture's centre goes where the click was, not its corner. toPoint() rounds away the
        // fraction that mapping the point to a pixel and back may leave.
        QCOMPARE(editor->pictures->sceneBoundingRect().center().toPoint(), QPoint(200, 150));
    }));
}

// An empty message title means that Next goes through. The stored sizes have one entry for each
// named row, so the last row, with an unnamed row in between, stores two and not three.
void TestWizards::quizTitlePageRules_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("messageTitle");
    QTest::addColumn<QStringList>("storedSizes");
    QTest::newRow("one named row") << QStringList{"A"} << QStringList{""} << "Málo kategorií" << QStringList{};
    QTest::newRow("two rows A") << QStringList{"A", "A"} << QStringList{"", ""} << "Duplicitní kategorie"
                                << QStringList{};
    // Names are compared with their blanks, so "A" and "A " are two categories. Sizes are trimmed,
    // as the row "empty and blanks" shows, where " 12 " is stored as "12".
    QTest::newRow("A and A blank") << QStringList{"A", "A "} << QStringList{"", ""} << ""
                                   << QStringList{"", ""};
    // A size is refused when it starts with a zero, is zero, has a fraction or is not a number; an
    // empty one is allowed and stays empty.
    QTest::newRow("leading zero") << QStringList{"A", "B"} << QStringList{"012", ""} << "Neplatná velikost písma"
                                  << QStringList{};
    QTest::newRow("zero") << QStringList{"A", "B"} << QStringList{"", "0"} << "Neplatná velikost písma"
                          << QStringList{};
    QTest::newRow("fraction") << QStringList{"A", "B"} << QStringList{"1.5", ""} << "Neplatná velikost písma"
                              << QStringList{};
    QTest::newRow("letters") << QStringList{"A", "B"} << QStringList{"abc", ""} << "Neplatná velikost písma"
                             << QStringList{};
    QTest::newRow("empty and blanks") << QStringList{"A", "B"} << QStringList{"", " 12 "} << ""
                                      << QStringList{"", "12"};
    // The "abc" of the second row would be refused beside a name. Without one the row is passed
    // over, its size included.
    QTest::newRow("unnamed row not looked at") << QStringList{"A", "", "B"} << QStringList{"", "abc", "7"} << ""
                                               << QStringList{"", "7"};
}

void TestWizards::quizTitlePageRules()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sizes);
    QFETCH(QString, messageTitle);
    QFETCH(QStringList, storedSizes);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &) {
        wizard.show();
        fillTitlePage(wizard, names, sizes);
        wizard.button(QWizard::NextButton)->click();
        if (messageTitle.isEmpty()) {
            QVERIFY(answers.shown().isEmpty());
            QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
            QStringList stored;
            for (const vq::Tmpl11Category &category : wizard.categories)
                stored << category.fontSize;
            QCOMPARE(stored, storedSizes);
            // The question form offers just the stored categories, with no extra entry for none.
            QCOMPARE(wizard.questionPage()->cbCategory->count(), storedSizes.size());
            return;
        }
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, messageTitle);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::TitlePage));
        // A refused page must not leave half of its categories behind, as the question page would
        // offer them.
        QVERIFY(wizard.categories.isEmpty());
    }));
}

void TestWizards::quizPointsPerCategory()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &box) {
        wizard.show();
        fillTitlePage(wizard, {"Zvířata", "Rostliny"}, {"", ""});
        wizard.button(QWizard::NextButton)->click();
        vq::Tmpl11WizardPageQuestions *page = wizard.questionPage();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
        QVERIFY(page->cbCategory->isVisible());
        // Each category starts with the same five values, of which each can be used once.
        QCOMPARE(comboTexts(page->pointsBox), (QStringList{"100", "200", "300", "400", "500"}));
        // One question of 100 points: the board misses the value 200.
        page->pointsBox->setCurrentIndex(0);
        // The form's text is typed in its field, while the answers go straight into the question
        // being edited. Next needs a right answer, which quizQuestionNeedsARightAnswer checks.
        page->leText->setText(QStringLiteral("Kdo bzučí?"));
        page->current->answers = {quizAnswer(QStringLiteral("ano"), true)};
        wizard.button(QWizard::NextButton)->click();
        // The cast is not checked by the language; the comparison of the page id right after it
        // confirms that this is the page meant. The pointer is used again later, as the page lives
        // as long as the wizard.
        auto *done = static_cast<vq::Tmpl11WizardPageQuestionDone *>(wizard.currentPage());
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionDonePage));
        QCOMPARE(done->label->text(), QStringLiteral("Nenalezen žádný zaznam s bodovou hodnotou 200."));
        // While the label names a missing value, Next is shut, so the author can leave the page
        // only by adding a question or going back.
        QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
        done->btnNew->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
        QCOMPARE(page->questions.size(), 1);
        // The value 100 is used up in this category, so the list starts at 200 and index 0 now
        // means 200.
        QCOMPARE(comboTexts(page->pointsBox), (QStringList{"200", "300", "400", "500"}));
        page->pointsBox->setCurrentIndex(0);
        page->leText->setText(QStringLiteral("Kdo bzučí?"));
        page->current->answers = {quizAnswer(QStringLiteral("ano"), true)};
        wizard.button(QWizard::NextButton)->click();
        done->btnNew->click();
        QCOMPARE(comboTexts(page->pointsBox), (QStringList{"300", "400", "500"}));
        page->cbCategory->setCurrentIndex(1);
        // The values are counted for each category by itself: the second one still has all five.
        QCOMPARE(comboTexts(page->pointsBox), (QStringList{"100", "200", "300", "400", "500"}));
        // The second category gets 100 and 200 too: the board is complete.
        for (int value : {100, 200}) {
            page->cbCategory->setCurrentIndex(1);
            // The value is looked up by its text, since its index changes as values are used up:
            // on the second pass 100 is gone and 200 has moved to index 0.
            page->pointsBox->setCurrentIndex(page->pointsBox->findText(QString::number(value)));
            page->leText->setText(QStringLiteral("Kdo bzučí?"));
        page->current->answers = {quizAnswer(QStringLiteral("ano"), true)};
            wizard.button(QWizard::NextButton)->click();
            // After 200 the wizard is left on the confirming page, whose message and Next button
            // are checked below.
            if (value == 100)
                done->btnNew->click();
        }
        // With 100 and 200 in both categories nothing is missing. The higher values may stay
        // unused.
        QCOMPARE(done->label->text(), QString());
        QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString path = box.filePath(configName(11));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        const QByteArray bytes = vqtest::readFileAt(path);
        // Two categories with two questions each make four, though all have the same wording:
        // equal questions are not merged.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), 4);
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("workspace"), 0, QStringLiteral("title_page")),
                 QStringLiteral("on"));
        QVERIFY(answers.shown().isEmpty());
    }));
}

void TestWizards::quizQuestionPictureComesSmall()
{
    // A question's picture chosen on the question page is brought into the
    // title at most 120 x 80, its shape kept.
    QTemporaryDir source;
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString chosen = source.filePath(QStringLiteral("otazka.png"));
    QVERIFY(picture.save(chosen));
    vqtest::ModalAnswerer answers;
    answers.pushValue(chosen);
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &folder) {
        wizard.show();
        nextTo(wizard, vq::Tmpl11Wizard::QuestionPage);
        vq::Tmpl11WizardPageQuestions *page = wizard.questionPage();
        QToolButton *add = nullptr;
        // The button is found by its "+", among the tool buttons of the picture cell.
        for (QToolButton *button : page->imageCell->findChildren<QToolButton *>())
            if (button->text() == QLatin1String("+"))
                add = button;
        QVERIFY(add);
        add->click();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Zvol obrázek"));
        QVERIFY(!page->image.path.isEmpty());
        const QString imported = QDir::cleanPath(folder.absoluteFilePath(page->image.path));
        // To fit 1000 x 500 into 120 x 80 the factors are 0.12 and 0.16. The smaller one keeps the
        // shape, giving 120 x 60.
        QCOMPARE(QImageReader(imported).size(), QSize(120, 60));
    }));
}

void TestWizards::quizWithdrawnQuestionComesBackWhole()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &box) {
        wizard.show();
        chooseAllOptions(wizard, true);
        nextTo(wizard, vq::Tmpl11Wizard::QuestionPage);
        vq::Tmpl11WizardPageQuestions *page = wizard.questionPage();
        for (int n = 1; n <= 3; ++n) {
            page->leText->setText(QStringLiteral("Otázka %1").arg(n));
            page->current->answers = {quizAnswer(QStringLiteral("ano %1").arg(n), true),
                                      quizAnswer(QStringLiteral("ne %1").arg(n), false)};
            // Without a title page the values on offer are small numbers instead of hundreds, so
            // question n gets n points.
            page->pointsBox->setCurrentIndex(page->pointsBox->findText(QString::number(n)));
            wizard.button(QWizard::NextButton)->click();
            QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionDonePage));
            // "Další otázka" is pressed after the first two questions only, which leaves the
            // wizard on the confirming page of the third. Back from there is what withdraws a
            // question.
            if (n < 3)
                wizard.currentPage()->findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        }
        QCOMPARE(page->questions.size(), 3);
        // Without a title page the questions have no category.
        QCOMPARE(page->questions.at(0)->category, -1);
        wizard.button(QWizard::BackButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
        // Back takes the last question out of the list and puts it into the form, answers and all.
        // If it stayed in the list as well, the next Next would add it a second time.
        QCOMPARE(page->questions.size(), 2);
        QCOMPARE(page->leText->text(), QStringLiteral("Otázka 3"));
        QCOMPARE(page->current->answers.size(), 2);
        QCOMPARE(page->current->answers.at(0).text, QStringLiteral("ano 3"));
        page->leText->setText(QStringLiteral("Otázka tři"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(page->questions.size(), 3);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::OptionalPage));
        // The counts on offer go up to the number of questions, three here. The list is shut until
        // the draw itself is switched on.
        QCOMPARE(comboTexts(wizard.optionalPage()->cbAllotCnt), (QStringList{"1", "2", "3"}));
        QVERIFY(!wizard.optionalPage()->cbAllotCnt->isEnabled());
        wizard.optionalPage()->cbAllot->setChecked(true);
        // Index 1 is the entry "2", which the file must hold as the count of the question area.
        wizard.optionalPage()->cbAllotCnt->setCurrentIndex(1);
        finishWithoutConfigurator(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString path = box.filePath(configName(11));
        QCOMPARE(vqtest::xmlLintErrors(path), QString());
        const QByteArray bytes = vqtest::readFileAt(path);
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("question")), 3);
        // Three questions with two answers each make six, so the withdrawn question came back with
        // both answers and without doubles.
        QCOMPARE(vqtest::configXmlCount(bytes, QStringLiteral("answer")), 6);
        QCOMPARE(vqtest::configXmlValue(bytes, QStringLiteral("question_area"), 0, QStringLiteral("count")),
                 QStringLiteral("2"));
        QVERIFY(bytes.contains("Otázka tři"));
        QVERIFY(bytes.contains("ano 3"));
        // The old wording must be gone: the changed question replaces the withdrawn one. The "<"
        // ends the text, so only a question that reads exactly so would match.
        QVERIFY(!bytes.contains("Otázka 3<"));
        QVERIFY(answers.shown().isEmpty());
    }));
}

void TestWizards::quizListStartsAfreshFromTitlePage()
{
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &) {
        wizard.show();
        nextTo(wizard, vq::Tmpl11Wizard::QuestionPage);
        vq::Tmpl11WizardPageQuestions *page = wizard.questionPage();
        page->leText->setText(QStringLiteral("První"));
        page->cbMultiple->setChecked(true);
        page->current->answers = {quizAnswer(QStringLiteral("ano"), true)};
        wizard.button(QWizard::NextButton)->click();
        auto *done = static_cast<vq::Tmpl11WizardPageQuestionDone *>(wizard.currentPage());
        done->btnNew->click();
        page->leText->setText(QStringLiteral("Druhá"));
        // A new question begun from the confirming page leaves the first one in the list; only
        // Back from that page withdraws.
        QCOMPARE(page->questions.size(), 1);
        // "Další otázka" withdrew nothing; Back to the title page and Next again
        // starts the list afresh with an empty form.
        wizard.button(QWizard::BackButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::TitlePage));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
        // Entering the question page from the title page is a new start, since the categories may
        // have changed. The question in the list and the text begun in the form both go.
        QVERIFY(page->questions.isEmpty());
        QCOMPARE(page->leText->text(), QString());
        // The font a new question starts with, as the program gives it.
        QCOMPARE(page->textFont, vq::Tmpl11QuestionData().font);
        QCOMPARE(page->textColor, QColor(0, 0, 0));
        // "Více správných" is kept.
        QVERIFY(page->cbMultiple->isChecked());
        QVERIFY(answers.shown().isEmpty());
    }));
}

void TestWizards::quizQuestionNeedsARightAnswer_data()
{
    QTest::addColumn<QList<bool>>("answers");   // one entry per answer: right or not
    QTest::addColumn<QString>("message");       // empty: the question is inserted
    QTest::newRow("no answer") << QList<bool>()
                               << "Otázka nemá žádnou odpověď: přidejte odpovědi tlačítkem \"Odpovědi\".";
    QTest::newRow("only wrong answers")
        << QList<bool>{false, false}
        << "Žádná odpověď není správná: označte správnou odpověď tlačítkem \"Odpovědi\".";
    QTest::newRow("one right answer") << QList<bool>{false, true} << "";
}

// Next inserts a question only when it can be answered right; otherwise the
// author reads what it lacks and the form stays as it was.
void TestWizards::quizQuestionNeedsARightAnswer()
{
    // The row's column is called answers too, so the answerer for message boxes has another name
    // here.
    QFETCH(QList<bool>, answers);
    QFETCH(QString, message);
    vqtest::ModalAnswerer boxes;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(11, boxes, [&](vq::Tmpl11Wizard &wizard, const QDir &) {
        wizard.show();
        nextTo(wizard, vq::Tmpl11Wizard::QuestionPage);
        vq::Tmpl11WizardPageQuestions *page = wizard.questionPage();
        page->leText->setText(QStringLiteral("Kolik je 2 + 2?"));
        // The answers read "3", "4" and so on, k + 3 for index k; in the row with one right answer
        // this makes "4" the right one.
        for (int k = 0; k < answers.size(); ++k)
            page->current->answers.append(quizAnswer(QString::number(k + 3), answers.at(k)));
        wizard.button(QWizard::NextButton)->click();
        if (message.isEmpty()) {
            QVERIFY(boxes.shown().isEmpty());
            QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionDonePage));
            QCOMPARE(page->questions.size(), 1);
            return;
        }
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().kind, QStringLiteral("warning"));
        QCOMPARE(boxes.last().title, QStringLiteral("Chyba"));
        QCOMPARE(boxes.last().text, message);
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionPage));
        // The refused question must not be in the list, and the form keeps its text and answers,
        // so that the author can add what is missing.
        QVERIFY(page->questions.isEmpty());
        QCOMPARE(page->leText->text(), QStringLiteral("Kolik je 2 + 2?"));
        QCOMPARE(page->current->answers.size(), answers.size());
    }));
}

void TestWizards::quizTemplateServed_data()
{
    QTest::addColumn<QString>("pageFile");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("absent");
    QTest::newRow("11") << "tmpl11.html" << "tmpl11_sample.xml" << "tmpl24_sample.xml";
    QTest::newRow("24") << "tmpl24.html" << "tmpl24_sample.xml" << "tmpl11_sample.xml";
}

void TestWizards::quizTemplateServed()
{
    QFETCH(QString, pageFile);
    QFETCH(QString, written);
    QFETCH(QString, absent);
    vqtest::ModalAnswerer answers;
    QString seenType;
    bool seen24 = false;
    answers.pushDialog([&](QWidget *widget) {
        seenType = QString::fromLatin1(widget->metaObject()->className());
        if (auto *quiz = qobject_cast<vq::Tmpl11Dialog *>(widget))
            seen24 = quiz->template24;
        auto *dialog = qobject_cast<QDialog *>(widget);
        // The configurator is left by cancelling, which still ends the wizard as Accepted with its
        // file written.
        dialog->reject();
        return dialog->result();
    });
    // The insert menu's entry of the page's template.
    const int tmpl = pageFile == QLatin1String("tmpl24.html") ? 24 : 11;
    QVERIFY(vqtest::wizardFromInsertMenu<vq::Tmpl11Wizard>(tmpl, answers, [&](vq::Tmpl11Wizard &wizard, const QDir &box) {
        QCOMPARE(wizard.servesTemplate24(), pageFile == QLatin1String("tmpl24.html"));
        wizard.show();
        nextToFinish(wizard);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(seenType, QStringLiteral("vq::Tmpl11Dialog"));
        // The dialog has to be told which of the two templates it serves, because its class is the
        // same for both.
        QCOMPARE(seen24, pageFile == QLatin1String("tmpl24.html"));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(box.filePath(written)));
        // The other template's file must not appear, which would happen if the shared wizard used
        // a fixed name.
        QVERIFY(!QFileInfo::exists(box.filePath(absent)));
        QCOMPARE(vqtest::xmlLintErrors(box.filePath(written)), QString());
    }));
}

namespace {

// The class of the page whose Next checks the content, in the form QObject::inherits() takes,
// namespace included. For template 8 that is the page listing the finished items, not the form for
// one item. A number not listed counts as 19, so a new template needs a case of its own.
const char *contentPageClass(int tmpl)
{
    switch (tmpl) {
    case 2:
        return "vq::Tmpl2WizardPageQuestions";
    case 8:
        return "vq::Tmpl8WizardPageItemsDone";
    case 7:
        return "vq::Tmpl7WizardPageImages";
    case 10:
        return "vq::Tmpl10WizardPageScene";
    case 11:
        return "vq::Tmpl11WizardPageQuestions";
    case 12:
        return "vq::Tmpl12WizardPageWords";
    case 13:
        return "vq::Tmpl13WizardPageImages";
    case 14:
        return "vq::Tmpl14WizardPageQuestions";
    case 15:
        return "vq::Tmpl15WizardPageTable";
    case 17:
        return "vq::Tmpl17WizardPageQuestion";
    default:
        return "vq::Tmpl19WizardPageQuestions";
    }
}

// Typed key by key, as the author types (letters beyond ASCII included).
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // The letter travels as the event's text and the key code is left unknown, so letters that
        // have no Qt key work too. Unlike setText(), this goes through the field's own handling of
        // keys, including signals that Qt sends for typed text only.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The widget that a table shows in one cell. Both the page of secret-word questions and the editor
// of their answers have a table named "tableView", so this serves both.
QWidget *questionCell(QWidget *page, int row, int column)
{
    auto *table = page->findChild<QTableView *>(QStringLiteral("tableView"));
    return table->indexWidget(table->model()->index(row, column));
}

// A new secret-word question with its text typed in its row.
void typeSecretWordQuestion(vq::Tmpl14WizardPageQuestions *page)
{
    page->btnNewQuestion->click();
    // A new question is appended, so its row is the last. In this table column 0 has the button
    // that removes the question, column 2 its text and column 3 the button for its answers.
    const int row = page->questions.size() - 1;
    typeInto(qobject_cast<QLineEdit *>(questionCell(page, row, 2)), QStringLiteral("Kdo mňouká?"));
}

// The last question's answers typed in its editor: one right, giving the
// letter ("K" unless told).
void giveRightAnswer(vq::Tmpl14WizardPageQuestions *page, vqtest::ModalAnswerer &answers,
                     const QString &letter = QStringLiteral("K"))
{
    // Queued before the button at the end is clicked, and with the letter captured by value. In
    // the editor's table column 1 holds the mark for the right answer, column 2 the letter it
    // gives and column 3 its text.
    answers.pushDialog([letter](QWidget *widget) {
        auto *editor = qobject_cast<vq::Tmpl14Question *>(widget);
        if (!editor)
            return int(QDialog::Rejected);
        editor->findChild<QPushButton *>(QStringLiteral("newAnswerButton"))->click();
        typeInto(qobject_cast<QLineEdit *>(questionCell(editor, 0, 2)), letter);
        typeInto(qobject_cast<QLineEdit *>(questionCell(editor, 0, 3)), QStringLiteral("Kočka"));
        questionCell(editor, 0, 1)->findChild<QRadioButton *>()->click();
        editor->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        return editor->result();
    });
    // The click opens the editor and returns once the filler has saved it, so the question has its
    // answer when this function ends.
    qobject_cast<QToolButton *>(questionCell(page, page->questions.size() - 1, 3))->click();
}

// What the author has done on the content page before Next: nothing, or
// the half that the row names.
void startContent(int tmpl, const QString &variant, QWizard &wizard, vqtest::ModalAnswerer &answers,
                  const QString &picture)
{
    if (variant == QLatin1String("text")) {
        if (tmpl == 2)
            static_cast<vq::Tmpl2Wizard &>(wizard).questionsPage()->textEdit->setPlainText(QStringLiteral("Kočka leze"));
        else
            static_cast<vq::Tmpl17Wizard &>(wizard).pageQuestion->question->setPlainText(QStringLiteral("Kočka leze"));
    } else if (variant == QLatin1String("path")) {
        // Made directly in the editor, with two points and no picture on it, which is what the
        // page is to refuse.
        vq::Tmpl10SceneEditor *editor = static_cast<vq::Tmpl10Wizard &>(wizard).scenePage()->editor;
        vq::Tmpl10Path *path = editor->newPath(300, 300);
        editor->appendPoint(path, 500, 400);
    } else if (variant == QLatin1String("one point")) {
        // Dragged by hand, on a path of its one point.
        auto &scene = static_cast<vq::Tmpl10Wizard &>(wizard);
        // Index 0 is "Ruční přesun". In that mode the pupil has to drag the picture to another
        // point, so a path of one point is not enough.
        scene.optionalPage()->cbMode->setCurrentIndex(0);
        vq::Tmpl10WizardPageScene *page = scene.scenePage();
        page->btnNewPath->click();
        sceneClick(page->editor, QPointF(300, 300));
        answers.pushValue(picture);
        answers.push(QMessageBox::Yes);
        page->btnNewImage->click();
        sceneClick(page->editor, QPointF(305, 300));
        // A failed check here returns from this helper alone, which is why its callers ask
        // currentTestFailed() before they go on.
        QVERIFY(page->editor->pictures && page->editor->pictures->path == page->editor->paths);
    } else if (variant == QLatin1String("no right answer")) {
        typeSecretWordQuestion(static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage());
    } else if (variant == QLatin1String("ch with c and h")) {
        // CH as one letter, then C and H as two.
        vq::Tmpl14WizardPageQuestions *page = static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage();
        // Three questions whose answers give the letters "CH", "C" and "H", so the solution reads
        // "CHCH": the same two letters once as one sign and once as two.
        for (const char *letter : {"CH", "C", "H"}) {
            typeSecretWordQuestion(page);
            giveRightAnswer(page, answers, QLatin1String(letter));
        }
        QCOMPARE(page->leSolution->text(), QStringLiteral("CHCH"));
    } else if (variant == QLatin1String("digits")) {
        // Digits and a plus sign are an answer, but not one with a letter to guess.
        typeInto(static_cast<vq::Tmpl19Wizard &>(wizard).questionsPage()->answerEdit, QStringLiteral("2 + 3"));
    }
}

// The content as the author makes it, with the page's own buttons.
void completeContent(int tmpl, QWizard &wizard, vqtest::ModalAnswerer &answers, const QString &picture)
{
    switch (tmpl) {
    case 2: {
        vq::Tmpl2WizardPageQuestions *page = static_cast<vq::Tmpl2Wizard &>(wizard).questionsPage();
        page->textEdit->setPlainText(QStringLiteral("Kočka leze dírou"));
        // In "Kočka leze dírou" the word "leze" is at 6 to 10.
        selectText(page->textEdit, 6, 10);
        QStringList shown;
        answers.pushDialog(acceptChoices(&shown));
        page->btnSet->click();
        QCOMPARE(shown, QStringList{QStringLiteral("leze")});
        break;
    }
    case 8: {
        auto &sorting = static_cast<vq::Tmpl8Wizard &>(wizard);
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ItemsPage));
        typeInto(sorting.itemsPage()->leText, QStringLiteral("Ryba"));
        // Index 0 is the first container. The entry for none comes last in this list, so an item
        // left alone would belong nowhere and the page would refuse it again.
        sorting.itemsPage()->cbContainer->setCurrentIndex(0);
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ItemsDonePage));
        break;
    }
    case 10: {
        vq::Tmpl10WizardPageScene *page = static_cast<vq::Tmpl10Wizard &>(wizard).scenePage();
        vq::Tmpl10SceneEditor *editor = page->editor;
        // Continues from what startContent left. With a picture on a path of one point, a second
        // point is all that is missing.
        if (editor->pictures) {
            editor->appendPoint(editor->paths, 500, 400);
            break;
        }
        // A path from the variant "path" is used as it is; otherwise one is made first. In both
        // cases the picture is then put at its second point.
        if (!editor->paths) {
            page->btnNewPath->click();
            sceneClick(editor, QPointF(300, 300));
            QVERIFY(editor->paths);
            editor->appendPoint(editor->paths, 500, 400);
        }
        answers.pushValue(picture);
        answers.push(QMessageBox::Yes);
        page->btnNewImage->click();
        sceneClick(editor, QPointF(505, 400));
        QVERIFY(editor->pictures && editor->pictures->path == editor->paths);
        break;
    }
    case 13:
        // Two answers in this order: the file of the picture and then the text "Les" asked for
        // after it.
        answers.pushValue(picture);
        answers.pushValue(QStringLiteral("Les"));
        static_cast<vq::Tmpl13Wizard &>(wizard).imagesPage()->btnAdd->click();
        QCOMPARE(static_cast<vq::Tmpl13Wizard &>(wizard).imagesPage()->images->count(), 1);
        break;
    case 14: {
        vq::Tmpl14WizardPageQuestions *page = static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage();
        // Three questions mean the variant with "CH", "C" and "H". Removing the last one leaves
        // "CHC", where "C" no longer meets an "H" of its own.
        if (page->questions.size() == 3) {
            // The H question goes, after the page's question.
            answers.push(QMessageBox::Yes);
            qobject_cast<QToolButton *>(questionCell(page, 2, 0))->click();
            QCOMPARE(page->leSolution->text(), QStringLiteral("CHC"));
            break;
        }
        // The variant "no right answer" already has its question, so only the answer is added.
        if (page->questions.isEmpty())
            typeSecretWordQuestion(page);
        giveRightAnswer(page, answers);
        QCOMPARE(page->leSolution->text(), QStringLiteral("K"));
        break;
    }
    case 15:
        wizard.findChild<QPushButton *>(QStringLiteral("newButton"))->click();
        break;
    case 17: {
        vq::Tmpl17WizardPageQuestion *page = static_cast<vq::Tmpl17Wizard &>(wizard).pageQuestion;
        page->question->setPlainText(QStringLiteral("Kočka mňouká."));
        // In "Kočka mňouká." the range 6 to 12 is "mňouká", without the full stop.
        selectText(page->question, 6, 12);
        page->btnChoiceAdd->click();
        QCOMPARE(page->gaps()->models().size(), 1);
        break;
    }
    default: {
        vq::LineEditVal *answer = static_cast<vq::Tmpl19Wizard &>(wizard).questionsPage()->answerEdit;
        // The digits of the refused variant are cleared first, or the letters would be added to
        // them.
        answer->clear();
        typeInto(answer, QStringLiteral("KOZA"));
        break;
    }
    }
}

} // namespace

// The variant names what startContent prepares; empty stands for a page left untouched. The
// messages are compared word for word, as they tell the author what to do and name the buttons.
void TestWizards::unplayableContentRefused_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::newRow("2 nothing typed") << 2 << "" << "Chyba"
        << "Text otázky je prázdný: napište text a označte v něm slovo, které se bude doplňovat.";
    QTest::newRow("2 text without a place") << 2 << "text" << "Chyba"
        << "Text nemá žádné místo k doplnění: označte slovo a stiskněte \"Zadat volby\".";
    QTest::newRow("8 no item in a container") << 8 << "" << "Chyba"
        << "Žádná položka nepatří do kontejneru, cvičení by nešlo dokončit: přidejte tlačítkem \"Nová položka\" "
           "položku a vyberte jí kontejner.";
    QTest::newRow("10 nothing placed") << 10 << "" << "Chyba"
        << "Ve scéně není žádný obrázek na cestě: vytvořte cestu tlačítkem \"Nová cesta\" a postavte na ni "
           "obrázek tlačítkem \"Nový obrázek\".";
    QTest::newRow("10 a path without a picture") << 10 << "path" << "Chyba"
        << "Ve scéně není žádný obrázek na cestě: vytvořte cestu tlačítkem \"Nová cesta\" a postavte na ni "
           "obrázek tlačítkem \"Nový obrázek\".";
    QTest::newRow("10 dragged by hand on a one-point path") << 10 << "one point" << "Chyba"
        << "Cesta s obrázkem má jen jeden bod: v režimu \"Ruční přesun\" jí přidejte bod, ke kterému žák obrázek "
           "dotáhne.";
    QTest::newRow("13 no picture") << 13 << "" << "Chyba"
        << "Odkrývačka nemá žádný obrázek: přidejte obrázek k odkrývání tlačítkem \"Přidat\".";
    QTest::newRow("14 no question") << 14 << "" << "Chyba"
        << "Kvíz nemá žádnou otázku: přidejte otázku tlačítkem \"Nová otázka\" a napište její text.";
    QTest::newRow("14 question without a right answer") << 14 << "no right answer" << "Chyba"
        << "Otázka 1 nemá správnou odpověď: označte ji tlačítkem \"Odpovědi\".";
    QTest::newRow("14 CH with C and H") << 14 << "ch with c and h" << "Chyba"
        << "Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň.";
    QTest::newRow("15 no answer") << 15 << "" << "Chyba"
        << "Číselná osa nemá žádnou odpověď: přidejte odpověď tlačítkem \"Přidat\".";
    QTest::newRow("17 no text") << 17 << "" << "Chyba"
        << "Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku \"Volby\".";
    QTest::newRow("17 text without a gap") << 17 << "text" << "Chyba"
        << "Otázka nemá žádné místo k doplnění: označte v textu slovo a stiskněte \"+\" v rámečku \"Volby\".";
    QTest::newRow("19 no answer") << 19 << "" << "Chyba"
        << "Odpověď nemá žádné písmeno k hádání: napište slovo do pole \"Odpověď:\".";
    QTest::newRow("19 no letter in the answer") << 19 << "digits" << "Chyba"
        << "Odpověď nemá žádné písmeno k hádání: napište slovo do pole \"Odpověď:\".";
}

void TestWizards::unplayableContentRefused()
{
    QFETCH(int, tmpl);
    QFETCH(QString, variant);
    QFETCH(QString, title);
    QFETCH(QString, message);
    vqtest::ModalAnswerer answers;
    QTemporaryDir box;
    const QString picture = box.filePath(QStringLiteral("les.png"));
    QImage forest(80, 60, QImage::Format_RGB32);
    forest.fill(Qt::darkGreen);
    QVERIFY(forest.save(picture));
    QVERIFY(vqtest::wizardFromInsertMenu(tmpl, answers, [&](vq::ConfigWizardFrame &opened) {
        vq::ConfigWizardFrame *wizard = &opened;
        wizard->show();
        const char *pageClass = contentPageClass(tmpl);
        // Next is pressed without filling anything in, because the page has to be reached empty.
        // The check after the loop gives the title of the page where it stopped if it did not get
        // there.
        for (int step = 0; step < 6 && !wizard->currentPage()->inherits(pageClass); ++step)
            wizard->button(QWizard::NextButton)->click();
        QVERIFY2(wizard->currentPage()->inherits(pageClass), qPrintable(wizard->currentPage()->title()));
        QVERIFY(answers.shown().isEmpty());
        const int contentPage = wizard->currentId();
        startContent(tmpl, variant, *wizard, answers, picture);
        if (QTest::currentTestFailed())
            return;
        // Preparing the content may itself have opened dialogs, so what was shown so far is
        // dropped and the count below is that of the refusal alone.
        answers.clear();

        // Next as it stands: the message says what is missing, the page stays.
        wizard->button(QWizard::NextButton)->click();
        QCOMPARE(wizard->currentId(), contentPage);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, message);
        // A refused page leaves no file, not even a partial one.
        QVERIFY(!QFileInfo::exists(wizard->configFilePath()));

        // Made as the author makes it, the page lets the wizard go on and finish.
        completeContent(tmpl, *wizard, answers, picture);
        if (QTest::currentTestFailed())
            return;
        answers.clear();
        wizard->button(QWizard::NextButton)->click();
        QVERIFY(wizard->currentId() != contentPage);
        // Other boxes are allowed on the way on, but no warning: the content just completed has to
        // be accepted.
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            QVERIFY2(shown.kind != QLatin1String("warning"), qPrintable(shown.text));
        finishWithoutConfigurator(*wizard);
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        // The completed exercise has to give a well-formed file as well, which ties the page's
        // check to what the wizard writes.
        QCOMPARE(vqtest::xmlLintErrors(wizard->configFilePath()), QString());
    }));
}

namespace {

// One entry added with the page's own buttons, then an entry begun that the
// page refuses: the state of the content page just before its Next.
void addEntryThenBeginRefused(int tmpl, QWizard &wizard, vqtest::ModalAnswerer &answers)
{
    switch (tmpl) {
    case 7: {
        // A pair with its cards told apart, then a new blank pair.
        vq::Tmpl7WizardPageImages *page = wizard.findChild<vq::Tmpl7WizardPageImages *>();
        // The first pair is added only when the page has none. The second one goes to the head of
        // the list, so the blank pair comes before the full one in the expected content.
        if (!page->pairs)
            page->btnAdd->click();
        page->pairs->first->text = QStringLiteral("Pes");
        page->pairs->second->text = QStringLiteral("Štěká");
        page->btnAdd->click();
        break;
    }
    case 8: {
        // A second item, in no container either.
        auto &sorting = static_cast<vq::Tmpl8Wizard &>(wizard);
        // No container is chosen this time, so the item stays in none and the page with the list
        // of items refuses Next.
        wizard.findChild<QPushButton *>(QStringLiteral("btnNewItem"))->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ItemsPage));
        typeInto(sorting.itemsPage()->leText, QStringLiteral("Ryba"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl8Wizard::ItemsDonePage));
        break;
    }
    case 10:
        startContent(tmpl, QStringLiteral("path"), wizard, answers, QString());
        break;
    case 11: {
        vq::Tmpl11WizardPageQuestions *page = static_cast<vq::Tmpl11Wizard &>(wizard).questionPage();
        typeInto(page->leText, QStringLiteral("Kolik je 2 + 2?"));
        page->current->answers.append(quizAnswer(QStringLiteral("4"), true));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentId(), int(vq::Tmpl11Wizard::QuestionDonePage));
        wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        typeInto(page->leText, QStringLiteral("Kolik je 3 + 3?"));
        // The only answer is wrong, which is why the second question will be refused, while the
        // first is in the list already.
        page->current->answers.append(quizAnswer(QStringLiteral("5"), false));
        break;
    }
    case 12: {
        vq::Tmpl12WizardPageWords *page = static_cast<vq::Tmpl12Wizard &>(wizard).wordsPage();
        typeInto(page->leWord, QStringLiteral("PES"));
        typeInto(page->leText, QStringLiteral("Štěká"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentPage()->metaObject()->className(), "vq::Tmpl12WizardPageWordAdded");
        wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        QCOMPARE(wizard.currentPage(), static_cast<QWizardPage *>(page));
        // The word has no clue, so the form is half filled when Next is pressed.
        typeInto(page->leWord, QStringLiteral("KOS"));
        break;
    }
    case 14: {
        vq::Tmpl14WizardPageQuestions *page = static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage();
        typeSecretWordQuestion(page);
        giveRightAnswer(page, answers);
        typeSecretWordQuestion(page);
        break;
    }
    case 19: {
        vq::Tmpl19WizardPageQuestions *page = static_cast<vq::Tmpl19Wizard &>(wizard).questionsPage();
        typeInto(page->answerEdit, QStringLiteral("PES"));
        typeInto(page->hintEdit, QStringLiteral("Štěká"));
        wizard.button(QWizard::NextButton)->click();
        QCOMPARE(wizard.currentPage()->metaObject()->className(), "vq::Tmpl19WizardPageQuestionDone");
        wizard.findChild<QPushButton *>(QStringLiteral("btnNew"))->click();
        QCOMPARE(wizard.currentPage(), static_cast<QWizardPage *>(page));
        typeInto(page->answerEdit, QStringLiteral("2 + 3"));
        // The entry at index 4 reads "4". It is set so that the content compared later includes a
        // field that is not text.
        page->limitBox->setCurrentIndex(4);
        break;
    }
    default:
        startContent(tmpl, QStringLiteral("text"), wizard, answers, QString());
        break;
    }
}

// The field the author goes on typing into after a refusal.
QWidget *refusedInput(int tmpl, QWizard &wizard)
{
    switch (tmpl) {
    case 2:
        return static_cast<vq::Tmpl2Wizard &>(wizard).questionsPage()->textEdit;
    case 11:
        return static_cast<vq::Tmpl11Wizard &>(wizard).questionPage()->leText;
    case 12:
        return static_cast<vq::Tmpl12Wizard &>(wizard).wordsPage()->leWord;
    case 14: {
        vq::Tmpl14WizardPageQuestions *page = static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage();
        return questionCell(page, page->questions.size() - 1, 2);
    }
    case 17:
        return static_cast<vq::Tmpl17Wizard &>(wizard).pageQuestion->question;
    default:
        return static_cast<vq::Tmpl19Wizard &>(wizard).questionsPage()->hintEdit;
    }
}

// Everything the content page holds: the entries added, then the fields.
QStringList pageContent(int tmpl, QWizard &wizard)
{
    // The state is put into plain lines, so that one comparison before and after a refusal covers
    // the entries, their order and the form's fields, and a failure can be read.
    QStringList content;
    switch (tmpl) {
    case 2:
        content << static_cast<vq::Tmpl2Wizard &>(wizard).questionsPage()->textEdit->toPlainText();
        break;
    case 7:
        for (const vq::Tmpl7Pair *pair = wizard.findChild<vq::Tmpl7WizardPageImages *>()->pairs; pair;
             pair = pair->next)
            content << pair->first->text + QStringLiteral(" / ") + pair->second->text;
        break;
    case 8: {
        auto &sorting = static_cast<vq::Tmpl8Wizard &>(wizard);
        for (const vq::Tmpl8WizardCont *container : sorting.containers())
            content << QStringLiteral("kontejner ") + container->text;
        // An item is listed with the index of its container. The entry for none comes after the
        // containers, so with one container its index is 1.
        for (const vq::Tmpl8WizardItem *item : sorting.items())
            content << QStringLiteral("položka %1 v %2").arg(item->text).arg(item->container);
        break;
    }
    case 10:
        for (const vq::Tmpl10Path *path = static_cast<vq::Tmpl10Wizard &>(wizard).scenePage()->editor->paths; path;
             path = path->next)
            content << QStringLiteral("cesta o %1 bodech").arg(path->pointCount());
        break;
    case 11: {
        vq::Tmpl11WizardPageQuestions *page = static_cast<vq::Tmpl11Wizard &>(wizard).questionPage();
        for (const vq::Tmpl11QuestionData *question : page->questions)
            content << question->text + QStringLiteral(" = ") + question->answers.value(0).text;
        // value(0) gives an answer with an empty text when there is none, so a question without
        // answers can be listed as well.
        content << page->leText->text() + QStringLiteral(" = ") + page->current->answers.value(0).text;
        break;
    }
    case 12: {
        vq::Tmpl12WizardPageWords *page = static_cast<vq::Tmpl12Wizard &>(wizard).wordsPage();
        for (const vq::Tmpl12WordRec *word : page->wordList)
            content << word->word + QStringLiteral(": ") + word->text;
        content << page->leWord->text() + QStringLiteral(": ") + page->leText->text();
        break;
    }
    case 14: {
        vq::Tmpl14WizardPageQuestions *page = static_cast<vq::Tmpl14Wizard &>(wizard).questionsPage();
        for (const vq::Tmpl14QuestionRec *question : page->questions)
            content << question->text + QStringLiteral(" = ") + QString::number(question->answers.size());
        // The solution is part of the content: a question that gives no letter yet shows as "_",
        // so one answered and one open question read "K_".
        content << page->leSolution->text();
        break;
    }
    case 17:
        content << static_cast<vq::Tmpl17Wizard &>(wizard).pageQuestion->question->toPlainText();
        break;
    default: {
        vq::Tmpl19WizardPageQuestions *page = static_cast<vq::Tmpl19Wizard &>(wizard).questionsPage();
        for (const vq::Tmpl19Question *question : page->questions())
            content << question->answer + QStringLiteral(": ") + question->hint;
        content << page->answerEdit->text() + QStringLiteral(": ") + page->hintEdit->text() + QStringLiteral(" / ")
                       + page->limitBox->currentText();
        break;
    }
    }
    return content;
}

// Next on the content page, refused: one warning, the page stays.
void nextRefused(QWizard &wizard, vqtest::ModalAnswerer &answers)
{
    // Clearing the answers first makes the count of one mean this Next alone. The caller has to
    // ask currentTestFailed(), as a failed check here ends just this helper.
    const int page = wizard.currentId();
    answers.clear();
    wizard.button(QWizard::NextButton)->click();
    QCOMPARE(wizard.currentId(), page);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
}

} // namespace

// The content is what pageContent lists before and after the first refusal. Then the typed text is
// added to the form and typedContent is expected; with an empty typed text the test ends after the
// first refusal.
void TestWizards::refusalKeepsContent_data()
{
    QTest::addColumn<int>("tmpl");
    QTest::addColumn<QStringList>("content");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("typedContent");
    QTest::newRow("2 text without a place") << 2 << QStringList{"Kočka leze"} << " dírou"
                                            << QStringList{"Kočka leze dírou"};
    QTest::newRow("7 blank pair after a full one") << 7 << QStringList{" / ", "Pes / Štěká"} << ""
                                                   << QStringList();
    // The container list ends in "Není": with one container, index 1.
    QTest::newRow("8 items in no container") << 8
        << QStringList{"kontejner ", "položka  v 1", "položka Ryba v 1"} << "" << QStringList();
    QTest::newRow("10 a path without a picture") << 10 << QStringList{"cesta o 2 bodech"} << "" << QStringList();
    QTest::newRow("11 question without a right answer after one with")
        << 11 << QStringList{"Kolik je 2 + 2? = 4", "Kolik je 3 + 3? = 5"} << "!"
        << QStringList{"Kolik je 2 + 2? = 4", "Kolik je 3 + 3?! = 5"};
    QTest::newRow("12 word without a clue after one with")
        << 12 << QStringList{"PES: Štěká", "KOS: "} << "A" << QStringList{"PES: Štěká", "KOSA: "};
    QTest::newRow("14 question without a right answer after one with")
        << 14 << QStringList{"Kdo mňouká? = 1", "Kdo mňouká? = 0", "K_"} << "!"
        << QStringList{"Kdo mňouká? = 1", "Kdo mňouká?! = 0", "K_"};
    QTest::newRow("17 text without a gap") << 17 << QStringList{"Kočka leze"} << " dírou"
                                           << QStringList{"Kočka leze dírou"};
    QTest::newRow("19 answer without a letter after one with")
        << 19 << QStringList{"PES: Štěká", "2 + 3:  / 4"} << "Sečti" << QStringList{"PES: Štěká", "2 + 3: Sečti / 4"};
}

// The wizard as the author meets it: the template's entry of the insert
// menu, with a title open and new exercises made by wizard.
void TestWizards::refusalKeepsContent()
{
    QFETCH(int, tmpl);
    QFETCH(QStringList, content);
    QFETCH(QString, typed);
    QFETCH(QStringList, typedContent);
    vqtest::ModalAnswerer answers;
    QVERIFY(vqtest::wizardFromInsertMenu(tmpl, answers, [&](vq::ConfigWizardFrame &wizard) {
        refusalsOf(tmpl, wizard, answers, content, typed, typedContent);
    }));
}

void TestWizards::refusalsOf(int tmpl, vq::ConfigWizardFrame &shown, vqtest::ModalAnswerer &answers,
                             const QStringList &content, const QString &typed, const QStringList &typedContent)
{
    vq::ConfigWizardFrame *wizard = &shown;
    wizard->show();
    // Every page shown, the confirmation of an added entry among them.
    chooseAllOptions(*wizard, true);
    const char *pageClass = contentPageClass(tmpl);
    for (int step = 0; step < 6 && !wizard->currentPage()->inherits(pageClass); ++step)
        wizard->button(QWizard::NextButton)->click();
    QVERIFY2(wizard->currentPage()->inherits(pageClass), qPrintable(wizard->currentPage()->title()));
    addEntryThenBeginRefused(tmpl, *wizard, answers);
    if (QTest::currentTestFailed())
        return;
    // Compared before the first refusal, so a difference found afterwards is the refusal's doing
    // and not a mistake in the preparation.
    QCOMPARE(pageContent(tmpl, *wizard), content);

    // Refused, the page keeps what was added and what is being entered.
    nextRefused(*wizard, answers);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageContent(tmpl, *wizard), content);

    // What the author types after the refusal survives the next one too.
    if (typed.isEmpty())
        return;
    QWidget *input = refusedInput(tmpl, *wizard);
    // The caret is moved to the end first. After setPlainText() it stands at the start, and "
    // dírou" would be typed in front of "Kočka leze".
    if (auto *edit = qobject_cast<QTextEdit *>(input))
        edit->moveCursor(QTextCursor::End);
    else if (auto *line = qobject_cast<QLineEdit *>(input))
        line->end(false);
    typeInto(input, typed);
    // Checked between typing and the second refusal, which tells a field that did not take the
    // keys from a page that lost them.
    QCOMPARE(pageContent(tmpl, *wizard), typedContent);
    nextRefused(*wizard, answers);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pageContent(tmpl, *wizard), typedContent);
}

// Makes the application object and runs the slots. The .moc file is included below because a class
// with Q_OBJECT declared in a .cpp file has its generated code compiled along with that file.
QTEST_MAIN(TestWizards)
#include "tst_wizards.moc"
