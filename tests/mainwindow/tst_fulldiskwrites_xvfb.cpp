// The main window on a display with its title on a small disk of the test's
// own that fills up: a note typed while the disk is full stays in its editor,
// is written once there is room and is in the file after the save; the bulk
// replacement, a configurator's file and the title's data model name the
// full disk in one sentence and leave the title as it was; a move made while
// there was room is saved neither by Ctrl+S, the autosave nor the save at
// quit on the full disk, each naming the full disk, and is in the file after
// the save once there is room. The file is read back with the sqlite3 tool.

#include "HtmlEditPage.h"
#include "ModalAnswerer.h"
#include "SmallDisk.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "editors/HtmlEdit.h"
#include "games/common/GameConfigFile.h"
#include "interchange/ImportHTML.h"
#include "lists/BulkTextReplace.h"
#include "mainwindow/MainWindow.h"
#include "player/previews/PagePreview.h"
#include "player/previews/PagePreviewModel.h"
#include "player/previews/PagePreviewSID.h"
#include "player/previews/PagePreviewTV.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "script/CyclicItems.h"
#include "templates/tmpl23/Tmpl23Dialog.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

const char fullDiskClause[] = "na disku není volné místo";

QString unsavedItemText()
{
    return QStringLiteral("Položku se nepodařilo uložit do titulu, protože %1.").arg(QString::fromUtf8(fullDiskClause));
}

// A note row on the active page, as the insert actions make it.
vq::FileItem noteRow(const QString &src)
{
    return vq::FileItem(-1, -1, QStringLiteral("note"), 40, 40, 32, 32, src, 112, QString(), QString(), QString(),
                        QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                        QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

} // namespace

class TestFullDiskWritesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedItemOnFullDiskIsSavedLater_data();
    void typedItemOnFullDiskIsSavedLater();
    void contextMenuNoteKeepsItsEditor();
    void pasteOnFullDiskPastesNothing();
    void duplicatePageOnFullDiskAddsNoPage_data();
    void duplicatePageOnFullDiskAddsNoPage();
    void mediaInsertNamesTheFullDisk();
    void mediaCopyNamesTheFullDisk();
    void generatorNamesTheFullDisk();
    void htmlImportNamesTheFullDisk();
    void bulkReplacementNamesTheFullDisk();
    void configuratorNamesTheFullDisk();
    void templateConfiguratorNamesTheFullDisk();
    void dataModelUpgradeNamesTheFullDisk();
    void savesOfAChangeMadeWithRoomNameTheFullDisk_data();
    void savesOfAChangeMadeWithRoomNameTheFullDisk();

private:
    QString stored(const QString &sql) { return vqtest::sqliteCli(titlePath, sql).out.trimmed(); }
    bool save() { return vq::openTitle && vq::openTitle->commitChanges(); }

    std::unique_ptr<vqtest::SmallDisk> disk;
};

void TestFullDiskWritesXvfb::initTestCase()
{
    QVERIFY(sandbox.isValid());
    disk.reset(new vqtest::SmallDisk(sandbox.filePath(QStringLiteral("plny")), 4 * 1024 * 1024));
    if (!disk->isMounted())
        QSKIP(qPrintable(QStringLiteral("no small disk of its own: ") + disk->refusal()));
    QVERIFY(openTitleWindow(QStringLiteral("plny"), QStringLiteral("Plný disk")));
    QVERIFY(QFileInfo(titlePath).absolutePath().startsWith(disk->path()));
}

void TestFullDiskWritesXvfb::cleanupTestCase()
{
    if (window && vq::openTitle)
        vq::openTitle->discardChanges();
    disk.reset();
}

void TestFullDiskWritesXvfb::init()
{
    QVERIFY(save());
}

void TestFullDiskWritesXvfb::cleanup()
{
    // Room again for the next case, whatever this one left.
    disk->freeSpace();
}

void TestFullDiskWritesXvfb::typedItemOnFullDiskIsSavedLater_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QString>("type");
    QTest::newRow("Vložit › Poznámka") << QByteArray("actionInsNote") << QStringLiteral("note");
    QTest::newRow("Vložit › Text") << QByteArray("actionInsText") << QStringLiteral("text");
}

