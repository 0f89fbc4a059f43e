#ifndef VQ_TMPL21DIALOG_H
#define VQ_TMPL21DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>

class QLineEdit;
class QXmlStreamReader;

namespace Ui {
class Tmpl21Dialog;
}

namespace vq {

class GameHeaderDialog;
class Tmpl21DialogCard;

// "Konfigurátor hry Počítej": the configurator of template 21, in which the
// pupil builds examples such as 3+4-2 from picture cards, level by level.
// It reads "tmpl21_config.xml" of the exercise folder at its first show and
// writes it on "Ok", then unpacks the player again.
class Tmpl21Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl21Dialog(const QDir &exerciseDir, const QString &pageFile, QWidget *parent);
    ~Tmpl21Dialog() override;

    // The whole text of the configuration file for the dialog's state.
    QString toXml() const;
    QString configFilePath() const { return configPath; }
    const QList<Tmpl21DialogCard *> &cardRows() const { return cards; }
    QFont textFontValue() const { return textFont; }
    // Checks the picture cards' rows (not for "write") and writes the file;
    // false, after its message, when it did not.
    bool saveConfig();

public slots:
    void on_btnHeader_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_rbAdd_clicked(bool state);
    void on_rbSubtract_clicked(bool state);
    void on_rbWrite_clicked(bool state);
    void on_tableWidget_cellDoubleClicked(int row, int column);
    void on_btnQuestionAdd_clicked();
    void on_btnQuestionDel_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnNextButtonAdd_clicked();
    void on_btnFont_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_cbShuffleLevels_toggled(bool state);
    void slot_cardAdd_clicked(QLineEdit *edit);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString currentType() const;
    void setType(const QString &type);
    void showTypeWidgets(const QString &type);
    bool confirmTypeChange();
    int operandCount() const;
    void addCard(const QString &label, const QString &path, const QString &background);
    void syncCards();
    // What keeps the pupil from building the examples, or an empty text.
    QString missingContent() const;
    bool chooseImage(QString &path);
    void showFont();

    QString cardsXml() const;
    QString headerWidgetXml() const;
    void loadConfig();
    void readXml(QXmlStreamReader &reader, const QString &parent);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    void readGameAttributes(QXmlStreamReader &reader);
    void readGraphicsAttributes(QXmlStreamReader &reader);
    void readCard(QXmlStreamReader &reader);
    bool readLevel(QXmlStreamReader &reader);

    Ui::Tmpl21Dialog *ui = nullptr;
    GameHeaderDialog *headerDialog = nullptr;
    QString pageFile;
    bool loaded = false;
    HelpContext help;
    QString configPath;
    QDir exerciseDir;
    QList<Tmpl21DialogCard *> cards;
    QFont textFont;
    QString lastType;
};

} // namespace vq

#endif
