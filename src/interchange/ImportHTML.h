#ifndef VQ_IMPORTHTML_H
#define VQ_IMPORTHTML_H

#include <QDialog>

namespace vq {

// The import of a folder of HTML pages. This program cannot import them
// yet: the dialog says so, and imported stays false.
class ImportHTML : public QDialog
{
    Q_OBJECT

public:
    explicit ImportHTML(QWidget *parent = nullptr);

    // Read by the main window after the dialog closed.
    bool imported = false;
};

} // namespace vq

#endif
