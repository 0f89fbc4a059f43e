#ifndef VQ_TMPL17DIALOG_H
#define VQ_TMPL17DIALOG_H

#include "templates/frame/ConfigDialogFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QModelIndex;
class QTextEdit;
class QXmlStreamReader;

namespace vq {

class Tmpl17GapEditor;

// The configurator of template 17: a question text whose gaps the pupil
// fills from animated choices floating below it, with the background
// picture (which may be widened by a white band for the buttons) and the
// picture of the area the choices float in.
class Tmpl17Dialog : public ConfigDialogFrame
{
    Q_OBJECT
public:
    Tmpl17Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl17Dialog() override;

    bool toXml(QString &xml) override;
    // Reports a file it cannot write in a critical box, the system's error
    // directly after the line break.
    bool saveConfig() override;
    // Fills the dialog from the file; false after a message when it ended
    // early (what was read stays).
    bool readConfig() override;

    Tmpl17GapEditor *gaps() const { return gapEditor; }
    QFont questionFontValue() const { return questionFont; }

    // Where the widened background goes: the title's "images/user_images"
    // (the title being the folder that holds "swf" above the exercise), or
    // the exercise folder itself outside any title.
    static QString userImagesFolder(const QDir &exerciseDir);

public slots:
    void on_selBgChArea_clicked();
    void chooseBackground();
    void on_selTodoFontColorBut_clicked();
    void on_selTodoFontBut_clicked();
    void on_chngQuestionFontBut_clicked();
    void on_questionEdit_cursorPositionChanged();
    void on_resetAllChoicesBut_clicked();
    void on_resetSelChoiceBut_clicked();
    void on_choicesTableView_clicked(const QModelIndex &index);
    void on_addChoiceBut_clicked();
    void on_selChoiceBgColorBut_clicked();
    void on_animationComboBox_currentIndexChanged(int index);
    void on_selChoiceFontBut_clicked();
    void on_okBut_clicked();

protected:
    void showEvent(QShowEvent *event) override;

    // The choices have their own table.
    int rowCount() const override { return 0; }
    void swapRows(int, int) override {}
    void removeRowItem(int) override {}
    void setRowWidgets(int) override {}
    void announceLayoutChange() override {}
    const char *rowProperty() const override;
    // A text without a gap is named and kept open.
    bool confirmSave() override;

private:
    void buildForm();
    void connectControls();
    // The choices table's columns as wide as their titles and row numbers,
    // and its height for a few whole rows.
    void fitChoicesTable();
    bool readQuestion(QXmlStreamReader &reader, QString &html);
    bool readGap(QXmlStreamReader &reader, QString &html);
    // The widened picture saved into the title; its path relative to the
    // exercise folder, empty when it could not be saved.
    QString widenedBackground(const QString &file, const QPixmap &picture);

    bool shown = false;
    QFont questionFont;
    Tmpl17GapEditor *gapEditor = nullptr;

public:
    QLabel *label_2 = nullptr;
    QLineEdit *bgChAreaEdit = nullptr;
    QPushButton *selBgChArea = nullptr;
    QPushButton *clearBgChArea = nullptr;
    QLabel *todoLabel = nullptr;
    QCheckBox *shuffle = nullptr;
    QTextEdit *questionEdit = nullptr;
    QPushButton *chngQuestionFontBut = nullptr;
    QPushButton *resetAllChoicesBut = nullptr;
    QPushButton *resetSelChoiceBut = nullptr;
    QGroupBox *choicesGroup = nullptr;
    QPushButton *addChoiceBut = nullptr;
    QLabel *animationLabel = nullptr;
    QComboBox *animationComboBox = nullptr;
    QPushButton *selChoiceFontBut = nullptr;
    QLabel *choiceBgLabel = nullptr;
    QPushButton *selChoiceBgColorBut = nullptr;
    QTableView *choicesTableView = nullptr;
};

} // namespace vq

#endif
