#ifndef VQ_COLORPALETTE_H
#define VQ_COLORPALETTE_H

#include <QColor>
#include <QTableWidget>
#include <QVector>

namespace vq {

// The grid of colour cells of the palette tool bars: the cell without a
// colour ("Žádný tah"), the highlighter cell and sixteen cells that mirror
// the colour dialog's custom colours. A press on a cell reports its colour
// with the pressed button (an invalid colour for the cell without one).
class ColorPalette : public QTableWidget
{
    Q_OBJECT

public:
    explicit ColorPalette(QWidget *parent = nullptr);

    // The custom colours of the colour dialog into the sixteen user cells,
    // and back.
    void loadCustomColors();
    void saveCustomColors();
    // The first sixteen of the colours into the user cells, the last first;
    // cells beyond a shorter list keep their colour.
    void loadColors(const QVector<QColor> &custom);
    // 2 rows of 9 cells, or 9 rows of 2; the cells keep their colours.
    void toHorizontal();
    void toVertical();

    // The colour a cell reports (invalid without one).
    QColor cellColor(int row, int column) const;
    // The cell that shows custom colour n (0 to 15) in the current shape.
    QPoint customCell(int n) const;
    QSize minimumSizeHint() const override;

signals:
    void colorSelected(QColor color, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void transpose();
    void fitCells();
};

} // namespace vq

#endif
