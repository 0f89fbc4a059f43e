#ifndef VQ_PHOTODBURILISTMIME_H
#define VQ_PHOTODBURILISTMIME_H

#include <QByteArray>
#include <QMimeData>

namespace vq {

// Clipboard data of one "text/uri-list" entry given exactly as its bytes.
// QMimeData itself keeps such a list as URLs and hands it back with a line
// end after each; readers of the image bank's copy get the bare address.
class PhotodbUriListMime : public QMimeData
{
    Q_OBJECT

public:
    explicit PhotodbUriListMime(const QByteArray &uri);
    ~PhotodbUriListMime() override;

    bool hasFormat(const QString &mimeType) const override;
    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QVariant::Type type) const override;

private:
    QByteArray bytes;
};

} // namespace vq

#endif
