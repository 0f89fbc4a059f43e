// "Nahradit" of the object manager: a search text replaced in every listed
// text and note item at once, read back from the saved title file with the
// sqlite3 tool.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "ScreenText.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "items/GraphicsFileItem.h"
#include "lists/BulkTextReplace.h"
#include "lists/ShowMediaList.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <climits>
#include <memory>

namespace {

// Owner that marks an item as someone else's; init() logs in the other name.
const char bulkOtherUser[] = "jana";
const char bulkThisUser[] = "petr";

// Runs one statement on the default connection, the one the open title writes through. That
// matters for the temporary trigger of the failing write, which exists only for the connection
// that made it. Values are bound in their order; false means that preparing or running failed.
bool bulkRunSql(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Builds a row in which only type, source and left position vary. The 200 among the fixed numbers
// has its counterpart in the getSrc2() call of positionedWordsAreOfTheStoredText(); the two have
// to stay equal.
vq::FileItem bulkRow(const QString &type, const QString &src, int left)
{
    return vq::FileItem(-1, -1, type, left, 20, 200, 80, src, 5, QString(), QStringLiteral("prvek"), QString(),
                        QString(), 1, false, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                        QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// One item of a case: "type|owner|source"; the owner "jana" is the other
// user, any other text the user at work.
struct BulkItemSpec {
    QString type;
    QString owner;
    QString src;
};

// Splits at the first two bars only in effect: the rest is joined again, so "text||a|b" gives the
// source "a|b". A part that is not given becomes an empty string.
BulkItemSpec bulkSpec(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char('|'));
    return {parts.value(0), parts.value(1), parts.mid(2).join(QLatin1Char('|'))};
}

} // namespace

// Each case works on a title file of its own in a temporary folder. Results are read by a separate
// process, which sees committed data only, so a test calls save() after adding items and again
// after a replacement before it looks.
class TestBulkReplace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void replaces_data();
    void replaces();
    void refusedItemLeftOthersReplaced();
    void failedWriteTakesAllBack();
    void pageFetchesNothingAndRunsNoScript();
    void positionedWordsAreOfTheStoredText_data();
    void positionedWordsAreOfTheStoredText();
    void buttonEnabling_data();
    void buttonEnabling();
    void buttonReplacesAndRebuilds();
    void inputLabelOnScreen();

private:
    // Inserts an item on the active page and returns its id, or a value of 0 or less if the
    // insertion failed. The caller still has to save().
    int addItem(const BulkItemSpec &spec, int left);
    QString storedSrc(int id) const;
    QString storedColumn(const char *column, int id) const;
    QString storedHex(int id) const;
    // The whole database as SQL text; two equal dumps show that no other table or column changed
    // either.
    QString dump() const;
    bool save();
    // Folder of the title file; it has to outlive the title that keeps the file open.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // Owned by this class and also published as vq::openTitle for the program's own code.
    vq::VarnelFile *title = nullptr;
    // The program's one main window, not owned here; it stays from case to case.
    vq::MainWindow *window = nullptr;
};

// Creates the title, closes it and opens it again, so that every case starts from a file read from
// disk as a user would open it.
void TestBulkReplace::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("nahrada")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Náhrada");
    doc.width = 800;
    doc.height = 600;
    {
        // The block ends the life of this object, so the file is closed before it is opened a
        // second time below.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    // BulkTextReplace is given no title; it and the window find the open one through this pointer,
    // so it is set before a page is made active or shown.
    vq::openTitle = title;
    QVERIFY(title->setActivePage(title->pageIdByOrd(1)) > 0);
    window = vq::MainWindow::instance();
    // Makes "petr" the user at work, against whom the owner of each item is compared.
    window->setCurrentUserLogin(QLatin1String(bulkThisUser));
    window->show();
    title->showActPage();
}

// Takes things down in the reverse order of their use: the page's items while their title still
// exists, then the global pointer, then the title, and the folder last, when the file is closed.
void TestBulkReplace::cleanup()
{
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// The owner is written by a direct update after the insertion; "jana" is taken over, and anything
// else, the empty owner included, becomes "petr".
int TestBulkReplace::addItem(const BulkItemSpec &spec, int left)
{
    vq::FileItem row = bulkRow(spec.type, spec.src, left);
    const int id = title->insertItem(row, title->activePageId());
    if (id <= 0)
        return id;
    // The owner as a row of that user would carry it.
    bulkRunSql(QStringLiteral("update items set created_by = ? where id = ?;"),
               {spec.owner == QLatin1String(bulkOtherUser) ? spec.owner : QString::fromLatin1(bulkThisUser), id});
    return id;
}

// Asks the sqlite3 tool, which sees only what is committed. Trimming removes the line end of its
// output but also blanks at the ends of the source, so exact comparisons use storedHex().
QString TestBulkReplace::storedSrc(int id) const
{
    return vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select src from items where id = %1;").arg(id))
        .out.trimmed();
}

// Reads through the program's own connection and leaves blanks alone. A column name cannot be
// bound as a value, so it is put into the statement; callers pass fixed names only. An error and a
// row that is not found both give an empty string.
QString TestBulkReplace::storedColumn(const char *column, int id) const
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("select %1 from items where id = ?;").arg(QLatin1String(column)));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// The source in hexadecimal digits, which no trimming or line end can alter: equal strings mean
// equal bytes.
QString TestBulkReplace::storedHex(int id) const
{
    return vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select hex(src) from items where id = %1;").arg(id))
        .out.trimmed();
}

QString TestBulkReplace::dump() const
{
    return vqtest::sqliteCli(dir->titlePath(), QStringLiteral(".dump")).out;
}

bool TestBulkReplace::save()
{
    return title->commitChanges();
}

// An invalid answer covers two situations: a question that is cancelled and a case where only a
// warning appears. The column "shown" tells which of them a row means.
void TestBulkReplace::replaces_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QVariant>("answer");       // invalid: the question is cancelled
    QTest::addColumn<QString>("shown");         // the question's label or the warning
    QTest::addColumn<QStringList>("stored");    // per item: "=" unchanged, else a part of the stored source
    QTest::addColumn<QStringList>("gone");      // per item: a text the stored source no longer holds

