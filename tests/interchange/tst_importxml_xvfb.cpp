// Importing an XML page description through the main window's action, the
// dialogs answered as a user answers them; the title is read back with
// sqlite3 and its folder listed.
#include "ThreadCpuClock.h"
#include "../titledb/SqliteCli.h"
#include "CraftedPictures.h"
#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "ModalDriver.h"
#include "NewTitle.h"
#include "PlantedFolderLink.h"
#include "ScreenText.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "interchange/ImportXMLDialog.h"
#include "items/TextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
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
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QTimer>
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

// The child that imports a large text through the window's action on the
// title its parent made: <title> <description> <where to cancel or "-">.
const char largeImportSwitch[] = "--large-text-import";
// 60 MB of Czech paragraphs, below the 64 MiB of a title text.
const int largeTextBytes = 60 * 1000 * 1000;
const qint64 largeImportPeakLimitKb = 500 * 1024;
// The whole action, the page with the text laid out after it: the item's
// text and the web view's layout of it, read into the page's body at once.
// Loaded as a document the text was held three times more as the engine
// read it (a UTF-8 copy, the engine's copy of that and the source it
// decoded), some 100 to 150 MB over the limit. Nothing else may read the
// text whole meanwhile (the title's media list once did, twice over).
const qint64 largeImportShownLimitKb = 500 * 1024;
// The whole process at its most, the window's own start and libraries
// counted: the engine's elements read from the text and their layout, the
// item keeping no copy of the text beside them once its page read it (its
// copy stood there once, some 90 MB). Read into the body whole the engine
// held one more copy of the text beside them, some 80 MB more.
const qint64 largeImportProcessLimitKb = 500 * 1024;
const int largeImportMs = 240000;

QByteArray largeText()
{
    int words = 0;
    const QByteArray paragraph = paragraphs(1, &words).toUtf8();
    return paragraph.repeated(largeTextBytes / paragraph.size());
}

// A "VmHWM" or "VmRSS" line of the process's own status, in kB; -1 when
// unread.
qint64 ownStatusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

// The height of the page's text item that holds more than textChars
// characters once the page shows it laid out whole (its page no longer
// loading); -1 while it is not.
int laidOutTextHeight(QGraphicsScene *scene, int textChars)
{
    if (!scene)
        return -1;
    for (QGraphicsItem *item : scene->items()) {
        auto *text = dynamic_cast<vq::TextItem *>(item);
        // Once its page read it, the item leaves a long text in the title.
        if (text && (text->src.size() > textChars || text->keepsSrcInTitle()))
            return text->isLoading ? -1 : int(text->size().height());
    }
    return -1;
}

// A progress dialog as the child saw it while it was shown.
struct ProgressSeen {
    QPointer<QProgressDialog> dialog;
    QString title;
    QString label;
    QString cancel;
    int maximum = 0;
    QList<int> values;
};

// What the child printed: each progress dialog in a few words (its title,
// cancel button, range, and "advanced" when its bar moved on at least twice
// and never went back, else its values), the boxes shown, and the peaks.
struct LargeImportAccount {
    QStringList dialogs;
    QStringList shown;
    qint64 importKb = -1;
    qint64 importMs = -1;
    qint64 wholeKb = -1;
    qint64 wholeMs = -1;
    qint64 processKb = -1;
    int loadsAfter = -1;
    int textHeight = -1;

    static LargeImportAccount read(const QString &said)
    {
        LargeImportAccount account;
        for (const QString &line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList parts = line.split(QLatin1Char('\t'));
            const QString &kind = parts.at(0);
            if (kind == QLatin1String("progress") && parts.size() == 6) {
                const QStringList values = parts.at(5).split(QLatin1Char(','), Qt::SkipEmptyParts);
                bool rising = values.size() >= 3;
                for (int i = 1; i < values.size(); ++i)
                    rising = rising && values.at(i).toInt() > values.at(i - 1).toInt();
                account.dialogs << QStringList{parts.at(2), parts.at(1), parts.at(3),
                                               parts.at(4).toInt() > 0 ? QStringLiteral("range")
                                                                       : QStringLiteral("no range"),
                                               rising ? QStringLiteral("advanced") : parts.at(5)}
                                       .join(QLatin1Char('|'));
            } else if (kind == QLatin1String("shown")) {
                account.shown << parts.mid(1).join(QLatin1Char('\t'));
            } else if (kind == QLatin1String("import")) {
                account.importKb = parts.value(1).toLongLong();
                account.importMs = parts.value(2).toLongLong();
            } else if (kind == QLatin1String("whole")) {
                account.wholeKb = parts.value(1).toLongLong();
                account.wholeMs = parts.value(2).toLongLong();
                account.processKb = parts.value(3).toLongLong();
            } else if (kind == QLatin1String("text")) {
                account.textHeight = parts.value(1).toInt();
            } else if (kind == QLatin1String("loads")) {
                account.loadsAfter = parts.value(1).toInt();
            }
        }
        return account;
    }

