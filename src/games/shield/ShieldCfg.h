#ifndef VQ_SHIELDCFG_H
#define VQ_SHIELDCFG_H

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTableView;

namespace vq {

// One word of a shield script: the word printed and the time of the
// shield's movement in milliseconds, as typed.
class ShieldCfgRow
{
public:
    QString word;
    QString duration = QStringLiteral("1000");
};

// The word table: every cell shows a widget, the model only counts rows.
class ShieldCfgModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Rows = std::vector<std::unique_ptr<ShieldCfgRow>>;
    ShieldCfgModel(const Rows *rows, QObject *parent);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void layoutChangedNow() { emit layoutChanged(); }

private:
    const Rows *rows;
};

// "Konfigurátor Clony": writes the page script that shows the page shield
// word by word, one word per press of the play button the script puts on the
// page. A new shield is stored as a visible script item; an existing one
// (editing) gets its script replaced. The settings are kept in a comment of
// the script so that the dialog can be opened on it again.
class ShieldCfg : public QDialog
{
    Q_OBJECT

public:
    ShieldCfg(QWidget *parent, bool editing, const QString &script, int itemId, bool home);
    ~ShieldCfg() override;

    // The script for the current settings, for a page of that height.
    QString script(int pageHeight) const;
    void setColor(const QColor &value);
    QColor shieldColor() const { return color; }
    QString fontFamily() const { return font.family(); }
    void setFontFamily(const QString &family) { font.setFamily(family); }
    // The words in their order; the dialog keeps them.
    QList<const ShieldCfgRow *> rows() const;
    void setRowWidgets(int row);
    void makeRowCurrent(int row);

    QPushButton *selBgCol = nullptr;
    QPushButton *pushButton = nullptr;
    QSpinBox *spinBoxTransparency = nullptr;
    QSpinBox *spinBoxX = nullptr;
    QSpinBox *spinBoxY = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QSpinBox *spinBoxDX = nullptr;
    QSpinBox *spinBoxDY = nullptr;
    QComboBox *comboBoxMoveType = nullptr;
    QComboBox *comboBoxDisappearType = nullptr;
    QSpinBox *spinBoxDisappearSpeed = nullptr;
    QTableView *tableView = nullptr;
    QPushButton *addWordButton = nullptr;
    QPushButton *saveButton = nullptr;

public slots:
    void on_selBgCol_clicked();
    void on_pushButton_clicked();
    void slot_vsbRangeChanged(int minimum, int maximum);
    void on_comboBoxDisappearType_currentIndexChanged(int index);
    void on_addWordButton_clicked();
    void on_saveButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // The settings comment of a shield script, "/*cfg" up to the script
    // head; empty when there is none.
    static QString settingsComment(const QString &script);

private:
    void readSettings(const QString &text);
    int senderRow() const;
    int wordCount() const { return int(wordRows.size()); }
    ShieldCfgRow *wordRow(int row) const { return wordRows[size_t(row)].get(); }

    QColor color;
    QPixmap upArrow;
    QPixmap downArrow;
    ShieldCfgModel *model = nullptr;
    bool editing;
    int itemId;
    bool home;
    // The line edits of the table are bound to the rows' strings: each row
    // keeps its place in memory while the rows are added, moved and removed.
    ShieldCfgModel::Rows wordRows;
    QFont font;
};

} // namespace vq

#endif
