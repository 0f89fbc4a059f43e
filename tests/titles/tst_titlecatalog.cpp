// The title catalogue over the fake web service: the server's answer read
// strictly (one bad record refuses it all), the row buttons by install
// state, the online address, search, sort, the build gate and the touch
// sizes, and a title downloaded from the catalogue through the student
// library.
#include "FakeWsService.h"
#include "IniHomeFolder.h"
#include "LibraryFromMenu.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TextFit.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndexHeader.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/DownloadTitle2.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/StudentTabIndex.h"
#include "titles/TitleCatalog.h"
#include "titles/TitleCatalogData.h"
#include "titles/TitleCatalogModel.h"
#include "titles/TitleCatalogTV.h"
#include "titles/TitleCatalogTitleDownload.h"

#include "ui_TitleCatalog.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

#include <functional>
#include <memory>

using vq::MainWindow;
using vq::TitleCatalog;

namespace {

// Stands in for the browser. QDesktopServices calls the handler by its slot name, so open() has to
// stay a slot of a Q_OBJECT class, and the object has to outlive the registration.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // The address is kept fully encoded, so that a "%2F" in the query stays as sent and can be
    // compared with the output of QUrl::toPercentEncoding().
    void open(const QUrl &url) { opened.append(url.toString(QUrl::FullyEncoded)); }
};

// A catalogue record with its 11 fields.
QString catalogRecord(const QString &path, const QString &name, const QString &header, const QString &description,
                      const QString &action = QString(), const QString &kind = QString(),
                      const QString &date = QStringLiteral("20240101"), const QString &state = QStringLiteral("1"))
{
    // Grade and subject travel in an HTML comment before the description: header "7:Matematika"
    // with description "Popis" gives "<!-- 7:Matematika -->Popis". An empty header leaves the
    // description bare, which is the case descriptionWithoutHeader() needs.
    const QString second = header.isEmpty() ? description : QStringLiteral("<!-- ") + header + QStringLiteral(" -->")
                                                                 + description;
    // Path, name, description, date and state come first, the action is the seventh field and the
    // kind the eleventh. The empty strings hold places: dropping one makes a ten-field record,
    // which the catalogue refuses.
    return QStringList{path, name, second, date, state, QString(), action, QStringLiteral("K1,K2"), QString(),
                       QString(), kind}
        .join(QLatin1Char('|'));
}

// The caption of title k's row button without surrounding blanks. It is empty when the row has no
// button, so a comparison fails with a readable value instead of a crash.
QString buttonText(TitleCatalog *catalogue, int k)
{
    // Title k starts at model row 4 * k and its texts and button stand one row lower. For k = 2
    // the button is at row 9, column 6. The view holds a CenterWidget there, and the button is the
    // widget inside it.
    auto *cell = qobject_cast<vq::CenterWidget *>(
        catalogue->view->indexWidget(catalogue->model->index(4 * k + 1, 6)));
    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
    return button ? button->text().trimmed() : QString();
}

// Finds the same cell as buttonText() but hands out the button itself, for clicking. The result is
// null when the cell has none, and the view's widgets own it.
QPushButton *rowButton(TitleCatalog *catalogue, int k)
{
    auto *cell = qobject_cast<vq::CenterWidget *>(
        catalogue->view->indexWidget(catalogue->model->index(4 * k + 1, 6)));
    return cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
}

// Gives the title's present index in rows. The catalogue orders its rows itself, so the index does
// not follow the order of the records sent and has to be looked up again after a sort. Most
// callers use the result directly as an index, so the name has to be among the records.
int findTitle(TitleCatalog *catalogue, const QString &name)
{
    for (int k = 0; k < catalogue->titleCount; ++k)
        if (catalogue->rows[k]->name == name)
            return k;
    return -1;
}

// A record of the student's own title list: 13 fields.
QString studentListRecord(const QString &path, const QString &name)
{
    // The path here ends in ".vq", while the catalogue's records in these tests mostly name a
    // ".zip" in the same folder. The name is the seventh field and the description the eighth.
    return QStringList{path, "1", "2", "7", "Dějepis", "", name, "Popis", "", "", "", "", ""}.join(QLatin1Char('|'));
}

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The documents server's copy of one title: its manifest, an icon and the
// database, whose answer stops after holdAfter bytes until it is released
// (a negative holdAfter sends it whole).
bool serveHeldTitle(vqtest::LoopbackHttpServer &documents, const QString &folder, const QString &base,
                    int holdAfter = 64, bool spoiltIcon = false)
{
    // The folder vanishes when the function returns, so the database is read into memory and the
    // server answers from those bytes.
    QTemporaryDir box;
    const QString source = box.filePath(base + QStringLiteral(".vq"));
    // The title inside the file is named "Stažený " and the base, so "cj" becomes "Stažený cj".
    // downloadJoinsTheOpenLibrary() uses this to tell the name in the downloaded file from the one
    // in the catalogue.
    if (!vqtest::makeTitleFile(source, QStringLiteral("Stažený ") + base, 800, 600))
        return false;
    const QByteArray database = vqtest::readFileAt(source);
    // These 305 bytes are not a picture. In the manifest only their length and checksum count.
    const QByteArray icon = QByteArray("icon ") + QByteArray(300, 'i');
    const QByteArray file = base.toUtf8() + ".vq";
    const QByteArray name = folder.toUtf8() + '/' + file;
    // The first line names the database by its folder and gives "1/" with its size. Then each file
    // has a line with name, size and MD5. For folder F, base "cd" and N bytes that is "F/cd.vq
    // 1/N", "cd.vq N <md5>" and "index.png 305 <md5>".
    const QByteArray manifest = name + " 1/" + QByteArray::number(database.size()) + '\n' + file + ' '
                                + QByteArray::number(database.size()) + ' ' + md5Hex(database) + "\nindex.png "
                                + QByteArray::number(icon.size()) + ' ' + md5Hex(icon) + '\n';
    // Only the database reply can be held. The manifest and the icon are answered whole, so the
    // download gets past its choice dialog and then stays in the middle of the database.
    vqtest::LoopbackHttpServer::Reply held;
    held.body = database;
    held.holdAfter = holdAfter;
    documents.setReply("/documents/" + name, held);
    documents.setReply("/documents/" + folder.toUtf8() + '/' + base.toUtf8() + ".files", manifest);
    // A spoilt icon does not match its checksum: the download does not end whole.
    documents.setReply("/documents/" + folder.toUtf8() + "/index.png", spoiltIcon ? icon + "x" : icon);
    return true;
}

