#ifndef VQ_SUBMITTESTLE_H
#define VQ_SUBMITTESTLE_H

#include <QColor>
#include <QLineEdit>

namespace vq {

// The right value of one answer row of the send-button generator. Its text
// turns red while it holds "#", which the test results use as separator.
class SubmitTestLE : public QLineEdit
{
    Q_OBJECT

public:
    explicit SubmitTestLE(QWidget *parent = nullptr);
    ~SubmitTestLE() override;

    bool hasHash() const;

public slots:
    void slot_textChanged();

private:
    QColor keptTextColour;
};

} // namespace vq

#endif
