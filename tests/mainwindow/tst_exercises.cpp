// Exercises and games inserted from the Insert menu: the exercise folder in
// the title, the player unpacked from the program's archives, the
// configurator or wizard that writes the configuration file, the item row,
// and what a cancelled insertion leaves behind (nothing it made). The
// players are opened in a real web page to see that each one reads its
// configuration file and shows the exercise's header and task.

#include "ConfiguratorAnswer.h"
#include "InsertMenuWizard.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "PageWebItems.h"
#include "PlantedFolderLink.h"
#include "Tmpl2Author.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "dialogs/InsExcProp.h"
#include "games/game1/Game1Dialog.h"
#include "games/game2/Game2Dialog.h"
#include "games/game8/Game8Dialog.h"
#include "items/GraphicsFileItem.h"
#include "items/WebItem.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl10/Tmpl10Dialog.h"
#include "templates/tmpl10/Tmpl10Wizard.h"
#include "templates/tmpl11/Tmpl11Dialog.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "templates/tmpl12/Tmpl12Dialog.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "templates/tmpl13/Tmpl13Dialog.h"
#include "templates/tmpl13/Tmpl13Wizard.h"
#include "templates/tmpl14/Tmpl14Dialog.h"
#include "templates/tmpl14/Tmpl14Wizard.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl15/Tmpl15Wizard.h"
#include "templates/tmpl17/Tmpl17Dialog.h"
#include "templates/tmpl17/Tmpl17Wizard.h"
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "templates/tmpl19/Tmpl19Wizard.h"
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2Wizard.h"
#include "templates/tmpl20/Tmpl20Dialog.h"
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/tmpl22/Tmpl22Dialog.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "templates/tmpl7/Tmpl7Dialog.h"
#include "templates/tmpl7/Tmpl7Wizard.h"
#include "templates/tmpl8/Tmpl8Dialog.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "app/FontDialog.h"
#include "templates/tmpl8/Tmpl8Wizard.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWizard>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>
#include <typeinfo>

using vq::MainWindow;

namespace {

using ConfiguratorMaker = std::function<QDialog *(const QDir &, const QString &)>;

} // namespace

// QTest::addColumn and QFETCH carry their values in a QVariant, so the maker has to be a
// registered metatype. The macro specialises a template of Qt's global namespace and cannot stand
// inside the unnamed one; that is why the unnamed namespace is closed before it and opened again
// after it.
Q_DECLARE_METATYPE(ConfiguratorMaker)

namespace {

// The spelling of typeid names is up to the compiler. The tests compare this name with one from
// typeNameOfObject, made by the same compiler, so the strings match exactly when the types do.
template <class T>
QString typeNameOf()
{
    return QString::fromLatin1(typeid(T).name());
}

// Because QWidget is polymorphic, typeid of the dereferenced pointer names the class of the actual
// object: a Tmpl8Dialog seen through a QWidget pointer still gives the name of Tmpl8Dialog. A null
// widget would make typeid throw std::bad_typeid.
QString typeNameOfObject(QWidget *widget)
{
    return QString::fromLatin1(typeid(*widget).name());
}

// Every file below the folder, "/"-separated and relative, sorted; the
// title file and its journal left out.
QStringList filesBelow(const QString &folder)
{
    // Folders are not listed, so an empty folder left behind does not show in this result; tests
    // that care about one ask QFileInfo::exists as well.
    QStringList files;
    // Hidden and system files are asked for too, so that a leftover dot file makes a comparison of
    // listings fail instead of passing unseen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        // The test is on the relative path, so it drops names that begin so directly in the
        // folder, such as "cviceni.vq-journal", and would keep a file like "a/cviceni.vq".
        if (!relative.startsWith(QLatin1String("cviceni.vq")))
            files << relative;
    }
    // QDirIterator promises no order. The expected lists in unpack_data and gameInsertion are
    // sorted with the same call, so that the lists can be compared directly.
    files.sort();
    return files;
}

// A file that cannot be opened gives the same empty array as an empty file. Where that matters, as
// with the sounds in gameInsertion, the test first checks that the bytes are not empty.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The answer of the author in a configurator or wizard: the header and task
// typed in, then OK / "Dokončit" clicked (or "Zrušit"). The dialog's type
// name goes to seenType.
struct AuthorAnswer
{
    QString header;
    QString task;
    bool accept = true;
    // Borrowed, and may be null when the caller does not want the type. The string it points to
    // has to outlive the dialog that is being answered.
    QString *seenType = nullptr;

    // Runs while the dialog is open and gives the dialog's result back. It serves every
    // configurator, wizard and game dialog of these tests, so it looks fields up by name and
    // passes over the ones a dialog does not have.
    int operator()(QWidget *widget) const
    {
        // Noted before any early return, so a test can say which widget appeared even when it
        // turns out not to be a dialog.
        if (seenType)
            *seenType = typeNameOfObject(widget);
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog)
            return QDialog::Rejected;
        // A result of zero or more means that the template-2 configurator was recognised and
        // already answered, closing included; filling it again below would act on a finished
        // dialog. A negative result sends other dialogs on to the general steps.
        const int tmpl2 = vqtest::answerTmpl2Configurator(widget, header, task, accept);
        if (tmpl2 >= 0)
            return tmpl2;
        auto *wizard = qobject_cast<QWizard *>(widget);
        // The wizard is on the screen when the author answers it: showing
        // sets up its pages and buttons, as exec() does.
        if (wizard)
            wizard->show();
        // Called for whatever dialog gets this far, not just for the games, as are the lookups
        // after it.
        fillGame1Header(widget, header, task);
        fillGame34Header(widget, header, task);
        if (auto *edit = configuratorEdit(widget, "headerEdit", "hdrText"))
            edit->setText(header);
        if (auto *edit = configuratorTaskEdit(widget))
            edit->setText(task);
        // The memory-card configurator names its fields and its OK button so.
        if (auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("hdrText")))
            edit->setText(header);
        // Both memory-card style names are looked up separately, because a dialog may have one
        // field without the other; a missing one gives null and is skipped.
        if (auto *edit = widget->findChild<QLineEdit *>(QStringLiteral("todoText")))
            edit->setText(task);
        // Some configurators refuse OK for an empty exercise: template 8 without a container,
        // template 23 without a level. Content is therefore added before accepting. A cancelled
        // dialog needs none, and a wizard is filled page by page in finishWizard.
        if (accept && !wizard) {
            addFirstAnswer(widget);
            fillConfiguratorContent(dialog);
        }
        // The way to close is chosen in this order: a wizard, a "saveButton", a standard button
        // box, and last closeConfigurator for what has none of these. A dialog with a "saveButton"
        // is cancelled through reject(), as no cancel button is looked for there.
        auto *save = widget->findChild<QPushButton *>(QStringLiteral("saveButton"));
        if (wizard) {
            finishWizard(wizard, header, task, accept);
        } else if (save) {
            if (accept)
                save->click();
            else
                dialog->reject();
        } else if (auto *box = widget->findChild<QDialogButtonBox *>()) {
            // The box must hold the standard button asked for, since button() gives null for one
            // it does not have and the click goes straight through the pointer.
            box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        } else {
            closeConfigurator(dialog, accept);
        }
        // Read after the click and not assumed from accept: a dialog that refused to save and
        // stayed open still has its starting result 0, which equals QDialog::Rejected.
        // configuratorKeepsTextAndRefusesUnwritable depends on this.
        return dialog->result();
    }
};

// The exercise-properties dialog: the name and the page-filling form (or the
// icon), then OK or cancel.
struct PropertiesAnswer
{
    QString name;
    bool asIcon = false;
    bool accept = true;

    // Some other dialog at this place in the queue is rejected, so a wrong order of dialogs shows
    // up in the test as a cancelled insertion.
    int operator()(QWidget *widget) const
    {
        auto *prop = qobject_cast<vq::InsExcProp *>(widget);
        if (!prop)
            return QDialog::Rejected;
        prop->nameEdit->setText(name);
        (asIcon ? prop->showAsSymb : prop->showAsExc)->setChecked(true);
        // The real button is clicked instead of calling accept(), so that whatever the dialog
        // connected to its buttons runs as it does for the author.
        prop->buttonBox->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return prop->result();
    }
};

// What newestItem read from the database. The -1 defaults stay only when no row was read; a NULL
// column reads as 0 through toInt(), so the two cases can be told apart.
struct ItemRow
{
    // The number of rows in the whole items table, not of the open page. It is filled in even when
    // there is no newest row to read.
    int count = 0;
    QString type;
    QString src;
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    int layer = -1;
    // Holds whether the locked_by column has a name in it, not who the name belongs to.
    bool locked = false;
    int home = -1;
    int keepAspectRatio = -1;
    QString snapAccept;
    QString snapRevoke;
    // The limits are read at 64 bits, wider than the int limits of the page item, so no stored
    // value is cut on the way. A column without a value gives 0.
    qint64 leftLimit = 0;
    qint64 rightLimit = 0;
    qint64 topLimit = 0;
    qint64 bottomLimit = 0;
    int penWidth = -1;
    int penStyle = -1;
};

// The newest items row of the open title, read on its own connection.
ItemRow newestItem()
{
    // Both queries go through Qt's default database connection. The count has a query of its own
    // because the second one gives no row for an empty table, and the function then returns with a
    // count of 0 and the other defaults.
    ItemRow row;
    QSqlQuery count(QSqlDatabase::database());
    if (count.exec(QStringLiteral("select count(*) from items;")) && count.next())
        row.count = count.value(0).toInt();
    // Newest means the highest id. The columns are fetched by position below, so a column added or
    // moved in this select has to be moved in the value() calls too.
    QSqlQuery query(QSqlDatabase::database());
    if (!query.exec(QStringLiteral(
            "select type, src, left, top, width, height, layer, coalesce(locked_by, ''), home, "
            "keep_aspect_ratio, snap_accept, snap_revoke, left_limit, right_limit, top_limit, "
            "bottom_limit, pen_width, pen_style from items order by id desc limit 1;"))
        || !query.next())
        return row;
    row.type = query.value(0).toString();
    row.src = query.value(1).toString();
    row.left = query.value(2).toInt();
    row.top = query.value(3).toInt();
    row.width = query.value(4).toInt();
    row.height = query.value(5).toInt();
    row.layer = query.value(6).toInt();
    // coalesce in the query turned a NULL locked_by into an empty string, so NULL and empty both
    // read as not locked.
    row.locked = !query.value(7).toString().isEmpty();
    row.home = query.value(8).toInt();
    row.keepAspectRatio = query.value(9).toInt();
    row.snapAccept = query.value(10).toString();
    row.snapRevoke = query.value(11).toString();
    row.leftLimit = query.value(12).toLongLong();
    row.rightLimit = query.value(13).toLongLong();
    row.topLimit = query.value(14).toLongLong();
    row.bottomLimit = query.value(15).toLongLong();
    row.penWidth = query.value(16).toInt();
    row.penStyle = query.value(17).toInt();
    return row;
}

