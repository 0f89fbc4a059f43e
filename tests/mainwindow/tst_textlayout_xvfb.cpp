// The positioned words of text items on a real X display: the program's main
// window over a title of the test's own inserts text items, their src2 is
// read back from the saved file with the sqlite3 tool, and the hidden page
// that lays the words out is shown to read nothing outside the title folder
// and to run none of the text's own scripts.
#include "HtmlEditPage.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "editors/HtmlEdit.h"
#include "mainwindow/InsertRows.h"
#include "mainwindow/MainWindow.h"
#include "net/DocumentScripts.h"
#include "net/IsolatedWebPage.h"
#include "net/PageHtmlLoad.h"
#include "script/ScriptQuote.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QWebFrame>
#include <QWebPage>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

namespace {

// One positioned word of a src2 text.
struct LaidWord {
    // Taken from the N of "idN_copy". Word 1 is the first in reading order, while the copies stand
    // in the markup from the highest number down.
    int number = 0;
    // Offsets in pixels as written in the copy's style. A style without the property leaves 0.0,
    // since the failed match captures an empty string.
    double left = 0.0;
    double top = 0.0;
    // The raw attribute text, still escaped: a double quote in it reads &quot;.
    QString style;
    // The raw markup of the word, not decoded, so "x<b>y" typed as text is held as x&lt;b&gt;y.
    QString word;
};

// The positioned copies ("idN_copy") in the order they stand in the text.
QList<LaidWord> laidWords(const QString &src2)
{
    // Expects id before style, no further attribute and no element inside the copy. A copy written
    // in any other shape is passed over without a sign, so callers check the number or the text of
    // the words.
    static const QRegularExpression copy(
        QStringLiteral("<span id=\"id(\\d+)_copy\" style=\"([^\"]*)\">([^<]*)</span>"));
    // Not anchored, so the first "left: " in the style counts. In a word's copy that is the
    // position, which stands right after "position: absolute; ".
    static const QRegularExpression left(QStringLiteral("left: (-?[0-9.]+)px"));
    static const QRegularExpression top(QStringLiteral("top: (-?[0-9.]+)px"));
    QList<LaidWord> words;
    auto it = copy.globalMatch(src2);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        LaidWord word;
        word.number = m.captured(1).toInt();
        word.style = m.captured(2);
        word.word = m.captured(3);
        word.left = left.match(word.style).captured(1).toDouble();
        word.top = top.match(word.style).captured(1).toDouble();
        words.append(word);
    }
    return words;
}

// The words of the copies in reading order (copy 1 first).
QStringList laidText(const QString &src2)
{
    // The copies come last word first. The numbers differ from word to word, so the unstable sort
    // still gives one fixed order.
    QList<LaidWord> words = laidWords(src2);
    std::sort(words.begin(), words.end(), [](const LaidWord &a, const LaidWord &b) { return a.number < b.number; });
    QStringList text;
    for (const LaidWord &w : words)
        text.append(w.word);
    return text;
}

// Finds a copy by its exact escaped text. When the word occurs more than once, the first copy in
// the markup wins, which is the latest in reading order. When none matches, the result is empty
// and left and top keep what the caller put there, so the caller must set them beforehand.
QString laidWordOf(const QString &src2, const QString &text, double *left, double *top)
{
    for (const LaidWord &w : laidWords(src2)) {
        if (w.word == text) {
            *left = w.left;
            *top = w.top;
            return w.word;
        }
    }
    return QString();
}

// The zero margin lets a block at the start of the body begin at 0,0, and the fixed font size
// keeps the positions from depending on a default. Percent signs in the body survive, because
// arg() fills markers in the template and not in the text it puts in.
QString bodyDocument(const QString &body)
{
    return QStringLiteral("<html><head></head><body style=\"margin: 0; font-size: 20px;\">%1</body></html>")
        .arg(body);
}

