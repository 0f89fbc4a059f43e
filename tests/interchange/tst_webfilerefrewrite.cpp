#include "interchange/WebFileRefRewrite.h"

#include "../titledb/SqliteCli.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Every entry below the folder with a hash of each file's bytes.
QStringList folderState(const QString &folder)
{
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray hash = QFileInfo(path).isFile()
                                    ? QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256).toHex()
                                    : QByteArray("dir");
        state << QDir(folder).relativeFilePath(path) + QLatin1Char(' ') + QString::fromLatin1(hash);
    }
    state.sort();
    return state;
}

const char *const pageText = "<html><!-- Folvex: file=\"../obrazky/Žába.png\" xml_ref_file=\"config.xml\" -->"
                             "<img src=\"x\"><!-- Folvex: file=\"../obrazky/Žába.png\" --></html>";

} // namespace

class TstWebFileRefRewrite : public QObject
{
    Q_OBJECT

private slots:
    void rewritesReferencesOfTheCopy_data()
    {
        QTest::addColumn<QString>("case_");
        QTest::addColumn<QString>("expectedFiles");
        QTest::addColumn<QByteArray>("expectedPage");
        QTest::addColumn<QStringList>("expectedErrors");
        QTest::addColumn<QStringList>("expectedWritten");
        const QByteArray newPage = QByteArray(pageText).replace("Žába.png", "Zaba.png");
        QTest::newRow("page and xml renamed")
            << "plain" << "index.html:config.xml:../obrazky/Zaba.png" << newPage << QStringList()
            << QStringList{"swf/exc3/config.xml", "swf/exc3/index.html"};
        QTest::newRow("quote in the list")
            << "quote" << "index.html:config.xml:../obrazky/Zaba.png:o'neil.png" << newPage << QStringList()
            << QStringList{"swf/exc3/config.xml", "swf/exc3/index.html"};
        QTest::newRow("xml entry outside the title")
            << "outside" << "index.html:config.xml:../obrazky/Zaba.png:../../../../Žába.xml" << newPage
            << QStringList{"Nebyl nalezen soubor \"%1/../../Žába.xml\"."}
            << QStringList{"swf/exc3/config.xml", "swf/exc3/index.html"};
        QTest::newRow("row without an item")
            << "noitem" << "index.html:config.xml:../obrazky/Žába.png" << QByteArray("<none>")
            << QStringList{"Ve web_files vedená položka 5 nebyla nalezena v items."} << QStringList();
        QTest::newRow("page written already")
            << "written" << "index.html:config.xml:../obrazky/Zaba.png" << QByteArray("<none>") << QStringList()
            << QStringList{"swf/exc3/index.html", "swf/exc3/config.xml"};
        QTest::newRow("page target is a folder")
            << "blocked" << "index.html:config.xml:../obrazky/Zaba.png" << QByteArray("<none>")
            << QStringList{"Nepodařilo se vytvořit soubor \"%2/swf/exc3/index.html\"."}
            << QStringList{"swf/exc3/config.xml", "swf/exc3/index.html"};
    }

