// Commands on the whole title: publishing it for a user (read back with the
// sqlite3 tool) and restoring the published state, the clean-up of unused
// files, the synchronisation refusal for the work title, the copy with safe
// media names, the page imports, texts shown as pictures, the category of the
// active page, the automatic backups, and the note layers a title brings
// along when opened.

#include "ContextTranslator.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "dialogs/RadioButtonsDialog.h"
#include "interchange/AutoBackup.h"
#include "lists/PageTmplDialog.h"
#include "imagemap/ImageMapRegion.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <algorithm>
#include <QScopeGuard>
#include <QDate>
#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QComboBox>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

// Gives the SHA-256 of the file's bytes as hex text. A file that cannot be opened gives an empty
// array, while a readable file, even an empty one, gives 64 digits. The tests take the sum before
// a command and again after it to show that the title was not written, so pending changes have to
// be committed before the first sum.
QByteArray fileSum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

// Puts the title at the path into the global vq::openTitle, which the window's commands work on,
// and sets the document folder and the writable flag that go with it. The new object stays in the
// global even when the file did not open and false is returned; cleanup() or the next call deletes
// it.
bool openAsProgram(const QString &path)
{
    // The former title is destroyed before the new one is built, so the two are not open side by
    // side. Deleting a null pointer is harmless, which covers the first call after cleanup().
    delete vq::openTitle;
    vq::openTitle = new vq::VarnelFile(path);
    vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 0);
    vq::titlecontext::setTitleWritable(true);
    return vq::openTitle->isOpen();
}