// max(id) over an empty table still gives one row, holding NULL, so an empty table yields 0; -1
// means that the query itself failed.
int newestItemId()
{
    QSqlQuery query(QSqlDatabase::database());
    return query.exec(QStringLiteral("select max(id) from items;")) && query.next()
               ? query.value(0).toInt()
               : -1;
}

// Callers take this before and after an insertion and compare: one more after success, the same
// number after a cancelled or refused one.
int itemCount()
{
    return newestItem().count;
}

// The page in a web page of its own until its player reports; the state it
// reported ("shown", "failed", or empty when it never did).
QString loadPlayer(QWebPage &page, const QString &pagePath)
{
    // The spy is set up before load() is called, so the signal cannot arrive unseen.
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    page.mainFrame()->load(QUrl::fromLocalFile(pagePath));
    // An empty state for a page that never finished loading makes the caller's comparison with
    // "shown" or "failed" fail, instead of leaving the test to hang.
    if (!vqtest::waitUntil([&loaded]() { return !loaded.isEmpty(); }))
        return QString();
    QString state;
    // loadFinished does not yet mean that the exercise is there: the player sets data-state on the
    // body when it is done. Until then getAttribute gives null, which turns into an empty string,
    // and the polling goes on.
    vqtest::waitUntil([&]() {
        state = page.mainFrame()->evaluateJavaScript(
                                     QStringLiteral("document.body.getAttribute('data-state')"))
                    .toString();
        return !state.isEmpty();
    });
    // Still empty when the wait ran out, because the result of waitUntil is not looked at here.
    return state;
}

// Gives the markup inside the element, which is how a test sees that [b] became a real b element;
// elementText gives the same content with the tags gone.
QString elementHtml(QWebPage &page, const QString &id)
{
    return page.mainFrame()->findFirstElement(QLatin1Char('#') + id).toInnerXml();
}

// An id that is not in the page gives a null QWebElement and so an empty string. The check for an
// exercise without a heading thus holds whether the element is empty or absent.
QString elementText(QWebPage &page, const QString &id)
{
    return page.mainFrame()->findFirstElement(QLatin1Char('#') + id).toPlainText();
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row.
// Every row so starts with a new title whose first free exercise folder is exc0001, and the paths
// written out in the tests rely on that.
class TestExercises : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unpack_data();
    void unpack();
    void unpackReplacesPlayerKeepsConfig();
    void unpackFailures_data();
    void unpackFailures();
    void playerShowsHeaderAndTask_data();
    void playerShowsHeaderAndTask();
    void playerRunsNothingFromConfig();
    void playerWithoutConfig();
    void configuratorKeepsTextAndRefusesUnwritable();
    void prepareReportsInitFailure_data();
    void prepareReportsInitFailure();
    void prepareFolderRefused();
    void templateInsertion_data();
    void templateInsertion();
    void templateAsIcon();
    void template8ConfiguratorWritesDefaults();
    void template8FontForAll();
    void template23ConfiguratorWritesNewFile();
    void cancelTakesBackWhatWasMade_data();
    void cancelTakesBackWhatWasMade();
    void game1UnwritableFolderInsertsNothing();
    void cancelKeepsWhatWasThere();
    void numbersFollowAndSkipTakenFolders();
    void linkedSwfFolderIsRefused_data();
    void linkedSwfFolderIsRefused();
    void gameInsertion_data();
    void gameInsertion();
    void gameLandsOnTopInsideThePage();
    void failedGameRowCleansUp();
    void homeCopy_data();
    void homeCopy();
    void reconfiguredExerciseShowsNewContent();
    void newFillInExerciseOpensInConfigurator();
    void otherUsersExerciseIsNotConfigured();

private:
    // The player of the exercise in the folder shows the heading (where it
    // has one) and the task the author typed, the codes of the task applied.
    void playsHeaderAndTask(const QDir &folder, const QString &pageFile, const QString &configName, bool hasHeader,
                            const QString &header);
    // Builds a path below the title's "swf" folder and creates nothing: swf("user_swf") is "<title
    // folder>/swf/user_swf", and without an argument it is the "swf" folder itself.
    QString swf(const QString &relative = QString()) const
    {
        return dir->path() + QStringLiteral("/swf") + (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
    }
    // Owned here and removed last in cleanup, since the open title's file lies in it.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Created in init and deleted in cleanup. The global vq::openTitle points to the same object
    // in between, so it must not be deleted anywhere else.
    vq::VarnelFile *title = nullptr;
    // The shared main window, not owned: it lives on from test to test, so what a test changes in
    // it has to be put back or set again by init.
    MainWindow *window = nullptr;
    // The author's preference as it was before the test; tests change it freely and cleanup
    // restores it.
    bool wizardPref = true;
};

// Builds a title of one page, opens it as the program's current title and shows the page in the
// main window. The order matters: the document folder is set before the title is opened, and the
// page is shown last, when the window and the user are known.
void TestExercises::init()
{
    // Saved first, before any check can end init early, so that cleanup has a real value to put
    // back.
    wizardPref = vq::prefs.newExerciseByWizard();
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("cviceni")));
    // The second argument is 0 for a title worked on in its own folder; homeCopy sets 1 to get the
    // copy in the home folder.
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Cvičení");
    // This page size is behind the numbers expected later: 682 x 466 for a game is two thirds of
    // 1024 x 700.
    doc.width = 1024;
    doc.height = 700;
    {
        // The file is written by an object of its own, which the block destroys, so that the title
        // opened next starts from what was really stored.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    QCOMPARE(title->pageCount(), 1);
    // Without an active page there is nowhere to insert an item.
    QVERIFY(title->setActivePage(title->pageIdByOrd(1)) > 0);
    window = MainWindow::instance();
    // Becomes the creator of the inserted items, which gameInsertion checks and
    // otherUsersExerciseIsNotConfigured plays against.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    title->showActPage();
}

