#ifndef VQ_LINEEDITVAL_H
#define VQ_LINEEDITVAL_H

#include <QLineEdit>

namespace vq {

// A line edit on a transparent base that writes every change of its text,
// typed or set by program, into a string of the caller's record.
class LineEditVal : public QLineEdit
{
    Q_OBJECT
public:
    LineEditVal(QString *value, QWidget *parent = nullptr);
    ~LineEditVal() override;

    void bind(QString *value);

public slots:
    void slot_textChanged(const QString &text);

signals:
    void signal_focusIn();
    void signal_mouseReleased();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    QString *value = nullptr;
};

} // namespace vq

#endif
