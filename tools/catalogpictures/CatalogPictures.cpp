// Draws every picture of the sample catalog with cairo and writes it as PNG, JPEG or BMP (so the
// plug-in's decoder meets all three).  Usage: catalogpictures <out-dir>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

// Draws a fixed table of small procedural pictures and writes each one into the directory given on
// the command line. main takes the entries one at a time: it makes an ARGB surface, lets the
// entry's function paint it, and hands it to Write, which repacks the pixels and picks the encoder
// from the file name. The painters share a few helpers for colours, panel grounds, wood and noise.
// Noise is added to finished pixels, so it comes after the vector drawing. Random numbers start
// from seeds fixed in the code, so running the same program again gives the same pictures. A
// picture that cannot be written is reported and the rest still follow.
const double kPi = 3.14159265358979323846;

// A small linear congruential generator. The seed is the whole state, so each painter makes its
// own and gets a sequence that no other painter can disturb.
struct SRandom {
    uint32_t state;
    // Returns a number from 0 up to but not including 1. The low 8 bits, the least random ones in
    // such a generator, are dropped, and the remaining 24 are divided by 2 to the 24th, so the
    // largest result is 16777215 / 16777216.
    double Next()
    {
        // The unsigned arithmetic wraps modulo 2 to the 32nd, which the generator relies on.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// Channels run from 0 to 1, as cairo takes them.
struct SColour {
    double r, g, b;
};

SColour Hex(uint32_t rgb) { return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}; }
// A positive f moves each channel that fraction of the way to white, a negative one scales it
// towards black. For 0.8, f = 0.25 gives 0.85 and f = -0.25 gives 0.6. With f between -1 and 1 the
// result stays between 0 and 1.
SColour Shade(SColour c, double f)
{
    auto s = [f](double v) { return f >= 0 ? v + (1 - v) * f : v * (1 + f); };
    return {s(c.r), s(c.g), s(c.b)};
}
// Changes only the source colour, not the path, so it can be called after a path is built and just
// before it is filled or stroked.
void Set(cairo_t* cr, SColour c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Adds an ellipse to the current path and draws nothing itself, so callers can gather several
// before one fill. Both radii must be other than zero, because cairo cannot work with a scale of
// zero.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path cairo would draw a line from the current point to the start of the
    // arc, joining ellipses gathered in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path keeps its shape after the restore, while the scale is gone. A later stroke
    // therefore has an even line width instead of a stretched one.
    cairo_restore(cr);
}

// A panel face: a soft diagonal sheen over the base colour and a bevelled rim.
void PanelFace(cairo_t* cr, double w, double h, SColour base, double rim = 3)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    SColour hi = Shade(base, 0.25), lo = Shade(base, -0.08);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this one can be dropped once the
    // pattern is set and painted.
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, rim);
    Set(cr, Shade(base, 0.5));
    // The line runs half its width inside the border, so a rim of 3 covers exactly the pixels from
    // 0 to 3. The light stroke takes the left and top edges.
    cairo_move_to(cr, rim / 2, h);
    cairo_line_to(cr, rim / 2, rim / 2);
    cairo_line_to(cr, w, rim / 2);
    cairo_stroke(cr);
    // The dark stroke takes the right and bottom edges. It comes second and so wins in the two
    // corners where the strokes meet.
    Set(cr, Shade(base, -0.3));
    cairo_move_to(cr, w - rim / 2, 0);
    cairo_line_to(cr, w - rim / 2, h - rim / 2);
    cairo_line_to(cr, 0, h - rim / 2);
    cairo_stroke(cr);
}

// Adds noise to the finished pixels. One offset serves all three colour channels of a pixel, so
// the brightness varies and the hue hardly does.
void Grain(cairo_surface_t* s, uint32_t seed, int amount)
{
    // cairo must finish pending drawing before the pixels are touched directly; the matching call
    // at the end tells it that they changed.
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    SRandom rnd{seed};
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may be larger than four times the width, so rows are found
        // through it.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t a = row[x] >> 24;
            // Fully transparent pixels stay untouched, which keeps the surround of a cut-out
            // picture empty.
            if (a == 0)
                continue;
            // The cast drops the fraction. With amount 4 the offset lies between -4 and 3, and -4
            // comes up only when Next returns exactly 0.
            const int d = static_cast<int>((rnd.Next() - 0.5) * 2 * amount);
            uint32_t out = row[x] & 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                int v = static_cast<int>((row[x] >> (8 * c)) & 0xFF) + d;
                // The colours are premultiplied, so no channel may exceed alpha. With alpha 128, a
                // value of 127 raised by 3 is cut back from 130 to 128.
                v = v < 0 ? 0 : (v > static_cast<int>(a) ? static_cast<int>(a) : v);
                out |= static_cast<uint32_t>(v) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(s);
}