    // The match "oj svě" begins in bold and ends in plain text. The new text goes where the match
    // begins, so X ends up inside the bold, and "te" is what is left after it.
    QTest::newRow("match from bold into plain text")
        << QStringList{QStringLiteral("text||<p><b>Ahoj</b> světe</p>")} << QStringLiteral("OJ SVĚ")
        << QVariant(QStringLiteral("X")) << QStringLiteral("V 1 textech změnit \"OJ SVĚ\" na:")
        << QStringList{QStringLiteral("<b>AhX</b>te")} << QStringList{QStringLiteral("qT")};
    // The replacement marks its matches with comments of the form qT and a number. The source
    // already has qT0 and qT1, which must survive; qT2 or any qT in the second item would be a
    // mark left behind.
    QTest::newRow("marks in use keep their comments")
        << QStringList{QStringLiteral("text||<p>svět<!--qT0--> a svět<!--qT1--></p>"),
                       QStringLiteral("note||<p>svět</p>")}
        << QStringLiteral("svět") << QVariant(QStringLiteral("mír"))
        << QStringLiteral("V 2 textech a poznámkách změnit \"svět\" na:")
        << QStringList{QStringLiteral("<p>mír<!--qT0--> a mír<!--qT1--></p>"), QStringLiteral("<p>mír</p>")}
        << QStringList{QStringLiteral("qT2"), QStringLiteral("qT")};
    // What the user types reaches the marking script as text, whatever
    // quotes, back slashes, "%" or tags it holds.
    QTest::newRow("quotes, back slash, percent and a tag typed")
        << QStringList{QStringLiteral("text||<p>řekl \"ano\" 5%1 tady</p>")} << QStringLiteral("\"ano\" 5%1")
        << QVariant(QStringLiteral("'ne' \\ %2 </b>"))
        << QStringLiteral("V 1 textech změnit \"\"ano\" 5%1\" na:")
        << QStringList{QStringLiteral("řekl 'ne' \\ %2 &lt;/b&gt; tady")} << QStringList{QStringLiteral("ano")};
    // All three spellings are replaced by the one text typed; it is not adapted to the case of
    // what it replaces.
    QTest::newRow("letter case ignored")
        << QStringList{QStringLiteral("note||<p>SVĚT a Svět a svět</p>")} << QStringLiteral("svět")
        << QVariant(QStringLiteral("mír")) << QStringLiteral("V 1 poznámkách změnit \"svět\" na:")
        << QStringList{QStringLiteral("mír a mír a mír")} << QStringList{QStringLiteral("SVĚT")};
    // Three items hold the word but the label counts 2, as the one with a formula is left out.
    // That item is also the only text, so the label speaks of notes alone.
    QTest::newRow("formula item skipped and counted")
        << QStringList{QStringLiteral("note||<p>svět</p>"), QStringLiteral("note||<p>malý svět</p>"),
                       QStringLiteral("text||<p>svět <math><mi>x</mi></math></p><p>nic</p>")}
        << QStringLiteral("svět") << QVariant(QStringLiteral("mír"))
        << QStringLiteral("V 2 poznámkách neobsahujících matematický výraz změnit \"svět\" na:")
        << QStringList{QStringLiteral("<p>mír</p>"), QStringLiteral("malý mír"), QStringLiteral("=")}
        << QStringList{QStringLiteral("svět"), QStringLiteral("svět"), QString()};
    // The tag is written in capitals and the match lies outside it; the item is skipped all the
    // same.
    QTest::newRow("formula with the match outside it, texts taken")
        << QStringList{QStringLiteral("text||<p>svět</p>"),
                       QStringLiteral("text||<p>x</p><MATH><mi>y</mi></MATH><p>svět</p>")}
        << QStringLiteral("svět") << QVariant(QStringLiteral("mír"))
        << QStringLiteral("V 1 textech neobsahujících matematický výraz změnit \"svět\" na:")
        << QStringList{QStringLiteral("<p>mír</p>"), QStringLiteral("=")} << QStringList{QString(), QString()};
    // No item is left to replace in, so a warning takes the place of the question. With one such
    // item its wording is singular; the next row has two and expects the plural.
    QTest::newRow("only one formula item holds it")
        << QStringList{QStringLiteral("text||<p>svět</p><math><mi>x</mi></math>"),
                       QStringLiteral("note||<p>nic</p>")}
        << QStringLiteral("svět") << QVariant()
        << QStringLiteral("Text \"svět\" obsahuje jen položka, ve které je matematický výraz.\n"
                          "V položkách s matematickým výrazem není náhrada podporována.")
        << QStringList{QStringLiteral("="), QStringLiteral("=")} << QStringList{QString(), QString()};
    QTest::newRow("only formula items hold it")
        << QStringList{QStringLiteral("text||<p>svět</p><math><mi>x</mi></math>"),
                       QStringLiteral("note||<div><math><mn>1</mn></math> svět</div>")}
        << QStringLiteral("svět") << QVariant()
        << QStringLiteral("Text \"svět\" obsahují jen položky, ve kterých je matematický výraz.\n"
                          "V položkách s matematickým výrazem není náhrada podporována.")
        << QStringList{QStringLiteral("="), QStringLiteral("=")} << QStringList{QString(), QString()};
    QTest::newRow("no match")
        << QStringList{QStringLiteral("text||<p>svět</p>"), QStringLiteral("note||<p>nic</p>")}
        << QStringLiteral("xyz") << QVariant()
        << QStringLiteral("Žádná vyfiltrovaná položka neobsahuje text \"xyz\".")
        << QStringList{QStringLiteral("="), QStringLiteral("=")} << QStringList{QString(), QString()};
    // Both sources hold the word, but candidatesOf() lets only texts and notes through, so the
    // search ends as if nothing matched.
    QTest::newRow("other types are no candidates")
        << QStringList{QStringLiteral("link||svět"), QStringLiteral("script||svět")} << QStringLiteral("svět")
        << QVariant() << QStringLiteral("Žádná vyfiltrovaná položka neobsahuje text \"svět\".")
        << QStringList{QStringLiteral("="), QStringLiteral("=")} << QStringList{QString(), QString()};
    QTest::newRow("cancelled")
        << QStringList{QStringLiteral("text||<p>svět</p>")} << QStringLiteral("svět") << QVariant()
        << QStringLiteral("V 1 textech změnit \"svět\" na:") << QStringList{QStringLiteral("=")}
        << QStringList{QString()};
    // An empty answer is an answer, unlike a cancelled question. "a svět b" becomes "a  b" with
    // both blanks kept, and searching for "vět" finds a remainder of either spelling, "svět" or
    // "Svět".
    QTest::newRow("empty answer removes every match")
        << QStringList{QStringLiteral("text||<p>a svět b <i>Svět</i></p>")} << QStringLiteral("svět")
        << QVariant(QString()) << QStringLiteral("V 1 textech změnit \"svět\" na:")
        << QStringList{QStringLiteral("a  b <i></i>")} << QStringList{QStringLiteral("vět")};
}

