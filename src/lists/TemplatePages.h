#ifndef VQ_TEMPLATEPAGES_H
#define VQ_TEMPLATEPAGES_H

#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace vq {

// The template pages kept in the templates title "templates/templates.vq"
// of the application folder, opened for each operation on the connection
// "qt_sql_tmpl_connection", which is removed again before it returns.
QString templatesFolderPath();
QString templatesFilePath();
// The ids and names of the template pages, in ord order (a stable form of
// the order the database returns them); empty when the templates title
// cannot be opened.
void readPageTemplates(QList<int> &ids, QStringList &names);
// Copies the template page with its properties, items, groups, image maps,
// albums and files onto the active page of the open title. The rows go in
// all or nothing; files already copied stay on disk.
bool insertTemplatePage(QString &error, int templateId);
// Appends the active page of the open title, with all that hangs on it, to
// the templates title under that name.
bool savePageAsTemplate(QString &error, const QString &name);
// Upgrades the templates title's schema on that connection the first time
// it is called in a run of the program.
void upgradeTemplatesOnce(QSqlDatabase *db);

} // namespace vq

#endif
