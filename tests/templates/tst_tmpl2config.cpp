/*
 * Checks how a fill-in exercise is turned from editor text into an XML file and back, and how the
 * dialogs around that step behave. Places are written in a short notation, built into objects,
 * linked into HTML by a real text document, passed to the static writer and reader of Tmpl2Dialog,
 * and written back in the same notation for comparison. Links refer to places by their index in
 * the list, so the HTML and the list handed to the writer have to belong together. The dialog
 * tests work on a temporary folder of their own, and a ModalAnswerer records and answers the modal
 * windows, so it has to exist before the call that may open one.
 */
#include "templates/tmpl2/Tmpl2Dialog.h"
#include "templates/tmpl2/Tmpl2GenMath.h"
#include "templates/tmpl2/Tmpl2Options.h"

#include "ModalAnswerer.h"

#include "app/PrefStore.h"
#include "XmlLint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <cstdlib>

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
    // The order of the list matters, because a link in the text names its place by index. "x*"
    // followed by "y,z*" gives place 0 with one option and place 1 with two.
    Tmpl2PlaceList places;
    for (const QString &placeText : written) {
        // An empty string still adds a place, so the indexes of the later ones do not shift.
        auto place = std::make_unique<Tmpl2Place>();
        if (!placeText.isEmpty()) {
            // The loop variable is a copy, so cutting off the star leaves the input as it was.
            // Empty parts are kept: "*,b*" gives a right option with empty text and then a right
            // "b". The notation cannot carry a comma inside an option, nor a wrong option whose
            // text ends in a star.
            for (QString text : placeText.split(QLatin1Char(','))) {
                auto option = std::make_unique<Tmpl2Option>();
                // The flag is taken before the star is cut off, because afterwards nothing would
                // tell a right option from a wrong one.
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

// The places written back in the form makePlaces reads, joined by " / ".
QString writtenPlace(const Tmpl2Place &place)
{
    // A place without options and a place with a single wrong, empty option both come out as an
    // empty string. A single right, empty option comes out as "*", so that case stays
    // distinguishable.
    QStringList options;
    for (const auto &option : place)
        options << option->text + (option->correct ? QStringLiteral("*") : QString());
    return options.join(QLatin1Char(','));
}

QString writtenPlaces(const Tmpl2PlaceList &places)
{
    // An empty list and a list with one empty place both give an empty string. Where that
    // difference matters, the size of the list or hasPlaces has to be checked as well.
    QStringList out;
    for (const auto &place : places)
        out << writtenPlace(*place);
    return out.join(QStringLiteral(" / "));
}

// A file as the writer lays it out, with the questions given as stored.
QByteArray fileWithQuestions(const QString &questions, const QString &workspaceExtra = QString())
{
    // The writer runs once with a marker as the only text, and the marker is then swapped for the
    // wanted content. This puts codes into an otherwise regular file that do not have to come from
    // placeCode, such as "X;a;a".
    QString error;
    QByteArray data;
    Tmpl2Dialog::buildConfig(error, data, 0, false, QStringLiteral("<html><body>QQQ</body></html>"),
                             {}, QStringLiteral("bg1.png"), Qt::white, QFont(), Qt::black,
                             QStringLiteral("H"), QFont(), Qt::black, QStringLiteral("T"),
                             QStringLiteral("bg3.png"), Qt::white, QStringLiteral("20"));
    QString text = QString::fromUtf8(data);
    // The replacement goes in raw, so the caller has to escape it as XML. It lands inside one
    // question element, which is why a closing and an opening question tag in the string split it
    // into two questions.
    text.replace(QStringLiteral("QQQ"), questions);
    // Extra attributes follow the fill attribute directly, so the caller's string has to begin
    // with a blank, as in " mode=\"2\"".
    text.replace(QStringLiteral("fill=\"on\""), QStringLiteral("fill=\"on\"") + workspaceExtra);
    return text.toUtf8();
}

// Holds one variable for each thing the reader hands back. Most start with a value that the test
// files do not contain, such as "keep", red or mode -1, so a setting the reader left alone can be
// told from one it read.
struct ParsedFile
{
    QString error;
    int mode = -1;
    bool confirm = false;
    QString text;
    Tmpl2PlaceList places;
    QString workspaceImage = QStringLiteral("keep");
    QColor workspaceColor = Qt::red;
    QFont headerFont;
    QColor headerColor = Qt::red;
    QString headerText = QStringLiteral("keep");
    QFont taskFont;
    QColor taskColor = Qt::red;
    QString taskText = QStringLiteral("keep");
    QString exerciseImage = QStringLiteral("keep");
    QColor exerciseColor = Qt::red;
    QString fontSize = QStringLiteral("keep");
    // Starts as true so that a false after parsing must have been set by the reader, as for a file
    // with two plain questions and no option.
    bool hasPlaces = true;
};

ParsedFile parse(const QByteArray &data)
{
    ParsedFile f;
    // A default font would depend on the machine. A named one with size 11 makes an untouched font
    // recognisable, in the same way as the "keep" strings.
    f.headerFont = QFont(QStringLiteral("Keep"), 11);
    f.taskFont = QFont(QStringLiteral("Keep"), 11);
    f.error = Tmpl2Dialog::parseConfig(data, f.mode, f.confirm, f.text, f.places, f.workspaceImage,
                                       f.workspaceColor, f.headerFont, f.headerColor, f.headerText,
                                       f.taskFont, f.taskColor, f.taskText, f.exerciseImage,
                                       f.exerciseColor, f.fontSize, f.hasPlaces);
    return f;
}

// The HTML the editor gives for paragraphs typed as plain text, with places
// written as "{n}" turned into the links the configurator inserts.
QString editorHtml(const QStringList &paragraphs, const Tmpl2PlaceList &places)
{
    // A real document produces the HTML, so the writer is fed Qt's own header, styles and
    // paragraph markup and not a simplified imitation.
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int i = 0; i < paragraphs.size(); ++i) {
        // A new document already has one empty block. Inserting a block before the first paragraph
        // as well would put an empty paragraph at the top.
        if (i > 0)
            cursor.insertBlock();
        // Splitting at both braces makes text and place numbers alternate: "Ten {0} štěká." gives
        // "Ten ", "0" and " štěká.", so the odd parts are numbers. A text that starts with a place
        // gets an empty part in front, which keeps this rhythm. Braces therefore cannot be used as
        // ordinary text here.
        const QStringList parts = paragraphs.at(i).split(QRegularExpression("[{}]"));
        for (int p = 0; p < parts.size(); ++p) {
            if (p % 2 == 0) {
                // Inserted as plain text, so a typed "<b>" stays visible characters and reaches
                // the HTML escaped.
                cursor.insertText(parts.at(p));
            } else {
                // The number indexes the list directly, so it has to be smaller than the size of
                // the list. A part that is no number would become 0.
                const int n = parts.at(p).toInt();
                // The label is escaped because insertHtml parses its argument. Without that, the
                // label of a place such as "<c>*" would be taken for a tag and vanish from the
                // text.
                cursor.insertHtml(QStringLiteral("<a href=\"%1\">%2</a>")
                                      .arg(n)
                                      .arg(Tmpl2Dialog::placeLabel(*places.at(size_t(n)))
                                               .toHtmlEscaped()));
                // After the insertion the cursor carries the format of the link. Without the
                // reset, the text that follows would become part of the link and would be lost
                // from the question.
                cursor.setCharFormat(QTextCharFormat());
            }
        }
    }
    return document.toHtml();
}

QByteArray build(const QString &html, const Tmpl2PlaceList &places, int mode, bool confirm,
                 QString *error)
{
    // A recognisable start value lets a caller prove that a failed build left the output alone.
    QByteArray data = "untouched";
    QFont header(QStringLiteral("Arial"), 28);
    // The quotes in the family name check that attribute values are escaped; fileSettings expects
    // them in the file as &quot; entities.
    QFont task(QStringLiteral("Times \"New\""), 14);
    // The colour of the task text is deliberately an invalid QColor. It is expected in the file as
    // #000000 and comes back from the reader as black. The error pointer is dereferenced here, so
    // it must not be null.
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
    // Uses a plain stream reader and not parseConfig, so a mistake shared by the writer and its
    // own reader cannot hide. Entities are resolved on the way, and what is returned is what a
    // player would see.
    QStringList questions;
    QXmlStreamReader xml(data);
    bool inQuestion = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("question")) {
            // An empty entry is opened first because the content of a question arrives in several
            // pieces: "Ten ", then an option, then the rest. Each piece is appended to the last
            // entry.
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
    // The reader also reports the end after an error, so the loop stops on broken XML and the
    // reason is picked up here. The string is written only in that case, so the caller has to pass
    // an empty one.
    if (xml.hasError())
        *xmlError = xml.errorString();
    return questions;
}

} // namespace

// Qt Test runs each private slot as a test. One whose name ends in _data is not run as a test
// itself; it fills the table for its namesake, which then runs once per row. A new test with rows
// needs both names to match exactly.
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
    void readPlaces_data();
    void readPlaces();
    void readFailures_data();
    void readFailures();
    void readBackWhatWasWritten();
    void optionRows_data();
    void optionRows();
    void optionTextFilterAndOk();
    void generatorValidation_data();
    void generatorValidation();
    void generatedTasks_data();
    void generatedTasks();
    void generatedTasksOnLinesOfTheirOwn();
    void newConfigurator();
    void placeButtons_data();
    void placeButtons();
    void configuratorReadsFile();
    void writeFailurePreviewAndOk();
    void editCancelAndUnmark();
    void touchInterfaceOpensWithoutPreview();
};

