/*
 * Declares a widget that arranges picture cells in columns and rows and reports clicks and drops
 * on them through signals. The plain setters for aspect and alignment only store a value, which
 * shows at the next updateLayout, while changing a count or a minimum-size switch lays the cells
 * out at once. Methods that take a file name by non-const reference may replace it when importing.
 */
#ifndef VQ_TMPL22DIALOGGRID_H
#define VQ_TMPL22DIALOGGRID_H

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace vq {

class Tmpl22Dialog;
class Tmpl22DialogGridLabel;

// A board-like area of the path-planning configurator: a matrix of cells
// laid edge to edge, each cell of the grid's aspect. Items travel between
// cells and grids by drag and drop; a grid takes only items of its
// accepted kinds.
class Tmpl22DialogGrid : public QWidget
{
    Q_OBJECT

public:
    explicit Tmpl22DialogGrid(QWidget *parent);
    Tmpl22DialogGrid(int columns, int rows, QWidget *parent);

    void setColumns(int count, bool stock);
    void setRows(int count, bool stock);
    int columnCount() const { return columns; }
    int rowCount() const { return rows; }
    // Height divided by width: 2 makes cells twice as high as wide. At 0 or below, updateLayout
    // leaves the cells where they are.
    void setCellAspect(double heightToWidth) { aspect = heightToWidth; }
    void setCellAlignment(signed char horizontal, signed char vertical);
    void setWidthFromHeight(bool on);
    void setHeightFromWidth(bool on);
    // The grid only keeps the pointer, so the dialog must outlive its use here.
    void setOwner(Tmpl22Dialog *dialog) { owner = dialog; }
    void addAcceptedKind(const QString &kind);

    Tmpl22DialogGridLabel *labelAt(int column, int row) const;
    Tmpl22DialogGridLabel *lastLabel() const;
    QSize sizeForCells() const;

    Tmpl22DialogGridLabel *addItem(const QPixmap &image, const QString &kind, bool stock);
    void addImageItem(QString &fileName, const QString &altFileName, const QString &kind, bool stock, bool import);
    void addTurnedItem(QString &fileName, const QString &altFileName, int angle, const QString &kind, bool stock,
                       bool import);
    void addNamedItem(QString &fileName, const QString &altFileName, const QString &kind, const QString &itemName,
                      bool stock, bool import);
    // Overwrites the cell whether or not it is empty; a position outside the grid is ignored.
    void setItemAt(int column, int row, QString &fileName, const QString &altFileName, int angle,
                   const QString &kind, bool stock, bool import);
    void removePlayerAt(int column, int row);
    void replaceFile(const QString &newFileName, const QString &oldFileName);
    void replaceAltFile(const QString &newAltFileName, const QString &fileName);
    // Dropping rows lowers the row count too, down to 0 when no cell holds an item.
    void compact(bool dropEmptyRows);

    void updateLayout();
    void rebuild(bool stock);

    // The picture of a file of the owner's exercise folder (null when it
    // cannot be read).
    QPixmap loadPicture(const QString &fileName) const;

signals:
    void item_dropped(vq::Tmpl22DialogGridLabel *label);
    // Emitted only for cells that are not empty.
    void item_clicked(vq::Tmpl22DialogGridLabel *label);

public slots:
    void on_item_clicked(vq::Tmpl22DialogGridLabel *label);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void initGrid();
    Tmpl22DialogGridLabel *newCell(bool stock);
    void deleteCell(Tmpl22DialogGridLabel *cell);
    void importFile(QString &fileName, bool import) const;
    QPixmap shownPicture(const QString &fileName, const QString &altFileName, bool stock, bool &useAlt) const;

    // The wanted size; rebuild makes the matrix follow it.
    int columns = 0;
    int rows = 0;
    bool widthFromHeight = false;
    bool heightFromWidth = false;
    QStringList acceptedKinds;
    double aspect = 1.0;
    // Indexed by row first, then column. The cells are child widgets of the grid, and the list
    // only refers to them.
    QList<QList<Tmpl22DialogGridLabel *>> cells;
    signed char hAlign = 0;
    signed char vAlign = 0;
    Tmpl22Dialog *owner = nullptr;
};

} // namespace vq

#endif
