// Repairs of XML page descriptions: the search for bare "<" and "&", the
// device that reads a file with its repairs, and the pre-scan over real files.

#include "ModalAnswerer.h"

#include "interchange/ImportXMLCorrectionItem.h"
#include "interchange/ImportXMLCorrectionModel.h"
#include "interchange/ImportXMLInput.h"
#include "interchange/ImportXMLRepair.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

QString writeRepairFixture(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}


struct OwnedCorrections {
    vq::ImportXMLCorrectionList list;
    ~OwnedCorrections() { qDeleteAll(list); }
};

// What a parse from the start says about the file read with the bytes at
// repairs repaired: the message the pre-scan gives when it stops there, empty
// when the file then parses.
QString parseFromStart(const QString &path, const QList<qint64> &repairs)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open");
    OwnedCorrections items;
    for (const qint64 position : repairs) {
        if (!file.seek(position))
            return QStringLiteral("cannot seek");
        const QByteArray byte = file.read(1);
        items.list.append(new vq::ImportXMLCorrectionItem(byte == "<" ? "&lt;" : "&amp;", byte.at(0), QByteArray(),
                                                          QByteArray(), position));
    }
    vq::ImportXMLInput input(&file, &items.list, true);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("cannot read");
    QXmlStreamReader reader(&input);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? vq::xmlPositionText(reader) + reader.errorString() : QString();
}

// Text of words in lines of about the given length (one line when 0), its
// marks ('&', '<', a byte that is not UTF-8, each but the last before a
// blank) at about the given offsets into it, where they break no character
// and no line end; the offsets in the file of its "&" and "<" are added to
// bare.
QByteArray markedText(qint64 size, int lineLength, const QList<QPair<qint64, char>> &marks, qint64 offset,
                      QList<qint64> &bare, const QByteArray &word = QByteArrayLiteral("slovo "))
{
    QByteArray text;
    text.reserve(int(size));
    while (text.size() < size)
        text += word;
    // Cut after a whole character.
    int cut = int(size);
    while (cut > 0 && (static_cast<unsigned char>(text.at(cut)) & 0xC0) == 0x80)
        --cut;
    text.truncate(cut);
    text.append(QByteArray(int(size) - cut, 'x'));
    const auto plain = [&text](qint64 at) {
        const char c = text.at(int(at));
        return static_cast<unsigned char>(c) < 0x80 && c != '\n' && c != '\r';
    };
    for (qint64 at = lineLength; lineLength > 0 && at < size; at += lineLength) {
        while (at < size && !plain(at))
            ++at;
        if (at < size)
            text[int(at)] = '\n';
    }
    for (const QPair<qint64, char> &mark : marks) {
        qint64 at = mark.first;
        while (at + 1 < size && !(plain(at) && plain(at + 1)))
            ++at;
        text[int(at)] = mark.second;
        if (mark.second == '&' || mark.second == '<') {
            text[int(at + 1)] = ' ';
            bare.append(offset + at);
        }
    }
    std::sort(bare.begin(), bare.end());
    return text;
}

// An element of the given text after head, closed by tail.
QByteArray longElement(const QByteArray &head, qint64 size, int lineLength, const QList<QPair<qint64, char>> &marks,
                       const QByteArray &tail, QList<qint64> &bare,
                       const QByteArray &word = QByteArrayLiteral("slovo "))
{
    return head + markedText(size, lineLength, marks, head.size(), bare, word) + tail;
}

QList<QPair<qint64, char>> spreadMarks(int count, qint64 size, char mark, qint64 first = 3)
{
    QList<QPair<qint64, char>> marks;
    for (int i = 0; i < count; ++i)
        marks.append({size * i / count + first, mark});
    return marks;
}

// The offsets of the bare "&" and "<" of a short text: those before a blank.
QList<qint64> bareOf(const QByteArray &xml)
{
    QList<qint64> bare;
    for (int i = 0; i + 1 < xml.size(); ++i) {
        if ((xml.at(i) == '&' || xml.at(i) == '<') && xml.at(i + 1) == ' ')
            bare.append(i);
    }
    return bare;
}

} // namespace