// Takes things down in the reverse of their dependence: first the items on the scene, then the
// global pointer, then the title, and the folder last, when nothing has a file open in it any
// more.
void TestExercises::cleanup()
{
    vq::prefs.setNewExerciseByWizard(wizardPref);
    // The window is still null if init failed in the first test before reaching it; cleanup runs
    // then too.
    if (window && window->pageScene())
        window->pageScene()->clear();
    vq::titlecontext::setDocFolder(QString(), 0);
    // Cleared before the delete, so that nothing reached from the title's destructor finds a
    // pointer to a half-destroyed object.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// --- unpacking the players

void TestExercises::unpack_data()
{
    // The test makes "a" and "a/b" in a temporary folder and lists what is below "a", so the
    // expected names are relative to "a" and not to the page.
    QTest::addColumn<QString>("page");        // relative to the test folder; "\" kept
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("files");   // what the folder holds afterwards

    // The files shared by many players come in two sets: with the style sheet exc_player.css and
    // without it. Each list below starts from one of them and adds what its own archive brings.
    const QStringList withStyle{QStringLiteral("exc_layout.js"), QStringLiteral("exc_markup.js"),
                                QStringLiteral("exc_player.css"), QStringLiteral("exc_player.js")};
    const QStringList scriptsOnly{QStringLiteral("exc_layout.js"), QStringLiteral("exc_markup.js"),
                                  QStringLiteral("exc_player.js")};
    // Template 8 brings its own page, script, pictures and sounds and the
    // shared code of players on a fixed screen.
    QStringList template8 = withStyle
                            + QStringList{QStringLiteral("bad.png"),     QStringLiteral("bg1.png"),
                                          QStringLiteral("btn3.png"),
                                          QStringLiteral("btn_blb.png"), QStringLiteral("cfg_btn.png"),
                                          QStringLiteral("close.png"),   QStringLiteral("err.mp3"),
                                          QStringLiteral("exc_stage.css"), QStringLiteral("exc_stage.js"),
                                          QStringLiteral("hlp_bg.png"),  QStringLiteral("hlp_btn.png"),
                                          QStringLiteral("ok.mp3"),      QStringLiteral("right.png"),
                                          QStringLiteral("rst_btn.png"), QStringLiteral("snd_btn.png"),
                                          QStringLiteral("tmpl8.css"),   QStringLiteral("tmpl8.js")};
    template8 << QStringLiteral("tmpl8.html");
    // Sorted after the last name is added, because the comparison with filesBelow is by position.
    template8.sort();
    QTest::newRow("template 8") << QStringLiteral("a/tmpl8.html") << 1 << template8;
    // The uncovering picture likewise, with the card face.
    QStringList template13 = withStyle;
    for (const char *file : {"bg1.png", "btn3.png", "btn_blb.png", "cfg_btn.png", "close.png", "err.mp3",
                             "exc_stage.css", "exc_stage.js", "hlp_bg.png", "hlp_btn.png", "ok.mp3", "pexeso.png",
                             "rst_btn.png", "snd_btn.png", "tmpl13.css", "tmpl13.html", "tmpl13.js"})
        template13 << QString::fromLatin1(file);
    template13.sort();
    QTest::newRow("template 13") << QStringLiteral("a/tmpl13.html") << 1 << template13;
    // The quiz brings its script, style sheet, pictures and sounds and the
    // shared screen code.
    QStringList quiz24 = withStyle;
    for (const char *file : {"bg1.png", "btn_blb.png", "cfg_btn.png", "close.png", "err.mp3", "exc_quiz.css",
                             "exc_quiz.js", "exc_stage.js", "hlp_bg.png", "hlp_btn.png", "ok.mp3", "rst_btn.png",
                             "snd_btn.png", "tmpl24.html"})
        quiz24 << QString::fromLatin1(file);
    quiz24.sort();
    QTest::newRow("template 24") << QStringLiteral("a/tmpl24.html") << 1 << quiz24;
    // Template 14 brings its own page, script, pictures and sounds.
    QStringList secretWord = withStyle;
    for (const char *file : {"bg1.png", "btn_blb.png", "cfg_btn.png", "close.png", "err.mp3", "exc_stage.css",
                             "exc_stage.js", "hlp_bg.png", "hlp_btn.png", "ok.mp3", "rst_btn.png", "snd_btn.png",
                             "tmpl14.css", "tmpl14.html", "tmpl14.js"})
        secretWord << QString::fromLatin1(file);
    secretWord.sort();
    QTest::newRow("template 14") << QStringLiteral("a/tmpl14.html") << 1 << secretWord;
    // Template 20 brings its own page, script and style sheet on the shared
    // screen code.
    QStringList numberLine = scriptsOnly;
    for (const char *file : {"exc_stage.css", "exc_stage.js", "tmpl20.css", "tmpl20.html", "tmpl20.js"})
        numberLine << QString::fromLatin1(file);
    numberLine.sort();
    QTest::newRow("template 20") << QStringLiteral("a/tmpl20.html") << 1 << numberLine;
    // Template 23 brings its own page, script and style sheet and the shared
    // screen code.
    QStringList blinking = scriptsOnly;
    for (const char *file : {"exc_stage.js", "tmpl23.css", "tmpl23.html", "tmpl23.js"})
        blinking << QString::fromLatin1(file);
    blinking.sort();
    QTest::newRow("template 23: its page, script and style sheet")
        << QStringLiteral("a/tmpl23.html") << 1 << blinking;
    // Template 17 brings its own page, script, pictures and sounds.
    QStringList fillIn = withStyle;
    for (const char *file : {"bad_sound.mp3", "bg1.png", "cfg_btn.png", "close.png", "exc_stage.css", "exc_stage.js",
                             "hlp_bg.png", "hlp_btn.png", "ok_sound.mp3", "rst_btn.png", "snd_btn.png", "tmpl17.css",
                             "tmpl17.html", "tmpl17.js"})
        fillIn << QString::fromLatin1(file);
    fillIn.sort();
    // The page of this row lies one folder deeper, in a/b, so each file gets the prefix "b/". A
    // common prefix keeps the sorted order.
    QStringList fillInBelow;
    for (const QString &file : qAsConst(fillIn))
        fillInBelow << QStringLiteral("b/") + file;
    QTest::newRow("backslashes read as slashes") << QStringLiteral("a\\b\\tmpl17.html") << 1 << fillInBelow;
    // "tmpl17.old.html" has the base name "tmpl17", so the archive of template 17 is taken, and
    // what appears is its tmpl17.html, not a file of the name asked for.
    QTest::newRow("base name up to the first dot") << QStringLiteral("a/tmpl17.old.html") << 1 << fillIn;
    // Code 0 stands for nothing to unpack. These last rows also expect an empty folder, so the
    // attempt must leave no file behind.
    QTest::newRow("flash page left alone") << QStringLiteral("a/tmpl8.SWF") << 0 << QStringList();
    QTest::newRow("no archive of that name") << QStringLiteral("a/tmpl99.html") << 0 << QStringList();
    QTest::newRow("game page has no archive") << QStringLiteral("a/game9.html") << 0 << QStringList();
}

void TestExercises::unpack()
{
    QFETCH(QString, page);
    QFETCH(int, code);
    QFETCH(QStringList, files);
    QTemporaryDir box;
    // The target folder has to be there already: unpackHtml5Exercise reports -1 for a missing one,
    // as unpackFailures shows.
    QVERIFY(QDir(box.path()).mkpath(QStringLiteral("a/b")));
    QCOMPARE(MainWindow::unpackHtml5Exercise(box.path() + QLatin1Char('/') + page), code);
    // The full listing is compared, so a forgotten archive or an extra file fails as surely as a
    // missing one.
    QCOMPARE(filesBelow(box.path() + QStringLiteral("/a")), files);
    // The pages are the program's own players: they load the shared scripts.
    if (code == 1) {
        // Taken from the expected names, so it also finds the page in "b/". Each row with code 1
        // has to list an .html file, or first() would have nothing to give.
        const QString html = QString::fromUtf8(
            fileBytes(box.path() + QStringLiteral("/a/") + files.filter(QStringLiteral(".html")).first()));
        QVERIFY(html.contains(QLatin1String("<script src=\"exc_markup.js\"></script>")));
        QVERIFY(html.contains(QLatin1String("exc_player.js")) || html.contains(QLatin1String("exc_stage.js")));
    }
}

// Unpacks over a folder that already has an old page, an author's configuration and a broken
// archive, and checks which of them are replaced and which are kept.
void TestExercises::unpackReplacesPlayerKeepsConfig()
{
    QTemporaryDir box;
    const QString folder = box.path();
    QFile old(folder + QStringLiteral("/tmpl8.html"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old page");
    old.close();
    QFile config(folder + QStringLiteral("/sample.xml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("<template/>");
    config.close();
    // A stale copy of the archive is replaced and does not stay either.
    QFile stale(folder + QStringLiteral("/tmpl8.zip"));
    // The contents are no valid archive, so if this file were used instead of a new copy, the
    // unpacking could not return 1.
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("not a zip");
    stale.close();

    QCOMPARE(MainWindow::unpackHtml5Exercise(folder + QStringLiteral("/tmpl8.html")), 1);
    // The old page held just "old page", so finding the configuration name in it proves that the
    // page was overwritten.
    QVERIFY(fileBytes(folder + QStringLiteral("/tmpl8.html")).contains("data-config=\"sample.xml\""));
    QCOMPARE(fileBytes(folder + QStringLiteral("/sample.xml")), QByteArray("<template/>"));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmpl8.zip")));
    // The unpacked files can be changed and removed by the author.
    QVERIFY(QFileInfo(folder + QStringLiteral("/exc_player.js")).isWritable());
}

// The two codes tell the stages apart: -1 when the archive cannot even be put beside the page, -2
// when it was there but one of its files could not be written.
void TestExercises::unpackFailures_data()
{
    QTest::addColumn<int>("kind");   // 0 folder missing, 1 an entry's name taken by a folder
    QTest::addColumn<int>("code");
    QTest::newRow("archive cannot be copied out") << 0 << -1;
    QTest::newRow("an entry cannot be written") << 1 << -2;
}

void TestExercises::unpackFailures()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    QTemporaryDir box;
    QString folder = box.path() + QStringLiteral("/ex");
    // For kind 0 the folder is simply never made. For kind 1 a folder is made under the name of a
    // file from the archive, and mkpath creates "ex" on the way.
    if (kind == 0) {
        folder = box.path() + QStringLiteral("/missing");
    } else {
        QVERIFY(QDir(folder).mkpath(QStringLiteral("exc_player.js")));
    }
    QCOMPARE(MainWindow::unpackHtml5Exercise(folder + QStringLiteral("/tmpl2.html")), code);
    // The copied archive is removed also after a failure.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/tmpl2.zip")));
    // Looks through the whole temporary folder, in case the archive was copied somewhere other
    // than beside the page.
    QCOMPARE(filesBelow(box.path()).filter(QStringLiteral(".zip")), QStringList());
}

// --- the players read the configuration the configurators write

void TestExercises::playerShowsHeaderAndTask_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("configName");
    QTest::addColumn<bool>("hasHeader");
    QTest::addColumn<bool>("wizard");
    QTest::addColumn<ConfiguratorMaker>("make");

    // Turns the plain C strings into the QString columns declared above, so that each row below
    // fits on two lines.
    auto row = [](const char *name, const char *base, const char *config, bool header, bool wizard,
                  const ConfiguratorMaker &make) {
        QTest::newRow(name) << QString::fromLatin1(base) << QString::fromLatin1(config) << header
                            << wizard << make;
    };
    row("2", "tmpl2", "tmpl2_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl2Dialog(d, p, nullptr); });
    // A wizard row has an empty maker. Calling an empty std::function would throw, but the test
    // handles the wizard case and returns before it gets to the maker.
    row("2 wizard", "tmpl2", "tmpl2_sample.xml", true, true,
        ConfiguratorMaker());
    row("7", "tmpl7", "tmpl7_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl7Dialog(d, p, nullptr); });
    row("8", "tmpl8", "sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl8Dialog(d, p, nullptr); });
    row("8 wizard", "tmpl8", "sample.xml", true, true,
        ConfiguratorMaker());
    row("10", "tmpl10", "tmpl10_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl10Dialog(d, p, nullptr); });
    row("11", "tmpl11", "tmpl11_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl11Dialog(d, p, nullptr, false); });
    // Templates 11 and 24 share one dialog class; the last argument picks which of them it
    // configures, and the file names differ accordingly.
    row("24", "tmpl24", "tmpl24_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl11Dialog(d, p, nullptr, true); });
    row("24 wizard", "tmpl24", "tmpl24_sample.xml", true, true,
        ConfiguratorMaker());
    row("12", "tmpl12", "tmpl12_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl12Dialog(d, p, nullptr); });
    row("13", "tmpl13", "tmpl13_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl13Dialog(d, p, nullptr); });
    row("14", "tmpl14", "tmpl14_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl14Dialog(d, p, nullptr); });
    // This exercise has no heading, so the player's heading is expected to be empty although the
    // author's answer carries one.
    row("15: task only", "tmpl15", "tmpl15_sample.xml", false, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl15Dialog(d, p, nullptr); });
    row("17", "tmpl17", "tmpl17_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl17Dialog(d, p, nullptr); });
    row("19", "tmpl19", "tmpl19_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl19Dialog(d, p, nullptr); });
    row("20", "tmpl20", "tmpl20_sample.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl20Dialog(d, p, nullptr); });
    row("21", "tmpl21", "tmpl21_config.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl21Dialog(d, p, nullptr); });
    row("22", "tmpl22", "tmpl22_config.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl22Dialog(d, p, nullptr); });
    row("23", "tmpl23", "tmpl23_config.xml", true, false,
        [](const QDir &d, const QString &p) { return new vq::Tmpl23Dialog(d, p, nullptr); });
}

// Goes the whole way from the author's typing through the written file to the page in the browser,
// so it fails if the writer and the player disagree about escaping or names.
void TestExercises::playerShowsHeaderAndTask()
{
    QFETCH(QString, base);
    QFETCH(QString, configName);
    QFETCH(bool, hasHeader);
    QFETCH(bool, wizard);
    QFETCH(ConfiguratorMaker, make);

    const QString pageFile = base + QStringLiteral(".html");
    // Angle brackets, an ampersand and quotes have a meaning in XML and HTML. They must come back
    // unchanged, which needs escaping on writing and again on showing.
    const QString header = QStringLiteral("Třídění <zvířat> & \"rostlin\"");
    // Two inline codes inside running text: the player is to show "Přetáhni každé zvíře do H2O"
    // with a b element and a sub element in it.
    const QString task = QStringLiteral("Přetáhni [b]každé[/b] zvíře do H[sub]2[/sub]O");
    AuthorAnswer author{header, task, true, nullptr};
    if (wizard) {
        // The wizard as the insert menu shows it; its exercise plays once finished.
        vqtest::ModalAnswerer answers;
        // The template number is what follows the four letters "tmpl": "tmpl24" gives 24.
        QVERIFY(vqtest::wizardFromInsertMenu(base.mid(4).toInt(), answers, [&](vq::ConfigWizardFrame &shown) {
            // The checks in this callback leave just the callback when they fail; Qt Test still
            // records the failure for the row.
            QVERIFY(qobject_cast<QWizard *>(&shown));
            QCOMPARE(author(&shown), int(QDialog::Accepted));
            // Played from inside the callback, while the wizard and the folder it works on are
            // still there.
            playsHeaderAndTask(shown.exerciseFolder(), pageFile, configName, hasHeader, header);
        }));
        return;
    }

    QTemporaryDir box;
    const QDir folder(box.path());
    QCOMPARE(MainWindow::unpackHtml5Exercise(folder.filePath(pageFile)), 1);

    std::unique_ptr<QDialog> dialog(make(folder, pageFile));
    // Guards the table above: a maker that returned a wizard would leave the plain configurator of
    // that template untested.
    QVERIFY(!qobject_cast<QWizard *>(dialog.get()));
    QCOMPARE(author(dialog.get()), int(QDialog::Accepted));
    // The dialog is destroyed before the page is loaded, so what the player shows can come from
    // the file alone.
    dialog.reset();
    playsHeaderAndTask(folder, pageFile, configName, hasHeader, header);
}

void TestExercises::playsHeaderAndTask(const QDir &folder, const QString &pageFile, const QString &configName,
                                       bool hasHeader, const QString &header)
{
    // Checked first and with the folder's listing as the message, because without the file the
    // player would merely report "failed" and not say which name is wrong.
    QVERIFY2(QFileInfo::exists(folder.filePath(configName)), qPrintable(filesBelow(folder.path()).join(' ')));
    QWebPage page;
    QCOMPARE(loadPlayer(page, folder.filePath(pageFile)), QStringLiteral("shown"));
    if (hasHeader)
        QCOMPARE(elementText(page, QStringLiteral("exc-header")), header);
    else
        QCOMPARE(elementText(page, QStringLiteral("exc-header")), QString());
    // Compared as plain text, so a code left standing as "[b]" would show here; the two checks
    // after it make sure that the codes were applied and not just dropped.
    QCOMPARE(elementText(page, QStringLiteral("exc-task")),
             QStringLiteral("Přetáhni každé zvíře do H2O"));
    const QString taskHtml = elementHtml(page, QStringLiteral("exc-task"));
    QVERIFY2(taskHtml.contains(QStringLiteral("<b>každé</b>")), qPrintable(taskHtml));
    QVERIFY2(taskHtml.contains(QLatin1String("<sub>2</sub>")), qPrintable(taskHtml));
}

void TestExercises::playerRunsNothingFromConfig()
{
    // Markup typed into the texts is shown as text: no element of it is
    // made, no script of it runs; only the inline codes become markup.
    QTemporaryDir box;
    const QDir folder(box.path());
    QCOMPARE(MainWindow::unpackHtml5Exercise(folder.filePath(QStringLiteral("tmpl8.html"))), 1);
    // If the heading were put in as markup, the script would vanish from the visible text, or run
    // and set vqRan to 1.
    const QString header = QStringLiteral("<script>window.vqRan = 1;</script>Nadpis");
    // Mixes a picture with an error handler, a proper [i] pair, a code with an attribute, which
    // does not count as a code, and an unbalanced closing tag. The proper pair is the one thing
    // that may become an element.
    const QString task = QStringLiteral("<img src=\"x\" onerror=\"window.vqRan = 2;\">[i]ok[/i]"
                                        "[b onclick=x]no[/b]</div><iframe src=\"javascript:1\">");
    {
        // The dialog lives in a block of its own, so it is gone before the page reads the file.
        vq::Tmpl8Dialog dialog(folder, QStringLiteral("tmpl8.html"), nullptr);
        QCOMPARE(AuthorAnswer({header, task, true, nullptr})(&dialog), int(QDialog::Accepted));
    }
    QWebPage page;
    QCOMPARE(loadPlayer(page, folder.filePath(QStringLiteral("tmpl8.html"))), QStringLiteral("shown"));
    // An onerror handler fires later, once loading the picture has failed, so the test waits a
    // moment before looking for its trace.
    QTest::qWait(200);
    QWebFrame *frame = page.mainFrame();
    // String() makes the missing variable the word "undefined"; without it the conversion to
    // QString would give an empty text, which says less about what was found.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("String(window.vqRan)")).toString(),
             QStringLiteral("undefined"));
    QCOMPARE(elementText(page, QStringLiteral("exc-header")), header);
    // Counts the elements at any depth: exactly one, the i from [i]ok[/i]. An img or iframe would
    // raise the number.
    QCOMPARE(frame->evaluateJavaScript(
                      QStringLiteral("document.getElementById('exc-task').getElementsByTagName('*').length"))
                 .toInt(),
             1);
    QCOMPARE(frame->findFirstElement(QStringLiteral("#exc-task i")).toPlainText(), QStringLiteral("ok"));
    QCOMPARE(elementText(page, QStringLiteral("exc-task")),
             QStringLiteral("<img src=\"x\" onerror=\"window.vqRan = 2;\">ok[b onclick=x]no</div>"
                            "<iframe src=\"javascript:1\">"));   // the lone closing code is markup too
    // Only the player's own scripts, as many as its page names.
    const int ownScripts = QString::fromUtf8(fileBytes(folder.filePath(QStringLiteral("tmpl8.html"))))
                               .count(QLatin1String("<script src="));
    // Keeps the next comparison from being empty of meaning: with a count of 0 a page without
    // scripts would pass.
    QVERIFY(ownScripts >= 2);
    // The count in the loaded document has to equal the count in the file on disk; one more would
    // mean that a script came from the texts.
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementsByTagName('script').length")).toInt(),
             ownScripts);
    QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.querySelectorAll('script:not([src])').length"))
                 .toInt(),
             0);
}

// Both ways of having no usable configuration, a missing file and a broken one, must end in the
// state "failed" with a message, not in an endless wait.
void TestExercises::playerWithoutConfig()
{
    QTemporaryDir box;
    QCOMPARE(MainWindow::unpackHtml5Exercise(box.path() + QStringLiteral("/tmpl12.html")), 1);
    QWebPage page;
    QCOMPARE(loadPlayer(page, box.path() + QStringLiteral("/tmpl12.html")), QStringLiteral("failed"));
    QCOMPARE(elementText(page, QStringLiteral("exc-state")), QStringLiteral("Konfiguraci se nepodařilo načíst."));

    // Not well-formed: the same.
    QFile config(box.path() + QStringLiteral("/tmpl12_sample.xml"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // The header element is never closed, so an XML parser has to reject the file.
    config.write("<template><header>x</template>");
    config.close();
    // A new page, so that the "failed" read next cannot be the one left by the first load.
    QWebPage again;
    QCOMPARE(loadPlayer(again, box.path() + QStringLiteral("/tmpl12.html")), QStringLiteral("failed"));
}

void TestExercises::configuratorKeepsTextAndRefusesUnwritable()
{
    QTemporaryDir box;
    const QDir folder(box.path());
    {
        // Nothing has been unpacked into the folder here, unlike in playerShowsHeaderAndTask, so
        // the page found afterwards was brought by saving.
        vq::Tmpl19Dialog dialog(folder, QStringLiteral("tmpl19.html"), nullptr);
        AuthorAnswer author{QStringLiteral("Šibenice"), QStringLiteral("Hádej slovo"), true, nullptr};
        QCOMPARE(author(&dialog), int(QDialog::Accepted));
    }
    // Saving unpacked the player as well.
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("tmpl19.html"))));
    // Opened again, the configurator shows what the file holds.
    {
        // A second dialog object has no memory of the first; the texts it shows were read from the
        // file.
        vq::Tmpl19Dialog dialog(folder, QStringLiteral("tmpl19.html"), nullptr);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("hdrText"))->text(), QStringLiteral("Šibenice"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("todoText"))->text(), QStringLiteral("Hádej slovo"));
        // Cancelled: the file stays as it was.
        const QByteArray before = fileBytes(dialog.configFilePath());
        // The new texts are typed in and then dropped, which is what makes the comparison of bytes
        // mean something.
        AuthorAnswer author{QStringLiteral("Jiný"), QStringLiteral("Jiný"), false, nullptr};
        QCOMPARE(author(&dialog), int(QDialog::Rejected));
        QCOMPARE(fileBytes(dialog.configFilePath()), before);
    }
    // A configuration file that cannot be written keeps the dialog open
    // (result not accepted) and says so.
    {
        QTemporaryDir other;
        const QDir locked(other.path());
        // A folder under the configuration file's own name makes opening it for writing fail on
        // every platform, without touching permissions.
        QVERIFY(locked.mkdir(QStringLiteral("tmpl19_sample.xml")));
        vqtest::ModalAnswerer answers;
        vq::Tmpl19Dialog dialog(locked, QStringLiteral("tmpl19.html"), nullptr);
        AuthorAnswer author{QStringLiteral("Šibenice"), QStringLiteral("Hádej"), true, nullptr};
        // Not accepted is read from the result, which AuthorAnswer takes after the click on OK.
        QVERIFY(author(&dialog) != int(QDialog::Accepted));
        QVERIFY(!answers.shown().isEmpty());
        QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
        // The folder in the way is still a folder, so the failed save neither removed nor replaced
        // it.
        QVERIFY(QFileInfo(locked.filePath(QStringLiteral("tmpl19_sample.xml"))).isDir());
    }
}

// --- preparing the folder

void TestExercises::prepareReportsInitFailure_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("blockEntry");
    QTest::addColumn<int>("code");
    // 0 is the unpacker's answer for a name without an archive and -2 for an entry that cannot be
    // written; here both have to reach the author in the message.
    QTest::newRow("no player of that name") << QStringLiteral("tmpl99") << false << 0;
    QTest::newRow("player cannot be extracted") << QStringLiteral("tmpl8") << true << -2;
    // The page's name is shown as it is, whatever it holds.
    QTest::newRow("a placeholder in the name") << QStringLiteral("tmpl%2") << false << 0;
}

void TestExercises::prepareReportsInitFailure()
{
    QFETCH(QString, base);
    QFETCH(bool, blockEntry);
    QFETCH(int, code);
    // The folder does not exist yet in the rows without a blocked entry, so prepareExerciseFolder
    // has to make it before it can unpack.
    const QDir folder(swf(QStringLiteral("user_swf/exc0042")));
    if (blockEntry)
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("exc_markup.js"))));
    vqtest::ModalAnswerer answers;
    // The configurator opens all the same: true.
    QVERIFY(window->prepareExerciseFolder(folder, base));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    const QString page = QDir::toNativeSeparators(folder.absoluteFilePath(base + QStringLiteral(".html")));
    // Both values go into one arg() call, which replaces the two markers in a single pass. With
    // chained calls the name "tmpl%2" would be hit as well: its "%2" would become the code 0, and
    // the text would no longer show the real name.
    QCOMPARE(answers.last().text,
             QStringLiteral("Cvičení \"%1\" se nepodařilo inicializovat, kód %2.").arg(page, QString::number(code)));
}

void TestExercises::prepareFolderRefused()
{
    // A file where the folder should be: the folder cannot be made.
    QVERIFY(QDir().mkpath(swf(QStringLiteral("user_swf"))));
    // A plain file cannot hold a folder, so making exc0001/x below it fails whatever the user's
    // rights are.
    QFile blocker(swf(QStringLiteral("user_swf/exc0001")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.write("keep");
    blocker.close();
    vqtest::ModalAnswerer answers;
    // This time the answer is false: without a folder there is nothing to configure, whereas a
    // failed unpacking still lets the configurator open.
    QVERIFY(!window->prepareExerciseFolder(QDir(swf(QStringLiteral("user_swf/exc0001/x"))),
                                           QStringLiteral("tmpl8")));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QVERIFY(answers.last().text.startsWith(QStringLiteral("Nepodařilo se vytvořit složku\n")));
    QCOMPARE(fileBytes(swf(QStringLiteral("user_swf/exc0001"))), QByteArray("keep"));
    // The copying of the sounds meets the same obstacle and has to report it too; the file in the
    // way keeps its contents in both cases.
    QVERIFY(!window->copyGame8Sounds(QDir(swf(QStringLiteral("user_swf/exc0001/y"))), QStringLiteral("game8")));
    QCOMPARE(fileBytes(swf(QStringLiteral("user_swf/exc0001"))), QByteArray("keep"));
}

// --- inserting through the actions

void TestExercises::templateInsertion_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("byWizard");      // the preference
    QTest::addColumn<QString>("dialogType");  // the dialog that opens
    QTest::addColumn<QString>("configName");
    QTest::addColumn<bool>("keepRatio");

    // One template of the Insert menu. An empty wizard name means that the configurator opens
    // whatever the preference says.
    struct Entry {
        int number;
        QString dialog;
        QString wizard;   // empty: the template has none
        const char *config;
        bool keep;
    };
    const QList<Entry> entries{
        {8, typeNameOf<vq::Tmpl8Dialog>(), typeNameOf<vq::Tmpl8Wizard>(), "sample.xml", false},
        {2, typeNameOf<vq::Tmpl2Dialog>(), typeNameOf<vq::Tmpl2Wizard>(), "tmpl2_sample.xml", false},
        {7, typeNameOf<vq::Tmpl7Dialog>(), typeNameOf<vq::Tmpl7Wizard>(), "tmpl7_sample.xml", false},
        {10, typeNameOf<vq::Tmpl10Dialog>(), typeNameOf<vq::Tmpl10Wizard>(), "tmpl10_sample.xml", false},
        {11, typeNameOf<vq::Tmpl11Dialog>(), typeNameOf<vq::Tmpl11Wizard>(), "tmpl11_sample.xml", false},
        {24, typeNameOf<vq::Tmpl11Dialog>(), typeNameOf<vq::Tmpl11Wizard>(), "tmpl24_sample.xml", false},
        {12, typeNameOf<vq::Tmpl12Dialog>(), typeNameOf<vq::Tmpl12Wizard>(), "tmpl12_sample.xml", false},
        {13, typeNameOf<vq::Tmpl13Dialog>(), typeNameOf<vq::Tmpl13Wizard>(), "tmpl13_sample.xml", false},
        {14, typeNameOf<vq::Tmpl14Dialog>(), typeNameOf<vq::Tmpl14Wizard>(), "tmpl14_sample.xml", false},
        {15, typeNameOf<vq::Tmpl15Dialog>(), typeNameOf<vq::Tmpl15Wizard>(), "tmpl15_sample.xml", false},
        {17, typeNameOf<vq::Tmpl17Dialog>(), typeNameOf<vq::Tmpl17Wizard>(), "tmpl17_sample.xml", false},
        {19, typeNameOf<vq::Tmpl19Dialog>(), typeNameOf<vq::Tmpl19Wizard>(), "tmpl19_sample.xml", false},
        {20, typeNameOf<vq::Tmpl20Dialog>(), QString(), "tmpl20_sample.xml", true},
        {21, typeNameOf<vq::Tmpl21Dialog>(), QString(), "tmpl21_config.xml", true},
        {22, typeNameOf<vq::Tmpl22Dialog>(), QString(), "tmpl22_config.xml", false},
        {23, typeNameOf<vq::Tmpl23Dialog>(), QString(), "tmpl23_config.xml", false},
    };
    // Each entry is run with both settings of the preference, so the 16 entries give 32 rows.
    for (const Entry &e : entries) {
        for (const bool byWizard : {true, false}) {
            // Template 8 gives the wizard's type when wizards are preferred and the dialog's type
            // otherwise; template 20 has no wizard and expects Tmpl20Dialog both times.
            const QString expected = (byWizard && !e.wizard.isEmpty()) ? e.wizard : e.dialog;
            QTest::addRow("%d %s", e.number, byWizard ? "wizard preferred" : "configurator preferred")
                << QStringLiteral("actionInsTmpl%1Cfg").arg(e.number)
                << QStringLiteral("tmpl%1").arg(e.number) << byWizard << expected
                << QString::fromLatin1(e.config) << e.keep;
        }
    }
}

void TestExercises::templateInsertion()
{
    QFETCH(QString, action);
    QFETCH(QString, base);
    QFETCH(bool, byWizard);
    QFETCH(QString, dialogType);
    QFETCH(QString, configName);
    QFETCH(bool, keepRatio);

    vq::prefs.setNewExerciseByWizard(byWizard);
    // Taken before the action, so that the test sees exactly one new row rather than just some
    // row.
    const int before = itemCount();
    QString seenType;
    vqtest::ModalAnswerer answers;
    // The answers are queued in the order in which the windows open: first the configurator or
    // wizard, then the exercise properties.
    answers.pushDialog(AuthorAnswer{QStringLiteral("Nadpis"), QStringLiteral("Úkol"), true, &seenType});
    answers.pushDialog(PropertiesAnswer{QStringLiteral("Moje cvičení"), false, true});
    // The action is found by name and checked, since triggering a missing one would crash the test
    // instead of failing it.
    QAction *act = window->formAction(action.toLatin1().constData());
    QVERIFY(act);
    act->trigger();

    QCOMPARE(seenType, dialogType);
    // No message: the player was unpacked.
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
        QCOMPARE(shown.kind, QStringLiteral("dialog"));
    // Exactly the two dialogs: a third window would be a question or an error that the author
    // should not get here.
    QCOMPARE(answers.shown().size(), 2);

    // The title is new for each row, so the first number is free.
    const QString folder = swf(QStringLiteral("user_swf/exc0001"));
    const QStringList files = filesBelow(folder);
    QVERIFY2(files.contains(base + QStringLiteral(".html")), qPrintable(files.join(' ')));
    QVERIFY2(files.contains(configName), qPrintable(files.join(' ')));
    QVERIFY(files.contains(QStringLiteral("exc_player.js")));
    QVERIFY(!files.contains(base + QStringLiteral(".zip")));

    const ItemRow row = newestItem();
    QCOMPARE(row.count, before + 1);
    QCOMPARE(row.type, QStringLiteral("web"));
    // The stored path is relative to the title and uses "/", so the title can be moved with its
    // exercises.
    QCOMPARE(row.src, QStringLiteral("swf/user_swf/exc0001/") + base + QStringLiteral(".html"));
    QCOMPARE(row.keepAspectRatio, keepRatio ? 1 : 0);
    // init set the document folder with 0, so the files lie in the title itself; homeCopy covers
    // the other case.
    QCOMPARE(row.home, 0);
}

// The same insertion with the icon chosen in the properties: the files are written as before and
// the path is the same, but the row is a "link" and not a "web" item.
void TestExercises::templateAsIcon()
{
    vqtest::ModalAnswerer answers;
    answers.pushDialog(AuthorAnswer{QStringLiteral("Kvíz"), QStringLiteral("Odpověz"), true, nullptr});
    answers.pushDialog(PropertiesAnswer{QStringLiteral("Kvíz"), true, true});
    window->on_actionInsTmpl14Cfg_triggered();
    const ItemRow row = newestItem();
    QCOMPARE(row.type, QStringLiteral("link"));
    QCOMPARE(row.src, QStringLiteral("swf/user_swf/exc0001/tmpl14.html"));
    QVERIFY(QFileInfo::exists(swf(QStringLiteral("user_swf/exc0001/tmpl14_sample.xml"))));
}

// With new exercises in the configurator, its writer makes the defaults of
// a template-8 file, byte for byte; OK at once says that nothing can be
// sorted and keeps the configurator open; with an item the insert goes on.
void TestExercises::template8ConfiguratorWritesDefaults()
{
    vq::prefs.setNewExerciseByWizard(false);
    QString title;
    QString type;
    QByteArray written;
    QString refusal;
    {
        vqtest::ModalAnswerer answers;
        // Written out instead of using AuthorAnswer, because the test has to save before any
        // content is added and to watch the refusal between two clicks.
        answers.pushDialog([&](QWidget *widget) {
            title = widget->windowTitle();
            type = typeNameOfObject(widget);
            auto *dialog = qobject_cast<vq::Tmpl8Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            // Saved before anything was typed or added, so the file holds the defaults. If saving
            // fails, written stays empty and does not match the reference file.
            if (dialog->saveConfig())
                written = fileBytes(swf(QStringLiteral("user_swf/exc0001/sample.xml")));
            // Counted right before the click, so that the message that follows can be pinned to
            // this click.
            const int shownBefore = answers.shown().size();
            dialog->saveButton->click();
            // The refusal is noted only if exactly one window appeared and the dialog was not
            // accepted; otherwise the string stays empty and the comparison below fails.
            if (answers.shown().size() == shownBefore + 1 && dialog->result() != QDialog::Accepted)
                refusal = answers.last().title + QStringLiteral(": ") + answers.last().text;
            // Adds what was missing and confirms, so that the insertion goes on to the properties
            // dialog.
            closeConfigurator(dialog, true);
            return dialog->result();
        });
        // Meant for the refusal, which opens while the configurator's answer is still running; it
        // therefore stands between the two dialogs in the queue.
        answers.push(QMessageBox::Ok);
        answers.pushDialog(PropertiesAnswer{QStringLiteral("Třídění"), false, true});
        window->on_actionInsTmpl8Cfg_triggered();
        // The configurator, the refusal and the properties dialog.
        QCOMPARE(answers.shown().size(), 3);
    }
    QCOMPARE(title, QStringLiteral("Konfigurátor cvičení s kontejnery"));
    QCOMPARE(type, typeNameOf<vq::Tmpl8Dialog>());
    // The reference file is found through the environment variable FOLVEX_SOURCE_DIR, so the test
    // has to be started with it set to the source folder.
    QCOMPARE(written, fileBytes(qEnvironmentVariable("FOLVEX_SOURCE_DIR")
                                + QStringLiteral("/tests/templates/data/tmpl8_defaults.xml")));
    QCOMPARE(refusal, QStringLiteral("Chyba: Cvičení nemá žádný kontejner: přidejte kontejner tlačítkem \"+\" v "
                                     "rámečku \"Kontejnery\"."));
    QCOMPARE(newestItem().src, QStringLiteral("swf/user_swf/exc0001/tmpl8.html"));
}

// Inserting a blinking-text exercise opens its configurator on "Hra" as a
// new exercise; its writer makes the file of a new exercise byte for byte.
// OK without a level says what is missing and keeps the configurator open;
// with a level the insert goes on.
void TestExercises::template23ConfiguratorWritesNewFile()
{
    const QString configPath = swf(QStringLiteral("user_swf/exc0001/tmpl23_config.xml"));
    // Collects the window title, the index of the open tab and the number of levels as strings, so
    // that one comparison covers all three.
    QStringList seen;
    QByteArray written;
    QList<vqtest::ModalAnswerer::Shown> refusals;
    bool openAfterRefusal = false;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *widget) {
            auto *dialog = qobject_cast<vq::Tmpl23Dialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            // Shown explicitly, because isVisible() is used later to tell that the refusal left
            // the configurator open.
            dialog->show();
            seen << dialog->windowTitle()
                 << QString::number(dialog->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex())
                 << QString::number(dialog->levels().size());
            // Comes before the click on OK: at this point the exercise has no level, and the file
            // must be the one of a brand-new exercise.
            if (dialog->saveConfig())
                written = fileBytes(configPath);
            const int shownBefore = answers.shown().size();
            // Other windows that are children of the dialog can have a "btnOk" as well. Comparing
            // window() with the dialog picks the configurator's own button.
            for (QPushButton *ok : dialog->findChildren<QPushButton *>(QStringLiteral("btnOk")))
                if (ok->window() == dialog)
                    ok->click();
            // Copies just the messages that appeared since the click, leaving out the configurator
            // itself, which is the first entry.
            refusals = answers.shown().mid(shownBefore);
            openAfterRefusal = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            // A text level, as its author adds one.
            closeConfigurator(dialog, true);
            return dialog->result();
        });
        answers.push(QMessageBox::Ok);
        answers.pushDialog(PropertiesAnswer{QStringLiteral("Blikání"), false, true});
        window->on_actionInsTmpl23Cfg_triggered();
        QCOMPARE(answers.shown().size(), 3);
    }
    QCOMPARE(seen, (QStringList{QStringLiteral("Konfigurátor blikajícího textu"), QStringLiteral("0"),
                                QStringLiteral("0")}));
    QCOMPARE(written, fileBytes(qEnvironmentVariable("FOLVEX_SOURCE_DIR")
                                + QStringLiteral("/tests/templates/data/tmpl23_new.xml")));
    QCOMPARE(refusals.size(), 1);
    QCOMPARE(refusals.first().title, QStringLiteral("Chyba"));
    QCOMPARE(refusals.first().text,
             QStringLiteral("Cvičení nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\"."));
    QVERIFY(openAfterRefusal);
    // The file is read again after the insertion: the level added at the end has to be in it, so
    // the second save replaced the empty version.
    QVERIFY2(fileBytes(configPath).contains("<item src=\"pes\""), fileBytes(configPath).constData());
    QCOMPARE(newestItem().src, QStringLiteral("swf/user_swf/exc0001/tmpl23.html"));
}

// One font for all containers: asked first; the font dialog starts from the
// font they share, else from the default font, and gives its font to all.
void TestExercises::template8FontForAll()
{
    QTemporaryDir box;
    vq::Tmpl8Dialog dialog(QDir(box.path()), QStringLiteral("tmpl8.html"), nullptr);
    // With no container there is nothing to give a font to, so the button has to wait for the
    // first one.
    QVERIFY(!dialog.selAllContFont->isEnabled());
    dialog.addCont->click();
    dialog.addCont->click();
    QVERIFY(dialog.selAllContFont->isEnabled());
    // A reference to the model's own list, so the fonts read from it later are the current ones,
    // not a copy from before the change.
    const QList<vq::Tmpl8Row *> &rows = dialog.containersModel()->rows();
    QList<QFont> started;
    // Notes the font the dialog opens with and accepts it unchanged; what it started from is then
    // also what the containers receive.
    auto fontDialog = [&started](QWidget *widget) {
        auto *fonts = qobject_cast<vq::FontDialog *>(widget);
        if (!fonts)
            return int(QDialog::Rejected);
        started << fonts->font();
        fonts->accept();
        return int(QDialog::Accepted);
    };
    vqtest::ModalAnswerer answers;
    // Answering No has to stop before the font dialog: no answer for one is queued, and started
    // stays empty.
    answers.push(QMessageBox::No);
    dialog.selAllContFont->click();
    QCOMPARE(answers.last().text, QStringLiteral("Nastavit font všech kontejnerů?"));
    QVERIFY(started.isEmpty());
    answers.push(QMessageBox::Yes);
    answers.pushDialog(fontDialog);
    dialog.selAllContFont->click();
    QCOMPARE(started.size(), 1);
    // Two new containers share their font, Arial 18, so the dialog starts from it.
    QCOMPARE(started.last().family(), QStringLiteral("Arial"));
    QCOMPARE(started.last().pointSize(), 18);
    // Now the two containers differ, which leaves no common font to start from.
    rows.at(1)->font = QFont(QStringLiteral("Verdana"), 12);
    answers.push(QMessageBox::Yes);
    answers.pushDialog(fontDialog);
    dialog.selAllContFont->click();
    QCOMPARE(started.size(), 2);
    // The default-constructed QFont is the application's font. After the dialog was accepted, both
    // containers have it, including the one that was Verdana 12.
    QCOMPARE(started.last(), QFont());
    QCOMPARE(rows.at(1)->font.family(), QFont().family());
    QCOMPARE(rows.at(0)->font, rows.at(1)->font);
}

void TestExercises::cancelTakesBackWhatWasMade_data()
{
    QTest::addColumn<QString>("action");
    // True means that the configurator was confirmed and the cancelling comes one step later; by
    // then the configuration file has been written too and must go with the rest.
    QTest::addColumn<bool>("configuratorAccepted");   // cancelled in the properties dialog
    QTest::newRow("template 8, configurator cancelled") << QStringLiteral("actionInsTmpl8Cfg") << false;
    QTest::newRow("template 8, properties cancelled") << QStringLiteral("actionInsTmpl8Cfg") << true;
    QTest::newRow("template 21, configurator cancelled") << QStringLiteral("actionInsTmpl21Cfg") << false;
    QTest::newRow("game 8 cancelled") << QStringLiteral("actionInsGame8Cfg") << false;
    QTest::newRow("game 1 cancelled") << QStringLiteral("actionInsGame1Cfg") << false;
}

void TestExercises::cancelTakesBackWhatWasMade()
{
    QFETCH(QString, action);
    QFETCH(bool, configuratorAccepted);
    vq::prefs.setNewExerciseByWizard(false);
    // The whole title folder is listed, not just the exercise folder, so that a file dropped
    // elsewhere is noticed.
    const QStringList titleFilesBefore = filesBelow(dir->path());
    const int before = itemCount();
    // The folder must not exist beforehand; otherwise its absence at the end would not show that
    // the insertion took it back.
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf"))));
    QString seenConfig;
    {
        vqtest::ModalAnswerer answers;
        // The path is asked for while the dialog is open, as the dialog belongs to the insertion.
        // The chain of casts covers the dialogs of the data rows; another dialog leaves the path
        // empty, and the check on it fails.
        answers.pushDialog([&seenConfig, configuratorAccepted](QWidget *w) {
            if (auto *g1 = qobject_cast<vq::Game1Dialog *>(w))
                seenConfig = g1->configFilePath();
            else if (auto *c8 = qobject_cast<vq::Tmpl8Dialog *>(w))
                seenConfig = c8->configPath();
            else if (auto *c21 = qobject_cast<vq::Tmpl21Dialog *>(w))
                seenConfig = c21->configFilePath();
            else if (auto *g8 = qobject_cast<vq::Game8Dialog *>(w))
                seenConfig = g8->configFilePath();
            return AuthorAnswer{QStringLiteral("N"), QStringLiteral("U"), configuratorAccepted, nullptr}(w);
        });
        // Rejects the properties. It is used just in the row that gets that far; in the others the
        // configurator is the one window shown.
        answers.pushDialog(PropertiesAnswer{QStringLiteral("x"), false, false});
        window->formAction(action.toLatin1().constData())->trigger();
        QCOMPARE(answers.shown().size(), configuratorAccepted ? 2 : 1);
    }
    // Shows that the dialog really worked in exc0001, so the folder checked below is the right
    // one.
    QVERIFY(seenConfig.startsWith(swf(QStringLiteral("user_swf/exc0001/"))));
    QCOMPARE(itemCount(), before);
    // The exercise folder and the "user_swf" folder made for it are gone;
    // the title's "swf" folder stays.
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0001"))));
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf"))));
    QVERIFY(QFileInfo(swf()).isDir());
    QCOMPARE(filesBelow(dir->path()), titleFilesBefore);
}

void TestExercises::game1UnwritableFolderInsertsNothing()
{
    vq::prefs.setNewExerciseByWizard(false);
    const int before = itemCount();
    bool stayedOpen = false;
    QString message;
    // Starts as true, so that a dialog that never opened leads to failing checks and not to a
    // skipped test.
    bool locked = true;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog([&](QWidget *w) {
            auto *dialog = qobject_cast<vq::Game1Dialog *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            {
                // The lock lasts for this inner block only. It has to end before the dialog is
                // rejected, because taking the exercise folder back needs to write to it.
                vqtest::LockedFolder lock(QFileInfo(dialog->configFilePath()).path());
                locked = lock.isLocked();
                if (!locked)
                    return int(QDialog::Rejected);
                dialog->show();
                // With a choice added, the save is not held up by missing content and gets as far
                // as writing the file.
                dialog->addTextChoices(QStringLiteral("pes"));
                dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
                stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            }
            dialog->reject();
            return dialog->result();
        });
        window->formAction("actionInsGame1Cfg")->trigger();
        // Entry 0 is the configurator; entry 1 is the message that appeared on top of it. Without
        // a second window the message stays empty and its check fails, rather than reading past
        // the end.
        if (answers.shown().size() > 1)
            message = answers.shown().at(1).title + QLatin1Char('|') + answers.shown().at(1).text;
    }
    // Stands out here because QSKIP returns from the function it is written in; inside the
    // callback it would leave just the callback.
    if (!locked)
        QSKIP("the folder cannot be locked here");
    QVERIFY2(message.startsWith(QStringLiteral("Zápis konf. souboru|Nelze zapsat soubor ")), qPrintable(message));
    QVERIFY(stayedOpen);
    QCOMPARE(itemCount(), before);
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0001/game1_config.xml"))));
}

void TestExercises::cancelKeepsWhatWasThere()
{
    // Files of other exercises beside the new folder are not touched.
    const QString other = swf(QStringLiteral("user_swf/exc0001/tmpl8.html"));
    QVERIFY(QDir().mkpath(QFileInfo(other).path()));
    QFile page(other);
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("other exercise");
    page.close();
    QFile loose(swf(QStringLiteral("user_swf/notes.txt")));
    QVERIFY(loose.open(QIODevice::WriteOnly));
    loose.write("notes");
    loose.close();
    {
        vqtest::ModalAnswerer answers;
        // Cancelled with empty texts; what matters here is what the clean-up leaves in place.
        answers.pushDialog(AuthorAnswer{QString(), QString(), false, nullptr});
        window->on_actionInsGame8Cfg_triggered();
        QCOMPARE(answers.shown().size(), 1);
    }
    QCOMPARE(fileBytes(other), QByteArray("other exercise"));
    QCOMPARE(fileBytes(swf(QStringLiteral("user_swf/notes.txt"))), QByteArray("notes"));
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0002"))));
    // user_swf existed before this insertion, so it has to stay, with exactly the two files the
    // test put there.
    QCOMPARE(filesBelow(swf()), (QStringList{QStringLiteral("user_swf/exc0001/tmpl8.html"),
                                             QStringLiteral("user_swf/notes.txt")}));
}

void TestExercises::linkedSwfFolderIsRefused_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("inside");
    // Two actions, two places for the link and two targets make eight rows. The action's label is
    // used in the row name and turned into the name of the real action below.
    for (const char *action : {"template 8", "game 8"}) {
        for (const char *level : {"swf", "swf/user_swf"}) {
            const QString name = QString::fromLatin1(action) == QLatin1String("template 8")
                                     ? QStringLiteral("actionInsTmpl8Cfg")
                                     : QStringLiteral("actionInsGame8Cfg");
            // The level is a plain C string; Qt Test stores it in the column as a QString.
            QTest::addRow("%s, %s linked out of the title", action, level) << name << level << false;
            QTest::addRow("%s, %s linked inside the title", action, level) << name << level << true;
        }
    }
}

void TestExercises::linkedSwfFolderIsRefused()
{
    QFETCH(QString, action);
    QFETCH(QString, level);
    QFETCH(bool, inside);
    vq::prefs.setNewExerciseByWizard(false);
    // A folder on the way to the exercise folder is a link, to a folder
    // outside the title or to another folder of it.
    const vqtest::PlantedFolderLink link(dir->path(), level, inside);
    QVERIFY(link.isValid());
    const int before = itemCount();
    {
        vqtest::ModalAnswerer answers;
        // Both answers would accept, so if the program went on in spite of the link, an item would
        // be made and the counts below would show it.
        answers.pushDialog(AuthorAnswer{QStringLiteral("N"), QStringLiteral("U"), true, nullptr});
        answers.pushDialog(PropertiesAnswer{QStringLiteral("x"), false, true});
        window->formAction(action.toLatin1().constData())->trigger();
        // The author is told, the link named, and no configurator is opened.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QVERIFY2(answers.last().text.contains(QDir::toNativeSeparators(swf())), qPrintable(answers.last().text));
        QCOMPARE(answers.last().text, link.refusalFor(swf(QStringLiteral("user_swf/exc0001"))));
    }
    QCOMPARE(itemCount(), before);
    // Nothing may have been written through the link into the folder it leads to, and the link
    // itself must still be there.
    QCOMPARE(link.targetEntries(), QStringList());
    QVERIFY(link.stands());
}

void TestExercises::numbersFollowAndSkipTakenFolders()
{
    vq::prefs.setNewExerciseByWizard(true);
    // Each insertion gets an answerer of its own, so an answer left over is dropped with it. That
    // happens for a game, which opens no properties dialog, and for a cancelled template.
    auto insert = [](QAction *act, bool accept) {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(AuthorAnswer{QStringLiteral("H"), QStringLiteral("T"), accept, nullptr});
        answers.pushDialog(PropertiesAnswer{QStringLiteral("p"), false, true});
        act->trigger();
    };
    QAction *tmpl2 = window->formAction("actionInsTmpl2Cfg");
    QAction *game3 = window->formAction("actionInsGame3Cfg");
    insert(tmpl2, true);
    QCOMPARE(newestItem().src, QStringLiteral("swf/user_swf/exc0001/tmpl2.html"));
    // Templates and games draw on the same run of numbers: the template took exc0001, so the game
    // gets exc0002.
    insert(game3, true);
    QCOMPARE(newestItem().src, QStringLiteral("swf/user_swf/exc0002/game3_config.xml"));
    // A cancelled one takes its number back with it.
    insert(tmpl2, false);
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf/exc0003"))));
    // A folder nobody refers to is passed over, never emptied.
    QVERIFY(QDir().mkpath(swf(QStringLiteral("user_swf/exc0003"))));
    // Carries the very name that the next insertion would write, so reusing the folder would
    // overwrite it.
    QFile left(swf(QStringLiteral("user_swf/exc0003/tmpl2_sample.xml")));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write("left over");
    left.close();
    insert(tmpl2, true);
    // exc0003 exists on the disk, though no item refers to it, so the number goes on to 4.
    QCOMPARE(newestItem().src, QStringLiteral("swf/user_swf/exc0004/tmpl2.html"));
    QCOMPARE(fileBytes(swf(QStringLiteral("user_swf/exc0003/tmpl2_sample.xml"))), QByteArray("left over"));
    QCOMPARE(filesBelow(swf(QStringLiteral("user_swf/exc0003"))), QStringList{QStringLiteral("tmpl2_sample.xml")});
}

void TestExercises::gameInsertion_data()
{
    QTest::addColumn<int>("number");
    for (int n = 1; n <= 11; ++n)
        QTest::addRow("game %d", n) << n;
}

void TestExercises::gameInsertion()
{
    QFETCH(int, number);
    // Game 2 is given the page's picture to find.
    if (number == 2)
        QVERIFY(addPagePicture() > 0);
    const int before = itemCount();
    const QString base = QStringLiteral("game%1").arg(number);
    QString seenType;
    vqtest::ModalAnswerer answers;
    answers.pushDialog(AuthorAnswer{QStringLiteral("Hra"), QStringLiteral("Hraj"), true, &seenType});
    window->formAction(QStringLiteral("actionInsGame%1Cfg").arg(number).toLatin1().constData())->trigger();
    // A game has its configurator and no properties dialog.
    QCOMPARE(answers.shown().size(), 1);
    // The compiler's type name contains the class name, whatever it adds around it. "Game1Dialog"
    // does not occur in "Game11Dialog", so games 1 and 11 cannot be mixed up.
    QVERIFY(seenType.contains(QStringLiteral("Game%1Dialog").arg(number)));

    const ItemRow row = newestItem();
    QCOMPARE(row.count, before + 1);
    QCOMPARE(row.type, QStringLiteral("game"));
    QCOMPARE(row.src, QStringLiteral("swf/user_swf/exc0001/") + base + QStringLiteral("_config.xml"));
    const bool game2 = number == 2;
    if (number == 6) {
        // The page item takes the text rectangle its configurator wrote, the
        // fit of a 1024 x 700 page.
        QCOMPARE(QList<int>({row.left, row.top, row.width, row.height}), QList<int>({51, 140, 921, 350}));
    } else if (game2) {
        QCOMPARE(QList<int>({row.left, row.top, row.width, row.height}), QList<int>({0, 0, 32, 32}));
    } else {
        // Two thirds of the page, centred on the view and kept on the page.
        const QPointF centre = window->viewCenterScenePos();
        QCOMPARE(row.width, 682);
        QCOMPARE(row.height, 466);
        // Half of 682 is 341, and the largest left edge is 1024 - 682 = 342. A view centred at x
        // 512 gives 171; one centred at 900 would give 559 and is brought back to 342.
        QCOMPARE(row.left, qBound(0, int(centre.x()) - 341, 1024 - 682));
        // The same downwards: half of 466 is 233 and the largest top edge is 234, so a view
        // centred at y 350 gives 117.
        QCOMPARE(row.top, qBound(0, int(centre.y()) - 233, 700 - 466));
    }
    // Game 2 is the one game inserted unlocked.
    QCOMPARE(row.locked, !game2);
    // Level with what an empty page gets inserted, not below it.
    QCOMPARE(row.layer, 112);
    // A game row stores no home flag, snapping, limits or pen; the page item
    // is built from the whole record the insertion made.
    const vq::GraphicsFileItem *item = window->pageScene()->getFileItemById(newestItemId());
    QVERIFY(item);
    QCOMPARE(item->type, QStringLiteral("game"));
    QCOMPARE(item->src, row.src);
    QCOMPARE(item->home, false);
    QCOMPARE(item->isLocked(), !game2);
    QCOMPARE(item->snapAccept, QStringLiteral("2"));
    QCOMPARE(item->snapRevoke, QStringLiteral("1"));
    // The whole range of int, which in effect leaves the item free to move anywhere.
    QCOMPARE(item->leftLimit, INT_MIN);
    QCOMPARE(item->rightLimit, INT_MAX);
    QCOMPARE(item->topLimit, INT_MIN);
    QCOMPARE(item->bottomLimit, INT_MAX);
    QCOMPARE(item->penWidth, 1);
    QCOMPARE(item->penStyle, 1);
    QCOMPARE(item->keepAspectRatio, false);
    QCOMPARE(item->getCreatedBy(), QStringLiteral("ucitel"));

    // The listing has no page and no scripts, because a game's folder holds its configuration and,
    // for games 7 and 8, the media it uses.
    QStringList expected{base + QStringLiteral("_config.xml")};
    // Game 7's file names the built-in next button, brought into the title.
    if (number == 7)
        expected << QStringLiteral("next.png");
    if (number == 8) {
        expected << QStringLiteral("page_flip.mp3") << QStringLiteral("right.mp3") << QStringLiteral("wrong.mp3");
        for (const char *sound : {"page_flip.mp3", "right.mp3", "wrong.mp3"}) {
            const QByteArray copied = fileBytes(swf(QStringLiteral("user_swf/exc0001/")) + QLatin1String(sound));
            // Without this check a missing copy and a missing resource would both read as empty
            // and count as equal.
            QVERIFY(!copied.isEmpty());
            QCOMPARE(copied, fileBytes(QStringLiteral(":/games/game8/resources/audio/game8/") + QLatin1String(sound)));
        }
    }
    expected.sort();
    QCOMPARE(filesBelow(swf(QStringLiteral("user_swf/exc0001"))), expected);
    // The configuration names the header and task typed in.
    const QString config = QString::fromUtf8(fileBytes(swf(QStringLiteral("user_swf/exc0001/"))
                                                       + base + QStringLiteral("_config.xml")));
    // From here on the shape of the file depends on the game, so the ones that differ are checked
    // on their own and leave the test.
    if (game2) {
        QVERIFY(config.contains(QLatin1String(">\nHraj\n</header>")));
        return;
    }
    // Game 6 has no header block; its file ends with the text's rectangle.
    if (number == 6) {
        QVERIFY(config.contains(QLatin1String("<geometry ")));
        return;
    }
    // Game 10's file has no header block and no task.
    if (number == 10) {
        QVERIFY(!config.contains(QLatin1String("<header-widget")));
        return;
    }
    // Game 3 has no header block: its start screen holds the task.
    QCOMPARE(config.contains(QLatin1String("<header-widget")), number != 3);
    QVERIFY(config.contains(QLatin1String(">Hraj</todo>")));
}

// A game inserted on a page that holds items already is seen: it is above
// them, also after the page is shown again from the title, and it leaves
// the page's paper around it.
void TestExercises::gameLandsOnTopInsideThePage()
{
    // The rectangle spans 300 to 700 across and 200 to 500 down, which puts its centre at (500,
    // 350), the point examined below.
    vq::FileItem rect = vq::newInsertRow(QStringLiteral("rect"), 300, 200, 400, 300, QString());
    // Well above 112, the layer an item gets on an empty page, so a game inserted without regard
    // to the page's items would end up underneath.
    rect.layer = 150;
    bool made = false;
    QVERIFY(vq::insertRowOnPage(rect, true, &made));
    QVERIFY(made);
    const int rectId = rect.id;
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(AuthorAnswer{QStringLiteral("Hra"), QStringLiteral("Hraj"), true, nullptr});
        window->formAction("actionInsGame3Cfg")->trigger();
    }
    const int gameId = newestItemId();
    QVERIFY(gameId != rectId);
    QVERIFY(newestItem().layer >= 150);
    // The first round looks at the items as the insertion made them, the second after the page was
    // built again from the stored rows; a layer that was set on the screen but not saved would
    // fail in the second.
    for (int shown = 0; shown < 2; ++shown) {
        if (shown == 1)
            title->showActPage();
        vq::FreeHandScene *scene = window->pageScene();
        // Looked up again in each round, since showing the page can replace the item objects.
        // dynamic_cast keeps a missing item as null, which the checks below catch.
        auto *game = dynamic_cast<QGraphicsItem *>(scene->getFileItemById(gameId));
        auto *other = dynamic_cast<QGraphicsItem *>(scene->getFileItemById(rectId));
        QVERIFY(game);
        QVERIFY(other);
        // The first of the two met from the top at the rectangle's centre.
        QGraphicsItem *top = nullptr;
        // Descending order gives the uppermost item first. The point can hit a child of an item,
        // so each hit is traced to its top-level item, and anything that is neither the game nor
        // the rectangle is passed over.
        for (QGraphicsItem *at : scene->items(QPointF(500, 350), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
            if (at->topLevelItem() == game || at->topLevelItem() == other) {
                top = at->topLevelItem();
                break;
            }
        }
        QVERIFY2(top == game, "the game is under the rectangle");
        const QRectF box = game->sceneBoundingRect();
        QVERIFY2(QRectF(0, 0, 1024, 700).contains(box),
                 qPrintable(QStringLiteral("game at %1,%2 %3 x %4")
                                .arg(box.left())
                                .arg(box.top())
                                .arg(box.width())
                                .arg(box.height())));
        // A little way in from each corner of the 1024 x 700 page: the game must leave all four
        // points free.
        for (const QPointF &corner : {QPointF(2, 2), QPointF(1021, 2), QPointF(2, 697), QPointF(1021, 697)})
            QVERIFY2(!box.contains(corner), "the game covers the page's paper");
    }
}

// Makes the database refuse the row after the configurator has been accepted, when the folder and
// files already exist. A temporary trigger of SQLite is seen just by the connection that created
// it, so this works because the title writes through the same default connection.
void TestExercises::failedGameRowCleansUp()
{
    // The title refuses every new item row.
    QVERIFY(QSqlQuery(QSqlDatabase::database())
                .exec(QStringLiteral("create temp trigger refuse_items before insert on items "
                                     "begin select raise(abort, 'refused'); end;")));
    const int before = itemCount();
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(AuthorAnswer{QStringLiteral("Bingo"), QStringLiteral("Hraj"), true, nullptr});
        window->on_actionInsGame8Cfg_triggered();
        QCOMPARE(answers.shown().size(), 1);
    }
    QVERIFY(QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("drop trigger refuse_items;")));
    QCOMPARE(itemCount(), before);
    // The folder goes as it does after a cancelled insertion, including the user_swf made for it.
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf"))));
}

