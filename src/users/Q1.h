#ifndef VQ_Q1_H
#define VQ_Q1_H

#include <QDialog>
#include <QList>

class QGridLayout;
class QLabel;

namespace Ui {
class Q1;
}

namespace vq {

class Q1Block;

// The evaluation questionnaire about the teaching materials, offered to the
// users of English titles: 51 questions in 11 blocks, sent to the web
// service as one text.
class Q1 : public QDialog
{
    Q_OBJECT

public:
    explicit Q1(QWidget *parent = nullptr);
    ~Q1() override;

    const QList<Q1Block *> &blockList() const { return blocks; }
    // The answers as they would be sent: one "key:answer" entry per
    // question, joined by "#".
    QString encodedAnswers() const;

public slots:
    void on_butCancel_clicked();
    void on_butSend_clicked();

private:
    void buildBlocks();
    Q1Block *columnBlock(int &row, const QString &title, const QStringList &captions, int titleRows = 1);
    Q1Block *headingBlock(int &row, const QString &heading);
    void threeMaterials(Q1Block *block, int &row, const QStringList &keys);
    void threeGrades(Q1Block *block, int &row, const QString &key);
    void singleRow(Q1Block *block, int &row, const QString &key);
    static QString sendFailureText(int code);

    Ui::Q1 *ui = nullptr;
    QLabel *logo = nullptr;
    QList<Q1Block *> blocks;
};

} // namespace vq

#endif
