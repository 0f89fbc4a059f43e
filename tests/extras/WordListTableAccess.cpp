// Compiled with the namespace renamed as the test's generated table is, so
// that this reaches that table and not the program's own.
#include "extras/wordlist/ShowWordsListSrc.h"

const ushort *wordListTestTable()
{
    return vq::ShowWordsListSrc::data16;
}