// Paints a wood ground with many thin wavy lines over it. With along set the grain runs down the
// height, otherwise across the width. The ground is laid with a paint that fills the current clip,
// so a caller such as Door can confine the wood to a part of the picture.
void WoodGrain(cairo_t* cr, double w, double h, SColour base, uint32_t seed, bool along)
{
    Set(cr, base);
    cairo_paint(cr);
    SRandom rnd{seed};
    const double length = along ? h : w, across = along ? w : h;
    // The number of lines follows the size across the grain: 100 pixels give 80 lines, so wide and
    // narrow pictures look equally dense.
    for (int i = 0; i < static_cast<int>(across * 0.8); ++i) {
        const double t = rnd.Next() * across;
        // wave counts half periods over the length, from 1 to just under 4. A line thus bends
        // between half a sine period and two of them.
        const double wave = 1 + rnd.Next() * 3, phase = rnd.Next() * 6;
        for (double s = 0; s <= length; s += 2) {
            // Each line sways at most 2.5 pixels to either side of its place. The phase keeps
            // neighbours from swaying together.
            const double o = t + std::sin(s / length * kPi * wave + phase) * 2.5;
            if (along)
                s == 0 ? cairo_move_to(cr, o, s) : cairo_line_to(cr, o, s);
            else
                s == 0 ? cairo_move_to(cr, s, o) : cairo_line_to(cr, s, o);
        }
        // About half the lines are darker than the ground and half lighter, and all are partly
        // transparent, so crossing lines blend.
        Set(cr, Shade(base, rnd.Next() < 0.5 ? -0.25 : 0.15), 0.25 + rnd.Next() * 0.3);
        cairo_set_line_width(cr, 0.5 + rnd.Next());
        cairo_stroke(cr);
    }
}

// Panels -----------------------------------------------------------------------------------

void PerforatedPanel(cairo_t* cr, double w, double h, SColour base)
{
    PanelFace(cr, w, h, base);
    Set(cr, Shade(base, -0.25), 0.6);
    // The holes stay clear of the rim. In a 120 pixel picture they run from 10 to 112 in steps of
    // 6, which makes 18 in a row and 324 in all.
    for (double y = 10; y < h - 6; y += 6)
        for (double x = 10; x < w - 6; x += 6) {
            cairo_arc(cr, x, y, 0.9, 0, 2 * kPi);
            cairo_fill(cr);
        }
}

void BrushedPanel(cairo_t* cr, cairo_surface_t* s, double w, double h, SColour base)
{
    PanelFace(cr, w, h, base);
    SRandom rnd{7};
    // The brushing starts 4 pixels in, so the 3 pixel rim of the panel face stays visible.
    for (double y = 4; y < h - 4; y += 1) {
        // The half pixel puts a line of width 1 exactly on one pixel row; on a whole coordinate it
        // would smear over two.
        cairo_move_to(cr, 4, y + 0.5);
        cairo_line_to(cr, w - 4, y + 0.5);
        Set(cr, Shade(base, rnd.Next() * 0.3 - 0.15), 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The grain works on pixels, so it has to follow the strokes it is meant to roughen.
    Grain(s, 11, 4);
}

void DiamondPanel(cairo_t* cr, double w, double h, SColour base)
{
    PanelFace(cr, w, h, base);
    cairo_set_line_width(cr, 1);
    const double step = 20;
    // Each line runs at 45 degrees over the full height. Starting at -h brings in the lines that
    // enter through the left edge and would leave a corner empty otherwise.
    for (double k = -h; k < w + h; k += step) {
        cairo_move_to(cr, k, 0);
        cairo_line_to(cr, k + h, h);
        cairo_move_to(cr, k, h);
        cairo_line_to(cr, k + h, 0);
    }
    Set(cr, Shade(base, -0.2), 0.6);
    // All lines are stroked as one path, so the partly transparent colour does not darken twice
    // where they cross.
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    Set(cr, Shade(base, -0.3));
    // This frame is 3 wide and covers the default rim of PanelFace completely, so this panel shows
    // no light bevel.
    cairo_rectangle(cr, 1.5, 1.5, w - 3, h - 3);
    cairo_stroke(cr);
}

void FlowerPanel(cairo_t* cr, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xF4F4F0));
    const double cx = w / 2, cy = h / 2;
    for (int p = 0; p < 8; ++p) {
        const double a = p * kPi / 4;
        cairo_save(cr);
        // A petal's centre lies 20 from the middle and its long radius is 18, so it reaches from 2
        // to 38.
        cairo_translate(cr, cx + std::cos(a) * 20, cy + std::sin(a) * 20);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, 0, 18, 8);
        cairo_restore(cr);
        // The path was placed under the rotation, so filling it after the restore still puts the
        // petal in the right spot.
        Set(cr, p % 2 ? Hex(0x2E5AAC) : Hex(0x5D86D0));
        cairo_fill(cr);
    }
    // Drawn after the petals to cover their inner ends.
    cairo_arc(cr, cx, cy, 8, 0, 2 * kPi);
    Set(cr, Hex(0xE8B33A));
    cairo_fill(cr);
    for (int c = 0; c < 4; ++c) {
        // The two bits of c choose the corner: bit 0 means right, bit 1 means bottom, so 0 is top
        // left and 3 is bottom right.
        cairo_arc(cr, (c & 1) ? w - 14 : 14, (c & 2) ? h - 14 : 14, 5, 0, 2 * kPi);
        Set(cr, Hex(0x2E5AAC));
        cairo_fill(cr);
    }
}

