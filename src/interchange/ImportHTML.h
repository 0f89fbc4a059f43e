#ifndef VQ_IMPORTHTML_H
#define VQ_IMPORTHTML_H

#include <QDialog>
#include <QDir>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vq {

class TitleFileBatch;
class VarnelFile;
struct HtmlPageImage;

// One listed page of the folder: "<prefix>_page_<number>.html".
struct ImportHTMLPage
{
    QString fileName;
    int number = 0;
    int width = 0;
    int height = 0;
};

// The width and height of the first svg element of an HTML page; (-1, -1)
// when there is none; a dimension that cannot be read stays 0.
QPair<int, int> svgPageSize(const QByteArray &page);

// The import of a folder of HTML pages, one page file per textbook page,
// each with its own pictures, as new pages of the open title: locked
// pictures under one locked web item showing the page.
class ImportHTML : public QDialog
{
    Q_OBJECT

public:
    explicit ImportHTML(QWidget *parent = nullptr);

    // Read by the main window after the dialog closed.
    bool imported = false;

    QLineEdit *leFolder = nullptr;
    QPushButton *butSelect = nullptr;
    QToolButton *butReset = nullptr;
    QLabel *labelImpPages = nullptr;
    QListWidget *listWidget = nullptr;
    QRadioButton *rbAddBegin = nullptr;
    QRadioButton *rbAddPage = nullptr;
    QRadioButton *rbAddEnd = nullptr;
    QComboBox *cbPage = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

private slots:
    void on_leFolder_textChanged(const QString &text);
    void on_butSelect_clicked();
    void on_butReset_clicked();
    void on_listWidget_itemSelectionChanged();
    void on_butOK_clicked();

private:
    void buildUi();
    // Lists the page files of folder; a message for a file that cannot be
    // listed, empty otherwise (also for names that make the folder no set).
    QString listPages();
    QString importHtmlPages();
    // The folders ("swf/user_swf/exc<number>") of the selected pages, in
    // their order, noted as the import's before any of them is made, with
    // the glyph definition of each reserved in written, and then made
    // beside their names, all at once.
    QStringList notePageFolders(const QString &titleFolder, TitleFileBatch &written);
    // One selected page after the ord after, which moves to the new page,
    // into its folder pageFolder below titleFolder; its files go through
    // written.
    QString importPage(const ImportHTMLPage &page, int &after, const QString &titleFolder,
                       const QString &pageFolder, bool home, const QStringList &sourceNames, bool &silent,
                       TitleFileBatch &written);
    // "Nepodařilo se vytvořit stránku." with the title's reason (a full disk).
    QString pageNotMade() const;
    QString addPictures(const QList<HtmlPageImage> &pictures, int pageId, const ImportHTMLPage &page,
                        const QString &pageFolder, const QString &exerciseFolder, bool home);

    VarnelFile *file = nullptr;
    QList<int> pageOrds;
    QString startFolder;
    QDir folder;
    QList<ImportHTMLPage> pages;
};

} // namespace vq

#endif
