#ifndef VQ_TITLECATALOG_H
#define VQ_TITLECATALOG_H

#include <QDialog>

namespace vq {

class TitleCatalogData;
class TitleCatalogTitleDownload;

// The server's title catalogue window. This build opens none, so the
// downloads find no catalogue to repaint: the static calls say so by false.
// Its table reads the titles through rows and titleCount.
class TitleCatalog : public QDialog
{
    Q_OBJECT

public:
    explicit TitleCatalog(QWidget *parent = nullptr);
    ~TitleCatalog() override;

    // Repaints the state column of the open catalogue.
    static bool refreshProgress();
    // Rebuilds the rows of the open catalogue.
    static bool updateRows();

    // The running title download of title k, null for none or k outside
    // the titles.
    TitleCatalogTitleDownload *downloadOfRow(int k) const;

    // The titles in display order, owned.
    TitleCatalogData **rows = nullptr;
    int titleCount = 0;
};

} // namespace vq

#endif
