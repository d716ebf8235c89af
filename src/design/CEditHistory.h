#pragma once
// The undo and redo lists of one design dialog. Knows nothing of windows: the dialog sends it
// the keys and buttons and asks it what the buttons show.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "CEditStep.h"

class CEditHistory {
public:
    // The bounds: past either, the oldest steps go first.
    static constexpr std::size_t kMaxSteps = 1000;
    static constexpr std::size_t kMemoryBudget = std::size_t(16) << 20;

    enum class EResult {
        Done,     // the step was undone (redone)
        Refused,  // the host refused; the step left the history
        Blocked,  // the step cannot be undone now (see BlockedMessage); it stays
        Nothing,  // nothing to undo (redo), or a step is running
    };

    // Takes a finished action. A new step clears the redo list. Ignored while a step runs (the
    // step's own operations are not new actions).
    void Push(std::unique_ptr<CEditStep> step);

    bool CanUndo() const { return !undo_.empty() && !running_; }
    bool CanRedo() const { return !redo_.empty() && !running_; }
    // The steps the next Undo and Redo would take; null when none.
    const CEditStep* NextUndo() const { return undo_.empty() ? nullptr : undo_.back().get(); }
    const CEditStep* NextRedo() const { return redo_.empty() ? nullptr : redo_.back().get(); }
    EResult Undo();
    EResult Redo();
    // The reason of the last Blocked answer.
    const std::string& BlockedMessage() const { return blocked_; }
    // True while a step is being undone or redone.
    bool Running() const { return running_; }

    // Every step, done or undone, takes the host's new key of an appliance.
    void HostKeyChanged(int oldKey, int newKey);
    // The object was deleted for good (the host removed an appliance, say): every step that
    // refers to it leaves the history. While a step runs, this waits until it has finished.
    void ObjectGone(const void* object);
    // Takes back every step, newest first, so that the design is as it was opened; stops at a
    // step that cannot be undone now (the answer is then Blocked). Done when anything was undone.
    EResult UndoAll();
    void Clear();
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    // What all steps keep, in bytes.
    std::size_t Bytes() const;

    // Called after every change of the lists (the dialog updates its buttons).
    std::function<void()> changed;

private:
    void Trim();
    void Changed() const;
    void ForgetGone();

    std::deque<std::unique_ptr<CEditStep>> undo_, redo_;
    bool running_ = false;
    std::string blocked_;
    std::vector<const void*> gone_;  // objects deleted while a step ran
};
