#ifndef VQ_PAGETMPLDIALOG_H
#define VQ_PAGETMPLDIALOG_H

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace vq {

// Chooses one of the template pages by name.
class PageTmplDialog : public QDialog
{
    Q_OBJECT

public:
    PageTmplDialog(const QStringList &names, QWidget *parent = nullptr);

    int currentIndex() const;
    QComboBox *combo = nullptr;
};

} // namespace vq

#endif
