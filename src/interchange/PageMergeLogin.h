#ifndef VQ_PAGEMERGELOGIN_H
#define VQ_PAGEMERGELOGIN_H

#include "titledb/VarnelFile.h"

namespace vq {

// Rows a merge writes on behalf of another login: the override holds while
// the guard lives, so that no way out of a step leaves it set.
class PageMergeLogin
{
public:
    PageMergeLogin(VarnelFile *file, const QString &login) : file(file) { file->setUserOverride(login); }
    ~PageMergeLogin() { file->clearUserOverride(); }
    PageMergeLogin(const PageMergeLogin &) = delete;
    PageMergeLogin &operator=(const PageMergeLogin &) = delete;

private:
    VarnelFile *file;
};

} // namespace vq

#endif
