#ifndef VQ_PHOTODBSEARCHDIALOG_H
#define VQ_PHOTODBSEARCHDIALOG_H

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vq {

// Searches the image bank (an HTTP service under a base address) and puts
// the chosen pictures on the active page.
class PhotodbSearchDialog : public QDialog
{
    Q_OBJECT

public:
    // One found file of the bank; type 'I' a picture, 'V' a video.
    struct Record {
        int id = 0;
        QString path;
        QString name;
        QByteArray created;
        QByteArray changed;
        char type = 'I';
    };

    // baseUrl carries no trailing "/"; requests append "/photodb/...".
    PhotodbSearchDialog(const QString &baseUrl, QWidget *parent);
    ~PhotodbSearchDialog() override;

    // Reads the n cells of a row whose "<tr>" is consumed, and its "</tr>";
    // pos moves past the row.
    static bool readRowCells(QList<QByteArray> &cells, int n, int &pos, const QByteArray &reply);
    bool parseTopDirsReply(const QByteArray &reply);
    bool parseFilterReply(const QByteArray &reply);
    // The search query from the checked folders, types and words:
    // "?d=...&t=...[&p=...]"; empty when no folder or no type is checked.
    QString searchQuery() const;
    // The address of a found file.
    QString fileUrl(const Record &record) const;

    QString baseUrl;
    QStringList imageTopDirs;
    QStringList videoTopDirs;
    bool topDirsLoaded = false;
    QList<Record> records;
    // Every record found in this run, by its type and id ("%1%2").
    static QHash<QString, Record> recordCache;

    QListWidget *folders = nullptr;
    QCheckBox *cbImages = nullptr;
    QCheckBox *cbIllustrations = nullptr;
    QCheckBox *cbVideos = nullptr;
    QLineEdit *filter = nullptr;
    QPushButton *butSearch = nullptr;
    QListWidget *results = nullptr;
    QPushButton *butInsert = nullptr;
    QPushButton *butClose = nullptr;

public slots:
    void slot_afterShow();
    void search();
    // Downloads the selected pictures into the title and inserts them.
    void insertSelected();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The body of a GET request; false (after a message) when it failed.
    bool download(const QString &address, QByteArray &body);
    bool parseTables(const QByteArray &reply, int cells);
    void fillFolders();
};

} // namespace vq

#endif
