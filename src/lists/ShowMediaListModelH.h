#ifndef VQ_SHOWMEDIALISTMODELH_H
#define VQ_SHOWMEDIALISTMODELH_H

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QPointer>
#include <QStringList>

class QRadioButton;

namespace vq {

// The cells of the object manager's header strip: 3 rows and 35 columns; the
// titles stand in row 2 over the odd columns, the even columns from 2 on are
// the 1-pixel grips between them.
class ShowMediaListModelH : public QAbstractItemModel
{
public:
    static constexpr int columns = 35;
    static constexpr int rows = 3;

    ShowMediaListModelH(const QBrush &background, const QFont &normalFont, const QFont &underlinedFont,
                        QRadioButton *textModeButton);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    bool textMode() const;
    // "Id", "Náhled", "Název", "Řetězec", "Zdroj", "Typ", "Kapitola",
    // "Strana", "Vytvořil".
    QStringList titles;
    QBrush background;
    QFont normalFont;
    QFont underlinedFont;
    QPointer<QRadioButton> textModeButton;

private:
    QString cellText(int column) const;
};

} // namespace vq

#endif
