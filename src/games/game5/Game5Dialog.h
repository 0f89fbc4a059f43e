#ifndef VQ_GAME5DIALOG_H
#define VQ_GAME5DIALOG_H

#include "games/game5/Game5Choice.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableView;
class QXmlStreamReader;

namespace Ui {
class Game5Dialog;
}

namespace vq {

class GameHeaderDialog;
class Game5DialogModel;

// The configurator of game 5 (listening and choosing the matching card, or
// a sound memory): its mode, levels, graphics, boxes and header block. OK
// writes "game5_config.xml" whole.
class Game5Dialog : public QDialog
{
    Q_OBJECT

public:
    Game5Dialog(const QDir &folder, QWidget *parent);
    ~Game5Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool saveConfig();
    QString toXml();
    void readXml(QXmlStreamReader &reader, const QString &endName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);

    // Colours the level rows whose required hints are missing: every card
    // in the memory mode, the correct card in the select mode.
    void checkRows(bool memory);
    // What the levels lack to be played, or an empty text.
    QString missingContent() const;
    // Appends a level with its table row, as a read or an accepted editor does.
    void addChoice(const Game5Choice &level);

    QString configFilePath() const { return configPath; }
    const QList<Game5Choice> &choiceList() const { return choices; }
    const QList<Game5Box> &boxList() const { return boxes; }
    Ui::Game5Dialog *form() const { return ui; }
    GameHeaderDialog *headerDialog() const { return header; }
    QTableView *tableView() const { return table; }
    Game5DialogModel *tableModel() const { return model; }
    QColor backgroundColour() const { return bgColor; }
    QColor fontColour() const { return fontColor; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_btnHeader_clicked();
    void on_btnAdd_clicked();
    void on_btnBgAdd_clicked();
    void on_btnBgColor_clicked();
    void on_btnBgReset_clicked();
    void on_btnSpeakerAdd_clicked();
    void on_btnSpeakerReset_clicked();
    void on_btnCorrectAdd_clicked();
    void on_btnCorrectReset_clicked();
    void on_btnWrongAdd_clicked();
    void on_btnWrongReset_clicked();
    void on_btnNextAdd_clicked();
    void on_btnNextReset_clicked();
    void on_btnBoxBg1_clicked();
    void on_btnBoxBg2_clicked();
    void on_btnBoxBg3_clicked();
    void on_btnBoxBg4_clicked();
    void on_btnBoxBgAdd1_clicked();
    void on_btnBoxBgAdd2_clicked();
    void on_btnBoxBgAdd3_clicked();
    void on_btnBoxBgAdd4_clicked();
    void on_btnBoxBgReset1_clicked();
    void on_btnBoxBgReset2_clicked();
    void on_btnBoxBgReset3_clicked();
    void on_btnBoxBgReset4_clicked();
    void on_btnIconAdd1_clicked();
    void on_btnIconAdd2_clicked();
    void on_btnIconAdd3_clicked();
    void on_btnIconAdd4_clicked();
    void on_btnIconReset1_clicked();
    void on_btnIconReset2_clicked();
    void on_btnIconReset3_clicked();
    void on_btnIconReset4_clicked();
    void on_btnFinalImageAdd_clicked();
    void on_btnFinalImageReset_clicked();
    void on_btnFontColor_clicked();
    void on_btnOk_clicked();
    void on_rbMemory_toggled(bool checked);
    void on_cbKeepCards_toggled(bool checked);
    void on_cbStyle_currentIndexChanged(int index);
    void rowDelete();
    bool rowEdit(int row = -1);

private:
    void addRowButtons();
    void ensureBoxes();
    void showBoxes();
    void pickImageInto(QLineEdit *target, const QString &caption);
    void chooseBoxColor(int box);
    QLineEdit *boxIconEdit(int box) const;
    QLineEdit *boxBgEdit(int box) const;
    QPushButton *boxColorButton(int box) const;
    void readGameAttributes(QXmlStreamReader &reader);
    void readGraphicsAttributes(QXmlStreamReader &reader);

    Ui::Game5Dialog *ui;
    GameHeaderDialog *header = nullptr;
    HelpContext help;
    QString configPath;
    QDir folder;
    QTableView *table = nullptr;
    Game5DialogModel *model = nullptr;
    QColor bgColor;
    QColor fontColor;
    QList<Game5Choice> choices;
    QList<Game5Box> boxes;
    // The page item's "geometry" element (its size while folded into an
    // icon), written back as read; empty when the file had none.
    QString geometryElement;
};

} // namespace vq

#endif
