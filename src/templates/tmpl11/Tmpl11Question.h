/*
 * Declares the dialog that edits the answers of a question in a table. It keeps its own list of
 * row objects for the table and a pointer to the caller's answer list, which is where accepted
 * edits go. The row slots take no arguments, so the row meant by a click has to be found from the
 * object that sent the signal.
 */
#ifndef VQ_TMPL11QUESTION_H
#define VQ_TMPL11QUESTION_H

#include "templates/tmpl11/Tmpl11AnswerData.h"
#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QList>
#include <QPixmap>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace vq {

class Tmpl11QuestionModel;
// A forward declaration is enough for a list of pointers. Code that creates or deletes rows needs
// the full struct, because deleting an incomplete type would not run its destructor.
struct Tmpl11QuestionRow;

// The answers of one quiz question, edited on copies: OK writes them back
// into the question's list, Storno leaves it as it was. In single-choice
// mode radio buttons keep exactly the chosen answer correct.
class Tmpl11Question : public QDialog
{
    Q_OBJECT

public:
    Tmpl11Question(bool multiple, QList<Tmpl11AnswerData> *answers, const QString &imageCaption,
                   const QString &imageFilter, const QString &audioCaption, const QString &audioFilter,
                   const QString &videoCaption, const QString &videoFilter, const QPixmap *up,
                   const QPixmap *down, const QPixmap *upDisabled, const QPixmap *downDisabled,
                   const QDir &exerciseDir, QWidget *parent);
    ~Tmpl11Question() override;

    struct Ui {
        QVBoxLayout *verticalLayout = nullptr;
        QTableView *tableView = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *newAnswerButton = nullptr;
        QPushButton *selAllFont = nullptr;
        QToolButton *keybButton = nullptr;
        QPushButton *cancelButton = nullptr;
        QPushButton *saveButton = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;
    // Held by pointer, so a row keeps its address when it changes places or the list grows.
    QList<Tmpl11QuestionRow *> rows;

    void buildRow(int i);
    void scrollToRow(int i);
    // The least width the column's heading and cells need.
    int neededWidth(int column) const;
    void widenToColumns();

public slots:
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void rowButSelFont();
    void rowButSelCol();
    void rowButSelBgCol();
    void slot_vsbRangeChanged(int min, int max);
    // The on_ names have the object_signal form that connectSlotsByName looks for, so a slot and
    // its button's object name must be renamed together wherever that lookup is used.
    void on_newAnswerButton_clicked();
    void on_selAllFont_clicked();
    void on_cancelButton_clicked();
    void on_saveButton_clicked();
    void slot_radioButton_toggled(bool on);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int senderRow() const;

    HelpContext help;
    bool multiple = false;
    QTableView *table = nullptr;
    // Points into the caller's data, which must outlive the dialog.
    QList<Tmpl11AnswerData> *target = nullptr;
    Tmpl11QuestionModel *model = nullptr;
    QString imageCaption, imageFilter, audioCaption, audioFilter, videoCaption, videoFilter;
    // The four pixmaps are held by plain pointer and must live as long as they are used here.
    const QPixmap *upIcon = nullptr;
    const QPixmap *downIcon = nullptr;
    const QPixmap *upDisabledIcon = nullptr;
    const QPixmap *downDisabledIcon = nullptr;
    QDir exerciseDir;
};

} // namespace vq

#endif
