#pragma once
// One user action of the design dialog that can be taken back and done again: a whole drag, a
// paint stroke, a drop, a menu command, a settings dialog closed with OK. A step keeps only what
// it changed (the previous and the new values, or the object it removed), never a copy of the
// design. An object a step removes is kept by the step while it is out of the design, so the
// same object, at the same address, comes back with an undo.
#include <cstddef>
#include <string>

class CEditStep {
public:
    virtual ~CEditStep() = default;

    // The step's name as the undo and redo buttons show it (UTF-8), e.g. "移动灯具".
    virtual std::string Name() const = 0;
    // Takes the change back, or does it again. False when the host refused what the step asked
    // of it (MoveHost answered non-zero, AddHost gave no key): the design is then as the original
    // operation leaves it after such an answer, and the history drops the step.
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    // Why Undo cannot run now (empty: it can). The history leaves such a step where it is.
    virtual std::string UndoBlocked() const { return {}; }
    // The bytes this step keeps, for the history's memory budget.
    virtual std::size_t Bytes() const = 0;
    // The host gave a ceiling appliance a new key (an undone delete added it again): a step that
    // names the old key takes the new one.
    virtual void HostKeyChanged(int oldKey, int newKey) {}
    // Whether the step acts on the object (a design object's address). An object deleted for
    // good, outside any step, takes the steps that refer to it out of the history.
    virtual bool Refers(const void* object) const { return false; }
};