void TestTmpl2Config::placeCodeAndLabel_data()
{
    // In modes 0 and 2 the code is S, the options, the right values joined by "|" and a closing
    // semicolon. In mode 1 it is T, the right values and then all options joined by "|". The label
    // is the first right option that has text, or "_" if there is none.
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");

    QTest::newRow("choices") << "pes*,kos,les" << 0 << "S;pes;kos;les;pes;" << "pes";
    QTest::newRow("drop-down") << "pes*,kos,les" << 2 << "S;pes;kos;les;pes;" << "pes";
    QTest::newRow("typed") << "pes*,kos,les" << 1 << "T;pes;pes|kos|les" << "pes";
    QTest::newRow("empty choices") << "" << 0 << "S;;;" << "_";
    QTest::newRow("empty typed") << "" << 1 << "T;;" << "_";
    // A right value listed twice is named once at the end of the S code, although both options
    // stay in the list. The options of the typed form in the next row keep the repetition too:
    // "a|b|a".
    QTest::newRow("right twice") << "a*,b,a*" << 0 << "S;a;b;a;a;" << "a";
    QTest::newRow("right twice typed") << "a*,b,a*" << 1 << "T;a;a|b|a" << "a";
    QTest::newRow("two right") << "x,y*,z*" << 0 << "S;x;y;z;y|z;" << "y";
    QTest::newRow("no right") << "x,y" << 1 << "T;;x|y" << "_";
    // The empty right value keeps its position, which leaves "|b" with nothing in front of the
    // bar. Only the label skips it.
    QTest::newRow("empty right skipped in label") << "*,b*" << 0 << "S;;b;|b;" << "b";
    // The code is meant for an XML attribute and is escaped, while the label is returned as typed.
    // Whoever puts the label into HTML has to escape it, as editorHtml does.
    QTest::newRow("escaped") << "a<b*,\"c\"&d" << 0 << "S;a&lt;b;&quot;c&quot;&amp;d;a&lt;b;"
                             << "a<b";
}

void TestTmpl2Config::placeCodeAndLabel()
{
    QFETCH(QString, place);
    QFETCH(int, mode);
    QFETCH(QString, code);
    QFETCH(QString, label);

    // Both functions are static and need only the place, so no dialog is created here.
    const Tmpl2PlaceList places = makePlaces({place});
    QCOMPARE(Tmpl2Dialog::placeCode(mode, *places.front()), code);
    QCOMPARE(Tmpl2Dialog::placeLabel(*places.front()), label);
}

void TestTmpl2Config::questionsFromEditor_data()
{
    // The expected text is the inside of the first question up to the inside of the last. The
    // outer tags are not part of the result, so two paragraphs show up as a closing and an opening
    // tag between them.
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
    // An empty paragraph produces no question, so the two texts around it become neighbours. A
    // document that is empty altogether gives an empty result, not a failure.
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
    // The output starts with some content to show that the function appends to the string and does
    // not replace it.
    QString out = QStringLiteral("before:");
    QVERIFY(Tmpl2Dialog::textToQuestions(out, mode, editorHtml(paragraphs, list), list));
    QCOMPARE(out, QStringLiteral("before:") + questions);
}

void TestTmpl2Config::entitiesBecomeXml_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("questions");

    // XML itself knows only the names amp, lt, gt, quot and apos. Other HTML names have to become
    // numbers, here 160 for the no-break space, or an XML reader would reject the file.
    QTest::newRow("no-break space") << "a&nbsp;b" << "a&#160;b";
    QTest::newRow("other named") << "&copy; 2024" << "&#169; 2024";
    QTest::newRow("xml entities stay") << "&amp;&lt;&gt;&quot;&apos;&#39;&#x27;"
                                       << "&amp;&lt;&gt;&quot;&apos;&#39;&#x27;";
    // An ampersand that does not begin a complete, known entity is text and gets escaped. The same
    // holds for an unknown name and for a known one without its semicolon.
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
    // The body is left without an end tag on purpose: the end of the input closes the text, and
    // the last row checks that entities in that final stretch are converted too.
    QVERIFY(Tmpl2Dialog::textToQuestions(out, 0, QStringLiteral("<html><body>") + body, {}));
    QCOMPARE(out, questions);
}

