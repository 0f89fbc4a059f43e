#ifndef VQ_COMMONDOCINDEXHEADER_H
#define VQ_COMMONDOCINDEXHEADER_H

#include <QString>
#include <QWidget>

class QLabel;
class QTableView;

namespace vq {

// One column of a library header, in header coordinates.
struct CommonDocIndexColumn
{
    bool hidden = true;
    int x = 0;
    int width = 0;
    QString title;
    bool sortable = false;
    bool resizable = false;
    int titleWidth = 0;
    int titleX = 0;

    void setColumn(const QString &columnTitle, bool isSortable, bool isResizable);
};

// The column header drawn above a library table: titles (underlined when a
// click sorts by them, shortened with "..." when they do not fit),
// separators that can be dragged, and the packed sort order.
class CommonDocIndexHeader : public QWidget
{
    Q_OBJECT

public:
    CommonDocIndexHeader(QTableView *view, CommonDocIndexColumn *columns, int columnCount, int order);

    QSize sizeHint() const override;
    int sortOrder() const { return order; }
    void setSortOrder(int value) { order = value; }
    int headerHeight() const { return height; }
    int mode() const { return mouseMode; }
    // The width of a column's title as the header draws it, 0 for none.
    int titleLabelWidth(int column) const;

signals:
    void compareOrdChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setUpTitleLabel(QLabel &label, bool sortable) const;
    // The column whose separator is at x, or -1.
    int resizeHit(int x) const;
    // The column whose drawn title is at x and that a click sorts by, or -1.
    int titleHit(int x) const;

    QTableView *view;
    int height = 20;
    CommonDocIndexColumn *columns;
    int lastColumn;
    int order;
    int mouseMode = 0;
    int hitColumn = -1;
    int dragOffset = 0;
};

} // namespace vq

#endif