// Runs one replacement through the real dialogs' texts and compares the stored sources per item,
// by part for changed ones and by bytes for the others.
void TestBulkReplace::replaces()
{
    QFETCH(QStringList, items);
    QFETCH(QString, search);
    QFETCH(QVariant, answer);
    QFETCH(QString, shown);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, gone);
    QList<int> ids;
    QStringList before;
    for (int i = 0; i < items.size(); ++i) {
        // Sets the items 210 apart, at 20, 230 and 440.
        const int id = addItem(bulkSpec(items.at(i)), 20 + 210 * i);
        QVERIFY(id > 0);
        ids.append(id);
    }
    // Without this commit the tool would read no items at all, and the state kept for comparison
    // would be empty.
    QVERIFY(save());
    for (int id : qAsConst(ids))
        before.append(storedHex(id));
    const QString dumpBefore = dump();

    // Has to exist before run(), which does not return until its question has been answered.
    vqtest::ModalAnswerer answers;
    if (answer.isValid())
        answers.pushValue(answer.toString());
    vq::BulkTextReplace replace(search);
    replace.run(vq::BulkTextReplace::candidatesOf(QSet<int>(ids.begin(), ids.end())), window);
    QVERIFY(!answers.shown().isEmpty());
    QCOMPARE(answers.shown().first().title, QStringLiteral("Hromadná náhrada"));
    QCOMPARE(answers.shown().first().text, shown);
    // Exactly one window: a successful replacement adds no message of its own after the question.
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(save());

    bool anyChange = false;
    for (int i = 0; i < ids.size(); ++i) {
        const QString now = storedSrc(ids.at(i));
        // An unchanged item must keep its very bytes; a source merely written back in another form
        // would fail here.
        if (stored.at(i) == QLatin1String("=")) {
            QCOMPARE(storedHex(ids.at(i)), before.at(i));
            continue;
        }
        anyChange = true;
        QVERIFY2(now.contains(stored.at(i)), qPrintable(now));
        if (!gone.at(i).isEmpty())
            QVERIFY2(!now.contains(gone.at(i)), qPrintable(now));
    }
    // When nothing was to change, the file as a whole must be as before, not just the sources of
    // these items.
    if (!anyChange)
        QCOMPARE(dump(), dumpBefore);
}