void TestFullDiskWritesXvfb::typedItemOnFullDiskIsSavedLater()
{
    QFETCH(QByteArray, action);
    QFETCH(QString, type);
    const QString typed = QStringLiteral("Napsáno na plném disku (%1)").arg(type);
    QVERIFY(disk->fill());
    QString secondEditor;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        vqtest::setHtmlEditPlainText(editor, typed);
        return int(QDialog::Accepted);
    });
    answers.push(QMessageBox::Ok);
    // The same editor again, with the text: the space is freed and OK pressed.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        secondEditor = editor->plainText();
        disk->freeSpace();
        return int(QDialog::Accepted);
    });
    trigger(action.constData());
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("critical"));
    QCOMPARE(answers.shown().at(1).text, unsavedItemText());
    QVERIFY2(secondEditor.contains(typed), qPrintable(secondEditor));
    QVERIFY(save());
    // One row: the refused one was never written by the later save.
    const QString rows = stored(QStringLiteral("select group_concat(src, ' | ') from items where type = '%1' "
                                               "and src like '%%2%';")
                                    .arg(type, typed));
    QVERIFY2(rows.contains(typed) && !rows.contains(QLatin1String(" | ")), qPrintable(rows));
}

void TestFullDiskWritesXvfb::contextMenuNoteKeepsItsEditor()
{
    // The page's context menu asks for the note's text as the menu bar does:
    // the editor comes back with the text until the title takes it.
    const QString typed = QStringLiteral("Poznámka místní nabídky");
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    QVERIFY(disk->fill());
    QStringList editorTexts;
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        vqtest::setHtmlEditPlainText(editor, typed);
        return int(QDialog::Accepted);
    });
    answers.push(QMessageBox::Ok);
    // Still full: OK again gives the same message and the same editor.
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        editorTexts << (editor ? editor->plainText() : QString());
        return int(editor ? QDialog::Accepted : QDialog::Rejected);
    });
    answers.push(QMessageBox::Ok);
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::HtmlEdit *>(dialog);
        editorTexts << (editor ? editor->plainText() : QString());
        disk->freeSpace();
        return int(editor ? QDialog::Accepted : QDialog::Rejected);
    });
    scene->insNoteItem();
    QCOMPARE(answers.shown().size(), 5);
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("critical"));
    QCOMPARE(answers.shown().at(1).text, unsavedItemText());
    QCOMPARE(answers.shown().at(3).text, unsavedItemText());
    QCOMPARE(editorTexts.size(), 2);
    for (const QString &text : qAsConst(editorTexts))
        QVERIFY2(text.contains(typed), qPrintable(text));
    QVERIFY(save());
    const QString src = stored(QStringLiteral("select group_concat(src) from items where type = 'note';"));
    QVERIFY2(src.contains(typed), qPrintable(src));
    QCOMPARE(stored(QStringLiteral("select count(*) from items where type = 'note' and src like '%místní nabídky%';")),
             QStringLiteral("1"));
}

void TestFullDiskWritesXvfb::pasteOnFullDiskPastesNothing()
{
    vq::FileItem first = noteRow(QStringLiteral("<p>první</p>"));
    vq::FileItem second = noteRow(QStringLiteral("<p>druhá</p>"));
    const int firstId = vq::openTitle->insertItem(first, vq::openTitle->activePageId());
    const int secondId = vq::openTitle->insertItem(second, vq::openTitle->activePageId());
    QVERIFY(firstId > 0 && secondId > 0);
    QVERIFY(save());
    const QString copied = vq::openTitle->fileName() + QStringLiteral("\n%1:note\n%2:note\n").arg(firstId).arg(secondId);
    QApplication::clipboard()->setText(copied, QClipboard::Clipboard);
    const QString countSql = QStringLiteral("select count(*) from items;");
    const QString before = stored(countSql);
    QVERIFY(disk->fill());
    {
        vqtest::ModalAnswerer answers;
        trigger("actionPaste");
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().text, QStringLiteral("Objekty ze schránky se nepodařilo vložit do titulu, protože %1.")
                                          .arg(QString::fromUtf8(fullDiskClause)));
    }
    // The copy is still on the clipboard; nothing of the paste reaches the file.
    QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), copied);
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
    // With room the same clipboard pastes both.
    vqtest::ModalAnswerer answers;
    trigger("actionPaste");
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY(save());
    QCOMPARE(stored(countSql), QString::number(before.toInt() + 2));
}

