#ifndef VQ_QUESTMANWIDGET_H
#define VQ_QUESTMANWIDGET_H

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class QuestManWidget;
}

namespace vq {

class DataTable;
class DataTableModel;
class QuestEdit;

// The questions of the open title's question bank in a paged table: their
// id, text and chapter, a detail button that edits one, the deletion of the
// marked ones and a new question. The rows are read when the widget is
// first shown, after every save in the editor and after every deletion.
class QuestManWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QuestManWidget(QWidget *parent = nullptr);
    ~QuestManWidget() override;

    // Deletes every marked question with its answers, one at a time; a
    // question that cannot go keeps its answers and is named in a message.
    // True when all went.
    bool deleteCheckedQuestions();

    bool isFilled() const { return filled; }
    const QList<QStringList> &rows() const { return questions; }
    DataTable *table() const { return dataTable; }
    DataTableModel *model() const { return tableModel; }
    QuestEdit *editor() const { return questEdit; }

public slots:
    void refresh();
    void on_butAdd_clicked();
    void on_butDel_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::QuestManWidget> ui;
    QList<QStringList> questions;
    QStringList headers;
    DataTableModel *tableModel = nullptr;
    DataTable *dataTable = nullptr;
    QuestEdit *questEdit = nullptr;
    bool filled = false;
};

} // namespace vq

#endif