// One refusal must not stop the rest. The other user's item comes first on purpose, so that both
// writes follow the refusal.
void TestBulkReplace::refusedItemLeftOthersReplaced()
{
    const int others = addItem(bulkSpec(QStringLiteral("text|jana|<p>cizí svět</p>")), 20);
    const int mine = addItem(bulkSpec(QStringLiteral("note||<p>můj svět</p>")), 240);
    const int mineToo = addItem(bulkSpec(QStringLiteral("text||<p>svět</p>")), 460);
    QVERIFY(save());
    const QString othersBefore = storedHex(others);
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("mír"));
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    // The result is Replaced although one of the three items was refused; Failed is kept for an
    // error in writing.
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({others, mine, mineToo}), window),
             vq::BulkTextReplace::Replaced);
    QVERIFY(save());
    QCOMPARE(answers.shown().size(), 2);
    // The question counts 3, the other user's item included: ownership comes into play only at the
    // write.
    QCOMPARE(answers.shown().at(0).text, QStringLiteral("V 3 textech a poznámkách změnit \"svět\" na:"));
    // The title's own refusal, once, for the one item.
    QCOMPARE(answers.shown().at(1).text, QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy."));
    QCOMPARE(storedHex(others), othersBefore);
    QVERIFY2(storedSrc(mine).contains(QStringLiteral("můj mír")), qPrintable(storedSrc(mine)));
    QVERIFY2(storedSrc(mineToo).contains(QStringLiteral("<p>mír</p>")), qPrintable(storedSrc(mineToo)));
}

