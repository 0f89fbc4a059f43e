#ifndef VQ_SHOWEXCLIST_H
#define VQ_SHOWEXCLIST_H

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QTableWidget;

namespace vq {

class FileItem;

// The exercise list: the items of the open title that start an exercise,
// one row each with its page and name, filtered by chapter; activating a row
// shows its page. The main window's item notifications reach it through the
// navigation panel.
class ShowExcList : public QDialog
{
    Q_OBJECT

public:
    explicit ShowExcList(QWidget *parent = nullptr);
    ~ShowExcList() override;

    struct Row {
        int itemId = -1;
        int pageId = -1;
        QString name;
        bool visible = true;
        int left = 0;
        QString text;
    };
    // The rows that pass the chapter filter, in page order.
    const QList<Row> &shownRows() const { return shown; }
    QTableWidget *table() const { return rowsTable; }
    QComboBox *chapterFilter() const { return chapters; }

    void activePageChanged();
    void modeChanged();
    void pageNameChanged();
    void reload();
    void updateChapterFilter();
    void setRowChecked(int itemId, int visible);
    void setRowName(int itemId, const QString &name);
    void setRowPos(int itemId, int left);
    void setRowText(int itemId, const QString &text);
    void updateRows(const FileItem &item);
    void itemRemoved(int itemId);
    void itemCreationUndone(int itemId);
    void itemUndeleted(int itemId);
    void itemCreationRedone(int itemId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter();
    void fillTable();
    void dropRow(int itemId);

    QList<Row> all;
    QList<Row> shown;
    QTableWidget *rowsTable = nullptr;
    QComboBox *chapters = nullptr;
};

} // namespace vq

#endif
