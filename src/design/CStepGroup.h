#pragma once
// Several steps that one user action made, undone and redone as one: a door dragged off its
// wall is moved and then removed; a lamp's light created in the light setup is added and then
// set up.
#include <memory>
#include <string>
#include <vector>
#include "CEditStep.h"

class CStepGroup : public CEditStep {
public:
    CStepGroup(std::string name, std::vector<std::unique_ptr<CEditStep>> parts);

    // The parts that are there (null ones left out): null for none, the part itself for one.
    static std::unique_ptr<CEditStep> Of(std::string name, std::vector<std::unique_ptr<CEditStep>> parts);

    std::string Name() const override { return name_; }
    bool Undo() override;  // last part first
    bool Redo() override;
    std::string UndoBlocked() const override;
    std::size_t Bytes() const override;
    void HostKeyChanged(int oldKey, int newKey) override;

private:
    std::string name_;
    std::vector<std::unique_ptr<CEditStep>> parts_;
};
