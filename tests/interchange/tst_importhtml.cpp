// Importing a folder of HTML pages through the main window's menu action:
// the listing of the folder, the page size of a page file, and the pages,
// pictures and web items the import makes, read back with sqlite3 after a
// save.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "PlantedFolderLink.h"
#include "SmallDisk.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "interchange/ImportHTML.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// One img tag of a test page. The tests fill it by position: source, left, top, width, height,
// z-index. The source is written as given, so it may hold a folder or a leading "./".
struct PagePicture
{
    QByteArray src;
    double left, top, width, height, zIndex;
};

// The outline runs round a plain rectangle of w x h. data-unicode is the hexadecimal code of the
// letter, 0041 for A, and the id must be the one a use element refers to.
QByteArray glyph(const QByteArray &id, double w, double h)
{
    const QByteArray W = QByteArray::number(w), H = QByteArray::number(h);
    return "<symbol id=\"" + id + "\" data-unicode=\"0041\"><path style=\"fill:#000\" d=\"M0 0L" + W + " 0L" + W
           + " " + H + "L0 " + H + "Z\"></path></symbol>\n";
}

// A page as the glyph converter reads it: a picture layer and one svg of
// 200 x 100 drawing the letter A.
QByteArray htmlPage(const QList<PagePicture> &pictures)
{
    QByteArray layer;
    // Without pictures the page has no layer at all, not an empty one.
    if (!pictures.isEmpty()) {
        layer = "<div style=\"position:absolute;left:0px;top:0px\">";
        // QByteArray::number writes a double in its short form, so a z-index of 2.0 becomes 2 and
        // a width of 0.4 stays 0.4, the text the messages about bad sizes repeat.
        for (const PagePicture &p : pictures)
            layer += "<img src=\"" + p.src + "\" style=\"left:" + QByteArray::number(p.left) + "px;top:"
                     + QByteArray::number(p.top) + "px;width:" + QByteArray::number(p.width) + "px;height:"
                     + QByteArray::number(p.height) + "px;z-index:" + QByteArray::number(p.zIndex) + "\">";
        layer += "</div>";
    }
    // Tests alter this text by replacing width="200px" and <head></head> in it. A replace that
    // finds nothing changes nothing and reports nothing, so both spellings must stay as they are.
    return "<html><head></head><body>" + layer
           + "<svg width=\"200px\" height=\"100px\" viewBox=\"0 0 200 100\"><defs>\n" + glyph("a", 10, 12)
           + "</defs>\n<g style=\"fill:black\"><use xlink:href=\"#a\" x=\"10\" y=\"20\"></use>\n</g>\n</svg>"
           + "\n</body></html>";
}

// The CRC of a PNG chunk (type and data).
quint32 crc32(const QByteArray &bytes)
{
    // The register starts with all bits set and is inverted at the end, as PNG requires. For a
    // byte's low bit the term in brackets is all ones or zero, so the constant is mixed in only
    // when a one is shifted out.
    quint32 crc = 0xffffffffu;
    for (char c : bytes) {
        // The cast matters where char is signed: without it a byte such as 0xff would widen to 32
        // set bits and spoil the upper part of the register.
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Texts come from the top row down, so comparing them also checks the order of the rows.
QStringList rowTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

// Each test or data row gets a title window and a pages folder of its own from init, and cleanup
// takes them down again. QObject has to stay the first base, as moc requires.
class TstImportHtml : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private:
    // Counts the calls of init, which Qt makes before each data row too. It keeps names apart
    // between rows: the first title is cil1, the next cil2, and the folder set aside in the killed
    // import test uses the same number.
    int round = 0;
    // Replaced by init and released by cleanup; releasing it deletes the folder with the pages in
    // it.
    std::unique_ptr<QTemporaryDir> pagesDir;

    QString pagesPath(const QString &name) const { return pagesDir->filePath(name); }

    // An empty result of writeFileAt counts as a failed write. QVERIFY leaves only this helper, so
    // the failure is recorded while the calling test goes on.
    void writePage(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(!vqtest::writeFileAt(pagesPath(name), bytes).isEmpty());
    }

    void writePicture(const QString &name, int w, int h)
    {
        QVERIFY(!vqtest::writePictureAt(pagesPath(name), w, h).isEmpty());
    }

    // Runs the import dialog on the pages folder: place is the object name
    // of the radio button; the filler clicks OK.
    void runImport(const QString &place, vqtest::ModalAnswerer &answers, const QList<bool> &skipBoxes = {})
    {
        // The filler runs later, while the modal dialog is open, so it captures copies of the
        // folder and the button name.
        const QString folder = pagesDir->path();
        answers.pushDialog([folder, place](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("leFolder"));
            auto *button = dialog->findChild<QRadioButton *>(place);
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("butOK"));
            // With a control missing the dialog is answered as rejected instead of using a null
            // pointer, and the test then fails on the message it expects.
            if (!edit || !button || !ok)
                return int(QDialog::Rejected);
            // Setting the text is what lists the folder. It has to come before the click, because
            // OK is enabled only once rows are listed and click() does nothing on a disabled
            // button.
            edit->setText(QDir::toNativeSeparators(folder));
            button->setChecked(true);
            ok->click();
            return static_cast<QDialog *>(dialog)->result();
        });
        // These answers stand in the queue behind the one for the dialog, one for each message box
        // with a check box; the value says whether the box is ticked. Everything is queued before
        // the action starts, since the action shows its dialogs before it returns.
        for (bool checked : skipBoxes)
            answers.push(QMessageBox::Ok, checked);
        // The call comes back when the import has ended, so callers can look at messages, rows and
        // folders straight away.
        window->on_actionImportHTML_triggered();
    }

