#ifndef VQ_GAME7DIALOG_H
#define VQ_GAME7DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace Ui {
class Game7Dialog;
}

namespace vq {

class Game7Config;
class GameHeaderDialog;

// The widgets of one level tab of the game-7 configurator; they belong to
// the tab's page.
struct Game7DialogLevel
{
    QLineEdit *image = nullptr;
    QLineEdit *sound = nullptr;
    QLineEdit *answer = nullptr;
    QPlainTextEdit *additional = nullptr;
    QCheckBox *fillBackground = nullptr;
};

// The configurator of game 7, assembling words from cards: the levels as
// tabs (picture, sound, answer and additional cards) and the settings of
// the whole game. OK writes "game7_config.xml" through vq::Game7Config.
class Game7Dialog : public QDialog
{
    Q_OBJECT

public:
    Game7Dialog(const QDir &folder, QWidget *parent);
    ~Game7Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool writeConfig();
    // The game as the dialog's widgets hold it.
    Game7Config toConfig() const;
    // What the levels lack to be played, or an empty text; shows the level
    // that lacks it.
    QString missingContent();

    Ui::Game7Dialog *form() const { return ui; }
    GameHeaderDialog *header() const { return headerDialog; }
    const QList<Game7DialogLevel> &levelList() const { return levels; }
    QString configFilePath() const { return configPath; }
    // The size the next game-7 configurator of this run opens at.
    static QSize sharedSize();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_btnCancel_clicked();
    void on_btnOk_clicked();
    void on_btnSettings_clicked();
    void on_btnHeader_clicked();
    void tabAdd();
    void tabClose(int index);
    void tabMoved(int from, int to);
    void slot_correctText_changed(const QString &text);
    void slot_btnImageAdd_clicked();
    void slot_btnSoundAdd_clicked();
    void slot_answer_last();
    void slot_additional_last();
    void on_btnImageIns_clicked();
    void on_btnImageOvrAdd_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnNextBtnAdd_clicked();
    void on_btnFont_clicked();

private:
    void retitleTabs();
    void retitleTab(int index);
    void fromConfig(const Game7Config &config);
    void removeAllTabs();
    // The chosen picture's or sound's path to store; false when the file
    // dialog was cancelled.
    bool pickImage(QString *path);
    bool pickSound(QString *path);
    QString pickedImageFile();

    Ui::Game7Dialog *ui;
    GameHeaderDialog *headerDialog = nullptr;
    HelpContext help;
    QString configPath;
    QDir dir;
    QList<Game7DialogLevel> levels;
    bool answerLast = false;
    QFont cardFont;
};

} // namespace vq

#endif
