// The Kerkythea settings file: a well-formed document with the kernel objects in their order,
// the same bytes on every export.
#include <cstdlib>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include "KerkytheaExport.h"
#include "RenderTestSupport.h"
#include "Resources.h"

namespace {

// The resource's bytes are copied by their stated size, with no terminator expected. A resource
// that is not found gives an empty string, so a comparison with two empty templates would prove
// little; the first test therefore requires both to be non-empty.
std::string Template(int id)
{
    const SResource resource = ReadOwnResource("HTML", id);
    return resource ? std::string(reinterpret_cast<const char*>(resource.data), resource.size) : std::string();
}

class KerkytheaExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The trailing slash is part of the path handed to the export. It matters in the link
        // test, where a path ending in a slash is resolved through a link.
        render2Dir = home / "Render2/";
        ASSERT_EQ(mkdir(render2Dir.c_str(), 0777), 0);
    }
    CTempHome home;
    std::string render2Dir;
};

TEST_F(KerkytheaExportTest, TheTemplatesAreAsciiWithCrLfAndTheFooterCompletesTheHeader)
{
    const std::string header = Template(108), footer = Template(109);
    ASSERT_FALSE(header.empty());
    ASSERT_FALSE(footer.empty());
    for (const std::string* text : {&header, &footer})
        for (size_t i = 0; i < text->size(); ++i) {
            // Taken as unsigned, the bytes from 0x80 up compare as 128 to 255, whatever the sign
            // of plain char on the platform.
            const unsigned char c = (*text)[i];
            ASSERT_LT(c, 0x80u) << "byte " << i;
            if (c == '\n') {
                // Testing i > 0 first makes a line feed at the very start fail the check instead
                // of reading before the text.
                ASSERT_TRUE(i > 0 && (*text)[i - 1] == '\r') << "line end at " << i;
            }
        }
    // The line break at the joint belongs to the footer alone. If the header ended in one too, the
    // joined file would get an empty line there; if neither had one, the last header line and the
    // first footer line would run together.
    EXPECT_NE(header.substr(header.size() - 2), "\r\n");
    EXPECT_EQ(footer.substr(0, 2), "\r\n");
}

TEST_F(KerkytheaExportTest, TwoExportsLeaveOneWellFormedFileWithTheSameBytes)
{
    ASSERT_TRUE(ExportKerkytheaScene(home.Path(), render2Dir));
    const std::string first = ReadWhole(KerkytheaFilePath(render2Dir));
    ASSERT_TRUE(ExportKerkytheaScene(home.Path(), render2Dir));
    const std::string second = ReadWhole(KerkytheaFilePath(render2Dir));
    // One name in the folder shows two things: the second export replaced the file instead of
    // adding another, and no temporary file was left behind.
    EXPECT_EQ(FolderNames(render2Dir), std::vector<std::string>{"1.xml"});
    EXPECT_EQ(first, second);
    // The file is the two templates joined with nothing filled in, which is why neither the time
    // nor the folder can change its bytes.
    EXPECT_EQ(first, Template(108) + Template(109));
    const std::string check = "xmllint --noout '" + KerkytheaFilePath(render2Dir) + "'";
    // The result is 0 only if the shell found xmllint and xmllint accepted the file, so the tool
    // must be installed where this test runs. The quotes keep a path with spaces in one piece.
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
}

