/*
 * Declares the settings dialog of game 3, which keeps part of its state in the form's widgets and
 * part in members. Colours, fonts and the question list live in members, because buttons and table
 * cells only display them. Reading goes from loadConfig() into readXml() and its helpers, writing
 * from toXml() into saveConfig(). Slots named on_..., which Qt connects by object name, have to
 * match the names in the form.
 */
#ifndef VQ_GAME3DIALOG_H
#define VQ_GAME3DIALOG_H

#include "games/game3/Game3Question.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableView;
class QXmlStreamReader;

namespace Ui {
class Game3Dialog;
}

namespace vq {

class Game3DialogModel;

// The configurator of game 3, the car collecting answers on a road: the
// start screen, the road, the fuel, the answer signs, the arithmetic tasks
// and the typed questions. OK writes "game3_config.xml" whole.
class Game3Dialog : public QDialog
{
    Q_OBJECT

public:
    // The configuration path is derived from this folder, and imported pictures are given the same
    // folder.
    Game3Dialog(const QDir &folder, QWidget *parent);
    ~Game3Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool saveConfig();
    QString toXml() const;
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);

    // What keeps the game from asking anything the pupil can answer right,
    // as the author is told it; empty when it can be played.
    QString missingContent() const;

    // The caller appends the question to the list first; this adds only the table row for it.
    void addQuestionRow(const QString &text);
    // Part of deleting a row: it moves the editor texts from firstRow on up by one.
    void shiftRowTexts(int firstRow);
    void fitQuestionColumn();

    // The pointer remains the dialog's, which deletes it in its destructor.
    Ui::Game3Dialog *form() const { return ui; }
    QDir exerciseFolder() const { return folder; }
    QString configFilePath() const { return configPath; }
    const QList<Game3Question> &questionList() const { return questions; }
    // One editor per visible row, in row order.
    const QList<QLineEdit *> &questionEdits() const { return rowEdits; }
    Game3DialogModel *tableModel() const { return model; }
    QColor answerColour() const { return answerColor; }
    QColor backgroundColour() const { return bgColor; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgReset_clicked();
    void on_btnBgColor_clicked();
    void on_btnAnswerImageAdd_clicked();
    void on_btnAnswerColor_clicked();
    void on_btnMenuBgAdd_clicked();
    void on_btnMenuBgReset_clicked();
    void on_btnMenuColor_clicked();
    void on_btnHeaderColor_clicked();
    void on_btnTodoColor_clicked();
    void on_btnPlayColor_clicked();
    void on_btnHeaderFont_clicked();
    void on_btnTodoFont_clicked();
    void on_btnPlayFont_clicked();
    void on_sbRoadSpeedMin_valueChanged(int value);
    void on_sbRoadSpeedMax_valueChanged(int value);
    void on_cbMath_toggled(bool checked);
    void on_cbQuestions_toggled(bool checked);
    void on_cbAdd_toggled(bool checked);
    void on_cbSubtract_toggled(bool checked);
    void on_cbMultiply_toggled(bool checked);
    void on_cbDivide_toggled(bool checked);
    void on_btnAddQuestion_clicked();
    void rowDelete();
    void rowTextChanged(const QString &text);
    void rowAnswers();
    void on_cbAnswerType_currentIndexChanged(int index);

private:
    // Works only inside a slot called by a row widget's signal; otherwise it gives -1.
    int senderRow() const;
    // Changes the passed member in place and recolours the button that stands for it.
    void chooseColour(QColor &color, QPushButton *button, const QString &title);
    void readGame(QXmlStreamReader &reader);
    void readMenuLine(QXmlStreamReader &reader, QFont &font, QColor &color, QPushButton *button,
                      QLineEdit *edit);
    void readItem(QXmlStreamReader &reader);
    void readMath(QXmlStreamReader &reader);
    void readOperation(QXmlStreamReader &reader, const QString &name);
    QString menuLineXml(const char *name, const QFont &font, const QColor &color, const QString &text) const;
    QString mathXml() const;
    QString questionsXml() const;

    Ui::Game3Dialog *ui;
    HelpContext help;
    QTableView *table = nullptr;
    // A child of the dialog, holding a pointer to questions.
    Game3DialogModel *model = nullptr;
    // The index is the table row, and it must match rowEdits entry by entry once an addition or
    // deletion is finished.
    QList<Game3Question> questions;
    // The editors belong to the table; taking one off this list does not delete it.
    QList<QLineEdit *> rowEdits;
    QString configPath;
    QDir folder;
    // The colours are kept here because the buttons show them only through a style sheet.
    QColor bgColor;
    QColor menuColor;
    QColor headerColor;
    QColor todoColor;
    QColor playColor;
    QColor answerColor;
    QFont headerFont;
    QFont todoFont;
    QFont playFont;
};

} // namespace vq

#endif
