#ifndef VQ_QLABELDOTDOTDOT_H
#define VQ_QLABELDOTDOTDOT_H

#include <QLabel>
#include <QString>

namespace vq {

// A label that shows as much of its text as fits its width and ends a cut
// text with "...". It keeps the full text and cuts afresh from it when first
// shown, on every resize and on every new text. Plain text loses one
// character a pass; formatted text is cut in a hidden web page so that its
// markup stays whole.
class QLabelDotDotDot : public QLabel
{
    Q_OBJECT

public:
    explicit QLabelDotDotDot(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QString fullText() const { return full; }
    // Layouts may make the label as narrow as they like.
    QSize minimumSizeHint() const override;

public slots:
    // Hides QLabel::setText: before the first show the text is only kept.
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void cutPlainText(int width);
    void cutRichText(int width);

    bool shown = false;
    QString full;
};

} // namespace vq

#endif
