#include "templates/tmpl2/Tmpl2Dialog.h"

#include "RunWithTimeout.h"

#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QtTest>

using namespace vq;

namespace {

// Places written as "pes*,kos,les": options in order, "*" marks a right one;
// "" is a place without options.
Tmpl2PlaceList makePlaces(const QStringList &written)
{
    Tmpl2PlaceList places;
    for (const QString &placeText : written) {
        auto place = std::make_unique<Tmpl2Place>();
        if (!placeText.isEmpty()) {
            for (QString text : placeText.split(QLatin1Char(','))) {
                auto option = std::make_unique<Tmpl2Option>();
                option->correct = text.endsWith(QLatin1Char('*'));
                if (option->correct)
                    text.chop(1);
                option->text = text;
                place->push_back(std::move(option));
            }
        }
        places.push_back(std::move(place));
    }
    return places;
}

// The HTML the editor gives for paragraphs typed as plain text, with places
// written as "{n}" turned into the links the configurator inserts.
QString editorHtml(const QStringList &paragraphs, const Tmpl2PlaceList &places)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        const QStringList parts = paragraphs.at(i).split(QRegularExpression("[{}]"));
        for (int p = 0; p < parts.size(); ++p) {
            if (p % 2 == 0) {
                cursor.insertText(parts.at(p));
            } else {
                const int n = parts.at(p).toInt();
                cursor.insertHtml(QStringLiteral("<a href=\"%1\">%2</a>")
                                      .arg(n)
                                      .arg(Tmpl2Dialog::placeLabel(*places.at(size_t(n)))
                                               .toHtmlEscaped()));
                cursor.setCharFormat(QTextCharFormat());
            }
        }
    }
    return document.toHtml();
}

QByteArray build(const QString &html, const Tmpl2PlaceList &places, int mode, bool confirm,
                 QString *error)
{
    QByteArray data = "untouched";
    QFont header(QStringLiteral("Arial"), 28);
    QFont task(QStringLiteral("Times \"New\""), 14);
    Tmpl2Dialog::buildConfig(*error, data, mode, confirm, html, places,
                             QStringLiteral("bg1.png"), QColor(Qt::white), header,
                             QColor(0x12, 0x34, 0x56), QStringLiteral("Nadpis <1>"), task,
                             QColor(), QStringLiteral("Úkol & co"), QStringLiteral("bg3.png"),
                             QColor(0xAB, 0xCD, 0xEF), QStringLiteral("24"));
    return data;
}

// The text of each question element as a reader of the file sees it, with
// every option written as [code].
QStringList readQuestions(const QByteArray &data, QString *xmlError)
{
    QStringList questions;
    QXmlStreamReader xml(data);
    bool inQuestion = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("question")) {
            questions << QString();
            inQuestion = true;
        } else if (xml.isEndElement() && xml.name() == QLatin1String("question")) {
            inQuestion = false;
        } else if (inQuestion && xml.isStartElement() && xml.name() == QLatin1String("option")) {
            questions.last() += QLatin1Char('[') + xml.attributes().value("code") + QLatin1Char(']');
        } else if (inQuestion && xml.isCharacters()) {
            questions.last() += xml.text();
        }
    }
    if (xml.hasError())
        *xmlError = xml.errorString();
    return questions;
}

} // namespace

class TestTmpl2Config : public QObject
{
    Q_OBJECT

private slots:
    void placeCodeAndLabel_data();
    void placeCodeAndLabel();
    void questionsFromEditor_data();
    void questionsFromEditor();
    void entitiesBecomeXml_data();
    void entitiesBecomeXml();
    void malformedHtmlFails_data();
    void malformedHtmlFails();
    void fileSettings_data();
    void fileSettings();
    void fileIsValidXml();
};

void TestTmpl2Config::placeCodeAndLabel_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");

    QTest::newRow("choices") << "pes*,kos,les" << 0 << "S;pes;kos;les;pes;" << "pes";
    QTest::newRow("drop-down") << "pes*,kos,les" << 2 << "S;pes;kos;les;pes;" << "pes";
    QTest::newRow("typed") << "pes*,kos,les" << 1 << "T;pes;pes|kos|les" << "pes";
    QTest::newRow("empty choices") << "" << 0 << "S;;;" << "_";
    QTest::newRow("empty typed") << "" << 1 << "T;;" << "_";
    QTest::newRow("right twice") << "a*,b,a*" << 0 << "S;a;b;a;a;" << "a";
    QTest::newRow("right twice typed") << "a*,b,a*" << 1 << "T;a;a|b|a" << "a";
    QTest::newRow("two right") << "x,y*,z*" << 0 << "S;x;y;z;y|z;" << "y";
    QTest::newRow("no right") << "x,y" << 1 << "T;;x|y" << "_";
    QTest::newRow("empty right skipped in label") << "*,b*" << 0 << "S;;b;|b;" << "b";
    QTest::newRow("escaped") << "a<b*,\"c\"&d" << 0 << "S;a&lt;b;&quot;c&quot;&amp;d;a&lt;b;"
                             << "a<b";
}