class TstXmlRepair : public QObject
{
    Q_OBJECT

private slots:
    void lessThan_data();
    void lessThan();
    void ampersand_data();
    void ampersand();
    void readsByteByByte_data();
    void readsByteByByte();
    void sizeGrowsByReplacements();
    void repairsBareCharacters_data();
    void repairsBareCharacters();
    void sameAsParseFromStart_data();
    void sameAsParseFromStart();
    void invalidBytes_data();
    void invalidBytes();
    void allowedBytesAreNotCounted();
    void manyControlBytesAsk_data();
    void correctionRows_data();
    void correctionRows();
    void manyControlBytesAsk();
};

void TstXmlRepair::lessThan_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("sign and blank at the end") << "a < " << 2;
    QTest::newRow("sign and letter at the end") << "a <b" << -1;
    QTest::newRow("sign and underscore at the end") << "a <_" << -1;
    QTest::newRow("sign further back before a blank") << "x < 3 " << 2;
    QTest::newRow("real tag further back") << "<b>text " << -1;
    QTest::newRow("quote after the sign") << "< \"b " << -1;
    QTest::newRow("quote before the sign") << "a=\"< b " << 3;
    QTest::newRow("apostrophe after the sign") << "< 'x " << -1;
    QTest::newRow("one character") << "<" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("no sign") << "plain text " << -1;
}

void TstXmlRepair::lessThan()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(vq::findUnescapedLessThan(text), expected);
}

void TstXmlRepair::ampersand_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("ampersand, word and blank") << "a &b " << 2;
    QTest::newRow("ampersand and blank") << "a & " << 2;
    QTest::newRow("ends with a letter") << "a &b" << -1;
    QTest::newRow("entity written correctly") << "a &amp;" << -1;
    QTest::newRow("semicolon between") << "a &x; y " << -1;
    QTest::newRow("quote between") << "&x\"y " << -1;
    QTest::newRow("greater-than between") << "&x>y " << -1;
    QTest::newRow("stop second last") << "x&y; " << -1;
    QTest::newRow("one character") << "&" << -1;
    QTest::newRow("no ampersand") << "text 1 " << -1;
}

void TstXmlRepair::ampersand()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(vq::findUnescapedAmpersand(text), expected);
}

void TstXmlRepair::readsByteByByte_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QList<qint64>>("positions");
    QTest::addColumn<QList<QByteArray>>("replacements");
    QTest::addColumn<bool>("replaceInvalid");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("one ampersand") << QByteArray("a & b") << QList<qint64>{2} << QList<QByteArray>{"&amp;"}
                                   << false << QByteArray("a &amp; b");
    QTest::newRow("first and last byte")
        << QByteArray("<x<") << QList<qint64>{0, 2} << QList<QByteArray>{"&lt;", "&lt;"} << false
        << QByteArray("&lt;x&lt;");
    QTest::newRow("adjacent items") << QByteArray("a&<b") << QList<qint64>{1, 2}
                                    << QList<QByteArray>{"&amp;", "&lt;"} << false << QByteArray("a&amp;&lt;b");
    QTest::newRow("dropped byte") << QByteArray("ab\x01" "cd") << QList<qint64>{2} << QList<QByteArray>{""}
                                  << false << QByteArray("abcd");
    QTest::newRow("invalid bytes as tilde")
        << QByteArray("a\x02" "b&c\x1f") << QList<qint64>{3} << QList<QByteArray>{"&#38;"} << true
        << QByteArray("a~b&#38;c~");
    QTest::newRow("no items") << QByteArray("plain") << QList<qint64>{} << QList<QByteArray>{} << false
                              << QByteArray("plain");
}

