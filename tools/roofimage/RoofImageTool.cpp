// roofimage DESIGN.xml [OUTPUT-DIR] [CATALOG-DIR]
// Reads a design file with the design reader, paints the ceiling image of its top ceiling, of
// every grid mapping and of each of their bent faces, and writes each as a PNG file named after
// the design: NAME-roof.png, NAME-roof-map1.png, NAME-roof-map1-top.png, ... (nested grid mappings as
// map1.2). The catalog defaults to the sample catalog.
#include <cairo.h>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "CSolidDesign.h"
#include "CandyManifest.h"
#include "DesignReader.h"
#include "RoofImagePainter.h"

namespace {

namespace fs = std::filesystem;

// The PNG shows the ceiling as seen, without its translucency.
bool WritePng(const CBitmap32& image, const fs::path& path)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.Width(),
                                                          image.Height());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_surface_flush(surface);
    unsigned char* bits = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.Height(); ++y)
        std::copy(image.Row(y), image.Row(y) + image.Pitch(), bits + static_cast<size_t>(y) * stride);
    cairo_surface_mark_dirty(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Writes one design's image as NAME.png.
int PaintOne(CRoofDesign& design, const fs::path& out, const std::string& name)
{
    RepaintRoofImage(design);
    const fs::path file = out / (name + ".png");
    if (design.roofImage.IsEmpty()) {
        std::printf("%s: no image (no grid bounds)\n", name.c_str());
        return 0;
    }
    if (!WritePng(design.roofImage, file)) {
        std::fprintf(stderr, "roofimage: cannot write %s\n", file.c_str());
        return 1;
    }
    std::printf("%s: %d x %d pixels, scale %.5f, %zu panels, %zu appliances\n", file.c_str(),
                design.roofImage.Width(), design.roofImage.Height(), design.pixelScale,
                design.tiles.size(), design.hosts.size());
    return 0;
}

// The design, then every grid mapping with its bent faces, recursively. name is the design's
// file name; mapping the grid mapping's number ("1", "1.2") or empty for the top ceiling.
int Paint(CRoofDesign& design, const fs::path& out, const std::string& stem,
          const std::string& mapping = {})
{
    const std::string name = stem + "-roof" + (mapping.empty() ? "" : "-map" + mapping);
    int failures = PaintOne(design, out, name);
    static const char* const sideNames[4] = {"top", "right", "bottom", "left"};
    for (size_t i = 0; i < design.children.size(); ++i) {
        const std::string number = (mapping.empty() ? "" : mapping + ".") + std::to_string(i + 1);
        CRoofDesign& child = *design.children[i];
        failures += Paint(child, out, stem, number);
        for (int s = 0; s < 4; ++s)
            if (child.sides[s])
                failures += PaintOne(*child.sides[s], out,
                                     stem + "-roof-map" + number + "-" + sideNames[s]);
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: roofimage DESIGN.xml [OUTPUT-DIR] [CATALOG-DIR]\n");
        return 2;
    }
    const fs::path designPath = argv[1];
    const fs::path out = argc > 2 ? fs::path(argv[2]) : fs::current_path();
    const std::string catalog = argc > 3 ? argv[3] : SV_SAMPLES_DIR "/catalog";
    if (!PourCandies(catalog))
        return 1;

    std::ifstream in(designPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "roofimage: cannot read %s\n", designPath.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        std::unique_ptr<CSolidDesign> design = ReadDesignUtf8(text);
        CRoofDesign* top = design ? design->TopDesign() : nullptr;
        if (top == nullptr) {
            std::fprintf(stderr, "roofimage: %s has no ceiling\n", designPath.c_str());
            return 1;
        }
        std::error_code error;
        fs::create_directories(out, error);
        return Paint(*top, out, designPath.stem().string()) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "roofimage: %s: %s\n", designPath.c_str(), e.what());
        return 1;
    }
}
