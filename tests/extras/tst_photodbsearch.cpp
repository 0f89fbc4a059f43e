/*
 * Drives the photo bank search dialog against a loopback HTTP server that gives canned replies,
 * and checks which requests it sends, what it lists and which files, page items and messages it
 * produces. A typical test registers its replies, starts the server, creates a ModalAnswerer,
 * builds the dialog on the server's address, loads the top folders and then searches. The order
 * matters: the port is read when the address is built, and a modal box opened with no answerer in
 * place would wait for a user. Tests of saving, showing and inserting skip the folder loading and
 * call the dialog's methods directly, so their request counts hold file downloads alone. The
 * dialog's widgets and records are read and set directly instead of through mouse events.
 */
#include "extras/imagebank/PhotodbSearchDialog.h"
#include "ui_PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogPreviewSID.h"
#include "extras/imagebank/PhotodbSearchDialogTVH.h"

#include "app/IniFile.h"

#include "items/ImageItem.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleFolders.h"
#include "util/TitleFiles.h"

#include "CraftedPictures.h"
#include "LockedFolder.h"
#include "OpenTitleFixture.h"
#include "LoopbackHttpServer.h"
#include "PhotodbTable.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using vq::PhotodbSearchDialog;
using vqtest::LoopbackHttpServer;

// Qt Test runs the private slots as tests in the order of their declaration, and a slot ending in
// _data fills the table for the slot of the same name. handToDesktop is a public slot so that it
// can be invoked by name without being run as a test. The fixture base supplies openNewTitle,
// showPage, scene and closeTitle, and QObject has to stay the first base for moc.
class TestPhotodbSearch : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

public slots:
    // Stands in for the desktop's URL handler.
    void handToDesktop(const QUrl &url) { handed.append(url); }

private:
    // Addresses that reached the URL handler, in order of arrival. One test object serves all
    // tests and rows, so a test that counts them clears the list first.
    QList<QUrl> handed;

private slots:
    void narrowing_data();
    void narrowing();
    void narrowingRequests();
    void fileAddress_data();
    void fileAddress();
    void sortOrder_data();
    void sortOrder();
    void paging_data();
    void paging();
    void warnings_data();
    void warnings();
    void illustrationFolders();
    void saveFile_data();
    void saveFile();
    void saveRefused_data();
    void saveRefused();
    void showFile();
    void showVideo();
    void rowButtons();
    void insertFile();
    void localMenu_data();
    void localMenu();
};

namespace {

// Top folders as the service lists them, images and videos in separate tables: A, B and I-Kresby
// hold pictures, C holds videos. The I-Kresby folder follows the illustrations box, as
// illustrationFolders() checks.
const QByteArray searchTopDirs = "<table id=\"images\"><tr><td>A</td></tr><tr><td>B</td></tr>"
                                 "<tr><td>I-Kresby</td></tr></table><table id=\"video\"><tr><td>C</td></tr></table>";

// Builds a search reply with ids 1 to count, all in one folder. Names start at auto1001.png so
// that they have the same number of digits, which makes the order by name equal the order by id;
// with auto1.png and auto10.png the paging checks would not hold. A count of 0 gives a valid reply
// with two empty tables.
QByteArray searchRows(int count, const QByteArray &path)
{
    QByteArray rows = "<table id=\"images\">";
    for (int i = 1; i <= count; ++i)
        rows += "<tr><td>" + QByteArray::number(i) + "</td><td>" + path + "</td><td>auto" + QByteArray::number(1000 + i)
                + ".png</td><td>x</td><td>y</td></tr>";
    return rows + "</table><table id=\"video\"></table>";
}

// Counts searches alone, leaving out the request for the top folders and the downloads. It
// compares only the start of the path, so the query string that follows does not matter.
int searchRequests(const LoopbackHttpServer &server)
{
    int count = 0;
    for (const QByteArray &seen : server.requestedPaths())
        count += seen.startsWith("/photodb/filter.php") ? 1 : 0;
    return count;
}

// Shows the dialog and waits for the folder boxes, which arrive asynchronously; searching earlier
// would find no folder to search in. The wait also ends when the dialog has closed itself, so a
// failed load does not have to run into the timeout.
void searchLoad(PhotodbSearchDialog &dialog)
{
    // The table shows the pages.
    dialog.ui->cbShowModeRows->setChecked(true);
    dialog.show();
    VQ_WAIT_VERIFY(dialog.topDirsLoaded || !dialog.isVisible(), QString::number(dialog.folderBoxes().size()));
}

// Sets the whole selection: a folder that is not listed gets unchecked, and a listed name without
// a box is ignored. An empty list therefore clears all boxes.
void searchCheck(PhotodbSearchDialog &dialog, const QStringList &checked)
{
    for (QCheckBox *box : dialog.folderBoxes())
        box->setChecked(checked.contains(PhotodbSearchDialog::folderName(box)));
}

// Describes the boxes the dialog offers at the moment, with a plus after the checked ones, so that
// one comparison covers presence, order and state: "A+" is checked, "B" is not.
QStringList searchFolderTexts(const PhotodbSearchDialog &dialog)
{
    QStringList texts;
    for (const QCheckBox *box : dialog.folderBoxes())
        texts.append(PhotodbSearchDialog::folderName(box) + (box->isChecked() ? QStringLiteral("+") : QString()));
    return texts;
}

// Call it only after listen() has succeeded, because the port is put into the text here.
QString searchBase(const LoopbackHttpServer &server, const char *host = "127.0.0.1")
{
    return QStringLiteral("http://%1:%2").arg(QLatin1String(host)).arg(server.port());
}

} // namespace

