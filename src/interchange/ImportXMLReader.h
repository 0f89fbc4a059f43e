#ifndef VQ_IMPORTXMLREADER_H
#define VQ_IMPORTXMLREADER_H

#include "interchange/PageImports.h"

#include <QString>

namespace vq {

// The readers of an XML page description. Each starts on the start tag of
// its element, reads up to that element's end tag and returns the empty
// text or the message that stops the import.
QString readXmlDocument(ImportXMLState &state);
QString readXmlPage(ImportXMLState &state);
QString readXmlObject(ImportXMLState &state);
QString readXmlTextContent(ImportXMLState &state, QString &out);
QString readXmlSearch(ImportXMLState &state);
// Sets pageFolder and pageFolderPath for the state's pageCounter.
void makePageFolder(ImportXMLState &state);
// The reader's own error with its place, else "Nečekaný konec XML.".
QString xmlEndError(const ImportXMLState &state);

} // namespace vq

#endif
