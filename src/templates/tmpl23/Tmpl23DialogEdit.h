#ifndef VQ_TMPL23DIALOGEDIT_H
#define VQ_TMPL23DIALOGEDIT_H

#include "templates/tmpl23/Tmpl23Choice.h"

#include <QDialog>
#include <QDir>
#include <QList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vq {

// The editor of one blinking-text level: the kind of its cards and a fixed
// grid of answer rows, each with the card's text or picture, its blinking
// text, the correct mark (one of the rows or "Náhodně") and the "První"
// mark of composed answers.
class Tmpl23DialogEdit : public QDialog
{
    Q_OBJECT

public:
    struct AnswerRow
    {
        QRadioButton *correctButton = nullptr;
        QLineEdit *cardEdit = nullptr;
        QLineEdit *hintEdit = nullptr;
        QPushButton *imageButton = nullptr;
        QCheckBox *firstBox = nullptr;
    };

    // answerRows: the least number of rows; combine shows the "První" marks.
    Tmpl23DialogEdit(const Tmpl23Choice &level, int answerRows, bool combine, const QDir &folder,
                     QWidget *parent);
    ~Tmpl23DialogEdit() override;

    // "select" or "memory"; memory mode has no correct card.
    void setMode(const QString &mode);
    // The level as edited: the rows with a card text, in order.
    Tmpl23Choice choice();
    const QList<AnswerRow> &answerRows() const { return rows; }

public slots:
    void rowCorrectToggled(bool checked);
    void on_rbRandom_toggled(bool checked);
    void on_rbImages_toggled(bool checked);
    void rowImage();
    void on_btnOk_clicked();

private:
    struct Form;
    void buildForm();
    void addAnswerRow(bool combine);
    int senderRow() const;

    Form *form = nullptr;
    QDir folder;
    QString exerciseMode;
    QString levelType;
    QList<Tmpl23Item> levelItems;
    QList<AnswerRow> rows;
};

} // namespace vq

#endif
