// Importing an XML page description through the main window's action, the
// dialogs answered as a user answers them; the title is read back with
// sqlite3 and its folder listed.
#include "../titledb/SqliteCli.h"
#include "CraftedPictures.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "NewTitle.h"
#include "ScreenText.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "interchange/ImportXMLDialog.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QSpinBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QtTest>

using vqtest::sqliteLines;

namespace {

struct XmlImportOptions {
    bool background = true;
    bool append = false;
};

// Paragraphs of Czech words, about chars characters of markup in all;
// words gets how many words they hold.
QString paragraphs(int chars, int *words)
{
    static const QStringList pool = {QStringLiteral("Žluťoučký"), QStringLiteral("kůň"), QStringLiteral("úpěl"),
                                     QStringLiteral("ďábelské"), QStringLiteral("ódy"), QStringLiteral("a"),
                                     QStringLiteral("pak"), QStringLiteral("šel"), QStringLiteral("domů")};
    QString text;
    *words = 0;
    while (text.size() < chars) {
        QStringList line;
        for (int i = 0; i < 40; ++i)
            line << pool.at((*words + i * 7) % pool.size());
        *words += line.size();
        text += QStringLiteral("<p>") + line.join(QLatin1Char(' ')) + QStringLiteral("</p>");
    }
    return text;
}

// A picture of the description and the markup of one object naming it.
QByteArray xmlImageObject(const char *type, const QString &file, const char *extra = "")
{
    return QStringLiteral("<object type=\"%1\" left=\"10\" top=\"20\" width=\"30\" height=\"40\" file=\"%2\"%3/>\n")
        .arg(QLatin1String(type), file, QLatin1String(extra))
        .toUtf8();
}

} // namespace

class TstImportXml : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT
private:
    QString xmlFolder;
    int round = 0;

    QString writeDescription(const QByteArray &pages)
    {
        const QString path = xmlFolder + QStringLiteral("/popis.xml");
        vqtest::writeFileAt(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"800\" height=\"600\">\n"
                                      + pages + "</document>\n");
        return path;
    }

    void pushImport(vqtest::ModalAnswerer &answers, const QString &path, const XmlImportOptions &options)
    {
        answers.pushValue(path);
        answers.pushDialog([options](QWidget *dialog) {
            auto *background = dialog->findChild<QCheckBox *>(QStringLiteral("cbIncludePgBg"));
            auto *append = dialog->findChild<QCheckBox *>(QStringLiteral("cbAppend"));
            if (!background || !append)
                return int(QDialog::Rejected);
            background->setChecked(options.background);
            append->setChecked(options.append);
            return int(QDialog::Accepted);
        });
    }

    QString dump() { return vqtest::sqliteCli(titlePath, QStringLiteral(".dump")).out; }
    QStringList titleFiles(const QString &under)
    {
        QStringList files = vqtest::filesBelow(titleFolder + QLatin1Char('/') + under);
        return files;
    }
    QString lastTitle(const vqtest::ModalAnswerer &answers)
    {
        for (int i = answers.shown().size() - 1; i >= 0; --i) {
            if (answers.shown().at(i).title == QLatin1String("Import ok")
                || answers.shown().at(i).title == QLatin1String("Chyba importu"))
                return answers.shown().at(i).title + QLatin1Char('|') + answers.shown().at(i).text;
        }
        return QString();
    }