// An error at the second of three items must undo the first, both in the file and in what the
// views were told.
void TestBulkReplace::failedWriteTakesAllBack()
{
    const int first = addItem(bulkSpec(QStringLiteral("text||<p>první svět</p>")), 20);
    const int second = addItem(bulkSpec(QStringLiteral("note||<p>druhý svět</p>")), 240);
    const int third = addItem(bulkSpec(QStringLiteral("text||<p>třetí svět</p>")), 460);
    QVERIFY(save());
    const QString dumpBefore = dump();
    // The disk gives up at the second item.
    QVERIFY(bulkRunSql(QStringLiteral("create temp trigger bulk_test_failure before update of src on items "
                                      "when new.id = %1 begin select raise(abort, 'porucha disku'); end;")
                           .arg(second)));
    // Taken through the program's own reader, since it is compared with what the window announces
    // and not with the tool's output.
    const QString firstBefore = vq::VarnelFile::getItem(first).src;
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("mír"));
    QSignalSpy announced(window, &vq::MainWindow::itemAnnounced);
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({first, second, third}), window),
             vq::BulkTextReplace::Failed);
    // The views were told of the first item's new source, then of the old
    // one again.
    QStringList firstSources;
    for (const QList<QVariant> &signal : qAsConst(announced)) {
        // The announcement carries its name, the item's id and a list whose second value is the
        // source; signals with other names or ids are passed over.
        if (signal.at(0).toString() == QLatin1String("itemInfoChanged") && signal.at(1).toInt() == first)
            firstSources << signal.at(2).toList().value(1).toString();
    }
    // Exactly two: the new source and then the old one. With one alone the views would go on
    // showing a text that is not stored.
    QCOMPARE(firstSources.size(), 2);
    QVERIFY2(firstSources.first().contains(QStringLiteral("první mír")), qPrintable(firstSources.first()));
    QCOMPARE(firstSources.last(), firstBefore);
    // Removed before the save and the dump, and before later cases update sources on the same
    // connection name.
    QVERIFY(bulkRunSql(QStringLiteral("drop trigger bulk_test_failure;")));
    // The question first and then one error window, which has to pass on the database's own
    // message.
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().kind, QStringLiteral("critical"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QVERIFY2(answers.last().text.contains(QStringLiteral("porucha disku")), qPrintable(answers.last().text));
    QVERIFY(save());
    // Compares after a commit, so a change that was only pending would show up here too.
    QCOMPARE(dump(), dumpBefore);
}

// The source is loaded into a page to be searched, and nothing in it may come to life meanwhile:
// no picture, no frame, no script, no handler for focus, selection or mouse.
void TestBulkReplace::pageFetchesNothingAndRunsNoScript()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = QByteArray("GIF89a");
    // Both addresses are given real replies, so a request would succeed and be recorded by the
    // server.
    server.setReply("/obrazek.gif", reply);
    vqtest::LoopbackHttpServer::Reply page;
    page.body = QByteArray("<p>vnořená</p>");
    server.setReply("/ramec.html", page);
    // Each handler and the script would set the document's title to a word of its own; the script
    // would also add a math element. Both are effects that can be seen afterwards in the stored
    // source or in the result of run().
    const QString src
        = QStringLiteral("<p>svět <img src=\"%1\" onerror=\"document.title='chyba'\"></p>"
                         "<iframe src=\"%2\"></iframe>"
                         "<div tabindex=\"0\" onfocus=\"document.title='fokus'\" "
                         "onmouseup=\"document.title='mys'\" onselect=\"document.title='vyber'\">"
                         "<a href=\"#\" onfocus=\"document.title='odkaz'\">svět</a></div>"
                         "<textarea onselect=\"document.title='pole'\">svět</textarea>"
                         "<script>document.title = 'spuštěno';"
                         "document.body.appendChild(document.createElement('math'));</script>")
              .arg(server.url(QStringLiteral("/obrazek.gif")).toString(),
                   server.url(QStringLiteral("/ramec.html")).toString());
    const int id = addItem({QStringLiteral("text"), QString(), src}, 20);
    QVERIFY(save());
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("mír"));
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    // Replaced is itself a check here: with the script's math element added, the item would have
    // counted as one with a formula and been skipped.
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({id}), window), vq::BulkTextReplace::Replaced);
    QVERIFY(save());
    const QString now = storedSrc(id);
    QVERIFY2(now.contains(QStringLiteral("<p>mír <img")), qPrintable(now));
    // The link's text is replaced while its handler stays in the source as it was written.
    QVERIFY2(now.contains(QStringLiteral("'odkaz'\">mír</a>")), qPrintable(now));
    // A script that ran would have given the document a title, or a formula
    // that keeps the item from being replaced.
    QVERIFY2(!now.contains(QStringLiteral("<title>")), qPrintable(now));
    // The script is not run, but it is not removed either; its text has to be stored again.
    QVERIFY2(now.contains(QStringLiteral("spuštěno")), qPrintable(now));
    // Give a late request the time to arrive before it is looked for.
    QTest::qWait(300);
    QVERIFY(server.requests().isEmpty());
}

