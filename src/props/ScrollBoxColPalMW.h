#ifndef VQ_SCROLLBOXCOLPALMW_H
#define VQ_SCROLLBOXCOLPALMW_H

#include <QColor>
#include <QFrame>
#include <QList>

namespace vq {

// A top-level colour palette: a picked colour becomes the palette tool
// bar's pen colour (kind 0) or brush colour (kind 1). While it is open the
// page's floating palette is hidden; it deletes itself when deactivated.
class ScrollBoxColPalMW : public QFrame
{
    Q_OBJECT

public:
    explicit ScrollBoxColPalMW(int kind);
    ~ScrollBoxColPalMW() override;

    static QList<QColor> paletteColors();

signals:
    void colorPicked(QColor color);

public slots:
    void pick(const QColor &color);

protected:
    void changeEvent(QEvent *event) override;

private:
    int paletteKind;
    bool hidFloatingPalette = false;
};

} // namespace vq

#endif
