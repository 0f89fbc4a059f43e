// The main window on a display with its title on a small disk of the test's
// own that fills up: a note typed while the disk is full stays in its editor,
// is written once there is room and is in the file after the save; the bulk
// replacement, a configurator's file and the title's data model name the
// full disk in one sentence and leave the title as it was. The file is read
// back with the sqlite3 tool.

#include "HtmlEditPage.h"
#include "ModalAnswerer.h"
#include "SmallDisk.h"
#include "TitleWindowFixture.h"
#include "../titledb/SqliteCli.h"

#include "editors/HtmlEdit.h"
#include "games/common/GameConfigFile.h"
#include "lists/BulkTextReplace.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

const char fullDiskClause[] = "na disku není volné místo";

} // namespace

class TestFullDiskWritesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void noteTypedOnFullDiskIsSavedLater();
    void bulkReplacementNamesTheFullDisk();
    void configuratorNamesTheFullDisk();
    void dataModelUpgradeNamesTheFullDisk();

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

void TestFullDiskWritesXvfb::noteTypedOnFullDiskIsSavedLater()
{
    const QString typed = QStringLiteral("Poznámka na plném disku");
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
    trigger("actionInsNote");
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.shown().at(1).kind, QStringLiteral("critical"));
    QCOMPARE(answers.shown().at(1).text,
             QStringLiteral("Položku se nepodařilo uložit do titulu, protože %1.").arg(QString::fromUtf8(fullDiskClause)));
    QVERIFY2(secondEditor.contains(typed), qPrintable(secondEditor));
    QVERIFY(save());
    const QString notes = stored(QStringLiteral("select count(*) from items where type = 'note';"));
    QCOMPARE(notes, QStringLiteral("1"));
    const QString src = stored(QStringLiteral("select src from items where type = 'note';"));
    QVERIFY2(src.contains(typed), qPrintable(src));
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

QTEST_MAIN(TestFullDiskWritesXvfb)
#include "tst_fulldiskwrites_xvfb.moc"
