/*
 * Builds a small title on disk in three steps: the title file itself, the media files beside it,
 * then the database rows that refer to them. Any failing step gives an empty path, and what was
 * written until then stays in the folder.
 */
#include "DeletableTitle.h"

#include "NewTitle.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include <QDir>

namespace vqtest {

QString makeDeletableTitle(const QString &folder, bool published)
{
    const QString path = folder + QStringLiteral("/t.vq");
    if (!QDir().mkpath(folder) || !makeTitleFile(path, QStringLiteral("t"), 800, 600, QStringLiteral("autor")))
        return QString();
    // The content is just the word "media", so these files serve for tests of names and presence,
    // not for decoding or playing.
    for (const char *file : {"images/pic.png", "images/t_page_12.png", "images/t_page_12_without_text-0003.png",
                             "video/film.mp4", "audio/song.mp3", "swf/v/film.flv", "audio/user.mp3"})
        if (writeFileAt(folder + QLatin1Char('/') + QLatin1String(file), "media").isEmpty())
            return QString();
    // The page names film.flv, which has no row of its own in items: the video is reached only
    // through this page.
    if (writeFileAt(folder + QStringLiteral("/swf/v/jarisflvplayer.html"),
                    "<param name=\"flashvars\" value=\"source=film.flv&type=video\"/>").isEmpty())
        return QString();
    // The rows differ in created_by: the last one belongs to 'zak', the others to 'autor'.
    QString sql = QStringLiteral(
        "insert into items(pg_id, left, top, width, height, layer, type, src, prev_img, home, created_by) values"
        " (1,0,0,1,1,0,'image','images/pic.png','',0,'autor'),"
        " (1,0,0,1,1,0,'image','images/t_page_12.png','',0,'autor'),"
        " (1,0,0,1,1,0,'image','images/t_page_12_without_text-0003.png','',0,'autor'),"
        " (1,0,0,1,1,0,'video','video/film.mp4','',0,'autor'),"
        " (1,0,0,1,1,0,'audio','audio/song.mp3','',0,'autor'),"
        " (1,0,0,1,1,0,'web','swf/v/jarisflvplayer.html','',0,'autor'),"
        " (1,0,0,1,1,0,'audio','audio/user.mp3','',0,'zak');");
    sql += published ? QStringLiteral(" update documents set created_on = '2020-09-01 08:00:00';")
                     : QStringLiteral(" update documents set created_on = '';");
    const CliResult filled = sqliteCli(path, sql);
    return filled.ok ? path : QString();
}

QStringList deletableTitleFiles()
{
    // Written out by hand in sorted order; a file added to makeDeletableTitle() has to be added
    // here too.
    return {QStringLiteral("audio/song.mp3"), QStringLiteral("audio/user.mp3"), QStringLiteral("images/pic.png"),
            QStringLiteral("images/t_page_12.png"), QStringLiteral("images/t_page_12_without_text-0003.png"),
            QStringLiteral("swf/v/film.flv"), QStringLiteral("swf/v/jarisflvplayer.html"), QStringLiteral("t.vq"),
            QStringLiteral("video/film.mp4")};
}

} // namespace vqtest
