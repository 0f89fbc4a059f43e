#ifndef VQ_GAME11DIALOG_H
#define VQ_GAME11DIALOG_H

#include "games/game11/Game11CardData.h"
#include "games/game11/Game11DialogLevel.h"
#include "games/game11/Game11Speed.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

class QXmlStreamReader;

namespace Ui {
class Game11Dialog;
}

namespace vq {

class GameHeaderDialog;
class Game11DialogCard;

// The configurator of game 11 (recognition cards): the game's look, the
// back button, the speed steps, the header and the levels as numbered tabs
// of card grids. OK writes "game11_config.xml" whole.
class Game11Dialog : public QDialog
{
    Q_OBJECT

public:
    Game11Dialog(const QDir &folder, QWidget *parent);
    ~Game11Dialog() override;

    void loadConfig();
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    QString toXml() const;
    // False, after its message, when the file could not be written.
    bool writeConfig();
    void addLevel();
    void addSpeed(int show, int description, int returned);
    QString headerXml() const;
    QString folderPrefix() const;

    Ui::Game11Dialog *form() const { return ui; }
    GameHeaderDialog *headerDialog() const { return header; }
    QString configFilePath() const { return configPath; }
    // What the levels lack to be played, or an empty text.
    QString missingContent() const;
    QList<Game11DialogLevel> levelWidgets() const { return levels; }
    QList<Game11Speed> speedSteps() const { return speeds; }
    QColor backgroundColor() const { return bgColor; }
    QColor coverColor() const { return fadeColor; }
    QFont gameFont() const { return font; }

public slots:
    void on_btnHeader_clicked();
    void on_btnBgColor_clicked();
    void on_btnFadeColor_clicked();
    void on_btnCardBackSel_clicked();
    void on_btnFinalImageSel_clicked();
    void on_btnBackButtonSel_clicked();
    void on_btnSpeedSetting_clicked();
    void on_btnFont_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void slot_newTab_clicked();
    void slot_btnImageSel_clicked();
    void slot_btnSoundSel_clicked();
    void slot_card_clicked(vq::Game11DialogCard *card);

protected:
    bool event(QEvent *event) override;

private:
    QString pickImage(const QString &title, const QString &filter);
    QString pickSound();
    void readGameAttributes(QXmlStreamReader &reader);
    void readLevel(QXmlStreamReader &reader);
    void readSpeed(QXmlStreamReader &reader);
    void readBack(QXmlStreamReader &reader);
    void setBgColor(const QColor &color);
    void setFadeColor(const QColor &color);
    int currentLevelIndex() const;

    Ui::Game11Dialog *ui;
    QDir dir;
    QString configPath;
    GameHeaderDialog *header = nullptr;
    HelpContext help;
    QFont font;
    QList<Game11DialogLevel> levels;
    QList<Game11CardData> cards;
    QColor bgColor;
    QColor fadeColor;
    QList<Game11Speed> speeds;
    // The size the page item keeps in the file while the game is an icon:
    // written back as it was read.
    QXmlStreamAttributes keptGeometry;
    bool hasGeometry = false;
};

} // namespace vq

#endif