void AccessPanel(cairo_t* cr, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xD8D8D8));
    Set(cr, Hex(0x9A9A9A));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 12, 12, w - 24, h - 24);
    cairo_stroke(cr);
    for (int c = 0; c < 4; ++c) {
        // The corners come from the bits of c again. At 18 the heads sit 6 inside the frame line
        // drawn at 12.
        const double x = (c & 1) ? w - 18 : 18, y = (c & 2) ? h - 18 : 18;
        cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
        Set(cr, Hex(0x707070));
        cairo_fill(cr);
        cairo_move_to(cr, x - 2.5, y);
        cairo_line_to(cr, x + 2.5, y);
        Set(cr, Hex(0xE0E0E0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void StripPanel(cairo_t* cr, cairo_surface_t* s, double w, double h, SColour base, bool wood)
{
    if (wood)
        WoodGrain(cr, w, h, base, 203, true);
    else {
        // The gradient changes only across the width, so the strip looks rounded along its whole
        // length. The brightest line is at 35 percent, off the middle.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        SColour hi = Shade(base, 0.35), lo = Shade(base, -0.15);
        cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
        cairo_pattern_add_color_stop_rgb(p, 0.35, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // The groove along each long edge, where two strips meet.
    Set(cr, Shade(base, -0.45));
    // Each strip carries half of a groove, so two strips side by side show one 3 pixels wide. The
    // narrowest strip here, 9 pixels, keeps 6 between its grooves.
    cairo_rectangle(cr, 0, 0, 1.5, h);
    cairo_rectangle(cr, w - 1.5, 0, 1.5, h);
    cairo_fill(cr);
    Grain(s, 17, 3);
}

// Appliances -------------------------------------------------------------------------------

void PanelLight(cairo_t* cr, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xECECEC), 4);
    // The radius follows the longer side. For 100 by 200 it is 120, while the corners of the lit
    // area lie about 100 from the middle, so the fade reaches them without ending early.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 2, w / 2, h / 2, std::max(w, h) * 0.6);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.90, 0.93, 0.97);
    // The same rectangle is built twice because the fill uses up its path before the outline is
    // stroked.
    cairo_rectangle(cr, 9, 9, w - 18, h - 18);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    Set(cr, Hex(0xB8B8B8));
    cairo_set_line_width(cr, 1.5);
    cairo_rectangle(cr, 9, 9, w - 18, h - 18);
    cairo_stroke(cr);
}

void Fan(cairo_t* cr, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xE6E6E6));
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Set(cr, Hex(0xD0D0D0));
    cairo_fill(cr);
    Set(cr, Hex(0x505050));
    cairo_set_line_width(cr, 2);
    // In a 120 pixel picture r is 48, so the rings run from 14.4 to 44.4 in steps of 6, six of
    // them.
    for (double rr = r * 0.3; rr < r; rr += 6) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, rr, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 4; ++k) {
        // The extra eighth of a turn puts the four spokes on the diagonals.
        const double a = k * kPi / 2 + kPi / 4;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    Set(cr, Hex(0xF0F0F0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The hub comes last, to cover the point where the spokes meet.
    cairo_arc(cr, cx, cy, r * 0.22, 0, 2 * kPi);
    Set(cr, Hex(0xF4F4F4));
    cairo_fill(cr);
}

void HeatLamp(cairo_t* cr, double cx, double cy, double r)
{
    // The inner circle of the gradient sits up and to the left, which makes the lamp look domed.
    // It must stay inside the outer circle: its centre is about 0.42 r away and its radius is 0.1
    // r.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.62, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.72, 0.25, 0.08);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    Set(cr, Hex(0x909090));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void Grille(cairo_t* cr, double x, double y, double w, double h)
{
    Set(cr, Hex(0xC8C8C8));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    Set(cr, Hex(0x555555));
    cairo_set_line_width(cr, 1.5);
    // The slats keep 4 from the top and more than 2 from the bottom. A grille 32 high gets six of
    // them, one 27 high gets five.
    for (double yy = y + 4; yy < y + h - 2; yy += 5) {
        cairo_move_to(cr, x + 4, yy);
        cairo_line_to(cr, x + w - 4, yy);
    }
    cairo_stroke(cr);
}

void Heater(cairo_t* cr, double w, double h, int lamps)
{
    PanelFace(cr, w, h, Hex(0xEEEEEE));
    // Any count other than 2 gives the layout with three lamps.
    if (lamps == 2) {
        // At 100 by 200 the lamps cover 16 to 72 and 128 to 184 from the top, and the grille fits
        // between them at 84 to 116.
        HeatLamp(cr, w / 2, h * 0.22, w * 0.28);
        HeatLamp(cr, w / 2, h * 0.78, w * 0.28);
        Grille(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.16);
    } else {
        HeatLamp(cr, w * 0.28, h * 0.25, w * 0.18);
        HeatLamp(cr, w * 0.72, h * 0.25, w * 0.18);
        // At 100 by 150 the third lamp ends at 96, above the grille, which starts at 108.
        HeatLamp(cr, w * 0.5, h * 0.52, w * 0.18);
        Grille(cr, w * 0.2, h * 0.72, w * 0.6, h * 0.18);
    }
}

// A round downlight with a transparent surround: an alpha picture for the decoder.
void Downlight(cairo_t* cr, double w, double h)
{
    // The clear operator sets alpha to zero over the whole picture. OVER has to be set again
    // before anything is drawn, or the fills below would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double cx = w / 2, cy = h / 2;
    // The radius leaves one pixel free, so the outer half of the 1.5 wide outline still fits. It
    // follows the width alone, which suits a square picture.
    cairo_arc(cr, cx, cy, w / 2 - 1, 0, 2 * kPi);
    Set(cr, Hex(0xD8D8D8));
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 1, cx, cy, w * 0.36);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.90, 0.78);
    cairo_arc(cr, cx, cy, w * 0.36, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, cx, cy, w / 2 - 1, 0, 2 * kPi);
    Set(cr, Hex(0x8A8A8A));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Art ceiling --------------------------------------------------------------------------------

void CarvedPanel(cairo_t* cr, cairo_surface_t* s, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xF1E7D0), 4);
    const double cx = w / 2, cy = h / 2;
    Set(cr, Hex(0xB8925A));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 10, 10, w - 20, h - 20);
    cairo_stroke(cr);
    // Twelve petals, 30 degrees apart. Each is filled and outlined before the next one starts, so
    // later petals lie over earlier ones as if carved in layers.
    for (int p = 0; p < 12; ++p) {
        const double a = p * kPi / 6;
        cairo_save(cr);
        cairo_translate(cr, cx + std::cos(a) * 30, cy + std::sin(a) * 30);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, 0, 22, 8);
        cairo_restore(cr);
        Set(cr, Hex(0xE2CFA4));
        // The fill keeps the path, so the outline follows the same petal.
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x9C7442));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The petals begin 8 from the middle, so a disc of radius 12 hides their inner ends.
    cairo_arc(cr, cx, cy, 12, 0, 2 * kPi);
    Set(cr, Hex(0xC9A465));
    cairo_fill(cr);
    for (int c = 0; c < 4; ++c) {
        const double x = (c & 1) ? w - 22 : 22, y = (c & 2) ? h - 22 : 22;
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            // The four circles of a corner overlap, since neighbouring centres are about 8.5 apart
            // and the radius is 5. They are gathered in one path and filled together as a single
            // shape.
            Ellipse(cr, x + std::cos(a) * 6, y + std::sin(a) * 6, 5, 5);
        }
        Set(cr, Hex(0xCDB27E));
        cairo_fill(cr);
    }
    Grain(s, 601, 3);
}

