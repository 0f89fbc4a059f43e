// Commands on the whole title: publishing it for a user (read back with the
// sqlite3 tool) and restoring the published state, the clean-up of unused
// files, the synchronisation refusal for the work title, the copy with safe
// media names, the page imports, texts shown as pictures, the category of the
// active page, the automatic backups, and the note layers a title brings
// along when opened.

#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "dialogs/RadioButtonsDialog.h"
#include "interchange/AutoBackup.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

QByteArray fileSum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

bool openAsProgram(const QString &path)
{
    delete vq::openTitle;
    vq::openTitle = new vq::VarnelFile(path);
    MainWindow::setDocFolder(QFileInfo(path).absolutePath(), 0);
    MainWindow::setTitleWritable(true);
    return vq::openTitle->isOpen();
}

vqtest::ModalAnswerer::DialogFiller chooseFile(const QString &path)
{
    return [path](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    };
}

vqtest::ModalAnswerer::DialogFiller chooseRadio(int index, QString *title = nullptr)
{
    return [index, title](QWidget *dialog) {
        auto *choice = qobject_cast<vq::RadioButtonsDialog *>(dialog);
        if (!choice)
            return int(QDialog::Rejected);
        if (title)
            *title = choice->windowTitle();
        choice->setCheckedIndex(index);
        return int(QDialog::Accepted);
    };
}

const char *const itemRow =
    "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
    "values(?, 0, 0, 10, 10, 1, ?, ?, '', 0, ?);";

const char *const textAsImagesWarning =
    "<b>Zobrazení textu pomocí náhledových obrázků</b><br/><br/>Byl nastaven režim Nastavení &gt; Text jako "
    "obrázky.\nObrázkový náhled textu nelze editovat.\nNaopak editace textu se do obrázkového náhledu nepromítne.";

const char *const restoreQuestion =
    "Objekty vytvořené jiným uživatelem, než autorem učebnice, budou odstraněny.<br/><br/>Opravdu chcete "
    "pokračovat?<br/><br/>";

} // namespace

class TestTitleTools : public QObject
{
    Q_OBJECT

private:
    MainWindow *window = nullptr;

    // The form's action, enabled first (the edition may disable it).
    void trigger(const char *name)
    {
        QAction *action = window->formAction(name);
        QVERIFY2(action, name);
        action->setEnabled(true);
        action->trigger();
    }

