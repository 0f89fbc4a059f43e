#ifndef VQ_INSINTOPAGEDIALOG_H
#define VQ_INSINTOPAGEDIALOG_H

#include <QDialog>
#include <QList>

namespace Ui {
class InsIntoPageDialog;
}

namespace vq {

// "Folvex - Vložení na stránku": the page that copies from the dock's lists
// go to, the active one or one of the listed pages that are not hidden.
class InsIntoPageDialog : public QDialog
{
    Q_OBJECT

public:
    explicit InsIntoPageDialog(QWidget *parent);
    ~InsIntoPageDialog() override;

    // The active page with "aktuální"; otherwise the page of the list's
    // current entry, -1 when none is current.
    int targetPageId() const;
    // The page id of every entry of the page list, in entry order.
    const QList<int> &listedPageIds() const { return pageIds; }

public slots:
    void on_rbPgOrd_toggled(bool on);

private:
    // OK only while there is a page to write to: with every page hidden the
    // list is empty and "číslo" names none.
    void updateOkButton();

    Ui::InsIntoPageDialog *ui = nullptr;
    QList<int> pageIds;
};

} // namespace vq

#endif
