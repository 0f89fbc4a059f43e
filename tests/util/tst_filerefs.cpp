// Names of files in page comments and configuration files, with the byte
// ranges where they stand; names that leave the title are never collected.

#include "util/FileRefs.h"

#include "TempTitleDir.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using Ranges = QList<QPair<qint32, qint32>>;
// Checks how file names are picked out of HTML page comments and XML configuration, and that names
// resolving outside the title folder are left out. initTestCase builds one temporary title with an
// exercise folder, and the later tests share it through two members. Each table-driven test feeds
// bytes to a collector and compares the result as one text line written by describe. Page names
// carry a byte range for each place they stand, while in configurations the expected ranges appear
// just for names with non-ASCII letters. The last test covers the variant that reads a
// configuration from disk.
Q_DECLARE_METATYPE(Ranges)

class TestFileRefs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests; if a check in it fails, no test function runs, so
    // the tests can rely on the files being there.
    void initTestCase();
    void pageComments_data();
    void pageComments();
    void pageNamesLeavingTheTitle_data();
    void pageNamesLeavingTheTitle();
    void configValues_data();
    void configValues();
    void configFromFile();

private:
    vqtest::TempTitleDir title;
    // Absolute path of the exercise folder two levels below the title root. Relative names in the
    // tests start here, so "../../" reaches the title root and "../../../" leaves it.
    QString exercise;
};

namespace {

// "name@offset+length;..." of the result, in list order.
QString describe(const QList<vq::FileRefOccurrences> &refs)
{
    QStringList parts;
    for (const vq::FileRefOccurrences &ref : refs) {
        QString part = ref.fileName;
        // A name without occurrences gets no "@" part. A name found twice reads like
        // "a.png@18+5@50+5".
        for (const auto &occurrence : ref.occurrences)
            part += QStringLiteral("@%1+%2").arg(occurrence.first).arg(occurrence.second);
        parts.append(part);
    }
    // A blank entry ahead of a named one shows as a leading semicolon, which configFromFile uses
    // to see that the list was kept.
    return parts.join(QLatin1Char(';'));
}

} // namespace

void TestFileRefs::initTestCase()
{
    QVERIFY(title.isValid());
    exercise = title.path() + QStringLiteral("/swf/exc0001");
    // The names are UTF-8 literals, so they go through fromUtf8; "Žába.png" must reach the disk
    // with its accents for the configuration rows to find it.
    for (const char *name : {"swf/exc0001/a.png", "swf/exc0001/a b.png", "swf/exc0001/Žába.png",
                             "swf/exc0001/12.xml", "swf/exc0001/p1.png", "swf/exc0001/p2.png",
                             "audio/user_audio/beep.wav"})
        QVERIFY(!title.writeFile(QString::fromUtf8(name), "x").isEmpty());
    // A file outside the title, and a link inside it that points there.
    QVERIFY(!vqtest::writeFileAt(title.path() + QStringLiteral("/../outside-secret.txt"), "secret").isEmpty());
    // The link's own path lies inside the exercise while its target does not, so a check on the
    // text of the path alone would let it through.
    QVERIFY(QFile::link(title.path() + QStringLiteral("/../outside-secret.txt"),
                        exercise + QStringLiteral("/leak.txt")));
}

void TestFileRefs::pageComments_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("refs");
    QTest::addColumn<QStringList>("configs");

    // The range starts at the name itself, after the quote: 6 bytes of <html>, 4 of the comment
    // opening, 1 blank, 7 of "Folvex:", 1 blank and 6 of file=" give 25.
    const QByteArray one = "<html><!-- Folvex: file=\"a.png\" xml_ref_file=\"12.xml\" --></html>";
    QTest::newRow("file and configuration")
        << one << QStringLiteral("a.png@25+5") << QStringList{QStringLiteral("12.xml")};
    QTest::newRow("capital attribute names")
        << QByteArray("<html><!-- Folvex: FILE=\"a.png\" XML_REF_FILE=\"12.xml\" --></html>")
        << QStringLiteral("a.png@25+5") << QStringList{QStringLiteral("12.xml")};
    // One entry gathers both places. The first name starts at 4+7+1+6 = 18; the second comment
    // opens at 30, and its line break and blank count too, giving 50.
    QTest::newRow("same file in two comments")
        << QByteArray("<!--Folvex: file='a.png'--><p><!--\n Folvex: file='a.png' -->")
        << QStringLiteral("a.png@18+5@50+5") << QStringList();
    QTest::newRow("other comment") << QByteArray("<!-- Other: file=\"a.png\" -->") << QString() << QStringList();
    QTest::newRow("outside comments") << QByteArray("<p file=\"a.png\">Folvex: file=\"a.png\"</p>")
                                      << QString() << QStringList();
    QTest::newRow("unterminated comment") << QByteArray("<!-- Folvex: file=\"a.png\" ") << QString()
                                          << QStringList();
    QTest::newRow("attribute without value") << QByteArray("<!-- Folvex: file xml_ref_file -->") << QString()
                                             << QStringList();
    // The name is kept as written, not in resolved form, because the range of 31 bytes has to
    // match the text in the page.
    QTest::newRow("up into the title") << QByteArray("<!-- Folvex: file=\"../../audio/user_audio/beep.wav\" -->")
                                       << QStringLiteral("../../audio/user_audio/beep.wav@19+31")
                                       << QStringList();
}

