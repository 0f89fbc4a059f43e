#ifndef VQ_TMPL22DIALOG_H
#define VQ_TMPL22DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QString>

class QXmlStreamReader;

namespace Ui {
class Tmpl22Dialog;
}

namespace vq {

class GameHeaderDialog;
class Tmpl22DialogGrid;
class Tmpl22DialogGridLabel;

// "Konfigurátor plánování cesty": the configurator of template 22. The
// author lays path tiles and the player figure on a board, keeps a palette
// of tiles, composes the command bar and the path bar and locks what the
// pupil may not change. The dialog reads "tmpl22_config.xml" of the
// exercise folder when it is first shown and writes it on "Uložit".
class Tmpl22Dialog : public QDialog
{
    Q_OBJECT

public:
    Tmpl22Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl22Dialog() override;

    QDir exerciseFolder() const { return exerciseDir; }
    QString configFilePath() const { return configPath; }
    QColor backgroundColor() const { return bgColor; }
    void setBgColor(const QColor &color);
    void loadConfig();
    bool saveConfig();

    QString toXml() const;
    void readXml(QXmlStreamReader &reader, const QString &parentName);

    // The figure shown for a player whose file names no picture of its own.
    static QString builtInFigure();

public slots:
    void on_btnAddItems_clicked();
    void on_grid_dropped(vq::Tmpl22DialogGridLabel *label);
    void on_commandBar_dropped(vq::Tmpl22DialogGridLabel *label);
    void on_pathBar_dropped(vq::Tmpl22DialogGridLabel *label);
    void on_itemList_selected(vq::Tmpl22DialogGridLabel *label);
    void on_btnHeader_clicked();
    void on_btnBgColor_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_rbImgDefault_toggled(bool checked);
    void on_btnChangeItem_clicked();
    void on_btnRemoveItem_clicked();
    void on_btnChgPlayer_clicked();
    void on_btnPath_clicked();
    void on_btnPathDel_clicked();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void configureGrids();
    QStringList chooseImages(bool several);
    void growBar(Tmpl22DialogGrid *bar, Tmpl22DialogGridLabel *label);

    // What the exercise lacks to be played, or an empty text.
    QString missingContent() const;
    QString headerWidgetXml() const;
    QString gridItemsXml() const;
    QString pathBarItemsXml() const;
    QString itemListXml() const;
    QString commandBarXml() const;
    QString commandListXml() const;
    QString playerXml() const;

    void skipElement(QXmlStreamReader &reader, const QString &name);
    // Reads the element the reader stands on when the file may hold it
    // under parentName (and what it holds, where it holds more); false for
    // any other element.
    bool readKnownElement(QXmlStreamReader &reader, const QString &name, const QString &parentName);
    void setPlayer(int column, int row, int angle, QString fileName);
    void readGameAttributes(QXmlStreamReader &reader);
    void readHeaderWidget(QXmlStreamReader &reader);
    void readPlayer(QXmlStreamReader &reader);
    void readGrid(QXmlStreamReader &reader);
    void readGridItem(QXmlStreamReader &reader);
    void readCommandBar(QXmlStreamReader &reader);
    void readCommandBarCommand(QXmlStreamReader &reader);
    void readPathBar(QXmlStreamReader &reader);
    void readPathBarItem(QXmlStreamReader &reader);
    void readItems(QXmlStreamReader &reader);
    void readItemListItem(QXmlStreamReader &reader);
    void readCommandListCommand(QXmlStreamReader &reader);
    void readCommand(QXmlStreamReader &reader, Tmpl22DialogGrid *grid, bool stock);

    Ui::Tmpl22Dialog *ui = nullptr;
    GameHeaderDialog *headerDialog = nullptr;
    QString pageFile;
    bool loaded = false;
    QDir exerciseDir;
    QString configPath;
    HelpContext help;
    QColor bgColor;
    QPointer<Tmpl22DialogGridLabel> selectedItem;
};

} // namespace vq

#endif