// The sources differ in what could make two layouts disagree: markup and font size, a script that
// would add a paragraph, a picture with a fixed size, and a text long enough to wrap over many
// lines.
void TestBulkReplace::positionedWordsAreOfTheStoredText_data()
{
    QTest::addColumn<QString>("src");

    QTest::newRow("plain paragraphs") << QStringLiteral("<p>Ahoj světe, jak se máš?</p><p>Celý svět je velký.</p>");
    QTest::newRow("letter case and markup")
        << QStringLiteral("<p><b>SVĚT</b> a <i>Svět</i> a <span style=\"font-size:30px\">svět</span></p>");
    QTest::newRow("its own script and handlers")
        << QStringLiteral("<p onclick=\"document.title='x'\">svět</p>"
                          "<script>document.body.appendChild(document.createElement('p'));</script><p>konec</p>");
    QTest::newRow("a picture of the title")
        << QStringLiteral("<p>svět <img src=\"images/chybi.png\" width=\"120\" height=\"40\"> a svět</p>");
    // 80 times 11 characters, so the words spread over many lines and each replaced word shifts
    // those after it.
    QTest::newRow("a long word list")
        << QStringLiteral("<p>") + QStringLiteral("slovo svět ").repeated(80) + QStringLiteral("</p>");
}

// A text's positioned words are stored with its new HTML: laid out from the
// replaced text, as a layout of the stored HTML gives them, never from the
// text as it was.
void TestBulkReplace::positionedWordsAreOfTheStoredText()
{
    QFETCH(QString, src);
    const int id = addItem({QStringLiteral("text"), QString(), src}, 20);
    QVERIFY(id > 0);
    QVERIFY(save());
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("mír"));
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({id}), window), vq::BulkTextReplace::Replaced);
    QVERIFY(save());

    // Read through the program's connection, because storedSrc() would trim the HTML and the
    // layout below has to be made from exactly what is stored.
    const QString stored = storedColumn("src", id);
    const QString words = storedColumn("src2", id);
    // Leaving out the first letter finds a remainder of both "svět" and "Svět".
    QVERIFY2(stored.contains(QStringLiteral("mír")) && !stored.contains(QStringLiteral("vět")), qPrintable(stored));
    QVERIFY2(!words.isEmpty() && !words.contains(QStringLiteral("vět")), qPrintable(words));
    // Lays out the stored HTML afresh and expects the same words and positions as those stored
    // with it.
    QCOMPARE(words, vq::VarnelFile::getSrc2(200, stored));
}

// The column builtFor is the search the list was filtered with, and edited is what stands in the
// field afterwards. The button needs a listed text or note, a search that is not empty, and the
// two being equal.
void TestBulkReplace::buttonEnabling_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("builtFor");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<bool>("removeTexts");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("text listed for this search") << QStringList{"text", "rect"} << "svět" << "svět" << false << true;
    QTest::newRow("note listed") << QStringList{"note"} << "svět" << "svět" << false << true;
    QTest::newRow("search edited since") << QStringList{"text"} << "svět" << "světe" << false << false;
    QTest::newRow("empty search") << QStringList{"text"} << "" << "" << false << false;
    QTest::newRow("no text or note") << QStringList{"rect", "link"} << "svět" << "svět" << false << false;
    // The rectangle stays in the list, so it is not empty; the button goes off because no text or
    // note is left in it.
    QTest::newRow("texts deleted") << QStringList{"text", "rect"} << "svět" << "svět" << true << false;
}

