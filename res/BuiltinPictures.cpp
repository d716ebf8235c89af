// Build tool: draws the plug-in's built-in facility pictures (a light bulb, two wall tiles, a
// waistline strip, a floor tile) with cairo and writes them as 24-bit bitmap files, the form
// the catalog expects of its own pictures.  Usage: sv_builtin_pictures <out-dir>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

// A small deterministic generator, so that every build draws the same pictures.
struct SRandom {
    // The whole state of the generator: the same seed yields the same sequence of numbers.
    uint32_t state;
    // Advances the state, then returns its top 24 bits divided by 2^24, so the result lies in [0,
    // 1) and never reaches 1. The multiplication is meant to wrap modulo 2^32, which unsigned
    // arithmetic guarantees.
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// Takes channels as 0-255 and opacity as 0-1. The colour replaces whatever source was set before,
// a gradient included, and stays current until the next change.
void Rgb(cairo_t* cr, int r, int g, int b, double a = 1.0) { cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a); }

// Builds the complete file in memory, a 54-byte header followed by the pixel rows, and writes it
// in one go. The surface has to use 32-bit pixels with red, green and blue in the low 24 bits.
// Returns false if opening, writing or closing the file fails.
bool WriteBmp24(cairo_surface_t* surface, const std::string& path)
{
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Bitmap rows are padded to a multiple of four bytes: 78 pixels take 234 bytes and become 236,
    // while 400 pixels take 1200 and stay so. The buffer starts zeroed, so the padding needs no
    // code of its own.
    const int pitch = (w * 3 + 3) & ~3;
    const uint32_t imageBytes = static_cast<uint32_t>(pitch * h);
    std::vector<unsigned char> file(54 + imageBytes, 0);
    // Stores the value low byte first, as the format demands, whatever the byte order of the
    // building machine.
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + imageBytes);
    // Pixel data starts after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    // A positive height declares that the rows are stored bottom to top, which the copy loop below
    // relies on.
    put32(22, static_cast<uint32_t>(h));
    // Planes and bits per pixel are 16-bit fields; their high bytes stay zero from the initial
    // fill.
    file[26] = 1;
    file[28] = 24;
    put32(34, imageBytes);
    // The unit is pixels per metre: 72 / 0.0254 is about 2835.
    put32(38, 2835);  // 72 dpi
    put32(42, 2835);
    for (int y = 0; y < h; ++y) {
        // File row 0 is the bottom row of the surface, h - 1. The surface has its own stride,
        // which differs from the file's pitch.
        const auto* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(h - 1 - y) * stride);
        unsigned char* dst = &file[54 + static_cast<size_t>(y) * pitch];
        for (int x = 0; x < w; ++x) {
            // Shifting the pixel as a number gives blue, green, red in file order on any byte
            // order; the unused top byte is dropped.
            dst[3 * x + 0] = static_cast<unsigned char>(src[x]);
            dst[3 * x + 1] = static_cast<unsigned char>(src[x] >> 8);
            dst[3 * x + 2] = static_cast<unsigned char>(src[x] >> 16);
        }
    }
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // The close comes first in the condition so that the file is closed even after a short write,
    // and a failure while flushing the last data still counts.
    return std::fclose(out) == 0 && ok;
}

// Fine grain over the whole surface: stone and glazes are never a flat colour.
void AddGrain(cairo_surface_t* surface, uint32_t seed, int amount)
{
    // Grain is applied to the pixels directly, behind cairo's back, so earlier drawing has to be
    // completed first; the matching mark_dirty at the end tells cairo that the pixels changed.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    SRandom rnd{seed};
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            // For amount 5 the product lies in [-5, 5). The cast cuts toward zero, so everything
            // between -1 and 1 becomes 0 and many pixels keep their colour.
            const int d = static_cast<int>((rnd.Next() - 0.5) * 2 * amount);
            uint32_t p = row[x];
            int c[3] = {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
            // One offset serves all three channels, which changes the brightness and hardly the
            // hue. Without the clamp, 253 + 4 would carry into the neighbouring channel when the
            // pixel is packed again.
            for (int& v : c)
                v = v + d < 0 ? 0 : (v + d > 255 ? 255 : v + d);
            row[x] = 0xFF000000u | static_cast<uint32_t>(c[0]) | (static_cast<uint32_t>(c[1]) << 8) |
                     (static_cast<uint32_t>(c[2]) << 16);
        }
    }
    cairo_surface_mark_dirty(surface);
}

