#include "BitmapTransfer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <pixman.h>

namespace {

struct SPixmanImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, SPixmanImageDeleter>;

// CBitmap32 stores B, G, R, A bytes, which on a little-endian machine is pixman's a8r8g8b8.
// pixman never writes to a source image, so a const bitmap may be wrapped as one.
PixmanImage Wrap(const CBitmap32& bitmap)
{
    auto* bits = reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(bitmap.Bits()));
    return PixmanImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap.Width(), bitmap.Height(),
                                                bits, bitmap.Pitch()));
}

SRectI Intersect(const SRectI& a, const SRectI& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The part of dst that a transfer may touch: the wanted area inside the bitmap and the clip.
SRectI Reachable(const CBitmap32& dst, const SRectI& wanted, const SRectI* clip)
{
    SRectI r = Intersect(wanted, {0, 0, dst.Width(), dst.Height()});
    if (clip != nullptr)
        r = Intersect(r, *clip);
    return r;
}

// Straight-alpha pixels of src in [x0, x1) x [y0, y1), premultiplied as pixman's compositing
// operators expect them.
CBitmap32 PremultipliedPart(const CBitmap32& src, int x0, int y0, int x1, int y1)
{
    CBitmap32 part(x1 - x0, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* s = src.Row(y) + 4 * x0;
        uint8_t* d = part.Row(y - y0);
        for (int x = x0; x < x1; ++x, s += 4, d += 4) {
            const unsigned a = s[3];
            for (int c = 0; c < 3; ++c) {
                const unsigned t = s[c] * a + 128;
                d[c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
            }
            d[3] = static_cast<uint8_t>(a);
        }
    }
    return part;
}

// Area averaging along an axis the picture shrinks on (a box-filtered pixel footprint over the
// box-shaped source pixels, which is what HALFTONE does), bilinear along an axis it grows on,
// and plain pixel copies when it keeps its size.
void SetFilter(pixman_image_t* image, double scaleX, double scaleY)
{
    constexpr double kSame = 1e-9;
    const bool shrinkX = scaleX > 1.0 + kSame;
    const bool shrinkY = scaleY > 1.0 + kSame;
    if (!shrinkX && !shrinkY) {
        const bool same = std::fabs(scaleX - 1.0) <= kSame && std::fabs(scaleY - 1.0) <= kSame;
        pixman_image_set_filter(image, same ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR,
                                nullptr, 0);
        return;
    }
    // pixman samples each kernel at phase centres; 256 phases keep that offset (half a phase)
    // too small to leak a visible share of a neighbouring pixel into an exact 2:1 average.
    constexpr int kPhaseBits = 8;
    int count = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(shrinkX ? scaleX : 1.0),
        pixman_double_to_fixed(shrinkY ? scaleY : 1.0),
        shrinkX ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_LINEAR,
        shrinkY ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_LINEAR,
        shrinkX ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE,
        shrinkY ? PIXMAN_KERNEL_BOX : PIXMAN_KERNEL_IMPULSE, kPhaseBits, kPhaseBits);
    if (params == nullptr) {
        pixman_image_set_filter(image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        return;
    }
    pixman_image_set_filter(image, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, count);
    std::free(params);
}

// Affine map from destination coordinates to source coordinates, for a source whose corners
// (0,0), (w,0), (0,h) land on ul, ur, ll.
struct SInverseMap {
    double m[2][2] = {};
    double ox = 0, oy = 0;  // destination point of source (0, 0)

    void Apply(double x, double y, double& u, double& v) const
    {
        u = m[0][0] * (x - ox) + m[0][1] * (y - oy);
        v = m[1][0] * (x - ox) + m[1][1] * (y - oy);
    }
};

bool MakeInverseMap(SPointI ul, SPointI ur, SPointI ll, int w, int h, SInverseMap& map)
{
    const double ax = (double(ur.x) - ul.x) / w, ay = (double(ur.y) - ul.y) / w;
    const double bx = (double(ll.x) - ul.x) / h, by = (double(ll.y) - ul.y) / h;
    const double det = ax * by - bx * ay;
    if (std::fabs(det) < 1e-12)
        return false;
    map.m[0][0] = by / det;
    map.m[0][1] = -bx / det;
    map.m[1][0] = -ay / det;
    map.m[1][1] = ax / det;
    map.ox = ul.x;
    map.oy = ul.y;
    return true;
}

// Sets the transform that takes destination pixel centres, counted from (originX, originY), to
// the source image, whose own origin lies at (shiftX, shiftY) of the whole picture. Counting from
// the drawn region keeps every value of the transform within the picture's size, well inside
// pixman's 16.16 fixed-point range wherever the picture is drawn.
void SetTransform(pixman_image_t* image, const SInverseMap& map, int originX, int originY,
                  double shiftX, double shiftY)
{
    double u0, v0;
    map.Apply(originX, originY, u0, v0);
    pixman_f_transform ft;
    pixman_f_transform_init_identity(&ft);
    ft.m[0][0] = map.m[0][0];
    ft.m[0][1] = map.m[0][1];
    ft.m[0][2] = u0 - shiftX;
    ft.m[1][0] = map.m[1][0];
    ft.m[1][1] = map.m[1][1];
    ft.m[1][2] = v0 - shiftY;
    pixman_transform t;
    pixman_transform_from_pixman_f_transform(&t, &ft);
    pixman_image_set_transform(image, &t);
}

// The source pixels that the filter reads for the destination region, with room for the
// filter's reach; always inside the picture.
SRectI SourceFootprint(const SInverseMap& map, const SRectI& region, int w, int h, double reach)
{
    double u0 = 1e300, v0 = 1e300, u1 = -1e300, v1 = -1e300;
    const int xs[2] = {region.left, region.right};
    const int ys[2] = {region.top, region.bottom};
    for (int x : xs)
        for (int y : ys) {
            double u, v;
            map.Apply(x, y, u, v);
            u0 = std::min(u0, u), u1 = std::max(u1, u);
            v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
    const auto lo = [reach](double a, int limit) {
        return std::clamp(static_cast<int>(std::floor(a - reach)), 0, limit);
    };
    const auto hi = [reach](double a, int limit) {
        return std::clamp(static_cast<int>(std::ceil(a + reach)), 0, limit);
    };
    return {lo(u0, w), lo(v0, h), hi(u1, w), hi(v1, h)};
}

}  // namespace

void FillRect(CBitmap32& dst, const SRectI& rect, uint32_t argb, const SRectI* clip)
{
    const SRectI r = Reachable(dst, rect, clip);
    if (r.IsEmpty())
        return;
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(dst.Pixel(r.left, y), dst.Pixel(r.left, y) + (r.right - r.left), argb);
}

void StretchTransfer(CBitmap32& dst, int x, int y, int w, int h, const CBitmap32& src,
                     ETransferMode mode, const SRectI* clip)
{
    ParallelogramTransfer(dst, {x, y}, {x + w, y}, {x, y + h}, src, mode, clip);
}

void ParallelogramTransfer(CBitmap32& dst, SPointI upperLeft, SPointI upperRight, SPointI lowerLeft,
                           const CBitmap32& src, ETransferMode mode, const SRectI* clip)
{
    // pixman addresses pixels in 16.16 fixed point: larger pictures cannot be sampled.
    constexpr int kMaxSide = 32767;
    if (src.IsEmpty() || dst.IsEmpty() || src.Width() > kMaxSide || src.Height() > kMaxSide)
        return;
    const int sw = src.Width(), sh = src.Height();
    SInverseMap map;
    if (!MakeInverseMap(upperLeft, upperRight, lowerLeft, sw, sh, map))
        return;

    const long long lrx = static_cast<long long>(upperRight.x) + lowerLeft.x - upperLeft.x;
    const long long lry = static_cast<long long>(upperRight.y) + lowerLeft.y - upperLeft.y;
    const long long xs[4] = {upperLeft.x, upperRight.x, lowerLeft.x, lrx};
    const long long ys[4] = {upperLeft.y, upperRight.y, lowerLeft.y, lry};
    const auto toInt = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    };
    const SRectI bounds = {toInt(*std::min_element(xs, xs + 4)), toInt(*std::min_element(ys, ys + 4)),
                           toInt(*std::max_element(xs, xs + 4)), toInt(*std::max_element(ys, ys + 4))};
    const SRectI region = Reachable(dst, bounds, clip);
    if (region.IsEmpty())
        return;

    // A parallelogram with edges along the axes (any stretch, mirror or quarter turn) covers its
    // bounding box exactly; any other one needs a coverage mask.
    const bool axisAligned =
        (upperLeft.y == upperRight.y && upperLeft.x == lowerLeft.x) ||
        (upperLeft.x == upperRight.x && upperLeft.y == lowerLeft.y);

    // Source pixels per destination pixel along each source axis.
    const double scaleX = sw / std::hypot(double(upperRight.x) - upperLeft.x, double(upperRight.y) - upperLeft.y);
    const double scaleY = sh / std::hypot(double(lowerLeft.x) - upperLeft.x, double(lowerLeft.y) - upperLeft.y);
    const double reach = std::ceil(std::max({scaleX, scaleY, 1.0})) + 2.0;

    // Blending needs premultiplied pixels; only the part the region reads is converted.
    CBitmap32 premultiplied;
    SRectI part = {0, 0, sw, sh};
    PixmanImage source;
    if (mode == ETransferMode::BlendAlpha) {
        part = SourceFootprint(map, region, sw, sh, reach);
        if (part.IsEmpty())
            return;
        premultiplied = PremultipliedPart(src, part.left, part.top, part.right, part.bottom);
        source = Wrap(premultiplied);
    } else {
        source = Wrap(src);
    }
    PixmanImage target = Wrap(dst);
    if (!source || !target)
        return;
    const int rx = region.left, ry = region.top;
    const int rw = region.right - region.left, rh = region.bottom - region.top;
    SetTransform(source.get(), map, rx, ry, part.left, part.top);
    SetFilter(source.get(), scaleX, scaleY);
    // The picture's edge pixels continue outward, so edge pixels are not darkened by the
    // filter reading beyond the picture (coverage itself comes from the region or the mask).
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);

    const pixman_op_t op = mode == ETransferMode::Copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    if (axisAligned) {
        pixman_image_composite32(op, source.get(), nullptr, target.get(), 0, 0, 0, 0, rx, ry, rw,
                                 rh);
        return;
    }

    // Coverage: destination pixels whose centres fall inside the parallelogram.
    std::vector<uint8_t> ones(static_cast<size_t>((sw + 3) & ~3) * sh, 0xFF);
    PixmanImage mask(pixman_image_create_bits(PIXMAN_a8, sw, sh,
                                              reinterpret_cast<uint32_t*>(ones.data()),
                                              (sw + 3) & ~3));
    if (!mask)
        return;
    SetTransform(mask.get(), map, rx, ry, 0, 0);
    pixman_image_set_filter(mask.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(mask.get(), PIXMAN_REPEAT_NONE);
    if (mode == ETransferMode::Copy) {
        // Replace the covered pixels only: clear them, then add the source under the mask.
        pixman_color_t opaque = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
        PixmanImage solid(pixman_image_create_solid_fill(&opaque));
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, solid.get(), mask.get(), target.get(), 0,
                                 0, 0, 0, rx, ry, rw, rh);
        pixman_image_composite32(PIXMAN_OP_ADD, source.get(), mask.get(), target.get(), 0, 0, 0, 0,
                                 rx, ry, rw, rh);
    } else {
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), mask.get(), target.get(), 0, 0, 0,
                                 0, rx, ry, rw, rh);
    }
}

