// The program's own main window on a real X display with a title this test
// builds: exercises and games are inserted through the Insert menu's actions
// (configurators, wizards and the exercise-properties dialog answered by the
// modal seam), the title is saved and read back with the sqlite3 tool, and
// the exercise folders are listed with find as a user would see them.
#include "ConfiguratorAnswer.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "PageWebItems.h"
#include "RunWithTimeout.h"
#include "TessdataStage.h"
#include "Tmpl19NewFile.h"
#include "Tmpl2Author.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "dialogs/GameHeaderDialog.h"
#include "dialogs/InsExcProp.h"
#include "games/game1/Game1Dialog.h"
#include "games/game1/Game1DialogSpeedPreview.h"
#include "games/game1/Game1ItemW.h"
#include "games/common/GameHeaderWidget.h"
#include "items/WebItem.h"
#include "items/games/Game1Item.h"
#include "player/media/AbstractAudioPlayer.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "items/WebItem.h"
#include "XmlLint.h"
#include "TempTitleDir.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QToolButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWizard>
#include <QtTest>
#include <QSqlDatabase>
#include <QSqlQuery>

using vq::MainWindow;

namespace {

// Both tests that use this text decode it with QString::fromUtf8, because the source bytes are
// UTF-8 and a Latin-1 reading would garble "ř". They assert that no message shown during an
// insertion contained it.
const char initFailure[] = "se nepodařilo inicializovat";

// The author types the header and task into the configurator or wizard and
// accepts it (or cancels).
vqtest::ModalAnswerer::DialogFiller author(const QString &header, const QString &task, bool accept)
{
    // The three values are captured by copy because the filler runs later, when the modal seam
    // hands it a dialog. By then the temporaries the callers pass in are gone.
    return [header, task, accept](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // A result of zero or more means the helper has dealt with the dialog, and that number is
        // returned as the dialog's result. A negative one lets the general filling below carry on.
        const int tmpl2 = vqtest::answerTmpl2Configurator(widget, header, task, accept);
        if (tmpl2 >= 0)
            return tmpl2;
        // Null for a plain configurator. A wizard is shown before it is filled, gets no first
        // answer or content here, and is closed through finishWizard, which receives the header,
        // the task and the accept flag.
        auto *wizard = qobject_cast<QWizard *>(widget);
        if (wizard)
            wizard->show();
        // One filler serves the templates and the games alike: the helpers are tried one after
        // another with their results unused, and the field lookups that follow are guarded against
        // null, so a dialog lacking a field is simply passed over.
        fillGame1Header(widget, header, task);
        fillGame34Header(widget, header, task);
        if (auto *edit = configuratorEdit(widget, "headerEdit", "hdrText"))
            edit->setText(header);
        if (auto *edit = configuratorTaskEdit(widget))
            edit->setText(task);
        // The memory-card configurator names its fields and its OK button so.
        if (auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("hdrText")))
            edit->setText(header);
        if (auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("todoText")))
            edit->setText(task);
        // Content goes in only when the dialog is to be accepted, since a cancelled one has no use
        // for it. It must be there before the save button or OK is clicked further down.
        if (accept && !wizard) {
            addFirstAnswer(widget);
            fillConfiguratorContent(dialog);
        }
        // The way out is chosen in a fixed order: wizard, then a button named saveButton, then a
        // standard button box, then closeConfigurator. With a saveButton, cancelling goes through
        // reject(), because that button can only stand for acceptance here.
        auto *save = widget->findChild<QPushButton *>(QStringLiteral("saveButton"));
        if (wizard)
            finishWizard(wizard, header, task, accept);
        else if (save && accept)
            save->click();
        else if (save)
            dialog->reject();
        else if (auto *box = widget->findChild<QDialogButtonBox *>())
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        else
            closeConfigurator(dialog, accept);
        // Read from the dialog after the click instead of being derived from accept, so a
        // configurator that refuses OK hands back its own state and not the state the test hoped
        // for.
        return dialog->result();
    };
}

// The exercise-properties dialog: the name, shown as a page-filling exercise.
vqtest::ModalAnswerer::DialogFiller properties(const QString &name, bool accept)
{
    return [name, accept](QWidget *widget) {
        // A different dialog arriving here is answered with Rejected, which keeps the field
        // accesses below off a null pointer and lets the checks on rows and dialog counts report
        // the surprise.
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return int(QDialog::Rejected);
        // The name ends up in the name column of the item's row: "Třídění" typed here is read back
        // as the third field of "web|swf/user_swf/exc0001/tmpl8.html|Třídění".
        prop->nameEdit->setText(name);
        prop->showAsExc->setChecked(true);
        // The real button is clicked, so the dialog's own handling of OK or Cancel runs and sets
        // the result that is returned next.
        prop->buttonBox->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return prop->result();
    };
}

// The stand-in game configurator: the header and task typed into its lines,
// then its header button, whose dialog gets the header line's sound; OK.
vqtest::ModalAnswerer::DialogFiller gameAuthor(const QString &header, const QString &task)
{
    // The configurator is still open while its header button is clicked, so the header dialog runs
    // nested inside this filler. Answers must therefore be pushed in the order configurator,
    // header dialog, file chooser.
    return [header, task](QWidget *widget) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        // A true result is taken to mean that the game-1 fields were found and filled. Otherwise
        // the plain headerEdit and taskEdit lines below are used.
        if (fillGame1Header(widget, header, task)) {
            // Its header button runs the header dialog itself.
            widget->findChild<QPushButton *>(QStringLiteral("btnHeader"))->click();
            closeConfigurator(dialog, true);
            return dialog->result();
        }
        // The parts are looked up first and checked together, so a dialog that lacks one of them
        // is rejected before anything has been typed into it.
        auto *headerEdit = widget->findChild<QLineEdit *>(QStringLiteral("headerEdit"));
        auto *taskEdit = widget->findChild<QLineEdit *>(QStringLiteral("taskEdit"));
        auto *blockButton = widget->findChild<QPushButton *>(QStringLiteral("btnHeader"));
        auto *box = widget->findChild<QDialogButtonBox *>();
        if (!dialog || !headerEdit || !taskEdit || !blockButton || !box)
            return int(QDialog::Rejected);
        headerEdit->setText(header);
        taskEdit->setText(task);
        // The header dialog has to be answered within this click. OK follows it, so the sound
        // chosen there is already part of the configuration when the game is accepted.
        blockButton->click();
        box->button(QDialogButtonBox::Ok)->click();
        return dialog->result();
    };
}

// The header dialog: a sound for the header line from the file chooser.
vqtest::ModalAnswerer::DialogFiller headerSound(QString *blockSeen)
{
    // The pointer is captured as it is, so the string it points to has to outlive the answerer
    // that holds this filler. The calling test declares the string outside the answerer's block
    // for that reason.
    return [blockSeen](QWidget *widget) {
        auto *dialog = qobject_cast<vq::GameHeaderDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // This opens the file chooser, which takes the next pushed value as the chosen path. It
        // comes before toXml() so that the captured block already carries the sound.
        dialog->findChild<QToolButton *>(QStringLiteral("sndHeaderAdd"))->click();
        *blockSeen = dialog->toXml();
        // The block has been copied by now, so the test can compare what the dialog held just
        // before acceptance with what the game's file contains afterwards.
        dialog->btnOk->click();
        return dialog->result();
    };
}

// The sorting configurator as an author fills it in for dragging: the
// containers "Ve vodě" and "Na souši", "Ryba" belonging to the first and
// "Liška" to the second, swallowed by their own container.
vqtest::ModalAnswerer::DialogFiller sortingAuthor()
{
    return [](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // The two lists run in parallel: the animal at index i belongs to the place at index i.
        // They must keep the same length, because one loop fills both tables.
        const QStringList places{QStringLiteral("Ve vodě"), QStringLiteral("Na souši")};
        const QStringList animals{QStringLiteral("Ryba"), QStringLiteral("Liška")};
        // Rows are created for both tables before anything is filled in, because the filling loop
        // reaches them with rows().at(i), which needs the index to exist.
        for (int i = 0; i < places.size(); ++i)
            dialog->addCont->click();
        for (int i = 0; i < animals.size(); ++i)
            dialog->addItem->click();
        for (int i = 0; i < places.size(); ++i) {
            dialog->containersModel()->rows().at(i)->textEdit->setText(places.at(i));
            // Both models are addressed with the same index, so pass 0 writes "Ve vodě" with
            // "Ryba" and pass 1 writes "Na souši" with "Liška".
            vq::Tmpl8Row *row = dialog->itemsTableModel()->rows().at(i);
            row->textEdit->setText(animals.at(i));
            // The index in the list of containers equals the container's row: "Ryba" takes 0,
            // which is "Ve vodě", and "Liška" takes 1, which is "Na souši". The drag test depends
            // on "Ryba" belonging to the first container.
            row->containerCombo->setCurrentIndex(i);
        }
        dialog->hdrText->setText(QStringLiteral("Zvířata"));
        dialog->todoText->setText(QStringLiteral("Roztřiď zvířata"));
        // Both mode lists are set explicitly to their first entry, so the drag test does not lean
        // on whatever a new configurator happens to preselect.
        dialog->contMode->setCurrentIndex(0);
        dialog->selMode->setCurrentIndex(0);
        dialog->saveButton->click();
        return dialog->result();
    };
}

} // namespace

// Runs the insertion tests against one title that stays open for the whole class. Qt Test calls
// the private slots in the order of their declaration, and that order matters: the first test
// expects an empty exercise folder, and the next ones derive folder names from the running number.
// The fixture, inherited privately, supplies the window, the title's folder and the helpers that
// trigger actions and read the saved file.
class TestExercisesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and skips them when it fails, so the tests may
    // rely on an open title window.
    void initTestCase();
    // Must stay the first insertion: it compares the complete listing of the exercise folder and
    // expects the numbers 0001 and 0002. It leaves nextFolder at 3 for the tests that follow.
    void template8InsertCancelAndNext();
    // Supplies the rows for the test of the same name without the suffix, which Qt Test then runs
    // once per row.
    void everyTemplateAndGame_data();
    void everyTemplateAndGame();
    // Relies on nextFolder still naming the first free number, so it has to follow
    // everyTemplateAndGame. The tests after it take their folder from the newest row in the saved
    // file and do not use the counter.
    void takenFolderIsPassedOver();
    void template2Configurator();
    void template2Plays_data();
    void template2Plays();
    void gameWithHeaderAndSound();
    void hangmanInsertWritesNewFile();
    void game1ConfiguratorOnScreen();
    void reconfiguredExerciseOnScreen();
    void focusedExerciseIsRemoved_data();
    void focusedExerciseIsRemoved();
    void template8DragOnPage();

