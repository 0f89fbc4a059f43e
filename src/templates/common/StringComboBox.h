#ifndef VQ_STRINGCOMBOBOX_H
#define VQ_STRINGCOMBOBOX_H

#include <QComboBox>
#include <QStringList>

namespace vq {

// A combo box of strings whose chosen index is written into an int of the
// caller's record; building it never writes the int.
class StringComboBox : public QComboBox
{
    Q_OBJECT
public:
    StringComboBox(int *index, const QStringList &items);
    ~StringComboBox() override;

public slots:
    void slot_currentIndexChanged(int i);

private:
    int *index = nullptr;
};

} // namespace vq

#endif
