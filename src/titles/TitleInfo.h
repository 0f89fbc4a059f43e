#ifndef VQ_TITLEINFO_H
#define VQ_TITLEINFO_H

#include <QString>

class QSqlDatabase;

namespace vq {

// Reads the documents row of a title file without opening it as the current
// title (read-only connection "qt_sql_info_connection", removed again):
// 0 read; -1 no file at the path; -2 the database cannot be opened; -3 the
// row cannot be read. The outputs are written only on 0. The update date is
// empty when it sorts before the creation date; the publication text is set
// only for a published title ("Vydáno dd.mm.yyyy"). A file beside which a
// side file of SQLite is no plain file is not opened (-2); refusal then takes
// the sentence that says so (databaseSideFileRefusal).
int readTitleInfo(QString &name, QString &description, QString &publishedText, QString &updatedOn,
                  QString &assocFiles, const QString &path, QString *refusal = nullptr);
// The same from an open connection; true when the row was read.
bool readDocumentsRow(QString &name, QString &description, QString &publishedText,
                      QString &updatedOn, QString &assocFiles, QSqlDatabase &db);

} // namespace vq

#endif
