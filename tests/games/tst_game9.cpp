// Game 9, the counting frame, on a page: the game item's page from the game
// template, its menu and its confinement, and the game's scripts run in the
// item's web page (offscreen): reading the file, the header block, the deck
// layout and labels, taking, dropping and snapping cards, the stops, the
// label buttons, the fractions and the resize that lays the game out once.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "items/games/WebGameItem.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

namespace {

// Ends in a slash, so file names can be put straight behind it. menuFolderAndConfinement() cuts
// the slash off to compare it with gameFolder().
const char game9Folder[] = "swf/user_swf/exc0009/";

// Helpers the drop cases use, put into the game's page: a card of deck v
// dragged so that its left edge lies ux units right of unit 0 and its top
// uy line heights below the line's top; the result of the drop.
const char game9TestHelpers[] =
    "window.t9 = {"
    " take: function (v, ux, uy) {"
    "  var c = game.counter, d = game.decks[v - 1];"
    "  var px = d.x + d.width / 2, py = d.y + d.height / 2;"
    "  game.pressAt(px, py);"
    "  var card = game.drag.obj;"
    "  game.moveTo(px + c.x + ux * c.grid - card.x, py + c.y + uy * c.height - card.y);"
    "  return game.releaseAt();"
    " },"
    " dropAt: function (v, x, y) {"
    "  var d = game.decks[v - 1];"
    "  game.pressAt(d.x + 1, d.y + 1);"
    "  game.moveTo(x + 1, y + 1);"
    "  return game.releaseAt();"
    " },"
    " stop: function (left, ux) {"
    "  var c = game.counter, s = left ? c.left : c.right;"
    "  var px = s.x + s.width / 2, py = s.y + s.height / 2;"
    "  if (game.pressAt(px, py) !== 'stop') return 'no stop';"
    "  var edge = left ? s.x + s.width : s.x;"
    "  game.moveTo(px + c.x + ux * c.grid - edge, py);"
    "  return game.releaseAt();"
    " },"
    " settle: function () { for (var i = 0; i < 60; ++i) game.tick(); },"
    " unit: function (x) { return Math.round((x - game.counter.x) / game.counter.grid * 100) / 100; },"
    " cards: function () {"
    "  var c = game.counter;"
    "  return game.cards.map(function (k) {"
    "   var row = Math.abs(k.y - c.y) < 0.5 ? 'L' : Math.abs(k.y - c.y - c.height) < 0.5 ? 'S' : 'F';"
    "   return k.value + '@' + (row === 'F' ? '' : t9.unit(k.x)) + row + ':' + k.text;"
    "  }).join(' ');"
    " },"
    " stopAt: function () {"
    "  var r = game.counter.right;"
    "  return t9.unit(r.x) + '/' + (r.index === null ? '-' : r.index);"
    " }"
    "};";

// Always writes version="2", the version that is read without a message; rows about other versions
// spell out their whole file. The attributes and the inner text go in unescaped.
QByteArray config(const QByteArray &attributes, const QByteArray &inner = QByteArray())
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<game version=\"2\" " + attributes + ">\n" + inner +
           "</game>\n";
}

} // namespace

// The game runs as JavaScript in the item's web page, so the tests drive it by evaluating code
// there and comparing the returned values. Each test row gets a new title from init() and loses it
// in cleanup(), so no card, stop or layout count passes from one row to the next. A test first
// calls addGame(), then gameReady(), and only then may it use `game` or the t9 helpers.
class TestGame9 : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Writes the configuration before the item exists, since the page reads it on its own as it
    // loads. The row isn't stored in the title; the item is built from it directly, and the scene
    // owns it after addItem(). Another file name may be given to test how names are taken.
    vq::WebGameItem *addGame(const QByteArray &file, const QString &fileName = QStringLiteral("game9_config.xml"))
    {
        dir->writeFile(QLatin1String(game9Folder) + fileName, file);
        vq::FileItem row;
        row.type = QStringLiteral("game");
        row.src = QLatin1String(game9Folder) + fileName;
        row.name = QStringLiteral("Počítadlo");
        row.width = 800;
        row.height = 600;
        row.layer = 111;
        row.visible = true;
        row.locked = true;
        auto *item = new vq::WebGameItem(view, row, 0, 0);
        scene->addItem(item);
        return item;
    }

    // Gives the value of the last expression of the code. A script that fails or returns nothing
    // gives an invalid QVariant, which reads as an empty string, 0 or false, so a comparison with
    // an empty string says less than one with a text.
    static QVariant js(vq::WebGameItem *item, const QString &code)
    {
        return item->page()->mainFrame()->evaluateJavaScript(code);
    }

    // The game of the item once it has read its file, with the helpers.
    static bool gameReady(vq::WebGameItem *item)
    {
        // The page loads while events run, so `game` may not exist for a while; the "!!" turns
        // that into false instead of undefined. False after the wait's time is up, and callers
        // verify it.
        if (!vqtest::waitUntil([item]() {
                return js(item, QStringLiteral("!!(window.game && window.game.configLoaded)")).toBool();
            }))
            return false;
        // Put in after the page has its game, because loading a page replaces the window object
        // the helpers hang on. take() moves the pointer by the distance from the card's present
        // edge to the wanted one, so it does not matter where on the deck the press lands.
        // settle() runs 60 ticks by hand to finish movements without waiting.
        js(item, QString::fromLatin1(game9TestHelpers));
        return true;
    }

