/*
 * Keeps finished steps in two lists, newest at the back, and moves a step between them as it is
 * undone or redone. running_ is set while a step's own code runs: pushes are then ignored, a
 * nested undo or redo answers Nothing, and deleted objects wait in gone_ until the step has left
 * its list.
 */
#include "CEditHistory.h"

#include <algorithm>

namespace {

// Marks the history as running a step for as long as the step runs, also when it throws.
class CRunning {
public:
    explicit CRunning(bool& flag) : flag_(flag) { flag_ = true; }
    ~CRunning() { flag_ = false; }
    CRunning(const CRunning&) = delete;
    CRunning& operator=(const CRunning&) = delete;

private:
    bool& flag_;
};

}  // namespace

void CEditHistory::Push(std::unique_ptr<CEditStep> step)
{
    if (!step || running_) return;
    redo_.clear();
    undo_.push_back(std::move(step));
    Trim();
    Changed();
}

CEditHistory::EResult CEditHistory::Undo()
{
    if (!CanUndo()) return EResult::Nothing;
    CEditStep& step = *undo_.back();
    // Refilled at each attempt, so an empty answer also clears the message of an earlier block.
    blocked_ = step.UndoBlocked();
    if (!blocked_.empty()) return EResult::Blocked;
    bool done;
    {
        CRunning running(running_);
        // The step stays in undo_ while it runs, so a HostKeyChanged it causes reaches it too; if
        // it throws, it is still in the list.
        done = step.Undo();
    }
    std::unique_ptr<CEditStep> moved = std::move(undo_.back());
    undo_.pop_back();
    if (done) redo_.push_back(std::move(moved));
    // Runs after the move, so that the step just undone is checked as well.
    ForgetGone();
    Changed();
    return done ? EResult::Done : EResult::Refused;
}

CEditHistory::EResult CEditHistory::Redo()
{
    if (!CanRedo()) return EResult::Nothing;
    bool done;
    {
        CRunning running(running_);
        done = redo_.back()->Redo();
    }
    std::unique_ptr<CEditStep> moved = std::move(redo_.back());
    redo_.pop_back();
    if (done) undo_.push_back(std::move(moved));
    ForgetGone();
    Changed();
    return done ? EResult::Done : EResult::Refused;
}

void CEditHistory::HostKeyChanged(int oldKey, int newKey)
{
    for (auto& step : undo_) step->HostKeyChanged(oldKey, newKey);
    for (auto& step : redo_) step->HostKeyChanged(oldKey, newKey);
}

void CEditHistory::ObjectGone(const void* object)
{
    if (!object) return;
    gone_.push_back(object);
    if (!running_) {
        ForgetGone();
        Changed();
    }
}

void CEditHistory::ForgetGone()
{
    for (const void* object : gone_)
        for (auto* list : {&undo_, &redo_})
            list->erase(std::remove_if(list->begin(), list->end(),
                                       [&](const std::unique_ptr<CEditStep>& step) { return step->Refers(object); }),
                        list->end());
    gone_.clear();
}

CEditHistory::EResult CEditHistory::UndoAll()
{
    bool any = false;
    while (CanUndo()) {
        const EResult result = Undo();
        // Any other answer has taken a step off undo_, so the loop comes to an end.
        if (result == EResult::Blocked) return result;
        if (result == EResult::Done || result == EResult::Refused) any = true;
    }
    return any ? EResult::Done : EResult::Nothing;
}

void CEditHistory::Clear()
{
    undo_.clear();
    redo_.clear();
    Changed();
}

std::size_t CEditHistory::Bytes() const
{
    std::size_t bytes = 0;
    for (const auto& step : undo_) bytes += step->Bytes();
    for (const auto& step : redo_) bytes += step->Bytes();
    return bytes;
}

void CEditHistory::Trim()
{
    std::size_t bytes = Bytes();
    // Push has just cleared redo_, so the sum covers undo_ alone. With 1001 small steps the oldest
    // one goes; a single step above 16 MiB goes too, even the one just pushed.
    while (!undo_.empty() && (undo_.size() > kMaxSteps || bytes > kMemoryBudget)) {
        bytes -= undo_.front()->Bytes();
        undo_.pop_front();
    }
}

void CEditHistory::Changed() const
{
    if (changed) changed();
}
