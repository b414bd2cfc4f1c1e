/*
 * Draws a bitmap once or as a repeating grid, looking its pixels up in BitmapDatabase by the
 * stored id at each use. Both widgets also report the rectangle they cover opaquely, which is
 * empty at any alpha below 255. The tiled draw relies on that report to choose between drawing all
 * rows and copying them.
 */
#include "kit/widgets/Image.h"

#include "kit/BitmapDatabase.h"
#include "kit/widgets/TiledImage.h"

namespace kit {

void Image::setBitmap(BitmapId id) {
    bitmap_ = id;
    // An id without a bitmap is still stored, but the widget keeps its former size.
    if (const BitmapData* bm = BitmapDatabase::bitmap(id)) {
        setWidth(int16_t(bm->width));
        setHeight(int16_t(bm->height));
    }
}

void Image::draw(const Graphics& g, const Rect&) const {
    if (const BitmapData* bm = BitmapDatabase::bitmap(bitmap_)) g.drawBitmap(*bm, 0, 0, getAlpha());
}

Rect Image::getSolidRect() const {
    const BitmapData* bm = getAlpha() == 255 ? BitmapDatabase::bitmap(bitmap_) : nullptr;
    if (!bm) return Rect();
    return Rect(bm->solidX, bm->solidY, bm->solidWidth, bm->solidHeight) & Rect(0, 0, bm->width, bm->height);
}

Rect TiledImage::getSolidRect() const {
    const BitmapData* bm = getAlpha() == 255 ? BitmapDatabase::bitmap(bitmap_) : nullptr;
    // One see-through edge would repeat at every seam, so only a fully solid bitmap counts.
    if (!bm || bm->width == 0 || bm->height == 0 || bm->solidX != 0 || bm->solidY != 0 || bm->solidWidth != bm->width ||
        bm->solidHeight != bm->height) {
        return Rect();
    }
    return Rect(0, 0, getWidth(), getHeight());
}

void TiledImage::setOffset(int16_t x, int16_t y) {
    offsetX_ = x;
    offsetY_ = y;
}

void TiledImage::describe(WidgetInfo& info) const {
    Image::describe(info);
    info.addExtra("offset_x", long(offsetX_));
    info.addExtra("offset_y", long(offsetY_));
}

void TiledImage::draw(const Graphics& g, const Rect& area) const {
    const BitmapData* bm = BitmapDatabase::bitmap(bitmap_);
    if (!bm || bm->width == 0 || bm->height == 0) return;
    const int bw = bm->width, bh = bm->height;
    // The tile grid starts `offset` pixels into the bitmap at the widget's corner.
    const int ox = ((offsetX_ % bw) + bw) % bw, oy = ((offsetY_ % bh) + bh) % bh;
    // With bw 16 and offsetX_ -3, ox is 13; area.x 20 gives column 2, whose tile starts at 19,
    // just left of the area.
    const int firstCol = (area.x + ox) / bw, firstRow = (area.y + oy) / bh;
    const Rect visible = area & Rect(0, 0, getWidth(), getHeight()) & g.localClip();
    if (visible.isEmpty()) return;
    // Opaque tiles repeat every bh rows: the first bh rows are drawn, the rest copied from them.
    Rect drawn = visible;
    // With bh 16 and 50 visible rows, 16 are drawn and 34 copied; otherwise the strip left to copy
    // has height 0.
    if (!getSolidRect().isEmpty() && visible.height > bh) drawn.height = int16_t(bh);
    const Graphics clipped = g.child(0, 0, drawn);
    for (int ty = firstRow * bh - oy; ty < drawn.bottom(); ty += bh) {
        for (int tx = firstCol * bw - ox; tx < drawn.right(); tx += bw) clipped.drawBitmap(*bm, tx, ty, getAlpha());
    }
    g.repeatRows(Rect(visible.x, drawn.bottom(), visible.width, visible.bottom() - drawn.bottom()), bh);
}

}  // namespace kit