void TestTmpl2Config::malformedHtmlFails_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("places");

    // Each row breaks at another point of the parsing. Where a link is involved, one place exists,
    // so "0" is a valid number and the broken structure alone causes the failure; the last row
    // turns this round with sound structure and a number outside the list.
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
    // Goes through the whole writer and not just textToQuestions. That way the message for the
    // user and the untouched output are checked together.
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

    // The tag is left open at the end so that each row can add its own attributes before the
    // closing bracket.
    const QString ws = QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\""
                                      " background=\"bg1.png\" color=\"#ffffff\" varianta=\"A\""
                                      " fill=\"on\"");
    // Only mode 2 is written as an attribute. Modes 0 and 1 leave no mode in the workspace tag,
    // and the reader tells them apart by the S or T of the codes. The keyboard is switched on for
    // mode 1 alone.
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
    // The old message shows that a successful build clears the error string. A caller may
    // therefore test it for emptiness without resetting it first.
    QString error = QStringLiteral("stale");
    const QString text = QString::fromUtf8(
        build(editorHtml({"Ten {0}."}, places), places, mode, confirm, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n")));
    QVERIFY(text.endsWith(QStringLiteral("</workspace>\n\n</template>\n")));
    QVERIFY2(text.contains(QLatin1Char('\n') + workspaceTag), qPrintable(text));
    // The newline in front and the end tag behind pin the position of the keyb element: on a line
    // of its own, as the last thing inside the workspace.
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
    // The text mixes an apostrophe, a no-break space, an ampersand and something that looks like a
    // tag. Each takes another route through the HTML of the editor before it becomes XML.
    const QString typed = QStringLiteral("Rock'n'roll\u00a0& <i> {0} konec");
    QString error;
    const QByteArray data = build(editorHtml({typed, "druhý"}, places), places, 0, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QString xmlError;
    const QStringList questions = readQuestions(data, &xmlError);
    QVERIFY2(xmlError.isEmpty(), qPrintable(xmlError + QLatin1Char('\n') + QString::fromUtf8(data)));
    // Inside the brackets the code appears with its entities resolved, so "a&b" and "<c>" read as
    // the author typed them. The second paragraph arrives as a second question.
    QCOMPARE(questions,
             QStringList({QStringLiteral("Rock'n'roll\u00a0& <i> [S;a&b;<c>;a&b;] konec"),
                          QStringLiteral("druhý")}));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("tmpl2_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), qint64(data.size()));
    // Closing flushes the data to disk. The lint check opens the file by name and could otherwise
    // see only part of it.
    file.close();
    QCOMPARE(vqtest::xmlLintErrors(file.fileName()), QString());
}

void TestTmpl2Config::readPlaces_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("extra");   // attributes of workspace
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("text");   // the edited text without the editor's frame

    // The expected text is reduced to bare paragraphs. Links carry the index of the place and show
    // its label, so what is read can go straight back into the editor.
    QTest::newRow("choices") << "Ten <option code=\"S;pes;kos;les;pes;\" /> štěká." << "" << 0
                             << "pes*,kos,les"
                             << "<p>Ten <a href=\"0\">pes</a> štěká.</p>";
    QTest::newRow("typed") << "<option code=\"T;pes;pes|kos|les\" />" << "" << 1 << "pes*,kos,les"
                           << "<p><a href=\"0\">pes</a></p>";
    // A place written without options does not come back as one. "S;;;" has one empty option that
    // equals the empty right value, which gives a single right option without text, written "*".
    // The typed form does the same.
    QTest::newRow("empty choices") << "<option code=\"S;;;\" />" << "" << 0 << "*"
                                   << "<p><a href=\"0\">_</a></p>";
    QTest::newRow("empty typed") << "<option code=\"T;;\" />" << "" << 1 << "*"
                                 << "<p><a href=\"0\">_</a></p>";
    // In a T code a right value missing from the list is added as a further option at the end:
    // "T;x;a|b" becomes a, b and a right x. The same gap in an S code is an error, as readFailures
    // shows.
    QTest::newRow("right one not listed") << "<option code=\"T;x;a|b\" />" << "" << 1 << "a,b,x*"
                                          << "<p><a href=\"0\">x</a></p>";
    QTest::newRow("generated task") << "4 + 3 = <option code=\"T;7;7\" />" << "" << 1 << "7*"
                                    << "<p>4 + 3 = <a href=\"0\">7</a></p>";
    QTest::newRow("drop-down") << "<option code=\"S;a;b;b;\" />" << " mode=\"2\" confirm=\"1\"" << 2
                               << "a,b*" << "<p><a href=\"0\">b</a></p>";
    // The letter of the code wins over the mode attribute: a file that says mode 2 but holds T
    // codes is read as mode 1.
    QTest::newRow("drop-down with typed codes") << "<option code=\"T;a;a\" />" << " mode=\"2\"" << 1
                                                << "a*" << "<p><a href=\"0\">a</a></p>";
    QTest::newRow("no places") << "Jedna</question><question>&lt;b&gt; &amp; Dvě" << "" << 0 << ""
                               << "<p>Jedna</p><p>&lt;b&gt; &amp; Dvě</p>";
    // Numbering runs on across questions. The place in the second paragraph gets 1 and does not
    // start again at 0.
    QTest::newRow("two places") << "<option code=\"S;x;x;\" /> a</question><question>"
                                   "<option code=\"S;y;z;z;\" />"
                                << "" << 0 << "x* / y,z*"
                                << "<p><a href=\"0\">x</a> a</p><p><a href=\"1\">z</a></p>";
}

void TestTmpl2Config::readPlaces()
{
    QFETCH(QString, questions);
    QFETCH(QString, extra);
    QFETCH(int, mode);
    QFETCH(QString, places);
    QFETCH(QString, text);

    const ParsedFile f = parse(fileWithQuestions(questions, extra));
    QCOMPARE(f.error, QString());
    QCOMPARE(f.mode, mode);
    // The expected flag is derived from the row itself: it is set exactly when the extra
    // attributes mention confirm.
    QCOMPARE(f.confirm, extra.contains(QLatin1String("confirm")));
    QCOMPARE(writtenPlaces(f.places), places);
    // This works because no row contains a place that is written as an empty string; even an empty
    // place reads back as "*".
    QCOMPARE(f.hasPlaces, !places.isEmpty());
    QCOMPARE(f.text, text);
}

void TestTmpl2Config::readFailures_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("places");   // what was read before the failure

    // The first option is sound and the second names a right value "c" that it does not list. The
    // place from the first option stays in the output although the call reports an error, so a
    // caller may find a partly filled list.
    QTest::newRow("right value not an option")
        << fileWithQuestions("<option code=\"S;x;x;\" /><option code=\"S;a;b;c;\" />")
        << "Neexistující správná hodnota v code v tagu option." << "x*";
    QTest::newRow("unknown type") << fileWithQuestions("<option code=\"X;a;a\" />")
                                  << "Neplatný code v tagu option." << "";
    QTest::newRow("too few parts") << fileWithQuestions("<option code=\"T;a\" />")
                                   << "Neplatný code v tagu option." << "";
    // Split at the semicolons this gives S, a and an empty part, one fewer than the shortest sound
    // form "S;a;a;". Three parts are enough for a T code but not for an S code.
    QTest::newRow("choices without options") << fileWithQuestions("<option code=\"S;a;\" />")
                                             << "Neplatný code v tagu option." << "";
    QTest::newRow("no workspace") << QByteArray("<template><header>a</header></template>")
                                  << "Nenalezen tag workspace." << "";
    // The elements are looked for in their order in the file. A header in front of the workspace
    // does not count, because the search for it begins inside the workspace.
    QTest::newRow("header before workspace")
        << QByteArray("<template><header>a</header><workspace><todo/></workspace></template>")
        << "Nenalezen tag header." << "";
    QTest::newRow("no exercise")
        << QByteArray("<template><workspace><header>a</header><todo>b</todo></workspace></template>")
        << "Nenalezen tag exercise." << "";
    QTest::newRow("question before font")
        << QByteArray("<template><workspace><header/><todo/><exercise><question/><font/>"
                      "</exercise></workspace></template>")
        << "Nenalezen tag font." << "";
    QTest::newRow("no question")
        << QByteArray("<template><workspace><header/><todo/><exercise><font size=\"3\"/>"
                      "</exercise></workspace></template>")
        << "Nenalezen tag question." << "";
    // The file simply stops inside a question. The option before that point has already been read,
    // so its place is returned along with the error.
    QTest::newRow("question not closed")
        << QByteArray("<template><workspace><header/><todo/><exercise><font size=\"3\">"
                      "<question>a<option code=\"S;a;a;\" />")
        << "Nenalezen ukončovací tag /question." << "a*";
}

void TestTmpl2Config::readFailures()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QFETCH(QString, places);

    // These failures are returned as text and must not open a window. The answerer would record
    // one, and the test would then fail at the last check and not hang.
    vqtest::ModalAnswerer answers;
    const ParsedFile f = parse(data);
    QCOMPARE(f.error, error);
    QCOMPARE(writtenPlaces(f.places), places);
    QVERIFY(answers.shown().isEmpty());
}

