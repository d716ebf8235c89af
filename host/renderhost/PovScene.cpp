#include "PovScene.h"

#include <cmath>
#include <sstream>
#include "PovMesh.h"

namespace {

const double kMetre = 1000.0;  // the scene is in metres
const double kPi = 3.14159265358979323846;

// Six fixed decimals keep exponents out of the scene text and resolve a thousandth of a
// millimetre. The local stream keeps this format away from the numbers written straight to out_.
std::string Vec(double x, double y, double z)
{
    std::ostringstream out;
    out.precision(6);
    out << std::fixed << "<" << x << ", " << y << ", " << z << ">";
    return out.str();
}

std::string Pos(const SVec3& mm)
{
    return Vec(mm[0] / kMetre, mm[1] / kMetre, mm[2] / kMetre);
}

// The outline's area as the plan shows it (y grows downwards): positive when the corners turn
// clockwise in the plan's numbers. The design walks its walls from this sign.
double PlanArea(const std::vector<SPlanPoint>& outline)
{
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const SPlanPoint& a = outline[i];
        const SPlanPoint& b = outline[(i + 1) % outline.size()];
        area += (b.y + a.y) * (b.x - a.x) / 2;
    }
    return area;
}

std::string Polygon(const std::vector<SPlanPoint>& outline, double height)
{
    // Leaves the polygon's brace open: the caller adds the texture and closes it. The first point
    // is repeated to close the outline, hence size + 1 points, and the outline must not be empty.
    std::ostringstream out;
    out << "polygon { " << outline.size() + 1;
    for (const SPlanPoint& p : outline)
        out << ", " << Vec(p.x / kMetre, height / kMetre, p.y / kMetre);
    out << ", " << Vec(outline[0].x / kMetre, height / kMetre, outline[0].y / kMetre) << "\n";
    return out.str();
}

// A picture tiled over the local xy plane, one copy per tile of the given size (mm).
std::string TiledPigment(const std::string& file, double tileWidth, double tileHeight)
{
    std::ostringstream out;
    out << "pigment { image_map { " << PovImageType(file) << " \"" << file << "\" interpolate 2 } scale "
        << Vec(tileWidth / kMetre, tileHeight / kMetre, 1) << " }";
    return out.str();
}

class CWriter {
public:
    CWriter(const SRoomJob& job, const SSceneOptions& options, const PictureLookup& pictures,
            const SFacilityShapes& facilities)
        : job_(job), options_(options), pictures_(pictures), facilities_(facilities)
    {
    }

    std::string Write()
    {
        Header();
        Camera();
        Lights();
        Floor();
        Ceiling();
        for (size_t i = 0; i < job_.walls.size(); ++i)
            Wall(i);
        out_ << facilities_.declarations;
        for (const SPlacedFacility& facility : facilities_.facilities)
            Facility(facility);
        return out_.str();
    }

private:
    void Header()
    {
        out_ << "// Written by RenderHost from a SolidView render job.\n#version 3.7;\n";
        out_ << "global_settings {\n  assumed_gamma 1.0\n  max_trace_level 6\n";
        if (options_.radiosity && options_.preview)
            out_ << "  radiosity {\n    pretrace_start 0.08 pretrace_end 0.04 count 35 nearest_count 4\n"
                    "    error_bound 1.8 recursion_limit 1 low_error_factor 0.5 gray_threshold 0\n"
                    "    minimum_reuse 0.015 brightness 1 adc_bailout 0.01\n  }\n";
        else if (options_.radiosity)
            out_ << "  radiosity {\n    pretrace_start 0.08 pretrace_end 0.01 count 120 nearest_count 8\n"
                    "    error_bound 0.8 recursion_limit 2 low_error_factor 0.5 gray_threshold 0\n"
                    "    minimum_reuse 0.015 brightness 1 adc_bailout 0.01\n  }\n";
        out_ << "}\nbackground { rgb <0.92, 0.92, 0.9> }\n";
        out_ << options_.shaderText << "\n";
        // Defaults for every finish and light macro the shader files may leave out.
        out_ << "#ifndef (SvMatte) #declare SvMatte = finish { ambient 0 diffuse 0.85 } #end\n"
                "#ifndef (SvPlastic) #declare SvPlastic = finish { ambient 0 diffuse 0.7 specular 0.3 roughness 0.02 } #end\n"
                "#ifndef (SvPaintedPlastic) #declare SvPaintedPlastic = finish { ambient 0 diffuse 0.8 specular 0.15 roughness 0.05 } #end\n"
                "#ifndef (SvConstant) #declare SvConstant = finish { ambient 0 emission 1 diffuse 0 } #end\n"
                "#ifndef (SvAmbient) #declare SvAmbient = 0.08; #end\n";
    }

