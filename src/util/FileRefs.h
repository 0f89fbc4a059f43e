#ifndef VQ_FILEREFS_H
#define VQ_FILEREFS_H

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vq {

// A file named in a web page or a configuration file: the name as written
// (relative to the scanned file's folder) and the byte ranges (offset,
// length) where it stands in the scanned file.
class FileRefOccurrences
{
public:
    QString fileName;
    QList<QPair<qint32, qint32>> occurrences;
};

// Where a name written in a file of folder points: the resolved path when it
// stays inside root (the title folder), otherwise empty. Absolute names,
// ".." that leaves root and links out of it give empty: such a file counts
// as missing, so nothing outside the title is ever read, copied or reported.
QString fileRefPath(const QDir &folder, const QString &name, const QDir &root);

// Scans the page's "<!-- Folvex: ... -->" comments. Names of file attributes
// are appended to refs with their ranges (refs is not cleared, so several
// pages can be gathered); names of xml_ref_file attributes to configNames
// (cleared first). A name that does not stay inside root (fileRefPath) is not
// collected; it goes to outside, when given, for the caller to report missing.
void collectXmlFileRefs(QList<FileRefOccurrences> &refs, QStringList &configNames,
                        const QByteArray &page, const QDir &folder, const QDir &root,
                        QStringList *outside = nullptr);

// Reads a configuration file's bytes as XML and lists every attribute value
// (and in "game4_config.xml" the picture names after "\image" in "source"
// texts) that names an existing file inside root, ordered by name. Names
// holding characters outside ASCII get the byte ranges of their values; pure
// ASCII names none. refs is cleared first; false (refs empty) when the bytes
// are not well-formed XML.
bool collectConfigFileRefs(QList<FileRefOccurrences> &refs, const QDir &folder, QByteArray bytes,
                           const QString &ownName, const QDir &root);

// collectConfigFileRefs of a file (its folder resolving the names), appending
// to refs; false when the file cannot be read, is empty or is not valid XML.
bool collectConfigFileRefsFromFile(QList<FileRefOccurrences> &refs, const QDir &folder,
                                   const QString &path, const QDir &root);

} // namespace vq

#endif
