#ifndef VQ_MYLISTWIDGET_H
#define VQ_MYLISTWIDGET_H

#include <QListWidget>

namespace vq {

// The list widget of the export and synchronisation dialog's page and type
// lists; it behaves as a plain list widget.
class MyListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit MyListWidget(QWidget *parent = nullptr);
    ~MyListWidget() override;
};

} // namespace vq

#endif
