#ifndef VQ_TMPL22DIALOGGRIDLABEL_H
#define VQ_TMPL22DIALOGGRIDLABEL_H

#include <QLabel>
#include <QPixmap>
#include <QString>

namespace vq {

// One cell of a path-planning grid: carries at most one item (a path tile,
// the player figure or a command) with its picture, kind, file names, angle
// and name. A left press and a move of 6 pixels or more drags the item
// away; a shorter press is a click. Palette (stock) cells hand out copies.
class Tmpl22DialogGridLabel : public QLabel
{
    Q_OBJECT

public:
    explicit Tmpl22DialogGridLabel(QWidget *parent, Qt::WindowFlags f = Qt::WindowFlags());

    // Stores the picture and shows it turned by the cell's angle; a null
    // picture empties the cell (kind, angle, names and files go with it).
    void setImage(const QPixmap &image);
    QPixmap image() const { return storedImage; }
    bool isEmptyCell() const;

    void setStock(bool on) { stock = on; }
    bool isStock() const { return stock; }
    void setKind(const QString &value) { itemKind = value; }
    QString kind() const { return itemKind; }
    void setAngle(int value) { itemAngle = value; }
    int angle() const { return itemAngle; }
    void setFileName(const QString &value) { file = value; }
    QString fileName() const { return file; }
    void setAltFileName(const QString &value) { altFile = value; }
    QString altFileName() const { return altFile; }
    void setItemName(const QString &value) { name = value; }
    QString itemName() const { return name; }
    void setUseAlt(bool on) { useAlt = on; }
    bool usesAlt() const { return useAlt; }

    void markSelected();
    void unmarkSelected();

signals:
    void clicked(vq::Tmpl22DialogGridLabel *label);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startDrag();
    // A palette cell is emptied only after "Smazat položku?" is answered Ok.
    bool confirmRemoval();

    QPixmap storedImage;
    bool stock = false;
    QString itemKind;
    int itemAngle = 0;
    QString file;
    QString altFile;
    QString name;
    int pressX = 0;
    int pressY = 0;
    bool pressed = false;
    bool useAlt = false;
};

} // namespace vq

#endif
