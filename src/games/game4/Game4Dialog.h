#ifndef VQ_GAME4DIALOG_H
#define VQ_GAME4DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QFont>
#include <QString>

#include <array>

class QXmlStreamReader;

namespace Ui {
class Game4Dialog;
}

namespace vq {

class GameHeaderDialog;

// The configurator of game 4, the reading trainer: its text with pictures
// set into it, the fonts, the header block, the order and the five covering
// times with the cover's opacity. OK writes "game4_config.xml" whole.
class Game4Dialog : public QDialog
{
    Q_OBJECT

public:
    Game4Dialog(const QDir &folder, QWidget *parent);
    ~Game4Dialog() override;

    void loadConfig();
    // False, after its message, when the file could not be written.
    bool saveConfig();
    QString toXml() const;
    void readXml(QXmlStreamReader &reader, const QString &parentName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);
    QString headerWidgetXml() const;

    // Inserts the mark of an imported picture at the text cursor.
    void insertImageMark(const QString &relativePath);

    Ui::Game4Dialog *form() const { return ui; }
    GameHeaderDialog *headerDialog() const { return header; }
    QDir exerciseFolder() const { return folder; }
    QString configFilePath() const { return configPath; }
    QString wordFontFamily() const { return wordFont; }
    QFont headerFontValue() const { return headerFont; }
    int speed(int level) const { return speeds.at(level - 1); }
    int opacity() const { return alpha; }

protected:
    bool event(QEvent *event) override;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnWordFont_clicked();
    void on_btnHeaderFont_clicked();
    void on_btnSettings_clicked();
    void on_btnImage_clicked();
    void on_btnHeader_clicked();

private:
    void readGameAttributes(QXmlStreamReader &reader);

    Ui::Game4Dialog *ui;
    GameHeaderDialog *header = nullptr;
    HelpContext help;
    QString configPath;
    QDir folder;
    QFont headerFont;
    QString wordFont;
    std::array<int, 5> speeds{{6000, 4000, 2600, 1500, 500}};
    int alpha = 255;
};

} // namespace vq

#endif