void TestExercises::homeCopy_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file");
    // One template and one game, as the two kinds record the home copy in different places.
    QTest::newRow("template") << QStringLiteral("actionInsTmpl23Cfg") << QStringLiteral("tmpl23.html");
    QTest::newRow("game") << QStringLiteral("actionInsGame5Cfg") << QStringLiteral("game5_config.xml");
}

void TestExercises::homeCopy()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    vq::titlecontext::setDocFolder(dir->path(), 1);
    const QString home = vq::titlecontext::docFolderPath(true);
    // Makes sure that the two folders really differ; if they were the same, finding the files in
    // one would say nothing about the other.
    QVERIFY(home != vq::titlecontext::docFolderPath(false));
    // The home folder is made by the test beforehand; the insertion then adds the "swf" part below
    // it.
    QVERIFY(QDir().mkpath(home));
    vqtest::ModalAnswerer answers;
    answers.pushDialog(AuthorAnswer{QStringLiteral("H"), QStringLiteral("T"), true, nullptr});
    answers.pushDialog(PropertiesAnswer{QStringLiteral("p"), false, true});
    window->formAction(action.toLatin1().constData())->trigger();
    const ItemRow row = newestItem();
    // The stored path is the same as for a title in its own folder; the home flag alone tells
    // where the files lie.
    QCOMPARE(row.src, QStringLiteral("swf/user_swf/exc0001/") + file);
    if (row.type == QLatin1String("game")) {
        // A game row has no home column: the record the item is built from has the flag.
        const vq::GraphicsFileItem *item = window->pageScene()->getFileItemById(newestItemId());
        QVERIFY(item);
        QCOMPARE(item->home, true);
    } else {
        QCOMPARE(row.home, 1);
    }
    // The path is joined without a separator, so docFolderPath(true) has to end with a slash.
    QVERIFY(QFileInfo::exists(home + QStringLiteral("swf/user_swf/exc0001/") + file));
    QVERIFY(!QFileInfo::exists(swf(QStringLiteral("user_swf"))));
    // Made by this test and not by init, so the test removes it as well.
    QDir(home).removeRecursively();
}