private slots:
    void init()
    {
        ++round;
        QVERIFY(openTitleWindow(QStringLiteral("cil%1").arg(round), QStringLiteral("Cíl")));
        // Three folders deep: "../../../victim.png" names the same file from
        // the description's folder and from a page folder of the title.
        xmlFolder = sandbox.filePath(QStringLiteral("xml%1/a/b").arg(round));
        QVERIFY(QDir().mkpath(xmlFolder));
        QVERIFY(!vqtest::writePictureAt(xmlFolder + QStringLiteral("/a.png"), 30, 40).isEmpty());
        QVERIFY(!vqtest::writePictureAt(xmlFolder + QStringLiteral("/b.png"), 20, 20, 0x3366ffu).isEmpty());
        QVERIFY(!vqtest::writePictureAt(xmlFolder + QStringLiteral("/bg.png"), 80, 60, 0x00ff00u).isEmpty());
        QVERIFY(!vqtest::writeFileAt(xmlFolder + QStringLiteral("/huge.png"), vqtest::pngHeaderClaiming(60000, 60000))
                     .isEmpty());
        QVERIFY(vq::openTitle->commitChanges());
    }

    void cleanup()
    {
        if (vq::openTitle)
            vq::openTitle->commitChanges();
        bool closed = false;
        window->closeOpenTitle(&closed);
    }

    void importsTwoPagesAsNewDocument()
    {
        const QString path = writeDescription(
            "<page>\n" + xmlImageObject("page-image", QStringLiteral("bg.png"), " text=\"false\"")
            + "<object type=\"text\" left=\"1\" top=\"2\" width=\"300\" height=\"50\" image=\"b.png\">"
              "Hello <b class=\"x\">bold</b><br/> &amp; <i></i></object>\n"
            + xmlImageObject("image", QStringLiteral("a.png"))
            + "<search><letters>Ab c</letters><coords>1,1;5,1;9,1;</coords></search>\n</page>\n"
              "<page>\n" + xmlImageObject("image", QStringLiteral("a.png")) + "<other><object type=\"image\"/></other>\n</page>\n");
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QStringLiteral("Import ok|Import proběhl v pořádku."));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from pages;")), QStringList{"2"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select type, src, prev_img, ifnull(locked_by, '') <> '', deactivated "
                                                       "from items order by id;")),
                 (QStringList{"image|images/pg0001/bg.png|N|1|1",
                              "text|Hello <b class=\"x\">bold</b><br /> &amp; <i></i>|images/pg0001/b.png|0|0",
                              "image|images/pg0001/a.png|N|0|0", "image|images/pg0002/a.png|N|0|0"}));
        QCOMPARE(titleFiles(QStringLiteral("images/pg0001")),
                 (QStringList{"a.png", "b.png", "bg.png"}));
        QCOMPARE(titleFiles(QStringLiteral("images/pg0002")), QStringList{"a.png"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select letters, coords from letter_coords;")),
                 QStringList{"Ab c|1,1;5,1;9,1;"});
    }

    // The same import as a user makes it: "Soubor" → "Import" →
    // "Importovat XML soubor" clicked on the display, the file typed into the
    // file dialog, the options read and confirmed, the closing message read.
    void importsThroughTheRealMenu()
    {
        const QString path = writeDescription(
            "<page>\n" + xmlImageObject("page-image", QStringLiteral("bg.png"), " text=\"false\"")
            + "<object type=\"text\" left=\"1\" top=\"2\" width=\"300\" height=\"50\">Ahoj</object>\n"
            + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n<page>\n"
            + xmlImageObject("image", QStringLiteral("b.png")) + "</page>\n");
        auto *action = window->findChild<QAction *>(QStringLiteral("actionImportXML"));
        QVERIFY(action);
        QString optionsRead;
        QString messageRead;
        QString message;
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("QFileDialog"), [&](QWidget *w, vqtest::ModalDriver &d) {
            auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                d.problem += QStringLiteral(" no file name field");
                return;
            }
            name->setText(path);
            d.key(name, QStringLiteral("Return"));
        });
        driver.add(QStringLiteral("vq::ImportXMLDialog"), [&](QWidget *w, vqtest::ModalDriver &d) {
            vqtest::waitForScreenText(w->frameGeometry(), {QStringLiteral("Zahrnovat podkladové rastry")},
                                      &optionsRead);
            auto *box = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            d.click(box ? box->button(QDialogButtonBox::Ok) : nullptr);
        });
        driver.add(QStringLiteral("Import ok"), [&](QWidget *w, vqtest::ModalDriver &d) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                message = box->windowTitle() + QLatin1Char('|') + box->text();
            vqtest::waitForScreenText(w->frameGeometry(), {QStringLiteral("Import proběhl v pořádku")}, &messageRead);
            vqtest::ModalDriver::pressBox(QMessageBox::Ok)(w, d);
        });
        // The imported text items are shown as pictures, which the window
        // tells once.
        driver.add(QStringLiteral("Zobrazení textu"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        QString problem;
        QVERIFY2(vqtest::chooseFromMenuBar(window, action, &problem), qPrintable(problem));
        VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
        QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.problem + driver.seenText()));
        QVERIFY2(vqtest::ocrPlain(optionsRead).contains(vqtest::ocrPlain(QStringLiteral("podkladové rastry"))),
                 qPrintable(optionsRead));
        QCOMPARE(message, QStringLiteral("Import ok|Import proběhl v pořádku."));
        QVERIFY2(vqtest::ocrPlain(messageRead).contains(vqtest::ocrPlain(QStringLiteral("Import proběhl"))),
                 qPrintable(messageRead));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from pages;")), QStringList{"2"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select type, src, ifnull(locked_by, '') <> '', deactivated "
                                                       "from items order by id;")),
                 (QStringList{"image|images/pg0001/bg.png|1|1", "text|Ahoj|0|0", "image|images/pg0001/a.png|0|0",
                              "image|images/pg0002/b.png|0|0"}));
        QCOMPARE(titleFiles(QStringLiteral("images/pg0001")), (QStringList{"a.png", "bg.png"}));
        QCOMPARE(titleFiles(QStringLiteral("images/pg0002")), QStringList{"b.png"});
    }

    // A long text is one object like any other: its page is made with the
    // text as the description holds it, its words positioned unless the text
    // is too long for that, when it is shown as it flows.
    void importsLongTexts_data()
    {
        QTest::addColumn<int>("chars");
        QTest::addColumn<bool>("positioned");
        QTest::newRow("20 KiB") << 20 * 1024 << true;
        QTest::newRow("100 KiB") << 100 * 1024 << true;
        QTest::newRow("300 KiB") << 300 * 1024 << false;
    }

    void importsLongTexts()
    {
        QFETCH(int, chars);
        QFETCH(bool, positioned);
        int words = 0;
        const QString text = paragraphs(chars, &words);
        const QString path = writeDescription("<page>\n" + xmlImageObject("image", QStringLiteral("a.png"))
                                              + "<object type=\"text\" left=\"5\" top=\"6\" width=\"500\" "
                                                "height=\"400\">" + text.toUtf8() + "</object>\n</page>\n");
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        QElapsedTimer timer;
        timer.start();
        window->on_actionImportXML_triggered();
        const qint64 ms = timer.elapsed();
        qInfo("%d characters, %d words: imported in %lld ms", int(text.size()), words, ms);
        QCOMPARE(lastTitle(answers), QStringLiteral("Import ok|Import proběhl v pořádku."));
        // The layout of a text this long once took minutes.
        QVERIFY2(ms < 30000, qPrintable(QString::number(ms)));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select p.ord, i.type, i.left, i.top, i.width from items i "
                                                       "join pages p on p.id = i.pg_id order by i.id;")),
                 (QStringList{"1|image|10|20|30", "1|text|5|6|500"}));
        const QStringList src = sqliteLines(titlePath, QStringLiteral("select src from items where type = 'text';"));
        QVERIFY2(src == QStringList{text}, qPrintable(QStringLiteral("%1 lines, the first %2 characters")
                                                            .arg(src.size())
                                                            .arg(src.value(0).size())));
        // Every word has its positioned copy, the first and the last too.
        const QString copies = QStringLiteral("select length(src2) > 0, instr(src2, 'id=\"id1_copy\"') > 0, "
                                              "instr(src2, 'id=\"id%1_copy\"') > 0, instr(src2, 'id=\"id%2_copy\"') > 0 "
                                              "from items where type = 'text';")
                                   .arg(words)
                                   .arg(words + 1);
        QCOMPARE(sqliteLines(titlePath, copies),
                 QStringList{positioned ? QStringLiteral("1|1|1|0") : QStringLiteral("0|0|0|0")});
    }

    void failuresLeaveTheSavedTitle_data()
    {
        QTest::addColumn<QByteArray>("pages");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters without pairs")
            << QByteArray("<page><object type=\"image\" left=\"1\" top=\"1\" width=\"5\" height=\"5\" file=\"a.png\"/>"
                          "</page>\n<page><search><letters>ab</letters><coords>1,1</coords></search></page>\n")
            << QStringLiteral("Počet písmen v 'letters' (2) nesouhlasí s počtem dvojic v 'coords' (1).");
        QTest::newRow("failure on the third page")
            << QByteArray("<page>" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n<page>"
                          + xmlImageObject("image", QStringLiteral("b.png")) + "</page>\n<page>"
                          + xmlImageObject("image", QStringLiteral("b.png"))
                          + "<object type=\"text\" top=\"1\" width=\"5\" height=\"5\"/></page>\n")
            << QStringLiteral("Atribut left tagu object chybí nebo je neplatný.");
        QTest::newRow("picture outside the page folder")
            << QByteArray("<page>" + xmlImageObject("image", QStringLiteral("../../../victim.png")) + "</page>\n")
            << QStringLiteral(" nelze zkopírovat.");
        QTest::newRow("picture over the size limit")
            << QByteArray("<page>" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n<page>"
                          + xmlImageObject("image", QStringLiteral("huge.png")) + "</page>\n")
            << QStringLiteral("huge.png se nepodařilo načíst jako obrázek.");
        // Each quotation mark takes six characters once escaped: the text
        // grows past the size of a title's text while the file stays below.
        QTest::newRow("text longer than a title text")
            << QByteArray("<page>" + xmlImageObject("image", QStringLiteral("a.png"))
                          + "<object type=\"text\" left=\"1\" top=\"1\" width=\"5\" height=\"5\">"
                          + QByteArray(11 * 1024 * 1024, '"') + "</object></page>\n")
            << QStringLiteral("Text objektu je příliš dlouhý.");
    }

    void failuresLeaveTheSavedTitle()
    {
        QFETCH(QByteArray, pages);
        QFETCH(QString, message);
        // A page and an item of the saved title, and a file beside the title
        // folder where a hostile description points.
        QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                               "values(?, 'rect', 0, 0, 5, 5, 1, '');"),
                                {vq::openTitle->activePageId()}) > 0);
        QVERIFY(vq::openTitle->commitChanges());
        const QString victim = sandbox.filePath(QStringLiteral("victim.png"));
        QVERIFY(!vqtest::writePictureAt(victim, 7, 7).isEmpty());
        const QByteArray victimBefore = vqtest::fileSha256(victim);
        const QString before = dump();
        QVERIFY(before.contains(QLatin1String("'rect'")));
        const QStringList imagesBefore = titleFiles(QStringLiteral("images"));
        const QString path = writeDescription(pages);
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        window->on_actionImportXML_triggered();
        const QString shown = lastTitle(answers);
        QVERIFY2(shown.startsWith(QLatin1String("Chyba importu|")) && shown.endsWith(message), qPrintable(shown));
        if (message.startsWith(QLatin1String("Počet")))
            QVERIFY2(shown.contains(QStringLiteral("Nesprávné XML na ")), qPrintable(shown));
        QCOMPARE(dump(), before);
        QCOMPARE(titleFiles(QStringLiteral("images")), imagesBefore);
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/images/pg0001")));
        QCOMPARE(vqtest::fileSha256(victim), victimBefore);
        QCOMPARE(vq::openTitle->pagesCache.size(), 1);
        // The title rolled back is edited and saved as before.
        QVERIFY(vq::openTitle->insertPageAfterActive());
        QVERIFY(vq::openTitle->commitChanges());
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from pages;")), QStringList{"2"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from items where type = 'rect';")),
                 QStringList{"1"});
    }

    void appendsAfterTheLastPage()
    {
        // Highest ord 12, highest page id 40.
        for (int ord = 2; ord <= 12; ++ord)
            QVERIFY(vqtest::execSql(QStringLiteral("insert into pages(id, ord, doc_id) values(?, ?, 1);"),
                                    {ord == 5 ? 40 : ord + 1, ord}) > 0);
        QVERIFY(vq::openTitle->commitChanges());
        vq::openTitle->reloadPageCache();
        const QString path = writeDescription("<page>" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n");
        vqtest::ModalAnswerer answers;
        XmlImportOptions options;
        options.append = true;
        pushImport(answers, path, options);
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QStringLiteral("Import ok|Import proběhl v pořádku."));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select p.ord, i.src from items i join pages p on p.id = i.pg_id "
                                                       "where i.type = 'image';")),
                 QStringList{"13|images/pg0041/a.png"});
        QCOMPARE(titleFiles(QStringLiteral("images/pg0041")), QStringList{"a.png"});
    }

    void fillsSearchCoordinates()
    {
        // Ords 1 to 5, ord 3 hidden; letters on ord 5 that the import does not reach.
        for (int ord = 2; ord <= 5; ++ord)
            QVERIFY(vqtest::execSql(QStringLiteral("insert into pages(id, ord, doc_id, hidden) values(?, ?, 1, ?);"),
                                    {ord, ord, ord == 3 ? 1 : 0}) > 0);
        QVERIFY(vqtest::execSql(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(5, 'z', '1,1');"))
                > 0);
        QVERIFY(vq::openTitle->commitChanges());
        vq::openTitle->reloadPageCache();
        QByteArray pages;
        for (int n = 1; n <= 6; ++n)
            pages += QStringLiteral("<page><object type=\"image\" left=\"1\" top=\"1\" width=\"5\" height=\"5\" "
                                    "file=\"a.png\"/><search><letters>p%1</letters><coords>1,1;2,2</coords></search>"
                                    "</page>\n")
                         .arg(n)
                         .toUtf8();
        const QString path = writeDescription(pages);
        vqtest::ModalAnswerer answers;
        answers.pushValue(path);
        answers.pushDialog([](QWidget *dialog) {
            auto *background = dialog->findChild<QCheckBox *>(QStringLiteral("cbIncludePgBg"));
            auto *only = dialog->findChild<QCheckBox *>(QStringLiteral("cbOnlyLetterCoords"));
            auto *xmlSkip = dialog->findChild<QSpinBox *>(QStringLiteral("xmlSkipBegin"));
            auto *skipEnd = dialog->findChild<QSpinBox *>(QStringLiteral("skipEnd"));
            auto *count = dialog->findChild<QLabel *>(QStringLiteral("cnt"));
            if (!background || !only || !xmlSkip || !skipEnd || !count)
                return int(QDialog::Rejected);
            background->setChecked(false);
            if (!only->isEnabled())
                return int(QDialog::Rejected);
            only->setChecked(true);
            xmlSkip->setValue(2);
            skipEnd->setValue(1);
            return count->text() == QLatin1String("3") ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QStringLiteral("Import ok|Import proběhl v pořádku."));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select p.ord, l.letters, l.coords from letter_coords l "
                                                       "join pages p on p.id = l.pg_id order by p.ord;")),
                 (QStringList{"1|p3|1,1;2,2", "2|p4|1,1;2,2", "4|p5|1,1;2,2"}));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from items where type = 'image';")),
                 QStringList{"0"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from pages;")), QStringList{"5"});
    }

    void unsavedChangesAreOffered_data()
    {
        QTest::addColumn<bool>("append");
        QTest::newRow("new document") << false;
        QTest::newRow("append") << true;
    }

    void unsavedChangesAreOffered()
    {
        QFETCH(bool, append);
        QVERIFY(vq::openTitle->insertPageAfterActive());
        QCOMPARE(vq::openTitle->pagesCache.size(), 2);
        const QString path = writeDescription("<page>" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n");
        vqtest::ModalAnswerer answers;
        XmlImportOptions options;
        options.append = append;
        pushImport(answers, path, options);
        answers.push(QMessageBox::Cancel);
        window->on_actionImportXML_triggered();
        QVERIFY(answers.sawText(QStringLiteral("Uložit změny v souboru %1?").arg(QFileInfo(titlePath).fileName())));
        QCOMPARE(lastTitle(answers), QString());
        QCOMPARE(vq::openTitle->pagesCache.size(), 2);
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/images/pg0001")));
    }

    void repairsAreReviewed()
    {
        const QString path = writeDescription(
            "<page><object type=\"text\" left=\"1\" top=\"2\" width=\"3\" height=\"4\">1 < 2\n&x and</object></page>\n");
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        int rows = -1;
        QList<int> heights;
        answers.pushDialog([&](QWidget *dialog) {
            auto *table = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
            if (!table || dialog->windowTitle() != QStringLiteral("Import souboru XML - oprava chyb"))
                return int(QDialog::Rejected);
            dialog->show();
            rows = table->model()->rowCount();
            for (int row = 0; row < rows; ++row)
                heights << table->rowHeight(row);
            QAbstractItemModel *model = table->model();
            // A control byte is refused, an entity taken.
            if (model->setData(model->index(4, 1), QStringLiteral("a\x01")))
                return int(QDialog::Rejected);
            if (!model->setData(model->index(4, 1), QStringLiteral("&#38;")))
                return int(QDialog::Rejected);
            dialog->hide();
            return int(QDialog::Accepted);
        });
        window->on_actionImportXML_triggered();
        QVERIFY2(rows == 5, qPrintable(lastTitle(answers)));
        QCOMPARE(heights.value(2), 1);
        QCOMPARE(lastTitle(answers), QStringLiteral("Import ok|Import proběhl v pořádku."));
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select replace(src, char(10), '/') from items where type = 'text';")),
                 QStringList{"1 &lt; 2/&amp;x and"});
    }

    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QByteArray>("text");
        const QByteArray bare("a < b");
        QByteArray control;
        for (int i = 0; i < 1001; ++i)
            control += "x\x02";
        QTest::newRow("file dialog") << 0 << bare;
        QTest::newRow("options") << 1 << bare;
        QTest::newRow("review") << 2 << bare;
        QTest::newRow("control characters") << 2 << control;
    }

    void cancelChangesNothing()
    {
        QFETCH(int, step);
        QFETCH(QByteArray, text);
        const QString path = writeDescription("<page><object type=\"text\" left=\"1\" top=\"2\" width=\"3\" "
                                              "height=\"4\">" + text + "</object></page>\n");
        const QString before = dump();
        vqtest::ModalAnswerer answers;
        // What is not queued is cancelled.
        if (step == 1)
            answers.pushValue(path);
        if (step == 2)
            pushImport(answers, path, XmlImportOptions());
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QString());
        if (text.contains('\x02')) {
            QCOMPARE(answers.last().title, QStringLiteral("Nepřípustné znaky"));
            QVERIFY(answers.last().text.contains(QStringLiteral(" obsaje 1001 znaků")));
        }
        QCOMPARE(dump(), before);
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("/images/pg0001")));
    }

    void optionsFollowTheBoxes()
    {
        for (int ord = 2; ord <= 10; ++ord)
            QVERIFY(vqtest::execSql(QStringLiteral("insert into pages(id, ord, doc_id) values(?, ?, 1);"), {ord, ord})
                    > 0);
        QVERIFY(vq::openTitle->commitChanges());
        vq::openTitle->reloadPageCache();
        vq::ImportXMLDialog dialog;
        auto box = [&](const char *name) { return dialog.findChild<QCheckBox *>(QLatin1String(name)); };
        auto *skipBegin = dialog.findChild<QSpinBox *>(QStringLiteral("skipBegin"));
        auto *skipEnd = dialog.findChild<QSpinBox *>(QStringLiteral("skipEnd"));
        auto *count = dialog.findChild<QLabel *>(QStringLiteral("cnt"));
        QVERIFY(skipBegin && skipEnd && count && box("cbOnlyLetterCoords"));
        QCOMPARE(count->text(), QStringLiteral("10"));
        QVERIFY(!box("cbOnlyLetterCoords")->isEnabled());
        box("cbIncludePgBg")->setChecked(false);
        QVERIFY(box("cbOnlyLetterCoords")->isEnabled());
        QVERIFY(!skipBegin->isEnabled());
        box("cbOnlyLetterCoords")->setChecked(true);
        QVERIFY(skipBegin->isEnabled() && skipEnd->isEnabled());
        skipBegin->setValue(3);
        skipEnd->setValue(2);
        QCOMPARE(count->text(), QStringLiteral("5"));
        QCOMPARE(skipBegin->maximum(), 7);
        QCOMPARE(skipEnd->maximum(), 6);
        int firstOrd = -1;
        int toFill = 0;
        int xmlSkip = -1;
        QVERIFY(dialog.fillParameters(firstOrd, toFill, xmlSkip));
        QCOMPARE(firstOrd, 4);
        QCOMPARE(toFill, 5);
        QCOMPARE(xmlSkip, 0);
        box("cbAppend")->setChecked(true);
        QVERIFY(!box("cbOnlyLetterCoords")->isChecked());
        QVERIFY(!box("cbOnlyLetterCoords")->isEnabled());
        QVERIFY(!skipBegin->isEnabled());
        QVERIFY(!dialog.fillParameters(firstOrd, toFill, xmlSkip));
    }
};

QTEST_MAIN(TstImportXml)
#include "tst_importxml_xvfb.moc"
