#ifndef VQ_TITLECATALOGDATA_H
#define VQ_TITLECATALOGDATA_H

#include "util/SortTreeData.h"

#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QObject;

namespace vq {

class TitleCatalogIconDownload;

// One title of the catalogue with the labels of its cells and its icon.
// A catalogue holds thousands of titles of which a screenful is seen: the
// labels are made when a cell of the title is first painted, and the icon is
// fetched when its line first comes into sight.
class TitleCatalogData : public BalancedSortTreeData
{
public:
    TitleCatalogData(QObject *catalogue, const QString &catalogPath, const QString &name,
                     const QString &description, const QString &actionText, const QString &date,
                     const QString &catalogCode, int grade, const QString &subject, const QString &kind,
                     const QFont &font);
    ~TitleCatalogData() override;
    TitleCatalogData(const TitleCatalogData &) = delete;
    TitleCatalogData &operator=(const TitleCatalogData &) = delete;

    int compare(const BalancedSortTreeData *other, int order) const override;
    int compare(const TitleCatalogData &other, int order) const;
    int compareKey(const TitleCatalogData &other, int key) const;

    // The label of cell index (0 title, 1 action, 2 grade, 3 subject), made
    // on first use; null for another index.
    QLabel *label(int index);
    // The text that label shows.
    QString labelText(int index) const;
    // A label for cell index as the record makes it; the caller owns it.
    static QLabel *makeLabel(int index, const QString &text, const QFont &font);
    // Asks the server for the icon unless that was done.
    void startIcon();

    // The lower-cased title folder of catalogPath: the key of its download.
    QString folderKey() const;
    // The icon's path on the documents server: catalogPath up to its last
    // "/" and "index.png".
    static QString iconPath(const QString &catalogPath);

    QString catalogPath;
    QString name;
    QString description;
    QString actionText;
    QString date;
    QString catalogCode;
    int grade;
    QString subject;
    QString kind;
    QLabel *titleLabel = nullptr;
    QLabel *actionLabel = nullptr;
    QLabel *gradeLabel = nullptr;
    QLabel *subjectLabel = nullptr;
    QPixmap icon;
    bool hidden = false;
    TitleCatalogIconDownload *iconDownload = nullptr;

private:
    QObject *catalogue;
    QFont font;
};

} // namespace vq

#endif