void RoundLightPool(cairo_t* cr, double w, double h)
{
    PanelFace(cr, w, h, Hex(0xF6F6F6), 4);
    const double cx = w / 2, cy = h / 2;
    for (int ring = 0; ring < 3; ++ring) {
        // The discs go from the largest to the smallest, so each covers the middle of the one
        // before. At 180 pixels the radii are 82.8, 68.4 and 54.
        const double r = w * (0.46 - ring * 0.08);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        // Each ring further in is shaded lighter, towards the glow in the middle.
        Set(cr, Shade(Hex(0xE4E4E4), ring * 0.15));
        cairo_fill_preserve(cr);
        Set(cr, Hex(0xA0A0A0));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 4, cx, cy, w * 0.22);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgb(glow, 1, 1, 0.92, 0.7);
    cairo_arc(cr, cx, cy, w * 0.22, 0, 2 * kPi);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // At 180 pixels the small lamps sit 61.2 from the middle, inside the band between the
        // radii 54 and 68.4.
        cairo_arc(cr, cx + std::cos(a) * w * 0.34, cy + std::sin(a) * w * 0.34, 4, 0, 2 * kPi);
        Set(cr, Hex(0xFFF6D0));
        cairo_fill(cr);
    }
}

void Caisson(cairo_t* cr, double w, double h)
{
    // One colour for each step of the loop below, from the outside in; the two counts have to
    // change together.
    const SColour steps[] = {Hex(0xE9DDC4), Hex(0xDCCBA8), Hex(0xCDB68A), Hex(0xF3ECDC)};
    for (int k = 0; k < 4; ++k) {
        // The inset comes from the width in both directions, so the steps are equally wide on all
        // sides. At 200 pixels the insets are 0, 24, 48 and 72, and the innermost square is 56
        // across.
        const double inset = k * w * 0.12;
        cairo_rectangle(cr, inset, inset, w - 2 * inset, h - 2 * inset);
        Set(cr, steps[k]);
        cairo_fill_preserve(cr);
        Set(cr, Hex(0x8E6E3E));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, w / 2, h / 2, w * 0.1, 0, 2 * kPi);
    Set(cr, Hex(0xB08A4A));
    cairo_fill(cr);
}

// Doors and windows ----------------------------------------------------------------------------