    void Camera()
    {
        const SJobView& v = job_.view;
        const double aspect = double(options_.width) / double(options_.height);
        // The saved angle is taken as vertical, while POV-Ray's angle is horizontal, so it is
        // converted through the aspect: 72 degrees at 800 by 600 becomes about 88. Values not
        // between 1 and 179 are replaced by 72.
        const double fov = (v.fov > 1 && v.fov < 179 ? v.fov : 72) * kPi / 180;
        const double horizontal = 2 * std::atan(std::tan(fov / 2) * aspect) * 180 / kPi;
        SVec3 location, target, up;
        const bool walk = v.workMode == 3 || (v.workMode == 1 && v.lastViewMode == 3);
        if (walk) {
            // Yaw 0 looks along +z and yaw 90 along +x; a positive pitch looks down. The target
            // lies one metre from the eye.
            const double yaw = v.yaw * kPi / 180, pitch = v.pitch * kPi / 180;
            location = v.eye;
            target = {v.eye[0] + std::sin(yaw) * std::cos(pitch) * kMetre, v.eye[1] - std::sin(pitch) * kMetre,
                      v.eye[2] + std::cos(yaw) * std::cos(pitch) * kMetre};
            up = {0, 1, 0};
        } else {
            GlobeCamera(fov, aspect, location, target, up);
        }
        camera_ = location;
        out_ << "camera {\n  perspective\n  location " << Pos(location) << "\n  sky " << Vec(up[0], up[1], up[2])
             << "\n  up y\n  right x*" << aspect << "\n  angle " << horizontal << "\n  look_at " << Pos(target)
             << "\n}\n";
    }

    // The view turns the room, moved so that the ceiling's centre lies at the origin, in front
    // of a camera below it that looks up; the photo's camera is that camera turned back.
    void GlobeCamera(double fov, double aspect, SVec3& location, SVec3& target, SVec3& up) const
    {
        const SJobView& v = job_.view;
        const double cx = (job_.left + job_.right) / 2, cz = (job_.top + job_.bottom) / 2;
        const double c[3] = {-cx, -options_.roomHeight, -cz};
        SVec3 camera = v.cameraPosition;
        const double distance = -camera[1];
        // Written as a negation so that a NaN also fails. The fallback centres the camera and
        // backs off until the larger of depth and width / aspect fits the vertical angle with 15 %
        // to spare: 4000 by 3000 at 4:3 and 72 degrees gives about 2374 mm.
        if (!(distance > 0 && distance < 12000)) {
            const double w = job_.right - job_.left, d = job_.bottom - job_.top;
            camera = {0, -1.15 * std::max(w / aspect, d) / (2 * std::tan(fov / 2)), 0};
        }
        // Relies on a unit quaternion, stored as x, y, z, w, for m to be a rotation that its
        // transpose undoes.
        const double x = v.orientation[0], y = v.orientation[1], z = v.orientation[2], w = v.orientation[3];
        const double m[3][3] = {{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * z * w, 2 * x * z + 2 * y * w},
                                {2 * x * y + 2 * z * w, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * x * w},
                                {2 * x * z - 2 * y * w, 2 * y * z + 2 * x * w, 1 - 2 * x * x - 2 * y * y}};
        // Room point p shows at (p + c) * m; the inverse of a rotation is its transpose.
        const auto back = [&](const SVec3& p, bool translate) {
            SVec3 r;
            for (int i = 0; i < 3; ++i)
                r[i] = p[0] * m[i][0] + p[1] * m[i][1] + p[2] * m[i][2] - (translate ? c[i] : 0);
            return r;
        };
        // With no turn, a room centre of (2000, 1500), a height of 2400 and a camera at (0, -3000,
        // 0), the location is (2000, -600, 1500), below the floor, and the target is the ceiling's
        // centre (2000, 2400, 1500).
        location = back(camera, true);
        target = back({0, 0, 0}, true);
        up = back({0, 0, -1}, false);
    }