void TestFullDiskWritesXvfb::duplicatePageOnFullDiskAddsNoPage_data()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("noteSize");
    // No byte: the new page itself is refused.
    QTest::newRow("no room at all") << 0 << 16;
    // Room for the new page, not for its items: with a cache of a few pages
    // the copy of a large note reaches the full file at once.
    QTest::newRow("room for the page only") << 64 * 1024 << 400 * 1024;
}

void TestFullDiskWritesXvfb::duplicatePageOnFullDiskAddsNoPage()
{
    QFETCH(int, room);
    QFETCH(int, noteSize);
    // A page with a master and two notes, listed second in the page
    // previews with the sub-page menu.
    const int master = vq::openTitle->activePageId();
    const int sub = vq::openTitle->insertPage(1);
    QVERIFY(sub > 0);
    {
        QSqlQuery update(*vq::openTitle->database);
        QVERIFY(update.prepare(QStringLiteral("update pages set master_id = ? where id = ?;")));
        update.addBindValue(master);
        update.addBindValue(sub);
        QVERIFY(update.exec());
    }
    vq::openTitle->reloadPageCache();
    vq::FileItem first = noteRow(QStringLiteral("<p>první %1</p>").arg(QString(noteSize, QLatin1Char('x'))));
    vq::FileItem second = noteRow(QStringLiteral("<p>druhá</p>"));
    QVERIFY(vq::openTitle->insertItem(first, sub) > 0);
    QVERIFY(vq::openTitle->insertItem(second, sub) > 0);
    QVERIFY(save());
    const QString countSql = QStringLiteral("select count(*) from pages; select count(*) from items;");
    const QString before = stored(countSql);
    const int pagesBefore = vq::openTitle->pageCount();
    vq::PagePreview list(nullptr);
    list.resize(300, 600);
    list.show();
    VQ_WAIT_VERIFY(list.listedPages().size() >= 2 && list.listedPages().at(1)->pageId == sub,
                   QString::number(list.listedPages().size()));
    vq::PagePreviewTV *table = list.tableView();
    const auto duplicate = [&]() {
        const QModelIndex cell = list.tableModel()->index(7, 2);
        table->scrollTo(cell);
        list.pressAt(table->visualRect(cell).center(), Qt::RightButton, QPoint(10, 10));
        QMenu *menu = list.subPageContextMenu();
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Zduplikovat"));
        menu->actions().first()->trigger();
        menu->close();
    };
    const QString reserve = disk->path() + QStringLiteral("/reserve");
    if (room > 0) {
        QFile file(reserve);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(room, 'r')), qint64(room));
    }
    QVERIFY(disk->fill());
    QVERIFY(!QFileInfo::exists(reserve) || QFile::remove(reserve));
    QSqlQuery pragma(*vq::openTitle->database);
    QVERIFY(pragma.exec(QStringLiteral("pragma cache_size = %1;").arg(room > 0 ? 4 : -2000)));
    {
        vqtest::ModalAnswerer answers;
        duplicate();
        VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("no message"));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().text, QStringLiteral("Stránku se nepodařilo zduplikovat, protože %1.")
                                          .arg(QString::fromUtf8(fullDiskClause)));
    }
    QVERIFY(pragma.exec(QStringLiteral("pragma cache_size = -2000;")));
    // No empty page is left, neither in the program nor in the file.
    QCOMPARE(vq::openTitle->pageCount(), pagesBefore);
    QVERIFY(vq::openTitle->cachedPage(vq::openTitle->activePageId()));
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
    // With room the same duplicate copies the page with both notes.
    vqtest::ModalAnswerer answers;
    duplicate();
    VQ_WAIT_COMPARE(vq::openTitle->pageCount(), pagesBefore + 1);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY(save());
    const int copy = vq::openTitle->activePageId();
    QVERIFY(copy != sub && copy != master);
    QCOMPARE(stored(QStringLiteral("select count(*) from items where pg_id = %1;").arg(copy)), QStringLiteral("2"));
}