private:
    // Saves the open title and runs the SQL on its file with sqlite3: the
    // output lines.
    QStringList readRows(const QString &sql);
    // The files below the title's "swf" folder as find lists them, sorted.
    QStringList swfListing();
    // Takes a path without a leading slash, in the form swfListing() returns, such as
    // "user_swf/exc0001/sample.xml", and makes it a full path inside the open title's folder.
    QString swf(const QString &relative) const { return titleFolder + QStringLiteral("/swf/") + relative; }
    // A template-8 exercise made in its configurator on a new page of its
    // own; the web item that shows it (null when none).
    vq::WebItem *insertExerciseOnNewPage(const QString &header, const QString &task);

    // The number the next insertion is expected to take, written with four digits in the folder's
    // name. The first test sets it to 3 and each completed insertion in everyTemplateAndGame adds
    // one; its 39 rows bring it to 42, so takenFolderIsPassedOver blocks exc0042.
    int nextFolder = 1;
};

void TestExercisesXvfb::initTestCase()
{
    // Loaded before the window opens. Tests that depend on the choice between wizard and
    // configurator set that preference themselves, so their outcome does not hang on the stored
    // value.
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("cviceni"), QStringLiteral("Cvičení")));
}

// One output line is one row, its columns joined by "|", so callers compare whole rows as strings
// or take them apart with section(). Because the title is saved first, calling this also affects
// what can still be undone.
QStringList TestExercisesXvfb::readRows(const QString &sql)
{
    const QString out = readBack(sql);
    // Splitting an empty string would give a list with one empty entry, so a query without a
    // result would look like one row. The test for emptiness makes it a list of size 0.
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

QStringList TestExercisesXvfb::swfListing()
{
    // Before the first exercise is inserted the folder may not exist, and that counts as no files.
    // Starting find in a missing directory would otherwise be reported as a failure.
    if (!QFileInfo(titleFolder + QStringLiteral("/swf")).isDir())
        return {};
    QProcess find;
    // Running inside the folder makes find print paths relative to it, so expected listings need
    // no knowledge of where the title lies.
    find.setWorkingDirectory(titleFolder + QStringLiteral("/swf"));
    find.start(QStringLiteral("find"), {QStringLiteral("."), QStringLiteral("-type"), QStringLiteral("f")});
    // A failed or overlong run gives a list with one telling entry. An empty list would be
    // mistaken for an empty folder, and this text shows up in the failed comparison instead.
    if (!find.waitForFinished(vqtest::waitMs) || find.exitCode() != 0)
        return {QStringLiteral("find failed")};
    // The output ends with a newline, so the split would leave an empty last entry, from which the
    // cutting of two characters below makes no sense. Skipping empty parts removes it.
    QStringList files = QString::fromUtf8(find.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &file : files)
        file.remove(0, 2);   // "./"
    // find lists files in whatever order the directory holds them. Sorting here and in the
    // expected list makes the two comparable with a plain QCOMPARE.
    files.sort();
    return files;
}

void TestExercisesXvfb::template8InsertCancelAndNext()
{
    // With this off, the insert action opens the configurator and not the wizard. It is set here
    // because the preference is shared by the whole program and keeps the value of the last
    // setter.
    vq::prefs.setNewExerciseByWizard(false);
    // The exercise shown on the page has its support script beside it.
    const QStringList player{QStringLiteral("bad.png"),       QStringLiteral("bg1.png"),
                             QStringLiteral("btn3.png"),
                             QStringLiteral("btn_blb.png"),   QStringLiteral("cfg_btn.png"),
                             QStringLiteral("close.png"),     QStringLiteral("err.mp3"),
                             QStringLiteral("exc_layout.js"),
                             QStringLiteral("exc_markup.js"), QStringLiteral("exc_player.css"),
                             QStringLiteral("exc_player.js"), QStringLiteral("exc_stage.css"),
                             QStringLiteral("exc_stage.js"),  QStringLiteral("hlp_bg.png"),
                             QStringLiteral("hlp_btn.png"),   QStringLiteral("jquery.js"),
                             QStringLiteral("ok.mp3"),        QStringLiteral("right.png"),
                             QStringLiteral("rst_btn.png"),   QStringLiteral("sample.xml"),
                             QStringLiteral("snd_btn.png"),   QStringLiteral("tmpl8.css"),
                             QStringLiteral("tmpl8.html"),    QStringLiteral("tmpl8.js")};
    // Builds the complete listing for the given exercise folders, with the same 24 files in each,
    // sorted the way swfListing() sorts. Comparing complete lists catches leftover files as well
    // as absent ones.
    auto expectedListing = [&player](const QStringList &folders) {
        QStringList files;
        for (const QString &folder : folders)
            for (const QString &file : player)
                files << QStringLiteral("user_swf/%1/%2").arg(folder, file);
        files.sort();
        return files;
    };

    // Inserted: the folder with the player and its configuration, one row.
    {
        // The answerer lives only for this block, so its queue and its record of shown dialogs
        // belong to a single insertion and the count below starts from zero.
        vqtest::ModalAnswerer answers;
        // Answers are consumed in the order they are pushed. Both must be waiting before the
        // action is triggered, because the dialogs appear inside that call.
        answers.pushDialog(author(QStringLiteral("Zvířata"), QStringLiteral("Roztřiď [b]zvířata[/b]"), true));
        answers.pushDialog(properties(QStringLiteral("Třídění"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
        QVERIFY(!answers.sawText(QString::fromUtf8(initFailure)));
    }
    // The filter on type leaves out other items of the page. The stored path starts at the title's
    // folder, which is why it begins with "swf/" whereas the listing below starts at "user_swf/".
    QCOMPARE(readRows(QStringLiteral("select type, src, name from items where type in ('web', 'link') order by id;")),
             QStringList{QStringLiteral("web|swf/user_swf/exc0001/tmpl8.html|Třídění")});
    QCOMPARE(swfListing(), expectedListing({QStringLiteral("exc0001")}));
    // Kept until the end of the test, where the file is read again to show that inserting a second
    // exercise did not rewrite the first one's configuration.
    const QString config = QString::fromUtf8(vqtest::readFileAt(swf(QStringLiteral("user_swf/exc0001/sample.xml"))));
    // The leading ">" and the closing tag pin the text to the whole content of the element,
    // whatever attributes the opening tag has. The inline codes are stored as typed; turning them
    // into markup is left to the player.
    QVERIFY(config.contains(QStringLiteral(">Zvířata</header>")));
    QVERIFY(config.contains(QStringLiteral(">Roztřiď [b]zvířata[/b]</todo>")));
    QVERIFY(vqtest::readFileAt(swf(QStringLiteral("user_swf/exc0001/tmpl8.html"))).contains("data-config=\"sample.xml\""));
    // The unpacked player, opened in a web view on the display, shows the
    // exercise's header and task (the inline codes as markup).
    {
        // A separate view loads the unpacked file straight from the disk, so this checks the
        // folder's contents on their own, without the item on the title's page being involved.
        QWebView view;
        view.resize(640, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
        // The spy has to exist before load() is called, or a finish signal that arrives early
        // would be missed and the wait would run out.
        QSignalSpy loaded(&view, &QWebView::loadFinished);
        view.load(QUrl::fromLocalFile(swf(QStringLiteral("user_swf/exc0001/tmpl8.html"))));
        VQ_WAIT_VERIFY(!loaded.isEmpty(), view.url().toString());
        QWebFrame *frame = view.page()->mainFrame();
        // A finished load does not yet mean that the exercise is drawn. The player reports that by
        // setting data-state on the body, so the header and task are examined only after this
        // wait.
        VQ_WAIT_COMPARE(
            frame->evaluateJavaScript(QStringLiteral("document.body.getAttribute('data-state')")).toString(),
            QStringLiteral("shown"));
        QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-header")).toPlainText(), QStringLiteral("Zvířata"));
        // Inner XML is compared because plain text would drop the tags: the typed "[b]zvířata[/b]"
        // has to arrive as a real b element.
        QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-task")).toInnerXml(),
                 QStringLiteral("Roztřiď <b>zvířata</b>"));
        // Something is drawn: the window is not one plain colour.
        const QImage shot = view.grab().toImage();
        QVERIFY(!shot.isNull());
        bool varied = false;
        // Every second pixel in both directions is compared with the top-left one, and both loops
        // stop at the first difference. An even background alone would leave varied false.
        for (int y = 0; y < shot.height() && !varied; y += 2)
            for (int x = 0; x < shot.width() && !varied; x += 2)
                varied = shot.pixel(x, y) != shot.pixel(0, 0);
        QVERIFY(varied);
    }

    // Cancelled in the configurator, then in the properties dialog: nothing
    // made stays, no row is added.
    for (const bool configuratorAccepted : {false, true}) {
        // The first pass cancels in the configurator, so the properties dialog is not reached and
        // its answer stays in the queue: one dialog shown. The second pass accepts the
        // configurator and cancels the properties: two shown.
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Jiné"), QStringLiteral("Jiný"), configuratorAccepted));
        answers.pushDialog(properties(QStringLiteral("Jiné"), false));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), configuratorAccepted ? 2 : 1);
        QCOMPARE(readRows(QStringLiteral("select count(*) from items where type in ('web', 'link');")),
                 QStringList{QStringLiteral("1")});
        // The listing names files only, so an empty folder left behind would not appear in it.
        // This separate check for the directory itself covers that case.
        QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0002"))));
        QCOMPARE(swfListing(), expectedListing({QStringLiteral("exc0001")}));
    }

    // The next insertion takes the next number.
    {
        // The two cancelled attempts used up no number: the accepted insertion after them gets
        // exc0002.
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("Rostliny"), QStringLiteral("Roztřiď rostliny"), true));
        answers.pushDialog(properties(QStringLiteral("Rostliny"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
    }
    QCOMPARE(readRows(QStringLiteral("select src from items where type in ('web', 'link') order by id;")),
             (QStringList{QStringLiteral("swf/user_swf/exc0001/tmpl8.html"),
                          QStringLiteral("swf/user_swf/exc0002/tmpl8.html")}));
    // The second goes on a page of its own, which is shown: the first one's
    // page is left, and its support script with it.
    QStringList listing = expectedListing({QStringLiteral("exc0001"), QStringLiteral("exc0002")});
    // Two folders of 24 files give 48 expected entries, and 47 remain after this removal. The
    // second folder keeps its copy because its page is the one on show.
    listing.removeOne(QStringLiteral("user_swf/exc0001/jquery.js"));
    QCOMPARE(swfListing(), listing);
    // The first exercise's configuration is untouched by the second.
    QCOMPARE(QString::fromUtf8(vqtest::readFileAt(swf(QStringLiteral("user_swf/exc0001/sample.xml")))), config);
    // The numbers 1 and 2 now belong to inserted exercises. The data-driven test continues from
    // here.
    nextFolder = 3;
}

void TestExercisesXvfb::everyTemplateAndGame_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("byWizard");
    QTest::addColumn<QString>("source");   // the item's file in its folder
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("type");

    // Pairs a template's number with the name of its configuration file. The numbers also form the
    // action's name and the page's file name, so 21 stands for actionInsTmpl21Cfg and tmpl21.html
    // with tmpl21_config.xml.
    const QList<QPair<int, const char *>> templates{
        {8, "sample.xml"}, {2, "tmpl2_sample.xml"}, {7, "tmpl7_sample.xml"},
        {10, "tmpl10_sample.xml"}, {11, "tmpl11_sample.xml"}, {24, "tmpl24_sample.xml"},
        {12, "tmpl12_sample.xml"}, {13, "tmpl13_sample.xml"}, {14, "tmpl14_sample.xml"},
        {15, "tmpl15_sample.xml"}, {17, "tmpl17_sample.xml"}, {19, "tmpl19_sample.xml"},
        {20, "tmpl20_sample.xml"}, {21, "tmpl21_config.xml"}, {22, "tmpl22_config.xml"},
        {23, "tmpl23_config.xml"}};
    for (const auto &t : templates) {
        for (const bool byWizard : {true, false}) {
            // Twelve of the sixteen templates get two rows and numbers 20 to 23 get one, which
            // makes 28 rows before the games are added.
            if (!byWizard && t.first >= 20 && t.first <= 23)
                continue;   // no wizard: one row is enough
            // The values are streamed in the order in which the columns were added and must match
            // their types. The row names differ by the suffix, such as "template 8" and "template
            // 8 configurator", so a single one can be picked on the command line.
            QTest::addRow("template %d%s", t.first, byWizard ? "" : " configurator")
                << QStringLiteral("actionInsTmpl%1Cfg").arg(t.first) << byWizard
                << QStringLiteral("tmpl%1.html").arg(t.first) << QString::fromLatin1(t.second)
                << QStringLiteral("web");
        }
    }
    // A game's item points straight at its configuration file, so source and config hold the same
    // name. The type "game" later selects the shorter sequence of dialogs and a different check of
    // the files.
    for (int n = 1; n <= 11; ++n) {
        const QString config = QStringLiteral("game%1_config.xml").arg(n);
        QTest::addRow("game %d", n) << QStringLiteral("actionInsGame%1Cfg").arg(n) << true << config
                                    << config << QStringLiteral("game");
    }
}

void TestExercisesXvfb::everyTemplateAndGame()
{
    QFETCH(QString, action);
    QFETCH(bool, byWizard);
    QFETCH(QString, source);
    QFETCH(QString, config);
    QFETCH(QString, type);

    // Set before the action is triggered, because the same action opens either the wizard or the
    // configurator. Each row sets it anew and so does not depend on the row before it.
    vq::prefs.setNewExerciseByWizard(byWizard);
    // Game 2 is given the page's picture to find.
    if (config == QLatin1String("game2_config.xml"))
        QVERIFY(addPagePicture() > 0);
    // The number is padded with zeros to four digits: 3 gives "user_swf/exc0003" and 42 gives
    // "user_swf/exc0042".
    const QString folder = QStringLiteral("user_swf/exc%1").arg(nextFolder, 4, 10, QLatin1Char('0'));
    {
        vqtest::ModalAnswerer answers;
        // The same two answers serve every row. For a game the second one is left unused, since
        // its insertion shows a single dialog.
        answers.pushDialog(author(QStringLiteral("Nadpis"), QStringLiteral("Úkol"), true));
        answers.pushDialog(properties(QStringLiteral("Cvičení"), true));
        // The temporary byte array from toLatin1() lives until the end of this full expression, so
        // the pointer stays valid for the duration of the call, modal dialogs included.
        trigger(action.toLatin1().constData());
        QVERIFY2(!answers.sawText(QString::fromUtf8(initFailure)), qPrintable(answers.last().text));
        // A message box or file chooser is recorded under another kind, so this loop fails when
        // the insertion asked or complained about something beyond the dialogs expected.
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            QCOMPARE(shown.kind, QStringLiteral("dialog"));
        // A web exercise asks for its properties after the configurator or wizard, which makes two
        // dialogs; a game shows its configurator alone.
        QCOMPARE(answers.shown().size(), type == QLatin1String("web") ? 2 : 1);
    }
    // Advanced before the files are examined, so a failed check on the contents does not shift the
    // folder expected by the rows that follow. The folder name was built earlier and is not
    // affected.
    ++nextFolder;
    // The newest item has the highest id. The first row of the table, for instance, must yield
    // "web|swf/user_swf/exc0003/tmpl8.html".
    QCOMPARE(readRows(QStringLiteral("select type, src from items order by id desc limit 1;")),
             QStringList{type + QStringLiteral("|swf/") + folder + QLatin1Char('/') + source});

    // The pattern is anchored at the start and closed with a slash, so only files inside exactly
    // this folder remain and the sizes compared below count nothing from its neighbours.
    const QStringList listing = swfListing().filter(QRegularExpression(QLatin1Char('^') + folder + QLatin1Char('/')));
    QVERIFY2(listing.contains(folder + QLatin1Char('/') + source), qPrintable(listing.join(' ')));
    QVERIFY2(listing.contains(folder + QLatin1Char('/') + config), qPrintable(listing.join(' ')));
    // The exact file count is checked for games only. For a web exercise the test looks for the
    // shared player scripts and for the link between the page and its configuration.
    if (type == QLatin1String("web")) {
        QVERIFY(listing.contains(folder + QStringLiteral("/exc_player.js")));
        QVERIFY(listing.contains(folder + QStringLiteral("/exc_markup.js")));
        // The player names the configuration file it reads.
        QVERIFY(vqtest::readFileAt(swf(folder + QLatin1Char('/') + source))
                    .contains("data-config=\"" + config.toLatin1() + '"'));
    } else if (source == QLatin1String("game8_config.xml")) {
        // This game's folder holds four files in total, one of them the configuration found above.
        QCOMPARE(listing.size(), 4);
    } else if (source == QLatin1String("game7_config.xml")) {
        // The built-in next button beside the file.
        QVERIFY2(listing.contains(folder + QStringLiteral("/next.png")), qPrintable(listing.join(' ')));
        // The configuration and the button's picture, and nothing else.
        QCOMPARE(listing.size(), 2);
    } else {
        // The other games consist of their configuration file alone, so a second file in the
        // folder would be a leftover.
        QCOMPARE(listing.size(), 1);
    }
    // Game 2 keeps its task in its own header element; game 6 has no header
    // block, its file ends with the text's rectangle; game 10 has neither
    // header nor task.
    const QString written = QString::fromUtf8(vqtest::readFileAt(swf(folder + QLatin1Char('/') + config)));
    if (config == QLatin1String("game6_config.xml"))
        QVERIFY(written.contains(QStringLiteral("<geometry ")));
    else if (config == QLatin1String("game10_config.xml"))
        QVERIFY(!written.contains(QStringLiteral("<header-widget")));
    else if (config == QLatin1String("game2_config.xml"))
        QVERIFY(written.contains(QStringLiteral(">\nÚkol\n</header>")));
    else
        QVERIFY(written.contains(QStringLiteral(">Úkol</todo>")));
}

void TestExercisesXvfb::takenFolderIsPassedOver()
{
    // A folder that no item names is somebody's: it is left as it is and the
    // insertion takes the number after it.
    const QString taken = QStringLiteral("user_swf/exc%1").arg(nextFolder, 4, 10, QLatin1Char('0'));
    // With nextFolder at 42, the occupied folder is exc0042 and the insertion has to land in
    // exc0043. The counter itself is left alone, since no later test reads it.
    const QString next = QStringLiteral("user_swf/exc%1").arg(nextFolder + 1, 4, 10, QLatin1Char('0'));
    // The folder is made by hand, so no row in the title names it. It is given a file with the
    // name the insertion would write, which makes an overwrite visible in the content check at the
    // end.
    QVERIFY(QDir().mkpath(swf(taken)));
    QFile mine(swf(taken + QStringLiteral("/tmpl8.html")));
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("my own page");
    // Closing flushes the text to the disk before the insertion looks at the folder.
    mine.close();
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(author(QStringLiteral("H"), QStringLiteral("T"), true));
        answers.pushDialog(properties(QStringLiteral("P"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
    }
    QCOMPARE(readRows(QStringLiteral("select src from items order by id desc limit 1;")),
             QStringList{QStringLiteral("swf/") + next + QStringLiteral("/tmpl8.html")});
    // The occupied folder must still hold its one file. If the insertion had unpacked into it
    // first and moved on afterwards, player files would show up here.
    QCOMPARE(swfListing().filter(QRegularExpression(QLatin1Char('^') + taken + QLatin1Char('/'))),
             QStringList{taken + QStringLiteral("/tmpl8.html")});
    // The listing alone would not notice a replaced file of the same name, so the bytes are
    // compared too.
    QCOMPARE(vqtest::readFileAt(swf(taken + QStringLiteral("/tmpl8.html"))), QByteArray("my own page"));
}

namespace {

// The place that a document position lies in: its link number, -1 outside links.
int linkAt(QTextEdit *edit, int position)
{
    // A cursor of its own is used, so looking up a format does not move the cursor or the
    // selection the test has set in the editor.
    QTextCursor cursor(edit->document());
    // QTextCursor::charFormat() describes the character before the cursor. To learn about the
    // character at position, the cursor has to stand one further: for the one at 4 it is set to 5.
    cursor.setPosition(position + 1);
    const QString href = cursor.charFormat().anchorHref();
    return href.isEmpty() ? -1 : href.toInt();
}

// The anchor is set at from and the cursor moved to to. With equal values nothing is selected and
// the cursor merely stands there, which is how the test places it inside a link.
void selectText(QTextEdit *edit, int from, int to)
{
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the editor keeps its old selection until the changed cursor
    // is handed back here.
    edit->setTextCursor(cursor);
}

// The option editor's rows as "text*" (checked) or "text", up to the last filled one.
QStringList optionRows(QWidget *dialog)
{
    QStringList rows;
    // The rows are numbered from 1 in the object names, e1 with cb1 up to e10 with cb10. The
    // lookups are used unchecked, so the function needs a dialog that has all ten pairs.
    for (int i = 1; i <= 10; ++i) {
        const QString text = dialog->findChild<QLineEdit *>(QStringLiteral("e%1").arg(i))->text();
        const bool checked = dialog->findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i))->isChecked();
        rows << text + (checked ? QStringLiteral("*") : QString());
    }
    // Empty rows are cut from the end only, so a gap between filled rows stays visible. An empty
    // row with its box ticked reads "*" and is therefore kept.
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows;
}

// Looked up by its object name. The option editor and the generator both call their button box
// "buttonBox", so one helper serves the two.
QDialogButtonBox *buttonsOf(QWidget *dialog)
{
    return dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
}

// Blanks at a paragraph's end are not stored.
QStringList nonEmptyLines(const QString &text)
{
    // Puts typed and reloaded text into a comparable form: empty lines are dropped and blanks at
    // both ends of a line removed, so a difference in spacing at line ends does not fail the
    // comparison.
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines;
}

} // namespace

void TestExercisesXvfb::template2Configurator()
{
    // The insert action has to open the configurator, because the filler below works on
    // Tmpl2Dialog and rejects another type of dialog.
    vq::prefs.setNewExerciseByWizard(false);
    vqtest::ModalAnswerer answers;
    QString typedText;
    QStringList secondPlaceRows;
    // QVERIFY and QCOMPARE return without a value and so cannot stand in a lambda that returns
    // int. Findings are written here and checked once the action has come back; a later one
    // replaces an earlier one.
    QString failure;
    // The whole editing session happens inside this one answer. Fillers for the nested dialogs are
    // pushed just before the click that opens them, so the queue stays in step with the order of
    // the dialogs.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::Tmpl2Dialog *>(widget);
        if (!dialog) {
            failure = QStringLiteral("not the template-2 configurator");
            return int(QDialog::Rejected);
        }
        // isVisible() is true only when the parents are shown as well, so without this the later
        // check on the confirm box would fail even in fill-in mode.
        dialog->show();
        auto *edit = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
        auto *zadat = dialog->findChild<QPushButton *>(QStringLiteral("zadatButton"));
        auto *zrusit = dialog->findChild<QPushButton *>(QStringLiteral("zrusitButton"));
        auto *save = dialog->findChild<QPushButton *>(QStringLiteral("saveButton"));
        dialog->findChild<QLineEdit *>(QStringLiteral("hdrText"))->setText(QStringLiteral("Zvířata"));
        dialog->findChild<QLineEdit *>(QStringLiteral("todoText"))->setText(QStringLiteral("Doplň [b]slova[/b]"));
        edit->setFocus();
        // Positions in this sentence are used below: "pes" covers 4 to 6 with blanks at 3 and 7,
        // "kos" starts at 16 and "zpívá" at 20.
        edit->insertPlainText(QStringLiteral("Ten pes štěká a kos zpívá."));
        // Without a selection there is nothing to mark, and without a marked place there is
        // nothing to save, so both buttons must still be off.
        if (save->isEnabled() || zadat->isEnabled())
            failure = QStringLiteral("buttons enabled before a place was marked");

        // "pes" with the blanks around it: the word alone becomes the place.
        selectText(edit, 3, 8);
        // The selection from 3 to 8 takes in the characters 3 to 7, that is " pes " with both
        // blanks.
        if (!zadat->isEnabled())
            failure = QStringLiteral("zadatButton disabled with a selection");
        // Pushed before zadatButton is clicked, since the option editor opens and closes within
        // that click. Its first row must already hold the trimmed word, unticked.
        answers.pushDialog([&](QWidget *options) {
            const QStringList rows = optionRows(options);
            if (rows != QStringList{QStringLiteral("pes")})
                failure = QStringLiteral("first place rows: ") + rows.join(' ');
            // "pes" becomes the right option, with "kos" and "les" as the wrong ones. The
            // configuration later shows this as "T;pes;pes|kos|les".
            options->findChild<QCheckBox *>(QStringLiteral("cb1"))->setChecked(true);
            options->findChild<QLineEdit *>(QStringLiteral("e2"))->setText(QStringLiteral("kos"));
            options->findChild<QLineEdit *>(QStringLiteral("e3"))->setText(QStringLiteral("les"));
            buttonsOf(options)->button(QDialogButtonBox::Ok)->click();
            return qobject_cast<QDialog *>(options)->result();
        });
        zadat->click();
        // Checks the edges on both sides: the blanks at 3 and 7 must lie outside the link, and 4
        // and 6, the first and last letter, inside link number 0.
        if (linkAt(edit, 3) != -1 || linkAt(edit, 4) != 0 || linkAt(edit, 6) != 0 || linkAt(edit, 7) != -1)
            failure = QStringLiteral("first link not on the word alone: ") + edit->toHtml();

        // The second place starts with the first one's options.
        const int kos = edit->toPlainText().indexOf(QStringLiteral("kos"));
        // The position is searched for and not counted, so the test does not assume that marking
        // the first place left the positions after it unchanged.
        selectText(edit, kos, kos + 3);
        answers.pushDialog([&](QWidget *options) {
            // Stored before the boxes are changed, as it shows what the editor offered by itself.
            // The comparison after the action expects "pes*", "kos" and "les".
            secondPlaceRows = optionRows(options);
            // The tick moves from "pes" to "kos" while the three words stay, which gives the code
            // "T;kos;pes|kos|les".
            options->findChild<QCheckBox *>(QStringLiteral("cb1"))->setChecked(false);
            options->findChild<QCheckBox *>(QStringLiteral("cb2"))->setChecked(true);
            buttonsOf(options)->button(QDialogButtonBox::Ok)->click();
            return qobject_cast<QDialog *>(options)->result();
        });
        zadat->click();

        // A third place, then "Zrušit volby" with the cursor inside it turns
        // the link back into its text.
        const int sings = edit->toPlainText().indexOf(QStringLiteral("zpívá"));
        // "zpívá" has five letters, so the selection ends just before the full stop, which must
        // stay outside the link.
        selectText(edit, sings, sings + 5);
        answers.pushDialog([&](QWidget *options) {
            // The link shows the first right option: make it the word itself.
            options->findChild<QCheckBox *>(QStringLiteral("cb2"))->setChecked(false);
            // The three options carried over stay in place and the word goes into the first free
            // row. With its tick as the only one, the link shows "zpívá" and the sentence keeps
            // its wording.
            options->findChild<QLineEdit *>(QStringLiteral("e4"))->setText(QStringLiteral("zpívá"));
            options->findChild<QCheckBox *>(QStringLiteral("cb4"))->setChecked(true);
            buttonsOf(options)->button(QDialogButtonBox::Ok)->click();
            return qobject_cast<QDialog *>(options)->result();
        });
        zadat->click();
        // Places are numbered from 0, so the third one is link 2.
        if (linkAt(edit, sings + 1) != 2)
            failure = QStringLiteral("third place not marked: ") + edit->toHtml();
        // Equal ends place the cursor in the middle of the word with nothing selected. Cancelling
        // a place must work from there, without the word being selected.
        selectText(edit, sings + 2, sings + 2);
        if (!zrusit->isEnabled())
            failure = QStringLiteral("zrusitButton disabled inside a link");
        zrusit->click();
        // Two things are required: the first letter lies outside a link again, and the word still
        // stands directly before the full stop, so removing the link has not removed its text.
        if (linkAt(edit, sings + 1) != -1 || !edit->toPlainText().contains(QStringLiteral("zpívá.")))
            failure = QStringLiteral("link not turned back into text: ") + edit->toHtml();

        // The fill-in mode; "Generuj" adds three tasks at the end.
        dialog->findChild<QComboBox *>(QStringLiteral("mode"))->setCurrentIndex(1);
        auto *confirm = dialog->findChild<QCheckBox *>(QStringLiteral("cbConfirm"));
        // The confirm box belongs to this mode and must have appeared with the switch, while the
        // marking button must carry the label "Zadat".
        if (!confirm->isVisible() || zadat->text() != QStringLiteral("Zadat"))
            failure = QStringLiteral("fill-in mode not shown");
        confirm->setChecked(true);
        QTextCursor end = edit->textCursor();
        // The generator inserts at the cursor. Without this move the tasks would land in the
        // middle of "zpívá", where the cursor was left by the previous step.
        end.movePosition(QTextCursor::End);
        edit->setTextCursor(end);
        // Fills in the generator's settings: three tasks, the plus operation and a largest sum of
        // 10. Pushed before the action is triggered, for the same reason as the option editors.
        answers.pushDialog([&](QWidget *generator) {
            generator->findChild<QLineEdit *>(QStringLiteral("cntOfPieces"))->setText(QStringLiteral("3"));
            generator->findChild<QPushButton *>(QStringLiteral("butPlus"))->click();
            generator->findChild<QLineEdit *>(QStringLiteral("maxSum"))->setText(QStringLiteral("10"));
            buttonsOf(generator)->button(QDialogButtonBox::Ok)->click();
            return qobject_cast<QDialog *>(generator)->result();
        });
        // The action is found by its visible text among the dialog's actions. When none matches,
        // the pointer stays null and the failure is recorded in place of a call through it.
        QAction *math = nullptr;
        for (QAction *action : dialog->findChildren<QAction *>())
            if (action->text() == QStringLiteral("Matematika"))
                math = action;
        if (!math)
            failure = QStringLiteral("no action Matematika");
        else
            math->trigger();
        // Taken after the generator has run and before saving, so it holds the sentence and the
        // three tasks that the reopened configurator has to show.
        typedText = edit->toPlainText();
        // The earlier nested answers have been used up by now, so this one is next in line when
        // the insertion asks for the properties after the configurator has closed.
        answers.pushDialog(properties(QStringLiteral("Doplňovačka"), true));
        save->click();
        return dialog->result();
    });
    trigger("actionInsTmpl2Cfg");
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Six dialogs in this order: the configurator, the option editor three times, the generator
    // and the properties. That puts the generator at index 4 in the title check.
    QCOMPARE(answers.shown().size(), 6);
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        QCOMPARE(shown.kind, QStringLiteral("dialog"));
    QCOMPARE(answers.shown().at(0).title, QStringLiteral("Konfigurátor doplňovacího cvičení"));
    QCOMPARE(answers.shown().at(4).title, QStringLiteral("Generátor cvičení - Nastavení"));
    QCOMPARE(secondPlaceRows, (QStringList{QStringLiteral("pes*"), QStringLiteral("kos"), QStringLiteral("les")}));

    const QStringList rows = readRows(QStringLiteral("select src from items order by id desc limit 1;"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().endsWith(QStringLiteral("/tmpl2.html")), qPrintable(rows.first()));
    // Cutting off "/tmpl2.html" leaves the exercise's folder relative to the title. The ending has
    // been verified just before, so the cut cannot remove something else.
    const QString folder = titleFolder + QLatin1Char('/') + rows.first().chopped(int(strlen("/tmpl2.html")));
    const QString config = folder + QStringLiteral("/tmpl2_sample.xml");
    // Typed text and generated tasks both go into the file, so its form is checked before single
    // parts are looked for. An empty string means that no errors were reported.
    QCOMPARE(vqtest::xmlLintErrors(config), QString());
    const QString text = QString::fromUtf8(vqtest::readFileAt(config));
    // The link's text is replaced by an option element whose code holds the right answer and then
    // the options separated by "|". "zpívá" has to appear as plain text, since its place was
    // cancelled.
    QVERIFY2(text.contains(QStringLiteral("Ten <option code=\"T;pes;pes|kos|les\" /> štěká a "
                                          "<option code=\"T;kos;pes|kos|les\" /> zpívá.")),
             qPrintable(text));
    // Two places marked by hand and three generated ones. The cancelled third place must not have
    // left an element behind.
    QCOMPARE(text.count(QStringLiteral("<option ")), 5);
    QVERIFY(text.contains(QStringLiteral(" fill=\"on\" confirm=\"1\">")));
    // Captures the two addends, the right answer and the option list, as in "3 + 4 = <option
    // code=\"T;7;7\" />". The sum must equal the right answer, and a generated task offers that
    // answer as its single option.
    const QRegularExpression task(QStringLiteral("(\\d+) \\+ (\\d+) = <option code=\"T;(\\d+);(\\d+)\" />"));
    QRegularExpressionMatchIterator tasks = task.globalMatch(text);
    int taskCount = 0;
    while (tasks.hasNext()) {
        const QRegularExpressionMatch m = tasks.next();
        QCOMPARE(m.captured(1).toInt() + m.captured(2).toInt(), m.captured(3).toInt());
        QCOMPARE(m.captured(3), m.captured(4));
        ++taskCount;
    }
    // The loop above checks nothing when the pattern finds no match, so the number of matches is
    // required separately.
    QCOMPARE(taskCount, 3);

    // A new configurator on the same folder shows what was saved.
    vq::Tmpl2Dialog again(QDir(folder), QStringLiteral("tmpl2.html"), nullptr);
    // The comparison is made without blank lines and outer blanks, because the stored form does
    // not keep blanks at a paragraph's end.
    QCOMPARE(nonEmptyLines(again.findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText()),
             nonEmptyLines(typedText));
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("mode"))->currentIndex(), 1);
    QVERIFY(again.findChild<QCheckBox *>(QStringLiteral("cbConfirm"))->isChecked());
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("hdrText"))->text(), QStringLiteral("Zvířata"));
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("todoText"))->text(), QStringLiteral("Doplň [b]slova[/b]"));
    // The picture and the font size were not touched in the session, so these two lines show that
    // untouched settings survive saving and reading back as well.
    QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("bgImg"))->text(), QStringLiteral("bg1.png"));
    QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("fontSize"))->currentText(), QStringLiteral("20"));
    // An empty configurator keeps this button off. Here the places read from the file are enough
    // to turn it on without further editing.
    QVERIFY(again.findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());
    // The cancelled place leaves no gap in the list: indices 0 and 1 are the places marked by
    // hand, and the three generated tasks follow.
    QCOMPARE(int(again.places.size()), 5);
    QCOMPARE(vq::Tmpl2Dialog::placeCode(1, *again.places.at(0)), QStringLiteral("T;pes;pes|kos|les"));
    QCOMPARE(vq::Tmpl2Dialog::placeCode(1, *again.places.at(1)), QStringLiteral("T;kos;pes|kos|les"));
}