// Filters first and edits the search field afterwards, which leaves the list as it was built for
// the earlier text.
void TestBulkReplace::buttonEnabling()
{
    QFETCH(QStringList, types);
    QFETCH(QString, builtFor);
    QFETCH(QString, edited);
    QFETCH(bool, removeTexts);
    QFETCH(bool, enabled);
    QList<int> textIds;
    for (int i = 0; i < types.size(); ++i) {
        const int id = addItem({types.at(i), QString(), QStringLiteral("<p>svět</p>")}, 20 + 100 * i);
        QVERIFY(id > 0);
        // Uses the program's own rule for the types, so the ids removed below are those that count
        // for the button.
        if (vq::BulkTextReplace::isReplaceableType(types.at(i)))
            textIds.append(id);
    }
    QVERIFY(save());
    vq::ShowMediaList list(0, 1, -1, -1);
    auto *search = list.findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    auto *button = list.findChild<QPushButton *>(QStringLiteral("butReplace"));
    QVERIFY(search && button);
    search->setText(builtFor);
    list.butApplyFilter_clicked();
    search->setText(edited);
    for (int id : qAsConst(textIds)) {
        // Tells the list alone that the item is gone; the row in the database stays.
        if (removeTexts)
            list.itemRemoved(id);
    }
    // The edit's signal reaches the button through the event loop.
    QCoreApplication::processEvents();
    // Waiting is needed where the button has to come on. Where it has to be off, the comparison
    // could succeed at once on an early state, so the events are processed first.
    VQ_WAIT_COMPARE(button->isEnabled(), enabled);
}

// Goes the whole way of a user: filter, click, answer, and then looks at the list, the file and
// the page. All five items match the search; one has a formula and one belongs to the other user,
// which leaves three that change.
void TestBulkReplace::buttonReplacesAndRebuilds()
{
    // Texts and notes of two users, one text with a formula, comments of
    // the marks' form already in a source.
    const int bold = addItem(bulkSpec(QStringLiteral("text||<p><b>Ahoj</b> světe</p>")), 20);
    const int marked = addItem(bulkSpec(QStringLiteral("text||<p>Ahoj<!--qT0--> světe<!--qT1--> a dost</p>")), 240);
    const int others = addItem(bulkSpec(QStringLiteral("note|jana|<p>ahoj světe</p>")), 460);
    const int formula = addItem(bulkSpec(QStringLiteral("text||<p>ahoj světe</p><math><mi>x</mi></math>")), 20);
    const int loud = addItem(bulkSpec(QStringLiteral("note||<p>AHOJ SVĚTE</p>")), 240);
    QVERIFY(save());
    const QString othersBefore = storedHex(others);
    const QString formulaBefore = storedHex(formula);
    vq::ShowMediaList list(0, 1, -1, -1);
    list.show();
    auto *search = list.findChild<QLineEdit *>(QStringLiteral("searchEdit"));
    auto *button = list.findChild<QPushButton *>(QStringLiteral("butReplace"));
    QVERIFY(search && button);
    // Matches across a tag in the first item, across a comment in the second and in capitals in
    // the last.
    search->setText(QStringLiteral("OJ SVĚ"));
    list.butApplyFilter_clicked();
    VQ_WAIT_COMPARE(button->isEnabled(), true);
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("X"));
    // While the question is open the rows are still there; they go only for
    // the writes and come back after the last.
    int rowsWhileAsked = -1;
    // -1 means not seen yet, which keeps a later window from overwriting the number taken at the
    // first one after the question.
    int rowsWhileWriting = -1;
    // Runs each time a window appears, in the middle of the replacement, which is the only moment
    // when the emptied list can be observed.
    answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &shown) {
        if (shown.kind == QLatin1String("getText"))
            rowsWhileAsked = list.rowCount();
        else if (rowsWhileWriting < 0)
            rowsWhileWriting = list.rowCount();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Lists the windows seen so far, for the message of the wait below should it run out.
    const auto seen = [&answers] {
        QStringList texts;
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown())
            texts << shown.kind + QLatin1Char(' ') + shown.text;
        return texts.join(QLatin1String(" | "));
    };
    // (The page shown afterwards may add its own word about the formula.)
    // Rebuilt for the same search: only the two items that still hold the
    // text are listed (the other user's and the one with a formula).
    VQ_WAIT_VERIFY(answers.shown().size() >= 2 && rowsWhileWriting == 0 && list.rowCount() == 2,
                   QStringLiteral("%1 rows; shown: %2").arg(list.rowCount()).arg(seen()));
    // All five rows, the formula item's included, though the question counts only 4.
    QCOMPARE(rowsWhileAsked, 5);
    // The refusal comes between the writes, when no row is left.
    QCOMPARE(rowsWhileWriting, 0);
    QCOMPARE(answers.shown().at(0).text,
             QStringLiteral("V 4 textech a poznámkách neobsahujících matematický výraz změnit \"OJ SVĚ\" na:"));
    QCOMPARE(answers.shown().at(1).text, QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy."));
    QVERIFY(save());
    const QString boldNow = storedSrc(bold);
    QVERIFY2(boldNow.contains(QStringLiteral("<p><b>AhX</b>te</p>")), qPrintable(boldNow));
    // The comments that were there stay as they were; the marks leave nothing.
    const QString markedNow = storedSrc(marked);
    QVERIFY2(markedNow.contains(QStringLiteral("<p>AhX<!--qT0-->te<!--qT1--> a dost</p>")), qPrintable(markedNow));
    // "AHOJ SVĚTE" loses "OJ SVĚ" and keeps AH and TE around the X.
    const QString loudNow = storedSrc(loud);
    QVERIFY2(loudNow.contains(QStringLiteral("<p>AHXTE</p>")), qPrintable(loudNow));
    QCOMPARE(storedHex(others), othersBefore);
    QCOMPARE(storedHex(formula), formulaBefore);
    const QString allSources = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select src from items;")).out;
    // Counted over all items of the title: just the two comments that one source had from the
    // start.
    QCOMPARE(allSources.count(QStringLiteral("qT")), 2);
    // The page shows the new text.
    vq::GraphicsFileItem *shown = window->itemById(bold);
    QVERIFY(shown);
    // Looks at the item on the page itself, which must have followed the change without the page
    // being opened again.
    QVERIFY2(shown->src.contains(QStringLiteral("AhX")), qPrintable(shown->src));
}

