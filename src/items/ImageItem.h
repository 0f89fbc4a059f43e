#ifndef VQ_IMAGEITEM_H
#define VQ_IMAGEITEM_H

#include "items/GraphicsFileProxyImageItem.h"

#include <QImage>

class QAction;

namespace vq {

// A picture of the page (type "image", and "text" shown as its rendered
// preview picture). The base loads, scales, draws and hit-tests the picture;
// this class chooses what is drawn (the picture, its preview or the
// owner-coloured symbol) and adds its own context-menu entries.
class ImageItem : public GraphicsFileProxyImageItem
{
    Q_OBJECT

public:
    // From a row of the title: an edited picture kept by the main window is
    // taken at once, otherwise the picture is loaded by the post-processing.
    ImageItem(QGraphicsView *view, const FileItem &row);
    // With the picture already in hand; variant: 0 the displayed picture,
    // 1 the high-resolution picture, negative a low-resolution copy.
    ImageItem(QGraphicsView *view, const FileItem &row, const QImage &picture,
              signed char variant);
    ~ImageItem() override;

    // Makes the three tinted symbols once per process (the main window
    // calls it when it is built).
    static void initTintedImages();

    // The name of the picture to show; empty when the symbol is shown. For
    // an image: none when prev_img is "Y", else highres_img, else src. For a
    // text shown as a picture: its prev_img.
    QString prevImg() const override;
    // The symbol in the colour of who made the item.
    QImage ownerImage() const override;
    void addImageMenuEntries() override;
    void refresh() override;

    // The symbol switch of the context menu; null until the menu is built.
    QAction *symbolAction() const { return switchSymbolAction; }

    // The symbol with the red, green or blue channel forced to full: for
    // another user's item, the current user's and an item without owner.
    static QImage *otherUserImage;
    static QImage *currentUserImage;
    static QImage *noOwnerImage;

    // Back from a text shown as its picture to an image (picture editing
    // asks for it first).
    void switchTextToImage();
    // The picture editor for an item given by its row values, which may not
    // be on the shown page (page scripts, the detail window, media lists).
    static void editImage(int id, const QString &createdBy, const QString &type, const QString &src,
                          const QString &highresImg, const QString &prevImg, bool home, bool autoSave,
                          bool store);

public slots:
    void editProp();
    void createAlbum();
    void switchSymbol();
    void editText();
    void editImageMapsExc();
    // In-place conversions of the row (ImageItemEdit.cpp).
    void switchImageToText();
    void switchImageToScript();
    void switchImageToTimeLine();
    // The picture editor on the item's picture; store false only shows the
    // result on the item.
    void edit(bool autoSave, bool store);
    void edit(bool autoSave) { edit(autoSave, true); }
    void edit() { edit(false, true); }
    void setAlpha();

protected:
    QAction *switchSymbolAction = nullptr;

private:
    void takeStoredPicture();
    // Refuses another user's item with its message; true for one's own.
    bool ownOrRefuse();
};

} // namespace vq

#endif