void TstXmlRepair::readsByteByByte()
{
    QFETCH(QByteArray, source);
    QFETCH(QList<qint64>, positions);
    QFETCH(QList<QByteArray>, replacements);
    QFETCH(bool, replaceInvalid);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString path = writeRepairFixture(dir, QStringLiteral("in.xml"), source);
    QVERIFY(!path.isEmpty());
    OwnedCorrections items;
    for (int i = 0; i < positions.size(); ++i)
        items.list.append(new vq::ImportXMLCorrectionItem(replacements.at(i), source.at(int(positions.at(i))),
                                                          QByteArray(), QByteArray(), positions.at(i)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    vq::ImportXMLInput block(&file, &items.list, replaceInvalid);
    QVERIFY(block.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QCOMPARE(block.size(), qint64(expected.size()));
    QCOMPARE(block.readAll(), expected);
    block.close();

    vq::ImportXMLInput single(&file, &items.list, replaceInvalid);
    QVERIFY(single.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray bytes;
    char c = 0;
    while (single.read(&c, 1) == 1)
        bytes.append(c);
    QCOMPARE(bytes, expected);

    // Every start, also inside a replacement, continues the presented bytes.
    for (int start = 0; start < expected.size(); ++start) {
        QVERIFY(single.seek(start));
        QCOMPARE(single.read(3), expected.mid(start, 3));
    }
}

void TstXmlRepair::sizeGrowsByReplacements()
{
    QTemporaryDir dir;
    QByteArray source(100, 'x');
    source[50] = '&';
    const QString path = writeRepairFixture(dir, QStringLiteral("hundred.xml"), source);
    OwnedCorrections items;
    items.list.append(new vq::ImportXMLCorrectionItem("&amp;", '&', QByteArray(), QByteArray(), 50));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    vq::ImportXMLInput input(&file, &items.list, false);
    QCOMPARE(input.size(), qint64(104));
}

void TstXmlRepair::repairsBareCharacters_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QList<qint64>>("positions");
    QTest::addColumn<QByteArray>("characters");
    QTest::addColumn<QString>("text");
    const QByteArray head("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n");
    QTest::newRow("two bare ampersands on one line")
        << head + "<t>Tom &Jerry &Co ok</t>\n</document>\n"
        << QList<qint64>{qint64(head.size()) + 7, qint64(head.size()) + 14} << QByteArray("&&")
        << QStringLiteral("Tom &Jerry &Co ok");
    QTest::newRow("bare less-than and ampersand")
        << head + "<t>1 < 2</t>\n<u>A &B x</u>\n</document>\n"
        << QList<qint64>{qint64(head.size()) + 5, qint64(head.size()) + 18} << QByteArray("<&")
        << QStringLiteral("1 < 2A &B x");
    QTest::newRow("ampersands before blanks")
        << head + "<t>Tom & Jerry & Co</t>\n</document>\n"
        << QList<qint64>{qint64(head.size()) + 7, qint64(head.size()) + 15} << QByteArray("&&")
        << QStringLiteral("Tom & Jerry & Co");
    QTest::newRow("ampersand at the end of a line")
        << head + "<t>Salt &\npepper</t>\n</document>\n" << QList<qint64>{qint64(head.size()) + 8}
        << QByteArray("&") << QStringLiteral("Salt &\npepper");
    QTest::newRow("nothing to repair")
        << head + "<t>a &amp; b</t>\n</document>\n" << QList<qint64>{} << QByteArray()
        << QStringLiteral("a & b");
}

void TstXmlRepair::repairsBareCharacters()
{
    QFETCH(QByteArray, xml);
    QFETCH(QList<qint64>, positions);
    QFETCH(QByteArray, characters);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = writeRepairFixture(dir, QStringLiteral("bare.xml"), xml);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OwnedCorrections items;
    bool replaceInvalid = true;
    QCOMPARE(vq::prepareXmlCorrections(file, path, items.list, replaceInvalid), QString());
    QCOMPARE(replaceInvalid, false);
    QCOMPARE(items.list.size(), positions.size());
    for (int i = 0; i < positions.size(); ++i) {
        QCOMPARE(items.list.at(i)->position(), positions.at(i));
        QCOMPARE(items.list.at(i)->character(), characters.at(i));
        QCOMPARE(xml.at(int(positions.at(i))), characters.at(i));
    }
    vq::ImportXMLInput input(&file, &items.list, false);
    QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Text));
    QXmlStreamReader reader(&input);
    QString read;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters && !reader.isWhitespace())
            read += reader.text();
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QCOMPARE(read, text);
}

