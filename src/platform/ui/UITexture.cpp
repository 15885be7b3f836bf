/*
 * Fills a draw item with the texture kind and image name.
 */
#include "platform/ui/UITexture.h"

bool UITexture::Describe(UIDrawItem& item) const {
    item.kind = WidgetKind::Texture;
    item.textureName = textureName;
    return true;
}
