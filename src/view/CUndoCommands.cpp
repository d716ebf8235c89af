/*
 * Guards undo and redo over a CEditHistory: a request is checked against the busy callback, the
 * history takes the step, and Finish reports or redraws by its result. Each callback may be empty.
 */
#include "CUndoCommands.h"

#include "CEditHistory.h"

// Ctrl+Z undoes; Ctrl+Shift+Z and Ctrl+Y redo; Ctrl+Shift+Y is no command.
CUndoCommands::EKey CUndoCommands::KeyOf(int keyCode, bool control, bool shift) {
    if (!control) return EKey::None;
    if (keyCode == 'Z' || keyCode == 'z') return shift ? EKey::Redo : EKey::Undo;
    if ((keyCode == 'Y' || keyCode == 'y') && !shift) return EKey::Redo;
    return EKey::None;
}

CUndoCommands::CUndoCommands(CEditHistory& history, std::function<bool()> busy, std::function<void()> redraw,
                             std::function<void(const std::string&)> tell)
    : history_(history), busy_(std::move(busy)), redraw_(std::move(redraw)), tell_(std::move(tell)) {}

// True means the key was recognised, even if there was nothing to undo or redo.
bool CUndoCommands::Key(int keyCode, bool control, bool shift) {
    switch (KeyOf(keyCode, control, shift)) {
    case EKey::Undo: Undo(); return true;
    case EKey::Redo: Redo(); return true;
    default: return false;
    }
}

bool CUndoCommands::CanUndo() const { return !(busy_ && busy_()) && history_.CanUndo(); }
bool CUndoCommands::CanRedo() const { return !(busy_ && busy_()) && history_.CanRedo(); }

bool CUndoCommands::Finish(CEditHistory::EResult r) {
    using R = CEditHistory::EResult;
    if (r == R::Blocked && tell_) tell_(history_.BlockedMessage());
    // A refused step changed the design too (the host removed what it refused).
    if (r != R::Done && r != R::Refused) return false;
    if (redraw_) redraw_();
    return true;
}

bool CUndoCommands::Undo() {
    if (!CanUndo()) return false;
    return Finish(history_.Undo());
}

bool CUndoCommands::Redo() {
    if (!CanRedo()) return false;
    return Finish(history_.Redo());
}

bool CUndoCommands::UndoAll() {
    if (!CanUndo()) return false;
    // With five steps and the third blocked, the count falls from 5 to 3: the redraw happens here,
    // because Finish only tells the reason for Blocked and returns false.
    const std::size_t before = history_.UndoCount();
    const CEditHistory::EResult result = history_.UndoAll();
    // Steps undone before a blocked one still changed the design: draw them, then say why.
    if (result == CEditHistory::EResult::Blocked && history_.UndoCount() != before && redraw_) redraw_();
    return Finish(result);
}

std::string CUndoCommands::UndoTip() const {
    const CEditStep* step = history_.NextUndo();
    // The step's name appears only when the undo could run now, so a busy view shows the plain
    // word.
    return step && CanUndo() ? "撤销：" + step->Name() : "撤销";
}

std::string CUndoCommands::RedoTip() const {
    const CEditStep* step = history_.NextRedo();
    return step && CanRedo() ? "重做：" + step->Name() : "重做";
}
