#ifndef VQ_ASSIGNTEST_H
#define VQ_ASSIGNTEST_H

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class AssignTest;
}

namespace vq {

// The dialog "Zadání testu": the group of students a published test is
// assigned to, its start and its duration (at most two hours).
class AssignTest : public QDialog
{
    Q_OBJECT

public:
    explicit AssignTest(QWidget *parent);
    ~AssignTest() override;

    // Appends the entry "id - name" with the id as its data.
    void addGroup(int id, const QString &name);
    int groupId() const;
    // "yyyy-MM-dd hh:mm:ss" of the start, empty while it is the moment the
    // dialog was opened.
    QString validFromText() const;
    // "hh:mm:ss" of the duration.
    QString durationText() const;
    static QString twoDigits(int number);

public slots:
    void on_durationHours_valueChanged(int hours);
    void on_butCancel_clicked();
    void on_butAssign_clicked();

private:
    std::unique_ptr<Ui::AssignTest> ui;
    QDateTime opened;
};

} // namespace vq

#endif
