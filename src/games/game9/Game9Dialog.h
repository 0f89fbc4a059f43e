#ifndef VQ_GAME9DIALOG_H
#define VQ_GAME9DIALOG_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QDir>
#include <QString>

class QXmlStreamReader;

namespace Ui {
class Game9Dialog;
}

namespace vq {

class GameHeaderDialog;

// The configurator of game 9, the counting frame played by its HTML5 page:
// the range of the strip, the labels of strip and cards and the header
// block. OK writes "game9_config.xml" whole.
class Game9Dialog : public QDialog
{
    Q_OBJECT

public:
    // Reads the folder's file when there is one.
    Game9Dialog(const QDir &folder, QWidget *parent);
    ~Game9Dialog() override;

    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    void setStyle(const QString &counterLabels, const QString &cardLabels);
    QString styleAttributes() const;
    QString headerXml() const;
    QString configXml() const;
    // False, after its message, when the file could not be written.
    bool writeConfig();
    // What the range lacks to be played, or an empty text.
    QString missingContent() const;

    Ui::Game9Dialog *form() const { return ui; }
    GameHeaderDialog *headerDialog() const { return header; }
    QString configFilePath() const { return configPath; }

protected:
    bool event(QEvent *event) override;

public slots:
    void on_btnHeader_clicked();
    void on_btnOk_clicked();

private:
    void readGameAttributes(QXmlStreamReader &reader);

    Ui::Game9Dialog *ui;
    GameHeaderDialog *header = nullptr;
    HelpContext help;
    QString configPath;
};

} // namespace vq

#endif