void TstXmlRepair::sameAsParseFromStart_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QList<qint64>>("repairs");
    const auto shortRow = [](const char *name, const QByteArray &xml) { QTest::newRow(name) << xml << bareOf(xml); };
    const QByteArray head("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document>\n<t>");
    const QByteArray tail("</t>\n</document>\n");
    const QByteArray czech("Příliš žluťoučký kůň \xf0\x9f\x90\xb4 úpěl ");
    QList<qint64> bare;
    shortRow("doctype inside the document element", "<d>\n<!DOCTYPE d>\n<e/></d>\n");
    shortRow("second doctype", "<!DOCTYPE d>\n<!DOCTYPE d>\n<d/>\n");
    shortRow("doctype after a repair", "<d>\n<t>a & b</t>\n<!DOCTYPE d>\n</d>\n");
    QTest::newRow("doctype after repairs in a long element")
        << longElement(head, 300000, 0, spreadMarks(3, 300000, '&'), "</t>\n<!DOCTYPE d>\n</document>\n", bare)
        << bare;
    shortRow("end inside the declaration", "<?xml\n\n");
    shortRow("end inside the declaration, later lines", "<?xml version=\"1.0\"\n\n\n encoding=");
    shortRow("end inside an element after repairs", "<d>\n<t>a & b & c\nd");
    for (const qint64 at : {100, 9000, 20000, 40000, 300000}) {
        bare.clear();
        QTest::addRow("byte that is not UTF-8 at %lld", at)
            << longElement(head, 400000, 70, {{at, '\xff'}}, tail, bare) << bare;
        bare.clear();
        QTest::addRow("byte that is not UTF-8 at %lld after repairs", at)
            << longElement(head, 400000, 70, {{at / 3, '&'}, {at / 2, '&'}, {at, '\xff'}, {at + 10, '&'}}, tail, bare)
            << bare.mid(0, 2);
    }
    bare.clear();
    QTest::newRow("999 bare ampersands in one line of one element")
        << longElement(head, 982000, 0, spreadMarks(999, 982000, '&'), tail, bare) << bare;
    bare.clear();
    QTest::newRow("bare ampersands and less-thans in the lines of a long element, then an attribute without quotes")
        << longElement(head, 200000, 70, spreadMarks(50, 200000, '&') + spreadMarks(7, 190000, '<', 1003),
                       "</t>\n<u a=1/>\n</document>\n", bare)
        << bare;
    bare.clear();
    QTest::newRow("CRLF lines of Czech and a horse, bare ampersands, an unknown entity")
        << longElement(QByteArray(head).replace("\n", "\r\n"), 100000, 0, spreadMarks(40, 100000, '&'),
                       "</t>\r\n\r<u>&foo;</u>\r\n</document>\r\n", bare, czech + "\r\n")
        << bare;
    bare.clear();
    QTest::newRow("Czech lines, bare ampersands, the end inside a tag")
        << longElement(head, 100000, 57, spreadMarks(40, 100000, '&'), "</t>\n<u a=\"1\"", bare, czech) << bare;
    QByteArray shortElements("<?xml version=\"1.0\"?>\r\n<document>\r\n");
    QList<qint64> inShort;
    for (int i = 0; i < 300; ++i) {
        shortElements +=
            QStringLiteral("<t a=\"%1\">Tom &Jerry, kůň č. %1</t>%2").arg(i).arg(i % 3 ? "\r\n" : "").toUtf8();
        inShort.append(shortElements.lastIndexOf("&Jerry"));
    }
    QTest::newRow("bare ampersands in many short elements, then an unknown entity")
        << shortElements + "<u>&foo;</u>\r\n</document>\r\n" << inShort;
    shortRow("bare ampersands in an attribute and in text, then an unknown entity",
             "<d>\n<t a=\"x & y\">b & c</t>\n<u>&foo;</u>\n</d>\n");
    shortRow("a namespace carried past a repair", "<a:d xmlns:a=\"urn:x\">\n<a:t>x & y</a:t>\n<b:u/>\n</a:d>\n");
    shortRow("repairs after the document element", "<d>a & b</d>\nx & y\n");
    shortRow("an XML declaration inside the document element after a repair",
             "<?xml version=\"1.0\"?>\n<d>a & b\n<?xml version=\"1.0\"?>\n</d>\n");
    const QByteArray marked("<d>a & b\n<?pi x & y?><!-- & -->\n<![CDATA[ & ]]>\nc & d<u a=1/></d>\n");
    QTest::newRow("a processing instruction, a comment and CDATA after a repair")
        << marked << QList<qint64>{marked.indexOf("a & b") + 2, marked.indexOf("c & d") + 2};
    shortRow("a noncharacter after a repair", "<d>a & b \xef\xbf\xbe c</d>\n");
    shortRow("declaration of another encoding",
             "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<d>\n<t>\xe8</t>\n<t>a & b</t>\n<t>c & d</t>\n"
             "<u a=1/>\n</d>\n");
    shortRow("byte order mark", "\xef\xbb\xbf<d>\na & b & c<u a=1/></d>");
    // Long enough that the check stops on the way more than once.
    bare.clear();
    QTest::newRow("a long text of Czech lines, a bare ampersand, then an unknown entity at its end")
        << longElement(head, 1500000, 61, {{700000, '&'}}, "&foo;</t>\n</document>\n", bare, czech) << bare;
    bare.clear();
    QTest::newRow("a long text of entities, then a wrong end tag")
        << longElement(head, 900000, 0, {}, "</t>\n<u a=1/></document>\n", bare, "a &amp; b &#233; c ") << bare;
    const QByteArray longComment = "<!-- " + QByteArray("comment & < words ").repeated(40000) + "-->";
    bare.clear();
    QTest::newRow("a long comment, then a bare ampersand and an unknown entity")
        << longElement("<document>\n" + longComment + "\n<t>", 300000, 80, {{290000, '&'}}, "&foo;</t>\n</document>\n",
                       bare)
        << bare;
    bare.clear();
    QTest::newRow("a long CDATA section and a long attribute, then a bare ampersand and an unknown entity")
        << longElement("<document>\n<![CDATA[" + QByteArray("data & < words ").repeated(40000) + "]]>\n<t a=\""
                           + QByteArray("value words ").repeated(60000) + "\">",
                       300000, 80, {{290000, '&'}}, "&foo;</t>\n</document>\n", bare)
        << bare;
    QByteArray manyElements("<?xml version=\"1.0\"?>\r\n<document>\r\n");
    while (manyElements.size() < 1200000)
        manyElements += "<object type=\"text\" left=\"1\" top=\"2\">Kůň a pes</object>\r\n";
    QTest::newRow("many short elements, then an attribute without quotes")
        << manyElements + "<u a=1/>\r\n</document>\r\n" << QList<qint64>{};
    bare.clear();
    QList<QPair<qint64, char>> many = spreadMarks(1001, 50000, '&');
    const QByteArray tooMany = longElement(head, 50000, 0, many, tail, bare);
    QTest::newRow("more bare ampersands than repairs") << tooMany << bare.mid(0, 1000);
}

