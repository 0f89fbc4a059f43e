#ifndef VQ_CHAPTERREWRITE_H
#define VQ_CHAPTERREWRITE_H

#include <memory>

namespace vq {

class FileChapter;
class TitleSavepoint;
class VarnelFile;

// The chapter tree of the open title written again as a whole: the deletes
// and inserts run inside one savepoint of the title's open transaction, so
// that a write that fails half way leaves no part of a table of contents.
// When any step failed, finish() (or the destructor) rolls the table back to
// what it was and reads the chapter cache again from it.
class ChapterRewrite
{
public:
    explicit ChapterRewrite(VarnelFile *title);
    ~ChapterRewrite();
    ChapterRewrite(const ChapterRewrite &) = delete;
    ChapterRewrite &operator=(const ChapterRewrite &) = delete;

    // Deletes the chapter's row; false (and the rewrite failed) when it
    // could not be deleted. Nothing is run once a step has failed.
    bool remove(int chapterId);
    // Inserts the chapter; its new id, or -1 (and the rewrite failed).
    int insert(const FileChapter &chapter);
    bool ok() const { return !failed; }
    // Keeps the writes when every step succeeded; otherwise they are rolled
    // back and the chapter cache holds the table as it was. True when kept.
    bool finish();

private:
    VarnelFile *title = nullptr;
    std::unique_ptr<TitleSavepoint> savepoint;
    bool failed = false;
    bool finished = false;
};

} // namespace vq

#endif