namespace {

// The text the exercise shows on the page now ("" without the item).
QString shownText(MainWindow *window, int id)
{
    // The item is looked up on every call, so the text stays right when the page's items have been
    // built anew while a caller is waiting.
    vq::WebItem *item = vqtest::webItemOnPage(window, id);
    return item ? item->page()->mainFrame()->toPlainText() : QString();
}

} // namespace

void TestExercises::reconfiguredExerciseShowsNewContent()
{
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(
            AuthorAnswer{QStringLiteral("Zvířata"), QStringLiteral("Roztřiď zvířata"), true, nullptr});
        answers.pushDialog(PropertiesAnswer{QStringLiteral("Třídění"), false, true});
        window->formAction("actionInsTmpl8Cfg")->trigger();
        QCOMPARE(answers.shown().size(), 2);
    }
    const int id = newestItemId();
    const int pageId = title->activePageId();
    // The web item loads its page in the background, so the text is waited for; the second
    // argument is what is printed if it never comes.
    VQ_WAIT_VERIFY(shownText(window, id).contains(QStringLiteral("Roztřiď zvířata")), shownText(window, id));

    vq::WebItem *item = vqtest::webItemOnPage(window, id);
    // Takes the entry from the item's own menu, the way the author reaches the configurator of an
    // existing exercise.
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(
            AuthorAnswer{QStringLiteral("Rostliny"), QStringLiteral("Roztřiď rostliny"), true, nullptr});
        edit->trigger();
        // Editing opens the configurator alone: the name and the form on the page are not asked
        // for again.
        QCOMPARE(answers.shown().size(), 1);
    }
    // The same page shows the exercise as the configurator left it.
    VQ_WAIT_VERIFY(shownText(window, id).contains(QStringLiteral("Roztřiď rostliny")), shownText(window, id));
    // The new content came from refreshing the exercise, not from moving to another page and back.
    QCOMPARE(title->activePageId(), pageId);
    QVERIFY(!shownText(window, id).contains(QStringLiteral("Roztřiď zvířata")));
}

