/*
 * Keeps a tree of commanders linked by super and sub pointers and passes commands and command
 * status from a commander up through its supers. It tracks one static target whose whole super
 * chain is on duty. SetSuperCommander keeps both sides of each link in step, and the destructor
 * moves the target up, deletes its subtree and unlinks itself. SwitchTarget calls the duty hooks
 * only for commanders that leave or join the on-duty chain.
 */
#include "platform/powerplant/LCommander.h"

#include <algorithm>

// sDefaultCommander is read at construction, so a later SetDefaultCommander does not move
// commanders already built.
LCommander::LCommander() : LCommander(sDefaultCommander) {}

LCommander::LCommander(LCommander* inSuper) {
    SetSuperCommander(inSuper);
}

LCommander::~LCommander() {
    // The target must leave this branch before the branch goes away.
    if (mOnDuty) SwitchTarget(mSuperCommander);
    while (!mSubCommanders.empty()) {
        LCommander* sub = mSubCommanders.back();
        mSubCommanders.pop_back();
        // Clearing the sub's super pointer first stops its destructor from touching
        // mSubCommanders, from which it has already been popped.
        sub->mSuperCommander = nullptr;
        delete sub;
    }
    if (mSuperCommander != nullptr) {
        auto& siblings = mSuperCommander->mSubCommanders;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // This keeps later commanders built without a super from being linked to a deleted one.
    if (sDefaultCommander == this) sDefaultCommander = nullptr;
}

void LCommander::SetSuperCommander(LCommander* inSuper) {
    if (inSuper == mSuperCommander) return;
    if (mSuperCommander != nullptr) {
        auto& siblings = mSuperCommander->mSubCommanders;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    mSuperCommander = inSuper;
    if (inSuper != nullptr) inSuper->mSubCommanders.push_back(this);
}

Boolean LCommander::ProcessCommand(CommandT inCommand, void* ioParam) {
    // An attachment that keeps the command to itself has handled it.
    if (!ExecuteAttachments(inCommand, ioParam)) return true;
    return ObeyCommand(inCommand, ioParam);
}

Boolean LCommander::ObeyCommand(CommandT inCommand, void* ioParam) {
    if (mSuperCommander == nullptr) return false;
    return mSuperCommander->ProcessCommand(inCommand, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                      UInt16& outMark, Str255 outName) {
    FindCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
}

void LCommander::FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255 outName) {
    if (mSuperCommander != nullptr) {
        mSuperCommander->ProcessCommandStatus(inCommand, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    // Nobody handles the command: disabled, and a mark left from an earlier target goes.
    outEnabled = false;
    outUsesMark = true;
    outMark = 0;
}

Boolean LCommander::IsInChainOf(const LCommander* inCommander) const {
    for (const LCommander* c = inCommander; c != nullptr; c = c->mSuperCommander) {
        if (c == this) return true;
    }
    return false;
}

void LCommander::SwitchTarget(LCommander* inNewTarget) {
    if (inNewTarget == sTarget) return;
    LCommander* oldTarget = sTarget;
    if (oldTarget != nullptr) oldTarget->DontBeTarget();
    for (LCommander* c = oldTarget; c != nullptr; c = c->mSuperCommander) {
        // A commander in both the old and the new chain stays on duty and gets neither hook. For
        // example, switching from left to right under top takes only left off duty.
        if (c->mOnDuty && !c->IsInChainOf(inNewTarget)) {
            c->mOnDuty = false;
            c->TakeOffDuty();
        }
    }
    sTarget = inNewTarget;
    for (LCommander* c = inNewTarget; c != nullptr; c = c->mSuperCommander) {
        if (!c->mOnDuty) {
            c->mOnDuty = true;
            c->PutOnDuty(inNewTarget);
        }
    }
    if (inNewTarget != nullptr) inNewTarget->BeTarget();
}

CommandT LCommander::SyntheticCommandForMenu(ResIDT inMenuID, SInt16 inMenuItem) {
    // The menu ID goes in the high 16 bits and the item in the low 16, and the result is negated.
    // Menu 128, item 3 gives (128 << 16) | 3 = 8388611, returned as -8388611.
    return -((CommandT(inMenuID) << 16) | CommandT(UInt16(inMenuItem)));
}

Boolean LCommander::IsSyntheticCommand(CommandT inCommand, ResIDT& outMenuID, SInt16& outMenuItem) {
    // Zero and positive numbers are real commands, and the outputs are left unwritten.
    if (inCommand >= 0) return false;
    const CommandT code = -inCommand;
    outMenuID = ResIDT(code >> 16);
    outMenuItem = SInt16(code & 0xFFFF);
    return true;
}
