#ifndef VQ_SUBMITTEST_H
#define VQ_SUBMITTEST_H

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

namespace Ui {
class SubmitTest;
}

namespace vq {

class SubmitTestModel;

// The dialog "Odeslání testu": lists the text fields and single-choice
// items of the active page, lets the teacher choose which of them count and
// their right values, and puts the send button of the test on the page: a
// script item whose script publishes the test (teacher) or sends the
// student's answers and colours them.
class SubmitTest : public QDialog
{
    Q_OBJECT

public:
    // With corner placement the button goes into the page's bottom right
    // corner with its picture; otherwise it is a plain script item.
    explicit SubmitTest(bool cornerPlacement, QWidget *parent = nullptr);
    ~SubmitTest() override;

    void fitColumns();
    // The three lines of one case of a switch on the answer code.
    static QString alertCase(int code, const QString &message);

public slots:
    void slot_vsbRangeChanged();
    void on_butCancel_clicked();
    void on_butGen_clicked();
    void slot_showWarning();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildRows();
    QString composeScript(const QString &rightResults, const QString &colouring, const QList<int> &used) const;
    bool placeScript(const QString &script);

    std::unique_ptr<Ui::SubmitTest> ui;
    bool corner = false;
    bool shown = false;
    bool warning = false;
    // One signed id per answer row: a single-choice item's id negated.
    QList<int> items;
    SubmitTestModel *model = nullptr;
};

} // namespace vq

#endif
