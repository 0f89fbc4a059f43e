// Every reader of a title's files, and the XML page import, the text items,
// the word list's pages file, the image maps and the HTML animation insert,
// on a file nested 100,000 deep and on one of 200 MB (or a title holding a
// value of 200 MB): each refuses it with its own message, in a
// child process of its own whose peak resident memory stays under 200 MB
// (a crash, a hang or a larger peak fails the case). The 200 MB files are
// written in large blocks and removed after their case.
//
// FOLVEX_READ_BOUNDS names the group of readers to run ("game", "template"
// or "other"); without it every reader runs.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleReaders.h"

#include "extras/wordlist/ShowWordsList.h"
#include "interchange/PageImports.h"
#include "items/TextItem.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/ClipboardText.h"
#include "titledb/FileItem.h"
#include "titledb/FileProp.h"
#include "titledb/ObjectListItems.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "imagemap/ImageMapRegion.h"

#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

const char childSwitch[] = "--read-bounded";
const int deep = 100000;
const qint64 hugeBytes = qint64(200) * 1024 * 1024;
const qint64 peakLimitKb = 200 * 1024;
// One case, child start and file included, on a busy machine.
const int caseMs = 90000;
const int regionImage = 4242;

const QString importTooDeep =
    QStringLiteral("Text objektu na {place} je vnořen příliš hluboko (nejvýše 256 úrovní značek).");
const QString textTooDeep = QStringLiteral("Text nelze zobrazit: jeho značky jsou vnořeny příliš hluboko.");
const QString textTooLong = QStringLiteral("Text nelze zobrazit: je příliš dlouhý.");
// The user's page for the HTML animation insert, alone in its folder.
const char animationFile[] = "animace.html";
const int scriptTags = 20000;

// The readers that are not game or exercise files, each run in the child on
// the file or title the parent made; the account as for the file readers.
using OtherRead = std::function<QString(const vqtest::ReaderPlace &, const QString &path)>;

QString peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("-1");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).simplified().split(' ').value(0));
    }
    return QStringLiteral("-1");
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

QString fromOneLine(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size()) {
            out += text.at(++i) == QLatin1Char('n') ? QLatin1Char('\n') : text.at(i);
            continue;
        }
        out += text.at(i);
    }
    return out;
}

// A text item of the HTML on the active page, laid out and painted as the
// page shows it; what it shows.
QString shownTextItem(const vqtest::ReaderPlace &place, const QString &html)
{
    vq::FileItem row;
    row.type = QStringLiteral("text");
    row.src = html;
    // A stored layout: the row is placed as it stands.
    row.src2 = QStringLiteral("<p>x</p>");
    row.width = 400;
    row.height = 100;
    row.visible = true;
    const int id = place.title->insertItem(row, place.title->activePageId());
    if (id <= 0)
        return QStringLiteral("no row");
    std::unique_ptr<QGraphicsItem> item(place.title->createSceneItem(place.scene, vq::VarnelFile::getItem(id)));
    auto *text = dynamic_cast<vq::TextItem *>(item.get());
    if (!text)
        return QStringLiteral("no text item");
    text->page()->mainFrame()->contentsSize();
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionGraphicsItem option;
    text->paint(&painter, &option, nullptr);
    return text->page()->mainFrame()->toPlainText().trimmed();
}

// The regions of the picture's map in a few words.
QString regionsAccount(int imageId)
{
    const QList<vq::ImageMapRegion> regions = vq::VarnelFile::readImageMap(imageId);
    int cycles = 0;
    for (const vq::ImageMapRegion &region : regions)
        cycles += region.cycles.size();
    return QStringLiteral("%1 regions, %2 cycles").arg(regions.size()).arg(cycles);
}

// What the text items of the active page show once it is loaded, in the
// order of their rows.
QString shownPageTexts(const vqtest::ReaderPlace &place)
{
    place.title->loadPageToScene(static_cast<vq::VarnelScene *>(place.scene), place.title->activePageId());
    QMap<int, QString> texts;
    for (QGraphicsItem *item : place.scene->items()) {
        if (auto *text = dynamic_cast<vq::TextItem *>(item))
            texts.insert(text->id, text->page()->mainFrame()->toPlainText().trimmed());
    }
    return texts.values().join(QStringLiteral(" | "));
}

