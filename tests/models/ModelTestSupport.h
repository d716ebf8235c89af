#pragma once
// Shared pieces of the model tests: an engine device without output, a host whose
// GetModelData hands out given buffers and counts what comes back, and small model files.
#include <irrlicht.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "CFacilityType.h"
#include "EmbeddedTextureBlock.h"

// A device of the given driver with the engine's log silenced. Null when none can be made.
irr::IrrlichtDevice* CreateQuietDevice(irr::video::E_DRIVER_TYPE driver = irr::video::EDT_NULL,
                                       irr::u32 width = 64, irr::u32 height = 64);

// The host side of GetModelData/FreeModelData: buffers per model key (copied into fresh heap
// blocks on every request, so a missing or double free shows).
class CFakeModelHost {
public:
    CFakeModelHost();   // installs the two callbacks into the module state
    ~CFakeModelHost();  // removes them

    void Set(int key, std::uint32_t formatWord, const std::vector<std::uint8_t>& file);
    void SetRaw(int key, const std::vector<std::uint8_t>& buffer);

    int requests = 0;
    int frees = 0;
    int outstanding = 0;

    static CFakeModelHost* current;
    std::map<int, std::vector<std::uint8_t>> buffers;
};

// One fuzz input through the whole loading path: the host hands out `file` under `formatWord`
// for a model named `name`, the mesh (if any) is dropped again, and the process aborts when a
// host buffer never went back. Textures made from the input are removed from the driver.
void LoadFuzzModel(irr::IrrlichtDevice& device, CFakeModelHost& host, std::uint32_t formatWord,
                   const std::vector<std::uint8_t>& file, const std::string& name);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
std::string SamplePath(const std::string& relative);

// A facility model record for tests (no pictures).
std::unique_ptr<CFacilityModel> MakeModel(int key, const std::string& name, bool flipAxes = false,
                                          const float* fixedSize = nullptr, const float* rotation = nullptr,
                                          double scale = 1.0);

// A 3DS file with one object: a unit-sized box scaled to (sx, sy, sz) and one material named
// materialName with the given texture name (none when empty) and transparency in percent.
std::vector<std::uint8_t> Make3dsBox(float sx, float sy, float sz, const std::string& materialName,
                                     const std::string& texture, int transparencyPercent = 0,
                                     int materials = 1);
// An X text file with a box and one material per texture name given.
std::vector<std::uint8_t> MakeXBox(float sx, float sy, float sz, const std::vector<std::string>& textures);
// A real JPEG file: the wood texture the sample table carries.
std::vector<std::uint8_t> SampleJpeg();