void Door(cairo_t* cr, cairo_surface_t* s, double w, double h, int leaves, bool glass)
{
    Set(cr, Hex(0x5A3A22));
    cairo_paint(cr);
    // The frame takes 5 on the left and on the right, and the leaves share the rest: 80 for the
    // single door of 90, 70 each for the double door of 150.
    const double frame = 5, leafW = (w - 2 * frame) / leaves;
    for (int l = 0; l < leaves; ++l) {
        const double x = frame + l * leafW;
        cairo_save(cr);
        // The leaf reaches the lower edge, so the frame has no bottom rail. With more than one
        // leaf a pixel is left out, and the dark ground shows through as the gap.
        cairo_rectangle(cr, x, frame, leafW - (leaves > 1 ? 1 : 0), h - frame);
        cairo_clip(cr);
        // WoodGrain draws from the origin and fills the whole clip, so the origin moves to the
        // leaf and the clip keeps the wood inside it. The restore drops both, and the coordinates
        // below refer to the whole picture again.
        cairo_translate(cr, x, frame);
        // The seed changes with the leaf, so the two leaves of a double door do not show the same
        // grain.
        WoodGrain(cr, leafW, h - frame, Hex(0xA0683A), 31 + l, true);
        cairo_restore(cr);
        // Raised panels or a frosted pane.
        const double px = x + leafW * 0.18, pw = leafW * 0.64;
        if (glass) {
            cairo_rectangle(cr, px, h * 0.12, pw, h * 0.45);
            Set(cr, Hex(0xDDE8EE), 0.9);
            cairo_fill_preserve(cr);
            Set(cr, Hex(0x6B4426));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            for (int p = 0; p < 2; ++p) {
                const double py = p == 0 ? h * 0.1 : h * 0.55, ph = p == 0 ? h * 0.38 : h * 0.35;
                cairo_rectangle(cr, px, py, pw, ph);
                Set(cr, Hex(0x7A4B28), 0.8);
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
            }
        }
        // The handle beside the meeting edge.
        const double hx = leaves == 1 ? x + leafW - 10 : (l == 0 ? x + leafW - 8 : x + 6);
        cairo_rectangle(cr, hx, h * 0.5, 3, 14);
        Set(cr, Hex(0xD9C48A));
        cairo_fill(cr);
    }
    Grain(s, 41, 3);
}

