#ifndef VQ_GENERATORDIALOG_H
#define VQ_GENERATORDIALOG_H

#include <QDialog>

namespace vq {

// The frame of a generator dialog of the Generate menu: its title and a
// Close button. The generators built on it write nothing into the title
// until they have questions of their own.
class GeneratorDialog : public QDialog
{
    Q_OBJECT

public:
    GeneratorDialog(const QString &objectName, const QString &title, QWidget *parent);
    ~GeneratorDialog() override;
};

} // namespace vq

#endif
