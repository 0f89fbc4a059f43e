#ifndef QTAV_WIDGETRENDERER_H
#define QTAV_WIDGETRENDERER_H

#include "player/qtav/VideoRenderer.h"

#include <QWidget>

namespace QtAV {

// A widget that shows a player's pictures over its whole area.
class WidgetRenderer : public QWidget, public VideoRenderer
{
    Q_OBJECT

public:
    explicit WidgetRenderer(QWidget *parent = nullptr);
    ~WidgetRenderer() override;

    void resizeRenderer(int width, int height) override;
    QWidget *widget() override { return this; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void updateRenderer() override;
};

} // namespace QtAV

#endif