// A search narrows the last one when its types and folders were all part of that search and the
// old word is contained in one of the new words. Whatever matches "autobus" also matches "auto",
// so the held records suffice; "aut" may match records that were never fetched. The last search
// had folders A and B and the word "auto" in all rows.
void TestPhotodbSearch::narrowing_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<QStringList>("dirs");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("lastTypes");
    QTest::addColumn<bool>("narrows");
    const QStringList ab({QStringLiteral("A"), QStringLiteral("B")});
    const QStringList a({QStringLiteral("A")});
    const QStringList autoWord({QStringLiteral("auto")});
    QTest::newRow("fewer types, folder, more words") << "I" << a << QStringList({"auto", "modre"}) << "IV" << true;
    QTest::newRow("the same search") << "IV" << ab << autoWord << "IV" << true;
    QTest::newRow("another folder") << "I" << QStringList({"C"}) << autoWord << "IV" << false;
    QTest::newRow("a shorter word") << "I" << a << QStringList({"aut"}) << "IV" << false;
    QTest::newRow("video after images") << "V" << a << autoWord << "I" << false;
    QTest::newRow("both after images") << "IV" << a << autoWord << "I" << false;
    QTest::newRow("a word containing the old one") << "I" << a << QStringList({"autobus"}) << "IV" << true;
    QTest::newRow("old word inside a later word") << "I" << a << QStringList({"modre", "xautox"}) << "IV" << true;
    // Without words every name matches, while the held records are only those with "auto" in them,
    // so the service has to be asked.
    QTest::newRow("empty filter after words") << "I" << a << QStringList() << "IV" << false;
}

void TestPhotodbSearch::narrowing()
{
    QFETCH(QString, types);
    QFETCH(QStringList, dirs);
    QFETCH(QStringList, words);
    QFETCH(QString, lastTypes);
    QFETCH(bool, narrows);
    QCOMPARE(PhotodbSearchDialog::narrowsSearch(types, dirs, words, lastTypes,
                                                QStringList({QStringLiteral("A"), QStringLiteral("B")}),
                                                QStringList({QStringLiteral("auto")})),
             narrows);
}

