// HTML content as web items, each in an exercise folder of its own: an
// exported HTML5 animation with its companion files, a web page showing an
// address, and a player page for an FLV video.
#include "mainwindow/MainWindow.h"

#include "app/Prompts.h"
#include "dialogs/MessageBoxWithSB.h"
#include "items/WebItem.h"
#include "mainwindow/InsertRows.h"
#include "scene/NewShapeRow.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleFolders.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/Folders.h"
#include "util/Markup.h"
#include "util/TitleFiles.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QUrl>

#include <climits>

namespace vq {

namespace {

const char *const htmlLibraryFolder = ":/html5/anim/resources/web/html5/anim/";
const char *const htmlPageTemplate = ":/web/resources/web/webpage/index.html";
const char *const htmlDefaultAddress = "https://duckduckgo.com/";
const char *const htmlBodyScript =
    "<script>document.body.style.WebkitUserSelect=\"none\";document.body.style.overflow=\"hidden\";</script>";

bool htmlTagEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == '>';
}

// The index of the next "<name" (any case) from "from" followed by a byte
// that ends the name; -1 when there is none. lower is the page in lower
// case, made once per page: a page of many tags is searched many times.
int htmlFindTag(const QByteArray &page, const QByteArray &lower, const QByteArray &name, int from, bool whiteOnly)
{
    for (int at = lower.indexOf(name, from); at >= 0; at = lower.indexOf(name, at + 1)) {
        const int next = at + name.size();
        if (next < page.size() && (whiteOnly ? QChar::isSpace(uchar(page.at(next))) : htmlTagEnd(page.at(next))))
            return at;
    }
    return -1;
}

// The body script right behind the first body tag whose attributes parse.
void htmlInsertBodyScript(QByteArray &page)
{
    const QByteArray name("<body");
    const QByteArray lower = page.toLower();
    for (int at = htmlFindTag(page, lower, name, 0, false); at >= 0;
         at = htmlFindTag(page, lower, name, at + 1, false)) {
        QList<QByteArray> names;
        QList<int> starts;
        QList<int> lengths;
        const int offset = at + name.size();
        const int end = parseXmlAttributes(names, starts, lengths, page.constData() + offset, page.size() - offset);
        if (end < 0)
            continue;
        page.insert(offset + end, htmlBodyScript);
        return;
    }
}

struct HtmlScripts {
    QStringList libraries;
    QStringList provided;
    QStringList warnings;
};

// Runtime libraries named by the page's scripts, each listed once: local
// ones are listed, remote ones are cut to their names so that the page loads
// the copy the program carries, and a missing one is warned of once.
HtmlScripts htmlLocalizeScripts(QByteArray &page)
{
    HtmlScripts found;
    static const QRegularExpression localLibrary(
        QStringLiteral("^(?:|edge_includes/)edge[.][0123456789]+[.][0123456789]+[.][0123456789]+[.]min[.]js$"));
    const QByteArray name("<script");
    const QByteArray lower = page.toLower();
    // The page is rebuilt once with the cut names, not changed in place
    // at every script.
    QByteArray localized;
    int copied = 0;
    QStringList missing;
    auto addOnce = [](QStringList &list, const QString &value) {
        if (!list.contains(value))
            list.append(value);
    };
    int at = htmlFindTag(page, lower, name, 0, true);
    while (at >= 0 && at < page.size() - 14) {
        QList<QByteArray> names;
        QList<int> starts;
        QList<int> lengths;
        const int offset = at + name.size();
        const int end = parseXmlAttributes(names, starts, lengths, page.constData() + offset, page.size() - offset);
        int resume = at + 1;
        for (int i = 0; i < names.size(); ++i) {
            if (names.at(i).toLower() != "src" || starts.at(i) < 0)
                continue;
            const int valueAt = offset + starts.at(i);
            const QString value = QString::fromUtf8(page.mid(valueAt, lengths.at(i)));
            if (!value.contains(QLatin1String("://"))) {
                if (localLibrary.match(value).hasMatch()) {
                    addOnce(found.libraries, value);
                    if (value == QLatin1String("edge.5.0.1.min.js") || value == QLatin1String("edge.6.0.0.min.js"))
                        addOnce(found.provided, value);
                }
                continue;
            }
            const QString file = value.mid(value.lastIndexOf(QLatin1Char('/')) + 1);
            if (!found.libraries.contains(file) && !missing.contains(file)) {
                if (!file.isEmpty() && QFile::exists(QLatin1String(htmlLibraryFolder) + file)) {
                    found.libraries.append(file);
                } else {
                    missing.append(file);
                    found.warnings.append(MainWindow::tr("JS knihovna %1 nebyla v resources nalezena.").arg(file));
                }
            }
            // (A value inside one already cut stays as it is.)
            if (valueAt >= copied) {
                localized += page.mid(copied, valueAt - copied) + file.toUtf8();
                copied = valueAt + lengths.at(i);
            }
            resume = valueAt + 1;
        }
        if (end >= 0)
            resume = qMax(resume, offset);
        at = htmlFindTag(page, lower, name, resume, true);
    }
    if (copied > 0)
        page = localized + page.mid(copied);
    return found;
}

// Removes what a failed insertion made; links inside are removed, never
// followed. The folder noted for it leaves the pending files with it.
void htmlRemoveMade(const QString &made, const QString &folder)
{
    if (!made.isEmpty())
        QDir(made).removeRecursively();
    if (TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr)
        pending->forgetUnmadeFolders({folder});
}

// The exercise folder of a new web item, made with its parents only inside
// the title's folder and never through a link; the first folder that did
// not exist before goes into made, so that a failed insertion can take back
// what it created. Empty after the user was told (a link on the way named).
QString htmlMakeExerciseFolder(const QString &titleFolder, QString &relative, QString &made)
{
    relative = QStringLiteral("swf/") + VarnelFile::newExerciseFolder(titleFolder);
    const QString folder = QDir::cleanPath(titleFolder + relative);
    made.clear();
    // The folder is the insert's until a save commits its row: noted before
    // it is made, it goes when the row is rolled back or never saved; its
    // note holds to the folder as it is made.
    TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr;
    if (pending)
        pending->addNewFolder(folder);
    FolderMaking making;
    if (!(pending ? pending->makeNewFolder(folder, &making) : (making = makeFolderInside(titleFolder, folder)).ok())) {
        // Nothing of the folder was made; what came to its name meanwhile
        // stays, and so does anything put into the parents made for it.
        for (int i = making.made.size() - 1; i >= 0; --i) {
            if (!QDir().rmdir(making.made.at(i)))
                break;
        }
        if (pending)
            pending->forgetUnmadeFolders({folder});
        warnFolderNotMade(making);
        return QString();
    }
    made = making.made.value(0);
    return folder;
}

// The insert is done writing into its new folder: what it holds now is
// noted with it, so that nothing put there later goes with it.
void htmlFolderFilled()
{
    if (TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr)
        pending->madeFolderContents();
}

FileItem htmlWebRow(int width, int height, const QString &src)
{
    FileItem row = newInsertRow(QStringLiteral("web"), 0, 0, width, height, src);
    row.home = MainWindow::homeMode != 0;
    return row;
}

QString htmlPlural(int count, const char *one, const char *more)
{
    return count == 1 ? MainWindow::tr(one) : MainWindow::tr(more);
}

} // namespace

