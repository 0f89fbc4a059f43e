#ifndef VQ_MEDIAPREVIEWWIDGETS_H
#define VQ_MEDIAPREVIEWWIDGETS_H

// The small widgets of the media list, each in its own header.
#include "player/previews/MediaPreviewPD.h"
#include "player/previews/MediaPreviewPDChng.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/SizeHintRadioButton.h"
#include "player/previews/StyledItemDelegateUnicolor.h"

#endif