// A narrower search is answered from the held records; a wider asks.
void TestPhotodbSearch::narrowingRequests()
{
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    QByteArray rows = "<table id=\"images\">"
                      "<tr><td>1</td><td>A/Zvirata</td><td>Auto modré.png</td><td>x</td><td>y</td></tr>"
                      "<tr><td>2</td><td>B</td><td>auto.png</td><td>x</td><td>y</td></tr>"
                      "<tr><td>3</td><td></td><td>auto bez slozky.png</td><td>x</td><td>y</td></tr>"
                      "</table><table id=\"video\"></table>";
    server.setReply("/photodb/filter.php", rows);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    searchCheck(dialog, {QStringLiteral("A"), QStringLiteral("B")});
    dialog.ui->textFilter->setText(QStringLiteral("auto"));
    dialog.search();
    // The reply has three rows but two are shown: the third has an empty folder and so belongs to
    // neither A nor B.
    QCOMPARE(searchRequests(server), 1);
    QCOMPARE(dialog.shownRecords.size(), 2);
    // One folder fewer, one word more: no request, and the word filters.
    searchCheck(dialog, {QStringLiteral("A")});
    // Both words must match, and neither letter case nor accents count: "auto Modre" finds "Auto
    // modré.png". That record lies in A/Zvirata, which shows that a checked top folder covers its
    // subfolders.
    dialog.ui->textFilter->setText(QStringLiteral("auto Modre"));
    dialog.search();
    QCOMPARE(searchRequests(server), 1);
    QCOMPARE(dialog.shownRecords.size(), 1);
    QCOMPARE(dialog.shownRecords.at(0)->id, 1);
    QCOMPARE(vqtest::photodbVisibleRows(dialog), 1);
    // The remembered folders stay those of the last request, not those of the narrowed search.
    // They describe what the held records cover, so going back to A and B could still be answered
    // without asking.
    QCOMPARE(dialog.queryDirs, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // Wider again: asks.
    searchCheck(dialog, {QStringLiteral("A"), QStringLiteral("C")});
    dialog.search();
    QCOMPARE(searchRequests(server), 2);
    QCOMPARE(answers.shown().size(), 0);
}

// Slashes stay as separators while other special characters are percent-encoded. The "%20" in a
// name is three literal characters, so its percent sign becomes "%25" and the result is "%2520";
// left as it is, the server would decode it to a blank. An empty address stands for a refused
// path.
void TestPhotodbSearch::fileAddress_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << "A/b/c.png" << "/indexer/A/b/c.png";
    QTest::newRow("hash, question, percent") << "A/x#1?y%20.png" << "/indexer/A/x%231%3Fy%2520.png";
    QTest::newRow("Czech and blank") << QStringLiteral("Zvířata/modré auto.png")
                                     << "/indexer/Zv%C3%AD%C5%99ata/modr%C3%A9%20auto.png";
    QTest::newRow("dot dot refused") << "A/../secret.png" << "";
    QTest::newRow("dot refused") << "./a.png" << "";
    QTest::newRow("no name") << "A/" << "";
}

// Building an address needs no server, so the host is a dummy. A refusal gives an empty string and
// not the bare base address, which is why the base is added only to a non-empty expectation.
void TestPhotodbSearch::fileAddress()
{
    QFETCH(QString, file);
    QFETCH(QString, address);
    PhotodbSearchDialog dialog(QStringLiteral("http://h"), nullptr);
    QCOMPARE(dialog.fileUrl(file), address.isEmpty() ? QString() : QStringLiteral("http://h") + address);
}

// The order is a row of hexadecimal digits read from the lowest up, the lowest being the main key:
// 0 is the id, 1 the path, 2 the name and 3 the created column. 0x54321 sorts by path and then by
// name, and 0x54312 by name first.
void TestPhotodbSearch::sortOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("rows");
    QTest::newRow("path, then name") << 0x54321 << "A/b.png A/c.png B/a.png";
    QTest::newRow("name first") << 0x54312 << "B/a.png A/b.png A/c.png";
    QTest::newRow("created first") << 0x54213 << "A/c.png B/a.png A/b.png";
    // Multiplying by 16 shifts the digits up by one place and leaves 0, the id, as the lowest one:
    // 0x543210.
    QTest::newRow("id first") << 0x54321 * 16 << "B/a.png A/c.png A/b.png";
    // Bit 3 of a key turns its direction.
    QTest::newRow("path descending, then name") << 0x54329 << "B/a.png A/b.png A/c.png";
    // The digit A is 8 + 2, the name with its direction turned; in the row above, 9 is 8 + 1, the
    // path turned. The digits above it keep their own directions.
    QTest::newRow("name descending") << 0x5431A << "A/c.png A/b.png B/a.png";
}

// The reply lists the ids as 3, 1, 2, an order that none of the expected results has, so a list
// left unsorted fails in each row. The fourth cell runs against the ids in part, which keeps
// sorting by creation apart from sorting by id.
void TestPhotodbSearch::sortOrder()
{
    QFETCH(int, order);
    QFETCH(QString, rows);
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    server.setReply("/photodb/filter.php", "<table id=\"images\">"
                                           "<tr><td>3</td><td>A</td><td>b.png</td><td>3</td><td>y</td></tr>"
                                           "<tr><td>1</td><td>B</td><td>a.png</td><td>2</td><td>y</td></tr>"
                                           "<tr><td>2</td><td>A</td><td>c.png</td><td>1</td><td>y</td></tr>"
                                           "</table><table id=\"video\"></table>");
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    dialog.search();
    dialog.on_pgRR_clicked();
    dialog.headerTable->sortOrder = order;
    dialog.sortList();
    QCOMPARE(dialog.currentPage, 0);
    QStringList seen;
    for (int i = 0; i < vqtest::photodbVisibleRows(dialog); ++i)
        seen.append(vqtest::photodbRowFile(dialog, i));
    QCOMPARE(seen.join(QLatin1Char(' ')), rows);
}

