#ifndef VQ_SELECTONE_H
#define VQ_SELECTONE_H

#include "dialogs/GeneratorDialog.h"

#include <QColor>
#include <QFont>

namespace vq {

// The generator dialog "Výběr jedné možnosti".
class SelectOne : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit SelectOne(QWidget *parent = nullptr);
    ~SelectOne() override;

    // The generator's colours of the chosen and the other options and its
    // font; a choice lasts until the end of the run.
    static QColor activeColor;
    static QColor inactiveColor;
    static QFont font;
};

} // namespace vq

#endif