// The pre-scan gives the message and the repairs that a parse of the file
// from its start after each repair gives.
void TstXmlRepair::sameAsParseFromStart()
{
    QFETCH(QByteArray, xml);
    QFETCH(QList<qint64>, repairs);
    QTemporaryDir dir;
    const QString path = writeRepairFixture(dir, QStringLiteral("same.xml"), xml);
    QVERIFY(!path.isEmpty());
    const QString expected = parseFromStart(path, repairs);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OwnedCorrections items;
    bool replaceInvalid = true;
    QCOMPARE(vq::prepareXmlCorrections(file, path, items.list, replaceInvalid), expected);
    QList<qint64> found;
    for (const vq::ImportXMLCorrectionItem *item : items.list)
        found.append(item->position());
    QCOMPARE(found, expected.isEmpty() ? repairs : QList<qint64>{});
}

void TstXmlRepair::invalidBytes_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("invalid");
    for (int b : {0, 9, 10, 13, 32, 127, 255})
        QTest::addRow("byte %d", b) << b << false;
    for (int b : {1, 8, 11, 12, 14, 31})
        QTest::addRow("byte %d", b) << b << true;
}

void TstXmlRepair::invalidBytes()
{
    QFETCH(int, byte);
    QFETCH(bool, invalid);
    QCOMPARE(vq::isInvalidXmlByte(static_cast<unsigned char>(byte)), invalid);
}

