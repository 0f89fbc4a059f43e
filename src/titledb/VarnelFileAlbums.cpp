// Photo albums of the open title or of another title file: the album owner
// check, renaming and deleting an album. New albums: createAlbum
// (VarnelFileInsertItem.cpp).

#include "titledb/VarnelFile.h"

#include "app/Prompts.h"
#include "titledb/SqlText.h"
#include "titledb/TitleChanges.h"
#include "titledb/TitleSavepoint.h"

#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace vq {

// Decides by comparing names: an album with an empty owner may be changed by anyone, otherwise the
// owner must equal currentUser(). Both setAlbumName and deleteAlbum ask this before they touch
// anything.
bool VarnelFile::checkAlbumOwner(int albumId, QSqlDatabase *db)
{
    const QString owner = getAlbumOwner(albumId, db);
    if (owner.isEmpty() || owner == currentUser())
        return true;
    // quiet drops only the message; the refusal stays the same.
    if (!quiet)
        prompts::information(prompts::dialogParent(), tr("Chyba"),
                             tr("Album vlastní jiný uživatel, změny nebudou uloženy."), QMessageBox::Ok,
                             QMessageBox::NoButton);
    return false;
}

bool VarnelFile::setAlbumName(int albumId, const QString &name, QSqlDatabase *db)
{
    if (!checkAlbumOwner(albumId, db))
        return false;
    // A null db means the open title: only then are writability, the unsaved mark and the change
    // signal handled here.
    if (!db) {
        if (!checkWritable())
            return false;
        setUnsaved(-1);
    }
    QSqlQuery query(connectionFor(db));
    bool written = false;
    if (query.prepare(QStringLiteral("update photo_albums\nset name = ?\nwhere id = ?;"))) {
        query.addBindValue(sqlTextValue(name));
        query.addBindValue(albumId);
        // True tells that the statement ran, not that a row changed: an id without a row also
        // gives true.
        written = query.exec();
    }
    if (!db)
        emit TitleChanges::instance()->albumNameChanged(albumId, name);
    return written;
}

// Checks neither owner nor writability; deleteAlbum does both before calling it.
bool VarnelFile::deletePhotoAlbum(QSqlQuery &query, int albumId)
{
    // The members leave the album only together with its row.
    TitleSavepoint work(query, QStringLiteral("vq_delete_album"));
    // The items themselves stay, only their link to the album is cleared.
    work.run(QStringLiteral("update items\nset album_id = NULL\nwhere album_id = ?;"), {albumId});
    work.run(QStringLiteral("delete from photo_albums\nwhere id = ?;"), {albumId});
    // The results of both runs are not looked at here, so finish() alone decides the return value.
    return work.finish();
}

bool VarnelFile::deleteAlbum(int albumId, QSqlDatabase *db)
{
    if (!checkAlbumOwner(albumId, db))
        return false;
    if (!db && !checkWritable())
        return false;
    QSqlQuery query(connectionFor(db));
    if (!deletePhotoAlbum(query, albumId))
        return false;
    // Reached only after a successful delete, so a failed one marks and announces nothing.
    if (!db) {
        setUnsaved(-1);
        emit TitleChanges::instance()->albumDeleted(albumId);
    }
    return true;
}

} // namespace vq