    // The view draws floor, walls and ceiling from their room side only: from behind (the globe
    // view looks up from below the floor) they let the camera through but still cast shadows.
    static const char* SeenFrom(bool roomSide) { return roomSide ? "" : "  no_image\n"; }

    void Lights()
    {
        out_ << "#declare SvLightScale = " << (options_.radiosity ? 0.7 : 1.0) << ";\n";
        int count = 0;
        for (const SJobLight& light : job_.lights) {
            if (!light.enabled)
                continue;
            ++count;
            const std::string colour = "rgb " + Vec(light.colour[0], light.colour[1], light.colour[2]) +
                                       " * SvLightScale";
            out_ << "light_source {\n  " << Pos(light.position) << ", " << colour << "\n";
            if (light.type == 0 && light.ofCeilingLamp) {
                // A lamp set into the ceiling lights the room below it, not the panels around it
                // (a point light a hand's width under them burns them white).
                out_ << "  spotlight point_at " << Pos({light.position[0], 0, light.position[2]})
                     << " radius 70 falloff 88 tightness 0\n";
            } else if (light.type == 1) {
                const SVec3 at = {light.position[0] + light.direction[0] * kMetre,
                                  light.position[1] + light.direction[1] * kMetre,
                                  light.position[2] + light.direction[2] * kMetre};
                out_ << "  spotlight point_at " << Pos(at) << " radius " << light.outerCone * 0.6 << " falloff "
                     << light.outerCone << "\n";
            } else if (light.type == 2) {
                out_ << "  parallel point_at " << Pos({light.position[0] + light.direction[0] * kMetre,
                                                       light.position[1] + light.direction[1] * kMetre,
                                                       light.position[2] + light.direction[2] * kMetre})
                     << "\n";
            }
            // The engine's distance attenuation 1 / (c + l d + q d^2), d in mm, as POV-Ray's fade.
            const double linear = light.attenuation[1], quadratic = light.attenuation[2];
            if (quadratic > 1e-9)
                out_ << "  fade_distance " << 1 / std::sqrt(quadratic) / kMetre << " fade_power 2\n";
            else if (linear > 1e-9)
                out_ << "  fade_distance " << std::max(1.5, 2 / linear / kMetre) << " fade_power 1\n";
            if (light.shadows && light.type != 2)
                out_ << "  area_light <0.25, 0, 0>, <0, 0, 0.25>, 5, 5 adaptive 1 jitter circular orient\n";
            else
                out_ << "  shadowless\n";
            out_ << "}\n";
        }
        if (count == 0) {
            const double h = options_.roomHeight - 150;
            out_ << "light_source { " << Pos({(job_.left + job_.right) / 2, h, (job_.top + job_.bottom) / 2})
                 << ", rgb 1.2 area_light <0.3,0,0>, <0,0,0.3>, 5, 5 adaptive 1 jitter circular orient }\n";
        }
    }

    std::string Picture(int key, int& width, int& height) const
    {
        width = height = 0;
        return key != 0 ? pictures_(key, width, height) : std::string();
    }

    // A picture tiled at the given size, or the size of its model; a colour when there is none.
    std::string Texture(int key, int tileWidth, int tileHeight, const char* colour, const char* finish,
                        const char* transform = "") const
    {
        int w = 0, h = 0;
        const std::string file = Picture(key, w, h);
        std::ostringstream out;
        out << "texture { ";
        if (!file.empty()) {
            // One missing dimension discards both. The width is settled first because the height
            // may fall back to it: a model of unknown size gives 600 by 600.
            if (tileWidth <= 0 || tileHeight <= 0) {
                tileWidth = w > 0 ? w : 600;
                tileHeight = h > 0 ? h : tileWidth;
            }
            out << TiledPigment(file, tileWidth, tileHeight);
        } else {
            out << "pigment { rgb " << colour << " }";
        }
        // ambient comes after the named finish so that it overrides the finish's own value;
        // transform stands last and so turns the whole texture.
        out << " finish { " << finish << " ambient SvAmbient } " << transform << " }";
        return out.str();
    }