namespace {

// Questions of a saved template-2 exercise: the second holds markup the
// author typed, which the pupil must see as characters.
QByteArray playedConfig(int mode, bool confirm)
{
    vq::Tmpl2PlaceList places;
    // Uses the same notation as optionRows(): a star at the end marks the right option. The order
    // of the inner lists is the order in which the pupil is offered the options, and later checks
    // count on it.
    for (const QStringList &written : {QStringList{"pes*", "kos", "les"}, QStringList{"kos*", "<i>pes</i>"}}) {
        auto place = std::make_unique<vq::Tmpl2Place>();
        // The text is taken by value because the star is cut off below: "pes*" becomes the right
        // option "pes", while "kos" stays a wrong one.
        for (QString text : written) {
            auto option = std::make_unique<vq::Tmpl2Option>();
            option->correct = text.endsWith(QLatin1Char('*'));
            if (option->correct)
                text.chop(1);
            option->text = text;
            place->push_back(std::move(option));
        }
        // The list owns its places and a place owns its options, so both are moved in. The
        // pointers left behind are empty and must not be used again.
        places.push_back(std::move(place));
    }
    // The numbers in href are indices into the places list, so "0" has to be the list with "pes"
    // and "1" the one with "kos". The escaped b tags stand for characters the author typed, in
    // contrast to the real markup around them.
    const QString html = QStringLiteral(
        "<html><body><p>Ten <a href=\"0\">pes</a> štěká.</p>\n"
        "<p>Na &lt;b&gt;stromě&lt;/b&gt; sedí <a href=\"1\">kos</a>.</p></body></html>");
    QString error;
    QByteArray data;
    vq::Tmpl2Dialog::buildConfig(error, data, mode, confirm, html, places, QStringLiteral("bg1.png"),
                                 Qt::white, QFont(QStringLiteral("arial"), 24), Qt::black,
                                 QStringLiteral("Zvířata"), QFont(QStringLiteral("arial"), 18),
                                 Qt::black, QStringLiteral("Doplň slova"), QStringLiteral("bg3.png"),
                                 Qt::white, QStringLiteral("20"));
    // A reported error is turned into empty data, which the caller refuses with a QVERIFY before a
    // browser is started.
    return error.isEmpty() ? data : QByteArray();
}

} // namespace

