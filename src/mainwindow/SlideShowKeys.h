#ifndef VQ_SLIDESHOWKEYS_H
#define VQ_SLIDESHOWKEYS_H

#include <QObject>

class QWidget;

namespace vq {

// While a slide show is open, Page Down, Page Up and Escape step or close it
// wherever the focus is in the main window or its docks: a list that would
// scroll on them, or a tab that would close on Escape, never sees them. The
// keys go to the main window, whose own key filter acts on them. Text being
// typed, menus and modal dialogs keep their keys.
class SlideShowKeys : public QObject
{
    Q_OBJECT

public:
    explicit SlideShowKeys(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool takesKeysOf(const QWidget *widget) const;

    QWidget *window = nullptr;
};

} // namespace vq

#endif
