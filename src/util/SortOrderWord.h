#ifndef VQ_SORTORDERWORD_H
#define VQ_SORTORDERWORD_H

namespace vq {

// A sort order kept as an int of 4-bit keys, the first key in the lowest
// bits: bits 0 to 2 of a key name the column, bit 3 means descending.
// Makes the key of the column the first one, keeping its direction; the
// keys before it move one place on, those after it stay. When it is the
// first key already, its direction turns. keyCount keys are looked at.
void promoteSortKey(int &order, int column, int keyCount);

// Whether the key of the column, among keyCount keys, is descending.
bool sortKeyDescending(int order, int column, int keyCount);

} // namespace vq

#endif
