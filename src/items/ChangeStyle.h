#ifndef VQ_CHANGESTYLE_H
#define VQ_CHANGESTYLE_H

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace Ui {
class ChangeStyle;
}

namespace vq {

// "Změna stylu odstavců": gives the paragraphs (DIV elements) of text items
// another class of the title's style sheet, one chosen class or every class.
class ChangeStyle : public QDialog
{
    Q_OBJECT

public:
    ChangeStyle(const QList<int> &itemIds, QWidget *parent = nullptr);
    ~ChangeStyle() override;

    // The class names of the style sheet's rules that stand at the start of
    // a line as ".name { ... }", in order, duplicates kept.
    static QStringList styleClasses(const QString &styles);

    // The dialog's widgets (of its form).
    QCheckBox *cbAll = nullptr;
    QComboBox *cbOld = nullptr;
    QComboBox *cbNew = nullptr;
    QPushButton *butOK = nullptr;

public slots:
    // The old class, lower-cased, and the new class; the second marks the
    // item in hand as changed. Called once for every paragraph given the
    // new class.
    QString getOldLower();
    QString chngGetNew();
    void on_butOK_clicked();
    void on_cbAll_toggled(bool checked);

private:
    // Gives the matching DIV elements of the HTML the new class; true, with
    // the document's HTML in html, when any was given it.
    bool restyle(QString &html, bool all);

    Ui::ChangeStyle *ui = nullptr;
    QList<int> ids;
    QString oldClass;
    QString newClass;
    bool changed = false;
};

} // namespace vq

#endif