void TestTmpl2Config::readBackWhatWasWritten()
{
    Tmpl2PlaceList places = makePlaces({"a&b*,<c>", "x,y*"});
    QString error;
    // The middle paragraph is empty and gets no question, so only two paragraphs are expected
    // back. Links 0 and 1 still match the list, because leaving out a paragraph does not renumber
    // the places.
    QByteArray data = build(editorHtml({"Rock'n'roll\u00a0& <i> {0} konec", "", "druhý {1}"}, places),
                            places, 2, true, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ParsedFile f = parse(data);
    QCOMPARE(f.error, QString());
    QCOMPARE(f.mode, 2);
    QVERIFY(f.confirm);
    QCOMPARE(writtenPlaces(f.places), QStringLiteral("a&b*,<c> / x,y*"));
    QCOMPARE(f.text, QStringLiteral("<p>Rock'n'roll\u00a0&amp; &lt;i&gt; <a href=\"0\">a&amp;b</a> konec</p>"
                                    "<p>druhý <a href=\"1\">y</a></p>"));
    QCOMPARE(f.workspaceImage, QStringLiteral("bg1.png"));
    QCOMPARE(f.workspaceColor, QColor(Qt::white));
    QCOMPARE(f.headerFont.family(), QStringLiteral("Arial"));
    QCOMPARE(f.headerFont.pointSize(), 28);
    QCOMPARE(f.headerColor, QColor(0x12, 0x34, 0x56));
    QCOMPARE(f.headerText, QStringLiteral("Nadpis <1>"));
    QCOMPARE(f.taskFont.family(), QStringLiteral("Times \"New\""));
    QCOMPARE(f.taskFont.pointSize(), 14);
    QCOMPARE(f.taskColor, QColor(Qt::black));
    QCOMPARE(f.taskText, QStringLiteral("Úkol & co"));
    QCOMPARE(f.exerciseImage, QStringLiteral("bg3.png"));
    QCOMPARE(f.exerciseColor, QColor(0xAB, 0xCD, 0xEF));
    QCOMPARE(f.fontSize, QStringLiteral("24"));

    // A size that is no whole number leaves the size as it was; "020" is 20.
    data.replace("<font size=\"24\"", "<font size=\"020\"");
    // The changes to the data build on each other: the next replacement searches for the value
    // this one has written, and the copy made after that still holds the size that is no number.
    QCOMPARE(parse(data).fontSize, QStringLiteral("20"));
    data.replace("<font size=\"020\"", "<font size=\"velké\"");
    QCOMPARE(parse(data).fontSize, QStringLiteral("keep"));
    // Without the task element the reader says so and reads on.
    QByteArray noTask = data;
    const int start = noTask.indexOf("<todo");
    // Cuts from the start tag to the end of the end tag. The 7 is the length of that end tag,
    // which indexOf alone would leave behind.
    noTask.remove(start, noTask.indexOf("</todo>") + 7 - start);
    vqtest::ModalAnswerer answers;
    // A missing task element is no failure for the reader. It shows one message, leaves the task
    // text as it was and returns an empty error, unlike a missing header or exercise.
    f = parse(noTask);
    QCOMPARE(f.error, QString());
    QCOMPARE(f.taskText, QStringLiteral("keep"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Nenalezen tag todo."));
}

void TestTmpl2Config::optionRows_data()
{
    // Each row gives the place before, the rows the dialog shows, what is typed into them and the
    // place after OK. An empty typed list means that OK is pressed on the rows as they are.
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("fillIn");
    QTest::addColumn<QStringList>("shown");   // row texts, "*" after a checked one
    QTest::addColumn<QStringList>("typed");   // row texts set before OK ("-" unchecks in choices)
    QTest::addColumn<QString>("after");

    // The dialog has ten rows, so the options k and l are not shown. Pressing OK rebuilds the
    // place from the rows, and these two are gone even though nothing was edited.
    QTest::newRow("choices: twelve options, ten rows")
        << "a*,b,c,d,e,f,g,h,i,j,k,l" << false
        << QStringList{"a*", "b", "c", "d", "e", "f", "g", "h", "i", "j"} << QStringList{}
        << "a*,b,c,d,e,f,g,h,i,j";
    // Only empty rows at the end are dropped. One in the middle stays as an empty option, so the z
    // in row 3 becomes the third option and not the second.
    QTest::newRow("choices: blank row between")
        << "" << false << QStringList{} << QStringList{"x*", "", "z"} << "x*,,z";
    QTest::newRow("choices: checked empty row kept")
        << "a*" << false << QStringList{"a*"} << QStringList{"a*", "*"} << "a*,*";
    QTest::newRow("choices: trailing rows dropped")
        << "a*,b,c" << false << QStringList{"a*", "b", "c"} << QStringList{"a*", "b", ""} << "a*,b";
    // In this mode the wrong option x has no row but keeps its position. A and B replace the first
    // and second right one, and the emptied third row removes c, which gives "A*,x,B*".
    QTest::newRow("fill-in: right ones only")
        << "a*,x,b*,c*" << true << QStringList{"a*", "b*", "c*"} << QStringList{"A", "B", ""}
        << "A*,x,B*";
    // The fourth row has no right option to replace, so D becomes a new right option at the end.
    QTest::newRow("fill-in: one more")
        << "a*,x,b*,c*" << true << QStringList{"a*", "b*", "c*"} << QStringList{"A", "B", "C", "D"}
        << "A*,x,B*,C*,D*";
    QTest::newRow("fill-in: wrong ones stay")
        << "x,a*,y" << true << QStringList{"a*"} << QStringList{} << "x,a*,y";
}

void TestTmpl2Config::optionRows()
{
    QFETCH(QString, options);
    QFETCH(bool, fillIn);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, typed);
    QFETCH(QString, after);

    Tmpl2PlaceList places = makePlaces({options});
    // The dialog works on the place through a raw pointer, while the list keeps it. The list
    // therefore has to outlive the dialog.
    Tmpl2Options dialog(places.front().get(), nullptr, fillIn);
    QCOMPARE(dialog.windowTitle(), fillIn ? QStringLiteral("Správné možnosti") : QStringLiteral("Volby"));
    QStringList rows;
    // The rows are found by object names that count from 1: cb1 with e1 up to rowCount.
    for (int i = 1; i <= Tmpl2Options::rowCount; ++i) {
        auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i));
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("e%1").arg(i));
        QVERIFY(check && edit);
        QCOMPARE(check->isEnabled(), !fillIn);
        // Rows without text are left out of the comparison, so a table row need not list all ten.
        if (!edit->text().isEmpty())
            rows << edit->text() + (check->isChecked() ? QStringLiteral("*") : QString());
    }
    QCOMPARE(rows, shown);
    for (int i = 0; i < typed.size(); ++i) {
        QString text = typed.at(i);
        const bool checked = text.endsWith(QLatin1Char('*'));
        if (checked)
            text.chop(1);
        dialog.findChild<QLineEdit *>(QStringLiteral("e%1").arg(i + 1))->setText(text);
        // In the fill-in mode the boxes are disabled and each row stands for a right option, so
        // only the text is set.
        if (!fillIn)
            dialog.findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i + 1))->setChecked(checked);
    }
    // Nothing changes before OK.
    QCOMPARE(writtenPlaces(places), options);
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // A click on a disabled button does nothing. Checking this first makes a blocked OK visible as
    // such and not as a wrong result further down.
    QVERIFY(box->button(QDialogButtonBox::Ok)->isEnabled());
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(writtenPlaces(places), after);
}