void TestExercises::newFillInExerciseOpensInConfigurator()
{
    // New exercises by the wizard, as a new user has them.
    vq::prefs.setNewExerciseByWizard(true);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(
            AuthorAnswer{QStringLiteral("Doplňovačka"), QStringLiteral("Doplň slova"), true, nullptr});
        answers.pushDialog(PropertiesAnswer{QStringLiteral("Doplňování"), false, true});
        window->on_actionInsTmpl2Cfg_triggered();
        QCOMPARE(answers.shown().size(), 2);
    }
    const int id = newestItemId();
    vq::WebItem *item = vqtest::webItemOnPage(window, id);
    QVERIFY(item);
    // The exercise was made by the wizard; its menu entry has to open the configurator all the
    // same, on the file the wizard wrote.
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    QString header;
    QString task;
    QString type;
    vqtest::ModalAnswerer answers;
    // Reads the fields as the configurator filled them and then rejects, so the exercise is left
    // as it was. The strings stay empty if a field is missing, and the comparisons below fail.
    answers.pushDialog([&](QWidget *widget) {
        type = typeNameOfObject(widget);
        if (auto *line = widget->findChild<QLineEdit *>(QStringLiteral("hdrText")))
            header = line->text();
        if (auto *line = widget->findChild<QLineEdit *>(QStringLiteral("todoText")))
            task = line->text();
        // The cast makes the callback return an int like the other answers, not a value of the
        // dialog-code enumeration.
        return int(QDialog::Rejected);
    });
    edit->trigger();
    // The configurator alone, no message about the file before it.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().kind, QStringLiteral("dialog"));
    QVERIFY(!answers.sawText(QStringLiteral("Nenalezen tag")));
    // The preference for wizards covers new exercises; editing an existing one uses the
    // configurator even with it switched on.
    QCOMPARE(type, typeNameOf<vq::Tmpl2Dialog>());
    QCOMPARE(header, QStringLiteral("Doplňovačka"));
    QCOMPARE(task, QStringLiteral("Doplň slova"));
}

