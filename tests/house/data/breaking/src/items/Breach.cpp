// An item that asks the window for the title's folder instead of the title
// context: the house check must name the call, not this comment's
// MainWindow::docFolder().

QString folderOfTheTitle()
{
    return vq::MainWindow::docFolder();
}
