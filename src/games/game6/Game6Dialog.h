#ifndef VQ_GAME6DIALOG_H
#define VQ_GAME6DIALOG_H

#include "games/game6/Game6Level.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>

class QPushButton;
class QLineEdit;
class QXmlStreamReader;

namespace Ui {
class Game6Dialog;
}

namespace vq {

// The configurator of game 6 (filling in and correcting a text): the levels
// as tabs with their gaps marked in the text, the mode, colours, font,
// background, border and the rectangles of the text and of the animation.
// OK writes "game6_config.xml" whole.
class Game6Dialog : public QDialog
{
    Q_OBJECT

public:
    Game6Dialog(const QDir &folder, QWidget *parent);
    ~Game6Dialog() override;

    void loadConfig();
    void readXml(QXmlStreamReader &reader, const QString &endName);
    void readText(QXmlStreamReader &reader);
    void skipElement(QXmlStreamReader &reader, const QString &name);
    QString levelXml(int index) const;
    QString toXml() const;
    // False, after its message, when the file could not be written.
    bool saveConfig();

    // Finds the range that "Nastavit" and "Odstranit" work on for the
    // selection a..b of the current level's editor.
    void markSelection(int a, int b);

    QString configFilePath() const { return configPath; }
    Ui::Game6Dialog *form() const { return ui; }
    const QList<Game6Level> &levelList() const { return levels; }
    int currentLevelIndex() const { return currentLevel; }
    int markedStart() const { return markStart; }
    int markedEnd() const { return markEnd; }
    int markedChoice() const { return markChoice; }
    QString markedText() const { return markText; }
    bool animationPositionEdited() const { return animPositionEdited; }
    QFont gameFont() const { return font; }

protected:
    bool event(QEvent *event) override;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnSet_clicked();
    void on_btnDel_clicked();
    void on_btnFontSelect_clicked();
    void on_btnFontColor_clicked();
    void on_btnBgColor_clicked();
    void on_btnBorderColor_clicked();
    void on_btnChoiceColor_clicked();
    void on_btnChoiceBg_clicked();
    void on_btnHoverColor_clicked();
    void on_btnHoverBg_clicked();
    void on_btnCorrectedColor_clicked();
    void on_btnCorrectedBg_clicked();
    void on_btnSelectTextColor_clicked();
    void on_btnSelectBgColor_clicked();
    void on_btnSelectHoverColor_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgReset_clicked();
    void on_btnAnimNeutralAdd_clicked();
    void on_btnAnimCorrectAdd_clicked();
    void on_btnAnimWrongAdd_clicked();
    void on_btnAnimNeutralReset_clicked();
    void on_btnAnimCorrectReset_clicked();
    void on_btnAnimWrongReset_clicked();
    void on_rbFix_toggled(bool checked);
    void on_btnTextFit_clicked();
    void on_btnAnimFit_clicked();
    void animWasEdited();
    void textEdit_cursorPositionChanged();
    void tabAdd();
    void tabClose(int index);
    void on_twLevels_currentChanged(int index);

private:
    QTextEdit *currentEditor() const;
    // True when the level's text holds a gap with an answer marked right.
    bool levelHasGap(int index) const;
    // What keeps the pupil from playing, with the level tab that mends it;
    // empty when every level that is written can be played.
    QString missingContent(int *levelTab) const;
    void pickColor(QColor &color, QPushButton *button, const QString &title, bool alpha);
    void setColor(QColor &color, QPushButton *button, const QColor &value);
    void readColor(QXmlStreamReader &reader, const char *name, QColor &color, QPushButton *button);
    void pickImage(QLineEdit *target);
    QString optionXml(const Game6Choice &choice) const;

    Ui::Game6Dialog *ui;
    HelpContext help;
    QString configPath;
    QDir folder;
    int markStart = 0;
    int markEnd = 0;
    int markChoice = 0;
    QString markText;
    bool animPositionEdited = false;
    bool loading = false;
    QList<Game6Level> levels;
    int currentLevel = 0;
    QFont font;
    QColor fontColor;
    QColor backgroundColor;
    QColor borderColor;
    QColor choiceColor;
    QColor choiceBgColor;
    QColor hoverColor;
    QColor hoverBgColor;
    QColor correctedColor;
    QColor correctedBgColor;
    QColor selectTextColor;
    QColor selectBgColor;
    QColor selectHoverColor;
};

} // namespace vq

#endif
