/*
 * Presents a source device as if each listed correction had already replaced one source byte,
 * leaving the source itself unchanged. The constructor fixes the presented size. Each read then
 * walks the corrections from the first one to map presented offsets to source offsets, and takes
 * the stretches between them through readSource. The list must therefore be ordered by position,
 * and the source must support seeking.
 */
#include "interchange/ImportXMLInput.h"

#include <cstring>

namespace vq {

ImportXMLInput::ImportXMLInput(QIODevice *sourceDevice, const ImportXMLCorrectionList *corrections,
                               bool replaceInvalidBytes, QObject *parent)
    : QIODevice(parent), source(sourceDevice), items(corrections), replaceInvalid(replaceInvalidBytes)
{
    presentedSize = source ? source->size() : 0;
    if (items) {
        // A correction stands for exactly one source byte: a five-byte replacement adds 4, an
        // empty one takes 1 away.
        for (const ImportXMLCorrectionItem *item : *items)
            presentedSize += item->replacement.size() - 1;
    }
}

ImportXMLInput::~ImportXMLInput()
{
    close();
}

bool ImportXMLInput::isSequential() const
{
    return false;
}

qint64 ImportXMLInput::size() const
{
    return presentedSize;
}

qint64 ImportXMLInput::readSource(char *data, qint64 maxSize)
{
    const qint64 got = source->read(data, maxSize);
    if (replaceInvalid) {
        for (qint64 i = 0; i < got; ++i) {
            // Eight bytes at a time while none is below a blank.
            if (i + 8 <= got) {
                quint64 word;
                std::memcpy(&word, data + i, 8);
                // Zero means no byte is below 0x20; bytes from 0x80 up do not trip it. A borrow
                // between bytes can flag a harmless block, which only costs the single-byte check.
                if (((word - 0x2020202020202020ULL) & ~word & 0x8080808080808080ULL) == 0) {
                    i += 7;
                    continue;
                }
            }
            if (isInvalidXmlByte(static_cast<unsigned char>(data[i])))
                data[i] = '~';
        }
    }
    return got;
}

qint64 ImportXMLInput::readData(char *data, qint64 maxSize)
{
    const qint64 p = pos();
    if (p < 0 || !source)
        return -1;
    const qint64 n = qMin(maxSize, presentedSize - p);
    if (n < 1)
        return n < 0 ? -1 : 0;
    qint64 out = 0;
    qint64 cur = p;      // presented offset
    qint64 extra = 0;    // presented minus source offset before the current item
    auto readRun = [&](qint64 want) -> qint64 {
        if (!source->seek(cur - extra))
            return -1;
        const qint64 got = readSource(data + out, want);
        if (got < 0)
            return -1;
        out += got;
        cur += got;
        return got;
    };
    if (items) {
        for (const ImportXMLCorrectionItem *item : *items) {
            if (out >= n)
                break;
            const qint64 start = item->position() + extra;
            const qint64 length = item->replacement.size();
            // A five-byte replacement at source offset 10 fills presented offsets 10 to 14 and
            // raises extra to 4, so presented offset 15 reads source offset 11.
            if (start + length <= cur) {
                extra += length - 1;
                continue;
            }
            if (cur < start) {
                const qint64 want = qMin(n - out, start - cur);
                const qint64 got = readRun(want);
                if (got < 0)
                    return -1;
                // After a short read the replacement would land too early, so the call ends here.
                if (got < want)
                    return out;
                if (out >= n)
                    break;
            }
            // Above zero when an earlier read ended inside this replacement.
            const qint64 offset = cur - start;
            const qint64 count = qMin(n - out, length - offset);
            std::memcpy(data + out, item->replacement.constData() + offset, size_t(count));
            out += count;
            cur += count;
            extra += length - 1;
        }
    }
    if (out < n) {
        if (readRun(n - out) < 0)
            return -1;
    }
    return out;
}

qint64 ImportXMLInput::writeData(const char *, qint64)
{
    return -1;
}

} // namespace vq

#include "moc_ImportXMLInput.cpp"