void TstXmlRepair::allowedBytesAreNotCounted()
{
    QTemporaryDir dir;
    QByteArray xml("<document>\t\r\n");
    xml += "<t>a\x0b" "b\x1f</t>\n</document>\n";
    const QString path = writeRepairFixture(dir, QStringLiteral("bytes.xml"), xml);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    OwnedCorrections items;
    bool replaceInvalid = true;
    QCOMPARE(vq::prepareXmlCorrections(file, path, items.list, replaceInvalid), QString());
    QCOMPARE(replaceInvalid, false);
    QList<qint64> found;
    for (const vq::ImportXMLCorrectionItem *item : items.list)
        found.append(item->position());
    QCOMPARE(found, (QList<qint64>{17, 19}));
    QCOMPARE(items.list.at(0)->replacement, QByteArray("~"));
    QCOMPARE(items.list.at(0)->fileContext(), xml);
    QCOMPARE(items.list.at(1)->replacedContext(), xml.mid(19 - 30 < 0 ? 0 : 19 - 30, 19).append('~').append(xml.mid(20)));
}

void TstXmlRepair::manyControlBytesAsk_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("replaceInvalid");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QString() << true;
    QTest::newRow("no") << int(QMessageBox::No) << QString() << false;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringLiteral("-") << false;
}

void TstXmlRepair::manyControlBytesAsk()
{
    QFETCH(int, answer);
    QFETCH(QString, result);
    QFETCH(bool, replaceInvalid);
    QTemporaryDir dir;
    // Spread over more than one block of the scan.
    QByteArray body;
    for (int i = 0; i < 1001; ++i)
        body += QByteArray(300, 'x') + '\x01';
    const QByteArray xml = "<document><t>" + body + "</t></document>";
    const QString path = writeRepairFixture(dir, QStringLiteral("control.xml"), xml);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::StandardButton(answer));
    OwnedCorrections items;
    bool replace = !replaceInvalid;
    QCOMPARE(vq::prepareXmlCorrections(file, path, items.list, replace), result);
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("Nepřípustné znaky"));
    QVERIFY2(answerer.last().text.contains(QStringLiteral(" obsaje 1001 znaků")), qPrintable(answerer.last().text));
    QVERIFY(items.list.isEmpty());
    QCOMPARE(replace, replaceInvalid);
    if (replace) {
        vq::ImportXMLInput input(&file, &items.list, true);
        QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Text));
        QXmlStreamReader reader(&input);
        QString text;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::Characters)
                text += reader.text();
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(text.count(QLatin1Char('~')), 1001);
        QCOMPARE(text.size(), 1001 * 301);
    }
}

void TstXmlRepair::correctionRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("editable");
    QTest::newRow("position") << 0 << 0 << QStringLiteral("[3]") << false;
    QTest::newRow("byte") << 0 << 1 << QStringLiteral("0x26  & ") << false;
    QTest::newRow("file context, zero shown blank") << 0 << 2 << QStringLiteral("a b&cd") << true;
    QTest::newRow("replacement") << 1 << 1 << QStringLiteral("&amp;") << true;
    QTest::newRow("replaced context") << 1 << 2 << QStringLiteral("a b&amp;cd") << true;
    QTest::newRow("replacement row has no position") << 1 << 0 << QString() << false;
    QTest::newRow("separator") << 2 << 1 << QString() << false;
    QTest::newRow("control byte") << 6 << 1 << QStringLiteral("0x01  \x01 ") << false;
    QTest::newRow("last replacement") << 7 << 1 << QStringLiteral("~") << true;
}

void TstXmlRepair::correctionRows()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, editable);
    OwnedCorrections items;
    items.list.append(new vq::ImportXMLCorrectionItem("&amp;", '&', QByteArray("a\0b", 3), "cd", 3));
    items.list.append(new vq::ImportXMLCorrectionItem("&lt;", '<', "x", "y", 9));
    items.list.append(new vq::ImportXMLCorrectionItem("~", '\x01', "p", "q", 20));
    vq::ImportXMLCorrectionModel model(&items.list);
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("S okolím"));
    QCOMPARE(model.index(row, column).data().toString(), text);
    QCOMPARE(bool(model.flags(model.index(row, column)) & Qt::ItemIsEditable), editable);
}

QTEST_MAIN(TstXmlRepair)
#include "tst_xmlrepair.moc"
