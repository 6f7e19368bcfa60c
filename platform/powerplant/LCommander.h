#pragma once
// A link of the chain that carries menu commands: the target is asked first, and whatever it
// does not handle goes up to its super-commander, ending at the application object.

#include "platform/powerplant/LAttachable.h"
#include "platform/powerplant/PP_Types.h"

#include <vector>

class LCommander : public virtual LAttachable {
public:
    // A commander whose super-commander is the default one (see SetDefaultCommander).
    LCommander();
    explicit LCommander(LCommander* inSuper);
    // Deletes every sub-commander, the last added first.
    ~LCommander() override;

    LCommander(const LCommander&) = delete;
    LCommander& operator=(const LCommander&) = delete;

    LCommander* GetSuperCommander() const { return mSuperCommander; }
    virtual void SetSuperCommander(LCommander* inSuper);
    const std::vector<LCommander*>& GetSubCommanders() const { return mSubCommanders; }

    // Runs the attachments for the command, then ObeyCommand when they let it through.
    virtual Boolean ProcessCommand(CommandT inCommand, void* ioParam = nullptr);
    // Handles the command or passes it up; true when someone handled it.
    virtual Boolean ObeyCommand(CommandT inCommand, void* ioParam);
    // The menu state of the command, asked of this commander and then up the chain.
    virtual void ProcessCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                      UInt16& outMark, Str255 outName);
    virtual void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255 outName);

    Boolean IsTarget() const { return sTarget == this; }
    // True while this commander is the target or one of its super-commanders.
    Boolean IsOnDuty() const { return mOnDuty; }

    static LCommander* GetTarget() { return sTarget; }
    // Makes the commander the target (nullptr: none); the old chain goes off duty.
    static void SwitchTarget(LCommander* inNewTarget);

    // The super-commander of commanders built without one (windows read from resources).
    static void SetDefaultCommander(LCommander* inCommander) { sDefaultCommander = inCommander; }
    static LCommander* GetDefaultCommander() { return sDefaultCommander; }

    // Menu items without a command number of their own carry a synthetic one that names the
    // menu and the item; it is negative so that it never collides with a real command.
    static CommandT SyntheticCommandForMenu(ResIDT inMenuID, SInt16 inMenuItem);
    static Boolean IsSyntheticCommand(CommandT inCommand, ResIDT& outMenuID, SInt16& outMenuItem);

protected:
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}
    virtual void PutOnDuty(LCommander* /*inNewTarget*/) {}
    virtual void TakeOffDuty() {}

private:
    Boolean IsInChainOf(const LCommander* inCommander) const;

    LCommander* mSuperCommander = nullptr;
    std::vector<LCommander*> mSubCommanders;
    Boolean mOnDuty = false;

    static inline LCommander* sTarget = nullptr;
    static inline LCommander* sDefaultCommander = nullptr;
};