void MainWindow::on_actionInsFlash_triggered()
{
    insertHtmlAnimation(dialogParent());
}

WebItem *MainWindow::insertHtmlAnimation(QWidget *parent)
{
    if (!openTitle || !makeDocumentsSubfolder(QStringLiteral("swf")))
        return nullptr;
    const QString file = getOpenFileName(parent, tr("Zvol HTML soubor"), flashFileDialogPath(),
                                         tr("HTML soubory (*.html *.HTML *.htm *.HTM)"));
    if (file.isEmpty())
        return nullptr;
    const QFileInfo chosen(file);
    flashFileDialogPath() = chosen.absolutePath();
    QFile source(file);
    const QString native = QDir::toNativeSeparators(file);
    if (!source.open(QIODevice::ReadOnly)) {
        critical(parent, tr("Chyba"), tr("Nelze otevřít soubor %1.").arg(native));
        return nullptr;
    }
    // The page becomes a file of the title, which is read only up to the
    // size of a title's text and shown only when it nests as deep as a text
    // may: a page beyond either is refused before anything is copied.
    if (source.size() > maxTitleTextBytes) {
        prompts::critical(parent, tr("Chyba"), tr("Soubor %1 je příliš velký.").arg(native));
        return nullptr;
    }
    QByteArray page;
    if (!readLimitedFile(source, maxTitleTextBytes, &page)) {
        critical(parent, tr("Chyba"),
                 tr("Soubor %3 má %1 bytů ale načetlo se %2 bytů.").arg(source.size()).arg(page.size()).arg(native));
        return nullptr;
    }
    source.close();
    if (!htmlNestingWithinLimit(QString::fromUtf8(page))) {
        prompts::critical(parent, tr("Chyba"),
                          tr("Soubor %1 nelze vložit: jeho značky jsou vnořeny příliš hluboko.").arg(native));
        return nullptr;
    }
    htmlInsertBodyScript(page);
    const HtmlScripts scripts = htmlLocalizeScripts(page);
    if (!scripts.warnings.isEmpty())
        MessageBoxWithSB::warning(parent, tr("Varování"), scripts.warnings.join(QLatin1Char('\n')));

    const QString titleFolder = docFolderPath(homeMode != 0);
    QString relative;
    QString made;
    const QString folder = htmlMakeExerciseFolder(titleFolder, relative, made);
    if (folder.isEmpty())
        return nullptr;
    const QString target = folder + QLatin1Char('/') + chosen.fileName();
    TitleFileWriter out(target);
    if (!out.open()) {
        htmlRemoveMade(made, folder);
        critical(parent, tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1.").arg(QDir::toNativeSeparators(target)));
        return nullptr;
    }
    if (!writeAll(out.file(), page.constData(), page.size()) || !out.commit()) {
        out.cancel();
        htmlRemoveMade(made, folder);
        critical(parent, tr("Chyba"), tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(target)));
        return nullptr;
    }

    // Companion files and folders; links are neither listed nor followed.
    const QDir sourceDir = chosen.absoluteDir();
    QStringList files = sourceDir.entryList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
    files.removeAll(chosen.fileName());
    for (const QString &library : scripts.provided)
        files.removeAll(library);
    const QStringList folders = sourceDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    if (!files.isEmpty() || !folders.isEmpty()) {
        QString question = tr("Zkopírovat také ");
        if (!files.isEmpty())
            question += htmlPlural(files.size(), "soubor", "soubory") + QLatin1Char('\n') + files.join(QLatin1Char('\n'));
        if (!files.isEmpty() && !folders.isEmpty())
            question += tr("\na ");
        if (!folders.isEmpty())
            question += htmlPlural(folders.size(), "podadresář", "podadresáře") + QLatin1Char('\n')
                        + folders.join(QLatin1Char('\n'));
        question += tr(" ?");
        if (MessageBoxWithSB::question(parent, tr("Kopírovat"), question, QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::Yes)
            == QMessageBox::Yes) {
            for (const QString &name : files) {
                const QString from = sourceDir.filePath(name);
                if (!copyFileWithProgress(from, folder + QLatin1Char('/') + name)) {
                    htmlRemoveMade(made, folder);
                    critical(parent, tr("Chyba kopírování"),
                             tr("Nelze zkopírovat %1 do ").arg(QDir::toNativeSeparators(from))
                                 + QDir::toNativeSeparators(folder) + QLatin1Char('.'));
                    return nullptr;
                }
            }
            for (const QString &name : folders) {
                QString error;
                copyDirRecursive(sourceDir.filePath(name), folder + QLatin1Char('/') + name, error);
            }
        }
    }

    htmlFolderFilled();
    FileItem row = htmlWebRow(1024, 768, relative + QLatin1Char('/') + chosen.fileName());
    row.script = scripts.libraries.join(QLatin1Char('#'));
    row.locked = true;
    bool written = false;
    QGraphicsItem *item = insertRowOnPage(row, true, &written);
    if (!written) {
        reportUnsavedShape();
        htmlRemoveMade(made, folder);
        return nullptr;
    }
    return dynamic_cast<WebItem *>(item);
}