// The straightforward layout the program's script must match: every word
// (and every rounded frame) measured after the copies of those before it
// went in and taken out of its holder by itself, every text node held in
// one span however long, every list item numbered by a search of its
// parent. Declared last inside pos_words, these take the place of the
// script's own.
const char wordByWordFunctions[] = R"js(
    function placeFrames() {
        window.wordByWord = (window.wordByWord || 0) + 1;
        var classes = roundedClasses();
        var count = 0;
        for (var name in classes) {
            var frame = classes[name];
            if (frame.radius === null || name === '')
                continue;
            var elements = Array.prototype.slice.call(document.getElementsByClassName(name));
            for (var i = 0; i < elements.length; ++i) {
                var element = elements[i];
                var at = position(element);
                var style = window.getComputedStyle(element);
                var span = document.createElement('span');
                span.setAttribute('style',
                    'position: absolute; left: ' + at.x + 'px; top: ' + at.y + 'px;' +
                    'width: ' + element.offsetWidth + 'px;height: ' + element.offsetHeight + 'px;' +
                    'box-sizing: border-box;' +
                    'padding-left: ' + style.paddingLeft + ';padding-right: ' + style.paddingRight + ';' +
                    'padding-top: ' + style.paddingTop + ';padding-bottom: ' + style.paddingBottom + ';' +
                    'background-color: ' + style.backgroundColor + ';' +
                    'border-radius: ' + frame.radius +
                    (frame.border !== null ? 'border: ' + frame.border : '') +
                    'margin-top: ' + style.marginTop + ';margin-bottom: ' + style.marginBottom + ';' +
                    'margin-left: ' + style.marginLeft + ';margin-right: ' + style.marginRight + ';');
                body.appendChild(span);
                element.id = 'id_border' + (++count);
            }
        }
        return count;
    }
    function flattenListItems() {
        window.wordByWord = (window.wordByWord || 0) + 1;
        var items = Array.prototype.slice.call(document.getElementsByTagName('li'));
        for (var i = 0; i < items.length; ++i) {
            var item = items[i];
            var parent = item.parentNode;
            var text = item.textContent;
            item.setAttribute('style', 'list-style-type: none; text-indent: -0.5em;');
            if (parent && parent.nodeName.toLowerCase() === 'ul') {
                item.textContent = '\u2022 ' + text;
            } else {
                var siblings = parent ? Array.prototype.slice.call(parent.getElementsByTagName('li')) : [item];
                item.textContent = (siblings.indexOf(item) + 1) + '. ' + text;
            }
        }
    }
    function wrapWords(nodes, holders) {
        window.wordByWord = (window.wordByWord || 0) + 1;
        var words = [];
        var counter = 0;
        for (var i = 0; i < nodes.length; ++i) {
            var holder = document.createElement('span');
            holder.innerHTML = nodes[i].nodeValue.replace(/\S+/g, function (run) {
                return '<span id="id' + (++counter) + '">' + escaped(run) + '</span>';
            });
            nodes[i].parentNode.replaceChild(holder, nodes[i]);
            var spans = holder.children;
            for (var j = 0; j < spans.length; ++j)
                words.push(spans[j]);
        }
        return words;
    }
    function placeWords(words) {
        window.wordByWord = (window.wordByWord || 0) + 1;
        for (var n = words.length; n >= 1; --n) {
            var word = words[n - 1];
            var at = position(word);
            var style = window.getComputedStyle(word.parentNode);
            var copy = document.createElement('span');
            copy.id = 'id' + n + '_copy';
            copy.setAttribute('style',
                'position: absolute; left: ' + at.x + 'px; top: ' + at.y + 'px;' +
                'font-size: ' + style.fontSize + ';font-family: ' + style.fontFamily + ';' +
                'font-weight: ' + style.fontWeight + ';font-style: ' + style.fontStyle + ';' +
                'color: ' + style.color + ';');
            copy.innerHTML = word.innerHTML;
            body.appendChild(copy);
            word.setAttribute('style', 'visibility: hidden');
        }
        for (var m = words.length; m >= 1; --m)
            remove(words[m - 1]);
    }
    function keepBlanks(holders) {
        window.wordByWord = (window.wordByWord || 0) + 1;
    }
)js";

