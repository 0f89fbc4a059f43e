#ifndef VQTEST_ARRIVEDTITLEFOLDER_H
#define VQTEST_ARRIVEDTITLEFOLDER_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vqtest {

// A title folder as it arrives from elsewhere (copied, unpacked, brought on
// a stick) in a temporary folder: "kniha/t.vq" whose rows show
// images/a.png, images/user_images/named.png, the web exercise swf/ex1
// (its page, its configuration tmpl21_config.xml and extra.js listed for
// the row) and the user's exercise swf/user_swf/exc0001; beside it the
// workbook t_PS.vq, whose row shows images/user_images/pupil.png, and a
// second title t2.vq showing images/t2.png; the title icon index.png, an
// exercise folder swf/teacher no row uses, folders spelt IMAGES/, Swf/ and
// a file INDEX.PNG, files that look like the program's (images/unnamed.png,
// images/b.png, a page folder images/pg0003, an import folder
// swf/user_swf/exc0007, audio/user_audio/zvuk.mp3, a writer's temporary
// file), the user's own files (notes.pdf, Documents/thesis.odt,
// .ssh/id_rsa) and links into the folder "venku" beside it, which holds
// the user's own files too.
class ArrivedTitleFolder
{
public:
    ArrivedTitleFolder();

    bool isValid() const { return valid; }
    QString root() const { return dir.path(); }
    QString folder() const { return dir.path() + QStringLiteral("/kniha"); }
    QString title() const { return folder() + QStringLiteral("/t.vq"); }
    QString outside() const { return dir.path() + QStringLiteral("/venku"); }

    // The head of the list of pending files that older runs of the program
    // kept beside a title ("t.vq-files").
    static QByteArray oldListHead();
    // Every entry that list's writer could write, each naming something of
    // the folder, with a name for each: every kind, and the spellings the
    // program never writes.
    static QList<QPair<QString, QByteArray>> oldListEntries();
    // Writes the list beside the title with the head and the entries.
    bool plantOldList(const QByteArray &entries) const;

    // Everything below the root (the folder and "venku"), one line each:
    // its path, what it is and its bytes' checksum or a link's target; the
    // databases and the names beside them (".vq" in the name) left out.
    QStringList snapshot() const;

private:
    bool build();

    QTemporaryDir dir;
    bool valid = false;
};

} // namespace vqtest

#endif
