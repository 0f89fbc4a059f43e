// The families a web page draws and the one it draws for a computed family
// list, checked against the page itself on whatever fonts the machine has.
#include "util/FontFunctions.h"
#include "util/WebFontFamilies.h"

#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QtTest>

// Checks the family lookup in two ways: against expected names, and by measuring text in a real
// page. As the installed fonts differ between machines, the expected names are worked out at run
// time.
class TestWebFontFamilies : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shownFamily_data();
    void shownFamily();
    void shownFamilyIsDrawn();

private:
    // The sample's size in the page for a CSS family list.
    QString drawnSize(const QString &families);
    QWebPage page;
    // Chosen once in initTestCase() and put in place of %1 in the rows.
    QString drawn;   // a family the page draws, not a generic one's
};

void TestWebFontFamilies::initTestCase()
{
    page.mainFrame()->setHtml(QStringLiteral("<html><body></body></html>"));
    QTRY_VERIFY(page.mainFrame()->evaluateJavaScript(QStringLiteral("!!document.body")).toBool());
    const QStringList families = vq::webDrawnFontFamilies();
    QVERIFY(!families.isEmpty());
    const QWebSettings *settings = QWebSettings::globalSettings();
    for (const QString &family : families) {
        // The standard and fixed families are passed over because they are also the fallback
        // answers. With one of them as the sample, a lookup that fell back would give the same
        // name as one that found the family.
        if (drawn.isEmpty() && family != settings->fontFamily(QWebSettings::StandardFont)
            && family != settings->fontFamily(QWebSettings::FixedFont))
            drawn = family;
    }
    QVERIFY(!drawn.isEmpty());
}

// Adds a span with the list as its font family, reads its width and height as text such as 520x46,
// and removes it again so that measurements do not influence each other. Double quotes in the list
// are escaped because it is placed inside a double-quoted script string.
QString TestWebFontFamilies::drawnSize(const QString &families)
{
    return page.mainFrame()
        ->evaluateJavaScript(QStringLiteral("(function(f){var s=document.createElement('span');s.style.fontFamily=f;"
                                            "s.style.fontSize='40px';s.style.whiteSpace='nowrap';"
                                            "s.textContent='mmmmmmmmmmlli WWQ@#';document.body.appendChild(s);"
                                            "var r=s.offsetWidth+'x'+s.offsetHeight;document.body.removeChild(s);"
                                            "return r;})(%1)")
                                 .arg(QLatin1Char('"') + QString(families).replace(QLatin1Char('"'), QStringLiteral("\\\""))
                                      + QLatin1Char('"')))
        .toString();
}

void TestWebFontFamilies::shownFamily_data()
{
    QTest::addColumn<QString>("list");        // %1: a family the page draws
    QTest::addColumn<QString>("expected");    // %1 as above, or a settings family by its CSS keyword
    QTest::newRow("a drawn family, quoted") << "'%1'" << "%1";
    QTest::newRow("a missing family first") << "'No Such Family', '%1'" << "%1";
    QTest::newRow("a comma inside quotes") << "\"No, Such\", %1" << "%1";
    QTest::newRow("case of the name") << "'%1'" << "%1";
    QTest::newRow("a generic family") << "'No Such Family', monospace" << "monospace";
    // Quotes turn the keyword into an ordinary family name, so it is looked for among the fonts
    // and, when not found, gives the standard family.
    QTest::newRow("a quoted generic name is a name") << "'monospace'" << "standard";
    QTest::newRow("nothing drawn") << "'No Such Family', -webkit-nothing" << "standard";
    QTest::newRow("empty") << "" << "standard";
}

void TestWebFontFamilies::shownFamily()
{
    QFETCH(QString, list);
    QFETCH(QString, expected);
    // Only the list gets the upper-case name; the expected value keeps the spelling that
    // webDrawnFontFamilies() gave.
    if (QByteArray(QTest::currentDataTag()) == "case of the name")
        list = list.arg(drawn.toUpper());
    else if (list.contains(QLatin1String("%1")))
        list = list.arg(drawn);
    // With an installed family called monospace the quoted name would be found, and the expected
    // standard family would no longer apply.
    if (QByteArray(QTest::currentDataTag()) == "a quoted generic name is a name"
        && vq::webDrawnFontFamilies().contains(QStringLiteral("monospace"), Qt::CaseInsensitive))
        QSKIP("the machine has a family of that name");
    const QWebSettings *settings = QWebSettings::globalSettings();
    if (expected == QLatin1String("monospace"))
        expected = settings->fontFamily(QWebSettings::FixedFont);
    else if (expected == QLatin1String("standard"))
        expected = settings->fontFamily(QWebSettings::StandardFont);
    else
        expected = expected.arg(drawn);
    QCOMPARE(vq::webShownFontFamily(list, settings), expected);
}

// What the function names draws the sample as the list itself does.
void TestWebFontFamilies::shownFamilyIsDrawn()
{
    // One list for each way to an answer: a family found by name, nothing found, and a generic
    // keyword.
    const QStringList lists = {QStringLiteral("'No Such Family', '%1'").arg(drawn), QStringLiteral("'No Such Family'"),
                               QStringLiteral("'No Such Family', monospace")};
    for (const QString &list : lists) {
        const QString shown = vq::webShownFontFamily(list, QWebSettings::globalSettings());
        // Equal size stands for the same font here, so the lookup is checked against the page's
        // own choice and not against a second list of names.
        QCOMPARE(drawnSize(vq::cssFontFamily(shown)), drawnSize(list));
    }
}

QTEST_MAIN(TestWebFontFamilies)

#include "tst_webfontfamilies.moc"
