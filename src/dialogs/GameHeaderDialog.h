#ifndef VQ_GAMEHEADERDIALOG_H
#define VQ_GAMEHEADERDIALOG_H

#include "mainwindow/HelpContext.h"

#include <QColor>
#include <QDialog>
#include <QDir>
#include <QFont>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QXmlStreamReader;

namespace vq {

// The header block of a game or exercise: a header line and a task line,
// each with its font, pixel size, colour and an optional sound played from a
// sound icon, and a margin under the block. The configurators keep one for
// their lifetime and write toXml() into their configuration file as the
// element "header-widget"; the game header widget reads the same element.
// There is no cancel: every change stays in the widgets.
class GameHeaderDialog : public QDialog
{
    Q_OBJECT

public:
    GameHeaderDialog(const QDir &folder, QWidget *parent);
    ~GameHeaderDialog() override;

    // The block of the current values: four lines and an empty one.
    QString toXml() const;
    // Reads one block; the reader stands on the start element
    // "header-widget" (anything else: nothing is read) and ends on its end
    // tag or at the end of the stream.
    void readXml(QXmlStreamReader &reader);
    void readElements(QXmlStreamReader &reader, const QString &endName);
    static void skipElement(QXmlStreamReader &reader, const QString &name);

    void updateHeaderStyle();
    void updateTodoStyle();

    QFont headerFont() const { return fontHeader; }
    QFont todoFont() const { return fontTodo; }
    QColor headerColor() const { return colorHeader; }
    QColor todoColor() const { return colorTodo; }

    // The line's size as written: the spin box above 0, else the font's
    // pixel size.
    static QString iconSizeText(const QSpinBox *box, const QFont &font);
    // An unset colour is black.
    static QString colorText(const QColor &color);

    // The generated user interface, by object name.
    QLineEdit *sndHeader = nullptr;
    QLineEdit *sndHeaderIcon = nullptr;
    QSpinBox *sndHeaderWidth = nullptr;
    QSpinBox *sndHeaderHeight = nullptr;
    QPlainTextEdit *header = nullptr;
    QLineEdit *sndTodo = nullptr;
    QLineEdit *sndTodoIcon = nullptr;
    QSpinBox *sndTodoWidth = nullptr;
    QSpinBox *sndTodoHeight = nullptr;
    QPlainTextEdit *todo = nullptr;
    QSpinBox *sbMarginBottom = nullptr;
    QToolButton *headerFontSel = nullptr;
    QToolButton *headerColorSel = nullptr;
    QToolButton *todoFontSel = nullptr;
    QToolButton *todoColorSel = nullptr;
    QPushButton *btnOk = nullptr;

public slots:
    void on_sndHeaderAdd_clicked();
    void on_sndTodoAdd_clicked();
    void on_sndHeaderIconAdd_clicked();
    void on_sndTodoIconAdd_clicked();
    void on_headerFontSel_clicked();
    void on_todoFontSel_clicked();
    void on_headerColorSel_clicked();
    void on_todoColorSel_clicked();
    void on_btnOk_clicked();

protected:
    bool event(QEvent *event) override;

private:
    void buildUi();
    void readLine(QXmlStreamReader &reader, bool isHeader);
    QString lineXml(bool isHeader) const;
    void chooseSound(QLineEdit *field);
    void chooseIcon(QLineEdit *field);
    void chooseLineFont(QFont &font);
    void chooseLineColor(QColor &color, QToolButton *button, const QString &title);

    HelpContext help;
    QDir exerciseFolder;
    QFont fontHeader;
    QFont fontTodo;
    QColor colorHeader;
    QColor colorTodo;
};

} // namespace vq

#endif