// The HTML laid out as getSrc2 lays it out (a text without scripts or files
// of its own), with the word-by-word functions in the program's script;
// empty when they did not take its functions' place.
QString wordByWordLayout(int width, const QString &html, const QString &folder)
{
    // The reference is built on the program's own script, so helpers such as position(), escaped()
    // and roundedClasses() are shared. A difference in the result can come only from the five
    // replaced functions.
    QFile file(QStringLiteral(":/script/resources/script/pos_words.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString script = QString::fromUtf8(file.readAll());
    // The last brace has to be the one closing pos_words. Declarations put in just before it land
    // in that function's scope, where JavaScript lets the later of two functions of one name win
    // for the whole body.
    const int end = script.lastIndexOf(QLatin1Char('}'));
    if (end < 0)
        return QString();
    script.insert(end, QLatin1String(wordByWordFunctions));
    QWebPage page;
    // The limits on files and scripts are set before the load, because pictures, style sheets and
    // scripts of the HTML are dealt with while it loads.
    vq::isolateWebPage(&page, {folder});
    vq::switchOffPageScripts(&page);
    // The words must wrap at the item's width, so the page gets it before any layout takes place.
    page.setPreferredContentsSize(QSize(width, 1));
    vq::loadHtmlAndWait(page, html, 10000);
    vq::removeDocumentScripts(page.mainFrame());
    // The title's sheet is added as a text node, so that markup or quotes in it cannot change the
    // document. It becomes the last child of the head, which the removal further down counts on.
    // The closing 0 makes the script's value a plain number instead of a DOM node.
    vq::runOwnScript(&page, QStringLiteral("var node = document.createElement('style');"
                                           "node.appendChild(document.createTextNode(%1));"
                                           "document.getElementsByTagName('head')[0].appendChild(node);0")
                                .arg(vq::jsQuote(vq::openTitle->styles())));
    // arg() binds to the short literal only, so percent signs within the script itself are left
    // alone.
    vq::runOwnScript(&page, script + QStringLiteral("\npos_words(%1);0").arg(width));
    // Each of the five replacements adds one to the counter when it runs. A sum of 5 means one
    // call of each. A function renamed in the program's script, or one called twice, gives another
    // sum and so an empty result instead of a comparison of the script with itself.
    if (vq::runOwnScript(&page, QStringLiteral("window.wordByWord")).toInt() != 5)
        return QString();
    // Takes the sheet out again before the HTML is read, since src2 is compared with a form that
    // does not hold it. Nothing else may have been appended to the head in between.
    vq::runOwnScript(&page, QStringLiteral("var node = document.getElementsByTagName('head')[0]; "
                                           "node.removeChild(node.lastChild);0"));
    return page.mainFrame()->toHtml();
}

// Replaces an existing file. A short write counts as a failure, so a test never goes on with half
// a style sheet.
bool writeTextFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The cases get a src2 in two ways: by inserting a row into the open title and reading the saved
// file, or straight from VarnelFile::getSrc2 when only the layout matters. All of them share the
// one title and its styles set up in initTestCase. No init() resets them between cases, so a case
// that changes the styles has to put them back itself.
class TestTextLayoutXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first and the cases in the order they are declared here. A slot
    // ending in _data supplies the rows for the case of the same name.
    void initTestCase();
    void insertedTextIsPositioned();
    void otherWidthGivesOtherLayout();
    void formulaIsNeverPositioned_data();
    void formulaIsNeverPositioned();
    void wordsAndLists_data();
    void wordsAndLists();
    void roundedFrameBecomesSpan();
    void markerTakenFromFreeNumber();
    void stylesOfAnyTextReachWords_data();
    void stylesOfAnyTextReachWords();
    void onlyTitleFilesAreRead_data();
    void onlyTitleFilesAreRead();
    void textScriptsNeverRun_data();
    void textScriptsNeverRun();
    void clearItemSrc2DropsWords();
    void layoutMatchesWordByWord_data();
    void layoutMatchesWordByWord();

private:
    int insertTextRow(const QString &html, int width);

    // Folder in the sandbox but not in the title folder. It holds copies of the title's picture
    // and style sheet.
    QString outside;
    // The sheet the cases rely on, kept so that it can be set again after a case has tried another
    // one.
    QString styles;
};

void TestTextLayoutXvfb::initTestCase()
{
    vq::loadPreferences();
    // Set after the load, so the value does not depend on what the stored preferences say.
    vq::prefs.setFlag(vq::PrefFlag::insImgDialog, false);
    QVERIFY(openTitleWindow(QStringLiteral("cestina"), QStringLiteral("Čeština")));
    // The row "picture out through .." spells this folder's name and expects it beside the title
    // folder, so a rename here has to be made there too.
    outside = sandbox.filePath(QStringLiteral("plocha"));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    // The same picture and style sheet inside and outside the title folder:
    // only the first ones may move the words.
    QImage picture(200, 150, QImage::Format_RGB32);
    // A QImage made with a size holds undefined pixels until it is filled. The width of 200
    // matters: it is the distance onlyTitleFilesAreRead looks for.
    picture.fill(Qt::red);
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/velky.png")));
    QVERIFY(picture.save(outside + QStringLiteral("/velky.png")));
    // With !important the padding also holds against an inline style of the body. A sheet that was
    // read puts the word at 300 px, past the 200 px limit of the test.
    const QByteArray wide("body { padding-left: 300px !important; }");
    QVERIFY(writeTextFile(titleFolder + QStringLiteral("/images/siroky.css"), wide));
    QVERIFY(writeTextFile(outside + QStringLiteral("/siroky.css"), wide));
    // The title's styles colour the words; the sheet itself stays out of src2.
    styles = QStringLiteral("div { color: rgb(10, 20, 30); font-weight: bold; }\n"
                            ".ramecek {\n"
                            "  border-radius: 8px;\n"
                            "  border: 2px solid rgb(0, 0, 255);\n"
                            "}\n");
    // The colour and the bold weight are what later cases look for in the copies' styles, and
    // .ramecek is the class that makes a rounded frame.
    vq::openTitle->setDocumentStyles(styles);
    // If the title had not taken the sheet, the run stops here instead of failing later with
    // missing colours in every layout.
    QVERIFY(vq::openTitle->styles().contains(QStringLiteral(".ramecek")));
}

// Adds a text row at 10,10 with height 100 and returns its id, which callers check to be above 0.
// The insertion lays the words out as well, so src2 can be read from the file right afterwards
// without a save in the test.
int TestTextLayoutXvfb::insertTextRow(const QString &html, int width)
{
    vq::FileItem row = vq::newInsertRow(QStringLiteral("text"), 10, 10, width, 100, html);
    return vq::openTitle->insertItem(row);
}

void TestTextLayoutXvfb::insertedTextIsPositioned()
{
    // The answer is queued before the action is triggered, because the editor is modal and the
    // test gets control back only after it has closed.
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        // A dialog other than the text editor is rejected, so that it shows up as a missing row
        // and is not filled in by mistake.
        if (!vqtest::htmlEditFrame(dialog))
            return int(QDialog::Rejected);
        vqtest::setHtmlEditPlainText(dialog, QStringLiteral("Alfa beta gama"));
        return int(QDialog::Accepted);
    });
    window->on_actionInsText_triggered();

    // The row just written has the highest id among the texts. With no text row max() gives null,
    // which the sqlite3 tool prints as nothing.
    const QString id = readBack(QStringLiteral("select max(id) from items where type = 'text';"));
    QVERIFY2(!id.isEmpty(), "no text row written");
    const QString src2 = readBack(QStringLiteral("select src2 from items where id = %1;").arg(id));
    const QList<LaidWord> words = laidWords(src2);
    QCOMPARE(words.size(), 3);
    // The last word first, each an absolutely placed copy with its look.
    QCOMPARE(words.at(0).number, 3);
    QCOMPARE(words.at(1).number, 2);
    QCOMPARE(words.at(2).number, 1);
    QCOMPARE(laidText(src2), QStringList({"Alfa", "beta", "gama"}));
    for (const LaidWord &w : words) {
        QVERIFY2(w.style.startsWith(QLatin1String("position: absolute; left: ")), qPrintable(w.style));
        QVERIFY2(w.style.contains(QLatin1String("color: rgb(10, 20, 30);")), qPrintable(w.style));
        QVERIFY2(w.style.contains(QLatin1String("font-weight: bold;")), qPrintable(w.style));
        // Positions are whole or half pixels: 12.5 doubled is 25 with remainder 0, while 12.25
        // doubled is 24.5 with remainder 0.5 and fails.
        QCOMPARE(std::fmod(w.left * 2.0, 1.0), 0.0);
        QCOMPARE(std::fmod(w.top * 2.0, 1.0), 0.0);
    }
    // One line, read from the left.
    QCOMPARE(words.at(2).top, words.at(0).top);
    QVERIFY(words.at(2).left < words.at(1).left && words.at(1).left < words.at(0).left);
    // The word spans are gone, the blanks stay; the copies close the body.
    QVERIFY(!src2.contains(QLatin1String("id=\"id1\"")));
    // The copies are appended to the body from the last word to the first, so the copy of word 1
    // has to stand directly before </body>.
    QVERIFY2(src2.contains(QRegularExpression(QStringLiteral("id1_copy\"[^>]*>Alfa</span></body>"))),
             qPrintable(src2));
    // This order, colour and then weight, is how the title's sheet spells it. The copies write the
    // weight before the colour, so a match could come only from the sheet left behind in src2.
    QVERIFY(!src2.contains(QLatin1String("rgb(10, 20, 30); font-weight")));
    QVERIFY(!src2.contains(QLatin1String(".ramecek")));
}

