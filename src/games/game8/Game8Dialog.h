#ifndef VQ_GAME8DIALOG_H
#define VQ_GAME8DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QString>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QXmlStreamReader;

namespace Ui {
class Game8Dialog;
}

namespace vq {

class Game8DialogList;
class GameHeaderDialog;

// The configurator of game 8, card decks laid over a calendar picture: the
// look of the game, the calendar pictures, the header block and the levels,
// each with a subtitle and up to four decks of cards. OK writes
// "game8_config.xml" whole; Zrušit leaves it as it was.
class Game8Dialog : public QDialog
{
    Q_OBJECT

public:
    // One level tab: its decks left to right, the row that holds them, its
    // "+" and its subtitle. The widgets belong to the tab's page.
    struct Level
    {
        QList<Game8DialogList *> lists;
        QHBoxLayout *listLayout = nullptr;
        QPushButton *addListButton = nullptr;
        QLineEdit *subtitleEdit = nullptr;
    };

    Game8Dialog(const QDir &folder, QWidget *parent);
    ~Game8Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool writeConfig();
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    QString toXml() const;

    Ui::Game8Dialog *form() const { return ui; }
    GameHeaderDialog *header() const { return headerDialog; }
    const QList<Level> &levelList() const { return levels; }
    QColor backgroundColor() const { return bgColor; }
    QColor panelColour() const { return panelColor; }
    QString configFilePath() const { return configPath; }
    // What the levels lack to be played, or an empty text.
    QString missingContent() const;

protected:
    bool event(QEvent *event) override;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnHeader_clicked();
    void tabAdd(int lists = 3, const QString &subtitle = QString());
    void tabClose(int index);
    void listAdd(int level = -1, const QString &name = QString());
    void on_btnBgColor_clicked();
    void on_btnPanelColor_clicked();
    void on_btnCalTopSelect_clicked();
    void on_btnCalBottomSelect_clicked();
    void listClose();

private:
    void readGameAttributes(QXmlStreamReader &reader);
    void setBackgroundColor(const QColor &color);
    void setPanelColor(const QColor &color);
    QString rowsText() const;
    void dropLevel(int index);

    Ui::Game8Dialog *ui;
    GameHeaderDialog *headerDialog = nullptr;
    QList<Level> levels;
    QDir dir;
    HelpContext help;
    QString configPath;
    QColor bgColor;
    QColor panelColor;
    // A "rows" of the file that the layout box does not offer; written back
    // as it was read while no entry is chosen.
    QString unofferedRows;
};

} // namespace vq

#endif