void MainWindow::on_actionInsWebPage_triggered()
{
    if (!openTitle)
        return;
    QFile resource{QString::fromLatin1(htmlPageTemplate)};
    if (!resource.open(QIODevice::ReadOnly))
        return;
    QString page = QString::fromUtf8(resource.readAll());
    bool ok = false;
    const QString answer = getText(dialogParent(), tr("Webový Odkaz"), tr("Webový odkaz:"), QLineEdit::Normal,
                                   QLatin1String(htmlDefaultAddress), &ok);
    if (!ok)
        return;
    // Only web addresses go into the page, and only as text.
    const QUrl address(answer.trimmed(), QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        critical(dialogParent(), tr("Chyba"), tr("Webový odkaz musí být adresa začínající http:// nebo https://."));
        return;
    }
    page.replace(QLatin1String(htmlDefaultAddress), answer.trimmed().toHtmlEscaped());

    QString relative;
    QString made;
    const QString folder = htmlMakeExerciseFolder(docFolderPath(homeMode != 0), relative, made);
    if (folder.isEmpty())
        return;
    const QString pagePath = folder + QStringLiteral("/index.html");
    if (!writeTitleFile(pagePath, page.toUtf8())) {
        htmlRemoveMade(made, folder);
        critical(dialogParent(), tr("Chyba"),
                 tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(pagePath)));
        return;
    }
    htmlFolderFilled();
    FileItem row = htmlWebRow(300, 300, relative + QStringLiteral("/index.html"));
    bool written = false;
    insertRowOnPage(row, true, &written);
    if (!written) {
        reportUnsavedShape();
        htmlRemoveMade(made, folder);
    }
}

