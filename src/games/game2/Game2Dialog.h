#ifndef VQ_GAME2DIALOG_H
#define VQ_GAME2DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>

class QTableView;
class QXmlStreamReader;

namespace Ui {
class Game2Dialog;
}

namespace vq {

class FileItem;
class Game2DialogModel;
struct Game2DialogItem;

// "Konfigurátor poznávačky": the configurator of game 2, the recognition of
// the page's objects. Objects are chosen among the items of the active page
// and referred to by their snap marks, which the dialog keeps unique on the
// page and writes to the title at once. OK writes "game2_config.xml" whole.
class Game2Dialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int pageRows = 10;

    Game2Dialog(const QDir &folder, QWidget *parent);
    ~Game2Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool saveConfig();
    QString toXml() const;
    void readXml(QXmlStreamReader &reader, const QString &endName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);
    // The snap mark the object is to carry in the game: its own when it is
    // positive and no other object of the active page carries it, else the
    // smallest positive mark that no object of the page carries.
    static int snapMarkFor(const FileItem &object);
    // Gives the object the mark and writes it to its row when it differs.
    // False when the row refused the change (another user's object); the
    // record then keeps the row's mark.
    static bool storeSnapMark(FileItem &object, int mark);

    void showPage(int page);
    int pickSound();
    void clearItems();

    QString configFilePath() const { return configPath; }
    const QList<Game2DialogItem *> &itemList() const { return items; }
    Ui::Game2Dialog *form() const { return ui; }
    QTableView *tableView() const { return table; }
    Game2DialogModel *tableModel() const { return model; }
    int currentPage() const { return page; }
    QFont headerFontValue() const { return headerFont; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public slots:
    void on_pgFirst_clicked();
    void on_pgPrev_clicked();
    void on_pgNext_clicked();
    void on_pgLast_clicked();
    void on_typeMenu_toggled(bool checked);
    void on_headerFont_clicked();
    void on_menuFont_clicked();
    void on_menuFontColor_clicked();
    void on_menuColor_clicked();
    void on_addItem_clicked();
    void on_done_clicked();
    void on_cancel_clicked();
    void rowDelete();
    void rowMark();
    void rowAction();
    void rowPreviewClicked();
    void on_soundRightSel_clicked();
    void on_soundWrongSel_clicked();
    void on_finalItemSel_clicked();
    void on_soundRightReset_clicked();
    void on_soundWrongReset_clicked();
    void on_finalItemReset_clicked();

private:
    // Runs the item picker on the active page: the chosen object's row, or
    // a record with id -1 when nothing was chosen.
    FileItem chooseObject(bool onDialogStack, const QString &type = QString());
    // The index of the first item the game could not ask for, or -1.
    int firstItemWithoutValue() const;
    void refuse(const QString &text);
    bool isListed(int objectId, const Game2DialogItem *except) const;
    int senderItemIndex() const;
    void unmark();
    void hideRows();
    void addRow();
    void layoutColumns();
    void readItem(QXmlStreamReader &reader);
    void readHeader(QXmlStreamReader &reader);
    void readMenu(QXmlStreamReader &reader);
    void setMenuColours(const QColor &text, const QColor &background);

    Ui::Game2Dialog *ui;
    QTableView *table = nullptr;
    Game2DialogModel *model = nullptr;
    HelpContext help;
    QList<Game2DialogItem *> items;
    QDir folder;
    int page = 0;
    QString headerText;
    QFont headerFont;
    QFont menuFont;
    QString configPath;
    int markedId = -1;
    bool markFlag = false;
    QColor menuBackground;
    QColor menuText;
};

} // namespace vq

#endif
