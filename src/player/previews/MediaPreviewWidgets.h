#ifndef VQ_MEDIAPREVIEWWIDGETS_H
#define VQ_MEDIAPREVIEWWIDGETS_H

#include <QColor>
#include <QList>
#include <QProgressDialog>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>

class QMenu;

namespace vq {

// A radio button that asks for no width of its own, so that a narrow dock
// can still hold three of them in a row.
class SizeHintRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// The table view of the media strip: its context menu inserts the chosen
// entries into a page, Escape ends a caption edit.
class MediaPreviewTV : public QTableView
{
    Q_OBJECT

public:
    explicit MediaPreviewTV(QWidget *parent = nullptr);

    bool event(QEvent *event) override;
    QMenu *contextMenu() const { return menu; }
    // The item ids the menu's insertion takes.
    QList<int> chosenIds;

signals:
    // The context menu opens over the cell: the media list fills chosenIds.
    void chooseEntries(const QModelIndex &cell);

public slots:
    // Copies of the chosen entries go into the current page.
    void slot_insToPage();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QMenu *menu = nullptr;
};

// The progress of the thumbnails still to be made.
class MediaPreviewPD : public QProgressDialog
{
    Q_OBJECT

public:
    MediaPreviewPD(int count, const QString &firstSrc, QWidget *parent);
    void showFile(const QString &src);
};

// Shown while the list is rebuilt after a change of scope or filter; the
// rebuild runs once the dialog could paint itself.
class MediaPreviewPDChng : public QProgressDialog
{
    Q_OBJECT

public:
    MediaPreviewPDChng(QObject *list, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot();

private:
    QObject *list = nullptr;
};

// Fills every cell with one colour.
class StyledItemDelegateUnicolor : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit StyledItemDelegateUnicolor(const QColor &color, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QColor color;
};

} // namespace vq

#endif
