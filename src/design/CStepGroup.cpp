/*
 * Passes each call on to a list of edit steps and merges their answers, so that they act as one.
 * Of filters and unwraps, so it builds a group only for two or more parts.
 */
#include "CStepGroup.h"

CStepGroup::CStepGroup(std::string name, std::vector<std::unique_ptr<CEditStep>> parts)
    : name_(std::move(name)), parts_(std::move(parts)) {}

std::unique_ptr<CEditStep> CStepGroup::Of(std::string name, std::vector<std::unique_ptr<CEditStep>> parts) {
    std::vector<std::unique_ptr<CEditStep>> present;
    for (auto& part : parts)
        if (part) present.push_back(std::move(part));
    if (present.empty()) return nullptr;
    if (present.size() == 1) return std::move(present.front());
    return std::make_unique<CStepGroup>(std::move(name), std::move(present));
}

bool CStepGroup::Undo() {
    bool done = true;
    // Undo() stands left of && so that the remaining parts still run after one has failed; the
    // group reports false all the same.
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) done = (*it)->Undo() && done;
    return done;
}

bool CStepGroup::Redo() {
    bool done = true;
    for (auto& part : parts_) done = part->Redo() && done;
    return done;
}

std::string CStepGroup::UndoBlocked() const {
    // The first part with a reason blocks the whole group.
    for (const auto& part : parts_) {
        std::string why = part->UndoBlocked();
        if (!why.empty()) return why;
    }
    return {};
}

std::size_t CStepGroup::Bytes() const {
    std::size_t bytes = sizeof *this + name_.capacity();
    for (const auto& part : parts_) bytes += part->Bytes();
    return bytes;
}

void CStepGroup::HostKeyChanged(int oldKey, int newKey) {
    for (auto& part : parts_) part->HostKeyChanged(oldKey, newKey);
}