// Builds the answer to a file dialog that will open later, inside the command under test. The
// returned code stands for the dialog's result: Accepted with the path selected, or Rejected when
// some other dialog turns up, so that an unexpected dialog is cancelled instead of being accepted
// blindly.
vqtest::ModalAnswerer::DialogFiller chooseFile(const QString &path)
{
    // The path is captured by value because the filler runs after this function has returned.
    return [path](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

// Answers the choice box that on_actionRemoveUnused_triggered() opens. In the tests below index 0
// leads to the removal of unused files and index 1 to the copy with safe names. Where a title
// pointer is passed, the window title is stored through it when the box opens, so the string
// pointed to has to outlive the command.
vqtest::ModalAnswerer::DialogFiller chooseRadio(int index, QString *title = nullptr)
{
    return [index, title](QWidget *dialog) {
        auto *choice = qobject_cast<vq::RadioButtonsDialog *>(dialog);
        if (!choice)
            return int(QDialog::Rejected);
        // The title is read while the dialog still exists; after the command has returned there is
        // no dialog left to ask.
        if (title)
            *title = choice->windowTitle();
        choice->setCheckedIndex(index);
        return int(QDialog::Accepted);
    };
}

// One item row with four bound values in this order: page id, type, src and the login of its
// creator. The rest is fixed: a 10 x 10 box at 0,0 in layer 1 without a preview picture. Passing a
// null QString as the creator stores no login.
const char *const itemRow =
    "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
    "values(?, 0, 0, 10, 10, 1, ?, ?, '', 0, ?);";

// The whole text of the box, compared character by character, so the mixture of br tags and line
// feeds matters. The literal holds UTF-8 and has to go through QString::fromUtf8 before it is
// compared.
const char *const textAsImagesWarning =
    "<b>Zobrazení textu pomocí náhledových obrázků</b><br/><br/>Byl nastaven režim Nastavení &gt; Text jako "
    "obrázky.\nObrázkový náhled textu nelze editovat.\nNaopak editace textu se do obrázkového náhledu nepromítne.";

// The complete question of the restore command, again compared as a whole after QString::fromUtf8.
const char *const restoreQuestion =
    "Objekty vytvořené jiným uživatelem, než autorem učebnice, budou odstraněny.<br/><br/>Opravdu chcete "
    "pokračovat?<br/><br/>";

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a partner
// named _data once for each row of that partner. The window is shared by all of them, while the
// open title is dropped after each run, so a test that changes the window's user or the
// application folder has to put it back itself.
class TestTitleTools : public QObject
{
    Q_OBJECT

private:
    // The one instance handed out by MainWindow, fetched in initTestCase() and not owned here, so
    // it is not deleted.
    MainWindow *window = nullptr;

    // The form's action, enabled first (the edition may disable it).
    void trigger(const char *name)
    {
        QAction *action = window->formAction(name);
        // A failed check in a helper ends just the helper; the calling test goes on with its next
        // line. The name is given as the message so that the log tells which action was not found.
        QVERIFY2(action, name);
        // QAction::trigger() does nothing on a disabled action, so without this line the test
        // would wait for boxes that cannot come.
        action->setEnabled(true);
        action->trigger();
    }

    // A title with a picture of a teacher, free-hand strokes and users.
    QString makeAuthoredTitle(vqtest::TempTitleDir &dir)
    {
        // Writes the title file and its picture, opens the title and adds the rows, then leaves it
        // open for the caller. An empty string reports a failure at any step, which is why the
        // callers test the result with isEmpty(). The result is two items, by petr and jana, and
        // two users with those logins.
        const QString path = dir.titlePath();
        if (!vqtest::makeTitleFile(path, QStringLiteral("Učebnice"), 800, 600))
            return QString();
        if (dir.writePicture(QStringLiteral("images/user_images/pouzity.png"), 20, 10).isEmpty())
            return QString();
        // The title has to be open before the rows are written: execSql() is given no path, and
        // the page id of the rows comes from the open title.
        if (!openAsProgram(path))
            return QString();
        const int page = vq::openTitle->activePageId();
        vqtest::execSql(QLatin1String(itemRow),
                        {page, QStringLiteral("image"), QStringLiteral("images/user_images/pouzity.png"),
                         QStringLiteral("petr")});
        // The stroke has no src and belongs to the student, so it differs from the picture both in
        // type and in owner. Publishing is expected to drop it and to keep the picture.
        vqtest::execSql(QLatin1String(itemRow), {page, QStringLiteral("freehand"), QString(), QStringLiteral("jana")});
        vq::openTitle->insertUser(vq::FileUser(QStringLiteral("petr"), QString(), QStringLiteral("digest"), 1,
                                               Qt::red, QString(), QStringLiteral("teacher"), true, false));
        vq::openTitle->insertUser(vq::FileUser(QStringLiteral("jana"), QString(), QStringLiteral("digest"), 2,
                                               Qt::blue, QString(), QStringLiteral("student"), false, false));
        // The rows are committed here because the tests look at the file itself, through fileSum()
        // and the sqlite3 tool, where an uncommitted row would not be seen.
        if (!vq::openTitle->commitChanges())
            return QString();
        return path;
    }

private slots:
    // Runs once before the other slots. The preferences are loaded before the window is asked for;
    // keep that order.
    void initTestCase()
    {
        vq::loadPreferences();
        window = MainWindow::instance();
        QVERIFY(window);
    }

    // Qt Test calls this after each test function and each data row, also after a failed one, so
    // tests may return early with a title still open.
    void cleanup()
    {
        delete vq::openTitle;
        // The pointer has to be cleared along with the object, since openAsProgram() deletes
        // whatever it finds here and would otherwise delete the same title twice.
        vq::openTitle = nullptr;
        vq::titlecontext::setDocFolder(QString(), 0);
    }

    // Follows a publication from start to end: the open original is copied to a new folder, the
    // copy becomes the open title and is cleaned, signed and stripped of its users, and the
    // original stays byte for byte the same. A second attempt on the copy is then refused.
    void publishForUser()
    {
        vqtest::TempTitleDir source(QStringLiteral("ucebnice"));
        const QString original = makeAuthoredTitle(source);
        QVERIFY(!original.isEmpty());
        QVERIFY(!source.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        QVERIFY(!source.writePicture(QStringLiteral("index.png"), 16, 16).isEmpty());
        // The teacher petr is logged in first, so that the check for an empty login after the
        // publication shows a real logout and not a state that was there before.
        window->setCurrentUser(vq::FileUser(QStringLiteral("petr"), QString(), QStringLiteral("digest"), 1, Qt::red,
                                            QString(), QStringLiteral("teacher"), true, false),
                               QString());
        // Taken after the last write to the original, so that a difference later on can come from
        // the command alone.
        const QByteArray sumBefore = fileSum(original);

        vqtest::TempTitleDir target(QStringLiteral("vydani"));
        // The copy gets a folder of its own below the temporary one. It is made beforehand because
        // the dialog is merely told a file name; the clean-up of unused files and the check of the
        // icon then look at this folder alone.
        const QString copy = target.path() + QStringLiteral("/vydani/vydani.vq");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        vqtest::ModalAnswerer answers;
        // The queued answers follow the order of the prompts: the warning, the name of the user to
        // publish for, and the file dialog for the copy.
        answers.push(QMessageBox::Yes);
        answers.pushValue(QStringLiteral("ucitel"));
        answers.pushDialog(chooseFile(copy));
        window->on_actionPublish_triggered();
        QVERIFY2(!answers.sawText(QStringLiteral("Publikování bylo stornováno.")), qPrintable(answers.last().text));
        QCOMPARE(answers.shown().first().title, QStringLiteral("Publikovat"));
        // Just the beginning and the end of the warning are compared; what stands between them may
        // change without breaking the test.
        QVERIFY(answers.shown().first().text.startsWith(
            QStringLiteral("Všechny položky budou asociovány se zadaným uživatelem.\n")));
        QVERIFY(answers.shown().first().text.endsWith(QStringLiteral("Náhledy stran budou aktualizovány.\n")));

        // The command leaves the copy open in place of the original. The canonical paths are
        // compared because a temporary folder may be reached through a symbolic link, which would
        // make two spellings of one file differ.
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
        // The title is read by a separate program, so this sees what reached the file and not what
        // the open title holds in memory. The sub-selects come back as one row with a bar between
        // the values.
        const vqtest::CliResult read = vqtest::sqliteCli(
            copy, QStringLiteral("select (select created_by from documents), "
                                 "(select length(created_on) > 0 from documents), "
                                 "(select count(*) from items where type = 'freehand'), "
                                 "(select count(*) from users), "
                                 "(select count(*) from items where created_by is not 'ucitel');"));
        QVERIFY2(read.ok, qPrintable(read.err));
        // Read in order: the creator is "ucitel", the publication time is filled in (1), jana's
        // stroke is gone (0), neither petr nor jana is left among the users (0), and no item
        // belongs to anyone else (0). The last count uses "is not", which also counts rows with a
        // null creator, where "<>" would pass over them.
        QCOMPARE(read.out, QStringLiteral("ucitel|1|0|0|0"));
        // The unused picture went from the copy only; the icon came along.
        const QString folder = QFileInfo(copy).absolutePath();
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/images/user_images/pouzity.png")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/user_images/nepouzity.png")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/index.png")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/vydani.ico")));
        QVERIFY(QFileInfo::exists(source.filePath(QStringLiteral("images/user_images/nepouzity.png"))));
        // The signing and the removals took place in the copy; the original has the same bytes as
        // before.
        QCOMPARE(fileSum(original), sumBefore);
        // Nobody is logged in afterwards.
        QVERIFY(window->currentUser().login.isEmpty());
        // A user id of -1 goes with the empty login when nobody is logged in.
        QCOMPARE(window->currentUser().id, -1);

        // A second publication of the copy is refused.
        answers.clear();
        // No answer is queued, since the refusal is the one box expected. The time in its text is
        // left out of the comparison, as it depends on when the test ran; the start and the end
        // around it are fixed.
        window->on_actionPublish_triggered();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Nelze opakovaně publikovat"));
        QVERIFY(answers.last().text.startsWith(QStringLiteral("Titul už byl vypublikován v čase \"")));
        QVERIFY(answers.last().text.endsWith(QStringLiteral(" uživatelem \"ucitel\".")));
    }

    // The publication breaks off after the copy has been made and opened but before it is signed.
    // The test shows both halves of that state: the open title is the copy, and its publication
    // time and users are as they were in the original.
    void publishReportsFailedWebFilesRebuild()
    {
        vqtest::TempTitleDir source(QStringLiteral("ucebnice"));
        QVERIFY(!makeAuthoredTitle(source).isEmpty());
        // A game whose configuration file is missing: the web files table
        // cannot be built.
        vqtest::execSql(QLatin1String(itemRow), {vq::openTitle->activePageId(), QStringLiteral("game"),
                                                 QStringLiteral("swf/exc0001/game1_config.xml"), QString()});
        QVERIFY(vq::openTitle->commitChanges());
        vqtest::TempTitleDir target(QStringLiteral("vydani"));
        const QString copy = target.path() + QStringLiteral("/vydani/vydani.vq");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        answers.pushValue(QStringLiteral("ucitel"));
        answers.pushDialog(chooseFile(copy));
        window->on_actionPublish_triggered();
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QVERIFY2(answers.last().text.startsWith(QStringLiteral("Publikování bylo přerušeno")),
                 qPrintable(answers.last().text));
        // The copy is open but not published.
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
        // The expected "|2" reads as no publication time before the bar and the two users, petr
        // and jana, after it. The ifnull is needed because joining a null with || gives null,
        // which would swallow the count as well.
        QCOMPARE(vqtest::sqliteCli(copy, QStringLiteral("select ifnull(created_on, '') || '|' || "
                                                        "(select count(*) from users) from documents;")).out,
                 QStringLiteral("|2"));
    }

    // The number tells at which prompt the publication ends: 0 answers the first with No, 1 leaves
    // the user name without an answer, 2 gets as far as the file dialog. The last title is that of
    // the box which closes the run.
    void publishStopsWhereAsked_data()
    {
        QTest::addColumn<int>("stopAt");   // 0 warning, 1 user, 2 save
        QTest::addColumn<QString>("lastTitle");
        QTest::newRow("no at the warning") << 0 << "Publikovat";
        QTest::newRow("user cancelled") << 1 << "Storno";
        QTest::newRow("save cancelled") << 2 << "Storno";
    }

    // The prompts before the stop are answered and the one at the stop is not, which cancels it.
    // In each row the original has to stay the open title, unpublished and unchanged on disk.
    void publishStopsWhereAsked()
    {
        QFETCH(int, stopAt);
        QFETCH(QString, lastTitle);
        vqtest::TempTitleDir source(QStringLiteral("ucebnice"));
        const QString original = makeAuthoredTitle(source);
        QVERIFY(!original.isEmpty());
        const QByteArray sumBefore = fileSum(original);
        vqtest::ModalAnswerer answers;
        answers.push(stopAt == 0 ? QMessageBox::No : QMessageBox::Yes);
        // With stopAt 2 the user question gets an answer, although an empty one, and the file
        // dialog behind it has none queued. With stopAt 1 nothing is pushed here, so the user
        // question itself is cancelled.
        if (stopAt >= 2)
            answers.pushValue(QString());
        window->on_actionPublish_triggered();
        QCOMPARE(answers.last().title, lastTitle);
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(original).canonicalFilePath());
        QCOMPARE(vqtest::sqliteCli(original, QStringLiteral("select ifnull(created_on, '') from documents;")).out,
                 QString());
        // The commit in makeAuthoredTitle() came before the first sum, so even a needless save by
        // the cancelled command could show up here.
        QCOMPARE(fileSum(original), sumBefore);
    }

    // Each row gives the flag in the file before, the mark the user sets, and what has to follow.
    // "on again, told again" starts with the flag on and the mark off, so it shows that the
    // warning belongs to switching on and not to a change of the flag.
    void textAsImages_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("owner");   // the document's publisher; the user is "ucitel"
        QTest::addColumn<QString>("stored");  // txt2img in the file afterwards
        QTest::addColumn<QString>("shown");   // the one box shown, empty: none
        QTest::newRow("switched on") << false << true << "" << "1" << "Zobrazení textu";
        QTest::newRow("switched off") << true << false << "" << "0" << "";
        QTest::newRow("on again, told again") << true << true << "ucitel" << "1" << "Zobrazení textu";
        QTest::newRow("another user's title") << false << true << "petr" << "0" << "Chyba";
    }

    // The action writes the title's flag and tells about pictures of texts
    // when it is switched on; a title of another user keeps its flag, and the
    // action's mark shows what the title holds.
    void textAsImages()
    {
        QFETCH(bool, before);
        QFETCH(bool, check);
        QFETCH(QString, owner);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        vqtest::TempTitleDir dir(QStringLiteral("obrazky"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Texty"), 800, 600));
        // The flag and the owner are written by the sqlite3 tool before the title is opened, so
        // that the program meets them as stored values of the file.
        QVERIFY(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("update documents set txt2img = %1, "
                                                                  "created_by = '%2';")
                                                       .arg(before ? 1 : 0)
                                                       .arg(owner))
                    .ok);
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        QVERIFY(openAsProgram(dir.titlePath()));
        QAction *action = window->formAction("actionShowTextAsImages");
        QVERIFY(action);
        action->setEnabled(true);
        // The mark is set to the opposite first because trigger() flips a checkable action. For
        // "switched on" it goes from off to on, for "switched off" from on to off.
        action->setChecked(!check);
        vqtest::ModalAnswerer answers;
        action->trigger();
        // The interesting row is the title of petr: the trigger turns the mark on, the command
        // refuses for the user "ucitel", and the mark has to return to off because the file holds
        // 0.
        QCOMPARE(action->isChecked(), stored == QLatin1String("1"));
        if (shown.isEmpty()) {
            QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().title));
        } else {
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, shown);
            if (shown == QLatin1String("Zobrazení textu")) {
                QCOMPARE(answers.last().kind, QStringLiteral("warning"));
                QCOMPARE(answers.last().text, QString::fromUtf8(textAsImagesWarning));
                QCOMPARE(answers.last().buttons, int(QMessageBox::Ok));
            }
        }
        // The flag is compared twice, in the open title and, after save(), in the file, so a
        // change kept in memory alone or written past the title would be noticed.
        QCOMPARE(vq::openTitle->txt2img(), stored == QLatin1String("1"));
        vq::openTitle->save();
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select txt2img from documents;")).out, stored);
        // The window lives on after this test, so the login is taken back for those that follow.
        window->setCurrentUserLogin(QString());
    }

    // The category ids follow the position in the offered list: "Bez kategorie" is 0 and stored as
    // null, "Zajímavosti" 1, "MPV" 2, "Tool" 5, "Test" 6. The panel is rebuilt once when exactly
    // one of the old and new category is "Tool", so 1 to 5 and 5 to 6 rebuild, while 0 to 2 and 5
    // to 5 do not.
    void pageCategory_data()
    {
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<int>("before");     // cat_id in the file, 0: none
        QTest::addColumn<QVariant>("answer"); // invalid: the box cancelled
        QTest::addColumn<QString>("preselected");
        QTest::addColumn<QString>("stored");  // cat_id of the page afterwards, empty: null
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("rebuilds");   // of the quick-launch panel
        const QVariant none;
        QTest::newRow("sub-page refused") << true << 0 << none << "" << "" << false << 0;
        QTest::newRow("no category kept") << false << 0 << QVariant(QStringLiteral("Bez kategorie"))
                                          << "Bez kategorie" << "" << false << 0;
        QTest::newRow("cancelled") << false << 2 << none << "MPV" << "2" << false << 0;
        QTest::newRow("MPV") << false << 0 << QVariant(QStringLiteral("MPV")) << "Bez kategorie" << "2" << true << 0;
        QTest::newRow("into Tool") << false << 1 << QVariant(QStringLiteral("Tool")) << "Zajímavosti" << "5" << true
                                   << 1;
        QTest::newRow("out of Tool") << false << 5 << QVariant(QStringLiteral("Test")) << "Tool" << "6" << true << 1;
        QTest::newRow("Tool kept") << false << 5 << QVariant(QStringLiteral("Tool")) << "Tool" << "5" << false << 0;
    }

    // The category of the active page from the title's names: a sub-page is
    // refused, the same answer writes nothing, and a page that comes into or
    // leaves the tool category has the quick-launch panel built again.
    void pageCategory()
    {
        QFETCH(bool, subPage);
        QFETCH(int, before);
        QFETCH(QVariant, answer);
        QFETCH(QString, preselected);
        QFETCH(QString, stored);
        QFETCH(bool, written);
        QFETCH(int, rebuilds);
        vqtest::TempTitleDir dir(QStringLiteral("kategorie"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Kategorie"), 800, 600));
        // Skipped for 0, which leaves the column of the freshly made page as it is. The update has
        // to come before the title is opened.
        if (before)
            QVERIFY(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("update pages set cat_id = %1;").arg(before)).ok);
        QVERIFY(openAsProgram(dir.titlePath()));
        const int master = vq::openTitle->activePageId();
        int pageId = master;
        // The sub-page is committed and the page cache read again before it is made active. The
        // commit also matters for the check below, which needs a title without pending changes.
        if (subPage) {
            pageId = vq::openTitle->insertSubPage(master);
            QVERIFY(pageId > 0);
            QVERIFY(vq::openTitle->commitChanges());
            vq::openTitle->reloadPageCache();
            QVERIFY(vq::openTitle->setActivePage(pageId) >= 0);
        }
        // The starting point for "written": the title has no changes yet, so a later value other
        // than 0 comes from the command.
        QCOMPARE(vq::openTitle->isModified(), 0);
        QVERIFY(window->quickPanel);
        // The counter goes on across the rows because the window is shared, so the difference is
        // compared and not the number itself.
        const int rebuildsBefore = window->quickPanel->rebuildCount();

        vqtest::ModalAnswerer answers;
        // An invalid answer is not queued, and the box without an answer counts as cancelled. The
        // sub-page row needs none, because it is stopped by a message instead of a question.
        if (answer.isValid())
            answers.pushValue(answer);
        trigger("actionSetPageCat");
        QCOMPARE(answers.shown().size(), 1);
        if (subPage) {
            QCOMPARE(answers.last().kind, QStringLiteral("information"));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, QStringLiteral("Podstránce nelze přiřadit kategorii."));
        } else {
            QCOMPARE(answers.last().kind, QStringLiteral("getItem"));
            QCOMPARE(answers.last().title, QStringLiteral("Kategorie strany"));
            QCOMPARE(answers.last().text, QStringLiteral("Kategorie: "));
            // The order is part of the check, since the position of a name in this list matches
            // the category id that is stored.
            QCOMPARE(answers.last().items,
                     (QStringList{QStringLiteral("Bez kategorie"), QStringLiteral("Zajímavosti"), QStringLiteral("MPV"),
                                  QStringLiteral("Video"), QStringLiteral("Flash"), QStringLiteral("Tool"),
                                  QStringLiteral("Test")}));
            QCOMPARE(answers.last().value.toString(), preselected);
        }
        // Has to be read before save(), which is called just to bring the change to the file for
        // the sqlite3 tool.
        QCOMPARE(vq::openTitle->isModified() != 0, written);
        QCOMPARE(window->quickPanel->rebuildCount() - rebuildsBefore, rebuilds);
        vq::openTitle->save();
        // The id is that of the master page in every row. For the refused sub-page this shows that
        // its master did not get a category in its place. The ifnull turns the missing category
        // into the empty text of the table above.
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select ifnull(cat_id, '') from pages "
                                                                   "where id = %1;")
                                                        .arg(master))
                     .out,
                 stored);
    }

    // An empty publisher stands for a title that was not published. It is offered Yes as well, so
    // the refusal cannot be the result of a missing answer.
    void restorePublication_data()
    {
        QTest::addColumn<QString>("publisher");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restored");
        QTest::newRow("never published") << "" << int(QMessageBox::Yes) << false;
        QTest::newRow("No keeps the title") << "ucitel" << int(QMessageBox::No) << false;
        QTest::newRow("Yes restores") << "ucitel" << int(QMessageBox::Yes) << true;
    }

    // Only a published title is restored, and only after Yes: the items,
    // strokes and pages of other users go, the publisher's stay, and the
    // first page is shown.
    void restorePublication()
    {
        QFETCH(QString, publisher);
        QFETCH(int, answer);
        QFETCH(bool, restored);
        vqtest::TempTitleDir dir(QStringLiteral("obnova"));
        const QString path = dir.titlePath();
        // The state is built in the file before it is opened. QString::arg puts the publisher at
        // each %1. The publication time is filled in all the rows, so in "never published" it is
        // the empty creator by itself that makes the title count as unpublished.
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Obnova"), 800, 600));
        // The publisher's page 1 with his picture; after the publication a
        // student's item and stroke on it and a page of the student.
        const vqtest::CliResult made = vqtest::sqliteCli(path, QStringLiteral(
            "update documents set created_by = '%1', created_on = '2024-01-01 08:00:00';"
            "update pages set created_by = '%1';"
            "insert into pages(doc_id, ord, name, created_by) select id, 2, 'Žákova', 'jana' from documents;"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 0, 0, 10, 10, 1, 'rect', '', '', 0, '%1' from pages where ord = 1;"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 0, 0, 10, 10, 1, 'rect', '', '', 0, 'jana' from pages where ord = 1;"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 0, 0, 10, 10, 1, 'freehand', '', '', 0, '%1' from pages where ord = 1;"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 0, 0, 10, 10, 1, 'rect', '', '', 0, 'jana' from pages where ord = 2;").arg(publisher));
        QVERIFY2(made.ok, qPrintable(made.err));
        // Joins the number of pages with type and owner of the items. The inner select sorts by id
        // so that group_concat receives the rows in the order they were inserted, which makes the
        // text comparable.
        const QString counts = QStringLiteral("select (select count(*) from pages) || '|' || "
                                              "(select group_concat(type || ':' || created_by, ',') from "
                                              "(select type, created_by from items order by id));");
        const QString before = vqtest::sqliteCli(path, counts).out;
        const QString owner = publisher.isEmpty() ? QStringLiteral("") : publisher;
        // For "ucitel" this is "2|rect:ucitel,rect:jana,freehand:ucitel,rect:jana": two pages,
        // three items on the first and one on the student's page.
        QCOMPARE(before, QStringLiteral("2|rect:%1,rect:jana,freehand:%1,rect:jana").arg(owner));
        QVERIFY(openAsProgram(path));
        const int first = vq::openTitle->pageIdByOrd(1);
        const int studentPage = vq::openTitle->pageIdByOrd(2);
        // The student's page is made the active one on purpose. The restore removes it, so the
        // command has to move to a page that remains, which the last checks look for.
        QVERIFY(vq::openTitle->setActivePage(studentPage) >= 0);
        vq::openTitle->showActPage();
        // Taken after opening and showing the page, so that anything written by those steps is not
        // blamed on the command.
        const QByteArray sumBefore = fileSum(path);

        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::StandardButton(answer));
        trigger("actionRestorePub");
        if (publisher.isEmpty()) {
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().kind, QStringLiteral("information"));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, QStringLiteral("Titul zatím nebyl vypublikován."));
        } else {
            QVERIFY(!answers.shown().isEmpty());
            QCOMPARE(answers.shown().first().kind, QStringLiteral("warning"));
            QCOMPARE(answers.shown().first().title, QStringLiteral("Obnovení do stavu po vypublikování titulu"));
            QCOMPARE(answers.shown().first().text, QString::fromUtf8(restoreQuestion));
            QCOMPARE(answers.shown().first().buttons, int(QMessageBox::Yes | QMessageBox::No));
            QCOMPARE(answers.shown().size(), 1);
        }
        // For the refused and the declined run everything is as before: the same active page, the
        // same bytes and the same rows.
        if (!restored) {
            QCOMPARE(vq::openTitle->activePageId(), studentPage);
            QCOMPARE(fileSum(path), sumBefore);
            QCOMPARE(vqtest::sqliteCli(path, counts).out, before);
            return;
        }
        // Saved at once.
        QCOMPARE(vqtest::sqliteCli(path, counts).out, QStringLiteral("1|rect:ucitel"));
        QCOMPARE(vq::openTitle->pageCount(), 1);
        QCOMPARE(vq::openTitle->activePageId(), first);
        QVERIFY(window->varnelScene());
        // The title and the scene are checked separately: the active page can change in the title
        // while the window still shows the removed one.
        QCOMPARE(window->varnelScene()->pageId(), first);
    }

    // The clean-up works on the files below the media folders that no item names. A linked folder
    // leads out of the title here, and its picture is not named by an item either, so following
    // the link would delete a file that does not belong to the title.
    void removeUnusedKeepsUsedAndOutside()
    {
        vqtest::TempTitleDir dir(QStringLiteral("cisteni"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        QTemporaryDir outside;
        QVERIFY(!vqtest::writeFileAt(outside.path() + QStringLiteral("/cizi.png"), "cizi").isEmpty());
        // QFile::link takes the target first and the name of the link second: the outside folder
        // appears inside the title as "odkaz".
        QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("images/user_images/odkaz"))));
        const QStringList before = vqtest::filesBelow(dir.filePath(QStringLiteral("images")));
        QVERIFY(before.contains(QStringLiteral("user_images/nepouzity.png")));

        vqtest::ModalAnswerer answers;
        QString choiceTitle;
        // The string for the title is declared outside the filler and lives until the check below,
        // as chooseRadio() needs.
        answers.pushDialog(chooseRadio(0, &choiceTitle));
        answers.push(QMessageBox::Yes);
        window->on_actionRemoveUnused_triggered();
        QCOMPARE(choiceTitle, QStringLiteral("Vyčistit..."));
        QVERIFY(answers.sawText(QStringLiteral("Nepoužité soubory budou odstraněny.")));
        // The choice dialog is entry 0 of the record, so the question that follows it is entry 1.
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Odstranění nepoužitých souborů"));
        const QStringList after = vqtest::filesBelow(dir.filePath(QStringLiteral("images")));
        QVERIFY2(!after.contains(QStringLiteral("user_images/nepouzity.png")), qPrintable(after.join(' ')));
        QVERIFY2(after.contains(QStringLiteral("user_images/pouzity.png")), qPrintable(after.join(' ')));
        QCOMPARE(vqtest::readFileAt(outside.path() + QStringLiteral("/cizi.png")), QByteArray("cizi"));
    }

    // The two places where the user can back out, the choice of the clean-up and the question
    // after it.
    void removeUnusedCancelledChangesNothing_data()
    {
        QTest::addColumn<bool>("cancelChoice");
        QTest::newRow("choice cancelled") << true;
        QTest::newRow("question cancelled") << false;
    }

    // In the first row no dialog answer is queued, so the choice box is rejected and the question
    // must not appear at all. In the second the choice is made and the question gets Cancel. The
    // unused picture survives both.
    void removeUnusedCancelledChangesNothing()
    {
        QFETCH(bool, cancelChoice);
        vqtest::TempTitleDir dir(QStringLiteral("cisteni"));
        QVERIFY(!makeAuthoredTitle(dir).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        vqtest::ModalAnswerer answers;
        if (!cancelChoice)
            answers.pushDialog(chooseRadio(0));
        answers.push(QMessageBox::Cancel);
        window->on_actionRemoveUnused_triggered();
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("images/user_images/nepouzity.png"))));
        QCOMPARE(answers.sawText(QStringLiteral("Nepoužité soubory budou odstraněny.")), !cancelChoice);
    }

    // The name is compared with regard to case: "newfile.vq" is the work title, "NewFile.vq" is a
    // title like others.
    void syncOfWorkTitleRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("work title") << "newfile.vq" << true;
        QTest::newRow("other case") << "NewFile.vq" << false;
        QTest::newRow("other title") << "dejepis.vq" << false;
    }

    // One box appears in each row. For the work title it is the refusal; for the others it is the
    // question for the direction, which has the same title and is cancelled for want of an answer.
    // That is why the text alone tells the rows apart.
    void syncOfWorkTitleRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        vqtest::TempTitleDir dir;
        const QString path = dir.path() + QLatin1Char('/') + name;
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Pracovní"), 800, 600));
        QVERIFY(openAsProgram(path));
        vqtest::ModalAnswerer answers;
        window->on_actionSync_triggered();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Synchronizace"));
        QCOMPARE(answers.last().text == QStringLiteral("Synchronizace pracovního souboru není povolena."), refused);
    }

    // An empty start of the last text means that the run ends with the folder question itself and
    // no message after it.
    void safeNamesCopy_data()
    {
        QTest::addColumn<QString>("target");     // "other", "same" or "" (cancelled)
        QTest::addColumn<bool>("playAudio");
        QTest::addColumn<QString>("lastText");   // start of the last box shown
        QTest::newRow("copied") << "other" << false << "Ve složce \"";
        QTest::newRow("script warned first") << "other" << true << "Ve složce \"";
        QTest::newRow("own folder refused") << "same" << false << "";
        QTest::newRow("folder cancelled") << "" << false << "";
    }

    // Follows the prompts of the copy: the choice box, a warning when a script plays audio files,
    // the folder question and the closing message. In each row the files of the title itself have
    // to stay the same, and a copy exists just when another folder was chosen.
    void safeNamesCopy()
    {
        QFETCH(QString, target);
        QFETCH(bool, playAudio);
        QFETCH(QString, lastText);
        vqtest::TempTitleDir dir(QStringLiteral("kopie"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        if (playAudio) {
            vqtest::execSql(QLatin1String(itemRow), {vq::openTitle->activePageId(), QStringLiteral("script"),
                                                     QStringLiteral("q.playAudioFile(\"a.mp3\");"), QString()});
            QVERIFY(vq::openTitle->commitChanges());
        }
        // The list is taken after the rows are committed and compared at the end, so a file left
        // in the title's folder by the copy would be found.
        const QStringList titleFiles = vqtest::filesBelow(dir.path());
        QTemporaryDir out;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        if (playAudio)
            answers.push(QMessageBox::Yes);
        // The copy goes into a folder of the title folder's name inside the
        // chosen one: choosing the title's own parent names the title folder.
        if (!target.isEmpty())
            answers.pushValue(target == QLatin1String("same") ? QFileInfo(dir.path()).absolutePath() : out.path());
        window->on_actionRemoveUnused_triggered();
        QCOMPARE(answers.sawText(QStringLiteral("Cílová složka je stejná jako zdrojová.")),
                 target == QLatin1String("same"));
        QCOMPARE(answers.sawText(QStringLiteral("Obsažena skriptovací operace q.playAudioFile().")), playAudio);
        if (playAudio)
            QCOMPARE(answers.shown().at(1).title, QStringLiteral("Skriptování"));
        QVERIFY(answers.shown().size() >= 2);
        // The choice box is entry 0. The folder question is entry 1, or entry 2 when the script
        // warning came between them.
        const auto folderQuestion = answers.shown().at(playAudio ? 2 : 1);
        QCOMPARE(folderQuestion.kind, QStringLiteral("getExistingDirectory"));
        QCOMPARE(folderQuestion.title, QStringLiteral("Zvolte cílovou složku"));
        // For "same" the refusal was seen above and the folder question is still the last entry:
        // it is asked again, and with a single value queued the second time counts as cancelled.
        if (lastText.isEmpty())
            QCOMPARE(answers.last().kind, QStringLiteral("getExistingDirectory"));
        else
            QVERIFY2(answers.last().text.startsWith(lastText), qPrintable(answers.last().text));
        const bool copied = target == QLatin1String("other");
        const QString copyFolder = out.path() + QLatin1Char('/') + QFileInfo(dir.path()).fileName();
        QCOMPARE(QFileInfo::exists(copyFolder + QStringLiteral("/kopie.vq")), copied);
        // A run that was refused or cancelled must not leave even an empty folder in the chosen
        // place.
        QCOMPARE(QDir(out.path()).isEmpty(), !copied);
        QCOMPARE(vqtest::filesBelow(dir.path()), titleFiles);
    }

    // Pictures behind symbolic links are named by items but not copied, whether the link leads out
    // of the title or to another folder in it. The copy reports them and goes on with the rest,
    // renaming the ordinary picture and leaving out the unused one.
    void safeNamesCopyLeavesLinksBehind()
    {
        vqtest::TempTitleDir dir(QStringLiteral("učebnice"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/user_images/žába s čepicí.png"), 8, 8).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        QTemporaryDir outside;
        QVERIFY(!vqtest::writeFileAt(outside.path() + QStringLiteral("/cizi.png"), "cizi").isEmpty());
        QVERIFY(!vqtest::writeFileAt(outside.path() + QStringLiteral("/slozka/vnitrni.png"), "vnitrni").isEmpty());
        // A linked picture and a picture behind a linked folder, both outside.
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/cizi.png"),
                            dir.filePath(QStringLiteral("images/user_images/odkaz.png"))));
        QVERIFY(QFile::link(outside.path() + QStringLiteral("/slozka"), dir.filePath(QStringLiteral("images/venku"))));
        // A folder link that stays inside the title is not followed either.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("images/user_images")),
                            dir.filePath(QStringLiteral("images/uvnitr"))));
        const int page = vq::openTitle->activePageId();
        // The order of the names matters, because the rows of the copy are read back by id and
        // compared as one text further down.
        for (const char *src : {"images/user_images/žába s čepicí.png", "images/user_images/odkaz.png",
                                "images/venku/vnitrni.png", "images/uvnitr/pouzity.png"})
            vqtest::execSql(QLatin1String(itemRow),
                            {page, QStringLiteral("image"), QString::fromUtf8(src), QStringLiteral("petr")});
        QVERIFY(vq::openTitle->commitChanges());
        const QStringList outsideBefore = vqtest::filesBelow(outside.path());
        // The copy saves the title and lists its web files afresh; its rows
        // stay as they were.
        const QString rowsSql = QStringLiteral("select * from items order by id; select * from documents; "
                                               "select * from pages order by id;");
        const vqtest::CliResult rowsBefore = vqtest::sqliteCli(path, rowsSql);
        QVERIFY2(rowsBefore.ok, qPrintable(rowsBefore.err));

        QTemporaryDir out;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        window->on_actionRemoveUnused_triggered();
        // The copy reports the errors, naming what stayed behind, and offers
        // no student copy.
        const auto report = std::find_if(answers.shown().cbegin(), answers.shown().cend(),
                                         [](const vqtest::ModalAnswerer::Shown &shown) {
                                             return shown.title == QLatin1String("Chyby");
                                         });
        QVERIFY(report != answers.shown().cend());
        QCOMPARE(report->kind, QStringLiteral("critical"));
        QVERIFY2(report->text.contains(QStringLiteral("images/user_images/odkaz.png")), qPrintable(report->text));
        QVERIFY2(report->text.contains(QStringLiteral("images/venku/vnitrni.png")), qPrintable(report->text));
        QVERIFY2(report->text.contains(QStringLiteral("images/uvnitr/pouzity.png")), qPrintable(report->text));
        QVERIFY(!answers.sawText(QStringLiteral("Vytvořit kopii pro studentský player?")));
        const QString copyFolder = out.path() + QLatin1Char('/') + QFileInfo(dir.path()).fileName();
        // The full list of files, so anything extra would fail. The folder and the title file keep
        // their "č"; of the media, "žába s čepicí.png" became "zaba_s_cepici.png". The unused
        // picture and the linked ones are missing.
        QCOMPARE(vqtest::filesBelow(out.path()),
                 (QStringList{QFileInfo(dir.path()).fileName() + QStringLiteral("/images/user_images/pouzity.png"),
                              QFileInfo(dir.path()).fileName() + QStringLiteral("/images/user_images/zaba_s_cepici.png"),
                              QFileInfo(dir.path()).fileName() + QStringLiteral("/učebnice.vq")}));
        const vqtest::CliResult rows = vqtest::sqliteCli(
            copyFolder + QStringLiteral("/učebnice.vq"),
            QStringLiteral("select group_concat(src, ',') from (select src from items where type = 'image' order by id);"));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        // An src is rewritten where its file was copied under a new name. The three linked
        // pictures keep the src they had, even though no file stands behind it in the copy.
        QCOMPARE(rows.out, QStringLiteral("images/user_images/pouzity.png,images/user_images/zaba_s_cepici.png,"
                                          "images/user_images/odkaz.png,images/venku/vnitrni.png,"
                                          "images/uvnitr/pouzity.png"));
        // Nothing outside changed, and the title itself kept its names.
        QCOMPARE(vqtest::filesBelow(outside.path()), outsideBefore);
        QCOMPARE(vqtest::readFileAt(outside.path() + QStringLiteral("/slozka/vnitrni.png")), QByteArray("vnitrni"));
        // Same query, same text as before the copy: the new names went to the copy's rows and not
        // to those of the title.
        QCOMPARE(vqtest::sqliteCli(path, rowsSql).out, rowsBefore.out);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("images/user_images/žába s čepicí.png"))));
    }

    // A copy made again into a folder that holds an earlier one: what stands
    // at each name of the new copy goes first, and no file is written
    // through a link there.
    void safeNamesCopyOverAnEarlierCopy_data()
    {
        // The first name holds an ordinary earlier file in each row; this column says what stands
        // at the other names. "link out" is the one case where the copy has to leave those names
        // alone.
        QTest::addColumn<QString>("standing");   // "file", "link inside", "dangling link", "link out"
        QTest::addColumn<bool>("copied");          // the row's names get the new files
        QTest::addColumn<bool>("linkedPicture");   // the title's last picture links to its first
        QTest::newRow("an earlier copy's files") << "file" << true << false;
        QTest::newRow("links to a file of the copy") << "link inside" << true << false;
        QTest::newRow("dangling links inside the copy") << "dangling link" << true << false;
        QTest::newRow("links out of the copy") << "link out" << false << false;
        QTest::newRow("a linked picture over an earlier file") << "file" << true << true;
    }

    // Builds a title with four pictures and a target folder that already holds something at each
    // of their copied names, runs the copy over it and then goes through the names one by one. Two
    // bystanders, a file outside and a note in the copy's folder, show whether anything was
    // written through a link.
    void safeNamesCopyOverAnEarlierCopy()
    {
        QFETCH(QString, standing);
        QFETCH(bool, copied);
        QFETCH(bool, linkedPicture);
        vqtest::TempTitleDir dir(QStringLiteral("znovu"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        // Names as the copy gives them: "pouzity.png" stays, the others get
        // safe names. The last picture is the first and only one of its
        // folder.
        const QStringList sources{QStringLiteral("user_images/pouzity.png"), QStringLiteral("user_images/žába s čepicí.png"),
                                  QStringLiteral("user_images/Druhá.png"), QStringLiteral("jine/třetí.png")};
        const QStringList names{QStringLiteral("user_images/pouzity.png"), QStringLiteral("user_images/zaba_s_cepici.png"),
                                QStringLiteral("user_images/Druha.png"), QStringLiteral("jine/treti.png")};
        QTemporaryDir out;
        QTemporaryDir outside;
        const QString outsideFile = vqtest::writeFileAt(outside.path() + QStringLiteral("/cizi.png"), "cizi");
        QVERIFY(!outsideFile.isEmpty());
        const int page = vq::openTitle->activePageId();
        const int last = sources.size() - 1;
        // Starts at 1 because makeAuthoredTitle() has already made the first picture and its item.
        for (int i = 1; i < sources.size(); ++i) {
            const QString src = QStringLiteral("images/") + sources.at(i);
            // The link is relative and is resolved from its own folder: from images/jine,
            // "../user_images/pouzity.png" leads to the first picture, so the linked file is a
            // real one inside the title.
            if (linkedPicture && i == last)
                QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("images/jine")))
                        && QFile::link(QStringLiteral("../user_images/pouzity.png"), dir.filePath(src)));
            else
                QVERIFY(!dir.writePicture(src, 6 + i, 4).isEmpty());
            vqtest::execSql(QLatin1String(itemRow), {page, QStringLiteral("image"), src, QStringLiteral("petr")});
        }
        QVERIFY(vq::openTitle->commitChanges());

        // The copy goes to a folder named like the title's inside the chosen one, so this is where
        // the earlier copy has to stand.
        const QString copyFolder = out.path() + QLatin1Char('/') + QFileInfo(dir.path()).fileName();
        const QString pictures = copyFolder + QStringLiteral("/images/");
        const QString sibling = vqtest::writeFileAt(copyFolder + QStringLiteral("/poznamka.txt"), "poznamka");
        QVERIFY(!sibling.isEmpty());
        QVERIFY(QDir().mkpath(pictures + QStringLiteral("user_images")) && QDir().mkpath(pictures + QStringLiteral("jine")));
        // The name copied first holds an earlier file in every row; the
        // others what the row says.
        QVERIFY(!vqtest::writeFileAt(pictures + names.first(), "stara kopie").isEmpty());
        for (const QString &name : names.mid(1)) {
            const QString at = pictures + name;
            if (standing == QLatin1String("file"))
                QVERIFY(!vqtest::writeFileAt(at, "stara kopie").isEmpty());
            else if (standing == QLatin1String("link inside"))
                QVERIFY(QFile::link(QStringLiteral("../../poznamka.txt"), at));
            else if (standing == QLatin1String("dangling link"))
                QVERIFY(QFile::link(QStringLiteral("zmizely.png"), at));
            else
                QVERIFY(QFile::link(outsideFile, at));
        }

        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        window->on_actionRemoveUnused_triggered();
        QVERIFY(QFileInfo::exists(copyFolder + QStringLiteral("/znovu.vq")));
        // The student copy is offered after a run without errors, so neither a link out of the
        // folder nor a linked picture may be followed by the offer.
        QCOMPARE(answers.sawText(QStringLiteral("Vytvořit kopii pro studentský player?")), copied && !linkedPicture);
        // Three outcomes are possible for a name: the source was a link and the earlier file
        // stays, the new picture stands there as an ordinary file, or the link that leads out is
        // still there. The name at index 0 gets its new picture in every row.
        for (int i = 0; i < names.size(); ++i) {
            const QFileInfo at(pictures + names.at(i));
            if (linkedPicture && i == last) {
                // Nothing is copied from a link: it is reported, and the
                // earlier file at its name stays.
                QVERIFY2(answers.sawText(QDir::toNativeSeparators(at.filePath())), qPrintable(at.filePath()));
                QCOMPARE(vqtest::readFileAt(at.filePath()), QByteArray("stara kopie"));
            } else if (copied || i == 0) {
                // The link test is needed beside the file test because QFileInfo::isFile() follows
                // links and is true for a link to a file.
                QVERIFY2(!at.isSymLink() && at.isFile(), qPrintable(at.filePath()));
                QCOMPARE(vqtest::readFileAt(at.filePath()),
                         vqtest::readFileAt(dir.filePath(QStringLiteral("images/") + sources.at(i))));
            } else {
                // Each link is reported, and stays as it was.
                QVERIFY2(answers.sawText(QDir::toNativeSeparators(at.filePath())), qPrintable(at.filePath()));
                QCOMPARE(at.symLinkTarget(), outsideFile);
            }
        }
        // The content of the two bystanders is compared, not just their presence: writing through
        // a link keeps the file and changes what is in it.
        QCOMPARE(vqtest::readFileAt(outsideFile), QByteArray("cizi"));
        QCOMPARE(vqtest::readFileAt(sibling), QByteArray("poznamka"));
    }

    // An item's src that names a folder ("images/user_images/." or "/..")
    // is no file of the copy, and the pictures of that folder still go into
    // it, whichever of them comes first.
    void safeNamesCopyOfASrcNamingAFolder_data()
    {
        // Both values end in a dot segment, so the part after the last slash is no file name
        // although the path exists.
        QTest::addColumn<QString>("folderSrc");
        QTest::newRow("the folder itself") << "images/user_images/.";
        QTest::newRow("its parent") << "images/user_images/..";
    }

    // The folder src has to be reported and passed over without spoiling the folder it names: the
    // three pictures of that folder are expected in the copy, one of them as "treti.png".
    void safeNamesCopyOfASrcNamingAFolder()
    {
        QFETCH(QString, folderSrc);
        vqtest::TempTitleDir dir(QStringLiteral("slozky"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        const int page = vq::openTitle->activePageId();
        // The folder's src comes before the renamed picture in the copy.
        const QStringList srcs{QStringLiteral("images/user_images/druhy.png"),
                               QStringLiteral("images/user_images/třetí.png"), folderSrc};
        for (const QString &src : srcs) {
            // The folder exists through its pictures, so the odd src gets a row but no file.
            if (src != folderSrc)
                QVERIFY(!dir.writePicture(src, 5, 4).isEmpty());
            vqtest::execSql(QLatin1String(itemRow), {page, QStringLiteral("image"), src, QStringLiteral("petr")});
        }
        QVERIFY(vq::openTitle->commitChanges());
        QTemporaryDir out;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        window->on_actionRemoveUnused_triggered();
        const QString name = QFileInfo(dir.path()).fileName();
        // The complete content of the target: three pictures and the title, with nothing created
        // for the folder src.
        QCOMPARE(vqtest::filesBelow(out.path()),
                 (QStringList{name + QStringLiteral("/images/user_images/druhy.png"),
                              name + QStringLiteral("/images/user_images/pouzity.png"),
                              name + QStringLiteral("/images/user_images/treti.png"),
                              name + QStringLiteral("/slozky.vq")}));
        // The folder's src is told as a file not copied.
        QVERIFY(answers.sawText(QDir::toNativeSeparators(dir.filePath(folderSrc))));
    }

    // A date other than today's brings up a question about the version date before the copy. The
    // last row uses today's date, so the sole difference it brings is the item outside the title.
    void safeNamesCopyRenamesAndRewrites_data()
    {
        QTest::addColumn<QString>("updatedOn");   // "today", or an older date
        QTest::addColumn<bool>("acceptDate");
        QTest::addColumn<bool>("hostile");
        QTest::newRow("dated today") << "today" << false << false;
        QTest::newRow("older date accepted") << "2020-05-06" << true << false;
        QTest::newRow("older date kept") << "2020-05-06" << false << false;
        QTest::newRow("item outside the title") << "today" << false << true;
    }

    // The broad check of the copy: new names for media files with a number where the name is
    // taken, rewritten rows, pages and web file lists, the version date, the closing offer, and an
    // item whose src leads out of the title folder. The title itself is compared at most of these
    // points to show that it kept its own names.
    void safeNamesCopyRenamesAndRewrites()
    {
        QFETCH(QString, updatedOn);
        QFETCH(bool, acceptDate);
        QFETCH(bool, hostile);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The date is filled in at run time, as a fixed one in the table would be out of date the
        // next day.
        if (updatedOn == QLatin1String("today"))
            updatedOn = today;
        vqtest::TempTitleDir dir(QStringLiteral("dejepis"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        // The relative name sits in an HTML comment. From swf/exc3 it leads to
        // swf/obrazky/Žába.png, a file that is renamed in the copy, so the text of the page has to
        // change with it.
        const QByteArray page = "<html><!-- Folvex: file=\"../obrazky/Žába.png\" --><p>x</p></html>";
        // A collision on purpose: "Žába 1.png" would become "Zaba_1.png", which the next picture
        // already has. The two have different colours, so the comparison of contents below tells
        // which file ended up under which name.
        QVERIFY(!dir.writePicture(QStringLiteral("images/Žába 1.png"), 6, 6, 0xff0000u).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/Zaba_1.png"), 6, 6, 0x00ff00u).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/složka/a.png"), 6, 6).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("swf/obrazky/Žába.png"), 6, 6).isEmpty());
        QVERIFY(!dir.writeFile(QStringLiteral("swf/exc3/index.html"), page).isEmpty());
        // No item names this second folder. It stands beside the one that is named and has to come
        // along and be rewritten in the same way.
        QVERIFY(!dir.writeFile(QStringLiteral("swf/exc3-V2/index.html"), page).isEmpty());
        // The folder lies next to the title's folder, which is where "../outside" leads from the
        // title.
        const QString beside = QFileInfo(dir.path()).absolutePath() + QStringLiteral("/outside");
        QVERIFY(!vqtest::writePictureAt(beside + QStringLiteral("/Ž.png"), 4, 4).isEmpty());
        const int pageId = vq::openTitle->activePageId();
        QStringList sources{"images/Žába 1.png", "images/Zaba_1.png", "images/složka/a.png"};
        if (hostile)
            sources << "../outside/Ž.png";
        for (const QString &src : qAsConst(sources))
            vqtest::execSql(QLatin1String(itemRow), {pageId, QStringLiteral("image"), src, QStringLiteral("petr")});
        vqtest::execSql(QLatin1String(itemRow),
                        {pageId, QStringLiteral("web"), QStringLiteral("swf/exc3/index.html"), QStringLiteral("petr")});
        vqtest::execSql(QStringLiteral("update documents set updated_on = ?;"), {updatedOn});
        QVERIFY(vq::openTitle->commitChanges());
        // The rows and the date were written by SQL behind the title's back, so it is opened
        // afresh and reads them from the file.
        QVERIFY(openAsProgram(path));
        const QString parentBefore = QFileInfo(dir.path()).absolutePath();
        QTemporaryDir out;
        const QStringList besideBefore = vqtest::filesBelow(beside);
        const QByteArray besideSum = fileSum(beside + QStringLiteral("/Ž.png"));

        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        // The prompts differ by row. The outside item ends in an error box that needs Ok. The
        // other rows may get the date question first, and then the offer of a student copy, which
        // is declined.
        if (hostile) {
            answers.push(QMessageBox::Ok);
        } else {
            if (updatedOn != today)
                answers.push(acceptDate ? QMessageBox::Yes : QMessageBox::No);
            answers.push(QMessageBox::No);   // no student copy
        }
        window->on_actionRemoveUnused_triggered();
        // The boxes are flattened to "kind:title:text", so that one filter can look for a kind
        // together with a title, and a failure can print the whole course of the dialog.
        QStringList seen;
        for (const auto &shown : answers.shown())
            seen << shown.kind + QLatin1Char(':') + shown.title + QLatin1Char(':') + shown.text;
        const QString copy = out.path() + QLatin1Char('/') + QFileInfo(dir.path()).fileName();
        const QString copyTitle = copy + QStringLiteral("/dejepis.vq");
        // The five media folders exist in the copy even when the title has nothing to put in them,
        // as here for video, ext and audio.
        for (const char *media : {"images", "swf", "video", "ext", "audio"})
            QVERIFY2(QFileInfo(copy + QLatin1Char('/') + QLatin1String(media)).isDir(), media);
        // The numbered name went to the picture that had to be renamed; the one that already had a
        // plain name kept it.
        QCOMPARE(vqtest::readFileAt(copy + QStringLiteral("/images/Zaba_1-0001.png")),
                 vqtest::readFileAt(dir.filePath(QStringLiteral("images/Žába 1.png"))));
        QCOMPARE(vqtest::readFileAt(copy + QStringLiteral("/images/Zaba_1.png")),
                 vqtest::readFileAt(dir.filePath(QStringLiteral("images/Zaba_1.png"))));
        // The folder keeps its accented name: the renaming concerns the file names here.
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("/images/složka/a.png")));
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/images/Žába 1.png")));
        const QString srcSql = QStringLiteral("select group_concat(src, ',') from (select src from items "
                                              "where type in ('image', 'web') order by id);");
        QStringList expectedSources{"images/user_images/pouzity.png", "images/Zaba_1-0001.png", "images/Zaba_1.png",
                                    "images/složka/a.png"};
        // The src that leads out of the title is left as it is in the copy, since no file was
        // copied for it.
        if (hostile)
            expectedSources << "../outside/Ž.png";
        expectedSources << "swf/exc3/index.html";
        QCOMPARE(vqtest::sqliteCli(copyTitle, srcSql).out, expectedSources.join(QLatin1Char(',')));
        // Index 1 is the renamed picture, after "pouzity.png" from makeAuthoredTitle() at index 0.
        // It is the one place where the list of the title differs from that of the copy.
        expectedSources[1] = QStringLiteral("images/Žába 1.png");
        QCOMPARE(vqtest::sqliteCli(path, srcSql).out, expectedSources.join(QLatin1Char(',')));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("images/Žába 1.png"))));

        QByteArray rewritten = page;
        rewritten.replace("Žába.png", "Zaba.png");
        QCOMPARE(vqtest::readFileAt(copy + QStringLiteral("/swf/exc3/index.html")), rewritten);
        QCOMPARE(vqtest::readFileAt(copy + QStringLiteral("/swf/exc3-V2/index.html")), rewritten);
        QCOMPARE(vqtest::readFileAt(dir.filePath(QStringLiteral("swf/exc3/index.html"))), page);
        QVERIFY(QFileInfo::exists(copy + QStringLiteral("/swf/obrazky/Zaba.png")));
        const QString filesSql = QStringLiteral("select files from web_files where files like '%obrazky%';");
        // The list of web files in the copy has to equal the title's with the one name exchanged.
        // The next check makes sure that the name is really in it, because two empty results would
        // be equal too.
        QCOMPARE(vqtest::sqliteCli(copyTitle, filesSql).out,
                 QString(vqtest::sqliteCli(path, filesSql).out).replace(QStringLiteral("Žába.png"), QStringLiteral("Zaba.png")));
        QVERIFY(vqtest::sqliteCli(copyTitle, filesSql).out.contains(QStringLiteral("../obrazky/Zaba.png")));

        const QString dateSql = QStringLiteral("select updated_on from documents;");
        // An accepted date is written to the title as well as to the copy; a declined one changes
        // neither. For the rows dated today both branches give the same day.
        const QString expectedDate = acceptDate ? today : updatedOn;
        QCOMPARE(vqtest::sqliteCli(copyTitle, dateSql).out, expectedDate);
        QCOMPARE(vqtest::sqliteCli(path, dateSql).out, expectedDate);
        QCOMPARE(seen.filter(QStringLiteral(":Datum aktuální verze:")).size(), updatedOn != today ? 1 : 0);

        const QStringList offers = seen.filter(QStringLiteral("Kopie vytvořena. Studentskou kopii?"));
        if (hostile) {
            QVERIFY(offers.isEmpty());
            // The outside file is reported in one single error box that names it.
            QVERIFY2(seen.filter(QStringLiteral("critical:Chyba:")).filter(QStringLiteral("outside/Ž.png")).size() == 1,
                     qPrintable(seen.join(QStringLiteral(" | "))));
            // Following the src literally from the copy would have created a folder beside it, so
            // the chosen folder may hold the copy and nothing else, hidden entries included.
            QVERIFY(!QFileInfo::exists(copy + QStringLiteral("/../outside")));
            QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList{QFileInfo(dir.path()).fileName()});
        } else {
            QCOMPARE(offers.size(), 1);
            QCOMPARE(offers.first(),
                     QStringLiteral("question:Kopie vytvořena. Studentskou kopii?:Ve složce \"%1\" byla úspěšně "
                                    "vytvořena kopie s bezpečnými názvy souborů odkazovaných z databáze.\n\n"
                                    "Vytvořit kopii pro studentský player?")
                         .arg(QDir::toNativeSeparators(copy)));
        }
        QCOMPARE(vqtest::filesBelow(beside), besideBefore);
        QCOMPARE(fileSum(beside + QStringLiteral("/Ž.png")), besideSum);
        QCOMPARE(QFileInfo(dir.path()).absolutePath(), parentBefore);
        // This folder was made beside the title's folder and not in it, so the test removes it
        // itself.
        QVERIFY(QDir(beside).removeRecursively());
    }

    // A published title is copied by its author only; the student copy is
    // made from the new copy when the offer is accepted.
    void safeNamesCopyOfPublishedTitle_data()
    {
        // The rows compare the title's author with the logged-in user "ucitel": a stranger is
        // refused before anything is copied, an unpublished title gets its copy but no student
        // copy, and the author gets both.
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("another user") << "jana" << "2024-01-02"
                                      << "Titul byl vypublikován uživatelem jana.\nVy jste uživatel ucitel.";
        QTest::newRow("unpublished") << "" << "" << "Titul nebyl vypublikován.";
        QTest::newRow("own title") << "ucitel" << "2024-01-02"
                                   << "Ve složce \"%1\" byla úspěšně vytvořena kopie pro studentský player.";
    }

    // Queues the answers for the longest course and lets each row stop where it has to; answers
    // that are left over do no harm. The closing text and the two target folders then tell how far
    // the run got.
    void safeNamesCopyOfPublishedTitle()
    {
        QFETCH(QString, author);
        QFETCH(QString, createdOn);
        QFETCH(QString, lastText);
        vqtest::TempTitleDir dir(QStringLiteral("dejepis"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/Žába_page_3.png"), 6, 6).isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/foto.png"), 6, 6).isEmpty());
        const int pageId = vq::openTitle->activePageId();
        // Both pictures are used by items, so the one missing from the student copy is not missing
        // because it was unused.
        for (const char *src : {"images/Žába_page_3.png", "images/foto.png"})
            vqtest::execSql(QLatin1String(itemRow), {pageId, QStringLiteral("image"), QString::fromUtf8(src), author});
        // A null string variant is bound for an empty value, so an unpublished title has SQL nulls
        // here and not empty texts. The version date is today's, which keeps the date question
        // away from the queue of answers.
        vqtest::execSql(QStringLiteral("update documents set created_by = ?, created_on = ?, updated_on = ?;"),
                        {author.isEmpty() ? QVariant(QVariant::String) : QVariant(author),
                         createdOn.isEmpty() ? QVariant(QVariant::String) : QVariant(createdOn),
                         QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
        QVERIFY(vq::openTitle->commitChanges());
        QVERIFY(openAsProgram(path));
        const QString loginBefore = window->currentUser().login;
        window->setCurrentUserLogin(QStringLiteral("ucitel"));
        // The guard gives the login back on each way out of the function, including the early
        // returns and failed checks, as the window is shared with the other tests.
        const auto restoreLogin = qScopeGuard([this, loginBefore] { window->setCurrentUserLogin(loginBefore); });
        QTemporaryDir out;
        QTemporaryDir student;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        answers.push(QMessageBox::Yes);   // the student copy
        answers.pushValue(student.path());
        answers.push(QMessageBox::Ok);
        window->on_actionRemoveUnused_triggered();
        const QString name = QFileInfo(dir.path()).fileName();
        QStringList seen;
        for (const auto &shown : answers.shown())
            seen << shown.kind + QLatin1Char(':') + shown.text;
        // The placeholder is filled here because the temporary folder is not known when the table
        // is built. Texts without it are left alone.
        if (lastText.contains(QLatin1String("%1")))
            lastText = lastText.arg(QDir::toNativeSeparators(student.path() + QLatin1Char('/') + name));
        QVERIFY2(answers.last().text == lastText,
                 qPrintable(seen.join(QStringLiteral(" | "))));
        if (author == QLatin1String("jana")) {
            QCOMPARE(answers.last().kind, QStringLiteral("critical"));
            // The refusal comes before the first file is written, so both chosen folders are
            // empty.
            QVERIFY(QDir(out.path()).isEmpty());
            QVERIFY(QDir(student.path()).isEmpty());
            return;
        }
        QVERIFY(QFileInfo::exists(out.path() + QLatin1Char('/') + name + QStringLiteral("/images/Zaba_page_3.png")));
        // The copy with safe names exists at this point, as checked above; it is the student copy
        // that was refused.
        if (createdOn.isEmpty()) {
            QVERIFY(QDir(student.path()).isEmpty());
            return;
        }
        // The student copy takes the title and "Zaba_page_3.png" under its new name, but neither
        // "foto.png" nor "pouzity.png", although items name both. It is made from the first copy,
        // hence the safe name.
        QCOMPARE(vqtest::filesBelow(student.path()),
                 (QStringList{name + QStringLiteral("/dejepis.vq"), name + QStringLiteral("/images/Zaba_page_3.png")}));
    }

    // For a file dialog the record holds the caption as the title and the name filter as the text.
    void pageImportsNeverClaimSuccess_data()
    {
        QTest::addColumn<int>("which");   // 0 XML, 1 title file
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // No file chosen: the import ends without a word.
        QTest::newRow("xml, no file") << 0 << "getOpenFileName" << "Zvol vstupní soubor XML"
                                      << "Vstupní soubor XML (*.xml)";
        QTest::newRow("vq, no file") << 1 << "getOpenFileName" << "Zvol vstupní soubor VQ"
                                     << "Vstupní soubor VQ (*.vq)";
    }

    // With no answer queued the file dialog counts as cancelled. The import then has to end
    // silently, so the dialog is the one entry in the record and the title file keeps its bytes.
    void pageImportsNeverClaimSuccess()
    {
        QFETCH(int, which);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        vqtest::TempTitleDir dir(QStringLiteral("import"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        const QByteArray sumBefore = fileSum(path);
        vqtest::ModalAnswerer answers;
        if (which == 0)
            window->on_actionImportXML_triggered();
        else
            window->on_actionImportVQ_triggered();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, kind);
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
        QCOMPARE(fileSum(path), sumBefore);
    }

    // The answers are the entries of the direction box. Cancelling it is expressed by an invalid
    // value, which is not queued.
    void syncAsksDirection_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<QString>("lastKind");    // what the chosen direction opens first
        QTest::addColumn<QString>("lastTitle");
        QTest::newRow("export") << QVariant(QStringLiteral("Exportovat")) << "dialog" << "Export VQ";
        QTest::newRow("import") << QVariant(QStringLiteral("Importovat")) << "getOpenFileName"
                                << "Zvolte vstupní soubor VQ";
        QTest::newRow("cancelled") << QVariant() << "" << "";
    }

    // Follows the choice to the first thing it opens: a dialog of the program for the export, a
    // file dialog for the import. That second box gets no answer, so no title is written or read.
    void syncAsksDirection()
    {
        QFETCH(QVariant, answer);
        QFETCH(QString, lastKind);
        QFETCH(QString, lastTitle);
        vqtest::TempTitleDir dir(QStringLiteral("dejepis"));
        QVERIFY(!makeAuthoredTitle(dir).isEmpty());
        vqtest::ModalAnswerer answers;
        if (answer.isValid())
            answers.pushValue(answer);
        window->on_actionSync_triggered();
        QCOMPARE(answers.shown().first().kind, QStringLiteral("getItem"));
        QCOMPARE(answers.shown().first().text, QStringLiteral("V souboru provedné změny:"));
        // One box when the question was cancelled, two when a direction was chosen.
        QCOMPARE(answers.shown().size(), lastKind.isEmpty() ? 1 : 2);
        if (!lastKind.isEmpty()) {
            QCOMPARE(answers.last().kind, lastKind);
            QCOMPARE(answers.last().title, lastTitle);
        }
    }

    // The last row agrees to the restore but makes the copying fail, to show that the current
    // title survives.
    void autoBackupRestore_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("restored") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("copy cannot be written") << true << true;
    }

    // Lists the backups below the "bak" folder, double-clicks the newest and answers the question.
    // The document name in the backup differs from that in the title, which is how the test knows
    // which of the two is open at the end.
    void autoBackupRestore()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, copyFails);
        vqtest::TempTitleDir dir(QStringLiteral("zaloha"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        // One backup of 2 March with another document name; names that are
        // no day folders or no titles are not listed.
        const QString backup = dir.filePath(QStringLiteral("bak/20240302/zaloha.vq"));
        QVERIFY(QDir().mkpath(QFileInfo(backup).absolutePath()));
        QVERIFY(QFile::copy(path, backup));
        // Changes the name in the backup only, after copying, so the two files are otherwise the
        // same title.
        QVERIFY(vqtest::sqliteCli(backup, QStringLiteral("update documents set name = 'Záloha';")).ok);
        // An upper-case ending is still a title and is listed. The others are not: "2024030" has
        // seven digits, "2024ab01" has letters, and the last two files do not end in ".vq".
        QVERIFY(!vqtest::writeFileAt(dir.filePath(QStringLiteral("bak/20240101/STARA.VQ")), "x").isEmpty());
        QVERIFY(!vqtest::writeFileAt(dir.filePath(QStringLiteral("bak/2024030/zaloha.vq")), "x").isEmpty());
        QVERIFY(!vqtest::writeFileAt(dir.filePath(QStringLiteral("bak/2024ab01/zaloha.vq")), "x").isEmpty());
        QVERIFY(!vqtest::writeFileAt(dir.filePath(QStringLiteral("bak/20240303/poznamka.txt")), "x").isEmpty());
        QVERIFY(!vqtest::writeFileAt(dir.filePath(QStringLiteral("bak/20240304/x.vq.tmp")), "x").isEmpty());
        const QByteArray sumBefore = fileSum(path);
        // The copy is written beside the title file and renamed over it:
        // a folder that takes no new file makes it fail.
        std::unique_ptr<vqtest::LockedFolder> lock;
        if (copyFails) {
            lock.reset(new vqtest::LockedFolder(QFileInfo(path).absolutePath()));
            // Without a working lock the copy would succeed and the row would test something else,
            // so it is skipped.
            if (!lock->isLocked())
                QSKIP("the folder cannot be locked here");
        }

        vqtest::ModalAnswerer answers;
        QStringList rows;
        // The filler runs while the dialog is open. It notes the listed rows, queues the answer
        // for the question that the double click is about to raise, and returns the result the
        // dialog then has. The lists are captured by reference and live until the command returns.
        answers.pushDialog([&rows, &answers, confirm](QWidget *w) {
            auto *dialog = qobject_cast<vq::AutoBackup *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            QTableWidget *table = dialog->table();
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + QLatin1Char('|') + table->item(row, 1)->text();
            // Has to be queued before the double click, because the question opens inside that
            // call.
            answers.push(confirm ? QMessageBox::Yes : QMessageBox::Cancel);
            dialog->on_tableWidget_cellDoubleClicked(0, 1);
            return dialog->result();
        });
        window->on_actionAutoBackups_triggered();
        QCOMPARE(answers.shown().first().title, QStringLiteral("Automatické zálohy"));
        // The newest backup comes first, and the second column is the folder name read as a date:
        // 20240302 becomes 02.03.2024. The two rows are what is left of the six files laid out
        // above.
        QCOMPARE(rows, (QStringList{QStringLiteral("20240302/zaloha.vq|02.03.2024"),
                                    QStringLiteral("20240101/STARA.VQ|01.01.2024")}));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Návrat ke starší verzi dokumentu"));
        QVERIFY(answers.shown().at(1).text.startsWith(
            QStringLiteral("Skutečně chcete aktuální soubor nahradit souborem 20240302/zaloha.vq?")));
        if (copyFails) {
            // The current title has the bytes it had before the attempt, and both the file error
            // and the failed restore are told.
            QCOMPARE(fileSum(path), sumBefore);
            QVERIFY(answers.sawText(QStringLiteral("Nepodařilo se zkopírovat soubor ")));
            bool reported = false;
            for (const auto &shown : answers.shown())
                reported = reported || shown.title == QStringLiteral("Chyba při obnovování zálohy");
            QVERIFY(reported);
            lock.reset();
            return;
        }
        // After the restore, or its cancelling, a title is open under the same path as before. Its
        // document name is "Záloha" when the backup took its place and "Učebnice" otherwise.
        QVERIFY(vq::openTitle);
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QCOMPARE(vq::openTitle->document().name, confirm ? QStringLiteral("Záloha") : QStringLiteral("Učebnice"));
        if (!confirm)
            QCOMPARE(fileSum(path), sumBefore);
    }

    // The heading and the window title are texts of the dialog's form; the
    // column headers are the dialog's own.
    void autoBackupTextsInTheirContexts()
    {
        // Reads the texts while a translator is active that puts the name of the translation
        // context before each text. A text moved to another context would thus change here even
        // though the user sees the same words.
        vqtest::TempTitleDir dir(QStringLiteral("zaloha"));
        QVERIFY(!makeAuthoredTitle(dir).isEmpty());
        QStringList texts;
        vqtest::ModalAnswerer answers;
        // Rejected in both cases: the dialog is opened to be read, and nothing is restored.
        answers.pushDialog([&texts](QWidget *w) {
            auto *dialog = qobject_cast<vq::AutoBackup *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            texts << dialog->windowTitle();
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("label")))
                texts << label->text();
            for (int column = 0; column < dialog->table()->columnCount(); ++column)
                texts << dialog->table()->horizontalHeaderItem(column)->text();
            return int(QDialog::Rejected);
        });
        {
            // The translator is alive just for this block, and the dialog is built within it, so
            // its texts are looked up while the translator is at work. Other tests see the plain
            // texts again.
            const vqtest::ContextTranslator translator;
            window->on_actionAutoBackups_triggered();
        }
        // The form's texts carry "AutoBackup", the texts set in the class itself "vq::AutoBackup".
        QCOMPARE(texts, (QStringList{QStringLiteral("AutoBackup/Automatické zálohy"),
                                     QStringLiteral("AutoBackup/Automatické zálohy"),
                                     QStringLiteral("vq::AutoBackup/Záloha"),
                                     QStringLiteral("vq::AutoBackup/Vytvořeno dne")}));
    }

    // A failed copy takes its rows back; the new empty page stays. A file of
    // the title that the template's picture would meet is kept and the copy
    // takes a numbered name.
    void templatePageAllOrNothing_data()
    {
        // The result reads as pages, items and the name of the second page. "2|2|Pracovní list" is
        // the old page plus the new one with its two items; "2|0|" is the new page left without
        // items and name.
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("rows");
        QTest::newRow("copied") << QString() << QStringLiteral("2|2|Pracovní list");
        QTest::newRow("file collision") << QStringLiteral("images/user_images/vzor.png")
                                        << QStringLiteral("2|2|Pracovní list");
        QTest::newRow("folder blocked") << QStringLiteral("images/user_images") << QStringLiteral("2|0|");
    }

    // Builds a templates file with a script and a picture, then inserts its page into a new title,
    // with nothing in the way, with a file of the same name, or with a file standing where the
    // folder should be. In the last case the script row has already been written when the picture
    // fails, and has to go again.
    void templatePageAllOrNothing()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, rows);
        QTemporaryDir app;
        // The application folder is a global, so it is pointed at a temporary one and put back
        // right after the command, before the checks that could end the test.
        const QString savedApp = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = app.path();
        const QString templates = app.path() + QStringLiteral("/templates/templates.vq");
        QVERIFY(QDir().mkpath(QFileInfo(templates).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(templates, QStringLiteral("Šablony"), 800, 600));
        QVERIFY(!vqtest::writePictureAt(app.path() + QStringLiteral("/templates/images/user_images/vzor.png"), 8, 8)
                     .isEmpty());
        // The script row comes first, so a failing picture finds it written.
        QVERIFY(vqtest::sqliteCli(templates, QStringLiteral(
            "update pages set name = 'Pracovní list';"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 0, 0, 1, 1, 1, 'script', 'q.hide(1);', '', 0, '' from pages;"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 5, 5, 8, 8, 1, 'image', 'images/user_images/vzor.png', '', 0, '' from pages;")).ok);

        vqtest::TempTitleDir dir(QStringLiteral("sablona"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        if (!blocker.isEmpty()) {
            // A file where the copy needs a folder.
            QDir(dir.filePath(blocker)).removeRecursively();
            QVERIFY(!dir.writeFile(blocker, "jiny obsah").isEmpty());
        }
        QVERIFY(openAsProgram(dir.titlePath()));
        const int firstPage = vq::openTitle->activePageId();

        vqtest::ModalAnswerer answers;
        // Accepts the chooser as it opens, with whatever it has preselected, and rejects any other
        // dialog. The code 1 is QDialog::Accepted.
        answers.pushDialog([](QWidget *w) { return w->inherits("vq::PageTmplDialog") ? 1 : 0; });
        window->on_actionInsTmplPage_triggered();
        vq::titlecontext::appFolder = savedApp;
        vq::openTitle->save();
        // The new page is the active one also in the row where the copying failed.
        QVERIFY(vq::openTitle->activePageId() != firstPage);
        const QString read = vqtest::sqliteCli(dir.titlePath(),
                                               QStringLiteral("select (select count(*) from pages), "
                                                              "(select count(*) from items), "
                                                              "ifnull((select name from pages where ord = 2), '');"))
                                 .out;
        QCOMPARE(read, rows);
        // The file in the way belongs to the title and keeps its content, whether the copy went
        // round it or was stopped by it.
        if (!blocker.isEmpty())
            QCOMPARE(vqtest::readFileAt(dir.filePath(blocker)), QByteArray("jiny obsah"));
        if (rows.startsWith(QLatin1String("2|0"))) {
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            return;
        }
        // A successful insertion shows the chooser and no message after it.
        QCOMPARE(answers.shown().size(), 1);
        const QString src = vqtest::sqliteCli(dir.titlePath(),
                                              QStringLiteral("select src from items where type = 'image';")).out;
        // The size shows that the template's picture is behind the src. The blocking file is plain
        // text, and QImage would give an empty size for it.
        QCOMPARE(QImage(dir.filePath(src)).size(), QSize(8, 8));
        // The original name is used exactly when nothing was in the way.
        QCOMPARE(src == QLatin1String("images/user_images/vzor.png"), blocker.isEmpty());
    }

    // Without the templates file nothing is offered; with its folder an
    // empty templates file is left there.
    void noTemplatesAsksNothing_data()
    {
        // Whether the folder for the templates exists decides if an empty templates file can come
        // into being.
        QTest::addColumn<bool>("folder");
        QTest::newRow("no folder") << false;
        QTest::newRow("empty folder") << true;
    }

    // The message is the one box in both rows; the chooser must not open for an empty list.
    void noTemplatesAsksNothing()
    {
        QFETCH(bool, folder);
        QTemporaryDir app;
        const QString savedApp = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = app.path();
        const QString templates = app.path() + QStringLiteral("/templates/templates.vq");
        if (folder)
            QVERIFY(QDir().mkpath(app.path() + QStringLiteral("/templates")));
        vqtest::TempTitleDir dir(QStringLiteral("bez"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        QVERIFY(openAsProgram(dir.titlePath()));
        vqtest::ModalAnswerer answers;
        window->on_actionInsTmplPage_triggered();
        vq::titlecontext::appFolder = savedApp;
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Není žádná šablona"));
        QCOMPARE(answers.last().text, QStringLiteral("Žádná šablona nebyla nalezena."));
        // The file appears in the second row alone, and the sqlite3 tool finds no table in it.
        QCOMPARE(QFileInfo(templates).isFile(), folder);
        if (folder)
            QCOMPARE(vqtest::sqliteCli(templates, QStringLiteral(".tables")).out, QString());
        // The named connection to the templates file has to be gone when the command returns,
        // otherwise the next use of that name would meet a leftover.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_tmpl_connection")));
    }

    // The active page with a picture, a script naming it, a group of both and
    // an image map on the picture goes into the templates file as a new last
    // page; inserting it into another title brings all of it with new ids.
    void savedTemplateTravels_data()
    {
        // The number of pages in the templates file beforehand and the ord the saved page gets: 6
        // after five pages, and 2 when the pages table is empty.
        QTest::addColumn<int>("templatePages");
        QTest::addColumn<int>("savedOrd");
        QTest::newRow("five pages") << 5 << 6;
        QTest::newRow("no pages") << 0 << 2;
    }

    // Takes a page through both commands, from a source title into the templates file and from
    // there into another title. References inside the page, namely the script's call, the group
    // and the image map, hold item ids, so they have to be changed to the ids the items get in the
    // target.
    void savedTemplateTravels()
    {
        QFETCH(int, templatePages);
        QFETCH(int, savedOrd);
        QTemporaryDir app;
        const QString savedApp = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = app.path();
        const QString templates = app.path() + QStringLiteral("/templates/templates.vq");
        QVERIFY(QDir().mkpath(QFileInfo(templates).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(templates, QStringLiteral("Šablony"), 800, 600));
        // The page that came with the new file is deleted first, so the number of pages is the one
        // from the table.
        QString more = QStringLiteral("delete from pages;");
        for (int ord = 1; ord <= templatePages; ++ord)
            more += QStringLiteral("insert into pages(ord, doc_id, name) values(%1, 1, 'Úvod');").arg(ord);
        QVERIFY(vqtest::sqliteCli(templates, more).ok);

        // Both titles are made before one is open: making a title takes the
        // default connection.
        vqtest::TempTitleDir dir(QStringLiteral("cil"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Cíl"), 800, 600));
        vqtest::TempTitleDir source(QStringLiteral("zdroj"));
        QVERIFY(vqtest::makeTitleFile(source.titlePath(), QStringLiteral("Zdroj"), 800, 600));
        QVERIFY(!source.writePicture(QStringLiteral("images/user_images/obr.png"), 6, 6).isEmpty());
        QVERIFY(openAsProgram(source.titlePath()));
        vq::VarnelFile *title = vq::openTitle;
        const int page = title->activePageId();
        vq::FileItem filler;
        filler.FileItemCache::type = QStringLiteral("rect");
        filler.width = filler.height = 5;
        filler.layer = 1;
        // Three plain items that nothing refers to. With the picture and the script they make the
        // five items that are counted in the templates file and in the target.
        for (int i = 0; i < 3; ++i) {
            vq::FileItem row = filler;
            QVERIFY(title->insertItem(row, page) > 0);
        }
        vq::FileItem pictureRow = filler;
        pictureRow.FileItemCache::type = QStringLiteral("image");
        pictureRow.src = QStringLiteral("images/user_images/obr.png");
        const int picture = title->insertItem(pictureRow, page);
        vq::FileItem scriptRow = filler;
        scriptRow.FileItemCache::type = QStringLiteral("script");
        // The script names the picture by its id, so the picture has to be inserted first.
        scriptRow.src = QStringLiteral("q.hide(%1);").arg(picture);
        const int script = title->insertItem(scriptRow, page);
        QVERIFY(picture > 0 && script > 0);
        QVERIFY(title->createGroup({picture, script}, 2, false, false, QStringLiteral("Skupina"), QString()) > 0);
        vq::ImageMapRegion region;
        // A region on the picture, a square from 0,0 to 4,4, whose action is the script. It ties
        // the two items together in a second way, beside the script's own call.
        region.cycles.append(vq::ImageMapCycle(-1, -1, QStringLiteral("0,0;4,0;4,4;0,4")));
        region.setActions({{script, 0}});
        QList<vq::ImageMapRegion> regions{region};
        QCOMPARE(title->saveImageMap(picture, regions).size(), 1);

        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringLiteral("Úvod"));
        window->on_actionInsPage2Tmpl_triggered();
        // Asking for the name is all that saving shows; a second entry would be an error message.
        QCOMPARE(answers.shown().size(), 1);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_tmpl_connection")));
        const QString saved = vqtest::sqliteCli(templates, QStringLiteral(
            "select ord, name, (select count(*) from items where pg_id = p.id) from pages p "
            "where id = (select max(id) from pages);")).out;
        // The page with the highest id is the one just saved. With five pages before it this reads
        // "6|Úvod|5": ord, name and number of items.
        QCOMPARE(saved, QStringLiteral("%1|Úvod|5").arg(savedOrd));
        QCOMPARE(QImage(app.path() + QStringLiteral("/templates/images/user_images/obr.png")).size(), QSize(6, 6));

        // Into another title after its page 3; the chooser picks the last
        // "Úvod" of several by its position.
        QVERIFY(openAsProgram(dir.titlePath()));
        // The new title has one page. Inserting after 1 and after 2 makes three, the third is made
        // active, and the template therefore arrives as page 4.
        QVERIFY(vq::openTitle->insertPage(1) > 0);
        QVERIFY(vq::openTitle->insertPage(2) > 0);
        QVERIFY(vq::openTitle->setActivePageByOrd(3) >= 0);
        // The saved page has the same name as the pages before it, so the name cannot pick it. It
        // is the last of templatePages + 1 entries, at index templatePages. A chooser with another
        // number of entries is rejected, and the checks below then fail.
        answers.pushDialog([templatePages](QWidget *w) {
            auto *dialog = qobject_cast<vq::PageTmplDialog *>(w);
            if (!dialog || dialog->comboBox->count() != templatePages + 1)
                return 0;
            dialog->comboBox->setCurrentIndex(templatePages);
            return 1;
        });
        window->on_actionInsTmplPage_triggered();
        vq::titlecontext::appFolder = savedApp;
        // The target is read by the sqlite3 tool from here on, so the changes have to be in the
        // file.
        vq::openTitle->save();
        const auto dest = [&dir](const QString &sql) { return vqtest::sqliteCli(dir.titlePath(), sql).out; };
        QCOMPARE(dest(QStringLiteral("select count(*) from items i join pages p on p.id = i.pg_id where p.ord = 4;")),
                 QStringLiteral("5"));
        const QString newPicture = dest(QStringLiteral("select id from items where type = 'image';"));
        const QString newScript = dest(QStringLiteral("select id from items where type = 'script';"));
        QVERIFY(!newPicture.isEmpty() && !newScript.isEmpty());
        // The call in the script has to name the picture's id in this title, read just above, and
        // not the one it had in the source.
        QCOMPARE(dest(QStringLiteral("select src from items where type = 'script';")),
                 QStringLiteral("q.hide(%1);").arg(newPicture));
        // The group kept its name and its two members. An item still pointing to another group id
        // would drop out of the join.
        QCOMPARE(dest(QStringLiteral("select g.name, count(*) from item_groups g join items i on i.group_id = g.id;")),
                 QStringLiteral("Skupina|2"));
        // The map hangs on the new picture and its action leads to the new script.
        QCOMPARE(dest(QStringLiteral("select image_id, action_id from image_maps;")),
                 QStringLiteral("%1|%2").arg(newPicture, newScript));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("images/user_images/obr.png"))).size(), QSize(6, 6));
    }

    // The chooser offers the template pages as the templates file holds
    // them, not by their ords; the choice goes by that position.
    void templatesOfferedAsStored()
    {
        // The three pages get ids 1, 2, 3 but ords 3, 1, 2. In stored order they read "Třetí",
        // "První", "Druhá"; sorted by ord they would begin with "První", so the two orders cannot
        // be confused.
        QTemporaryDir app;
        const QString savedApp = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = app.path();
        // Here a guard puts the application folder back, which also covers a failed check on the
        // way.
        const auto restoreApp = qScopeGuard([&savedApp] { vq::titlecontext::appFolder = savedApp; });
        const QString templates = app.path() + QStringLiteral("/templates/templates.vq");
        QVERIFY(QDir().mkpath(QFileInfo(templates).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(templates, QStringLiteral("Šablony"), 800, 600));
        QVERIFY(vqtest::sqliteCli(templates, QStringLiteral(
            "delete from pages;"
            "insert into pages(id, ord, doc_id, name) values(1, 3, 1, 'Třetí');"
            "insert into pages(id, ord, doc_id, name) values(2, 1, 1, 'První');"
            "insert into pages(id, ord, doc_id, name) values(3, 2, 1, 'Druhá');")).ok);

        vqtest::TempTitleDir dir(QStringLiteral("poradi"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        QVERIFY(openAsProgram(dir.titlePath()));
        vqtest::ModalAnswerer answers;
        QStringList offered;
        answers.pushDialog([&offered](QWidget *w) {
            auto *dialog = qobject_cast<vq::PageTmplDialog *>(w);
            if (!dialog)
                return 0;
            for (int i = 0; i < dialog->comboBox->count(); ++i)
                offered << dialog->comboBox->itemText(i);
            // The first entry is chosen, and the page that arrives must be "Třetí". It becomes
            // page 2, after the single page of the new title.
            dialog->comboBox->setCurrentIndex(0);
            return 1;
        });
        window->on_actionInsTmplPage_triggered();
        QCOMPARE(offered, (QStringList{QStringLiteral("Třetí"), QStringLiteral("První"), QStringLiteral("Druhá")}));
        vq::openTitle->save();
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select name from pages where ord = 2;")).out,
                 QStringLiteral("Třetí"));
    }

    // Without the templates folder saving cannot open the templates file;
    // with the folder alone the new file has no pages table to take a page.
    void savingWithoutTemplatesFile_data()
    {
        // The two rows fail at different steps, opening the database and adding the page, so each
        // has its own message.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder") << false << QStringLiteral("Nepodařilo se otevřít databázi ");
        QTest::newRow("empty folder") << true
                                      << QStringLiteral("Nepodařilo se vložit novou stránku na konec databáze ");
    }

    // The user names the page and gets an error instead of a saved template. The message ends with
    // the full path of the templates file, and the connection is closed although the command
    // failed half-way.
    void savingWithoutTemplatesFile()
    {
        QFETCH(bool, folder);
        QFETCH(QString, message);
        QTemporaryDir app;
        const QString savedApp = vq::titlecontext::appFolder;
        vq::titlecontext::appFolder = app.path();
        if (folder)
            QVERIFY(QDir().mkpath(app.path() + QStringLiteral("/templates")));
        vqtest::TempTitleDir dir(QStringLiteral("bez"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        QVERIFY(openAsProgram(dir.titlePath()));
        vqtest::ModalAnswerer answers;
        answers.pushValue(QStringLiteral("Úvod"));
        window->on_actionInsPage2Tmpl_triggered();
        // Put back before the checks. The expected text therefore uses the temporary folder's own
        // path and not the global.
        vq::titlecontext::appFolder = savedApp;
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message + app.path() + QStringLiteral("/templates/templates.vq"));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_tmpl_connection")));
    }

    // Notes are first stored by one open title and then have to turn up when the window opens the
    // same file itself: as an action for their author and as a note on the page. The title lies in
    // the user's documents folder here, because the relative path under which the notes are kept
    // is taken from there.
    void openingLoadsNoteLayers()
    {
        const QString relative = QStringLiteral("Vrstvy/vrstvy.vq");
        const QString path = QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative);
        vqtest::ModalAnswerer answers;
        // This folder is not temporary, so the title and its cache file from an earlier run are
        // removed first; otherwise old notes could make the test pass.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("_cache"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Vrstvy"), 800, 600));
        // Nobody is logged in, neither in the window nor in the program's own record of the user,
        // so the layer of petr comes from the stored notes and not from a login.
        window->setCurrentUser(vq::FileUser(), QString());
        vq::setCurrentUser(vq::UserCredentials());
        {
            // Notes of an earlier run, kept beside the documents.
            QVERIFY(openAsProgram(path));
            // openAsProgram() has set the folder with 0 as the second argument; with 1 the
            // relative path is the one below the documents folder. The next check confirms this
            // before the note is stored under that path.
            vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
            QCOMPARE(MainWindow::docRelativePath(), relative);
            vq::NoteRec note;
            note.id = 5;
            note.userName = QStringLiteral("petr");
            note.pageId = vq::openTitle->activePageId();
            note.resource = relative;
            note.type = QStringLiteral("note");
            note.src = QStringLiteral("Poznámka");
            // The notes go to a file beside the title, named like it with "_cache" at the end,
            // which is checked once the title is closed.
            QVERIFY(vq::openTitle->mergeServerNotes(0, relative, {note}, note.pageId));
            // Closes the title so that the window finds the notes on disk and not in an object
            // that is still open. The pointer is cleared as in cleanup(), since the object is
            // gone.
            delete vq::openTitle;
            vq::openTitle = nullptr;
        }
        QVERIFY(QFileInfo::exists(path + QStringLiteral("_cache")));
        QString opened = path;
        QVERIFY(window->openTitleFile(opened, nullptr, 0, 0, false, QByteArray()));
        QStringList logins;
        // The actions carry the login of a layer's author in their property "u", so the list shows
        // whose layers were loaded: petr's and no other.
        for (const QAction *action : window->contextActions())
            logins << action->property("u").toString();
        QCOMPARE(logins, QStringList{QStringLiteral("petr")});
        QCOMPARE(vq::openTitle->notesOfUserOnPage(0, vq::openTitle->activePageId()).size(), 1);
        QCOMPARE(vq::openTitle->notesOfUserOnPage(0, vq::openTitle->activePageId()).first().src,
                 QStringLiteral("Poznámka"));
    }
};

// Provides main() with an application object and runs the slots of the class. Since the class with
// Q_OBJECT is defined in this source file, the moc output has to be included after it.
QTEST_MAIN(TestTitleTools)
#include "tst_titletools.moc"