void TestExercisesXvfb::template2Plays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("confirm");
    // The mode numbers are those of the configurator's list: 0 offers choices, 1 is typed and 2
    // uses drop-down lists. The confirm flag is varied for the typed mode only, as the others have
    // no entry to confirm.
    QTest::newRow("choices") << 0 << false;
    QTest::newRow("drop-down lists") << 2 << false;
    QTest::newRow("typed, confirmed with Enter") << 1 << true;
    QTest::newRow("typed, checked after a pause") << 1 << false;
}

void TestExercisesXvfb::template2Plays()
{
    QFETCH(int, mode);
    QFETCH(bool, confirm);

    // The exercise is played from a temporary folder of its own, so this test touches neither the
    // open title nor its numbering.
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const QDir folder(box.path());
    // The player is unpacked first and the configuration written afterwards. Opening with
    // WriteOnly truncates, so a sample of the same name from the unpacking is replaced by the
    // test's questions.
    QCOMPARE(MainWindow::unpackHtml5Exercise(folder.filePath(QStringLiteral("tmpl2.html"))), 1);
    const QByteArray data = playedConfig(mode, confirm);
    QVERIFY(!data.isEmpty());
    QFile file(folder.filePath(QStringLiteral("tmpl2_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    file.close();

    QWebView view;
    view.resize(1024, 768);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view, vqtest::waitMs));
    view.load(QUrl::fromLocalFile(folder.filePath(QStringLiteral("tmpl2.html"))));
    QWebFrame *frame = view.page()->mainFrame();
    // The frame belongs to the view's page, so this helper may be used only as long as the view
    // exists, which here is until the end of the function.
    auto js = [frame](const QString &script) { return frame->evaluateJavaScript(script); };
    // Joins both counters into one string such as "1/0", right before wrong, so a single
    // comparison checks the two together.
    auto counts = [&js]() {
        return js(QStringLiteral("document.getElementById('tmpl2-right').textContent + '/' + "
                                 "document.getElementById('tmpl2-wrong').textContent")).toString();
    };
    // The script sets this state when the questions are in place. Reading elements before that
    // could find a page that is loaded but still empty.
    VQ_WAIT_COMPARE(js(QStringLiteral("document.body.getAttribute('data-tmpl2')")).toString(),
                    QStringLiteral("playing"));
    QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-header")).toPlainText(), QStringLiteral("Zvířata"));
    const QWebElementCollection questions = frame->findAllElements(QStringLiteral(".tmpl2-question"));
    QCOMPARE(questions.count(), 2);
    // The typed tags must appear in the text as characters, and the next check confirms from the
    // other side that no b element was made of them.
    QVERIFY2(questions.at(1).toPlainText().startsWith(QStringLiteral("Na <b>stromě</b> sedí")),
             qPrintable(questions.at(1).toPlainText()));
    QCOMPARE(questions.at(1).findAll(QStringLiteral("b")).count(), 0);
    QCOMPARE(frame->findAllElements(QStringLiteral(".tmpl2-gap")).count(), 2);
    QCOMPARE(counts(), QStringLiteral("0/0"));
    // Minutes without a fixed width, a colon and two digits for the seconds. The value itself is
    // left open, because time may have passed since the start.
    QVERIFY(js(QStringLiteral("/^\\d+:\\d\\d$/.test(document.getElementById('tmpl2-timer').textContent)")).toBool());
    // The computed style is read because the element may be hidden by a style sheet, which its own
    // style attribute would not show.
    QCOMPARE(frame->findFirstElement(QStringLiteral("#tmpl2-final")).styleProperty(
                 QStringLiteral("display"), QWebElement::ComputedStyle),
             QStringLiteral("none"));

    // Answer sounds are played through the page's media elements; the
    // sound button silences them.
    js(QStringLiteral("window.vqPlayed = []; HTMLMediaElement.prototype.play = function () {"
                      " window.vqPlayed.push(this.src.replace(/^.*\\//, '')); };"));
    // The first gap answered right, the second wrong, as the mode offers them.
    // The second gap's wrong option is markup the author typed: the pupil
    // sees its characters.
    const QStringList answersGiven{QStringLiteral("pes"), QStringLiteral("<i>pes</i>")};
    // The choices are numbered across both gaps: the first gap has the indices 0 to 2, the second
    // 3 and 4, so 4 is its wrong option. In a drop-down list index 0 is an extra entry, which puts
    // the same option at 2.
    if (mode == 0)
        QCOMPARE(frame->findAllElements(QStringLiteral(".tmpl2-choice"))[4].toPlainText(), answersGiven.at(1));
    else if (mode == 2)
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('select')[1].options[2].textContent")).toString(),
                 answersGiven.at(1));
    // Had the typed tags been inserted as markup, an i element would exist. This holds for the
    // typed modes as well, where no option is listed to look at.
    QCOMPARE(frame->findAllElements(QStringLiteral("#tmpl2-exercise i")).count(), 0);
    // The timer runs.
    if (mode == 0)
        VQ_WAIT_VERIFY(js(QStringLiteral("document.getElementById('tmpl2-timer').textContent")).toString()
                           != QStringLiteral("0:00"),
                       js(QStringLiteral("document.getElementById('tmpl2-timer').textContent")).toString());
    for (int gap = 0; gap < 2; ++gap) {
        // A script expression for the gap with this number. The steps below append to it, so
        // question 0 and question 1 are handled by the same code.
        const QString gapJs = QStringLiteral("document.querySelectorAll('.tmpl2-gap')[%1]").arg(gap);
        if (mode == 0) {
            // One button per option: three for the first gap, two for the second.
            QCOMPARE(js(gapJs + QStringLiteral(".querySelectorAll('.tmpl2-choice').length")).toInt(),
                     gap == 0 ? 3 : 2);
            // The button is found by its text, so the click does not depend on the order of the
            // choices. Both placeholders are filled by one arg() call, which keeps a percent sign
            // in the inserted text from being replaced again.
            js(QStringLiteral("(function (gap, text) { var c = gap.querySelectorAll('.tmpl2-choice');"
                              " for (var i = 0; i < c.length; ++i) if (c[i].textContent === text) c[i].click(); })"
                              "(%1, '%2')")
                   .arg(gapJs, answersGiven.at(gap)));
        } else if (mode == 2) {
            // The lists hold one entry more than there are options, 3 + 1 and 2 + 1, since a list
            // must be able to show that nothing has been picked yet.
            QCOMPARE(js(gapJs + QStringLiteral(".querySelector('select').options.length")).toInt(),
                     gap == 0 ? 4 : 3);
            // Setting the value from a script does not fire a change event. It is dispatched by
            // hand, because otherwise the player would not notice the choice.
            js(QStringLiteral("(function (s) { s.value = '%1'; var e = document.createEvent('HTMLEvents');"
                              " e.initEvent('change', true, true); s.dispatchEvent(e); })(%2.querySelector('select'))")
                   .arg(answersGiven.at(gap), gapJs));
        } else {
            // The script moves the focus into the gap's input, and the keys then travel through
            // the view as real key events, the way a pupil's typing does.
            js(gapJs + QStringLiteral(".querySelector('input').focus()"));
            QTest::keyClicks(&view, answersGiven.at(gap));
            // Without confirmation the player judges the entry by itself after a pause, and the
            // wait below covers that. With it, the counters must stand still until Enter.
            if (confirm) {
                // Nothing is checked before Enter.
                QTest::qWait(200);
                // The short wait gives a wrongly early check time to show itself. The counters
                // must still hold the result of the gap before: "0/0" for the first and "1/0" for
                // the second.
                QCOMPARE(counts(), gap == 0 ? QStringLiteral("0/0") : QStringLiteral("1/0"));
                QTest::keyClick(&view, Qt::Key_Return);
            }
        }
        // The right "pes" leads to "1/0" and the wrong second answer then to "1/1". Waiting here
        // also makes sure that one gap is judged before the next is begun.
        VQ_WAIT_COMPARE(counts(), gap == 0 ? QStringLiteral("1/0") : QStringLiteral("1/1"));
        QCOMPARE(js(gapJs + QStringLiteral(".getAttribute('data-answer')")).toString(),
                 gap == 0 ? QStringLiteral("right") : QStringLiteral("wrong"));
    }
    // The second answer was the last one open, so the game ends by itself without a further click.
    VQ_WAIT_COMPARE(js(QStringLiteral("document.body.getAttribute('data-tmpl2')")).toString(),
                    QStringLiteral("finished"));
    // The replaced play() cut the addresses down to file names and kept their order: the sound for
    // the right answer first, then the one for the wrong one.
    QCOMPARE(js(QStringLiteral("window.vqPlayed.join(' ')")).toString(), QStringLiteral("ok.mp3 err.mp3"));
    const QWebElement results = frame->findFirstElement(QStringLiteral("#tmpl2-final"));
    QCOMPARE(results.styleProperty(QStringLiteral("display"), QWebElement::ComputedStyle), QStringLiteral("block"));
    QCOMPARE(results.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Výsledky"), QStringLiteral("Správně: 1"), QStringLiteral("Chyba: 1")}));

    // The new-game button starts again.
    js(QStringLiteral("document.getElementById('tmpl2-new').click()"));
    VQ_WAIT_COMPARE(js(QStringLiteral("document.body.getAttribute('data-tmpl2')")).toString(),
                    QStringLiteral("playing"));
    QCOMPARE(counts(), QStringLiteral("0/0"));
    // Restarting has to clear the marks as well as the counters. A gap that kept its data-answer
    // would still count as answered.
    QCOMPARE(frame->findAllElements(QStringLiteral(".tmpl2-gap[data-answer]")).count(), 0);
    QCOMPARE(results.styleProperty(QStringLiteral("display"), QWebElement::ComputedStyle), QStringLiteral("none"));
    // With the sound switched off, the first choice, "pes", is clicked again. The counter goes to
    // "1/0", but the list of played sounds keeps its two entries from the first round.
    if (mode == 0) {
        js(QStringLiteral("document.getElementById('tmpl2-sound').click()"));
        js(QStringLiteral("document.querySelector('.tmpl2-choice').click()"));
        QCOMPARE(counts(), QStringLiteral("1/0"));
        QCOMPARE(js(QStringLiteral("window.vqPlayed.length")).toInt(), 2);
    }
}

void TestExercisesXvfb::gameWithHeaderAndSound()
{
    // The test reads the screen and moves the real pointer, which an offscreen platform cannot
    // offer. A skip is reported in that case in place of a misleading failure.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // The silent fakesink would run the tone to its end at once; where no
    // sound device exists, autoaudiosink falls back to a sink that keeps
    // the clock, so the playing can be seen.
    const QByteArray sinkBefore = qgetenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK");
    // Has to be set before the player is created, since the multimedia plugin reads the variable
    // from the environment.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "autoaudiosink");
    // The guard puts the former value back on every way out, including the early return of a
    // failed check, so later tests find the sink as it was before.
    auto restoreSink = qScopeGuard([sinkBefore]() { qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", sinkBefore); });
    QString problem;
    // The English reading data must be in place before the first call of ocrText() further down.
    // What went wrong is passed out in the string and becomes the failure message.
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    // A reading of the header, recorded elsewhere.
    QTemporaryDir recordings;
    // The file lies outside the title, so finding it beside the game later proves that it was
    // copied. Its name is expected again in the configuration and in the player's title.
    const QString wav = recordings.filePath(QStringLiteral("nadpis.wav"));
    QProcess sox;
    // Makes a mono tone of 440 Hz lasting 30 seconds. That length keeps the playing going while
    // the test looks for it; a short tone could be over before the first look.
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                                      QStringLiteral("-c"), QStringLiteral("1"), wav, QStringLiteral("synth"),
                                      QStringLiteral("30"), QStringLiteral("sine"), QStringLiteral("440")});
    QVERIFY(sox.waitForFinished(vqtest::waitMs) && sox.exitCode() == 0);

    // On a page of its own, above nothing else.
    {
        // The id of the page before the insertion. A new page is expected to become the active
        // one, so the two ids must differ.
        const int before = vq::openTitle->activePageId();
        vqtest::ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
        QVERIFY(vq::openTitle->activePageId() != before);
    }
    QString block;
    {
        // The answers are consumed from the outside inwards: the configurator opens first, its
        // button opens the header dialog, and that one opens the file chooser, which gets the path
        // as a plain value.
        vqtest::ModalAnswerer answers;
        answers.pushDialog(gameAuthor(QStringLiteral("Hra"), QStringLiteral("Najdi slova")));
        answers.pushDialog(headerSound(&block));
        answers.pushValue(wav);
        trigger("actionInsGame1Cfg");
        QCOMPARE(answers.shown().size(), 3);
        QCOMPARE(answers.shown().at(2).kind, QStringLiteral("getOpenFileName"));
    }
    QVERIFY2(block.contains(QStringLiteral("\">Hra</header>")), qPrintable(block));
    QVERIFY2(block.contains(QStringLiteral("\">Najdi slova</todo>")), qPrintable(block));
    // The last column is an expression giving 1 when locked_by is filled and 0 otherwise, so an
    // inserted game reads "game|…/game1_config.xml|1" and the test needs no knowledge of the
    // stored value.
    const QStringList rows = readRows(QStringLiteral("select type, src, locked_by is not null and locked_by <> '' "
                                                     "from items where type = 'game' order by id desc limit 1;"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().startsWith(QStringLiteral("game|swf/user_swf/exc")), qPrintable(rows.first()));
    QVERIFY2(rows.first().endsWith(QStringLiteral("/game1_config.xml|1")), qPrintable(rows.first()));
    // The fields are counted from 0, so field 1 is the path between the two bars. The same string
    // identifies the game on the page below.
    const QString source = rows.first().section(QLatin1Char('|'), 1, 1);
    const QString config = QString::fromUtf8(vqtest::readFileAt(titleFolder + QLatin1Char('/') + source));
    // The file holds the dialog's block, the sound copied into the game's folder.
    QVERIFY2(config.contains(block), qPrintable(config));
    // The attribute holds the bare file name. A path to the recordings folder would break as soon
    // as the title is moved to another place.
    QVERIFY2(config.contains(QStringLiteral("<header sound=\"nadpis.wav\"")), qPrintable(config));
    QCOMPARE(vqtest::readFileAt(QFileInfo(titleFolder + QLatin1Char('/') + source).path() + QStringLiteral("/nadpis.wav")),
             vqtest::readFileAt(wav));

    // On the page: both lines above a blank game.
    window->showNormal();
    // A fixed window size and a zoom of 100 % are set before anything is measured, so the strip
    // keeps one position and scale while the screen is read.
    window->resize(1100, 850);
    window->activateWindow();
    trigger("actionZoom100");
    vq::Game1Item *game = nullptr;
    // The page fills after the call has returned, so the item is looked up anew on every try and
    // matched by its source path. Both the item and a visible header strip are required before
    // going on.
    VQ_WAIT_VERIFY(([&]() {
                       game = nullptr;
                       if (vq::FreeHandScene *scene = window->pageScene())
                           for (QGraphicsItem *item : scene->items())
                               if (auto *found = dynamic_cast<vq::Game1Item *>(item))
                                   if (found->src == source)
                                       game = found;
                       return game && game->headerWidget() && game->headerWidget()->isVisible();
                   }()),
                   QStringLiteral("no game with its header on the page"));
    vq::GameHeaderWidget *strip = game->headerWidget();
    QCOMPARE(strip->headerLabel()->text(), QStringLiteral("Hra"));
    QCOMPARE(strip->todoLabel()->text(), QStringLiteral("Najdi slova"));
    // A sound was chosen for the header line and none for the task, so one button shows and the
    // other stays hidden.
    QVERIFY(strip->headerSoundButton()->isVisible());
    QVERIFY(!strip->todoSoundButton()->isVisible());
    QVERIFY(strip->geometry().bottom() < game->runtimeWidget()->geometry().top());

    // A screenshot of the strip reads as its two lines.
    vq::VarnelView *pageView = window->view();
    // Centring comes first, because scrolling changes where the strip lies in the view and the
    // coordinates below are valid for the present scroll position only.
    pageView->centerOn(game->mapToScene(QPointF(strip->width() / 2.0, strip->height() / 2.0)));
    // The strip's rectangle is carried from the item to the scene, from there to the view and
    // finally to the screen, as the picture is taken of the whole screen and has to be cut to this
    // part.
    const QRectF stripOnScene = game->mapRectToScene(QRectF(strip->geometry()));
    const QRect onView = pageView->mapFromScene(stripOnScene).boundingRect();
    const QRect onScreen(pageView->viewport()->mapToGlobal(onView.topLeft()), onView.size());
    QString read;
    // Every try lets pending painting happen, takes a fresh picture and reads it. The text is
    // cleared before reading, so the failure message shows the last attempt and not a mixture.
    VQ_WAIT_VERIFY(([&]() {
                       QCoreApplication::processEvents();
                       const QImage shot = vqtest::rootScreenShot(recordings.filePath(QStringLiteral("screen.png")));
                       const QImage cut = shot.copy(onScreen);
                       read.clear();
                       return !cut.isNull() && vq::ocrText(&read, cut, "eng", nullptr, false)
                              && read.contains(QStringLiteral("Hra")) && read.contains(QStringLiteral("Najdi slova"));
                   }()),
                   QStringLiteral("read: ") + read);

    // Its sound button plays the reading.
    QVERIFY2(vqtest::clickWidget(strip->headerSoundButton(), &problem), qPrintable(problem));
    // Playback starts some time after the click, so the state is polled. The message spells out
    // the player's loading and visibility, which tells a missing player from one that is stuck.
    VQ_WAIT_VERIFY(game->audioPlayer() && game->audioPlayer()->isPlaying(),
                   game->audioPlayer() ? QStringLiteral("player: %1, loaded %2, download %3, shown %4")
                                             .arg(game->audioPlayer()->windowTitle())
                                             .arg(game->audioPlayer()->isLoaded())
                                             .arg(game->audioPlayer()->pendingDownload())
                                             .arg(game->audioPlayer()->isVisible())
                                       : QStringLiteral("no player"));
    QVERIFY(game->audioPlayer()->windowTitle().endsWith(QStringLiteral(" - nadpis.wav")));
    QVERIFY(game->audioPlayer()->isVisible());
    // The player has a window of its own. Left open it could lie over the page that a later test
    // reads from the screen.
    game->audioPlayer()->hide();
}


void TestExercisesXvfb::hangmanInsertWritesNewFile()
{
    // With new exercises made in the configurator, its writer makes the file
    // of a new hangman exercise as it stands; OK wants a word to guess.
    vq::prefs.setNewExerciseByWizard(false);
    // Filled inside the dialog's answer and compared after the action, since the comparing macros
    // cannot be used in a lambda that returns a value.
    QString title;
    bool defaults = false;
    QString written;
    QString refusal;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Tmpl19Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            title = widget->windowTitle();
            auto *bg = widget->findChild<QLineEdit *>(QStringLiteral("bgImg"));
            auto *pic = widget->findChild<QComboBox *>(QStringLiteral("cbPic"));
            auto *time = widget->findChild<QCheckBox *>(QStringLiteral("cbTime"));
            // The pointers are tested within the same expression, so a missing field leaves
            // defaults false and does not crash. The untouched dialog must show the standard
            // picture, the entry for no picture, and the time box ticked.
            defaults = bg && bg->text() == QLatin1String("bg1.png") && pic
                       && pic->currentText() == QStringLiteral("Bez obrázku") && time && time->isChecked();
            // Writes the file before anything has been filled in, so what is read back is the
            // configurator's form of a brand-new exercise.
            if (dialog->saveConfig())
                written = QString::fromUtf8(vqtest::readFileAt(dialog->configFilePath()));
            // The number of dialogs shown so far. One more after the click, with the dialog still
            // not accepted, means that the save was answered by a message, whose text is then
            // kept.
            const int shownBefore = answers.shown().size();
            widget->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            if (answers.shown().size() == shownBefore + 1 && dialog->result() != QDialog::Accepted)
                refusal = answers.last().text;
            // Supplies the missing word, after which the same button goes through. The file saved
            // by this second click is the one the insertion keeps.
            fillConfiguratorContent(dialog);
            widget->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        // Answers the refusal message that the first click brings up while the configurator is
        // open, so it has to stand between the configurator and the properties in the queue.
        answers.push(QMessageBox::Ok);
        answers.pushDialog(properties(QStringLiteral("Šibenice"), true));
        trigger("actionInsTmpl19Cfg");
        // The configurator, the refusal and the properties.
        QCOMPARE(answers.shown().size(), 3);
    }
    QCOMPARE(title, QStringLiteral("Konfigurátor šibenice"));
    QVERIFY(defaults);
    // The expected file is built with the application's own font family, because that default
    // differs from one machine to another.
    QCOMPARE(written, vqtest::tmpl19NewExerciseFile(QFont().family()));
    QCOMPARE(refusal, QStringLiteral("Šibenice nemá žádné slovo: přidejte otázku tlačítkem \"Nová otázka\" a napište "
                                     "do ní odpověď."));
    const QStringList rows = readRows(QStringLiteral("select src from items where type = 'web' order by id desc limit 1;"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().endsWith(QLatin1String("/tmpl19.html")), qPrintable(rows.first()));
    const QString folder = QFileInfo(titleFolder + QLatin1Char('/') + rows.first()).absolutePath();
    // The word comes from the content filled in after the refusal, which shows that the later save
    // replaced the file written with the defaults.
    QVERIFY(vqtest::readFileAt(folder + QStringLiteral("/tmpl19_sample.xml")).contains("answer=\"SLOVO\""));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tmpl19.js")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/bg1.png")));
}

