#ifndef VQ_SHARESETTINGS_H
#define VQ_SHARESETTINGS_H

#include <QDialog>

class QCheckBox;

namespace vq {

// Whether others see the current user's layer of the open title.
class ShareSettings : public QDialog
{
    Q_OBJECT

public:
    explicit ShareSettings(QWidget *parent = nullptr);

    QCheckBox *checkBox = nullptr;
};

} // namespace vq

#endif
