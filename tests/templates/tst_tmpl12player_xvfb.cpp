// The crossword player plays a saved crossword by real clicks and keys.

#include "mainwindow/MainWindow.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"

#include "LoopbackHttpServer.h"
#include "PlayerView.h"
#include "WaitUntil.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The record is allocated with new and handed to the caller, so makeCrossword deletes its records
// once the XML string is built. letterIndex counts cells from zero without the leading plus:
// "+KOCKA" with 2 points at C, and "+CHLEBA" with 2 points at E because CH takes one cell.
vq::Tmpl12WordRec *playerWord(const QString &word, int letterIndex, const QString &text, const QString &picture)
{
    auto *rec = new vq::Tmpl12WordRec;
    rec->word = word;
    rec->letterIndex = letterIndex;
    rec->text = text;
    rec->picture = picture;
    return rec;
}

// KOCKA (its K pre-filled, C secret), CHLEBA (E secret), PES (E secret):
// the secret word CEE. The second clue and the third picture are given.
QString makeCrossword(const QTemporaryDir &box, const QString &thirdClue, const QString &thirdPicture)
{
    // The page and tmpl12_sample.xml go into the same folder. An empty return value means that
    // unpacking, building or opening failed, so callers check it before they load the page.
    const QString page = box.filePath(QStringLiteral("tmpl12.html"));
    if (vq::MainWindow::unpackHtml5Exercise(page) != 1)
        return QString();
    vq::Tmpl12Settings s;
    s.hdrText = QStringLiteral("Křížovka");
    s.todoText = QStringLiteral("Vyřeš [b]tajenku[/b]");
    s.soundSrcOk = QStringLiteral("ok.mp3");
    s.soundSrcErr = QStringLiteral("err.mp3");
    QList<vq::Tmpl12WordRec *> words{playerWord(QStringLiteral("+KOCKA"), 2, QStringLiteral("Mňouká"), QString()),
                                     playerWord(QStringLiteral("+CHLEBA"), 2, QStringLiteral("Pečivo & máslo"), QString()),
                                     playerWord(QStringLiteral("PES"), 1, thirdClue, thirdPicture)};
    QString xml;
    const bool built = vq::tmpl12ConfigXml(s, words, xml);
    // The records are freed before the early return below, so a failed build or open does not leak
    // them.
    qDeleteAll(words);
    QFile file(box.filePath(QStringLiteral("tmpl12_sample.xml")));
    if (!built || !file.open(QIODevice::WriteOnly))
        return QString();
    // The file is closed, and its buffer flushed, when the QFile is destroyed on return, so the
    // configuration is on disk before a caller loads the page.
    file.write(xml.toUtf8());
    return page;
}

// Rows and cells are counted from zero here, while CSS nth-child counts from one. Row 1, cell 2
// becomes .exc-row[data-row="1"] .exc-cell:nth-child(3).
QString cellSelector(int row, int cell)
{
    return QStringLiteral(".exc-row[data-row=\"%1\"] .exc-cell:nth-child(%2)").arg(row).arg(cell + 1);
}

} // namespace

// Each test builds its own crossword in a temporary folder and loads it into a new PlayerView, so
// no game state passes between tests. Input goes in as clicks and keys, and results are read back
// from the page's elements.
class TestTmpl12Player : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsByClicksAndKeys();
    void clueMarkupAndAddressesStayOut();

private:
    QString seen(vqtest::PlayerView &player);
    void clickRow(vqtest::PlayerView &player, int row);
};

void TestTmpl12Player::initTestCase()
{
    // A skip raised in initTestCase makes Qt Test skip the test functions as well, so nothing is
    // clicked on another platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    // This is set before the first PlayerView exists, so that media started later finds it.
    // GStreamer's fakesink discards the audio, and no sound device is needed.
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
}

// Joins the visible stage text and the script messages into one line, used as the explanation when
// a check fails.
QString TestTmpl12Player::seen(vqtest::PlayerView &player)
{
    return player.textOf(QStringLiteral("#exc-stage")).simplified() + QStringLiteral(" | ")
           + player.scriptMessages().join(QStringLiteral(" / "));
}

// The click lands on the second cell, yet typing starts at the first open one: "pas" typed after a
// click in row 2 puts A in cell 1 and S in cell 2. A failed check returns from this helper, not
// from the calling test.
void TestTmpl12Player::clickRow(vqtest::PlayerView &player, int row)
{
    const QRect cell = player.rectOf(cellSelector(row, 1));
    QVERIFY2(!cell.isNull(), qPrintable(seen(player)));
    player.click(cell.center());
}