void TestTmpl2Config::placeCodeAndLabel()
{
    QFETCH(QString, place);
    QFETCH(int, mode);
    QFETCH(QString, code);
    QFETCH(QString, label);

    const Tmpl2PlaceList places = makePlaces({place});
    QCOMPARE(Tmpl2Dialog::placeCode(mode, *places.front()), code);
    QCOMPARE(Tmpl2Dialog::placeLabel(*places.front()), label);
}

void TestTmpl2Config::questionsFromEditor_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("questions");

    QTest::newRow("one place") << QStringList{"Ten {0} štěká."} << QStringList{"pes*,kos,les"} << 0
                               << "Ten <option code=\"S;pes;kos;les;pes;\" /> štěká.";
    QTest::newRow("typed place") << QStringList{"Ten {0} štěká."} << QStringList{"pes*,kos,les"}
                                 << 1 << "Ten <option code=\"T;pes;pes|kos|les\" /> štěká.";
    QTest::newRow("empty place") << QStringList{"{0}"} << QStringList{""} << 2
                                 << "<option code=\"S;;;\" />";
    QTest::newRow("empty place typed") << QStringList{"{0}"} << QStringList{""} << 1
                                       << "<option code=\"T;;\" />";
    QTest::newRow("no places") << QStringList{"Jedna", "Dvě"} << QStringList{} << 0
                               << "Jedna</question><question>Dvě";
    QTest::newRow("empty paragraph between")
        << QStringList{"A", "", "B"} << QStringList{} << 0 << "A</question><question>B";
    QTest::newRow("empty text") << QStringList{""} << QStringList{} << 0 << "";
    QTest::newRow("places in two paragraphs")
        << QStringList{"{0} a", "b {1}"} << QStringList{"x*", "y,z*"} << 0
        << "<option code=\"S;x;x;\" /> a</question><question>b <option code=\"S;y;z;z;\" />";
    // Text of blanks alone between two places is not kept.
    QTest::newRow("same place twice") << QStringList{"{0} {0}"} << QStringList{"o*"} << 1
                                      << "<option code=\"T;o;o\" /><option code=\"T;o;o\" />";
    QTest::newRow("typed markup stays text")
        << QStringList{"<b>tučně</b>"} << QStringList{} << 0 << "&lt;b&gt;tučně&lt;/b&gt;";
}

void TestTmpl2Config::questionsFromEditor()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QStringList, places);
    QFETCH(int, mode);
    QFETCH(QString, questions);

    const Tmpl2PlaceList list = makePlaces(places);
    QString out = QStringLiteral("before:");
    QVERIFY(Tmpl2Dialog::textToQuestions(out, mode, editorHtml(paragraphs, list), list));
    QCOMPARE(out, QStringLiteral("before:") + questions);
}

void TestTmpl2Config::entitiesBecomeXml_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("questions");

    QTest::newRow("no-break space") << "a&nbsp;b" << "a&#160;b";
    QTest::newRow("other named") << "&copy; 2024" << "&#169; 2024";
    QTest::newRow("xml entities stay") << "&amp;&lt;&gt;&quot;&apos;&#39;&#x27;"
                                       << "&amp;&lt;&gt;&quot;&apos;&#39;&#x27;";
    QTest::newRow("bare ampersand") << "a & b" << "a &amp; b";
    QTest::newRow("unknown name") << "&nosuchname;" << "&amp;nosuchname;";
    QTest::newRow("no semicolon") << "&nbsp x" << "&amp;nbsp x";
    QTest::newRow("in last text") << "<p>x</p>&nbsp;y" << "x&#160;y";
}

void TestTmpl2Config::entitiesBecomeXml()
{
    QFETCH(QString, body);
    QFETCH(QString, questions);

    QString out;
    QVERIFY(Tmpl2Dialog::textToQuestions(out, 0, QStringLiteral("<html><body>") + body, {}));
    QCOMPARE(out, questions);
}

void TestTmpl2Config::malformedHtmlFails_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("places");

    QTest::newRow("no body") << "<html><p>text</p></html>" << 0;
    QTest::newRow("body unclosed") << "<html><body" << 0;
    QTest::newRow("tag unclosed") << "<body><p>text</p" << 0;
    QTest::newRow("link end outside link") << "<body><p>a</a></p>" << 0;
    QTest::newRow("link in link") << "<body><a href=\"0\">x<a href=\"0\">y</a></a>" << 1;
    QTest::newRow("ends in link") << "<body><a href=\"0\">x" << 1;
    QTest::newRow("link tag unclosed") << "<body><a href=\"0\"" << 1;
    QTest::newRow("place not in list") << "<body><a href=\"3\">x</a>" << 1;
}

