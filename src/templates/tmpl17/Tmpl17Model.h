#ifndef VQ_TMPL17MODEL_H
#define VQ_TMPL17MODEL_H

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>

namespace vq {

struct Tmpl17Choice;

// The choices of one gap of an animated fill-in question with the gap's
// look: column 0 the row's delete handle ("1" for a single row, "× n"
// otherwise), column 1 the right-choice mark, columns 2 and 3 the value and
// the picture (shown by cell widgets). Owners change the fields directly and
// then announce the change.
class Tmpl17Model : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit Tmpl17Model(QObject *parent = nullptr);
    ~Tmpl17Model() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The gap's "choices" element, without a line feed after its end tag.
    QString choicesXml() const;

    // A layout change announced to the views, after rows came or went.
    void announceLayoutChange();
    // The right-choice column announced changed over all rows.
    void announceRightChange();

    QList<Tmpl17Choice *> choiceList;
    int rightRow = 0;
    QColor bgColor;
    int animation = 0;
    QFont font;
};

} // namespace vq

#endif
