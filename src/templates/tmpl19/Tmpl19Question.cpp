#include "templates/tmpl19/Tmpl19Question.h"

namespace vq {

bool tmpl19HasLetterToGuess(const QString &answer)
{
    // The keys of the player's keyboard.
    static const QString keys = QStringLiteral("AÁBCČDĎEÉĚFGHIÍJKLMNŇOÓPQRŘSŠTŤUÚŮVWXYÝZŽ");
    for (const QChar ch : answer) {
        if (keys.contains(ch.toUpper()))
            return true;
    }
    return false;
}

} // namespace vq