void TestTmpl2Config::optionTextFilterAndOk()
{
    Tmpl2PlaceList places = makePlaces({"a*"});
    {
        Tmpl2Options dialog(places.front().get(), nullptr, false);
        auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        auto *e2 = dialog.findChild<QLineEdit *>(QStringLiteral("e2"));
        auto *cb1 = dialog.findChild<QCheckBox *>(QStringLiteral("cb1"));
        auto *e1 = dialog.findChild<QLineEdit *>(QStringLiteral("e1"));
        QVERIFY(ok->isEnabled());
        e2->setFocus();
        e2->setText(QStringLiteral("ab"));
        e2->setCursorPosition(1);
        // Semicolon and bar separate the parts of a code, so they must not occur in an option.
        // Typed between a and b, ";x|" arrives as ":x:", and the cursor moves from 1 to 4 as with
        // ordinary typing.
        QTest::keyClicks(e2, QStringLiteral(";x|"));
        QCOMPARE(e2->text(), QStringLiteral("a:x:b"));
        QCOMPARE(e2->cursorPosition(), 4);
        cb1->setChecked(false);
        QVERIFY(!ok->isEnabled());   // text but no right answer
        cb1->setChecked(true);
        // The box in row 1 is still checked when both texts are emptied, so the missing text alone
        // is what blocks OK.
        e1->clear();
        e2->clear();
        QVERIFY(!ok->isEnabled());   // a right answer but no text
        e2->setText(QStringLiteral("b"));
        QVERIFY(ok->isEnabled());    // the two need not be in one row
        // Leaving by reject has to discard the edits. The place is compared only after the dialog
        // is destroyed, so a late write would be noticed too.
        dialog.reject();
    }
    QCOMPARE(writtenPlaces(places), QStringLiteral("a*"));
}

void TestTmpl2Config::generatorValidation_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<QString>("message");   // empty: accepted

    // The count runs from 1 to 500. An empty field is treated like zero, and a count alone is not
    // enough without an operation.
    QTest::newRow("no count") << "" << true << "Zadejte, prosím, nenulový počet příkladů.";
    QTest::newRow("zero") << "0" << true << "Zadejte, prosím, nenulový počet příkladů.";
    QTest::newRow("no operation") << "3" << false << "Vyberte, prosím, alespoň jednu početní operaci.";
    QTest::newRow("too many") << "999999999" << true << "Zadejte, prosím, nejvýše 500 příkladů.";
    QTest::newRow("most") << "500" << true << "";
}

void TestTmpl2Config::generatorValidation()
{
    QFETCH(QString, count);
    QFETCH(bool, plus);
    QFETCH(QString, message);

    vqtest::ModalAnswerer answers;
    Tmpl2GenMath dialog(nullptr);
    auto *maxSum = dialog.findChild<QLineEdit *>(QStringLiteral("maxSum"));
    // The limit of an operation can be edited only while its button is pressed. Here it starts
    // disabled and follows the click on butPlus.
    QVERIFY(!maxSum->isEnabled());
    dialog.findChild<QLineEdit *>(QStringLiteral("cntOfPieces"))->setText(count);
    if (plus)
        dialog.findChild<QPushButton *>(QStringLiteral("butPlus"))->click();
    QCOMPARE(maxSum->isEnabled(), plus);
    maxSum->setText(QStringLiteral("12"));
    // The second entry means no zeros; the test expects useZero to be false afterwards.
    dialog.findChild<QComboBox *>(QStringLiteral("useZero"))->setCurrentIndex(1);
    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    if (message.isEmpty()) {
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.count, 500);
        QVERIFY(dialog.opPlus && !dialog.opMinus && !dialog.opMul && !dialog.opDiv);
        QVERIFY(!dialog.useZero);
        QVERIFY(dialog.negResults);
        QCOMPARE(dialog.maxSum, 12);
        // Fields of operations that were not chosen stay empty and are read as 0.
        QCOMPARE(dialog.maxDivisor, 0);
    } else {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
        // A dialog that has not finished also reports Rejected, so this shows that OK did not
        // accept the input.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
}

void TestTmpl2Config::generatedTasks_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<bool>("useZero");
    QTest::addColumn<bool>("negResults");
    // limitA bounds the sum, the larger number of a difference, the product or the dividend,
    // depending on the sign. limitB bounds a factor or the divisor and is not used by sums and
    // differences.
    QTest::addColumn<int>("limitA");
    QTest::addColumn<int>("limitB");

    QTest::newRow("sums") << "+" << true << true << 5 << 0;
    QTest::newRow("sums without zero") << "+" << false << true << 5 << 0;
    QTest::newRow("differences, no negative") << "-" << true << false << 20 << 0;
    QTest::newRow("differences, negative") << "-" << false << true << 20 << 0;
    QTest::newRow("products") << "." << false << true << 100 << 10;
    QTest::newRow("products with zero") << "." << true << true << 100 << 10;
    QTest::newRow("divisions") << ":" << false << true << 50 << 7;
    QTest::newRow("divisions with zero") << ":" << true << true << 50 << 7;
    QTest::newRow("divisions of nothing") << ":" << false << true << 0 << 7;
    QTest::newRow("sums of nothing") << "+" << true << true << 0 << 0;
}

