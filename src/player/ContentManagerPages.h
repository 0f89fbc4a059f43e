#ifndef VQ_CONTENTMANAGERPAGES_H
#define VQ_CONTENTMANAGERPAGES_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class ContentManagerPages;
}

namespace vq {

class MyListWidget;

// "Stránky": the page a chapter begins on, chosen from the labels offered.
// The first entry is empty (no page); then "Strana" and each label.
class ContentManagerPages : public QDialog
{
    Q_OBJECT

public:
    ContentManagerPages(const QStringList &labels, const QString &currentLabel, QWidget *parent = nullptr);
    ~ContentManagerPages() override;

    // The row of the only selected entry: 0 for the empty one, i + 1 for
    // the label i; 0 also when the selection does not hold one entry.
    int selectedRow() const;
    MyListWidget *pageList() const { return list; }

protected:
    bool event(QEvent *event) override;

private:
    Ui::ContentManagerPages *ui = nullptr;
    HelpContext help{QStringLiteral("pages/editmenu.html#contmng")};
    MyListWidget *list = nullptr;
};

} // namespace vq

#endif
