#ifndef VQ_GAME1DIALOG_H
#define VQ_GAME1DIALOG_H

#include "games/game1/Game1Choice.h"
#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QTableView;
class QXmlStreamReader;
class Game1DialogSpeedPreview;

namespace Ui {
class Game1Dialog;
}

namespace vq {

class GameHeaderDialog;
class Game1DialogModel;

// The configurator of game 1, the caterpillar: its levels (words or
// pictures cut into the pieces to eat), speeds, caterpillar, grid, sounds,
// graphics and the header block. OK writes "game1_config.xml" whole.
class Game1Dialog : public QDialog
{
    Q_OBJECT

public:
    Game1Dialog(const QDir &folder, QWidget *parent);
    ~Game1Dialog() override;

    // Columns and rows of the grid, as the spin boxes mean them.
    void setGridSize(int width, int height);

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool saveConfig();
    QString toXml() const;
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);
    QString headerWidgetXml() const;
    QString customSpeedText() const;

    static void splitChoiceText(Game1Choice &choice);
    static Game1Choice joinChoiceParts(const Game1Choice &choice);
    // The words of the text dialog, cut at ";" with blanks squeezed.
    static QStringList textChoiceWords(const QString &text);

    // What keeps the items from being played, as the author is told it;
    // empty when every item can be played through. The tab that shows the
    // cause goes to *tab.
    QString missingContent(int *tab) const;

    void appendTableRow();
    void addTextChoices(const QString &text);
    void addImageChoice(const QStringList &paths);

    void setBackgroundColor(const QColor &color);
    void setHeaderColor(const QColor &color);
    void setHeaderBackgroundColor(const QColor &color);

    QString pickSound();
    QString pickImage();
    QStringList pickImages();

    QString configFilePath() const { return configPath; }
    const QList<Game1Choice> &choiceList() const { return choices; }
    Ui::Game1Dialog *form() const { return ui; }
    GameHeaderDialog *headerDialog() const { return header; }
    QTableView *tableView() const { return table; }
    Game1DialogModel *tableModel() const { return model; }
    Game1DialogSpeedPreview *customSpeedPreview() const { return customPreview; }
    Game1DialogSpeedPreview *speedPreview(int speed) const;
    QColor backgroundColour() const { return backgroundColor; }
    QColor fontColour() const { return fontColor; }
    QFont headerFontValue() const { return headerFont; }
    int formatVersion() const { return version; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_saveButton_clicked();
    void on_selBgImage_clicked();
    void on_clearBgImage_clicked();
    void on_selBgColor_clicked();
    void on_selCorrect_clicked();
    void on_selWrong_clicked();
    void on_selCollision_clicked();
    void on_selFinalItem_clicked();
    void on_selFailItem_clicked();
    void on_clearCorrect_clicked();
    void on_clearWrong_clicked();
    void on_clearCollision_clicked();
    void on_clearFinalItem_clicked();
    void on_clearFailItem_clicked();
    void on_newText_clicked();
    void on_newImage_clicked();
    void on_cbGrow_toggled(bool checked);
    void on_cbAutoMove_toggled(bool checked);
    void on_sbDifficulty_valueChanged(int value);
    void on_cbShowMenu_toggled(bool checked);
    void on_sbSpeed1_valueChanged(int value);
    void on_sbSpeed2_valueChanged(int value);
    void on_sbSpeed3_valueChanged(int value);
    void rowDelete();
    void rowSound();
    void rowEdit();
    void rowUp();
    void rowDw();
    void on_selHdrColor_clicked();
    void on_selHdrBgColor_clicked();
    void on_selHdrFont_clicked();
    void on_btnFontColor_clicked();
    void on_btnFont_clicked();
    void on_tabWidget_currentChanged(int index);
    void on_btnHeader_clicked();

private:
    void updateColumnWidths();
    // The least width a column's heading and shown rows need.
    int neededWidth(int column) const;
    int senderRow() const;
    void readRootAttributes(QXmlStreamReader &reader);

    Ui::Game1Dialog *ui;
    GameHeaderDialog *header = nullptr;
    HelpContext help;
    QDir folder;
    QString configPath;
    Game1DialogModel *model = nullptr;
    QTableView *table = nullptr;
    QList<Game1Choice> choices;
    QColor backgroundColor;
    QColor headerColor;
    QColor headerBackgroundColor;
    QFont headerFont;
    QPixmap upArrow;
    QPixmap downArrow;
    QColor fontColor;
    QFont gameFont;
    int version = 0;
    Game1DialogSpeedPreview *customPreview = nullptr;
    Game1DialogSpeedPreview *speed1Preview = nullptr;
    Game1DialogSpeedPreview *speed2Preview = nullptr;
    Game1DialogSpeedPreview *speed3Preview = nullptr;
};

} // namespace vq

#endif