// The id of the text row of 200 MB among the stored texts: its top, read
// without its text.
int storedLongTextId()
{
    QSqlQuery query;
    return query.exec(QStringLiteral("select id from items where type = 'text' and top = 120")) && query.next()
               ? query.value(0).toInt()
               : -1;
}

// A row's text in a few words: itself, or that it was left unread.
QString rowTextAccount(const vq::FileItem &row)
{
    if (row.srcUnread)
        return row.src.isEmpty() ? QStringLiteral("(unread)")
                                 : QStringLiteral("(unread, yet %1 characters)").arg(row.src.size());
    return row.src;
}

QMap<QString, OtherRead> otherReaders()
{
    QMap<QString, OtherRead> readers;
    readers.insert(QStringLiteral("XML page import"), [](const vqtest::ReaderPlace &, const QString &path) {
        vq::ImportXMLState state;
        QString message = vq::importXml(state);
        message.replace(path, QStringLiteral("{file}"));
        message.replace(QRegularExpression(QStringLiteral("^Nesprávné XML na \\d+\\. znaku - řádek \\d+, sloupec \\d+: ")),
                        QStringLiteral("{position}"));
        message.replace(QRegularExpression(QStringLiteral("\\d+\\. znaku - řádek \\d+, sloupec \\d+")),
                        QStringLiteral("{place}"));
        return message;
    });
    readers.insert(QStringLiteral("text item on a page"), [](const vqtest::ReaderPlace &place, const QString &path) {
        return shownTextItem(place, QString::fromUtf8(vqtest::readFileAt(path)));
    });
    readers.insert(QStringLiteral("text layout"), [](const vqtest::ReaderPlace &, const QString &path) {
        return QStringLiteral("%1 characters")
            .arg(vq::VarnelFile::getSrc2(400, QString::fromUtf8(vqtest::readFileAt(path))).size());
    });
    readers.insert(QStringLiteral("word list pages file"), [](const vqtest::ReaderPlace &, const QString &path) {
        vq::ShowWordsList dialog;
        return dialog.loadPagesFile(path) ? QStringLiteral("loaded") : QStringLiteral("refused");
    });
    readers.insert(QStringLiteral("image-map regions"), [](const vqtest::ReaderPlace &, const QString &) {
        return regionsAccount(regionImage);
    });
    readers.insert(QStringLiteral("image-map region paste"), [](const vqtest::ReaderPlace &place, const QString &) {
        const vq::FileItem picture = vq::VarnelFile::getItem(regionImage);
        const int pasted =
            place.title->pasteFromClipboard(vq::clipboardItemsText(place.title->fileName(), {&picture}), 10, true);
        return pasted > 0 ? QString(QStringLiteral("pasted: ") + regionsAccount(pasted)) : QStringLiteral("not pasted");
    });
    readers.insert(QStringLiteral("stored text item"), [](const vqtest::ReaderPlace &place, const QString &) {
        return shownPageTexts(place);
    });
    // Ctrl+A, Ctrl+C and Ctrl+V: the page's items named, then read to be
    // copied.
    readers.insert(QStringLiteral("stored text copy and paste"), [](const vqtest::ReaderPlace &place,
                                                                    const QString &) {
        const int pasted = place.title->pasteFromClipboard(place.title->pageItemsText(1), 10, true);
        return pasted > 0 ? QString(QStringLiteral("pasted: ") + shownPageTexts(place)) : QStringLiteral("not pasted");
    });
    readers.insert(QStringLiteral("stored text by id"), [](const vqtest::ReaderPlace &, const QString &) {
        return rowTextAccount(vq::VarnelFile::getItem(storedLongTextId()));
    });
    readers.insert(QStringLiteral("stored text object list"), [](const vqtest::ReaderPlace &, const QString &) {
        QStringList texts;
        for (const vq::FileItem &row : vq::readObjectListItems(1, QStringLiteral("text")))
            texts << rowTextAccount(row);
        return texts.join(QStringLiteral(" | "));
    });
    readers.insert(QStringLiteral("stored text file report"), [](const vqtest::ReaderPlace &, const QString &) {
        QString report;
        return vq::FileProp::itemFileReport(report) ? QString(QStringLiteral("report: ") + report)
                                                    : QStringLiteral("no report");
    });
    readers.insert(QStringLiteral("stored script include"), [](const vqtest::ReaderPlace &, const QString &) {
        return QStringLiteral("include: %1 characters").arg(vq::VarnelFile::includeScript().size());
    });
    readers.insert(QStringLiteral("stored item script by id"), [](const vqtest::ReaderPlace &, const QString &) {
        return QStringLiteral("script: %1 characters").arg(vq::VarnelFile::itemScript(storedLongTextId()).size());
    });
    // A new page renumbers the page references of every script.
    readers.insert(QStringLiteral("stored script page insert"), [](const vqtest::ReaderPlace &place,
                                                                   const QString &) {
        return place.title->insertPage(1) > 0 ? QStringLiteral("page inserted") : QStringLiteral("no page");
    });
    readers.insert(QStringLiteral("HTML animation insert"), [](const vqtest::ReaderPlace &place, const QString &) -> QString {
        if (const vq::FileItem *item = vq::MainWindow::instance()->insertHtmlAnimation(nullptr)) {
            // The copy loads the program's libraries, never a remote one.
            const QByteArray copied = vqtest::readFileAt(place.titleFolder + QLatin1Char('/') + item->src);
            return QStringLiteral("inserted, %1 scripts, %2 addresses")
                .arg(copied.count("<SCRIPT src=\"chybi"))
                .arg(copied.count("://"));
        }
        const QString swf = place.titleFolder + QStringLiteral("/swf");
        QStringList made;
        QDirIterator it(swf, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            made << QDir(swf).relativeFilePath(it.next());
        return QStringLiteral("refused, ")
            + (made.isEmpty() ? QStringLiteral("nothing copied") : made.join(QStringLiteral(", ")));
    });
    return readers;
}

// The child: opens the title, runs one reader on the path with every box
// answered, and prints what it showed, its account and its peak memory.
int runReaderChild(int argc, char **argv)
{
    // A reader that takes a file whole can grow to tens of gigabytes: it
    // fails at 4 GiB of data instead, and the machine it shares stays free.
    const rlimit data{rlim_t(4) << 30, rlim_t(4) << 30};
    setrlimit(RLIMIT_DATA, &data);
    QApplication app(argc, argv);
    const QString reader = QString::fromUtf8(argv[2]);
    const QString titlePath = QString::fromUtf8(argv[3]);
    const QString path = QString::fromUtf8(argv[4]);
    const QString titleFolder = QFileInfo(titlePath).absolutePath();
    vq::titlecontext::setDocFolder(titleFolder, 0);
    auto *title = new vq::VarnelFile(titlePath);
    vq::openTitle = title;
    auto *scene = new vq::VarnelScene;
    QGraphicsView view(scene);
    view.resize(800, 600);
    vq::MainWindow::instance()->setPageScene(scene);
    const vqtest::ReaderPlace place{title, scene, titleFolder};

    QString account;
    vqtest::ModalAnswerer answers;
    const vqtest::TitleReader fileReader = vqtest::titleReaders().value(reader);
    if (fileReader.read) {
        account = fileReader.read(place, QFileInfo(path).absolutePath());
    } else {
        const OtherRead read = otherReaders().value(reader);
        if (!read) {
            std::printf("unknown reader\n");
            return 2;
        }
        // The import asks for its file and its options, the insert for its
        // file.
        answers.pushValue(path);
        if (reader == QLatin1String("XML page import"))
            answers.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
        account = read(place, path);
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    for (const vqtest::ModalAnswerer::Shown &shown : answers.shown()) {
        if (shown.kind == QLatin1String("dialog") || shown.kind.startsWith(QLatin1String("get")))
            continue;
        const QString text = QString(shown.text).replace(folder, QStringLiteral("{folder}"));
        std::printf("shown\t%s\n", oneLine(text).toUtf8().constData());
    }
    std::printf("account\t%s\n", oneLine(account).toUtf8().constData());
    std::printf("peak\t%s\n", peakKb().toUtf8().constData());
    std::fflush(stdout);
    vq::MainWindow::instance()->setPageScene(nullptr);
    vq::openTitle = nullptr;
    delete scene;
    delete title;
    return 0;
}

// How the parent makes the file of a case.
enum class CaseFile { Deep, Huge, LongText, ManyScripts };

} // namespace

class TestReadBounds : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bounded_data();
    void bounded();

private:
    std::unique_ptr<vqtest::TempTitleDir> dir;
    // The user's own files, outside any title.
    QTemporaryDir userFiles;
    // Writes the case's file (or the title it needs) and returns its path;
    // titlePath is the title the child opens. Empty on failure.
    QString prepare(const QString &reader, CaseFile kind, QString *titlePath, std::unique_ptr<vqtest::TempTitleDir> *own);
    // The titles that hold a row of 200 MB, each made by make once under its
    // kind's name and copied for every case of that kind: a case may change
    // its copy, never the one made.
    QTemporaryDir madeTitles;
    bool copyOfTitle(const QString &kind, const QString &to, const std::function<bool(const QString &)> &make);
};

