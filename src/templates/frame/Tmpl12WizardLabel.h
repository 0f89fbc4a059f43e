#ifndef VQ_TMPL12WIZARDLABEL_H
#define VQ_TMPL12WIZARDLABEL_H

#include <QLabel>
#include <QPixmap>

namespace vq {

// The example picture at the left of a wizard page. It always scales from
// the full-size picture, so repeated resizing never blurs it.
class Tmpl12WizardLabel : public QLabel
{
    Q_OBJECT
public:
    explicit Tmpl12WizardLabel(const QPixmap &picture, QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap picture;
};

} // namespace vq

#endif