// Lays one sentence of twelve words out at 500 and at 120 and compares the two. The first layout
// comes from the saved file, the second from a direct call with the same HTML.
void TestTextLayoutXvfb::otherWidthGivesOtherLayout()
{
    const QString html = bodyDocument(QStringLiteral(
        "<div>Jede jede poštovský panáček, jede jede poštovský pán, veze psaní do Prahy.</div>"));
    const int id = insertTextRow(html, 500);
    QVERIFY(id > 0);
    const QString stored = readBack(QStringLiteral("select src2 from items where id = %1;").arg(id));
    QCOMPARE(laidWords(stored).size(), 12);

    // The item made narrower: its words are laid out again for that width.
    const QString narrow = vq::VarnelFile::getSrc2(120, html);
    QVERIFY(narrow != stored);
    QCOMPARE(laidText(narrow), laidText(stored));
    // The top of the lowest word stands for the height of the text, since the copies carry no
    // height of their own.
    double wideBottom = 0.0;
    for (const LaidWord &w : laidWords(stored))
        wideBottom = std::max(wideBottom, w.top);
    double narrowBottom = 0.0;
    for (const LaidWord &w : laidWords(narrow)) {
        narrowBottom = std::max(narrowBottom, w.top);
        QVERIFY2(w.left < 120.0, qPrintable(w.style));
    }
    // One more line of 20 px text adds well under 40 px, so the narrow layout has to be at least
    // two lines longer than the wide one.
    QVERIFY2(narrowBottom > wideBottom + 40.0, qPrintable(QStringLiteral("%1 %2").arg(narrowBottom).arg(wideBottom)));
    // The same width gives the same layout again.
    QCOMPARE(vq::VarnelFile::getSrc2(500, html), stored);
}

// One formula among words at a roomy width and one alone in an item narrower than its content.
// Neither the words beside a formula nor a lack of room may lead to positioned copies.
void TestTextLayoutXvfb::formulaIsNeverPositioned_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("width");

    const QString formula = QStringLiteral("<math><mi>x</mi><mo>=</mo><mn>2</mn></math>");
    QTest::newRow("formula in a paragraph") << bodyDocument("<p>Řešení " + formula + " platí.</p>") << 300;
    QTest::newRow("formula alone, narrow") << bodyDocument(formula) << 20;
}