void MainWindow::on_actionInsFlvPlayer_triggered()
{
    if (!openTitle || !makeDocumentsSubfolder(QStringLiteral("swf")))
        return;
    const QString file = getOpenFileName(dialogParent(), tr("Zvol video soubor"), flashFileDialogPath(),
                                         tr("Video soubory (*.flv *.FLV *.f4v *.F4V)"));
    if (file.isEmpty())
        return;
    flashFileDialogPath() = QFileInfo(file).absolutePath();
    QString relative;
    QString made;
    const QString folder = htmlMakeExerciseFolder(docFolderPath(homeMode != 0), relative, made);
    if (folder.isEmpty())
        return;
    const QString video = copyFileToFolder(file, QDir(folder));
    QFile resource(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.html"));
    const QString pagePath = folder + QStringLiteral("/JarisFLVPlayer.html");
    TitleFileWriter pageFile(pagePath);
    if (video.isEmpty() || !resource.open(QIODevice::ReadOnly) || !pageFile.open()) {
        htmlRemoveMade(made, folder);
        return;
    }
    QString page = QString::fromUtf8(resource.readAll());
    page.replace(QLatin1String("video.flv"), video.toHtmlEscaped());
    const QByteArray bytes = page.toUtf8();
    const bool pageWritten = writeAll(pageFile.file(), bytes.constData(), bytes.size()) && pageFile.commit();
    if (pageWritten)
        QFile::setPermissions(pagePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    if (!pageWritten
        || !QFile::copy(QStringLiteral(":/web/resources/web/flvplay/JarisFLVPlayer.swf"),
                        folder + QStringLiteral("/JarisFLVPlayer.swf"))) {
        htmlRemoveMade(made, folder);
        return;
    }
    QFile::setPermissions(folder + QStringLiteral("/JarisFLVPlayer.swf"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    htmlFolderFilled();
    FileItem row = htmlWebRow(640, 480, relative + QStringLiteral("/JarisFLVPlayer.html"));
    bool written = false;
    insertRowOnPage(row, true, &written);
    if (!written) {
        reportUnsavedShape();
        htmlRemoveMade(made, folder);
    }
}

void MainWindow::addFlashPlayerTrust(const QString &folder)
{
    // Without the user's application data folder there is no Flash player
    // to trust anything; the folder is not made up here.
    const QString appData = qEnvironmentVariable("APPDATA");
    if (appData.isEmpty() || !QFileInfo(appData).isDir())
        return;
    const QString trustFolder = appData + QStringLiteral("/Macromedia/Flash Player/#Security/FlashPlayerTrust");
    if (!QDir().mkpath(trustFolder))
        return;
    QFile trust(trustFolder + QStringLiteral("/myTrustFile.cfg"));
    if (!trust.open(QIODevice::ReadWrite | QIODevice::Text))
        return;
    const QString line = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    const QByteArray all = trust.readAll();
    for (const QByteArray &each : all.split('\n'))
        if (QString::fromUtf8(each).trimmed() == line)
            return;
    QByteArray add;
    if (!all.isEmpty() && !all.endsWith('\n') && !all.endsWith('\r'))
        add += '\n';
    add += line.toUtf8() + '\n';
    trust.seek(trust.size());
    writeAll(trust, add.constData(), add.size());
}

} // namespace vq
