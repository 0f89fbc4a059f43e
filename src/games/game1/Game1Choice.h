#ifndef VQ_GAME1CHOICE_H
#define VQ_GAME1CHOICE_H

#include <QString>
#include <QStringList>

namespace vq {

// One level of the caterpillar game: the pieces to eat in order (letters or
// syllables of a word, or pictures), each with an optional hint sound.
// parts and partSounds always have the same length.
struct Game1Choice
{
    QString type; // "text" or "image"
    QString text; // the word of a text item
    QString sound; // hint sound of the whole item
    QStringList parts;
    QStringList partSounds;
    int badCount = 3;
    QString header; // a text, or picture paths joined by "//"
    bool headerImage = false;

    int partCount() const { return parts.size(); }
    // The part at index, "" past the last one.
    QString partValue(int index) const { return parts.value(index); }
    QString partSound(int index) const { return partSounds.value(index); }
    void addPart(const QString &value, const QString &partSound)
    {
        parts.append(value);
        partSounds.append(partSound);
    }
};

} // namespace vq

#endif
