#ifndef VQ_MODALUNZIP_H
#define VQ_MODALUNZIP_H

#include <QProgressDialog>
#include <QStringList>

#include <unzip.h>

namespace vq {

// Unpacks the entries of an open ZIP archive that lie below a prefix into a
// folder (the prefix cut off), one entry per turn of the event loop, while a
// modal progress dialog shows how far it is. Entries whose names cannot be
// file names or would leave the folder are not written; they are listed in
// a warning at the end. exec() gives Accepted when the end of the archive
// was reached, Rejected when there was nothing to unpack or an error
// occurred. The archive stays open: the caller closes it.
class ModalUnzip : public QProgressDialog
{
    Q_OBJECT

public:
    ModalUnzip(unzFile archive, const QString &entryPrefix, const QString &targetFolder);

    QSize sizeHint() const override;

public slots:
    void slot_start();
    void slot_do();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool started = false;
    unzFile archive;
    QString entryPrefix;
    QString targetFolder;
    int entryCount = 0;
    int entriesDone = 0;
    QStringList badNames;
};

} // namespace vq

#endif