// 136: a clear light bulb with a glowing filament and a screw base, on white.
void DrawLightBulb(cairo_t* cr)
{
    Rgb(cr, 255, 255, 255);
    cairo_paint(cr);
    // Soft glow around the glass.
    cairo_pattern_t* glow = cairo_pattern_create_radial(39, 36, 10, 39, 36, 40);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1.0, 0.95, 0.6, 0.55);
    // The outer stop is fully transparent and also applies beyond radius 40, so the rest of the
    // ground stays white.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1.0, 1.0, 1.0, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    // The context keeps its own reference to its source; this only gives up the one held here.
    cairo_pattern_destroy(glow);
    // The glass: a sphere narrowing into the neck.
    cairo_new_path(cr);
    // With y pointing down, angles grow clockwise. The end angle is smaller than the start, so
    // cairo adds a full turn: the arc runs from 144 to 396 degrees, from lower left over the top
    // to lower right, and leaves the neck open.
    cairo_arc(cr, 39, 35, 27, kPi * 0.80, kPi * 0.20);
    cairo_curve_to(cr, 60, 50, 51, 56, 51, 66);
    cairo_line_to(cr, 27, 66);
    // Ends almost exactly where the arc began, about (17.2, 50.9), so closing the path adds no
    // visible edge.
    cairo_curve_to(cr, 27, 56, 18, 50, 17.3, 51.2);
    cairo_close_path(cr);
    cairo_pattern_t* glass = cairo_pattern_create_radial(33, 27, 3, 39, 38, 32);
    cairo_pattern_add_color_stop_rgb(glass, 0, 1.0, 1.0, 0.97);
    cairo_pattern_add_color_stop_rgb(glass, 0.6, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.93, 0.78, 0.38);
    cairo_set_source(cr, glass);
    // Keeps the path, so that the stroke below can outline the same shape.
    cairo_fill_preserve(cr);
    Rgb(cr, 170, 130, 60);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Highlight on the glass.
    cairo_new_path(cr);
    cairo_arc(cr, 30, 25, 7, kPi, kPi * 1.5);
    Rgb(cr, 255, 255, 255, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Stem wires and the filament.
    Rgb(cr, 120, 90, 60);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 35, 64);
    cairo_line_to(cr, 33, 40);
    cairo_move_to(cr, 43, 64);
    cairo_line_to(cr, 45, 40);
    // Stroking also clears the path, which lets the filament have its own colour and width.
    cairo_stroke(cr);
    cairo_move_to(cr, 33, 40);
    // Zigzag from the left wire to the right one: x goes 35, 37 ... 45 while y alternates between
    // 36 and 40, ending at (45, 40), the tip of the right wire.
    for (int i = 1; i <= 6; ++i)
        cairo_line_to(cr, 33 + i * 2, i % 2 ? 36 : 40);
    Rgb(cr, 255, 140, 20);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Screw base: metal rings and the contact.
    cairo_pattern_t* metal = cairo_pattern_create_linear(27, 0, 51, 0);
    cairo_pattern_add_color_stop_rgb(metal, 0, 0.45, 0.45, 0.48);
    cairo_pattern_add_color_stop_rgb(metal, 0.4, 0.88, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgb(metal, 1, 0.4, 0.4, 0.43);
    // Spans x 27 to 51, the same as the metal gradient and the bottom of the neck; changing one
    // means changing all three.
    cairo_rectangle(cr, 27, 66, 24, 18);
    cairo_set_source(cr, metal);
    cairo_fill(cr);
    cairo_pattern_destroy(metal);
    Rgb(cr, 90, 90, 95);
    cairo_set_line_width(cr, 1);
    // Four slanted lines starting at y 69, 73, 77 and 81. The last one ends at 83, still inside
    // the base, which stops at 84.
    for (int y = 69; y < 84; y += 4) {
        cairo_move_to(cr, 27, y);
        cairo_line_to(cr, 51, y + 2);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 29, 84);
    cairo_line_to(cr, 49, 84);
    cairo_line_to(cr, 44, 90);
    cairo_line_to(cr, 34, 90);
    cairo_close_path(cr);
    Rgb(cr, 50, 50, 55);
    cairo_fill(cr);
    cairo_rectangle(cr, 36, 90, 6, 3);
    Rgb(cr, 160, 120, 60);
    cairo_fill(cr);
}