    void Floor()
    {
        // The floor within the walls as they stand; the tile pictures lie in the xy plane,
        // turned onto the floor's xz plane.
        std::vector<SPlanPoint> corners;
        SWallLine line;
        for (size_t i = 0; i < job_.walls.size(); ++i)
            if (PlacedWallLine(job_, i, line))
                corners.push_back(line.start);
        if (corners.size() < 3)
            corners = job_.outline;
        out_ << Polygon(corners, 0) << "  "
             << Texture(job_.floorKey, job_.floorTileWidth, job_.floorTileHeight, "<0.72, 0.66, 0.58>",
                        "SvPaintedPlastic", "rotate x*90")
             << "\n" << SeenFrom(camera_[1] > 0) << "}\n";
    }

    void Ceiling()
    {
        if (!options_.ceilingMesh.empty()) {
            // Seen from below only, like the view's solid front pass (the camera may stand above
            // the raised regions but never above the ceiling's lowest face when in the room).
            out_ << "union {\n" << options_.ceilingMesh << SeenFrom(camera_[1] < options_.roomHeight) << "}\n";
            return;
        }
        const double w = (job_.right - job_.left) / kMetre, d = (job_.bottom - job_.top) / kMetre;
        const double h = options_.roomHeight / kMetre;
        // Image pixel (0, 0) is the bounds' left and top corner (plan x and y smallest).
        out_ << Polygon(job_.outline, options_.roomHeight) << "  texture {\n    pigment { image_map { tiff \""
             << options_.ceilingImage << "\" interpolate 2 once } rotate x*90 scale " << Vec(w, 1, -d)
             << " translate " << Vec(job_.left / kMetre, h, job_.bottom / kMetre) << " }\n"
             << "    finish { SvMatte ambient SvAmbient }\n  }\n" << SeenFrom(camera_[1] < options_.roomHeight)
             << "}\n";
    }

    // The hole of a door or window in wall coordinates (x along the wall, y above the floor),
    // clipped to the wall as the view clips it, and the whole opening's size (its own, else the
    // catalog's); false when nothing of it is left.
    bool OpeningRect(const SJobOpening& opening, double length, double h, double rect[4], int& w, int& oh,
                     std::string& file) const
    {
        w = opening.width;
        oh = opening.height;
        int modelW = 0, modelH = 0;
        file = Picture(opening.key, modelW, modelH);
        if (w <= 0) {
            w = modelW;
            oh = modelH;
        }
        if (w <= 0 || oh <= 0)
            return false;
        rect[0] = std::max(0.0, opening.x);
        rect[2] = std::min(length, opening.x + w);
        rect[3] = std::min(h, h - opening.y);
        rect[1] = std::max(0.0, h - opening.y - oh);
        return rect[2] > rect[0] && rect[3] > rect[1];
    }

