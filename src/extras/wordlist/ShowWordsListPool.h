#ifndef VQ_SHOWWORDSLISTPOOL_H
#define VQ_SHOWWORDSLISTPOOL_H

namespace vq {

// Hands out elements one by one from blocks of N and takes them all back at
// once. Blocks are recycled, never freed before the pool; elements keep their
// contents between uses, so the user overwrites what it takes.
template <class T, int N>
class ShowWordsListPool
{
    static_assert(N > 0, "a block holds at least one element");

public:
    ShowWordsListPool()
        : m_current(newBlock())
        , m_freeCount(N)
        , m_nextFree(m_current->elements)
    {
    }
    ~ShowWordsListPool()
    {
        freeChain(m_current);
        freeChain(m_recycled);
    }
    ShowWordsListPool(const ShowWordsListPool &) = delete;
    ShowWordsListPool &operator=(const ShowWordsListPool &) = delete;

    T *take()
    {
        if (--m_freeCount >= 0)
            return m_nextFree++;
        m_freeCount = N - 1;
        makeCurrent(obtainBlock());
        m_nextFree = m_current->elements + 1;
        return m_current->elements;
    }

    // The element the next take hands out. A user that keeps it calls take.
    T *peek()
    {
        if (m_freeCount != 0)
            return m_nextFree;
        m_freeCount = N;
        makeCurrent(obtainBlock());
        m_nextFree = m_current->elements;
        return m_nextFree;
    }

    void reset()
    {
        if (m_current->link) {
            Block **end = &m_recycled;
            while (*end)
                end = &(*end)->link;
            *end = m_current->link;
            m_current->link = nullptr;
        }
        m_freeCount = N;
        m_nextFree = m_current->elements;
    }

    // Blocks made since the pool was created, in use or recycled.
    int allocatedBlocks() const { return m_allocated; }

private:
    struct Block {
        Block *link = nullptr;
        T elements[N];
    };

    Block *newBlock()
    {
        ++m_allocated;
        return new Block;
    }
    Block *obtainBlock()
    {
        if (!m_recycled)
            return newBlock();
        Block *block = m_recycled;
        m_recycled = block->link;
        block->link = nullptr;
        return block;
    }
    void makeCurrent(Block *block)
    {
        block->link = m_current;
        m_current = block;
    }
    static void freeChain(Block *block)
    {
        while (block) {
            Block *link = block->link;
            delete block;
            block = link;
        }
    }

    int m_allocated = 0;
    Block *m_current = nullptr;
    int m_freeCount = 0;
    T *m_nextFree = nullptr;
    Block *m_recycled = nullptr;
};

} // namespace vq

#endif