private slots:
    // Gives the media backend a silent sink before any page can create a player, so no audio
    // device is needed.
    void initTestCase()
    {
        qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    }

    // The page has the same 800 by 600 as the item made by addGame(), the size the layout checks
    // start from.
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Počítadlo"), 800, 600));
        showPage(QSize(800, 600));
    }

    void cleanup()
    {
        closeTitle();
    }

    // The number is what stands between the four letters "game" and the underscore or the end. Any
    // other sign in it, or nothing at all, gives an empty string and not a shortened number.
    void gameNumber_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("number");
        QTest::newRow("game 9") << "game9_config.xml" << "9";
        QTest::newRow("two digits") << "game12_config.xml" << "12";
        QTest::newRow("no underscore") << "game9" << "9";
        QTest::newRow("quote") << "game9\"_config.xml" << "";
        // The name ends like a good one; the row makes sure that the whole name is looked at and
        // not a matching part of it.
        QTest::newRow("quote, game-9 ending") << "game9\"game9_config.xml" << "";
        QTest::newRow("apostrophe") << "game'9_config.xml" << "";
        QTest::newRow("script") << "game9);alert(1);//_config.xml" << "";
        QTest::newRow("blank") << "game 9_config.xml" << "";
        QTest::newRow("empty number") << "game_config.xml" << "";
        QTest::newRow("short") << "gam" << "";
        // The underscore comes before the fifth character, so there is no room for a number in
        // front of it.
        QTest::newRow("underscore early") << "ga_me9" << "";
    }

    // The function is static, so no item and no page are needed. Its result ends up in script and
    // addresses of the page, as pageOfTheTemplate() shows.
    void gameNumber()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, number);
        QCOMPARE(vq::WebGameItem::gameNumber(fileName), number);
    }

    void pageOfTheTemplate()
    {
        const QString page = vq::WebGameItem::gamePage(QStringLiteral("9"), 800, 600);
        // Size and number have to arrive in the call that starts the game: the number appears in
        // the class name, the file name and the id alike.
        QVERIFY2(page.contains(QLatin1String(
                     "Game9(0, 0, 800, 600, \"game9_config.xml\", \"id_game9\")")), qPrintable(page));
        QVERIFY(page.contains(QLatin1String("qrc:/games/game9/resources/web/html5/exc/game9/game_funcs.js")));
        QVERIFY(page.contains(QLatin1String("qrc:/games/game9/resources/web/html5/exc/game9/game9.js")));
        // A percent sign left over would be a placeholder of the template that was never filled
        // in.
        QVERIFY(!page.contains(QLatin1Char('%')));
        // A number that is not made of digits gives a page without any script, even when
        // gamePage() is called directly and not by way of gameNumber().
        const QString empty = vq::WebGameItem::gamePage(QStringLiteral("9\");alert(\"x"), 800, 600);
        QVERIFY(!empty.contains(QLatin1String("<script"), Qt::CaseInsensitive));
    }

    // Checks the item's folder and menu, then asks the page's own network manager for four
    // addresses: two it has to deliver and two it has to refuse.
    void menuFolderAndConfinement()
    {
        // One file lies in the title but outside the game's folder, the other inside it. Both
        // exist, so a refusal can't be mistaken for a missing file.
        dir->writeFile(QStringLiteral("mimo.txt"), "outside");
        dir->writeFile(QLatin1String(game9Folder) + QStringLiteral("uvnitr.txt"), "inside");
        vq::WebGameItem *item = addGame(config("start=\"0\" end=\"10\""));
        QCOMPARE(item->gameFolder(), dir->path() + QLatin1Char('/') + QLatin1String(game9Folder).chopped(1));
        QStringList texts;
        for (QAction *action : item->contextMenu()->actions())
            texts << action->text();
        // The game offers its own editing entry and not the image map's.
        QVERIFY2(texts.contains(QStringLiteral("Upravit cvičení...")), qPrintable(texts.join('|')));
        QVERIFY2(!texts.contains(QStringLiteral("Obrázková mapa...")), qPrintable(texts.join('|')));
        QVERIFY(!item->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));

        // A server on this machine with a working answer for /x.js: if the request got through, it
        // would succeed and be recorded.
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setReply("/x.js", "var x = 1;");
        // An address and whether the page may have it.
        struct Probe {
            QString url;
            bool answered;
        };
        const QList<Probe> probes{
            {QUrl::fromLocalFile(dir->path() + QLatin1Char('/') + QLatin1String(game9Folder) +
                                 QStringLiteral("uvnitr.txt")).toString(), true},
            {QStringLiteral("qrc:/games/game9/resources/web/html5/exc/game9/game9.js"), true},
            {QUrl::fromLocalFile(dir->path() + QStringLiteral("/mimo.txt")).toString(), false},
            {server.url(QStringLiteral("/x.js")).toString(), false},
        };
        for (const Probe &probe : probes) {
            // Sent through the page's manager and not a new one, since the limits under test
            // belong to that manager.
            QNetworkReply *reply = item->page()->networkAccessManager()->get(QNetworkRequest(QUrl(probe.url)));
            // Replies finish while events run, refused ones too, so the error can be read only
            // after this wait.
            VQ_WAIT_VERIFY(reply->isFinished(), probe.url);
            const QByteArray body = reply->readAll();
            // Counts as answered only without an error and with some content; an empty success is
            // a refusal as well.
            const bool answered = reply->error() == QNetworkReply::NoError && !body.isEmpty();
            QVERIFY2(answered == probe.answered, qPrintable(probe.url + QLatin1Char(' ') + reply->errorString()));
            reply->deleteLater();
        }
        // A failed reply alone could also come from a request that was sent and went wrong. The
        // server's empty list shows that none arrived.
        QVERIFY2(server.requests().isEmpty(), "the game's page reached the network");
    }

    void badNameShowsAnEmptyPage_data()
    {
        // Names that gameNumber() turns down, here used for a real item with an existing file.
        QTest::addColumn<QString>("fileName");
        QTest::newRow("quote") << "game9\"_config.xml";
        QTest::newRow("quote, game-9 ending") << "game9\"game9_config.xml";
        QTest::newRow("script") << "game9);window.hit=1;_config.xml";
    }

    // No gameReady() here: the page holds no game, so the wait could not succeed. The page is
    // examined as soon as the item is made.
    void badNameShowsAnEmptyPage()
    {
        QFETCH(QString, fileName);
        vqtest::ModalAnswerer answerer;
        vq::WebGameItem *item = addGame(config("start=\"0\""), fileName);
        const QString html = item->page()->mainFrame()->toHtml();
        QVERIFY2(!html.contains(QLatin1String("<script"), Qt::CaseInsensitive), qPrintable(html));
        // typeof gives "undefined" for a name that was never declared, where reading the name
        // itself would throw and leave no result. window.hit would be set if the script row's name
        // had been run.
        QCOMPARE(js(item, QStringLiteral("typeof Game9 + ',' + typeof window.game + ',' + typeof window.hit"))
                     .toString(),
                 QStringLiteral("undefined,undefined,undefined"));
        QCOMPARE(js(item, QStringLiteral("document.body.textContent")).toString(), QString());
        // No message box came up either, so the bad name leads to a blank page and nothing else.
        QVERIFY(answerer.shown().isEmpty());
    }

    void readingTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("alert");
        // One line for the whole state: first and last number, whether a left stop exists, the
        // label styles of the line and of the cards, and the button captions. Without buttons it
        // ends in a comma, as in "0,10,false,numbers,numbers,".
        const QString line = QStringLiteral(
            "[game.counter.start, game.counter.end, game.counter.left !== null, game.counter.labelStyle,"
            " game.labelStyle, game.buttons.map(function (b) { return b.text; }).join('|')].join(',')");
        // A file without a game element gives the defaults, 0 to 10 without a left stop, and no
        // message.
        QTest::newRow("no game element") << QByteArray("<hra/>") << line << "0,10,false,numbers,numbers," << "";
        QTest::newRow("0 to 10") << config("start=\"0\" end=\"10\"") << line << "0,10,false,numbers,numbers,"
                                 << "";
        // A line that starts below 0 gets a left stop.
        QTest::newRow("-5 to 5") << config("start=\"-5\" end=\"5\"") << line << "-5,5,true,numbers,numbers," << "";
        // The left stop also comes with a long line: 30 numbers have it, 29 in the next row do
        // not.
        QTest::newRow("number 30") << config("start=\"0\" number=\"30\"") << line << "0,30,true,numbers,numbers,"
                                   << "";
        QTest::newRow("number 29") << config("start=\"0\" number=\"29\"") << line
                                   << "0,29,false,numbers,numbers," << "";
        // Floats on the line bring the four buttons, and the cards take over the style unless
        // card-labels names another, as the next row does.
        QTest::newRow("floats") << config("counter-labels=\"floats\"") << line
                                << "0,10,false,floats,floats,Desetiny|Procenta|Zlomky (n/10)|Zlomky (n/x)" << "";
        QTest::newRow("floats, percent cards")
            << config("counter-labels=\"floats\" card-labels=\"percent\"") << line
            << "0,10,false,floats,percent,Desetiny|Procenta|Zlomky (n/10)|Zlomky (n/x)" << "";
        // card-labels counts only together with floats on the line; here it is ignored and no
        // buttons appear.
        QTest::newRow("card labels without floats") << config("card-labels=\"percent\"") << line
                                                    << "0,10,false,numbers,numbers," << "";
        // The user gets the message, but the file is still read: start 2 and end 6 are in force.
        QTest::newRow("version 3") << QByteArray("<game version=\"3\" start=\"2\" end=\"6\"/>") << line
                                   << "2,6,false,numbers,numbers,"
                                   << "Nepodporovaná verze. Prosím aktualizujte aplikaci.";
        // A missing version is treated like an unknown one. With a start alone the end lies 10
        // further on, so 1 gives 11.
        QTest::newRow("no version") << QByteArray("<game start=\"1\"/>") << line << "1,11,false,numbers,numbers,"
                                    << "Nepodporovaná verze. Prosím aktualizujte aplikaci.";
        // The length of the line is limited to 19998, however large the end in the file is.
        QTest::newRow("huge range") << config("start=\"0\" end=\"2000000000\"")
                                    << QStringLiteral("game.counter.number") << "19998" << "";

        // Describes the header in one line: its text, the number of elements inside the text, the
        // sound icon's display and address, the font size and the class of the game's first child.
        // The element count is 0 as long as the text was not taken as markup.
        const QString header = QStringLiteral(
            "(function () { var h = document.querySelector('.game_header_header');"
            " if (!h) return 'none'; var img = h.querySelector('img'), span = h.querySelector('span');"
            " return [span.textContent, span.getElementsByTagName('*').length, img.style.display,"
            " img.getAttribute('src') || '', span.style.fontSize,"
            " document.querySelector('.game').firstChild.className].join(','); })()");
        // A complete file with one header in a block that has a bottom margin of 4; the attributes
        // and the text vary from row to row.
        auto block = [](const QByteArray &attrs, const QByteArray &text) {
            return config("start=\"0\"", "<header-widget margin-bottom=\"4\"><header " + attrs + ">" + text +
                                             "</header></header-widget>\n");
        };
        QTest::newRow("header") << block("sound=\"pocitadlo.wav\" font-size=\"30\" font=\"Arial\"", "Počítadlo")
                                << header
                                << "Počítadlo,0,inline,qrc:/general/resources/images/audio.png,30px,game_header_widget"
                                << "";
        // The XML reader turns the entities into real angle brackets. They must reach the page as
        // characters, with 0 elements in the span. Without a sound the icon is hidden and has no
        // address.
        QTest::newRow("markup stays text") << block("font-size=\"20\"", "&lt;b&gt;x&lt;/b&gt;&lt;img src=y&gt;")
                                           << header << "<b>x</b><img src=y>,0,none,,20px,game_header_widget" << "";
        // A size that is more than a number is dropped whole, so not even the 20 is used and
        // nothing else gets into the style.
        QTest::newRow("size is a number only") << block("font-size=\"20px;color:red\"", "A") << header
                                               << "A,0,none,,,game_header_widget" << "";
        QTest::newRow("own icon") << block("sound=\"a.wav\" sound-icon=\"ikona.png\"", "A") << header
                                  << "A,0,inline,ikona.png,,game_header_widget" << "";
        // An icon outside the game's folder is replaced by the general one, while the header keeps
        // its sound.
        QTest::newRow("icon leaving the folder") << block("sound=\"a.wav\" sound-icon=\"../ikona.png\"", "A")
                                                 << header
                                                 << "A,0,inline,qrc:/general/resources/images/audio.png,,game_header_widget"
                                                 << "";
        // Ways out of the game's folder: a parent folder, absolute paths, web and resource
        // addresses, a backslash and a drive letter. For each the header behaves as if it had no
        // sound, so the icon is hidden.
        for (const char *bad : {"../a.wav", "/tmp/a.wav", "http://example.invalid/a.wav", "a\\b.wav", "C:a.wav",
                                "qrc:/x.wav"}) {
            QTest::newRow(qPrintable(QStringLiteral("sound %1").arg(QLatin1String(bad))))
                << block("sound=\"" + QByteArray(bad) + "\"", "A") << header << "A,0,none,,,game_header_widget"
                << "";
        }
        // The first line break becomes a br element; later ones stay plain characters in the text.
        QTest::newRow("line break") << block("", "a&#10;b&#10;c")
                                    << QStringLiteral("document.querySelector('.game_header_header span').innerHTML")
                                    << "a<br>b\nc" << "";
        // The margin appears as a block 4 pixels high, and the header takes its room from the
        // game's view, which is then lower than the page's 600.
        QTest::newRow("margin block") << block("", "A")
                                      << QStringLiteral("document.querySelector('.game_header_margin_bottom')"
                                                        ".style.height + ',' + (game.view.height < 600)")
                                      << "4px,true" << "";
    }

    // Loads a file in a new item and compares one expression from the page and the text of the
    // alerts. The file, the expression and both results come from the data row.
    void readingTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QFETCH(QString, alert);
        // Has to be there before the item: an alert of the page is a modal box and would stop the
        // page, and with it the wait in gameReady().
        vqtest::ModalAnswerer answerer;
        vq::WebGameItem *item = addGame(file);
        QVERIFY(gameReady(item));
        QCOMPARE(js(item, expression).toString(), expected);
        // Texts are joined, so a row without an alert compares with an empty string, and a second
        // alert would make the comparison fail.
        QStringList alerts;
        for (const vqtest::ModalAnswerer::Shown &shown : answerer.shown())
            alerts << shown.text;
        QCOMPARE(alerts.join('|'), alert);
    }

    void decks_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("labels");
        QTest::newRow("numbers") << "numbers" << "1 2 3 4 5 6 7 8 9 10";
        // Cards are tenths in this style, written with a decimal comma; the tenth is "1,0" and not
        // "1".
        QTest::newRow("floats") << "floats" << "0,1 0,2 0,3 0,4 0,5 0,6 0,7 0,8 0,9 1,0";
        QTest::newRow("percent") << "percent" << "10% 20% 30% 40% 50% 60% 70% 80% 90% 100%";
        // fractions10 keeps the denominator 10, while the next style reduces: 2/10 becomes 1/5,
        // 5/10 becomes 1/2 and 10/10 becomes 1.
        QTest::newRow("fractions10") << "fractions10" << "1/10 2/10 3/10 4/10 5/10 6/10 7/10 8/10 9/10 10/10";
        QTest::newRow("fractions") << "fractions" << "1/10 1/5 3/10 2/5 1/2 3/5 7/10 4/5 9/10 1";
    }

    // Labels depend on the style, places do not, so the same layout check runs for all five.
    void decks()
    {
        QFETCH(QString, style);
        QFETCH(QString, labels);
        vq::WebGameItem *item = addGame(config("start=\"0\" end=\"10\""));
        QVERIFY(gameReady(item));
        // The style is set directly in the game and the decks are arranged again, so no file or
        // button is involved.
        js(item, QStringLiteral("game.labelStyle = '%1'; game.arrangeDecks();").arg(style));
        QCOMPARE(js(item, QStringLiteral("game.decks.map(function (d) { return d.text; }).join(' ')")).toString(),
                 labels);
        // Widths of 1 to 10 units; 1 to 5 down the left column, 10 to 6 down
        // the right one, each centred in its column; all inside the card area.
        const QString layout = js(item, QStringLiteral(
            "(function () { var d = game.decks, u = game.unit, a = game.card_area, bad = [];"
            " for (var i = 0; i < 10; ++i) {"
            "  var v = i + 1, mid = d[i].x + d[i].width / 2;"
            "  var first = v <= 5 ? d[0] : d[9], row = v <= 5 ? v - 1 : 10 - v;"
            "  if (Math.abs(d[i].width - v * u) > 1e-6) bad.push('width ' + v);"
            "  if (Math.abs(mid - (first.x + first.width / 2)) > 1e-6) bad.push('centre ' + v);"
            "  if (Math.abs(d[i].y - (d[0].y + row * u)) > 1e-6) bad.push('row ' + v);"
            "  if (d[i].x < a.x || d[i].x + d[i].width > a.x + a.width || d[i].y + d[i].height > a.y + a.height)"
            "   bad.push('area ' + v);"
            " }"
            " if (d[5].x <= d[4].x + d[4].width) bad.push('columns');"
            " return bad.join(','); })()")).toString();
        // The script collects what lies wrong, with the card's value, so a failure names the deck.
        // Card 6 belongs in row 10 - 6 = 4 of the right column, level with card 5, and card 10 in
        // row 0, level with card 1.
        QCOMPARE(layout, QString());
    }

    // Actions are statements separated by ";", results are what they return in order, and the last
    // column is the state at the end. A card reads value@unit, then L for the line, S for the
    // strip one line height below or F for free, then its label: "3@2L:3". Units are counted from
    // the left end of the line.
    void drops_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("actions");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("after");
        const QByteArray plain = config("start=\"0\" end=\"10\"");
        // The left edge goes to the nearest unit: 2.4 gives 2.
        QTest::newRow("snaps to unit 2") << plain << "t9.take(3, 2.4, 0)" << "line" << "3@2L:3";
        QTest::newRow("halves round up") << plain << "t9.take(3, 2.5, 0)" << "line" << "3@3L:3";
        // 8.4 snaps to 8, and a card of 3 would end at 11, past the end at 10. The card goes back,
        // so the last column is empty.
        QTest::newRow("past the stop goes back") << plain << "t9.take(3, 8.4, 0)" << "refused" << "";
        // 7 + 3 = 10 just reaches the end and is allowed.
        QTest::newRow("up to the stop") << plain << "t9.take(3, 7, 0)" << "line" << "3@7L:3";
        QTest::newRow("a little left of 0 snaps to 0") << plain << "t9.take(3, -0.4, 0)" << "line" << "3@0L:3";
        // -0.6 is nearer to -1 than to 0, so this card is refused where the one at -0.4 was taken.
        QTest::newRow("left of 0 goes back") << plain << "t9.take(3, -0.6, 0)" << "refused" << "";
        QTest::newRow("strip left of 0 goes back") << plain << "t9.take(3, -0.6, 0.8)" << "refused" << "";
        QTest::newRow("strip up to the end") << plain << "t9.take(3, 7, 0.8)" << "strip" << "3@7S:3";
        QTest::newRow("strip past the end goes back") << plain << "t9.take(3, 8.4, 0.8)" << "refused" << "";
        // The stop at 6 bounds the line but not the strip: the card covers 6 to 9 below it. The
        // strip's own limit is the end of the line, as the row before shows.
        QTest::newRow("strip beyond the stop")
            << plain << "t9.stop(false, 6); t9.settle(); t9.take(3, 6.4, 0.8)" << "taken strip" << "3@6S:3 stop 6/6";
        // The first card covers 2 to 5, so a second one at 3 would overlap it. At 5, in the next
        // row, the two just touch and both stay.
        QTest::newRow("onto another card") << plain << "t9.take(3, 2, 0); t9.take(2, 3, 0)" << "line refused"
                                           << "3@2L:3";
        QTest::newRow("beside another card") << plain << "t9.take(3, 2, 0); t9.take(2, 5, 0)" << "line line"
                                             << "3@2L:3 2@5L:2";
        // The card of 2 lies on 6 to 8, is held at 6.5 and moved 3 units to the left, to 3, where
        // the card of 3 lies. It returns to unit 6 and not to its deck, since it was on the line
        // already.
        QTest::newRow("moved card keeps its place when refused")
            << plain << "t9.take(3, 2, 0); t9.take(2, 6, 0); t9.settle();"
                        "game.pressAt(game.counter.x + 6.5 * game.counter.grid, game.counter.y + 1);"
                        "game.moveTo(game.counter.x + 3.5 * game.counter.grid, game.counter.y + 1);"
                        "game.releaseAt()"
            << "line line card refused" << "3@2L:3 2@6L:2";
        QTest::newRow("free page area") << plain << "t9.dropAt(2, 20, 20)" << "free" << "2@F:2";
        // A card dropped on the card area is put back: the list of cards is empty afterwards.
        QTest::newRow("onto the card area") << plain
                                            << "t9.dropAt(2, game.card_area.x + 2, game.card_area.y + 2)"
                                            << "deck" << "";
        // The card covers 5 to 7, so the stop can't go to 4. It rests at 10.25, its place beyond
        // the end, where it has no index and shows "-".
        QTest::newRow("stop onto unit 4 past a card") << plain << "t9.take(2, 5, 0); t9.settle(); t9.stop(false, 4)"
                                                      << "line refused" << "2@5L:2 stop 10.25/-";
        QTest::newRow("stop onto unit 6") << plain << "t9.stop(false, 6.3)" << "taken" << " stop 6/6";
        // Pulled beyond the end, the stop returns to its resting place and gives up its index.
        QTest::newRow("stop back beyond the end") << plain << "t9.stop(false, 6); t9.settle(); t9.stop(false, 12)"
                                                  << "taken end" << " stop 10.25/-";
        // With the stop at 6 the line ends there: 4 + 3 = 7 is too far.
        QTest::newRow("card past a moved stop") << plain << "t9.stop(false, 6); t9.settle(); t9.take(3, 4, 0)"
                                                << "taken refused" << " stop 6/6";
        // The refused move must not leave a trace in the stored index. update() places the stop
        // anew, and it has to come out at 6 and not at 3.
        QTest::newRow("refused stop keeps its place after a resize")
            << plain
            << "t9.stop(false, 6); t9.settle(); t9.take(1, 4, 0); t9.settle(); t9.stop(false, 3);"
               "t9.settle(); game.update(1)"
            << "taken line refused" << "1@4L:1 stop 6/6";
        QTest::newRow("stop index after a resize") << plain << "t9.stop(false, 6); t9.settle(); game.update(1)"
                                                   << "taken" << " stop 6/6";
        // The left stop rests outside the line, so a card can still lie at its very beginning.
        QTest::newRow("left stop leaves unit 0 free") << config("start=\"-5\" end=\"5\"") << "t9.take(2, 0, 0)"
                                                      << "line" << "2@0L:2";
        // The left stop stands at 3, and a card of 2 at unit 1 would cover 1 to 3, on its left
        // side.
        QTest::newRow("left stop moved in") << config("start=\"-5\" end=\"5\"")
                                            << "t9.stop(true, 3); t9.settle(); t9.take(2, 1, 0)"
                                            << "taken refused" << "";
        // The first statement remembers how far the first deck lies from the area's edge; being a
        // number, it doesn't show in the results. After one tick the area is back at 0 and the
        // deck has moved with it.
        QTest::newRow("card area dragged out on the left comes back")
            << plain
            << "window.off = game.decks[0].x - game.card_area.x;"
               "game.pressAt(game.card_area.x + 1, game.card_area.y + 1); game.moveTo(-300, 0); game.releaseAt();"
               "String(game.card_area.x < 0); game.tick();"
               "String(game.card_area.x === 0 && Math.abs(game.decks[0].x - game.card_area.x - off) < 1e-9)"
            << "area true true" << "";
        QTest::newRow("card area dragged out on the right comes back")
            << plain
            << "game.pressAt(game.card_area.x + 1, game.card_area.y + 1); game.moveTo(2000, 0); game.releaseAt();"
               "game.tick(); String(Math.abs(game.card_area.x + game.card_area.width - window.innerWidth) < 1e-9)"
            << "area true" << "";
        // Unit 2 lies left of the left stop at 3, so the right stop is taken but ends up at 3.
        QTest::newRow("right stop kept right of the left one")
            << config("start=\"-5\" end=\"5\"")
            << "t9.stop(true, 3); t9.settle(); t9.stop(false, 2); t9.settle(); game.update(1)" << "taken taken"
            << " stop 3/3";
        // The card was taken as "0,3" and keeps that label when the second button changes the
        // decks to percent. The last action joins the button's answer and the new labels into one
        // text.
        QTest::newRow("Procenta relabels the decks, not the cards")
            << config("counter-labels=\"floats\"")
            << "t9.take(3, 1, 0);"
               "game.pressAt(game.buttons[1].x + game.buttons[1].width / 2, game.buttons[1].y + 1) + ' ' +"
               "game.decks.map(function (d) { return d.text }).join(' ')"
            << "line button 10% 20% 30% 40% 50% 60% 70% 80% 90% 100%" << "3@1L:0,3";
    }

    // Runs a row's statements one after another in the same game, then lets the movements end and
    // compares the answers and the final state.
    void drops()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, actions);
        QFETCH(QString, results);
        QFETCH(QString, after);
        vq::WebGameItem *item = addGame(file);
        QVERIFY(gameReady(item));
        // Each statement's result, in order (the statements hold no ";").
        QStringList seen;
        for (const QString &statement : actions.split(QLatin1Char(';'))) {
            if (statement.trimmed().isEmpty())
                continue;
            const QVariant result = js(item, statement);
            // Only texts that are not empty are recorded. settle() returns nothing and stays out;
            // rows that want to see a condition wrap it in String().
            if (result.type() == QVariant::String && !result.toString().isEmpty())
                seen << result.toString();
        }
        QCOMPARE(seen.join(' '), results);
        // Cards and stops may still be moving after the last statement, and their units are right
        // only at rest.
        js(item, QStringLiteral("t9.settle()"));
        QString state = js(item, QStringLiteral("t9.cards()")).toString();
        // The stop is added just where the row expects it, so the other rows say nothing about it.
        if (after.contains(QLatin1String(" stop ")) || after.startsWith(QLatin1String(" stop ")))
            state += QStringLiteral(" stop ") + js(item, QStringLiteral("t9.stopAt()")).toString();
        QCOMPARE(state, after);
    }

    void fractions_data()
    {
        QTest::addColumn<QString>("text");
        // Text before the fraction, numerator, denominator and text after it, separated by bars;
        // "none" where the text holds no fraction.
        QTest::addColumn<QString>("parts");
        // A fraction can be made of letters and stand inside a longer text. The brackets stay with
        // the text before and after.
        QTest::newRow("n/x button") << "Zlomky (n/x)" << "Zlomky (|n|x|)";
        QTest::newRow("n/10 button") << "Zlomky (n/10)" << "Zlomky (|n|10|)";
        QTest::newRow("card") << "7/10" << "|7|10|";
        QTest::newRow("blank before") << "a 3/5" << "a |3|5|";
        QTest::newRow("whole") << "1" << "none";
        QTest::newRow("percent") << "40%" << "none";
    }

    // Checks the splitting of a text by itself and then, for texts that hold a fraction, where and
    // how large its parts are drawn.
    void fractions()
    {
        QFETCH(QString, text);
        QFETCH(QString, parts);
        vq::WebGameItem *item = addGame(config("start=\"0\""));
        QVERIFY(gameReady(item));
        const QString code = QStringLiteral(
            "(function (t) { var p = game9SplitFraction(t); if (!p) return 'none';"
            " return [p.before, p.numerator, p.denominator, p.after].join('|'); })(%1)");
        // The text is put into the script between quotes without escaping, so the data may not
        // contain a quote or a backslash.
        QCOMPARE(js(item, code.arg(QLatin1Char('"') + text + QLatin1Char('"'))).toString(), parts);
        // Drawn stacked: the numerator in the upper half of the text's box,
        // the denominator in the lower half, in half the size.
        if (parts == QLatin1String("none"))
            return;
        // fillText of one canvas is replaced by a recorder that notes text, height and font size.
        // Drawn at height 80 in size 40, the numerator is expected at 60 and the denominator at
        // 80, both in size 20. Empty texts are left out.
        const QString drawn = js(item, QStringLiteral(
            "(function (t) { var calls = [], c = document.createElement('canvas').getContext('2d');"
            " var real = c.fillText; c.fillText = function (s, x, y) { calls.push(s + '@' + y + '/' +"
            "  parseFloat(c.font)); };"
            " game9DrawText(c, t, 100, 80, 40); return calls.filter(function (s) {"
            "  return s.charAt(0) !== '@'; }).join(' '); })(\"%1\")").arg(text)).toString();
        const QStringList p = parts.split(QLatin1Char('|'));
        QVERIFY2(drawn.contains(p.at(1) + QStringLiteral("@60/20")), qPrintable(drawn));
        QVERIFY2(drawn.contains(p.at(2) + QStringLiteral("@80/20")), qPrintable(drawn));
    }

    // Several changes of size in quick succession must lead to one new layout, counted by
    // game.layouts.
    void resizeLaysOutOnce()
    {
        vq::WebGameItem *item = addGame(config("start=\"0\""));
        QVERIFY(gameReady(item));
        // Let the first resize of the page settle.
        QString last;
        QVERIFY(vqtest::waitSteady([item]() { return js(item, QStringLiteral("String(game.layouts)")).toString(); },
                                   &last, 400));
        // Taken after the count has stopped changing, so the layouts of the loading page are not
        // counted as results of the changes below.
        const int before = last.toInt();
        // The three sizes follow without events running in between, and the last is the item's
        // first size again. The game still has to lay itself out.
        item->setSize(700, 500);
        item->setSize(750, 550);
        item->setSize(800, 600);
        VQ_WAIT_VERIFY(js(item, QStringLiteral("game.layouts")).toInt() > before,
                       js(item, QStringLiteral("String(game.layouts)")).toString());
        // No timer is waiting any more, so no further layout can come from these changes and the
        // exact count below is final.
        QVERIFY(js(item, QStringLiteral("resizeTimer === null")).toBool());
        QCOMPARE(js(item, QStringLiteral("game.layouts")).toInt(), before + 1);
    }
};

// Makes main() with a QApplication for the web page and the view. The .moc is included below
// because the Q_OBJECT class, with its tests written inside it, stands in this source file.
QTEST_MAIN(TestGame9)
#include "tst_game9.moc"