private slots:
    void init()
    {
        ++round;
        pagesDir.reset(new QTemporaryDir);
        QVERIFY(pagesDir->isValid());
        QVERIFY(openTitleWindow(QStringLiteral("cil%1").arg(round), QStringLiteral("Cíl")));
    }

    void cleanup()
    {
        // There may be no open title here, for instance when the killed import test fails between
        // closing its title and opening it again. Committing first leaves no changes pending when
        // the window closes the title.
        if (vq::openTitle)
            vq::openTitle->commitChanges();
        bool closed = false;
        window->closeOpenTitle(&closed);
        pagesDir.reset();
    }

    // The expected pair has two kinds of failure: -1 for both values when no usable svg tag is
    // found, and 0 for a single value that is missing or unreadable while the other is still read.
    void pageSize_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The tag name is matched in either case, a tab separates as well as a blank does, and the
        // px after a number may be left out.
        QTest::newRow("capitals and tab") << QByteArray("<p><SVG\twidth=\"595px\" height=\"842\"></SVG>") << 595 << 842;
        // Only whole numbers count: 595.3 is not cut to 595 but gives 0, while the height beside
        // it is still read.
        QTest::newRow("real number") << QByteArray("<svg width=\"595.3\" height=\"842\"></svg>") << 0 << 842;
        QTest::newRow("percent") << QByteArray("<svg width=\"100%\" height=\"842px\"></svg>") << 0 << 842;
        // Of two attributes with the same name the first one counts, 10 and not 20.
        QTest::newRow("first wins") << QByteArray("<svg width=\"10\" width=\"20\" height=\"5\">") << 10 << 5;
        QTest::newRow("px alone") << QByteArray("<svg width=\"px\" height=\"5\">......") << 0 << 5;
        QTest::newRow("negative") << QByteArray("<svg width=\"-5\" height=\"5\">......") << 0 << 5;
        QTest::newRow("no blank") << QByteArray("<svgwidth=\"5\" height=\"5\">......") << -1 << -1;
        // This row and the next differ by one character: ten characters give -1 for both values,
        // eleven give 0 for both.
        QTest::newRow("short") << QByteArray("<svg w=\"\">") << -1 << -1;
        QTest::newRow("no size") << QByteArray("<svg w=\"1\">") << 0 << 0;
        // The quote of the first width is not closed before the second tag begins. The search must
        // go on past the broken tag and take 7 x 8 from the good one.
        QTest::newRow("broken, then good") << QByteArray("<svg width=\"5 <svg width=\"7\" height=\"8\">")
                                           << 7 << 8;
        QTest::newRow("none") << QByteArray("<html><body>no drawing</body></html>") << -1 << -1;
    }

    void pageSize()
    {
        QFETCH(QByteArray, page);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(vq::svgPageSize(page), qMakePair(width, height));
    }

    // An entry of files is a name, or a name and a width joined by "=", where the width big stands
    // for a page that is too large. Empty rows with an empty message mean that the folder lists
    // nothing and says nothing about it.
    void listing_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        // Pages with different prefixes do not form one set, so neither is listed.
        QTest::newRow("two prefixes") << QStringList{"a_page_1.html", "b_page_2.html"} << QStringList() << QString();
        // Both names give the number 1, and a number found twice empties the whole list.
        QTest::newRow("same number") << QStringList{"a_page_1.html", "a_page_01.html"} << QStringList() << QString();
        // The prefix is compared with its case, so x and X are two prefixes. The rest of the name
        // is not: the next row lists X_PAGE_4.HTML as page 4.
        QTest::newRow("prefix case") << QStringList{"x_page_5.html", "X_PAGE_4.HTML"} << QStringList() << QString();
        QTest::newRow("capitals") << QStringList{"X_PAGE_4.HTML"} << QStringList{"4"} << QString();
        // Sorted as numbers, 2 comes before 10; sorted as text, 10 would come first.
        QTest::newRow("number order") << QStringList{"x_page_10.html", "x_page_2.html"} << QStringList{"2", "10"}
                                      << QString();
        // Names that do not fit the pattern are passed over and do not spoil the list: no number,
        // letters after the number, no page part, or another suffix.
        QTest::newRow("skipped names")
            << QStringList{"x_page_.html", "x_page_1a.html", "index.html", "x_page_3.html", "x_page_3_bg.png"}
            << QStringList{"3"} << QString();
        // 595.3 is no whole number, so svgPageSize gives a width of 0 and the page is refused with
        // a message.
        QTest::newRow("no page size") << QStringList{"x_page_1.html=595.3"} << QStringList()
                                      << QStringLiteral("Ze souboru \"x_page_1.html\" se nepodařilo vyčíst "
                                                        "rozměr stránky.");
        // One page that cannot be read empties the list, although page 2 is good.
        QTest::newRow("page too large") << QStringList{"x_page_1.html=big", "x_page_2.html"} << QStringList()
                                        << QStringLiteral("Nepodařilo se načíst obsah souboru \"x_page_1.html\".");
    }

    void listing()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        for (const QString &entry : files) {
            // Text before the "=" is the file name, text after it the width. Without an "=" the
            // width is empty and the page keeps its 200px.
            const QString name = entry.section(QLatin1Char('='), 0, 0);
            const QString width = entry.section(QLatin1Char('='), 1);
            QByteArray bytes = htmlPage({});
            if (!width.isEmpty() && width != QLatin1String("big"))
                bytes.replace("width=\"200px\"", "width=\"" + width.toLatin1() + "\"");
            writePage(name, bytes);
            if (width == QLatin1String("big")) {
                // A page past the size of a title's text files (left sparse).
                QFile file(pagesPath(name));
                // One byte past the limit is the smallest size that has to be refused.
                QVERIFY(file.resize(vq::maxTitleTextBytes + 1));
            }
        }
        // Set up before the dialog, because a message box can come up as soon as the folder text
        // is set.
        vqtest::ModalAnswerer answers;
        vq::ImportHTML dialog(window);
        dialog.leFolder->setText(pagesDir->path());
        QCOMPARE(rowTexts(dialog.listWidget), rows);
        // Rows start out selected, so a click on OK without any choice takes every listed page.
        QCOMPARE(dialog.listWidget->selectedItems().size(), rows.size());
        QCOMPARE(dialog.butOK->isEnabled(), !rows.isEmpty());
        // A refused folder brings exactly one box, and a folder that merely lists nothing brings
        // none.
        QCOMPARE(answers.shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(answers.last().text, message);
    }

    // The folder chooser opens where the listed folder is and lists the
    // chosen one; the reset button empties the list.
    void chooseFolder()
    {
        writePage(QStringLiteral("x_page_1.html"), htmlPage({}));
        QTemporaryDir other;
        vqtest::ModalAnswerer answers;
        // Answers are used in the order they are pushed: the first click of the button gets the
        // pages folder, the second the empty one.
        answers.pushValue(pagesDir->path());
        answers.pushValue(other.path());
        vq::ImportHTML dialog(window);
        dialog.butSelect->click();
        QCOMPARE(answers.last().title, QStringLiteral("Zvolte adresář se soubory HTML"));
        // The recorded value is the folder the chooser was opened at. With no folder listed yet
        // that is the documents folder; after the first choice it is the pages folder.
        QCOMPARE(answers.last().value.toString(), vq::titlecontext::documentsDir());
        QCOMPARE(dialog.leFolder->text(), QDir::toNativeSeparators(pagesDir->path()));
        QCOMPARE(rowTexts(dialog.listWidget), QStringList{QStringLiteral("1")});
        QCOMPARE(dialog.listWidget->item(0)->toolTip(), QStringLiteral("x_page_1.html"));
        QVERIFY(dialog.butOK->isEnabled());
        dialog.butSelect->click();
        QCOMPARE(answers.last().value.toString(), pagesDir->path());
        QCOMPARE(rowTexts(dialog.listWidget), QStringList());
        // The list is empty after the second choice, so it is filled again to give the reset
        // button something to clear.
        dialog.leFolder->setText(pagesDir->path());
        dialog.butReset->click();
        QCOMPARE(dialog.leFolder->text(), QString());
        QCOMPARE(rowTexts(dialog.listWidget), QStringList());
        QVERIFY(!dialog.butOK->isEnabled());
    }

    // Three pages at the beginning of the title in number order, each with
    // its locked pictures (by z-index) and one locked web item over them.
    void importAtBeginning()
    {
        // The page lists the foreground before the background, so page 1 has to turn the two round
        // by z-index. The "./" before the background name must be gone from the stored source.
        // Page 2 as written in this loop is replaced below.
        for (int n = 1; n <= 3; ++n) {
            const QByteArray base = "x_page_" + QByteArray::number(n);
            writePicture(QString::fromLatin1(base + "_bg.png"), 20, 10);
            writePicture(QString::fromLatin1(base + "_fg.png"), 8, 8);
            // Page 1 orders its pictures by z-index; on page 3 both share one
            // and keep the order of the page.
            writePage(QString::fromLatin1(base + ".html"),
                      htmlPage({{base + "_fg.png", 3, 4, 8, 8, n == 3 ? 1.0 : 2.0},
                                {"./" + base + "_bg.png", 0, 0, 20, 10, 1}}));
        }
        // A picture larger than the page gets a scaled copy.
        writePicture(QStringLiteral("x_page_2_big.png"), 400, 50);
        // The picture is twice as wide as the 200 x 100 page, so its copy is scaled by a half,
        // from 400 x 50 to 200 x 25, and the new size goes into the copy's name.
        writePage(QStringLiteral("x_page_2.html"), htmlPage({{"x_page_2_big.png", 0, 0, 400, 50, 1}}));
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddBegin"), answers);
        QCOMPARE(answers.last().title, QStringLiteral("Import ok"));
        // Row 4 is the page the title had from the start, pushed back by the three new ones. Its
        // width and height are null and read back as empty text, while the imported pages carry
        // the size of their svg.
        QCOMPARE(readBack(QStringLiteral("select ord, width, height, ifnull(fit_height, 0) from pages order by ord;")),
                 QStringLiteral("1|200|100|0\n2|200|100|0\n3|200|100|0\n4|||0"));
        // Ordering by id within a page makes the rows show the order in which the items were made:
        // pictures first, then the web item.
        const QString items = readBack(QStringLiteral(
            "select p.ord, i.type, i.left, i.top, i.width, i.height, i.layer, i.locked_by is not null, i.region, "
            "i.src, ifnull(i.highres_img, ''), i.home, i.snap_accept, i.snap_revoke "
            "from items i join pages p on p.id = i.pg_id order by p.ord, i.id;"));
        // The value of region has a bar of its own, "hsbOff|vsbOff", so this line has one bar more
        // than the number of columns suggests.
        const QString web = QStringLiteral("%1|web|0|0|200|100|1|1|hsbOff|vsbOff|swf/user_swf/exc000%1/index.html||0|2|1\n");
        // The first arg puts the page number in all three places marked %1. The second call then
        // fills %2 with the columns from left to region and %3 with bg or fg.
        const QString picture = QStringLiteral("%1|image|%2|swf/user_swf/exc000%1/x_page_%1_%3.png||0|2|1\n");
        const QString expected = picture.arg(1).arg(QStringLiteral("0|0|20|10|0|1|"), QStringLiteral("bg"))
                            + picture.arg(1).arg(QStringLiteral("3|4|8|8|0|1|"), QStringLiteral("fg")) + web.arg(1)
                            + QStringLiteral("2|image|0|0|400|50|0|1||swf/user_swf/exc0002/x_page_2_big_200x25.png|"
                                             "swf/user_swf/exc0002/x_page_2_big.png|0|2|1\n")
                            + web.arg(2) + picture.arg(3).arg(QStringLiteral("3|4|8|8|0|1|"), QStringLiteral("fg"))
                            + picture.arg(3).arg(QStringLiteral("0|0|20|10|0|1|"), QStringLiteral("bg")) + web.arg(3);
        // Both texts are split into lines so that a failure names the first row that differs
        // instead of printing two long strings.
        QCOMPARE(items.split(QLatin1Char('\n')), expected.trimmed().split(QLatin1Char('\n')));
        for (int n = 1; n <= 3; ++n) {
            const QString exercise = titleFolder + QStringLiteral("/swf/user_swf/exc000%1/").arg(n);
            // The page has to arrive byte for byte as it was in the pages folder.
            QCOMPARE(vqtest::readFileAt(exercise + QStringLiteral("index.html")),
                     vqtest::readFileAt(pagesPath(QStringLiteral("x_page_%1.html").arg(n))));
            QVERIFY(QFileInfo(exercise + QStringLiteral("SVGTEXT")).size() > 0);
        }
        // The size in the name proves little by itself, so the scaled file is opened and measured.
        QCOMPARE(QImage(titleFolder + QStringLiteral("/swf/user_swf/exc0002/x_page_2_big_200x25.png")).size(),
                 QSize(200, 25));
    }

    // The imported pages follow the chosen page, or the last one.
    void insertionPlace_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("chosenRow");
        QTest::addColumn<QString>("ords");
        // chosenRow counts from 0, so row 1 is page 2 and the two new pages become 3 and 4.
        QTest::newRow("after page 2") << QStringLiteral("rbAddPage") << 1 << QStringLiteral("3\n4");
        QTest::newRow("after page 1") << QStringLiteral("rbAddPage") << 0 << QStringLiteral("2\n3");
        // For the end and the beginning the chosen row must have no effect, so these rows pick one
        // that would lead to another place.
        QTest::newRow("at the end") << QStringLiteral("rbAddEnd") << 0 << QStringLiteral("4\n5");
        QTest::newRow("at the beginning") << QStringLiteral("rbAddBegin") << 2 << QStringLiteral("1\n2");
    }

    void insertionPlace()
    {
        QFETCH(QString, place);
        QFETCH(int, chosenRow);
        QFETCH(QString, ords);
        // A new title has one page. With these two it has three, and the two imported ones make
        // the five counted at the end.
        QVERIFY(vq::openTitle->insertPage(1) > 0);
        QVERIFY(vq::openTitle->insertPage(2) > 0);
        writePage(QStringLiteral("x_page_10.html"), htmlPage({}));
        writePage(QStringLiteral("x_page_2.html"), htmlPage({}));
        vqtest::ModalAnswerer answers;
        const QString folder = pagesDir->path();
        answers.pushDialog([folder, place, chosenRow](QWidget *dialog) {
            auto *import = static_cast<vq::ImportHTML *>(dialog);
            import->leFolder->setText(folder);
            import->cbPage->setCurrentIndex(chosenRow);
            import->findChild<QRadioButton *>(place)->setChecked(true);
            import->butOK->click();
            return import->result();
        });
        window->on_actionImportHTML_triggered();
        QCOMPARE(answers.last().title, QStringLiteral("Import ok"));
        // Page 2 before page 10, each in an exercise folder of its own.
        QCOMPARE(readBack(QStringLiteral("select p.ord from items i join pages p on p.id = i.pg_id "
                                         "where i.type = 'web' order by i.src;")),
                 ords);
        QCOMPARE(readBack(QStringLiteral("select count(*) from pages;")), QStringLiteral("5"));
    }

    // An error after the first page takes every page of the import back.
    void importAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QString>("message");
        // importAllOrNothing puts this picture on the disk, so the refusal is about its place: a
        // page's pictures have to lie beside the page, not in a folder below.
        QTest::newRow("picture elsewhere") << QByteArray("images/bg.png") << 20.0 << 10.0
                                           << QStringLiteral("Chybí obrázek \"images/bg.png\".");
        // This file exists as well, one level above the pages folder.
        QTest::newRow("picture outside") << QByteArray("../x_page_3_bg.png") << 20.0 << 10.0
                                         << QStringLiteral("Chybí obrázek \"../x_page_3_bg.png\".");
        QTest::newRow("picture too large") << QByteArray("x_page_3_bg.png") << 20.0 << 10.0
                                           << QStringLiteral("Nepodařilo se zjistit velikost obrázku "
                                                             "\"x_page_3_bg.png\".");
        // The picture is there and its name is accepted, so the error can only come from the size
        // given in the page. The next row does the same for the height.
        QTest::newRow("width below 1") << QByteArray("x_page_3-a.png") << 0.4 << 10.0
                                       << QStringLiteral("Obrázek \"x_page_3-a.png\" má neplatnou šířku 0.4.");
        QTest::newRow("height below 1") << QByteArray("x_page_3.b.png") << 20.0 << 0.25
                                        << QStringLiteral("Obrázek \"x_page_3.b.png\" má neplatnou výšku 0.25.");
    }

    void importAllOrNothing()
    {
        QFETCH(QByteArray, picture);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QString, message);
        // Page 1 is complete, so its import succeeds before page 3 fails, and there is something
        // to take back.
        writePicture(QStringLiteral("x_page_1_bg.png"), 20, 10);
        // Only the two rows about a bad size get an ordinary picture here; the other rows have
        // theirs made further down.
        if (picture.startsWith("x_page_3-") || picture.startsWith("x_page_3."))
            writePicture(QString::fromLatin1(picture), 20, 10);
        writePage(QStringLiteral("x_page_1.html"), htmlPage({{"x_page_1_bg.png", 0, 0, 20, 10, 0}}));
        QVERIFY(QDir().mkpath(pagesPath(QStringLiteral("images"))));
        writePicture(QStringLiteral("images/bg.png"), 20, 10);
        // Written into the folder that holds the pages folder, which is where "../" leads from the
        // page.
        QVERIFY(!vqtest::writePictureAt(QFileInfo(pagesDir->path()).absolutePath() + "/x_page_3_bg.png", 20, 10)
                     .isEmpty());
        if (picture == "x_page_3_bg.png") {
            // A header that claims more pixels than a title's picture may have.
            QByteArray png = vqtest::readFileAt(pagesPath(QStringLiteral("x_page_1_bg.png")));
            // A PNG starts with 8 bytes of signature, then 4 of length and 4 of type, so the
            // header's width and height are the 8 bytes from offset 16. Both become 0xffff, that
            // is 65535.
            png.replace(16, 8, QByteArray::fromHex("0000ffff0000ffff"));
            // The CRC covers 4 bytes of type and 13 of data, 17 from offset 12, and is stored
            // behind them at 29, highest byte first. Left as it was, it would mark the header as
            // damaged, and the size would not be what is tested.
            const quint32 crc = crc32(png.mid(12, 17));
            for (int i = 0; i < 4; ++i)
                png[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
            QVERIFY(!vqtest::writeFileAt(pagesPath(QString::fromLatin1(picture)), png).isEmpty());
        }
        writePage(QStringLiteral("x_page_3.html"), htmlPage({{picture, 0, 0, width, height, 0}}));
        // Two lines come back, the number of pages and then of items; the last check takes the
        // first line as the page count.
        const QString before = readBack(QStringLiteral("select count(*) from pages; select count(*) from items;"));
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
        QCOMPARE(readBack(QStringLiteral("select count(*) from pages; select count(*) from items;")), before);
        // The open title must agree with the saved rows, so its own page count is compared too.
        QCOMPARE(vq::openTitle->pageCount(), before.section(QLatin1Char('\n'), 0, 0).toInt());
    }

    // A link where the import makes its exercise folders, out of the title
    // or to another folder of it: the import is refused with the link named,
    // no page is added, and nothing is written through it.
    void linkedExerciseFolderIsRefused_data()
    {
        // The rows carry the columns level and inside. The two levels are the two folders above an
        // exercise folder at which a link could lead the import elsewhere.
        vqtest::PlantedFolderLink::addRows({QStringLiteral("swf"), QStringLiteral("swf/user_swf")});
    }

    void linkedExerciseFolderIsRefused()
    {
        QFETCH(QString, level);
        QFETCH(bool, inside);
        writePicture(QStringLiteral("x_page_1_bg.png"), 20, 10);
        writePage(QStringLiteral("x_page_1.html"), htmlPage({{"x_page_1_bg.png", 0, 0, 20, 10, 0}}));
        // Planted before the import starts and kept to the end of the test, because the object is
        // asked afterwards about its target and whether the link still stands.
        const vqtest::PlantedFolderLink link(titleFolder, level, inside);
        QVERIFY(link.isValid());
        const QString rows = QStringLiteral("select count(*) from pages; select count(*) from items;");
        const QString before = readBack(rows);
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, link.refusalFor(titleFolder + QStringLiteral("/swf/user_swf/exc0001")));
        QCOMPARE(readBack(rows), before);
        // An empty target shows that nothing was written through the link, and the next check that
        // the import did not replace the link with a folder.
        QCOMPARE(link.targetEntries(), QStringList());
        QVERIFY(link.stands());
    }

    // A disk that takes the page's definition but not the whole page: no
    // partial index.html stays, and no page of the import.
    void fullDiskLeavesNoPartialPage()
    {
        // The disk holds 128 KiB and the page below has over 400, so the small SVGTEXT fits and
        // index.html does not.
        vqtest::SmallDisk disk(titleFolder + QStringLiteral("/swf"), 128 * 1024);
        // Where the small disk cannot be mounted the test is skipped with the reason, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.refusal()));
        QByteArray page = htmlPage({});
        // The filling is a comment inside a style element, so it makes the page large without
        // adding to what the page draws.
        page.replace("<head></head>", "<head><style>/*" + QByteArray(400 * 1024, 'x') + "*/</style></head>");
        writePage(QStringLiteral("x_page_1.html"), page);
        const QString before = readBack(QStringLiteral("select count(*) from pages; select count(*) from items;"));
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        const QString index = titleFolder + QStringLiteral("/swf/user_swf/exc0001/index.html");
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Nepodařilo se zapsat soubor \"%1\", protože na disku není volné místo.")
                     .arg(QDir::toNativeSeparators(index)));
        QVERIFY(!QFileInfo::exists(index));
        QVERIFY(QFileInfo(titleFolder + QStringLiteral("/swf/user_swf/exc0001/SVGTEXT")).size() > 0);
        // Hidden files are listed too, so a leftover under a temporary hidden name would also be
        // noticed.
        QCOMPARE(QDir(titleFolder + QStringLiteral("/swf/user_swf/exc0001")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("SVGTEXT")});
        QCOMPARE(readBack(QStringLiteral("select count(*) from pages; select count(*) from items;")), before);
    }

    // The folders of an import are the import's until a save commits the
    // rows that name them: discarded, or taken back by a failed import, they
    // go; saved, they stay. They are noted in the user's own state folder,
    // never in a list beside the title.
    void unsavedImportLeavesNoFolder_data()
    {
        // The column folders holds what may remain once the title has settled after the save or
        // discard named in end.
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<QStringList>("folders");
        QTest::newRow("saved") << QStringLiteral("save") << false
                               << QStringList({QStringLiteral("exc0001"), QStringLiteral("exc0002")});
        QTest::newRow("discarded") << QStringLiteral("discard") << false << QStringList();
        QTest::newRow("failed, then saved") << QStringLiteral("save") << true << QStringList();
    }

    void unsavedImportLeavesNoFolder()
    {
        QFETCH(QString, end);
        QFETCH(bool, failing);
        QFETCH(QStringList, folders);
        for (int n = 1; n <= 2; ++n) {
            const QByteArray base = "x_page_" + QByteArray::number(n);
            writePicture(QString::fromLatin1(base + "_bg.png"), 20, 10);
            // A picture the folder does not hold fails the second page.
            const QByteArray picture = failing && n == 2 ? QByteArray("images/bg.png") : base + "_bg.png";
            writePage(QString::fromLatin1(base + ".html"), htmlPage({{picture, 0, 0, 20, 10, 0}}));
        }
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        QCOMPARE(answers.last().title, failing ? QStringLiteral("Chyba") : QStringLiteral("Import ok"));
        const QString exercises = titleFolder + QStringLiteral("/swf/user_swf");
        const QStringList made = QDir(exercises).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Both folders stand here in the failing row too: the folder of page 2 is made before its
        // picture is found missing, and the folders are removed only by the save or discard that
        // follows.
        QCOMPARE(made, (QStringList{QStringLiteral("exc0001"), QStringLiteral("exc0002")}));
        const QString record = vq::TitlePendingFiles::recordPath(titlePath);
        // Read now and checked later, because the record is gone once the title has settled.
        const QByteArray listed = vqtest::readFileAt(record);
        QVERIFY(!QFile::exists(titlePath + QStringLiteral("-files")));
        if (end == QLatin1String("discard"))
            QVERIFY(vq::openTitle->discardChanges());
        else
            trigger("actionSave");
        vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
        // Folders are still being dealt with after the save or discard returns, so looking at the
        // disk without this wait could find the state before.
        QVERIFY(pending && vqtest::waitUntil([pending]() { return !pending->isSettling(); }));
        QCOMPARE(QDir(exercises).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), folders);
        // Until then they were noted, for a run that ends first.
        QVERIFY2(listed.contains("new-folder\tswf/user_swf/exc0001\t") && listed.contains("new-folder\tswf/user_swf/exc0002\t"),
                 listed.constData());
        QVERIFY(!QFile::exists(record));
        QVERIFY(!QFile::exists(titlePath + QStringLiteral("-files")));
        // For the saved row the folders must still have their content, not just their names.
        for (const QString &folder : folders)
            QVERIFY(QFile::exists(exercises + QLatin1Char('/') + folder + QStringLiteral("/index.html")));
    }

    // A run killed inside an import, the title opened again: the import's
    // folder goes once the program made it (beside its name, then at its
    // name with what was written into it), while a folder the teacher
    // copied to a name the import had only noted stays with all in it.
    // Each kill is the record and the folder as the import left them at
    // that moment: its record once it was done holds the folder's note as
    // the import wrote it, the identity and the note of what the folder
    // holds the only parts written later (until the import is done with
    // the folder, the note says it is still being filled).
    void killedImportLeavesHandCopiedFolder_data()
    {
        QTest::addColumn<QString>("killed");
        QTest::newRow("killed after the note, before the folder was made") << "noted";
        QTest::newRow("killed as the folder was made beside its name") << "made aside";
        QTest::newRow("killed once the folder beside its name was noted") << "identified";
        QTest::newRow("killed as the folder was being filled") << "filling";
        QTest::newRow("killed once the import was done, the teacher's file put into its folder since") << "done";
    }

    void killedImportLeavesHandCopiedFolder()
    {
        QFETCH(QString, killed);
        writePicture(QStringLiteral("x_page_1_bg.png"), 20, 10);
        writePage(QStringLiteral("x_page_1.html"), htmlPage({{"x_page_1_bg.png", 0, 0, 20, 10, 0}}));
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        QCOMPARE(answers.last().title, QStringLiteral("Import ok"));
        const QString title = titlePath;
        const QString record = vq::TitlePendingFiles::recordPath(title);
        // This text is edited below until it reads as the record would have read at the moment of
        // the kill, and is then written back.
        QByteArray left = vqtest::readFileAt(record);
        const QString folder = titleFolder + QStringLiteral("/swf/user_swf/exc0001");
        QList<QByteArray> note;
        for (const QByteArray &line : left.split('\n')) {
            if (line.startsWith("new-folder\tswf/user_swf/exc0001\t"))
                note = line.split('\t');
        }
        // The note has seven fields split by tabs. Those used here are the path at 1, the identity
        // at 2, the name the folder had before it took its own at 5, and the state at 6, which is
        // "listed" once the import is done.
        QVERIFY2(note.size() == 7 && note.at(2).startsWith("d:") && note.at(6) == "listed", left.constData());
        QVERIFY2(left.contains("new-folder-item\tSVGTEXT\tf:"), left.constData());
        const QByteArray done = left;
        // What the import noted of the folder before it was done with it.
        QList<QByteArray> filling = note;
        filling[6] = "filling";
        QByteArray before;
        // Item lines are dropped and the folder's own line is changed from listed to filling;
        // other lines are copied as they are.
        for (const QByteArray &line : left.split('\n')) {
            if (!line.startsWith("new-folder-item\t"))
                before += (line == note.join('\t') ? filling.join('\t') : line) + '\n';
        }
        // Splitting a text that ends in a newline gives an empty last part, which the loop ends
        // with a newline as well. "a\n" comes out as "a\n\n", so one character is cut off.
        left = before.left(before.size() - 1);
        note = filling;
        // The earlier name is a plain name, so it is put beside the folder, in the same parent.
        const QString aside = QFileInfo(folder).path() + QLatin1Char('/') + QString::fromUtf8(note.at(5));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/SVGTEXT")));
        QVERIFY(!QFileInfo::exists(aside));
        // The import's folder kept aside while its rows go as a kill left
        // them: never saved.
        const QString kept = sandbox.filePath(QStringLiteral("drzeno%1").arg(round));
        // Discarding removes the folders of an unsaved import, so this one is moved out of the
        // title first and put back later in the state the row asks for.
        QVERIFY(QDir().rename(folder, kept));
        QVERIFY(vq::openTitle->discardChanges());
        vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
        // Settling has to be over before the title closes and the record is written again, or the
        // two could get in each other's way.
        QVERIFY(pending && vqtest::waitUntil([pending]() { return !pending->isSettling(); }));
        bool closed = false;
        window->closeOpenTitle(&closed);
        QVERIFY(closed && !vq::openTitle);

        if (killed == QLatin1String("noted") || killed == QLatin1String("made aside")) {
            // Before the folder is made it has no identity, so field 2 is "-" and the state field
            // is absent: six fields instead of seven. The replace finds the line because note is
            // the filling form by now.
            QList<QByteArray> unmade = note;
            unmade[2] = "-";
            unmade.removeLast();
            left.replace(note.join('\t'), unmade.join('\t'));
            // At these moments the import had written nothing yet, so the finished folder is
            // thrown away; the second case gets an empty one beside the name instead.
            QVERIFY(QDir(kept).removeRecursively());
            if (killed == QLatin1String("made aside"))
                QVERIFY(QDir().mkpath(aside));
        } else if (killed == QLatin1String("identified")) {
            // Nothing is written into it before it takes its name.
            for (const QString &name : QDir(kept).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                const QString inside = kept + QLatin1Char('/') + name;
                // QFile::remove fails on a folder, and the second call then deletes it with its
                // content.
                QVERIFY(QFile::remove(inside) || QDir(inside).removeRecursively());
            }
            QVERIFY(QDir().rename(kept, aside));
        } else {
            // In both remaining cases the folder had its final name and its files when the run
            // ended.
            QVERIFY(QDir().rename(kept, folder));
        }
        // Only here is the record complete, with the state "listed" and a line for each item the
        // folder held.
        if (killed == QLatin1String("done"))
            left = done;
        // Folder and record must both be in place before the title is opened, since opening it is
        // what acts on them.
        QVERIFY(!vqtest::writeFileAt(record, left).isEmpty());
        // Written after the import listed the folder, so no item line in the record names this
        // file.
        if (killed == QLatin1String("done"))
            QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/poznamky.txt"), "the teacher's notes").isEmpty());
        // In the other three cases the import's folder is not at its final name, which leaves that
        // name free for a folder copied there by hand.
        const bool handCopy = killed != QLatin1String("filling") && killed != QLatin1String("done");
        // The teacher copies a folder of that name there by hand.
        if (handCopy) {
            QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/index.html"), "the teacher's own").isEmpty());
            QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/obrazky/a.png"), "the teacher's picture").isEmpty());
        }

        QVERIFY(openTitleWindowOn(title));
        pending = vq::openTitle->pendingFiles();
        // Clean-up after a kill runs on once the window is open, so the folders are looked at only
        // when it has finished.
        QVERIFY(pending && vqtest::waitUntil([pending]() { return !pending->isSettling(); }));
        if (handCopy) {
            QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/index.html")), QByteArray("the teacher's own"));
            QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/obrazky/a.png")),
                     QByteArray("the teacher's picture"));
        } else if (killed == QLatin1String("done")) {
            // The import's own files go, the teacher's stays with the folder.
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("poznamky.txt")});
            QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/poznamky.txt")), QByteArray("the teacher's notes"));
        } else {
            // A folder that was still being filled goes as a whole, although the record has no
            // item lines for its files.
            QVERIFY(!QFileInfo::exists(folder));
        }
        // No case may leave the folder beside the name, not even an empty one made before its
        // identity was noted.
        QVERIFY(!QFileInfo::exists(aside));
        // With everything dealt with the record goes too, so the next opening has nothing left to
        // undo.
        QVERIFY(!QFileInfo::exists(record));
    }

    // An import that stops at its second page made two of its three
    // folders: those go with the rolled back rows, while a folder made
    // afterwards under the third page's name is nobody's import and stays.
    void stoppedImportClaimsNoFolderItDidNotMake()
    {
        for (int n = 1; n <= 3; ++n) {
            const QByteArray base = "x_page_" + QByteArray::number(n);
            writePicture(QString::fromLatin1(base + "_bg.png"), 20, 10);
            // Page 2 names a picture that is not there, which stops the import before it reaches
            // page 3.
            const QByteArray picture = n == 2 ? QByteArray("images/bg.png") : base + "_bg.png";
            writePage(QString::fromLatin1(base + ".html"), htmlPage({{picture, 0, 0, 20, 10, 0}}));
        }
        vqtest::ModalAnswerer answers;
        runImport(QStringLiteral("rbAddEnd"), answers);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        const QString exercises = titleFolder + QStringLiteral("/swf/user_swf");
        // exc0002 is already made when its page fails, and exc0003 is not.
        QCOMPARE(QDir(exercises).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral("exc0001"), QStringLiteral("exc0002")}));
        // This is the name the third page would have got, now taken by a folder the import has
        // nothing to do with.
        QVERIFY(QDir().mkpath(exercises + QStringLiteral("/exc0003")));
        QVERIFY(!vqtest::writeFileAt(exercises + QStringLiteral("/exc0003/keep.txt"), "keep").isEmpty());
        trigger("actionSave");
        vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
        QVERIFY(pending && vqtest::waitUntil([pending]() { return !pending->isSettling(); }));
        QCOMPARE(QDir(exercises).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList{QStringLiteral("exc0003")});
        QVERIFY(QFile::exists(exercises + QStringLiteral("/exc0003/keep.txt")));
        QVERIFY(!QFile::exists(vq::TitlePendingFiles::recordPath(titlePath)));
        QVERIFY(!QFile::exists(titlePath + QStringLiteral("-files")));
    }

    // After "Tuto zprávu nadále nezobrazovat." later skipped pages pass
    // silently; the next import asks again.
    void skippedPagesSilenced()
    {
        // The svg has a size, so the page is listed, but it holds no glyphs to convert, so the
        // import skips it.
        const QByteArray unreadable = "<html><svg width=\"200\" height=\"100\"></svg></html>";
        for (int n = 1; n <= 3; ++n)
            writePage(QStringLiteral("x_page_%1.html").arg(n), unreadable);
        // The second run uses the same window, which shows that the tick lasts for one import and
        // no longer.
        for (int run = 0; run < 2; ++run) {
            vqtest::ModalAnswerer answers;
            // One ticked answer for three skipped pages: pages 2 and 3 have to pass without a box.
            runImport(QStringLiteral("rbAddEnd"), answers, {true});
            QStringList titles;
            for (const auto &shown : answers.shown())
                titles << shown.title;
            // The first entry shown is the import dialog itself, so the titles are compared from
            // the second on. An import that skips all of its pages still ends with its usual
            // closing message.
            QCOMPARE(titles.mid(1), (QStringList{QStringLiteral("Strana přeskočena"), QStringLiteral("Import ok")}));
            QVERIFY(answers.shown().at(1).text.endsWith(QStringLiteral("\n\nStrana 1 bude přeskočena.")));
        }
    }
};

// Windows and dialogs are opened here, so the test needs a full application object.
QTEST_MAIN(TstImportHtml)
#include "tst_importhtml.moc"
