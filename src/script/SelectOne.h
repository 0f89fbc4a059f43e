#ifndef VQ_SELECTONE_H
#define VQ_SELECTONE_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>

namespace Ui {
class SelectOne;
}

namespace vq {

class MainWindow;

// The generator "Přepínač": one text item per filled choice on the active
// page, each with a script that, when it is clicked, gives its own
// background the colour of the chosen option and the others' the colour
// of the rest.
class SelectOne : public QDialog
{
    Q_OBJECT

public:
    explicit SelectOne(QWidget *parent = nullptr);
    ~SelectOne() override;

    // The HTML of one choice: the text exactly as typed, on the colour.
    static QString choiceHtml(const QColor &colour, const QFont &font, const QString &text);
    // The script of the item `own` among the items made, in their order.
    static QString choiceScript(int own, const QList<int> &made);
    // "<i>family, 12pt, bold, italic</i>".
    static QString fontLabelText(const QFont &font);

    // The generator's settings, kept for the rest of the program run: the
    // colours of the chosen and the other options, the font, and whether
    // the choices go one below the other.
    static QColor activeColor;
    static QColor inactiveColor;
    static QFont font;
    static bool below;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_activeColorButton_clicked();
    void on_inactiveColorButton_clicked();
    void on_generateButton_clicked();
    void on_selectFontButton_clicked();
    void slot_belowRadioToggled(bool checked);
    void slot_choicesTextChanged();

private:
    void showColours();
    // Writes the items and their scripts; false, with nothing left in the
    // title, when an item could not be written.
    bool insertChoices(int selected, const QStringList &texts);

    HelpContext help;
    MainWindow *window;
    Ui::SelectOne *ui;
};

} // namespace vq

#endif