// Pages hold 100 records, so 250 records make three pages and the last one shows 201-250, which is
// 50 rows. The digits in "enabled" stand for the buttons in the order of the column comment:
// "0011" is a first page with others after it, "1100" a last page, "0000" a single page or none.
void TestPhotodbSearch::paging_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("enabled");   // LL L R RR
    QTest::addColumn<int>("rows");
    QTest::newRow("first page") << 250 << "" << "Zobrazeno 1-100 ze 250" << "0011" << 100;
    QTest::newRow("next") << 250 << ">" << "Zobrazeno 101-200 ze 250" << "1111" << 100;
    QTest::newRow("last") << 250 << ">>" << "Zobrazeno 201-250 ze 250" << "1100" << 50;
    QTest::newRow("past the last") << 250 << ">> >" << "Zobrazeno 201-250 ze 250" << "1100" << 50;
    QTest::newRow("last, then back") << 250 << ">> <" << "Zobrazeno 101-200 ze 250" << "1111" << 100;
    QTest::newRow("to the first") << 250 << "> > <<" << "Zobrazeno 1-100 ze 250" << "0011" << 100;
    // The Czech preposition in the label depends on how the total is spoken: "ze" before 100, 101
    // and 250, "z" before 1.
    QTest::newRow("ze before 100") << 100 << ">>" << "Zobrazeno 1-100 ze 100" << "0000" << 100;
    QTest::newRow("z before 1") << 1 << "" << "Zobrazeno 1-1 z 1" << "0000" << 1;
    QTest::newRow("z before 101") << 101 << ">>" << "Zobrazeno 101-101 ze 101" << "1100" << 1;
    QTest::newRow("none") << 0 << "" << "" << "0000" << 0;
}

void TestPhotodbSearch::paging()
{
    QFETCH(int, count);
    QFETCH(QString, clicks);
    QFETCH(QString, label);
    QFETCH(QString, enabled);
    QFETCH(int, rows);
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    server.setReply("/photodb/filter.php", searchRows(count, "A"));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    dialog.search();
    // Empty parts are skipped, so an empty click text leaves the dialog on the page the search
    // opened.
    for (const QString &click : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QPushButton *button = click == QLatin1String("<<") ? dialog.ui->pgLL
                              : click == QLatin1String("<") ? dialog.ui->pgL
                              : click == QLatin1String(">") ? dialog.ui->pgR
                                                            : dialog.ui->pgRR;
        // A disabled button is not clicked by the user; the slot still clamps.
        if (button == dialog.ui->pgR)
            dialog.on_pgR_clicked();
        else
            button->click();
    }
    QCOMPARE(dialog.ui->pgLabel->text(), label);
    QString seen;
    for (const QPushButton *button : {dialog.ui->pgLL, dialog.ui->pgL, dialog.ui->pgR, dialog.ui->pgRR})
        seen += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, enabled);
    QCOMPARE(vqtest::photodbVisibleRows(dialog), rows);
    if (rows > 0) {
        // Sorted by path, then name: the page starts where it should.
        const int first = dialog.currentPage * 100 + 1;
        // With 250 records the last page has index 2, so first is 201 and the rows run from
        // auto1201.png to auto1250.png. Checking both ends catches a page that is shifted as well
        // as one that is cut short.
        QCOMPARE(vqtest::photodbRowFile(dialog, 0), QStringLiteral("A/auto%1.png").arg(1000 + first));
        QCOMPARE(vqtest::photodbRowFile(dialog, rows - 1), QStringLiteral("A/auto%1.png").arg(1000 + first + rows - 1));
    }
    QCOMPARE(answers.shown().size(), 0);
}

// The two rows leave out one condition each, so the message tells which check stopped the search.
void TestPhotodbSearch::warnings_data()
{
    QTest::addColumn<bool>("types");
    QTest::addColumn<bool>("folders");
    QTest::addColumn<QString>("text");
    QTest::newRow("no type") << false << true << "Nejsou zaškrtnuty ani Obrázky, Ilustrace ani Videa.";
    QTest::newRow("no folder") << true << false << "Není zaškrtnuta žádná kořenová složka.";
}

// The folder boxes are checked once loaded, and the test only takes checks away. Both conditions
// are tested before anything is sent, hence no search request.
void TestPhotodbSearch::warnings()
{
    QFETCH(bool, types);
    QFETCH(bool, folders);
    QFETCH(QString, text);
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    server.setReply("/photodb/filter.php", searchRows(3, "A"));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    if (!folders)
        searchCheck(dialog, {});
    if (!types) {
        dialog.ui->cbImage->setChecked(false);
        dialog.ui->cbIlust->setChecked(false);
        dialog.ui->cbVideo->setChecked(false);
    }
    dialog.search();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Není vybráno"));
    QCOMPARE(answers.last().text, text);
    // The server has a reply ready, so a search that went out in spite of the message would be
    // counted here.
    QCOMPARE(searchRequests(server), 0);
}

