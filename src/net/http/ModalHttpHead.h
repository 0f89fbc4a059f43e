#ifndef VQ_MODALHTTPHEAD_H
#define VQ_MODALHTTPHEAD_H

#include <QDialog>
#include <QList>
#include <QUrl>

namespace Ui {
class ModalHttpHead;
}

namespace vq {

class NetObjAlter;

// Asks for the size of a remote file with a HEAD request over alternative
// addresses while a small modal dialog waits. exec() gives Accepted whether
// or not a size was found, Rejected only when the user cancelled.
class ModalHttpHead : public QDialog
{
    Q_OBJECT

public:
    explicit ModalHttpHead(const QList<QUrl> &urls);
    ~ModalHttpHead() override;

    // The size announced, -1 when unknown.
    qint64 size() const { return foundSize; }

public slots:
    void onHeadReply(int n);

private:
    Ui::ModalHttpHead *form;
    NetObjAlter *request = nullptr;
    qint64 foundSize = -1;
};

} // namespace vq

#endif
