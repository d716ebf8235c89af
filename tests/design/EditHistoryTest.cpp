// The undo and redo lists on their own, with steps that record what is asked of them.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "CEditHistory.h"

namespace {

// Drives the history with small fake steps and compares the returned result, the list counts and a
// log of calls. A test pushes steps, which hands their ownership to the history, then asks for
// undo or redo; the history calls the step on top, which writes its name into the shared log and
// answers whether it succeeded. Each test declares the log ahead of the history because the steps
// keep a reference to it. Local step classes cover calls that enter the history again from a
// running undo.
struct SLog {
    std::vector<std::string> calls;
};

// Behaviour is chosen through the public fields before the step is pushed; left alone, they give a
// step that undoes and redoes without objection.
class CRecordedStep : public CEditStep {
public:
    CRecordedStep(SLog& log, std::string name, std::size_t bytes = 64) : log_(log), name_(std::move(name)), bytes_(bytes) {}
    std::string Name() const override { return name_; }
    // The call is logged before it is refused, so the log tells a refused step from a blocked one,
    // which is never called.
    bool Undo() override { log_.calls.push_back("undo " + name_); return !refuseUndo; }
    bool Redo() override { log_.calls.push_back("redo " + name_); return true; }
    std::string UndoBlocked() const override { return blocked; }
    std::size_t Bytes() const override { return bytes_; }
    void HostKeyChanged(int oldKey, int newKey) override { if (key == oldKey) key = newKey; }

    bool refuseUndo = false;
    std::string blocked;
    int key = 0;

private:
    SLog& log_;
    std::string name_;
    std::size_t bytes_;
};

}  // namespace

TEST(EditHistory, UndoRedoInOrderAndANewStepClearsRedo) {
    SLog log;
    CEditHistory history;
    int changes = 0;
    history.changed = [&] { ++changes; };
    history.Push(std::make_unique<CRecordedStep>(log, "a"));
    history.Push(std::make_unique<CRecordedStep>(log, "b"));
    EXPECT_EQ(history.NextUndo()->Name(), "b");
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(history.NextRedo()->Name(), "b");
    EXPECT_EQ(history.Redo(), CEditHistory::EResult::Done);
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Done);
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Nothing);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"undo b", "redo b", "undo b", "undo a"}));
    history.Push(std::make_unique<CRecordedStep>(log, "c"));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 1u);
    // Two pushes, three undos that were done, one redo and the push of c make seven; the undo that
    // returned Nothing does not notify.
    EXPECT_EQ(changes, 7);
}

TEST(EditHistory, RefusedStepLeavesAndBlockedStepStays) {
    SLog log;
    CEditHistory history;
    auto refused = std::make_unique<CRecordedStep>(log, "refused");
    // Set while the test still owns the step, since moving it into the history leaves this pointer
    // null.
    refused->refuseUndo = true;
    history.Push(std::make_unique<CRecordedStep>(log, "kept"));
    history.Push(std::move(refused));
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Refused);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.NextUndo()->Name(), "kept");

    auto blocked = std::make_unique<CRecordedStep>(log, "blocked");
    blocked->blocked = "no host callback empties cells";
    history.Push(std::move(blocked));
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Blocked);
    EXPECT_EQ(history.BlockedMessage(), "no host callback empties cells");
    EXPECT_EQ(history.NextUndo()->Name(), "blocked");
    // The blocked step is missing from the log: its message stops the undo before Undo is called
    // on it.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"undo refused"}));
}

TEST(EditHistory, BoundsDropTheOldestFirst) {
    SLog log;
    CEditHistory history;
    for (std::size_t i = 0; i < CEditHistory::kMaxSteps + 5; ++i)
        history.Push(std::make_unique<CRecordedStep>(log, std::to_string(i)));
    EXPECT_EQ(history.UndoCount(), CEditHistory::kMaxSteps);
    while (history.UndoCount() > 1) history.Undo();
    // The five pushes beyond the limit dropped steps 0 to 4, so the oldest one left is 5.
    EXPECT_EQ(history.NextUndo()->Name(), "5");

    CEditHistory small;
    // Three steps of this size fit the budget even with the division rounded down; the fourth
    // exceeds it and drives out the first.
    const std::size_t big = CEditHistory::kMemoryBudget / 3;
    for (int i = 0; i < 4; ++i) small.Push(std::make_unique<CRecordedStep>(log, std::to_string(i), big));
    EXPECT_EQ(small.UndoCount(), 3u);
    EXPECT_LE(small.Bytes(), CEditHistory::kMemoryBudget);
}

