// The clipboard text of copied items: written in order of id, read back
// strictly for the open title only.
#include "TempTitleDir.h"
#include "mainwindow/MainWindow.h"
#include "titledb/ClipboardText.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QtTest>

#include <memory>

namespace {

// The rows of parse_data() that change the letter case or the file name spell this path out again,
// so a change here has to be made there too. The Č is there to cover letters outside ASCII.
const QString clipTitle = QStringLiteral("/home/anna/Učebnice/kniha.vq");

// Sets only the id and the type, the two values that appear in a clipboard line.
vq::FileItem clipRow(int id, const QString &type)
{
    vq::FileItem row;
    row.id = id;
    row.type = type;
    return row;
}

} // namespace

// The tests go from the inside out: reading one id, writing the text, reading it for a path passed
// in, and last reading it for whichever title is open. Only openTitle() needs a real file and the
// global title; the others work on strings and on rows in memory.
class TestClipboardText : public QObject
{
    Q_OBJECT

private slots:
    void strictId_data();
    void strictId();
    void writeInOrder();
    void writeNothing();
    void parse_data();
    void parse();
    void roundTrip();
    void openTitle();
};

void TestClipboardText::strictId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");
    QTest::newRow("one") << "1" << true << 1;
    QTest::newRow("plain") << "4711" << true << 4711;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // One more than the largest int. It has ten digits like the largest int, so counting digits is
    // not enough to refuse it.
    QTest::newRow("int max + 1") << "2147483648" << false << 0;
    QTest::newRow("eleven digits") << "10000000000" << false << 0;
    // This is 2 to the power of 32 plus 1. Cut down to 32 bits it would become 1 and name a quite
    // different item.
    QTest::newRow("wraps to small") << "4294967297" << false << 0;
    QTest::newRow("zero") << "0" << false << 0;
    QTest::newRow("leading zero") << "007" << false << 0;
    QTest::newRow("plus") << "+5" << false << 0;
    QTest::newRow("minus") << "-5" << false << 0;
    QTest::newRow("blank before") << " 5" << false << 0;
    QTest::newRow("blank after") << "5 " << false << 0;
    QTest::newRow("hex") << "0x1f" << false << 0;
    QTest::newRow("hex digits") << "1f" << false << 0;
    QTest::newRow("fraction") << "5.0" << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    // Unicode counts this and the next character as digits, so a check that takes every Unicode
    // digit would let them through. Only 0 to 9 may pass.
    QTest::newRow("full-width digit") << QStringLiteral("\uff14") << false << 0;
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0664") << false << 0;
}

void TestClipboardText::strictId()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, id);
    // A value that no row expects. It must still be there after a refused text, which shows that
    // the output is written only on success.
    int value = -77;
    QCOMPARE(vq::parseStrictId(text, &value), ok);
    QCOMPARE(value, ok ? id : -77);
}

void TestClipboardText::writeInOrder()
{
    const vq::FileItem a = clipRow(9, QStringLiteral("line"));
    const vq::FileItem b = clipRow(4, QStringLiteral("rect"));
    const vq::FileItem c = clipRow(7, QStringLiteral("image"));
    // A second object with the id of b, so duplicates have to be found by id and not by pointer.
    // The ids 9, 4, 7, 4 come out as 4, 7, 9.
    const vq::FileItem again = clipRow(4, QStringLiteral("rect"));
    QCOMPARE(vq::clipboardItemsText(clipTitle, {&a, &b, &c, &again}),
             clipTitle + QStringLiteral("\n4:rect\n7:image\n9:line\n"));
}

void TestClipboardText::writeNothing()
{
    QCOMPARE(vq::clipboardItemsText(clipTitle, {}), QString());
    // A null entry is passed over, and with no item left there is no text at all, not even the
    // path line.
    QCOMPARE(vq::clipboardItemsText(clipTitle, {nullptr}), QString());
}