void DrawBitmap(CBitmap32& dst, int x, int y, const CBitmap32& src, ETransferMode mode, const SRectI* clip)
{
    if (src.IsEmpty() || dst.IsEmpty())
        return;
    const long long right = static_cast<long long>(x) + src.Width();
    const long long bottom = static_cast<long long>(y) + src.Height();
    const SRectI wanted = {x, y, static_cast<int>(std::min<long long>(right, INT32_MAX)),
                           static_cast<int>(std::min<long long>(bottom, INT32_MAX))};
    const SRectI r = Reachable(dst, wanted, clip);
    if (r.IsEmpty())
        return;
    if (mode == ETransferMode::Copy) {
        const size_t bytes = static_cast<size_t>(r.right - r.left) * 4;
        for (int row = r.top; row < r.bottom; ++row)
            std::memcpy(dst.Row(row) + 4 * static_cast<size_t>(r.left),
                        src.Row(row - y) + 4 * static_cast<size_t>(r.left - x), bytes);
        return;
    }
    PixmanImage source = Wrap(src);
    PixmanImage target = Wrap(dst);
    if (!source || !target)
        return;
    pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, target.get(), r.left - x, r.top - y, 0, 0,
                             r.left, r.top, r.right - r.left, r.bottom - r.top);
}