QTEST_MAIN(TestExercisesXvfb)
void TestExercisesXvfb::game1ConfiguratorOnScreen()
{
    // The configurator as the author sees it: the speed previews move on
    // the screen, the custom one only with automatic movement.
    QString failure = QStringLiteral("no configurator");
    QString written;
    {
        // The failure text starts out filled and is cleared only after the last check, so a
        // configurator that did not open, or was of another type, is reported too.
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Game1Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            if (dialog->windowTitle() != QStringLiteral("Konfigurátor hry housenka")
                || tabs->tabText(tabs->currentIndex()) != QStringLiteral("Grafika")) {
                failure = QStringLiteral("title or first tab: ") + tabs->tabText(tabs->currentIndex());
                return int(QDialog::Rejected);
            }
            dialog->show();
            // The previews are on the second tab. It is brought to the front so that they are
            // visible when their movement and the switch of the speed groups are examined.
            tabs->setCurrentIndex(1);
            // Renders the widget into a picture. Movement is recognised by two such pictures
            // differing, with no need to know how the preview keeps its position.
            const auto shot = [](QWidget *preview) { return preview->grab().toImage(); };
            for (int speed = 1; speed <= 3; ++speed) {
                Game1DialogSpeedPreview *preview = dialog->speedPreview(speed);
                const QImage before = shot(preview);
                // Waits until the picture changes and gives up at the time limit, so slow and fast
                // speeds are handled by the same check without fixed delays.
                if (!vqtest::waitUntil([&]() { return shot(preview) != before; })) {
                    failure = QStringLiteral("speed %1 stands still").arg(speed);
                    return int(QDialog::Rejected);
                }
            }
            auto *showMenu = dialog->findChild<QCheckBox *>(QStringLiteral("cbShowMenu"));
            auto *speeds = dialog->findChild<QGroupBox *>(QStringLiteral("gbSpeeds"));
            auto *custom = dialog->findChild<QGroupBox *>(QStringLiteral("gbCustomSpeed"));
            // Without the menu the pupil cannot pick a speed, so the group of the three speeds
            // must give way to the group for the custom one.
            showMenu->setChecked(false);
            if (speeds->isVisible() || !custom->isVisible()) {
                failure = QStringLiteral("the speed groups did not swap");
                return int(QDialog::Rejected);
            }
            Game1DialogSpeedPreview *own = dialog->customSpeedPreview();
            // Nothing is scheduled to move it: its step timer stands, and
            // what has already been posted leaves the picture as it is.
            const QImage still = shot(own);
            QCoreApplication::processEvents();
            // Two signs of standing still are required: the step timer is off, and handling the
            // pending events has not altered the picture.
            if (own->isStepping() || shot(own) != still) {
                failure = QStringLiteral("the custom preview moved without automatic movement");
                return int(QDialog::Rejected);
            }
            // The same preview is compared with the earlier still picture, so the change can only
            // have come after automatic movement was switched on.
            dialog->findChild<QCheckBox *>(QStringLiteral("cbAutoMove"))->setChecked(true);
            if (!vqtest::waitUntil([&]() { return shot(own) != still; })) {
                failure = QStringLiteral("the custom preview stands still");
                return int(QDialog::Rejected);
            }
            // Both boxes go back to their former state, because the saved file is later compared
            // with menu=\"true\" and custom=\"0\".
            showMenu->setChecked(true);
            dialog->findChild<QCheckBox *>(QStringLiteral("cbAutoMove"))->setChecked(false);
            // Without a level OK says so, shows the levels' tab and stays.
            {
                // This inner answerer takes the message that OK brings up, apart from the outer
                // one's record. That is why the outer count after the action is still 1.
                vqtest::ModalAnswerer inner;
                dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
                if (inner.last().text != QStringLiteral("Hra nemá žádnou položku. Přidejte, prosím, slova tlačítkem "
                                                        "\"Přidat text\" nebo obrázky tlačítkem \"Přidat obrázek\".")
                    || !dialog->isVisible() || tabs->tabText(tabs->currentIndex()) != QStringLiteral("Hra")) {
                    failure = QStringLiteral("OK without a level: ") + inner.last().text;
                    return int(QDialog::Rejected);
                }
            }
            // The checks inside the dialog are over, so the preset failure text is removed. What
            // remains is to give the game one level and save it.
            failure.clear();
            dialog->addTextChoices(QStringLiteral("pes"));
            // Taken after the level has been added and just before saving, so the file on the disk
            // can be compared with it byte for byte.
            written = dialog->toXml();
            dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        trigger("actionInsGame1Cfg");
        QCOMPARE(answers.shown().size(), 1);
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList rows = readRows(QStringLiteral("select src from items where type = 'game' "
                                                     "order by id desc limit 1;"));
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().endsWith(QStringLiteral("/game1_config.xml")), qPrintable(rows.first()));
    const QByteArray bytes = vqtest::readFileAt(titleFolder + QLatin1Char('/') + rows.first());
    QCOMPARE(QString::fromUtf8(bytes), written);
    // The speeds were only watched and not changed, so the file must carry the preset values,
    // together with the two boxes as they were put back.
    QVERIFY(bytes.contains("<difficulty menu=\"true\" menu_header=\"\" custom=\"0\" speed1=\"500\" speed2=\"350\" "
                           "speed3=\"250\" />"));
    QVERIFY(bytes.endsWith("</choice_list>\n</game>"));
}