void TestFileRefs::pageComments()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, refs);
    QFETCH(QStringList, configs);
    QList<vq::FileRefOccurrences> found;
    // The stale entry must be gone afterwards even in rows where the page names no configuration,
    // so the collector replaces this list.
    QStringList configNames{QStringLiteral("stale.xml")};
    QStringList outside;
    vq::collectXmlFileRefs(found, configNames, page, QDir(exercise), QDir(title.path()), &outside);
    QCOMPARE(describe(found), refs);
    QCOMPARE(configNames, configs);
    // No row here leaves the title, and a malformed or foreign comment must not be reported as
    // such either.
    QCOMPARE(outside, QStringList());
}

void TestFileRefs::pageNamesLeavingTheTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("parent of the title") << QStringLiteral("../../../outside-secret.txt");
    QTest::newRow("absolute") << QStringLiteral("/etc/hostname");
    QTest::newRow("link out of the title") << QStringLiteral("leak.txt");
    // Backslashes count as separators for this check, so the name is refused like its slash form,
    // yet reported with the spelling of the page.
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\..\\outside-secret.txt");
}

void TestFileRefs::pageNamesLeavingTheTitle()
{
    QFETCH(QString, name);
    // The bad name stands in both attributes, followed by a second file attribute in the same
    // comment, so a refusal must not stop the scan.
    const QByteArray page = "<!-- Folvex: file=\"" + name.toUtf8() + "\" xml_ref_file=\"" + name.toUtf8()
                            + "\" file=\"a.png\" -->";
    QList<vq::FileRefOccurrences> found;
    QStringList configNames;
    QStringList outside;
    vq::collectXmlFileRefs(found, configNames, page, QDir(exercise), QDir(title.path()), &outside);
    // Only the name inside the title is collected; the other is reported
    // for the caller to treat as missing.
    QCOMPARE(describe(found), QStringLiteral("a.png@%1+5").arg(page.indexOf("a.png")));
    QCOMPARE(configNames, QStringList());
    // The name occurs twice in the page but is reported once, with its spelling unchanged.
    QCOMPARE(outside, QStringList{name});
    // The path lookup applies the same limit as the collector and answers with an empty path.
    QVERIFY(vq::fileRefPath(QDir(exercise), name, QDir(title.path())).isEmpty());
}

