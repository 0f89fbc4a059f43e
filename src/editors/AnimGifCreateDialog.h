#ifndef VQ_ANIMGIFCREATEDIALOG_H
#define VQ_ANIMGIFCREATEDIALOG_H

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace vq {

// "Nastavení Gifu": how a new animated picture plays, how often it repeats,
// what starts it and what a click on it does.
class AnimGifCreateDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AnimGifCreateDialog(QWidget *parent = nullptr);
    ~AnimGifCreateDialog() override;

    int repeatMode() const;
    int repeatCount() const;
    int startMode() const;
    int clickMode() const;

public slots:
    void on_cbRepeat_currentIndexChanged(int index);

private:
    QComboBox *cbRepeat = nullptr;
    QSpinBox *spinBoxRepeat = nullptr;
    QComboBox *cbPlay = nullptr;
    QComboBox *cbClick = nullptr;
};

} // namespace vq

#endif
