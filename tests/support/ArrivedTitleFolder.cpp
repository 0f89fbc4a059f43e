/*
 * Builds a title folder on disk as if it had come from elsewhere, with three databases, the files
 * their rows use, files no row uses, and links that lead out of the folder. It also supplies
 * entries for an old list of pending files, which a test can plant beside the title. A snapshot
 * taken before and after the program ran shows by comparison which files were removed, added or
 * changed. The file table, the database rows and the list entries name the same paths, so a change
 * to one usually needs the others changed too.
 */
#include "ArrivedTitleFolder.h"

#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"

#include "titledb/TitleSchema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace vqtest {

namespace {

// The files of the folder, relative to it.
const char *const arrivedFiles[] = {
    "images/a.png",                              // the title's row shows it
    "images/user_images/named.png",              // the title's row shows it
    "images/user_images/pupil.png",              // the workbook's row shows it
    "images/t2.png",                             // the second title's row shows it
    "swf/ex1/index.html",                        // a row's web exercise
    "swf/ex1/tmpl21_config.xml",                 // listed for that row
    "swf/ex1/extra.js",                          // listed for that row
    "swf/ex1/game7_config.xml",
    "swf/ex1/game7_config.xml.folvex-save-0000abcd",
    "swf/user_swf/exc0001/index.html",           // the user's exercise a row uses
    "swf/user_swf/exc0001/tmpl21_config.xml",
    "swf/teacher/notes.html",                    // an exercise folder no row uses
    "index.png",
    "IMAGES/big.png",
    "Swf/ex2/index.html",
    "INDEX.PNG",
    "images/unnamed.png",
    "images/b.png",
    "images/pg0003/p.png",
    "swf/user_swf/exc0007/index.html",
    "audio/user_audio/zvuk.mp3",
    "images/user_images/mine.png",
    "notes.pdf",
    "Documents/thesis.odt",
    ".ssh/id_rsa",
    "report.odt.folvex-save-0000abcd",
};

// Doubles single quotes for an SQL literal: it's becomes it''s. The copy is needed because
// replace() changes the string it is called on.
QString arrivedQuoted(const QString &text)
{
    return QString(text).replace(QLatin1Char('\''), QStringLiteral("''"));
}

// A title file at the path whose one page holds the rows (type, src),
// written by sqlite3 from the program's own schema: no connection of this
// process is touched, so that a title open in the window stays open.
bool arrivedDatabase(const QString &path, const QList<QPair<QString, QString>> &rows, const QString &extra)
{
    // The order matters: tables and indexes come first, then the document, its page and the items
    // that refer to page 1, and last the caller's extra statements, which can count on all of
    // them.
    QString sql;
    for (const QString &statement : vq::titleTableStatements() + vq::titleIndexStatements())
        sql += statement + QStringLiteral(";\n");
    sql += QStringLiteral("insert into documents(id, name, width, height, styles, start_page, updated_on) values"
                          " (1, '%1', 800, 600, 'body {\n}', 1, '2026-01-01');"
                          "insert into pages(id, doc_id, ord) values (1, 1, 1);")
               .arg(arrivedQuoted(QFileInfo(path).baseName()));
    // Items are numbered from 1 in the order of the rows, so a caller can refer to a row by its
    // place in the list.
    int id = 1;
    for (const auto &row : rows) {
        // The number goes in first; the two texts then go in together by one arg() call, so that a
        // "%3" inside the first text would not be taken for a place to fill.
        sql += QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) values"
                              " (%1, 1, '%2', '%3', 0, 0, 10, 10, 0);")
                   .arg(id++)
                   .arg(arrivedQuoted(row.first), arrivedQuoted(row.second));
    }
    const CliResult result = sqliteCli(path, sql + extra);
    if (!result.ok)
        qWarning("sqlite3 on %s: %s", qPrintable(path), qPrintable(result.err));
    return result.ok;
}

} // namespace

ArrivedTitleFolder::ArrivedTitleFolder()
{
    // Nothing is written when the temporary folder could not be made; valid is true only when
    // every step of build() succeeded.
    valid = dir.isValid() && build();
}