// 137: a cream marble tile with a gold frame, corner fans and a central rosette.
void DrawEuropeanTile(cairo_t* cr, cairo_surface_t* surface)
{
    // Must equal the width and height that main passes for this picture.
    const double s = 400;
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, s, s);
    cairo_pattern_add_color_stop_rgb(base, 0, 0.96, 0.92, 0.84);
    cairo_pattern_add_color_stop_rgb(base, 0.5, 0.93, 0.88, 0.78);
    cairo_pattern_add_color_stop_rgb(base, 1, 0.95, 0.90, 0.81);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    // Marble veins.
    SRandom rnd{137};
    for (int i = 0; i < 14; ++i) {
        double x = rnd.Next() * s, y = rnd.Next() * s;
        // The four curves of a vein form one path and are stroked once, so opacity and width vary
        // between veins but not within one.
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 4; ++k) {
            // The x step runs from -42 to 98 and the y step from -70 to 70, so veins drift to the
            // right on average.
            const double nx = x + (rnd.Next() - 0.3) * 140, ny = y + (rnd.Next() - 0.5) * 140;
            cairo_curve_to(cr, x + (rnd.Next() - 0.5) * 80, y + (rnd.Next() - 0.5) * 80,
                           nx + (rnd.Next() - 0.5) * 80, ny + (rnd.Next() - 0.5) * 80, nx, ny);
            x = nx, y = ny;
        }
        Rgb(cr, 170, 150, 125, 0.18 + rnd.Next() * 0.2);
        cairo_set_line_width(cr, 0.6 + rnd.Next() * 1.6);
        cairo_stroke(cr);
    }
    // Frame: a gold band with a thin inner line.
    Rgb(cr, 176, 132, 62);
    cairo_set_line_width(cr, 14);
    // A stroke is centred on its path: 14 wide at an inset of 7 covers exactly the outer 14
    // pixels. The 3-wide highlight below follows the same path and so runs down the middle of the
    // band.
    cairo_rectangle(cr, 7, 7, s - 14, s - 14);
    cairo_stroke(cr);
    Rgb(cr, 222, 190, 120);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 7, 7, s - 14, s - 14);
    cairo_stroke(cr);
    Rgb(cr, 150, 105, 50);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 26, 26, s - 52, s - 52);
    cairo_stroke(cr);
    // Corner fans: four tiles side by side make a full flower at each joint.
    for (int c = 0; c < 4; ++c) {
        // The two bits of c choose the corner: 0 is top left, 1 top right, 2 bottom left, 3 bottom
        // right. Full circles are drawn there and the surface edge cuts them to quarters.
        const double cx = (c & 1) ? s : 0, cy = (c & 2) ? s : 0;
        for (int r = 0; r < 3; ++r) {
            cairo_new_path(cr);
            // Radii 70, 52 and 34, largest first, since each disc paints over the middle of the
            // one before.
            cairo_arc(cr, cx, cy, 70 - r * 18, 0, 2 * kPi);
            if (r == 0)
                Rgb(cr, 160, 70, 50);
            else if (r == 1)
                Rgb(cr, 225, 190, 120);
            else
                Rgb(cr, 120, 50, 40);
            cairo_fill(cr);
        }
        for (int p = 0; p < 12; ++p) {
            const double a = p * kPi / 6;
            cairo_save(cr);
            // Each petal is a unit circle stretched to 10 by 4 and turned to point away from the
            // corner, reaching from 42 to 62 pixels out.
            cairo_translate(cr, cx + std::cos(a) * 52, cy + std::sin(a) * 52);
            cairo_rotate(cr, a);
            cairo_scale(cr, 10, 4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            Rgb(cr, 245, 225, 170);
            cairo_fill(cr);
        }
    }
    // Central rosette: rings and sixteen petals.
    const double m = s / 2;
    cairo_arc(cr, m, m, 96, 0, 2 * kPi);
    Rgb(cr, 176, 132, 62);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_arc(cr, m, m, 86, 0, 2 * kPi);
    Rgb(cr, 150, 65, 45, 0.85);
    cairo_fill(cr);
    // Petals reach from radius 20 to 80, inside the disc of 86; the hub of radius 22 drawn
    // afterwards hides their inner tips.
    for (int p = 0; p < 16; ++p) {
        const double a = p * kPi / 8;
        cairo_save(cr);
        cairo_translate(cr, m + std::cos(a) * 50, m + std::sin(a) * 50);
        cairo_rotate(cr, a);
        cairo_scale(cr, 30, 11);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The path keeps its stretched shape after the restore, but the pen no longer is
        // stretched, so the outline has an even width.
        cairo_restore(cr);
        Rgb(cr, p % 2 ? 236 : 214, p % 2 ? 206 : 172, p % 2 ? 140 : 96);
        cairo_fill_preserve(cr);
        Rgb(cr, 120, 70, 35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, m, m, 22, 0, 2 * kPi);
    Rgb(cr, 176, 132, 62);
    cairo_fill(cr);
    cairo_arc(cr, m, m, 10, 0, 2 * kPi);
    Rgb(cr, 120, 45, 35);
    cairo_fill(cr);
    // Grain comes last so that it covers frame, fans and rosette alike.
    AddGrain(surface, 1370, 5);
}

// 138: a waistline band: dark red ground, gold rims, a running gold scroll that repeats
// seamlessly every 120 pixels.
void DrawWaistline(cairo_t* cr)
{
    const double w = 120, h = 48;
    cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(ground, 0, 0.42, 0.10, 0.10);
    cairo_pattern_add_color_stop_rgb(ground, 0.5, 0.58, 0.16, 0.14);
    cairo_pattern_add_color_stop_rgb(ground, 1, 0.42, 0.10, 0.10);
    cairo_set_source(cr, ground);
    cairo_paint(cr);
    cairo_pattern_destroy(ground);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, 6);
    cairo_pattern_add_color_stop_rgb(gold, 0, 0.98, 0.86, 0.50);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.70, 0.52, 0.18);
    // Reflection mirrors the 6-pixel gradient again and again. The top rim goes light to dark, and
    // the bottom rim, at 42 to 48, goes dark to light.
    cairo_pattern_set_extend(gold, CAIRO_EXTEND_REFLECT);
    cairo_rectangle(cr, 0, 0, w, 6);
    cairo_rectangle(cr, 0, h - 6, w, 6);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    Rgb(cr, 90, 30, 20);
    cairo_set_line_width(cr, 1);
    // A 1-pixel line centred on 8.5 fills pixel row 8 exactly instead of blurring over two rows.
    cairo_move_to(cr, 0, 8.5);
    cairo_line_to(cr, w, 8.5);
    cairo_move_to(cr, 0, h - 8.5);
    cairo_line_to(cr, w, h - 8.5);
    cairo_stroke(cr);
    // The running scroll: one sine period per 60 pixels, curls at its crests.
    Rgb(cr, 232, 196, 110);
    cairo_set_line_width(cr, 2.4);
    // Two full periods: the curve is at mid-height with the same slope at x 0 and x 120, so
    // neighbouring strips join.
    for (int x = 0; x <= 120; ++x) {
        const double y = h / 2 + std::sin(x * 2 * kPi / 60) * 9;
        if (x == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        // Curls stand at x 15, 45, 75 and 105. At k = 0 the wave is at y 33 and the curl centre at
        // 20; at k = 1 they are at 15 and 28.
        const double cx = 15 + k * 30, up = (k % 2) ? -1 : 1;
        cairo_new_path(cr);
        cairo_arc(cr, cx, h / 2 - up * 9 + up * 5, 4.5, 0, 2 * kPi);
        cairo_stroke(cr);
        cairo_arc(cr, cx, h / 2 - up * 9 + up * 5, 1.6, 0, 2 * kPi);
        cairo_fill(cr);
        // Leaves beside each curl.
        cairo_save(cr);
        // The last leaf is centred at x 113 and ends before 120, so no ornament is cut at the
        // seam.
        cairo_translate(cr, cx + 8, h / 2 + up * 9);
        cairo_rotate(cr, up * 0.6);
        cairo_scale(cr, 5, 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// 139: a small glazed tile in white and cobalt blue: a four-petal flower and corner quarters.
void DrawOrnateTile(cairo_t* cr, cairo_surface_t* surface)
{
    const double w = 71, h = 68;
    Rgb(cr, 246, 246, 240);
    cairo_paint(cr);
    Rgb(cr, 30, 60, 150);
    cairo_set_line_width(cr, 3);
    // Covers the outermost 3 pixels; the thin line after it fills the single pixel at offset 5.
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 5.5, 5.5, w - 11, h - 11);
    cairo_stroke(cr);
    const double cx = w / 2, cy = h / 2;
    for (int p = 0; p < 4; ++p) {
        // The quarter-turn steps start at 45 degrees, so these large petals lie on the diagonals
        // and reach from the centre out to 22.
        const double a = p * kPi / 2 + kPi / 4;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * 11, cy + std::sin(a) * 11);
        cairo_rotate(cr, a);
        cairo_scale(cr, 11, 6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Rgb(cr, 40, 80, 170);
        cairo_fill(cr);
    }
    // Smaller petals on the axes, painted over the large ones, from radius 3 to 17; the centre dot
    // of radius 4 covers their inner ends.
    for (int p = 0; p < 4; ++p) {
        const double a = p * kPi / 2;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * 10, cy + std::sin(a) * 10);
        cairo_rotate(cr, a);
        cairo_scale(cr, 7, 2.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        Rgb(cr, 90, 130, 210);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 4, 0, 2 * kPi);
    Rgb(cr, 220, 170, 40);
    cairo_fill(cr);
    for (int c = 0; c < 4; ++c) {
        const double x = (c & 1) ? w : 0, y = (c & 2) ? h : 0;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 13, 0, 2 * kPi);
        Rgb(cr, 30, 60, 150);
        cairo_fill(cr);
        // The smaller disc in the ground colour turns the blue one into a ring, of which a quarter
        // shows in each corner.
        cairo_arc(cr, x, y, 7, 0, 2 * kPi);
        Rgb(cr, 246, 246, 240);
        cairo_fill(cr);
    }
    AddGrain(surface, 1390, 4);
}

// 140: a beige stone floor tile with speckles, a slight sheen and darker grout edges.
void DrawFloorTile(cairo_t* cr, cairo_surface_t* surface)
{
    const double w = 116, h = 122;
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(base, 0, 0.86, 0.79, 0.66);
    cairo_pattern_add_color_stop_rgb(base, 1, 0.78, 0.70, 0.57);
    cairo_set_source(cr, base);
    cairo_paint(cr);
    cairo_pattern_destroy(base);
    SRandom rnd{140};
    for (int i = 0; i < 160; ++i) {
        cairo_arc(cr, rnd.Next() * w, rnd.Next() * h, 0.4 + rnd.Next() * 1.3, 0, 2 * kPi);
        // One shade of 0 to 59 is added to all channels, so speckles vary from dark to light brown
        // in the same tone.
        const int shade = static_cast<int>(rnd.Next() * 60);
        Rgb(cr, 120 + shade, 100 + shade, 75 + shade, 0.5);
        cairo_fill(cr);
    }
    cairo_pattern_t* sheen = cairo_pattern_create_radial(w * 0.35, h * 0.3, 2, w * 0.35, h * 0.3, 70);
    cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    cairo_pattern_destroy(sheen);
    Rgb(cr, 110, 98, 84);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    Rgb(cr, 240, 232, 215, 0.7);
    cairo_set_line_width(cr, 1);
    // A light line up the left side and along the top, just inside the grout, gives the tile a
    // raised edge.
    cairo_move_to(cr, 2.5, h - 3);
    cairo_line_to(cr, 2.5, 2.5);
    cairo_line_to(cr, w - 3, 2.5);
    cairo_stroke(cr);
    AddGrain(surface, 1400, 6);
}

// Draws one picture and writes it as img<id>.bmp into dir, which must already exist. The drawing
// functions use fixed coordinates, so w and h have to match the size each was laid out for.
bool Draw(const std::string& dir, int id, int w, int h)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    switch (id) {
    case 136: DrawLightBulb(cr); break;
    case 137: DrawEuropeanTile(cr, surface); break;
    case 138: DrawWaistline(cr); break;
    case 139: DrawOrnateTile(cr, surface); break;
    case 140: DrawFloorTile(cr, surface); break;
    }
    // Drawing ends here; the surface outlives the context and is still needed for writing.
    cairo_destroy(cr);
    const bool ok = WriteBmp24(surface, dir + "/img" + std::to_string(id) + ".bmp");
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "sv_builtin_pictures: cannot write picture %d into %s\n", id, dir.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sv_builtin_pictures <out-dir>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // The chain stops at the first failure: later pictures are not drawn, while files already
    // written remain.
    bool ok = Draw(dir, 136, 78, 95) && Draw(dir, 137, 400, 400) && Draw(dir, 138, 120, 48) &&
              Draw(dir, 139, 71, 68) && Draw(dir, 140, 116, 122);
    cairo_debug_reset_static_data();
    return ok ? 0 : 1;
}
