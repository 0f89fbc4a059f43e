#ifndef VQ_IMPORTVQPAGES_H
#define VQ_IMPORTVQPAGES_H

#include "interchange/ImportVQBalancedSortTreePage.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QSqlDatabase;

namespace Ui {
class ImportVQPages;
}

namespace vq {

class VarnelFile;

// The second step of the page import from another title: the pages to take
// (and in mode 1 the pages they replace). Its OK button runs the import:
// the styles of the other title are merged, the destination pages made or
// cleared and every chosen page copied with its sub-pages, all or nothing
// inside a savepoint of the open title. error is "-" while nothing was done,
// empty after an import without error, else its message; back is set by
// "Zpět".
class ImportVQPages : public QDialog
{
    Q_OBJECT

public:
    ImportVQPages(int mode, QSqlDatabase *srcDb, BalancedSortTreePage **destPages, int destCount,
                  const QString &srcFolder, QList<int> *replacedIds, QWidget *parent = nullptr);
    ~ImportVQPages() override;

    bool back = false;
    QString error = QStringLiteral("-");

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_butBack_clicked();
    void on_butCancel_clicked();
    void on_butOK_clicked();

private:
    // The styles with those of the other title appended that the open title
    // lacks (names compared in upper case); kept gets the names left out.
    QString mergedStyles(QStringList &kept) const;
    // Steps 4 to 7 of OK: the destination pages made or cleared, then the
    // pages copied. Empty on success, else the message.
    QString importPages(QList<int> &replaced);
    QString insertDestinationPages(int count, QList<BalancedSortTreePage> &destList);
    QString copyPages(BalancedSortTreePage **sources, BalancedSortTreePage **dests, int n);

    std::unique_ptr<Ui::ImportVQPages> ui;
    HelpContext help;
    int mode = 2;
    VarnelFile *title = nullptr;
    QSqlDatabase *srcDb = nullptr;
    BalancedSortTreePage **destPages = nullptr;
    int destCount = 0;
    QString dstFolder;
    QString srcFolder;
    QList<ImportVQBalancedSortTreePage> srcList;
    BalancedSortTreePage **srcPages = nullptr;
    QList<int> *replacedIds = nullptr;
    QString dstStyles;
    QString srcStyles;
    bool resized = false;
};

} // namespace vq

#endif
