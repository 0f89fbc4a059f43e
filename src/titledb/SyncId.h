#ifndef VQ_SYNCID_H
#define VQ_SYNCID_H

#include <QByteArray>
#include <QString>

namespace vq {

// A sync id names one row across titles: the 8 prefix bytes of the process
// that made it followed by base-127 digits of a per-process counter and the
// current millisecond. Every byte lies in 1 to 127, so it reads unchanged as
// ASCII or Latin-1 text, which is what the sync_id columns hold.

// The 8 prefix bytes, made from the process id and the clock.
QByteArray makeSyncIdPrefix();

// The prefix of this process, made once during static initialisation.
extern const QByteArray syncIdPrefix;

// A new sync id of this process (at least 11 bytes).
QByteArray newSyncId();

// The sync id as text for a bound value: a new id when the bytes are empty,
// else the bytes up to the first 0 byte read as Latin-1.
QString syncIdValue(const QByteArray &id);

// The same text with every single quote doubled, to stand between quotes.
QString syncIdText(const QByteArray &id);

// The sync id of a row written before rows carried one, derived from its id
// and its created_on text ("yyyy-MM-dd hh:mm:ss"): the id in decimal, "@"
// and the fourteen digits of the time. Empty for a created_on of another form.
QByteArray derivedSyncId(int id, const QString &createdOn);

} // namespace vq

#endif
