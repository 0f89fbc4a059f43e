// The link-safe text form of sync ids, byte by byte, and the shared pictures
// of the item kinds.
#include "util/ItemIcons.h"
#include "util/LinkText.h"

#include <QPixmap>
#include <QtTest>

// Checks the link text encoder and decoder against fixed pairs, against each other and against a
// length formula, then checks the functions that hand out item pictures. The text treats bytes as
// a stream of seven-bit values, lowest bit first, and cuts it into six-bit pieces, each written as
// one of 64 characters. The icon rows carry function pointers, so a single test body covers the
// different kinds.
class TestLinkTextIcons : public QObject
{
    Q_OBJECT

private slots:
    void knownEncodings_data();
    void knownEncodings();
    void everyByteRoundTrips();
    void everyByteAtEveryPlaceRoundTrips();
    void lengths();
    void singleCharacterDecodesToNothing();
    void icons_data();
    void icons();
};

void TestLinkTextIcons::knownEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("0x41") << QByteArray("\x41") << QByteArray("11");
    QTest::newRow("0x40") << QByteArray("\x40") << QByteArray("01");
    // Built by count, since a string literal passed alone would end at the zero byte and give an
    // empty array.
    QTest::newRow("0x00") << QByteArray(1, '\0') << QByteArray("00");
    QTest::newRow("0x7f") << QByteArray("\x7f") << QByteArray("z1");
    // Six bytes are 42 bits, exactly seven characters. The low six bits of 'a' (97) are 33, which
    // is 'W'; its top bit plus the low five bits of 'b' (2, shifted up by one) make 5.
    QTest::newRow("abcdef: seven characters") << QByteArray("abcdef") << QByteArray("W5EaROn");
    // 49 bits leave one bit over after eight characters, so a ninth carries it, padded with zeros.
    QTest::newRow("abcdefg: nine characters") << QByteArray("abcdefg") << QByteArray("W5EaROnb1");
}

void TestLinkTextIcons::knownEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(vq::encodeLinkText(bytes), text);
    QCOMPARE(vq::decodeLinkText(text), bytes);
}

void TestLinkTextIcons::everyByteRoundTrips()
{
    // The position in this string is the six-bit value: '0' is 0, '@' is 10, 'A' is 11, '_' is 37
    // and 'z' is 63.
    static const QByteArray alphabet("0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    for (int b = 1; b <= 127; ++b) {
        const QByteArray one(1, char(b));
        const QByteArray text = vq::encodeLinkText(one);
        QCOMPARE(text.size(), 2);
        // Low six bits first, then the seventh bit.
        QCOMPARE(text.at(0), alphabet.at(b & 63));
        QCOMPARE(text.at(1), alphabet.at(b >> 6));
        QCOMPARE(vq::decodeLinkText(text), one);
    }
}

void TestLinkTextIcons::everyByteAtEveryPlaceRoundTrips()
{
    // Each byte 1 to 127 at each of the seven places of a bit group, between
    // neighbours that have all bits set and none.
    for (int b = 1; b <= 127; ++b) {
        // A byte at a given place starts at bit 7 * place, so places 0 to 5 meet the six possible
        // offsets within a character, and place 6 starts a new group at offset 0.
        for (int place = 0; place < 7; ++place) {
            for (char filler : {char(0x7f), char(0x01)}) {
                QByteArray bytes(7, filler);
                bytes[place] = char(b);
                const QByteArray text = vq::encodeLinkText(bytes);
                for (char c : text)
                    QVERIFY(QByteArray("0123456789@_").contains(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
                QCOMPARE(vq::decodeLinkText(text), bytes);
                QCOMPARE(vq::encodeLinkText(bytes), text);
            }
        }
    }
}

void TestLinkTextIcons::lengths()
{
    for (int n = 0; n <= 40; ++n) {
        const QByteArray text = vq::encodeLinkText(QByteArray(n, 'q'));
        // This is 7 * n / 6 rounded up: 5 bytes are 35 bits and need 6 characters. At most 5
        // padding bits remain, too few for another byte, so decoding gives n again.
        QCOMPARE(text.size(), (7 * n + 5) / 6);
        QCOMPARE(vq::decodeLinkText(text).size(), n);
    }
}

void TestLinkTextIcons::singleCharacterDecodesToNothing()
{
    // One character holds six bits, less than the seven a byte needs.
    QCOMPARE(vq::decodeLinkText("z"), QByteArray());
    QCOMPARE(vq::decodeLinkText(""), QByteArray());
}

void TestLinkTextIcons::icons_data()
{
    // void * is a type QTest can store in a column without registration; icons() casts it back to
    // the same function type before calling.
    QTest::addColumn<void *>("function");
    QTest::addColumn<QString>("resource");
    using Icon = QPixmap *(*)();
    const QList<QPair<Icon, QString>> icons = {
        {vq::iconImage, ":/general/resources/images/image.png"},
        {vq::iconAudio, ":/general/resources/images/audio.png"},
        {vq::iconVideo, ":/general/resources/images/video.png"},
        {vq::iconExercise, ":/general/resources/images/exc.png"},
        {vq::iconAnim, ":/general/resources/images/anim.png"},
        {vq::iconText, ":/graphicstoolbox/resources/images/text.png"},
        {vq::iconNote, ":/general/resources/images/note.png"},
        {vq::iconScript, ":/general/resources/images/script.png"},
        {vq::iconJump, ":/general/resources/images/jump.png"},
        {vq::iconMath, ":/general/resources/images/math.png"},
        {vq::iconExtApp, ":/general/resources/images/extapp.png"},
    };
    for (const auto &icon : icons)
        QTest::newRow(qPrintable(icon.second)) << reinterpret_cast<void *>(icon.first) << icon.second;
}

void TestLinkTextIcons::icons()
{
    QFETCH(void *, function);
    QFETCH(QString, resource);
    const auto icon = reinterpret_cast<QPixmap *(*)()>(function);
    QPixmap *first = icon();
    QVERIFY(first);
    // Without this check, a missing resource would make two null images that compare equal below.
    QVERIFY(!first->isNull());
    QCOMPARE(first->toImage(), QPixmap(resource).toImage());
    // A second call has to return the same pointer: the pixmap is shared between callers, so the
    // test does not delete it.
    QCOMPARE(icon(), first);
}

// QPixmap needs a running GUI application object, which this macro creates before the tests.
QTEST_MAIN(TestLinkTextIcons)
#include "tst_linktexticons.moc"
