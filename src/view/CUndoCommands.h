#pragma once
// Undo and redo as the design dialog offers them: the keys (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z),
// the buttons "撤销", "重做" and "全部撤销" with what they show, and one frame after each step.
// Plain code: the dialog sends keys and clicks and shows what it is told; tests drive it alike.
#include <functional>
#include <string>
#include "CEditHistory.h"

class CUndoCommands {
public:
    enum class EKey { None, Undo, Redo };
    // What a key press asks for (key code as wx gives it: 'Z', 'Y', ...).
    static EKey KeyOf(int keyCode, bool control, bool shift);

    // busy: a drag is under way (its preview stands; Escape first); redraw: draws one frame;
    // tell: shows a message (why a step cannot be undone).
    CUndoCommands(CEditHistory& history, std::function<bool()> busy, std::function<void()> redraw,
                  std::function<void(const std::string&)> tell);

    // True when the key was undo or redo (the dialog takes it, also when nothing was to do).
    bool Key(int keyCode, bool control, bool shift);
    // Each does one step (all of them) and draws once; false when nothing changed.
    bool Undo();
    bool Redo();
    bool UndoAll();

    bool CanUndo() const;
    bool CanRedo() const;
    // The buttons' tooltips: "撤销：移动灯具", "重做：铺设扣板 3 × 2", or the bare caption.
    std::string UndoTip() const;
    std::string RedoTip() const;

private:
    bool Finish(CEditHistory::EResult result);

    CEditHistory& history_;
    std::function<bool()> busy_;
    std::function<void()> redraw_;
    std::function<void(const std::string&)> tell_;
};