void Window(cairo_t* cr, double w, double h, int panes)
{
    Set(cr, Hex(0xF2F2F2));
    cairo_paint(cr);
    const double frame = 6;
    const double paneW = (w - 2 * frame) / panes;
    for (int p = 0; p < panes; ++p) {
        const double x = frame + p * paneW;
        // The gradient is placed anew for each pane, so every pane has the full run from light to
        // dark.
        cairo_pattern_t* sky = cairo_pattern_create_linear(x, frame, x + paneW, h - frame);
        cairo_pattern_add_color_stop_rgb(sky, 0, 0.72, 0.86, 0.96);
        cairo_pattern_add_color_stop_rgb(sky, 1, 0.50, 0.70, 0.88);
        // Two pixels stay free on each side of a pane. Between neighbours that makes 4, the width
        // of the bar drawn there later.
        cairo_rectangle(cr, x + 2, frame, paneW - 4, h - 2 * frame);
        cairo_set_source(cr, sky);
        cairo_fill(cr);
        cairo_pattern_destroy(sky);
        // Reflection streaks.
        cairo_move_to(cr, x + paneW * 0.25, frame + 4);
        cairo_line_to(cr, x + 6, frame + paneW * 0.5);
        cairo_move_to(cr, x + paneW * 0.5, frame + 4);
        cairo_line_to(cr, x + 6, frame + paneW * 0.9);
        Set(cr, Hex(0xFFFFFF), 0.6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    Set(cr, Hex(0xBFBFBF));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    // Starts at 1, because bars stand only between panes. They use the colour already set for the
    // outline.
    for (int p = 1; p < panes; ++p) {
        cairo_rectangle(cr, frame + p * paneW - 2, frame, 4, h - 2 * frame);
        cairo_fill(cr);
    }
    // Drawn last, so it covers the lower edge of the frame and the last 2 pixels of the bars.
    cairo_rectangle(cr, 0, h - frame - 2, w, frame + 2);  // the sill
    Set(cr, Hex(0xDADADA));
    cairo_fill(cr);
}

// Tiles, waistlines, lights -------------------------------------------------------------------

void GlazedTile(cairo_t* cr, cairo_surface_t* s, double w, double h, SColour base)
{
    PanelFace(cr, w, h, base, 2);
    // The seed comes from the size, so 100 by 200 always gives 900 and the same veins.
    SRandom rnd{static_cast<uint32_t>(w * 7 + h)};
    for (int i = 0; i < 6; ++i) {
        const double x = rnd.Next() * w, y = rnd.Next() * h;
        cairo_move_to(cr, x, y);
        // The veins may run past the edge; cairo cuts them off at the surface.
        cairo_curve_to(cr, x + 30, y + 10, x + 10, y + 40, x + 50, y + 60);
        Set(cr, Shade(base, -0.12), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    Grain(s, 1301, 4);
}

void Mosaic(cairo_t* cr, double w, double h)
{
    Set(cr, Hex(0xE8E8E8));
    cairo_paint(cr);
    SRandom rnd{1302};
    const SColour blues[] = {Hex(0x1F6FB2), Hex(0x3C8DD0), Hex(0x69AEE0), Hex(0x14507E), Hex(0x8EC6EA)};
    // The cell size comes from the width and serves both directions, so the 8 by 8 grid fits a
    // square picture. At 120 pixels a cell is 15.
    const double cell = w / 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // One pixel is left free all round, so the light ground shows as joints 2 wide between
            // stones 13 across.
            cairo_rectangle(cr, x * cell + 1, y * cell + 1, cell - 2, cell - 2);
            // Next stays below 1, so the index runs from 0 to 4.
            Set(cr, blues[static_cast<int>(rnd.Next() * 5) % 5]);
            cairo_fill(cr);
        }
}

void Marble(cairo_t* cr, cairo_surface_t* s, double w, double h)
{
    Set(cr, Hex(0xEDEBE6));
    cairo_paint(cr);
    SRandom rnd{1303};
    for (int i = 0; i < 10; ++i) {
        double x = rnd.Next() * w, y = 0;
        cairo_move_to(cr, x, y);
        // Each piece goes down by 20 to 50, so a vein always comes to an end. At a height of 160
        // it takes four to eight pieces, the last one ending at or below the lower edge.
        while (y < h) {
            const double nx = x + (rnd.Next() - 0.5) * 50, ny = y + 20 + rnd.Next() * 30;
            // The control points lie 10 below the start and 10 above the end, so the vein never
            // turns back upwards.
            cairo_curve_to(cr, x + (rnd.Next() - 0.5) * 30, y + 10, nx + (rnd.Next() - 0.5) * 30, ny - 10, nx, ny);
            x = nx, y = ny;
        }
        Set(cr, Hex(0x8C8A86), 0.15 + rnd.Next() * 0.3);
        cairo_set_line_width(cr, 0.5 + rnd.Next() * 2);
        cairo_stroke(cr);
    }
    // The border stands for the joint, so neighbouring tiles stay apart when the picture is
    // repeated.
    Set(cr, Hex(0xB5B2AC));
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_stroke(cr);
    Grain(s, 1313, 3);
}

void WoodPlank(cairo_t* cr, cairo_surface_t* s, double w, double h)
{
    // The grain runs across the width, the long side of this picture. 60 pixels of height give 48
    // lines.
    WoodGrain(cr, w, h, Hex(0xB07A48), 1304, false);
    Set(cr, Hex(0x5C3A1E));
    cairo_set_line_width(cr, 1.5);
    // Set in by half the line width, so the whole stroke lies inside the picture.
    cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
    cairo_stroke(cr);
    Grain(s, 1314, 4);
}

void GoldWaistline(cairo_t* cr, double w, double h)
{
    // The gradient runs down the height and has the same colour at both ends, which makes the band
    // look hollowed in the middle.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.96, 0.85, 0.52);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.78, 0.60, 0.26);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.96, 0.85, 0.52);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Set(cr, Hex(0x6E4F1C));
    cairo_set_line_width(cr, 1.5);
    // Four diamonds fill the width exactly. The last one ends at w, where the first of the next
    // copy starts, so the pattern goes on when the picture is repeated.
    const double period = w / 4;
    for (int k = 0; k < 4; ++k) {
        const double x = k * period;
        cairo_move_to(cr, x, h / 2);
        cairo_line_to(cr, x + period / 2, h * 0.2);
        cairo_line_to(cr, x + period, h / 2);
        cairo_line_to(cr, x + period / 2, h * 0.8);
        cairo_close_path(cr);
    }
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, 0, w, 2);
    cairo_rectangle(cr, 0, h - 2, w, 2);
    cairo_fill(cr);
}

void FlowerWaistline(cairo_t* cr, double w, double h)
{
    Set(cr, Hex(0xF5EFE2));
    cairo_paint(cr);
    Set(cr, Hex(0x3F7A4A));
    // Line widths and flowers are measured by the height, so the 120 by 32 thumbnail and the 300
    // by 80 picture, both 3.75 to 1, show the same design.
    cairo_set_line_width(cr, h * 0.04);
    for (double x = 0; x <= w; x += 1) {
        // The stem makes two full sine periods over the width, so it leaves on the right at the
        // height where it enters on the left.
        const double y = h / 2 + std::sin(x / w * 4 * kPi) * h * 0.18;
        x == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        // The flowers sit at the height of the stem's upper crests, one in each quarter of the
        // width.
        const double cx = (k + 0.25) * w / 4, cy = h / 2 - h * 0.18;
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * kPi / 5;
            // The five petals are gathered in one path and filled together after the loop.
            Ellipse(cr, cx + std::cos(a) * h * 0.1, cy + std::sin(a) * h * 0.1, h * 0.08, h * 0.08);
        }
        Set(cr, Hex(0xC0394B));
        cairo_fill(cr);
        Ellipse(cr, cx, cy, h * 0.05, h * 0.05);
        Set(cr, Hex(0xF2C14E));
        cairo_fill(cr);
    }
    Set(cr, Hex(0x8A6B3C));
    cairo_rectangle(cr, 0, 0, w, h * 0.06);
    cairo_rectangle(cr, 0, h * 0.94, w, h * 0.06);
    cairo_fill(cr);
}

void LightGlow(cairo_t* cr, double w, double h, SColour colour)
{
    // Clears the picture to full transparency, then goes back to normal drawing as Downlight does.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double cx = w / 2, cy = h / 2;
    // The glow fades to alpha 0 at half the width. Beyond its last stop the gradient keeps that
    // colour, so the corners stay transparent.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 1, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, colour.r, colour.g, colour.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Set(cr, Hex(0xFFFFFF), 0.8);
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // The rays go from 0.18 to 0.4 of the size, about 11.5 to 25.6 pixels from the middle of a
        // 64 pixel picture, and end before the glow does.
        cairo_move_to(cr, cx + std::cos(a) * w * 0.18, cy + std::sin(a) * h * 0.18);
        cairo_line_to(cr, cx + std::cos(a) * w * 0.4, cy + std::sin(a) * h * 0.4);
    }
    cairo_stroke(cr);
}