void TestTmpl2Config::generatedTasks()
{
    QFETCH(QString, sign);
    QFETCH(bool, useZero);
    QFETCH(bool, negResults);
    QFETCH(int, limitA);
    QFETCH(int, limitB);

    Tmpl2GenMath g(nullptr);
    // The settings are assigned directly, as if the dialog had been accepted, so no window is
    // needed to test the generation.
    g.count = 200;
    g.useZero = useZero;
    g.negResults = negResults;
    g.opPlus = sign == QLatin1String("+");
    g.opMinus = sign == QLatin1String("-");
    g.opMul = sign == QLatin1String(".");
    g.opDiv = sign == QLatin1String(":");
    g.maxSum = g.maxMinuend = g.maxProduct = g.maxDividend = limitA;
    g.maxFactors = g.maxDivisor = limitB;

    std::srand(7);
    // Three places exist beforehand, so the numbering has to continue at 3. With an empty list, a
    // generator that always starts at 0 would go unnoticed.
    Tmpl2PlaceList places = makePlaces({"a*", "b*", "c*"});
    const QString html = g.generateTasks(places);
    // The same seed gives the same tasks.
    std::srand(7);
    // A fresh list is needed because the first run appended its 200 places. Reusing that list
    // would start the links at 203 and the HTML would differ despite the same seed.
    Tmpl2PlaceList again = makePlaces({"a*", "b*", "c*"});
    QCOMPARE(g.generateTasks(again), html);

    // Anchored at both ends, so each line has to be exactly one paragraph with one task. The
    // groups are the first number, the sign, the second number, the index of the place and the
    // link text, which is the result.
    const QRegularExpression task(QStringLiteral(
        "^<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"
        " -qt-block-indent:0; text-indent:0px;\">(-?\\d+) (.) (-?\\d+) = <a href=\"(\\d+)\">(-?\\d+)</a></p>$"));
    const QStringList lines = html.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 200);
    QCOMPARE(int(places.size()), 203);
    int exchanged = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = task.match(lines.at(i));
        QVERIFY2(m.hasMatch(), qPrintable(lines.at(i)));
        const int a = m.captured(1).toInt();
        const int b = m.captured(3).toInt();
        const int r = m.captured(5).toInt();
        QCOMPARE(m.captured(2), sign);
        // Places are numbered on after the three there were.
        QCOMPARE(m.captured(4).toInt(), 3 + i);
        // The result is stored twice, as link text and as the only option of the new place, and
        // both have to agree.
        QCOMPARE(writtenPlace(*places.at(size_t(3 + i))), QString::number(r) + QLatin1Char('*'));
        const QString line = lines.at(i);
        if (sign == QLatin1String("+")) {
            QCOMPARE(a + b, r);
            if (limitA > 0) {
                // A sum is at least 1 as soon as the limit is above 0, even with zeros allowed, so
                // 0 + 0 appears only when the limit itself is 0.
                QVERIFY2(r >= 1 && r <= limitA, qPrintable(line));
                QVERIFY2(a >= (useZero ? 0 : 1) && a <= r && b >= 0, qPrintable(line));
            } else {
                QVERIFY(a == 0 && b == 0 && r == 0);
            }
        } else if (sign == QLatin1String("-")) {
            QCOMPARE(a - b, r);
            // Stated for the larger and the smaller number, because with negative results allowed
            // the two may stand in either order. The larger is at least 2, the smaller at least 1
            // or, with zeros, 0.
            QVERIFY2(qMax(a, b) <= limitA && qMax(a, b) >= 2 && qMin(a, b) >= (useZero ? 0 : 1),
                     qPrintable(line));
            if (!negResults)
                QVERIFY2(r >= 0, qPrintable(line));
            if (a < b)
                ++exchanged;
        } else if (sign == QLatin1String(".")) {
            QCOMPARE(a * b, r);
            QVERIFY2(r <= limitA, qPrintable(line));
            // Only one of the two factors has to keep to limitB; the other is bounded by the
            // product alone. With limits 100 and 10, a task such as 3 . 33 is within the rules.
            QVERIFY2(qMin(a, b) <= limitB, qPrintable(line));
            if (!useZero)
                QVERIFY2(a >= 1 && b >= 1, qPrintable(line));
        } else {
            // The dividend equals divisor times result exactly, so there are no tasks with a
            // remainder, and the divisor is never 0.
            QCOMPARE(b * r, a);
            // With a limit of 0 and no zeros allowed, no task could keep to the limit. The
            // generator falls back to 1 : 1, hence the lower bound of 1 for the limit.
            QVERIFY2(a <= qMax(limitA, 1) && b >= 1 && b <= limitB, qPrintable(line));
            if (!useZero)
                QVERIFY2(r >= 1, qPrintable(line));
            // Nine characters from the end of the paragraph tag cover "1 : 1 = " and the opening
            // bracket of the link.
            if (limitA == 0 && !useZero)
                QCOMPARE(line.mid(line.indexOf(QLatin1Char('>')) + 1, 9), QStringLiteral("1 : 1 = <"));
        }
    }
    // About half of the 200 differences should have their numbers exchanged. The range is wide
    // because the sequence that follows from a seed differs between C libraries.
    if (sign == QLatin1String("-") && negResults)
        QVERIFY2(exchanged > 60 && exchanged < 140, qPrintable(QString::number(exchanged)));
}

// Finds a child widget by type and object name. If there is none, it returns null and the caller
// would crash on it, so the warning first puts the missing name into the test log.
template <class T>
T *child(QWidget &dialog, const char *name)
{
    T *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

void TestTmpl2Config::generatedTasksOnLinesOfTheirOwn()
{
    QTemporaryDir box;
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    child<QComboBox>(dialog, "mode")->setCurrentIndex(1);
    auto *edit = child<QTextEdit>(dialog, "textEdit");
    edit->setPlainText(QStringLiteral("Počítej: rychle"));
    QTextCursor cursor = edit->textCursor();
    // Position 8 is right behind the colon of "Počítej:", which splits the paragraph into that
    // word and " rychle". The cursor is a copy, so the move takes effect only once it is set back
    // on the editor.
    cursor.setPosition(8);
    edit->setTextCursor(cursor);
    vqtest::ModalAnswerer answers;
    // Fills in the generator as a user would: two tasks, addition, sums up to 10. Any other dialog
    // is rejected, so an unexpected window cannot block the test.
    const auto twoSums = [](QWidget *widget) {
        auto *generator = qobject_cast<Tmpl2GenMath *>(widget);
        if (!generator)
            return int(QDialog::Rejected);
        generator->findChild<QLineEdit *>(QStringLiteral("cntOfPieces"))->setText(QStringLiteral("2"));
        generator->findChild<QPushButton *>(QStringLiteral("butPlus"))->click();
        generator->findChild<QLineEdit *>(QStringLiteral("maxSum"))->setText(QStringLiteral("10"));
        generator->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return generator->result();
    };
    // One answer is queued for each of the two runs that follow.
    answers.pushDialog(twoSums);
    answers.pushDialog(twoSums);
    // The slot is called by its name through the meta object. In the same thread this is a direct
    // call, so the modal dialog has been answered by the time it returns.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "slot_generMath"));
    // Generated again where the first run left the cursor.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "slot_generMath"));
    const QRegularExpression sum(QStringLiteral("^\\d+ \\+ \\d+ = \\d+$"));
    QStringList lines;
    // The numbers are random, so each line that is a complete sum is reduced to "=". What remains
    // to compare is the layout: the text before, four tasks on lines of their own, the text after.
    for (const QString &line : edit->toPlainText().split(QLatin1Char('\n')))
        lines << (sum.match(line).hasMatch() ? QStringLiteral("=") : line);
    QCOMPARE(lines, (QStringList{"Počítej:", "=", "=", "=", "=", " rychle"}));
}

void TestTmpl2Config::newConfigurator()
{
    QTemporaryDir box;
    // The folder is empty, so the dialog finds no configuration and shows its defaults.
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor doplňovacího cvičení"));
    QCOMPARE(child<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("bg1.png"));
    QCOMPARE(child<QLineEdit>(dialog, "bgExerciseImg")->text(), QStringLiteral("bg3.png"));
    QCOMPARE(child<QLineEdit>(dialog, "hdrText")->text(), QStringLiteral("Nadpis cvičení"));
    QCOMPARE(child<QLineEdit>(dialog, "todoText")->text(), QString());
    QCOMPARE(child<QComboBox>(dialog, "fontSize")->currentText(), QStringLiteral("20"));
    // This count is the starting point for configuratorReadsFile, where a size outside the list
    // brings it to 100.
    QCOMPARE(child<QComboBox>(dialog, "fontSize")->count(), 99);
    QCOMPARE(child<QComboBox>(dialog, "mode")->currentText(), QStringLiteral("Volby"));
    QCOMPARE(child<QPushButton>(dialog, "selBgCol")->styleSheet(), QStringLiteral("background: #ffffff"));
    QCOMPARE(child<QPushButton>(dialog, "selHdrCol")->styleSheet(), QStringLiteral("background: #000000"));
    QCOMPARE(child<QPushButton>(dialog, "selTodoCol")->styleSheet(), QStringLiteral("background: #000000"));
    for (const char *name : {"saveButton", "prevButton", "zadatButton", "zrusitButton"})
        QVERIFY2(!child<QPushButton>(dialog, name)->isEnabled(), name);
    // The dialog is never shown, so isVisible would be false for all its children. isHidden asks
    // for the box's own state and can be tested without a window.
    QVERIFY(child<QCheckBox>(dialog, "cbConfirm")->isHidden());

    // The confirmation box belongs to the fill-in mode; leaving it keeps its state.
    auto *mode = child<QComboBox>(dialog, "mode");
    auto *confirm = child<QCheckBox>(dialog, "cbConfirm");
    mode->setCurrentIndex(1);
    QVERIFY(!confirm->isHidden());
    QCOMPARE(child<QPushButton>(dialog, "zadatButton")->text(), QStringLiteral("Zadat"));
    QCOMPARE(child<QPushButton>(dialog, "zrusitButton")->text(), QStringLiteral("Zrušit"));
    confirm->setChecked(true);
    mode->setCurrentIndex(2);
    QVERIFY(confirm->isHidden());
    QVERIFY(confirm->isChecked());
    QCOMPARE(child<QPushButton>(dialog, "zadatButton")->text(), QStringLiteral("Zadat volby"));
    QCOMPARE(child<QPushButton>(dialog, "zrusitButton")->text(), QStringLiteral("Zrušit volby"));
}

void TestTmpl2Config::placeButtons_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("zadat");
    QTest::addColumn<bool>("zrusit");

    // The text is "Ten pes štěká." with "pes" (4 to 7) a link.
    QTest::newRow("cursor at the start") << 0 << 0 << false << false;
    QTest::newRow("cursor inside a word") << 10 << 10 << false << false;
    QTest::newRow("cursor inside the link") << 5 << 5 << true << true;
    QTest::newRow("cursor just before the link") << 4 << 4 << true << true;
    QTest::newRow("cursor just after the link") << 7 << 7 << true << true;
    QTest::newRow("a word") << 8 << 13 << true << false;
    QTest::newRow("starting where the link ends") << 7 << 14 << true << false;
    QTest::newRow("ending where the link starts") << 0 << 4 << true << false;
    QTest::newRow("part of the link") << 5 << 10 << true << true;
    // The selection covers just the blank between "Ten" and "pes". It holds no word that could
    // become a place.
    QTest::newRow("blanks only") << 3 << 4 << false << false;
}