vq::WebItem *TestExercisesXvfb::insertExerciseOnNewPage(const QString &header, const QString &task)
{
    // Created before the page is inserted, so a dialog raised by that action would be counted as
    // well and make the number differ from two.
    vqtest::ModalAnswerer answers;
    trigger("actionInsPage");
    vq::prefs.setNewExerciseByWizard(false);
    answers.pushDialog(author(header, task, true));
    // The header doubles as the item's name in the properties, since the callers have no interest
    // in the name.
    answers.pushDialog(properties(header, true));
    trigger("actionInsTmpl8Cfg");
    // Fewer or more than two dialogs means that the insertion did not run its normal course, and
    // the caller is told so with null.
    if (answers.shown().size() != 2)
        return nullptr;
    // Read on the title's own connection: a save would end the undo steps.
    QSqlQuery newest(QSqlDatabase::database());
    // The highest id belongs to the exercise just inserted. max() yields a row even when nothing
    // matches, and its NULL reads as 0.
    if (!newest.exec(QStringLiteral("select max(id) from items where type = 'web';")) || !newest.next())
        return nullptr;
    return vqtest::webItemOnPage(window, newest.value(0).toInt());
}

void TestExercisesXvfb::reconfiguredExerciseOnScreen()
{
    QString problem;
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("eng")}, &problem),
             qPrintable(problem));
    QTemporaryDir shots;
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    vq::WebItem *item = insertExerciseOnNewPage(QStringLiteral("Zvířata"), QStringLiteral("Roztřiď zvířata"));
    QVERIFY(item);
    // The exercise is recognised later by its id and the page by its own, so the checks after
    // editing do not depend on the old pointer still being valid.
    const int id = item->id;
    const int pageId = vq::openTitle->activePageId();
    trigger("actionZoom100");

    // What the screen shows of the page.
    vq::VarnelView *pageView = window->view();
    // Photographs the part of the screen under the view and returns the text read from it. An
    // empty string stands for a failed picture or reading, so the waits below just try again.
    const auto readScreen = [&]() {
        QCoreApplication::processEvents();
        const QRect onScreen(pageView->viewport()->mapToGlobal(QPoint(0, 0)), pageView->viewport()->size());
        const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        const QImage shot = screen.copy(onScreen);
        QString read;
        if (shot.isNull() || !vq::ocrText(&read, shot, "eng", nullptr, false))
            return QString();
        return read;
    };
    QString read;
    // The reading is stored as part of the condition, so the message shows the last attempt. Only
    // the fragment "zv" is looked for, regardless of case, as the English data cannot be trusted
    // with accented letters.
    VQ_WAIT_VERIFY((read = readScreen()).contains(QStringLiteral("zv"), Qt::CaseInsensitive),
                   QStringLiteral("read: ") + QString(read).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    // "Upravit cvičení..." of the exercise's menu; the author renames it.
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    {
        vqtest::ModalAnswerer answers;
        // A single answer is enough: editing an existing exercise opens its configurator but does
        // not ask for the properties again.
        answers.pushDialog(author(QStringLiteral("Rostliny"), QStringLiteral("Roztřiď rostliny"), true));
        edit->trigger();
        QCOMPARE(answers.shown().size(), 1);
    }
    // The page, still the same, shows the new header and task.
    VQ_WAIT_VERIFY((read = readScreen()).contains(QStringLiteral("Rostli"))
                       && !read.contains(QStringLiteral("zv"), Qt::CaseInsensitive),
                   QStringLiteral("read: ") + QString(read).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The change must appear in place, with neither a switch of page nor a new item: the active
    // page is the same and the exercise still answers to its old id.
    QCOMPARE(vq::openTitle->activePageId(), pageId);
    QVERIFY(vqtest::webItemOnPage(window, id));
}

void TestExercisesXvfb::focusedExerciseIsRemoved_data()
{
    QTest::addColumn<QString>("how");
    // Both ways of removing get a fresh exercise on a page of its own, so the second row does not
    // depend on what the first one left.
    QTest::newRow("Ctrl+Z") << QStringLiteral("undo");
    QTest::newRow("menu Odstranit") << QStringLiteral("menu");
}

void TestExercisesXvfb::focusedExerciseIsRemoved()
{
    QFETCH(QString, how);
    vq::WebItem *item = insertExerciseOnNewPage(QStringLiteral("Zvířata"), QStringLiteral("Roztřiď zvířata"));
    QVERIFY(item);
    // Copied while the item exists, because the removal may delete the object and the later checks
    // need the number.
    const int id = item->id;
    // Counted after the insertion, so the exercise's new page is included. If undoing also took
    // back the page, the final comparison would be one short.
    const int pages = vq::openTitle->pageCount();
    window->activateWindow();
    // Keys are delivered according to the focus only when the window is active, so the test waits
    // for the window system to confirm it.
    QVERIFY(QTest::qWaitForWindowActive(window, vqtest::waitMs));
    vq::VarnelView *pageView = window->view();
    // The author has clicked into the exercise: it has the focus.
    pageView->setFocus();
    // Two levels of focus are needed: the view has it among the widgets, and the exercise has it
    // within the scene, as after a click into the page.
    window->pageScene()->setFocusItem(item);
    QCOMPARE(window->pageScene()->focusItem(), static_cast<QGraphicsItem *>(item));

    vqtest::ModalAnswerer answers;
    // Answers a question about the removal with Yes, so that no dialog can hold up the test.
    answers.push(QMessageBox::Yes);
    if (how == QLatin1String("undo")) {
        // Zpět follows the log once the window has had its turn, as it has
        // before a user's next key.
        QAction *undo = window->formAction("actionUndo");
        VQ_WAIT_VERIFY(undo->isEnabled(), QStringLiteral("Zpět disabled after the insert"));
        // The key is sent to the view and the action is not triggered directly, because the point
        // is that the shortcut still works while the exercise holds the focus.
        QTest::keyClick(pageView->viewport(), Qt::Key_Z, Qt::ControlModifier);
    } else {
        QAction *remove = vqtest::webItemMenuEntry(item, QStringLiteral("Odstranit"));
        QVERIFY(remove);
        remove->trigger();
    }
    // The exercise is looked up by its id on every try, so the pointer from the beginning is not
    // touched after the removal.
    VQ_WAIT_VERIFY(!vqtest::webItemOnPage(window, id), QStringLiteral("the exercise still on the page"));
    // Reading the rows saves the title, which ends the steps that can be undone. It therefore has
    // to come after the undo.
    QCOMPARE(readRows(QStringLiteral("select count(*) from items where id = %1;").arg(id)),
             QStringList{QStringLiteral("0")});
    // Only the exercise went: its page stays.
    QCOMPARE(vq::openTitle->pageCount(), pages);
}

void TestExercisesXvfb::template8DragOnPage()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::prefs.setNewExerciseByWizard(false);
    // On a page of its own, as a teacher inserts it: configured for
    // dragging, shown as the page's exercise.
    {
        vqtest::ModalAnswerer answers;
        trigger("actionInsPage");
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    }
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(sortingAuthor());
        answers.pushDialog(properties(QStringLiteral("Třídění"), true));
        trigger("actionInsTmpl8Cfg");
        QCOMPARE(answers.shown().size(), 2);
    }
    // The id is read along with the path, because the item on the page is fetched by id here.
    const QStringList rows = readRows(QStringLiteral("select id, src from items where type = 'web' "
                                                     "order by id desc limit 1;"));
    QCOMPARE(rows.size(), 1);
    const int id = rows.first().section(QLatin1Char('|'), 0, 0).toInt();
    QVERIFY2(rows.first().endsWith(QLatin1String("/tmpl8.html")), qPrintable(rows.first()));

    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    trigger("actionZoom100");
    vq::WebItem *item = nullptr;
    // Refers to the item variable itself, so it follows the pointer as the wait below sets it. As
    // long as there is no item it returns an empty value, and a comparison with text is simply
    // false.
    const auto js = [&item](const QString &script) {
        return item ? item->page()->mainFrame()->evaluateJavaScript(script) : QVariant();
    };
    // Three things must hold together: the item is on the page, it has stopped loading, and the
    // player reports the exercise as shown. The item is fetched again on every try.
    VQ_WAIT_VERIFY(([&]() {
                       item = dynamic_cast<vq::WebItem *>(window->itemById(id));
                       return item && !item->isLoading
                              && js(QStringLiteral("document.body.getAttribute('data-state')")).toString()
                                     == QLatin1String("shown");
                   }()),
                   item ? QStringLiteral("the player is not shown") : QStringLiteral("no exercise on the page"));
    const QString score = QStringLiteral("document.getElementById('exc-counter-ok').textContent");
    QCOMPARE(js(score).toString(), QStringLiteral("Správně: 0"));

    // A point of a page element on the screen: its top-left corner and that
    // share of its size.
    vq::VarnelView *pageView = window->view();
    // Adds the given share of the width and height to the element's top-left corner: with left 50,
    // width 200 and a share of 0.1 the x is 70. The point is then carried from the page through
    // item, scene and view to the screen.
    const auto onScreen = [&](const QString &elementId, double share) {
        const QVariantMap box = js(QStringLiteral("(function(){var r=document.getElementById('%1')"
                                                  ".getBoundingClientRect();"
                                                  "return {x:r.left+r.width*%2,y:r.top+r.height*%2};})()")
                                       .arg(elementId)
                                       .arg(share))
                                    .toMap();
        const QPointF onPage(box.value(QStringLiteral("x")).toDouble(), box.value(QStringLiteral("y")).toDouble());
        // Scrolls the point into view with a margin of 40 pixels. It has to happen before the
        // mapping below, since the screen position depends on the scroll position.
        pageView->ensureVisible(item->mapRectToScene(QRectF(onPage, QSizeF(1, 1))), 40, 40);
        return pageView->viewport()->mapToGlobal(pageView->mapFromScene(item->mapToScene(onPage)));
    };
    // The item is gripped a tenth of its size in from the corner, and the target lies further
    // inside the container, so neither end of the drag is on an edge.
    const QPoint from = onScreen(QStringLiteral("exc-item-1"), 0.1);
    const QPoint to = onScreen(QStringLiteral("exc-container-1"), 0.3);
    // Equal points would make a drag without movement, as would happen if neither element had been
    // found.
    QVERIFY2(from != to, qPrintable(QStringLiteral("%1,%2").arg(from.x()).arg(from.y())));
    // The pupil's drag: the button held down while the pointer moves in
    // steps, let go over the container.
    QStringList drag{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                     QStringLiteral("mousedown"), QStringLiteral("1")};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the division to the last: over a distance of 80 the
        // steps are 10 apart, and for i = 8 the point is exactly the target.
        const QPoint at = from + (to - from) * i / steps;
        drag << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y());
    }
    drag << QStringLiteral("mouseup") << QStringLiteral("1");
    QString problem;
    // The whole drag is passed on as one sequence, so the button stays pressed from the first
    // movement to the release.
    QVERIFY2(vqtest::runXdo(drag, &problem), qPrintable(problem));
    // The counter goes up only when the item lands in its own container. On failure the message
    // gives the stage's text and the item's position, which shows where it was dropped.
    VQ_WAIT_VERIFY(js(score).toString() == QStringLiteral("Správně: 1"),
                   js(QStringLiteral("document.getElementById('exc-stage').textContent")).toString().simplified()
                       + QStringLiteral(" | Ryba at ")
                       + js(QStringLiteral("(function(){var e=document.getElementById('exc-item-1');"
                                           "return e.style.left+','+e.style.top+' '+e.style.display;})()"))
                             .toString());
    // The mark on the item is checked beside the counter, so the right item must have been placed
    // and not just a point added.
    QCOMPARE(js(QStringLiteral("document.getElementById('exc-item-1').getAttribute('data-placed')")).toString(),
             QStringLiteral("in"));
    // The exercise itself stayed where it was.
    const QStringList placed = readRows(QStringLiteral("select left, top from items where id = %1;").arg(id));
    QCOMPARE(placed.size(), 1);
    // A drag inside the exercise must not move the exercise on the page. The saved left and top
    // are therefore compared with the item's position, rounded to whole pixels.
    QCOMPARE(QPoint(placed.first().section(QLatin1Char('|'), 0, 0).toInt(),
                    placed.first().section(QLatin1Char('|'), 1, 1).toInt()),
             item->pos().toPoint());
}

#include "tst_exercises_xvfb.moc"
