#ifndef VQ_SELSYMB_H
#define VQ_SELSYMB_H

#include <QMap>
#include <QString>
#include <QWidget>

class QAction;

namespace vq {

// The symbol picker of the HTML editor, shown as the drop-down menu of its
// symbol button: labelled rows of small buttons, one per symbol, read from
// the user-editable "../symbols.ini" (the built-in table is copied there on
// first use). Reports the chosen symbol's entry, a font and a code joined
// by ":".
class SelSymb : public QWidget
{
    Q_OBJECT

public:
    explicit SelSymb(QWidget *parent = nullptr);

    // The character an entry stands for: the code after its last ":" as an
    // HTML character reference ("&#945;", "&nbsp;") or a hexadecimal code
    // point ("0x40", "40"). Empty when the entry names no usable code.
    static QString symbolText(const QString &value);
    // Where the table is read from, relative to the working folder.
    static QString symbolsFilePath();

    // Symbol name (the button's tool tip) to its whole entry.
    QMap<QString, QString> symbols;

signals:
    void symbolChosen(const QString &value);

public slots:
    void fireSymbolChosen(QAction *action);

private:
    void buildRows(const QString &path);
};

} // namespace vq

#endif