void TestFullDiskWritesXvfb::mediaInsertNamesTheFullDisk()
{
    // A sound already in the title's folder: nothing to copy, only the row.
    const QString sound = titleFolder + QStringLiteral("/audio/zvuk.mp3");
    QVERIFY(QDir().mkpath(QFileInfo(sound).absolutePath()));
    {
        QFile file(sound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(64, 'a')) == 64);
    }
    const QString countSql = QStringLiteral("select count(*) from items where type = 'audio';");
    const QString before = stored(countSql);
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    window->insertAudioFile(sound, 100, 100);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().text, unsavedItemText());
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
}

void TestFullDiskWritesXvfb::mediaCopyNamesTheFullDisk()
{
    // A sound from elsewhere is copied into the title's sounds first: the
    // copy meets the full disk.
    const QString sound = sandbox.filePath(QStringLiteral("venku.mp3"));
    {
        QFile file(sound);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(64 * 1024, 'a')), qint64(64 * 1024));
    }
    const QString userFolder = titleFolder + QStringLiteral("/audio/user_audio");
    const QString target = userFolder + QStringLiteral("/venku.mp3");
    const QString countSql = QStringLiteral("select count(*) from items where type = 'audio';");
    const QString before = stored(countSql);
    QVERIFY(disk->fill());
    {
        vqtest::ModalAnswerer answers;
        window->insertAudioFile(sound, 100, 100);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().text, QStringLiteral("Nelze psát do souboru \"%1\", protože %2.")
                                          .arg(QDir::toNativeSeparators(target), QString::fromUtf8(fullDiskClause)));
    }
    // Neither a row nor a cut file stays.
    QCOMPARE(QDir(userFolder).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
    // With room the same insert copies the whole file.
    vqtest::ModalAnswerer answers;
    window->insertAudioFile(sound, 100, 100);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(QFileInfo(target).size(), qint64(64 * 1024));
    QVERIFY(save());
    QCOMPARE(stored(countSql), QString::number(before.toInt() + 1));
}

void TestFullDiskWritesXvfb::generatorNamesTheFullDisk()
{
    // The click cycle of two notes: its copies meet the full disk.
    vq::FileItem first = noteRow(QStringLiteral("<p>první</p>"));
    vq::FileItem second = noteRow(QStringLiteral("<p>druhá</p>"));
    const int firstId = vq::openTitle->insertItem(first, vq::openTitle->activePageId());
    const int secondId = vq::openTitle->insertItem(second, vq::openTitle->activePageId());
    QVERIFY(firstId > 0 && secondId > 0);
    QVERIFY(save());
    const QString countSql = QStringLiteral("select count(*) from items;");
    const QString before = stored(countSql);
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    vq::CyclicItems dialog(window, nullptr);
    dialog.show();
    dialog.findChild<QPlainTextEdit *>("idTextEdit")->setPlainText(QStringLiteral("%1 %2").arg(firstId).arg(secondId));
    dialog.findChild<QPushButton *>("generateButton")->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se vygenerovat všechny skripty, protože %1.")
                                      .arg(QString::fromUtf8(fullDiskClause)));
    QVERIFY(dialog.isVisible());
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
}

void TestFullDiskWritesXvfb::htmlImportNamesTheFullDisk()
{
    // The pages come from elsewhere; the title's disk is full.
    QTemporaryDir pages;
    QVERIFY(pages.isValid());
    {
        QFile page(pages.filePath(QStringLiteral("x_page_1.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The glyph converter's form: one svg drawing the letter A.
        page.write("<html><head></head><body><svg width=\"200px\" height=\"100px\" viewBox=\"0 0 200 100\">"
                   "<defs>\n<symbol id=\"a\" data-unicode=\"0041\"><path style=\"fill:#000\" "
                   "d=\"M0 0L10 0L10 12L0 12Z\"></path></symbol>\n</defs>\n<g style=\"fill:black\">"
                   "<use xlink:href=\"#a\" x=\"10\" y=\"20\"></use>\n</g>\n</svg>\n</body></html>");
    }
    const QString countSql = QStringLiteral("select count(*) from pages; select count(*) from items;");
    const QString before = stored(countSql);
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    const QString folder = pages.path();
    answers.pushDialog([&](QWidget *dialog) {
        auto *import = qobject_cast<vq::ImportHTML *>(dialog);
        if (!import)
            return int(QDialog::Rejected);
        import->leFolder->setText(QDir::toNativeSeparators(folder));
        import->rbAddEnd->setChecked(true);
        import->butOK->click();
        return import->result();
    });
    window->on_actionImportHTML_triggered();
    QVERIFY(answers.shown().size() >= 2);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The page's first file is the first write to meet the full disk.
    const QString svgText = titleFolder + QStringLiteral("/swf/user_swf/exc0001/SVGTEXT");
    QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se zapsat do souboru \"%1\", protože %2.")
                                      .arg(QDir::toNativeSeparators(svgText), QString::fromUtf8(fullDiskClause)));
    for (const auto &shown : answers.shown())
        QVERIFY2(shown.title != QLatin1String("Import ok"), qPrintable(shown.text));
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(countSql), before);
}

