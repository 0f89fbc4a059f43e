#include "titles/LibraryHostDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace vq {

void LibraryHostDialog::closeEvent(QCloseEvent *e)
{
    if (mayClose())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void LibraryHostDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        if (mayClose())
            QDialog::keyPressEvent(e);
        else
            e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vq

#include "moc_LibraryHostDialog.cpp"
