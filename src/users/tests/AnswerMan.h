#ifndef VQ_ANSWERMAN_H
#define VQ_ANSWERMAN_H

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Ui {
class answerManDialog;
}

namespace vq {

class AnswerEdit;
class DataTable;
class DataTableModel;
class VarnelFile;

// "Správce odpovědí testovacích otázek": the answers of one question by
// their order, a detail button that edits one, the deletion of the marked
// ones and a new answer. Made with new, it runs itself modally from its
// constructor and deletes itself once it is closed.
class AnswerMan : public QDialog
{
    Q_OBJECT

public:
    AnswerMan(int questionId, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~AnswerMan() override;

    // Deletes every marked answer; each one that cannot go is named in a
    // message. True when all went.
    bool deleteCheckedAnswers();

    int questionId() const { return questId; }
    const QList<QStringList> &rows() const { return answers; }
    DataTable *table() const { return dataTable; }
    DataTableModel *model() const { return tableModel; }
    AnswerEdit *editor() const { return answerEdit; }

public slots:
    void refresh();
    void addAnswerClicked();
    void deleteAnswersClicked();

private:
    std::unique_ptr<Ui::answerManDialog> ui;
    int questId = -1;
    QPointer<VarnelFile> title;
    QList<QStringList> answers;
    QStringList headers;
    DataTableModel *tableModel = nullptr;
    DataTable *dataTable = nullptr;
    AnswerEdit *answerEdit = nullptr;
};

} // namespace vq

#endif
