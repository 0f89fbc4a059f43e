#ifndef VQ_TMPL12CHARACTERORDERCOMBOBOX_H
#define VQ_TMPL12CHARACTERORDERCOMBOBOX_H

#include <QComboBox>

namespace vq {

// The choice of a crossword word's letter that belongs to the secret word;
// its entries are the word's letters, CH one of them.
class Tmpl12CharacterOrderComboBox : public QComboBox
{
    Q_OBJECT
public:
    Tmpl12CharacterOrderComboBox(int *index, const QString &word, QWidget *parent);

    // Refills the entries, keeping the chosen letter while it still exists.
    void setWord(const QString &word);

public slots:
    void slot_currentIndexChanged(int index);

private:
    int *boundIndex;
};

} // namespace vq

#endif