void TestTmpl12Player::playsByClicksAndKeys()
{
    QTemporaryDir box;
    const QString page = makeCrossword(box, QStringLiteral("Štěká"), QString());
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-header")), QStringLiteral("Křížovka"));
    // The pre-filled letters are there from the start; CH is one cell.
    QCOMPARE(player.textOf(cellSelector(0, 0)), QStringLiteral("K"));
    QCOMPARE(player.textOf(cellSelector(0, 1)), QString());
    QCOMPARE(player.textOf(cellSelector(1, 0)), QStringLiteral("CH"));
    // CHLEBA has six letters but five cells: CH, L, E, B, A.
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('.exc-row[data-row=\"1\"] .exc-cell').length")).toInt(), 5);
    // The secret letters stand in one column.
    const QList<QRect> secret{player.rectOf(cellSelector(0, 2)), player.rectOf(cellSelector(1, 2)),
                              player.rectOf(cellSelector(2, 1))};
    // The secret letter is at cell 2 in the first two rows and at cell 1 in the third, so equal
    // left edges mean the third row is shifted by one cell.
    QCOMPARE(secret.at(1).left(), secret.at(0).left());
    QCOMPARE(secret.at(2).left(), secret.at(0).left());

    clickRow(player, 1);
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-hint")), QStringLiteral("Pečivo & máslo"));

    clickRow(player, 0);
    // K is already in place, so four keys fill the remaining cells and the last one lands in cell
    // 4. Waiting for it keeps the next click from overtaking keys still being handled.
    QTest::keyClicks(player.view(), QStringLiteral("ocka"));
    VQ_WAIT_COMPARE(player.textOf(cellSelector(0, 4)), QStringLiteral("A"));
    clickRow(player, 1);
    QTest::keyClicks(player.view(), QStringLiteral("leba"));
    VQ_WAIT_COMPARE(player.textOf(cellSelector(1, 4)), QStringLiteral("A"));
    clickRow(player, 2);
    // A wrong letter on purpose: A stands where PES has E, which gives two correct words and one
    // error below.
    QTest::keyClicks(player.view(), QStringLiteral("pas"));
    VQ_WAIT_COMPARE(player.textOf(cellSelector(2, 2)), QStringLiteral("S"));

    player.click(player.rectOf(QStringLiteral("#exc-done")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 2"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-counter-bad")), QStringLiteral("Chyba: 1"));
    QVERIFY2(!player.rectOf(QStringLiteral("#exc-final")).isNull(), qPrintable(seen(player)));
    QVERIFY(player.textOf(QStringLiteral("#exc-final")).contains(QStringLiteral("Výsledky")));

    // The button works as a toggle. The first click shows the solution, so E replaces the typed A,
    // and the second brings the player's own A back.
    player.click(player.rectOf(QStringLiteral("#exc-resolve")).center());
    VQ_WAIT_COMPARE(player.textOf(cellSelector(2, 1)), QStringLiteral("E"));
    // Collects the secret cells in document order, one from each row from the top, which spells
    // the secret word.
    const QString column = player.js(QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('.exc-cell.exc-secret'),"
        "function(e){return e.textContent;}).join('')")).toString();
    QCOMPARE(column, QStringLiteral("CEE"));
    QCOMPARE(player.textOf(QStringLiteral("#exc-resolve")), QStringLiteral("Skrýt"));
    player.click(player.rectOf(QStringLiteral("#exc-resolve")).center());
    VQ_WAIT_COMPARE(player.textOf(cellSelector(2, 1)), QStringLiteral("A"));

    // A new game empties the grid but keeps the pre-filled letters.
    player.click(player.rectOf(QStringLiteral("#exc-new")).center());
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-counter-ok")), QStringLiteral("Správně: 0"));
    QCOMPARE(player.textOf(cellSelector(0, 1)), QString());
    QCOMPARE(player.textOf(cellSelector(0, 0)), QStringLiteral("K"));
    QVERIFY(player.rectOf(QStringLiteral("#exc-final")).isNull());

    // The on-screen keyboard types as the keys do.
    player.click(player.rectOf(QStringLiteral("#exc-keyb")).center());
    QVERIFY2(!player.rectOf(QStringLiteral("#exc-keyboard")).isNull(), qPrintable(seen(player)));
    clickRow(player, 2);
    player.click(player.rectOf(QStringLiteral(".exc-key[data-key=\"Ř\"]")).center());
    VQ_WAIT_COMPARE(player.textOf(cellSelector(2, 0)), QStringLiteral("Ř"));
    QVERIFY2(player.scriptMessages().isEmpty(), qPrintable(player.scriptMessages().join('\n')));
}

void TestTmpl12Player::clueMarkupAndAddressesStayOut()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The server has a reply ready and records requests, so an empty request list at the end means
    // the page never asked for the address.
    server.setReply("/clue.png", QByteArray("not a picture"));
    QTemporaryDir box;
    const QString address = server.url(QStringLiteral("/clue.png")).toString();
    // If the clue were parsed as markup, the image would fail to load and its onerror handler
    // would set window.vqRan. The clue must show up as literal text, and the picture address as
    // text too.
    const QString page = makeCrossword(box, QStringLiteral("<img src=x onerror=\"window.vqRan=1\">"), address);
    QVERIFY(!page.isEmpty());
    vqtest::PlayerView player;
    QCOMPARE(player.load(page), QStringLiteral("shown"));
    clickRow(player, 2);
    VQ_WAIT_COMPARE(player.textOf(QStringLiteral("#exc-hint .exc-hint-text")),
                    QStringLiteral("<img src=x onerror=\"window.vqRan=1\">"));
    QCOMPARE(player.js(QStringLiteral("document.querySelectorAll('#exc-hint img').length")).toInt(), 0);
    QCOMPARE(player.textOf(QStringLiteral("#exc-hint .exc-missing")), address);
    QVERIFY(!player.js(QStringLiteral("window.vqRan === 1")).toBool());
    // Give a request the time it would take to arrive.
    QTest::qWait(300);
    QVERIFY2(server.requests().isEmpty(), qPrintable(QString::number(server.requests().size())));
}

QTEST_MAIN(TestTmpl12Player)
#include "tst_tmpl12player_xvfb.moc"