TEST_F(KerkytheaExportTest, KernelObjectsComeInTheirOrderWithTheirValues)
{
    ASSERT_TRUE(ExportKerkytheaScene(home.Path(), render2Dir));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(KerkytheaFilePath(render2Dir).c_str()));
    const pugi::xml_node root = document.child("Root");
    EXPECT_STREQ(root.attribute("Label").value(), "Default Kernel");
    EXPECT_STREQ(root.attribute("Type").value(), "Kernel");

    std::vector<std::pair<std::string, std::string>> objects;
    // This visits the direct children of the root in document order. The scene's nested "Global
    // Settings" object is therefore not in the list, and a changed order fails the comparison just
    // as a missing object does.
    for (pugi::xml_node object : root.children("Object"))
        objects.emplace_back(object.attribute("Identifier").value(), object.attribute("Type").value());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"./Modellers/XML Modeller", "Modeller"},
        {"./Modellers/3DS Modeller", "Modeller"},
        {"./Modellers/OBJ Modeller", "Modeller"},
        {"./Modellers/Silo Modeller", "Modeller"},
        {"./Image Handlers/Free Image Support", "Image Handler"},
        {"./Ray Tracers/Standard Ray Tracer", "Ray Tracer"},
        {"./Irradiance Estimators/Diffuse Interreflection", "Irradiance Estimator"},
        {"./Irradiance Estimators/Density Estimation", "Irradiance Estimator"},
        {"./Direct Light Estimators/Refraction Enhanced", "Direct Light Estimator"},
        {"./Environments/Octree Environment", "Environment"},
        {"./Filters/Simple Tone Mapping", "Filter"},
        {"./Scenes/My Scene", "Scene"}};
    EXPECT_EQ(objects, expected);
    for (pugi::xml_node object : root.children("Object"))
        for (const char* attribute : {"Identifier", "Label", "Name", "Type"})
            EXPECT_TRUE(object.attribute(attribute)) << object.attribute("Identifier").value() << " " << attribute;

    // Looks among the node's direct children. In pugixml a missing node or attribute yields an
    // empty string instead of a crash, so a lost parameter shows up as a failed comparison with
    // "".
    const auto parameter = [](pugi::xml_node node, const char* name) {
        return std::string(node.find_child_by_attribute("Parameter", "Name", name).attribute("Value").value());
    };
    // An identifier that is not there gives a null node, on which the parameter lookup above still
    // works and returns an empty string.
    const auto object = [&](const char* identifier) {
        return root.find_child_by_attribute("Object", "Identifier", identifier);
    };
    EXPECT_EQ(parameter(object("./Modellers/3DS Modeller"), "Import Scale"), "0.01");
    const pugi::xml_node tracer = object("./Ray Tracers/Standard Ray Tracer");
    EXPECT_EQ(parameter(tracer, "Image Filename"), "temp.jpg");
    EXPECT_EQ(parameter(tracer, "Antialiasing"), "Extra Pass 3x3");
    EXPECT_EQ(parameter(tracer, "Max Ray Tracing Depth"), "5");

    // The scene holds only its global settings and its six active-item parameters.
    const pugi::xml_node scene = object("./Scenes/My Scene");
    EXPECT_STREQ(scene.attribute("Name").value(), "My Scene");
    std::vector<std::string> sceneObjects;
    for (pugi::xml_node child : scene.children("Object"))
        sceneObjects.push_back(child.attribute("Type").value());
    EXPECT_EQ(sceneObjects, std::vector<std::string>{"Global Settings"});
    // Takes the first nested object, which the check above has shown to be the global settings.
    const pugi::xml_node globals = scene.child("Object");
    EXPECT_EQ(parameter(globals, "Ambient Light"), "0 0 0");
    EXPECT_EQ(parameter(globals, "Background Color"), "0 0 0");
    EXPECT_EQ(parameter(globals, "Background Type"), "Sky Color");
    EXPECT_EQ(parameter(globals, "Sun Direction"), "0 0 1");
    const std::vector<std::pair<const char*, const char*>> active = {
        {"./Instances/Surface/Active", "Null Surface"}, {"./Instances/Material/Active", "Null Material"},
        {"./Instances/Model/Active", "Default Model"},  {"./Models/Active", "floor"},
        {"./Lights/Active", "Default Light"},           {"./Cameras/Active", "Null Camera"}};
    for (const auto& [name, value] : active)
        EXPECT_EQ(parameter(scene, name), value) << name;

    EXPECT_EQ(parameter(root, "Mip Mapping"), "1");
    EXPECT_EQ(parameter(root, "./Scenes/Active"), "My Scene");
    EXPECT_EQ(parameter(root, "./Libraries/Active"), "Material Librarian");
    EXPECT_EQ(parameter(root, "./Ray Tracers/Active"), "Standard Ray Tracer");
}

TEST_F(KerkytheaExportTest, AFolderThatCannotTakeTheFileStaysAsItWas)
{
    const std::string missing = home / "NoSuchFolder/";
    EXPECT_FALSE(ExportKerkytheaScene(home.Path(), missing));
    // The export must not create the folder itself; a failed call leaves the path absent.
    EXPECT_FALSE(Exists(missing));
}

// A link at the file or in the place of the folder: nothing is written through it, the target
// stays as it was and the failure says why.
TEST_F(KerkytheaExportTest, ALinkBelowTheHomeFolderIsNeverWrittenThrough)
{
    CTempHome outside;
    WriteWhole(outside / "victim", "keep me");
    // The link stands exactly where the export puts its file, so a plain open for writing would
    // overwrite the victim.
    ASSERT_EQ(symlink((outside / "victim").c_str(), KerkytheaFilePath(render2Dir).c_str()), 0);
    SKerkytheaExport written = ExportKerkytheaScene(home.Path(), render2Dir);
    EXPECT_FALSE(written);
    EXPECT_NE(written.failure.find("link"), std::string::npos) << written.failure;

    // The link has to go first, because rmdir removes only an empty folder.
    ASSERT_EQ(unlink(KerkytheaFilePath(render2Dir).c_str()), 0);
    ASSERT_EQ(rmdir(render2Dir.c_str()), 0);
    // The final slash is cut off, so the link's target is the plain folder name. The link itself
    // is also created at "Render2" without a slash, since a name ending in a slash cannot be
    // created as a link.
    const std::string outsideFolder = outside.Path().substr(0, outside.Path().size() - 1);
    ASSERT_EQ(symlink(outsideFolder.c_str(), (home / "Render2").c_str()), 0);
    // The path passed still ends in a slash, and the system follows a link in such a path. The
    // export must therefore notice the link although the path as given leads to a real folder.
    written = ExportKerkytheaScene(home.Path(), render2Dir);
    EXPECT_FALSE(written);
    EXPECT_NE(written.failure.find("link"), std::string::npos) << written.failure;
    // The list would also contain 1.xml if the export had gone through the folder link.
    EXPECT_EQ(FolderNames(outside.Path()), std::vector<std::string>{"victim"});
    EXPECT_EQ(ReadWhole(outside / "victim"), "keep me");
}

}  // namespace
