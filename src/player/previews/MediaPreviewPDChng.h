#ifndef VQ_MEDIAPREVIEWPDCHNG_H
#define VQ_MEDIAPREVIEWPDCHNG_H

#include <QProgressDialog>

namespace vq {

// Shown while the list is rebuilt after a change of scope or filter; the
// rebuild runs once the dialog could paint itself.
class MediaPreviewPDChng : public QProgressDialog
{
    Q_OBJECT

public:
    MediaPreviewPDChng(QObject *list, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot();

private:
    QObject *list = nullptr;
};

} // namespace vq

#endif
