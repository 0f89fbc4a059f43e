/*
 * Sets up and tears down the program's global title around a test: a new file is made, opened, and
 * given a user row that is never saved. closeChangedTitle() also clears up after an opening that
 * failed halfway.
 */
#include "ChangedTitleFixture.h"

#include "NewTitle.h"

#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

namespace vqtest {

bool ChangedTitleFixture::openChangedTitle(const QString &folder, const QString &name)
{
    dir.reset(new TempTitleDir(folder));
    if (!dir->isValid() || !makeTitleFile(dir->titlePath(), name, 800, 600)) {
        qWarning("no title made in %s", qPrintable(dir->path()));
        return false;
    }
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    if (!vq::openTitle->isOpen()) {
        qWarning("the title %s did not open", qPrintable(dir->titlePath()));
        return false;
    }
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    // A change to save.
    vq::FileUser user;
    user.login = QStringLiteral("zak");
    if (vq::openTitle->insertUser(user) != 0 || vq::openTitle->isModified() <= 0) {
        qWarning("the title holds no unsaved change");
        return false;
    }
    return true;
}

void ChangedTitleFixture::closeChangedTitle()
{
    // The object goes before dir.reset() removes the folder its file lies in. Deleting a null
    // pointer does nothing, so a title that never opened is no problem.
    delete vq::openTitle;
    vq::openTitle = nullptr;
    vq::titlecontext::setDocFolder(QString(), 0);
    dir.reset();
}

} // namespace vqtest
