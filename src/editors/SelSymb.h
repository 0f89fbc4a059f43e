#ifndef VQ_SELSYMB_H
#define VQ_SELSYMB_H

#include <QWidget>

namespace vq {

// The symbol picker of the HTML editor, shown as the drop-down menu of its
// symbol button; reports the chosen symbol.
class SelSymb : public QWidget
{
    Q_OBJECT

public:
    explicit SelSymb(QWidget *parent = nullptr);

signals:
    void symbolChosen(const QString &symbol);
};

} // namespace vq

#endif