bool ArrivedTitleFolder::build()
{
    const QString base = folder() + QLatin1Char('/');
    // Needs a file system that tells upper from lower case: index.png and INDEX.PNG, or images and
    // IMAGES, must stay apart.
    for (const char *file : arrivedFiles) {
        // Each file holds its own path, so no two have the same contents and a file replaced by
        // another shows in the snapshot's hash.
        if (writeFileAt(base + QLatin1String(file), QByteArray("arrived: ") + file).isEmpty())
            return false;
    }
    for (const char *file : {"bashrc", "fotky/rodina.jpg"}) {
        if (writeFileAt(outside() + QLatin1Char('/') + QLatin1String(file), QByteArray("the user's ") + file).isEmpty())
            return false;
    }
    // Made after the files, since QFile::link() does not create the folders images and swf that
    // the links go into. One link leads to a file, the other to a folder.
    if (!QFile::link(outside() + QStringLiteral("/bashrc"), base + QStringLiteral("images/link.png"))
        || !QFile::link(outside() + QStringLiteral("/fotky"), base + QStringLiteral("swf/linked")))
        return false;
    // The web exercise lists its configuration and script for its row.
    const QString webFiles = QStringLiteral(
        "create table if not exists web_files (id INTEGER PRIMARY KEY, files TEXT, tmpl TEXT, xml TEXT);"
        "insert into web_files(id, files, tmpl, xml) values (3, 'extra.js', 'tmpl21', 'tmpl21_config.xml');");
    // The third row, swf/ex1/index.html, gets item id 3, which is the id the web_files row above
    // uses; a row put in before it would break that match. Only this database gets the web_files
    // row. The first one that fails stops the rest.
    return arrivedDatabase(title(),
                           {{QStringLiteral("image"), QStringLiteral("images/a.png")},
                            {QStringLiteral("image"), QStringLiteral("images/user_images/named.png")},
                            {QStringLiteral("web"), QStringLiteral("swf/ex1/index.html")},
                            {QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0001/index.html")}},
                           webFiles)
           && arrivedDatabase(base + QStringLiteral("t_PS.vq"),
                              {{QStringLiteral("image"), QStringLiteral("images/user_images/pupil.png")}}, QString())
           && arrivedDatabase(base + QStringLiteral("t2.vq"), {{QStringLiteral("image"), QStringLiteral("images/t2.png")}},
                              QString());
}

// The first line of the list. It brings its own newline, so entries can follow it directly.
QByteArray ArrivedTitleFolder::oldListHead()
{
    return "folvex pending files 1\n";
}

// Pairs of a description and one complete entry: a keyword, then fields parted by tabs, then a
// newline. As each entry ends its own line, a test can plant one alone or several joined together.
QList<QPair<QString, QByteArray>> ArrivedTitleFolder::oldListEntries()
{
    // Every path here exists after build(), some as folders that came with a file in them, such as
    // images/pg0003 with p.png. The two saving entries give the temporary file by its bare name,
    // and it lies beside the file named before it, in swf/ex1.
    return {
        {QStringLiteral("program's file no row names"), "file\timages/unnamed.png\n"},
        {QStringLiteral("second title's picture"), "file\timages/t2.png\n"},
        {QStringLiteral("configuration of an exercise a row uses"), "file\tswf/user_swf/exc0001/tmpl21_config.xml\n"},
        {QStringLiteral("script of a web exercise a row uses"), "exercise-file\tswf/ex1/extra.js\n"},
        {QStringLiteral("exercise folder a row uses"), "exercise-folder\tswf/ex1\n"},
        {QStringLiteral("exercise folder no row uses"), "exercise-folder\tswf/teacher\n"},
        {QStringLiteral("import folder"), "new-folder\tswf/user_swf/exc0007\n"},
        {QStringLiteral("page folder"), "new-folder\timages/pg0003\n"},
        {QStringLiteral("workbook's picture as an insert's copy"), "new-file\timages/user_images/pupil.png\n"},
        {QStringLiteral("user's picture as an insert's copy"), "new-file\timages/user_images/mine.png\n"},
        {QStringLiteral("user's sound as an insert's copy"), "new-file\taudio/user_audio/zvuk.mp3\n"},
        {QStringLiteral("title icon as an outdated copy"), "outdated\tindex.png\t2025-01-01\t2026-01-01\n"},
        {QStringLiteral("picture as an outdated copy"), "outdated\timages/b.png\t2025-01-01\t2026-01-01\n"},
        {QStringLiteral("writer's temporary file"),
         "saving\tswf/ex1/game7_config.xml\tgame7_config.xml.folvex-save-0000abcd\n"},
        {QStringLiteral("writer's temporary file in an original folder"),
         "original-saving\tswf/ex1/game7_config.xml\tgame7_config.xml.folvex-save-0000abcd\n"},
        {QStringLiteral("folder spelt IMAGES"), "file\tIMAGES/big.png\n"},
        {QStringLiteral("folder spelt Swf"), "exercise-folder\tSwf/ex2\n"},
        {QStringLiteral("icon spelt INDEX.PNG"), "outdated\tINDEX.PNG\tx\t2026-01-01\n"},
        {QStringLiteral("link to the user's file"), "file\timages/link.png\n"},
        {QStringLiteral("link to the user's folder"), "exercise-folder\tswf/linked\n"},
    };
}

bool ArrivedTitleFolder::plantOldList(const QByteArray &entries) const
{
    // The list's path is the title's with "-files" added to the whole name, suffix included. An
    // empty path from writeFileAt() counts as failure.
    return !writeFileAt(title() + QStringLiteral("-files"), oldListHead() + entries).isEmpty();
}

QStringList ArrivedTitleFolder::snapshot() const
{
    QStringList lines;
    // Hidden brings in .ssh, and System brings in links whose target is gone. Links to folders are
    // listed but not entered, as FollowSymlinks is not given, so the contents of swf/linked do not
    // appear under it.
    QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        // The databases change as they are opened; the list beside the
        // title is looked at by itself.
        if (info.fileName().contains(QLatin1String(".vq")))
            continue;
        QString line = QDir(root()).relativeFilePath(path);
        // Asked before isDir(), which follows links and would report swf/linked as a plain folder.
        if (info.isSymLink()) {
            line += QStringLiteral(" -> ") + info.symLinkTarget();
        } else if (info.isDir()) {
            line += QStringLiteral("/");
        } else {
            QFile file(path);
            // A file that cannot be opened gets the hash of this placeholder, so losing the right
            // to read it shows as a change too.
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
            line += QStringLiteral(" ") + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        }
        lines << line;
    }
    // The iterator promises no order; sorted, two snapshots can be compared as lists.
    lines.sort();
    return lines;
}

} // namespace vqtest
