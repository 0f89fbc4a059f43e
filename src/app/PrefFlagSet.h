/*
 * Holds flags as bits so that two sets can be combined or compared word by word. Callers may
 * address a flag by PrefFlag or by its plain number; the PrefFlag forms convert and forward to the
 * int forms.
 */
#ifndef VQ_PREFFLAGSET_H
#define VQ_PREFFLAGSET_H

#include "app/PrefFlag.h"

#include <QtGlobal>

namespace vq {

// A set of 64 flags in two 32-bit words: flag n lives in word n / 32 at bit n % 32.
class PrefFlagSet
{
public:
    void clear() { words[0] = words[1] = 0; }
    // n must lie in 0 to 63, the bits of the two words. Flag 34 goes to word 1, bit 2; the
    // unsigned 1 keeps a shift to bit 31 well defined.
    void set(int n) { words[n / 32] |= quint32(1) << (n % 32); }
    bool test(int n) const { return (words[n / 32] >> (n % 32)) & 1u; }
    void toggle(int n) { words[n / 32] ^= quint32(1) << (n % 32); }
    void set(PrefFlag f) { set(prefFlagIndex(f)); }
    bool test(PrefFlag f) const { return test(prefFlagIndex(f)); }
    void toggle(PrefFlag f) { toggle(prefFlagIndex(f)); }
    PrefFlagSet operator^(const PrefFlagSet &other) const
    {
        PrefFlagSet result;
        result.words[0] = words[0] ^ other.words[0];
        result.words[1] = words[1] ^ other.words[1];
        return result;
    }
    bool operator==(const PrefFlagSet &other) const
    {
        return words[0] == other.words[0] && words[1] == other.words[1];
    }
    bool operator!=(const PrefFlagSet &other) const { return !(*this == other); }
    quint32 word(int i) const { return words[i]; }

private:
    quint32 words[2] = {0, 0};
};

} // namespace vq

#endif
