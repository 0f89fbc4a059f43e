#ifndef VQ_ANIMGIFCREATEDIALOG_H
#define VQ_ANIMGIFCREATEDIALOG_H

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace vq {

// The settings of a new animated picture: how often it plays, how it starts
// and what a click does (comboBoxRepeatMode, spinBoxRepetitions,
// comboBoxGifStart, comboBoxGifOnClick, as in the property dialog).
class AnimGifCreateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AnimGifCreateDialog(QWidget *parent = nullptr);
    ~AnimGifCreateDialog() override;

    int repeatMode() const;
    int repeatCount() const;
    int startMode() const;
    int clickPause() const;

private:
    QComboBox *repeat = nullptr;
    QSpinBox *count = nullptr;
    QComboBox *start = nullptr;
    QComboBox *onClick = nullptr;
};

} // namespace vq

#endif
