#ifndef VQ_PAGEIMPORTS_H
#define VQ_PAGEIMPORTS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace vq {

// What the XML page import carries between its steps: the folder of the
// chosen file, the reader, three texts and a list.
struct ImportXMLState {
    QString folder;
    QXmlStreamReader reader;
    QString fileName;
    QString mode;
    QString lastError;
    QStringList pages;
};

// Both imports leave error empty on success and "-" when the user
// cancelled; any other text is the message to show. The XML import is not
// available yet: it says so and changes nothing.
void importXml(QString &error, ImportXMLState &state);
// Pages of another title file over chosen pages, at the end or after the
// current page; the ids of the replaced pages go to replacedPageIds.
void importVq(QString &error, QList<int> &replacedPageIds);

} // namespace vq

#endif