void TestClipboardText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("ids");
    const QString head = clipTitle + QLatin1Char('\n');
    QTest::newRow("copy of three") << head + "4:rect\n7:image\n9:line\n" << QList<int>{4, 7, 9};
    // Reading does not sort; ascending ids in a normal copy come from the writing side.
    QTest::newRow("order of the lines kept") << head + "9:line\n4:rect\n" << QList<int>{9, 4};
    QTest::newRow("windows line ends") << clipTitle + "\r\n4:rect\r\n7:image\r\n" << QList<int>{4, 7};
    QTest::newRow("no newline at the end") << head + "12:text" << QList<int>{12};
    QTest::newRow("empty rest") << head + "12:" << QList<int>{12};
    QTest::newRow("rest with colons") << head + "12:a:b" << QList<int>{12};
    QTest::newRow("duplicate taken once") << head + "5:rect\n5:rect\n6:rect\n" << QList<int>{5, 6};
    QTest::newRow("another title") << QStringLiteral("/home/anna/Učebnice/jina.vq\n4:rect\n") << QList<int>();
    QTest::newRow("letter case differs")
        << QStringLiteral("/home/anna/učebnice/kniha.vq\n4:rect\n") << QList<int>();
    QTest::newRow("suffix case differs") << QStringLiteral("/home/anna/Učebnice/kniha.VQ\n4:rect\n") << QList<int>();
    QTest::newRow("blank after the path") << clipTitle + " \n4:rect\n" << QList<int>();
    // The blank line in front pushes the path to the second line, and the path is looked for on
    // the first line only.
    QTest::newRow("path not on the first line") << "\n" + head + "4:rect\n" << QList<int>();
    QTest::newRow("path only") << clipTitle << QList<int>();
    QTest::newRow("ids without a path") << QStringLiteral("4:rect\n7:image\n") << QList<int>();
    QTest::newRow("empty") << QString() << QList<int>();
    // Among these, "4" has no colon, ":rect" has no id, and "C:/Windows/system.ini" has a colon
    // but no number before it. Bad lines do not end the reading, so the good line at the end is
    // still found.
    QTest::newRow("bad lines skipped")
        << head + "+4:rect\n-4:rect\n 4:rect\n4 :rect\n0x10:rect\n0:rect\n007:rect\n4\n:rect\n"
                  "2147483648:rect\n99999999999:rect\nC:/Windows/system.ini\n/etc/passwd\n\n8:ellipse\n"
        << QList<int>{8};
    QTest::newRow("int max") << head + "2147483647:rect\n" << QList<int>{2147483647};
}

void TestClipboardText::parse()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, ids);
    QCOMPARE(vq::parseClipboardItemIds(text, clipTitle), ids);
}

void TestClipboardText::roundTrip()
{
    const vq::FileItem a = clipRow(30, QStringLiteral("web"));
    const vq::FileItem b = clipRow(2, QStringLiteral("jump"));
    const QString text = vq::clipboardItemsText(clipTitle, {&a, &b});
    // The rows went in as 30, 2 and come back as 2, 30, because writing sorts them.
    QCOMPARE(vq::parseClipboardItemIds(text, clipTitle), (QList<int>{2, 30}));
    // Without an open title nothing matches, not even an empty first line.
    QCOMPARE(vq::parseClipboardItemIds(text, QString()), QList<int>());
    // Here the empty first line equals the empty title path, so a plain comparison would accept
    // it. An empty path has to be refused by itself.
    QCOMPARE(vq::parseClipboardItemIds(QStringLiteral("\n2:jump\n"), QString()), QList<int>());
}

void TestClipboardText::openTitle()
{
    vqtest::TempTitleDir dir;
    vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir.path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Schránka");
    doc.width = 400;
    doc.height = 300;
    {
        // The inner block destroys this object, so the file is saved and closed before it is
        // opened again below.
        vq::VarnelFile made(dir.titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    const QString text = dir.titlePath() + QStringLiteral("\n3:rect\n");
    // The file exists, but no title is open yet, so its path on the first line is not enough.
    QCOMPARE(vq::clipboardItemIdsForOpenTitle(text), QList<int>());
    // Declared after dir, so it is destroyed first and the file is closed before its folder goes.
    std::unique_ptr<vq::VarnelFile> title(new vq::VarnelFile(dir.titlePath()));
    QVERIFY(title->isOpen());
    vq::openTitle = title.get();
    QCOMPARE(title->fileName(), dir.titlePath());
    // No item was added to this title: the function only reads the text and does not check that
    // item 3 exists.
    QCOMPARE(vq::clipboardItemIdsForOpenTitle(text), QList<int>{3});
    // The text of a copy in another title's folder does not paste here.
    vqtest::TempTitleDir other(QStringLiteral("test"));
    QCOMPARE(vq::clipboardItemIdsForOpenTitle(other.titlePath() + QStringLiteral("\n3:rect\n")), QList<int>());
    vq::openTitle = nullptr;
}

QTEST_MAIN(TestClipboardText)
#include "tst_clipboardtext.moc"
