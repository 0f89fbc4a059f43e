#ifndef VQ_TMPL23DIALOGMODEL_H
#define VQ_TMPL23DIALOGMODEL_H

#include "templates/tmpl23/Tmpl23Choice.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

namespace vq {

// The level table of the blinking-text configurator: per level a row
// number and the cards' texts joined by "; ". It never changes the levels;
// the configurator keeps count and viewRows up to date and hides the rows
// it no longer uses (the row count never shrinks).
class Tmpl23DialogModel : public QAbstractTableModel
{
public:
    explicit Tmpl23DialogModel(const QList<Tmpl23Choice> *choices);
    ~Tmpl23DialogModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Rows before it without a colour become white.
    void setRowColor(int row, const QColor &color);
    QColor rowColor(int row) const;
    void refreshRow(int row);
    void refreshLayout();

    int count = 0;
    int viewRows = 0;

private:
    QString preview(int row) const;

    const QList<Tmpl23Choice> *choices;
    QList<QColor> rowColors;
};

} // namespace vq

#endif