namespace {

bool inGroup(const QString &reader)
{
    const QString group = qEnvironmentVariable("FOLVEX_READ_BOUNDS");
    if (group.isEmpty())
        return true;
    if (group == QLatin1String("other"))
        return !reader.startsWith(QLatin1String("game")) && !reader.startsWith(QLatin1String("template"));
    return reader.startsWith(group);
}

// Writes head, bytes of filler text in blocks of 8 MiB and tail.
bool writeHuge(const QString &path, const QByteArray &head, char filler, const QByteArray &tail)
{
    QFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(8 * 1024 * 1024, filler);
    bool ok = file.write(head) == head.size();
    for (qint64 written = 0; ok && written < hugeBytes; written += block.size())
        ok = file.write(block) == block.size();
    return ok && file.write(tail) == tail.size();
}

const char importHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"800\" height=\"600\">"
                          "<page><object type=\"text\" left=\"10\" top=\"20\" width=\"300\" height=\"50\">";
const char importTail[] = "</object></page></document>\n";

QByteArray nestedHtml(int depth)
{
    return QByteArray("<html><body>") + QByteArray("<div>").repeated(depth) + "slovo"
           + QByteArray("</div>").repeated(depth) + "</body></html>";
}

// An exported animation whose every script names one of two libraries the
// program does not carry.
QByteArray manyScriptsHtml()
{
    QByteArray page("<html><head>");
    for (int i = 0; i < scriptTags; ++i)
        page += QByteArray("<SCRIPT src=\"https://cdn.example.org/lib/chybi") + QByteArray::number(1 + i % 2)
                + ".js\"></script>\n";
    return page + "</head><body><div id=\"stage\"></div></body></html>";
}

// Runs the statements with their values on the title file, as another
// program writes its rows; false, with a warning, when one fails.
bool writeRows(const QString &titlePath, const QList<QPair<QString, QVariantList>> &statements)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(titlePath);
        ok = db.open();
        for (int i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(db);
            ok = query.prepare(statements.at(i).first);
            for (const QVariant &value : statements.at(i).second)
                query.addBindValue(value);
            ok = ok && query.exec();
            if (!ok)
                qWarning("%s", qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
    return ok;
}

// A text of 200 MB made by SQLite itself.
const char hugeText[] = "replace(hex(zeroblob(?)), '00', 'slov')";

} // namespace

bool TestReadBounds::copyOfTitle(const QString &kind, const QString &to,
                                 const std::function<bool(const QString &)> &make)
{
    const QString made = madeTitles.filePath(kind + QStringLiteral("/") + QFileInfo(to).fileName());
    if (!QFileInfo::exists(made)) {
        if (!QDir().mkpath(QFileInfo(made).absolutePath()) || !make(made)) {
            QFile::remove(made);
            return false;
        }
    }
    return QFile::copy(made, to);
}

void TestReadBounds::initTestCase()
{
    dir.reset(new vqtest::TempTitleDir);
    QVERIFY(dir->isValid());
    QVERIFY(userFiles.isValid());
    QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Meze čtení"), 800, 600));
}

QString TestReadBounds::prepare(const QString &reader, CaseFile kind, QString *titlePath,
                                std::unique_ptr<vqtest::TempTitleDir> *own)
{
    *titlePath = dir->titlePath();
    const QString rowFolder = QString::fromLatin1(QTest::currentDataTag())
                                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_"));
    const QString folder = dir->filePath(QStringLiteral("swf/user_swf/") + rowFolder);
    const vqtest::TitleReader fileReader = vqtest::titleReaders().value(reader);
    if (fileReader.read) {
        const QString path = folder + QLatin1Char('/') + fileReader.file;
        if (kind == CaseFile::Deep)
            return vqtest::writeFileAt(path, vqtest::deepDocument(fileReader.document, deep));
        return writeHuge(path, vqtest::textDocumentHead(fileReader.document), 'a',
                         vqtest::textDocumentTail(fileReader.document))
                   ? path
                   : QString();
    }
    if (reader == QLatin1String("XML page import")) {
        // The import rebuilds the title it runs on: a title of its own.
        own->reset(new vqtest::TempTitleDir(QStringLiteral("import")));
        *titlePath = (*own)->titlePath();
        if (!vqtest::makeTitleFile(*titlePath, QStringLiteral("Import"), 800, 600))
            return QString();
        const QString path = (*own)->filePath(QStringLiteral("popis/popis.xml"));
        if (kind == CaseFile::Deep)
            return vqtest::writeFileAt(path, vqtest::nestedXml(importHead, "b", deep, importTail));
        if (kind == CaseFile::LongText)
            return vqtest::writeFileAt(path, importHead + QByteArray("slovo ").repeated(3000) + importTail);
        return writeHuge(path, importHead, 'a', importTail) ? path : QString();
    }
    if (reader == QLatin1String("HTML animation insert")) {
        // The insert copies into the title it runs on: a title of its own.
        own->reset(new vqtest::TempTitleDir(QStringLiteral("animace")));
        *titlePath = (*own)->titlePath();
        if (!vqtest::makeTitleFile(*titlePath, QStringLiteral("Animace"), 800, 600))
            return QString();
        const QString path = userFiles.filePath(rowFolder + QLatin1Char('/') + QLatin1String(animationFile));
        if (kind == CaseFile::Deep)
            return vqtest::writeFileAt(path, nestedHtml(deep));
        if (kind == CaseFile::ManyScripts)
            return vqtest::writeFileAt(path, manyScriptsHtml());
        return writeHuge(path, "<html><body>", 'a', "</body></html>") ? path : QString();
    }
    if (reader == QLatin1String("stored item script by id")) {
        // A text item whose script another program stored.
        own->reset(new vqtest::TempTitleDir(QStringLiteral("skript")));
        *titlePath = (*own)->titlePath();
        return copyOfTitle(QStringLiteral("item-script"), *titlePath, [](const QString &made) {
                   return vqtest::makeTitleFile(made, QStringLiteral("Skript"), 800, 600)
                          && writeRows(made, {{QStringLiteral("insert into items(pg_id, type, left, top, width, "
                                                              "height, layer, src, script) values(1, 'text', 10, "
                                                              "120, 400, 100, 112, '<p>text</p>', %1);")
                                                   .arg(QLatin1String(hugeText)),
                                               {hugeBytes / 4}}});
               })
                   ? *titlePath
                   : QString();
    }
    if (reader.startsWith(QLatin1String("stored script "))) {
        // The title's common script, stored by another program.
        own->reset(new vqtest::TempTitleDir(QStringLiteral("skript")));
        *titlePath = (*own)->titlePath();
        return copyOfTitle(QStringLiteral("common-script"), *titlePath, [](const QString &made) {
                   return vqtest::makeTitleFile(made, QStringLiteral("Skript"), 800, 600)
                          && writeRows(made, {{QStringLiteral("insert into items(pg_id, type, name, left, top, width, "
                                                              "height, layer, src) values(1, 'script', 'include', 0, "
                                                              "0, 0, 0, 112, %1);")
                                                   .arg(QLatin1String(hugeText)),
                                               {hugeBytes / 4}}});
               })
                   ? *titlePath
                   : QString();
    }
    if (reader.startsWith(QLatin1String("stored text "))) {
        // The long text between two ordinary ones, stored by another program.
        own->reset(new vqtest::TempTitleDir(QStringLiteral("texty")));
        *titlePath = (*own)->titlePath();
        const QString insert = QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                                              "values(1, 'text', 10, ?, 400, 100, 112, %1);");
        return copyOfTitle(QStringLiteral("texts"), *titlePath, [&insert](const QString &made) {
                   return vqtest::makeTitleFile(made, QStringLiteral("Texty"), 800, 600)
                          && writeRows(made, {{insert.arg(QStringLiteral("?")), {10, QStringLiteral("<p>první</p>")}},
                                              {insert.arg(QLatin1String(hugeText)), {120, hugeBytes / 4}},
                                              {insert.arg(QStringLiteral("?")), {240, QStringLiteral("<p>třetí</p>")}}});
               })
                   ? *titlePath
                   : QString();
    }
    if (reader.startsWith(QLatin1String("text ")))
        return vqtest::writeFileAt(folder + QStringLiteral("/text.html"), nestedHtml(deep));
    if (reader == QLatin1String("word list pages file")) {
        const QString path = folder + QStringLiteral("/stranky.csv");
        return writeHuge(path, "Titul;Strana\n", '\n', "A;1;m\n") ? path : QString();
    }
    // The regions: one row of 200 MB of points in a title of its own,
    // written by SQLite itself, of a picture on the page.
    own->reset(new vqtest::TempTitleDir(QStringLiteral("mapy")));
    *titlePath = (*own)->titlePath();
    return copyOfTitle(QStringLiteral("regions"), *titlePath, [](const QString &made) {
               return vqtest::makeTitleFile(made, QStringLiteral("Mapy"), 800, 600)
                      && writeRows(made,
                                   {{QStringLiteral("insert into image_maps(image_id, region) "
                                                    "values(?, replace(hex(zeroblob(?)), '00', '1,1;'));"),
                                     {regionImage, hugeBytes / 4}},
                                    {QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, "
                                                    "layer, src) values(?, 1, 'image', 10, 10, 100, 100, 112, "
                                                    "'obrazek.png');"),
                                     {regionImage}}});
           })
               ? *titlePath
               : QString();
}