void TestTmpl2Config::malformedHtmlFails()
{
    QFETCH(QString, html);
    QFETCH(int, places);

    QStringList written;
    for (int i = 0; i < places; ++i)
        written << QStringLiteral("a*");
    const Tmpl2PlaceList list = makePlaces(written);
    QString error;
    const QByteArray data = build(html, list, 0, false, &error);
    QCOMPARE(error, QStringLiteral("Interní chyba při zpracování textu s možnostmi."));
    QCOMPARE(data, QByteArray("untouched"));
}

void TestTmpl2Config::fileSettings_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("workspaceTag");
    QTest::addColumn<QString>("keyb");

    const QString ws = QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\""
                                      " background=\"bg1.png\" color=\"#ffffff\" varianta=\"A\""
                                      " fill=\"on\"");
    QTest::newRow("choices") << 0 << false << ws + ">\n" << "<keyb state=\"off\" />";
    QTest::newRow("typed") << 1 << false << ws + ">\n" << "<keyb state=\"on\" />";
    QTest::newRow("typed confirmed") << 1 << true << ws + " confirm=\"1\">\n"
                                     << "<keyb state=\"on\" />";
    QTest::newRow("drop-down") << 2 << false << ws + " mode=\"2\">\n" << "<keyb state=\"off\" />";
    QTest::newRow("drop-down confirmed") << 2 << true << ws + " mode=\"2\" confirm=\"1\">\n"
                                         << "<keyb state=\"off\" />";
}

void TestTmpl2Config::fileSettings()
{
    QFETCH(int, mode);
    QFETCH(bool, confirm);
    QFETCH(QString, workspaceTag);
    QFETCH(QString, keyb);

    const Tmpl2PlaceList places = makePlaces({"pes*,kos"});
    QString error = QStringLiteral("stale");
    const QString text = QString::fromUtf8(
        build(editorHtml({"Ten {0}."}, places), places, mode, confirm, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n")));
    QVERIFY(text.endsWith(QStringLiteral("</workspace>\n\n</template>\n")));
    QVERIFY2(text.contains(QLatin1Char('\n') + workspaceTag), qPrintable(text));
    QVERIFY2(text.contains(QLatin1Char('\n') + keyb + QStringLiteral("\n\n</workspace>")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral(
        "<header left=\"20\" top=\"10\" size=\"28\" width=\"800\" height=\"100\" color=\"#123456\""
        " font=\"Arial\" >Nadpis &lt;1&gt;</header>\n\n")));
    QVERIFY(text.contains(QStringLiteral(
        "<todo left=\"20\" top=\"35\" width=\"600\" height=\"80\" color=\"#000000\""
        " font=\"Times &quot;New&quot;\" size=\"14\" background=\"#ffffff\">Úkol &amp; co</todo>\n\n")));
    QVERIFY(text.contains(QStringLiteral(" background=\"bg3.png\" color=\"#abcdef\" btn_img=")));
    QVERIFY(text.contains(QStringLiteral("<font size=\"24\" color=\"#000000\"")));
    QVERIFY(!text.contains(QLatin1Char('\r')));
}

// Characters the author types must reach the file so that any XML reader
// (the player's and the configurator's) reads them back as typed.
void TestTmpl2Config::fileIsValidXml()
{
    const Tmpl2PlaceList places = makePlaces({"a&b*,<c>"});
    const QString typed = QStringLiteral("Rock'n'roll\u00a0& <i> {0} konec");
    QString error;
    const QByteArray data = build(editorHtml({typed, "druhý"}, places), places, 0, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString xmlError;
    const QStringList questions = readQuestions(data, &xmlError);
    QVERIFY2(xmlError.isEmpty(), qPrintable(xmlError + QLatin1Char('\n') + QString::fromUtf8(data)));
    QCOMPARE(questions,
             QStringList({QStringLiteral("Rock'n'roll\u00a0& <i> [S;a&b;<c>;a&b;] konec"),
                          QStringLiteral("druhý")}));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("tmpl2_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    file.close();
    QString out, err;
    const int code = vqtest::runWithTimeout(QStringLiteral("xmllint"),
                                            {QStringLiteral("--noout"), file.fileName()}, 120000,
                                            &out, &err);
    QVERIFY2(code == 0, qPrintable(err));
}

QTEST_MAIN(TestTmpl2Config)
#include "tst_tmpl2config.moc"