TEST(EditHistory, PushWhileAStepRunsIsIgnoredAndKeysReachEveryStep) {
    SLog log;
    CEditHistory history;
    class CPushingStep : public CEditStep {
    public:
        explicit CPushingStep(CEditHistory& h, SLog& log) : h_(h), log_(log) {}
        std::string Name() const override { return "pushing"; }
        bool Undo() override { h_.Push(std::make_unique<CRecordedStep>(log_, "inner")); return true; }
        bool Redo() override { return true; }
        std::size_t Bytes() const override { return 8; }
    private:
        CEditHistory& h_;
        SLog& log_;
    };
    auto keyed = std::make_unique<CRecordedStep>(log, "keyed");
    // The history owns the step after the move, so this plain pointer is valid only as long as the
    // step stays in one of its lists.
    CRecordedStep* keyedStep = keyed.get();
    keyedStep->key = 7;
    history.Push(std::move(keyed));
    history.Push(std::make_unique<CPushingStep>(history, log));
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Done);
    // One step is left to undo and one to redo: the inner push neither added a step nor cleared
    // the redo list.
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.RedoCount(), 1u);
    history.HostKeyChanged(7, 12);
    EXPECT_EQ(keyedStep->key, 12);
}

TEST(EditHistory, AnObjectGoneTakesItsStepsAlongAlsoFromInsideAStep) {
    SLog log;
    CEditHistory history;
    int object = 0, other = 0;
    // A step on `object` whose undo deletes it for good (as a host's refusal does).
    class CDeletingStep : public CRecordedStep {
    public:
        CDeletingStep(CEditHistory& h, SLog& log, const void* object) : CRecordedStep(log, "deleting"), h_(h), object_(object) {}
        // The running step refers to the object too, so destroying it right here would free it
        // while its own member function is still executing.
        bool Undo() override { h_.ObjectGone(object_); return false; }
        bool Refers(const void* o) const override { return o == object_; }
    private:
        CEditHistory& h_;
        const void* object_;
    };
    class CReferringStep : public CRecordedStep {
    public:
        CReferringStep(SLog& log, std::string name, const void* object) : CRecordedStep(log, std::move(name)), object_(object) {}
        bool Refers(const void* o) const override { return o == object_; }
    private:
        const void* object_;
    };
    history.Push(std::make_unique<CReferringStep>(log, "older on it", &object));
    history.Push(std::make_unique<CReferringStep>(log, "on another", &other));
    history.Push(std::make_unique<CDeletingStep>(history, log, &object));
    EXPECT_EQ(history.Undo(), CEditHistory::EResult::Refused);
    // Both steps on the object are gone, the older one through ObjectGone and the running one, so
    // only the step on the other object remains.
    ASSERT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(history.NextUndo()->Name(), "on another");
    history.Undo();
    history.ObjectGone(&other);  // from outside a step: at once, from the redo list too
    EXPECT_EQ(history.RedoCount(), 0u);
}

TEST(EditHistory, UndoAllStopsAtABlockedStep) {
    SLog log;
    CEditHistory history;
    history.Push(std::make_unique<CRecordedStep>(log, "a"));
    auto blocked = std::make_unique<CRecordedStep>(log, "b");
    blocked->blocked = "cannot";
    history.Push(std::move(blocked));
    history.Push(std::make_unique<CRecordedStep>(log, "c"));
    // Undo runs from the newest step: c is undone, b stops the run and stays on top, and a below
    // it is not reached.
    EXPECT_EQ(history.UndoAll(), CEditHistory::EResult::Blocked);
    EXPECT_EQ(log.calls, std::vector<std::string>{"undo c"});
    EXPECT_EQ(history.NextUndo()->Name(), "b");
    CEditHistory empty;
    EXPECT_EQ(empty.UndoAll(), CEditHistory::EResult::Nothing);
}