    // The dialogs whose label starts so.
    QStringList dialogsOf(const QString &label) const
    {
        QStringList found;
        for (const QString &dialog : dialogs) {
            if (dialog.startsWith(label + QLatin1Char('|')))
                found << dialog;
        }
        return found;
    }
};

class LargeImportChild : private vqtest::TitleWindowFixture
{
public:
    // Imports through the action, the dialogs answered and every progress
    // dialog watched; "Zrušit" is clicked once the progress whose label
    // starts with cancelAt has moved on twice. Prints what it saw.
    int run(const QString &title, const QString &description, const QString &cancelAt)
    {
        if (!openTitleWindowOn(title))
            return 2;
        vqtest::ModalAnswerer answers;
        answers.pushValue(description);
        answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
        // The import is over when it says so; the page is shown after.
        QElapsedTimer clock;
        qint64 importPeakKb = -1;
        qint64 importMs = -1;
        int loadsAtEnd = -1;
        answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &shown) {
            if (importPeakKb < 0 && shown.title == QLatin1String("Import ok")) {
                importPeakKb = ownStatusKb("VmHWM:");
                importMs = clock.elapsed();
                loadsAtEnd = vq::VarnelFile::pageLoadCount();
            }
        });
        QList<ProgressSeen> seen;
        bool clicked = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            auto *button = dialog->findChild<QPushButton *>();
            if (seen.isEmpty() || seen.last().dialog != dialog) {
                ProgressSeen next;
                next.dialog = dialog;
                next.title = dialog->windowTitle();
                next.label = dialog->labelText();
                next.cancel = button ? button->text() : QString();
                seen.append(next);
            }
            ProgressSeen &now = seen.last();
            now.maximum = qMax(now.maximum, dialog->maximum());
            if (dialog->maximum() > 0 && dialog->value() >= 0
                && (now.values.isEmpty() || now.values.last() != dialog->value()))
                now.values.append(dialog->value());
            if (!clicked && cancelAt != QLatin1String("-") && now.label.startsWith(cancelAt) && now.values.size() >= 3
                && button) {
                clicked = true;
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        watch.start();
        // The peak from here on: the window's own start is not counted. The
        // process's own peak is the higher of the two.
        const qint64 startPeakKb = ownStatusKb("VmHWM:");
        QFile peak(QStringLiteral("/proc/self/clear_refs"));
        if (peak.open(QIODevice::WriteOnly))
            peak.write("5");
        peak.close();
        const qint64 rssBeforeKb = ownStatusKb("VmRSS:");
        clock.start();
        window->findChild<QAction *>(QStringLiteral("actionImportXML"))->trigger();
        // The web engine may read a long text on after the action returned:
        // the page is shown once its text is laid out. A cancelled import
        // shows no such text.
        int textHeight = -1;
        if (cancelAt == QLatin1String("-"))
            vqtest::waitUntil([&] { return (textHeight = laidOutTextHeight(window->pageScene(), largeTextBytes / 2)) > 0; });
        const qint64 ms = clock.elapsed();
        const qint64 wholePeakKb = ownStatusKb("VmHWM:");
        watch.stop();
        for (const ProgressSeen &dialog : qAsConst(seen)) {
            QStringList values;
            for (const int value : dialog.values)
                values << QString::number(value);
            std::printf("progress\t%s\t%s\t%s\t%d\t%s\n", qPrintable(dialog.title), qPrintable(dialog.label),
                        qPrintable(dialog.cancel), dialog.maximum, qPrintable(values.join(QLatin1Char(','))));
        }
        for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
            if (shown.kind != QLatin1String("dialog") && !shown.kind.startsWith(QLatin1String("get")))
                std::printf("shown\t%s|%s\n", qPrintable(shown.title), qPrintable(shown.text));
        }
        std::printf("import\t%lld\t%lld\n", importPeakKb < 0 ? -1 : importPeakKb - rssBeforeKb, importMs);
        std::printf("whole\t%lld\t%lld\t%lld\n", wholePeakKb - rssBeforeKb, ms,
                    startPeakKb < 0 || wholePeakKb < 0 ? -1 : qMax(startPeakKb, wholePeakKb));
        std::printf("text\t%d\n", textHeight);
        std::printf("loads\t%d\n", loadsAtEnd < 0 ? -1 : vq::VarnelFile::pageLoadCount() - loadsAtEnd);
        std::fflush(stdout);
        return 0;
    }
};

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
        // The work in processor time, which a loaded machine does not stretch.
        vqtest::ThreadCpuClock timer;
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

    // A text object of 60 MB, imported through the menu action by a child
    // program, whose peak memory the test's own does not hide: the check of
    // the file and the reading of its pages each show a progress that
    // advances and takes "Zrušit"; the import stays under 500 MiB above
    // the start and the whole process under 500 MiB; a cancel leaves the
    // title's rows and folders as they were.
    void largeTextShowsProgress_data()
    {
        QTest::addColumn<QString>("cancelAt");
        QTest::newRow("imported") << QStringLiteral("-");
        QTest::newRow("cancelled while checked") << QStringLiteral("Kontroluje se soubor");
        QTest::newRow("cancelled while read") << QStringLiteral("Načítají se stránky");
    }

    void largeTextShowsProgress()
    {
        QFETCH(QString, cancelAt);
        // The child's title is made on the default connection, which the
        // window's title would hold.
        bool closed = false;
        window->closeOpenTitle(&closed);
        QVERIFY(closed && !vq::openTitle);
        const QString folder = sandbox.filePath(QStringLiteral("velky%1").arg(round));
        const QString path = folder + QStringLiteral("/velky.vq");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Velký"), 800, 600));
        const QByteArray text = largeText();
        const QString description = writeDescription(
            "<page>\n" + xmlImageObject("image", QStringLiteral("a.png"))
            + "<object type=\"text\" left=\"1\" top=\"2\" width=\"300\" height=\"50\">Úvod</object>\n</page>\n"
              "<page>\n<object type=\"text\" left=\"5\" top=\"6\" width=\"500\" height=\"400\">"
            + text + "</object>\n</page>\n");
        const QString before = vqtest::sqliteCli(path, QStringLiteral(".dump")).out;
        QVERIFY(before.contains(QLatin1String("CREATE TABLE")));

        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(largeImportSwitch), path, description, cancelAt});
        QVERIFY2(child.waitForStarted(vqtest::waitMs), qPrintable(child.errorString()));
        const bool ended = child.waitForFinished(largeImportMs);
        if (!ended) {
            child.kill();
            child.waitForFinished(vqtest::waitMs);
        }
        const QString said = QString::fromUtf8(child.readAllStandardOutput());
        QVERIFY2(ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 qPrintable(QStringLiteral("the child %1 with %2; said: %3; errors: %4")
                                .arg(ended ? QStringLiteral("ended") : QStringLiteral("was stopped"))
                                .arg(child.exitCode())
                                .arg(said, QString::fromUtf8(child.readAllStandardError().right(3000)))));
        const LargeImportAccount seen = LargeImportAccount::read(said);
        const QString check = QStringLiteral("Kontroluje se soubor popis.xml");
        const QString read = QStringLiteral("Načítají se stránky ze souboru popis.xml");
        const QString progress = QStringLiteral("|Import souboru XML|Zrušit|range|advanced");
        if (cancelAt == QLatin1String("-")) {
            qInfo("%d bytes of text: imported in %lld ms at a peak %lld kB above the start; with the page shown "
                  "after it %lld ms and %lld kB, the process at its most %lld kB",
                  int(text.size()), seen.importMs, seen.importKb, seen.wholeMs, seen.wholeKb, seen.processKb);
            QCOMPARE(seen.dialogsOf(read), QStringList{read + progress});
            QCOMPARE(seen.shown.value(0), QStringLiteral("Import ok|Import proběhl v pořádku."));
            // The imported page is read and laid out once after the import.
            QCOMPARE(seen.loadsAfter, 1);
            // The text is shown laid out, its paragraphs running millions of
            // pixels down, before the peak is read.
            QVERIFY2(seen.textHeight > 1000000, qPrintable(QStringLiteral("the text item's height %1").arg(seen.textHeight)));
            QVERIFY2(seen.importKb > 0 && seen.importKb < largeImportPeakLimitKb,
                     qPrintable(QStringLiteral("%1 kB above the start (the limit %2 kB)")
                                    .arg(seen.importKb)
                                    .arg(largeImportPeakLimitKb)));
            // The whole action too, the page with the text shown after it.
            QVERIFY2(seen.wholeKb > 0 && seen.wholeKb < largeImportShownLimitKb,
                     qPrintable(QStringLiteral("%1 kB above the start with the page shown (the limit %2 kB)")
                                    .arg(seen.wholeKb)
                                    .arg(largeImportShownLimitKb)));
            // And the process as a whole, its start with it.
            QVERIFY2(seen.processKb > 0 && seen.processKb < largeImportProcessLimitKb,
                     qPrintable(QStringLiteral("the process at its most %1 kB (the limit %2 kB)")
                                    .arg(seen.processKb)
                                    .arg(largeImportProcessLimitKb)));
            const QString whole = QString::fromUtf8(text);
            QCOMPARE(sqliteLines(path, QStringLiteral("select p.ord, i.type, length(i.src), substr(i.src, 1, 30), "
                                                      "substr(i.src, -30) from items i join pages p on p.id = i.pg_id "
                                                      "order by i.id;")),
                     (QStringList{QStringLiteral("1|image|19|images/pg0001/a.png|images/pg0001/a.png"),
                                  QStringLiteral("1|text|4|Úvod|Úvod"),
                                  QStringLiteral("2|text|%1|%2|%3")
                                      .arg(whole.size())
                                      .arg(whole.left(30), whole.right(30))}));
            return;
        }
        // Stopped where the user clicked: nothing after it ran.
        const bool whileChecked = check.startsWith(cancelAt);
        QCOMPARE(seen.dialogsOf(whileChecked ? check : read), QStringList{(whileChecked ? check : read) + progress});
        if (whileChecked)
            QCOMPARE(seen.dialogsOf(read), QStringList());
        QCOMPARE(seen.shown, QStringList());
        QCOMPARE(vqtest::sqliteCli(path, QStringLiteral(".dump")).out, before);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/images/pg0001")));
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
        QCOMPARE(vq::openTitle->pagesCache().size(), 1);
        // The title rolled back is edited and saved as before.
        QVERIFY(vq::openTitle->insertPageAfterActive());
        QVERIFY(vq::openTitle->commitChanges());
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from pages;")), QStringList{"2"});
        QCOMPARE(sqliteLines(titlePath, QStringLiteral("select count(*) from items where type = 'rect';")),
                 QStringList{"1"});
    }

    // A link where the import makes a page's picture folder, out of the
    // title or to another folder of it: the import is refused with the link
    // named, the title stays as saved, and nothing is written through it.
    void linkedPictureFolderIsRefused_data()
    {
        vqtest::PlantedFolderLink::addRows({QStringLiteral("images"), QStringLiteral("images/pg0001")});
    }

    void linkedPictureFolderIsRefused()
    {
        QFETCH(QString, level);
        QFETCH(bool, inside);
        const vqtest::PlantedFolderLink link(titleFolder, level, inside);
        QVERIFY(link.isValid());
        const QString before = dump();
        const QString path = writeDescription("<page>\n" + xmlImageObject("image", QStringLiteral("a.png"))
                                              + "<object type=\"text\" left=\"1\" top=\"2\" width=\"30\" "
                                                "height=\"40\" image=\"b.png\">Ahoj</object>\n</page>\n");
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QStringLiteral("Chyba importu|")
                                         + link.refusalFor(titleFolder + QStringLiteral("/images/pg0001")));
        QCOMPARE(dump(), before);
        QCOMPARE(link.targetEntries(), QStringList());
        QVERIFY(link.stands());
    }

    // The folder a link leads to holds the page folder already, empty: the
    // refused import takes nothing away there either.
    void refusedImportLeavesTheLinkedFolder()
    {
        const vqtest::PlantedFolderLink link(titleFolder, QStringLiteral("images"), false);
        QVERIFY(link.isValid());
        QVERIFY(QDir().mkpath(link.path() + QStringLiteral("/pg0001")));
        const QString path = writeDescription("<page>\n" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n");
        vqtest::ModalAnswerer answers;
        pushImport(answers, path, XmlImportOptions());
        window->on_actionImportXML_triggered();
        QCOMPARE(lastTitle(answers), QStringLiteral("Chyba importu|")
                                         + link.refusalFor(titleFolder + QStringLiteral("/images/pg0001")));
        QCOMPARE(link.targetEntries(), QStringList{QStringLiteral("pg0001")});
        QVERIFY(link.stands());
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
        QCOMPARE(vq::openTitle->pagesCache().size(), 2);
        const QString path = writeDescription("<page>" + xmlImageObject("image", QStringLiteral("a.png")) + "</page>\n");
        vqtest::ModalAnswerer answers;
        XmlImportOptions options;
        options.append = append;
        pushImport(answers, path, options);
        answers.push(QMessageBox::Cancel);
        window->on_actionImportXML_triggered();
        QVERIFY(answers.sawText(QStringLiteral("Uložit změny v souboru %1?").arg(QFileInfo(titlePath).fileName())));
        QCOMPARE(lastTitle(answers), QString());
        QCOMPARE(vq::openTitle->pagesCache().size(), 2);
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

int main(int argc, char **argv)
{
    if (argc >= 5 && qstrcmp(argv[1], largeImportSwitch) == 0) {
        QApplication app(argc, argv);
        LargeImportChild child;
        return child.run(QString::fromUtf8(argv[2]), QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4]));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstImportXml test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importxml_xvfb.moc"