void TestExercises::otherUsersExerciseIsNotConfigured()
{
    vq::prefs.setNewExerciseByWizard(false);
    {
        vqtest::ModalAnswerer answers;
        answers.pushDialog(
            AuthorAnswer{QStringLiteral("Zvířata"), QStringLiteral("Roztřiď zvířata"), true, nullptr});
        answers.pushDialog(PropertiesAnswer{QStringLiteral("Třídění"), false, true});
        window->formAction("actionInsTmpl8Cfg")->trigger();
        QCOMPARE(answers.shown().size(), 2);
    }
    const int id = newestItemId();
    // Kept to compare the file byte for byte after the refused edit.
    const QByteArray config = fileBytes(swf(QStringLiteral("user_swf/exc0001/sample.xml")));
    vq::WebItem *item = vqtest::webItemOnPage(window, id);
    QVERIFY(item);
    QAction *edit = vqtest::webItemMenuEntry(item, QStringLiteral("Upravit cvičení..."));
    QVERIFY(edit);
    // The menu entry was fetched while the creator was still logged in, so the refusal has to come
    // when the entry is triggered and not just when the menu is built.
    window->setCurrentUserLogin(QStringLiteral("jiny"));
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    edit->trigger();
    // The window is shared by all the tests, so the login is put back before the first check that
    // could end this one.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    // The refusal alone; no configurator opened, the file is as it was.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().first().title, QStringLiteral("Nelze měnit"));
    QVERIFY2(answers.shown().first().text.startsWith(QStringLiteral("Položka patří uživateli ")),
             qPrintable(answers.shown().first().text));
    QCOMPARE(fileBytes(swf(QStringLiteral("user_swf/exc0001/sample.xml"))), config);
}

// Runs the private slots in the order of their declaration. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file; without it the linker would miss the
// class's meta-object code.
QTEST_MAIN(TestExercises)
#include "tst_exercises.moc"