    // A title with a picture of a teacher, free-hand strokes and users.
    QString makeAuthoredTitle(vqtest::TempTitleDir &dir)
    {
        const QString path = dir.titlePath();
        if (!vqtest::makeTitleFile(path, QStringLiteral("Učebnice"), 800, 600))
            return QString();
        if (dir.writePicture(QStringLiteral("images/user_images/pouzity.png"), 20, 10).isEmpty())
            return QString();
        if (!openAsProgram(path))
            return QString();
        const int page = vq::openTitle->activePageId();
        vqtest::execSql(QLatin1String(itemRow),
                        {page, QStringLiteral("image"), QStringLiteral("images/user_images/pouzity.png"),
                         QStringLiteral("petr")});
        vqtest::execSql(QLatin1String(itemRow), {page, QStringLiteral("freehand"), QString(), QStringLiteral("jana")});
        vq::openTitle->insertUser(vq::FileUser(QStringLiteral("petr"), QString(), QStringLiteral("digest"), 1,
                                               Qt::red, QString(), QStringLiteral("teacher"), true, false));
        vq::openTitle->insertUser(vq::FileUser(QStringLiteral("jana"), QString(), QStringLiteral("digest"), 2,
                                               Qt::blue, QString(), QStringLiteral("student"), false, false));
        if (!vq::openTitle->commitChanges())
            return QString();
        return path;
    }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        window = MainWindow::instance();
        QVERIFY(window);
    }

    void cleanup()
    {
        delete vq::openTitle;
        vq::openTitle = nullptr;
        MainWindow::setDocFolder(QString(), 0);
    }

    void publishForUser()
    {
        vqtest::TempTitleDir source(QStringLiteral("ucebnice"));
        const QString original = makeAuthoredTitle(source);
        QVERIFY(!original.isEmpty());
        QVERIFY(!source.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        QVERIFY(!source.writePicture(QStringLiteral("index.png"), 16, 16).isEmpty());
        window->setCurrentUser(vq::FileUser(QStringLiteral("petr"), QString(), QStringLiteral("digest"), 1, Qt::red,
                                            QString(), QStringLiteral("teacher"), true, false),
                               QString());
        const QByteArray sumBefore = fileSum(original);

        vqtest::TempTitleDir target(QStringLiteral("vydani"));
        const QString copy = target.path() + QStringLiteral("/vydani/vydani.vq");
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        answers.pushValue(QStringLiteral("ucitel"));
        answers.pushDialog(chooseFile(copy));
        window->on_actionPublish_triggered();
        QVERIFY2(!answers.sawText(QStringLiteral("Publikování bylo stornováno.")), qPrintable(answers.last().text));
        QCOMPARE(answers.shown().first().title, QStringLiteral("Publikovat"));
        QVERIFY(answers.shown().first().text.startsWith(
            QStringLiteral("Všechny položky budou asociovány se zadaným uživatelem.\n")));
        QVERIFY(answers.shown().first().text.endsWith(QStringLiteral("Náhledy stran budou aktualizovány.\n")));

        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(copy).canonicalFilePath());
        const vqtest::CliResult read = vqtest::sqliteCli(
            copy, QStringLiteral("select (select created_by from documents), "
                                 "(select length(created_on) > 0 from documents), "
                                 "(select count(*) from items where type = 'freehand'), "
                                 "(select count(*) from users), "
                                 "(select count(*) from items where created_by is not 'ucitel');"));
        QVERIFY2(read.ok, qPrintable(read.err));
        QCOMPARE(read.out, QStringLiteral("ucitel|1|0|0|0"));
        // The unused picture went from the copy only; the icon came along.
        const QString folder = QFileInfo(copy).absolutePath();
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/images/user_images/pouzity.png")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/user_images/nepouzity.png")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/index.png")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/vydani.ico")));
        QVERIFY(QFileInfo::exists(source.filePath(QStringLiteral("images/user_images/nepouzity.png"))));
        QCOMPARE(fileSum(original), sumBefore);
        // Nobody is logged in afterwards.
        QVERIFY(window->currentUser().login.isEmpty());
        QCOMPARE(window->currentUser().id, -1);

        // A second publication of the copy is refused.
        answers.clear();
        window->on_actionPublish_triggered();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Nelze opakovaně publikovat"));
        QVERIFY(answers.last().text.startsWith(QStringLiteral("Titul už byl vypublikován v čase \"")));
        QVERIFY(answers.last().text.endsWith(QStringLiteral(" uživatelem \"ucitel\".")));
    }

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
        QCOMPARE(vqtest::sqliteCli(copy, QStringLiteral("select ifnull(created_on, '') || '|' || "
                                                        "(select count(*) from users) from documents;")).out,
                 QStringLiteral("|2"));
    }

    void publishStopsWhereAsked_data()
    {
        QTest::addColumn<int>("stopAt");   // 0 warning, 1 user, 2 save
        QTest::addColumn<QString>("lastTitle");
        QTest::newRow("no at the warning") << 0 << "Publikovat";
        QTest::newRow("user cancelled") << 1 << "Storno";
        QTest::newRow("save cancelled") << 2 << "Storno";
    }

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
        if (stopAt >= 2)
            answers.pushValue(QString());
        window->on_actionPublish_triggered();
        QCOMPARE(answers.last().title, lastTitle);
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(original).canonicalFilePath());
        QCOMPARE(vqtest::sqliteCli(original, QStringLiteral("select ifnull(created_on, '') from documents;")).out,
                 QString());
        QCOMPARE(fileSum(original), sumBefore);
    }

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
        action->setChecked(!check);
        vqtest::ModalAnswerer answers;
        action->trigger();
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
        QCOMPARE(vq::openTitle->txt2img(), stored == QLatin1String("1"));
        vq::openTitle->save();
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select txt2img from documents;")).out, stored);
        window->setCurrentUserLogin(QString());
    }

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
        if (before)
            QVERIFY(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("update pages set cat_id = %1;").arg(before)).ok);
        QVERIFY(openAsProgram(dir.titlePath()));
        const int master = vq::openTitle->activePageId();
        int pageId = master;
        if (subPage) {
            pageId = vq::openTitle->insertSubPage(master);
            QVERIFY(pageId > 0);
            QVERIFY(vq::openTitle->commitChanges());
            vq::openTitle->reloadPageCache();
            QVERIFY(vq::openTitle->setActivePage(pageId) >= 0);
        }
        QCOMPARE(vq::openTitle->isModified(), 0);
        QVERIFY(window->quickPanel);
        const int rebuildsBefore = window->quickPanel->rebuildCount();

        vqtest::ModalAnswerer answers;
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
            QCOMPARE(answers.last().items,
                     (QStringList{QStringLiteral("Bez kategorie"), QStringLiteral("Zajímavosti"), QStringLiteral("MPV"),
                                  QStringLiteral("Video"), QStringLiteral("Flash"), QStringLiteral("Tool"),
                                  QStringLiteral("Test")}));
            QCOMPARE(answers.last().value.toString(), preselected);
        }
        QCOMPARE(vq::openTitle->isModified() != 0, written);
        QCOMPARE(window->quickPanel->rebuildCount() - rebuildsBefore, rebuilds);
        vq::openTitle->save();
        QCOMPARE(vqtest::sqliteCli(dir.titlePath(), QStringLiteral("select ifnull(cat_id, '') from pages "
                                                                   "where id = %1;")
                                                        .arg(master))
                     .out,
                 stored);
    }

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
        const QString counts = QStringLiteral("select (select count(*) from pages) || '|' || "
                                              "(select group_concat(type || ':' || created_by, ',') from "
                                              "(select type, created_by from items order by id));");
        const QString before = vqtest::sqliteCli(path, counts).out;
        const QString owner = publisher.isEmpty() ? QStringLiteral("") : publisher;
        QCOMPARE(before, QStringLiteral("2|rect:%1,rect:jana,freehand:%1,rect:jana").arg(owner));
        QVERIFY(openAsProgram(path));
        const int first = vq::openTitle->pageIdByOrd(1);
        const int studentPage = vq::openTitle->pageIdByOrd(2);
        QVERIFY(vq::openTitle->setActivePage(studentPage) >= 0);
        vq::openTitle->showActPage();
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
        QCOMPARE(window->varnelScene()->pageId(), first);
    }

    void removeUnusedKeepsUsedAndOutside()
    {
        vqtest::TempTitleDir dir(QStringLiteral("cisteni"));
        const QString path = makeAuthoredTitle(dir);
        QVERIFY(!path.isEmpty());
        QVERIFY(!dir.writePicture(QStringLiteral("images/user_images/nepouzity.png"), 5, 5).isEmpty());
        QTemporaryDir outside;
        QVERIFY(!vqtest::writeFileAt(outside.path() + QStringLiteral("/cizi.png"), "cizi").isEmpty());
        QVERIFY(QFile::link(outside.path(), dir.filePath(QStringLiteral("images/user_images/odkaz"))));
        const QStringList before = vqtest::filesBelow(dir.filePath(QStringLiteral("images")));
        QVERIFY(before.contains(QStringLiteral("user_images/nepouzity.png")));

        vqtest::ModalAnswerer answers;
        QString choiceTitle;
        answers.pushDialog(chooseRadio(0, &choiceTitle));
        answers.push(QMessageBox::Yes);
        window->on_actionRemoveUnused_triggered();
        QCOMPARE(choiceTitle, QStringLiteral("Vyčistit..."));
        QVERIFY(answers.sawText(QStringLiteral("Nepoužité soubory budou odstraněny.")));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Odstranění nepoužitých souborů"));
        const QStringList after = vqtest::filesBelow(dir.filePath(QStringLiteral("images")));
        QVERIFY2(!after.contains(QStringLiteral("user_images/nepouzity.png")), qPrintable(after.join(' ')));
        QVERIFY2(after.contains(QStringLiteral("user_images/pouzity.png")), qPrintable(after.join(' ')));
        QCOMPARE(vqtest::readFileAt(outside.path() + QStringLiteral("/cizi.png")), QByteArray("cizi"));
    }

    void removeUnusedCancelledChangesNothing_data()
    {
        QTest::addColumn<bool>("cancelChoice");
        QTest::newRow("choice cancelled") << true;
        QTest::newRow("question cancelled") << false;
    }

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

    void syncOfWorkTitleRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("work title") << "newfile.vq" << true;
        QTest::newRow("other case") << "NewFile.vq" << false;
        QTest::newRow("other title") << "dejepis.vq" << false;
    }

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

    void safeNamesCopy_data()
    {
        QTest::addColumn<QString>("target");     // "other", "same" or "" (cancelled)
        QTest::addColumn<bool>("playAudio");
        QTest::addColumn<QString>("lastText");   // start of the last box shown
        QTest::newRow("copied") << "other" << false << "Ve složce \"";
        QTest::newRow("script warned first") << "other" << true << "Ve složce \"";
        QTest::newRow("own folder refused") << "same" << false << "Cílová složka je stejná jako zdrojová.";
        QTest::newRow("folder cancelled") << "" << false << "";
    }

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
        const QStringList titleFiles = vqtest::filesBelow(dir.path());
        QTemporaryDir out;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        if (playAudio)
            answers.push(QMessageBox::Yes);
        if (!target.isEmpty())
            answers.pushValue(target == QLatin1String("same") ? dir.path() : out.path());
        window->on_actionRemoveUnused_triggered();
        QCOMPARE(answers.sawText(QStringLiteral("Obsažena skriptovací operace q.playAudioFile().")), playAudio);
        if (playAudio)
            QCOMPARE(answers.shown().at(1).title, QStringLiteral("Skriptování"));
        QVERIFY(answers.shown().size() >= 2);
        const auto folderQuestion = answers.shown().at(playAudio ? 2 : 1);
        QCOMPARE(folderQuestion.kind, QStringLiteral("getExistingDirectory"));
        QCOMPARE(folderQuestion.title, QStringLiteral("Zvolte cílovou složku"));
        if (lastText.isEmpty())
            QCOMPARE(answers.last().kind, QStringLiteral("getExistingDirectory"));
        else
            QVERIFY2(answers.last().text.startsWith(lastText), qPrintable(answers.last().text));
        const bool copied = target == QLatin1String("other");
        QCOMPARE(QFileInfo::exists(out.path() + QStringLiteral("/kopie.vq")), copied);
        QCOMPARE(vqtest::filesBelow(dir.path()), titleFiles);
    }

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
        const int page = vq::openTitle->activePageId();
        for (const char *src : {"images/user_images/žába s čepicí.png", "images/user_images/odkaz.png",
                                "images/venku/vnitrni.png"})
            vqtest::execSql(QLatin1String(itemRow),
                            {page, QStringLiteral("image"), QString::fromUtf8(src), QStringLiteral("petr")});
        QVERIFY(vq::openTitle->commitChanges());
        const QStringList outsideBefore = vqtest::filesBelow(outside.path());
        const QByteArray sumBefore = fileSum(path);

        QTemporaryDir out;
        vqtest::ModalAnswerer answers;
        answers.pushDialog(chooseRadio(1));
        answers.pushValue(out.path());
        window->on_actionRemoveUnused_triggered();
        // The copy is reported as incomplete, naming what stayed behind.
        QVERIFY2(answers.last().kind == QLatin1String("warning"), qPrintable(answers.last().text));
        QVERIFY2(answers.last().text.contains(QStringLiteral("images/user_images/odkaz.png")),
                 qPrintable(answers.last().text));
        QVERIFY2(answers.last().text.contains(QStringLiteral("images/venku/vnitrni.png")),
                 qPrintable(answers.last().text));
        QCOMPARE(vqtest::filesBelow(out.path()),
                 (QStringList{QStringLiteral("images/user_images/pouzity.png"),
                              QStringLiteral("images/user_images/zaba_s_cepici.png"), QStringLiteral("ucebnice.vq")}));
        const vqtest::CliResult rows = vqtest::sqliteCli(
            out.path() + QStringLiteral("/ucebnice.vq"),
            QStringLiteral("select group_concat(src, ',') from (select src from items where type = 'image' order by id);"));
        QVERIFY2(rows.ok, qPrintable(rows.err));
        QCOMPARE(rows.out, QStringLiteral("images/user_images/pouzity.png,images/user_images/zaba_s_cepici.png,"
                                          "images/user_images/odkaz.png,images/venku/vnitrni.png"));
        // Nothing outside changed, and the title itself kept its names.
        QCOMPARE(vqtest::filesBelow(outside.path()), outsideBefore);
        QCOMPARE(vqtest::readFileAt(outside.path() + QStringLiteral("/slozka/vnitrni.png")), QByteArray("vnitrni"));
        QCOMPARE(fileSum(path), sumBefore);
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("images/user_images/žába s čepicí.png"))));
    }

    void pageImportsNeverClaimSuccess_data()
    {
        QTest::addColumn<int>("which");   // 0 XML, 1 title file
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("xml") << 0 << "information" << "Chyba importu"
                             << "Import stránek ze souboru XML není v této verzi programu k dispozici.";
        // No file chosen: the import ends without a word.
        QTest::newRow("vq, no file") << 1 << "getOpenFileName" << "Zvol vstupní soubor VQ"
                                     << "Vstupní soubor VQ (*.vq)";
    }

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
        QCOMPARE(answers.shown().size(), lastKind.isEmpty() ? 1 : 2);
        if (!lastKind.isEmpty()) {
            QCOMPARE(answers.last().kind, lastKind);
            QCOMPARE(answers.last().title, lastTitle);
        }
    }

    void autoBackupRestore_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("copyFails");
        QTest::newRow("restored") << true << false;
        QTest::newRow("cancelled") << false << false;
        QTest::newRow("copy cannot be written") << true << true;
    }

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
        QVERIFY(vqtest::sqliteCli(backup, QStringLiteral("update documents set name = 'Záloha';")).ok);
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
            if (!lock->isLocked())
                QSKIP("the folder cannot be locked here");
        }

        vqtest::ModalAnswerer answers;
        QStringList rows;
        answers.pushDialog([&rows, &answers, confirm](QWidget *w) {
            auto *dialog = qobject_cast<vq::AutoBackup *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            QTableWidget *table = dialog->table();
            for (int row = 0; row < table->rowCount(); ++row)
                rows << table->item(row, 0)->text() + QLatin1Char('|') + table->item(row, 1)->text();
            answers.push(confirm ? QMessageBox::Yes : QMessageBox::Cancel);
            dialog->on_tableWidget_cellDoubleClicked(0, 1);
            return dialog->result();
        });
        window->on_actionAutoBackups_triggered();
        QCOMPARE(answers.shown().first().title, QStringLiteral("Automatické zálohy"));
        QCOMPARE(rows, (QStringList{QStringLiteral("20240302/zaloha.vq|02.03.2024"),
                                    QStringLiteral("20240101/STARA.VQ|01.01.2024")}));
        QCOMPARE(answers.shown().at(1).title, QStringLiteral("Návrat ke starší verzi dokumentu"));
        QVERIFY(answers.shown().at(1).text.startsWith(
            QStringLiteral("Skutečně chcete aktuální soubor nahradit souborem 20240302/zaloha.vq?")));
        if (copyFails) {
            QCOMPARE(fileSum(path), sumBefore);
            QVERIFY(answers.sawText(QStringLiteral("Nepodařilo se zkopírovat soubor ")));
            bool reported = false;
            for (const auto &shown : answers.shown())
                reported = reported || shown.title == QStringLiteral("Chyba při obnovování zálohy");
            QVERIFY(reported);
            lock.reset();
            return;
        }
        QVERIFY(vq::openTitle);
        QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QCOMPARE(vq::openTitle->document().name, confirm ? QStringLiteral("Záloha") : QStringLiteral("Učebnice"));
        if (!confirm)
            QCOMPARE(fileSum(path), sumBefore);
    }

    void templatePageAllOrNothing_data()
    {
        QTest::addColumn<bool>("collision");
        QTest::newRow("copied") << false;
        QTest::newRow("file collision") << true;
    }

    void templatePageAllOrNothing()
    {
        QFETCH(bool, collision);
        QTemporaryDir app;
        const QString savedApp = MainWindow::appFolder;
        MainWindow::appFolder = app.path();
        const QString templates = app.path() + QStringLiteral("/templates/templates.vq");
        QVERIFY(QDir().mkpath(QFileInfo(templates).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(templates, QStringLiteral("Šablony"), 800, 600));
        QVERIFY(!vqtest::writePictureAt(app.path() + QStringLiteral("/templates/images/user_images/vzor.png"), 8, 8)
                     .isEmpty());
        QVERIFY(vqtest::sqliteCli(templates, QStringLiteral(
            "update pages set name = 'Pracovní list';"
            "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) "
            "select id, 5, 5, 8, 8, 1, 'image', 'images/user_images/vzor.png', '', 0, '' from pages;")).ok);

        vqtest::TempTitleDir dir(QStringLiteral("sablona"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        if (collision)
            QVERIFY(!dir.writeFile(QStringLiteral("images/user_images/vzor.png"), "jiny obsah").isEmpty());
        QVERIFY(openAsProgram(dir.titlePath()));
        const int firstPage = vq::openTitle->activePageId();

        vqtest::ModalAnswerer answers;
        answers.pushDialog([](QWidget *w) { return w->inherits("vq::PageTmplDialog") ? 1 : 0; });
        window->on_actionInsTmplPage_triggered();
        MainWindow::appFolder = savedApp;
        vq::openTitle->save();
        const QString read = vqtest::sqliteCli(dir.titlePath(),
                                               QStringLiteral("select (select count(*) from pages), "
                                                              "(select count(*) from items);")).out;
        if (collision) {
            QCOMPARE(read, QStringLiteral("1|0"));
            QCOMPARE(vq::openTitle->activePageId(), firstPage);
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(vqtest::readFileAt(dir.filePath(QStringLiteral("images/user_images/vzor.png"))),
                     QByteArray("jiny obsah"));
        } else {
            QCOMPARE(read, QStringLiteral("2|1"));
            QVERIFY(vq::openTitle->activePageId() != firstPage);
            QCOMPARE(QImage(dir.filePath(QStringLiteral("images/user_images/vzor.png"))).size(), QSize(8, 8));
            QCOMPARE(answers.shown().size(), 1);
        }
    }

    void noTemplatesAsksNothing()
    {
        QTemporaryDir app;
        const QString savedApp = MainWindow::appFolder;
        MainWindow::appFolder = app.path();
        vqtest::TempTitleDir dir(QStringLiteral("bez"));
        QVERIFY(vqtest::makeTitleFile(dir.titlePath(), QStringLiteral("Titul"), 800, 600));
        QVERIFY(openAsProgram(dir.titlePath()));
        vqtest::ModalAnswerer answers;
        window->on_actionInsTmplPage_triggered();
        MainWindow::appFolder = savedApp;
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Není žádná šablona"));
        QCOMPARE(answers.last().text, QStringLiteral("Žádná šablona nebyla nalezena."));
    }

    void openingLoadsNoteLayers()
    {
        const QString relative = QStringLiteral("Vrstvy/vrstvy.vq");
        const QString path = QDir::cleanPath(MainWindow::homeDocumentsDir() + QLatin1Char('/') + relative);
        vqtest::ModalAnswerer answers;
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("_cache"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Vrstvy"), 800, 600));
        window->setCurrentUser(vq::FileUser(), QString());
        vq::setCurrentUser(vq::UserCredentials());
        {
            // Notes of an earlier run, kept beside the documents.
            QVERIFY(openAsProgram(path));
            MainWindow::setDocFolder(QFileInfo(path).absolutePath(), 1);
            QCOMPARE(MainWindow::docRelativePath(), relative);
            vq::NoteRec note;
            note.id = 5;
            note.userName = QStringLiteral("petr");
            note.pageId = vq::openTitle->activePageId();
            note.resource = relative;
            note.type = QStringLiteral("note");
            note.src = QStringLiteral("Poznámka");
            QVERIFY(vq::openTitle->mergeServerNotes(0, relative, {note}, note.pageId));
            delete vq::openTitle;
            vq::openTitle = nullptr;
        }
        QVERIFY(QFileInfo::exists(path + QStringLiteral("_cache")));
        QString opened = path;
        QVERIFY(window->openTitleFile(opened, nullptr, 0, 0, false, QByteArray()));
        QStringList logins;
        for (const QAction *action : window->contextActions())
            logins << action->property("u").toString();
        QCOMPARE(logins, QStringList{QStringLiteral("petr")});
        QCOMPARE(vq::openTitle->notesOfUserOnPage(0, vq::openTitle->activePageId()).size(), 1);
        QCOMPARE(vq::openTitle->notesOfUserOnPage(0, vq::openTitle->activePageId()).first().src,
                 QStringLiteral("Poznámka"));
    }
};

QTEST_MAIN(TestTitleTools)
#include "tst_titletools.moc"