// Turning a type off removes the boxes of its folders, and turning it on again brings them back in
// the state they had. C returns checked and I-Kresby unchecked, so the state outlives the box
// being hidden and is not reset to checked.
void TestPhotodbSearch::illustrationFolders()
{
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    QCOMPARE(searchFolderTexts(dialog), QStringList({"A+", "B+", "C+", "I-Kresby+"}));
    searchCheck(dialog, {QStringLiteral("A"), QStringLiteral("C")});
    dialog.ui->cbIlust->setChecked(false);
    QCOMPARE(searchFolderTexts(dialog), QStringList({"A+", "B", "C+"}));
    dialog.ui->cbVideo->setChecked(false);
    QCOMPARE(searchFolderTexts(dialog), QStringList({"A+", "B"}));
    dialog.ui->cbIlust->setChecked(true);
    dialog.ui->cbVideo->setChecked(true);
    QCOMPARE(searchFolderTexts(dialog), QStringList({"A+", "B", "C+", "I-Kresby"}));
}

// The body has 10000 bytes, so a dropAfter of 5000 breaks the connection in the middle, while -1
// lets the reply go through whole.
void TestPhotodbSearch::saveFile_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("dropAfter");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("cut halfway over a file") << true << 5000 << false;
    QTest::newRow("cut halfway, no file") << false << 5000 << false;
    QTest::newRow("complete over a file") << true << -1 << true;
    QTest::newRow("complete, new file") << false << -1 << true;
}

// A download may replace the target only when it is complete. If it is cut, an existing file keeps
// its old bytes, a new one does not appear, and no partial file stays behind in either case.
void TestPhotodbSearch::saveFile()
{
    QFETCH(bool, existing);
    QFETCH(int, dropAfter);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("ulozeny.png"));
    const QByteArray before = "the old content";
    if (existing)
        QVERIFY(!vqtest::writeFileAt(target, before).isEmpty());
    QByteArray body;
    for (int i = 0; i < 1000; ++i)
        body += "0123456789";
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    LoopbackHttpServer::Reply reply;
    reply.body = body;
    reply.dropAfter = dropAfter;
    server.setReply("/indexer/A/x%231.png", reply);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    // The path the save dialog will return, queued beforehand because saveFile() opens that dialog
    // and goes on with its answer before it returns.
    answers.pushValue(target);
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    dialog.saveFile('I', QStringLiteral("A/x#1.png"));
    // The "#" has to travel as "%23", otherwise the rest of the name would be taken for a fragment
    // and never reach the server. The save dialog checked below proposes the plain name "x#1.png".
    QVERIFY2(server.requestedPaths().contains("/indexer/A/x%231.png"),
             qPrintable(QString::fromUtf8(server.requestedPaths().join(' '))));
    // The save dialog comes first, and an error box may follow after a cut download, so the first
    // entry is read and not the last. value(0) yields an empty entry when nothing was shown, which
    // fails the comparison instead of crashing.
    QCOMPARE(answers.shown().value(0).title, QStringLiteral("Uložení souboru"));
    QVERIFY2(answers.shown().value(0).value.toString().endsWith(QStringLiteral("/x#1.png")),
             qPrintable(answers.shown().value(0).value.toString()));
    if (replaced) {
        QCOMPARE(vqtest::readFileAt(target), body);
    } else if (existing) {
        QCOMPARE(vqtest::readFileAt(target), before);
    } else {
        QVERIFY(!QFileInfo::exists(target));
    }
    // Nothing but the target is left in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), existing || replaced ? 1 : 0);
    // The next save starts in the folder of this one.
    answers.clear();
    // No answer is queued this time, as only the proposed path is of interest. The rows with a cut
    // download check it as well, so the folder is remembered even when the save failed.
    dialog.saveFile('V', QStringLiteral("C/film.mp4"));
    QCOMPARE(answers.shown().value(0).value.toString(), QDir(folder.path()).filePath("film.mp4"));
}

void TestPhotodbSearch::saveRefused_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("text");
    QTest::newRow("existing file") << true << "Soubor \"%1\" se nepodařilo otevřít pro zápis.";
    QTest::newRow("new file") << false << "Soubor \"%1\" se nepodařilo vytvořit.";
}

