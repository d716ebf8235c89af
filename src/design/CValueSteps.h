#pragma once
// Steps that put recorded values back: the values before the action on undo, after it on redo.
// Each keeps only the objects the action changed, with their two records.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <vector3d.h>
#include <SLight.h>
#include "CEditStep.h"
#include "SDisplayPrefs.h"
#include "SFacilityPlacement.h"
#include "SWallBand.h"

class CFacilityModel;
class CFacilityType;
class CFloor;
class CFlatFacility;
class CSolidDesign;
class CSolidFacility;
class CSolidLight;
class CWall;
class CWallPart;

// One object a value step changed, with its values before and after.
template <class Object, class Record>
struct SValueChange {
    Object* object;
    Record before, after;
};

template <class Object, class Record>
class CValueStep : public CEditStep {
public:
    using Change = SValueChange<Object, Record>;

    CValueStep(CSolidDesign& design, std::string name, std::vector<Change> changes)
        : design_(design), name_(std::move(name)), changes_(std::move(changes)) {}

    std::string Name() const override { return name_; }
    bool Undo() override { return Put(&Change::before, &Change::after); }
    bool Redo() override { return Put(&Change::after, &Change::before); }
    std::size_t Bytes() const override { return sizeof *this + name_.capacity() + changes_.capacity() * sizeof(Change); }

protected:
    // False when an object is no longer in the design (nothing is changed then).
    virtual bool Present(const Object& object) const = 0;
    // record: the values to put; other: the step's other record (what the object has now, as
    // far as the step changed it).
    virtual void Apply(Object& object, const Record& record, const Record& other) = 0;
    // After every object has its values (one rebuild for several bands of a wall).
    virtual void Finish() {}

    CSolidDesign& design_;

private:
    bool Put(Record Change::*which, Record Change::*other) {
        for (const Change& change : changes_)
            if (!Present(*change.object)) return false;
        for (const Change& change : changes_) Apply(*change.object, change.*which, change.*other);
        Finish();
        return true;
    }

    std::string name_;
    std::vector<Change> changes_;
};

// ---- 3D facilities: moves, turns, walls, floor and ceiling, properties ----
class CFacilityPlacementStep : public CValueStep<CSolidFacility, SFacilityPlacement> {
public:
    using CValueStep::CValueStep;

private:
    bool Present(const CSolidFacility& facility) const override;
    void Apply(CSolidFacility& facility, const SFacilityPlacement& placement,
               const SFacilityPlacement& other) override;
};

// ---- Lights: moves, the light setup, a lamp's light switched off ----
struct SLightRecord {
    irr::video::SLight data;
    bool enabled = true;
    bool markerVisible = false;

    static SLightRecord Of(const CSolidLight& light);
    bool operator==(const SLightRecord& other) const;
    bool operator!=(const SLightRecord& other) const { return !(*this == other); }
};

class CLightStateStep : public CValueStep<CSolidLight, SLightRecord> {
public:
    // simpleLighting: the lighting model in use when the action was done.
    CLightStateStep(CSolidDesign& design, std::string name, std::vector<Change> changes, bool simpleLighting)
        : CValueStep(design, std::move(name), std::move(changes)), simpleLighting_(simpleLighting) {}

private:
    bool Present(const CSolidLight& light) const override;
    void Apply(CSolidLight& light, const SLightRecord& record, const SLightRecord& other) override;
    bool simpleLighting_;
};

// ---- Doors and windows: moves and sizes ----
struct SOpeningRecord {
    double x = 0, y = 0;
    int width = 0, height = 0;

    static SOpeningRecord Of(const CFlatFacility& flat);
    bool operator==(const SOpeningRecord& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const SOpeningRecord& o) const { return !(*this == o); }
};

class COpeningChangeStep : public CValueStep<CFlatFacility, SOpeningRecord> {
public:
    using CValueStep::CValueStep;

private:
    bool Present(const CFlatFacility& flat) const override;
    void Apply(CFlatFacility& flat, const SOpeningRecord& record, const SOpeningRecord& other) override;
};

// ---- Wall bands: products, tile sizes, extents ----
struct SBandRecord {
    CFacilityType* type = nullptr;
    CFacilityModel* model = nullptr;
    int tileWidth = 0, tileHeight = 0;
    SWallBand band;

    static SBandRecord Of(const CWallPart& part);
    bool operator==(const SBandRecord& o) const;
    bool operator!=(const SBandRecord& o) const { return !(*this == o); }
};

class CBandsStep : public CValueStep<CWallPart, SBandRecord> {
public:
    using CValueStep::CValueStep;

private:
    bool Present(const CWallPart& part) const override;
    void Apply(CWallPart& part, const SBandRecord& record, const SBandRecord& other) override;
    void Finish() override;
    std::vector<CWall*> moved_;  // walls whose bands changed extent: rebuilt whole in Finish
};

// ---- The floor tile and its size ----
struct SFloorRecord {
    CFacilityType* type = nullptr;
    CFacilityModel* model = nullptr;
    int tileWidth = 0, tileHeight = 0;

    bool operator==(const SFloorRecord& o) const {
        return type == o.type && model == o.model && tileWidth == o.tileWidth && tileHeight == o.tileHeight;
    }
    bool operator!=(const SFloorRecord& o) const { return !(*this == o); }
};

class CFloorStep : public CValueStep<CFloor, SFloorRecord> {
public:
    using CValueStep::CValueStep;

private:
    bool Present(const CFloor& floor) const override;
    void Apply(CFloor& floor, const SFloorRecord& record, const SFloorRecord& other) override;
};

// ---- The display settings ----
// The whole record before and after; apply hands it to the view that shows the design (it is
// kept there while the view runs); the design's saved view state takes it too.
class CDisplayPrefsStep : public CEditStep {
public:
    using ApplyPrefs = std::function<void(const SDisplayPrefs&)>;
    CDisplayPrefsStep(CSolidDesign& design, std::string name, const SDisplayPrefs& before, const SDisplayPrefs& after,
                      ApplyPrefs apply)
        : design_(design), name_(std::move(name)), before_(before), after_(after), apply_(std::move(apply)) {}

    std::string Name() const override { return name_; }
    bool Undo() override { return Put(before_); }
    bool Redo() override { return Put(after_); }
    std::size_t Bytes() const override { return sizeof *this + name_.capacity(); }

private:
    bool Put(const SDisplayPrefs& prefs);

    CSolidDesign& design_;
    std::string name_;
    SDisplayPrefs before_, after_;
    ApplyPrefs apply_;
};