void TestReadBounds::bounded_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");

    const QMap<QString, vqtest::TitleReader> readers = vqtest::titleReaders();
    for (auto it = readers.constBegin(); it != readers.constEnd(); ++it) {
        if (!it->readsItsFile || !inGroup(it.key()))
            continue;
        QTest::newRow(qPrintable(it.key() + QStringLiteral(", 100,000 deep")))
            << it.key() << int(CaseFile::Deep) << it->refusedAccount << it->refusedMessages;
        QTest::newRow(qPrintable(it.key() + QStringLiteral(", 200 MB")))
            << it.key() << int(CaseFile::Huge) << it->refusedAccount << it->refusedMessages;
    }
    if (!inGroup(QStringLiteral("XML page import")))
        return;
    const QStringList none;
    QTest::newRow("XML page import, 100,000 deep") << "XML page import" << int(CaseFile::Deep) << importTooDeep << none;
    QTest::newRow("XML page import, 200 MB") << "XML page import" << int(CaseFile::Huge)
                                             << "Soubor {file} je příliš velký." << none;
    // A long text is imported like any other.
    QTest::newRow("XML page import, long text") << "XML page import" << int(CaseFile::LongText) << "" << none;
    QTest::newRow("text item on a page, 100,000 deep") << "text item on a page" << int(CaseFile::Deep) << textTooDeep
                                                       << none;
    QTest::newRow("text layout, 100,000 deep") << "text layout" << int(CaseFile::Deep) << "0 characters" << none;
    QTest::newRow("word list pages file, 200 MB") << "word list pages file" << int(CaseFile::Huge) << "refused"
                                                  << QStringList{"Nepodařilo se načíst soubor \"{folder}/stranky.csv\", "
                                                                 "protože je větší než 64 MB."};
    QTest::newRow("image-map regions, 200 MB") << "image-map regions" << int(CaseFile::Huge) << "1 regions, 0 cycles"
                                               << none;
    QTest::newRow("image-map region paste, 200 MB") << "image-map region paste" << int(CaseFile::Huge)
                                                    << "pasted: 1 regions, 0 cycles" << none;
    QTest::newRow("stored text item, 200 MB") << "stored text item" << int(CaseFile::Huge)
                                              << QStringLiteral("první | %1 | třetí").arg(textTooLong) << none;
    // A text the program does not read is not copied, and the user is told
    // which: the others are. SQLite would hold the whole text and its new
    // row in memory to copy it.
    QTest::newRow("stored text copy and paste, 200 MB")
        << "stored text copy and paste" << int(CaseFile::Huge)
        << QStringLiteral("pasted: první | %1 | třetí | první | třetí").arg(textTooLong)
        << QStringList{QStringLiteral("Text položky 2 je delší než 64 MB a program ho nenačetl; zůstal, jak byl.")};
    QTest::newRow("stored text by id, 200 MB") << "stored text by id" << int(CaseFile::Huge) << "(unread)" << none;
    QTest::newRow("stored text file report, 200 MB")
        << "stored text file report" << int(CaseFile::Huge) << "report: " << none;
    // A common script too long to read is none.
    QTest::newRow("stored script include, 200 MB")
        << "stored script include" << int(CaseFile::Huge) << "include: 0 characters" << none;
    QTest::newRow("stored script page insert, 200 MB")
        << "stored script page insert" << int(CaseFile::Huge) << "page inserted" << none;
    // A script too long to read is none.
    QTest::newRow("stored item script by id, 200 MB")
        << "stored item script by id" << int(CaseFile::Huge) << "script: 0 characters" << none;
    QTest::newRow("stored text object list, 200 MB")
        << "stored text object list" << int(CaseFile::Huge) << "<p>první</p> | (unread) | <p>třetí</p>" << none;
    const QString animation = QStringLiteral("Soubor {folder}/") + QLatin1String(animationFile);
    QTest::newRow("HTML animation insert, 100,000 deep")
        << "HTML animation insert" << int(CaseFile::Deep) << "refused, nothing copied"
        << QStringList{animation + QStringLiteral(" nelze vložit: jeho značky jsou vnořeny příliš hluboko.")};
    QTest::newRow("HTML animation insert, 200 MB") << "HTML animation insert" << int(CaseFile::Huge)
                                                   << "refused, nothing copied"
                                                   << QStringList{animation + QStringLiteral(" je příliš velký.")};
    // Each library the page misses is named once, however many scripts
    // name it.
    QTest::newRow("HTML animation insert, 20,000 scripts")
        << "HTML animation insert" << int(CaseFile::ManyScripts)
        << QStringLiteral("inserted, %1 scripts, 0 addresses").arg(scriptTags)
        << QStringList{"JS knihovna chybi1.js nebyla v resources nalezena.\n"
                       "JS knihovna chybi2.js nebyla v resources nalezena."};
}

