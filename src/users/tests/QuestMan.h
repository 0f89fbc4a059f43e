#ifndef VQ_QUESTMAN_H
#define VQ_QUESTMAN_H

#include <QDialog>
#include <QList>
#include <QStringList>

#include <memory>

namespace Ui {
class QuestMan;
}

namespace vq {

class DataTable;
class DataTableModel;
class GenTestInsert;

// "Generování testu": the questions of the open title, each with a button
// that lays it out on the active page below the questions laid out before
// it. "Hotovo" settles the chapter the test is published under. The caller
// runs it; an empty question list means the title has no questions.
class QuestMan : public QDialog
{
    Q_OBJECT

public:
    explicit QuestMan(QWidget *parent = nullptr);
    ~QuestMan() override;

    // Per question its id, text and chapter, in the order they were read.
    QList<QStringList> questions;
    // Empty until "Hotovo" settled one.
    QString chapter;

    GenTestInsert *inserter() const { return genTestInsert; }
    DataTable *table() const { return dataTable; }
    DataTableModel *model() const { return tableModel; }

public slots:
    void on_doneButton_clicked();

private:
    std::unique_ptr<Ui::QuestMan> ui;
    QStringList headers;
    DataTableModel *tableModel = nullptr;
    GenTestInsert *genTestInsert = nullptr;
    DataTable *dataTable = nullptr;
};

} // namespace vq

#endif
