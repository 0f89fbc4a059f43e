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
// cancelled; any other text is the message to show. This program cannot
// import pages yet: they say so and change nothing.
void importXml(QString &error, ImportXMLState &state);
void importVq(QString &error, QList<int> &createdPageIds);

} // namespace vq

#endif
