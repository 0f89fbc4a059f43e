#ifndef VQ_SERVERNOTES_H
#define VQ_SERVERNOTES_H

#include <QHash>
#include <QList>
#include <QString>

namespace vq {

// A note that a user keeps on a page through the web service.
struct ServerNote
{
    int id = 0;
    QString owner;      // login of the note's owner
    int pageId = 0;
    QString type;       // "text", "note", "link", ...
    QString src;
    QString prevImg;
    QString styles;     // CSS-like "name:value" pairs separated by ";"
    QString name;
    int posX = 0;
    int posY = 0;
};

// The notes fetched from the web service for the open title, by user id,
// in the order the service gave them. Held in memory only.
class ServerNotes
{
public:
    QList<ServerNote> notesOfUserOnPage(int userId, int pageId) const
    {
        QList<ServerNote> found;
        for (const ServerNote &note : byUser.value(userId)) {
            if (note.pageId == pageId)
                found.append(note);
        }
        return found;
    }

    QHash<int, QList<ServerNote>> byUser;
};

} // namespace vq

#endif
