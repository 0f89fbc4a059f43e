#ifndef VQ_TITLECATALOG_H
#define VQ_TITLECATALOG_H

#include "titles/CommonDocIndexHeader.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace Ui {
class TitleCatalog;
}

namespace vq {

class CommonDocIndex;
class TitleCatalogData;
class TitleCatalogModel;
class TitleCatalogSID0;
class TitleCatalogSID1;
class TitleCatalogTV;
class TitleCatalogTitleDownload;

// "Folvex - Katalog titulů": every title the web service offers, one line
// each, with a button that downloads it through the student library, hands
// an installed one to the library or opens an online one in the browser.
// While it is shown the downloads reach it through current.
class TitleCatalog : public QDialog
{
    Q_OBJECT

public:
    // The caller's library window as it is now (null when there is none).
    using LibraryLookup = std::function<CommonDocIndex *()>;

    // More titles than this make the server's answer unusable.
    static const int maxTitles = 20000;

    // The build gate, then the modal catalogue; whether the caller should
    // re-read its titles.
    static bool execCatalog(QWidget *parent, const LibraryLookup &library);

    // Queries the server and builds the table; ok is true only when the
    // answer could be read (failures are reported on messageParent).
    TitleCatalog(bool &ok, QWidget *messageParent, const LibraryLookup &library);
    // An empty catalogue that asks the server nothing; rows set by the
    // owner are deleted with it.
    TitleCatalog();
    ~TitleCatalog() override;

    // The catalogue being shown, or null.
    static TitleCatalog *current;

    // The shown catalogue's state column repaints; false without one.
    static bool refreshProgress();
    // The shown catalogue's rows are rebuilt; false without one.
    static bool updateRows();

    void rebuildRows();
    void refreshProgressColumn();
    void sortRows();
    void takeTitle(TitleCatalogData *title);
    void forgetInstallState(TitleCatalogData *title);
    void announceBackgroundDownloads();

    // The running title download of title k, null for none or k outside
    // the titles.
    TitleCatalogTitleDownload *downloadOfRow(int k) const;
    // The relative path of a title's file: folder + "/" + name + ".vq".
    static QString titleFilePath(const TitleCatalogData *title);
    // A catalogue path is a plain folder, "/" and a plain file name with a
    // three-letter extension.
    static bool isPlainCatalogPath(const QString &path);

    QString documentsFolder() const;

    // The titles in display order, owned.
    TitleCatalogData **rows = nullptr;
    int titleCount = 0;
    bool titlesChanged = false;
    QHash<QString, int> installCache;

    Ui::TitleCatalog *ui;
    TitleCatalogTV *view = nullptr;
    TitleCatalogModel *model = nullptr;
    CommonDocIndexHeader *header = nullptr;

public slots:
    void sort();
    void iconDownloaded(int id);
    void on_butSearch_clicked();
    void slot_rowButDownload_clicked();
    void slot_resizeColumnsIfNotResizing();
    void resizeColumns();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool readAnswer(const QString &text, QWidget *messageParent);
    void dropRows();
    void setUpTable();
    void applyTouchSizes();
    bool isInstalled(const TitleCatalogData *title, const QHash<QString, int> &presence, bool &foldersRead,
                     QHash<QString, QStringList> &folders);
    int labelWidth(const TitleCatalogData *title, int index);
    void setRowHiddenIfChanged(int line, bool hidden);
    void showRowButton(int k, const QString &text);
    int titleWidthOf(int column) const;

    LibraryLookup titleLibrary;
    int textColumnCount = 3;
    bool shown = false;
    CommonDocIndexColumn columns[9];
    // The size-hint widths of the labels of columns 3 to 5 by their text.
    QHash<QString, int> labelWidths[3];
    TitleCatalogSID0 *iconDelegate = nullptr;
    TitleCatalogSID1 *textDelegates[4] = {nullptr, nullptr, nullptr, nullptr};
    QString userName;
    QString password;
};

} // namespace vq

#endif