void TestTextLayoutXvfb::formulaIsNeverPositioned()
{
    QFETCH(QString, html);
    QFETCH(int, width);

    const int id = insertTextRow(html, width);
    QVERIFY(id > 0);
    // Asks for both facts because an empty string and null mean different things here: a text with
    // a formula is stored with an empty src2, while clearItemSrc2 leaves null. The tool joins the
    // two columns with a bar.
    QCOMPARE(readBack(QStringLiteral("select src2 is not null, length(src2) from items where id = %1;").arg(id)),
             QStringLiteral("1|0"));
}

void TestTextLayoutXvfb::wordsAndLists_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("words");

    // The no-break space parts words as a plain one does, so "b" and "c" are two words even though
    // no line may break between them.
    QTest::newRow("blanks stay out of words")
        << "<div>a  b\u00a0c\n\td</div>" << QStringList({"a", "b", "c", "d"});
    // The bullet is text put in front of the item's own and parted from it by a blank, so it is
    // positioned as a separate word. The markup inside the second item is dropped along with that.
    QTest::newRow("bulleted list")
        << "<ul><li>jedna</li><li><b>dva</b></li></ul>" << QStringList({"•", "jedna", "•", "dva"});
    QTest::newRow("ordered list")
        << "<ol><li>prvni</li><li>druhy</li></ol>" << QStringList({"1.", "prvni", "2.", "druhy"});
    // A hex escape in a C++ literal takes every hex digit that follows. "\x1bvni" works because v
    // is not one, whereas "\x1bdva" would be read as \x1bd. Keep that in mind when changing the
    // words.
    QTest::newRow("escape characters")
        << "<div title=\"a\x1b\">pr\x1bvni<!-- \x1b --></div>" << QStringList({"prvni"});
    // Markup characters of a word stay text.
    QTest::newRow("markup characters")
        << "<div>x&lt;b&gt;y &amp;</div>" << QStringList({"x&lt;b&gt;y", "&amp;"});
}

void TestTextLayoutXvfb::wordsAndLists()
{
    QFETCH(QString, body);
    QFETCH(QStringList, words);

    const QString src2 = vq::VarnelFile::getSrc2(400, bodyDocument(body));
    QCOMPARE(laidText(src2), words);
    // The escaped tag must not have become an element on its way through innerHTML.
    QVERIFY(!src2.contains(QLatin1String("<b>y")));
    // Looks at the whole output, so the escape character has to be gone from attributes and
    // comments too, not just from the words.
    QVERIFY(!src2.contains(QChar(0x1b)));
}

void TestTextLayoutXvfb::roundedFrameBecomesSpan()
{
    const QString src2 = vq::VarnelFile::getSrc2(
        400, bodyDocument(QStringLiteral("<div class=\"ramecek\" style=\"width: 150px; height: 40px; "
                                         "padding: 5px;\">ram</div><div>mimo</div>")));
    // The framed element is gone; an empty span of its outer box stands in.
    QVERIFY2(!src2.contains(QLatin1String("class=\"ramecek\"")), qPrintable(src2));
    // The outer box is content, padding and border together: 150 + 2*5 + 2*2 = 164 wide and 40 +
    // 2*5 + 2*2 = 54 high. With box-sizing: border-box the span can carry these sums and the
    // padding at once.
    QVERIFY2(src2.contains(QLatin1String(
                 "<span style=\"position: absolute; left: 0px; top: 0px;width: 164px;height: 54px;"
                 "box-sizing: border-box;padding-left: 5px;padding-right: 5px;padding-top: 5px;"
                 "padding-bottom: 5px;")),
             qPrintable(src2));
    // The two blanks after each colon are expected: the value is taken from the sheet with its
    // leading blank and its semicolon, and is put after a "border-radius: " that ends in a blank
    // already.
    QVERIFY2(src2.contains(QLatin1String("border-radius:  8px;border:  2px solid rgb(0, 0, 255);margin-top: 0px;")),
             qPrintable(src2));
    // The words inside the frame are positioned like the others, although the framed element
    // itself is removed.
    QCOMPARE(laidText(src2), QStringList({"ram", "mimo"}));
}

void TestTextLayoutXvfb::markerTakenFromFreeNumber()
{
    // A text that names the first marker keeps it, and the title's styles
    // still reach the words.
    const QString src2 = vq::VarnelFile::getSrc2(
        400, bodyDocument(QStringLiteral("<div>VarnelFile_getSrc2_0 slovo</div>")));
    QCOMPARE(laidText(src2), QStringList({"VarnelFile_getSrc2_0", "slovo"}));
    for (const LaidWord &w : laidWords(src2))
        QVERIFY2(w.style.contains(QLatin1String("color: rgb(10, 20, 30);")), qPrintable(w.style));
    QVERIFY(!src2.contains(QLatin1String(".ramecek")));
}

