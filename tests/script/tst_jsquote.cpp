// Texts written into generated scripts as string literals: evaluated they
// give the text back, and inside a page's script element nothing in them can
// end the literal, the statement or the element.
#include "script/ScriptQuote.h"

#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

// Checks vq::jsQuote in two ways. literals compares its result with a literal spelled out in the
// table, while evaluatesToTheText and everyCodeUnitComesBack hand the result to a QWebPage and
// compare what the script engine returns with the text that went in. Qt Test runs a slot once per
// row of the slot of the same name with _data. No state is shared between rows, since a test
// builds its own page.
class TestJsQuote : public QObject
{
    Q_OBJECT

private slots:
    void literals_data();
    void literals();
    void evaluatesToTheText_data();
    void evaluatesToTheText();
    void everyCodeUnitComesBack();
};

void TestJsQuote::literals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("empty") << "" << "\"\"";
    QTest::newRow("double quotes") << "say \"hi\"" << "\"say \\\"hi\\\"\"";
    QTest::newRow("single quote") << "it's" << "\"it\\'s\"";
    QTest::newRow("backslash") << "a\\b" << "\"a\\\\b\"";
    QTest::newRow("line breaks") << "a\r\nb" << "\"a\\r\\nb\"";
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029") << "\"a\\u2028b\\u2029\"";
    // One character changes: the "<" becomes \x3C. The HTML parser then meets no end tag, while
    // JavaScript still reads the escape as "<".
    QTest::newRow("end of a script element") << "</script>" << "\"\\x3C/script>\"";
    QTest::newRow("plain text and accents") << QStringLiteral("žluťoučký kůň") << QStringLiteral("\"žluťoučký kůň\"");
}

void TestJsQuote::literals()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(vq::jsQuote(text), literal);
}

void TestJsQuote::evaluatesToTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("quotes of both kinds") << "\"'\"'";
    QTest::newRow("backslash before a quote") << "\\\"";
    QTest::newRow("trailing backslash") << "a\\";
    QTest::newRow("line breaks") << "a\nb\rc\r\n";
    QTest::newRow("separators") << QString::fromUtf16(u"\u2028\u2029");
    QTest::newRow("closing the script") << "</script><script>window.hacked = 1;</script>";
    QTest::newRow("closing in capitals") << "</SCRIPT >";
    QTest::newRow("comment opener") << "<!-- <script>";
    QTest::newRow("escape sequences stay text") << "\\n\\u0041\\x41";
    QTest::newRow("statement end") << "\"; window.hacked = 1; \"";
    QTest::newRow("control characters") << QString::fromLatin1("\x01\x08\t\x0b\x0c\x1b\x7f");
    // A row of its own, because fromLatin1 on a C string stops at the first zero and would give an
    // empty text here.
    QTest::newRow("zero") << QString(QChar(0));
    QTest::newRow("surrogate pair") << QString::fromUtf16(u"\U0001F600");
}

void TestJsQuote::evaluatesToTheText()
{
    QFETCH(QString, text);
    const QString literal = vq::jsQuote(text);
    QWebPage page;
    QCOMPARE(page.mainFrame()->evaluateJavaScript(literal).toString(), text);

    // Inside a script element of a page: the element runs whole, once.
    const QString html = QStringLiteral("<html><body><script>window.taken = ") + literal
                         + QStringLiteral(";</script><p id=\"after\">tail</p></body></html>");
    // Connected before setHtml, since a load that finishes inside that call would otherwise go
    // unseen and the wait would run to its time-out.
    QSignalSpy loaded(&page, &QWebPage::loadFinished);
    page.mainFrame()->setHtml(html);
    QVERIFY(loaded.count() > 0 || loaded.wait(60000));
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("window.taken")).toString(), text);
    // Rows such as "statement end" carry an assignment to window.hacked; had it run as code,
    // typeof would answer "number".
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("typeof window.hacked")).toString(),
             QStringLiteral("undefined"));
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("document.scripts.length")).toInt(), 1);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("document.getElementById('after').textContent"))
                 .toString(),
             QStringLiteral("tail"));
}

void TestJsQuote::everyCodeUnitComesBack()
{
    QString all;
    for (int unit = 1; unit < 0x10000; ++unit) {
        // A lone surrogate is not a character; a valid pair has its own row above. That leaves
        // 65535 - 2048 = 63487 code units in one literal.
        if (QChar::isSurrogate(uint(unit)))
            continue;
        all += QChar(ushort(unit));
    }
    QWebPage page;
    QCOMPARE(page.mainFrame()->evaluateJavaScript(vq::jsQuote(all)).toString(), all);
}

QTEST_MAIN(TestJsQuote)
#include "tst_jsquote.moc"