// A target in a folder that takes no files is reported and left alone;
// nothing is downloaded.
void TestPhotodbSearch::saveRefused()
{
    QFETCH(bool, existing);
    QFETCH(QString, text);
    QTemporaryDir outer;
    const QString folder = outer.filePath(QStringLiteral("zamceno"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/x.png");
    if (existing)
        QVERIFY(!vqtest::writeFileAt(target, "old").isEmpty());
    // The old file has to be written before the folder is locked. The lock is declared after the
    // temporary folder and so is destroyed before it, ahead of the folder's removal.
    vqtest::LockedFolder lock(folder);
    // Some accounts and file systems let files be created in spite of the lock; the refusal cannot
    // be provoked there, so the test is skipped instead of failing.
    if (!lock.isLocked())
        QSKIP("the folder cannot be locked here");
    LoopbackHttpServer server;
    server.setReply("/indexer/A/x.png", QByteArray("new bytes"));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    answers.pushValue(target);
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    dialog.saveFile('I', QStringLiteral("A/x.png"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, text.arg(QDir::toNativeSeparators(target)));
    // The target is tried before the download starts. A reply is registered, so a request made too
    // early would show up in this count.
    QCOMPARE(server.requestedPaths().size(), 0);
    QCOMPARE(QFileInfo::exists(target), existing);
}

// Bytes that are no picture and a path that is refused end in a message with the same title, so
// the request count at the end is what tells them apart: two downloads for three calls.
void TestPhotodbSearch::showFile()
{
    LoopbackHttpServer server;
    server.setReply("/indexer/A/bad.png", QByteArray("this is no picture"));
    server.setReply("/indexer/A/good.png", vqtest::colourPng(40, 30));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    dialog.showFile('I', QStringLiteral("A/bad.png"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba dat"));
    QCOMPARE(answers.last().text, QStringLiteral("Data vrácená serverem nelze použít jako obrázek."));
    answers.clear();
    dialog.showFile('I', QStringLiteral("A/good.png"));
    QCOMPARE(answers.last().kind, QStringLiteral("dialog"));
    QCOMPARE(answers.last().title, QStringLiteral("Obrázek A/good.png"));
    answers.clear();
    // A path leaving the bank is refused before any request.
    dialog.showFile('I', QStringLiteral("../A/good.png"));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba dat"));
    QCOMPARE(server.requestedPaths().size(), 2);
}

// Larger pictures are scaled into 6400 x 4800 as PNG; others are written
// byte for byte; a second insertion gets a new name; the service's name
// never leaves the title's picture folder.
void TestPhotodbSearch::insertFile()
{
    // Inserting writes into the picture folder of the open title and puts an item on its page, so
    // both must exist before the first insertFile().
    QVERIFY(openNewTitle(QStringLiteral("Banka"), 800, 600));
    showPage(QSize(800, 600));
    const QByteArray wide = vqtest::colourPng(8000, 3000);
    const QByteArray limit = vqtest::colourPng(6400, 4800);
    LoopbackHttpServer server;
    server.setReply("/indexer/A/siroky.jpg.png", wide);
    server.setReply("/indexer/A/presny.png", limit);
    server.setReply("/indexer/A/zadny.png", QByteArray("no picture"));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    const QString folder = vq::openTitleFolder() + QStringLiteral("images/user_images/");
    // Collects the picture items anew on each call. The scene hands out base class pointers, and
    // the cast leaves out the items of other kinds.
    auto imageItems = [this] {
        QList<vq::ImageItem *> found;
        for (QGraphicsItem *item : scene->items())
            if (auto *image = dynamic_cast<vq::ImageItem *>(item))
                found.append(image);
        return found;
    };
    dialog.insertFile('I', QStringLiteral("A/siroky.jpg.png"));
    QCOMPARE(answers.shown().size(), 0);
    QImage written(folder + QStringLiteral("siroky.jpg.png"));
    // The factor is the smaller of 6400/8000 and 4800/3000, that is 0.8, which gives 6400 x 2400
    // and keeps the proportions. The next picture is exactly at the limit and has to stay
    // untouched, byte for byte.
    QCOMPARE(written.size(), QSize(6400, 2400));
    QCOMPARE(imageItems().size(), 1);
    dialog.insertFile('I', QStringLiteral("A/presny.png"));
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("presny.png")), limit);
    dialog.insertFile('I', QStringLiteral("A/presny.png"));
    // The page item keeps its own display copies ("_800x600") beside them.
    auto originals = [&folder] {
        QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        names = names.filter(QRegularExpression(QStringLiteral("^(?!.*_\\d+x\\d+\\.png$)")));
        return names;
    };
    const QStringList files = originals();
    // The second insertion of presny.png goes to presny-0000.png and does not overwrite the first,
    // which an item on the page already uses. The hyphen sorts before the dot, so the numbered
    // name comes first.
    QCOMPARE(files, QStringList({"presny-0000.png", "presny.png", "siroky.jpg.png"}));
    QVERIFY2(files.size() == 3, qPrintable(files.join(QLatin1Char(' '))));
    for (const QString &file : files)
        if (file.startsWith(QLatin1String("presny")))
            QCOMPARE(vqtest::readFileAt(folder + file), limit);
    QCOMPARE(imageItems().size(), 3);
    QCOMPARE(answers.shown().size(), 0);
    // Refusals with the titles of their messages: a video, bytes that are no picture, a path that
    // climbs out of the bank and a path without a file name. None of them may leave a file or a
    // page item, which the two checks after the loop compare with the state before it.
    const struct {
        char type;
        const char *file;
        const char *title;
    } refused[] = {{'V', "C/film.mp4", "Neimplementováno"},
                   {'I', "A/zadny.png", "Chyba dat"},
                   {'I', "A/../../venku.png", "Chyba dat"},
                   {'I', "A/", "Chyba"}};
    for (const auto &c : refused) {
        answers.clear();
        dialog.insertFile(c.type, QString::fromUtf8(c.file));
        QCOMPARE(answers.last().title, QString::fromUtf8(c.title));
    }
    QCOMPARE(originals(), files);
    QCOMPARE(imageItems().size(), 3);
    closeTitle();
}

// A video goes to the desktop as its file address alone.
void TestPhotodbSearch::showVideo()
{
    // Both schemes are caught, so nothing is opened for real and an address with the wrong scheme
    // would still be counted. The handler is found by its name, which is why handToDesktop has to
    // be a slot.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "handToDesktop");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handToDesktop");
    handed.clear();
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1/banka"), nullptr);
    dialog.showFile('V', QStringLiteral("C/film #1?.mp4"));
    dialog.showFile('V', QStringLiteral("C/../../etc/passwd"));
    dialog.showFile('V', QString());
    // The handlers are removed before the first check, because a failing QCOMPARE leaves the
    // function at once and would keep them registered for the tests that follow.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Three calls give one address and one message, so one of the two unusable paths is dropped
    // without a word.
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).toString(QUrl::FullyEncoded),
             QStringLiteral("http://127.0.0.1:1/banka/indexer/C/film%20%231%3F.mp4"));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba dat"));
}

// The row buttons act on the record their row shows when the click arrives.
void TestPhotodbSearch::rowButtons()
{
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", searchTopDirs);
    server.setReply("/photodb/filter.php", searchRows(103, "A"));
    server.setReply("/indexer/A/auto1003.png", QByteArray("no picture"));
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(searchBase(server), nullptr);
    searchLoad(dialog);
    dialog.search();
    dialog.on_pgRR_clicked();
    QCOMPARE(vqtest::photodbVisibleRows(dialog), 3);
    // With 103 records the last page shows auto1101.png to auto1103.png, so row 1 is auto1102.png.
    // The click takes effect later through the event loop, which is why the test waits for the
    // dialog.
    vqtest::photodbRowButton(dialog, 1, 8)->click();
    VQ_WAIT_VERIFY(answers.shown().size() == 1, QString::number(answers.shown().size()));
    QCOMPARE(answers.last().title, QStringLiteral("Uložení souboru"));
    QVERIFY2(answers.last().value.toString().endsWith(QStringLiteral("/auto1102.png")),
             qPrintable(answers.last().value.toString()));
    // A row the page does not fill, and a click that arrives after the
    // page changed, map to what the row shows now.
    answers.clear();
    vqtest::photodbRowButton(dialog, 5, 7)->click();
    QPushButton *show = vqtest::photodbRowButton(dialog, 4, 6);
    // The row lies beyond the three that are filled, and its index property is replaced with text
    // that is no number. The click has to end in nothing, not in some record of another page.
    show->setProperty("i", QStringLiteral("x"));
    show->click();
    // Delivers the delayed clicks; without this the check below would pass simply because nothing
    // had run yet.
    QCoreApplication::processEvents();
    QCOMPARE(answers.shown().size(), 0);
    // Row 2 shows auto1103.png when clicked, but the first page is shown before the click is
    // delivered, and there row 2 is auto1003.png. The row is therefore looked up on delivery, and
    // only the second file may be requested.
    vqtest::photodbRowButton(dialog, 2, 7)->click();
    dialog.on_pgLL_clicked();
    VQ_WAIT_VERIFY(server.requestedPaths().contains("/indexer/A/auto1003.png"),
                   QString::fromUtf8(server.requestedPaths().join(' ')));
    QVERIFY(!server.requestedPaths().contains("/indexer/A/auto1103.png"));
    QCOMPARE(dialog.records.size(), 103);
}

// The second path resolves from the bank to the folder above it, where the test really puts
// venku.png. Its refusal thus comes from leaving the bank and not from a missing file.
void TestPhotodbSearch::localMenu_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::newRow("a file of the bank") << "Zvirata/Psi" << "pes modrý.png" << true;
    QTest::newRow("a path out of the bank") << "Zvirata/../.." << "venku.png" << false;
    QTest::newRow("a missing file") << "Zvirata/Psi" << "neni.png" << false;
}