    void rewritesReferencesOfTheCopy()
    {
        QFETCH(QString, case_);
        QFETCH(QString, expectedFiles);
        QFETCH(QByteArray, expectedPage);
        QFETCH(QStringList, expectedErrors);
        QFETCH(QStringList, expectedWritten);

        QTemporaryDir top;
        const QString source = top.path() + QStringLiteral("/src/Dejepis");
        const QString target = top.path() + QStringLiteral("/dst/Dejepis");
        writeBytes(source + QStringLiteral("/swf/exc3/index.html"), pageText);
        writeBytes(source + QStringLiteral("/swf/exc3/config.xml"),
                   "<config><pic src=\"../obrazky/Žába.png\"/><pic src=\"../obrazky/Žába.png\"/></config>");
        writeBytes(source + QStringLiteral("/swf/obrazky/Žába.png"), "png");
        // Beside the title folders: never read, never written.
        writeBytes(top.path() + QStringLiteral("/Žába.xml"), "<config><pic src=\"Dejepis/swf/obrazky/Žába.png\"/></config>");
        QVERIFY(QDir().mkpath(target));
        if (case_ == QLatin1String("blocked"))
            QVERIFY(QDir().mkpath(target + QStringLiteral("/swf/exc3/index.html")));
        const QStringList outsideBefore = folderState(top.path() + QStringLiteral("/src"))
                                          + QStringList{QString::fromLatin1(readBytes(top.path() + QStringLiteral("/Žába.xml")))};

        QString files = QStringLiteral("index.html:config.xml:../obrazky/Žába.png");
        QString xml = QStringLiteral("config.xml");
        if (case_ == QLatin1String("quote"))
            files += QStringLiteral(":o'neil.png");
        if (case_ == QLatin1String("outside")) {
            files += QStringLiteral(":../../../../Žába.xml");
            xml += QStringLiteral(":../../../../Žába.xml");
        }
        const QString copyDb = target + QStringLiteral("/Dejepis.vq");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rewriteTest"));
            db.setDatabaseName(copyDb);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("create table web_files (id integer primary key, files text, tmpl text, xml text)")));
            query.prepare(QStringLiteral("insert into web_files (id, files, xml) values (5, ?, ?)"));
            query.addBindValue(files);
            query.addBindValue(xml);
            QVERIFY(query.exec());

            vq::WebFilesRecord record;
            record.files = QLatin1Char(':') + files + QLatin1Char(':');
            record.xml = QLatin1Char(':') + xml + QLatin1Char(':');
            if (case_ != QLatin1String("noitem")) {
                record.parts = QStringList{"swf", "exc3"};
                record.last = QStringLiteral("index.html");
            }
            const QList<vq::SafeCopyEntry> renames{{QStringLiteral("swf/obrazky/Žába.png"), QStringLiteral("Zaba.png")},
                                                   {QStringLiteral("swf/exc3/index.html"), QString()}};
            QStringList errors;
            QStringList written;
            if (case_ == QLatin1String("written"))
                written << QStringLiteral("swf/exc3/index.html");
            vq::rewriteWebFileRefs(errors, written, 5, record, source, target, &db, renames, 1);
            db.close();

            QStringList expanded;
            for (const QString &error : qAsConst(expectedErrors))
                expanded << QString(error).replace(QStringLiteral("%1"), source)
                                .replace(QStringLiteral("%2"), QDir::toNativeSeparators(target));
            QCOMPARE(errors, expanded);
            QCOMPARE(written, expectedWritten);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rewriteTest"));

        const vqtest::CliResult row = vqtest::sqliteCli(copyDb, QStringLiteral("select files from web_files where id = 5;"));
        QVERIFY2(row.ok, qPrintable(row.err));
        QCOMPARE(row.out.trimmed(), expectedFiles);
        if (case_ != QLatin1String("blocked"))
            QCOMPARE(readBytes(target + QStringLiteral("/swf/exc3/index.html")), expectedPage);
        else
            QVERIFY(QFileInfo(target + QStringLiteral("/swf/exc3/index.html")).isDir());
        if (case_ != QLatin1String("noitem"))
            QCOMPARE(readBytes(target + QStringLiteral("/swf/exc3/config.xml")),
                     QByteArray("<config><pic src=\"../obrazky/Zaba.png\"/><pic src=\"../obrazky/Zaba.png\"/></config>"));
        const QStringList outsideAfter = folderState(top.path() + QStringLiteral("/src"))
                                         + QStringList{QString::fromLatin1(readBytes(top.path() + QStringLiteral("/Žába.xml")))};
        QCOMPARE(outsideAfter, outsideBefore);
        QVERIFY(!QFileInfo::exists(top.path() + QStringLiteral("/dst/Žába.xml")));
        QCOMPARE(QDir(top.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"dst", "src", "Žába.xml"}));
    }
};

QTEST_GUILESS_MAIN(TstWebFileRefRewrite)
#include "tst_webfilerefrewrite.moc"
