#ifndef VQ_PAGEIMPORTS_H
#define VQ_PAGEIMPORTS_H

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace vq {

class VarnelFile;

// What one run of the XML page import carries between its readers: the
// options, the place the pictures of the current page go to and what was
// copied (for the clean-up after a failure).
struct ImportXMLState {
    QDir xmlDir;                       // picture paths are resolved against it
    QXmlStreamReader reader;
    VarnelFile *title = nullptr;
    QString titleFolder;
    QString imagesFolder;              // "images"
    int pageCounter = 0;               // number of the current page folder
    QString pageFolder;                // relative to titleFolder; empty until the page's first picture
    QString pageFolderPath;
    QStringList copiedFiles;
    bool justFullPages = false;
    bool skipRestOfPage = false;
    bool includePageBackground = false;
    bool includeLetterCoords = false;
    bool fillMode = false;
    int pagesToFill = 0;
    int xmlPagesToSkip = 0;
};

// Pages of an XML page description into the open title: empty on success,
// "-" when the user cancelled, otherwise the message to show. A failure, and
// a cancel while a long file is read, leave the title as it was last saved.
QString importXml(ImportXMLState &state);
// The import of another title leaves error empty on success and "-" when
// the user cancelled; any other text is the message to show.
// Pages of another title file over chosen pages, at the end or after the
// current page; the ids of the replaced pages go to replacedPageIds.
void importVq(QString &error, QList<int> &replacedPageIds);

} // namespace vq

#endif
