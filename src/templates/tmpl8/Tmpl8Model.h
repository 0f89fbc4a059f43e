#ifndef VQ_TMPL8MODEL_H
#define VQ_TMPL8MODEL_H

#include <QAbstractItemModel>
#include <QDir>
#include <QList>
#include <QRect>
#include <QStringList>

class QImage;
class QPushButton;
class QTableView;
class QXmlStreamReader;

namespace vq {

class Tmpl8Row;
class Tmpl8SID;

// The automatic grid of template-8 boxes: count cells of about rows rows in
// an area; the cell size and the column count go out, the gap is returned.
int boxGrid(int &cellWidth, int &cellHeight, int &columns, int count, int unit, int areaWidth, int areaHeight,
            int rows);
// Gives every unplaced box of the list (no width and no height) its cell in
// the automatic grid: the containers' band at the top, the items' band from
// top 500. Placed boxes stay, and so do their cells.
void tmpl8PlaceBoxes(QList<QRect> &rects, bool itemsBand);

// The table of containers (no containers model) or of items of the
// template-8 configurator: one row object per line with widgets in its cells.
class Tmpl8Model : public QAbstractItemModel
{
    Q_OBJECT

public:
    Tmpl8Model(const QDir &dir, QPushButton *addButton, QTableView *view, QWidget *allFontButton,
               Tmpl8Model *containersModel);
    ~Tmpl8Model() override;

    void setItemsModel(Tmpl8Model *items) { itemsModel = items; }
    bool isItemsModel() const { return containersModel != nullptr; }
    // A row from the reader's container or item element, or an empty one.
    void addRow(QXmlStreamReader *reader);
    void fitColumns();
    void autoPlaceBoxes();
    void updateContainerChoices();
    // The rows' texts in table order.
    QStringList rowTexts() const;
    const QList<Tmpl8Row *> &rows() const { return rowItems; }
    QTableView *tableView() const { return view; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of the first column: "×", blanks and the number from 1.
    static QString rowLabel(int row, int rowCount);

public slots:
    void slot_vsbRangeChanged(int minimum, int maximum);
    void slot_newRow();
    void slot_tvClicked(const QModelIndex &index);

private:
    int upColumn() const { return isItemsModel() ? 6 : 5; }
    void removeRowAt(int row);

    QDir dir;
    QTableView *view = nullptr;
    Tmpl8Model *containersModel = nullptr;
    QWidget *allFontButton = nullptr;
    Tmpl8Model *itemsModel = nullptr;
    QList<Tmpl8Row *> rowItems;
    QList<int> columnWidths;
    bool widthsFrozen = false;
    Tmpl8SID *upDelegate = nullptr;
    Tmpl8SID *downDelegate = nullptr;
    QImage *upArrow = nullptr;
    QImage *downArrow = nullptr;
};

} // namespace vq

#endif