void TestTmpl2Config::placeButtons()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, zadat);
    QFETCH(bool, zrusit);

    QTemporaryDir box;
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    // The link in the text has the number 0, so the list needs a place at that index.
    dialog.places = makePlaces({"pes*,kos"});
    auto *edit = child<QTextEdit>(dialog, "textEdit");
    edit->setHtml(QStringLiteral("<p>Ten <a href=\"0\">pes</a> štěká.</p>"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(from);
    // The first call sets the anchor and this one drags the position away from it. With equal
    // values nothing is selected and the cursor stays bare.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QCOMPARE(child<QPushButton>(dialog, "zadatButton")->isEnabled(), zadat);
    QCOMPARE(child<QPushButton>(dialog, "zrusitButton")->isEnabled(), zrusit);
    // Saving depends on the text containing a link and not on where the cursor is, so it is
    // enabled in each row.
    QVERIFY(child<QPushButton>(dialog, "saveButton")->isEnabled());
}

void TestTmpl2Config::configuratorReadsFile()
{
    QTemporaryDir box;
    const Tmpl2PlaceList places = makePlaces({"pes*,kos"});
    QString error;
    QByteArray data = build(editorHtml({"Ten {0} štěká."}, places), places, 0, false, &error);
    // 120 is not among the 99 sizes on offer. The dialog has to add it as a further entry and must
    // not fall back to a default.
    data.replace("<font size=\"24\"", "<font size=\"120\"");
    {
        // The block closes the file before the dialog opens it. The name is that of the page,
        // tmpl2.html, with "_sample.xml" in place of the ending.
        QFile file(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    {
        vqtest::ModalAnswerer answers;
        Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
        QVERIFY(answers.shown().isEmpty());
        QCOMPARE(child<QComboBox>(dialog, "fontSize")->currentText(), QStringLiteral("120"));
        QCOMPARE(child<QComboBox>(dialog, "fontSize")->count(), 100);
        QCOMPARE(child<QLineEdit>(dialog, "hdrText")->text(), QStringLiteral("Nadpis <1>"));
        QCOMPARE(child<QPushButton>(dialog, "selHdrCol")->styleSheet(), QStringLiteral("background: #123456"));
        QCOMPARE(child<QPushButton>(dialog, "selBgExerciseCol")->styleSheet(), QStringLiteral("background: #abcdef"));
        QCOMPARE(child<QTextEdit>(dialog, "textEdit")->toPlainText(), QStringLiteral("Ten pes štěká."));
        QCOMPARE(writtenPlaces(dialog.places), QStringLiteral("pes*,kos"));
        QVERIFY(child<QPushButton>(dialog, "saveButton")->isEnabled());
    }
    // A place whose right value is none of its options: the reader's message,
    // then the dialog with what was read.
    data.replace("S;pes;kos;pes;", "S;pes;kos;vlk;");
    {
        QFile file(box.filePath(QStringLiteral("tmpl2_sample.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    vqtest::ModalAnswerer answers;
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Neexistující správná hodnota v code v tagu option."));
    // The header comes before the faulty option in the file, so it has been taken over. The
    // exercise text has not, and without a link there saving stays disabled.
    QCOMPARE(child<QLineEdit>(dialog, "hdrText")->text(), QStringLiteral("Nadpis <1>"));
    QVERIFY(!child<QPushButton>(dialog, "saveButton")->isEnabled());
}

void TestTmpl2Config::writeFailurePreviewAndOk()
{
    QTemporaryDir box;
    // A folder where the file should be: it cannot be replaced.
    QVERIFY(QDir(box.path()).mkdir(QStringLiteral("tmpl2_sample.xml")));
    // Created before the dialog because the constructor itself already reports the unreadable
    // file.
    vqtest::ModalAnswerer answers;
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    // It is there but cannot be read.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("information"));
    QCOMPARE(answers.last().text, QStringLiteral("Konfiguraci se nepodařilo načíst."));
    answers.clear();
    dialog.places = makePlaces({"pes*,kos"});
    child<QTextEdit>(dialog, "textEdit")->setHtml(QStringLiteral("<p>Ten <a href=\"0\">pes</a>.</p>"));
    // -1 is neither Accepted nor Rejected. If it is still there after a click, the dialog was not
    // finished by it.
    dialog.setResult(-1);
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zápis konf. souboru"));
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Nemohu zapsat soubor ")), qPrintable(answers.last().text));
    QCOMPARE(dialog.result(), -1);
    QVERIFY(QFileInfo(box.filePath(QStringLiteral("tmpl2_sample.xml"))).isDir());
    // The player was unpacked all the same.
    QVERIFY(QFileInfo::exists(box.filePath(QStringLiteral("tmpl2.js"))));

    // Preview writes the file and shows the player page while the
    // configurator stays open.
    QVERIFY(QDir(box.path()).rmdir(QStringLiteral("tmpl2_sample.xml")));
    QString previewed;
    // Notes which window was opened and closes it at once. The string is captured by reference, so
    // it has to live until the click below has returned.
    answers.pushDialog([&previewed](QWidget *browser) {
        previewed = browser->metaObject()->className();
        return int(QDialog::Rejected);
    });
    child<QPushButton>(dialog, "prevButton")->click();
    // The warning from the failed save is still in the list, because it was not cleared in
    // between. The preview is the second entry.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    QVERIFY2(!previewed.isEmpty(), "no browser");
    QVERIFY(QFileInfo(box.filePath(QStringLiteral("tmpl2_sample.xml"))).isFile());
    QCOMPARE(dialog.result(), -1);
    // The file from the preview is removed so that the one found at the end must come from OK.
    QVERIFY(QFile::remove(box.filePath(QStringLiteral("tmpl2_sample.xml"))));
    answers.clear();

    // Once the file can be written, OK writes it whole and accepts.
    child<QPushButton>(dialog, "saveButton")->click();
    QCOMPARE(answers.shown().size(), 0);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QFile file(box.filePath(QStringLiteral("tmpl2_sample.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("Ten <option code=\"S;pes;kos;pes;\" />."));
}

// Answers the option editor: the rows typed as in optionRows ("x*" checked),
// then OK, or cancels it.
vqtest::ModalAnswerer::DialogFiller optionEditor(const QStringList &typed, bool accept,
                                                 QStringList *shown = nullptr)
{
    // The function runs later, when the dialog opens, so the typed rows and the flag are captured
    // by value. The list behind the shown pointer still has to exist at that time.
    return [typed, accept, shown](QWidget *widget) {
        auto *dialog = qobject_cast<Tmpl2Options *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        // The rows are read before anything is typed, so they show what the dialog was opened
        // with.
        if (shown) {
            shown->clear();
            for (int i = 1; i <= Tmpl2Options::rowCount; ++i) {
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("e%1").arg(i));
                auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i));
                if (!edit->text().isEmpty())
                    *shown << edit->text() + (check->isChecked() ? QStringLiteral("*") : QString());
            }
        }
        // Rows beyond the typed ones keep what the dialog filled in. An empty list together with
        // OK therefore accepts the options as offered.
        for (int i = 0; i < typed.size(); ++i) {
            QString text = typed.at(i);
            const bool checked = text.endsWith(QLatin1Char('*'));
            if (checked)
                text.chop(1);
            dialog->findChild<QLineEdit *>(QStringLiteral("e%1").arg(i + 1))->setText(text);
            dialog->findChild<QCheckBox *>(QStringLiteral("cb%1").arg(i + 1))->setChecked(checked);
        }
        auto *box = dialog->findChild<QDialogButtonBox *>();
        box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return dialog->result();
    };
}

void TestTmpl2Config::editCancelAndUnmark()
{
    QTemporaryDir box;
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    auto *edit = child<QTextEdit>(dialog, "textEdit");
    auto *zadat = child<QPushButton>(dialog, "zadatButton");
    auto *zrusit = child<QPushButton>(dialog, "zrusitButton");
    auto *save = child<QPushButton>(dialog, "saveButton");
    // Equal positions place a bare cursor. In "Ten pes a kos." the word pes is 4 to 7 and kos is
    // 10 to 13.
    auto select = [edit](int from, int to) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    };
    edit->insertPlainText(QStringLiteral("Ten pes a kos."));
    vqtest::ModalAnswerer answers;
    QStringList shown;

    // A new place cancelled adds nothing.
    answers.pushDialog(optionEditor({}, false, &shown));
    select(4, 7);
    zadat->click();
    // The selected word is offered as the first option but not checked. The author has to mark
    // what is right before OK is available.
    QCOMPARE(shown, QStringList{QStringLiteral("pes")});
    QCOMPARE(int(dialog.places.size()), 0);
    QVERIFY(!edit->toHtml().contains(QLatin1String("<a")));
    QVERIFY(!save->isEnabled());

    answers.pushDialog(optionEditor({"pes*", "vlk"}, true));
    select(4, 7);
    zadat->click();
    QCOMPARE(writtenPlaces(dialog.places), QStringLiteral("pes*,vlk"));
    QVERIFY(save->isEnabled());

    // The cursor inside the link opens that place again; its link shows the new label.
    answers.pushDialog(optionEditor({"pes", "vlk*"}, true, &shown));
    select(5, 5);
    zadat->click();
    QCOMPARE(shown, (QStringList{QStringLiteral("pes*"), QStringLiteral("vlk")}));
    QCOMPARE(writtenPlaces(dialog.places), QStringLiteral("pes,vlk*"));
    // The new right option changes the label, and the link text in the editor is replaced with it.
    QCOMPARE(edit->toPlainText(), QStringLiteral("Ten vlk a kos."));
    QVERIFY(edit->toHtml().contains(QLatin1String("<a href=\"0\">")));
    // What is typed right after a link is text, not part of the link.
    select(0, 0);
    // Coming from position 0 makes this a real move of the cursor to the end of the link.
    select(7, 7);
    QTest::keyClicks(edit, QStringLiteral("ik"));
    QCOMPARE(edit->toPlainText(), QStringLiteral("Ten vlkik a kos."));
    {
        QString questions;
        QVERIFY(Tmpl2Dialog::textToQuestions(questions, 0, edit->toHtml(), dialog.places));
        // The letters "ik" follow the option as plain text, so they are not swallowed by the link
        // when the file is written.
        QCOMPARE(questions, QStringLiteral("Ten <option code=\"S;pes;vlk;vlk;\" />ik a kos."));
    }
    // Removes the two letters again so that the positions used below fit the text.
    select(7, 9);
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->toPlainText(), QStringLiteral("Ten vlk a kos."));

    answers.pushDialog(optionEditor({}, true, &shown));
    select(10, 13);
    zadat->click();
    // For the newly selected word the dialog offers the options of the place edited before, not
    // the word itself. Accepting them replaces "kos" with the label "vlk".
    QCOMPARE(shown, (QStringList{QStringLiteral("pes"), QStringLiteral("vlk*")}));
    QCOMPARE(int(dialog.places.size()), 2);
    QCOMPARE(edit->toPlainText(), QStringLiteral("Ten vlk a vlk."));

    // Unmarking keeps the place but not its link; OK stays while a link remains.
    select(11, 11);
    QVERIFY(zrusit->isEnabled());
    zrusit->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("Ten vlk a vlk."));
    QVERIFY(!edit->toHtml().contains(QLatin1String("<a href=\"1\">")));
    // The place stays in the list because links refer to places by index. Removing one would make
    // the links behind it point to the wrong place.
    QCOMPARE(int(dialog.places.size()), 2);
    QVERIFY(save->isEnabled());
    select(5, 5);
    zrusit->click();
    QVERIFY(!edit->toHtml().contains(QLatin1String("<a")));
    QVERIFY(!save->isEnabled());
    // The cancelled place, the first place, its change and the second place each opened one
    // dialog. Unmarking opens none.
    QCOMPARE(answers.shown().size(), 4);
}

void TestTmpl2Config::touchInterfaceOpensWithoutPreview()
{
    QTemporaryDir box;
    const Tmpl2PlaceList places = makePlaces({"pes*"});
    QString error;
    const QByteArray data = build(editorHtml({"Ten {0}."}, places), places, 0, false, &error);
    QFile file(box.filePath(QStringLiteral("tmpl2_sample.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // The preferences are shared by the whole program, so the old value is kept and put back for
    // the tests that follow.
    const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    Tmpl2Dialog dialog(QDir(box.path()), QStringLiteral("tmpl2.html"), nullptr);
    // Restored before the first check, because a failing QVERIFY leaves the function at once and
    // would leave the flag set. The dialog has to pick the setting up in its constructor for this
    // to work.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    QVERIFY(child<QPushButton>(dialog, "saveButton")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "prevButton")->isEnabled());
    // Moving the cursor is enough to make the preview available; the text itself does not change.
    child<QTextEdit>(dialog, "textEdit")->moveCursor(QTextCursor::End);
    QVERIFY(child<QPushButton>(dialog, "prevButton")->isEnabled());
}

// Provides main with the application object that the widgets need. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTmpl2Config)
#include "tst_tmpl2config.moc"
