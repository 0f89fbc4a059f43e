#include "titledb/ChapterRewrite.h"

#include "titledb/FileChapter.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

namespace vq {

ChapterRewrite::ChapterRewrite(VarnelFile *title_)
    : title(title_)
{
    if (!title || !title->database) {
        failed = true;
        return;
    }
    savepoint = std::make_unique<TitleSavepoint>(*title->database, QStringLiteral("vq_chapter_tree"));
    failed = !savepoint->ok();
}

ChapterRewrite::~ChapterRewrite()
{
    if (!finished) {
        failed = true;
        finish();
    }
}

bool ChapterRewrite::remove(int chapterId)
{
    if (failed)
        return false;
    if (!title->deleteChapter(chapterId)) {
        failed = true;
        savepoint->fail(QStringLiteral("chapter %1 not deleted").arg(chapterId));
    }
    return !failed;
}

int ChapterRewrite::insert(const FileChapter &chapter)
{
    if (failed)
        return -1;
    const int id = title->insertChapter(chapter);
    if (id < 1) {
        failed = true;
        savepoint->fail(QStringLiteral("chapter not inserted"));
        return -1;
    }
    return id;
}

bool ChapterRewrite::finish()
{
    if (finished)
        return !failed;
    finished = true;
    if (savepoint && !savepoint->finish())
        failed = true;
    if (failed && title)
        title->readChapters();
    return !failed;
}

} // namespace vq
