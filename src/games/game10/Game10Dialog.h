#ifndef VQ_GAME10DIALOG_H
#define VQ_GAME10DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QList>
#include <QString>

class QLineEdit;
class QXmlStreamReader;

namespace Ui {
class Game10Dialog;
}

namespace vq {

struct Game10DialogLevel;

// The configurator of game 10, "Označ slova": levels as tabs, each with a
// category picture, its words and their layout; all words or chosen words;
// the final picture and the words' font. OK writes "game10_config.xml" whole.
class Game10Dialog : public QDialog
{
    Q_OBJECT

public:
    // Starts with one empty level; the file is read by loadConfig.
    Game10Dialog(const QDir &folder, QWidget *parent);
    ~Game10Dialog() override;

    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    QString configXml() const;
    // False, after its message, when the file could not be written.
    bool writeConfig();
    // What the levels lack to be played, or an empty text; shows the level
    // that lacks it.
    QString missingContent();

    Ui::Game10Dialog *form() const { return ui; }
    QString configFilePath() const { return configPath; }
    QFont wordFont() const { return font; }
    const QList<Game10DialogLevel *> &levelList() const { return levels; }

protected:
    bool event(QEvent *event) override;

public slots:
    void tabAdd();
    void tabClose(int index);
    void tabMoved(int from, int to);
    void slot_categoryAdd();
    void slot_categoryReset();
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();
    void on_rbSelect_toggled(bool checked);
    void on_btnFinalImageAdd_clicked();
    void on_btnFont_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Game10DialogLevel *currentLevel() const;
    void removeLevels();
    void readGameAttributes(QXmlStreamReader &reader);
    void readLevel(QXmlStreamReader &reader);
    void readItem(QXmlStreamReader &reader);
    void addWord(Game10DialogLevel *level, const QString &word, bool checked);
    void pickPicture(QLineEdit *field);

    Ui::Game10Dialog *ui;
    HelpContext help;
    QString configPath;
    QDir folder;
    QList<Game10DialogLevel *> levels;
    QFont font;
};

} // namespace vq

#endif