    void Wall(size_t index)
    {
        const SJobWall& wall = job_.walls[index];
        SWallLine line;
        if (!PlacedWallLine(job_, index, line))
            return;
        const SPlanPoint a = line.start, b = line.end;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length < 1)
            return;
        // The view's wall frame: x along the wall, y up, z the wall's left side. The walls run
        // round the room with the room on their right, so the room lies at negative z, which
        // is where the view's bands and doors face.
        const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
        const double nx = -uy, ny = ux;
        const double h = options_.roomHeight;
        const double t = 60;  // wall thickness behind the room's surface, mm
        std::ostringstream holes, pictures;
        for (const SJobOpening& opening : wall.openings) {
            double r[4];
            int w = 0, oh = 0;
            std::string file;
            if (!OpeningRect(opening, length, h, r, w, oh, file))
                continue;
            holes << "  box { " << Vec(r[0] / kMetre, r[1] / kMetre, -0.01) << ", "
                  << Vec(r[2] / kMetre, r[3] / kMetre, (t + 10) / kMetre) << " }\n";
            // The door or window stands in its hole, a little behind the wall's face; a clipped
            // one shows its part of the picture.
            const double left = opening.x, bottom = h - opening.y - oh;
            pictures << "  box { " << Vec(r[0] / kMetre, r[1] / kMetre, 0.025) << ", "
                     << Vec(r[2] / kMetre, r[3] / kMetre, 0.03) << "\n    texture { ";
            if (!file.empty())
                pictures << "pigment { image_map { " << PovImageType(file) << " \"" << file
                         << "\" interpolate 2 once } scale " << Vec(w / kMetre, oh / kMetre, 1) << " translate "
                         << Vec(left / kMetre, bottom / kMetre, 0) << " }";
            else
                pictures << "pigment { rgb <0.55, 0.4, 0.3> }";
            pictures << " finish { SvPlastic ambient SvAmbient } } }\n";
        }
        const bool cut = !holes.str().empty();
        out_ << "union {\n" << (cut ? "  difference {\n  union {\n" : "");
        out_ << "  box { " << Vec(0, 0, 0) << ", " << Vec(length / kMetre, h / kMetre, t / kMetre)
             << " texture { pigment { rgb <0.93, 0.92, 0.88> } finish { SvMatte ambient SvAmbient } } }\n";
        for (const SJobBand& band : wall.bands) {
            if (!band.visible || band.height <= 0)
                continue;
            const double top = h - band.offset, bottom = std::max(0.0, top - band.height);
            if (top <= 0)
                continue;
            out_ << "  box { " << Vec(0, bottom / kMetre, -0.003) << ", " << Vec(length / kMetre, top / kMetre, 0)
                 << "\n    " << Texture(band.key, band.tileWidth, band.tileHeight, "<0.85, 0.82, 0.75>", "SvPlastic")
                 << " }\n";
        }
        if (cut)
            out_ << "  }\n" << holes.str() << "  }\n" << pictures.str();
        const bool roomSide = (camera_[0] - a.x) * nx + (camera_[2] - a.y) * ny < 0;
        out_ << SeenFrom(roomSide);
        out_ << "  matrix <" << ux << ", 0, " << uy << ", 0, 1, 0, " << nx << ", 0, " << ny << ", "
             << a.x / kMetre << ", 0, " << a.y / kMetre << ">\n}\n";
    }

    void Facility(const SPlacedFacility& facility)
    {
        if (!facility.mesh.empty()) {
            out_ << "object { " << facility.mesh;
        } else {
            out_ << "box { <" << facility.boxMin[0] << ", " << facility.boxMin[1] << ", " << facility.boxMin[2]
                 << ">, <" << facility.boxMax[0] << ", " << facility.boxMax[1] << ", " << facility.boxMax[2]
                 << ">\n  texture { pigment { rgb <0.6, 0.55, 0.5> } finish { SvPlastic ambient SvAmbient emission "
                 << facility.emissive << " } }";
        }
        // Mesh space to room millimetres, then to the scene's metres.
        out_ << "\n  matrix <";
        for (int i = 0; i < 12; ++i)
            out_ << (i ? ", " : "") << facility.matrix[i];
        out_ << ">\n  scale 0.001\n}\n";
    }

    const SRoomJob& job_;
    const SSceneOptions& options_;
    const PictureLookup& pictures_;
    const SFacilityShapes& facilities_;
    std::ostringstream out_;
    SVec3 camera_{0, 0, 0};
};

}  // namespace

std::string WritePovScene(const SRoomJob& job, const SSceneOptions& options, const PictureLookup& pictures,
                          const SFacilityShapes& facilities)
{
    return CWriter(job, options, pictures, facilities).Write();
}

bool WallLine(const SRoomJob& job, int corner, SWallLine& line)
{
    const int n = int(job.outline.size());
    if (corner < 0 || corner >= n)
        return false;
    // As the design does: to the next corner, or to the previous one when the plan area is
    // negative; either way round the room with the room on the right.
    const int next = PlanArea(job.outline) < 0 ? (corner - 1 + n) % n : (corner + 1) % n;
    line.start = job.outline[size_t(corner)];
    line.end = job.outline[size_t(next)];
    return true;
}

bool PlacedWallLine(const SRoomJob& job, size_t wall, SWallLine& line)
{
    if (wall >= job.walls.size())
        return false;
    if (job.wallLines.size() == job.walls.size()) {
        line = job.wallLines[wall];
        return true;
    }
    return WallLine(job, job.walls[wall].corner, line);
}