// Uses the real input dialog in place of scripted answers, to see that the long label is readable
// on the screen and not only set on the widget.
void TestBulkReplace::inputLabelOnScreen()
{
    const int first = addItem(bulkSpec(QStringLiteral("note||<p>svět</p>")), 20);
    const int second = addItem(bulkSpec(QStringLiteral("note||<p>malý svět</p>")), 240);
    const int formula = addItem(bulkSpec(QStringLiteral("text||<p>svět</p><math><mi>x</mi></math>")), 460);
    QVERIFY(save());
    const QString label = QStringLiteral("V 2 poznámkách neobsahujících matematický výraz změnit \"svět\" na:");
    QString shownLabel;
    QString read;
    bool found = false;
    vqtest::ModalDriver driver;
    // Called while run() is waiting in the dialog. The parameter window is that dialog and hides
    // the member of the same name.
    driver.add(QStringLiteral("Hromadná náhrada"), [&](QWidget *window, vqtest::ModalDriver &) {
        auto *dialog = qobject_cast<QInputDialog *>(window);
        QLabel *text = window->findChild<QLabel *>();
        if (text) {
            shownLabel = text->text();
            const QRect area(text->mapToGlobal(QPoint(0, 0)), text->size());
            // Reads the text off the screen within the label's area, widened by 4 pixels a side so
            // that letters at its edge are not cut.
            found = vqtest::waitForScreenText(area.adjusted(-4, -4, 4, 4), {label}, &read);
        }
        // Answered whether or not the text was found; otherwise run() would stay in the dialog and
        // the test would hang instead of failing below.
        if (dialog) {
            dialog->setTextValue(QStringLiteral("mír"));
            dialog->accept();
        }
    });
    vq::BulkTextReplace replace(QStringLiteral("svět"));
    QCOMPARE(replace.run(vq::BulkTextReplace::candidatesOf({first, second, formula}), window),
             vq::BulkTextReplace::Replaced);
    QVERIFY2(driver.finished(), qPrintable(driver.seenText()));
    // Compares the text set on the label first and what was read from the screen next, so a
    // failure tells a wrong label from one that is not fully drawn.
    QCOMPARE(shownLabel, label);
    QVERIFY2(found, qPrintable(read));
    QVERIFY(save());
    QVERIFY2(storedSrc(second).contains(QStringLiteral("malý mír")), qPrintable(storedSrc(second)));
}

// Starts a full widget application, which the main window and the dialogs need.
QTEST_MAIN(TestBulkReplace)
#include "tst_bulkreplace_xvfb.moc"
