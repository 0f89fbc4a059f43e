#ifndef VQ_TEMPLATEPAGES_H
#define VQ_TEMPLATEPAGES_H

#include <QList>
#include <QString>
#include <QStringList>

namespace vq {

// The template pages kept in the templates title "templates/templates.vq"
// of the application folder, opened on a connection of their own.
QString templatesFilePath();
// The ids and names of the template pages, in page order; empty when the
// templates title cannot be read.
void listTemplatePages(QList<int> &ids, QStringList &names);
// Copies the template page's items and the files they use into the active
// page of the open title; all or nothing: on failure nothing copied stays
// and error tells why.
bool insertTemplatePage(QString &error, int templateId);
// Appends the active page of the open title, with its items and their
// files, to the templates title under that name.
bool saveActivePageAsTemplate(const QString &name, QString &error);

} // namespace vq

#endif
