#ifndef VQ_TMPL7CARD_H
#define VQ_TMPL7CARD_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QString>

class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

// The point size of a card's text until the author picks a font: large
// enough to read on a 320 pixel card, as the other texts of the board are.
// The player takes the same size for a card whose file gives none.
constexpr int tmpl7CardTextSize = 24;

// One card of a memory-card pair: the small editor of its text, font,
// colours, picture, sound and turning animation, and at the same time the
// holder of the card's values. Showing the editor loads its widgets from the
// committed values; only commit() after an accepted run takes the edits, so
// a cancelled run leaves the card as it was.
class Tmpl7Card : public QDialog
{
    Q_OBJECT

public:
    Tmpl7Card(const QDir &folder, QWidget *parent);
    ~Tmpl7Card() override;

    // Copies the edits into the committed values.
    void commit();
    // Runs the editor on the dialog stack; an accepted run is committed.
    // True when it was.
    bool runAndCommit();

    // The committed values; a "#" in the text breaks the line in the player.
    QString text;
    QString picture;
    QString sound;
    QString animation;
    QFont font;   // the application's family at tmpl7CardTextSize until chosen
    QColor textColor;
    QColor bgColor;
    // What was confirmed since the editor was last shown.
    bool fontChanged = false;
    bool textColorChanged = false;
    bool bgColorChanged = false;

    // The widgets, built in code with the object names the slots connect by.
    struct Ui {
        QLineEdit *text = nullptr;
        QPushButton *selTextFont = nullptr;
        QPushButton *selTextCol = nullptr;
        QPushButton *selBgCol = nullptr;
        QLineEdit *picFileName = nullptr;
        QPushButton *selPicture = nullptr;
        QToolButton *clearPicture = nullptr;
        QLineEdit *soundFileName = nullptr;
        QPushButton *selSound = nullptr;
        QToolButton *clearSound = nullptr;
        QLineEdit *animFileName = nullptr;
        QPushButton *selAnim = nullptr;
        QToolButton *clearAnim = nullptr;
        QToolButton *keybButton = nullptr;
        QDialogButtonBox *buttonBox = nullptr;
        void setupUi(QDialog *dialog);
    };
    Ui *ui = nullptr;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selTextFont_clicked();
    void on_selTextCol_clicked();
    void on_selBgCol_clicked();
    void on_selPicture_clicked();
    void on_clearPicture_clicked();
    void on_selSound_clicked();
    void on_clearSound_clicked();
    void on_selAnim_clicked();
    void on_clearAnim_clicked();

private:
    HelpContext help;
    QDir exerciseDir;
    QFont editFont;
    QColor editTextColor;
    QColor editBgColor;
};

} // namespace vq

#endif