void TestReadBounds::bounded()
{
    QFETCH(QString, reader);
    QFETCH(int, kind);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);

    QString titlePath;
    std::unique_ptr<vqtest::TempTitleDir> own;
    const QString path = prepare(reader, CaseFile(kind), &titlePath, &own);
    QVERIFY2(!path.isEmpty(), "the case's file was not written");
    if (CaseFile(kind) == CaseFile::Huge)
        QVERIFY2(QFileInfo(path).size() > hugeBytes, qPrintable(QString::number(QFileInfo(path).size())));
    struct Removed {
        QString path;
        ~Removed()
        {
            if (!path.isEmpty())
                QFile::remove(path);
        }
    } removed{path == titlePath ? QString() : path};

    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(childSwitch), reader, titlePath, path});
    QVERIFY2(child.waitForStarted(caseMs), qPrintable(child.errorString()));
    if (!child.waitForFinished(caseMs)) {
        child.kill();
        child.waitForFinished(caseMs);
        QFAIL(qPrintable(QStringLiteral("no answer after %1 s; said: %2")
                             .arg(clock.elapsed() / 1000)
                             .arg(QString::fromUtf8(child.readAllStandardOutput()))));
    }
    const QString said = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("the reader ended with %1 (%2); said: %3; errors: %4")
                            .arg(child.exitCode())
                            .arg(child.exitStatus() == QProcess::CrashExit ? QStringLiteral("a crash")
                                                                          : QStringLiteral("an exit"))
                            .arg(said, QString::fromUtf8(child.readAllStandardError().right(2000)))));
    QStringList shown;
    QString readAccount = QStringLiteral("(none)");
    qint64 peak = -1;
    for (const QString &line : said.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString value = fromOneLine(line.section(QLatin1Char('\t'), 1));
        if (line.startsWith(QLatin1String("shown\t")))
            shown << value;
        else if (line.startsWith(QLatin1String("account\t")))
            readAccount = value;
        else if (line.startsWith(QLatin1String("peak\t")))
            peak = value.toLongLong();
    }
    qInfo("peak resident memory %lld kB, %lld ms", peak, qint64(clock.elapsed()));
    QCOMPARE(shown, messages);
    QCOMPARE(readAccount, account);
    QVERIFY2(peak > 0 && peak < peakLimitKb,
             qPrintable(QStringLiteral("peak resident memory %1 kB (the limit %2 kB)").arg(peak).arg(peakLimitKb)));
}

int main(int argc, char **argv)
{
    if (argc >= 5 && qstrcmp(argv[1], childSwitch) == 0)
        return runReaderChild(argc, argv);
    QApplication app(argc, argv);
    TestReadBounds test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readbounds.moc"