void TestTextLayoutXvfb::stylesOfAnyTextReachWords_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("wordStyle");

    const QString colour = QStringLiteral("div { color: rgb(10, 20, 30); }");
    const QString coloured = QStringLiteral("color: rgb(10, 20, 30);");
    // In CSS the family is "Deja\"Vu", a name with a double quote inside. The computed style
    // writes it in single quotes and drops those around Sans, and the HTML turns the inner quote
    // into &quot;, which gives the expected text.
    QTest::newRow("quotes and backslashes")
        << "div { font-family: \"Deja\\\"Vu\", 'Sans'; }\n" + colour << "font-family: 'Deja&quot;Vu', Sans;";
    QTest::newRow("line breaks and tabs") << "div {\r\n\tcolor: rgb(10, 20, 30);\n}\n" << coloured;
    // The percent signs would be replaced if the sheet passed through a further arg(), and the
    // tags would end the style element early if it were pasted into the HTML as markup. The rule
    // after the comment must still apply.
    QTest::newRow("letters, percent signs and markup in a comment")
        << "/* žluťoučký kůň %1 %2 <b>slovo</b> <script>x</script> */\n" + colour << coloured;
}

void TestTextLayoutXvfb::stylesOfAnyTextReachWords()
{
    QFETCH(QString, sheet);
    QFETCH(QString, wordStyle);

    vq::openTitle->setDocumentStyles(sheet);
    const QString src2 = vq::VarnelFile::getSrc2(400, bodyDocument(QStringLiteral("<div>jedna dva</div>")));
    // Put back before the first check, because a failing QCOMPARE or QVERIFY2 returns from the
    // function at once and would leave the other sheet to the cases that follow.
    vq::openTitle->setDocumentStyles(styles);
    QCOMPARE(laidText(src2), QStringList({"jedna", "dva"}));
    for (const LaidWord &w : laidWords(src2))
        QVERIFY2(w.style.contains(wordStyle), qPrintable(w.style));
    // The sheet itself stays out of the positioned form.
    QVERIFY2(!src2.contains(QLatin1String("<style")) && !src2.contains(QLatin1String("{"))
                 && !src2.contains(QLatin1String("kůň")),
             qPrintable(src2));
}

void TestTextLayoutXvfb::onlyTitleFilesAreRead_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("moved");

    // Written as file: addresses with a closing slash, so the rows can append a bare file name.
    const QString inside = QUrl::fromLocalFile(titleFolder + QStringLiteral("/images/")).toString();
    const QString away = QUrl::fromLocalFile(outside + QLatin1Char('/')).toString();
    QTest::newRow("picture of the title") << "<img src=\"" + inside + "velky.png\">slovo" << true;
    QTest::newRow("picture outside") << "<img src=\"" + away + "velky.png\">slovo" << false;
    // The address begins with the title folder but leads to the folder beside it. The picture does
    // exist there, so an unmoved word cannot be put down to a missing file.
    QTest::newRow("picture out through ..")
        << "<img src=\"" + inside + "../../plocha/velky.png\">slovo" << false;
    QTest::newRow("style sheet of the title")
        << "<link rel=\"stylesheet\" href=\"" + inside + "siroky.css\">slovo" << true;
    QTest::newRow("style sheet outside")
        << "<link rel=\"stylesheet\" href=\"" + away + "siroky.css\">slovo" << false;
}

void TestTextLayoutXvfb::onlyTitleFilesAreRead()
{
    QFETCH(QString, body);
    QFETCH(bool, moved);

    // At 600 px the picture of 200 px and the word fit on one line. A narrower page could wrap the
    // word to the left edge and make a picture that was read look like one that was not.
    const QString src2 = vq::VarnelFile::getSrc2(600, bodyDocument(body));
    // Start values no layout is expected to give, so a word that was not found cannot pass for one
    // at the left edge.
    double left = -1.0;
    double top = -1.0;
    QCOMPARE(laidWordOf(src2, QStringLiteral("slovo"), &left, &top), QStringLiteral("slovo"));
    // A picture or style sheet that was read pushes the word 200 or 300 px right.
    QVERIFY2(moved == (left >= 200.0), qPrintable(QStringLiteral("left %1 in %2").arg(left).arg(src2)));
}