void TestFullDiskWritesXvfb::bulkReplacementNamesTheFullDisk()
{
    vq::FileItem row(-1, -1, QStringLiteral("note"), 40, 40, 32, 32, QStringLiteral("<p>starý svět</p>"), 112,
                     QString(), QString(), QString(), QString(), 1, false, QString(), 0, false, false, 0, 0,
                     QStringLiteral("2"), QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
    const int id = vq::openTitle->insertItem(row, vq::openTitle->activePageId());
    QVERIFY(id > 0);
    QVERIFY(save());
    const QString before = stored(QStringLiteral("select src from items where id = %1;").arg(id));
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("mír"));
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({id}), window), vq::BulkTextReplace::Failed);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().text, QStringLiteral("Náhradu se nepodařilo uložit, protože %1; žádná položka nebyla "
                                                 "změněna.")
                                      .arg(QString::fromUtf8(fullDiskClause)));
    // With room again the save writes no replacement.
    QVERIFY(disk->freeSpace());
    QVERIFY(save());
    QCOMPARE(stored(QStringLiteral("select src from items where id = %1;").arg(id)), before);
}

void TestFullDiskWritesXvfb::configuratorNamesTheFullDisk()
{
    const QString path = titleFolder + QStringLiteral("/game_config.xml");
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    QVERIFY(!vq::writeGameConfig(window, path, QStringLiteral("<game>%1</game>").arg(QString(64 * 1024, QLatin1Char('x')))));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QCOMPARE(answers.last().text, QStringLiteral("Nelze zapsat soubor %1, protože %2.")
                                      .arg(path, QString::fromUtf8(fullDiskClause)));
    QVERIFY(!QFileInfo::exists(path));
}

void TestFullDiskWritesXvfb::templateConfiguratorNamesTheFullDisk()
{
    // A configurator with a writer of its own: its box and title stay, the
    // text names the full disk, and no file is left cut.
    const QString folder = titleFolder + QStringLiteral("/exc_tmpl23");
    QVERIFY(QDir().mkpath(folder));
    vqtest::ModalAnswerer answers;
    vq::Tmpl23Dialog dialog{QDir(folder), QStringLiteral("tmpl23.html"), nullptr};
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY(disk->fill());
    QVERIFY(!dialog.saveConfig());
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QCOMPARE(answers.last().text, QStringLiteral("Nelze zapsat soubor tmpl23_config.xml, protože %1.")
                                      .arg(QString::fromUtf8(fullDiskClause)));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
    // With room again the same dialog writes it.
    QVERIFY(disk->freeSpace());
    QVERIFY(dialog.saveConfig());
    QVERIFY(QFileInfo(folder + QStringLiteral("/tmpl23_config.xml")).size() > 0);
}

