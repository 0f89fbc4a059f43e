#ifndef VQ_MYLABEL_H
#define VQ_MYLABEL_H

#include <QLabel>

namespace vq {

// A label that reports a mouse press. Its rich text never loads a resource:
// pictures and background pictures of the text are dropped.
class MyLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MyLabel(QWidget *parent = nullptr);
    void setInertRichText(const QString &html);
    // The text with every picture reference removed.
    static QString inertHtml(const QString &html);

signals:
    void signalMousePressEvent();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace vq

#endif