void TestTextLayoutXvfb::textScriptsNeverRun_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("script element")
        << "<script>document.write('<div>Spus' + 'teno</div>');</script><div>text</div>";
    QTest::newRow("script after the text")
        << "<div>text</div><script>document.title = 'x'; document.body.innerHTML += 'Spus' + 'teno';</script>";
    QTest::newRow("handler of a missing picture")
        << "<img src=\"chybi.png\" onerror=\"document.body.appendChild(document.createTextNode('Spus' + 'teno'))\">"
           "<div>text</div>";
    QTest::newRow("handler of a drawing")
        << "<div onclick=\"x\">text</div><svg onload=\"document.body.innerHTML += 'Spus' + 'teno'\"></svg>";
    // Here the handler is plain text of a word. It would turn into a real element if the word were
    // put back as markup without being escaped again.
    QTest::newRow("handler in a word")
        << "<div>text &lt;img src=x onerror=\"document.body.innerHTML+='Spus'+'teno'\"&gt;</div>";
    // The script sits in a document of its own and reaches for the page through parent. The escape
    // character in the word must vanish as well, or "text" would not be found.
    QTest::newRow("frame with a script")
        << "<iframe srcdoc=\"&lt;script&gt;parent.document.body.innerHTML += 'Spus' + 'teno'&lt;/script&gt;\">"
           "</iframe><div>te\x1bxt</div>";
}

void TestTextLayoutXvfb::textScriptsNeverRun()
{
    QFETCH(QString, body);

    // A script that ran would leave "Spusteno" (which the text itself never
    // spells out) and reach the loopback server.
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/img.png", QByteArray("x"));
    // Appended to every body, so each row also has a picture to ask the network for, whatever its
    // script does.
    const QString call = QStringLiteral("<img src=\"%1\">").arg(server.url(QStringLiteral("/img.png")).toString());
    const QString src2 = vq::VarnelFile::getSrc2(400, bodyDocument(body + call));
    QVERIFY2(laidText(src2).contains(QStringLiteral("text")), qPrintable(src2));
    QVERIFY2(!src2.contains(QLatin1String("Spusteno")), qPrintable(src2));
    QVERIFY2(!src2.contains(QLatin1String("<script")), qPrintable(src2));
    // Covers handler attributes left on any element, such as the onclick of the drawing row, which
    // would never fire during the layout. Handlers spelled out in a word do not match, since their
    // bracket is written as &lt;.
    QVERIFY2(!src2.contains(QRegularExpression(QStringLiteral("<[a-z][^>]*\\son[a-z]+="))), qPrintable(src2));
    // The page waited for its pictures, so a request would have been seen.
    QCOMPARE(server.requests().size(), 0);
}

void TestTextLayoutXvfb::clearItemSrc2DropsWords()
{
    const int id = insertTextRow(bodyDocument(QStringLiteral("<div>smazat</div>")), 200);
    QVERIFY(id > 0);
    QCOMPARE(readBack(QStringLiteral("select instr(src2, 'id1_copy') > 0 from items where id = %1;").arg(id)),
             QStringLiteral("1"));
    // The title is shared with the cases before, so the count is checked first. Only then does the
    // 1 further down belong to clearItemSrc2.
    QCOMPARE(vq::openTitle->unsavedState, 0);
    // A missing row changes nothing.
    vq::openTitle->clearItemSrc2(id + 1000);
    QCOMPARE(vq::openTitle->unsavedState, 0);
    vq::openTitle->clearItemSrc2(id);
    QCOMPARE(vq::openTitle->unsavedState, 1);
    // Only the derived form goes. The HTML in src stays, so the words can be laid out from it
    // again.
    QCOMPARE(readBack(QStringLiteral("select src2 is null, src is not null from items where id = %1;").arg(id)),
             QStringLiteral("1|1"));
}

