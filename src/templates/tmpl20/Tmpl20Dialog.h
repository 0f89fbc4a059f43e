#ifndef VQ_TMPL20DIALOG_H
#define VQ_TMPL20DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QPalette>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSpinBox;
class QToolButton;
class QXmlStreamReader;

namespace vq {

class GameHeaderDialog;

// "Konfigurátor číselné osy": the configurator of template 20, a number line
// on which the pupil works through sums by clicking the start value and the
// end of every jump. It reads "tmpl20_sample.xml" at its first show and
// writes it on "Náhled" and "Ok".
class Tmpl20Dialog : public QDialog
{
    Q_OBJECT
public:
    Tmpl20Dialog(const QDir &exerciseFolder, const QString &pageFileName, QWidget *parent);
    ~Tmpl20Dialog() override;

    // The start lies below the end.
    bool intervalValid() const;
    // What keeps the pupil from solving the examples, or an empty text.
    QString missingContent() const;
    void updateButtons();

    // The whole configuration file.
    QString toXml() const;
    // One example as a question element of items: "3 + 4 – 2" gives 3, 4
    // and -2.
    static QString questionToXml(const QString &line);
    QString headerWidgetXml() const;
    QString showNumbersValue() const;
    void setShowNumbers(const QString &value);
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    // Reads on past the end tag of that name; a missing one is reported.
    static void skipElement(QXmlStreamReader &reader, const QString &name);
    void loadConfig();
    // Writes the file whole; false, after its message, when it could not.
    bool saveConfig();
    QString configFilePath() const { return configPath; }

    // The form, by object name.
    QLabel *lbHeader = nullptr;
    QLineEdit *header = nullptr;
    QLabel *lbTodo = nullptr;
    QLineEdit *todo = nullptr;
    QPushButton *btnHeader = nullptr;
    QCheckBox *cbShowHeader = nullptr;
    QGroupBox *groupBox = nullptr;
    QLineEdit *finalImage = nullptr;
    QPushButton *btnFinalImageSel = nullptr;
    QPushButton *btnFinalImageDel = nullptr;
    QLineEdit *imgRight = nullptr;
    QPushButton *btnImgRightSel = nullptr;
    QPushButton *btnImgRightDel = nullptr;
    QLineEdit *imgWrong = nullptr;
    QPushButton *btnImgWrongSel = nullptr;
    QPushButton *btnImgWrongDel = nullptr;
    QComboBox *cbLabels = nullptr;
    QSpinBox *sbLabels = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QSpinBox *sbStart = nullptr;
    QSpinBox *sbEnd = nullptr;
    QSpinBox *sbStep = nullptr;
    QSpinBox *sbBigStep = nullptr;
    QPushButton *btnFont = nullptr;
    QLabel *lbFont = nullptr;
    QCheckBox *cbQuestRandom = nullptr;
    QCheckBox *cbKeepFirst = nullptr;
    QListWidget *questions = nullptr;
    QLineEdit *question = nullptr;
    QPushButton *btnQuestionAdd = nullptr;
    QPushButton *btnQuestionDel = nullptr;
    QToolButton *btnKeyb = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    void on_btnFont_clicked();
    void on_btnHeader_clicked();
    void on_btnFinalImageSel_clicked();
    void on_btnImgRightSel_clicked();
    void on_btnImgWrongSel_clicked();
    void on_cbLabels_currentIndexChanged(int index);
    void slot_globalIntervalChanged();
    void on_btnPrev_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnQuestionAdd_clicked();
    void on_btnQuestionDel_clicked();
    void on_questions_itemChanged(QListWidgetItem *item);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void choosePicture(QLineEdit *field);
    void addQuestionEntry(const QString &text);
    void showFontName(const QFont &font);

    GameHeaderDialog *headerDialog = nullptr;
    HelpContext help;
    QPalette normalPalette;
    QPalette errorPalette;
    bool loaded = false;
    QDir exerciseDir;
    QString pageFile;
    QString configPath;
    QFont axisFont;
    // The example being read back from the file.
    QString readingLine;
};

} // namespace vq

#endif
