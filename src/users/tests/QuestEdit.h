#ifndef VQ_QUESTEDIT_H
#define VQ_QUESTEDIT_H

#include "users/table/TableDetailDialog.h"

#include <QPointer>

#include <memory>

class QIntValidator;

namespace Ui {
class questEditDialog;
}

namespace vq {

class VarnelFile;

// "Editace otázky": one question of the title's question bank with its
// chapter, and the way to its answers. detailId below 1 makes a new
// question; without a title the editor writes nothing.
class QuestEdit : public TableDetailDialog
{
    Q_OBJECT

public:
    explicit QuestEdit(VarnelFile *title, QWidget *parent = nullptr);
    ~QuestEdit() override;

    // Deletes the question detailId with all its answers, or nothing;
    // false without a title or when it failed.
    bool deleteCurrent();
    // Inserts a question from the form: its id, -1 (after a message) when
    // the insert failed.
    int createQuestion();
    void setNewId(int id);

public slots:
    void detailExec();
    void editAnsButtonClicked();
    void accept() override;
    void reject() override;
    void chooseButtonClicked();

signals:
    // A question was inserted or updated.
    void dataChanged();

private:
    QString chosenChapter() const;

    std::unique_ptr<Ui::questEditDialog> ui;
    QPointer<VarnelFile> title;
    QIntValidator *validator = nullptr;
};

} // namespace vq

#endif