void TestPhotodbSearch::localMenu()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(bool, found);
    QTemporaryDir outer;
    const QString root = outer.filePath(QStringLiteral("banka"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/Zvirata/Psi")));
    QVERIFY(!vqtest::writeFileAt(root + QStringLiteral("/Zvirata/Psi/pes modrý.png"), "png").isEmpty());
    QVERIFY(!vqtest::writeFileAt(outer.filePath(QStringLiteral("venku.png")), "png").isEmpty());
    const QString ini = vq::iniFilePath();
    QDir().mkpath(QFileInfo(ini).absolutePath());
    const bool existed = QFileInfo::exists(ini);
    const QByteArray old = existed ? vqtest::readFileAt(ini) : QByteArray();
    // The section is appended to the current settings, so the rest of them stays in force while
    // the dialogs are built.
    QVERIFY(!vqtest::writeFileAt(ini, old + "\n[vqcfg]\nphotodb_root=" + root.toUtf8() + "\n").isEmpty());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog remote(QStringLiteral("http://127.0.0.1:1"), nullptr);
    PhotodbSearchDialog dialog(QStringLiteral("http://localhost:1"), nullptr);
    // The settings are put back before the first check on the dialogs, so a failing check cannot
    // leave them changed. It also means that the dialog must have taken the bank's root while it
    // was being constructed, since the slots run later.
    if (existed)
        vqtest::writeFileAt(ini, old);
    else
        QFile::remove(ini);
    // Only the service on this machine has the menu.
    QVERIFY(!remote.contextMenu);
    // Both dialogs were built under the same settings; the address spelled with localhost gets the
    // menu and the numeric loopback address does not.
    QVERIFY(dialog.contextMenu);
    // Leftovers of an earlier row or program would spoil the checks below, above all the one that
    // expects no file on the clipboard.
    QApplication::clipboard()->clear();
    dialog.menuPath = path;
    dialog.menuName = name;
    dialog.slot_contextMenuCopy();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    if (found) {
        QCOMPARE(answers.shown().size(), 0);
        QVERIFY(mime);
        // The file is offered as a file address alone, with no plain text beside it, so a paste
        // yields the file and not its path.
        QCOMPARE(mime->formats(), QStringList({QStringLiteral("text/uri-list")}));
        const QByteArray expected = QUrl::fromLocalFile(QDir(root).absoluteFilePath(path + "/" + name))
                                        .toEncoded(QUrl::FullyEncoded);
        QCOMPARE(mime->data(QStringLiteral("text/uri-list")), expected);
        // Accents are encoded as UTF-8 bytes: the last letter of "modrý" becomes %C3%BD.
        QVERIFY(expected.startsWith("file:///") && expected.endsWith("modr%C3%BD.png"));
    } else {
        QCOMPARE(answers.last().title, QStringLiteral("Soubor neexistuje"));
        QVERIFY(!mime || !mime->hasFormat(QStringLiteral("text/uri-list")));
    }
    // The folder goes to the desktop only when it lies in the bank.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handToDesktop");
    handed.clear();
    answers.clear();
    dialog.slot_contextMenuOpenFolder();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The condition is the path and not "found": for the missing file the folder Zvirata/Psi still
    // exists in the bank, so it is opened although copying was refused.
    if (path.contains(QLatin1String(".."))) {
        QCOMPARE(handed.size(), 0);
        QCOMPARE(answers.last().title, QStringLiteral("Složka neexistuje"));
    } else {
        QCOMPARE(answers.shown().size(), 0);
        QCOMPARE(handed, QList<QUrl>({QUrl::fromLocalFile(QDir(root).absoluteFilePath(path))}));
    }
}

QTEST_MAIN(TestPhotodbSearch)
#include "tst_photodbsearch.moc"