void TestTextLayoutXvfb::layoutMatchesWordByWord_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("width");

    QString page;
    // Twelve paragraphs with font sizes from 12 to 45 px and 40 words each, so lines of many
    // heights wrap at different places. Words 4, 13, 22 and 31 of each are bold and split its text
    // into several nodes.
    for (int p = 0; p < 12; ++p) {
        page += QStringLiteral("<p style=\"font-size: %1px\">").arg(12 + p * 3);
        for (int w = 0; w < 40; ++w)
            page += (w % 9 == 4 ? QStringLiteral("<b>tučně%1</b> ") : QStringLiteral("slovo%1 ")).arg(w * p);
        page += QStringLiteral("</p>");
    }
    QTest::newRow("a page of paragraphs") << page << 500;
    QTest::newRow("styled words wrapping")
        << "<p>Příliš <b>žluťoučký</b> <i>kůň</i> <span style=\"font-size: 30px; color: rgb(200, 0, 0)\">úpěl "
           "ďábelské</span> ódy, <u>nejdelšíslovokteréseneveznadořádku</u> a&nbsp;konec.</p><div>dole</div>"
        << 120;
    // A number is the item's place among all li elements below its parent at that moment. In the
    // first ol "c" becomes "5. c", after a, b and the two in the div, because the items nested in
    // a have by then been merged into its text. The start and value attributes are not read, so
    // "s" gets 1.
    QTest::newRow("lists of every shape")
        << "<li>volny</li><li>druhy volny</li>"
           "<ol><li>a<ol><li>a1</li><li>a2<ul><li>a2x</li></ul></li></ol></li><li>b</li>"
           "<div><li>v divu</li><p><li>v p</li></p></div><li>c</li></ol>"
           "<ul><li>u1</li><ol><li>o v u</li><li>o2</li></ol><li>u2</li></ul>"
           "<ol><li><table><tr><td><li>bunka1</li><li>bunka2</li></td></tr></table>po</li><li>dalsi</li></ol>"
           "<div><ol start=\"5\"><li value=\"9\">s</li><li>t</li></ol><span><li>ve spanu</li></span></div>"
           "<ol><li>x<div><li>vnitrni</li></div></li><li>y</li></ol><p>konec</p>"
        << 400;
    QTest::newRow("rounded frames among words")
        << "<div class=\"ramecek\" style=\"padding: 5px\">první rámeček se slovy</div><p>mezi nimi</p>"
           "<div class=\"ramecek\" style=\"width: 100px; margin: 7px\">druhý, užší <b>rámeček</b></div>"
           "<div>a <span class=\"ramecek\">vnořený</span> na konci</div>"
        << 300;
    QTest::newRow("escapes and markup characters")
        << "<div title=\"a\x1b\">pr\x1bvni<!-- \x1b --> x&lt;b&gt;y &amp; \"uvozovky\"</div>" << 200;
    // JavaScript's \S leaves out the no-break space and U+3000 as well, so both part words. The
    // blanks at the ends of the nodes have to keep their place too, or the words after them would
    // shift.
    QTest::newRow("blanks of every kind")
        << "<p> \tprvní\n\ndruhé\r\ntřetí&nbsp;čtvrté &nbsp; páté\u3000šesté  </p><p>samo</p><p><b> a </b>b\t</p>"
        << 150;
    QString paragraph = QStringLiteral("<p>");
    // The loops below index this by w % 6 or by (w * 5) % 6, which goes through the same six from
    // the other end: 0, 5, 4, 3, 2, 1.
    static const char *const blanks[] = {" ", "  ", "\t", "\n", " &nbsp;", "\r\n"};
    // Every fiftieth word is in italics and cuts the text, so the nodes between them hold 49 words
    // at most.
    for (int w = 0; w < 3000; ++w)
        paragraph += (w % 50 == 7 ? QStringLiteral("<i>kurzíva%1</i>") : QStringLiteral("slovo%1")).arg(w)
                     + QLatin1String(blanks[w % 6]);
    QTest::newRow("one long paragraph") << paragraph + QStringLiteral("</p>") << 500;
    // Text nodes about the length the script holds in one span, and one of
    // many such lengths between markup.
    for (const int words : {100, 101, 777}) {
        // Justified lines stretch their blanks, so a blank lost or wrapped differently moves the
        // words around it.
        QString run = QStringLiteral("<p style=\"text-align: justify\"><b>začátek</b> ");
        for (int w = 0; w < words; ++w)
            run += QStringLiteral("slovo%1").arg(w) + QLatin1String(blanks[(w * 5) % 6]);
        QTest::newRow(qPrintable(QStringLiteral("one text node of %1 words").arg(words)))
            << run + QStringLiteral("<i>konec</i></p><p>další</p>") << 400;
    }
    // Flex containers lay every child out as an item of its own, a span put
    // round part of a text node too; the short node beside the long one is
    // an item either way.
    for (const char *const display : {"flex", "inline-flex"}) {
        QString run = QStringLiteral("<div style=\"display: %1; width: 380px\">").arg(QLatin1String(display));
        for (int w = 0; w < 101; ++w)
            run += QStringLiteral("slovo%1").arg(w) + QLatin1String(blanks[(w * 5) % 6]);
        run += QStringLiteral("<b>tučně</b> krátký text</div><p>pod ním</p>");
        QTest::newRow(qPrintable(QStringLiteral("101 words in a display: %1 box").arg(QLatin1String(display))))
            << run << 400;
    }
}

// Builds the layout twice from the same HTML, once with the plain functions and once by the
// program, and demands the same document to the last character, including the order of attributes.
void TestTextLayoutXvfb::layoutMatchesWordByWord()
{
    QFETCH(QString, body);
    QFETCH(int, width);

    const QString html = bodyDocument(body);
    const QString expected = wordByWordLayout(width, html, titleFolder);
    QVERIFY2(!expected.isEmpty(), "the word-by-word functions did not take the script's place");
    // Two layouts that both came out without words would also be equal, so the reference has to
    // hold some first.
    QVERIFY(laidWords(expected).size() > 3);
    const QString src2 = vq::VarnelFile::getSrc2(width, html);
    if (src2 != expected) {
        // The documents are too long to print whole, so the message starts at the first character
        // that differs. If one is the beginning of the other, its excerpt is empty.
        int at = 0;
        while (at < src2.size() && at < expected.size() && src2.at(at) == expected.at(at))
            ++at;
        QFAIL(qPrintable(QStringLiteral("from character %1:\n%2\nexpected:\n%3")
                             .arg(at)
                             .arg(src2.mid(at, 300), expected.mid(at, 300))));
    }
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the code moc makes for
// it has to be included after the class.
QTEST_MAIN(TestTextLayoutXvfb)
#include "tst_textlayout_xvfb.moc"