void TestFileRefs::configValues_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("refs");

    // Žába.png starts at byte 40 and takes 10 bytes (Ž and á two each).
    const QByteArray head = "<?xml version=\"1.0\"?><c><p src=\"";   // 32 bytes
    const QByteArray at40 = "<?xml version=\"1.0\"?>\n<cfg><pictures s=\"";
    QTest::newRow("non-ASCII name") << QByteArray(at40 + "Žába.png\"/></cfg>") << QStringLiteral("x.xml") << true
                                    << QStringLiteral("Žába.png@40+10");
    // Surrounding blanks are not part of the name or its range: two leading blanks move the start
    // from 40 to 42, and the length stays 10.
    QTest::newRow("blanks around") << QByteArray(at40 + "  Žába.png \"/></cfg>") << QStringLiteral("x.xml") << true
                                   << QStringLiteral("Žába.png@42+10");
    // An all-ASCII name is listed without a range, and the blank inside it does not split it.
    QTest::newRow("ASCII name with blank") << QByteArray(head + "a b.png\"/></c>") << QStringLiteral("x.xml") << true
                                           << QStringLiteral("a b.png");
    // A name with no file behind it is dropped, but the call still succeeds; false is expected for
    // input that cannot be used as a whole.
    QTest::newRow("missing file") << QByteArray(head + "none.png\"/></c>") << QStringLiteral("x.xml") << true << QString();
    // An attribute called A0 already stands in the document and must not disturb the offset:
    // 21+3+6+1+6 = 37. The result order differs from the document order.
    QTest::newRow("marker taken") << QByteArray("<?xml version=\"1.0\"?><c A0=\"1\"><p s=\"Žába.png\" t=\"a.png\"/></c>")
                                  << QStringLiteral("x.xml") << true << QStringLiteral("a.png;Žába.png@37+10");
    QTest::newRow("sorted by name") << QByteArray(head + "p2.png\" t=\"a.png\" u=\"p1.png\"/></c>") << QStringLiteral("x.xml")
                                    << true << QStringLiteral("a.png;p1.png;p2.png");
    // Under this own name, the \image names inside the source text are collected too, and sorted.
    // The next row passes the same bytes under another name and gets nothing, still with success.
    QTest::newRow("game 4 pictures") << QByteArray("<g><source>x \\image p2.png y \\image p1.png</source></g>")
                                     << QStringLiteral("game4_config.xml") << true
                                     << QStringLiteral("p1.png;p2.png");
    QTest::newRow("source of another configuration")
        << QByteArray("<g><source>x \\image p2.png y \\image p1.png</source></g>") << QStringLiteral("x.xml")
        << true << QString();
    // Child elements inside source make the whole call fail instead of giving a partial list.
    QTest::newRow("game 4 source with children")
        << QByteArray("<g><source>\\image <b>p1.png</b></source></g>") << QStringLiteral("game4_config.xml")
        << false << QString();
    // The p element is never closed, so parsing fails, and a.png, read before the error, must not
    // remain in the result.
    QTest::newRow("malformed") << QByteArray("<c><p src=\"a.png\"></c>") << QStringLiteral("x.xml") << false
                               << QString();
    QTest::newRow("empty") << QByteArray() << QStringLiteral("x.xml") << false << QString();
    QTest::newRow("up into the title") << head + "../../audio/user_audio/beep.wav\"/></c>"
                                       << QStringLiteral("x.xml") << true
                                       << QStringLiteral("../../audio/user_audio/beep.wav");
    // Unlike the page collector, this call has no list for refused names; they are left out and
    // the result is still true.
    QTest::newRow("leaving the title") << QByteArray(head + "../../../outside-secret.txt\"/></c>") << QStringLiteral("x.xml")
                                       << true << QString();
    QTest::newRow("absolute") << QByteArray(head + "/etc/hostname\"/></c>") << QStringLiteral("x.xml") << true << QString();
    QTest::newRow("link out") << QByteArray(head + "leak.txt\"/></c>") << QStringLiteral("x.xml") << true << QString();
}

void TestFileRefs::configValues()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, ownName);
    QFETCH(bool, ok);
    QFETCH(QString, refs);
    QList<vq::FileRefOccurrences> found;
    found.append(vq::FileRefOccurrences());   // cleared first
    QCOMPARE(vq::collectConfigFileRefs(found, QDir(exercise), xml, ownName, QDir(title.path())), ok);
    QCOMPARE(describe(found), refs);
    // Every range covers exactly the name in the given bytes.
    for (const vq::FileRefOccurrences &ref : found) {
        // Offsets count bytes, so the slice is cut from the raw array and decoded afterwards;
        // cutting decoded text would go wrong after the first two-byte letter.
        for (const auto &occurrence : ref.occurrences)
            QCOMPARE(QString::fromUtf8(xml.mid(occurrence.first, occurrence.second)), ref.fileName);
    }
}

void TestFileRefs::configFromFile()
{
    const QString empty = title.writeFile(QStringLiteral("swf/exc0001/empty.xml"), QByteArray());
    const QString config = title.writeFile(QStringLiteral("swf/exc0001/c.xml"), "<c s=\"a.png\"/>");
    QList<vq::FileRefOccurrences> found;
    found.append(vq::FileRefOccurrences());
    QVERIFY(!vq::collectConfigFileRefsFromFile(found, QDir(exercise), empty, QDir(title.path())));
    QVERIFY(!vq::collectConfigFileRefsFromFile(found, QDir(exercise), exercise + "/none.xml", QDir(title.path())));
    // Both failures, an empty file and one that does not exist, must leave the caller's list as it
    // was, with its single blank entry.
    QCOMPARE(found.size(), 1);
    QVERIFY(vq::collectConfigFileRefsFromFile(found, QDir(exercise), config, QDir(title.path())));
    // Appended to what the list held.
    QCOMPARE(describe(found), QStringLiteral(";a.png"));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestFileRefs)
#include "tst_filerefs.moc"
