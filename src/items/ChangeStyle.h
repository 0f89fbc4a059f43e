#ifndef VQ_CHANGESTYLE_H
#define VQ_CHANGESTYLE_H

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vq {

// "Změna stylu odstavců": gives the paragraphs (DIV elements) of text items
// another class of the title's style sheet, one chosen class or every class.
class ChangeStyle : public QDialog
{
    Q_OBJECT

public:
    ChangeStyle(const QList<int> &itemIds, QWidget *parent = nullptr);

    // The class names of the style sheet's rules that stand at the start of
    // a line as ".name { ... }", in order, duplicates kept.
    static QStringList styleClasses(const QString &styles);
    // The HTML with the class of its DIV elements replaced: those whose
    // class is oldClass (compared in lower case), or every one that has a
    // class with all. changed tells whether any element was given one.
    static QString replaceDivClasses(const QString &html, const QString &oldClass,
                                     const QString &newClass, bool all, bool *changed = nullptr);

    QCheckBox *cbAll = nullptr;
    QComboBox *cbOld = nullptr;
    QComboBox *cbNew = nullptr;
    QPushButton *butOK = nullptr;

public slots:
    void on_butOK_clicked();
    void on_cbAll_toggled(bool checked);

private:
    QList<int> ids;
};

} // namespace vq

#endif
