#ifndef VQ_CACHEDNOTE_H
#define VQ_CACHEDNOTE_H

#include <QByteArray>
#include <QString>

namespace vq {

struct NoteRec;

// One shared note as the note cache keeps it: the fields of the web
// service's note record and the stored, protected form they were read from
// or written to.
class CachedNote
{
public:
    // Reads entryText into the fields; false when it is no valid note.
    bool parse();
    // Copies the fields of the note and makes entryText from them.
    void setFromNote(const NoteRec &note);
    // false when every field equals the note's; otherwise setFromNote.
    bool updateFrom(const NoteRec &note);

    QByteArray entryText;
    qint32 id = 0;
    qint32 userId = 0;
    QString userName;
    QString login2;
    qint32 pageId = 0;
    QString type;
    QString src;
    QString prevImg;
    QString styles;
    QString name;
    qint32 posX = 0;
    qint32 posY = 0;
    QString created;
    QString modified;
};

} // namespace vq

#endif