void TestFullDiskWritesXvfb::dataModelUpgradeNamesTheFullDisk()
{
    // An old title without the tables of the current data model.
    const QString path = titleFolder + QStringLiteral("/stary.vq");
    QCOMPARE(vqtest::sqliteCli(path, QStringLiteral("create table documents(id integer primary key);")).ok, true);
    const QString before = vqtest::sqliteCli(path, QStringLiteral(".schema")).out;
    QVERIFY(disk->fill());
    vqtest::ModalAnswerer answers;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("full_disk_upgrade"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QCOMPARE(vq::VarnelFile::upgradeTables(&db, false), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("full_disk_upgrade"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Nepodařilo se upravit datový model titulu, protože %1.")
                                      .arg(QString::fromUtf8(fullDiskClause)));
    QVERIFY(disk->freeSpace());
    QCOMPARE(vqtest::sqliteCli(path, QStringLiteral(".schema")).out, before);
}

void TestFullDiskWritesXvfb::savesOfAChangeMadeWithRoomNameTheFullDisk_data()
{
    const QString fullDisk = QString::fromUtf8(fullDiskClause);
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+S") << QStringLiteral("keys")
                            << QStringLiteral("Titul se nepodařilo uložit, protože %1; změny zůstávají v programu "
                                              "neuložené a uložíte je, až bude zápis opět možný.")
                                   .arg(fullDisk);
    QTest::newRow("autosave") << QStringLiteral("autosave")
                              << QStringLiteral("Titul se nepodařilo uložit, protože %1; změny zůstávají v programu "
                                                "neuložené a uložíte je, až bude zápis opět možný.")
                                     .arg(fullDisk);
    QTest::newRow("quit") << QStringLiteral("quit")
                          << QStringLiteral("Titul se nepodařilo uložit, protože %1, a aplikace proto zůstává "
                                            "spuštěná se všemi změnami; chcete je uložit jako nový titul?")
                                 .arg(fullDisk);
}

void TestFullDiskWritesXvfb::savesOfAChangeMadeWithRoomNameTheFullDisk()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    // A note on the first page, shown and saved.
    vq::openTitle->setActivePageByOrd(1);
    vq::FileItem note = noteRow(QStringLiteral("<p>posunutá</p>"));
    const int id = vq::openTitle->insertItem(note, vq::openTitle->activePageId());
    QVERIFY(id > 0);
    QVERIFY(save());
    vq::openTitle->showActPage();
    vq::VarnelScene *scene = window->varnelScene();
    QVERIFY(scene);
    QGraphicsItem *shown = nullptr;
    for (QGraphicsItem *item : scene->items()) {
        const auto *row = dynamic_cast<vq::FileItem *>(item);
        if (row && row->id == id)
            shown = item;
    }
    QVERIFY(shown);
    const QString placeSql = QStringLiteral("select left from items where id = %1;").arg(id);
    QCOMPARE(stored(placeSql), QStringLiteral("40"));

    // While there is room the user moves it with the keys; the disk fills
    // before the move is saved. The save renders the page's preview first,
    // the first write to meet the full disk.
    scene->clearSelection();
    shown->setSelected(true);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->view()->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(window->view()->viewport(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(int(shown->scenePos().x()), 70);
    QAction *saveAction = window->formAction("actionSave");
    VQ_WAIT_VERIFY(saveAction->isEnabled(), QStringLiteral("Uložit is not offered after the move"));
    QVERIFY(disk->fill());

    {
        vqtest::ModalAnswerer answers;
        if (path == QLatin1String("keys")) {
            QTest::keyClick(window->view()->viewport(), Qt::Key_S, Qt::ControlModifier);
        } else if (path == QLatin1String("autosave")) {
            // Due a moment from now, from the title's own timer.
            const int period = vq::prefs.autoSavePeriod;
            vq::prefs.autoSavePeriod = 1;
            vq::openTitle->lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 60000 + 50;
            vq::openTitle->startAutosaveTimer();
            VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("the autosave told nothing"));
            vq::prefs.autoSavePeriod = period;
            vq::openTitle->startAutosaveTimer();
        } else {
            // Saving is asked; the save fails and the window stays.
            answers.push(QMessageBox::Yes);
            answers.push(QMessageBox::No);
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
            QCOMPARE(answers.shown().value(0).title, QStringLiteral("Uložení změn"));
        }
        VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QStringLiteral("the failed save told nothing"));
        QCOMPARE(answers.last().kind, path == QLatin1String("quit") ? QStringLiteral("warning")
                                                                   : QStringLiteral("critical"));
        QCOMPARE(answers.last().text, text);
    }
    QVERIFY(vq::openTitle->isModified() > 0);
    QCOMPARE(stored(placeSql), QStringLiteral("40"));

    // Room again: Ctrl+S writes the move made before the disk filled.
    QVERIFY(disk->freeSpace());
    vqtest::ModalAnswerer answers;
    QTest::keyClick(window->view()->viewport(), Qt::Key_S, Qt::ControlModifier);
    VQ_WAIT_COMPARE(vq::openTitle->isModified(), 0);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(stored(placeSql), QStringLiteral("70"));
}

QTEST_MAIN(TestFullDiskWritesXvfb)
#include "tst_fulldiskwrites_xvfb.moc"