// Answers "Stáhnout titul" with the whole title once its manifest is read.
vqtest::ModalAnswerer::DialogFiller downloadWholeTitle()
{
    // The value returned is the dialog's result. A widget of another type, or a manifest that does
    // not arrive in time, counts as a refusal, so the test goes on to its own checks instead of
    // hanging in a modal dialog.
    return [](QWidget *widget) {
        auto *choice = qobject_cast<vq::DownloadTitle2 *>(widget);
        if (!choice)
            return int(QDialog::Rejected);
        choice->show();
        // click() on a disabled button does nothing, so the button has to become enabled before
        // the choice is made.
        if (!vqtest::waitUntil([choice] { return choice->butDownload->isEnabled(); }))
            return int(QDialog::Rejected);
        choice->downloadAll->setChecked(true);
        choice->butDownload->click();
        return choice->result();
    };
}

// The state word of title k's running download, -1 for none.
int downloadStateOf(const TitleCatalog *catalogue, int k)
{
    // A null catalogue is accepted and gives -1 like a row without a download, so polling code can
    // call this at any moment.
    const vq::TitleCatalogTitleDownload *download = catalogue ? catalogue->downloadOfRow(k) : nullptr;
    return download ? download->downloadState() : -1;
}

// Paused and Failed are bits in the state word. A positive word with neither of them set counts as
// running, while 0 and the -1 of downloadStateOf() do not.
bool isRunningState(int state)
{
    return state > 0 && !(state & vq::TitleCatalogTitleDownload::Paused)
           && !(state & vq::TitleCatalogTitleDownload::Failed);
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// How many pixels of rect in shot pass the test.
int pixelsWhere(const QImage &shot, const QRect &rect, const std::function<bool(QColor)> &test)
{
    int found = 0;
    // A cell may lie partly or wholly outside the grabbed picture. Cutting it to the picture keeps
    // pixelColor() on valid coordinates, and an empty intersection simply counts 0.
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            found += test(shot.pixelColor(x, y)) ? 1 : 0;
    return found;
}

// The first title's line as the catalogue paints it: its row button cut
// ("" when whole), and in gap the pixels between the last ink of the
// action and the first of the grade (-1 when either has none).
QString readRow(TitleCatalog *catalogue, int *gap)
{
    QString cut;
    // clippedCells() reports the cells of the whole view in one string, parted by "; ". Only the
    // entry for row 1, column 6 is kept, because that is the first title's button.
    const QString clipped = vqtest::clippedCells(catalogue->view);
    for (const QString &part : clipped.split(QStringLiteral("; "), Qt::SkipEmptyParts))
        if (part.startsWith(QStringLiteral("row 1, column 6")))
            cut += part;
    const QImage shot = catalogue->view->viewport()->grab().toImage();
    // Walks the cell one pixel column at a time from the chosen side and gives the x of the first
    // column holding a pixel darker than half lightness. A cell without such a pixel gives -1.
    const auto ink = [&shot](const QRect &cell, bool fromRight) {
        const QRect inside = cell.intersected(shot.rect());
        for (int i = 0; i < inside.width(); ++i) {
            const int x = fromRight ? inside.right() - i : inside.left() + i;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                if (shot.pixelColor(x, y).lightness() < 128)
                    return x;
        }
        return -1;
    };
    // The action is scanned from its right edge and the grade from its left, so the two results
    // face each other across the gap. With the action ending at x = 100 and the grade starting at
    // 110, the gap is 110 - 100 - 1 = 9 blank pixels.
    const int actionEnd = ink(catalogue->view->visualRect(catalogue->model->index(1, 3)), true);
    const int gradeStart = ink(catalogue->view->visualRect(catalogue->model->index(1, 4)), false);
    *gap = actionEnd < 0 || gradeStart < 0 ? -1 : gradeStart - actionEnd - 1;
    return cut;
}

} // namespace

// The tests share one fake service, one address recorder and a list of folders to delete. Each
// test scripts the server's answers first and then opens the catalogue, either directly or from
// the library. cleanup() empties the shared state, so requests counted in one test are not mixed
// with another's.
class TestTitleCatalog : public QObject
{
    Q_OBJECT

    vqtest::FakeWsService service;
    // Registered as the handler for http and https during the whole run, so a click on an online
    // title ends here and not in a real browser.
    UrlRecorder recorder;
    // Folder names are appended to this without a separator, so it has to end in a slash.
    QString docs;
    // Starts with the process id, so the folders of two runs at the same time do not meet and do
    // not coincide with real titles.
    QString unique;
    // Folders to delete in cleanup(). A test adds its folder before creating it, so that the
    // folder goes away even when a check fails halfway.
    QStringList made;

    // Opens a catalogue without a library behind it. The constructor itself asks the server, so
    // the answer has to be scripted before it runs. The object is returned even when ok comes back
    // false, and answer() then looks at what a refused catalogue holds.
    std::unique_ptr<TitleCatalog> openCatalogue(const QString &text, bool &ok)
    {
        vq::GenericResult answer;
        answer.str = text;
        service.answerRecords({answer});
        std::unique_ptr<TitleCatalog> catalogue(new TitleCatalog(ok, nullptr, TitleCatalog::LibraryLookup()));
        return catalogue;
    }

private slots:
    void initTestCase()
    {
        // The preferences come first because the choice of the documents folder further down reads
        // one of their flags.
        vq::loadPreferences();
        QVERIFY(MainWindow::instance());
        QVERIFY(service.start());
        // The service has to be running by now, since its address is known only after start().
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        // The same flag decides where the program looks for installed titles, so files that a test
        // puts under docs are the ones the catalogue finds. The slash is added to documentsDir()
        // only.
        docs = vq::prefs.flag(vq::PrefFlag::createItemInHome) ? vq::titlecontext::homeDocumentsDir() : vq::titlecontext::documentsDir() + QLatin1Char('/');
        unique = QStringLiteral("tcat%1_").arg(QCoreApplication::applicationPid());
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    }