// Output -----------------------------------------------------------------------------------

struct SPicture {
    // The name inside the output directory. Its ending also chooses the format.
    const char* file;
    int w, h;
    // Set for pictures with transparent parts: they are written with four channels, the others
    // with three.
    bool alpha;
    // Called with the size as the last two arguments. The surface is passed along for painters
    // that also work on its pixels.
    std::function<void(cairo_t*, cairo_surface_t*, double, double)> draw;
};

// The sizes are compared first, because the unsigned subtraction would wrap for a text shorter
// than the ending. Upper and lower case count as different.
bool EndsWith(const std::string& s, const char* tail)
{
    const std::string t = tail;
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Repacks the surface as plain RGB or RGBA bytes and encodes it. Returns false when the encoder
// reports a failure.
bool Write(const std::string& path, cairo_surface_t* s, bool alpha)
{
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        // Source rows are found by cairo's stride, while the output rows are packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* o = &rgba[(static_cast<size_t>(y) * w + x) * channels];
            for (int c = 0; c < 3; ++c) {
                // The shifts 16, 8 and 0 take red, green and blue from the pixel word, in the
                // order the encoders expect.
                const unsigned v = (p >> (16 - 8 * c)) & 0xFF;  // cairo keeps premultiplied ARGB
                // With alpha the premultiplied colour is divided out again and rounded: 64 at
                // alpha 128 gives (64 * 255 + 64) / 128 = 128. The test for 0 avoids a division by
                // zero. Without alpha the value is taken as it is, which is right for fully opaque
                // pixels.
                o[c] = static_cast<unsigned char>(a == 0 ? 0 : (alpha ? (v * 255 + a / 2) / a : v));
            }
            if (alpha)
                o[3] = static_cast<unsigned char>(a);
        }
    }
    if (EndsWith(path, ".png"))
        return stbi_write_png(path.c_str(), w, h, channels, rgba.data(), w * channels) != 0;
    if (EndsWith(path, ".jpg"))
        return stbi_write_jpg(path.c_str(), w, h, channels, rgba.data(), 90) != 0;
    // Any other ending is written as BMP.
    return stbi_write_bmp(path.c_str(), w, h, channels, rgba.data()) != 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, 1 that at least one picture could not be written, 0 that
    // all were. The output directory is not created here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogpictures <out-dir>\n");
        return 2;
    }
    using S = cairo_surface_t*;
    // Adding a picture takes just one more entry: file name, size in pixels, alpha flag and
    // painter. An entry names its surface parameter only where the painter needs it for the grain.
    const std::vector<SPicture> pictures = {
        // Ceiling panels.
        {"panel-300-white.png", 120, 120, false, [](cairo_t* c, S, double w, double h) { PerforatedPanel(c, w, h, Hex(0xF7F7F5)); }},
        {"panel-300-silver.jpg", 120, 120, false, [](cairo_t* c, S s, double w, double h) { BrushedPanel(c, s, w, h, Hex(0xB9BEC4)); }},
        {"panel-300x600-champagne.png", 100, 200, false, [](cairo_t* c, S, double w, double h) { DiamondPanel(c, w, h, Hex(0xD9C49A)); }},
        {"panel-600-pearl.png", 160, 160, false, [](cairo_t* c, S, double w, double h) { PerforatedPanel(c, w, h, Hex(0xF3EEE6)); }},
        {"panel-300x450-wood.jpg", 100, 150, false, [](cairo_t* c, S s, double w, double h) { WoodGrain(c, w, h, Hex(0xC08A58), 105, true); Grain(s, 105, 3); }},
        {"panel-300-blueflower.png", 120, 120, false, [](cairo_t* c, S, double w, double h) { FlowerPanel(c, w, h); }},
        {"panel-300-access.bmp", 120, 120, false, [](cairo_t* c, S, double w, double h) { AccessPanel(c, w, h); }},
        // Strip panels.
        {"strip-150-white.png", 45, 600, false, [](cairo_t* c, S s, double w, double h) { StripPanel(c, s, w, h, Hex(0xF2F2F0), false); }},
        {"strip-100-silver.jpg", 30, 600, false, [](cairo_t* c, S s, double w, double h) { StripPanel(c, s, w, h, Hex(0xB4B8BE), false); }},
        {"strip-200-wood.jpg", 60, 600, false, [](cairo_t* c, S s, double w, double h) { StripPanel(c, s, w, h, Hex(0xB98756), true); }},
        {"strip-30-edge.bmp", 9, 600, false, [](cairo_t* c, S s, double w, double h) { StripPanel(c, s, w, h, Hex(0xA0A4AA), false); }},
        // Appliances.
        {"lamp-300.png", 120, 120, false, [](cairo_t* c, S, double w, double h) { PanelLight(c, w, h); }},
        {"lamp-300x600.png", 100, 200, false, [](cairo_t* c, S, double w, double h) { PanelLight(c, w, h); }},
        {"fan-300.png", 120, 120, false, [](cairo_t* c, S, double w, double h) { Fan(c, w, h); }},
        {"heater-300x600.png", 100, 200, false, [](cairo_t* c, S, double w, double h) { Heater(c, w, h, 2); }},
        {"downlight.png", 60, 60, true, [](cairo_t* c, S, double w, double h) { Downlight(c, w, h); }},
        {"striplight-150x900.png", 50, 300, false, [](cairo_t* c, S, double w, double h) { PanelLight(c, w, h); }},
        {"heater3in1-300x450.png", 100, 150, false, [](cairo_t* c, S, double w, double h) { Heater(c, w, h, 3); }},
        // Art ceiling.
        {"art-600-carved.png", 160, 160, false, [](cairo_t* c, S s, double w, double h) { CarvedPanel(c, s, w, h); }},
        {"art-900-round.png", 180, 180, false, [](cairo_t* c, S, double w, double h) { RoundLightPool(c, w, h); }},
        {"art-1200-caisson.jpg", 200, 200, false, [](cairo_t* c, S, double w, double h) { Caisson(c, w, h); }},
        // Doors and windows.
        {"door-single.png", 90, 210, false, [](cairo_t* c, S s, double w, double h) { Door(c, s, w, h, 1, false); }},
        {"door-double.png", 150, 210, false, [](cairo_t* c, S s, double w, double h) { Door(c, s, w, h, 2, false); }},
        {"door-bathroom.png", 80, 200, false, [](cairo_t* c, S s, double w, double h) { Door(c, s, w, h, 1, true); }},
        {"window-sliding.png", 150, 120, false, [](cairo_t* c, S, double w, double h) { Window(c, w, h, 2); }},
        {"window-casement.png", 90, 120, false, [](cairo_t* c, S, double w, double h) { Window(c, w, h, 3); }},
        // Tiles and waistlines.
        {"tile-wall-cream.jpg", 100, 200, false, [](cairo_t* c, S s, double w, double h) { GlazedTile(c, s, w, h, Hex(0xEFE3C6)); }},
        {"tile-wall-mosaic.png", 120, 120, false, [](cairo_t* c, S, double w, double h) { Mosaic(c, w, h); }},
        {"tile-floor-marble.jpg", 160, 160, false, [](cairo_t* c, S s, double w, double h) { Marble(c, s, w, h); }},
        {"tile-floor-wood.jpg", 240, 60, false, [](cairo_t* c, S s, double w, double h) { WoodPlank(c, s, w, h); }},
        {"waist-gold.png", 240, 40, false, [](cairo_t* c, S, double w, double h) { GoldWaistline(c, w, h); }},
        {"waist-flower-thumb.png", 120, 32, false, [](cairo_t* c, S, double w, double h) { FlowerWaistline(c, w, h); }},
        {"waist-flower.png", 300, 80, false, [](cairo_t* c, S, double w, double h) { FlowerWaistline(c, w, h); }},
        // Light sources.
        {"light-warm.png", 64, 64, true, [](cairo_t* c, S, double w, double h) { LightGlow(c, w, h, Hex(0xFFB347)); }},
        {"light-cool.png", 64, 64, true, [](cairo_t* c, S, double w, double h) { LightGlow(c, w, h, Hex(0x8EC9FF)); }},
    };
    int failures = 0;
    for (const SPicture& p : pictures) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
        cairo_t* cr = cairo_create(s);
        p.draw(cr, s, p.w, p.h);
        // The surface has its own reference count and outlives the context, so it can still be
        // read by Write.
        cairo_destroy(cr);
        const std::string path = std::string(argv[1]) + "/" + p.file;
        if (!Write(path, s, p.alpha)) {
            // A failure is counted and the loop goes on, so one run reports every picture that
            // could not be written.
            std::fprintf(stderr, "catalogpictures: cannot write %s\n", path.c_str());
            ++failures;
        }
        cairo_surface_destroy(s);
    }
    // Frees cairo's internal caches, which keeps leak checkers quiet. cairo allows it only when
    // none of its objects are in use, so it follows the loop that destroys the last surface.
    cairo_debug_reset_static_data();
    return failures == 0 ? 0 : 1;
}
