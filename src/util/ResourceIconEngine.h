#ifndef VQ_RESOURCEICONENGINE_H
#define VQ_RESOURCEICONENGINE_H

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

namespace vq {

// The engine of an icon made from a picture built into the program: the
// picture is decoded when the icon is first painted or asked about, not
// when it is made (most icons are made with the window's actions and many
// only show in a menu later, or never). Until then it only notes what was
// added; then it hands everything to Qt's own pixmap engine in the same
// order and answers from it, so that the icon looks and measures exactly as
// Qt's own would. A picture from anywhere else is decoded at once, as Qt
// does: a file may change or go before the icon is painted.
class ResourceIconEngine : public QIconEngine
{
public:
    // Whether an icon made from this file gets this engine.
    static bool takes(const QString &fileName);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool write(QDataStream &out) const override;
    void virtual_hook(int id, void *data) override;

private:
    struct Addition
    {
        QString fileName;   // empty for a pixmap
        QPixmap pixmap;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };

    // Read by Qt's PNG reader alone: a PNG picture at its own size.
    static bool readAsPng(const Addition &addition);
    bool showsNothing();
    QIcon &decoded();
    void apply(const Addition &addition);

    QVector<Addition> pending;
    QIcon icon;   // Qt's own engine, once anything was decoded
    bool made = false;
};

} // namespace vq

#endif