    void cleanupTestCase()
    {
        // QDesktopServices keeps a pointer to the recorder, so both schemes are released before
        // the test object and its recorder go away.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }

    // QtTest runs this after each test and each data row, after failed ones too. The request log
    // has to be empty for answer(), which expects exactly one request per row.
    void cleanup()
    {
        service.clearScripts();
        service.clearLog();
        recorder.opened.clear();
        for (const QString &path : qAsConst(made))
            QDir(path).removeRecursively();
        made.clear();
    }

    // Each row gives the server's text, whether it is taken, and the resulting counts. n titles
    // fill 4 * n - 1 model rows, because a separating row stands between titles but not after the
    // last: one title has 3 rows and two have 7. A refused answer leaves 0 titles.
    void answer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("titles");
        QTest::addColumn<int>("modelRows");
        const QString good = catalogRecord("alg/alg.zip", "Algebra", "7:Matematika", "Popis");
        QTest::newRow("no record") << QString() << true << 0 << 0;
        // "#" parts the records and empty pieces are skipped, so bare separators mean an empty
        // catalogue and not a malformed one.
        QTest::newRow("only separators") << QStringLiteral("##") << true << 0 << 0;
        QTest::newRow("one title") << "#" + good + "##" << true << 1 << 3;
        QTest::newRow("two titles") << good + "#" + catalogRecord("geo/geo.zip", "Geo", "", "x") << true << 2 << 7;
        // Removing the last field leaves ten. The complete record before it does not rescue the
        // answer: the expected count is 0, not 1.
        QStringList ten = good.split('|');
        ten.removeLast();
        QTest::newRow("ten fields") << good + "#" + ten.join('|') << false << 0 << 0;
        // Eight digits are not enough for a date: the year 3015 is refused, while the 20240101 of
        // the other records is taken.
        QTest::newRow("date 3015") << catalogRecord("a/b.zip", "A", "", "", "", "", "30150101") << false << 0 << 0;
        QTest::newRow("date seven digits") << catalogRecord("a/b.zip", "A", "", "", "", "", "2015010") << false << 0
                                           << 0;
        // The first eight characters would make a good date, so this row shows that the whole
        // field has to be read and not just its start.
        QTest::newRow("date with letter") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101x") << false
                                          << 0 << 0;
        // The good records carry state "1". A number outside the range, a negative one and a
        // letter are each refused.
        QTest::newRow("state 2") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "2") << false << 0 << 0;
        QTest::newRow("state -1") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "-1") << false << 0
                                  << 0;
        QTest::newRow("state x") << catalogRecord("a/b.zip", "A", "", "", "", "", "20150101", "x") << false << 0 << 0;
        // A path is one folder and one file, as in "alg/alg.zip". The next rows try a parent
        // folder, a deeper path, a backslash, a missing folder, and extensions of two and four
        // letters.
        QTest::newRow("parent folder") << good + "#" + catalogRecord("../x/y.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("deeper path") << catalogRecord("a/b/c.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("backslash") << catalogRecord("a\\b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("no folder") << catalogRecord("b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("two-letter extension") << catalogRecord("a/b.vq", "A", "", "") << false << 0 << 0;
        QTest::newRow("long extension") << catalogRecord("a/b.zipx", "A", "", "") << false << 0 << 0;
        // The zero character is put in as a QChar, because inside a plain string literal it would
        // end the text and the record would be cut there.
        QTest::newRow("nul") << catalogRecord(QStringLiteral("a/b") + QChar(0) + QStringLiteral(".vq"), "A", "", "")
                             << false << 0 << 0;
        QStringList many;
        // The loop includes maxTitles itself, so it makes one record more than the limit. The
        // records are good ones, so the number alone is the reason for the refusal.
        for (int i = 0; i <= TitleCatalog::maxTitles; ++i)
            many << good;
        QTest::newRow("too many") << many.join('#') << false << 0 << 0;
    }

    void answer()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, titles);
        QFETCH(int, modelRows);
        // Has to exist before the catalogue opens: a refusal shows its message from within the
        // constructor, and the modal box would otherwise wait for a user.
        vqtest::ModalAnswerer answers;
        // Starts as true, so a refused answer passes only if the constructor really clears it.
        bool ok = true;
        auto catalogue = openCatalogue(text, ok);
        QCOMPARE(ok, accepted);
        QCOMPARE(catalogue->titleCount, titles);
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().raw.contains("getAllTitles"));
        QCOMPARE(sent.first().value(QStringLiteral("filter")), QStringLiteral("Y"));
        if (accepted) {
            QVERIFY(answers.shown().isEmpty());
            QCOMPARE(catalogue->model->rowCount(), modelRows);
            QCOMPARE(catalogue->windowTitle(), QStringLiteral("Folvex - Katalog titulů"));
        } else {
            // One message covers the whole answer, however many of its records are bad.
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answers.last().text, QStringLiteral("Data vrácená serverem mají neznámý formát."));
            QVERIFY(!catalogue->model);
        }
    }

    void descriptionWithoutHeader()
    {
        vqtest::ModalAnswerer answers;
        bool ok = false;
        auto catalogue = openCatalogue(catalogRecord("a/b.zip", "A", "", "Jen popis") + "#"
                                           + catalogRecord("c/d.zip", "C", "-1:Čtení", "Mateřská"),
                                       ok);
        QVERIFY(ok);
        // Looked up by name because the catalogue sorts its rows.
        const int plain = findTitle(catalogue.get(), "A");
        const int kinder = findTitle(catalogue.get(), "C");
        // Without a header the grade stays 0, the subject stays empty and the whole text is the
        // description. The header "-1:Čtení" splits at the colon into grade -1, shown as "MŠ", and
        // the subject "Čtení".
        QCOMPARE(catalogue->rows[plain]->grade, 0);
        QCOMPARE(catalogue->rows[plain]->subject, QString());
        QCOMPARE(catalogue->rows[plain]->description, QStringLiteral("Jen popis"));
        QCOMPARE(catalogue->rows[kinder]->label(2)->text(), QStringLiteral("MŠ"));
        QCOMPARE(catalogue->rows[kinder]->subject, QStringLiteral("Čtení"));
    }

    void buttonsSearchAndSort()
    {
        vqtest::ModalAnswerer answers;
        vq::settingsStore()->setValue(QStringLiteral("onlineTitleHost"), QStringLiteral("https://online.example"));
        // The folder on disk has a capital "D", while the record below names it in lower case. The
        // row still has to count as installed.
        const QString installed = unique + "Dej";
        made << docs + installed;
        QVERIFY(QDir().mkpath(docs + installed));
        // An empty file is enough here: the button depends on the file's presence. The disk holds
        // "dej.vq" while the record says "dej.zip".
        QFile file(docs + installed + "/dej.vq");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Each record serves a case: "Algebra" is not installed, "Zeměpis" with "dvd_" and kind
        // "DB" is online, "Dějepis" is installed, "Neznámý" has no grade and "alg" only in its
        // action, and "Bez předmětu" has a grade but no subject.
        const QString text = catalogRecord(unique + "alg/alg.zip", "Algebra", "7:Matematika", "Rovnice") + "#"
                             + catalogRecord(unique + "geo/dvd_geo.zip", "Zeměpis", "8:Zeměpis", "Mapy", "", "DB")
                             + "#" + catalogRecord(installed.toLower() + "/dej.zip", "Dějepis", "6:Dějepis", "Staré")
                             + "#" + catalogRecord(unique + "nez/nez.zip", "Neznámý", "", "Bez ročníku", "ALGoritmy")
                             + "#" + catalogRecord(unique + "bez/bez.zip", "Bez předmětu", "5:", "Nic");
        bool ok = false;
        auto catalogue = openCatalogue(text, ok);
        QVERIFY(ok);
        catalogue->show();
        QCOMPARE(TitleCatalog::current, catalogue.get());
        TitleCatalog *c = catalogue.get();
        QCOMPARE(buttonText(c, findTitle(c, "Zeměpis")), QStringLiteral("Otevřít"));
        QCOMPARE(buttonText(c, findTitle(c, "Dějepis")), QStringLiteral("Volby"));
        QCOMPARE(buttonText(c, findTitle(c, "Algebra")), QStringLiteral("Stáhnout"));
        // label(2) is the grade and label(3) the subject. These numbers are not the view's
        // columns, where readRow() finds the grade in column 4.
        QCOMPARE(c->rows[findTitle(c, "Algebra")]->label(2)->text(), QStringLiteral("7."));
        QCOMPARE(c->rows[findTitle(c, "Algebra")]->label(3)->text(), QStringLiteral("Matematika"));

        // The online title opens in the browser, without "dvd_".
        rowButton(c, findTitle(c, "Zeměpis"))->click();
        VQ_WAIT_VERIFY(!recorder.opened.isEmpty(), QStringLiteral("nothing opened"));
        // The path "geo/dvd_geo.zip" of the record becomes "geo/geo.vq" in the query: the prefix
        // goes, the extension changes, and the slash is sent as "%2F".
        QCOMPARE(recorder.opened.first(), "https://online.example/vq/?opentitle="
                                              + QString::fromLatin1(QUrl::toPercentEncoding(unique + "geo/geo.vq")));

        // Search: name, description or action text, in any case.
        c->ui->searchPattern->setText(QStringLiteral("ALG"));
        // "ALG" matches "Algebra" by its name and "Neznámý" by its action "ALGoritmy". The other
        // three records contain it in neither name, description nor action.
        c->ui->butSearch->click();
        QStringList visible;
        for (int k = 0; k < c->titleCount; ++k) {
            // The state is checked in two places: the view's row and the title's own hidden flag
            // must agree.
            const bool hidden = c->view->isRowHidden(4 * k + 1);
            QCOMPARE(hidden, c->rows[k]->hidden);
            // Row 4 * k + 3 separates title k from the next one and has to disappear with it, or
            // empty lines would stay between the results. The last title has no such row, hence
            // the condition.
            if (k + 1 < c->titleCount)
                QCOMPARE(c->view->isRowHidden(4 * k + 3), hidden);
            if (!hidden)
                visible << c->rows[k]->name;
        }
        // Sorted by name, so this check does not depend on the order of the rows, which is tested
        // further down.
        visible.sort();
        QCOMPARE(visible, (QStringList{"Algebra", "Neznámý"}));
        // An empty pattern takes the search back and brings the hidden titles into view again.
        c->ui->searchPattern->clear();
        c->ui->butSearch->click();
        for (int k = 0; k < c->titleCount; ++k)
            QVERIFY(!c->view->isRowHidden(4 * k + 1));

        // By grade first: unknown grades after the known ones.
        QCOMPARE(c->rows[c->titleCount - 1]->name, QStringLiteral("Neznámý"));
        // The known grades are 5, 6, 7 and 8, so the title of grade 5 leads. "Neznámý" has grade 0
        // and still comes last, so the order is not the plain order of the numbers.
        QCOMPARE(c->rows[0]->name, QStringLiteral("Bez předmětu"));
        // By subject first: empty subjects last.
        c->header->setSortOrder(0x763245);
        // Sorting moves the titles within rows, so indexes found before this line no longer hold.
        c->sort();
        QStringList subjects;
        for (int k = 0; k < c->titleCount; ++k)
            subjects << c->rows[k]->subject;
        QCOMPARE(subjects.mid(0, 3), (QStringList{"Dějepis", "Matematika", "Zeměpis"}));
        // The two empty subjects belong to "Neznámý" and "Bez předmětu". A plain string comparison
        // would put them first.
        QCOMPARE(subjects.mid(3), (QStringList{QString(), QString()}));
        // The button has to move with its title: after the sort the installed one still offers its
        // options.
        QCOMPARE(buttonText(c, findTitle(c, "Dějepis")), QStringLiteral("Volby"));
        // Destroyed by hand, so that the next line can see the destructor clear
        // TitleCatalog::current.
        catalogue.reset();
        QVERIFY(!TitleCatalog::current);
        vq::settingsStore()->remove(QStringLiteral("onlineTitleHost"));
    }

    // The file expected on disk is derived from the record's file name. "dvd_ucb.zip" is looked
    // for as "ucb.vq", but "DVD_ucb.zip" as "DVD_ucb.vq", because only the lower-case prefix is
    // dropped. In the third row "ucb.vq" is therefore not the title's file and the button still
    // offers the download.
    void installStateFollowsTheTakenName_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("installedFile");
        QTest::addColumn<QString>("button");
        QTest::newRow("dvd_ dropped") << "dvd_ucb.zip" << "ucb.vq" << "Volby";
        QTest::newRow("DVD_ kept") << "DVD_ucb.zip" << "DVD_ucb.vq" << "Volby";
        QTest::newRow("DVD_ not dropped") << "DVD_ucb.zip" << "ucb.vq" << "Stáhnout";
    }

    void installStateFollowsTheTakenName()
    {
        QFETCH(QString, record);
        QFETCH(QString, installedFile);
        QFETCH(QString, button);
        vqtest::ModalAnswerer answers;
        const QString folderName = unique + "ucb";
        made << docs + folderName;
        QVERIFY(QDir().mkpath(docs + folderName));
        // The file stays empty. Its name alone decides the button.
        QFile file(docs + folderName + "/" + installedFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        bool ok = false;
        auto catalogue = openCatalogue(catalogRecord(folderName + "/" + record, "Učebnice", "7:Fyzika", "Pokusy"), ok);
        QVERIFY(ok);
        catalogue->show();
        QCOMPARE(buttonText(catalogue.get(), 0), button);
    }

    void rowScrolledIntoViewShowsTextAndIcon()
    {
        // Many titles, each with a red icon on the documents server; the
        // window shows a few of them.
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        // The picture has 40 * 30 = 1200 pixels, and the check below asks for 900 red ones, so
        // edges lost to drawing do not matter but a half-shown icon does.
        QImage red(40, 30, QImage::Format_RGB32);
        red.fill(Qt::red);
        QByteArray png;
        QBuffer device(&png);
        QVERIFY(device.open(QIODevice::WriteOnly) && red.save(&device, "PNG"));
        QStringList records;
        const int titles = 40;
        // The two-digit numbers make the order of the names equal to the order of the numbers.
        // Grade and subject are the same throughout, so the title numbered 39 ends up as the last
        // row.
        for (int i = 0; i < titles; ++i) {
            const QString folder = unique + QStringLiteral("s%1").arg(i, 2, 10, QLatin1Char('0'));
            documents.setReply("/documents/" + folder.toUtf8() + "/index.png", png);
            records << catalogRecord(folder + "/t.zip", QStringLiteral("Titul %1").arg(i, 2, 10, QLatin1Char('0')),
                                     "7:Matematika", "Popis");
        }
        // Both server settings point to the local server, and they are set before the catalogue
        // opens and starts to ask for icons.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        bool ok = false;
        auto catalogue = openCatalogue(records.join('#'), ok);
        QVERIFY(ok);
        TitleCatalog *c = catalogue.get();
        // At this height the 40 titles do not fit, so the last one starts outside the visible part
        // and has to be scrolled to.
        c->resize(900, 400);
        c->show();
        QVERIFY(QTest::qWaitForWindowExposed(c));
        const int k = findTitle(c, "Titul 39");
        QCOMPARE(k, titles - 1);
        const QModelIndex text = c->model->index(4 * k + 1, 2);
        const QModelIndex icon = c->model->index(4 * k + 1, 1);

        // Scrolled to the end, the last title's row shows its name and its
        // icon, as the user sees them.
        int dark = 0;
        int reds = 0;
        QString last;
        // The view is scrolled and grabbed anew at each attempt, because the icon comes from the
        // server later and the scroll range may still change. The latest figures go into last,
        // which the failure message prints.
        const bool seen = vqtest::waitUntil([&]() {
            c->view->verticalScrollBar()->setValue(c->view->verticalScrollBar()->maximum());
            const QImage shot = c->view->viewport()->grab().toImage();
            dark = pixelsWhere(shot, c->view->visualRect(text), [](QColor p) { return p.lightness() < 100; });
            reds = pixelsWhere(shot, c->view->visualRect(icon), [](QColor p) {
                return p.red() > 200 && p.green() < 60 && p.blue() < 60;
            });
            last = QStringLiteral("%1 dark pixels in the text cell %2, %3 red in the icon cell %4; requested: %5")
                       .arg(dark)
                       .arg(rectText(c->view->visualRect(text)))
                       .arg(reds)
                       .arg(rectText(c->view->visualRect(icon)))
                       .arg(QString::fromLatin1(documents.requestedPaths().join(' ')));
            return dark > 50 && reds >= 30 * 30;
        });
        QVERIFY2(seen, qPrintable(last));
        // The catalogue goes first, while the local server and its settings are still there for
        // requests under way.
        catalogue.reset();
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
        vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
    }

    void libraryButtonOpensCatalogue()
    {
        vqtest::ModalAnswerer answers;
        // An empty list: the library opens without titles of its own.
        service.answerText(QStringLiteral("getTitleList"), QString());
        vq::GenericResult answer;
        answer.str = catalogRecord(unique + "alg/alg.zip", "Algebra", "7:Matematika", "Rovnice");
        // Scripted before the click, because the catalogue asks for its titles while it is being
        // built.
        service.answerRecords({answer});
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        vq::StudentDocIndex *library = dialog->libraryWidget();
        QVERIFY(library);
        // The library fills itself after it is shown, so its button is not used until the model
        // exists.
        VQ_WAIT_VERIFY(library->model, QStringLiteral("no library model"));
        QVERIFY(library->butTitleCatalog->isEnabled());
        QString seenTitle;
        QString seenButton;
        bool escaped = false;
        QTimer poll;
        // The click below runs the catalogue modally and returns only after it closes. The timer
        // keeps ticking in that inner event loop and is what reads the catalogue and closes it.
        connect(&poll, &QTimer::timeout, this, [&]() {
            TitleCatalog *shown = TitleCatalog::current;
            // Ticks before the catalogue is visible, and those after Escape has been sent, do
            // nothing.
            if (escaped || !shown || !shown->isVisible())
                return;
            seenTitle = shown->windowTitle();
            seenButton = shown->titleCount == 1 ? buttonText(shown, 0) : QString();
            escaped = true;
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        poll.start(20);
        library->butTitleCatalog->click();
        VQ_WAIT_VERIFY(escaped && !TitleCatalog::current,
                       QStringLiteral("escaped %1, title \"%2\"").arg(escaped).arg(seenTitle));
        poll.stop();
        QCOMPARE(seenTitle, QStringLiteral("Folvex - Katalog titulů"));
        QCOMPARE(seenButton, QStringLiteral("Stáhnout"));
        bool asked = false;
        // The library may send requests of the same kind, so the log is searched for the
        // catalogue's own one instead of being counted.
        for (const auto &sent : service.requests(QStringLiteral("genericRequest")))
            asked = asked || sent.raw.contains("getAllTitles");
        QVERIFY(asked);
        // No download runs, so nothing is announced.
        QVERIFY(!answers.sawText(QStringLiteral("pokračovat na pozadí")));
    }

    void downloadTurnsButtonIntoOptions()
    {
        // The title is one of the student's own, not installed yet.
        vqtest::IniHomeFolder ini(false);
        QVERIFY(ini.isWritten());
        // The library is not in home mode here, which is checked below, so the title lands in the
        // shared folder and not necessarily under docs.
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        const QString title = unique + "cd";
        made << shared + title;
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        // The database stops after 64 bytes, which keeps the download running for as long as the
        // test needs to look at it.
        QVERIFY(serveHeldTitle(documents, title, "cd"));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        // Queued before the click, since the choice dialog opens as a consequence of it.
        answers.pushDialog(downloadWholeTitle());
        service.answerText(QStringLiteral("getTitleList"), studentListRecord(title + "/cd.vq", "Katalogový"));
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        vq::StudentDocIndex *library = dialog->libraryWidget();
        QVERIFY(library);
        VQ_WAIT_VERIFY(library->model, QStringLiteral("no library model"));
        QVERIFY(!library->homeMode);
        vq::GenericResult answer;
        answer.str = catalogRecord(title + "/cd.zip", "Katalogový", "7:Dějepis", "Popis");
        service.answerRecords({answer});
        bool ok = false;
        // The lookup finds the library at the moment it is called. It holds a reference to dialog,
        // which is declared earlier and so outlives the catalogue.
        std::unique_ptr<TitleCatalog> catalogue(new TitleCatalog(
            ok, nullptr, [&dialog]() -> vq::CommonDocIndex * { return dialog->libraryWidget(); }));
        QVERIFY(ok);
        catalogue->show();
        TitleCatalog *c = catalogue.get();
        QCOMPARE(buttonText(c, 0), QStringLiteral("Stáhnout"));

        // While the database is held, the download is the title's; then it
        // is let go.
        int stateSeen = -1;
        QString buttonSeen;
        bool released = false;
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            if (released)
                return;
            stateSeen = downloadStateOf(c, 0);
            // Both conditions are needed: the server is holding back bytes, and the catalogue
            // reports the download as running. Then the button is certainly read in the middle of
            // the download.
            if (documents.heldCount() > 0 && isRunningState(stateSeen)) {
                buttonSeen = buttonText(c, 0);
                released = true;
                documents.releaseHeld();
            } else if (clock.elapsed() > vqtest::waitMs) {
                // On timeout the held answer is dropped, so the wait below ends and reports the
                // collected details.
                released = true;
                documents.dropHeld();
            }
        });
        poll.start(20);
        const QByteArray databasePath = "/documents/" + title.toUtf8() + "/cd.vq";
        rowButton(c, 0)->click();
        // The end has two signs: the button offers the options, and the row no longer has a
        // download attached.
        VQ_WAIT_VERIFY(released && buttonText(c, 0) == QLatin1String("Volby") && !c->downloadOfRow(0),
                       QStringLiteral("state %1, button \"%2\", released %3, asked: %4; shown: %5 %6")
                           .arg(stateSeen)
                           .arg(buttonText(c, 0))
                           .arg(released)
                           .arg(QString::fromLatin1(documents.requestedPaths().join(' ')))
                           .arg(answers.last().title, answers.last().text));
        poll.stop();
        QVERIFY2(isRunningState(stateSeen), qPrintable(QString::number(stateSeen)));
        // The caption does not change while the download runs. It turns into "Volby" only at the
        // end.
        QCOMPARE(buttonSeen, QStringLiteral("Stáhnout"));
        // One request for the database: releasing the held answer continued the same transfer and
        // did not start a second one.
        QCOMPARE(documents.requestedPaths().count(databasePath), 1);
        QVERIFY(QFileInfo(shared + title + "/cd.vq").isFile());
        for (const auto &shown : answers.shown())
            QVERIFY2(shown.title != QLatin1String("Chyba"), qPrintable(shown.text));
        // Nothing runs any more, so closing announces nothing.
        QTest::keyClick(c, Qt::Key_Escape);
        QVERIFY(!c->isVisible());
        QVERIFY(!answers.sawText(QStringLiteral("pokračovat na pozadí")));
    }

    void libraryRefreshesCatalogue()
    {
        // A title of the student's list comes onto the disk while the
        // catalogue is open: the library's new button shows in both.
        vqtest::ModalAnswerer answers;
        const QString title = unique + "cl";
        service.answerText(QStringLiteral("getTitleList"), studentListRecord(title + "/cl.vq", "Ze seznamu"));
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        vq::StudentDocIndex *library = dialog->libraryWidget();
        QVERIFY(library);
        VQ_WAIT_VERIFY(library->model, QStringLiteral("no library model"));
        QCOMPARE(library->records.size(), 1);
        // The library keeps its records under their base type. Its own records are
        // StudentDocIndexData, which the static cast relies on.
        auto *record = static_cast<vq::StudentDocIndexData *>(library->records.first());
        QCOMPARE(record->infoState, -1);
        // Taken from the library itself, so this test works in whichever folder the library uses.
        made << library->documentsPath + title;
        vq::GenericResult answer;
        answer.str = catalogRecord(title + "/cl.zip", "Ze seznamu", "7:Dějepis", "Popis");
        service.answerRecords({answer});
        bool ok = false;
        std::unique_ptr<TitleCatalog> catalogue(new TitleCatalog(
            ok, nullptr, [&dialog]() -> vq::CommonDocIndex * { return dialog->libraryWidget(); }));
        QVERIFY(ok);
        catalogue->show();
        QCOMPARE(buttonText(catalogue.get(), 0), QStringLiteral("Stáhnout"));
        QVERIFY(QDir().mkpath(library->documentsPath + title));
        QVERIFY(vqtest::makeTitleFile(library->documentsPath + title + "/cl.vq", QStringLiteral("Ze seznamu"), 800,
                                      600));
        // Only the library is told of the new file. The catalogue gets no call from the test, so
        // its new button proves that the library passed the change on.
        library->refreshTitle(record);
        QVERIFY(record->infoState != -1);
        QCOMPARE(buttonText(catalogue.get(), 0), QStringLiteral("Volby"));
    }

    void escapeDuringDownloadAnnouncesIt()
    {
        // The title is not among the student's own: the library downloads
        // it all the same.
        vqtest::IniHomeFolder ini(false);
        QVERIFY(ini.isWritten());
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        const QString title = unique + "ce";
        made << shared + title;
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        QVERIFY(serveHeldTitle(documents, title, "ce"));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        answers.pushDialog(downloadWholeTitle());
        service.answerText(QStringLiteral("getTitleList"), QString());
        vq::GenericResult answer;
        answer.str = catalogRecord(title + "/ce.zip", "Na pozadí", "5:Přírodopis", "Popis");
        service.answerRecords({answer});
        std::unique_ptr<vq::StudentTabIndex> dialog(new vq::StudentTabIndex(0, QString()));
        dialog->show();
        vq::StudentDocIndex *library = dialog->libraryWidget();
        QVERIFY(library);
        VQ_WAIT_VERIFY(library->model, QStringLiteral("no library model"));
        QVERIFY(!library->homeMode);

        // The catalogue runs modally from the library's button; the steps
        // are taken as the program reaches them.
        int stage = 0;
        int stateSeen = -1;
        bool hiddenByEscape = false;
        QString last = QStringLiteral("no catalogue shown");
        QElapsedTimer clock;
        clock.start();
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&]() {
            TitleCatalog *shown = TitleCatalog::current;
            if (stage == 0 && shown && shown->isVisible() && shown->titleCount == 1) {
                last = QStringLiteral("catalogue button \"%1\"").arg(buttonText(shown, 0));
                if (QPushButton *button = rowButton(shown, 0)) {
                    if (button->text().trimmed() == QStringLiteral("Stáhnout")) {
                        // The stage moves on before the click, so later ticks look for the
                        // download and do not press the button again.
                        stage = 1;
                        button->click();
                    }
                }
            } else if (stage == 1 && shown) {
                stateSeen = downloadStateOf(shown, 0);
                last = QStringLiteral("download state %1, held %2").arg(stateSeen).arg(documents.heldCount());
                if (documents.heldCount() > 0 && isRunningState(stateSeen)) {
                    stage = 2;
                    // Escape comes while the database is still held, so the download cannot have
                    // ended by then. The bytes are released only after the catalogue is seen to be
                    // hidden.
                    QTest::keyClick(shown, Qt::Key_Escape);
                    hiddenByEscape = !shown->isVisible();
                    documents.releaseHeld();
                }
            }
            if (stage < 2 && clock.elapsed() > vqtest::waitMs) {
                // Let everything unwind, so that the test reports.
                stage = 3;
                // Dropping the answer and rejecting the catalogue let the modal click below
                // return. Stage 3 then makes the check after it fail with the last state seen.
                documents.dropHeld();
                if (shown)
                    shown->reject();
            }
        });
        poll.start(20);
        library->butTitleCatalog->click();
        VQ_WAIT_VERIFY(stage >= 2 && !TitleCatalog::current, last);
        poll.stop();
        // The wait also ends at stage 3, so the stage is compared here to tell success from a
        // timeout.
        QVERIFY2(stage == 2, qPrintable(last + QStringLiteral("; asked: ")
                                        + QString::fromLatin1(documents.requestedPaths().join(' '))
                                        + QStringLiteral("; shown: ") + answers.last().title + QLatin1Char(' ')
                                        + answers.last().text));
        QVERIFY(hiddenByEscape);
        // Other messages may be shown too, so the announcement is picked out by its title. It has
        // to appear exactly once, and an error message fails the test.
        int announced = 0;
        for (const auto &shown : answers.shown()) {
            QVERIFY2(shown.title != QLatin1String("Chyba"), qPrintable(shown.text));
            if (shown.title == QStringLiteral("Probíhá stahování")) {
                ++announced;
                QCOMPARE(shown.kind, QStringLiteral("information"));
                QCOMPARE(shown.text, QStringLiteral("Stahování titulu bude pokračovat na pozadí."));
            }
        }
        QCOMPARE(announced, 1);
        // The download went on after the catalogue had closed.
        QCOMPARE(documents.requestedPaths().count("/documents/" + title.toUtf8() + "/ce.vq"), 1);
        // The file may arrive after the catalogue is gone, so it is waited for. A failure lists
        // what the title's folder holds.
        VQ_WAIT_VERIFY(QFileInfo(shared + title + "/ce.vq").isFile(), vqtest::filesBelow(shared + title).join(' '));
    }

    void downloadJoinsTheOpenLibrary()
    {
        // "Moje tituly" from the menu, its "Katalog" button, and a title that
        // is not among the pupil's own downloaded there: once the catalogue
        // closes, the library still open beneath it has the title's row.
        vqtest::IniHomeFolder ini(false);
        QVERIFY(ini.isWritten());
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        const QString title = unique + "cj";
        made << shared + title;
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        // A hold of -1 sends the database whole, since this test looks at the result and not at
        // the download under way.
        QVERIFY(serveHeldTitle(documents, title, "cj", -1));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        // The library starts with a different title, so the row searched for later can only have
        // come from the download.
        service.answerText(QStringLiteral("getTitleList"), studentListRecord(unique + "jiny/jiny.vq", "Jiný"));
        vq::GenericResult answer;
        answer.str = catalogRecord(title + "/cj.zip", "Z katalogu", "6:Fyzika", "Popis");
        service.answerRecords({answer});
        vqtest::ModalAnswerer answers;

        int stage = 0;
        QString last = QStringLiteral("no library");
        QString row = QStringLiteral("no row");
        const bool shown = vqtest::runLibraryFromMenu(answers, [&](vq::StudentTabIndex *host) {
            vq::StudentDocIndex *library = host->libraryWidget();
            if (!vqtest::waitUntil([&] { return library && library->model; }))
                return;
            // Inside the lambda a failed QVERIFY returns from the lambda only. The failure is
            // recorded, and the checks after runLibraryFromMenu() still run.
            QVERIFY(!library->homeMode);
            answers.pushDialog(downloadWholeTitle());
            QElapsedTimer clock;
            clock.start();
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&]() {
                TitleCatalog *c = TitleCatalog::current;
                if (!c || !c->isVisible() || c->titleCount != 1)
                    return;
                last = QStringLiteral("catalogue button \"%1\", stage %2").arg(buttonText(c, 0)).arg(stage);
                if (stage == 0 && buttonText(c, 0) == QStringLiteral("Stáhnout")) {
                    stage = 1;
                    rowButton(c, 0)->click();
                } else if (stage == 1 && buttonText(c, 0) == QLatin1String("Volby") && !c->downloadOfRow(0)) {
                    // Reached only when the download has ended and left the row, so Escape here
                    // has nothing to announce.
                    stage = 2;
                    QTest::keyClick(c, Qt::Key_Escape);
                } else if (clock.elapsed() > vqtest::waitMs) {
                    stage = 3;
                    c->reject();
                }
            });
            poll.start(20);
            library->butTitleCatalog->click();
            // The result is not tested here. A timeout leaves stage 0, 1 or 3, and the comparison
            // after the library closes reports it.
            vqtest::waitUntil([&] { return stage >= 2 && !TitleCatalog::current; });
            poll.stop();
            // The library has not been opened again: its row came by itself.
            vqtest::waitUntil([&] {
                // Reset at each attempt, so the text describes the present rows and not an earlier
                // look.
                row = QStringLiteral("no row");
                for (int i = 0; i < library->records.size(); ++i) {
                    const auto *record = static_cast<vq::StudentDocIndexData *>(library->records.at(i));
                    // The new record's key is the path from the catalogue, with ".zip", although
                    // the file on disk is "cj.vq".
                    if (record->key != title + QStringLiteral("/cj.zip"))
                        continue;
                    // The library uses two model rows per record and keeps its button in column 5,
                    // unlike the catalogue with four rows and column 6. Record 1 has its button at
                    // row 2.
                    auto *cell = qobject_cast<vq::CenterWidget *>(
                        library->tableView->indexWidget(library->model->index(2 * i, 5)));
                    auto *button = cell ? qobject_cast<QPushButton *>(cell->widget()) : nullptr;
                    // The parts that matter are put into one string, so a single comparison covers
                    // them and a failure shows them together. The name expected is the one inside
                    // the downloaded file, not "Z katalogu".
                    row = QStringLiteral("%1, state %2, %3, button \"%4\", %5 %6")
                              .arg(record->name)
                              .arg(record->infoState)
                              .arg(library->tableView->isRowHidden(2 * i) ? QStringLiteral("hidden")
                                                                          : QStringLiteral("shown"))
                              .arg(button ? button->text().trimmed() : QString())
                              .arg(library->model->data(library->model->index(2 * i, 2)).toString(),
                                   library->model->data(library->model->index(2 * i, 3)).toString());
                }
                return row == QStringLiteral("Stažený cj, state 0, shown, button \"Volby\", 6. Fyzika");
            });
        });
        QVERIFY(shown);
        QVERIFY2(stage == 2, qPrintable(last + QStringLiteral("; asked: ")
                                        + QString::fromLatin1(documents.requestedPaths().join(' '))
                                        + QStringLiteral("; shown: ") + answers.last().title + QLatin1Char(' ')
                                        + answers.last().text));
        // Its grade and subject are the catalogue's, at once.
        QCOMPARE(row, QStringLiteral("Stažený cj, state 0, shown, button \"Volby\", 6. Fyzika"));
        QVERIFY(QFileInfo(shared + title + "/cj.vq").isFile());
        for (const auto &seen : answers.shown())
            QVERIFY2(seen.title != QLatin1String("Chyba"), qPrintable(seen.text));
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
        vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
    }

    // At the usual font and at one and a half times it: a title whose
    // download from the catalogue did not end whole offers "Chyba
    // stahování, zkusit znovu" in its row, read whole, and the row's action
    // and grade do not run together.
    void rowTextsReadWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.5x") << 1.5;
    }

    void rowTextsReadWhole()
    {
        QFETCH(double, scale);
        // Created before the widgets, so the library and the catalogue are laid out with the
        // scaled font from the start.
        const vqtest::ScaledAppFont font(scale);
        vqtest::IniHomeFolder ini(false);
        QVERIFY(ini.isWritten());
        const QString shared = vq::titlecontext::documentsDir() + QLatin1Char('/');
        // The scale goes into the folder name, giving "cf10" and "cf15", so the two data rows do
        // not share files.
        const QString title = unique + QStringLiteral("cf%1").arg(int(scale * 10));
        made << shared + title;
        vqtest::LoopbackHttpServer documents;
        QVERIFY(documents.listen());
        // The icon is sent with one byte too many, 306 against the manifest's 305, so the download
        // ends as failed although the database arrives complete.
        QVERIFY(serveHeldTitle(documents, title, "cf", -1, true));
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
        service.answerText(QStringLiteral("getTitleList"), QString());
        vq::GenericResult answer;
        // The action text is needed for the measurement: with an empty action cell readRow() would
        // find no ink and give a gap of -1.
        answer.str = catalogRecord(title + "/cf.zip", "Neúplný", "5:Přírodopis", "Popis", "Aktualizace");
        service.answerRecords({answer});
        vqtest::ModalAnswerer answers;

        const QString retry = QStringLiteral("Chyba stahování, zkusit znovu");
        int stage = 0;
        QString last = QStringLiteral("no catalogue");
        // An empty string means an uncut button, so the start value is something else. A row that
        // was not looked at cannot pass.
        QString cut = QStringLiteral("not looked at");
        int gap = -1;
        const bool shown = vqtest::runLibraryFromMenu(answers, [&](vq::StudentTabIndex *host) {
            vq::StudentDocIndex *library = host->libraryWidget();
            if (!vqtest::waitUntil([&] { return library && library->model; }))
                return;
            answers.pushDialog(downloadWholeTitle());
            QElapsedTimer clock;
            clock.start();
            QTimer poll;
            connect(&poll, &QTimer::timeout, this, [&]() {
                TitleCatalog *c = TitleCatalog::current;
                // While a dialog or message lies over the catalogue, that one is the active modal
                // widget. Waiting for the catalogue to be on top keeps keys and clicks away from a
                // window that is blocked.
                if (!c || !c->isVisible() || c->titleCount != 1 || QApplication::activeModalWidget() != c)
                    return;
                last = QStringLiteral("catalogue button \"%1\", stage %2").arg(buttonText(c, 0)).arg(stage);
                if (stage == 0 && buttonText(c, 0) == QStringLiteral("Stáhnout")) {
                    stage = 1;
                    rowButton(c, 0)->click();
                } else if (stage == 1 && buttonText(c, 0) == retry && !isRunningState(downloadStateOf(c, 0))) {
                    stage = 2;
                    // The row has to be measured before Escape, while the catalogue still shows
                    // it.
                    cut = readRow(c, &gap);
                    QTest::keyClick(c, Qt::Key_Escape);
                } else if (clock.elapsed() > vqtest::waitMs) {
                    stage = 3;
                    c->reject();
                }
            });
            poll.start(20);
            library->butTitleCatalog->click();
            vqtest::waitUntil([&] { return stage >= 2 && !TitleCatalog::current; });
            poll.stop();
        });
        QVERIFY(shown);
        QVERIFY2(stage == 2, qPrintable(last + QStringLiteral("; shown: ") + answers.last().title + QLatin1Char(' ')
                                        + answers.last().text));
        QCOMPARE(cut, QString());
        // The limit is the width of a space in the application's font, so it grows with the scale
        // instead of being a fixed number of pixels.
        const int space = QFontMetrics(QFont()).horizontalAdvance(QLatin1Char(' '));
        QVERIFY2(gap >= space, qPrintable(QStringLiteral("%1 px between action and grade, a space is %2")
                                              .arg(gap)
                                              .arg(space)));
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
        vq::settingsStore()->remove(QStringLiteral("documentsMirror"));
    }

    void buildGate()
    {
        vqtest::ModalAnswerer answers;
        // A newest version far above the running build, which has to stop the catalogue before it
        // opens.
        MainWindow::instance()->setNewestVersion(QStringLiteral("999999 GA"));
        // Makes sure the version text was understood. Otherwise the gate would stay open and the
        // checks below would fail for another reason.
        QVERIFY(!MainWindow::newestBuild().isEmpty());
        const bool changed = TitleCatalog::execCatalog(nullptr, TitleCatalog::LibraryLookup());
        // Set back before the checks, because a failed check leaves the function at once and the
        // gate would stay closed for the tests that follow.
        MainWindow::instance()->setNewestVersion(QString());
        QVERIFY(!changed);
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Důležitá aktualizace VQ"));
        // The gate comes before the server is asked: there is the one message and no request.
        QVERIFY(service.requests(QStringLiteral("genericRequest")).isEmpty());
    }

    // The font is half the tool size: 64 gives 32px and 128 gives 64px. The height of the search
    // field does not follow that half, being 32 and 82, so it has its own column.
    void touchSizes_data()
    {
        QTest::addColumn<int>("toolsSize");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("height");
        QTest::newRow("64") << 64 << "font-size: 32px" << 32;
        QTest::newRow("128") << 128 << "font-size: 64px" << 82;
    }

    void touchSizes()
    {
        QFETCH(int, toolsSize);
        QFETCH(QString, style);
        QFETCH(int, height);
        vqtest::ModalAnswerer answers;
        // The preferences are global, so their old values are kept and put back.
        const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
        const int size = vq::prefs.tabletToolsSize;
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
        vq::prefs.tabletToolsSize = toolsSize;
        bool ok = false;
        auto catalogue = openCatalogue(QString(), ok);
        // Restored right after the construction and before the first check, so a failing check
        // cannot leak touch mode into other tests. It also means the sizes are those taken when
        // the catalogue was built.
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
        vq::prefs.tabletToolsSize = size;
        QVERIFY(answers.shown().isEmpty());
        QVERIFY(ok);
        QCOMPARE(catalogue->ui->butSearch->styleSheet(), style);
        // Maximum and minimum are both compared, because together they fix the height and the
        // layout cannot change it.
        QCOMPARE(catalogue->ui->searchPattern->maximumHeight(), height);
        QCOMPARE(catalogue->ui->searchPattern->minimumHeight(), height);
    }
};

// Creates the application object and runs the private slots. The moc file has to be included after
// it, since classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestTitleCatalog)
#include "tst_titlecatalog.moc"
