/*
 * Drives vq::createPlayerCopy with a real title window as its parent and scripted dialog answers,
 * then judges it by the message it shows and by what lies on disk afterwards. initTestCase opens
 * the window as the user ucitel, and both tests depend on that name: a title is copied when its
 * author is ucitel and its created_on is set. Each test builds its own title in a temporary
 * folder, queues the folder choice and the button in ModalAnswerer before the call, and compares
 * the files found afterwards with a fixed list.
 */
#include "interchange/PlayerCopy.h"

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QtTest>

namespace {

// Each file below the folder with the hash of its bytes.
QStringList playerCopyState(const QString &folder)
{
    // Paths are relative to folder, so two snapshots of one tree compare equal as long as no file
    // was added, removed, renamed or changed between them.
    QStringList state;
    for (const QString &path : vqtest::filesBelow(folder))
        state << path + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(vqtest::readFileAt(folder + QLatin1Char('/') + path),
                                                                    QCryptographicHash::Sha256).toHex());
    return state;
}

} // namespace

class TstPlayerCopy : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(openTitleWindow(QStringLiteral("Otevreny"), QStringLiteral("Otevreny"), QString(),
                                QStringLiteral("ucitel")));
    }

    void copiesWhatThePlayerNeeds_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("copied");
        // Of the two pictures in images only title_page_3.png is expected, not foto.png. The
        // exercise folder goes along through the item swfplay.html, so tmpl1.swf and data/a.xml
        // are expected although no item names them, but film.flv is not. The files under
        // ../outside are not expected at all.
        QTest::newRow("published by the user")
            << "ucitel" << "2024-01-02" << "Ve složce \"%1\" byla úspěšně vytvořena kopie pro studentský player."
            << QStringList{"Kniha.vq", "images/title_page_3.png", "index.png", "swf/exc4/data/a.xml",
                           "swf/exc4/swfplay.html", "swf/exc4/tmpl1.swf"};
        QTest::newRow("not published") << "ucitel" << "" << "Titul nebyl vypublikován." << QStringList();
        QTest::newRow("published by another user")
            << "jana" << "2024-01-02" << "Titul byl vypublikován uživatelem jana.\nVy jste uživatel ucitel."
            << QStringList();
    }

    void copiesWhatThePlayerNeeds()
    {
        QFETCH(QString, author);
        QFETCH(QString, createdOn);
        QFETCH(QString, message);
        QFETCH(QStringList, copied);

        QTemporaryDir top;
        const QString source = top.path() + QStringLiteral("/src/Kniha");
        const QString chosen = top.path() + QStringLiteral("/usb");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(QDir().mkpath(chosen));
        const QString title = source + QStringLiteral("/Kniha.vq");
        QVERIFY(vqtest::makeTitleFile(title, QStringLiteral("Kniha"), 800, 600, author));
        const struct {
            const char *type;
            const char *src;
        } rows[] = {{"image", "images/title_page_3.png"}, {"image", "images/foto.png"},
                    {"audio", "audio/zvuk.mp3"},          {"video", "video/film.mp4"},
                    {"web", "swf/exc4/swfplay.html"},     {"image", "../outside/Ž_page_1.png"},
                    {"web", "../outside/ex/index.html"}};
        // An empty createdOn is written as the bare word null; a quoted empty string would be a
        // set value in SQLite.
        QString sql = QStringLiteral("update documents set created_on = %1;").arg(createdOn.isEmpty() ? QStringLiteral("null")
                                                                                              : "'" + createdOn + "'");
        int id = 1;
        for (const auto &row : rows)
            sql += QStringLiteral(" insert into items(id, pg_id, type, left, top, width, height, src, layer, name) "
                                  "values(%1, 1, '%2', 1, 1, 20, 20, '%3', 1, 'i%1');")
                       .arg(id++)
                       .arg(QLatin1String(row.type), QString::fromUtf8(row.src));
        const vqtest::CliResult filled = vqtest::sqliteCli(title, sql);
        QVERIFY2(filled.ok, qPrintable(filled.err));
        for (const char *file : {"images/title_page_3.png", "images/foto.png", "audio/zvuk.mp3", "video/film.mp4",
                                 "swf/exc4/tmpl1.swf", "swf/exc4/film.flv", "swf/exc4/data/a.xml"})
            QVERIFY(!vqtest::writeFileAt(source + QLatin1Char('/') + QLatin1String(file), "x").isEmpty());
        QVERIFY(!vqtest::writeFileAt(source + QStringLiteral("/swf/exc4/swfplay.html"),
                                     "<html><embed src=\"film.flv\" width=\"10\"></html>").isEmpty());
        QVERIFY(!vqtest::writePictureAt(source + QStringLiteral("/index.png"), 4, 4).isEmpty());
        QVERIFY(!vqtest::writePictureAt(top.path() + QStringLiteral("/src/outside/Ž_page_1.png"), 4, 4).isEmpty());
        QVERIFY(!vqtest::writeFileAt(top.path() + QStringLiteral("/src/outside/ex/index.html"), "<html></html>").isEmpty());
        const QStringList before = playerCopyState(top.path() + QStringLiteral("/src"));

        vqtest::ModalAnswerer answers;
        answers.pushValue(chosen);
        answers.push(QMessageBox::Ok);
        vq::createPlayerCopy(window, title);
        QVERIFY(!answers.shown().isEmpty());
        QCOMPARE(answers.last().text, QString(message).replace(QStringLiteral("%1"),
                                                               QDir::toNativeSeparators(chosen + QStringLiteral("/Kniha"))));
        QCOMPARE(vqtest::filesBelow(chosen + QStringLiteral("/Kniha")), copied);
        if (!copied.isEmpty()) {
            // The published row copies nothing into video, ext or audio, yet those folders have to
            // exist in the copy.
            for (const char *media : {"images", "swf", "video", "ext", "audio"})
                QVERIFY(QFileInfo(chosen + QStringLiteral("/Kniha/") + QLatin1String(media)).isDir());
        }
        QCOMPARE(playerCopyState(top.path() + QStringLiteral("/src")), before);
        // Hidden entries are listed too, so a temporary file or folder left beside src, usb or the
        // copy fails the test.
        QCOMPARE(QDir(top.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"src", "usb"}));
        QCOMPARE(QDir(chosen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 copied.isEmpty() ? QStringList() : QStringList{"Kniha"});
    }

    void refusesTheTitleFolderItself()
    {
        QTemporaryDir top;
        const QString source = top.path() + QStringLiteral("/Kniha");
        QVERIFY(QDir().mkpath(source));
        const QString title = source + QStringLiteral("/Kniha.vq");
        QVERIFY(vqtest::makeTitleFile(title, QStringLiteral("Kniha"), 800, 600, QStringLiteral("ucitel")));
        QVERIFY(vqtest::sqliteCli(title, QStringLiteral("update documents set created_on = '2024-01-02';")).ok);
        vqtest::ModalAnswerer answers;
        // The copy goes into a folder named after the title, so choosing the parent top gives
        // top/Kniha, which is the source folder itself.
        answers.pushValue(top.path());
        answers.push(QMessageBox::Ok);
        vq::createPlayerCopy(window, title);
        QStringList kinds;
        for (const auto &shown : answers.shown())
            kinds << shown.kind + QLatin1Char(':') + shown.text;
        // Two answers are queued but three dialogs appear: a first one, the refusal, and the
        // folder dialog shown again, for which nothing is queued any more.
        QCOMPARE(kinds.size(), 3);
        QCOMPARE(kinds.at(1), QStringLiteral("critical:Cílová složka je stejná jako zdrojová."));
        QVERIFY2(kinds.at(2).startsWith(QStringLiteral("getExistingDirectory")), qPrintable(kinds.join(" | ")));
        QCOMPARE(vqtest::filesBelow(source), QStringList{"Kniha.vq"});
    }
};

QTEST_MAIN(TstPlayerCopy)
#include "tst_playercopy.moc"
