#pragma once
// An object that one action put into the design (a drop) or took out of it (a delete). While
// the object is out of the design the step owns it, so the same object, at the same address,
// goes back to the same place in its list: pointers that other steps hold stay good.
#include <memory>
#include <string>
#include "CEditStep.h"
#include "SDesignSlots.h"

class CFlatFacility;
class CSolidDesign;
class CSolidFacility;
class CSolidLight;

class CPresenceStep : public CEditStep {
public:
    std::string Name() const override { return name_; }
    bool Undo() override { return added_ ? TakeOut() : PutBack(); }
    bool Redo() override { return added_ ? PutBack() : TakeOut(); }

protected:
    CPresenceStep(CSolidDesign& design, std::string name, bool added)
        : design_(design), name_(std::move(name)), added_(added) {}
    // False when the object is not where the step left it (nothing is changed then).
    virtual bool TakeOut() = 0;
    virtual bool PutBack() = 0;

    CSolidDesign& design_;
    std::string name_;
    bool added_;
};

class CFacilityPresenceStep : public CPresenceStep {
public:
    static std::unique_ptr<CEditStep> Added(CSolidDesign& design, CSolidFacility* facility, std::string name);
    static std::unique_ptr<CEditStep> Removed(CSolidDesign& design, std::unique_ptr<CSolidFacility> facility,
                                              const SFacilitySlot& slot, std::string name);
    ~CFacilityPresenceStep() override;
    std::size_t Bytes() const override;

private:
    CFacilityPresenceStep(CSolidDesign& design, std::string name, bool added, CSolidFacility* facility);
    bool TakeOut() override;
    bool PutBack() override;

    CSolidFacility* facility_;
    std::unique_ptr<CSolidFacility> owned_;
    SFacilitySlot slot_;
};

class CLightPresenceStep : public CPresenceStep {
public:
    // simpleLighting: the lighting model in use when the action was done (and so whenever the
    // history comes back to this step).
    static std::unique_ptr<CEditStep> Added(CSolidDesign& design, CSolidLight* light, bool simpleLighting,
                                            std::string name);
    static std::unique_ptr<CEditStep> Removed(CSolidDesign& design, std::unique_ptr<CSolidLight> light,
                                              const SLightSlot& slot, bool simpleLighting, std::string name);
    ~CLightPresenceStep() override;
    std::size_t Bytes() const override;

private:
    CLightPresenceStep(CSolidDesign& design, std::string name, bool added, CSolidLight* light, bool simpleLighting);
    bool TakeOut() override;
    bool PutBack() override;

    CSolidLight* light_;
    std::unique_ptr<CSolidLight> owned_;
    SLightSlot slot_;
    bool simpleLighting_;
};

class COpeningPresenceStep : public CPresenceStep {
public:
    static std::unique_ptr<CEditStep> Added(CSolidDesign& design, CFlatFacility* flat, std::string name);
    static std::unique_ptr<CEditStep> Removed(CSolidDesign& design, std::unique_ptr<CFlatFacility> flat,
                                              const SFlatFacilitySlot& slot, std::string name);
    ~COpeningPresenceStep() override;
    std::size_t Bytes() const override;

private:
    COpeningPresenceStep(CSolidDesign& design, std::string name, bool added, CFlatFacility* flat);
    bool TakeOut() override;
    bool PutBack() override;

    CFlatFacility* flat_;
    std::unique_ptr<CFlatFacility> owned_;
    SFlatFacilitySlot slot_;
};
